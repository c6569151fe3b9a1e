// Command buttons of the property browser and read-only gating: a button acts
// only on a click on it or an explicit key on its row, never on moving into
// the row; read-only browsers and rows open no editor and press no button.

#include "browserfixture.h"
#include "testmain.h"

#include <QSpinBox>

namespace {

// Three rows: an editable number, a command button, another number.
struct Commands : BrowserFixture
{
    // The rows stand in this order in the group, and the key tests depend on it: Down from Before
    // lands on the command, Down again on After.
    Commands()
    {
        before = variant(QMetaType::Int, "Before", 1);
        command = button("Counter 1 control", "Enable");
        after = variant(QMetaType::Int, "After", 2);
        top = group("Group", {before, command, after});
        browser.addProperty(top);
    }
    BrowserProperty *before;
    BrowserProperty *command;
    BrowserProperty *after;
    BrowserProperty *top;
};

} // namespace

// Each test builds its own browser, so no state passes between them, and a slot ending in _data
// feeds the test of the same name one row at a time. Presses are counted apart from value edits;
// comparing both counts shows that a press is not also reported as an edit.
class TestPropertyButtons : public QObject
{
    Q_OBJECT
private slots:
    void clickPressesOnce();
    void doubleClickPressesOnce();
    void pointerGesturesThatPressNothing_data();
    void pointerGesturesThatPressNothing();
    void keysOnTheRow_data();
    void keysOnTheRow();
    void movingIntoTheRowPressesNothing();
    void tabFromAnEditorPressesNothing();
    void buttonOpensNoEditor();
    void labelFollowsTheRow();
    void setButtonLabelNotifiesOnlyChanges();

    void gates_data();
    void gates();
    void readOnlyBrowserClosesOpenEditorUncommitted();
    void rowWithoutFactoryIsNotEditable();
    void pressThatRebuildsTheTree();
};

void TestPropertyButtons::clickPressesOnce()
{
    Commands f;
    BrowserFixture::EditLog log(f);
    f.click(f.command);
    QCOMPARE(log.buttons.count(), 1);
    // The signal's first argument names the pressed row. The total of 1 below means that no
    // manager reported a value edit as well.
    QCOMPARE(log.buttons.at(0).at(0).value<BrowserProperty *>(), f.command);
    QCOMPARE(log.total(), 1);
    QVERIFY(!f.browser.editor(f.command));
    f.click(f.command);
    QCOMPARE(log.buttons.count(), 2);
}

void TestPropertyButtons::doubleClickPressesOnce()
{
    Commands f;
    BrowserFixture::EditLog log(f);
    // What the window system delivers: press, release, double click, release.
    const QPoint button = f.cellRect(f.command).center();
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
    // The click before this has already pressed once, so neither the double click nor the release
    // after it may add a second press.
    QTest::mouseDClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
    QCOMPARE(log.buttons.count(), 1);
    QCOMPARE(log.total(), 1);
}

// The strings are matched in the test below. "drag in" has no branch of its own and is what the
// final else handles, so a new gesture needs its branch before that.
void TestPropertyButtons::pointerGesturesThatPressNothing_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::newRow("caption cell") << "caption";
    QTest::newRow("help cell") << "help";
    QTest::newRow("right button") << "right";
    QTest::newRow("pressed on the button, released elsewhere") << "drag out";
    QTest::newRow("pressed elsewhere, released on the button") << "drag in";
}

void TestPropertyButtons::pointerGesturesThatPressNothing()
{
    QFETCH(QString, gesture);
    Commands f;
    BrowserFixture::EditLog log(f);
    const QPoint button = f.cellRect(f.command).center();
    const QPoint elsewhere = f.cellRect(f.after).center();
    if (gesture == "caption") {
        f.click(f.command, 0);
    } else if (gesture == "help") {
        f.click(f.command, 2);
    } else if (gesture == "right") {
        QTest::mouseClick(f.viewport(), Qt::RightButton, Qt::NoModifier, button);
    } else if (gesture == "drag out") {
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, elsewhere);
    } else {
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, elsewhere);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
    }
    QCOMPARE(log.buttons.count(), 0);
    // After is where one drag ends and the other begins, so this also shows that half a click
    // opens no editor there.
    QVERIFY(!f.browser.editor(f.after));
}

