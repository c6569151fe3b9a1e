// Key sequences of the address editors, typed as a user types them.

#include "hostedit.h"
#include "ipv4edit.h"
#include "ipv6edit.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

constexpr int kWhole = -1;   // selStart meaning "select the whole text"

// Types keys into an edit. Besides printable characters: '\b' Backspace,
// '\x7f' Delete, '\x01' Home, '\x05' End, '\x02' Left, '\x06' Right.
void type(QWidget *w, const QString &keys)
{
    for (const QChar c : keys) {
        switch (c.unicode()) {
        case '\b': QTest::keyClick(w, Qt::Key_Backspace); break;
        case 0x7f: QTest::keyClick(w, Qt::Key_Delete); break;
        case 0x01: QTest::keyClick(w, Qt::Key_Home); break;
        case 0x05: QTest::keyClick(w, Qt::Key_End); break;
        case 0x02: QTest::keyClick(w, Qt::Key_Left); break;
        case 0x06: QTest::keyClick(w, Qt::Key_Right); break;
        // toLatin1() gives 0 for a character outside Latin-1, so the key tables must keep to
        // Latin-1.
        default: QTest::keyClick(w, c.toLatin1()); break;
        }
    }
}

// Puts the cursor at selStart, or selects selLength characters from there.
void place(QLineEdit *edit, int selStart, int selLength)
{
    // Tested first, as kWhole is not a real position; selLength has no effect in this case.
    if (selStart == kWhole)
        edit->selectAll();
    else if (selLength > 0)
        edit->setSelection(selStart, selLength);
    else
        edit->setCursorPosition(selStart);
}

// The columns shared by the key tables. runKeyRow() fetches them by name, and the rows give their
// values in this order, so a change here touches each of those rows.
void addKeyColumns()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");   // -1: not checked
}

// Runs the current row of a key table: the edit's own setText, the cursor or
// selection, the keys; then the text and the cursor.
template <class Edit>
void runKeyRow(Edit &edit)
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    QFETCH(int, cursor);
    // QLineEdit::setText() is not virtual. The template parameter keeps the edit's own type, so
    // its own setText() runs, which a QLineEdit reference would bypass.
    edit.setText(text);
    place(&edit, selStart, selLength);
    type(&edit, keys);
    // A failed comparison returns from this function only; the calling test goes on after it.
    QCOMPARE(edit.text(), expected);
    if (cursor >= 0)
        QCOMPARE(edit.cursorPosition(), cursor);
}

} // namespace

class TestAddressEditors : public QObject
{
    Q_OBJECT
private slots:
    void ipv4Keys_data();
    void ipv4Keys();
    void ipv4TypedFromEmpty();
    void ipv4ReadOnlyTakesNoKey();
    void ipv4WholeSelectionIgnoresArrows();
    void ipv4SetText();
    void ipv4PressOnEmptyForm();

    void ipv6Keys_data();
    void ipv6Keys();
    void ipv6ReadOnlyIsNotRewritten();
    void ipv6SetTextAndPress();

    void hostSetText_data();
    void hostSetText();
    void hostKeys_data();
    void hostKeys();
    void hostDigitOnCompleteAddressSwitchesToIpv4();
    void hostPaste_data();
    void hostPaste();
    void hostReadOnlyIsNotRewritten();
    void hostPressOnEmptyFormResets();
};

