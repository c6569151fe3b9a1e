// The coordinator's configuration files over a scripted panel: saving the
// panel's configuration, writing a file into the panel in its timed steps
// (and refusing files and steps that fail), the lock check, and viewing
// files without a panel, in this window or in new instances.

#include "configsectioncheck.h"
#include "ethernetsettings.h"
#include "hidinterface.h"
#include "modalanswerer.h"
#include "objectsettings.h"
#include "partition.h"
#include "partitionmodel.h"
#include "testmain.h"
#include "userrecords.h"
#include "sessionfixture.h"
#include "usermodel.h"
#include "waitform.h"
#include "zeroed.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

namespace {

// Joins a compile-time literal with the name, so the result depends on the build's source tree and
// not on the working directory. The file's existence is not checked here; readObject() or the code
// under test finds out.
QString dataFile(const QString &name)
{
    return QStringLiteral(MORVANE_TEST_DATA "/coordinator/") + name;
}

// An unreadable file ends the whole test run through qFatal, because a helper that returns a value
// cannot fail a single test. Text that is not a JSON object gives an empty object instead, so such
// a mistake shows only in the comparisons that follow.
QJsonObject readObject(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A short write counts as a failure as well. The QFile closes on return, so the bytes are in the
// file before the caller hands the path to the coordinator.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeObject(const QString &path, const QJsonObject &object)
{
    writeText(path, QJsonDocument(object).toJson());
}

// Operations that change the panel's settings: settings record writes,
// deletions and the restart (not the partition the window shows picking
// where new devices go).
bool isChange(int operation)
{
    // This exclusion stands before the ranges, so it holds wherever the enumerator lies among
    // them.
    if (operation == _MenuConfigSetDefaultPartForNewSens)
        return false;
    // The two ranges rest on the order of the enumerators. An operation inserted between the ends
    // of a range counts as a change without an edit here, while one added outside them stays
    // invisible to changes(), and with it to the tests that expect an empty list.
    return (operation >= _MenuConfigWriteSensor && operation <= _MenuConfigWriteVantorPartition)
           || (operation >= _MenuConfigDelIButton && operation <= _MenuConfigDelVantorDev)
           || operation == _UsbRebootDevice;
}

// Moves the manual clock while the coordinator waits on it (the users'
// pauses, the wait for the link to send everything): each wait that starts
// is carried to the next deadline. A wait that starts inside such a move is
// carried too; nothing else moves the clock.
class ClockPump
{
public:
    // Keeps references to the clock and the coordinator, so a pump must not outlive the session.
    // The tests create it as a local after the login, which destroys it before cleanup() stops the
    // fixture.
    ClockPump(ManualTimerSource &timers, TestDezizave &coordinator)
    {
        // This is a real timer of one millisecond, independent of the manual clock. It fires only
        // while an event loop runs, which is the case while the coordinator sits in one of its
        // waits.
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this, &timers, &coordinator] {
            // The depth is 0 when nothing waits. While a wait of depth 1 is being carried, m_depth
            // is 1: a tick that still sees depth 1 returns, and one that sees depth 2 goes on to
            // carry the inner wait.
            const int depth = coordinator.pausingDepth();
            if (depth == 0 || depth <= m_depth)
                return;
            const int outer = m_depth;
            m_depth = depth;
            // Moves exactly to the next deadline when that lies ahead: at 2000 with a deadline at
            // 2500 the step is 500. A deadline that is not later than now gives a step of 1, so
            // the clock goes forward on each move. A wait that spans several deadlines is carried
            // on by later ticks.
            const qint64 next = timers.nextDeadline();
            timers.advance(next > timers.nowMs() ? next - timers.nowMs() : 1);
            // Restored rather than cleared, so that after an inner wait the outer one still counts
            // as being carried.
            m_depth = outer;
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
    int m_depth = 0;
};

// Where each operation first appears in `operations`, -1 when it does not.
int firstIndex(const QList<int> &operations, e_ID_OPER operation)
{
    return operations.indexOf(int(operation));
}

} // namespace

// Most writing tests follow one path: log in, call prepareWriting(), queue the answers to the
// coming windows, call onLoadSettings(), then move the manual clock step by step and compare
// changes() with the expected operations. Viewing tests call viewConfigFile() instead and expect
// changes() to stay empty. The session, the directory and the recorded starts are shared members,
// renewed around each test by init() and cleanup().
class TestCoordinatorConfig : public QObject
{
    Q_OBJECT

    SessionFixture f;
    // Made anew in init() and removed in cleanup(), so a file written by one data row cannot be
    // found by the next.
    std::unique_ptr<QTemporaryDir> dir;
    // Program and arguments of each process the coordinator asked to start. It fills only after
    // recordStarts() has installed the recording starter.
    QList<QPair<QString, QStringList>> started;

    // Dereferences without a check, so it may be called only once f.start() or f.create() has made
    // the coordinator.
    TestDezizave &coordinator() { return *f.coordinator; }

    QString tempFile(const QString &name) const { return dir->filePath(name); }

    // The changing operations the panel received, in order.
    QList<int> changes() const
    {

        // The first byte of a request is its operation. It is read as quint8 because char may be
        // signed, and an operation of 128 or more would then turn negative and miss the ranges in
        // isChange(). Empty requests are skipped before that byte is read.
        QList<int> operations;
        for (const QByteArray &request : f.panel->requests())
            if (!request.isEmpty() && isChange(quint8(request.at(0))))
                operations << quint8(request.at(0));
        return operations;
    }

    // The panel's records with user 0 holding full rights (the content
    // dialog saves users only with such a user among them).
    static QList<ScriptedPanel::Message> panelWithAdmin()
    {
        // The default records must end with user 0 for removeLast() to drop the right one; a
        // record added after it in defaultSettings() would be lost here, leaving two records for
        // user 0.
        QList<ScriptedPanel::Message> records = ScriptedPanel::defaultSettings();
        auto user = zeroed<s_ExtMemDataUser>();
        // set() returns the changed flags, so the result has to be assigned back; the other
        // settings of the user stay zero.
        user.user.settings.flags = usersSettings_t::userAdminAccess::set(user.user.settings.flags, 1);
        records.removeLast(); // the default user 0
        records << ScriptedPanel::settingsRecord(_MenuConfigReadUser, 0, user);
        return records;
    }

    // Returns a bool rather than using QVERIFY inside, because QVERIFY would leave only this
    // helper and let the test run on. Callers wrap the call in QVERIFY, so a failed login ends the
    // test itself.
    bool loggedIn()
    {
        if (!f.start())
            return false;
        // The records are replaced between the start and the login, because the login is what
        // loads them into the coordinator.
        f.panel->setSettings(panelWithAdmin());
        return f.logInAndLoad();
    }

    // Before a file is written: the panel's own writes after the login are
    // over, the wait window exists and is left to the
    // test (it is application-modal), the window does not offer a new file
    // when a step fails, and what the login sent is forgotten.
    void prepareWriting()
    {
        // Partitions without a name get their default name a little after
        // the login: that is done before the file comes.
        f.timers.advance(2000);
        coordinator().showWaitForm()->hide();
        // The null slot cuts every connection of this signal to the window and no other receiver.
        // A QSignalSpy on reloadConfigFile therefore still counts the signal in the tests that
        // check it.
        QObject::disconnect(f.coordinator.get(), &CoordinatorCore::reloadConfigFile, f.window.get(), nullptr);
        // Settling comes before the clearing: requests still on their way arrive first and are
        // dropped with the rest. The other way round, a late one would appear in changes() as if
        // the file had caused it.
        SessionFixture::settle();
        f.panel->clearRequests();
    }

    void recordStarts()
    {
        // Answers true, so the coordinator takes the start as successful although no process runs.
        // newInstanceNotStartedIsReported() installs a starter of its own that answers false.
        coordinator().setProcessStarter([this](const QString &program, const QStringList &arguments) {
            started.append({program, arguments});
            return true;
        });
    }

    // Without the tab widget the loop does not run and the list is empty. Callers that check for
    // the absence of a tab call tabsEnabled() first, which fails when the widget does not exist.
    QStringList tabTexts() const
    {
        auto *tabs = f.window->findChild<QTabWidget *>(QStringLiteral("twMain"));
        QStringList texts;
        for (int i = 0; tabs && i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        return texts;
    }

    // A missing widget gives false. In Qt a widget is also disabled when a parent is, so true
    // means that the whole chain above the tabs is enabled.
    bool tabsEnabled() const
    {
        auto *tabs = f.window->findChild<QTabWidget *>(QStringLiteral("twMain"));
        return tabs && tabs->isEnabled();
    }

private slots:
    // Runs once before all tests; when it fails, Qt Test runs none of them.
    void initTestCase() { QVERIFY(f.prepare()); }
    // Qt Test calls this before every data row, not only before every function, so each row starts
    // with an empty directory and no recorded starts.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        started.clear();
    }
    // Runs after failed tests too, so the test bodies need no clean-up of their own. The session
    // is stopped before the directory goes, while the files it may have opened there still exist.
    void cleanup()
    {
        f.stop();
        dir.reset();
    }

    // --- Saving ---

    void saveWritesTheChosenContent()
    {
        QVERIFY(loggedIn());
        // Every settings object's section under its name.
        const QJsonObject current = coordinator().makeCurrentConfig();
        // QJsonObject returns its keys sorted, so the expected section names must be in sorted
        // order as well.
        QCOMPARE(current.keys(), SessionFixture::sectionNames());
        QCOMPARE(current.value(QStringLiteral("Object")), coordinator().objectSettings()->toJSON());

        ModalAnswerer answerer;
        // Answers are queued before the call, in the order the windows will appear, because
        // onSaveSettings() comes back only after its dialog has been closed. A string names the
        // button to press. unexpectedCount() afterwards shows whether a window came that had no
        // answer waiting.
        answerer.answer(QStringLiteral("Apply"));
        const QString path = tempFile(QStringLiteral("saved.cfg"));
        QVERIFY(coordinator().onSaveSettings(path));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Saving configuration")});

        // Masks the mode down to the read and write bits of group and others and expects none of
        // them: a saved configuration is readable by its owner only.
        QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
        QJsonObject saved = readObject(path);
        // The time of saving cannot match the golden file, so it is checked only for a plausible
        // size and then removed from both objects before they are compared.
        QVERIFY(saved.value(QStringLiteral("Timestamp")).toDouble() > 1.6e9);
        saved.remove(QStringLiteral("Timestamp"));
        // MORVANE_WRITE_GOLDEN=1 takes what was saved as the new golden file.
        if (qEnvironmentVariableIntValue("MORVANE_WRITE_GOLDEN") == 1) {
            // QFile::copy refuses to overwrite, so the old golden file has to go first. In such a
            // run the comparison below reads back the file just copied; only a later run without
            // the variable compares against something independent.
            QFile::remove(dataFile(QStringLiteral("saved_default.cfg")));
            QVERIFY(QFile::copy(path, dataFile(QStringLiteral("saved_default.cfg"))));
        }
        QJsonObject golden = readObject(dataFile(QStringLiteral("saved_default.cfg")));
        golden.remove(QStringLiteral("Timestamp"));
        QCOMPARE(saved, golden);

        // What was saved can be written into a panel again.
        ConfigFile file;
        QCOMPARE(file.openFile(path), int(ConfigFile::OPEN_OK));
        QString fault;
        // The section check reports through the pointer to fault, which must therefore live until
        // validate() has returned. On failure both texts are printed, the file's own error and the
        // section's.
        QVERIFY2(file.validate(ConfigSectionCheck::check(&fault)), qPrintable(file.errorString() + fault));
    }

    void saveFailureIsReported()
    {
        QVERIFY(loggedIn());
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        // Two answers, used in turn: the first closes the content dialog, the second the error box
        // that follows the failed write.
        answerer.answer(QMessageBox::Ok);
        // The folder "missing" is not created, and opening a file for writing does not create
        // folders, so the write fails whatever rights the user running the test has.
        const QString path = tempFile(QStringLiteral("missing/saved.cfg"));
        QVERIFY(!coordinator().onSaveSettings(path));
        QCOMPARE(answerer.seenTexts().size(), 2);
        QVERIFY(answerer.seenTexts().last().startsWith(QLatin1String("Can not write file.")));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void saveCancelled()
    {
        QVERIFY(loggedIn());
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Cancel"));
        const QString path = tempFile(QStringLiteral("saved.cfg"));
        // A cancelled save returns false just as a failed one does. The difference lies in the
        // windows: one here, two in saveFailureIsReported(), so a cancel is not reported as an
        // error.
        QVERIFY(!coordinator().onSaveSettings(path));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QCOMPARE(answerer.unexpectedCount(), 0);
        QVERIFY(!QFile::exists(path));
    }

    // --- Lock check ---

    void lockCheck_data()
    {
        // Of the three states listed, only P_EVENT_TAKEOFF lets the configuration be loaded;
        // P_EVENT_NOT_TAKE is refused like P_EVENT_TAKEON. The last row repeats the armed state
        // with viewing on, which lifts the refusal, since no panel is being written then.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("armed") << int(P_EVENT_TAKEON) << false << false;
        QTest::newRow("not armed") << int(P_EVENT_NOT_TAKE) << false << false;
        QTest::newRow("disarmed") << int(P_EVENT_TAKEOFF) << false << true;
        QTest::newRow("armed, viewing a file") << int(P_EVENT_TAKEON) << true << true;
    }

    void lockCheck()
    {
        QFETCH(int, state);
        QFETCH(bool, viewing);
        QFETCH(bool, allowed);
        QVERIFY(loggedIn());
        auto status = zeroed<s_PartitionStatus>();
        status.SecurityState = e_p_event(state);
        // Set in every row, so the security state and the viewing flag are all that differ between
        // them.
        status.FireAlarmState = P_EVENT_FIRE_NONE;
        // One partition is enough: a single armed one refuses the load for the whole panel.
        coordinator().partitionModel()->setPartitionStatus(1, status);
        coordinator().setViewing(viewing);

        ModalAnswerer answerer;
        // An answer is queued only where the box is expected. In the allowed rows a box would find
        // no answer and be counted as unexpected.
        if (!allowed)
            answerer.answer(QMessageBox::Ok);
        QCOMPARE(coordinator().lockCheck(), allowed);
        QCOMPARE(answerer.seenTexts(),
                 allowed ? QStringList()
                         : QStringList{QStringLiteral("Configuration cannot be loaded if there are locked partitions.")});
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // --- Writing a file into the panel ---

    void writeV200InSteps()
    {
        QVERIFY(loggedIn());
        // A loop and both local outputs to take the file's.
        PartitionModel *registry = coordinator().partitionModel();
        registry->setFullLoopData(zeroed<s_FullLoopData>());
        // Two registered outputs, numbers 0 and 1, are what the later wait for two
        // _MenuConfigWriteOutput requests counts on.
        registry->setOutData(0, zeroed<s_ExtMemDataOutput>());
        registry->setOutData(1, zeroed<s_ExtMemDataOutput>());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        // Must exist before onLoadSettings(): the waits inside that call run on the manual clock,
        // which nothing else moves while the call has not returned.
        ClockPump pump(f.timers, coordinator());

        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v200.cfg")));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(answerer.pendingAnswers(), 0);
        // The call returns after the first pass with the writing still under way. The flag and the
        // wait window stay on until the timed steps are over, which the end of this test checks.
        QVERIFY(coordinator().isLoadingSettings());
        QVERIFY(coordinator().getWaitForm()->isVisible());

        // The first pass: sections in map order, then the devices.
        QVERIFY(f.waitForRequests(_MenuConfigWriteOutput, 2));
        // Gives requests still under way time to arrive; otherwise firstPassCount below could be
        // taken too early and the rest of the pass would look like a part of the tail step.
        SessionFixture::settle(50);
        const QList<e_ID_OPER> firstPass = {_MenuConfigWriteBeeper,    _MenuConfigWriteGSMSettings,
                                            _MenuConfigWriteObject,    _MenuConfigWritePartition,
                                            _MenuConfigWriteUser,      _MenuConfigWriteWireless,
                                            _MenuConfigWriteSensor,    _MenuConfigWriteLoop,
                                            _MenuConfigWriteOutput};
        QList<int> operations = changes();
        int previous = -1;
        // Each operation must first appear after the one before it. A missing operation fails the
        // same check: firstIndex() gives -1, which is never greater than previous, as that starts
        // at -1 and only grows. Repeated writes of one kind do not matter, because only first
        // positions are compared.
        for (e_ID_OPER operation : firstPass) {
            const int at = firstIndex(operations, operation);
            QVERIFY2(at > previous, qPrintable(QStringLiteral("operation %1").arg(int(operation))));
            previous = at;
        }
        // In map order: "Directions", "Ethernet", "iButton".
        const QList<e_ID_OPER> tail = {_MenuConfigWriteGSMDirection, _MenuConfigWriteEthSettings,
                                       _MenuConfigWriteIButton};
        for (e_ID_OPER operation : tail)
            QCOMPARE(firstIndex(operations, operation), -1);
        QCOMPARE(firstIndex(operations, _UsbRebootDevice), -1);
        const int firstPassCount = operations.size();

        // The tail step 2000 ms after the first pass, then the restart.
        f.timers.advance(Dezizave::tailStepDelayMs - 1);
        SessionFixture::settle(50);
        // One millisecond before the delay nothing may have been sent. With the 2000 ms named
        // above, 1999 have passed here and the next one sets off the step.
        QCOMPARE(changes().size(), firstPassCount);
        f.timers.advance(1);
        QVERIFY(f.waitForRequests(_UsbRebootDevice, 1));
        // Cuts off the first pass, so the positions compared below count from the start of the
        // tail step.
        operations = changes().mid(firstPassCount);
        previous = -1;
        for (e_ID_OPER operation : tail) {
            const int at = firstIndex(operations, operation);
            QVERIFY2(at > previous, qPrintable(QStringLiteral("operation %1").arg(int(operation))));
            previous = at;
        }
        // The restart must be the very last change, because a setting sent after it would reach a
        // panel that is already restarting.
        QCOMPARE(operations.last(), int(_UsbRebootDevice));
        QCOMPARE(operations.count(int(_UsbRebootDevice)), 1);
        QVERIFY(!coordinator().isLoadingSettings());
        QVERIFY(!coordinator().getWaitForm()->isVisible());
    }

    void writeV102InSteps()
    {
        QVERIFY(loggedIn());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        ClockPump pump(f.timers, coordinator());

        // In a 1.02 file the users get a timed step of their own between the first pass and the
        // tail step, so the first pass here brings three writes only.
        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v102.cfg")));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QVERIFY(f.waitForRequests(_MenuConfigWriteGSMSettings, 1));
        SessionFixture::settle(50);
        // Directions, Ethernet and GSM in map order; the users wait.
        QCOMPARE(changes(), (QList<int>{_MenuConfigWriteGSMDirection, _MenuConfigWriteEthSettings,
                                        _MenuConfigWriteGSMSettings}));

        // Stops one millisecond short of the users step and expects the count unchanged; the
        // single millisecond after it must then bring the first user. This pins the delay exactly
        // instead of only setting an upper bound.
        f.timers.advance(Dezizave::usersStepDelayMs - 1);
        SessionFixture::settle(50);
        QCOMPARE(changes().size(), 3);
        f.timers.advance(1);
        // The other user first, the logged-in user last, one a timer tick
        // apart.
        QVERIFY(f.waitForRequests(_MenuConfigWriteUser, 1));
        SessionFixture::settle(50);
        QCOMPARE(changes().mid(3), (QList<int>{_MenuConfigWriteUser}));
        // The user model sends one user for each populateIntervalMs, so the second write needs
        // this further move of the clock.
        f.timers.advance(UserModel::populateIntervalMs);
        QVERIFY(f.waitForRequests(_MenuConfigWriteUser, 2));
        SessionFixture::settle(50);
        QCOMPARE(changes().mid(3), (QList<int>{_MenuConfigWriteUser, _MenuConfigWriteUser}));

        // The tail delay runs from the same start as the users delay, not from the end of the
        // users step. So far usersStepDelayMs plus populateIntervalMs have passed; taking both
        // off, and 1 more, leaves the clock one millisecond before tailStepDelayMs.
        f.timers.advance(Dezizave::tailStepDelayMs - Dezizave::usersStepDelayMs - UserModel::populateIntervalMs - 1);
        SessionFixture::settle(50);
        // Three writes of the first pass and two users make five, which is why the tail step is
        // read from position 5 below.
        QCOMPARE(changes().size(), 5);
        f.timers.advance(1);
        QVERIFY(f.waitForRequests(_UsbRebootDevice, 1));
        // Ethernet once more, then the restart; the directions, read again,
        // are not written twice.
        QCOMPARE(changes().mid(5), (QList<int>{_MenuConfigWriteEthSettings, _UsbRebootDevice}));
        QVERIFY(!coordinator().isLoadingSettings());
    }

    // A saved configuration (no directions, no keys) goes back into a panel
    // whole.
    void writeSavedConfigurationBack()
    {
        QVERIFY(loggedIn());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        ClockPump pump(f.timers, coordinator());
        // Takes the golden file of saveWritesTheChosenContent() as input, so what the program
        // saves and what it accepts are tested on the same content. A change to the golden file
        // affects both tests.
        coordinator().onLoadSettings(dataFile(QStringLiteral("saved_default.cfg")));
        QVERIFY(coordinator().isLoadingSettings());
        // Goes through the whole delay in one move; the exact moment of the tail step is checked
        // in writeV200InSteps().
        f.timers.advance(Dezizave::tailStepDelayMs);
        QVERIFY(f.waitForRequests(_UsbRebootDevice, 1));
        SessionFixture::settle(50);
        const QList<int> operations = changes();
        QCOMPARE(operations.last(), int(_UsbRebootDevice));
        QVERIFY(operations.contains(_MenuConfigWriteEthSettings));
        // Counted rather than only looked for, so a group left out or a section written twice
        // shows up.
        QCOMPARE(operations.count(int(_MenuConfigWriteOutGroup)), 16);
        // The content dialog is the only window: a configuration saved from this panel brings
        // neither a fault box nor the question about deleting devices.
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Loading configuration")});
        QCOMPARE(answerer.unexpectedCount(), 0);
        QVERIFY(!coordinator().isLoadingSettings());
    }

    void writeWithoutLaterStepsRestartsAtOnce()
    {
        QVERIFY(loggedIn());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        ClockPump pump(f.timers, coordinator());

        // The file leaves nothing for a later step, so the restart must come without the test
        // moving the clock. The pump moves it only while the coordinator itself waits.
        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v200_plain.cfg")));
        QVERIFY(f.waitForRequests(_UsbRebootDevice, 1));
        SessionFixture::settle(50);
        QCOMPARE(changes(), (QList<int>{_MenuConfigWriteBeeper, _MenuConfigWriteObject, _UsbRebootDevice}));
        QVERIFY(!coordinator().isLoadingSettings());
        QVERIFY(!coordinator().getWaitForm()->isVisible());
        // No later step follows.
        f.timers.advance(2 * Dezizave::tailStepDelayMs);
        SessionFixture::settle(50);
        // The two writes and the one restart stay the only changes after twice the tail delay, so
        // no timer was left running that would write or restart again.
        QCOMPARE(changes().size(), 3);
    }

    void malformedFileWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");

        const QJsonObject base = readObject(dataFile(QStringLiteral("write_v200_plain.cfg")));
        // Replaces one key of a sound file, so each row carries a single fault and the message can
        // be tied to it. The lambda refers to base and is called only inside this function, while
        // base is alive.
        const auto with = [&base](const char *key, const QJsonValue &value) {
            QJsonObject object = base;
            object.insert(QLatin1String(key), value);
            return QJsonDocument(object).toJson();
        };
        // Both helpers turn a broken literal into an empty array or object without a word, so a
        // typing error in a row shows only as a wrong message in the test.
        const auto array = [](const char *json) { return QJsonDocument::fromJson(json).array(); };
        const auto object = [](const char *json) { return QJsonDocument::fromJson(json).object(); };

        QTest::newRow("name beyond its field")
            << with("Object", QJsonObject{{QStringLiteral("name"), QString(65, QLatin1Char('n'))}})
            << "Object/name";
        QTest::newRow("SIM PIN") << with("GSM", object(R"({"sim": [{"PIN": "1234567890"}, {}]})"))
                                 << "GSM/sim[0]/PIN";
        // The expected text is a path into the file. The number in brackets is the position in the
        // array, not the id: the entry with id 300 is the first one, so the path reads
        // Users[0]/id.
        QTest::newRow("user id") << with("Users", array(R"([{"id": 300, "settings": 1}])")) << "Users[0]/id";
        QTest::newRow("device type as text") << with("Sensors", array(R"([{"id": 3, "bType": "5"}])"))
                                             << "Sensors[0]/bType";
        QTest::newRow("direction name") << with("Directions", array(R"([{"id": 0, "directionName": 7}])"))
                                        << "Directions[0]/directionName";
        // A section of the wrong kind, an object where an array belongs, gets the general message
        // without a path, just like text that is not JSON.
        QTest::newRow("users as object") << with("Users", object(R"({"id": 0})"))
                                         << "The configuration file contains errors in Json format.";
        // Written as raw text because a QJsonObject cannot hold an unfinished document; this is
        // also why the column is a QByteArray and not an object.
        QTest::newRow("not JSON") << QByteArray("{\"Version\": \"2.0\", ") << "contains errors in Json format";
        QTest::newRow("unknown generation") << with("Version", QStringLiteral("3.0")) << "unknown format";
    }

    void malformedFileWritesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QVERIFY(loggedIn());
        prepareWriting();
        const QString path = tempFile(QStringLiteral("broken.cfg"));
        writeText(path, text);

        ModalAnswerer answerer;
        // Only the error box gets an answer. A content dialog would add a second entry to
        // seenTexts() and fail the count below.
        answerer.answer(QMessageBox::Ok);
        QSignalSpy reload(f.coordinator.get(), &CoordinatorCore::reloadConfigFile);
        coordinator().onLoadSettings(path);
        // One box naming the fault; the content dialog never opened.
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY2(answerer.seenTexts().first().contains(message), qPrintable(answerer.seenTexts().first()));
        QCOMPARE(answerer.unexpectedCount(), 0);
        // Goes well past the last timed step, so a step that had been scheduled in spite of the
        // refusal would send its requests here and appear in changes().
        f.timers.advance(2 * Dezizave::tailStepDelayMs);
        SessionFixture::settle(50);
        QCOMPARE(changes(), QList<int>());
        QVERIFY(!coordinator().isLoadingSettings());
        QVERIFY(!coordinator().getWaitForm()->isVisible());
        // A file refused before writing does not raise the signal;
        // failingStepStopsWithoutRestart() expects it once, after a step that fails midway.
        QCOMPARE(reload.count(), 0);
    }

    // A device of the panel in slot 7 (and on) that write_v200.cfg does not
    // hold.
    static void addPanelDeviceTheFileLacks(PartitionModel *registry, uint16_t slot = 7)
    {
        auto full = zeroed<s_FullSensorData>();
        records::setName(full.name, QStringLiteral("Porch"));
        full.data.Settings.CoordData.bType = 5;
        // The serial number follows the slot, so several devices added in a loop stay distinct:
        // slot 7 gets 555 and slot 18 gets 566. The same number goes into the settings and into
        // the internal data further down.
        full.data.Settings.CoordData.dwSerial = 548u + slot;
        full.data.Settings.Common.Partition = 1;
        full.data.Settings.Common.ZoneType = SecurityZoneType;
        full.data.IntData.SerialNumber = 548u + slot;
        // Computed last because the checksum covers the fields set above; a field changed after
        // this line would leave the record with a checksum that does not match.
        full.crc32 = records::computedTrailingCrc(full);
        registry->setFullSensorData(slot, full);
    }

    // The partitions and devices of a file are checked for this panel after
    // the content is chosen and before anything is written: a fault is
    // named, nothing is written and the panel keeps its devices.
    void registryFaultWritesNothing_data()
    {
        // Each row replaces one section of write_v200.cfg. The path names the entry at fault: for
        // an output described twice it is the second one, Output[1], and for a device without a
        // serial number it is the key that is absent.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("path");
        QTest::newRow("device slot beyond the panel")
            << "Sensors" << QByteArray(R"([{"id": 120, "bType": 5, "dwSerial": 1234, "Partition": 1}])")
            << "Sensors[0]/id";
        QTest::newRow("device without a serial number")
            << "Sensors" << QByteArray(R"([{"id": 3, "bType": 5, "Partition": 1}])") << "Sensors[0]/dwSerial";
        QTest::newRow("partition id beyond the partitions") << "Partition" << QByteArray(R"([{"id": 40}])")
                                                            << "Partition[0]/id";
        QTest::newRow("output described twice") << "Output" << QByteArray(R"([{"id": 0}, {"id": 0}])")
                                                << "Output[1]/id";
    }
    void registryFaultWritesNothing()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, value);
        QFETCH(QString, path);
        QVERIFY(loggedIn());
        PartitionModel *registry = coordinator().partitionModel();
        // The extra device would call for the question about deleting it. That exactly two windows
        // appear, the content dialog and the fault box, shows that the fault is found before that
        // question is asked.
        addPanelDeviceTheFileLacks(registry);
        prepareWriting();
        QJsonObject content = readObject(dataFile(QStringLiteral("write_v200.cfg")));
        // insert() replaces the section the file already has, so the rest of the file stays sound
        // and only the row's entries can cause the refusal.
        content.insert(key, QJsonDocument::fromJson(value).array());
        const QString file = tempFile(QStringLiteral("registry.cfg"));
        writeObject(file, content);

        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        answerer.answer(QMessageBox::Ok);
        coordinator().onLoadSettings(file);
        QCOMPARE(answerer.seenTexts().size(), 2);
        const QString text = answerer.seenTexts().last();
        QVERIFY2(text.contains(path) && text.contains(QLatin1String("Nothing was written")), qPrintable(text));
        QCOMPARE(answerer.unexpectedCount(), 0);
        f.timers.advance(2 * Dezizave::tailStepDelayMs);
        SessionFixture::settle(50);
        QCOMPARE(changes(), QList<int>());
        QVERIFY(!coordinator().isLoadingSettings());
        // Slot 7 is not in the file, so it would be the first to go if the deletion had begun
        // before the check.
        QVERIFY(registry->sensor(7));
    }

