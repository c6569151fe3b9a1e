// The commands of the main window: its actions and their enabling, the keys,
// saving and writing configuration files, viewing files, the debug journal
// file, the About dialog, the start-up offer of viewing mode and the
// application settings the window keeps.
#include "mainwindowfixture.h"

#include "aboutdialog.h"
#include "assertlogview.h"
#include "combobox.h"
#include "factoryresetwidget.h"
#include "logger.h"
#include "modalanswerer.h"
#include "protocol.h"
#include "realtimerecords.h"
#include "resourceicon.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

namespace {

const QString settingsFilter = QStringLiteral("Settings (*.cfg)");
const QString saveCaption = QStringLiteral("Set the path to save the configuration to a file");
const QString openCaption = QStringLiteral("Please select settings file");
const QString savedText = QStringLiteral("Settings has been saved");
const QString noPhoneText =
    QStringLiteral("The configuration cannot be saved because the Administrator(s) does not have a phone number.");
const QString viewingQuestion = QStringLiteral("No devices were detected. The Configurator is available in "
                                               "configuration view mode. Do you want to open file?");
// Stored before a test as the path of an earlier run. A command that is cancelled, refused or
// fails has to leave it as it is.
const QString earlierFile = QStringLiteral("/data/objects/earlier.cfg");

// enabledActions() walks this list, so its result has this order, and the expected lists of
// actionStates_data have to follow it.
const char *const actionNames[] = {"actionLoadSettings", "actionSaveSettings", "actionReadDebugLog",
                                   "actionViewconfig",   "actionexit",         "actionConnect",
                                   "actionDisconnect",   "actionRestart",      "actionResetToDefault",
                                   "actionabout"};

// The message boxes a test saw: title, text and whether the text was shown
// as plain text.
struct BoxLog
{
    QStringList titles;
    QStringList texts;
    bool allPlain = true;
};

// Queues an answer that records the box and presses its default button.
void expectBox(ModalAnswerer &answerer, BoxLog &log)
{
    answerer.answer([&log](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        // Another kind of window is noted by title and closed, so that its modal loop ends and the
        // test fails on the title instead of hanging.
        if (!box) {
            log.titles << QStringLiteral("<not a message box>");
            w->close();
            return;
        }
        log.titles << box->windowTitle();
        log.texts << box->text();
        // Stays false once one box was not plain, whatever the later ones are.
        log.allPlain = log.allPlain && box->textFormat() == Qt::PlainText;
        box->done(QMessageBox::Ok);
    });
}

// Plays the part of an earlier run. The tests call it before they build the fixture, so the window
// finds the value from its start. It takes a QVariant because the window stores either one path or
// a list of paths.
void storeFileDir(const QVariant &value)
{
    QSettings settings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"));
    settings.setValue(QStringLiteral("savefiledir"), value);
}

QStringList enabledActions(const MainWindowFixture &f)
{
    QStringList enabled;
    for (const char *name : actionNames) {
        if (f.child<QAction>(name)->isEnabled())
            enabled << QLatin1String(name);
    }
    return enabled;
}

} // namespace

// The tests drive the window through its actions, keys and public methods and read the results
// from the fixture's recorders. Each data row gets a new fixture. What outlives a fixture is the
// stored settings and the level of the global logger, so init() puts both back.
class MainWindowCommandsTest : public QObject
{
    Q_OBJECT

    // The program's logger, for the whole run (the main window logs through it).
    Logger m_logger;

private slots:
    void initTestCase() { MainWindowFixture::isolateSettings(m_settingsDir); }
    void init()
    {
        MainWindowFixture::clearSettings();
        // A window takes the log level over from the stored settings: firstStartDefaults finds
        // LL_ERROR after an empty store. Without this line the level left by one test would carry
        // over into the next.
        logg->level = LL_TRACE;
    }

    void actionStates_data();
    void actionStates();
    void actionIcons();
    void actionsRunTheirCommands_data();
    void actionsRunTheirCommands();
    void restartDuringUpdate_data();
    void restartDuringUpdate();
    void nextTabKey_data();
    void nextTabKey();
    void nextTabKeyAsksNothing();
    void fileKeys_data();
    void fileKeys();
    void saveToFile_data();
    void saveToFile();
    void adminPhoneCheck_data();
    void adminPhoneCheck();
    void loadFromFile_data();
    void loadFromFile();
    void reloadOffersFileAgain();
    void viewingFiles_data();
    void viewingFiles();
    void startingPath_data();
    void startingPath();
    void debugLogFile_data();
    void debugLogFile();
    void aboutDialog();
    void startupViewingOffer_data();
    void startupViewingOffer();
    void applicationSettingsRoundTrip_data();
    void applicationSettingsRoundTrip();
    void firstStartDefaults();
    void largerThanItsScreenIsFitted_data();
    void largerThanItsScreenIsFitted();

private:
    QTemporaryDir m_settingsDir;
};

// --- Actions -------------------------------------------------------------------

void MainWindowCommandsTest::actionStates_data()
{
    // The names stand in the order of actionNames, as the lists are compared entry by entry.
    // Against the read-write login, read-only access and bootloader mode each lose the same four
    // actions: load, save, restart and reset.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("enabled");

    // No panel found: nothing to authorise with.
    QTest::newRow("no panel") << "locked" << QStringList{"actionViewconfig", "actionexit", "actionabout"};
    QTest::newRow("logged in, read-write")
        << "connected"
        << QStringList{"actionLoadSettings", "actionSaveSettings", "actionReadDebugLog", "actionViewconfig",
                       "actionexit", "actionDisconnect", "actionRestart", "actionResetToDefault", "actionabout"};
    QTest::newRow("loaded, read-only")
        << "read-only" << QStringList{"actionReadDebugLog", "actionViewconfig", "actionexit", "actionDisconnect",
                                      "actionabout"};
    QTest::newRow("bootloader mode")
        << "bootloader" << QStringList{"actionReadDebugLog", "actionViewconfig", "actionexit", "actionDisconnect",
                                       "actionabout"};
    QTest::newRow("viewing a file, no panel")
        << "viewing" << QStringList{"actionViewconfig", "actionexit", "actionabout"};
}