// Rows read: text, cursor or start of selection, length of selection, keys, expected text,
// expected cursor. An octet counts as full when another digit would take it above 255, and the
// digit then goes to the next octet.
void TestAddressEditors::ipv4Keys_data()
{
    addKeyColumns();
    QTest::newRow("full octet moves on")
        << "192.0.0.0" << 3 << 0 << "1" << "192.1.0.0" << 5;
    // 257 is too large for an octet, so the 7 passes the dot and replaces the zero behind it. 254
    // in a row below still fits and stays in the first octet.
    QTest::newRow("25 then 7 moves on") << "25.0.0.0" << 2 << 0 << "7" << "25.7.0.0" << 4;
    QTest::newRow("25 then 6 moves on") << "25.0.0.0" << 2 << 0 << "6" << "25.6.0.0" << 4;
    QTest::newRow("25 then 4 stays") << "25.0.0.0" << 2 << 0 << "4" << "254.0.0.0" << 3;
    QTest::newRow("2 then 5 stays") << "2.0.0.0" << 1 << 0 << "5" << "25.0.0.0" << 2;
    // The zero right of the cursor is overwritten, not pushed along: 1|00 becomes 15|0.
    QTest::newRow("zero at the cursor replaced")
        << "100.0.0.0" << 1 << 0 << "5" << "150.0.0.0" << 2;
    QTest::newRow("digit at the end") << "1.2.3.4" << 7 << 0 << "5" << "1.2.3.45" << 8;
    QTest::newRow("whole text, digit") << "1.2.3.4" << kWhole << 0 << "5" << "5.0.0.0" << 1;
    // The zero is not taken as a first digit, but the old address is gone all the same: the first
    // octet is left empty.
    QTest::newRow("whole text, zero refused") << "1.2.3.4" << kWhole << 0 << "0" << ".0.0.0" << 0;
    QTest::newRow("whole text, backspace") << "1.2.3.4" << kWhole << 0 << "\b" << "0.0.0.0" << 0;
    QTest::newRow("whole text, delete") << "1.2.3.4" << kWhole << 0 << "\x7f" << "0.0.0.0" << 0;
    // The cursor is not checked, as the text simply stays as it was.
    QTest::newRow("whole text, letter ignored")
        << "1.2.3.4" << kWhole << 0 << "a" << "1.2.3.4" << -1;
    // The cursor stands just behind the first dot. The dot stays and the 2 before it goes, which
    // leaves the cursor at the end of "19".
    QTest::newRow("backspace jumps the dot")
        << "192.168.1.1" << 4 << 0 << "\b" << "19.168.1.1" << 2;
    // The mirror case: the cursor stands before the dot and the 1 behind it goes, so the third
    // octet is left empty.
    QTest::newRow("delete jumps the dot")
        << "192.168.1.1" << 7 << 0 << "\x7f" << "192.168..1" << 8;
    QTest::newRow("backspace inside an octet")
        << "192.168.1.1" << 6 << 0 << "\b" << "192.18.1.1" << 5;
    // The selection is "2.3". Its digits go and its dot stays, so the address keeps its three
    // dots.
    QTest::newRow("selection over a dot keeps the dots")
        << "1.2.3.4" << 2 << 3 << "\b" << "1...4" << 3;
    // A refused digit leaves the selected "2.16" in the text as well; only the cursor changes.
    QTest::newRow("refused edit of a selection over a dot")
        << "192.168.1.1" << 2 << 4 << "5" << "192.168.1.1" << 3;
    // The selection "0.20" is first reduced to its dot, giving "1..30.40"; the 5 then goes in
    // behind the 1.
    QTest::newRow("selection over a dot, digit")
        << "10.20.30.40" << 1 << 4 << "5" << "15..30.40" << 2;
    QTest::newRow("selection within an octet")
        << "192.168.1.1" << 4 << 3 << "7" << "192.7.1.1" << 5;
    // 192 fills the first octet, 16 goes to the second, Right passes the dot and the 1 replaces
    // the zero. The literal is split because "\x061" would be read as a single escape.
    QTest::newRow("whole text then an address")
        << "1.2.3.4" << kWhole << 0 << "19216\x06" "1" << "192.16.1.0" << 8;
}

void TestAddressEditors::ipv4Keys()
{
    IpV4Edit edit;
    runKeyRow(edit);
}

void TestAddressEditors::ipv4TypedFromEmpty()
{
    // Digits fill an octet and move on when it is full; the arrow key moves
    // on from an octet that could take more.
    IpV4Edit edit;
    QVERIFY(edit.text().isEmpty());
    // 10 could still become 100 to 109, so Right is needed to leave it. 255 is full, so the 1
    // after it moves on by itself.
    type(&edit, "10\x06" "2551\x06" "7");
    QCOMPARE(edit.text(), QStringLiteral("10.255.1.7"));
    QVERIFY(rexpIpAddressCheck.match(edit.text()).hasMatch());
}