    // The panel's devices the file lacks are deleted only after one question;
    // refused, nothing is written at all.
    void deletingDevicesTheFileLacksAsksOnce_data()
    {
        QTest::addColumn<bool>("agree");
        QTest::addColumn<int>("devices");
        QTest::addColumn<QString>("listed"); // the end of the list
        QTest::newRow("Yes") << true << 1 << "Porch";
        QTest::newRow("No") << false << 1 << "Porch";
        // A long list is cut after ten names.
        QTest::newRow("No, twelve devices") << false << 12 << "... and 2 more";
    }
    void deletingDevicesTheFileLacksAsksOnce()
    {
        QFETCH(bool, agree);
        QFETCH(int, devices);
        QFETCH(QString, listed);
        QVERIFY(loggedIn());
        PartitionModel *registry = coordinator().partitionModel();
        // Twelve devices take slots 7 to 18. They are added before prepareWriting(), so anything
        // their registration sends is forgotten with the login's requests.
        for (int i = 0; i < devices; ++i)
            addPanelDeviceTheFileLacks(registry, uint16_t(7 + i));
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        // The order of the answers follows the order of the windows: the content is chosen first,
        // and only then is the question about the missing devices asked.
        answerer.answer(agree ? QMessageBox::Yes : QMessageBox::No);
        ClockPump pump(f.timers, coordinator());
        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v200.cfg")));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(answerer.pendingAnswers(), 0);
        const QStringList questions = answerer.seenTexts().filter(QStringLiteral("not in the configuration file"));
        QCOMPARE(questions.size(), 1);
        // The line break after the listed text makes sure that it ends the list. With twelve
        // devices the last line is "... and 2 more", as ten names are shown and 12 - 10 = 2 are
        // left.
        QVERIFY2(questions.first().startsWith(QStringLiteral("The device has %1 radio devices").arg(devices))
                     && questions.first().contains(listed + QLatin1Char('\n')),
                 qPrintable(questions.first()));
        // Every device has the same name, so counting it gives the length of the list: 1 for one
        // device, 10 for twelve.
        QCOMPARE(questions.first().count(QStringLiteral("Porch")), qMin(devices, 10));

        // A refusal stops the whole write and not only the deletion: no request is sent even after
        // both delays, and the registry still holds all the devices added above.
        if (!agree) {
            f.timers.advance(2 * Dezizave::tailStepDelayMs);
            SessionFixture::settle(50);
            QCOMPARE(changes(), QList<int>());
            QVERIFY(!coordinator().isLoadingSettings());
            QCOMPARE(registry->getSensorList().size(), devices);
            return;
        }
        QVERIFY(f.waitForRequests(_MenuConfigWriteSensor, 1));
        SessionFixture::settle(50);
        // Slot 7 is deleted before the file's device is written.
        QList<QPair<int, int>> deviceRequests;
        for (const QByteArray &request : f.panel->requests()) {
            const int operation = request.isEmpty() ? -1 : quint8(request.at(0));
            // The slot follows the operation as two bytes, low byte first: 07 00 gives 7 | (0 <<
            // 8) = 7. Requests under three bytes carry no slot and are skipped before those bytes
            // are read.
            if ((operation == _MenuConfigDelRFSensor || operation == _MenuConfigWriteSensor) && request.size() >= 3)
                deviceRequests.append({operation, quint8(request.at(1)) | (quint8(request.at(2)) << 8)});
        }
        // The full list is compared, so the order, the slots and the absence of any further device
        // request are checked together.
        QCOMPARE(deviceRequests, (QList<QPair<int, int>>{{_MenuConfigDelRFSensor, 7}, {_MenuConfigWriteSensor, 3}}));
        f.timers.advance(Dezizave::tailStepDelayMs);
        QVERIFY(f.waitForRequests(_UsbRebootDevice, 1));
        SessionFixture::settle(50);
        QVERIFY(!coordinator().isLoadingSettings());
    }

