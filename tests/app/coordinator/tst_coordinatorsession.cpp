// The coordinator over a scripted panel with the real main window: the login
// sequence and its timing, re-login rules, the repeated firmware header, the
// settings objects of a login, panel notices (settings versions, clock,
// errors) and the nested waits.

#include "datetimesettings.h"
#include "devicedialogs.h"
#include "devicesettings.h"
#include "directionsettings.h"
#include "hiddevicefinder.h"
#include "hidinterface.h"
#include "loader.h"
#include "loginwidget.h"
#include "modalanswerer.h"
#include "objectsettings.h"
#include "panelsession.h"
#include "partition.h"
#include "partitionmodel.h"
#include "protocol.h"
#include "selectkestrin.h"
#include "sensor.h"
#include "sessionfixture.h"
#include "testmain.h"
#include "zeroed.h"

#include "ibuttonconfig.h"
#include "setbrovavalvesservicetime.h"
#include "factoryresetwidget.h"
#include "selectretranslator.h"
#include "sensorsettingswidget.h"
#include "subscriptionfoltotobrovawidget.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstring>

namespace {

// Storable is not itself used as a QObject here, so this is a cross-cast to the QObject part of
// the same object. It gives null for a null pointer and for an object that has no QObject part;
// QPointer watches built on the result then start out null.
QObject *objectOf(Storable *storable)
{
    return dynamic_cast<QObject *>(storable);
}

// The top-level widgets of a class that are shown.
template <class W>
QList<W *> shown()
{
    // Closed dialogs may linger as hidden top-level widgets until they are deleted. The visibility
    // test keeps those out, so the size of the list is the number of dialogs a user would see.
    QList<W *> list;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *typed = qobject_cast<W *>(w))
            if (typed->isVisible())
                list << typed;
    return list;
}

// A valve controller (device type 66) in slot `id`.
std::unique_ptr<Sensor> valveController(uint8_t id)
{
    // Everything except the device type stays zero, and the sensor is not part of the partition
    // model. The caller owns it: as a local of a test it is destroyed when the test function
    // returns, before cleanup() stops the fixture.
    auto full = zeroed<s_FullSensorData>();
    full.data.Settings.CoordData.bType = 66;
    return std::make_unique<Sensor>(nullptr, id, full);
}

} // namespace

// Qt Test runs each private slot as a test, with the rows of its _data slot where there is one.
// Time comes from two sources: f.timers is a scripted clock that moves only when told, so delays
// are checked to the millisecond, while qWaitFor and settle() spend real time on events and panel
// traffic. A new test should move the scripted clock for the program's delays and never sleep for
// them.
class TestCoordinatorSession : public QObject
{
    Q_OBJECT

    SessionFixture f;

    // The fixture makes the coordinator in f.create() or f.start(), so a test calls one of them
    // before using this.
    TestDezizave &coordinator() { return *f.coordinator; }

    // Finds the panel, logs in and lets the read of all settings start; the
    // panel answers it as told.
    bool logInAndStartReading(ScriptedPanel::ReadAll mode)
    {
        // A false return means that some step failed, so callers wrap the call in QVERIFY. On
        // success the settings objects have been built once, and the read-all request has reached
        // the panel.
        if (!f.start())
            return false;
        // The answer mode has to be in place before the clock reaches the loader's start delay
        // below, because that is when the read-all request goes out and the panel answers it.
        f.panel->setReadAll(mode);
        if (!f.logIn() || !QTest::qWaitFor([&] { return f.settingsSpy->count() == 1; }, 5000))
            return false;
        // The loader waits on the scripted clock, so without this step the read would never start,
        // however long the test waited in real time.
        f.timers.advance(Dezizave::loaderStartDelayMs);
        return f.waitForRequests(_MenuConfigReadAllSettings, 1);
    }

private slots:
    // A failure here makes Qt Test skip the test functions, so a broken environment shows up once
    // and not as a failure of each test.
    void initTestCase() { QVERIFY(f.prepare()); }
    // Runs after each test and each data row, also when a QVERIFY has returned early. The single
    // fixture is reused, so the session has to be stopped here for the next row to start afresh.
    void cleanup() { f.stop(); }

    // --- The login sequence ---

    void loginSequenceInOrderAndTime()
    {
        QVERIFY(f.start());
        f.quietUpdatePage();
        // Attached before the login, since the signal is emitted while the login proceeds and a
        // later spy would miss it.
        QSignalSpy kestrinType(f.coordinator.get(), &CoordinatorCore::setKestrinType);
        QVERIFY(f.logIn());
        QCOMPARE(coordinator().currentUser(), 0);
        QVERIFY(coordinator().isReady());
        // The firmware header of the main image, then the settings objects.
        QVERIFY(f.waitForRequests(_MenuConfigReadFwHeader, 1));
        QVERIFY(QTest::qWaitFor([&] { return f.settingsSpy->count() == 1; }, 5000));
        QCOMPARE(kestrinType.count(), 1);
        QCOMPARE(coordinator().compatProxy().softVersion(), 0x0104);
        QCOMPARE(coordinator().settings().keys(), SessionFixture::sectionNames());

        // Read-all 100 ms after the settings objects, not before.
        f.timers.advance(Dezizave::loaderStartDelayMs - 1);
        // Gives a request sent too early the time to reach the panel. Without it, the zero below
        // could merely mean that the request was still on its way.
        SessionFixture::settle();
        QCOMPARE(f.panel->requestCount(_MenuConfigReadAllSettings), 0);
        f.timers.advance(1);
        QVERIFY(f.waitForRequests(_MenuConfigReadAllSettings, 1));
        QVERIFY(QTest::qWaitFor([&] { return f.readySpy->count() == 1; }, 5000));
        QVERIFY(coordinator().getLoaderFinished());

        // Keep-alive every 10 s from the settings objects on (the window
        // sends its own on user activity: those are counted out).
        SessionFixture::settle();
        // Taken after the window has settled, so that the keep-alives it sent by itself become the
        // baseline for the counts below.
        const int byWindow = f.panel->keepAliveCount();
        // The interval started with the settings objects, and the clock has already moved by the
        // loader delay since then. With 10000 and 100 ms this advances 9899 ms, to 9999 ms in all,
        // where no keep-alive is due yet; the single millisecond further down completes the
        // interval.
        f.timers.advance(CoordinatorCore::keepAliveIntervalMs - Dezizave::loaderStartDelayMs - 1);
        SessionFixture::settle();
        QCOMPARE(f.panel->keepAliveCount(), byWindow);
        f.timers.advance(1);
        QVERIFY(f.waitForRequests(_SendRequestExtendLogout, byWindow + 1));
        f.timers.advance(CoordinatorCore::keepAliveIntervalMs);
        QVERIFY(f.waitForRequests(_SendRequestExtendLogout, byWindow + 2));

        // Login, header, read-all: each first asked for in this order.
        QList<int> operations;
        // The first byte of a request is its operation code. The list keeps the order in which the
        // panel received the requests, repeats included.
        for (const QByteArray &request : f.panel->requests())
            operations << quint8(request.at(0));
        const int login = operations.indexOf(_MenuConfigUserLogin);
        const int header = operations.indexOf(_MenuConfigReadFwHeader);
        const int readAll = operations.indexOf(_MenuConfigReadAllSettings);
        // indexOf gives the first occurrence, or -1 if there is none. As login must be 0 and each
        // later index must be larger than the one before, a missing header or read-all request
        // fails here as well.
        QVERIFY(login == 0 && login < header && header < readAll);
        QCOMPARE(operations.count(_MenuConfigReadFwHeader), 1);
        // The header asked for is that of image 16.
        const QByteArray headerRequest = f.panel->requests().at(header);
        // Bytes 1 and 2 carry the index with the low byte first, so image 16 arrives as 0x10,
        // 0x00.
        QCOMPARE(quint8(headerRequest.at(1)) | (quint8(headerRequest.at(2)) << 8), 16);
    }