// Keys and modifiers travel as int and are cast back in the test. Keypad Enter arrives with
// KeypadModifier set, so accepting only an empty modifier set would lose it, while Ctrl+Space must
// still press nothing.
void TestPropertyButtons::keysOnTheRow_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("presses");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << 1;
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
    QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << 0;
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 0;
    QTest::newRow("a letter") << int(Qt::Key_E) << int(Qt::NoModifier) << 0;
}

void TestPropertyButtons::keysOnTheRow()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, presses);
    Commands f;
    // The row becomes current before the log exists, so the counts hold only what the key causes.
    f.browser.setCurrentProperty(f.command);
    BrowserFixture::EditLog log(f);
    f.key(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(log.buttons.count(), presses);
    QCOMPARE(log.total(), presses);
    QVERIFY(!f.browser.editor(f.command));
}

// Reaches the row by arrow keys from above and below and by setCurrentProperty, and expects no
// press from them. The closing Space proves that the button and the spy work, so the zero before
// it means something.
void TestPropertyButtons::movingIntoTheRowPressesNothing()
{
    Commands f;
    BrowserFixture::EditLog log(f);
    f.browser.setCurrentProperty(f.before);
    f.key(Qt::Key_Down);
    QCOMPARE(f.browser.currentProperty(), f.command);
    f.key(Qt::Key_Right);
    f.key(Qt::Key_Down);
    f.key(Qt::Key_Up);
    QCOMPARE(f.browser.currentProperty(), f.command);
    f.browser.setCurrentProperty(f.after);
    f.browser.setCurrentProperty(f.command);
    QCOMPARE(log.buttons.count(), 0);
    // Now an explicit key.
    f.key(Qt::Key_Space);
    QCOMPARE(log.buttons.count(), 1);
}

void TestPropertyButtons::tabFromAnEditorPressesNothing()
{
    Commands f;
    // Without an active window setFocus gives the editor no keyboard focus, and the Tab would not
    // test leaving a focused editor.
    QVERIFY(QTest::qWaitForWindowActive(&f.browser));
    BrowserFixture::EditLog log(f);
    QVERIFY(f.browser.editProperty(f.before));
    QWidget *editor = f.browser.editor(f.before);
    QVERIFY(editor);
    editor->setFocus();
    BrowserFixture::keyIn(editor, Qt::Key_Tab);
    // The first Tab goes to the editor, this one to the view itself; neither may press the command
    // in the next row.
    BrowserFixture::keyIn(f.browser.view(), Qt::Key_Tab);
    QCOMPARE(log.buttons.count(), 0);
    QVERIFY(!f.browser.editor(f.command));
}

// A command is pressable but not editable: the two questions get separate answers, and asking for
// an editor is refused without pressing the button.
void TestPropertyButtons::buttonOpensNoEditor()
{
    Commands f;
    BrowserFixture::EditLog log(f);
    QVERIFY(!f.browser.isEditable(f.command));
    QVERIFY(f.browser.canPress(f.command));
    QVERIFY(!f.browser.editProperty(f.command));
    QVERIFY(!f.browser.editor(f.command));
    QCOMPARE(log.total(), 0);
    // The cell shows no value text, only the button.
    QCOMPARE(f.browser.indexOf(f.command, 1).data().toString(), QString());
}

void TestPropertyButtons::labelFollowsTheRow()
{
    Commands f;
    f.command->setButtonLabel("Disable");
    QCOMPARE(f.command->buttonLabel(), QString("Disable"));
    // The label is drawn: the cell's image changes with it.
    const QRect cell = f.cellRect(f.command);
    // The cell is compared as pixels because the label is not in the model's text. Going back to
    // the first label must give the first image again, which ties the difference to the label and
    // not to some other change of state.
    const QImage disable = f.viewport()->grab(cell).toImage();
    f.command->setButtonLabel("Enable");
    const QImage enable = f.viewport()->grab(cell).toImage();
    QVERIFY(disable != enable);
    f.command->setButtonLabel("Disable");
    QCOMPARE(f.viewport()->grab(cell).toImage(), disable);
    // A disabled button is drawn otherwise.
    f.command->setEnabled(false);
    QVERIFY(f.viewport()->grab(cell).toImage() != disable);
}