// Access and viewing mode are set before connected(), so that the login already finds them.
// "connected" stops short of loadingFinished(), which shows that the full set of actions is there
// before loading ends; "locked" takes neither step.
void MainWindowCommandsTest::actionStates()
{
    QFETCH(QString, state);
    MainWindowFixture f;
    if (state == QLatin1String("read-only"))
        f.coordinator()->access = USER_ACCESS_READ;
    if (state == QLatin1String("viewing"))
        f.coordinator()->setViewing(true, QStringLiteral("site.cfg"));
    if (state != QLatin1String("locked")) {
        f.window()->connected();
        if (state != QLatin1String("connected"))
            f.window()->loadingFinished();
    }
    if (state == QLatin1String("bootloader"))
        f.window()->setBootloaderMode(true);

    QTEST(enabledActions(f), "enabled");
}

void MainWindowCommandsTest::actionIcons()
{
    MainWindowFixture f;
    // The action, its picture and, for a standard command, the icon of the
    // desktop theme that takes its place when the theme has one.
    struct ActionIcon
    {
        const char *action;
        const char *picture;
        const char *themeIcon;
    };
    const QList<ActionIcon> icons{
        {"actionLoadSettings", ":/images/load_config.svg", nullptr},
        {"actionSaveSettings", ":/images/save2D.svg", "document-save"},
        {"actionReadDebugLog", ":/images/debug.svg", nullptr},
        {"actionViewconfig", ":/images/open_configuration.svg", "document-open"},
        {"actionexit", ":/images/exit.svg", "application-exit"},
        {"actionConnect", ":/images/connect.svg", nullptr},
        {"actionDisconnect", ":/images/disconnect.svg", nullptr},
        {"actionRestart", ":/images/reload.svg", "view-refresh"},
        {"actionResetToDefault", ":/images/reset.svg", nullptr},
        {"actionabout", ":/images/help.svg", nullptr},
    };
    for (const ActionIcon &icon : icons) {
        // Checks first that the picture exists in the resources and can be read; otherwise a wrong
        // path would show up only as an empty icon.
        QVERIFY2(!QImage(QLatin1String(icon.picture)).isNull(), icon.picture);
        const QIcon shown = f.child<QAction>(icon.action)->icon();
        QVERIFY2(!shown.pixmap(16, 16).isNull(), icon.action);
        // Whether the desktop theme has the icon depends on the machine the test runs on. Where it
        // does, the theme's icon is expected and the picture is not compared.
        if (icon.themeIcon && QIcon::hasThemeIcon(QLatin1String(icon.themeIcon)))
            continue;
        // Copies of one icon share a cache key, while two icons loaded apart from the same file do
        // not. The check therefore asks for the very icon resourceIcon() hands out, not one that
        // merely looks the same.
        QVERIFY2(shown.cacheKey() == resourceIcon(QLatin1String(icon.picture)).cacheKey(), icon.action);
    }
}

void MainWindowCommandsTest::actionsRunTheirCommands_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Exit") << "actionexit";
    QTest::newRow("Disconnect") << "actionDisconnect";
    QTest::newRow("Restart") << "actionRestart";
    QTest::newRow("Reset to default") << "actionResetToDefault";
}

// Triggers one action on a shown window that is logged in and loaded, then checks what that
// command alone leaves behind: a closed window, a sent message, locked tabs or an open dialog.
void MainWindowCommandsTest::actionsRunTheirCommands()
{
    QFETCH(QString, action);
    MainWindowFixture f;
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    f.window()->connected();
    f.window()->loadingFinished();
    // Restart is expected to switch to the Status tab, so the test starts from another one to make
    // the switch visible.
    f.tabs()->setCurrentIndex(MainWindow::TabUsers);
    QSignalSpy breakLoader(f.coordinator(), &CoordinatorCore::breakLoader);
    QSignalSpy closeDialogs(f.window(), &MainWindow::closeDialogs);

    f.child<QAction>(action.toLatin1().constData())->trigger();

    if (action == QLatin1String("actionexit")) {
        QVERIFY(!f.window()->isVisible());
        QCOMPARE(closeDialogs.count(), 1);
    } else if (action == QLatin1String("actionDisconnect")) {
        QCOMPARE(f.coordinator()->sentCount(_MenuConfigUserLogout), 1);
        QVERIFY(!f.tabs()->isEnabled());
        QVERIFY(!f.child<QAction>("actionDisconnect")->isEnabled());
        // Disconnecting logs the user out and locks the tabs, but the window itself stays open.
        QVERIFY(f.window()->isVisible());
    } else if (action == QLatin1String("actionRestart")) {
        QCOMPARE(f.coordinator()->sentCount(_UsbRebootDevice), 1);
        QCOMPARE(breakLoader.count(), 1);
        QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabStatus));
    } else {
        QVERIFY(f.coordinator()->getFactoryResetWidget());
        QVERIFY(f.coordinator()->getFactoryResetWidget()->isVisible());
        // The dialog asks first.
        QCOMPARE(f.coordinator()->sentCount(_MenuConfigRestoreDefaultSettings), 0);
    }
}

void MainWindowCommandsTest::restartDuringUpdate_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("stops");
    QTest::addColumn<int>("reboots");
    QTest::newRow("Yes: stop, pause, restart") << int(QMessageBox::Yes) << 1 << 1;
    QTest::newRow("No: the update goes on") << int(QMessageBox::No) << 0 << 0;
}

// restartDevice() asks, stops the update, waits and reboots, all before it returns. The test
// therefore has to act from inside the call, through a timer that fires while the call waits.
void MainWindowCommandsTest::restartDuringUpdate()
{
    QFETCH(int, answer);
    MainWindowFixture f;
    f.window()->connected();
    f.coordinator()->setReadyToUpdate(true);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    // The pause after stopping runs on the window's clock: move it on from
    // inside the pause, noting what was sent before it ended.
    int rebootsBeforePause = -1;
    // A real timer, as opposed to the window's manual clock, which stands still until someone
    // advances it. Its early ticks find no stop message and do nothing. With the answer No that
    // message is never sent, and the timer ends with the test.
    QTimer clockMover;
    clockMover.setInterval(10);
    connect(&clockMover, &QTimer::timeout, &clockMover, [&] {
        if (f.coordinator()->sentCount(_StopUpdateFw) == 0)
            return;
        // Stopped first, so that the clock is moved on only once.
        clockMover.stop();
        rebootsBeforePause = f.coordinator()->sentCount(_UsbRebootDevice);
        f.timers().advance(1000);
    });
    clockMover.start();

    f.window()->restartDevice();

    QCOMPARE(answerer.seenTexts(),
             QStringList{"The device is being updated. Stop updating and close the application?"});
    QTEST(f.coordinator()->sentCount(_StopUpdateFw), "stops");
    QTEST(f.coordinator()->sentCount(_UsbRebootDevice), "reboots");
    // Should the timer never have caught the pause, the value would still be -1 and the comparison
    // would fail. With No it stays at -1 rightly and is not compared.
    if (answer == QMessageBox::Yes)
        QCOMPARE(rebootsBeforePause, 0);
}