    // Resetting the key reader's settings asks first; only Yes reaches the
    // panel.
    void keyReaderResetAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("resets");
        QTest::newRow("yes") << int(QMessageBox::Yes) << 1;
        QTest::newRow("no") << int(QMessageBox::No) << 0;
    }

    void keyReaderResetAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, resets);
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        QVERIFY(coordinator().ibuttonConfig());
        // From here on the log holds just what the reset causes, which lets the count below be
        // compared with exactly 1 or 0.
        f.panel->clearRequests();
        ModalAnswerer answerer;
        // The answer is queued before the call because resetSettings() asks its question on the
        // way: the text is checked straight after it returns, with no wait in between.
        answerer.answer(QMessageBox::StandardButton(answer));
        coordinator().ibuttonConfig()->resetSettings();
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Are you sure you want to reset the settings?")});
        // In the "no" row there is no request to wait for, so a wrongly sent reset gets time to
        // arrive before it is counted.
        SessionFixture::settle();
        QCOMPARE(f.panel->requestCount(_MenuConfigRestoreDefaultSettings), resets);
    }

    // A device that saves energy, moved by the user into a partition without
    // a take delay, asks through the coordinator's box registry; Yes turns the
    // partition's take delay on and the object settings' minimum up, No
    // switches energy saving off before the move.
    void energySavingQuestionOfAMove_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("partitionWrites");
        QTest::addColumn<int>("deviceWrites");
        QTest::addColumn<int>("energySaving");
        // Yes costs one partition write, for the take delay, and one device write, for the move;
        // the device goes on saving energy.
        QTest::newRow("yes") << int(QMessageBox::Yes) << 1 << 1 << 1;
        // No leaves the partition alone but writes the device twice: once with energy saving
        // switched off and once for the move.
        QTest::newRow("no") << int(QMessageBox::No) << 0 << 2 << 0;
    }
    void energySavingQuestionOfAMove()
    {
        QFETCH(int, answer);
        QFETCH(int, partitionWrites);
        QFETCH(int, deviceWrites);
        QFETCH(int, energySaving);
        // create() in place of start() leaves the panel unfound for the moment, so the header and
        // the device records are in place before anything is read from it.
        f.create();
        f.panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
        f.panel->setSettings(ScriptedPanel::settingsWithDevices());
        QVERIFY(f.findPanel());
        QVERIFY(f.logInAndLoad());
        // The scripted infrared detector of slot 3 saves energy.
        const Sensor::SPtr device = coordinator().partitionModel()->sensor(3);
        QVERIFY(device);
        QCOMPARE(int(device->energySaveMode()), 1);
        // Loading asked nothing and wrote no device.
        QCOMPARE(f.panel->requestCount(_MenuConfigWriteSensor), 0);
        f.panel->clearRequests();
        // Created after the load, so that updates made while loading are not counted and the
        // single one expected below belongs to the move.
        QSignalSpy minimum(coordinator().objectSettings(), &ObjectSettings::updateMinimumTakeDelay);

        ModalAnswerer answerer;
        answerer.answer(QMessageBox::StandardButton(answer));
        device->moveToPartition(4);
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Do you really want to enable energy saving mode?\n"
                                                                  "\nTake delay will be turned on.")});
        QVERIFY(!coordinator().isSkipDialog());
        // Waits for the last device write the row expects. The settle after it leaves time for a
        // partition write, which must not come in the "no" row.
        QVERIFY(f.waitForRequests(_MenuConfigWriteSensor, deviceWrites));
        SessionFixture::settle();
        QCOMPARE(f.panel->requestCount(_MenuConfigWritePartition), partitionWrites);
        QCOMPARE(coordinator().partitionModel()->partition(4)->takeDelayEnabled(), partitionWrites == 1);
        QCOMPARE(int(device->energySaveMode()), energySaving);
        QCOMPARE(int(device->partition()), 4);
        QCOMPARE(minimum.count(), 1); // raised to the work interval, or recomputed
    }

    void loginLeavesViewingMode()
    {
        QVERIFY(f.start());
        // A flag that survived the login would do harm later: in viewing mode the coordinator
        // skips the re-login, as reloginRule() shows, and builds no status objects, as
        // viewingModeBuildsNoStatusObjects() shows.
        coordinator().setViewing(true);
        QVERIFY(f.logIn());
        QVERIFY(!coordinator().isViewingMode());
    }

    void silentPanelAsksWhetherToRetry()
    {
        QVERIFY(logInAndStartReading(ScriptedPanel::ReadAll::Silent));
        ModalAnswerer answerer;
        // Answers are used up in the order they are queued. The first time-out is answered with
        // Retry, which sends the second read-all request; the second is answered with Cancel,
        // which ends the load.
        answerer.answer(QMessageBox::Retry);
        answerer.answer(QMessageBox::Cancel);
        // The box opens when the loader's time-out runs out on the scripted clock. The second
        // advance further down is needed because the retry starts a time-out of its own.
        f.timers.advance(Loader::kTimeoutMs);
        QVERIFY(f.waitForRequests(_MenuConfigReadAllSettings, 2));
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Failed to load configuration")});
        f.timers.advance(Loader::kTimeoutMs);
        QVERIFY(QTest::qWaitFor([&] { return answerer.pendingAnswers() == 0; }, 5000));
        SessionFixture::settle();
        // Still two requests: one from the login and one from Retry. A third would mean that
        // Cancel had been taken as another retry.
        QCOMPARE(f.panel->requestCount(_MenuConfigReadAllSettings), 2);
        QCOMPARE(f.readySpy->count(), 0);
        QVERIFY(!coordinator().getLoaderFinished());
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // Giving up the read after a time-out leaves the window without its
    // pages and says that nothing was loaded.
    void givingUpTheLoadLeavesTheWindowNotLoaded()
    {
        QVERIFY(logInAndStartReading(ScriptedPanel::ReadAll::Silent));
        QStatusBar *bar = f.window->statusBar();
        QCOMPARE(bar->currentMessage(), QStringLiteral("Loading settings"));
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Cancel);
        // The silent panel sends nothing, so this time-out is what brings up the question that the
        // queued Cancel answers.
        f.timers.advance(Loader::kTimeoutMs);
        QVERIFY(QTest::qWaitFor([&] { return answerer.pendingAnswers() == 0; }, 5000));
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Settings not loaded: reading them was given up"));
        auto *tabs = f.window->findChild<QTabWidget *>(QStringLiteral("twMain"));
        // Each tab is checked, not just the current one, and a failure names the tab that was left
        // enabled.
        for (int i = 0; i < tabs->count(); ++i)
            QVERIFY2(!tabs->isTabEnabled(i), qPrintable(tabs->tabText(i)));
        QVERIFY(!f.window->findChild<QAction *>(QStringLiteral("actionSaveSettings"))->isEnabled());
        // Ten more seconds on the scripted clock show that the message stays. A status text with a
        // time limit on that clock, or a late timer of the loader, would have replaced it by now.
        f.timers.advance(10000);
        QCOMPARE(bar->currentMessage(), QStringLiteral("Settings not loaded: reading them was given up"));
        QCOMPARE(f.readySpy->count(), 0);
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // The panel vanishes in the middle of the read: the status bar says the
    // load was cut off instead of going on saying it loads.
    void panelLostDuringTheLoad()
    {
        QVERIFY(logInAndStartReading(ScriptedPanel::ReadAll::NoCompletion));
        QStatusBar *bar = f.window->statusBar();
        auto *progress = f.window->findChild<QProgressBar *>(QStringLiteral("settingsProgressBar"));
        // Progress above zero proves that part of the settings has arrived. Unplugging before that
        // would test a load that had not begun, not one cut off in the middle.
        QTRY_VERIFY(progress->value() > 0);
        QCOMPARE(bar->currentMessage(), QStringLiteral("Loading settings"));
        f.panel->panel()->unplug();
        QTRY_COMPARE(bar->currentMessage(), QStringLiteral("Loading settings was cut off: the device was disconnected"));
        QVERIFY(progress->isHidden());
        QCOMPARE(f.readySpy->count(), 0);
    }

    void linkLossStopsKeepAlive()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        QVERIFY(coordinator().isPinging());
        // Connected before the unplugging so that the signal cannot be missed; its count of one
        // also shows that a single loss is reported once.
        QSignalSpy disconnected(f.coordinator.get(), &CoordinatorCore::disconnected);
        f.panel->panel()->unplug();
        QVERIFY(QTest::qWaitFor([&] { return disconnected.count() == 1; }, 5000));
        QVERIFY(!coordinator().isPinging());
        QVERIFY(!coordinator().isReady());
        QVERIFY(!coordinator().getLoaderFinished());
        // A current user of -1 means that nobody is logged in, as in the row of that name in
        // reloginRule_data().
        QCOMPARE(coordinator().currentUser(), -1);
    }

    // --- Re-login ---

    void reloginRule_data()
    {
        // The column loggedOut is the user a logout notice names, with -1 for any user, and
        // current is the one logged in here. Closing and viewing each skip the re-login whatever
        // the users are. Otherwise it is skipped only if somebody is logged in and the notice
        // names somebody else: 2 against 3 is skipped, while 2 against 2, 2 against -1 and -1
        // against 3 are not.
        QTest::addColumn<bool>("closing");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("loggedOut");
        QTest::addColumn<bool>("skipped");
        QTest::newRow("own user") << false << false << 2 << 2 << false;
        QTest::newRow("any user (-1)") << false << false << 2 << -1 << false;
        QTest::newRow("another user") << false << false << 2 << 3 << true;
        QTest::newRow("nobody logged in") << false << false << -1 << 3 << false;
        QTest::newRow("closing") << true << false << 2 << 2 << true;
        QTest::newRow("viewing") << false << true << 2 << -1 << true;
    }
    void reloginRule()
    {
        QFETCH(bool, closing);
        QFETCH(bool, viewing);
        QFETCH(int, current);
        QFETCH(int, loggedOut);
        QFETCH(bool, skipped);
        // The rule depends on the coordinator's own state alone. The three setters below put it in
        // place directly, and no panel has to be found.
        f.create();
        coordinator().setCloseProcess(closing);
        coordinator().setViewing(viewing);
        coordinator().setCurrentUser(current);
        QCOMPARE(coordinator().skipsRelogin(loggedOut), skipped);
    }

    void logoutNoticeLeadsToLoginAfter2s_data()
    {
        QTest::addColumn<int>("user"); // -1: the error packet "login required"
        QTest::newRow("own index") << 0;
        QTest::newRow("any user") << -1;
    }
    void logoutNoticeLeadsToLoginAfter2s()
    {
        QFETCH(int, user);
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        QVERIFY(!f.loginShown());
        // Counted beforehand, since the wait below is for one logout more than there were and not
        // for a fixed number.
        const int logouts = f.panel->requestCount(_MenuConfigUserLogout);
        // A negative user picks the "login required" error packet, the other way a panel can end
        // the session. Both ways must lead through the same steps from here on.
        if (user < 0)
            f.panel->sendLoginRequired();
        else
            f.panel->sendLogoutNotice(quint16(user));
        // The main window disconnects at once (it logs out)...
        QVERIFY(f.waitForRequests(_MenuConfigUserLogout, logouts + 1));
        QCOMPARE(coordinator().currentUser(), -1);
        QVERIFY(!coordinator().isPinging());
        // ...and the login dialog comes back 2000 ms later.
        f.timers.advance(Dezizave::reloginDelayMs - 1);
        SessionFixture::settle();
        QVERIFY(!f.loginShown());
        f.timers.advance(1);
        QVERIFY(QTest::qWaitFor([&] { return f.loginShown(); }, 2000));
        // A closing flag left set here would make the coordinator skip the next re-login, so the
        // session could be restored only once.
        QVERIFY(!coordinator().isCloseProcess());
        // The login that follows works as the first one.
        QVERIFY(f.logInAndLoad());
        // One set of settings objects for the first login and one for the second; the re-login
        // must build them anew, but not twice.
        QCOMPARE(f.settingsSpy->count(), 2);
    }

    void logoutNoticeIgnored_data()
    {
        QTest::addColumn<QString>("why");
        QTest::newRow("another user") << "other";
        QTest::newRow("viewing mode") << "viewing";
        QTest::newRow("closing") << "closing";
    }
    void logoutNoticeIgnored()
    {
        QFETCH(QString, why);
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        if (why == QLatin1String("viewing"))
            coordinator().setViewing(true);
        if (why == QLatin1String("closing"))
            coordinator().setCloseProcess(true);
        const int logouts = f.panel->requestCount(_MenuConfigUserLogout);
        // User 0 is logged in, so index 3 belongs to somebody else. The other two rows name the
        // logged-in user, which leaves the viewing or closing flag as the sole reason to ignore
        // the notice.
        f.panel->sendLogoutNotice(why == QLatin1String("other") ? 3 : 0);
        SessionFixture::settle(100);
        // If the notice had wrongly started the re-login delay, it would run out here and the
        // login dialog would show.
        f.timers.advance(Dezizave::reloginDelayMs);
        SessionFixture::settle();
        QVERIFY(!f.loginShown());
        QCOMPARE(f.panel->requestCount(_MenuConfigUserLogout), logouts);
        QCOMPARE(coordinator().currentUser(), 0);
    }

    // --- The firmware header ---

    void unfilledHeaderIsAskedForAgainBounded()
    {
        QVERIFY(f.start(ScriptedPanel::unfilledFirmwareHeader()));
        f.quietUpdatePage();
        QVERIFY(f.logIn());
        QVERIFY(f.waitForRequests(_MenuConfigReadFwHeader, 1));
        // The unfilled header still builds the settings objects and starts
        // the loader.
        QVERIFY(QTest::qWaitFor([&] { return f.settingsSpy->count() == 1; }, 5000));
        // Created only after the first header has been handled, so its count is the number of
        // answered retries and can be compared with the loop variable.
        QSignalSpy headers(coordinator().protocol(), &Protocol::firmwareVersion);
        // In each round the panel has seen `retry` requests until the delay is over and `retry +
        // 1` after it. In the first round that is 1 request after delay - 1 ms, and 2 after one
        // more millisecond.
        for (int retry = 1; retry <= Dezizave::firmwareHeaderRetryLimit; ++retry) {
            f.timers.advance(Dezizave::firmwareHeaderRetryDelayMs - 1);
            SessionFixture::settle(10);
            QCOMPARE(f.panel->requestCount(_MenuConfigReadFwHeader), retry);
            f.timers.advance(1);
            QVERIFY2(f.waitForRequests(_MenuConfigReadFwHeader, retry + 1), qPrintable(QString::number(retry)));
            // The answer is handled before the clock moves on.
            QVERIFY(QTest::qWaitFor([&] { return headers.count() == retry; }, 5000));
        }
        // Ten further delays with no new request show that the retries have stopped for good and
        // are not just slower. The total is the first request plus the retry limit.
        f.timers.advance(10 * Dezizave::firmwareHeaderRetryDelayMs);
        SessionFixture::settle(100);
        QCOMPARE(f.panel->requestCount(_MenuConfigReadFwHeader), 1 + Dezizave::firmwareHeaderRetryLimit);
        // Settings objects and read-all once for the login, not once per reply.
        QCOMPARE(f.settingsSpy->count(), 1);
        QCOMPARE(f.panel->requestCount(_MenuConfigReadAllSettings), 1);
    }

    void headerFilledInLaterKeepsTheSettingsObjects()
    {
        f.create();
        // The panel hands these out in turn: the first two requests get an unfilled header, and
        // the third gets version 0x0103.
        f.panel->setFirmwareHeaders(16, {ScriptedPanel::unfilledFirmwareHeader(),
                                         ScriptedPanel::unfilledFirmwareHeader(),
                                         ScriptedPanel::makeFirmwareHeader(0x0103)});
        QVERIFY(f.findPanel());
        f.quietUpdatePage();
        QVERIFY(f.logIn());
        QVERIFY(QTest::qWaitFor([&] { return f.settingsSpy->count() == 1; }, 5000));
        // A QPointer becomes null when its object is deleted. Together with the address compared
        // at the end, it tells whether the section survived the later headers or was replaced by a
        // new one.
        QPointer<QObject> users = objectOf(coordinator().settings().value(QStringLiteral("Users")));
        QSignalSpy headers(coordinator().protocol(), &Protocol::firmwareVersion);
        f.timers.advance(Dezizave::firmwareHeaderRetryDelayMs);
        QVERIFY(f.waitForRequests(_MenuConfigReadFwHeader, 2));
        // The answer to the second request has to be handled before the clock moves again, because
        // the delay to the next request follows from that answer.
        QVERIFY(QTest::qWaitFor([&] { return headers.count() == 1; }, 5000));
        f.timers.advance(Dezizave::firmwareHeaderRetryDelayMs);
        QVERIFY(f.waitForRequests(_MenuConfigReadFwHeader, 3));
        QVERIFY(QTest::qWaitFor([&] { return coordinator().compatProxy().softVersion() == 0x0103; }, 5000));
        f.timers.advance(10 * Dezizave::firmwareHeaderRetryDelayMs);
        SessionFixture::settle(50);
        // The filled header ends the retries after three requests, although ten more delays have
        // passed.
        QCOMPARE(f.panel->requestCount(_MenuConfigReadFwHeader), 3);
        QCOMPARE(f.settingsSpy->count(), 1);
        // Objects released with deleteLater() go only when this event is delivered. Without the
        // flush, a replaced section could still look alive below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(users);
        QCOMPARE(objectOf(coordinator().settings().value(QStringLiteral("Users"))), users.data());
        // 0x0103 lies between the two limits: it is not 1.01, and it is below 1.04. This shows
        // that the version checks follow the header that arrived last.
        QVERIFY(coordinator().isVersion101() == false && coordinator().isVersionLess104());
    }

    // --- The settings objects ---

    void secondLoginReplacesEveryObjectAndCarriesDirections()
    {
        f.create();
        f.panel->setFirmwareHeader(16, ScriptedPanel::makeFirmwareHeader(0x0104));
        auto direction = zeroed<s_ExtMemDataGSMDirection>();
        records::setName(direction.directionName, QStringLiteral("Central station"));
        QList<ScriptedPanel::Message> records = ScriptedPanel::defaultSettings();
        // The direction is added to the ordinary records, so the first login reads its name from
        // the panel.
        records << ScriptedPanel::settingsRecord(_MenuConfigReadGSMDirection, 0, direction);
        f.panel->setSettings(records);
        QVERIFY(f.findPanel());
        QVERIFY(f.logInAndLoad());
        QCOMPARE(coordinator().directionSettings()->directionName(0), QStringLiteral("Central station"));
        // Sets two values that belong to one login. The checks at the end expect the second login
        // to have reset both, the count to 0 and the flag to false.
        coordinator().dc09CountMap[0] = 2;
        coordinator().setDevelopFeaturesAvailable(true);

        // Weak pointers to the sections of the first login; they do not keep the objects alive,
        // and become null once each is deleted.
        QList<QPointer<QObject>> first;
        for (Storable *s : coordinator().settings())
            first << QPointer<QObject>(objectOf(s));
        QCOMPARE(first.size(), 15);

        // Log out and in again; this time the panel sends nothing on read-all.
        f.panel->setReadAll(ScriptedPanel::ReadAll::Silent);
        f.panel->sendLogoutNotice(0);
        QVERIFY(f.waitForRequests(_MenuConfigUserLogout, 1));
        f.timers.advance(Dezizave::reloginDelayMs);
        QVERIFY(QTest::qWaitFor([&] { return f.loginShown(); }, 2000));
        QVERIFY(f.logIn());
        QVERIFY(QTest::qWaitFor([&] { return f.settingsSpy->count() == 2; }, 5000));

        QCOMPARE(coordinator().settings().keys(), SessionFixture::sectionNames());
        // The old sections may be waiting for deferred deletion; delivering it now makes the null
        // checks below conclusive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QObject> &old : first)
            QVERIFY2(old.isNull(), old ? old->metaObject()->className() : "");
        QCOMPARE(coordinator().directionSettings()->directionName(0), QStringLiteral("Central station"));
        QCOMPARE(coordinator().dc09CountMap.value(0), 0);
        QVERIFY(!coordinator().isDevelopFeaturesAvailable());
        QVERIFY(coordinator().powerStatusIsp0() && coordinator().powerStatusIsp1() && coordinator().powerStatusIsp2());
        QVERIFY(coordinator().getJournal());
    }

    void editionWithoutEthernetHas14Sections()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        // Changes the device type by hand and then rebuilds the sections, as initSettings()
        // chooses them by the type in force at that moment. The expected list is the usual 15
        // names less Ethernet.
        coordinator().proxy().setType(isp2, 0, 0x0100, 0x0104);
        coordinator().initSettings(true);
        QStringList expected = SessionFixture::sectionNames();
        expected.removeAll(QStringLiteral("Ethernet"));
        QCOMPARE(coordinator().settings().keys(), expected);
        QCOMPARE(coordinator().ethernetSettings(), nullptr);
    }

    void viewingModeBuildsNoStatusObjects()
    {
        f.create();
        // Viewing mode is set before initSettings(), which looks at it when it decides what to
        // build. No panel is needed.
        coordinator().setViewing(true);
        coordinator().setDevelopFeaturesAvailable(true);
        coordinator().initSettings(true);
        QCOMPARE(coordinator().settings().keys(), SessionFixture::sectionNames());
        QCOMPARE(coordinator().powerStatusIsp0(), nullptr);
        QCOMPARE(coordinator().getJournal(), nullptr);
        // Unlike a login, which switches this flag off, building the objects in viewing mode
        // leaves it as it was set.
        QVERIFY(coordinator().isDevelopFeaturesAvailable());
        QVERIFY(coordinator().writeAccess());
    }

    // --- Services that need the objects of a login ---

    void partitionComboBox()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        PartitionModel *model = coordinator().partitionModel();
        QVERIFY(model);
        QVERIFY(coordinator().compatProxy().maxPartitions() > 3);
        model->partition(1)->setName(QStringLiteral("Office"));

        QComboBox box;
        coordinator().setupComboBox(&box);
        QVERIFY(box.isEditable());
        // The box is editable so that it can show a text matching no single row, such as a list of
        // chosen partitions. The line edit is read-only so that the user cannot type into it.
        QVERIFY(box.lineEdit()->isReadOnly());
        // Partition 0 gets no row, which leaves one row fewer than there are partitions. Row 0 is
        // therefore partition 1, and row 2 is partition 3.
        QCOMPARE(box.count(), int(coordinator().compatProxy().maxPartitions()) - 1);
        QCOMPARE(box.itemText(0), QStringLiteral("Office"));
        QCOMPARE(box.itemText(2), QStringLiteral("Partition # 03"));
        QCOMPARE(box.itemData(0, Qt::AccessibleTextRole).toString(), QStringLiteral("Office"));

        // Bit n of the mask stands for row n, that is, partition n + 1. 0x5 has bits 0 and 2 set,
        // giving partitions 1 and 3; a partition with a name is listed by it, one without by its
        // number.
        coordinator().setComboBoxMask(&box, 0x5);
        QCOMPARE(box.currentText(), QStringLiteral("Office, 03"));
        QCOMPARE(coordinator().comboBoxMask(&box), quint32(5));

        // A double click on a row toggles it.
        auto *items = qobject_cast<QStandardItemModel *>(box.model());
        // Row 1 has bit 1, so toggling it turns 5 into 7 and inserts "02" between the two others.
        // The signal is emitted directly, without opening the popup.
        emit box.view()->doubleClicked(items->index(1, 0));
        QCOMPARE(coordinator().comboBoxMask(&box), quint32(7));
        QCOMPARE(box.currentText(), QStringLiteral("Office, 02, 03"));

        // An empty selection has a text of its own and no current row, yet it still reads back as
        // the mask 0.
        coordinator().setComboBoxMask(&box, 0);
        QCOMPARE(box.currentText(), QStringLiteral("Not selected"));
        QCOMPARE(box.currentIndex(), -1);
        QCOMPARE(coordinator().comboBoxMask(&box), quint32(0));
    }

    void outputGroupComboBox()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        QCOMPARE(coordinator().groupOutputsCount(), 16);
        coordinator().setGroupOutputsName(0, QStringLiteral("Hall"));
        QComboBox box;
        coordinator().initComboBox(&box);
        QCOMPARE(box.count(), 16);
        // Rows count from 1 while groups count from 0, so group 0 is shown as "1." and the unnamed
        // last group keeps its number with nothing after it.
        QCOMPARE(box.itemText(0), QStringLiteral("1. Hall"));
        QCOMPARE(box.itemText(15), QStringLiteral("16. "));
        QCOMPARE(box.maxVisibleItems(), 16);
    }

    void checkStringSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<int>("maxLength");
        // The limit is on encoded bytes, whereas QLineEdit limits characters. The expected lengths
        // agree with adding the bytes left of 64 to the present length: 10 + (64 - 20) = 54, 63 +
        // (64 - 63) = 64 and 0 + 64 = 64. A text of 64 bytes does not fit, and 32767, the default
        // of QLineEdit, is expected for it.
        QTest::newRow("10 characters of 20 bytes") << QString(10, QChar(0x0416)) << true << 54;
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('a')) << true << 64;
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('a')) << false << 32767;
        QTest::newRow("empty") << QString() << true << 64;
    }
    void checkStringSize()
    {
        QFETCH(QString, text);
        QFETCH(bool, fits);
        QFETCH(int, maxLength);
        QLineEdit edit;
        edit.setText(text);
        // setText() leaves the cursor at the end, and changing the length limit of a QLineEdit can
        // move it. Position 3 lies inside the longer texts, so a lost cursor is noticed; for the
        // empty text it is 0.
        edit.setCursorPosition(qMin(3, text.size()));
        QCOMPARE(Dezizave::checkStringSize(text, &edit), fits);
        QCOMPARE(edit.maxLength(), maxLength);
        QCOMPARE(edit.cursorPosition(), qMin(3, text.size()));
    }
    void checkStringSizeWithoutEdit()
    {
        // Announces the warning before the call that prints it. The test fails if the warning does
        // not come.
        QTest::ignoreMessage(QtWarningMsg, "lineEdit is not found");
        QVERIFY(!Dezizave::checkStringSize(QStringLiteral("x"), nullptr));
    }

    void minimumTakeDelayWithoutEnergySavingDevices()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        QSignalSpy minimum(coordinator().objectSettings(), &ObjectSettings::updateMinimumTakeDelay);
        // A large work interval that must have no effect: with no energy-saving device present,
        // which the last line confirms, the minimum goes back to 5 and not to 120.
        coordinator().setWorkInterval(120);
        coordinator().resetMinimumTakeDelay();
        QCOMPARE(minimum.count(), 1);
        QCOMPARE(minimum.first().first().toInt(), 5);
        QVERIFY(!coordinator().hasEnerySaveSensors());
    }

    // --- Panel notices ---

    void settingsVersionsWarning_data()
    {
        QTest::addColumn<QList<int>>("critical"); // 14 kinds in record order
        QTest::addColumn<QString>("text");        // empty: no box
        QList<int> all;
        for (int i = 0; i < 14; ++i)
            all << 1;
        QTest::newRow("all supported") << all << QString();
        QList<int> output = all;
        // A critical version of 1 counts as supported; the rows below show 0, 2 and 3 all being
        // reported. Index 2 is the output's place in the record order, hence the one name in the
        // text.
        output[2] = 2;
        QTest::newRow("output only") << output << QStringLiteral("Compatibility errors found in:\noutput");
        QList<int> two = all;
        // Two kinds at opposite ends of the record, index 0 and index 13. They are listed in
        // record order, one to a line.
        two[0] = 0;
        two[13] = 3;
        QTest::newRow("sensor and direction") << two
                                              << QStringLiteral("Compatibility errors found in:\nsensor\ndirection");
    }
    void settingsVersionsWarning()
    {
        QFETCH(QList<int>, critical);
        QFETCH(QString, text);
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        // Created after the login, so that it records only what the versions record brings up. The
        // row without a text queues no answer, and any box would then be unexpected.
        ModalAnswerer answerer;
        if (!text.isEmpty())
            answerer.answer(QMessageBox::Ok);
        auto versions = zeroed<s_SettingsVersions>();
        // The order has to match the indexes used in settingsVersionsWarning_data(): position 2
        // must be the output and position 13 the direction. The pointers lead into `versions`, so
        // the loop fills the record itself.
        u_settVersion *kinds[] = {&versions.sensor, &versions.partition, &versions.output, &versions.iButton,
                                  &versions.beeper, &versions.leds,      &versions.object, &versions.device,
                                  &versions.wireless, &versions.gsm,     &versions.loop,   &versions.ethernet,
                                  &versions.user,   &versions.direction};
        for (int i = 0; i < 14; ++i) {
            kinds[i]->compatible = 7; // not looked at
            kinds[i]->critical = uint8_t(critical.at(i));
        }
        f.panel->sendRecord(_MenuConfigGetSupportedSettingsVersions, 0, versions);
        if (text.isEmpty()) {
            // There is no event to wait for when nothing should happen, so the record gets a fixed
            // time to arrive and be handled.
            SessionFixture::settle(100);
            QVERIFY(answerer.seenTexts().isEmpty());
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !answerer.seenTexts().isEmpty(); }, 5000));
            QCOMPARE(answerer.seenTexts(), QStringList{text});
        }
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // The panel's time of day in its own zone against the time of day the
    // PC shows; dates are not compared, and two times of day are apart the
    // shorter way round the clock.
    void panelClockCheck_data()
    {
        QTest::addColumn<QDateTime>("pc");
        QTest::addColumn<QDateTime>("panel");
        QTest::addColumn<int>("zone"); // the panel's time zone, seconds east
        QTest::addColumn<QString>("seconds"); // empty: no warning
        const QDateTime noon(QDate(2024, 3, 9), QTime(12, 0, 0), Qt::UTC);
        // The number is the PC's time of day minus the panel's, so a panel that is behind gives a
        // positive value and one that is ahead a negative one. Exactly 60 s, in the next row, is
        // still accepted.
        QTest::newRow("61 s behind") << noon << noon.addSecs(-61) << 0 << "61";
        QTest::newRow("60 s behind") << noon << noon.addSecs(-60) << 0 << QString();
        QTest::newRow("61 s ahead") << noon << noon.addSecs(61) << 0 << "-61";
        QTest::newRow("in time") << noon << noon << 0 << QString();
        const QDateTime afterMidnight(QDate(2024, 3, 10), QTime(0, 0, 20), Qt::UTC);
        // The panel shows 23:59:50 and the PC 00:00:20. Subtracting the plain times of day would
        // give almost a whole day; the shorter way round gives 30 s, which is within the minute.
        QTest::newRow("across midnight, 30 s") << afterMidnight << afterMidnight.addSecs(-30) << 0 << QString();
        QTest::newRow("across midnight, 90 s") << afterMidnight << afterMidnight.addSecs(-90) << 0 << "90";
        // The PC shows 23:59:40 and the panel 00:00:50, so the panel is 70 s ahead across midnight
        // and the sign has to stay negative.
        QTest::newRow("across midnight, 70 s ahead")
            << afterMidnight.addSecs(-40) << afterMidnight.addSecs(30) << 0 << "-70";
        QTest::newRow("a day behind, same time of day") << noon << noon.addDays(-1) << 0 << QString();
        // 15:00 three hours east is the same instant as `noon`. With the panel's zone also three
        // hours east both show 15:00; with the zone at 0 the panel shows 12:00, which makes 3 *
        // 3600 = 10800 s.
        const QDateTime eastNoon(QDate(2024, 3, 9), QTime(15, 0, 0), Qt::OffsetFromUTC, 3 * 3600);
        QTest::newRow("panel and PC in one zone") << eastNoon << noon << 3 * 3600 << QString();
        QTest::newRow("panel in UTC, PC three hours east") << eastNoon << noon << 0 << "10800";
        // The panel's UTC time is 10:58:30. Its zone adds an hour, which gives 11:58:30 against
        // the PC's 12:00:00, hence 90.
        QTest::newRow("panel zone one hour east, 90 s behind")
            << noon << noon.addSecs(-3600 - 90) << 3600 << "90";
        // 20:59:50 UTC is 23:59:50 in the panel's zone, against 00:00:20 on the PC. Midnight is
        // thus crossed in local time and not in UTC, and the difference is 30 s.
        const QDateTime eastMidnight(QDate(2024, 3, 10), QTime(0, 0, 20), Qt::OffsetFromUTC, 3 * 3600);
        QTest::newRow("midnight of the panel's zone, 30 s")
            << eastMidnight << QDateTime(QDate(2024, 3, 9), QTime(20, 59, 50), Qt::UTC) << 3 * 3600 << QString();
    }
    void panelClockCheck()
    {
        QFETCH(QDateTime, pc);
        QFETCH(QDateTime, panel);
        QFETCH(int, zone);
        QFETCH(QString, seconds);
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        // The PC's time is frozen so that real seconds passing during the test cannot shift the
        // difference. The lambda holds its own copy, because the coordinator may call it after
        // this function has returned.
        coordinator().setPcClock([pc] { return pc; });
        coordinator().deviceSettings()->setTzOffset(zone);
        ModalAnswerer answerer;
        if (!seconds.isEmpty())
            answerer.answer(QMessageBox::Ok);
        // The panel's clock is set before the request goes out, since the answer carries the time
        // the panel has then.
        f.panel->setClock(panel);
        coordinator().checkDeviceTime();
        QVERIFY(f.waitForRequests(_MenuDataReadDateAndTimeUTC, 1));
        // Waits until the answer has been taken over. Only then does the absence of a warning in
        // the rows without one mean anything.
        QVERIFY(QTest::qWaitFor([&] { return coordinator().dateTimeSettings()->dateTime() == panel; }, 5000));
        if (seconds.isEmpty()) {
            SessionFixture::settle(50);
            QVERIFY(answerer.seenTexts().isEmpty());
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !answerer.seenTexts().isEmpty(); }, 5000));
            QCOMPARE(answerer.seenTexts(),
                     QStringList{QStringLiteral("It is necessary to set the correct time in the device. The "
                                                "difference with the system time is more than a minute (%1 seconds)")
                                     .arg(seconds)});
        }
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // The default name of an unnamed partition goes to the panel for the
    // ordinary partitions only: the executive partition's record is never
    // written (the panel refuses it with an error box).
    void defaultNamesSpareTheExecutivePartition()
    {
        QVERIFY(f.start());
        // Mimics a panel that refuses partition 0 and accepts the others without an answer packet.
        // It must be in place before the login, so that no partition write escapes it.
        f.panel->respond(_MenuConfigWritePartition, [](const QByteArray &request) {
            // The partition index is in bytes 1 and 2, low byte first. The shift binds tighter
            // than the OR, so the expression needs no further parentheses.
            const quint16 index = quint16(quint8(request.at(1)) | quint8(request.at(2)) << 8);
            if (index == 0)
                return QList<ScriptedPanel::Message>{
                    ScriptedPanel::errorPacket(_MenuConfigWritePartition, ERR_ZERO_PART_HAVE_NOT_SETT, 0)};
            return QList<ScriptedPanel::Message>();
        });
        // Nothing is queued, so it serves as a recorder: an error box raised by a refused write
        // would leave its text for the check at the end.
        ModalAnswerer answerer;
        QVERIFY(f.logInAndLoad());
        // Partitions 0 and 1 of the panel have no name.
        f.timers.advance(5000);
        QVERIFY(f.waitForRequests(_MenuConfigWritePartition, 1));
        SessionFixture::settle(100);
        QList<int> written;
        for (const QByteArray &request : f.panel->requests())
            if (quint8(request.at(0)) == _MenuConfigWritePartition)
                written << (quint8(request.at(1)) | quint8(request.at(2)) << 8);
        // Exactly one write, for partition 1. The list would also show a write of partition 0 or a
        // second write of the same name.
        QCOMPARE(written, QList<int>{1});
        QCOMPARE(coordinator().partitionModel()->partition(1)->name(), QStringLiteral("Partition # 01"));
        QVERIFY2(answerer.seenTexts().isEmpty(), qPrintable(answerer.seenTexts().join(QLatin1Char('/'))));
    }

    // A stream of bad messages from the panel does not pile boxes up: a text
    // is shown once while its box is open, and only so many boxes at once.
    void panelBoxesDoNotPileUp_data()
    {
        // The same text over and over may have one box open at a time. Different texts may have
        // several, up to the coordinator's limit.
        QTest::addColumn<bool>("sameText");
        QTest::addColumn<int>("mostOpen");
        QTest::newRow("one text over and over") << true << 1;
        QTest::newRow("many texts") << false << Dezizave::maxPanelBoxes;
    }
    void panelBoxesDoNotPileUp()
    {
        QFETCH(bool, sameText);
        QFETCH(int, mostOpen);
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        const auto openBoxes = [] {
            int count = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox *>(w) && w->isVisible())
                    ++count;
            return count;
        };
        // Every box stays open until the whole stream has arrived.
        QList<QPointer<QMessageBox>> held;
        int most = 0;
        ModalAnswerer answerer;
        // More answers than the 16 messages could use, so the recorder cannot run out. Each one
        // notes how many boxes are open and keeps the box without closing it, which lets them pile
        // up as far as the coordinator allows.
        for (int i = 0; i < 40; ++i)
            answerer.answer([&](QWidget *w) {
                most = qMax(most, openBoxes());
                held << qobject_cast<QMessageBox *>(w);
            });
        int handled = 0;
        connect(coordinator().protocol(), &Protocol::showWarning, this, [&handled] { ++handled; });
        // Eight codes for 16 messages: with i % 8 each code is sent twice in the mixed row, so
        // that row has repeated texts as well as different ones.
        const e_m_err codes[] = {ERR_SENSOR_INDEX, ERR_PART_INDEX,         ERR_OUT_INDEX,  ERR_iButt_INDEX,
                                 ERR_JOURNAL_INDEX, ERR_NO_OUTPUTS,        ERR_TASK_CREATE, ERR_DEVICE_INIT};
        constexpr int stream = 16;
        for (int i = 0; i < stream; ++i)
            f.panel->sendError(_MenuConfigWritePartition, sameText ? codes[0] : codes[i % 8]);
        QTimer release;
        connect(&release, &QTimer::timeout, this, [&held] {
            for (const QPointer<QMessageBox> &box : qAsConst(held))
                if (box && box->isVisible())
                    box->done(QMessageBox::Ok);
        });
        // The boxes stay untouched for half a second of real time, while the stream arrives. After
        // that, the open ones are closed every 5 ms, and repeatedly, because a further box may
        // open once another has gone.
        QTimer::singleShot(500, &release, [&release] { release.start(5); });
        // Both conditions are needed: all messages have been handled, and no box is left on screen
        // that could disturb the next test.
        QVERIFY(QTest::qWaitFor([&] { return handled == stream && openBoxes() == 0; }, 10000));
        QCOMPARE(most, mostOpen);
        QVERIFY(coordinator().isReady());
    }

    void panelErrorShowsOneBox()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        // The expected text follows from the refused operation, writing a user. One refused write
        // is no reason to end the session, so the coordinator must still be ready afterwards.
        f.panel->sendError(_MenuConfigWriteUser, ERR_WRONG_PARAMETER);
        QVERIFY(QTest::qWaitFor([&] { return !answerer.seenTexts().isEmpty(); }, 5000));
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Error writing user from configuration")});
        QVERIFY(coordinator().isReady());
    }

    void bootloaderFlagReachesTheProtocol()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        auto status = zeroed<s_DeviceStatus>();
        // set() returns the new flags and does not change its argument, hence the assignment.
        status.flags = s_DeviceStatus::bootloaderModeBit::set(status.flags, 1u);
        f.panel->sendRecord(_MenuDataReadStatusDevice, 0, status);
        QVERIFY(QTest::qWaitFor([&] { return coordinator().protocol()->blockStatusReading(); }, 5000));
        QVERIFY(f.window->isBootloaderMode());
        // The same record with the flag cleared must undo the block; otherwise status reading
        // would stay off for the rest of the session.
        status.flags = 0;
        f.panel->sendRecord(_MenuDataReadStatusDevice, 0, status);
        QVERIFY(QTest::qWaitFor([&] { return !coordinator().protocol()->blockStatusReading(); }, 5000));
    }

    void twoPanelsOpenTheSelection()
    {
        f.create();
        auto second = ScriptedPanel::plugIn(QStringLiteral("5C0002"));
        // The login dialog is the tests' own; the selection is answered by
        // unplugging the second panel while it is open.
        connect(f.coordinator.get(), &CoordinatorCore::deviceFound, this,
                [this] { ModalAnswerer::ignore(f.loginWidget()); });
        ModalAnswerer answerer;
        bool selectionOpen = false;
        answerer.answer([&](QWidget *w) {
            // The type is recorded and checked later, outside the callback. Unplugging the second
            // panel from here, with the dialog still open, leaves a single device and so removes
            // the need to choose.
            selectionOpen = qobject_cast<SelectKestrin *>(w) != nullptr;
            second->panel()->unplug();
        });
        // The spy has to exist before scan(), which leads to the signal.
        QSignalSpy multiple(f.coordinator.get(), &CoordinatorCore::multipleDevicesFound);
        f.coordinator->getHIDInterface()->finder()->scan();
        QVERIFY(QTest::qWaitFor([&] { return multiple.count() == 1; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return answerer.pendingAnswers() == 0; }, 5000));
        QVERIFY(selectionOpen);
        // The selection must have closed by itself, as nothing in the test closes it, and the
        // login dialog for the remaining panel must have taken its place.
        QVERIFY(QTest::qWaitFor([&] { return shown<SelectKestrin>().isEmpty() && f.loginShown(); }, 5000));
        QCOMPARE(answerer.unexpectedCount(), 0);
        // The remaining panel is the one to log in to.
        QVERIFY(f.logIn());
        QVERIFY(f.waitForRequests(_MenuConfigReadFwHeader, 1));
    }

    void factoryResetWindowHidesWithTheLoginDialog()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        coordinator().factoryReset();
        FactoryResetWidget *reset = coordinator().getFactoryResetWidget();
        QVERIFY(reset && reset->isVisible() && reset->isEnabled());
        // A second request must reuse the window that is already there; the pointer compared below
        // would differ if another had been made.
        coordinator().factoryReset();
        QCOMPARE(coordinator().getFactoryResetWidget(), reset);
        // Showing the login dialog hides it (and resets the minimum take delay).
        QSignalSpy minimum(coordinator().objectSettings(), &ObjectSettings::updateMinimumTakeDelay);
        f.panel->sendLogoutNotice(0);
        QVERIFY(f.waitForRequests(_MenuConfigUserLogout, 1));
        f.timers.advance(Dezizave::reloginDelayMs);
        QVERIFY(QTest::qWaitFor([&] { return f.loginShown(); }, 2000));
        QVERIFY(!reset->isVisible());
        QCOMPARE(minimum.count(), 1);
    }

    void brovaCountersSendTheSerialNumbers()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        ModalAnswerer answerer;
        // The first dialog is accepted and the second rejected, matching the two calls below.
        answerer.answer([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
        answerer.answer([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        auto record = zeroed<s_ExtMemDataSensor>();
        // Deliberate rubbish in fields the caller does not own. The written record must carry
        // zeros there, which is checked below.
        record.reserved[0] = 0xAA;
        record.end = 0xBBBBBBBB;
        const s_SetBrovaCounterValue values{1000, 2000, {}};
        const int writes = f.panel->requestCount(_MenuConfigWriteSensor);

        const s_SetBrovaCounterValue accepted = coordinator().setBrovaCountersValues(
            7, record, values, 10.0, QStringLiteral("1234567890123"), QStringLiteral("42"));
        // Litres in, pulses of 10 litres out.
        QCOMPARE(accepted.counter1Value, 100u);
        QCOMPARE(accepted.counter2Value, 200u);
        // The spare bytes tell the caller how the dialog ended: all zero after accepting, all 0xFF
        // after cancelling, as checked further down.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(accepted.dummy), 8), QByteArray(8, '\0'));
        QVERIFY(f.waitForRequests(_MenuConfigWriteSensor, writes + 1));
        // Keeps the last matching request, so writes made before the dialog do not matter.
        QByteArray sent;
        for (const QByteArray &r : f.panel->requests())
            if (quint8(r.at(0)) == _MenuConfigWriteSensor)
                sent = r;
        QCOMPARE(quint8(sent.at(1)), quint8(7));
        s_ExtMemDataSensor written;
        QVERIFY(records::readRecord(sent, written));
        // The serial numbers were typed as text and arrive as 64-bit integers; 1234567890123 would
        // not fit into 32 bits.
        QCOMPARE(written.sett.PrivateSettings.BROVA.counterSerialNum[0], quint64(1234567890123ull));
        QCOMPARE(written.sett.PrivateSettings.BROVA.counterSerialNum[1], quint64(42));
        QCOMPARE(written.reserved[0], uint8_t(0));
        QCOMPARE(written.end, 0u);
        QCOMPARE(written.settingsVersion.compatible, uint8_t(1));
        QCOMPARE(written.settingsVersion.critical, uint8_t(1));
        QVERIFY(records::trailingCrcOk(written));

        const s_SetBrovaCounterValue cancelled =
            coordinator().setBrovaCountersValues(7, record, values, 10.0, QString(), QString());
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(cancelled.dummy), 8), QByteArray(8, '\xFF'));
        // After cancelling, the value comes back as it was given, 1000 and not 100: the conversion
        // to pulses belongs to accepting.
        QCOMPARE(cancelled.counter1Value, 1000u);
        SessionFixture::settle();
        QCOMPARE(f.panel->requestCount(_MenuConfigWriteSensor), writes + 1);
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void temvoCounters()
    {
        QVERIFY(f.start());
        ModalAnswerer answerer;
        answerer.answer([](QWidget *w) { qobject_cast<QDialog *>(w)->accept(); });
        answerer.answer([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        // The spare bytes start as 9, so the zeros expected after accepting must have been written
        // by the call and cannot be left over from the input.
        const s_SetTemvoCounterValue values{100, 200, 300, {9, 9, 9, 9}};
        const s_SetTemvoCounterValue accepted =
            coordinator().setTemvoCountersValues(13, values, 10, 10, 1000, TemvoWaterCtr);
        QCOMPARE(accepted.counter1Value, 100u);
        QCOMPARE(accepted.counter2Value, 200u);
        QCOMPARE(accepted.counter3Value, 300u);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(accepted.dummy), 4), QByteArray(4, '\0'));
        const s_SetTemvoCounterValue cancelled =
            coordinator().setTemvoCountersValues(13, values, 10, 10, 1000, TemvoWaterCtr);
        // Here a cancelled dialog gives a zero counter, unlike setBrovaCountersValues(), which
        // returns the values passed in. The 0xFF bytes are the mark common to both.
        QCOMPARE(cancelled.counter1Value, 0u);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(cancelled.dummy), 4), QByteArray(4, '\xFF'));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void serviceDialogsOneOfEachKind()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        auto valve = valveController(4);
        // The dialog reports through the sensor when it closes, so the count follows the number of
        // dialogs closed and not the number of requests made.
        QSignalSpy updated(valve.get(), &Sensor::dataUpdated);
        s_Quella_Brova_date date{};
        coordinator().setBrovaValvesServiceTime(*valve, date);
        coordinator().setBrovaValvesServiceTime(*valve, date);
        // Devices reach the same dialogs through their panel session.
        coordinator().session()->deviceDialogs().setBrovaValvesServiceTime(*valve, date);
        QCOMPARE(shown<SetBrovaValvesServiceTime>().size(), 1);
        shown<SetBrovaValvesServiceTime>().first()->close();
        QVERIFY(QTest::qWaitFor([&] { return updated.count() == 1; }, 2000));
        // Closed and gone: the next request opens a new one.
        coordinator().setBrovaValvesServiceTime(*valve, date);
        QCOMPARE(shown<SetBrovaValvesServiceTime>().size(), 1);
        shown<SetBrovaValvesServiceTime>().first()->close();
        QVERIFY(QTest::qWaitFor([&] { return updated.count() == 2; }, 2000));

        // The route dialog: not in viewing mode, and it closes on disconnect.
        coordinator().setViewing(true);
        coordinator().setRetranslatorfordevicewidget(4);
        QVERIFY(shown<SelectRetranslator>().isEmpty());
        coordinator().setViewing(false);
        coordinator().setRetranslatorfordevicewidget(4);
        // A request for another device while the dialog is open must not open a second one.
        coordinator().setRetranslatorfordevicewidget(5);
        QCOMPARE(shown<SelectRetranslator>().size(), 1);
        coordinator().onDisconnectfromMainwindow();
        QVERIFY(QTest::qWaitFor([&] { return shown<SelectRetranslator>().isEmpty(); }, 2000));
    }

    // The valve windows and a device's settings dialog close when the panel
    // goes.
    void deviceWindowsCloseOnDisconnect()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        auto valve = valveController(4);
        coordinator().setBrovaValvesServiceTime(*valve, s_Quella_Brova_date{});
        coordinator().setSubscriptionFoltotoBrovaWidget(*valve, sensors_t{});
        // All three windows are opened for the same device and are checked to be visible first;
        // otherwise the wait for them to vanish would pass without proving anything.
        coordinator().openDeviceSettings(*valve);
        QCOMPARE(shown<SetBrovaValvesServiceTime>().size(), 1);
        QCOMPARE(shown<SubscriptionFoltotoBrovaWidget>().size(), 1);
        QCOMPARE(shown<SensorSettingsWidget>().size(), 1);
        coordinator().onDisconnectfromMainwindow();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return shown<SetBrovaValvesServiceTime>().isEmpty() && shown<SubscriptionFoltotoBrovaWidget>().isEmpty()
                       && shown<SensorSettingsWidget>().isEmpty();
            },
            2000));
    }

    void clockOffClosesTheServiceTimeDialog()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        auto valve = valveController(4);
        coordinator().setBrovaValvesServiceTime(*valve, s_Quella_Brova_date{});
        QCOMPARE(shown<SetBrovaValvesServiceTime>().size(), 1);
        // The service time dialog is already open and is not the box to be answered, so the
        // answerer is told to leave it alone.
        ModalAnswerer::ignore(shown<SetBrovaValvesServiceTime>().first());
        const QDateTime pc(QDate(2024, 3, 9), QTime(12, 0, 0), Qt::UTC);
        coordinator().setPcClock([pc] { return pc; });
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        // Sent without a request from the program. At 120 s behind the frozen PC time it is over
        // the one-minute limit, so it raises the warning, and the service time dialog must close.
        f.panel->send(ScriptedPanel::clockMessage(pc.addSecs(-120)));
        QVERIFY(QTest::qWaitFor([&] { return answerer.pendingAnswers() == 0; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return shown<SetBrovaValvesServiceTime>().isEmpty(); }, 2000));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // --- Waiting ---

    void execSynchronouslyReturnsOnTransmission()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        const int before = f.panel->keepAliveCount();
        // A true result means that the wait ended because the message went out, not through a lost
        // link or the time limit, which the next two tests cover.
        QVERIFY(coordinator().execSynchronously(
            [&] { coordinator().protocol()->sendToDevice(_SendRequestExtendLogout); }));
        QVERIFY(f.waitForRequests(_SendRequestExtendLogout, before + 1));
    }

    void execSynchronouslyEndsWhenTheLinkIsLost()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        // What the pages ask for after the read has gone out, until the link
        // is quiet (a loaded machine answers later than an idle one).
        for (int sent = -1; sent != f.panel->requests().size();) {
            sent = f.panel->requests().size();
            SessionFixture::settle(300);
        }
        // Queued and not called directly, so that the panel is unplugged from inside the nested
        // event loop, while the wait is already running.
        QTimer::singleShot(0, [&] { f.panel->panel()->unplug(); });
        QElapsedTimer clock;
        clock.start();
        // Nothing is sent: only the lost link can end the wait.
        QVERIFY(!coordinator().execSynchronously([] {}));
        // Measured in real time. The scripted clock stands still here, so the wait's own time
        // limit cannot be what ended it.
        QVERIFY(clock.elapsed() < 3000);
        QCOMPARE(coordinator().currentUser(), -1);
    }

    void execSynchronouslyEndsAtItsTimeLimit()
    {
        // Not logged in: nothing else sends while the clock moves.
        QVERIFY(f.start());
        SessionFixture::settle(100);
        // Both steps are queued so that they run inside the wait, after its timer has been set on
        // the scripted clock. Together they add up to exactly the limit: all but one millisecond
        // at first, and the last one 20 ms of real time later.
        QTimer::singleShot(0, [&] { f.timers.advance(Dezizave::defaultWaitLimitMs - 1); });
        QTimer::singleShot(20, [&] { f.timers.advance(1); });
        QVERIFY(!coordinator().execSynchronously([] {}));
        // The panel is still plugged in, so the false result came from the time limit and not from
        // a lost link.
        QVERIFY(f.panel->panel()->isPlugged());
        QVERIFY(f.loginShown());
    }

    void waitingEndsAfterItsTimeOrTheLinkLoss()
    {
        QVERIFY(f.start());
        QVERIFY(f.logInAndLoad());
        // The clock moves a millisecond at a time while the wait runs; a
        // single step taken before the wait's timer exists would be lost on
        // a loaded machine.
        QTimer ticker;
        ticker.setInterval(1);
        connect(&ticker, &QTimer::timeout, [&] { f.timers.advance(1); });
        const qint64 start = f.timers.nowMs();
        ticker.start();
        QVERIFY(coordinator().waiting(100));
        ticker.stop();
        // The clock is read after the wait has returned and may have ticked on a little, so at
        // least 100 ms is required and not exactly 100.
        QVERIFY(f.timers.nowMs() - start >= 100);
        // The link is lost while the wait runs: it ends at once, unelapsed.
        QTimer loss;
        loss.setInterval(5);
        connect(&loss, &QTimer::timeout, [&] { coordinator().onDisconnectfromMainwindow(); });
        loss.start();
        // The ticker has been stopped and the scripted clock no longer moves, so this long wait
        // could not run out; only the disconnect from the `loss` timer can end it.
        QVERIFY(!coordinator().waiting(1000000));
    }
};

// The class has Q_OBJECT but is defined in this source file and not in a header, so the code
// generated by moc is included below it.
MORVANE_TEST_MAIN(TestCoordinatorSession)
#include "tst_coordinatorsession.moc"