// The row is never added to the browser, so the counted updates come from the manager alone.
// Setting the same label again leaves the count at 0; a different one raises it to 1.
void TestPropertyButtons::setButtonLabelNotifiesOnlyChanges()
{
    BrowserFixture f;
    BrowserProperty *row = f.button("Set counters", "Install");
    QSignalSpy updated(&f.buttons, &AbstractPropertyManager::propertyUpdated);
    row->setButtonLabel("Install");
    QCOMPARE(updated.count(), 0);
    row->setButtonLabel("...");
    QCOMPARE(updated.count(), 1);
    // And an empty hint keeps the hint.
    row->setHint("Opens the counters");
    row->setHint(QString());
    QCOMPARE(row->hint(), QString("Opens the counters"));
}

// The open column is the expected answer for the rows under that gate. The "none" row is the
// control, in which the same gestures must work.
void TestPropertyButtons::gates_data()
{
    QTest::addColumn<QString>("gate");
    QTest::addColumn<bool>("open");
    QTest::newRow("open") << "none" << true;
    QTest::newRow("read-only browser") << "browser" << false;
    QTest::newRow("read-only rows") << "rows" << false;
    QTest::newRow("disabled rows") << "disabled" << false;
    QTest::newRow("disabled group") << "group" << false;
    QTest::newRow("read-only attribute") << "attribute" << false;
}

// Applies one gate, then tries each way in: click, Space and Return for the command; click, F2 and
// editProperty for the other rows.
void TestPropertyButtons::gates()
{
    QFETCH(QString, gate);
    QFETCH(bool, open);
    Commands f;
    BrowserProperty *mode = f.choice("Mode", {"A", "B"}, {0, 1}, 0);
    BrowserProperty *flag = f.variant(QMetaType::Bool, "Flag", false);
    f.top->addSubProperty(mode);
    f.top->addSubProperty(flag);
    const QList<BrowserProperty *> rows{f.before, f.command, mode, flag};
    if (gate == "browser") {
        f.browser.setReadOnly(true);
    } else if (gate == "rows") {
        for (BrowserProperty *row : rows)
            row->setReadOnly(true);
    } else if (gate == "disabled") {
        for (BrowserProperty *row : rows)
            row->setEnabled(false);
    } else if (gate == "group") {
        f.top->setEnabled(false);
    } else if (gate == "attribute") {
        // The variant manager takes read-only as an attribute; the command and the enumeration
        // belong to other managers and are set on the row itself.
        f.variants.setAttribute(f.before, "readOnly", true);
        f.variants.setAttribute(flag, "readOnly", true);
        f.command->setReadOnly(true);
        mode->setReadOnly(true);
    }
    BrowserFixture::EditLog log(f);

    QCOMPARE(f.browser.canPress(f.command), open);
    f.click(f.command);
    f.browser.setCurrentProperty(f.command);
    f.key(Qt::Key_Space);
    f.key(Qt::Key_Return);
    // One press each from the click, Space and Return.
    QCOMPARE(log.buttons.count(), open ? 3 : 0);

    for (BrowserProperty *row : {f.before, mode, flag}) {
        QCOMPARE(f.browser.isEditable(row), open);
        f.click(row);
        QCOMPARE(f.browser.editor(row) != nullptr, open);
        // Each attempt is undone with Escape, so the next one starts with no editor open and no
        // value edit is made.
        if (QWidget *editor = f.browser.editor(row))
            BrowserFixture::keyIn(editor, Qt::Key_Escape);
        f.browser.setCurrentProperty(row);
        f.key(Qt::Key_F2);
        QCOMPARE(f.browser.editor(row) != nullptr, open);
        if (QWidget *editor = f.browser.editor(row))
            BrowserFixture::keyIn(editor, Qt::Key_Escape);
        QCOMPARE(f.browser.editProperty(row), open);
        if (QWidget *editor = f.browser.editor(row))
            BrowserFixture::keyIn(editor, Qt::Key_Escape);
    }
    QCOMPARE(log.total() - log.buttons.count(), 0);
    // The rows still show their values.
    QCOMPARE(f.browser.indexOf(f.before, 1).data().toString(), QString("1"));
    QCOMPARE(f.browser.indexOf(mode, 1).data().toString(), QString("A"));

    // Lifting the gate opens them again.
    f.browser.setReadOnly(false);
    f.top->setEnabled(true);
    for (BrowserProperty *row : rows) {
        row->setEnabled(true);
        // This also undoes the read-only attribute set through the variant manager: Before is
        // editable again afterwards.
        row->setReadOnly(false);
    }
    QVERIFY(f.browser.canPress(f.command));
    QVERIFY(f.browser.isEditable(f.before));
}

