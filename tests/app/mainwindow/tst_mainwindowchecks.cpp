// The leave checks of the settings pages (row changes, tab clicks, closing)
// and the two messages of the control socket.
#include "mainwindowfixture.h"

#include "logger.h"
#include "modalanswerer.h"
#include "testmain.h"
#include "udplistener.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {
// The tests tell the boxes apart by their text, so these strings have to match the window's
// wording to the letter.
const QString saveQuestion = QStringLiteral("Do you want to save changes?");
const QString apnWarning = QStringLiteral("Invalid settings, please enter the correct APN");
const QString updateQuestion =
    QStringLiteral("The device is being updated. Stop updating and close the application?");
} // namespace

// Each test function builds its own fixture for every data row, and init() empties the stored
// settings before each of them, so no row sees the state of an earlier one. Boxes are answered by
// a ModalAnswerer, whose answers are queued before the step that opens the box.
class MainWindowChecksTest : public QObject
{
    Q_OBJECT

    // The program's logger, for the whole run (the main window logs through it).
    Logger m_logger;

private slots:
    void initTestCase() { MainWindowFixture::isolateSettings(m_settingsDir); }
    void init() { MainWindowFixture::clearSettings(); }

    void rowChange_data();
    void rowChange();
    void invalidPage_data();
    void invalidPage();
    void noQuestion_data();
    void noQuestion();
    void tabClicks();
    void closeChecks_data();
    void closeChecks();
    void remoteClose_data();
    void remoteClose();
    void remoteMessageIsPlainText();
    void hintAndLockLabels();

private:
    // Lives as long as the test object, so the redirected settings have a folder until the last
    // fixture is gone.
    QTemporaryDir m_settingsDir;
};

void MainWindowChecksTest::rowChange_data()
{
    // "row" is the row expected after the answer. It also serves as the expected number of
    // activity messages: 1 when the change went through, 0 when it was refused.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("saved");
    QTest::addColumn<int>("cancelled");

    QTest::newRow("Yes saves and moves") << int(QMessageBox::Yes) << 1 << 1 << 0;
    QTest::newRow("No drops and moves") << int(QMessageBox::No) << 1 << 0 << 1;
    QTest::newRow("Cancel stays") << int(QMessageBox::Cancel) << 0 << 0 << 0;
}

void MainWindowChecksTest::rowChange()
{
    QFETCH(int, answer);
    QFETCH(int, row);
    MainWindowFixture f;
    f.useFakeSettingsPages();
    auto *stack = f.child<QStackedWidget>("swSettings");
    f.fakePage(0)->changed = true;
    ModalAnswerer answerer;
    // Queued before the row is changed, because the question is modal and waits for a button
    // before the test can go on.
    answerer.answer(QMessageBox::StandardButton(answer));

    f.settingsList()->setCurrentRow(1);
    QCoreApplication::processEvents();

    QCOMPARE(answerer.seenTexts(), QStringList{saveQuestion});
    QCOMPARE(f.settingsList()->currentRow(), row);
    QCOMPARE(stack->currentWidget(), f.fakePage(row));
    QTEST(f.fakePage(0)->saved, "saved");
    QTEST(f.fakePage(0)->cancelled, "cancelled");
    // Only a row that was entered tells the panel the user is active.
    QCOMPARE(f.coordinator()->sentCount(_SendRequestExtendLogout), row);

    // After a refusal the list is watched again: the next change asks once more.
    if (row == 0) {
        // Cancel neither saved nor dropped the edit, so page 0 still counts as changed and the
        // same question comes up again. This time No drops it, and the list and the stack both
        // move to row 1.
        answerer.answer(QMessageBox::No);
        f.settingsList()->setCurrentRow(1);
        QCOMPARE(f.settingsList()->currentRow(), 1);
        QCOMPARE(stack->currentWidget(), f.fakePage(1));
        QCOMPARE(answerer.seenTexts().size(), 2);
    }
    // Counts boxes that came up with no answer queued for them; a question asked twice for one
    // change would show here.
    QCOMPARE(answerer.unexpectedCount(), 0);
}

void MainWindowChecksTest::invalidPage_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");

    // Invalid input is refused while settings can be changed; while they are
    // locked the ordinary question is asked.
    QTest::newRow("settings changeable") << false << apnWarning << 0;
    QTest::newRow("settings locked") << true << saveQuestion << 1;
}

