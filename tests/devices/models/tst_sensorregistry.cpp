#include "logcapture.h"
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "sensor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

// A radio device among its partitions: the armed state it follows, moves
// with the energy-saving question, locked partitions, the set point of
// regulated outputs and edits in viewing mode.
class TestSensorRegistry : public QObject
{
    Q_OBJECT

    std::unique_ptr<CapturingProtocol> m_protocol;
    std::unique_ptr<ModelsCoordinator> m_coordinator;
    std::unique_ptr<PartitionModel> m_model;
    QStringList m_questions;
    bool m_answer = false;
    bool m_skipWhileAsked = false;

    PartitionModel &model() { return *m_model; }

    void makeModel(bool viewing)
    {
        m_coordinator->setViewingMode(viewing);
        m_model = std::make_unique<PartitionModel>();
        m_coordinator->setPartitionModel(m_model.get());
    }

    // A device as the panel reports it.
    Sensor::SPtr enrol(uint8_t id, const s_FullSensorData &full)
    {
        m_protocol->receive(_MenuDataReadFullSensorData, id, full);
        return model().sensor(id);
    }

    void setPartitionState(uint8_t partition, e_p_event security, uint8_t configAllowed = 1)
    {
        s_PartitionStatus status{};
        status.SecurityState = security;
        status.ConfigAllowed = configAllowed;
        m_protocol->receive(_MenuDataReadStatusPartition, partition, status);
    }