void TestPropertyButtons::readOnlyBrowserClosesOpenEditorUncommitted()
{
    Commands f;
    BrowserFixture::EditLog log(f);
    QVERIFY(f.browser.editProperty(f.before));
    auto *spin = f.editorOf<QSpinBox>(f.before);
    QVERIFY(spin);
    spin->selectAll();
    // Typed but not committed, so the 77 must be dropped and the row must keep its 1.
    QTest::keyClicks(spin, "77");
    f.browser.setReadOnly(true);
    QVERIFY(!f.browser.editor(f.before));
    QVERIFY(!f.variants.locked());
    QCOMPARE(log.total(), 0);
    QCOMPARE(f.variants.value(f.before), QVariant(1));

    // A row turning read-only or disabled closes its own editor the same way.
    f.browser.setReadOnly(false);
    // The first pass turns the row read-only, the second disables it. Both flags are reset at the
    // end, or the second pass could open no editor. The log is not restarted, so its zero covers
    // the earlier closings as well.
    for (const bool disable : {false, true}) {
        QVERIFY(f.browser.editProperty(f.after));
        spin = f.editorOf<QSpinBox>(f.after);
        spin->selectAll();
        QTest::keyClicks(spin, "55");
        if (disable)
            f.after->setEnabled(false);
        else
            f.variants.setAttribute(f.after, "readOnly", true);
        QVERIFY(!f.browser.editor(f.after));
        QCOMPARE(log.total(), 0);
        f.after->setEnabled(true);
        f.after->setReadOnly(false);
    }
}

void TestPropertyButtons::rowWithoutFactoryIsNotEditable()
{
    Commands f;
    // These two managers have no factory in this browser, and adding their rows does not change
    // that. As locals they are destroyed before the fixture, while the browser still holds their
    // rows.
    VariantPropertyManager other;
    BrowserProperty *row = other.addProperty(QMetaType::Int, "Elsewhere");
    ButtonPropertyManager otherButtons;
    BrowserProperty *command = otherButtons.addProperty("Command");
    command->setButtonLabel("Go");
    QSignalSpy pressed(&otherButtons, &ButtonPropertyManager::buttonIsClicked);
    f.browser.addProperty(row);
    f.browser.addProperty(command);
    QVERIFY(!f.browser.isEditable(row));
    QVERIFY(!f.browser.editProperty(row));
    QVERIFY(!f.browser.canPress(command));
    f.click(command);
    QCOMPARE(pressed.count(), 0);

    // Taking a factory away closes its rows as well.
    f.browser.unsetFactoryForManager(&f.buttons);
    QVERIFY(!f.browser.canPress(f.command));
    f.click(f.command);
    f.browser.unsetFactoryForManager(&f.variants);
    QVERIFY(!f.browser.isEditable(f.before));
}

// The handler runs inside the click, as signal and receiver share a thread, so the pressed row is
// taken down while its press is still being delivered. The view has to survive that.
void TestPropertyButtons::pressThatRebuildsTheTree()
{
    // A command whose handler rebuilds the device's rows from scratch.
    Commands f;
    int presses = 0;
    QObject::connect(&f.buttons, &ButtonPropertyManager::buttonIsClicked, &f.browser, [&] {
        ++presses;
        // The browser lets go of the rows before the managers clear theirs.
        f.browser.clear();
        f.variants.clear();
        f.buttons.clear();
        f.groups.clear();
        BrowserProperty *command = f.button("Counter 1 control", "Disable");
        f.browser.addProperty(f.group("Group", {command}));
    });
    f.click(f.command);
    QCOMPARE(presses, 1);
    // The row pointers held by the fixture are outdated by now, so the new row comes from the
    // manager; value(0) gives null if the list is empty.
    BrowserProperty *rebuilt = f.buttons.properties().value(0);
    QVERIFY(rebuilt);
    f.browser.setCurrentProperty(rebuilt);
    f.key(Qt::Key_Space);
    // The handler is connected to the manager and not to a row, so it hears the new row too.
    QCOMPARE(presses, 2);
}

MORVANE_TEST_MAIN(TestPropertyButtons)
#include "tst_buttons.moc"