// --- Keys ----------------------------------------------------------------------

void MainWindowCommandsTest::nextTabKey_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    // Positions run from 0 to 8, so the step after 8 is 0. Disabled tabs are stepped over in the
    // same walk: in bootloader mode 2 to 6 are passed on the way from 1 to 7, and from 8 the walk
    // wraps, passes 0 and ends at 1.
    QTest::newRow("next tab") << "all" << 2 << 3;
    QTest::newRow("last wraps to first") << "all" << 8 << 0;
    // A tab that cannot be clicked cannot be reached by key either.
    QTest::newRow("read-only: disabled tabs skipped") << "read-only" << 1 << 0;
    QTest::newRow("read-only: first to second") << "read-only" << 0 << 1;
    QTest::newRow("bootloader: past disabled tabs") << "bootloader" << 1 << 7;
    QTest::newRow("bootloader: wraps past disabled first tab") << "bootloader" << 8 << 1;
    // With no tab to go to, the key leaves the current one in place.
    QTest::newRow("locked window") << "locked" << 0 << 0;
}

// Brings the window into the state first and chooses the starting tab last, so that a tab change
// made by connected(), manageTabs() or the bootloader switch cannot upset the starting point.
void MainWindowCommandsTest::nextTabKey()
{
    QFETCH(QString, state);
    QFETCH(int, from);
    MainWindowFixture f;
    if (state == QLatin1String("read-only")) {
        f.coordinator()->access = USER_ACCESS_READ;
        f.window()->connected();
        f.window()->manageTabs();
    } else if (state == QLatin1String("bootloader")) {
        f.window()->connected();
        f.window()->manageTabs();
        f.window()->setBootloaderMode(true);
    } else if (state == QLatin1String("all")) {
        f.window()->unlockTabs();
    }
    f.tabs()->setCurrentIndex(from);

    QTest::keyClick(f.window(), Qt::Key_Tab, Qt::ControlModifier);

    QTEST(f.tabs()->currentIndex(), "to");
}

// The counterpart of tabClicks: the Settings page is edited and left in the same way, but by key.
// No question may come, and the edit has to stay on the page, neither saved nor dropped.
void MainWindowCommandsTest::nextTabKeyAsksNothing()
{
    MainWindowFixture f;
    f.window()->unlockTabs();
    f.useFakeSettingsPages();
    f.fakePage(0)->changed = true;
    ModalAnswerer answerer;

    QTest::keyClick(f.window(), Qt::Key_Tab, Qt::ControlModifier);
    // Gives a question that was put off to the event loop the chance to appear before the check
    // that there was none.
    QCoreApplication::processEvents();

    QCOMPARE(f.tabs()->currentIndex(), int(MainWindow::TabUpdate));
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(f.fakePage(0)->saved + f.fakePage(0)->cancelled, 0);
    QVERIFY(f.fakePage(0)->changed);
    // Only clicks on the tab bar count as activity.
    QCOMPARE(f.coordinator()->sentCount(_SendRequestExtendLogout), 0);
}

void MainWindowCommandsTest::fileKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("state");
    // The kind of dialog the key should open, or empty when it should open none.
    QTest::addColumn<QString>("dialog");

    const int s = Qt::Key_S;
    const int l = Qt::Key_L;
    QTest::newRow("Ctrl+S, read-write") << s << "read-write" << "save";
    QTest::newRow("Ctrl+L, read-write") << l << "read-write" << "open";
    QTest::newRow("Ctrl+S, read-only") << s << "read-only" << "";
    QTest::newRow("Ctrl+L, read-only") << l << "read-only" << "";
    QTest::newRow("Ctrl+S, viewing") << s << "viewing" << "";
    QTest::newRow("Ctrl+L, viewing") << l << "viewing" << "";
    QTest::newRow("Ctrl+S, bootloader") << s << "bootloader" << "";
    QTest::newRow("Ctrl+L, bootloader") << l << "bootloader" << "";
    QTest::newRow("Ctrl+S, no panel") << s << "locked" << "";
    QTest::newRow("Ctrl+L, no panel") << l << "locked" << "";
}