    void loggedInUserMissingWritesNothing_data()
    {
        // The file column holds either the name of a data file or, for v102_other_users, a marker
        // that the test body turns into a file it builds itself.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("panelUsers");
        // The panel's users were not read: the logged-in user is unknown.
        QTest::newRow("2.0, logged-in user unknown") << "write_v200.cfg" << false;
        // The file's users lack the logged-in user 0.
        QTest::newRow("1.02, not among the file's users") << "v102_other_users" << true;
    }

    void loggedInUserMissingWritesNothing()
    {
        QFETCH(QString, file);
        QFETCH(bool, panelUsers);
        // Uses f.start() and not loggedIn(), because that helper would put an administrator at
        // user 0, the very record the first row has to leave out.
        QVERIFY(f.start());
        if (!panelUsers) {
            QList<ScriptedPanel::Message> records = ScriptedPanel::defaultSettings();
            records.removeLast(); // user 0
            f.panel->setSettings(records);
        }
        QVERIFY(f.logInAndLoad());
        QString path = dataFile(file);
        if (file == QLatin1String("v102_other_users")) {
            QJsonObject content = readObject(dataFile(QStringLiteral("write_v102.cfg")));
            // Replaces the users of the 1.02 file with a single one of id 1. That user is an
            // administrator, so the refusal comes from the missing user 0 and not from a lack of
            // administrators.
            content.insert(QStringLiteral("UserSettings"),
                           QJsonDocument::fromJson(R"({"Users": [{"Id": 1, "Name": "Guest", "IsAdmin": true}]})")
                               .object());
            path = tempFile(QStringLiteral("other_users.cfg"));
            writeObject(path, content);
        }
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        answerer.answer(QMessageBox::Ok);
        coordinator().onLoadSettings(path);
        // The content dialog comes first and the refusal second: the check runs after the content
        // is chosen and before the first write.
        QCOMPARE(answerer.seenTexts().size(), 2);
        QVERIFY2(answerer.seenTexts().last().contains(QLatin1String("logged-in user is missing")),
                 qPrintable(answerer.seenTexts().last()));
        QCOMPARE(answerer.unexpectedCount(), 0);
        f.timers.advance(2 * Dezizave::tailStepDelayMs);
        SessionFixture::settle(50);
        QCOMPARE(changes(), QList<int>());
        QVERIFY(!coordinator().isLoadingSettings());
    }

