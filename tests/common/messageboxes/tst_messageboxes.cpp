// The program's message boxes: MessageBoxU over the main window, registered
// with the coordinator's link-drop handling, and MessageDialog with its own
// buttons.

#include "messageboxu.h"
#include "messagedialog.h"
#include "modalanswerer.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>

// Opens real MessageBoxU boxes and MessageDialog windows and answers them from inside their own
// modal loops. The opening call blocks, so a ModalAnswerer is armed before it; record() copies
// what the box looks like into Seen while it exists, a follow-up closes it, and the checks run
// after the call has returned. Around each test init() names the main window and the coordinator's
// callback as host, and cleanup() withdraws the host before it destroys them. The metatypes
// declared here let the data tables carry message box values.
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

namespace {

// Stands in for the coordinator: it keeps every registered box weakly and
// closes them all when the panel link drops.
class FakeCoordinator : public QObject
{
    Q_OBJECT
public:
    void addMessageBox(QDialog *box)
    {
        boxes.append(box);
        // The box is the receiver, so Qt drops the connection when the box is destroyed, and a
        // later drop does not reach it.
        connect(this, &FakeCoordinator::disconnected, box, &QDialog::close);
    }
    // Entries are never removed: the size counts registrations, and a null entry means that its
    // box has been destroyed.
    QList<QPointer<QDialog>> boxes;

signals:
    void disconnected();
};

// The data tables carry a Kind as int, since it is not declared as a metatype; the tests cast it
// back.
enum class Kind { Warning, Critical, Info, Question };

// Gives the four makers one signature for the data-driven tests. Only a question uses buttons and
// returns the pressed one; the other kinds return NoButton, whatever closed them.
QMessageBox::StandardButton show(Kind kind, const QString &text, const QString &title,
                                 QMessageBox::StandardButtons buttons = QMessageBox::NoButton)
{
    switch (kind) {
    case Kind::Warning:
        MessageBoxU::makeWarning(text, title);
        break;
    case Kind::Critical:
        MessageBoxU::makeCritical(text, title);
        break;
    case Kind::Info:
        MessageBoxU::makeInfo(text, title);
        break;
    case Kind::Question:
        return MessageBoxU::makeQuestion(text, title, buttons);
    }
    return QMessageBox::NoButton;
}

// What a box looked like while it was shown.
struct Seen
{
    // Stays false when no message box came up, so the tests check it before they trust the other
    // fields.
    bool shown = false;
    // Only compared with other pointers after the box has closed, never followed.
    QWidget *parent = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::StandardButtons buttons;
    Qt::WindowFlags flags;
    bool modal = false;
    QRect geometry;
    // Weak, so that a test can tell whether the box was destroyed.
    QPointer<QMessageBox> box;
};

// Records the box, then runs then (which must close it).
std::function<void(QWidget *)> record(Seen *seen, std::function<void(QMessageBox *)> then)
{
    // Seen is captured by address and must outlive the answer; the tests declare it before the
    // answerer.
    return [seen, then](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            // Another widget is closed too, because its modal loop would otherwise hang the test;
            // shown then stays false.
            w->close();
            return;
        }
        seen->shown = true;
        seen->parent = box->parentWidget();
        seen->icon = box->icon();
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->buttons = box->standardButtons();
        seen->flags = box->windowFlags();
        seen->modal = box->isModal();
        // Taken with the window frame, since the test for a box without host measures the centre
        // of the whole window.
        seen->geometry = box->frameGeometry();
        seen->box = box;
        // Must stay last: then may destroy the box, as mainWindowDestroyedWhileBoxIsOpen() does,
        // so nothing may touch it afterwards.
        then(box);
    };
}

std::function<void(QMessageBox *)> press(QMessageBox::StandardButton button)
{
    return [button](QMessageBox *box) {
        // If the box lacks the button it is rejected, so a wrong button set fails a check instead
        // of hanging in the modal loop.
        if (QAbstractButton *b = box->button(button))
            b->click();
        else
            box->reject();
    };
}

