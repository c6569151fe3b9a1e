/*
 * Feeds panel records into a PartitionModel and checks what it stores, which signals it emits and
 * what it writes back. Each test starts with a new recording session and a model built on it;
 * receive() hands in a command, a number and a payload, and the effects show in the model's
 * getters, in signal spies and in the session's list of sent messages. Spies are set up after the
 * records that only prepare the scene, so their counts cover the step under test alone. Several
 * tests follow one record with another for the same number, so the order of the receive() calls is
 * part of what they check.
 */
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "testmain.h"

#include <QJsonArray>

#include <array>
#include <QSignalSpy>
#include <QTest>

namespace {

// Builds a live status that is zero apart from the serial number and the Lost bit, so two statuses
// made here differ only in the state of the radio link.
s_SensorIntData liveStatus(bool lost)
{
    s_SensorIntData s;
    std::memset(&s, 0, sizeof s);
    s.SerialNumber = 1234;
    s.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(uint32_t(0), lost ? 1 : 0);
    return s;
}

// The number is stored unchecked, so a test can also ask for a partition that does not exist, such
// as 30.
s_FullLoopData fullLoop(uint16_t partition)
{
    s_FullLoopData full;
    // Zeroes padding bytes along with the fields, so the checksum below is computed over known
    // contents.
    std::memset(&full, 0, sizeof full);
    full.data.Settings.Partition = partition;
    // Has to stay the last write: a field changed after this would no longer match the checksum.
    full.crc32 = records::computedTrailingCrc(full);
    return full;
}

} // namespace

// The partition model as the protocol feeds it: partitions, devices, the loop
// and the local outputs, and the signals it emits about its devices.
class TestPartitionModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    // Declared after m_panel, so it is also destroyed before the session it was built on, even if
    // cleanup() has not run.
    std::unique_ptr<PartitionModel> m_model;

    // Valid only between init() and cleanup(); outside them the pointer is empty.
    PartitionModel &model() { return *m_model; }