    void failingStepStopsWithoutRestart()
    {
        QVERIFY(loggedIn());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        ClockPump pump(f.timers, coordinator());
        QSignalSpy reload(f.coordinator.get(), &CoordinatorCore::reloadConfigFile);

        // This file is used because its users step comes some time after the first pass, which
        // leaves a moment to change the logged-in user between the two.
        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v102.cfg")));
        QVERIFY(f.waitForRequests(_MenuConfigWriteGSMSettings, 1));
        SessionFixture::settle(50);
        // The count at the moment before the failure. The writes of the first pass stay in the
        // panel, and the end of the test expects none beyond them.
        const int firstPass = changes().size();
        QVERIFY(coordinator().isLoadingSettings());

        // By the users step the logged-in user is one the file lacks.
        coordinator().setCurrentUser(5);
        // Queued only now, so that a box raised during the first pass could not have used up this
        // answer.
        answerer.answer(QMessageBox::Ok);
        f.timers.advance(Dezizave::usersStepDelayMs);
        // The box comes from a timed step and not from a call the test makes, so the macro keeps
        // the event loop running until the second window has been seen or its time is up.
        QTRY_COMPARE(answerer.seenTexts().size(), 2);
        QVERIFY2(answerer.seenTexts().last().contains(QLatin1String("The device was not restarted")),
                 qPrintable(answerer.seenTexts().last()));
        // The signal still goes out once. The window would answer it by offering a new file, but
        // prepareWriting() cut that connection, so no further window opens here.
        QCOMPARE(reload.count(), 1);
        QVERIFY(!coordinator().isLoadingSettings());
        QVERIFY(!coordinator().getWaitForm()->isVisible());
        // The window works with the panel again.
        QVERIFY(tabsEnabled());

        // Nothing more: no user deleted or written, no tail step, no restart.
        f.timers.advance(2 * Dezizave::tailStepDelayMs);
        SessionFixture::settle(50);
        QCOMPARE(changes().size(), firstPass);
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void hiddenWaitWindowEndsWithoutRestart()
    {
        QVERIFY(loggedIn());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        ClockPump pump(f.timers, coordinator());
        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v200.cfg")));
        QVERIFY(coordinator().isLoadingSettings());
        // A failed automatic login hides the wait window meanwhile.
        coordinator().getWaitForm()->hide();
        // The tail step still runs with the wait window hidden and writes its sections, which the
        // wait for the Ethernet settings confirms; only the restart is left out.
        f.timers.advance(Dezizave::tailStepDelayMs);
        QVERIFY(f.waitForRequests(_MenuConfigWriteEthSettings, 1));
        SessionFixture::settle(50);
        QCOMPARE(f.panel->requestCount(_UsbRebootDevice), 0);
        // The writing has to end although no restart is sent; a flag left on would make the
        // coordinator seem to be writing from then on.
        QVERIFY(!coordinator().isLoadingSettings());
    }

    void panelLostWhileWriting()
    {
        QVERIFY(loggedIn());
        prepareWriting();
        ModalAnswerer answerer;
        answerer.answer(QStringLiteral("Apply"));
        ClockPump pump(f.timers, coordinator());
        coordinator().onLoadSettings(dataFile(QStringLiteral("write_v200.cfg")));
        QVERIFY(coordinator().isLoadingSettings());
        // The user is told once that the file was only partly written.
        answerer.answer(QMessageBox::Ok);
        // Unplugged after the first pass and before the tail step, so one part of the file has
        // been sent and the other is still waiting for its timer.
        f.panel->panel()->unplug();
        // The loss of the panel is noticed through the event loop, so the test waits for it
        // instead of checking at once.
        QTRY_VERIFY(!coordinator().isReady());
        // The writing ends with the panel: the tail step writes nothing and
        // restarts nothing.
        QVERIFY(!coordinator().isLoadingSettings());
        // Moves past the moment at which the tail step was due, to show that it does nothing once
        // the panel is gone.
        f.timers.advance(Dezizave::tailStepDelayMs);
        SessionFixture::settle(50);
        QVERIFY(!coordinator().getWaitForm()->isVisible());
        QCOMPARE(f.panel->requestCount(_MenuConfigWriteEthSettings), 0);
        QCOMPARE(f.panel->requestCount(_UsbRebootDevice), 0);
        QCOMPARE(answerer.unexpectedCount(), 0);
        // The content dialog and one message. The count is taken after the clock has moved, so a
        // second message from the tail step would show here.
        QCOMPARE(answerer.seenTexts().size(), 2);
        QVERIFY2(answerer.seenTexts().last().contains(QLatin1String("only partly written")),
                 qPrintable(answerer.seenTexts().last()));
    }

    // --- Viewing ---

    void viewOneFileWhenNotReady()
    {
        // Started without a login: the coordinator is not ready, so the file opens straight away.
        // viewWhileReady() covers the case in which the user is asked first.
        QVERIFY(f.start());
        QSignalSpy connected(f.coordinator.get(), &CoordinatorCore::connected);
        const QString path = dataFile(QStringLiteral("view_v200.cfg"));
        f.panel->clearRequests();

        coordinator().viewConfigFile({path});
        QVERIFY(coordinator().isViewingMode());
        QVERIFY(coordinator().isReady());
        // Viewing announces itself with the same signals as work with a panel, each of them
        // exactly once; a repeated signal would set up the window twice.
        QCOMPARE(f.readySpy->count(), 1);
        QCOMPARE(f.loginSpy->count(), 1);
        QCOMPARE(connected.count(), 1);
        QCOMPARE(coordinator().getConfigFile().getFileNameWithPath(), path);
        // The file's edition and modification, versions 1.0.
        QCOMPARE(coordinator().compatProxy().currentIsp(), LTE);
        QCOMPARE(coordinator().compatProxy().modification(), 5);
        // 256 is 0x0100, which is version 1.0 with the major number in the high byte and the minor
        // number in the low one.
        QCOMPARE(coordinator().compatProxy().softVersion(), 256);
        QVERIFY(coordinator().isVersion101());
        // Sections of the first pass and of the tail step.
        QCOMPARE(coordinator().objectSettings()->nameSettings(), QStringLiteral("Warehouse"));
        // Read without any move of the clock: when a file is viewed, the sections that a write
        // leaves to the tail step are in place as soon as viewConfigFile() returns.
        QCOMPARE(coordinator().ethernetSettings()->getServerName(), QStringLiteral("viewed"));
        // Tabs open, without Journal, Update and Debug tools.
        QVERIFY(tabsEnabled());
        const QStringList tabs = tabTexts();
        QVERIFY2(!tabs.contains(QStringLiteral("Journal")) && !tabs.contains(QStringLiteral("Update"))
                     && !tabs.contains(QStringLiteral("Debug tools")),
                 qPrintable(tabs.join(QLatin1Char(','))));
        // Nothing reached the panel.
        SessionFixture::settle(50);
        QCOMPARE(changes(), QList<int>());
    }

    // A viewed file's devices with a fault are not shown, and the user is
    // told why; the rest of the file is shown.
    void viewFileWithDeviceFault_data()
    {
        QTest::addColumn<QByteArray>("sensors");
        QTest::addColumn<QString>("fault"); // empty: no box
        QTest::newRow("sound") << QByteArray(R"([{"id": 3, "bType": 5, "dwSerial": 11, "Partition": 1}])")
                               << QString();
        // Both entries claim slot 3, and the fault is put on the second, Sensors[1], since the
        // first was fine when it was read.
        QTest::newRow("slot taken twice")
            << QByteArray(R"([{"id": 3, "bType": 5, "dwSerial": 11}, {"id": 3, "bType": 5, "dwSerial": 12}])")
            << "Sensors[1]/id";
    }
    void viewFileWithDeviceFault()
    {
        QFETCH(QByteArray, sensors);
        QFETCH(QString, fault);
        QVERIFY(f.start());
        QJsonObject content = readObject(dataFile(QStringLiteral("view_v200.cfg")));
        content.insert(QStringLiteral("Sensors"), QJsonDocument::fromJson(sensors).array());
        const QString path = tempFile(QStringLiteral("view_devices.cfg"));
        writeObject(path, content);
        f.panel->clearRequests();

        ModalAnswerer answerer;
        // The sound row queues no answer, so a box there would be counted as unexpected.
        if (!fault.isEmpty())
            answerer.answer(QMessageBox::Ok);
        coordinator().viewConfigFile({path});
        QVERIFY(coordinator().isViewingMode());
        QCOMPARE(coordinator().objectSettings()->nameSettings(), QStringLiteral("Warehouse"));
        QCOMPARE(answerer.unexpectedCount(), 0);
        PartitionModel *registry = coordinator().partitionModel();
        QVERIFY(registry);
        if (fault.isEmpty()) {
            QVERIFY(answerer.seenTexts().isEmpty());
            QVERIFY(registry->sensor(3));
        } else {
            QCOMPARE(answerer.seenTexts().size(), 1);
            QVERIFY2(answerer.seenTexts().first().contains(fault), qPrintable(answerer.seenTexts().first()));
            // One fault keeps out the whole list, including the first entry, which has no fault of
            // its own. The object name checked above shows that the other sections were still
            // taken over.
            QVERIFY(registry->getSensorList().isEmpty());
        }
        SessionFixture::settle(50);
        QCOMPARE(changes(), QList<int>());
    }

    // Viewing a 2.0 file without keys, directions and Ethernet settings
    // completes like any other.
    void viewFileWithoutTailSections()
    {
        QVERIFY(f.start());
        coordinator().viewConfigFile({dataFile(QStringLiteral("view_v200_notail.cfg"))});
        QVERIFY(coordinator().isViewingMode());
        QVERIFY(coordinator().isReady());
        // Ready must come exactly once even though no section is left for the tail; a completion
        // that hung on one of those sections would never arrive.
        QCOMPARE(f.readySpy->count(), 1);
        QVERIFY(tabsEnabled());
        QCOMPARE(coordinator().objectSettings()->nameSettings(), QStringLiteral("No tail"));
    }

    // A viewed file changes only on the user's edit: an unnamed partition
    // shows its default name, and neither the name nor anything else is
    // written back on its own.
    void viewedFileIsNotRewrittenWithoutAnEdit()
    {
        QVERIFY(f.start());
        QJsonObject content = readObject(QStringLiteral(MORVANE_SOURCE_DIR "/examples/kestrin-gsm.cfg"));
        QJsonArray partitions = content.value(QStringLiteral("Partition")).toArray();
        QJsonObject sixth = partitions.at(6).toObject();
        // The array is indexed by position while the model is asked by id further down. This check
        // makes sure that position 6 does hold the partition with id 6 before its name is cleared.
        QCOMPARE(sixth.value(QStringLiteral("id")).toInt(), 6);
        sixth.insert(QStringLiteral("name"), QString());
        // QJsonArray and QJsonObject hand out copies, so the changed partition has to be put back
        // into the array and the array back into the content.
        partitions.replace(6, sixth);
        content.insert(QStringLiteral("Partition"), partitions);
        const QString path = tempFile(QStringLiteral("site.cfg"));
        // Compact, unlike what the program writes: any rewrite shows.
        const QByteArray text = QJsonDocument(content).toJson(QJsonDocument::Compact);
        writeText(path, text);
        // Readable by all, unlike what the program writes.
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QFileDevice::Permissions mode = QFile::permissions(path);
        f.panel->clearRequests();

        ModalAnswerer answerer;
        coordinator().viewConfigFile({path});
        QVERIFY(coordinator().isViewingMode());
        QCOMPARE(coordinator().partitionModel()->partition(6)->name(), QStringLiteral("Partition # 06"));
        // Default names are given some time after loading; prepareWriting() allows 2000 ms for
        // that. 5000 ms go past it, so a write caused by the naming would have happened by now.
        f.timers.advance(5000);
        SessionFixture::settle(50);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte by byte and not as JSON, because a rewrite with the same content but other
        // spacing must fail too.
        QCOMPARE(file.readAll(), text);
        QCOMPARE(QFile::permissions(path), mode);
        QCOMPARE(changes(), QList<int>());
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    // An edit that cannot reach the viewed file is reported, with the reason.
    void failedWriteOfTheViewedFileIsReported()
    {
        QVERIFY(f.start());
        // A directory of its own and not the shared one, because this test removes it halfway
        // through.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("site.cfg"));
        QVERIFY(QFile::copy(dataFile(QStringLiteral("view_v200.cfg")), path));
        coordinator().viewConfigFile({path});
        QVERIFY(coordinator().isViewingMode());
        // The file's folder is gone by the time of the edit.
        QVERIFY(folder.remove());

        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        // While a file is viewed, saving the settings writes into that file. Its folder no longer
        // exists, so the write fails and the box must appear.
        coordinator().objectSettings()->saveSettings();
        QCOMPARE(answerer.seenTexts().size(), 1);
        const QString text = answerer.seenTexts().first();
        // Only the fixed beginning is compared, since the reason after it comes from the system
        // and differs between platforms.
        QVERIFY2(text.startsWith(QStringLiteral("The change could not be saved to the configuration file.\n"
                                                "The file cannot be written: ")),
                 qPrintable(text));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }

    void viewOldGenerationRefused_data()
    {
        // The link column is the text expected inside the message's HTML, so an ampersand in the
        // address appears there in its escaped form. Addresses with a scheme other than that of a
        // web page are replaced by the default page.
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("link");
        QTest::newRow("default page") << QString() << Dezizave::DefaultDownloadPage;
        QTest::newRow("page of the setting") << "https://downloads.example.org/kestrin?v=1&x=2"
                                             << "https://downloads.example.org/kestrin?v=1&amp;x=2";
        QTest::newRow("script instead of a page") << "javascript:alert(1)" << Dezizave::DefaultDownloadPage;
        QTest::newRow("other scheme") << "file:///etc/passwd" << Dezizave::DefaultDownloadPage;
    }

    void viewOldGenerationRefused()
    {
        QFETCH(QString, setting);
        QFETCH(QString, link);
        QVERIFY(f.start());
        // Stored before the file is opened, because the message with the link is built during that
        // call. The row without a setting leaves the key untouched and so tests the default.
        if (!setting.isEmpty())
            TemporarySettings::settings().setValue(Dezizave::DownloadPageKey, setting);
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        coordinator().viewConfigFile({dataFile(QStringLiteral("view_old.cfg"))});
        QCOMPARE(answerer.seenTexts().size(), 1);
        const QString text = answerer.seenTexts().first();
        QVERIFY2(text.contains(QLatin1String("outdated format")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("<a href=\"%1\">Download.</a>").arg(link)), qPrintable(text));
        QVERIFY(!coordinator().isViewingMode());
        QVERIFY(!coordinator().isReady());
        // The refused file must leave no content behind, or the coordinator would hold a
        // configuration while it is neither viewing nor ready.
        QVERIFY(coordinator().getConfigFile().getAllConfig().isEmpty());
    }

    void viewWhileReady_data()
    {
        // The answer is the text of the button to press; the row without one closes the window
        // instead and expects the same outcome as Cancel. At most one of the last two columns is
        // true, as a file opens either here or in a new instance.
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("viewsNewFile");
        QTest::addColumn<bool>("newInstance");

        const QString here = QStringLiteral("In the current window");
        const QString there = QStringLiteral("In a new window");
        const QString cancel = QStringLiteral("Cancel");
        QTest::newRow("viewing, current window") << false << here << true << false;
        QTest::newRow("viewing, new window") << false << there << false << true;
        QTest::newRow("viewing, cancel") << false << cancel << false << false;
        QTest::newRow("viewing, closed") << false << QString() << false << false;
        QTest::newRow("logged in, current window") << true << here << true << false;
        QTest::newRow("logged in, new window") << true << there << false << true;
        QTest::newRow("logged in, cancel") << true << cancel << false << false;
    }

    void viewWhileReady()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, answer);
        QFETCH(bool, viewsNewFile);
        QFETCH(bool, newInstance);

        // The two files give the object different names, "No tail" and "Warehouse", so the name
        // shown tells which of them is loaded.
        const QString first = dataFile(QStringLiteral("view_v200_notail.cfg"));
        const QString second = dataFile(QStringLiteral("view_v200.cfg"));
        QVERIFY(f.start());
        if (loggedIn)
            QVERIFY(f.logInAndLoad());
        else
            coordinator().viewConfigFile({first});
        QVERIFY(coordinator().isReady());
        // Taken before the question, so that the branch that keeps the viewed file can show that
        // the second file did not replace or alter its content.
        const QJsonObject before = coordinator().getConfigFile().getAllConfig();
        recordStarts();
        SessionFixture::settle();
        f.panel->clearRequests();

        ModalAnswerer answerer;
        if (answer.isEmpty())
            answerer.answer([](QWidget *w) { w->close(); });
        else
            answerer.answer(answer);
        coordinator().viewConfigFile({second});
        QCOMPARE(answerer.seenTexts(), QStringList{QStringLiteral("Viewing cofiguration file")});
        QCOMPARE(answerer.unexpectedCount(), 0);

        QCOMPARE(started.size(), newInstance ? 1 : 0);
        if (newInstance) {
            // A new instance is the same program again, with the path of the file as its only
            // argument.
            QCOMPARE(started.first().first, QCoreApplication::applicationFilePath());
            QCOMPARE(started.first().second, QStringList{second});
        }
        // A file viewed is never written into the panel.
        SessionFixture::settle(50);
        QCOMPARE(changes(), QList<int>());
        if (viewsNewFile) {
            QVERIFY(coordinator().isViewingMode());
            QVERIFY(coordinator().isReady());
            QCOMPARE(coordinator().getConfigFile().getFileNameWithPath(), second);
            QCOMPARE(coordinator().objectSettings()->nameSettings(), QStringLiteral("Warehouse"));
            // Changing from the panel to a file ends the user's session in this window: the
            // current user goes from 0 back to -1.
            QCOMPARE(coordinator().currentUser(), -1);
        } else if (loggedIn) {
            // Still working with the panel; a file opened for the question
            // is not kept.
            QVERIFY(!coordinator().isViewingMode());
            QVERIFY(coordinator().isReady());
            QCOMPARE(coordinator().currentUser(), 0);
            QVERIFY(coordinator().getConfigFile().getAllConfig().isEmpty());
        } else {
            // The viewed file stays open and unchanged.
            QVERIFY(coordinator().isViewingMode());
            QCOMPARE(coordinator().getConfigFile().getFileNameWithPath(), first);
            QCOMPARE(coordinator().getConfigFile().getAllConfig(), before);
        }
    }