// Runs operation, whose box is answered with OK, and tells what it showed.
Seen answeredWithOk(const std::function<void()> &operation)
{
    Seen seen;
    ModalAnswerer answerer;
    // Armed first, because operation() does not return until the box has been closed.
    answerer.answer(record(&seen, press(QMessageBox::Ok)));
    operation();
    return seen;
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function, and for data-driven ones
    // around each row.
    void init();
    void cleanup();

    void boxesOverTheMainWindow_data();
    void boxesOverTheMainWindow();
    void questionReturnsPressedButton_data();
    void questionReturnsPressedButton();
    void linkDropClosesTheBox_data();
    void linkDropClosesTheBox();
    void withoutHostTheBoxIsCentredAndUnregistered();
    void destroyedMainWindowIsNoParent();
    void mainWindowDestroyedWhileBoxIsOpen();
    void markupIsShownAsText();

    void dialogReturnsPressedIndex_data();
    void dialogReturnsPressedIndex();
    void dialogClosedOtherwiseReturnsMinusOne_data();
    void dialogClosedOtherwiseReturnsMinusOne();
    void dialogLayout_data();
    void dialogLayout();
    void dialogRunsTwice();

private:
    std::unique_ptr<QMainWindow> m_main;
    std::unique_ptr<FakeCoordinator> m_coordinator;
};

void TestMessageBoxes::init()
{
    m_main = std::make_unique<QMainWindow>();
    m_main->resize(400, 300);
    m_main->show();
    m_coordinator = std::make_unique<FakeCoordinator>();
    FakeCoordinator *coordinator = m_coordinator.get();
    // The callback holds a plain pointer to the coordinator, so the host has to be cleared before
    // the coordinator is destroyed.
    MessageBoxU::setHost(m_main.get(), [coordinator](QDialog *box) { coordinator->addMessageBox(box); });
}

void TestMessageBoxes::cleanup()
{
    // Goes first, so that the host no longer holds a callback to a destroyed coordinator.
    MessageBoxU::clearHost();
    m_coordinator.reset();
    // Does nothing in tests that have already destroyed or released the window.
    m_main.reset();
}

void TestMessageBoxes::boxesOverTheMainWindow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QMessageBox::StandardButtons>("asked");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("pressed");

    // Typed as the flags type because a streamed value must match its column's type exactly; the
    // bare enum value would not. The wrapped Ok below has the same reason.
    const QMessageBox::StandardButtons none = QMessageBox::NoButton;
    QTest::newRow("warning") << int(Kind::Warning) << none << QMessageBox::Warning
                             << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
    QTest::newRow("critical") << int(Kind::Critical) << none << QMessageBox::Critical
                              << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
    QTest::newRow("information") << int(Kind::Info) << none << QMessageBox::Information
                                 << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Ok;
    const QMessageBox::StandardButtons ync = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    QTest::newRow("question") << int(Kind::Question) << ync << QMessageBox::Question << ync
                              << QMessageBox::Yes;
}

void TestMessageBoxes::boxesOverTheMainWindow()
{
    QFETCH(int, kind);
    QFETCH(QMessageBox::StandardButtons, asked);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, pressed);

    Seen seen;
    ModalAnswerer answerer;
    // The answer presses the button named in the row after record() has taken its copy.
    answerer.answer(record(&seen, press(pressed)));
    const QMessageBox::StandardButton result =
        show(Kind(kind), QStringLiteral("Panel answered"), QStringLiteral("Panel"), asked);

    QVERIFY(seen.shown);
    QCOMPARE(answerer.unexpectedCount(), 0);
    QCOMPARE(seen.parent, m_main.get());
    QCOMPARE(seen.icon, icon);
    QCOMPARE(seen.title, QStringLiteral("Panel"));
    QCOMPARE(seen.text, QStringLiteral("Panel answered"));
    QCOMPARE(seen.buttons, buttons);
    // Read while the box was open; by now the box itself is gone.
    QVERIFY(seen.modal);
    QVERIFY(seen.flags.testFlag(Qt::Dialog));
    QVERIFY(seen.flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    // The other kinds return nothing, so their result is just the filler from show().
    if (Kind(kind) == Kind::Question)
        QCOMPARE(result, pressed);

    // Registered while it was shown, destroyed once the operation returned.
    QCOMPARE(m_coordinator->boxes.size(), 1);
    // The entry is still in the list but null: the box was registered and then destroyed.
    QVERIFY(m_coordinator->boxes.first().isNull());
    QVERIFY(seen.box.isNull());
}

void TestMessageBoxes::questionReturnsPressedButton_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("pressed");
    QTest::newRow("yes") << QMessageBox::Yes;
    QTest::newRow("no") << QMessageBox::No;
    QTest::newRow("cancel") << QMessageBox::Cancel;
}

