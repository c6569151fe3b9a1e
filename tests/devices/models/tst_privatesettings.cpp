/*
 * Checks the conversion of a device's private settings to JSON and back. On the way out, a record
 * from the scripted panel becomes a Sensor, whose toJSON or privateSettingsObject gives the
 * object. On the way in, read hands an object to PartitionModel::parsePrivateSettings, which fills
 * a union prepared with a known byte. Results are mostly compared as raw bytes, so a change
 * outside the expected fields shows as well. The remaining tests call the privateSettingsJson
 * functions directly for output programs, sensor sets and 64-bit numbers.
 */
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "privatesettingsjson.h"
#include "scriptedpanel.h"
#include "sensor.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

// The device objects of the scripted panel's devices, one per family.
// MORVANE_WRITE_GOLDEN=1 writes the file anew from what the program writes.
QString goldenPath()
{
    // The macro must expand to a string literal, because it is joined with the rest of the path at
    // compile time.
    return QStringLiteral(MORVANE_TEST_DATA "/devices/scripted_devices.json");
}

// Copies the whole union, including bytes that the device type at hand does not use, so
// comparisons cover those too.
QByteArray bytesOf(const u_RFDevPrivateSettings &s)
{
    return QByteArray(reinterpret_cast<const char *>(&s), int(sizeof s));
}

// A union of one repeated byte makes changes visible: with 0xAB, a byte that was cleared and a
// byte that was left alone look different.
u_RFDevPrivateSettings filled(uint8_t byte)
{
    u_RFDevPrivateSettings s;
    std::memset(&s, byte, sizeof s);
    return s;
}

} // namespace

