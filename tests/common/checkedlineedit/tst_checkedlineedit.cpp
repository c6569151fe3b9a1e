// The line edit with a live check, and the copyable line.

#include "contentawarelineedit.h"
#include "linecopywidget.h"
#include "testmain.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// Drives ContentAwareLineEdit with keys, program text and direct check() calls, and LineCopyWidget
// through its child widgets. Typing and check() run the installed check function, and the verdict
// appears in state(), in the style sheet and in an icon at the right edge; setText() alone runs no
// check. The style sheets are compared with the two constants here, character by character. The
// children of LineCopyWidget are found by object name, so those names are part of what is tested.
const QString kGoodStyle = QStringLiteral("QLineEdit { padding-right: 20px }");
const QString kErrorStyle = QStringLiteral(
    "QLineEdit {padding: 0px;padding-right: 20px;border-style: solid;border-color: red;"
    "border-width: 1px;border-radius: 3px;}");

// Three characters still pass and four fail; the tests use "abc" and "abcd" to stand on both sides
// of this limit. Empty text passes too.
bool atMostThree(const QString &text)
{
    return text.size() <= 3;
}

// The colour near the top of the state icon's square.
QColor iconColour(QWidget *edit)
{
    QImage image(edit->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    edit->render(&image);
    // In a 200 by 30 edit this is the pixel (189, 10): 7 pixels into a square that starts 18 from
    // the right edge, and 2 below its top.
    return image.pixelColor(edit->width() - 18 + 7, edit->height() / 2 - 7 + 2);
}

} // namespace

class TestCheckedLineEdit : public QObject
{
    Q_OBJECT
private slots:
    void freshEditAcceptsEverything();
    void typingRunsTheCheck();
    void programTextIsNotChecked();
    void clearLeavesNoStyle();
    void referenceIsTheFirstText();
    void warningText();
    void passedCheckHidesToolTip();
    void focusSignals();
    void doubleClickSelectsAll();
    void stateIcons();
    void emptyCheckFunctionIsNotInstalled();

    void lineCopyShowsAndCopies();
    void lineCopyClosesAndDies_data();
    void lineCopyClosesAndDies();
};

void TestCheckedLineEdit::freshEditAcceptsEverything()
{
    ContentAwareLineEdit edit;
    // The style is already the good one while the state is still empty, so the two do not map one
    // to one.
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_EMPTY);
    QCOMPARE(edit.styleSheet(), kGoodStyle);
    // Without a check function typed text counts as good, quotes and spaces included.
    QTest::keyClicks(&edit, "anything \"at all\"");
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_GOOD);
    QCOMPARE(edit.styleSheet(), kGoodStyle);
}

void TestCheckedLineEdit::typingRunsTheCheck()
{
    ContentAwareLineEdit edit;
    edit.setCheckFunction(atMostThree);
    QTest::keyClicks(&edit, "abcd");
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_ERROR);
    QCOMPARE(edit.styleSheet(), kErrorStyle);
    // Back to "abc", the longest text that passes, so the error state and its style must both go
    // away.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_GOOD);
    QCOMPARE(edit.styleSheet(), kGoodStyle);
}

void TestCheckedLineEdit::programTextIsNotChecked()
{
    ContentAwareLineEdit edit;
    edit.setCheckFunction(atMostThree);
    edit.setText("too long");
    // The eight characters would fail, but the state stays empty until check() is called.
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_EMPTY);
    QCOMPARE(edit.check(), false);
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_ERROR);
    // The argument is judged in place of the edit's own text, so the state turns good although the
    // text in the edit would fail.
    QCOMPARE(edit.check("ok"), true);
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_GOOD);
    QCOMPARE(edit.text(), QStringLiteral("too long"));   // check(text) leaves the text
}

void TestCheckedLineEdit::clearLeavesNoStyle()
{
    ContentAwareLineEdit edit;
    edit.setCheckFunction(atMostThree);
    QTest::keyClicks(&edit, "abcd");
    // Clearing after an error removes the style sheet altogether instead of putting the good one
    // back; the next key restores it.
    edit.clear();
    QVERIFY(edit.text().isEmpty());
    QVERIFY(edit.styleSheet().isEmpty());
    QCOMPARE(edit.state(), ContentAwareLineEdit::CS_GOOD);
    QTest::keyClicks(&edit, "a");
    QCOMPARE(edit.styleSheet(), kGoodStyle);
}

void TestCheckedLineEdit::referenceIsTheFirstText()
{
    ContentAwareLineEdit edit;
    // The first text becomes the reference that hasChange() compares with. Later texts do not move
    // it, so returning to "loaded" counts as unchanged.
    edit.setText("loaded");
    QVERIFY(!edit.hasChange());
    edit.setText("later");
    QVERIFY(edit.hasChange());
    QTest::keyClick(&edit, Qt::Key_A);
    QVERIFY(edit.hasChange());
    edit.setText("loaded");
    QVERIFY(!edit.hasChange());

    // A typed first text is the reference as well.
    ContentAwareLineEdit typed;
    QTest::keyClick(&typed, Qt::Key_X);
    QTest::keyClick(&typed, Qt::Key_Y);
    // The reference is "x", the text after the first key, and the edit now holds "xy".
    QVERIFY(typed.hasChange());
    typed.setText("x");
    QVERIFY(!typed.hasChange());
}