// Apart from the state under test everything a save or load asks for is in place: user 0 is logged
// in and the administrator has a phone number. If no dialog opens, the state is the reason.
void MainWindowCommandsTest::fileKeys()
{
    QFETCH(int, key);
    QFETCH(QString, state);
    QFETCH(QString, dialog);
    MainWindowFixture f;
    f.coordinator()->setCurrentUser(0);
    f.coordinator()->addUser(0, QStringLiteral("Chief"), true, QStringLiteral("79001234567"));
    if (state == QLatin1String("read-only"))
        f.coordinator()->access = USER_ACCESS_READ;
    if (state == QLatin1String("viewing"))
        f.coordinator()->setViewing(true, QStringLiteral("site.cfg"));
    if (state != QLatin1String("locked"))
        f.window()->connected();
    if (state == QLatin1String("bootloader"))
        f.window()->setBootloaderMode(true);
    ModalAnswerer answerer;

    QTest::keyClick(f.window(), Qt::Key(key), Qt::ControlModifier);
    // The commands themselves refuse without write access, whoever calls them.
    if (state == QLatin1String("read-only") || state == QLatin1String("viewing")) {
        f.window()->saveDevSettingsToFile();
        f.window()->loadDevSettingsFromFile();
    }

    QStringList kinds;
    for (const auto &request : qAsConst(f.dialogRequests))
        kinds << request.kind;
    QCOMPARE(kinds, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    QCOMPARE(answerer.seenTexts(), QStringList());
    // The lock check comes just before the open dialog, so it is counted once for a load that gets
    // that far and not at all for a refused one or for a save.
    QCOMPARE(f.coordinator()->lockChecks, dialog == QLatin1String("open") ? 1 : 0);
    // fileAnswer is left empty, which stands for a cancelled dialog, so no path may reach the
    // coordinator even where a dialog opened.
    QVERIFY(f.coordinator()->savedPaths.isEmpty() && f.coordinator()->loadedPaths.isEmpty());
}

// --- Saving to a file ------------------------------------------------------------

void MainWindowCommandsTest::saveToFile_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saveResult");
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("stored");

    const QStringList box{savedText};
    // The ending is compared without regard to case and appended when missing, never put in place
    // of another one: "/data/SITE.CFG" stays as it is, while "/data/site.json" becomes
    // "/data/site.json.cfg". The completed path is also the one that is stored.
    QTest::newRow("extension appended") << "/data/site" << true << QStringList{"/data/site.cfg"} << box
                                        << "/data/site.cfg";
    QTest::newRow("lower-case extension kept") << "/data/site.cfg" << true << QStringList{"/data/site.cfg"} << box
                                               << "/data/site.cfg";
    QTest::newRow("upper-case extension kept") << "/data/SITE.CFG" << true << QStringList{"/data/SITE.CFG"} << box
                                               << "/data/SITE.CFG";
    QTest::newRow("other extension") << "/data/site.json" << true << QStringList{"/data/site.json.cfg"} << box
                                     << "/data/site.json.cfg";
    // The coordinator reports its own failures; nothing is remembered.
    QTest::newRow("save failed") << "/data/site.cfg" << false << QStringList{"/data/site.cfg"} << QStringList()
                                 << earlierFile;
    QTest::newRow("dialog cancelled") << "" << true << QStringList() << QStringList() << earlierFile;
}

// Follows one save from the action to the stored path. The dialog has to open at the path of the
// earlier run, the coordinator gets the completed path, and only after it reports success do the
// message and the new stored path follow.
void MainWindowCommandsTest::saveToFile()
{
    QFETCH(QString, answer);
    QFETCH(bool, saveResult);
    QFETCH(QStringList, boxes);
    storeFileDir(earlierFile);
    MainWindowFixture f;
    f.window()->connected();
    f.coordinator()->saveResult = saveResult;
    f.fileAnswer = answer;
    ModalAnswerer answerer;
    BoxLog log;
    // One answer for each expected box. When none is expected nothing is queued, and a box that
    // came all the same would be counted as unexpected.
    for (int i = 0; i < boxes.size(); ++i)
        expectBox(answerer, log);

    f.child<QAction>("actionSaveSettings")->trigger();

    QCOMPARE(f.dialogRequests.size(), 1);
    QCOMPARE(f.dialogRequests.first().kind, QStringLiteral("save"));
    QCOMPARE(f.dialogRequests.first().caption, saveCaption);
    QCOMPARE(f.dialogRequests.first().dir, earlierFile);
    QCOMPARE(f.dialogRequests.first().filter, settingsFilter);
    // On a failed save the path is still listed here: the coordinator was asked and answered
    // false.
    QTEST(f.coordinator()->savedPaths, "saved");
    QCOMPARE(log.texts, boxes);
    if (!boxes.isEmpty())
        QCOMPARE(log.titles, QStringList{"Settings save"});
    QCOMPARE(answerer.unexpectedCount(), 0);
    QTEST(MainWindowFixture::storedFileDir().toString(), "stored");
}

void MainWindowCommandsTest::adminPhoneCheck_data()
{
    QTest::addColumn<bool>("secondIsAdmin");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("administrator without phone") << true << true;
    QTest::newRow("ordinary user without phone") << false << false;
}

// The first administrator has a phone number and the user under id 4 has none, so the check has to
// look beyond user 0. An ordinary user may lack a number without stopping the save.
void MainWindowCommandsTest::adminPhoneCheck()
{
    QFETCH(bool, secondIsAdmin);
    QFETCH(bool, blocked);
    MainWindowFixture f;
    f.coordinator()->addUser(0, QStringLiteral("Chief"), true, QStringLiteral("79001234567"));
    f.coordinator()->addUser(4, QStringLiteral("Guard"), secondIsAdmin, QString());
    f.window()->connected();
    ModalAnswerer answerer;
    BoxLog log;
    if (blocked)
        expectBox(answerer, log);

    f.window()->saveDevSettingsToFile();

    QCOMPARE(log.texts, blocked ? QStringList{noPhoneText} : QStringList());
    if (blocked)
        QCOMPARE(log.titles, QStringList{"Configuration loading"});
    // Blocked before any dialog opens.
    QCOMPARE(f.dialogRequests.size(), blocked ? 0 : 1);
    QCOMPARE(answerer.unexpectedCount(), 0);
    // Holds for the row that is let through as well, since its dialog is answered with an empty
    // path, that is, cancelled.
    QVERIFY(f.coordinator()->savedPaths.isEmpty());
}

// --- Writing a file into the panel -------------------------------------------------

void MainWindowCommandsTest::loadFromFile_data()
{
    // A load passes several gates in turn: the logged-in user, the lock check, the dialog and then
    // the coordinator. The rows stop at one gate after the other, and the counts show how far each
    // came: 0 and 0 for the wrong user, 1 and 0 for locked partitions, 1 and 1 once the dialog was
    // reached.
    QTest::addColumn<int>("user");
    QTest::addColumn<QString>("firstUserName");
    QTest::addColumn<bool>("lockResult");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("lockChecks");
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<QStringList>("loaded");
    QTest::addColumn<QString>("stored");

    // Names come from the panel and are shown as they are.
    QTest::newRow("user 3 is sent to user 0")
        << 3 << "<b>Chief</b>" << true << "/data/new.cfg"
        << "To load settings, log in as the default administrator \"<b>Chief</b>\"." << 0 << 0 << QStringList()
        << earlierFile;
    // An empty name is replaced by the user's number counted from 1, so id 0 appears as "User #1".
    QTest::newRow("user 0 without a name")
        << 3 << "" << true << "/data/new.cfg" << "To load settings, log in as the default administrator \"User #1\"."
        << 0 << 0 << QStringList() << earlierFile;
    QTest::newRow("locked partitions") << 0 << "Chief" << false << "/data/new.cfg" << "" << 1 << 0 << QStringList()
                                       << earlierFile;
    QTest::newRow("dialog cancelled") << 0 << "Chief" << true << "" << "" << 1 << 1 << QStringList() << earlierFile;
    QTest::newRow("file chosen") << 0 << "Chief" << true << "/data/new.cfg" << "" << 1 << 1
                                 << QStringList{"/data/new.cfg"} << "/data/new.cfg";
}