// The "sensor" object of a device object: what is written for every family,
// and how the partition model's reader turns it back into the record.
class TestPrivateSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    std::unique_ptr<PartitionModel> m_model;

    // The private settings the reader makes of `object` on a zero record.
    u_RFDevPrivateSettings read(int type, const QJsonObject &object, uint8_t start = 0)
    {
        // The last argument is 0x011F, the value heatDetectorFirmware uses for firmware 1.31.
        // Fields the reader does not touch keep the start byte.
        u_RFDevPrivateSettings s = filled(start);
        m_model->parsePrivateSettings(type, &s, object, 0x011F);
        return s;
    }

    // Joins the panel's two tables, settings and status, into the full record a Sensor is built
    // from. The name is copied byte for byte, and fields not set here stay zero.
    static Sensor::SPtr scriptedDevice(quint16 slot)
    {
        const ScriptedPanel::Devices &d = ScriptedPanel::devices();
        // value returns a copy; binding it to a const reference keeps that copy alive until the
        // function ends.
        const s_ExtMemDataSensor &record = d.sensors.value(slot);
        s_FullSensorData full;
        std::memset(&full, 0, sizeof full);
        std::memcpy(full.name, record.name, sizeof full.name);
        full.data.Settings = record.sett;
        full.data.IntData = d.status.value(slot);
        return Sensor::SPtr(new Sensor(nullptr, uint8_t(slot), full));
    }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        m_panel = std::make_unique<RecordingSession>();
        m_model = std::make_unique<PartitionModel>(m_panel->session());
    }

    // One device of every family, written as the configuration file holds it.
    void everyFamilyIsWrittenAsTheGoldenFile()
    {
        QJsonArray written;
        for (quint16 slot : ScriptedPanel::devices().sensors.keys())
            written.append(scriptedDevice(slot)->toJSON());
        // In this mode the test writes the file and then compares with what it has just written,
        // so a changed format shows in the file itself and not as a failure. The stream is closed
        // at the end of the block, which puts the data on disk before the file is opened again.
        if (qEnvironmentVariableIntValue("MORVANE_WRITE_GOLDEN") == 1) {
            QFile out(goldenPath());
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(QJsonDocument(written).toJson());
        }
        QFile file(goldenPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonArray golden = QJsonDocument::fromJson(file.readAll()).array();
        // The comparison goes by position, so the sizes must agree first and the devices must come
        // in the order of the file.
        QCOMPARE(written.size(), golden.size());
        for (int i = 0; i < golden.size(); ++i)
            QCOMPARE(written.at(i).toObject(), golden.at(i).toObject());
    }

    // What the writer writes, the reader reads back: every byte of every
    // family's settings, the keys added for types 30, 34, 56 and 73, the
    // display board's wall control and brightness and the expander's
    // electricity pulse price included.
    void everyFamilyRoundTrips_data()
    {
        QTest::addColumn<int>("slot");
        for (quint16 slot : ScriptedPanel::devices().sensors.keys()) {
            const int type = ScriptedPanel::devices().sensors.value(slot).sett.CoordData.bType;
            QTest::addRow("type %d", type) << int(slot);
        }
    }
    void everyFamilyRoundTrips()
    {
        QFETCH(int, slot);
        const Sensor::SPtr device = scriptedDevice(quint16(slot));
        // A type without keys must write an empty object, and a type with keys must write at least
        // one.
        const QJsonObject object = device->privateSettingsObject();
        QCOMPARE(object.isEmpty(), !privateSettingsJson::hasKeys(device->type()));
        // Through the text of a file, as a file is read.
        const QJsonObject reread =
            QJsonDocument::fromJson(QJsonDocument(object).toJson(QJsonDocument::Compact)).object();
        // The reader starts from zeros, so a byte that has no key passes only if it is zero in the
        // scripted device as well.
        QCOMPARE(bytesOf(read(device->type(), reread)), bytesOf(device->privateSettings()));
    }

    // Each row names a device type, the JSON object, and the bytes expected from a given offset
    // on. Numbers are stored low byte first, and the record starts as zeros.
    void readerCases_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("bytes");
        // With no keys, byte 9 holds class 0 and byte 10 holds 0x3c, the default temperature of
        // 60.
        QTest::newRow("heat detector: defaults of class and temperature")
            << 2 << QJsonObject() << 9 << QByteArray::fromHex("003c");
        // The default stands in for a missing key, not for a value of 0.
        QTest::newRow("heat detector: temperature 0 stays 0")
            << 2 << QJsonObject{{QStringLiteral("fireAlarmTemperature"), 0}} << 9 << QByteArray::fromHex("0000");
        // The number in the file is divided by 1000 before it is stored: 10000 gives 10, which is
        // 0x0a.
        QTest::newRow("expander: 10000 m³ per pulse is 10 litres")
            << 13 << QJsonObject{{QStringLiteral("ColdWaterVolumeM3ToPulse"), 10000}} << 0
            << QByteArray::fromHex("0a000000");
        // The division drops the remainder, so 999 gives 0 and not 1.
        QTest::newRow("expander: 999 is 0 litres")
            << 13 << QJsonObject{{QStringLiteral("HotWaterVolumeM3ToPulse"), 999}} << 4
            << QByteArray::fromHex("00000000");
        // Messages start at byte 8 and take two bytes each, so element 3 is at 8 + 6 = 14.
        QTest::newRow("type 65: message 3 is 0x0542")
            << 65 << QJsonObject{{QStringLiteral("messages"), QJsonArray{0, 0, 0, 0x0542}}} << 8 + 6
            << QByteArray::fromHex("4205");
        // 4294967296 is 2^32, one more than 32 bits can hold. It sets the fifth byte of the first
        // 64-bit bank, and the second bank starts at byte 8.
        QTest::newRow("valve controller: leak sensors [4294967296, 1]")
            << 66 << QJsonObject{{QStringLiteral("usedFoltoSensors"), QJsonArray{4294967296.0, 1}}} << 0
            << QByteArray::fromHex("00000000010000000100000000000000");
        // LawTakeOff sets bit 1, giving 0x02, while the boolean given for LawTakeOn adds no bit.
        QTest::newRow("keyfob: a boolean is not a number")
            << 11 << QJsonObject{{QStringLiteral("LawTakeOn"), true}, {QStringLiteral("LawTakeOff"), 1}} << 6
            << QByteArray::fromHex("02");
        // 4294967294 is 0xFFFFFFFE, the same 32 bits as -2, so both spellings must give these
        // bytes.
        QTest::newRow("keyfob: partitions written signed or unsigned")
            << 11 << QJsonObject{{QStringLiteral("ControlledPartitions"), 4294967294.0}} << 0
            << QByteArray::fromHex("feffffff");
        QTest::newRow("two-zone infrared: the older key of the test mode")
            << 27 << QJsonObject{{QStringLiteral("TEST_VAROK"), 1}} << 0 << QByteArray::fromHex("01");
        // A 0 under the newer key still overrides the 1 under the older one, because what counts
        // is that the key is present.
        QTest::newRow("two-zone infrared: the written key wins")
            << 27 << QJsonObject{{QStringLiteral("TEST_VAROK"), 1}, {QStringLiteral("TEST_IK"), 0}} << 0
            << QByteArray::fromHex("00");
        // The value is stored as a 32-bit float; 2.5 is 0x40200000.
        QTest::newRow("water meter: 2.5 litres stay 2.5")
            << 19 << QJsonObject{{QStringLiteral("WaterVolumeM3ToPulse"), 2.5}} << 0 << QByteArray::fromHex("00002040");
        // The reed switch is bit 5, 0x20. EnableAccel is given as well and must not add a bit.
        QTest::newRow("tilt edition 2: the reed bit only")
            << 25 << QJsonObject{{QStringLiteral("EnableDryReed"), 1}, {QStringLiteral("EnableAccel"), 1}} << 0
            << QByteArray::fromHex("20");
    }
    void readerCases()
    {
        QFETCH(int, type);
        QFETCH(QJsonObject, object);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytesOf(read(type, object)).mid(offset, bytes.size()), bytes);
    }

    // Types without private settings in files leave the record as it is.
    void typesWithoutKeys_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("call point") << 3;
        QTest::newRow("leak sensor") << 29;
        QTest::newRow("button") << 32;
        QTest::newRow("contact detector 72") << 72;
        QTest::newRow("beyond the table") << 200;
    }
    void typesWithoutKeys()
    {
        QFETCH(int, type);
        // These keys have a meaning for other types, so a reader that ignored the type would
        // change the record.
        const QJsonObject object{{QStringLiteral("EnergySaveMode"), 1}, {QStringLiteral("Mode"), 2},
                                 {QStringLiteral("outs"), QJsonArray{QJsonObject{{QStringLiteral("Mode"), 1}}}}};
        QCOMPARE(bytesOf(read(type, object, 0xAB)), bytesOf(filled(0xAB)));
        QVERIFY(privateSettingsJson::toObject(type, filled(0xAB)).isEmpty());
    }

    // A siren holds two output programs. An element goes to the program its id names, or to the
    // one at its own position if it has no id.
    void outputPrograms_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QJsonArray>("outs");
        QTest::addColumn<int>("first");  // Mode of program 0, -1: all zero
        QTest::addColumn<int>("second"); // Mode of program 1, -1: all zero
        const QJsonObject one{{QStringLiteral("Mode"), 1}};
        const QJsonObject two{{QStringLiteral("Mode"), 2}};
        QTest::newRow("siren, one element") << 7 << QJsonArray{one} << 1 << -1;
        // The single element sits at position 0, but its id 1 sends it to the second program, and
        // the first is cleared.
        QTest::newRow("siren, an element for program 2 only")
            << 7 << QJsonArray{QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("Mode"), 2}}} << -1 << 2;
        // An element that is not an object leaves its program cleared yet still takes up a
        // position, so the next one fills program 1.
        QTest::newRow("siren, a string") << 7 << QJsonArray{QStringLiteral("x"), two} << -1 << 2;
        QTest::newRow("display board 49 reads the first of two") << 49 << QJsonArray{one, two} << 1 << -1;
        // An empty array clears both programs; the 0xAB they started with must not remain.
        QTest::newRow("relay module, no array") << 14 << QJsonArray() << -1 << -1;
    }
    void outputPrograms()
    {
        QFETCH(int, type);
        QFETCH(QJsonArray, outs);
        QFETCH(int, first);
        QFETCH(int, second);
        const QByteArray s = bytesOf(read(type, QJsonObject{{QStringLiteral("outs"), outs}}, 0xAB));
        // A program takes 96 bytes with its mode at byte 88, and the byte after it must be 0. For
        // -1 all 96 bytes must be zero, which on the 0xAB start proves that the reader cleared
        // them.
        const auto check = [&](int offset, int mode) {
            if (mode < 0)
                return s.mid(offset, 96) == QByteArray(96, '\0');
            return uint8_t(s.at(offset + 88)) == mode && s.at(offset + 89) == 0;
        };
        QVERIFY(check(0, first));
        if (type == 49) {
            // Type 49 has one program, followed by two bytes of its own. The remaining 94 of the
            // 192 bytes do not belong to it and must keep 0xAB.
            QCOMPARE(s.mid(96, 2), QByteArray(2, '\0')); // no keys: wall control and brightness 0
            QCOMPARE(s.mid(98), QByteArray(94, char(0xAB)));
        } else {
            QVERIFY(check(96, second));
        }
    }

    // "outs" holds the programs that were ever written, by their number;
    // masks with bit 31 are negative numbers.
    void outputProgramsWritten()
    {
        u_RFDevPrivateSettings s = filled(0);
        s.Siren.Out[0].Mode = OutModeStandardEventsHandle;
        s.Siren.Out[0].Norm.OutMask.FireMask.UI32 = 0x80000001u;
        // OutModeEnd marks a program that was never written, so it is left out of the array.
        s.Siren.Out[1].Mode = OutModeEnd;
        QJsonArray outs = privateSettingsJson::toObject(RFDEV_HOOLAN, s).value(QStringLiteral("outs")).toArray();
        QCOMPARE(outs.size(), 1);
        QCOMPARE(outs.first().toObject().value(QStringLiteral("id")).toInt(), 0);
        // 0x80000001 is 2147483649; read as a signed 32-bit number it is that minus 4294967296,
        // which gives -2147483647.
        QCOMPARE(outs.first().toObject().value(QStringLiteral("FireMask")).toInt(), -2147483647);
        // With neither program written, the key itself is missing; there is no empty array.
        s.Siren.Out[0].Mode = OutModeEnd;
        QVERIFY(!privateSettingsJson::toObject(RFDEV_HOOLAN, s).contains(QStringLiteral("outs")));
    }

    // Below firmware 1.31 the heat detector writes the defaults of its class
    // and temperature.
    void heatDetectorFirmware_data()
    {
        // The version holds the major number in the high byte and the minor in the low one: 0x011E
        // is 1.30 and 0x011F is 1.31. Both rows use the same record, so the older version must
        // ignore the stored temperature 64 and write 60.
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("fireClass");
        QTest::addColumn<int>("temperature");
        QTest::newRow("1.30") << 0x011E << 0 << 60;
        QTest::newRow("1.31") << 0x011F << 11 << 64;
    }
    void heatDetectorFirmware()
    {
        QFETCH(int, firmware);
        QFETCH(int, fireClass);
        QFETCH(int, temperature);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_HEKTO, 1);
        full.data.Settings.PrivateSettings.HEKTO.classFireAlarm = hektofacA2;
        full.data.Settings.PrivateSettings.HEKTO.fireAlarmTemperature = 64;
        full.data.IntData.FirmwareVersion.UI16 = uint16_t(firmware);
        const QJsonObject o = Sensor(nullptr, 1, full).privateSettingsObject();
        QCOMPARE(o.value(QStringLiteral("classFireAlarm")).toInt(-1), fireClass);
        QCOMPARE(o.value(QStringLiteral("fireAlarmTemperature")).toInt(-1), temperature);
    }

    // A device of type 0 is written as unused with an empty sensor object. The fallback -1 keeps a
    // missing key apart from a 0.
    void emptySlotAndHardwareVersion()
    {
        s_FullSensorData full = testRecords::fullSensor(0, 1);
        const QJsonObject o = Sensor(nullptr, 1, full).toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("used")).toInt(-1), 0);
        QCOMPARE(o.value(QStringLiteral("HardwareVersion")).toInt(-1), 1);
        QVERIFY(o.value(QStringLiteral("sensor")).toObject().isEmpty());
    }

    // 64-bit values never pass through a double: written as decimal text,
    // read from text and from the numbers of older files.
    void sixtyFourBitValues_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<quint64>("read");
        // 9007199254740993 is 2^53 + 1. A double would round it to the even number below, so an
        // exact result proves that none was used.
        QTest::newRow("text above 2^53") << QJsonValue(QStringLiteral("9007199254740993")) << quint64(9007199254740993ull);
        QTest::newRow("text, all bits") << QJsonValue(QStringLiteral("18446744073709551615"))
                                       << quint64(18446744073709551615ull);
        QTest::newRow("a number") << QJsonValue(4294967296.0) << quint64(4294967296ull);
        // This is 2^64 - 2048, the largest double below 2^64. It does not fit a signed 64-bit
        // integer, so a conversion through one would lose it.
        QTest::newRow("a double from 2^63 on keeps bit 63") << QJsonValue(18446744073709549568.0)
                                                            << quint64(18446744073709549568ull);
        QTest::newRow("a fraction") << QJsonValue(12.9) << quint64(12);
        QTest::newRow("not a number") << QJsonValue(QStringLiteral("12a")) << quint64(0);
        QTest::newRow("a boolean") << QJsonValue(true) << quint64(0);
        // Converting a double that is out of range to an integer is undefined in C++, so the size
        // must be checked first; the result is then 0.
        QTest::newRow("too large") << QJsonValue(1e30) << quint64(0);
    }
    void sixtyFourBitValues()
    {
        QFETCH(QJsonValue, value);
        QFETCH(quint64, read);
        QCOMPARE(quint64(privateSettingsJson::u64(value)), read);
    }

    // A whole number in the text of an older file is read exactly.
    void exactIntegersOfOlderFiles()
    {
        // The numbers stand in the text as plain integers, so exactness also depends on the JSON
        // parser not turning them into doubles. 2305843009213693952 is 2^61.
        const QJsonObject object =
            QJsonDocument::fromJson("{\"countr1Serial\": 9007199254740993, \"usedFoltoSensors\": [1, 2305843009213693952]}")
                .object();
        const u_RFDevPrivateSettings s = read(RFDEV_BROVA, object);
        QCOMPARE(quint64(s.BROVA.counterSerialNum[0]), quint64(9007199254740993ull));
        QCOMPARE(quint64(s.BROVA.usedFoltoSensors.bank[1]), quint64(1) << 61);
    }

    // An id lives in bank id / 64 at bit id % 64, so 125 is bank 1, bit 61. The last row takes the
    // first and last bit of both banks.
    void leakSensorSetRoundTrips_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("the wired loop (bank 1, bit 61)") << QList<int>{125};
        QTest::newRow("id 64 (bank 1, bit 0)") << QList<int>{64};
        QTest::newRow("ids 0, 63, 64, 127") << QList<int>{0, 63, 64, 127};
    }
    void leakSensorSetRoundTrips()
    {
        QFETCH(QList<int>, ids);
        u_RFDevPrivateSettings s = filled(0);
        for (int id : ids)
            records::setMember(s.BROVA.usedFoltoSensors, unsigned(id), true);
        // All 64 bits set is the value a double would round up to 2^64, so it comes back intact
        // only if it is written as text.
        s.BROVA.counterSerialNum[1] = ~uint64_t(0);
        const QJsonObject written = privateSettingsJson::toObject(RFDEV_BROVA, s);
        QVERIFY(written.value(QStringLiteral("usedFoltoSensors")).toArray().first().isString());
        const QJsonObject reread =
            QJsonDocument::fromJson(QJsonDocument(written).toJson(QJsonDocument::Compact)).object();
        const u_RFDevPrivateSettings back = read(RFDEV_BROVA, reread);
        QCOMPARE(quint64(back.BROVA.usedFoltoSensors.bank[0]), quint64(s.BROVA.usedFoltoSensors.bank[0]));
        QCOMPARE(quint64(back.BROVA.usedFoltoSensors.bank[1]), quint64(s.BROVA.usedFoltoSensors.bank[1]));
        QCOMPARE(quint64(back.BROVA.counterSerialNum[1]), ~quint64(0));
    }

    // The table has 64 entries, so of the 300 messages 0 to 63 are stored and the rest are
    // dropped.
    void manyMessagesFillTheTable()
    {
        QJsonArray messages;
        for (int j = 0; j < 300; ++j)
            messages.append(j);
        const u_RFDevPrivateSettings s = read(RFDEV_DRAVO, QJsonObject{{QStringLiteral("messages"), messages}});
        QCOMPARE(int(s.DRAVO.message[63].numberDiscrete), 63);
        QCOMPARE(int(s.DRAVO.breakMessageByTakeOff), 0); // entries past 63 reach no other field
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPrivateSettings)
#include "tst_privatesettings.moc"