void TestCheckedLineEdit::warningText()
{
    ContentAwareLineEdit edit;
    QVERIFY(edit.getWarning().isEmpty());
    edit.setWarning("Login is too short");
    QCOMPARE(edit.getWarning(), QStringLiteral("Login is too short"));
    // The warning is also reachable by name as a Qt property.
    QCOMPARE(edit.property("warning").toString(), QStringLiteral("Login is too short"));
}

void TestCheckedLineEdit::passedCheckHidesToolTip()
{
    ContentAwareLineEdit edit;
    edit.setCheckFunction(atMostThree);
    edit.show();
    QToolTip::showText(QPoint(10, 10), "Too long", &edit);
    // Makes sure that the tool tip is up; otherwise the later check that it vanished would prove
    // nothing.
    QVERIFY(QToolTip::isVisible());
    QVERIFY(!edit.check("long text"));
    QVERIFY(QToolTip::isVisible());   // a failed check leaves the page's tool tip
    QVERIFY(edit.check("abc"));
    // The tool tip fades out on its own short timer.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 2000);
}

void TestCheckedLineEdit::focusSignals()
{
    ContentAwareLineEdit edit;
    QSignalSpy in(&edit, &ContentAwareLineEdit::focusIn);
    QSignalSpy out(&edit, &ContentAwareLineEdit::focusOut);
    // The events are sent by hand, so the test needs neither an active window nor real keyboard
    // focus.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &focusIn);
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 0);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&edit, &focusOut);
    QCOMPARE(in.count(), 1);
    QCOMPARE(out.count(), 1);
}

void TestCheckedLineEdit::doubleClickSelectsAll()
{
    ContentAwareLineEdit edit;
    edit.resize(200, 30);
    edit.setText("first second third");
    // A plain QLineEdit would select just the word under the pointer here.
    QTest::mouseDClick(&edit, Qt::LeftButton, {}, QPoint(10, 15));
    QCOMPARE(edit.selectedText(), QStringLiteral("first second third"));
}

void TestCheckedLineEdit::stateIcons()
{
    ContentAwareLineEdit edit;
    edit.resize(200, 30);
    edit.setCheckFunction(atMostThree);

    const QColor none = iconColour(&edit);
    // Equal red and green hold for white and for any grey, so the test does not depend on the
    // style's background.
    QCOMPARE(none.red(), none.green());   // no icon: the field's own grey or white

    edit.check("abcd");
    const QColor error = iconColour(&edit);
    // The limits are wide, so the exact shade may change as long as red clearly dominates.
    QVERIFY2(error.red() > 150 && error.green() < 100, qPrintable(error.name()));

    edit.check("abc");
    const QColor good = iconColour(&edit);
    QVERIFY2(good.green() > 120 && good.red() < 100, qPrintable(good.name()));
}

void TestCheckedLineEdit::emptyCheckFunctionIsNotInstalled()
{
    ContentAwareLineEdit edit;
    edit.setCheckFunction(atMostThree);
    // An empty function does not replace the installed one: atMostThree stays and still refuses
    // four characters.
    edit.setCheckFunction(ContentAwareLineEdit::CheckFunction());
    QVERIFY(!edit.check("abcd"));
}

void TestCheckedLineEdit::lineCopyShowsAndCopies()
{
    auto *widget = new LineCopyWidget;
    widget->setLableTitle("Verify code");
    widget->setText("123456");
    auto *title = widget->findChild<QLabel *>("lblTitle");
    auto *line = widget->findChild<QLineEdit *>("leText");
    auto *copy = widget->findChild<QPushButton *>("pbCopy");
    QVERIFY(title && line && copy);
    QCOMPARE(title->text(), QStringLiteral("Verify code"));
    QCOMPARE(line->text(), QStringLiteral("123456"));
    QVERIFY(line->isReadOnly());
    QVERIFY(copy->isFlat());
    QVERIFY(!copy->icon().isNull());
    QVERIFY(copy->text().isEmpty());

    // Cleared first, so that a "123456" left over from before cannot make the comparison pass.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("123456"));
    // This widget is never closed, so it does not delete itself and the test has to.
    delete widget;
}

void TestCheckedLineEdit::lineCopyClosesAndDies_data()
{
    QTest::addColumn<bool>("byOkButton");
    QTest::newRow("OK button") << true;
    QTest::newRow("window control") << false;
}

void TestCheckedLineEdit::lineCopyClosesAndDies()
{
    QFETCH(bool, byOkButton);
    // QPointer turns null when the widget is destroyed, which is what the last check looks for.
    QPointer<LineCopyWidget> widget = new LineCopyWidget;
    widget->setWindowFlag(Qt::Window);
    widget->show();
    if (byOkButton) {
        auto *ok = widget->findChild<QPushButton *>("pbOk");
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("Ok"));
        QTest::mouseClick(ok, Qt::LeftButton);
    } else {
        widget->close();
    }
    // Closing only schedules the deletion. The test does not return to an event loop before its
    // check, so the pending deletion is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(widget.isNull());
}

MORVANE_TEST_MAIN(TestCheckedLineEdit)
#include "tst_checkedlineedit.moc"