// Users 0 and 3 are both in the model, and the row picks which of them is logged in. The box names
// user 0 whoever that is, so the expected text is built from the name given to user 0.
void MainWindowCommandsTest::loadFromFile()
{
    QFETCH(int, user);
    QFETCH(QString, firstUserName);
    QFETCH(bool, lockResult);
    QFETCH(QString, box);
    QFETCH(QStringList, loaded);
    storeFileDir(earlierFile);
    MainWindowFixture f;
    f.coordinator()->addUser(0, firstUserName, true, QStringLiteral("79001234567"));
    f.coordinator()->addUser(3, QStringLiteral("Guard"), false, QString());
    f.coordinator()->setCurrentUser(user);
    f.coordinator()->lockResult = lockResult;
    f.window()->connected();
    QFETCH(QString, answer);
    f.fileAnswer = answer;
    ModalAnswerer answerer;
    BoxLog log;
    if (!box.isEmpty())
        expectBox(answerer, log);

    f.child<QAction>("actionLoadSettings")->trigger();

    QCOMPARE(log.texts, box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty()) {
        QCOMPARE(log.titles, QStringList{"Settings load"});
        // One of the names holds tags. In a box that guessed the format they would vanish and turn
        // the name bold, so the box has to be set to plain text.
        QVERIFY(log.allPlain);
    }
    QCOMPARE(answerer.unexpectedCount(), 0);
    QTEST(f.coordinator()->lockChecks, "lockChecks");
    // QTEST needs both sides to be of one type, and the column is an int.
    QTEST(int(f.dialogRequests.size()), "dialogs");
    if (!f.dialogRequests.isEmpty()) {
        QCOMPARE(f.dialogRequests.first().kind, QStringLiteral("open"));
        QCOMPARE(f.dialogRequests.first().caption, openCaption);
        QCOMPARE(f.dialogRequests.first().dir, earlierFile);
        QCOMPARE(f.dialogRequests.first().filter, settingsFilter);
    }
    QCOMPARE(f.coordinator()->loadedPaths, loaded);
    // The choice is remembered before the file is written.
    if (!loaded.isEmpty())
        QCOMPARE(f.coordinator()->dirAtLoad, loaded.first());
    QTEST(MainWindowFixture::storedFileDir().toString(), "stored");
}

// The coordinator's signal has to lead to the same open dialog as the load command. User 0 is
// logged in because that command turns other users away before it opens the dialog.
void MainWindowCommandsTest::reloadOffersFileAgain()
{
    MainWindowFixture f;
    f.coordinator()->setCurrentUser(0);
    f.window()->connected();
    f.fileAnswer = QStringLiteral("/data/again.cfg");

    emit f.coordinator()->reloadConfigFile();
    // The coordinator's failed step ends before the dialog opens.
    QCOMPARE(f.dialogRequests.size(), 0);
    // Runs the event loop until the offer has come through and the chosen path has reached the
    // coordinator.
    QTRY_COMPARE(f.coordinator()->loadedPaths, QStringList{"/data/again.cfg"});
    QCOMPARE(f.dialogRequests.size(), 1);
    QCOMPARE(f.dialogRequests.first().kind, QStringLiteral("open"));
}

// --- Viewing files and the starting path -----------------------------------------

void MainWindowCommandsTest::viewingFiles_data()
{
    QTest::addColumn<QStringList>("choice");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("nextDir");

    const QStringList two{"/data/a/one.cfg", "/data/b/two.cfg"};
    // The whole list is stored, but a dialog can start at one path only and takes the first.
    QTest::newRow("two files") << two << QVariant(two) << "/data/a/one.cfg";
    QTest::newRow("one file") << QStringList{"/data/a/one.cfg"} << QVariant(QStringList{"/data/a/one.cfg"})
                              << "/data/a/one.cfg";
    // Cancelled: the coordinator still hears of it, with an empty list.
    QTest::newRow("cancelled") << QStringList() << QVariant(earlierFile) << earlierFile;
}

// Opens several files through the action, then opens a save dialog to see where the stored choice
// leads. The two kinds of dialog share one stored path.
void MainWindowCommandsTest::viewingFiles()
{
    QFETCH(QStringList, choice);
    QFETCH(QVariant, stored);
    storeFileDir(earlierFile);
    MainWindowFixture f;
    f.filesAnswer = choice;

    f.child<QAction>("actionViewconfig")->trigger();

    QCOMPARE(f.dialogRequests.size(), 1);
    QCOMPARE(f.dialogRequests.first().kind, QStringLiteral("openMany"));
    QCOMPARE(f.dialogRequests.first().caption, openCaption);
    QCOMPARE(f.dialogRequests.first().dir, earlierFile);
    QCOMPARE(f.dialogRequests.first().filter, settingsFilter);
    // Exactly one call is expected in each row. For a cancelled dialog that is a list holding one
    // empty list, not an empty list.
    QCOMPARE(f.coordinator()->viewedLists, QList<QStringList>{choice});
    // Compared as lists on both sides, because the stored value may be a single string, which
    // turns into a list of one entry.
    QCOMPARE(MainWindowFixture::storedFileDir().toStringList(), stored.toStringList());

    // The next dialog, of any kind, starts at the first file chosen.
    f.window()->connected();
    // The second dialog is cancelled on purpose: only its starting path is of interest, and
    // nothing new is stored or saved.
    f.fileAnswer.clear();
    f.window()->saveDevSettingsToFile();
    QCOMPARE(f.dialogRequests.size(), 2);
    QTEST(f.dialogRequests.last().dir, "nextDir");
}