// The page is both edited and invalid, and the lock decides which box appears. Unlocked, the APN
// warning is confirmed with Ok and row 0 stays current; locked, the save question is answered with
// No and the list moves to row 1. Nothing is saved either way.
void MainWindowChecksTest::invalidPage()
{
    QFETCH(bool, locked);
    QFETCH(int, row);
    MainWindowFixture f;
    f.useFakeSettingsPages();
    f.fakePage(0)->changed = true;
    f.fakePage(0)->blocked = true;
    f.coordinator()->setLockSettings(locked);
    ModalAnswerer answerer;
    answerer.answer(locked ? QMessageBox::No : QMessageBox::Ok);

    f.settingsList()->setCurrentRow(1);
    QCoreApplication::processEvents();

    // value(0) gives an empty string when no box appeared, so the row fails on the text instead of
    // reading past the end of the list.
    QTEST(answerer.seenTexts().value(0), "text");
    QCOMPARE(f.settingsList()->currentRow(), row);
    QCOMPARE(f.fakePage(0)->saved, 0);
}

void MainWindowChecksTest::noQuestion_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("viewing mode") << "viewing";
    QTest::newRow("bootloader mode") << "bootloader";
    QTest::newRow("Status tab current") << "status";
    QTest::newRow("nothing edited") << "unchanged";
}

// In three of the four states the page is edited and the state alone keeps the question away; in
// "unchanged" the missing edit does. No answer is queued, since no box is expected.
void MainWindowChecksTest::noQuestion()
{
    QFETCH(QString, state);
    MainWindowFixture f;
    f.useFakeSettingsPages();
    f.fakePage(0)->changed = state != QLatin1String("unchanged");
    if (state == QLatin1String("viewing"))
        f.coordinator()->setViewing(true, QStringLiteral("a.cfg"));
    else if (state == QLatin1String("bootloader"))
        f.window()->setBootloaderMode(true);
    else if (state == QLatin1String("status"))
        f.tabs()->setCurrentIndex(MainWindow::TabStatus);
    ModalAnswerer answerer;

    f.settingsList()->setCurrentRow(1);
    QCoreApplication::processEvents();

    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(f.settingsList()->currentRow(), 1);
    // Neither count can be negative, so a sum of 0 means the edit was neither saved nor dropped.
    QCOMPARE(f.fakePage(0)->cancelled + f.fakePage(0)->saved, 0);
}

// Uses real mouse clicks, as the leave check hangs on clicks on the tab bar: changing the tab by
// key asks nothing, as nextTabKeyAsksNothing shows. The window is shown first so that the bar is
// laid out and tabRect() gives places that can be hit.
void MainWindowChecksTest::tabClicks()
{
    MainWindowFixture f;
    f.useFakeSettingsPages();
    f.window()->unlockTabs();
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    QTabBar *bar = f.tabs()->tabBar();
    auto click = [bar](int index) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
        QCoreApplication::processEvents();
    };
    ModalAnswerer answerer;

    // Settings is current already, so this click changes no tab, but it counts as the first sign
    // of activity.
    click(MainWindow::TabSettings);
    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabSettings));
    f.fakePage(0)->changed = true;

    answerer.answer(QMessageBox::Cancel);
    click(MainWindow::TabUsers);
    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabSettings));
    // After Cancel the edit is still there, which is why the next click asks a second time.
    QVERIFY(f.fakePage(0)->changed);

    answerer.answer(QMessageBox::Yes);
    click(MainWindow::TabUsers);
    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabUsers));
    QCOMPARE(f.fakePage(0)->saved, 1);

    // Leaving another tab asks nothing.
    click(MainWindow::TabIButtons);
    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabIButtons));
    QCOMPARE(answerer.seenTexts(), (QStringList{saveQuestion, saveQuestion}));
    QCOMPARE(answerer.unexpectedCount(), 0);
    // Every click tells the panel the user is active, outside bootloader mode.
    QCOMPARE(f.coordinator()->sentCount(_SendRequestExtendLogout), 4);
    // Four clicks have been counted: Settings, Users refused, Users accepted and IButtons. A
    // refused click counts here, unlike a refused row change. The fifth click, in bootloader mode,
    // has to leave the number at four.
    f.window()->setBootloaderMode(true);
    click(MainWindow::TabJournal);
    QCOMPARE(f.coordinator()->sentCount(_SendRequestExtendLogout), 4);
}

void MainWindowChecksTest::closeChecks_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");

    QTest::newRow("unsaved edits, Cancel") << "edit" << int(QMessageBox::Cancel) << false;
    QTest::newRow("unsaved edits, Yes") << "edit" << int(QMessageBox::Yes) << true;
    QTest::newRow("file being written, No") << "writing" << int(QMessageBox::No) << false;
    QTest::newRow("file being written, Yes") << "writing" << int(QMessageBox::Yes) << true;
    QTest::newRow("update running, No") << "update" << int(QMessageBox::No) << false;
    QTest::newRow("update running, Yes") << "update" << int(QMessageBox::Yes) << true;
}

