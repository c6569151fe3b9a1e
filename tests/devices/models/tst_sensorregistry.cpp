/*
 * Drives a Sensor held by a PartitionModel through a recording panel session: tests push records
 * in as received panel messages, then check the device's state, the questions it raised and the
 * messages it sent. init() builds session, dialogs and model in that order for each test and each
 * data row, and cleanup() takes them down in reverse, because the later objects refer to the
 * earlier ones. m_panel->sent gathers outgoing traffic, so tests that count writes clear it after
 * enrolling. Questions arrive in QuestionDialogs, which declines unless a test sets its answer.
 */
#include "devicedialogs.h"
#include "logcapture.h"
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "sensor.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

namespace {

// The session's device dialogs with an injected answer to the energy-saving
// question; the other dialogs are not opened here.
class QuestionDialogs : public DeviceDialogs
{
public:
    // Keeps a reference, so the session must outlive this object; cleanup() destroys the dialogs
    // before m_panel for that reason.
    explicit QuestionDialogs(PanelSession &session) : m_session(session) {}

    // One entry per question, as "title|text", so a single comparison checks both the wording and
    // how many were asked.
    QStringList questions;
    bool answer = false;
    // The session's skip flag as it stood while the question was open. It is sampled inside the
    // call because energySavingQuestion() expects the flag to be down again once the call returns.
    bool skipWhileAsked = false;

    bool confirmEnergySaving(const QString &title, const QString &text) override
    {
        questions << title + QLatin1Char('|') + text;
        skipWhileAsked = m_session.isSkipDialog();
        return answer;
    }
    void setRetranslatorfordevicewidget(unsigned char) override {}
    void setSubscriptionFoltotoBrovaWidget(Sensor &, sensors_t) override {}
    void setBrovaValvesServiceTime(Sensor &, s_Quella_Brova_date) override {}
    // Hands the given values back, so a caller sees them unchanged.
    s_SetBrovaCounterValue setBrovaCountersValues(unsigned char, const s_ExtMemDataSensor &,
                                                  s_SetBrovaCounterValue values, double, const QString &,
                                                  const QString &) override
    {
        return values;
    }
    s_SetTemvoCounterValue setTemvoCountersValues(int, s_SetTemvoCounterValue values, uint32_t, uint32_t, uint32_t,
                                                  e_TemvoSensConfig) override
    {
        return values;
    }

private:
    PanelSession &m_session;
};

} // namespace

// A radio device among its partitions: the armed state it follows, moves
// with the energy-saving question, locked partitions, the set point of
// regulated outputs and edits in viewing mode.
class TestSensorRegistry : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    // The session also holds a raw pointer to this object, which cleanup() clears before the
    // object is destroyed.
    std::unique_ptr<QuestionDialogs> m_dialogs;
    std::unique_ptr<PartitionModel> m_model;

    PartitionModel &model() { return *m_model; }
    PanelSession &session() { return *m_panel->session(); }

    // Replaces the model with one built in the given mode. Devices live in the model, so a test
    // that needs another mode calls this before enrol().
    void makeModel(bool viewing)
    {
        // Assigning the new model directly would construct it while the old one still exists,
        // leaving two models on one session for a moment.
        m_model.reset();
        session().setViewingMode(viewing);
        m_model = std::make_unique<PartitionModel>(&session());
    }

    // A device as the panel reports it.
    Sensor::SPtr enrol(uint8_t id, const s_FullSensorData &full)
    {
        // The message is handled by the current model, which must exist by now; the device is then
        // looked up there under the same id.
        m_panel->receive(_MenuDataReadFullSensorData, id, full);
        return model().sensor(id);
    }

    // Reports a partition's status as the panel would. Configuration is allowed by default, so a
    // test that cares just about arming does not lock the partition by accident.
    void setPartitionState(uint8_t partition, e_p_event security, uint8_t configAllowed = 1)
    {
        s_PartitionStatus status{};
        status.SecurityState = security;
        status.ConfigAllowed = configAllowed;
        m_panel->receive(_MenuDataReadStatusPartition, partition, status);
    }

    // An infrared detector with energy saving on.
    static s_FullSensorData savingDetector(uint8_t partition)
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_VAROK, partition);
        full.data.Settings.PrivateSettings.VAROK.devSett.EnergySaveMode = 1;
        // The checksum is computed over the finished record, so every edit of full has to come
        // before this line.
        full.crc32 = records::computedTrailingCrc(full);
        return full;
    }