void TestAddressEditors::ipv4ReadOnlyTakesNoKey()
{
    IpV4Edit edit;
    edit.setText("1.2.3.4");
    edit.setReadOnly(true);
    edit.setCursorPosition(7);
    // A digit, Backspace, Home and Delete: even Home leaves the cursor where it is.
    type(&edit, "5\b\x01\x7f");
    QCOMPARE(edit.text(), QStringLiteral("1.2.3.4"));
    QCOMPARE(edit.cursorPosition(), 7);
    // Tried separately, because keys on a wholly selected text are handled differently from keys
    // at a cursor.
    edit.selectAll();
    type(&edit, "\b");
    QCOMPARE(edit.text(), QStringLiteral("1.2.3.4"));
}

void TestAddressEditors::ipv4WholeSelectionIgnoresArrows()
{
    IpV4Edit edit;
    edit.setText("1.2.3.4");
    edit.selectAll();
    // Sent by hand instead of with keyClick(), as the test needs the event afterwards to see that
    // the edit did not accept it.
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(&edit, &left);
    QVERIFY(!left.isAccepted());
    QCOMPARE(edit.selectedText(), QStringLiteral("1.2.3.4"));
}

void TestAddressEditors::ipv4SetText()
{
    IpV4Edit edit;
    edit.setText(QString());
    QCOMPARE(edit.text(), QStringLiteral("0.0.0.0"));
    edit.setText("999.1");   // shown as given, not validated
    QCOMPARE(edit.text(), QStringLiteral("999.1"));
}

void TestAddressEditors::ipv4PressOnEmptyForm()
{
    IpV4Edit edit;
    edit.resize(200, 30);
    edit.setText(QString());
    // With a selection, a press leaves both selection and text alone, though it lands elsewhere in
    // the field.
    edit.setSelection(2, 3);
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(150, 15));
    QCOMPARE(edit.selectionStart(), 2);
    QCOMPARE(edit.selectedText(), QStringLiteral("0.0"));
    QTest::mouseRelease(&edit, Qt::LeftButton, {}, QPoint(150, 15));

    edit.deselect();
    edit.setCursorPosition(5);
    // Without a selection, a press on the zero form puts the cursor at the front, ready for
    // typing, and not where the mouse is.
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(150, 15));
    QCOMPARE(edit.cursorPosition(), 0);
}

void TestAddressEditors::ipv6Keys_data()
{
    addKeyColumns();
    // A digit typed over the whole text gets "::" behind it, while a hex letter in the next row
    // stands alone.
    QTest::newRow("whole text, digit") << "::" << kWhole << 0 << "2" << "2::" << 1;
    QTest::newRow("whole text, hex letter") << "::" << kWhole << 0 << "a" << "a" << 1;
    // The empty text is shown as "::", and the refused letter leaves it so.
    QTest::newRow("whole text, upper case refused") << "" << kWhole << 0 << "A" << "::" << -1;
    QTest::newRow("whole text, backspace") << "fe80::1" << kWhole << 0 << "\b" << "::" << 0;
    QTest::newRow("whole text, delete") << "fe80::1" << kWhole << 0 << "\x7f" << "::" << 0;
    // The selection is "2::3". Both colons stay, giving "1::4", and the 5 goes in behind the 1.
    QTest::newRow("selection over the colons keeps two")
        << "12::34" << 1 << 4 << "5" << "15::4" << 2;
    // Here the selection "2:3" is replaced together with its colon, unlike in the row above.
    QTest::newRow("selection, more than two colons")
        << "1:2:3::4" << 2 << 3 << "5" << "1:5::4" << 3;
    // The cursor stands behind both colons; they stay and the 2 before them goes.
    QTest::newRow("backspace jumps the colons")
        << "12::34" << 4 << 0 << "\b" << "1::34" << 1;
    // With three colons in the text, Backspace takes the colon itself and does not jump.
    QTest::newRow("backspace deletes a colon among many")
        << "1:2::3" << 5 << 0 << "\b" << "1:2:3" << 4;
    QTest::newRow("delete jumps the colons") << "12::34" << 2 << 0 << "\x7f" << "12::4" << 4;
    // A digit starts "x::"; the cursor is moved past the colons by hand.
    QTest::newRow("typed address")
        << "" << kWhole << 0 << "2001\x06" "db8\x05" ":1" << "2001:db8::1" << 11;
}

void TestAddressEditors::ipv6Keys()
{
    IpV6Edit edit;
    runKeyRow(edit);
}