// Each data row sets exactly one of the three causes and leaves the other two off, so the single
// box seen belongs to that cause.
void MainWindowChecksTest::closeChecks()
{
    QFETCH(QString, cause);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    MainWindowFixture f;
    f.useFakeSettingsPages();
    f.fakePage(0)->changed = cause == QLatin1String("edit");
    f.coordinator()->setWritingFile(cause == QLatin1String("writing"));
    f.coordinator()->setReadyToUpdate(cause == QLatin1String("update"));
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    QSignalSpy closeDialogs(f.window(), &MainWindow::closeDialogs);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));

    // QWidget::close() returns whether the close event was accepted, so the answer given in the
    // box comes back as its result.
    QCOMPARE(f.window()->close(), closed);

    QCOMPARE(answerer.seenTexts().size(), 1);
    QCOMPARE(f.window()->isVisible(), !closed);
    QCOMPARE(closeDialogs.count(), closed ? 1 : 0);
    if (cause == QLatin1String("update"))
        QCOMPARE(answerer.seenTexts().first(), updateQuestion);
}

void MainWindowChecksTest::remoteClose_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::newRow("edits kept: Cancel") << int(QMessageBox::Cancel) << false;
    QTest::newRow("edits saved: Yes") << int(QMessageBox::Yes) << true;
}

// Hands the command straight to the listener, so no datagram has to travel. The fixture's first
// argument turns the control socket on; without it there might be no listener to call.
void MainWindowChecksTest::remoteClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    MainWindowFixture f(true);
    QVERIFY(f.window()->udpListener());
    f.useFakeSettingsPages();
    f.fakePage(0)->changed = true;
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));

    f.window()->udpListener()->processCommand(QByteArrayLiteral("close"), QHostAddress::LocalHost, 40000);
    // Runs the event loop until the question has been asked, as it need not come before
    // processCommand returns.
    QTRY_COMPARE(answerer.seenTexts(), QStringList{saveQuestion});
    QCoreApplication::processEvents();

    QCOMPARE(f.window()->isVisible(), !closed);
    QCOMPARE(f.fakePage(0)->saved, closed ? 1 : 0);
    QCOMPARE(f.quitRequests, closed ? 1 : 0);
    // An accepted close asks the application to quit at once and ends the process 1000 ms later:
    // at 999 the status is still -1, at 1000 it is 0. After a refusal it stays at -1.
    f.timers().advance(999);
    QCOMPARE(f.exitStatus, -1);
    f.timers().advance(1);
    QCOMPARE(f.exitStatus, closed ? 0 : -1);

    // A second datagram after an accepted close does nothing more.
    if (closed) {
        f.window()->udpListener()->processCommand(QByteArrayLiteral("close"), QHostAddress::LocalHost, 40000);
        QCoreApplication::processEvents();
        QCOMPARE(f.quitRequests, 1);
    }
}

void MainWindowChecksTest::remoteMessageIsPlainText()
{
    MainWindowFixture f(true);
    // Starts as the wrong format, so the check below cannot pass unless the box was really read.
    Qt::TextFormat format = Qt::RichText;
    QString text;
    QString title;
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *widget) {
        auto *box = qobject_cast<QMessageBox *>(widget);
        QVERIFY(box);
        format = box->textFormat();
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });

    // The word "message" is the command and what follows it is the text. The tags and the
    // ampersand have to arrive in the box as they were sent.
    f.window()->udpListener()->processCommand(QByteArrayLiteral("message<b>Door</b> & <a href=x>open</a>"),
                                              QHostAddress::LocalHost, 40000);
    QTRY_COMPARE(answerer.pendingAnswers(), 0);

    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(text, QStringLiteral("<b>Door</b> & <a href=x>open</a>"));
    QCOMPARE(title, QStringLiteral("Information"));
}

// The hint signal is emitted in the page's place, since only the way from the page to the label
// matters here. Locking disables the whole stack of pages and gives the reason in the status
// label; unlocking has to undo both, leaving the label empty.
void MainWindowChecksTest::hintAndLockLabels()
{
    MainWindowFixture f;
    f.window()->unlockTabs();
    auto *hint = f.child<QLabel>("lblSettingsHint");
    auto *status = f.child<QLabel>("lblSettingsStatus");
    auto *stack = f.child<QStackedWidget>("swSettings");

    // The hint of the input under the pointer, from any settings page.
    emit f.child<BaseSettingsWidget>("gsmSettingsWidget")->settingHint(QStringLiteral("APN of the SIM card"));
    QCOMPARE(hint->text(), QStringLiteral("APN of the SIM card"));

    f.coordinator()->setLockSettings(true);
    QVERIFY(!stack->isEnabled());
    QCOMPARE(status->text(), QStringLiteral("Changing settings is only available when all sections are untaken"));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    f.coordinator()->setLockSettings(false);
    QVERIFY(stack->isEnabled());
    QCOMPARE(status->text(), QString());
}

MORVANE_TEST_MAIN(MainWindowChecksTest)

#include "tst_mainwindowchecks.moc"