private slots:
    // Runs once, ahead of all tests. The metatype has to be registered before a spy records a
    // signal carrying a Sensor::SPtr, or the argument could not be stored and read back with
    // value().
    void initTestCase()
    {
        ensureLogger();
        qRegisterMetaType<Sensor::SPtr>();
    }
    // Qt Test calls this before each test function and again for each data row, so no device or
    // partition name carries over from one row to the next.
    void init()
    {
        m_panel = std::make_unique<RecordingSession>();
        m_model = std::make_unique<PartitionModel>(m_panel->session(), nullptr);
    }
    // Takes the model down first because it was constructed on the panel's session.
    void cleanup()
    {
        m_model.reset();
        m_panel.reset();
    }

    // Records of the panel's wired device network are taken and left
    // alone: no device anywhere, the wired-network partition stays empty,
    // nothing is sent. One of the wrong length never reaches the model.
    void wiredNetworkRecordsAreIgnored_data()
    {
        QTest::addColumn<int>("kind"); // 0 whole, 1 wrong CRC, 2 short
        // Counts the protocol's signal, not acceptance by the model: a record with a wrong CRC is
        // still delivered, so that row expects 1 as well.
        QTest::addColumn<int>("delivered");
        QTest::newRow("whole record") << 0 << 1;
        QTest::newRow("wrong CRC") << 1 << 1;
        QTest::newRow("short record") << 2 << 0;
    }
    void wiredNetworkRecordsAreIgnored()
    {
        QFETCH(int, kind);
        QFETCH(int, delivered);
        // Puts one ordinary device in place, so the counts of 1 below show that the ignored record
        // neither adds a device nor removes one.
        m_panel->receive(_MenuDataReadFullSensorData, 3, testRecords::fullSensor(RFDEV_KALVO, 1));
        // Drops whatever the setup record may have caused to be sent; the final check then speaks
        // for the wired record alone.
        m_panel->sent.clear();
        QSignalSpy received(m_panel->protocol(), &Protocol::receivedFullVantorDevData);
        QSignalSpy counts(&model(), &PartitionModel::sensorCountUpdate);
        QSignalSpy created(&model(), &PartitionModel::newSensorConnected);

        s_FullVantorDevData record;
        std::memset(&record, 0, sizeof record);
        records::setName(record.name, QStringLiteral("Gate"));
        std::memset(record.data.settings, 0x5A, sizeof record.data.settings);
        // Flipping the lowest bit guarantees a mismatch whatever the computed value is; XOR with 0
        // leaves it correct.
        record.crc32 = records::computedTrailingCrc(record) ^ (kind == 1 ? 1u : 0u);
        if (kind == 2) {
            std::array<uint8_t, 1000> shortRecord{};
            m_panel->receive(_MenuDataReadFullVantorData, 0, shortRecord);
        } else {
            m_panel->receive(_MenuDataReadFullVantorData, 0, record);
        }

        QCOMPARE(received.count(), delivered);
        QCOMPARE(counts.count(), 0);
        QCOMPARE(created.count(), 0);
        QCOMPARE(model().getSensorList().size(), 1);
        QCOMPARE(model().vantorPartition()->sensorCount(), 0);
        QCOMPARE(model().allDevicesPartition()->sensorCount(), 1);
        QCOMPARE(model().getSensorCount(), 1);
        QVERIFY(!model().getLoop());
        QVERIFY(m_panel->sent.isEmpty());
    }

    // Ids 0 to 16 are the 17 partitions reachable by number. The two collecting partitions carry
    // the next ids, 17 and 18, but a lookup by 17 still gives null: they are reached through their
    // own getters.
    void sectionAndPartitions()
    {
        QCOMPARE(model().name(), QStringLiteral("Partition"));
        QCOMPARE(model().partitionSize(), 17u);
        for (uint8_t id = 0; id < 17; ++id) {
            QVERIFY(model().partition(id));
            QCOMPARE(model().partition(id)->id(), unsigned(id));
        }
        QVERIFY(model().partition(17).isNull());
        QVERIFY(model().partition(255).isNull());
        QCOMPARE(model().partition(0)->name(), QStringLiteral("Executive devices"));
        QCOMPARE(model().allDevicesPartition()->name(), QStringLiteral("All Devices"));
        QCOMPARE(model().allDevicesPartition()->id(), 17u);
        QCOMPARE(model().vantorPartition()->id(), 18u);
        // With true the list has 16 names for 17 partitions and starts at number 1, so partition 0
        // is left out.
        QCOMPARE(model().getPartitionNameList(true).size(), 16);
        QCOMPARE(model().getPartitionNameList(true).first(), QStringLiteral("Partition # 01"));
    }

    // A record the protocol delivers replaces the partition's record; a broken
    // one (delivered as zeros) leaves it as it was.
    void partitionRecordsReplaceTheStoredOnes()
    {
        m_panel->receive(_MenuConfigReadPartition, 3, testRecords::partitionRecord(QStringLiteral("Office")));
        QCOMPARE(model().partition(3)->name(), QStringLiteral("Office"));
        m_panel->receive(_MenuConfigReadPartition, 3, testRecords::partitionRecord(QStringLiteral("Store")));
        QCOMPARE(model().partition(3)->name(), QStringLiteral("Store"));

        s_ExtMemDataPartition broken = testRecords::partitionRecord(QStringLiteral("Broken"));
        // Damages the checksum after the record was built, so the name "Broken" is intact and only
        // the CRC can keep it out.
        broken.crc32 ^= 1;
        m_panel->receive(_MenuConfigReadPartition, 3, broken);
        QCOMPARE(model().partition(3)->name(), QStringLiteral("Store"));

        // Number 40 has no partition; the status for partition 3 right after it must still arrive.
        m_panel->receive(_MenuConfigReadPartition, 40, testRecords::partitionRecord(QStringLiteral("X")));
        s_PartitionStatus status{};
        status.SecurityState = P_EVENT_TAKEON;
        m_panel->receive(_MenuDataReadStatusPartition, 3, status);
        QCOMPARE(int(model().partition(3)->status()), int(P_EVENT_TAKEON));
    }

    // Partition numbers are 16 bits on the wire: one beyond the partitions
    // never lands on the partition of its low byte.
    void partitionNumbersBeyondThePartitionsAreDropped_data()
    {
        QTest::addColumn<int>("id");
        // 17 is the first number past the end and 255 the largest that fits 8 bits. The others
        // would hit a real partition if cut to a byte: 257 is 0x0101 and gives 1, 259 is 0x0103
        // and gives 3, and 0xFF03 also gives 3.
        for (int id : {17, 255, 257, 259, 0xFF03})
            QTest::addRow("%d", id) << id;
    }
    void partitionNumbersBeyondThePartitionsAreDropped()
    {
        QFETCH(int, id);
        // Partitions 3 and 1 get names of their own because they are the low bytes of the numbers
        // tried; a truncated number would overwrite one of them with "X".
        m_panel->receive(_MenuConfigReadPartition, 3, testRecords::partitionRecord(QStringLiteral("Office")));
        m_panel->receive(_MenuConfigReadPartition, 1, testRecords::partitionRecord(QStringLiteral("Hall")));
        m_panel->receive(_MenuConfigReadPartition, uint16_t(id), testRecords::partitionRecord(QStringLiteral("X")));
        s_PartitionStatus status{};
        status.SecurityState = P_EVENT_ALARM;
        m_panel->receive(_MenuDataReadStatusPartition, uint16_t(id), status);
        QCOMPARE(model().partition(1)->name(), QStringLiteral("Hall"));
        QCOMPARE(model().partition(3)->name(), QStringLiteral("Office"));
        // Looks at every partition, not just 1 and 3, and prints the number of the one that took
        // the alarm.
        for (uint8_t p = 0; p < 17; ++p)
            QVERIFY2(model().partition(p)->status() != P_EVENT_ALARM, qPrintable(QString::number(p)));
    }

    void fullRecordCreatesADevice()
    {
        QSignalSpy created(&model(), &PartitionModel::newSensorConnected);
        QSignalSpy count(&model(), &PartitionModel::sensorCountUpdate);
        m_panel->receive(_MenuDataReadFullSensorData, 7, testRecords::fullSensor(RFDEV_KALVO, 2, QStringLiteral("Door")));
        QCOMPARE(created.count(), 1);
        // Only a lower bound: the number of count updates for one new device is left open, while
        // its creation must be announced exactly once.
        QVERIFY(count.count() >= 1);
        const Sensor::SPtr s = model().sensor(7);
        QVERIFY(s);
        QCOMPARE(s->name(), QStringLiteral("Door"));
        QCOMPARE(model().getSensorList(), QList<Sensor::SPtr>{s});
        QVERIFY(model().partition(2)->sensors().contains(s));
        QVERIFY(model().allDevicesPartition()->sensors().contains(s));
        QCOMPARE(model().getSensorCount(), 1);
        QVERIFY(m_panel->sent.isEmpty()); // nothing written back
    }

    void rejectedFullRecords_data()
    {
        QTest::addColumn<bool>("zeroSerial");
        QTest::addColumn<bool>("badCrc");
        QTest::addColumn<bool>("emptySlot");
        QTest::newRow("serial 0") << true << false << false;
        QTest::newRow("bad CRC") << false << true << false;
        QTest::newRow("zone type 7: no device") << false << false << true;
    }
    void rejectedFullRecords()
    {
        QFETCH(bool, zeroSerial);
        QFETCH(bool, badCrc);
        QFETCH(bool, emptySlot);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 2, QString(), zeroSerial ? 0 : 99);
        if (emptySlot)
            full.data.Settings.Common.ZoneType = ZoneTypeSize;
        // Recomputed after the zone type was changed. With the old checksum the "zone type 7" row
        // would be turned away for its CRC and would prove nothing about the zone type.
        full.crc32 = records::computedTrailingCrc(full) ^ (badCrc ? 1u : 0u);
        m_panel->receive(_MenuDataReadFullSensorData, 7, full);
        QVERIFY(model().sensor(7).isNull());
        QVERIFY(model().getSensorList().isEmpty());
    }

    // A second full record for the same number and partition has to keep the Sensor object, so
    // pointers held elsewhere stay current. The test compares the pointers, then reads the new
    // name through the old one.
    void knownDeviceIsUpdatedInPlace()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 4, testRecords::fullSensor(RFDEV_KALVO, 2, QStringLiteral("A")));
        const Sensor::SPtr first = model().sensor(4);
        QSignalSpy created(&model(), &PartitionModel::newSensorConnected);
        m_panel->receive(_MenuDataReadFullSensorData, 4, testRecords::fullSensor(RFDEV_KALVO, 2, QStringLiteral("B")));
        QCOMPARE(created.count(), 0);
        QCOMPARE(model().sensor(4), first);
        QCOMPARE(first->name(), QStringLiteral("B"));

        // A settings record replaces the device's record.
        s_ExtMemDataSensor record = first->data();
        records::setName(record.name, QStringLiteral("C"));
        m_panel->receive(_MenuConfigReadSensor, 4, testRecords::sealed(record));
        QCOMPARE(first->name(), QStringLiteral("C"));
    }

    void newPartitionNumberRecreatesTheDevice()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 4, testRecords::fullSensor(RFDEV_KALVO, 2));
        // Holding the old pointer keeps that object alive, so the new device cannot get the same
        // address and the comparison below is meaningful.
        const Sensor::SPtr old = model().sensor(4);
        QSignalSpy created(&model(), &PartitionModel::newSensorConnected);
        m_panel->receive(_MenuDataReadFullSensorData, 4, testRecords::fullSensor(RFDEV_KALVO, 5));
        QCOMPARE(created.count(), 1);
        const Sensor::SPtr now = model().sensor(4);
        QVERIFY(now != old);
        QVERIFY(!model().partition(2)->sensors().contains(old));
        QVERIFY(model().partition(5)->sensors().contains(now));
        QCOMPARE(model().getSensorList().size(), 1);
        QCOMPARE(model().allDevicesPartition()->sensorCount(), 1);
    }

    // Partition 20 is past the last one, 16. The device is then found by its number but is not in
    // All Devices, and getSensorCount() gives 0, so that count does not follow the registry.
    void deviceBeyondThePartitionsIsInNone()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 9, testRecords::fullSensor(RFDEV_KALVO, 20));
        QVERIFY(model().sensor(9));
        QCOMPARE(model().allDevicesPartition()->sensorCount(), 0);
        QCOMPARE(model().getSensorCount(), 0);
        // Its deletion still takes it out of the registry.
        m_panel->receive(_MenuConfigDelRFSensor, 9, uint32_t(0));
        QVERIFY(model().sensor(9).isNull());
    }

    void radioLinkIsFollowed()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 3, testRecords::fullSensor(RFDEV_KALVO, 1));
        QSignalSpy lost(&model(), &PartitionModel::sensorLost);
        QSignalSpy back(&model(), &PartitionModel::sensorGotInTouch);
        m_panel->receive(_MenuDataReadStatusSensor, 3, liveStatus(true));
        // The same status again: the signal marks the change to lost, not each report of it, so
        // the count stays at 1.
        m_panel->receive(_MenuDataReadStatusSensor, 3, liveStatus(true));
        QCOMPARE(lost.count(), 1);
        QCOMPARE(back.count(), 0);
        m_panel->receive(_MenuDataReadStatusSensor, 3, liveStatus(false));
        QCOMPARE(back.count(), 1);
        QCOMPARE(back.first().first().value<Sensor::SPtr>(), model().sensor(3));
        m_panel->receive(_MenuDataReadStatusSensor, 50, liveStatus(true)); // no such device
        QCOMPARE(lost.count(), 1);
    }

    void deletionByThePanelRemovesEverywhere()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 3, testRecords::fullSensor(RFDEV_KALVO, 1));
        // Keeps the device alive past its deletion, so the checks below can still look for it and
        // compare it with the signal's argument.
        const Sensor::SPtr s = model().sensor(3);
        QSignalSpy removed(&model(), &PartitionModel::sensorRemoved);
        m_panel->receive(_MenuConfigDelRFSensor, 3, uint32_t(0));
        QVERIFY(model().sensor(3).isNull());
        QVERIFY(!model().partition(1)->sensors().contains(s));
        QVERIFY(!model().allDevicesPartition()->sensors().contains(s));
        QVERIFY(removed.count() >= 1);
        QCOMPARE(removed.first().first().value<Sensor::SPtr>(), s);
    }

    // A loop whose number names no partition is put into partition 1, which
    // it takes as its number (and writes back).
    void loopIsFoundAboveTheRadioSlots()
    {
        // 30 is above the last partition number, 16, so the loop falls back to partition 1.
        m_panel->receive(_MenuDataReadFullLoopData, 0, fullLoop(30));
        const QSharedPointer<Loop> loop = model().getLoop();
        QVERIFY(loop);
        // Sensor numbers 100 and 120 both lead to the one loop, while 99 is still an ordinary slot
        // and empty. The loop is found this way but is not part of getSensorList().
        QCOMPARE(model().sensor(120), Sensor::SPtr(loop));
        QCOMPARE(model().sensor(100), Sensor::SPtr(loop));
        QVERIFY(model().sensor(99).isNull());
        QVERIFY(model().partition(1)->sensors().contains(loop));
        QVERIFY(model().allDevicesPartition()->sensors().contains(loop));
        QVERIFY(!model().getSensorList().contains(loop));
        QCOMPARE(int(loop->partition()), 1);
        QVERIFY(m_panel->operations().contains(_MenuConfigWriteLoop));

        // A status finds it in its partition; a loop missing there is added.
        model().partition(1)->removeSensor(loop.data(), true);
        s_LoopStatus_GSM status{};
        status.MainStatus = Z_EVENT_ALARM;
        // The loop was just taken out of partition 1, so this one status has to both bring it back
        // and set its main status.
        m_panel->receive(_MenuDataReadStatusLoop, 0, status);
        QVERIFY(model().partition(1)->sensors().contains(loop));
        QCOMPARE(int(loop->mainStatus()), int(Z_EVENT_ALARM));
    }

    void localOutputsComeWithTheirFirstRecord()
    {
        QVERIFY(model().getLocalOuts(1).isNull());
        QSignalSpy count(&model(), &PartitionModel::sensorCountUpdate);
        s_ExtMemDataOutput record;
        std::memset(&record, 0, sizeof record);
        records::setName(record.name, QStringLiteral("Lamp"));
        m_panel->receive(_MenuConfigReadOutput, 1, testRecords::sealed(record));
        const QSharedPointer<LocalOut> out = model().getLocalOuts(1);
        QVERIFY(out);
        QCOMPARE(out->name(), QStringLiteral("Lamp"));
        QVERIFY(model().partition(0)->sensors().contains(out));
        QVERIFY(model().allDevicesPartition()->sensors().contains(out));
        // The output joins two partitions, yet the count update comes once.
        QCOMPARE(count.count(), 1);
        QVERIFY(model().getLocalOuts(0).isNull());
        QVERIFY(model().getLocalOuts(2).isNull());
        // Number 2 must not end up on output 0, which has had no record yet.
        m_panel->receive(_MenuConfigReadOutput, 2, testRecords::sealed(record)); // ignored
        QVERIFY(model().getLocalOuts(0).isNull());
    }

    // A disconnect drops the radio devices and the loop, but local outputs remain in partition 0.
    void disconnectEmptiesTheRegistry()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 3, testRecords::fullSensor(RFDEV_KALVO, 1));
        m_panel->receive(_MenuDataReadFullLoopData, 0, fullLoop(2));
        s_ExtMemDataOutput record{};
        m_panel->receive(_MenuConfigReadOutput, 0, testRecords::sealed(record));
        model().onDisconnect();
        QVERIFY(model().getSensorList().isEmpty());
        QVERIFY(model().getLoop().isNull());
        QCOMPARE(model().partition(0)->sensorCount(), 1); // the local output stays
        QCOMPARE(model().partition(1)->sensorCount(), 0);
    }

    // "Loop" and "Output" are written only once there is a loop or an output; "Partition" and
    // "Sensors" are there from the start. QJsonObject returns its keys sorted, so the expected
    // lists are alphabetical.
    void sectionMembers()
    {
        QCOMPARE(model().toJSON().toObject().keys(),
                 (QStringList{QStringLiteral("Partition"), QStringLiteral("Sensors")}));
        m_panel->receive(_MenuDataReadFullSensorData, 3, testRecords::fullSensor(RFDEV_KALVO, 1, QStringLiteral("S")));
        m_panel->receive(_MenuDataReadFullLoopData, 0, fullLoop(2));
        s_ExtMemDataOutput record{};
        m_panel->receive(_MenuConfigReadOutput, 1, testRecords::sealed(record));
        const QJsonObject section = model().toJSON().toObject();
        QCOMPARE(section.keys(), (QStringList{QStringLiteral("Loop"), QStringLiteral("Output"),
                                              QStringLiteral("Partition"), QStringLiteral("Sensors")}));
        QCOMPARE(section.value(QStringLiteral("Partition")).toArray().size(), 17);
        QCOMPARE(section.value(QStringLiteral("Partition")).toArray().at(4).toObject().value(QStringLiteral("id")).toInt(), 4);
        QCOMPARE(section.value(QStringLiteral("Sensors")).toArray().size(), 1);
        QCOMPARE(section.value(QStringLiteral("Sensors")).toArray().first().toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("S"));
        QCOMPARE(section.value(QStringLiteral("Loop")).toArray().size(), 1);
        const QJsonArray outputs = section.value(QStringLiteral("Output")).toArray();
        QCOMPARE(outputs.size(), 1);
        // The entry carries the output's own number: output 1 sits at array position 0 because
        // output 0 has no record.
        QCOMPARE(outputs.first().toObject().value(QStringLiteral("id")).toInt(), 1);
    }

    void energySavingInAFile_data()
    {
        QTest::addColumn<QJsonValue>("sensors");
        QTest::addColumn<bool>("found");
        // Wraps a mode the way a saved device holds it, under "sensor" and then "EnergySaveMode".
        auto device = [](const QJsonValue &mode) {
            return QJsonObject{{QStringLiteral("sensor"), QJsonObject{{QStringLiteral("EnergySaveMode"), mode}}}};
        };
        // Rows wrap their value in QJsonValue because Qt Test requires the exact column type. Here
        // the 1 stands in the second entry, so looking at the first device alone for a 1 would
        // miss it.
        QTest::newRow("second device on") << QJsonValue(QJsonArray{device(2), device(1)}) << true;
        QTest::newRow("a boolean is no number") << QJsonValue(QJsonArray{device(true)}) << false;
        // The empty object has no "sensor" member at all and has to count as off.
        QTest::newRow("all off") << QJsonValue(QJsonArray{device(0), QJsonObject()}) << false;
        QTest::newRow("empty") << QJsonValue(QJsonArray()) << false;
        // The mode is 1, but a lone object outside an array is not searched.
        QTest::newRow("not an array") << QJsonValue(device(1)) << false;
    }
    // The model has no devices here, so the answer can come only from the JSON passed in.
    void energySavingInAFile()
    {
        QFETCH(QJsonValue, sensors);
        QFETCH(bool, found);
        QCOMPARE(model().hasEnergySaveMode(sensors), found);
    }
};

// The moc include after this is required: the class with Q_OBJECT is defined in a .cpp, so its
// generated code has to be compiled into this same unit.
MORVANE_TEST_GUILESS_MAIN(TestPartitionModel)
#include "tst_partitionmodel.moc"