void TestAddressEditors::ipv6ReadOnlyIsNotRewritten()
{
    IpV6Edit edit;
    edit.setText("12::34");
    edit.setReadOnly(true);
    edit.selectAll();
    type(&edit, "\b5");
    QCOMPARE(edit.text(), QStringLiteral("12::34"));
    // A selection over the colons is a case of its own, so it is tried besides the whole text.
    edit.setSelection(1, 4);
    type(&edit, "\x7f");
    QCOMPARE(edit.text(), QStringLiteral("12::34"));
}

void TestAddressEditors::ipv6SetTextAndPress()
{
    IpV6Edit edit;
    edit.resize(200, 30);
    edit.setText(QString());
    QCOMPARE(edit.text(), QStringLiteral("::"));
    edit.setCursorPosition(2);
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(150, 15));
    // As in the IPv4 edit, a press on the empty form moves the cursor to the front.
    QCOMPARE(edit.cursorPosition(), 0);
}

void TestAddressEditors::hostSetText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("mode");
    QTest::newRow("address") << "10.0.0.1" << "10.0.0.1" << int(HostEdit::IPv4);
    QTest::newRow("host name") << "abc.def" << "abc.def" << int(HostEdit::URL);
    QTest::newRow("empty") << "" << "0.0.0.0" << int(HostEdit::URL);
    QTest::newRow("zero address") << "0.0.0.0" << "0.0.0.0" << int(HostEdit::URL);
    // Shown as given, but an address with a gap does not count as one.
    QTest::newRow("address with an empty octet") << "10..0.1" << "10..0.1" << int(HostEdit::URL);
}

void TestAddressEditors::hostSetText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, mode);
    HostEdit edit;
    QCOMPARE(edit.getMode(), HostEdit::URL);
    // Puts the edit into IPv4 mode first, so that the rows expecting URL show a real change back.
    edit.setText("192.168.0.1");
    edit.setText(text);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(int(edit.getMode()), mode);
}

void TestAddressEditors::hostKeys_data()
{
    addKeyColumns();
    // Added after the shared columns, so the mode is the last value of a row.
    QTest::addColumn<int>("mode");
    const int v4 = HostEdit::IPv4, url = HostEdit::URL;
    // IPv4 mode refuses a digit that would make 257, where IpV4Edit moves it on to the next octet.
    QTest::newRow("25 then 7 refused in IPv4")
        << "25.0.0.0" << 2 << 0 << "7" << "25.0.0.0" << -1 << v4;
    // Replacing the next octet's zero sets the text anew, which chooses URL
    // for the incomplete address; the next digit switches back.
    QTest::newRow("full octet moves on")
        << "192.0.0.0" << 3 << 0 << "1" << "192.1.0.0" << 5 << url;
    QTest::newRow("full octet moves on, then a digit")
        << "192.0.0.0" << 3 << 0 << "12" << "192.12.0.0" << 6 << v4;
    // A letter replaces the whole zero form and is not inserted at position 3.
    QTest::newRow("letter on the empty form")
        << "" << 3 << 0 << "a" << "a" << 1 << url;
    QTest::newRow("host name typed") << "abc.def" << kWhole << 0 << "update.example.com"
                                     << "update.example.com" << 18 << url;
    // Colon and slashes are taken inside a text, whereas a colon typed over the whole selection is
    // ignored in a row below.
    QTest::newRow("url typed") << "abc.def" << kWhole << 0 << "http://a.b"
                               << "http://a.b" << 10 << url;
    // A typed hyphen is ignored, although hostPaste() accepts one inside a pasted name.
    QTest::newRow("hyphen ignored") << "abc.def" << 3 << 0 << "-" << "abc.def" << 3 << url;
    QTest::newRow("underscore ignored") << "abc.def" << 3 << 0 << "_" << "abc.def" << 3 << url;
    QTest::newRow("blank ignored") << "abc.def" << 3 << 0 << " " << "abc.def" << 3 << url;
    QTest::newRow("whole text, backspace resets")
        << "10.0.0.1" << kWhole << 0 << "\b" << "0.0.0.0" << 0 << url;
    QTest::newRow("whole text, letter")
        << "10.0.0.1" << kWhole << 0 << "k" << "k" << 1 << url;
    // The digit starts an address, but the mode stays URL until another digit follows.
    QTest::newRow("whole text, digit") << "abc.def" << kWhole << 0 << "5" << "5.0.0.0" << 1
                                       << url;
    QTest::newRow("whole text, dot ignored")
        << "abc.def" << kWhole << 0 << "." << "abc.def" << -1 << url;
    QTest::newRow("whole text, colon ignored")
        << "abc.def" << kWhole << 0 << ":" << "abc.def" << -1 << url;
    QTest::newRow("fourth dot ignored") << "1.2.3.4" << 1 << 0 << "." << "1.2.3.4" << 1 << v4;
    QTest::newRow("selection over a dot keeps the dots")
        << "1.2.3.4" << 2 << 3 << "\b" << "1...4" << 3 << v4;
    QTest::newRow("backspace jumps the dot")
        << "10.0.0.1" << 3 << 0 << "\b" << "1.0.0.1" << 1 << v4;
    // The mode stays IPv4 with an empty octet, while setText() with the same text would choose
    // URL.
    QTest::newRow("delete jumps the dot") << "10.0.0.1" << 2 << 0 << "\x7f" << "10..0.1" << 3
                                          << v4;
    QTest::newRow("dot typed in a name") << "abc.def" << 7 << 0 << ".g" << "abc.def.g" << 9
                                         << url;
}

