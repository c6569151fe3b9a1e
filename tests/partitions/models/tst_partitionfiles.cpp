/*
 * Feeds JSON sections to a PartitionModel and checks both the resulting partitions, devices, loop
 * and outputs and the operations that reach the recorded panel. Starting content mostly arrives
 * through m_panel->receive(), as if a panel had answered; `sent` is then often cleared so that
 * only the read under test counts. In 2.00 files partitions, devices, loop and outputs have a
 * reader each, while for 1.02 fromJSON() takes the nested whole. init() gives each test a model
 * working with a panel, and makeModel() swaps in another, for viewing or to read back what the
 * first one wrote.
 */
#include "crc.h"
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "testmain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace {

// A device object of a 2.00 file; its serial number is 1000 + its slot
// unless given.
QJsonObject deviceObject(int id, int type, int partition, const QString &name, double serial = -1)
{
    // A negative value means "not given". An explicit 0 is kept, which the row for a device
    // without a serial number relies on. The type is double because a 32-bit unsigned serial
    // number does not fit an int.
    if (serial < 0)
        serial = 1000 + id;
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("bType"), type},
                       {QStringLiteral("Partition"), partition},
                       {QStringLiteral("ZoneType"), int(SecurityZoneType)},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("dwSerial"), serial}};
}

// Turns the text of a table row into an array or object value. Text that does not parse ends as an
// empty object, so a typing error in a row shows up only through a result that does not match.
QJsonValue filesJson(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (document.isArray())
        return document.array();
    return document.object();
}

// A 1.02 section whose partition 1 holds the entries `entries` (a JSON array).
QJsonObject section102(const char *entries)
{
    // In this form devices have no section of their own: they stand in the "Sensors" array of
    // their partition, and the partitions in a "Partition" array inside the section.
    const QJsonValue list = filesJson(entries);
    return QJsonObject{{QStringLiteral("Partition"),
                        QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("Sensors"), list}}}}};
}

} // namespace