void TestMessageBoxes::questionReturnsPressedButton()
{
    QFETCH(QMessageBox::StandardButton, pressed);
    ModalAnswerer answerer;
    answerer.answer(pressed);
    const auto result = MessageBoxU::makeQuestion(
        QStringLiteral("Do you want to save changes?"), QStringLiteral("Settings was changed"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(result, pressed);
    // For a message box the answerer notes the message text; for a MessageDialog it notes the
    // window title.
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Do you want to save changes?")});
}

void TestMessageBoxes::linkDropClosesTheBox_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("expected");

    // Closing without a press gives the button that QMessageBox treats as Escape: Cancel where
    // there is one, otherwise the only No.
    QTest::newRow("yes no") << int(Kind::Question)
                            << (QMessageBox::Yes | QMessageBox::No) << QMessageBox::No;
    QTest::newRow("yes no cancel")
        << int(Kind::Question) << (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
        << QMessageBox::Cancel;
    QTest::newRow("yes cancel") << int(Kind::Question)
                                << (QMessageBox::Yes | QMessageBox::Cancel) << QMessageBox::Cancel;
    QTest::newRow("ok cancel") << int(Kind::Question) << (QMessageBox::Ok | QMessageBox::Cancel)
                               << QMessageBox::Cancel;
    const QMessageBox::StandardButtons none = QMessageBox::NoButton;
    // These makers return no button, so NoButton here is the filler from show().
    QTest::newRow("warning") << int(Kind::Warning) << none << QMessageBox::NoButton;
    QTest::newRow("critical") << int(Kind::Critical) << none << QMessageBox::NoButton;
    QTest::newRow("information") << int(Kind::Info) << none << QMessageBox::NoButton;
}

void TestMessageBoxes::linkDropClosesTheBox()
{
    QFETCH(int, kind);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, expected);

    Seen seen;
    bool closedByDrop = false;
    FakeCoordinator *coordinator = m_coordinator.get();
    ModalAnswerer answerer;
    answerer.answer(record(&seen, [coordinator, &closedByDrop](QMessageBox *box) {
        // The connection is direct, so close() has run by the time emit returns. The box object
        // still exists, as the blocking call has not ended, and can be asked whether it is
        // visible.
        emit coordinator->disconnected();
        closedByDrop = !box->isVisible();
        if (!closedByDrop)
            box->reject();   // keep the test from hanging; the check below fails
    }));
    const QMessageBox::StandardButton result =
        show(Kind(kind), QStringLiteral("Waiting for the panel"), QStringLiteral("Panel"), buttons);

    QVERIFY(seen.shown);
    // Tells a close by the drop from the fallback reject(), which could give the same button.
    QVERIFY(closedByDrop);
    QCOMPARE(result, expected);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMessageBoxes::withoutHostTheBoxIsCentredAndUnregistered()
{
    // Undoes the host set by init(), both the parent window and the callback.
    MessageBoxU::clearHost();
    const Seen seen = answeredWithOk([] {
        MessageBoxU::makeWarning(QStringLiteral("No panel"), QStringLiteral("Warning"));
    });

    QVERIFY(seen.shown);
    QCOMPARE(seen.parent, nullptr);
    // With the host cleared the callback is gone as well, so the coordinator hears nothing of the
    // box.
    QVERIFY(m_coordinator->boxes.isEmpty());
    // The available geometry leaves out task bars and panels, so its centre may differ from that
    // of the full screen.
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Up to four pixels, summed over x and y, are allowed for rounding; on failure the message
    // gives the box's position and size.
    QVERIFY2((seen.geometry.center() - centre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("box at %1,%2 %3x%4")
                            .arg(seen.geometry.x()).arg(seen.geometry.y())
                            .arg(seen.geometry.width()).arg(seen.geometry.height())));
}

void TestMessageBoxes::destroyedMainWindowIsNoParent()
{
    m_main.reset();   // the host still names it
    const Seen seen = answeredWithOk([] {
        MessageBoxU::makeInfo(QStringLiteral("Saved"), QStringLiteral("Information"));
    });

    QVERIFY(seen.shown);
    // The host must notice that its window is gone; the old pointer as parent would lead to a
    // destroyed object.
    QCOMPARE(seen.parent, nullptr);
    // The callback does not depend on the window and keeps working without it.
    QCOMPARE(m_coordinator->boxes.size(), 1);   // still registered
}

void TestMessageBoxes::mainWindowDestroyedWhileBoxIsOpen()
{
    Seen seen;
    // Released, because the answer deletes the window; otherwise cleanup() would delete it a
    // second time.
    QMainWindow *main = m_main.release();
    ModalAnswerer answerer;
    // The box is a child of the window, so this destroys it while its own modal loop is still
    // running.
    answerer.answer(record(&seen, [main](QMessageBox *) { delete main; }));
    const auto result = MessageBoxU::makeQuestion(QStringLiteral("Leave?"), QString(),
                                                  QMessageBox::Yes | QMessageBox::No);
    QVERIFY(seen.shown);
    // The maker has to return although its box vanished inside the call, so it cannot read the
    // answer from the box afterwards.
    QVERIFY(seen.box.isNull());
    // A box that was destroyed must not count as consent; which other value comes back is left
    // open.
    QVERIFY(result != QMessageBox::Yes);
}

void TestMessageBoxes::markupIsShownAsText()
{
    // Bold, link, entity and image each look different when rendered as rich text, so a box that
    // interprets markup would not show this string as it stands.
    const QString text = QStringLiteral("<b>Sensor</b> <a href=\"file:///\">5</a> &amp; <img src=\"x\">");
    Seen seen;
    QString shownText;
    // Starts at a value that the check refuses, so a label that is never found fails the test as
    // well.
    Qt::TextFormat labelFormat = Qt::RichText;
    ModalAnswerer answerer;
    answerer.answer(record(&seen, [&](QMessageBox *box) {
        // A message box has several labels; the one with the message is recognised by its exact,
        // unrendered text.
        const auto labels = box->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->text() == text) {
                shownText = label->text();
                labelFormat = label->textFormat();
            }
        }
        box->accept();
    }));
    MessageBoxU::makeWarning(text, QStringLiteral("Panel"));
    QVERIFY(seen.shown);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(shownText, text);
    // The format is checked on the label too, because that is what draws the text.
    QCOMPARE(labelFormat, Qt::PlainText);
}