void MainWindowCommandsTest::startingPath_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("dir");
    QTest::newRow("nothing stored") << QVariant() << "";
    QTest::newRow("one path") << QVariant(QStringLiteral("/data/site.cfg")) << "/data/site.cfg";
    // A comma inside a path must not make a list of it: the dialog has to start at "/data/a,
    // b.cfg" and not at "/data/a".
    QTest::newRow("path with a comma") << QVariant(QStringLiteral("/data/a, b.cfg")) << "/data/a, b.cfg";
    QTest::newRow("list") << QVariant(QStringList{"/data/x.cfg", "/data/y.cfg"}) << "/data/x.cfg";
}

void MainWindowCommandsTest::startingPath()
{
    QFETCH(QVariant, stored);
    // An invalid variant stands for a first start. Nothing is written then, and init() has already
    // emptied the store.
    if (stored.isValid())
        storeFileDir(stored);
    MainWindowFixture f;

    f.window()->viewingConfigFile();

    QCOMPARE(f.dialogRequests.size(), 1);
    QTEST(f.dialogRequests.first().dir, "dir");
}

// --- Debug journal file ---------------------------------------------------------------

void MainWindowCommandsTest::debugLogFile_data()
{
    QTest::addColumn<QString>("outcome");
    QTest::newRow("file written") << "written";
    QTest::newRow("file could not be put in place") << "failed";
    QTest::newRow("dialog cancelled") << "cancelled";
}

// Covers the way from the action to the finished file: the request is sent, the dialog gives the
// path, the entries arrive, and only the end of the journal brings a message. The three outcomes
// part at the dialog or just before the last entry.
void MainWindowCommandsTest::debugLogFile()
{
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    // The file goes into a folder of its own, so that the "failed" row can take the folder away
    // and leave the rest of the temporary directory in place.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const QString path = dir.filePath(QStringLiteral("out/journal.txt"));
    MainWindowFixture f;
    emit f.coordinator()->connected();
    f.window()->connected();
    ModalAnswerer answerer;
    // This dialog does not go through the fixture's dialog callbacks, so the answerer works the
    // real QFileDialog. path and outcome are captured by value.
    answerer.answer([path, outcome](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog || outcome == QLatin1String("cancelled")) {
            w->close();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        dialog->selectFile(QFileInfo(path).fileName());
        // accept() is public in QDialog but protected in QFileDialog, hence the cast. As it is
        // virtual, the file dialog's own version runs all the same.
        static_cast<QDialog *>(dialog)->accept();
    });

    f.child<QAction>("actionReadDebugLog")->trigger();
    // The journal is asked for once, in the cancelled row too.
    QCOMPARE(f.coordinator()->sentCount(_MenuConfigReadDebugJournalEvent), 1);
    QCOMPARE(answerer.seenTexts(), QStringList{"Save debug journal"});
    // The journal is still on its way: nothing is in place, nothing is said.
    QCoreApplication::processEvents();
    QCOMPARE(answerer.seenTexts().size(), 1);

    BoxLog log;
    // Removed while the journal is still on its way: the path was good when it was chosen, but
    // there is no folder left when the file is to be put in place.
    if (outcome == QLatin1String("failed"))
        QVERIFY(QDir(dir.filePath(QStringLiteral("out"))).removeRecursively());
    if (outcome != QLatin1String("cancelled"))
        expectBox(answerer, log);
    // An index above the last one ends the file.
    emit f.coordinator()->protocol()->debugJournalEntry(AssertLogView::lastFileEntry + 1,
                                                        s_FullDebugJournalEvent{});

    if (outcome == QLatin1String("written")) {
        // The message shows the path with the platform's own separators, so the expected text is
        // converted as well.
        QTRY_COMPARE(log.texts, QStringList{"Debug log saved into " + QDir::toNativeSeparators(path)});
        QCOMPARE(log.titles, QStringList{"Info"});
        QVERIFY(QFileInfo::exists(path));
    } else if (outcome == QLatin1String("failed")) {
        // The journal page's own warning, and no word of success.
        QTRY_COMPARE(log.texts.size(), 1);
        QVERIFY2(!log.texts.first().startsWith(QLatin1String("Debug log saved")), qPrintable(log.texts.first()));
        QCOMPARE(log.titles, QStringList{"Warning"});
    }
    QCoreApplication::processEvents();
    // The file dialog counts as one. A written or failed file adds one message, while a cancelled
    // dialog is followed by silence even though the journal ended.
    QCOMPARE(answerer.seenTexts().size(), outcome == QLatin1String("cancelled") ? 1 : 2);
    QCOMPARE(answerer.unexpectedCount(), 0);
}

// --- About ----------------------------------------------------------------------------

void MainWindowCommandsTest::aboutDialog()
{
    MainWindowFixture f;
    QWidget *debugPage = f.child("tabDebug");
    QVERIFY(debugPage);
    // The settings rows have to exist before the debug row, the last one, can be fetched. Tab and
    // row are then hidden, so that the keys typed later have something to bring back.
    f.window()->updateSettingsItems();
    f.window()->hideDebugTab(true);
    QListWidgetItem *debugRow = f.settingsList()->item(f.settingsList()->count() - 1);
    QVERIFY(debugRow->isHidden());

    // Filled in while the dialog is open and checked after it has closed. A failing check inside
    // the callback would return from there alone and leave the dialog open, with the test stuck in
    // it.
    struct Seen
    {
        bool about = false;
        bool parentless = false;
        bool shownTab = false;
        bool shownRow = false;
        bool flag = false;
        bool hiddenTab = false;
        bool closedByLinkLoss = false;
    } seen;
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *w) {
        auto *about = qobject_cast<AboutDialog *>(w);
        if (!about) {
            w->close();
            return;
        }
        seen.about = true;
        seen.parentless = about->parentWidget() == nullptr;
        // Typed into the dialog itself. The first sequence has to bring out the Debug tab and its
        // settings row and set the coordinator's flag; the second has to take all of that back.
        QTest::keyClicks(about, QStringLiteral("17396051"));
        seen.shownTab = f.tabs()->indexOf(debugPage) >= 0;
        seen.shownRow = !debugRow->isHidden();
        seen.flag = f.coordinator()->isDevelopFeaturesAvailable();
        QTest::keyClicks(about, QStringLiteral("91470385"));
        seen.hiddenTab = f.tabs()->indexOf(debugPage) < 0 && debugRow->isHidden();
        // Registered with the coordinator: it closes when the panel goes.
        emit f.coordinator()->disconnected();
        seen.closedByLinkLoss = !about->isVisible();
        // Closes the dialog by hand if the lost link did not, so that trigger() returns and the
        // test can report the failure.
        if (about->isVisible())
            about->reject();
    });

    f.child<QAction>("actionabout")->trigger();

    QVERIFY(seen.about);
    QVERIFY(seen.parentless);
    QVERIFY(seen.shownTab);
    QVERIFY(seen.shownRow);
    QVERIFY(seen.flag);
    QVERIFY(seen.hiddenTab);
    QVERIFY(!f.coordinator()->isDevelopFeaturesAvailable());
    QVERIFY(seen.closedByLinkLoss);
    // With the Debug tab taken out of the tab widget, Update is the last tab again.
    QCOMPARE(f.tabs()->tabText(f.tabs()->count() - 1), QStringLiteral("Update"));
}