// The "Partition" section of configuration files: what the model writes and
// how 2.00 and 1.02 files are read back, with and without a panel.
class TestPartitionFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    // Declared after m_panel, so it is also destroyed before it: the model works on the session
    // that m_panel owns.
    std::unique_ptr<PartitionModel> m_model;

    PartitionModel &model() { return *m_model; }

    // The mode is set before the model is built, so the model meets it from the start. Assigning
    // the new model destroys the old one, so the session must be given the new pointer right
    // after. Pointers to partitions or devices taken from the old model do not describe the new
    // one.
    void makeModel(bool viewing)
    {
        m_panel->session()->setViewingMode(viewing);
        m_model = std::make_unique<PartitionModel>(m_panel->session());
        m_panel->session()->setPartitionModel(m_model.get());
    }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        m_panel = std::make_unique<RecordingSession>();
        makeModel(false);
    }
    void cleanup()
    {
        // The order matters: the model uses the session, so it goes before the panel.
        m_model.reset();
        m_panel.reset();
    }

    void partitionSlots_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<int>("partition"); // -1: none
        QTest::newRow("num 5 without id") << QJsonObject{{QStringLiteral("num"), 5}, {QStringLiteral("name"), QStringLiteral("P")}} << 5;
        // "id" decides the slot if it is there, and "num" only stands in for it. Both 0 and 17
        // lead to the executive devices, partition 0, and 40 leads nowhere.
        QTest::newRow("id 17 is the executive devices") << QJsonObject{{QStringLiteral("id"), 17}, {QStringLiteral("num"), 3}} << 0;
        QTest::newRow("id 0 is the executive devices") << QJsonObject{{QStringLiteral("id"), 0}, {QStringLiteral("num"), 4}} << 0;
        QTest::newRow("id 40") << QJsonObject{{QStringLiteral("id"), 40}} << -1;
        QTest::newRow("id wins over num") << QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("num"), 9}} << 2;
    }
    void partitionSlots()
    {
        QFETCH(QJsonObject, object);
        QFETCH(int, partition);
        // A slot that names no partition refuses the section.
        QCOMPARE(model().fromJSON(QJsonArray{object}, ConfigVersion::V200), partition >= 0);
        const QList<QByteArray> writes = m_panel->withOperation(_MenuConfigWritePartition);
        // A refused section must not have written anything on the way.
        if (partition < 0) {
            QVERIFY(writes.isEmpty());
            return;
        }
        // The partition takes the file's record; the executive devices' one
        // is kept (for the next file) but never sent: the panel refuses it.
        QCOMPARE(model().partition(uint8_t(partition))->number(), unsigned(object.value(QStringLiteral("num")).toInt()));
        // The kept record shows in the model's own output, where the executive devices come first
        // in the array: the row with id 17 must give its num 3 back.
        if (partition == 0) {
            QVERIFY(writes.isEmpty());
            QCOMPARE(model().toJSON().toObject().value(QStringLiteral("Partition")).toArray().first()
                         .toObject().value(QStringLiteral("num")).toInt(),
                     object.value(QStringLiteral("num")).toInt());
            return;
        }
        QCOMPARE(writes.size(), 1);
        // The write is addressed by slot, not by number: for id 2 with num 9 it goes to 2, while
        // the partition's number becomes 9.
        QCOMPARE(RecordingSession::indexOf(writes.first()), partition);
    }

    void partitionFields()
    {
        // The values try the limits of a flag: 3 is a number other than 1 and still switches the
        // flag on, while `true` in the neighbouring flag leaves it off.
        const QJsonArray file{
            QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("name"), QStringLiteral("Shop")},
                        {QStringLiteral("AutoTakeFromAlarmEn"), 3}, {QStringLiteral("AutoTakeFromNotTakeEn"), true},
                        {QStringLiteral("TakeDelayEn"), 1}, {QStringLiteral("ControlPartitions"), 6},
                        {QStringLiteral("num"), 44}}};
        model().fromJSON(file, ConfigVersion::V200);
        const Partition::SPtr p = model().partition(4);
        QCOMPARE(p->name(), QStringLiteral("Shop"));
        QVERIFY(p->autoTakeFromAlarm());
        QVERIFY(!p->autoTakeFromNotTake()); // a boolean is not a number
        QVERIFY(p->takeDelayEnabled());
        QCOMPARE(p->parentPartitions(), 6u);
        QCOMPARE(p->number(), 44u);
    }

    // With a panel: one delete per device the model held, then the file's
    // devices, those of the executive devices and valve controllers last.
    void devicesAreWrittenInOrder()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 40, testRecords::fullSensor(RFDEV_KALVO, 1));
        // Drops whatever receiving the device may have caused, so the first operation looked at
        // below belongs to the read.
        m_panel->sent.clear();
        QJsonObject relay = deviceObject(3, RFDEV_TISKA, 2, QStringLiteral("C"));
        // A relay module's partition comes from kcPartition in its settings, so the number 2 is
        // repeated here.
        relay.insert(QStringLiteral("sensor"), QJsonObject{{QStringLiteral("kcPartition"), 2}});
        const QJsonArray file{deviceObject(1, RFDEV_SMERKA, 0, QStringLiteral("A")),
                              deviceObject(2, RFDEV_BROVA, 2, QStringLiteral("B")), relay};
        QVERIFY(model().sensorsFromJSON(file));
        // The file lists slots 1, 2, 3 and they are written as 3, 1, 2. Slot 1 waits because of
        // partition 0 and slot 2 because of its type, as its partition is an ordinary one. The two
        // that wait keep their order from the file.
        QCOMPARE(m_panel->operations(), (QList<int>{_MenuConfigDelRFSensor, _MenuConfigWriteSensor,
                                                       _MenuConfigWriteSensor, _MenuConfigWriteSensor}));
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.at(0)), 40);
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.at(1)), 3);
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.at(2)), 1);
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.at(3)), 2);
        QCOMPARE(model().getSensorList().size(), 3);
        // The old device is out of the model at once, before the panel has confirmed its deletion.
        QVERIFY(model().sensor(40).isNull());
        QCOMPARE(model().partition(1)->sensorCount(), 0); // the old device left its partition
    }

    // The panel's confirmation of an old device's deletion does not take out
    // the file's device in the same slot.
    void confirmedDeletionSparesTheFileDevice()
    {
        // The old device takes the slot that the file uses for a new one, so the deletion sent to
        // the panel and the new device carry the same number.
        m_panel->receive(_MenuDataReadFullSensorData, 5, testRecords::fullSensor(RFDEV_KALVO, 1));
        model().sensorsFromJSON(QJsonArray{deviceObject(5, RFDEV_SMERKA, 3, QStringLiteral("New"))});
        const Sensor::SPtr fileDevice = model().sensor(5);
        QVERIFY(fileDevice);
        // The late answer belongs to the old device. The model has to use it up for that deletion,
        // or it would throw out the device just read.
        m_panel->receive(_MenuConfigDelRFSensor, 5, uint32_t(0));
        QCOMPARE(model().sensor(5), fileDevice);
        QVERIFY(model().partition(3)->sensors().contains(fileDevice));
        // A later deletion of the slot is the device's own.
        m_panel->receive(_MenuConfigDelRFSensor, 5, uint32_t(0));
        QVERIFY(model().sensor(5).isNull());
    }

    // The devices reader takes the array itself, not an object around it. The refusal has to come
    // before the deletions, or device 6 would be lost for a section that cannot be read.
    void devicesAreNotAnObject()
    {
        m_panel->receive(_MenuDataReadFullSensorData, 6, testRecords::fullSensor(RFDEV_KALVO, 1));
        m_panel->sent.clear();
        QVERIFY(!model().sensorsFromJSON(QJsonObject{{QStringLiteral("Sensors"), QJsonArray()}}));
        QVERIFY(m_panel->sent.isEmpty());
        QVERIFY(model().sensor(6));
    }

    void deviceObjects_data()
    {
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("name");
        // A leading number of one or two digits with a point and a space is taken off the name.
        // "12. Kitchen" loses it; "123. Kitchen" is kept whole.
        QTest::newRow("list number removed") << deviceObject(1, RFDEV_KALVO, 1, QStringLiteral("12. Kitchen")) << true
                                             << QStringLiteral("Kitchen");
        QTest::newRow("three digits stay") << deviceObject(1, RFDEV_KALVO, 1, QStringLiteral("123. Kitchen")) << true
                                           << QStringLiteral("123. Kitchen");
        // A file's name is escaped as the device keeps its names, then stored
        // as every name of a file: up to the field's 64 bytes (the text may
        // fill it), zero-filled, cut at a character boundary.
        QTest::newRow("70 letters") << deviceObject(1, RFDEV_KALVO, 1, QString(70, QLatin1Char('n'))) << true
                                    << QString(64, QLatin1Char('n'));
        QTest::newRow("63 letters") << deviceObject(1, RFDEV_KALVO, 1, QString(63, QLatin1Char('n'))) << true
                                    << QString(63, QLatin1Char('n'));
        // The quotation mark is stored as two bytes, so 62 + 2 = 64 just fill the field and the
        // name comes back complete.
        QTest::newRow("62 letters and a quotation mark")
            << deviceObject(1, RFDEV_KALVO, 1, QString(62, QLatin1Char('n')) + QLatin1Char('"')) << true
            << QString(62, QLatin1Char('n')) + QLatin1Char('"');
        // 63 letters and a two-byte letter make 65 bytes. Cutting at 64 would halve the last
        // letter, so it is dropped whole and 63 bytes remain.
        QTest::newRow("a two-byte letter at byte 64") << deviceObject(1, RFDEV_KALVO, 1, QString(63, QLatin1Char('n')) + QChar(0x0436))
                                                      << true << QString(63, QLatin1Char('n'));
        QTest::newRow("quotation marks kept") << deviceObject(1, RFDEV_KALVO, 1, QStringLiteral("A \"b\" \\"))
                                              << true << QStringLiteral("A \"b\" \\");
        // Entries of types 0 and 9 and entries with serial number 0 make no device. They are
        // passed over without a fault here.
        QTest::newRow("type 0 skipped") << deviceObject(1, 0, 1, QStringLiteral("X")) << false << QString();
        QTest::newRow("type 9 skipped") << deviceObject(1, 9, 1, QStringLiteral("X")) << false << QString();
        QTest::newRow("no serial dropped") << deviceObject(1, RFDEV_KALVO, 1, QStringLiteral("X"), 0) << false
                                           << QString();
    }
    void deviceObjects()
    {
        QFETCH(QJsonObject, object);
        QFETCH(bool, created);
        QFETCH(QString, name);
        // This goes straight to the parser of one device and past the checks of a whole section.
        // That is why a name of 70 letters is cut here, while sensorsFromJSON() refuses one of 65.
        model().parseSensorJsonObj(object);
        const Sensor::SPtr s = model().sensor(1);
        QCOMPARE(!s.isNull(), created);
        // For a skipped entry there is no record to look at.
        if (!s)
            return;
        QCOMPARE(s->name(), name);
        // The field holds the escaped text, so the expected bytes are built from the escaped name
        // and not from what name() returns.
        const QByteArray stored = Sensor::setBackslashes(name).toUtf8();
        // The rest of the field is zero, unlike the 0xFF fill of a name set on a partition. A text
        // of 64 bytes leaves no terminator at all, so the field has to be read by its length.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(s->data().name), 64),
                 stored + QByteArray(64 - stored.size(), '\0'));
        // The checksum covers all 64 bytes, with the zeros behind the text.
        QCOMPARE(uint32_t(s->data().crc32Name), crc32(s->data().name, 64));
        QVERIFY(!s->online()); // a device from a file has not been heard yet
    }

    // Serial numbers as numbers or as decimal text.
    void serialNumbersOfAFile_data()
    {
        QTest::addColumn<QJsonValue>("serial");
        QTest::addColumn<uint>("stored");
        // 4294967295 is the largest value of 32 bits. A double holds it exactly, so nothing is
        // lost on the way through JSON.
        QTest::newRow("number") << QJsonValue(4294967295.0) << 4294967295u;
        QTest::newRow("text") << QJsonValue(QStringLiteral("305419896")) << 305419896u;
    }
    void serialNumbersOfAFile()
    {
        QFETCH(QJsonValue, serial);
        QFETCH(uint, stored);
        QJsonObject object = deviceObject(1, RFDEV_KALVO, 1, QStringLiteral("S"));
        // insert() replaces the member that deviceObject() has already filled.
        object.insert(QStringLiteral("dwSerial"), serial);
        model().parseSensorJsonObj(object);
        QVERIFY(model().sensor(1));
        QCOMPARE(uint(model().sensor(1)->data().sett.CoordData.dwSerial), stored);
    }

    // The private settings of the "sensor" object reach the device's record.
    void privateSettingsOfAFile()
    {
        QJsonObject object = deviceObject(2, RFDEV_LUMOX, 1, QStringLiteral("P"));
        // Both settings stand in the same nested object. The first is read back from the LUMOX
        // part of the record's private settings, the second through energySaveMode().
        object.insert(QStringLiteral("sensor"), QJsonObject{{QStringLiteral("LEVEL_FAR_ZONE"), 3},
                                                            {QStringLiteral("EnergySaveMode"), 1}});
        model().parseSensorJsonObj(object);
        const Sensor::SPtr s = model().sensor(2);
        QVERIFY(s);
        QCOMPARE(int(s->data().sett.PrivateSettings.LUMOX.LEVEL_FAR_ZONE), 3);
        QCOMPARE(int(s->energySaveMode()), 1);
    }

    // A version outside 1 to 65535 becomes 1. 0 is below that range; 65536 is just above it and
    // would be 0 if cut to 16 bits.
    void versionsOfAFile()
    {
        QJsonObject object = deviceObject(1, RFDEV_KALVO, 1, QStringLiteral("V"));
        object.insert(QStringLiteral("HardwareVersion"), 0);
        object.insert(QStringLiteral("FirmwareVersion"), 65536);
        model().parseSensorJsonObj(object);
        const Sensor::SPtr s = model().sensor(1);
        QCOMPARE(int(s->data().sett.CoordData.bHWVer.word16bit), 1);
        QCOMPARE(int(s->data().sett.CoordData.bSWVer.word16bit), 1);
    }

    // The device object names partition 1 and the security zone type, but for this type the nested
    // settings win: kcPartition gives 6 and kcMode gives the zone type. A mainPowerSupply of 5 is
    // stored as SensorPowerExternal.
    void relayModuleTakesZoneAndPartitionFromItsSettings()
    {
        QJsonObject object = deviceObject(2, RFDEV_TISKA, 1, QStringLiteral("R"));
        object.insert(QStringLiteral("sensor"), QJsonObject{{QStringLiteral("kcMode"), int(NoSensorZoneType)},
                                                            {QStringLiteral("kcPartition"), 6},
                                                            {QStringLiteral("mainPowerSupply"), 5}});
        model().parseSensorJsonObj(object);
        const Sensor::SPtr s = model().sensor(2);
        QCOMPARE(int(s->partition()), 6);
        QCOMPARE(int(s->zoneType()), int(NoSensorZoneType));
        QCOMPARE(int(s->data().sett.Common.addPrivateSett.TISKA.mainPowerSupply), int(SensorPowerExternal));
    }

    // A file written by the model is read back into a model for viewing.
    void sectionRoundTripsInViewingMode()
    {
        m_panel->receive(_MenuConfigReadPartition, 3, testRecords::partitionRecord(QStringLiteral("Office"), 0x04));
        m_panel->receive(_MenuDataReadFullSensorData, 8, testRecords::fullSensor(RFDEV_KALVO, 3, QStringLiteral("Door")));
        s_FullLoopData loop{};
        loop.data.Settings.Partition = 2;
        m_panel->receive(_MenuDataReadFullLoopData, 0, loop);
        s_ExtMemDataOutput out{};
        records::setName(out.name, QStringLiteral("Lamp"));
        // Bits 31 and 0 are set. The top bit would be lost or turn the number negative if the mask
        // passed through a signed 32-bit value.
        out.sett.Norm.OutMask.FireMask.UI32 = 0x80000001u;
        m_panel->receive(_MenuConfigReadOutput, 0, testRecords::sealed(out));
        const QJsonObject section = model().toJSON().toObject();

        // The section is a value of its own and outlives the model that wrote it. The second model
        // starts empty, so what is found below comes from the section.
        makeModel(true);
        m_panel->sent.clear();
        // The section is split by hand because each 2.00 part has its own reader. Partitions are
        // read first and then the devices that refer to them.
        QVERIFY(model().fromJSON(section.value(QStringLiteral("Partition")), ConfigVersion::V200));
        QVERIFY(model().sensorsFromJSON(section.value(QStringLiteral("Sensors"))));
        QVERIFY(model().loopFromJSON(section.value(QStringLiteral("Loop"))));
        QVERIFY(model().outputFromJSON(section.value(QStringLiteral("Output"))));
        QVERIFY(m_panel->sent.isEmpty()); // viewing: nothing reaches a panel

        QCOMPARE(model().partition(3)->name(), QStringLiteral("Office"));
        QVERIFY(model().partition(3)->takeDelayEnabled());
        const Sensor::SPtr door = model().sensor(8);
        QVERIFY(door);
        QCOMPARE(door->name(), QStringLiteral("Door"));
        // The device refers to its partition by number, and reading it must also put it into that
        // partition's list.
        QVERIFY(model().partition(3)->sensors().contains(door));
        QVERIFY(model().getLoop());
        QCOMPARE(int(model().getLoop()->partition()), 2);
        QVERIFY(model().getLocalOuts(0));
        QCOMPARE(model().getLocalOuts(0)->name(), QStringLiteral("Lamp"));
        // The mask is compared as unsigned 32 bits, so a lost or changed top bit fails the test.
        QCOMPARE(uint32_t(model().getLocalOuts(0)->data().sett.Norm.OutMask.FireMask.UI32), 0x80000001u);
    }

    // A device moved to another partition asks its model to show it there:
    // in viewing mode the model does and writes its section into the viewed
    // file; with a panel the device only writes its record.
    void movedDeviceFollowsInViewingMode_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::newRow("with a panel") << false;
        QTest::newRow("viewing") << true;
    }
    void movedDeviceFollowsInViewingMode()
    {
        QFETCH(bool, viewing);
        makeModel(viewing);
        QStringList written;
        // The writer notes the section's name and reports success. It holds a reference to the
        // local list, so it may be called only while this test function runs.
        m_panel->session()->setSectionWriter([&written](const QString &name, const QJsonValue &) {
            written.append(name);
            return true;
        });
        m_panel->receive(_MenuDataReadFullSensorData, 8,
                         testRecords::fullSensor(RFDEV_KALVO, 3, QStringLiteral("Door")));
        const Sensor::SPtr door = model().sensor(8);
        QVERIFY(door);
        // Receiving the device may itself have sent or written something; both lists are emptied
        // so that only the move is counted.
        m_panel->sent.clear();
        written.clear();

        door->moveToPartition(5);
        // The device's own partition number changes at once in both modes. What differs is who
        // follows it.
        QCOMPARE(int(door->partition()), 5);
        // With a panel the new partition does not list the device yet after the move, and the one
        // operation is the write of the device's record.
        QCOMPARE(model().partition(5)->sensors().contains(door), viewing);
        QCOMPARE(written.contains(QStringLiteral("Partition")), viewing);
        QCOMPARE(m_panel->operations(), viewing ? QList<int>() : QList<int>{_MenuConfigWriteSensor});
    }

    void loopAndOutputArraysInViewingMode_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("created");
        // The loop's array needs an object to read: a string in it and an empty array are both
        // refused.
        QTest::newRow("loop: a string") << QStringLiteral("Loop") << QJsonValue(QJsonArray{QStringLiteral("x")})
                                        << false << false;
        QTest::newRow("loop: empty") << QStringLiteral("Loop") << QJsonValue(QJsonArray()) << false << false;
        // In 2.00 an element counts only at its own position. Here id 1 stands at position 0 and
        // id 0 at position 1, so the read succeeds and creates neither output.
        QTest::newRow("outputs out of place") << QStringLiteral("Output")
                                              << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("id"), 1}},
                                                                       QJsonObject{{QStringLiteral("id"), 0}}})
                                              << true << false;
        QTest::newRow("outputs: an object") << QStringLiteral("Output") << QJsonValue(QJsonObject()) << false << false;
        QTest::newRow("output 0") << QStringLiteral("Output")
                                  << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("id"), 0}}}) << true << true;
    }
    void loopAndOutputArraysInViewingMode()
    {
        QFETCH(QString, member);
        QFETCH(QJsonValue, value);
        QFETCH(bool, ok);
        QFETCH(bool, created);
        makeModel(true);
        if (member == QLatin1String("Loop")) {
            QCOMPARE(model().loopFromJSON(value), ok);
            QCOMPARE(!model().getLoop().isNull(), created);
        } else {
            QCOMPARE(model().outputFromJSON(value), ok);
            // Looking at both outputs also catches one created in the wrong place.
            QCOMPARE(!model().getLocalOuts(0).isNull() || !model().getLocalOuts(1).isNull(), created);
        }
    }

    // With a panel the existing loop takes the file's settings and is written.
    void loopIsWrittenWithAPanel()
    {
        s_FullLoopData loop{};
        loop.data.Settings.Partition = 2;
        // The loop has to exist before the read, as this case is about changing it and not about
        // creating it.
        m_panel->receive(_MenuDataReadFullLoopData, 0, loop);
        m_panel->sent.clear();
        const QJsonArray file{QJsonObject{{QStringLiteral("name"), QStringLiteral("Fence")},
                                          {QStringLiteral("Partition"), 2}, {QStringLiteral("Enable"), 1}}};
        QVERIFY(model().loopFromJSON(file));
        QCOMPARE(model().getLoop()->name(), QStringLiteral("Fence"));
        QVERIFY(model().getLoop()->enabled());
        // Name, partition and enabling go out together in one write, not one for each changed
        // value.
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteLoop});
    }

    // A section with a fault is refused whole before anything changes: the
    // model keeps its partitions, devices, loop and outputs, nothing is
    // sent, and the fault names the member.
    void sectionWithAFaultChangesNothing_data()
    {
        // `reader` picks the function to call, and `path` is how its fault text must begin. A path
        // gives the section, the element's position counted from 0 and the member, as in
        // Partition[1]/id.
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("path");
        const QString partitions = QStringLiteral("Partition");
        const QString partitions102 = QStringLiteral("Partition 1.02");
        const QString sensors = QStringLiteral("Sensors");
        // One letter more than the 64 bytes of a name field. A section with such a name is
        // refused, not cut.
        const QString name65 = QString(65, QLatin1Char('n'));

        // The first element is sound and would rename partition 3. As the second is at fault, the
        // first must not take effect either.
        QTest::newRow("partition id beyond the partitions")
            << partitions << filesJson(R"([{"id": 3, "name": "A"}, {"id": 40}])") << "Partition[1]/id: partition 40";
        QTest::newRow("partition described twice")
            << partitions << filesJson(R"([{"id": 3}, {"id": 3}])") << "Partition[1]/id";
        // Both ids mean the executive devices, so this is the same partition described twice
        // although the numbers differ.
        QTest::newRow("executive partition as 0 and 17")
            << partitions << filesJson(R"([{"id": 0}, {"id": 17}])") << "Partition[1]/id";
        // A partition id must be a number. Text is accepted for serial numbers, not here.
        QTest::newRow("partition id as text") << partitions << filesJson(R"([{"id": "2"}])") << "Partition[0]/id";
        QTest::newRow("partition name beyond its field")
            << partitions << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("id"), 2}, {QStringLiteral("name"), name65}}})
            << "Partition[0]/name";
        // The path ends at the colon without a member because the element itself has the wrong
        // type.
        QTest::newRow("partition not an object") << partitions << filesJson(R"([{"id": 2}, 7])") << "Partition[1]:";

        // Slot 100 is the first one refused; soundSectionIsRead() has a device in slot 99.
        QTest::newRow("device slot beyond the panel")
            << sensors << filesJson(R"([{"id": 100, "bType": 5, "dwSerial": 7}])") << "Sensors[0]/id: device slot 100";
        QTest::newRow("device slot taken twice")
            << sensors << filesJson(R"([{"id": 4, "bType": 5, "dwSerial": 7}, {"id": 4, "bType": 6, "dwSerial": 8}])")
            << "Sensors[1]/id";
        QTest::newRow("device without a slot") << sensors << filesJson(R"([{"bType": 5, "dwSerial": 7}])")
                                                << "Sensors[0]/id";
        QTest::newRow("device without a serial number") << sensors << filesJson(R"([{"id": 4, "bType": 5}])")
                                                         << "Sensors[0]/dwSerial";
        // 4294967296 is 2^32, one more than 32 bits can hold. Stored in the record it would become
        // 0.
        QTest::newRow("serial number beyond 32 bits")
            << sensors << filesJson(R"([{"id": 4, "bType": 5, "dwSerial": 4294967296}])") << "Sensors[0]/dwSerial";
        // One serial number is a number and the other is text. They must be compared after
        // conversion, so 7 and "7" are the same device.
        QTest::newRow("serial number twice")
            << sensors << filesJson(R"([{"id": 4, "bType": 5, "dwSerial": 7}, {"id": 8, "bType": 5, "dwSerial": "7"}])")
            << "Sensors[1]/dwSerial: serial number 7";
        QTest::newRow("device name beyond its field")
            << sensors
            << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("id"), 4}, {QStringLiteral("bType"), 5},
                                                 {QStringLiteral("dwSerial"), 7}, {QStringLiteral("name"), name65}}})
            << "Sensors[0]/name";
        QTest::newRow("devices as an object") << sensors << filesJson(R"({"id": 4})") << "Sensors: a JSON array";
        QTest::newRow("device not an object") << sensors << filesJson(R"([5])") << "Sensors[0]:";

        // Outputs have the ids 0 and 1, so 2 is the first one beyond them.
        QTest::newRow("output 2") << QStringLiteral("Output") << filesJson(R"([{"id": 2}])") << "Output[0]/id";
        QTest::newRow("output 0 twice") << QStringLiteral("Output") << filesJson(R"([{"id": 0}, {"id": 0}])")
                                        << "Output[1]/id";
        QTest::newRow("loop name beyond its field")
            << QStringLiteral("Loop") << QJsonValue(QJsonArray{QJsonObject{{QStringLiteral("name"), name65}}})
            << "Loop[0]/name";

        // The paths of 1.02 faults begin with the name twice: the first is the section, the second
        // the array inside it.
        QTest::newRow("1.02 without a partition array") << partitions102 << filesJson(R"({"Partition": {}})")
                                                         << "Partition/Partition: a JSON array";
        QTest::newRow("1.02 partition id beyond the partitions")
            << partitions102 << filesJson(R"({"Partition": [{"id": 30}]})") << "Partition/Partition[0]/id";
        QTest::newRow("1.02 device slot beyond the panel")
            << partitions102
            << QJsonValue(section102(R"([{"Type": 6, "Id": 120, "CoordDatabdwSerial": 5}])"))
            << "Partition/Partition[0]/Sensors[0]/Id";
        QTest::newRow("1.02 device without a serial number")
            << partitions102 << QJsonValue(section102(R"([{"Type": 6, "Id": 4}])"))
            << "Partition/Partition[0]/Sensors[0]/CoordDatabdwSerial";
        // The name is put in for %1 before parsing. The temporary bytes behind constData() live
        // until the end of the whole expression, and section102() has parsed them by then.
        QTest::newRow("1.02 label beyond its field")
            << partitions102
            << QJsonValue(section102(QStringLiteral(R"([{"Type": 6, "Id": 4, "CoordDatabdwSerial": 5, "Label": "%1"}])")
                                         .arg(name65)
                                         .toUtf8()
                                         .constData()))
            << "Partition/Partition[0]/Sensors[0]/Label";
        // An entry of type 0 with "Outs" describes the outputs and not a device. Its elements are
        // told apart by "index", and the same index twice is a fault.
        QTest::newRow("1.02 output described twice")
            << partitions102 << QJsonValue(section102(R"([{"Type": 0, "Outs": [{"index": 1}, {"index": 1}]}])"))
            << "Partition/Partition[0]/Sensors[0]/Outs[1]/index";
        QTest::newRow("1.02 output 2") << partitions102
                                       << QJsonValue(section102(R"([{"Type": 0, "Outs": [{"index": 2}]}])"))
                                       << "Partition/Partition[0]/Sensors[0]/Outs[0]/index";
    }
    void sectionWithAFaultChangesNothing()
    {
        QFETCH(QString, reader);
        QFETCH(QJsonValue, value);
        QFETCH(QString, path);
        // The model first gets one of everything: a partition, a device in it, a loop and output
        // 0. An empty model could not show that a refused read had changed something.
        m_panel->receive(_MenuConfigReadPartition, 3, testRecords::partitionRecord(QStringLiteral("Office")));
        m_panel->receive(_MenuDataReadFullSensorData, 5, testRecords::fullSensor(RFDEV_KALVO, 3, QStringLiteral("Door")));
        s_FullLoopData loop{};
        records::setName(loop.name, QStringLiteral("Fence"));
        loop.data.Settings.Partition = 2;
        m_panel->receive(_MenuDataReadFullLoopData, 0, loop);
        s_ExtMemDataOutput out{};
        records::setName(out.name, QStringLiteral("Lamp"));
        m_panel->receive(_MenuConfigReadOutput, 0, testRecords::sealed(out));
        const Sensor::SPtr door = model().sensor(5);
        QVERIFY(door);
        m_panel->sent.clear();
        // The spy also catches devices that were taken out and put back, which the final list
        // would not reveal.
        QSignalSpy counts(&model(), &PartitionModel::sensorCountUpdate);

        // Starts as true, so the check below passes only if the chosen reader returned false.
        bool read = true;
        if (reader == QLatin1String("Partition"))
            read = model().fromJSON(value, ConfigVersion::V200);
        else if (reader == QLatin1String("Partition 1.02"))
            read = model().fromJSON(value, ConfigVersion::V102);
        else if (reader == QLatin1String("Sensors"))
            read = model().sensorsFromJSON(value);
        else if (reader == QLatin1String("Loop"))
            read = model().loopFromJSON(value);
        else
            read = model().outputFromJSON(value);

        QVERIFY(!read);
        // Only the beginning is compared, which leaves the wording after the path free. On a
        // mismatch the actual fault is printed.
        QVERIFY2(model().fileFault().startsWith(path), qPrintable(model().fileFault()));
        QVERIFY(m_panel->sent.isEmpty());
        QCOMPARE(counts.count(), 0);
        // The comparison is by pointer, so the device must be the same object and not a new one
        // with equal contents.
        QCOMPARE(model().getSensorList(), QList<Sensor::SPtr>{door});
        QVERIFY(model().partition(3)->sensors().contains(door));
        QCOMPARE(model().partition(3)->name(), QStringLiteral("Office"));
        QCOMPARE(model().getLoop()->name(), QStringLiteral("Fence"));
        QCOMPARE(model().getLocalOuts(0)->name(), QStringLiteral("Lamp"));
        // Output 1 was not there before, and a faulty section may not create it either.
        QVERIFY(!model().getLocalOuts(1));
    }

    // The same section without its fault is read (the table's faults are
    // what refused it).
    void soundSectionIsRead()
    {
        // Slot 4 appears twice, but the second entry has type 0 and is skipped, so it takes no
        // slot. That leaves the devices 4, 8 and 99. The last one has the highest slot and the
        // largest serial number tried here.
        QVERIFY(model().sensorsFromJSON(
            filesJson(R"([{"id": 4, "bType": 5, "dwSerial": 7}, {"id": 8, "bType": 5, "dwSerial": "9"},
                         {"id": 4, "bType": 0}, {"id": 99, "bType": 5, "dwSerial": 4294967295}])")));
        // A read that succeeds leaves no fault text behind.
        QVERIFY(model().fileFault().isEmpty());
        QCOMPARE(model().getSensorList().size(), 3);
        // 17 is the executive devices; a number naming no partition is passed
        // over as before.
        QVERIFY(model().fromJSON(filesJson(R"([{"id": 17}, {"id": 16, "name": "Yard"}, {"num": 44}])"),
                                 ConfigVersion::V200));
        QVERIFY(model().fileFault().isEmpty());
        QCOMPARE(model().partition(16)->name(), QStringLiteral("Yard"));
        // The executive devices' record is kept, not sent.
        QCOMPARE(m_panel->withOperation(_MenuConfigWritePartition).size(), 1);
    }

    // The panel's devices a file lacks, by serial number: what writing the
    // file deletes.
    void devicesMissingFromAFile_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QJsonValue>("devices");
        QTest::addColumn<QList<int>>("missing");
        // The serial number decides, not the slot: 1001 moves from slot 1 to slot 9 and still
        // counts as kept, so just device 2 is missing.
        QTest::newRow("2.00: one kept in another slot, one gone")
            << int(ConfigVersion::V200) << filesJson(R"([{"id": 9, "bType": 5, "dwSerial": 1001}])")
            << QList<int>{2};
        // Type 0 makes no device when the file is read, so its serial number must not count as
        // kept, even though it matches device 1.
        QTest::newRow("2.00: a skipped entry keeps nothing")
            << int(ConfigVersion::V200) << filesJson(R"([{"id": 1, "bType": 0, "dwSerial": 1001}])")
            << QList<int>{1, 2};
        QTest::newRow("2.00: both kept")
            << int(ConfigVersion::V200)
            << filesJson(R"([{"id": 1, "bType": 5, "dwSerial": 1001}, {"id": 2, "bType": 5, "dwSerial": 3000000000}])")
            << QList<int>();
        // Read as signed 32 bits, 3000000000 is 3000000000 - 4294967296 = -1294967296. The value
        // must be turned back to match device 2, which leaves device 1 missing.
        QTest::newRow("1.02: the serial written signed")
            << int(ConfigVersion::V102)
            << QJsonValue(section102(R"([{"Type": 6, "Id": 2, "CoordDatabdwSerial": -1294967296}])"))
            << QList<int>{1};
    }
    void devicesMissingFromAFile()
    {
        QFETCH(int, version);
        QFETCH(QJsonValue, devices);
        QFETCH(QList<int>, missing);
        // Device 1 gets a small serial number and device 2 one above 2^31, so the signed and
        // unsigned readings of the second differ.
        m_panel->receive(_MenuDataReadFullSensorData, 1, testRecords::fullSensor(RFDEV_KALVO, 1, QString(), 1001));
        m_panel->receive(_MenuDataReadFullSensorData, 2,
                         testRecords::fullSensor(RFDEV_KALVO, 1, QString(), 3000000000u));
        QList<int> found;
        for (const Sensor::SPtr &s : model().devicesMissingFrom(devices, ConfigVersion(version)))
            found << s->id();
        // The list is compared in order, so the devices must come by ascending slot in the row
        // that finds both.
        QCOMPARE(found, missing);
    }

    // A viewed file's devices are the model's only: reading a file into it
    // sends nothing to a panel, not even the deletions of the old devices.
    void viewingModeSendsNothing_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("2.00") << int(ConfigVersion::V200);
        QTest::newRow("1.02") << int(ConfigVersion::V102);
    }
    void viewingModeSendsNothing()
    {
        QFETCH(int, version);
        makeModel(true);
        // The old device is given to the model directly, so no answer from a panel is needed in
        // viewing mode.
        model().setFullSensorData(6, testRecords::fullSensor(RFDEV_KALVO, 1, QStringLiteral("Old"), 55));
        QVERIFY(model().sensor(6));
        m_panel->sent.clear();
        // In 2.00 the devices have their own reader; in 1.02 they are nested in a partition and
        // come in with fromJSON().
        if (ConfigVersion(version) == ConfigVersion::V200)
            QVERIFY(model().sensorsFromJSON(filesJson(R"([{"id": 4, "bType": 5, "dwSerial": 7, "Partition": 1}])")));
        else
            QVERIFY(model().fromJSON(section102(R"([{"Type": 6, "Id": 4, "CoordDatabdwSerial": 7, "Partition": 1}])"),
                                     ConfigVersion::V102));
        QCOMPARE(m_panel->operations(), QList<int>());
        // Without a panel no confirmation can follow, so the old device must be gone when the read
        // returns.
        QVERIFY(model().sensor(6).isNull());
        QVERIFY(model().sensor(4));
        QCOMPARE(model().sensor(4)->serial(), 7u);
    }

    // A 1.02 serial number of 2^31 or more is read whole, kept through the
    // 2.00 form the program writes, and read back the same.
    void largeSerialNumbersRoundTrip_data()
    {
        QTest::addColumn<double>("written");
        QTest::addColumn<uint>("serial");
        QTest::newRow("2^31") << 2147483648.0 << 2147483648u;
        QTest::newRow("the largest") << 4294967295.0 << 4294967295u;
        // A negative number stands for its unsigned 32-bit form: -2 + 4294967296 = 4294967294.
        QTest::newRow("written signed") << -2.0 << 4294967294u;
        QTest::newRow("below 2^31") << 2147483647.0 << 2147483647u;
    }
    void largeSerialNumbersRoundTrip()
    {
        // A double holds whole numbers up to 2^53 exactly, so each value of the table arrives
        // unchanged.
        QFETCH(double, written);
        QFETCH(uint, serial);
        const QJsonObject entry{{QStringLiteral("Type"), 6}, {QStringLiteral("Id"), 4}, {QStringLiteral("Partition"), 1},
                                {QStringLiteral("CoordDatabType"), 6}, {QStringLiteral("CoordDatabdwSerial"), written}};
        const QJsonObject section{
            {QStringLiteral("Partition"),
             QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("Sensors"), QJsonArray{entry}}}}}};
        QVERIFY(model().fromJSON(section, ConfigVersion::V102));
        QVERIFY(model().sensor(4));
        QCOMPARE(uint(model().sensor(4)->serial()), serial);
        // The field of the record is checked beside the accessor, since the record is what goes to
        // the panel and into the file.
        QCOMPARE(uint(model().sensor(4)->data().sett.CoordData.dwSerial), serial);
        // The record sent to the panel carries it.
        const QList<QByteArray> writes = m_panel->withOperation(_MenuConfigWriteSensor);
        QCOMPARE(writes.size(), 1);
        s_ExtMemDataSensor sent;
        const QByteArray payload = RecordingSession::payload(writes.first());
        // The size is checked first because the copy below reads a whole record from the payload.
        QVERIFY(payload.size() >= int(sizeof sent));
        // Copying the bytes avoids reading a structure in place from a buffer that need not be
        // aligned for it.
        std::memcpy(&sent, payload.constData(), sizeof sent);
        QCOMPARE(uint(sent.sett.CoordData.dwSerial), serial);

        const QJsonValue saved = model().toJSON().toObject().value(QStringLiteral("Sensors"));
        // The saved devices are a value and stay valid when this replaces the model that wrote
        // them.
        makeModel(true);
        QVERIFY(model().sensorsFromJSON(saved));
        QVERIFY(model().sensor(4));
        QCOMPARE(uint(model().sensor(4)->serial()), serial);
    }

    // The 1.02 outputs entry: each element goes to the output its "index"
    // names, wherever it stands in the array.
    void outputsByTheirIndex_data()
    {
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<QString>("outs");
        QTest::addColumn<QString>("first");  // "-": no output 0
        QTest::addColumn<QString>("second"); // "-": no output 1
        // In viewing mode an output exists only if the file names it, so output 0 is absent here.
        QTest::newRow("viewing: output 1 alone")
            << true << R"([{"index": 1, "Name": "Lamp"}])" << "-" << "Lamp";
        QTest::newRow("viewing: in reverse order")
            << true << R"([{"index": 1, "Name": "Lamp"}, {"index": 0, "Name": "Siren"}])" << "Siren" << "Lamp";
        // With a panel both outputs exist already. The file changes output 1, and output 0 keeps
        // the name "Out A".
        QTest::newRow("panel: output 1 alone")
            << false << R"([{"index": 1, "Name": "Lamp"}])" << "Out A" << "Lamp";
        QTest::newRow("panel: in reverse order")
            << false << R"([{"index": 1, "Name": "Lamp"}, {"index": 0, "Name": "Siren"}])" << "Siren" << "Lamp";
    }
    void outputsByTheirIndex()
    {
        QFETCH(bool, viewing);
        QFETCH(QString, outs);
        QFETCH(QString, first);
        QFETCH(QString, second);
        makeModel(viewing);
        // With a panel the outputs come from the panel's records, so they are received before the
        // file is read.
        if (!viewing) {
            for (uint16_t id : {0, 1}) {
                s_ExtMemDataOutput out{};
                records::setName(out.name, id == 0 ? QStringLiteral("Out A") : QStringLiteral("Out B"));
                m_panel->receive(_MenuConfigReadOutput, id, testRecords::sealed(out));
            }
        }
        // The bytes are kept in a variable because section102() takes a plain pointer into them.
        const QByteArray entries = QStringLiteral(R"([{"Type": 0, "Outs": %1}])").arg(outs).toUtf8();
        QVERIFY(model().fromJSON(section102(entries.constData()), ConfigVersion::V102));
        // Gives "-" for an output that does not exist, so absence and a wrong name are checked by
        // the same comparison.
        const auto nameOf = [this](uint16_t id) {
            const QSharedPointer<LocalOut> out = model().getLocalOuts(id);
            return out ? out->name() : QStringLiteral("-");
        };
        QCOMPARE(nameOf(0), first);
        QCOMPARE(nameOf(1), second);
    }

    // 1.02: devices inside their partitions, written after all partitions.
    void generation102()
    {
        const QByteArray extra = QByteArray::fromHex("0102030405060708090a0b0c");
        // This partition has no "id", so "Number" 3 gives its slot. The flags are read the other
        // way round than in 2.00: here they must be booleans, so the number 1 leaves AutoTake off
        // while `true` switches TakeDelay on.
        const QJsonObject section{
            {QStringLiteral("Partition"),
             QJsonArray{QJsonObject{
                 {QStringLiteral("Name"), QStringLiteral("Yard")},
                 {QStringLiteral("Number"), 3},
                 {QStringLiteral("AutoTake"), 1},
                 {QStringLiteral("TakeDelay"), true},
                 {QStringLiteral("Sensors"),
                  QJsonArray{QJsonObject{{QStringLiteral("Type"), 6},
                                         {QStringLiteral("Id"), 4},
                                         {QStringLiteral("Label"), QStringLiteral("5. Gate")},
                                         {QStringLiteral("Partition"), 3},
                                         {QStringLiteral("CoordDatabType"), 6},
                                         {QStringLiteral("CoordDatabdwSerial"), 777},
                                         {QStringLiteral("ExtraData"), QString::fromLatin1(extra.toBase64())}}}}}}}};
        QVERIFY(model().fromJSON(section, ConfigVersion::V102));
        const Partition::SPtr yard = model().partition(3);
        QCOMPARE(yard->name(), QStringLiteral("Yard"));
        QVERIFY(!yard->autoTakeFromNotTake()); // 1 is not true
        QVERIFY(yard->takeDelayEnabled());
        const Sensor::SPtr gate = model().sensor(4);
        QVERIFY(gate);
        // The leading list number is taken off 1.02 labels too.
        QCOMPARE(gate->name(), QStringLiteral("Gate"));
        // ExtraData is Base64 text. Its 12 decoded bytes go to the start of the 192 bytes of
        // private settings, and the other 180 must be zero.
        const QByteArray stored(reinterpret_cast<const char *>(gate->data().sett.PrivateSettings.not_use_me), 192);
        QCOMPARE(stored.left(12), extra);
        QCOMPARE(stored.mid(12), QByteArray(180, '\0'));
        // The partition is written, then the device.
        QCOMPARE(m_panel->operations(), (QList<int>{_MenuConfigWritePartition, _MenuConfigWriteSensor}));
    }
};

// As this class is declared in a source file, the generated moc code must be included after it, or
// its meta-object would be undefined at link time.
MORVANE_TEST_GUILESS_MAIN(TestPartitionFiles)
#include "tst_partitionfiles.moc"
