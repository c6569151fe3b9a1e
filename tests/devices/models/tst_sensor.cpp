#include "crc.h"
#include "devicetypenames.h"
#include "modeltesthelpers.h"
#include "sensor.h"

#include <QtTest>

// The radio device model: identity, names, energy saving, JSON form and the
// write-back of its settings record.
class TestSensor : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;

    Sensor::SPtr device(uint8_t id, const s_FullSensorData &full)
    {
        Sensor::SPtr s(new Sensor(nullptr, id, full));
        s->setProtocol(m_panel->protocol());
        return s;
    }

private slots:
    void initTestCase()
    {
        ensureLogger();
        initNames();
    }
    void init() { m_panel = std::make_unique<RecordingSession>(); }

    // Versions: the live status while the device answers, else the stored
    // record; the texts have a two-digit minor.
    void versions_data()
    {
        QTest::addColumn<bool>("lost");
        QTest::addColumn<int>("liveFw");
        QTest::addColumn<int>("liveHw");
        QTest::addColumn<QString>("fw");
        QTest::addColumn<QString>("fwText");
        QTest::addColumn<QString>("hw");
        QTest::addColumn<QString>("hwText");
        // Stored: firmware 1.2, hardware 3.4.
        QTest::newRow("online") << false << 0x0105 << 0x0206 << "1.5" << "1.05" << "2.6" << "2.06";
        QTest::newRow("online, minor of two digits") << false << 0x010C << 0x020B << "1.12" << "1.12" << "2.11" << "2.11";
        QTest::newRow("lost") << true << 0x0105 << 0x0206 << "1.2" << "1.02" << "2.6" << "2.06";
        QTest::newRow("online without live versions") << false << 0 << 0 << "0.0" << "1.02" << "0.0" << "3.04";
    }
    void versions()
    {
        QFETCH(bool, lost);
        QFETCH(int, liveFw);
        QFETCH(int, liveHw);
        QFETCH(QString, fw);
        QFETCH(QString, fwText);
        QFETCH(QString, hw);
        QFETCH(QString, hwText);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1);
        full.data.Settings.CoordData.bSWVer.word16bit = 0x0102;
        full.data.Settings.CoordData.bHWVer.word16bit = 0x0304;
        full.data.IntData.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(uint32_t(0), lost ? 1 : 0);
        full.data.IntData.FirmwareVersion.UI16 = uint16_t(liveFw);
        full.data.IntData.HardwareVersion.UI16 = uint16_t(liveHw);
        const Sensor::SPtr s = device(2, full);
        QCOMPARE(s->fwVersion().toString(), fw);
        QCOMPARE(s->fwVersionString(), fwText);
        QCOMPARE(s->hwVersion().toString(), hw);
        QCOMPARE(s->hwVersionString(), hwText);
    }

    void typeAboveTheTableIsTheTestDevice_data()
    {
        QTest::addColumn<int>("recordType");
        QTest::addColumn<int>("type");
        QTest::newRow("73 stays") << 73 << 73;
        QTest::newRow("74") << 74 << 12;
        QTest::newRow("255") << 255 << 12;
        QTest::newRow("4 stays") << 4 << 4;
    }
    void typeAboveTheTableIsTheTestDevice()
    {
        QFETCH(int, recordType);
        QFETCH(int, type);
        const Sensor::SPtr s = device(3, testRecords::fullSensor(uint8_t(recordType), 2));
        QCOMPARE(s->type(), type);
        QCOMPARE(s->typeName(), DeviceTypeNames[type]);
        QCOMPARE(int(s->data().sett.CoordData.bType), type);
    }

    void identityComesFromTheFullRecord()
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 5, QStringLiteral("Door"), 777);
        full.data.Settings.Common.Partition = 0x0305; // only the low byte is a partition
        const Sensor::SPtr s = device(0, full);
        QCOMPARE(int(s->id()), 0);
        QCOMPARE(int(s->partition()), 5);
        QCOMPARE(s->serial(), 777u);
        QCOMPARE(s->name(), QStringLiteral("Door"));
        QCOMPARE(s->readableName(), QStringLiteral("1. Door"));
        // The name CRC is not taken from the full record.
        QCOMPARE(uint32_t(s->data().crc32Name), 0u);
        QCOMPARE(int(s->data().settingsVersion.compatible), 1);
        QCOMPARE(int(s->data().settingsVersion.critical), 1);
    }

    void unnamedDeviceIsListedByItsTypeName()
    {
        const Sensor::SPtr s = device(9, testRecords::fullSensor(RFDEV_SMERKA, 1));
        QCOMPARE(s->readableName(), QStringLiteral("10. %1").arg(DeviceTypeNames[RFDEV_SMERKA]));
    }

    void energySaveMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("mode");
        QTest::newRow("type 25 has none") << 25 << 0 << 0xFF << 255;
        QTest::newRow("type 16, bit 3 of byte 0") << 16 << 0 << 0x08 << 1;
        QTest::newRow("type 24, bit 3 clear") << 24 << 0 << 0xF7 << 0;
        QTest::newRow("type 6, whole byte 0") << 6 << 0 << 2 << 2;
        QTest::newRow("type 52, whole byte 0") << 52 << 0 << 1 << 1;
        QTest::newRow("type 27, bit 0 of byte 5") << 27 << 5 << 0x03 << 1;
        QTest::newRow("type 28, byte 0 not read") << 28 << 0 << 0x01 << 0;
        QTest::newRow("type 4 has none") << 4 << 0 << 1 << 255;
    }
    void energySaveMode()
    {
        QFETCH(int, type);
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(int, mode);
        s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 1);
        full.data.Settings.PrivateSettings.not_use_me[byte] = uint8_t(value);
        QCOMPARE(int(device(1, full)->energySaveMode()), mode);
    }

    void jsonNamesTypeAndUse_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("used");
        QTest::newRow("contact detector") << 4 << QStringLiteral("Window \"east\"") << 1;
        QTest::newRow("empty slot") << 0 << QString() << 0;
        QTest::newRow("unnamed siren") << 7 << QString() << 1;
    }
    void jsonNamesTypeAndUse()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(int, used);
        const Sensor::SPtr s = device(4, testRecords::fullSensor(uint8_t(type), 2));
        s->setName(name);
        const QJsonObject o = s->toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(o.value(QStringLiteral("bType")).toInt(-1), type);
        QCOMPARE(o.value(QStringLiteral("used")).toInt(-1), used);
        QCOMPARE(o.value(QStringLiteral("id")).toInt(-1), 4);
        QCOMPARE(o.value(QStringLiteral("Partition")).toInt(-1), 2);
        QCOMPARE(o.value(QStringLiteral("dwSerial")).toDouble(), 1234.0);
    }

    void jsonWritesAZeroVersionAsOne()
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1);
        full.data.Settings.CoordData.bSWVer.word16bit = 0x011F;
        const QJsonObject o = device(1, full)->toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("HardwareVersion")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("FirmwareVersion")).toInt(), 0x011F);
    }

    void fromJsonReadsNothing()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1, QStringLiteral("A")));
        const QByteArray before(reinterpret_cast<const char *>(&s->data()), sizeof(s_ExtMemDataSensor));
        QVERIFY(s->fromJSON(QJsonObject{{QStringLiteral("name"), QStringLiteral("B")}}, ConfigVersion::V200));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&s->data()), sizeof(s_ExtMemDataSensor)), before);
    }

    void nameIsEscapedAndCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored"); // up to and with the zero byte
        QTest::addColumn<QString>("readBack");
        QTest::newRow("quotation mark") << QStringLiteral("A\"B") << QByteArray("A\\\"B\0", 5)
                                        << QStringLiteral("A\"B");
        QTest::newRow("70 letters") << QString(70, QLatin1Char('x')) << QByteArray(63, 'x').append('\0')
                                    << QString(63, QLatin1Char('x'));
        const QString cyrillic(40, QChar(0x0416));
        QTest::newRow("40 Cyrillic letters") << cyrillic << cyrillic.left(31).toUtf8().append('\0')
                                             << cyrillic.left(31);
        QTest::newRow("62 letters and a quotation mark")
            << QString(62, QLatin1Char('a')) + QLatin1Char('"')
            << QByteArray(62, 'a').append("\\").append('\0') << QString(62, QLatin1Char('a')) + QLatin1Char('\\');
    }
    void nameIsEscapedAndCut()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        const Sensor::SPtr s = device(2, testRecords::fullSensor(RFDEV_KALVO, 1));
        QVERIFY(s->setName(name));
        const QByteArray field(reinterpret_cast<const char *>(s->data().name), 64);
        QCOMPARE(field.left(stored.size()), stored);
        QCOMPARE(field.mid(stored.size()), QByteArray(64 - stored.size(), char(0xFF)));
        QCOMPARE(uint32_t(s->data().crc32Name), crc32(s->data().name, 64));
        QCOMPARE(s->name(), readBack);
    }

    void backslashesRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("abc");
        QTest::newRow("quotes and backslashes") << QStringLiteral("\\\"a\\\\\"");
        QTest::newRow("trailing backslash") << QStringLiteral("x\\");
    }
    void backslashesRoundTrip()
    {
        QFETCH(QString, text);
        QCOMPARE(Sensor::removeBackslashes(Sensor::setBackslashes(text)), text);
    }

    void removeBackslashesKeepsALoneOne()
    {
        QCOMPARE(Sensor::removeBackslashes(QStringLiteral("\\\"\\\\")), QStringLiteral("\"\\"));
        QCOMPARE(Sensor::removeBackslashes(QStringLiteral("a\\b\\")), QStringLiteral("a\\b\\"));
    }

    // The record goes out whole under operation 110 with the slot as index,
    // sealed: reserved bytes and the end marker zero, version 1/1, CRC-32.
    void sendToDeviceSendsTheSealedRecord()
    {
        const Sensor::SPtr s = device(17, testRecords::fullSensor(RFDEV_KALVO, 3, QStringLiteral("Hall")));
        s_ExtMemDataSensor record = s->data();
        std::memset(record.reserved, 0xAB, sizeof record.reserved);
        record.end = 0xDEADBEEF;
        record.settingsVersion.compatible = 7;
        s->updateData(record);
        s->sendToDevice();

        QCOMPARE(m_panel->sent.size(), 1);
        const QByteArray m = m_panel->sent.first();
        QCOMPARE(int(uint8_t(m.at(0))), int(_MenuConfigWriteSensor));
        QCOMPARE(RecordingSession::indexOf(m), 17);
        const QByteArray body = RecordingSession::payload(m);
        QCOMPARE(body.size(), 512);
        QCOMPARE(body.mid(68, 4), QByteArray(4, '\0'));
        QCOMPARE(body.mid(312, 4), QByteArray(4, '\0'));
        QCOMPARE(int(uint8_t(body.at(506))), 1);
        QCOMPARE(int(uint8_t(body.at(507))), 1);
        const uint32_t crc = records::readLe32(reinterpret_cast<const uint8_t *>(body.constData()) + 508);
        QCOMPARE(crc, crc32(body.constData(), 508));
        QCOMPARE(body.left(4), QByteArray("Hall"));
    }

    void withoutProtocolNothingIsSent()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1));
        s->setProtocol(nullptr);
        s->sendToDevice();
        QVERIFY(m_panel->sent.isEmpty());
    }

    void newRecordsReplaceTheHeldOnes()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1));
        QSignalSpy data(s.data(), &Sensor::dataUpdated);
        QSignalSpy status(s.data(), &Sensor::statusUpdated);
        s_ExtMemDataSensor record = s->data();
        record.sett.Common.Partition = 9;
        s->updateData(record);
        QCOMPARE(data.count(), 1);
        QCOMPARE(int(s->partition()), 9);

        s_SensorIntData live = s->status();
        live.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(live.WebIndicationInBits.all, 1);
        QVERIFY(s->online());
        s->updateStatus(live);
        QCOMPARE(status.count(), 1);
        QVERIFY(!s->online());
    }

    // Outside viewing mode a move stores the number and writes the record once;
    // a move to the partition the device is in sends nothing.
    void moveToPartitionSavesOnlyAChange()
    {
        const Sensor::SPtr s = device(6, testRecords::fullSensor(RFDEV_KALVO, 2));
        s->moveToPartition(2);
        QVERIFY(m_panel->sent.isEmpty());
        s->moveToPartition(4);
        QCOMPARE(int(s->partition()), 4);
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteSensor});
    }
};

QTEST_GUILESS_MAIN(TestSensor)
#include "tst_sensor.moc"