void TestMessageBoxes::dialogReturnsPressedIndex_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("index");
    QTest::newRow("first") << QStringLiteral("In the current window") << 0;
    QTest::newRow("second") << QStringLiteral("In a new window") << 1;
    QTest::newRow("third") << QStringLiteral("Cancel") << 2;
}

namespace {

// Adds three buttons whose order fixes the indexes that exec() returns: 0 for the current window,
// 1 for a new one, 2 for Cancel. The title is matched word for word in
// dialogReturnsPressedIndex().
void addFileChoice(MessageDialog &dialog)
{
    dialog.setTitle(QStringLiteral("Viewing cofiguration file"));
    dialog.setText(QStringLiteral(
        "Do you want to continue in this window and disconnect from the device?"));
    dialog.addButton(QStringLiteral("In the current window"));
    dialog.addButton(QStringLiteral("In a new window"));
    dialog.addButton(QStringLiteral("Cancel"));
}

} // namespace

void TestMessageBoxes::dialogReturnsPressedIndex()
{
    QFETCH(QString, pressed);
    QFETCH(int, index);
    MessageDialog dialog;
    addFileChoice(dialog);
    // Before the first run the code is already -1, the same value as for a dialog closed without a
    // press.
    QCOMPARE(dialog.returnedCode(), -1);

    ModalAnswerer answerer;
    answerer.answer(pressed);
    // exec() returns the button's index instead of the usual QDialog result code.
    QCOMPARE(dialog.exec(), index);
    QCOMPARE(dialog.returnedCode(), index);
    // Any added button accepts the dialog, even the one labelled Cancel, so result() cannot tell
    // the buttons apart.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Viewing cofiguration file")});
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMessageBoxes::dialogClosedOtherwiseReturnsMinusOne_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("escape") << true;
    QTest::newRow("window control") << false;
}