    // An infrared detector with energy saving on.
    static s_FullSensorData savingDetector(uint8_t partition)
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_VAROK, partition);
        full.data.Settings.PrivateSettings.VAROK.devSett.EnergySaveMode = 1;
        full.crc32 = records::computedTrailingCrc(full);
        return full;
    }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        m_protocol = std::make_unique<CapturingProtocol>();
        m_coordinator = std::make_unique<ModelsCoordinator>(m_protocol->get());
        makeModel(false);
        m_questions.clear();
        m_answer = false;
        Sensor::setQuestion([this](const QString &title, const QString &text) {
            m_questions << title + QLatin1Char('|') + text;
            m_skipWhileAsked = m_coordinator->isSkipDialog();
            return m_answer;
        });
    }
    void cleanup()
    {
        Sensor::setQuestion(Sensor::Question());
        m_model.reset();
        m_coordinator.reset();
        m_protocol.reset();
    }

    void armedStateFollowsThePartition_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<Sensor::PartitionState>("expected");
        QTest::newRow("no event") << int(P_EVENT_NONE) << Sensor::NotTaken;
        QTest::newRow("disarmed") << int(P_EVENT_TAKEOFF) << Sensor::NotTaken;
        QTest::newRow("armed") << int(P_EVENT_TAKEON) << Sensor::TakeOn;
        QTest::newRow("arming failed") << int(P_EVENT_NOT_TAKE) << Sensor::TakeOn;
    }
    void armedStateFollowsThePartition()
    {
        QFETCH(int, state);
        QFETCH(Sensor::PartitionState, expected);
        const Sensor::SPtr s = enrol(3, testRecords::fullSensor(RFDEV_KALVO, 2));
        QSignalSpy status(s.data(), &Sensor::statusUpdated);
        setPartitionState(2, e_p_event(state));
        QCOMPARE(s->partitionState(), expected);
        QCOMPARE(status.count(), 1);
        setPartitionState(5, P_EVENT_TAKEON); // another partition
        QCOMPARE(status.count(), 1);
    }

    // A device naming no partition is put into the last one: in the held
    // record and the model's lists only; nothing is sent or asked.
    void creationSendsAndAsksNothing()
    {
        LogCapture log;
        const Sensor::SPtr s = enrol(7, savingDetector(40));
        QVERIFY(s);
        QCOMPARE(int(s->partition()), 16);
        QVERIFY(model().partition(16)->sensors().contains(s));
        QVERIFY(m_protocol->sent.isEmpty());
        QVERIFY(m_questions.isEmpty());
        QVERIFY(log.containsPart(QStringLiteral("partition 40 does not exist; moved into partition 16")));
        // The device follows its new partition.
        setPartitionState(16, P_EVENT_TAKEON);
        QCOMPARE(s->partitionState(), Sensor::TakeOn);
    }

    void energySavingQuestion_data()
    {
        QTest::addColumn<int>("takeDelay");
        QTest::addColumn<bool>("delayOn");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("question"); // empty: none asked
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("delayAfter");
        QTest::addColumn<bool>("delayOnAfter");
        const QString doYou = QStringLiteral("Do you really want to enable energy saving mode?\n");
        const QString tooShort = QStringLiteral("Take delay less than work interval. For correct device work need "
                                                "install take delay bigger or equal work interval.\n")
                                 + doYou;
        QTest::newRow("delay long enough and on") << 30 << true << false << QString() << true << 30 << true;
        QTest::newRow("delay off, yes") << 45 << false << true
                                        << doYou + QStringLiteral("\nTake delay will be turned on.") << true << 45
                                        << true;
        QTest::newRow("delay off, no") << 45 << false << false
                                       << doYou + QStringLiteral("\nTake delay will be turned on.") << false << 45
                                       << false;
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
    void energySavingQuestion()
    {
        QFETCH(int, takeDelay);
        QFETCH(bool, delayOn);
        QFETCH(bool, answer);
        QFETCH(QString, question);
        QFETCH(bool, result);
        QFETCH(int, delayAfter);
        QFETCH(bool, delayOnAfter);
        m_coordinator->setWorkInterval(30);
        m_coordinator->setTakeDelay(quint16(takeDelay));
        model().partition(2)->setTakeDelayEnabled(delayOn);
        const Sensor::SPtr s = enrol(1, savingDetector(2));
        m_protocol->sent.clear();
        m_answer = answer;

        QCOMPARE(s->confirmEnergySavingMode(), result);
        QCOMPARE(m_questions, question.isEmpty() ? QStringList() : QStringList{QStringLiteral("Take delay|") + question});
        if (!question.isEmpty())
            QVERIFY(m_skipWhileAsked);
        QVERIFY(!m_coordinator->isSkipDialog());
        QCOMPARE(int(m_coordinator->getTakeDelay()), delayAfter);
        QCOMPARE(model().partition(2)->takeDelayEnabled(), delayOnAfter);
        // Yes writes the partition; No changes nothing.
        const int partitionWrites = (!question.isEmpty() && answer) ? 1 : 0;
        QCOMPARE(m_protocol->withOperation(_MenuConfigWritePartition).size(), partitionWrites);
        QVERIFY(m_protocol->withOperation(_MenuConfigWriteSensor).isEmpty());
    }

    // Declining switches energy saving off and writes that before the move.
    void declinedEnergySavingGoesOffBeforeTheMove()
    {
        m_coordinator->setWorkInterval(30);
        m_coordinator->setTakeDelay(60);
        const Sensor::SPtr s = enrol(1, savingDetector(2));
        m_protocol->sent.clear();
        s->moveToPartition(3);
        QCOMPARE(m_questions.size(), 1);
        const QList<QByteArray> writes = m_protocol->withOperation(_MenuConfigWriteSensor);
        QCOMPARE(writes.size(), 2);
        const QByteArray first = CapturingProtocol::payload(writes.at(0));
        const QByteArray second = CapturingProtocol::payload(writes.at(1));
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
        m_coordinator->setWorkInterval(30);
        m_coordinator->setTakeDelay(60);
        model().partition(3)->setTakeDelayEnabled(true);
        const Sensor::SPtr s = enrol(1, savingDetector(2)); // partition 2: take delay off
        m_protocol->sent.clear();
        s->moveToPartition(3);
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(m_protocol->withOperation(_MenuConfigWriteSensor).size(), 1);
        QCOMPARE(int(s->energySaveMode()), 1);
        m_answer = true;
        s->moveToPartition(4);
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(model().partition(4)->takeDelayEnabled());
        QVERIFY(!model().partition(2)->takeDelayEnabled());
    }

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
        m_coordinator->setSkipDialog(skip);
        m_protocol->sent.clear();
        s->moveToPartition(2);
        QVERIFY(m_questions.isEmpty());
        QVERIFY(m_protocol->sent.isEmpty()); // the same partition: nothing sent
        s->moveToPartition(4);
        QVERIFY(m_questions.isEmpty());
        QCOMPARE(m_protocol->withOperation(_MenuConfigWriteSensor).size(), viewing ? 0 : 1);
        QCOMPARE(int(s->energySaveMode()), saving ? 1 : 0);
    }

    void lockedPartition_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<int>("configAllowed");
        QTest::addColumn<bool>("locked");
        QTest::newRow("configuration allowed") << false << 1 << false;
        QTest::newRow("configuration refused") << false << 0 << true;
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
        record.sett.Common.Partition = 40;
        s->updateData(record);
        setPartitionState(16, P_EVENT_NONE, 0);
        LogCapture log;
        QVERIFY(s->lockedPartition());
        QVERIFY(log.containsPart(QStringLiteral("partition 40 of device 1 does not exist; the last partition 16")));
        setPartitionState(16, P_EVENT_NONE, 1);
        QVERIFY(!s->lockedPartition());
        QVERIFY(m_protocol->withOperation(_MenuConfigWriteSensor).isEmpty());
    }

    void lockedPartitionWithoutARegistry()
    {
        const Sensor::SPtr s = enrol(1, testRecords::fullSensor(RFDEV_KALVO, 2));
        m_coordinator->setPartitionModel(nullptr);
        QVERIFY(!s->lockedPartition());
        QVERIFY(s->confirmEnergySavingMode()); // delay long enough, no partition: nothing to ask
        QVERIFY(m_questions.isEmpty());
    }

    void valveCommandIsNotSentInViewingMode()
    {
        makeModel(true);
        const Sensor::SPtr s = enrol(2, testRecords::fullSensor(RFDEV_BROVA, 2));
        m_protocol->sent.clear();
        s->sendBrovaValveControlCmd(0, BrovaValveStateOpen);
        QVERIFY(m_protocol->sent.isEmpty());
    }

    void setPointOfRegulatedOutputs_data()
    {
        QTest::addColumn<int>("meterType");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("reference");
        QTest::newRow("temperature") << 31 << 5 << int(OutModeTempControl) << 2150;
        QTest::newRow("humidity") << 31 << 5 << int(OutModeHumidityControl) << 4500;
        QTest::newRow("carbon monoxide") << 31 << 5 << int(OutModeCoControl) << -300;
        QTest::newRow("standard events: own") << 31 << 5 << int(OutModeStandardEventsHandle) << 777;
        QTest::newRow("no sensor: own") << 31 << 255 << int(OutModeHumidityControl) << 777;
        QTest::newRow("climate meter 10: own") << 10 << 5 << int(OutModeHumidityControl) << 777;
        QTest::newRow("empty slot: own") << 31 << 6 << int(OutModeHumidityControl) << 777;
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
        enrol(5, meter);
        s_FullSensorData relay = testRecords::fullSensor(RFDEV_TISKA, 1, QString(), 99);
        s_OutputModeSett &program = relay.data.Settings.PrivateSettings.TISKA.Out[0];
        program.Mode = e_OutMode(mode);
        program.TempHumidCo.Ref = 777;
        program.TempHumidCo.RefSensAddr = uint16_t(address);
        relay.data.Settings.PrivateSettings.TISKA.Out[1].Mode = OutModeEnd;
        relay.crc32 = records::computedTrailingCrc(relay);
        const Sensor::SPtr s = enrol(8, relay);
        QCOMPARE(s->intRef(uint16_t(address), program), reference);
        const QJsonArray outs = s->privateSettingsObject().value(QStringLiteral("outs")).toArray();
        QCOMPARE(outs.size(), 1);
        QCOMPARE(outs.first().toObject().value(QStringLiteral("IntTempRef")).toInt(), reference);
    }

    // In viewing mode an edit goes into the viewed file's device list, the
    // file keeps the form it was read in, and nothing reaches a panel.
    void viewingModeEditsGoIntoTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("site.cfg"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QJsonObject content{{QStringLiteral("Version"), QStringLiteral("2.0")},
                                      {QStringLiteral("Partition"), QJsonArray()},
                                      {QStringLiteral("Sensors"), QJsonArray()},
                                      {QStringLiteral("Object"), QJsonObject()}};
            file.write(QJsonDocument(content).toJson());
        }
        QCOMPARE(m_coordinator->getConfigFile().openFile(path), int(ConfigFile::OPEN_OK));
        makeModel(true);
        const QJsonObject object{{QStringLiteral("id"), 3},          {QStringLiteral("bType"), int(RFDEV_KALVO)},
                                 {QStringLiteral("Partition"), 2},   {QStringLiteral("ZoneType"), int(SecurityZoneType)},
                                 {QStringLiteral("name"), QStringLiteral("Door")}, {QStringLiteral("dwSerial"), 1000}};
        QVERIFY(model().sensorsFromJSON(QJsonArray{object}));
        const Sensor::SPtr s = model().sensor(3);
        QVERIFY(s);
        m_protocol->sent.clear();

        s->setName(QStringLiteral("Gate"));
        s->saveSettings();
        s->moveToPartition(5);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(saved.value(QStringLiteral("Partition")).isArray());
        QCOMPARE(saved.value(QStringLiteral("Partition")).toArray().size(), 17);
        const QJsonArray devices = saved.value(QStringLiteral("Sensors")).toArray();
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first().toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Gate"));
        QCOMPARE(devices.first().toObject().value(QStringLiteral("Partition")).toInt(), 5);
        QVERIFY(!saved.contains(QStringLiteral("Loop"))); // the file had none: none added
        QVERIFY(model().partition(5)->sensors().contains(s));
        QVERIFY(m_protocol->withOperation(_MenuConfigWriteSensor).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSensorRegistry)
#include "tst_sensorregistry.moc"