    void viewTwoFiles_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("not working with a panel") << false;
        QTest::newRow("working with a panel") << true;
    }

    void viewTwoFiles()
    {
        QFETCH(bool, loggedIn);
        const QString first = dataFile(QStringLiteral("view_v200.cfg"));
        const QString second = dataFile(QStringLiteral("view_v200_notail.cfg"));
        QVERIFY(f.start());
        if (loggedIn)
            QVERIFY(f.logInAndLoad());
        recordStarts();
        ModalAnswerer answerer;
        // No answer is queued: with more than one file the user is not asked. Without a panel
        // session the first file opens here and the other in a new instance; with one, both go to
        // new instances and this window stays with the panel.
        coordinator().viewConfigFile({first, second});
        QCOMPARE(answerer.unexpectedCount(), 0);
        QStringList arguments;
        for (const auto &start : qAsConst(started)) {
            QCOMPARE(start.first, QCoreApplication::applicationFilePath());
            // Each file gets an instance of its own, so every start must carry exactly one path.
            QCOMPARE(start.second.size(), 1);
            arguments << start.second.first();
        }
        if (loggedIn) {
            QCOMPARE(arguments, (QStringList{first, second}));
            QVERIFY(!coordinator().isViewingMode());
            QCOMPARE(coordinator().currentUser(), 0);
        } else {
            QCOMPARE(arguments, QStringList{second});
            QVERIFY(coordinator().isViewingMode());
            QCOMPARE(coordinator().getConfigFile().getFileNameWithPath(), first);
        }
    }

    void setConfigFilePathRefusesUnreadableFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "missing.cfg" << QByteArray() << "Failed to open the file.";
        QTest::newRow("bad JSON") << "bad.cfg" << QByteArray("{\"Version\": ")
                                  << "The configuration file contains errors in Json format.";
    }

    void setConfigFilePathRefusesUnreadableFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        QVERIFY(f.start());
        const QString viewed = dataFile(QStringLiteral("view_v200.cfg"));
        coordinator().viewConfigFile({viewed});
        const QJsonObject before = coordinator().getConfigFile().getAllConfig();
        const QString path = tempFile(name);
        // The row without a text writes nothing, so its path names a file that does not exist.
        if (!text.isEmpty())
            writeText(path, text);

        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        // A file that cannot be used must not displace the one on view: after the refusal, the
        // path, the content and the viewing mode are all as before.
        QVERIFY(!coordinator().setConfigFilePath(path));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY2(answerer.seenTexts().first().startsWith(message), qPrintable(answerer.seenTexts().first()));
        QCOMPARE(answerer.unexpectedCount(), 0);
        QCOMPARE(coordinator().getConfigFile().getFileNameWithPath(), viewed);
        QCOMPARE(coordinator().getConfigFile().getAllConfig(), before);
        QVERIFY(coordinator().isViewingMode());
    }

    // A file named on the command line is opened before the window exists
    // and shown once the coordinator starts.
    void commandLineFileShownAtStart()
    {
        bool opened = false;
        // f.create() runs the callback once the coordinator exists and before the window does,
        // which is why f.start() is not used here. The result goes out through a variable, because
        // QVERIFY inside the lambda would leave only the lambda.
        f.create([&opened](TestDezizave &c) {
            opened = c.setConfigFilePath(dataFile(QStringLiteral("view_v200.cfg")));
            if (opened)
                c.toViewingMode(true);
        });
        QVERIFY(opened);
        // Ready is announced once although the file was opened before anyone could show it.
        QCOMPARE(f.readySpy->count(), 1);
        QVERIFY(coordinator().isViewingMode());
        QCOMPARE(coordinator().objectSettings()->nameSettings(), QStringLiteral("Warehouse"));
        QVERIFY(tabsEnabled());
    }

    void newInstanceGetsThePathOnly_data()
    {
        // An absolute path goes on unchanged, while others are made absolute against the working
        // directory. This also keeps a file called -platform from being taken for an option, as
        // the argument no longer starts with a dash.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("argument");
        QTest::newRow("absolute") << "/data/a b.cfg" << "/data/a b.cfg";
        QTest::newRow("relative") << "files/x.cfg" << QDir::current().absoluteFilePath(QStringLiteral("files/x.cfg"));
        QTest::newRow("like an option") << "-platform" << QDir::current().absoluteFilePath(QStringLiteral("-platform"));
        // Spaces and shell characters stay as they are: the path is one entry of an argument list
        // and no shell takes it apart.
        QTest::newRow("shell characters") << "/tmp/$(touch x);y.cfg" << "/tmp/$(touch x);y.cfg";
    }

    void newInstanceGetsThePathOnly()
    {
        QFETCH(QString, path);
        QFETCH(QString, argument);
        QVERIFY(f.start());
        recordStarts();
        coordinator().ctreateNewProcess(path);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().first, QCoreApplication::applicationFilePath());
        // The whole list is compared, so an added option or a path split at its space would fail.
        QCOMPARE(started.first().second, QStringList{argument});
    }

    void newInstanceNotStartedIsReported()
    {
        QVERIFY(f.start());
        // Stands for a system that cannot start the program. The coordinator must then tell the
        // user which file was not opened, hence the search for the path in the message.
        coordinator().setProcessStarter([](const QString &, const QStringList &) { return false; });
        ModalAnswerer answerer;
        answerer.answer(QMessageBox::Ok);
        coordinator().ctreateNewProcess(QStringLiteral("/data/x.cfg"));
        QCOMPARE(answerer.seenTexts().size(), 1);
        QVERIFY(answerer.seenTexts().first().contains(QLatin1String("/data/x.cfg")));
        QCOMPARE(answerer.unexpectedCount(), 0);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it. Without that include the class would have no meta-object, through
// which Qt Test finds the test functions.
MORVANE_TEST_MAIN(TestCoordinatorConfig)
#include "tst_coordinatorconfig.moc"