void TestAddressEditors::hostKeys()
{
    // Fetched here, because runKeyRow() knows only the shared columns.
    QFETCH(int, mode);
    HostEdit edit;
    runKeyRow(edit);
    QCOMPARE(int(edit.getMode()), mode);
}

void TestAddressEditors::hostDigitOnCompleteAddressSwitchesToIpv4()
{
    HostEdit edit;
    type(&edit, "5");   // into the empty field: a digit starts an address
    QCOMPARE(edit.text(), QStringLiteral("5.0.0.0"));
    QCOMPARE(edit.getMode(), HostEdit::URL);
    // The cursor is behind the 5, so this makes 51, and the complete address now switches the
    // mode.
    type(&edit, "1");
    QCOMPARE(edit.text(), QStringLiteral("51.0.0.0"));
    QCOMPARE(edit.getMode(), HostEdit::IPv4);
    type(&edit, "\x02" "7");   // 571 is not an octet: the IPv4 pattern refuses it
    QCOMPARE(edit.text(), QStringLiteral("51.0.0.0"));
    QCOMPARE(edit.getMode(), HostEdit::IPv4);
}

void TestAddressEditors::hostPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");
    // The edit is new and gets no setText(), so a refused paste leaves it empty instead of showing
    // the zero form.
    QTest::newRow("leading hyphen refused") << "-abc" << "";
    QTest::newRow("labels joined by a blank") << "a b" << "a b";
    QTest::newRow("host name") << "my-host.example.com" << "my-host.example.com";
}

void TestAddressEditors::hostPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);
    QGuiApplication::clipboard()->setText(clipboard);
    HostEdit edit;
    // Pasted with the shortcut, so that the edit's own key handling takes part.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), expected);
    QCOMPARE(edit.getMode(), HostEdit::URL);
}

void TestAddressEditors::hostReadOnlyIsNotRewritten()
{
    HostEdit edit;
    edit.setText("abc.def");
    edit.setReadOnly(true);
    edit.selectAll();
    // Backspace, a letter and a digit: each of them would replace the wholly selected text in an
    // editable field.
    type(&edit, "\bk5");
    QCOMPARE(edit.text(), QStringLiteral("abc.def"));
    QCOMPARE(edit.getMode(), HostEdit::URL);
}

void TestAddressEditors::hostPressOnEmptyFormResets()
{
    HostEdit edit;
    edit.resize(200, 30);
    edit.setText(QString());
    edit.setCursorPosition(4);
    QTest::mousePress(&edit, Qt::LeftButton, {}, QPoint(150, 15));
    QCOMPARE(edit.cursorPosition(), 0);
    QCOMPARE(edit.text(), QStringLiteral("0.0.0.0"));
    QCOMPARE(edit.getMode(), HostEdit::URL);
}

// Widgets and the clipboard need a GUI application, so the guiless main of the credential tests
// would not do here.
MORVANE_TEST_MAIN(TestAddressEditors)
#include "tst_addresseditors.moc"