// --- Start-up step --------------------------------------------------------------------

void MainWindowCommandsTest::startupViewingOffer_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Yes opens files") << "yes" << true << true;
    QTest::newRow("Cancel") << "cancel" << true << false;
    // The question is asked here as well, but it goes away when a panel turns up, and no file
    // dialog may follow it.
    QTest::newRow("panel found meanwhile") << "found" << true << false;
    QTest::newRow("already viewing a file") << "viewing" << false << false;
}

// The second argument of the fixture turns the start-up step on. The offer comes when the clock
// reaches 1000 ms, so its whole life, from the box opening to the answer, passes inside the
// advance(1) below.
void MainWindowCommandsTest::startupViewingOffer()
{
    QFETCH(QString, situation);
    QFETCH(bool, opened);
    MainWindowFixture f(false, true);
    if (situation == QLatin1String("viewing"))
        f.coordinator()->setViewing(true, QStringLiteral("site.cfg"));
    f.filesAnswer = QStringList{"/data/site.cfg"};
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    // Kept to show at the end that the offer leaves the size of the window alone.
    const QSize size = f.window()->size();
    struct Seen
    {
        QString title = QStringLiteral("<none>");
        bool parentless = false;
        // Starts off the centre, so that a box never measured does not pass for a centred one.
        QPoint offCentre{-1, -1};
        bool followed = false;
    } seen;
    ModalAnswerer answerer;
    answerer.answer([&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        if (!box) {
            w->close();
            return;
        }
        seen.title = box->windowTitle();
        seen.parentless = box->parentWidget() == nullptr;
        // The distance of the box from the place that would centre it over the window. With a
        // window at x 100 that is 800 wide and a box 300 wide, that place is 100 + 400 - 150 =
        // 350; a box at 350 gives 0.
        auto offCentre = [&] {
            const QRect window = f.window()->geometry();
            return box->pos()
                   - QPoint(window.left() + window.width() / 2 - box->width() / 2,
                            window.top() + window.height() / 2 - box->height() / 2);
        };
        seen.offCentre = offCentre();
        // It follows the window.
        f.window()->move(f.window()->pos() + QPoint(40, 30));
        QElapsedTimer clock;
        clock.start();
        // How soon a move is reported depends on the window system, so events are run until the
        // box has caught up, for two seconds of real time at most.
        while (offCentre() != QPoint(0, 0) && clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        seen.followed = offCentre() == QPoint(0, 0);
        if (situation == QLatin1String("yes"))
            box->button(QMessageBox::Yes)->click();
        else if (situation == QLatin1String("cancel"))
            box->button(QMessageBox::Cancel)->click();
        else
            f.window()->onDeviceFound();
    });

    // One millisecond early nothing may have been asked; the next one brings the question.
    f.timers().advance(999);
    QCOMPARE(answerer.seenTexts(), QStringList());
    f.timers().advance(1);

    QTEST(answerer.seenTexts() == QStringList{viewingQuestion}, "asked");
    // While a file is being viewed no box opens, so the queued answer stays unused and "seen"
    // keeps its starting values.
    if (situation != QLatin1String("viewing")) {
        QCOMPARE(seen.title, QString());
        QVERIFY(seen.parentless);
        // Centred over the window.
        QCOMPARE(seen.offCentre, QPoint(0, 0));
        QVERIFY(seen.followed);
    }
    QCOMPARE(f.dialogRequests.size(), opened ? 1 : 0);
    QCOMPARE(f.coordinator()->viewedLists,
             opened ? QList<QStringList>{{"/data/site.cfg"}} : QList<QStringList>());
    QCOMPARE(f.window()->size(), size);
}

// --- Application settings ---------------------------------------------------------------

void MainWindowCommandsTest::applicationSettingsRoundTrip_data()
{
    QTest::addColumn<bool>("byClose");
    QTest::addColumn<QSize>("size");
    // Sizes the offscreen screen (800 x 600) holds whole.
    QTest::newRow("written on close") << true << QSize(760, 520);
    QTest::newRow("written on disconnect") << false << QSize(760, 520);
    QTest::newRow("a small window, written on close") << true << QSize(640, 400);
}

// Two fixtures run one after the other on the same stored settings: the first makes changes and
// writes them, on close or on disconnect, and the second has to come up with them. What is
// compared across the two lives outside the inner block.
void MainWindowCommandsTest::applicationSettingsRoundTrip()
{
    QFETCH(bool, byClose);
    QFETCH(QSize, size);
    using Row = QPair<QString, int>;
    QList<Row> modules;
    {
        MainWindowFixture f;
        auto *levels = f.child<ComboBox>("cbLogLevel");
        levels->setCurrentIndex(LL_DEBUG);
        for (int row : {int(LL_ERROR), int(LL_DEBUG)})
            levels->setItemData(row, Qt::Checked, Qt::CheckStateRole);
        // Added against the alphabet, so that the key order of the restored rows is not simply the
        // order of adding. A new module starts ticked, so unticking ZoneModel alone leaves one
        // module in each state.
        f.window()->onLogFilterNewModule(QStringLiteral("ZoneModel"));
        f.window()->onLogFilterNewModule(QStringLiteral("Alarm"));
        auto *moduleBox = f.child<ComboBox>("cbLoggerModules");
        moduleBox->setItemData(moduleBox->findText(QStringLiteral("ZoneModel")), Qt::Unchecked,
                               Qt::CheckStateRole);
        // Takes every row of the box and not just these two, since modules that logged on their
        // own may be in it and are stored as well.
        for (int row = 0; row < moduleBox->count(); ++row)
            modules << Row(moduleBox->itemText(row), moduleBox->itemData(row, Qt::CheckStateRole).toInt());
        f.window()->resize(size);
        if (byClose) {
            f.window()->show();
            QVERIFY(QTest::qWaitForWindowExposed(f.window()));
            QVERIFY(f.window()->close());
        } else {
            f.window()->onDisconnect();
        }
    }
    // The logger outlives the first window. Moving its level away makes sure that the LL_DEBUG
    // found later was read from the settings.
    logg->level = LL_TRACE;
    // Brings the rows into the order in which they are read back, by key: Alarm comes before
    // ZoneModel.
    std::sort(modules.begin(), modules.end());

    MainWindowFixture f;
    auto *levels = f.child<ComboBox>("cbLogLevel");
    QCOMPARE(levels->currentIndex(), int(LL_DEBUG));
    QCOMPARE(logg->level, LL_DEBUG);
    QList<int> states;
    for (int row = 0; row < levels->count(); ++row)
        states << levels->itemData(row, Qt::CheckStateRole).toInt();
    // Only the rows of LL_ERROR and LL_DEBUG, the first and the third, were ticked.
    QCOMPARE(states, (QList<int>{Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));

    // The stored rows in key order (a module that logged before they were
    // read may stand before them).
    auto *moduleBox = f.child<ComboBox>("cbLoggerModules");
    QList<Row> restored;
    for (int row = 0; row < moduleBox->count(); ++row) {
        const Row entry(moduleBox->itemText(row), moduleBox->itemData(row, Qt::CheckStateRole).toInt());
        // Matched by name alone. A module known from the first run but restored with the wrong
        // state is thus kept and fails the comparison, while one that is new to this run is left
        // out.
        if (std::any_of(modules.cbegin(), modules.cend(), [&](const Row &m) { return m.first == entry.first; }))
            restored << entry;
    }
    QCOMPARE(restored, modules);
    QVERIFY(restored.contains(Row(QStringLiteral("ZoneModel"), int(Qt::Unchecked))));
    QVERIFY(restored.contains(Row(QStringLiteral("Alarm"), int(Qt::Checked))));
    QCOMPARE(f.window()->size(), size);
}

// init() has emptied the store, so what is seen here are the values the window falls back on: the
// lowest level row chosen, no level ticked, no modules and no command history.
void MainWindowCommandsTest::firstStartDefaults()
{
    MainWindowFixture f;
    auto *levels = f.child<ComboBox>("cbLogLevel");
    QCOMPARE(levels->currentIndex(), 0);
    QCOMPARE(logg->level, LL_ERROR);
    // Whether a row can be ticked is a flag of its item, which the combo box does not show, so the
    // test goes to the model behind it.
    auto *model = qobject_cast<QStandardItemModel *>(levels->model());
    QVERIFY(model);
    QCOMPARE(model->rowCount(), 5);
    for (int row = 0; row < model->rowCount(); ++row) {
        QVERIFY(model->item(row)->flags() & Qt::ItemIsUserCheckable);
        QCOMPARE(model->item(row)->checkState(), Qt::Unchecked);
    }
    QCOMPARE(f.child<ComboBox>("cbLoggerModules")->count(), 0);
    // The window is not shown here, so this is its size before any fitting to the screen.
    QCOMPARE(f.window()->size(), QSize(1024, 650));
    QCOMPARE(f.window()->getCommandHistory(), QStringList());
    QCOMPARE(f.child<QComboBox>("cbCommand")->count(), 0);
}

// A window kept from a larger screen, or larger than a laptop's screen at a
// display scale above 1, opens as large as the screen's free area: it fits
// its screen whole, title bar included. One that fits keeps its size.
void MainWindowCommandsTest::largerThanItsScreenIsFitted_data()
{
    // The size kept from the last run, less the screen's free area.
    QTest::addColumn<QSize>("overScreen");
    QTest::addColumn<bool>("fitted");
    // With a free area of 800 x 600 and a title bar of 30 the rows give 700 x 450, which stays;
    // 900 x 450, which becomes 800 x 450; and 700 x 600, which becomes 700 x 570, as the title bar
    // needs its share of the height.
    QTest::newRow("fits") << QSize(-100, -150) << false;
    QTest::newRow("wider than the screen") << QSize(100, -150) << true;
    QTest::newRow("no room for the title bar") << QSize(-100, 0) << true;
}

// The sizes are worked out from the real screen, so the rows keep their meaning on any machine.
void MainWindowCommandsTest::largerThanItsScreenIsFitted()
{
    QFETCH(QSize, overScreen);
    QFETCH(bool, fitted);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize kept = screen.size() + overScreen;
    {
        // saveGeometry() writes Qt's own format, so a plain widget can stand in for the window of
        // the last run. The block ends before the fixture is built, so the value is stored by
        // then.
        QWidget lastRun;
        lastRun.setGeometry(QRect(screen.topLeft(), kept));
        QSettings(QStringLiteral("Varnholt"), QStringLiteral("Morvane"))
            .setValue(QStringLiteral("geometry"), lastRun.saveGeometry());
    }
    MainWindowFixture f;
    // The window first takes the kept size as it is. The fitting belongs to showing it, which is
    // why the size is checked on both sides of show().
    QCOMPARE(f.window()->size(), kept);
    f.window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    // Maximising would fill the screen too. The window has to be fitted by its size alone.
    QVERIFY(!f.window()->isMaximized());
    if (!fitted) {
        QCOMPARE(f.window()->size(), kept);
        return;
    }
    const int titleBar = f.window()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, f.window());
    // boundedTo() takes the smaller value for width and height apart, so a window that is only too
    // wide keeps its height.
    QCOMPARE(f.window()->size(), kept.boundedTo(screen.size() - QSize(0, titleBar)));
    // pos() is the corner of the frame while size() leaves the frame out. Adding the height of the
    // title bar gives the area that has to lie on the screen.
    QVERIFY(screen.contains(QRect(f.window()->pos(), f.window()->size() + QSize(0, titleBar))));
}

MORVANE_TEST_MAIN(MainWindowCommandsTest)

#include "tst_mainwindowcommands.moc"