void TestMessageBoxes::dialogClosedOtherwiseReturnsMinusOne()
{
    QFETCH(bool, escape);
    MessageDialog dialog;
    addFileChoice(dialog);
    ModalAnswerer answerer;
    answerer.answer([escape](QWidget *w) {
        // Escape goes through the key handling and close() through the close event; both must end
        // the loop without an index.
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            w->close();
    });
    QCOMPARE(dialog.exec(), -1);
    QCOMPARE(dialog.returnedCode(), -1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void TestMessageBoxes::dialogLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << QStringLiteral("Open?");
    QTest::newRow("long") << QString(QStringLiteral("A very long message that wraps. ")).repeated(60);
    // 500 letters without a space give word wrap no place to break, yet the dialog must keep its
    // size.
    QTest::newRow("one long word") << QString(500, QLatin1Char('W'));
    // The label is looked up by its raw text, so the tags must come through unchanged.
    QTest::newRow("markup") << QStringLiteral("<h1>Big</h1>");
}

void TestMessageBoxes::dialogLayout()
{
    QFETCH(QString, text);
    MessageDialog dialog;
    dialog.setTitle(QStringLiteral("Choice"));
    dialog.setText(text);
    dialog.addButton(QStringLiteral("One"));
    dialog.addButton(QStringLiteral("Two"));
    QCOMPARE(dialog.parentWidget(), nullptr);

    QSize shownSize;
    // Holds the x of "One" as it is and that of "Two" negated, so that the two can be told apart
    // after sorting.
    QList<int> buttonLefts;
    QLabel *textLabel = nullptr;
    Qt::TextFormat format = Qt::RichText;
    bool wraps = false;
    int labelWidth = 0;
    int smallButtons = 0;
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *w) {
        // Sizes and positions are read while the dialog is shown, when its layout has been
        // applied.
        shownSize = w->size();
        const auto labels = w->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            if (label->text() == text) {
                textLabel = label;
                format = label->textFormat();
                wraps = label->wordWrap();
                labelWidth = label->width();
            }
        }
        const auto buttons = w->findChildren<QPushButton *>();
        for (QPushButton *b : buttons) {
            // Adds one for each button that is less than 180 wide or less than 30 high; the test
            // expects 0.
            smallButtons += b->width() < 180 || b->height() < 30;
            buttonLefts.append(b->text() == QStringLiteral("One") ? b->x() : -b->x());
        }
        // Ends the modal loop; without it exec() would not return.
        static_cast<QDialog *>(w)->reject();
    });
    dialog.exec();

    QVERIFY(textLabel);
    QCOMPARE(format, Qt::PlainText);
    QVERIFY(wraps);
    // The label takes the full width of the dialog.
    QCOMPARE(labelWidth, 600);
    QCOMPARE(smallButtons, 0);
    QCOMPARE(shownSize, QSize(600, 120));
    // Equal minimum and maximum sizes mean that the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(600, 120));
    QCOMPARE(dialog.maximumSize(), QSize(600, 120));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choice"));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    // The buttons stand in the order they were added, from left to right.
    QCOMPARE(buttonLefts.size(), 2);
    // With "One" at 100 and "Two" at 300 the sorted list is -300, 100, and 100 < 300 holds. With
    // the places swapped it is -100, 300, and 300 < 100 fails.
    std::sort(buttonLefts.begin(), buttonLefts.end());
    QVERIFY(buttonLefts.last() < -buttonLefts.first());
}

void TestMessageBoxes::dialogRunsTwice()
{
    MessageDialog dialog;
    addFileChoice(dialog);
    ModalAnswerer answerer;
    answerer.answer(QStringLiteral("In a new window"));
    // Leaves 1 behind as the returned code, which the second run must not report again.
    QCOMPARE(dialog.exec(), 1);

    // A second run closed with Escape does not report the earlier press, and
    // shows one text and the same three buttons. (The answerer marks a widget
    // once; the second run of the same dialog is closed from a timer.)
    dialog.setText(QStringLiteral("Again?"));
    int textLabels = 0;
    int labels = 0;
    int buttons = 0;
    // The zero timer cannot fire until exec() runs its event loop, so the lambda finds the dialog
    // open. The dialog is also the context object, which cancels the timer if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &dialog, [&] {
        const auto found = dialog.findChildren<QLabel *>();
        labels = found.size();
        for (QLabel *label : found)
            textLabels += label->text() == QStringLiteral("Again?");
        buttons = dialog.findChildren<QPushButton *>().size();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(dialog.exec(), -1);
    // The new text replaces the old one instead of adding a second label.
    QCOMPARE(textLabels, 1);
    QCOMPARE(labels, 2);   // the text and the empty label of the button row
    // Building the button row again for each run would give six buttons here.
    QCOMPARE(buttons, 3);
}

MORVANE_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