private slots:
    void initTestCase() { ensureLogger(); }
    // Qt Test runs this before each test function and each data row, so no answer, skip flag or
    // sent message carries over.
    void init()
    {
        m_panel = std::make_unique<RecordingSession>();
        m_dialogs = std::make_unique<QuestionDialogs>(session());
        session().setDeviceDialogs(m_dialogs.get());
        makeModel(false);
    }
    void cleanup()
    {
        m_model.reset();
        // The session must let go of the raw pointer before the dialogs are destroyed on the next
        // line.
        session().setDeviceDialogs(nullptr);
        m_dialogs.reset();
        m_panel.reset();
    }

    void armedStateFollowsThePartition_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<Sensor::PartitionState>("expected");
        QTest::newRow("no event") << int(P_EVENT_NONE) << Sensor::NotTaken;
        QTest::newRow("disarmed") << int(P_EVENT_TAKEOFF) << Sensor::NotTaken;
        QTest::newRow("armed") << int(P_EVENT_TAKEON) << Sensor::TakeOn;
        // A failed arming still reads as armed; of the states listed here, just "no event" and
        // "disarmed" give NotTaken.
        QTest::newRow("arming failed") << int(P_EVENT_NOT_TAKE) << Sensor::TakeOn;
    }
    void armedStateFollowsThePartition()
    {
        QFETCH(int, state);
        QFETCH(Sensor::PartitionState, expected);
        const Sensor::SPtr s = enrol(3, testRecords::fullSensor(RFDEV_KALVO, 2));
        // The spy starts after enrolment, so the single signal counted below comes from the status
        // message alone.
        QSignalSpy status(s.data(), &Sensor::statusUpdated);
        setPartitionState(2, e_p_event(state));
        QCOMPARE(s->partitionState(), expected);
        QCOMPARE(status.count(), 1);
        setPartitionState(5, P_EVENT_TAKEON); // another partition
        QCOMPARE(status.count(), 1);
    }

    // A device naming no partition follows the last one: its record keeps
    // its number, the registry lists it in no partition, nothing is sent or
    // asked, and the log says so.
    void creationSendsAndAsksNothing()
    {
        // Capture has to begin before enrolment, since the message checked below is logged during
        // it.
        LogCapture log;
        const Sensor::SPtr s = enrol(7, savingDetector(40));
        QVERIFY(s);
        QCOMPARE(int(s->partition()), 40);
        QVERIFY(!model().partition(16)->sensors().contains(s));
        QVERIFY(m_panel->sent.isEmpty());
        QVERIFY(m_dialogs->questions.isEmpty());
        QVERIFY(log.containsPart(QStringLiteral("partition 40 of device 7 does not exist; the last partition 16")));
        // Arming partition 16 reaches the device although its record still says 40, and although
        // partition 16 does not list it.
        setPartitionState(16, P_EVENT_TAKEON);
        QCOMPARE(s->partitionState(), Sensor::TakeOn);
        setPartitionState(16, P_EVENT_TAKEOFF);
        QCOMPARE(s->partitionState(), Sensor::NotTaken);
        QVERIFY(m_panel->sent.isEmpty());
    }

    // The test sets the work interval to 30, so the delays 30 and 45 are long enough and 10 is too
    // short. A question is due when the delay is too short, switched off, or both.
    void energySavingQuestion_data()
    {
        QTest::addColumn<int>("takeDelay");
        QTest::addColumn<bool>("delayOn");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("delayAfter");
        QTest::addColumn<bool>("delayOnAfter");
        // Ends in a newline, and the suffixes below begin with another, so a blank line separates
        // the question from its consequence.
        const QString doYou = QStringLiteral("Do you really want to enable energy saving mode?\n");
        const QString tooShort = QStringLiteral("Take delay less than work interval. For correct device work need "
                                                "install take delay bigger or equal work interval.\n")
                                 + doYou;
        // A delay equal to the interval counts as long enough: 30 against 30 asks nothing and
        // returns true.
        QTest::newRow("delay long enough and on") << 30 << true << false << QString() << true << 30 << true;
        // Yes turns the delay on but keeps 45, which already covers the interval.
        QTest::newRow("delay off, yes") << 45 << false << true
                                        << doYou + QStringLiteral("\nTake delay will be turned on.") << true << 45
                                        << true;
        QTest::newRow("delay off, no") << 45 << false << false
                                       << doYou + QStringLiteral("\nTake delay will be turned on.") << false << 45
                                       << false;
        // The delay is raised from 10 to the interval, 30. It was already on, so the text carries
        // no suffix about turning it on.
        QTest::newRow("too short, on, yes") << 10 << true << true << tooShort << true << 30 << true;
        QTest::newRow("too short, off, yes")
            << 10 << false << true
            << tooShort + QStringLiteral("\nTake delay will be turned on and its value will be increased.") << true
            << 30 << true;
        QTest::newRow("too short, off, no")
            << 10 << false << false
            << tooShort + QStringLiteral("\nTake delay will be turned on and its value will be increased.") << false
            << 10 << false;
    }
    // Calls the confirmation directly, without a move, so its return value and its effect on the
    // delay can be checked apart from what moveToPartition() does with them.
    void energySavingQuestion()
    {
        QFETCH(int, takeDelay);
        QFETCH(bool, delayOn);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(bool, result);
        QFETCH(int, delayAfter);
        QFETCH(bool, delayOnAfter);
        session().setWorkInterval(30);
        session().setTakeDelay(quint16(takeDelay));
        model().partition(2)->setTakeDelayEnabled(delayOn);
        const Sensor::SPtr s = enrol(1, savingDetector(2));
        // Drops whatever the setup above sent, so the write counts below belong to the
        // confirmation.
        m_panel->sent.clear();
        m_dialogs->answer = answer;

        QCOMPARE(s->confirmEnergySavingMode(), result);
        QCOMPARE(m_dialogs->questions, question.isEmpty() ? QStringList() : QStringList{QStringLiteral("Take delay|") + question});
        if (!question.isEmpty())
            QVERIFY(m_dialogs->skipWhileAsked);
        // The flag must be down afterwards whether or not a question was asked; left up, it would
        // suppress later questions, as moveAsksOnlyWhereItMay() shows.
        QVERIFY(!session().isSkipDialog());
        QCOMPARE(int(session().getTakeDelay()), delayAfter);
        QCOMPARE(model().partition(2)->takeDelayEnabled(), delayOnAfter);
        // Yes writes the partition; No changes nothing.
        const int partitionWrites = (!question.isEmpty() && answer) ? 1 : 0;
        // One partition write is expected even when both the delay's value and its switch change,
        // as in "too short, off, yes".
        QCOMPARE(m_panel->withOperation(_MenuConfigWritePartition).size(), partitionWrites);
        // The confirmation leaves the device's record alone, even on No; switching energy saving
        // off is the work of the move that asked.
        QVERIFY(m_panel->withOperation(_MenuConfigWriteSensor).isEmpty());
    }

    // Declining switches energy saving off and writes that before the move.
    void declinedEnergySavingGoesOffBeforeTheMove()
    {
        session().setWorkInterval(30);
        // 60 is long enough for the interval of 30, so the question comes from the target
        // partition's delay being off. The dialogs' default answer declines it.
        session().setTakeDelay(60);
        const Sensor::SPtr s = enrol(1, savingDetector(2));
        m_panel->sent.clear();
        s->moveToPartition(3);
        QCOMPARE(m_dialogs->questions.size(), 1);
        const QList<QByteArray> writes = m_panel->withOperation(_MenuConfigWriteSensor);
        QCOMPARE(writes.size(), 2);
        const QByteArray first = RecordingSession::payload(writes.at(0));
        const QByteArray second = RecordingSession::payload(writes.at(1));
        // Fixed offsets into the write's payload: byte 120 holds the energy-saving mode and byte
        // 96 the partition. A change to the record's layout must be followed here.
        QCOMPARE(int(uint8_t(first.at(120))), 0);  // energy saving off
        QCOMPARE(int(uint8_t(first.at(96))), 2);   // still in partition 2
        QCOMPARE(int(uint8_t(second.at(96))), 3);
        QCOMPARE(int(s->energySaveMode()), 0);
        QCOMPARE(int(s->partition()), 3);
    }

    // The question concerns the take delay of the partition the device goes
    // to.
    void questionConcernsTheTargetPartition()
    {
        session().setWorkInterval(30);
        session().setTakeDelay(60);
        // With 60 against 30 and the delay on, partition 3 gives no reason to ask. Had the move
        // looked at partition 2, where the delay is off, a question would appear.
        model().partition(3)->setTakeDelayEnabled(true);
        const Sensor::SPtr s = enrol(1, savingDetector(2)); // partition 2: take delay off
        m_panel->sent.clear();
        s->moveToPartition(3);
        QVERIFY(m_dialogs->questions.isEmpty());
        QCOMPARE(m_panel->withOperation(_MenuConfigWriteSensor).size(), 1);
        QCOMPARE(int(s->energySaveMode()), 1);
        m_dialogs->answer = true;
        s->moveToPartition(4);
        QCOMPARE(m_dialogs->questions.size(), 1);
        // Yes changes the partition being entered, 4, and leaves partition 2, where the device
        // started, as it was.
        QVERIFY(model().partition(4)->takeDelayEnabled());
        QVERIFY(!model().partition(2)->takeDelayEnabled());
    }

    // A move asks about energy saving while the device's energy-saving row
    // reads on, whatever non-zero value the record holds; the types without
    // such a row always ask. Declined, only the row switches it off.
    void moveAsksWhileEnergySavingMayBeOn_data()
    {
        // The writes column tells the outcomes apart: 2 means energy saving was switched off and
        // then the device moved, 1 means the move alone.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("firstByte"); // byte 0 of the private settings
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("firstByteAfter");
        QTest::newRow("infrared, mode 1") << int(RFDEV_VAROK) << 1 << true << 2 << 0;
        QTest::newRow("infrared, mode 2") << int(RFDEV_VAROK) << 2 << true << 2 << 0;
        QTest::newRow("infrared, off") << int(RFDEV_VAROK) << 0 << false << 1 << 0;
        // For this type the row is bit 0x08. The next row sets the three bits below it, 0x07,
        // which must neither raise the question nor be changed by the move.
        QTest::newRow("tilt detector, bit on") << int(RFDEV_ROLVEK) << 0x08 << true << 2 << 0;
        QTest::newRow("tilt detector, other bits") << int(RFDEV_ROLVEK) << 0x07 << false << 1 << 0x07;
        // Asked even at zero. With no row to switch off, declining leaves the byte alone and just
        // the move is written.
        QTest::newRow("type 17, zero") << int(RFDEV_TYPE_17) << 0 << true << 1 << 0;
        QTest::newRow("type 33, one") << int(RFDEV_TYPE_33) << 1 << true << 1 << 1;
        QTest::newRow("type 52, zero") << int(RFDEV_TYPE_52) << 0 << true << 1 << 0;
        // Byte 0 is 1 here as well, yet nothing is asked: the meaning of the byte depends on the
        // device type.
        QTest::newRow("contact detector: none") << int(RFDEV_KALVO) << 1 << false << 1 << 1;
    }
    void moveAsksWhileEnergySavingMayBeOn()
    {
        QFETCH(int, type);
        QFETCH(int, firstByte);
        QFETCH(bool, asked);
        QFETCH(int, writes);
        QFETCH(int, firstByteAfter);
        session().setWorkInterval(30);
        session().setTakeDelay(60);
        s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 2);
        // Writes the byte without naming a type's own settings, so one test body serves every type
        // in the table. The checksum must follow this edit.
        full.data.Settings.PrivateSettings.not_use_me[0] = uint8_t(firstByte);
        full.crc32 = records::computedTrailingCrc(full);
        const Sensor::SPtr s = enrol(1, full);
        m_panel->sent.clear();
        m_dialogs->answer = false;
        s->moveToPartition(3);
        QCOMPARE(m_dialogs->questions.size(), asked ? 1 : 0);
        const QList<QByteArray> sent = m_panel->withOperation(_MenuConfigWriteSensor);
        QCOMPARE(sent.size(), writes);
        // The last write is the one that carries the new partition, whether or not a switch-off
        // went before it.
        QCOMPARE(int(uint8_t(RecordingSession::payload(sent.last()).at(96))), 3);
        QCOMPARE(int(s->data().sett.PrivateSettings.not_use_me[0]), firstByteAfter);
        QCOMPARE(int(s->partition()), 3);
    }

    // In these rows the move must go ahead unasked, for three separate reasons. The partition's
    // delay is not switched on in the test, so energy saving alone would otherwise be cause to
    // ask.
    void moveAsksOnlyWhereItMay_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<bool>("skip");
        QTest::addColumn<bool>("saving");
        QTest::newRow("energy saving off") << false << false << false;
        QTest::newRow("another question open") << false << true << true;
        QTest::newRow("viewing mode") << true << false << true;
    }
    void moveAsksOnlyWhereItMay()
    {
        QFETCH(bool, viewing);
        QFETCH(bool, skip);
        QFETCH(bool, saving);
        makeModel(viewing);
        const Sensor::SPtr s =
            enrol(1, saving ? savingDetector(2) : testRecords::fullSensor(RFDEV_VAROK, 2));
        // Raised after enrolment, this stands for a question already being open.
        session().setSkipDialog(skip);
        m_panel->sent.clear();
        s->moveToPartition(2);
        QVERIFY(m_dialogs->questions.isEmpty());
        QVERIFY(m_panel->sent.isEmpty()); // the same partition: nothing sent
        s->moveToPartition(4);
        QVERIFY(m_dialogs->questions.isEmpty());
        // A suppressed question does not hold up the move, which is still written once; in viewing
        // mode nothing goes to the panel.
        QCOMPARE(m_panel->withOperation(_MenuConfigWriteSensor).size(), viewing ? 0 : 1);
        // Not asking differs from declining: energy saving stays on, whereas a No would have
        // switched it off.
        QCOMPARE(int(s->energySaveMode()), saving ? 1 : 0);
    }

    void lockedPartition_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<int>("configAllowed");
        QTest::addColumn<bool>("locked");
        QTest::newRow("configuration allowed") << false << 1 << false;
        QTest::newRow("configuration refused") << false << 0 << true;
        // The refusal is the same as in the row above, but viewing mode overrides it and the
        // partition reads as unlocked.
        QTest::newRow("viewing mode") << true << 0 << false;
    }
    void lockedPartition()
    {
        QFETCH(bool, viewing);
        QFETCH(int, configAllowed);
        QFETCH(bool, locked);
        makeModel(viewing);
        const Sensor::SPtr s = enrol(1, testRecords::fullSensor(RFDEV_KALVO, 2));
        setPartitionState(2, P_EVENT_TAKEOFF, uint8_t(configAllowed));
        QCOMPARE(s->lockedPartition(), locked);
    }

    // A record naming a partition the registry lacks: the last partition
    // answers, and the log says so.
    void lockedPartitionOfAMissingPartition()
    {
        const Sensor::SPtr s = enrol(1, testRecords::fullSensor(RFDEV_KALVO, 2));
        s_ExtMemDataSensor record = s->data();
        // Changes the partition in a copy of the device's own data, so the missing partition
        // arrives through updateData() and not at enrolment, as in creationSendsAndAsksNothing().
        record.sett.Common.Partition = 40;
        LogCapture log;
        s->updateData(record);
        // Refusing and then allowing configuration on partition 16 shows that the lock follows its
        // current status and is not fixed when the record arrives.
        setPartitionState(16, P_EVENT_NONE, 0);
        QVERIFY(s->lockedPartition());
        QVERIFY(log.containsPart(QStringLiteral("partition 40 of device 1 does not exist; the last partition 16")));
        setPartitionState(16, P_EVENT_NONE, 1);
        QVERIFY(!s->lockedPartition());
        QVERIFY(m_panel->withOperation(_MenuConfigWriteSensor).isEmpty());
    }

    void lockedPartitionWithoutARegistry()
    {
        const Sensor::SPtr s = enrol(1, testRecords::fullSensor(RFDEV_KALVO, 2));
        // Detaches the model from the session while s keeps the device alive, so the device has no
        // partition to look up and must fall back to unlocked.
        session().forgetDevicePartitions(m_model.get());
        QVERIFY(!s->lockedPartition());
        QVERIFY(s->confirmEnergySavingMode()); // delay long enough, no partition: nothing to ask
        QVERIFY(m_dialogs->questions.isEmpty());
    }

    void valveCommandIsNotSentInViewingMode()
    {
        // The mode is set before the device exists, so both enrolment and the command take place
        // in viewing mode.
        makeModel(true);
        const Sensor::SPtr s = enrol(2, testRecords::fullSensor(RFDEV_BROVA, 2));
        m_panel->sent.clear();
        s->sendBrovaValveControlCmd(0, BrovaValveStateOpen);
        QVERIFY(m_panel->sent.isEmpty());
    }

    // The meter sits at address 5 with references 2150, 4500 and -300, and the output's own set
    // point is 777. Each row states which of them must win for a given meter type, address and
    // mode.
    void setPointOfRegulatedOutputs_data()
    {
        QTest::addColumn<int>("meterType");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reference");
        QTest::newRow("temperature") << 31 << 5 << int(OutModeTempControl) << 2150;
        QTest::newRow("humidity") << 31 << 5 << int(OutModeHumidityControl) << 4500;
        // A negative reference has to come through with its sign intact.
        QTest::newRow("carbon monoxide") << 31 << 5 << int(OutModeCoControl) << -300;
        QTest::newRow("standard events: own") << 31 << 5 << int(OutModeStandardEventsHandle) << 777;
        QTest::newRow("no sensor: own") << 31 << 255 << int(OutModeHumidityControl) << 777;
        // The address and mode would select the humidity reference, but a meter of type 10 does
        // not supply it, so the output's own 777 applies.
        QTest::newRow("climate meter 10: own") << 10 << 5 << int(OutModeHumidityControl) << 777;
        QTest::newRow("empty slot: own") << 31 << 6 << int(OutModeHumidityControl) << 777;
        // 261 is 256 + 5: cut to eight bits it would become 5 and wrongly pick the meter's 4500.
        // Expecting 777 checks that the full 16-bit address is used.
        QTest::newRow("beyond the slots: own") << 31 << 261 << int(OutModeHumidityControl) << 777;
    }
    void setPointOfRegulatedOutputs()
    {
        QFETCH(int, meterType);
        QFETCH(int, address);
        QFETCH(int, mode);
        QFETCH(int, reference);
        s_FullSensorData meter = testRecords::fullSensor(uint8_t(meterType), 1);
        s_Quella_Ruvan_Settings &r = meter.data.Settings.PrivateSettings.RUVAN;
        r.TemperatureRef = 2150;
        r.HumidityRef = 4500;
        r.CORef = -300;
        meter.crc32 = records::computedTrailingCrc(meter);
        // Enrolled before the relay, under id 5, which is the address the rows refer to; slot 6
        // stays empty.
        enrol(5, meter);
        s_FullSensorData relay = testRecords::fullSensor(RFDEV_TISKA, 1, QString(), 99);
        s_OutputModeSett &program = relay.data.Settings.PrivateSettings.TISKA.Out[0];
        program.Mode = e_OutMode(mode);
        program.TempHumidCo.Ref = 777;
        program.TempHumidCo.RefSensAddr = uint16_t(address);
        // Ends the program list after the first entry, which is why "outs" holds one element
        // below.
        relay.data.Settings.PrivateSettings.TISKA.Out[1].Mode = OutModeEnd;
        relay.crc32 = records::computedTrailingCrc(relay);
        const Sensor::SPtr s = enrol(8, relay);
        // The set point is checked on two paths, the direct call and the JSON export, which must
        // agree.
        QCOMPARE(s->intRef(uint16_t(address), program), reference);
        const QJsonArray outs = s->privateSettingsObject().value(QStringLiteral("outs")).toArray();
        QCOMPARE(outs.size(), 1);
        QCOMPARE(outs.first().toObject().value(QStringLiteral("IntTempRef")).toInt(), reference);
    }

    // In viewing mode an edit goes into the viewed file's device list, the
    // file keeps the form it was read in, and nothing reaches a panel.
    void viewingModeEditsGoIntoTheFile()
    {
        // The viewed file as its writer keeps it: only keys it has are
        // replaced.
        QJsonObject file{{QStringLiteral("Version"), QStringLiteral("2.0")},
                         {QStringLiteral("Partition"), QJsonArray()},
                         {QStringLiteral("Sensors"), QJsonArray()},
                         {QStringLiteral("Object"), QJsonObject()}};
        // The writer captures file by reference, so it is removed from the session at the end of
        // the test, before file goes out of scope. It reports success even for a section it drops.
        session().setSectionWriter([&file](const QString &name, const QJsonValue &value) {
            if (file.contains(name))
                file.insert(name, value);
            return true;
        });
        makeModel(true);
        const QJsonObject object{{QStringLiteral("id"), 3},          {QStringLiteral("bType"), int(RFDEV_KALVO)},
                                 {QStringLiteral("Partition"), 2},   {QStringLiteral("ZoneType"), int(SecurityZoneType)},
                                 {QStringLiteral("name"), QStringLiteral("Door")}, {QStringLiteral("dwSerial"), 1000}};
        QVERIFY(model().sensorsFromJSON(QJsonArray{object}));
        const Sensor::SPtr s = model().sensor(3);
        QVERIFY(s);
        m_panel->sent.clear();

        // Reads the name out of file on every call, so it shows what the latest write left there.
        const auto listedName = [&file] {
            return file.value(QStringLiteral("Sensors")).toArray().first().toObject().value(QStringLiteral("name"));
        };
        s->setName(QStringLiteral("Gate"));
        s->saveSettings();
        QCOMPARE(listedName(), QJsonValue(QStringLiteral("Gate")));
        // A write meant for the panel (a property's) goes into the file too.
        s->setName(QStringLiteral("Back gate"));
        s->sendToDevice();
        QCOMPARE(listedName(), QJsonValue(QStringLiteral("Back gate")));
        // No save follows this rename; the move writes the whole device, so the new name and
        // partition 5 reach the file together.
        s->setName(QStringLiteral("Gate"));
        s->moveToPartition(5);

        QVERIFY(file.value(QStringLiteral("Partition")).isArray());
        // The whole partition list is written, not just partition 5: 17 entries, which fits
        // numbers 0 to 16, with 16 the last partition named in the logs above.
        QCOMPARE(file.value(QStringLiteral("Partition")).toArray().size(), 17);
        const QJsonArray devices = file.value(QStringLiteral("Sensors")).toArray();
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Gate"));
        QCOMPARE(devices.first().toObject().value(QStringLiteral("Partition")).toInt(), 5);
        QVERIFY(!file.contains(QStringLiteral("Loop"))); // the file had none: none added
        QVERIFY(model().partition(5)->sensors().contains(s));
        QVERIFY(m_panel->withOperation(_MenuConfigWriteSensor).isEmpty());
        session().setSectionWriter({});
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included below
// for its meta-object code to be built.
MORVANE_TEST_GUILESS_MAIN(TestSensorRegistry)
#include "tst_sensorregistry.moc"
