/*
 * Builds radio device models from hand-made full records, changes them through setters or
 * replacement records, and checks three things: the record they hold, the texts, JSON and states
 * read from it, and the messages they send. Slots ending in _data supply rows that the slot of the
 * same name reads back with QFETCH. Each function and each row starts with a fresh recording
 * session, so messages counted in one case can't come from another. Records are edited as local
 * copies and take effect only when passed to the constructor, updateData() or updateStatus(). Slot
 * numbers count from 0, while the name shown to a user counts from 1.
 */
#include "crc.h"
#include "devicetypenames.h"
#include "logcapture.h"
#include "modeltesthelpers.h"
#include "sensor.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

// The radio device model: identity, names, energy saving, JSON form and the
// write-back of its settings record.
class TestSensor : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;

    // Builds the device from the record first and attaches the session's protocol afterwards. The
    // protocol comes from m_panel, which init() replaces, so a device must not be kept from one
    // test to the next.
    Sensor::SPtr device(uint8_t id, const s_FullSensorData &full)
    {
        Sensor::SPtr s(new Sensor(nullptr, id, full));
        s->setProtocol(m_panel->protocol());
        return s;
    }

private slots:
    // Qt Test runs this once before the first test, so what it prepares is shared by all cases,
    // unlike the session made in init().
    void initTestCase()
    {
        ensureLogger();
        initNames();
    }
    // Qt Test calls this before every test function and every data row. The list of sent messages
    // therefore starts empty, which checks such as sent.size() being 1 depend on.
    void init() { m_panel = std::make_unique<RecordingSession>(); }

    void typeAboveTheTableIsTheTestDevice_data()
    {
        QTest::addColumn<int>("recordType");
        QTest::addColumn<int>("type");
        // 73 is the last type number that is kept; from 74 on the device becomes type 12.
        QTest::newRow("73 stays") << 73 << 73;
        QTest::newRow("74") << 74 << 12;
        // 255 is the largest value that survives the cast to uint8_t in the test, so it covers the
        // far end of the range.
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
        // The replacement reaches the held record and not just type(): a record that came in with
        // 74 holds 12 afterwards.
        QCOMPARE(int(s->data().sett.CoordData.bType), type);
    }

    void identityComesFromTheFullRecord()
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 5, QStringLiteral("Door"), 777);
        // 0x0305 has 3 in its high byte and 5 in its low byte, so partition() must give 5 and not
        // 773.
        full.data.Settings.Common.Partition = 0x0305; // only the low byte is a partition
        const Sensor::SPtr s = device(0, full);
        // Slot 0 is an ordinary slot, not a mark for "no device"; the readable name below turns it
        // into 1.
        QCOMPARE(int(s->id()), 0);
        QCOMPARE(int(s->partition()), 5);
        QCOMPARE(s->serial(), 777u);
        QCOMPARE(s->name(), QStringLiteral("Door"));
        QCOMPARE(s->readableName(), QStringLiteral("1. Door"));
        // The name CRC matches the name, whatever the full record holds.
        QCOMPARE(uint32_t(s->data().crc32Name), crc32(s->data().name, 64));
        // The settings version is already 1/1 straight after construction, before anything is
        // sent.
        QCOMPARE(int(s->data().settingsVersion.compatible), 1);
        QCOMPARE(int(s->data().settingsVersion.critical), 1);
    }

    void unnamedDeviceIsListedByItsTypeName()
    {
        // No name is passed here, so the list text falls back to the type's name. Slot 9 is shown
        // as 10.
        const Sensor::SPtr s = device(9, testRecords::fullSensor(RFDEV_SMERKA, 1));
        QCOMPARE(s->readableName(), QStringLiteral("10. %1").arg(DeviceTypeNames[RFDEV_SMERKA]));
    }

    // The place of the mode depends on the type: one bit, a whole byte or nothing. 255 is the
    // answer for a type that has no mode, so callers must not take it for a mode number.
    void energySaveMode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("mode");
        QTest::newRow("type 25 has none") << 25 << 0 << 0xFF << 255;
        // 0x08 has only bit 3 set, and the result is the bit moved down to 1, not the masked value
        // 8.
        QTest::newRow("type 16, bit 3 of byte 0") << 16 << 0 << 0x08 << 1;
        // 0xF7 is every bit except bit 3, so the 0 shows that the neighbouring bits are ignored.
        QTest::newRow("type 24, bit 3 clear") << 24 << 0 << 0xF7 << 0;
        // A value of 2 comes back as 2: for this type the byte is returned as it is, not reduced
        // to a flag.
        QTest::newRow("type 6, whole byte 0") << 6 << 0 << 2 << 2;
        QTest::newRow("type 52, whole byte 0") << 52 << 0 << 1 << 1;
        // 0x03 sets bits 0 and 1; the expected 1 shows that bit 1 is masked off, since the whole
        // byte would give 3.
        QTest::newRow("type 27, bit 0 of byte 5") << 27 << 5 << 0x03 << 1;
        QTest::newRow("type 28, byte 0 not read") << 28 << 0 << 0x01 << 0;
        // Byte 0 holds 1, yet the answer is 255, so the type is looked at before the settings are.
        QTest::newRow("type 4 has none") << 4 << 0 << 1 << 255;
    }
    void energySaveMode()
    {
        QFETCH(int, type);
        QFETCH(int, byte);
        QFETCH(int, value);
        QFETCH(int, mode);
        s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 1);
        // Writes the private settings by byte offset, which lets one test body serve types that
        // keep the mode in different places.
        full.data.Settings.PrivateSettings.not_use_me[byte] = uint8_t(value);
        QCOMPARE(int(device(1, full)->energySaveMode()), mode);
    }

    void jsonNamesTypeAndUse_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("used");
        // The JSON carries the plain text with its quotation marks, although the record stores the
        // name with backslashes added.
        QTest::newRow("contact detector") << 4 << QStringLiteral("Window \"east\"") << 1;
        // Type 0 marks an empty slot and gives used = 0.
        QTest::newRow("empty slot") << 0 << QString() << 0;
        // An empty name with used = 1 shows that use follows from the type and not from whether
        // the device was named.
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
        // The default of -1 makes a missing key fail. With toInt()'s own default of 0, the empty
        // slot's type 0 and used 0 would match even if the keys were absent.
        QCOMPARE(o.value(QStringLiteral("bType")).toInt(-1), type);
        QCOMPARE(o.value(QStringLiteral("used")).toInt(-1), used);
        // The JSON id is the slot counted from 0, so it is 4 here and not the 5 that
        // readableName() would show.
        QCOMPARE(o.value(QStringLiteral("id")).toInt(-1), 4);
        QCOMPARE(o.value(QStringLiteral("Partition")).toInt(-1), 2);
        // 1234 is the serial that testRecords::fullSensor() fills in when none is given. It is
        // read as a double because a JSON number is held as one.
        QCOMPARE(o.value(QStringLiteral("dwSerial")).toDouble(), 1234.0);
    }

    void jsonWritesAZeroVersionAsOne()
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1);
        // Only the firmware version is set. It appears in the JSON as the raw word, 0x011F = 287,
        // not as the text 1.31, while the hardware version comes out as 1.
        full.data.Settings.CoordData.bSWVer.word16bit = 0x011F;
        const QJsonObject o = device(1, full)->toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("HardwareVersion")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("FirmwareVersion")).toInt(), 0x011F);
    }

    void fromJsonReadsNothing()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1, QStringLiteral("A")));
        // This QByteArray constructor copies the bytes, so the snapshot stays as it was even if
        // the call below changed the record.
        const QByteArray before(reinterpret_cast<const char *>(&s->data()), sizeof(s_ExtMemDataSensor));
        // The call reports success although it takes nothing over: the name stays "A". A true
        // result therefore doesn't tell a caller that the values were applied.
        QVERIFY(s->fromJSON(QJsonObject{{QStringLiteral("name"), QStringLiteral("B")}}, ConfigVersion::V200));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&s->data()), sizeof(s_ExtMemDataSensor)), before);
    }

    // The name field has 64 bytes: at most 63 bytes of escaped UTF-8 text and a zero byte. The
    // limit counts bytes after escaping, so quotation marks, backslashes and non-Latin letters
    // leave room for fewer characters.
    void nameIsEscapedAndCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored"); // up to and with the zero byte
        QTest::addColumn<QString>("readBack");
        QTest::newRow("quotation mark") << QStringLiteral("A\"B") << QByteArray("A\\\"B\0", 5)
                                        << QStringLiteral("A\"B");
        // 63 letters and the zero byte fill the field exactly, so this row leaves no fill bytes.
        QTest::newRow("70 letters") << QString(70, QLatin1Char('x')) << QByteArray(63, 'x').append('\0')
                                    << QString(63, QLatin1Char('x'));
        // This letter takes two bytes in UTF-8. 31 letters make 62 bytes and a 32nd would need 64,
        // so the cut falls between letters and one byte of room stays unused.
        const QString cyrillic(40, QChar(0x0416));
        QTest::newRow("40 Cyrillic letters") << cyrillic << cyrillic.left(31).toUtf8().append('\0')
                                             << cyrillic.left(31);
        // The text is cut before it is escaped: no stored name ends in a lone
        // backslash.
        QTest::newRow("62 letters and a quotation mark")
            << QString(62, QLatin1Char('a')) + QLatin1Char('"') << QByteArray(62, 'a').append('\0')
            << QString(62, QLatin1Char('a'));
        // 61 letters and the two bytes of the escaped quotation mark make exactly 63, so the mark
        // is kept and only the x is dropped.
        QTest::newRow("61 letters, a quotation mark and one more")
            << QString(61, QLatin1Char('a')) + QStringLiteral("\"x") << QByteArray(61, 'a').append("\\\"").append('\0')
            << QString(61, QLatin1Char('a')) + QLatin1Char('"');
        // A backslash is escaped too and needs two bytes, so after 62 letters it would reach 64
        // and is dropped whole.
        QTest::newRow("62 letters and a backslash")
            << QString(62, QLatin1Char('a')) + QLatin1Char('\\') << QByteArray(62, 'a').append('\0')
            << QString(62, QLatin1Char('a'));
        // The character is a surrogate pair in the QString and four bytes in UTF-8: 61 + 4 = 65 is
        // over the limit. It must be dropped as a whole, since half a pair or part of the bytes
        // would not be valid text.
        const QString pair = QString(61, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x94\xA5");
        QTest::newRow("a four-byte character across the limit") << pair << QByteArray(61, 'a').append('\0')
                                                                << QString(61, QLatin1Char('a'));
    }
    void nameIsEscapedAndCut()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        QFETCH(QString, readBack);
        const Sensor::SPtr s = device(2, testRecords::fullSensor(RFDEV_KALVO, 1));
        // setName() returns true for a shortened name as well, so the result doesn't tell the
        // caller that text was lost.
        QVERIFY(s->setName(name));
        // The length of 64 is passed on purpose: the field has a zero byte inside, and the bytes
        // behind it are checked as well.
        const QByteArray field(reinterpret_cast<const char *>(s->data().name), 64);
        QCOMPARE(field.left(stored.size()), stored);
        // Everything behind the zero byte is 0xFF. For the five stored bytes of the first row that
        // is 59 fill bytes.
        QCOMPARE(field.mid(stored.size()), QByteArray(64 - stored.size(), char(0xFF)));
        // The checksum covers all 64 bytes, zero and fill included. Without a fixed fill,
        // leftovers of a longer old name would give the same name a different checksum.
        QCOMPARE(uint32_t(s->data().crc32Name), crc32(s->data().name, 64));
        QCOMPARE(s->name(), readBack);
    }

    void backslashesRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("abc");
        // The text is \"a\\" with six characters. Five of them need a backslash, so the escaped
        // form has eleven, and removal has to pair them up from the left.
        QTest::newRow("quotes and backslashes") << QStringLiteral("\\\"a\\\\\"");
        // The last backslash is doubled by escaping, so removal finds a complete pair at the end
        // of the text.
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
        // A backslash before an ordinary letter or at the very end is no escape and stays, so text
        // that was never escaped this way isn't damaged.
        QCOMPARE(Sensor::removeBackslashes(QStringLiteral("a\\b\\")), QStringLiteral("a\\b\\"));
    }

    // The record goes out whole under operation 110 with the slot as index,
    // sealed: reserved bytes and the end marker zero, version 1/1, CRC-32.
    void sendToDeviceSendsTheSealedRecord()
    {
        const Sensor::SPtr s = device(17, testRecords::fullSensor(RFDEV_KALVO, 3, QStringLiteral("Hall")));
        // Works on a copy; the device doesn't see the changes until updateData() hands them over.
        s_ExtMemDataSensor record = s->data();
        // Garbage goes into the fields that sending has to overwrite. Had they been left as they
        // were, the checks below could pass without any sealing.
        std::memset(record.reserved, 0xAB, sizeof record.reserved);
        record.end = 0xDEADBEEF;
        record.settingsVersion.compatible = 7;
        s->updateData(record);
        s->sendToDevice();

        QCOMPARE(m_panel->sent.size(), 1);
        const QByteArray m = m_panel->sent.first();
        // The message starts with the operation code in byte 0; the slot index and the record
        // follow and are picked out by the session's helpers.
        QCOMPARE(int(uint8_t(m.at(0))), int(_MenuConfigWriteSensor));
        QCOMPARE(RecordingSession::indexOf(m), 17);
        const QByteArray body = RecordingSession::payload(m);
        // The payload is the whole 512-byte record, so the offsets below are offsets in the
        // record. The name starts at 0, the version bytes are at 506 and 507, and the checksum
        // takes the last four bytes.
        QCOMPARE(body.size(), 512);
        QCOMPARE(body.mid(68, 4), QByteArray(4, '\0'));
        QCOMPARE(body.mid(312, 4), QByteArray(4, '\0'));
        // The record was handed over with 7 as its compatible version, yet both version bytes go
        // out as 1.
        QCOMPARE(int(uint8_t(body.at(506))), 1);
        QCOMPARE(int(uint8_t(body.at(507))), 1);
        // The checksum is stored low byte first, in bytes 508 to 511.
        const uint32_t crc = records::readLe32(reinterpret_cast<const uint8_t *>(body.constData()) + 508);
        // The sum covers the 508 bytes in front of it. Clearing the reserved fields and setting
        // the version must therefore come before it is computed, or the sum wouldn't match what
        // was sent.
        QCOMPARE(crc, crc32(body.constData(), 508));
        QCOMPARE(body.left(4), QByteArray("Hall"));
    }

    void withoutProtocolNothingIsSent()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1));
        // Takes away the protocol that device() attached. Sending without one must do nothing: no
        // message and no access through the null pointer.
        s->setProtocol(nullptr);
        s->sendToDevice();
        QVERIFY(m_panel->sent.isEmpty());
    }

    void newRecordsReplaceTheHeldOnes()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1));
        // The spies have to exist before the updates, as a QSignalSpy records only what is emitted
        // after it was made.
        QSignalSpy data(s.data(), &Sensor::dataUpdated);
        QSignalSpy status(s.data(), &Sensor::statusUpdated);
        s_ExtMemDataSensor record = s->data();
        record.sett.Common.Partition = 9;
        s->updateData(record);
        QCOMPARE(data.count(), 1);
        QCOMPARE(int(s->partition()), 9);

        s_SensorIntData live = s->status();
        // Sets the Lost bit in the held word, so the other indication bits keep their values.
        live.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(live.WebIndicationInBits.all, 1);
        // Only the local copy is marked as lost at this point, so the device must still count as
        // online until updateStatus() takes the copy over.
        QVERIFY(s->online());
        s->updateStatus(live);
        QCOMPARE(status.count(), 1);
        QVERIFY(!s->online());
    }

    // --- Status, power, texts ---

    void mainPowerState_data()
    {
        // The voltage is judged first: below 2100 mV the supply counts as absent whatever the
        // battery flag says. From 2100 mV up the flag decides between OK and FAIL.
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<bool>("batteryLow");
        QTest::addColumn<Sensor::MainPowerState>("state");
        QTest::newRow("2099 mV") << 2099 << false << Sensor::MainPowerState::ABSENCE;
        QTest::newRow("2099 mV, battery low") << 2099 << true << Sensor::MainPowerState::ABSENCE;
        QTest::newRow("2100 mV") << 2100 << false << Sensor::MainPowerState::OK;
        QTest::newRow("2100 mV, battery low") << 2100 << true << Sensor::MainPowerState::FAIL;
        QTest::newRow("0 mV") << 0 << false << Sensor::MainPowerState::ABSENCE;
    }
    void mainPowerState()
    {
        QFETCH(int, millivolts);
        QFETCH(bool, batteryLow);
        QFETCH(Sensor::MainPowerState, state);
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1));
        s_SensorIntData live = s->status();
        live.SupplyMainVoltage = uint16_t(millivolts);
        // Starts from 0, so no other indication bit is set and the result depends on the voltage
        // and this flag alone.
        live.WebIndicationInBits.all = u_WebIndicationInBits::MainBattLow::set(0u, batteryLow);
        s->updateStatus(live);
        QCOMPARE(s->mainPowerState(), state);
    }

    void reservePowerState_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("reserveLow");
        QTest::addColumn<Sensor::ReservePowerState>("state");
        QTest::addColumn<QString>("text");
        // The flag matters only for types that have a reserve supply, such as 2, 29 and 69. The
        // text is checked with the state so that the two can't drift apart.
        QTest::newRow("heat detector, low") << 2 << true << Sensor::ReservePowerState::FAIL << QStringLiteral("fail");
        QTest::newRow("heat detector") << 2 << false << Sensor::ReservePowerState::OK << QStringLiteral("good");
        QTest::newRow("display board 69, low") << 69 << true << Sensor::ReservePowerState::FAIL
                                               << QStringLiteral("fail");
        // The low flag is set and still the answer is "not supported": the type is tested before
        // the flag.
        QTest::newRow("contact detector") << 4 << true << Sensor::ReservePowerState::NOT_SUPPORTED
                                          << QStringLiteral("not supported");
        QTest::newRow("leak sensor") << 29 << false << Sensor::ReservePowerState::OK << QStringLiteral("good");
    }
    void reservePowerState()
    {
        QFETCH(int, type);
        QFETCH(bool, reserveLow);
        QFETCH(Sensor::ReservePowerState, state);
        QFETCH(QString, text);
        s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 1);
        full.data.IntData.WebIndicationInBits.all = u_WebIndicationInBits::ReserveBattLow::set(0u, reserveLow);
        const Sensor::SPtr s = device(1, full);
        QCOMPARE(s->reservePowerState(), state);
        QCOMPARE(s->reservePowerState_s(), text);
    }

    void signalSerialAndVoltage_data()
    {
        QTest::addColumn<int>("signalLevel");
        QTest::addColumn<int>("rssi");
        QTest::addColumn<QString>("rssiText");
        // The low byte 0xB5 is 181, and read as a signed byte it is 181 - 256 = -75.
        QTest::newRow("0xFFB5") << 0xFFB5 << -75 << QStringLiteral("-75 dBm");
        // 200 is positive as a 16-bit number, but its byte 0xC8 read as signed is 200 - 256 = -56.
        // Using the whole word would give 200 dBm.
        QTest::newRow("200: only the low byte counts") << 200 << -56 << QStringLiteral("-56 dBm");
        // Below 128 the sign bit of the byte is clear, so the value stays positive.
        QTest::newRow("40") << 40 << 40 << QStringLiteral("40 dBm");
    }
    void signalSerialAndVoltage()
    {
        QFETCH(int, signalLevel);
        QFETCH(int, rssi);
        QFETCH(QString, rssiText);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1, QString(), 123);
        full.data.IntData.SignalLevel = int16_t(uint16_t(signalLevel));
        full.data.IntData.SupplyMainVoltage = 3010;
        const Sensor::SPtr s = device(1, full);
        QCOMPARE(int(s->rssi()), rssi);
        QCOMPARE(s->rssi_s(), rssiText);
        // The serial is padded with zeros to ten digits, the length of the largest 32-bit number.
        QCOMPARE(s->serial_s(), QStringLiteral("0000000123"));
        // 3010 mV is shown in volts with two decimals, so the last digit of the millivolts is not
        // visible.
        QCOMPARE(s->mainVoltage_s(), QStringLiteral("3.01 V"));
    }

    void versions_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QVersionNumber>("firmware");
        QTest::addColumn<QString>("firmwareText");
        // The high byte is the major number and the low byte the minor one, both shown in decimal:
        // 0x011F is 1 and 31.
        QTest::newRow("online: the live version") << true << 0x011F << 0x0105 << QVersionNumber(1, 31)
                                                  << QStringLiteral("1.31");
        QTest::newRow("online, minor of two digits") << true << 0x010C << 0x0105 << QVersionNumber(1, 12)
                                                     << QStringLiteral("1.12");
        // The text pads the minor number to two digits, so 0x0105 reads 1.05, while the version
        // number is 1 and 5. Comparisons should use the number and not the text.
        QTest::newRow("offline: the stored version") << false << 0x011F << 0x0105 << QVersionNumber(1, 5)
                                                     << QStringLiteral("1.05");
        // Here the two getters part: the text falls back to the stored version, but the number
        // stays 0.0. Code that compares version numbers must expect 0.0 from an online device.
        QTest::newRow("online, reporting 0.0: the stored text") << true << 0 << 0x0105 << QVersionNumber(0, 0)
                                                                << QStringLiteral("1.05");
    }
    void versions()
    {
        QFETCH(bool, online);
        QFETCH(int, live);
        QFETCH(int, stored);
        QFETCH(QVersionNumber, firmware);
        QFETCH(QString, firmwareText);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1);
        full.data.IntData.FirmwareVersion.UI16 = uint16_t(live);
        // Online is the opposite of the Lost bit, hence the negation.
        full.data.IntData.WebIndicationInBits.all = u_WebIndicationInBits::Lost::set(0u, !online);
        full.data.Settings.CoordData.bSWVer.word16bit = uint16_t(stored);
        full.data.Settings.CoordData.bHWVer.word16bit = 0x0203;
        const Sensor::SPtr s = device(1, full);
        QCOMPARE(s->fwVersion(), firmware);
        QCOMPARE(s->fwVersionString(), firmwareText);
        // No live hardware version: the stored one's text, but no fallback
        // for the version number.
        QCOMPARE(s->hwVersionString(), QStringLiteral("2.03"));
        QCOMPARE(s->hwVersion(), QVersionNumber(0, 0));
        // The id line shows the padded serial and not the slot, which is 1 here. The versions are
        // the texts with their fallback, so the last row shows 1.05.
        QCOMPARE(s->iconText(),
                 QStringLiteral("id: 0000001234\nsw: %1  hw: 2.03\n\n%2").arg(firmwareText, s->mainStatus_s()));
    }

    void alarmStates_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("waterLeakage");
        const int leak = 1 << 16;
        // For the leak sensor types 29 and 55 the leak bit alone also raises the general alarm.
        QTest::newRow("leak sensor 29, leak bit only") << 29 << leak << true << true;
        QTest::newRow("leak sensor 55, leak bit only") << 55 << leak << true << true;
        // Another type still reports the leak through waterLeakage(), but for it the bit isn't an
        // alarm.
        QTest::newRow("contact detector, leak bit only") << 4 << leak << false << true;
        QTest::newRow("contact detector, alarm bit") << 4 << (1 << 4) << true << false;
        QTest::newRow("nothing set") << 29 << 0 << false << false;
    }
    void alarmStates()
    {
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(bool, alarm);
        QFETCH(bool, waterLeakage);
        s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 1);
        full.data.IntData.WebIndicationInBits.all = uint32_t(bits);
        const Sensor::SPtr s = device(1, full);
        QCOMPARE(s->alarm(), alarm);
        QCOMPARE(s->waterLeakage(), waterLeakage);
        // Neither bit may spill over into the other states, which are read from the same word.
        QVERIFY(!s->fire() && !s->fire2() && !s->fail() && !s->caseOpen());
    }

    void contactDetectorBrokenLoop_data()
    {
        QTest::addColumn<int>("trainState");
        QTest::addColumn<bool>("broken");
        QTest::newRow("break") << int(BREAK_CABLE_STATE) << true;
        QTest::newRow("normal") << int(NORMAL_CABLE_STATE) << false;
        // A number that matches no known loop state must read as not broken. The test casts it
        // into the enum because a record can carry such a value.
        QTest::newRow("beyond the states") << 0x0105 << false;
    }
    void contactDetectorBrokenLoop()
    {
        QFETCH(int, trainState);
        QFETCH(bool, broken);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1);
        full.data.IntData.DevPrivateData.KALVO.OutData.TrainState = e_Kalvo_TrainState(trainState);
        QCOMPARE(device(1, full)->Kalvo_break_cable_state(), broken);
    }

    void mainStatusTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("6") << 6 << QStringLiteral("Fire!");
        // Codes 6, 7, 10, 11 and 23 have texts of their own that go before the table; codes 6 and
        // 7 share one.
        QTest::newRow("7: not the table's text") << 7 << QStringLiteral("Fire!");
        QTest::newRow("10") << 10 << QStringLiteral("Loop low res.");
        QTest::newRow("11") << 11 << QStringLiteral("Loop high res.");
        QTest::newRow("23") << 23 << QStringLiteral("Break in the water sensor loop");
        // Codes without a text of their own use the table, whose entries are in Russian, so the
        // expected strings must match it letter for letter.
        QTest::newRow("3: the table") << 3 << QStringLiteral("Тревога");
        QTest::newRow("35: quotation marks kept") << 35
                                                  << QStringLiteral("Сработка датчика, режим \"Колокольчик\"");
        QTest::newRow("43") << 43 << QStringLiteral("Переключение контроля Folto");
        QTest::newRow("0") << 0 << QStringLiteral("Unknown");
        // 43 is the last code with a text. 0, 44 and the largest 16-bit value all give "Unknown",
        // which keeps the lookup inside the table.
        QTest::newRow("44") << 44 << QStringLiteral("Unknown");
        QTest::newRow("65535") << 65535 << QStringLiteral("Unknown");
    }
    void mainStatusTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1);
        full.data.IntData.MainStatus = e_z_event(code);
        QCOMPARE(device(1, full)->mainStatus_s(), text);
    }

    // toString numbers the slot from 0, readableName from 1; toString is also
    // the creation log line.
    void numbering()
    {
        // The capture must start before device() is called, because the creation line is logged
        // while the device is being made.
        LogCapture log;
        s_FullSensorData full = testRecords::fullSensor(RFDEV_KALVO, 1, QStringLiteral("Door"));
        full.data.IntData.MainStatus = Z_EVENT_READY;
        const Sensor::SPtr s = device(0, full);
        QCOMPARE(s->toString(), QStringLiteral("0. Door\nСтатус: Готов"));
        QCOMPARE(s->readableName(), QStringLiteral("1. Door"));
        QVERIFY(log.containsPart(QStringLiteral("New device created: 0. Door\nСтатус: Готов")));
        const Sensor::SPtr unnamed = device(9, testRecords::fullSensor(RFDEV_SMERKA, 1));
        // Only the first line is compared: this record's status isn't set here, so the second line
        // isn't pinned down.
        QVERIFY(unnamed->toString().startsWith(QStringLiteral("9. %1\n").arg(DeviceTypeNames[RFDEV_SMERKA])));
    }

    void enumPositions()
    {
        // With duplicates the last match wins: 2 is at positions 0 and 2, and 2 is returned.
        QCOMPARE(Sensor::returnEnumPropIndex({2, 3, 2}, 2), 2);
        // A value that isn't in the list gives 0, just as a match in first place does, so callers
        // can't tell the two apart. An empty list gives 0 as well.
        QCOMPARE(Sensor::returnEnumPropIndex({5}, 7), 0);
        QCOMPARE(Sensor::returnEnumPropIndex({}, 1), 0);
        QCOMPARE(Sensor::returnEnumPropIndex({4, 5, 6}, 5), 1);
    }

    // The colours raise their flags; every new record clears them.
    void highlightFlags()
    {
        const Sensor::SPtr s = device(1, testRecords::fullSensor(RFDEV_KALVO, 1));
        // Blue raises none of the three flags.
        s->setSensorColor(Sensor::s_ColorSettings::blue);
        // One step away from the red tone in the blue channel: colours are matched exactly, not by
        // likeness.
        s->setSensorColor(QColor(249, 183, 188));
        QVERIFY(!s->getSensorColorSet().red_is_set && !s->getSensorColorSet().yellow_is_set
                && !s->getSensorColorSet().gray_is_set);
        s->setSensorColor(QColor(249, 183, 189));
        // A second colour adds its flag and leaves the first one up: red and gray are both set
        // afterwards.
        s->setSensorColor(Sensor::s_ColorSettings::gray);
        QVERIFY(s->getSensorColorSet().red_is_set);
        QVERIFY(!s->getSensorColorSet().yellow_is_set);
        QVERIFY(s->getSensorColorSet().gray_is_set);
        // Handing back the very same status is enough to clear the flags; the values needn't
        // differ.
        s->updateStatus(s->status());
        QVERIFY(!s->getSensorColorSet().red_is_set && !s->getSensorColorSet().gray_is_set);
        s->setSensorColor(Sensor::s_ColorSettings::yellow);
        QVERIFY(s->getSensorColorSet().yellow_is_set);
        s->updateData(s->data());
        QVERIFY(!s->getSensorColorSet().yellow_is_set);
    }

    void allowedZoneTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<int>>("zones");
        // Types 0, 56 and 73 allow no zone at all. That is not the same as the rows further down
        // that allow NoSensorZoneType, where one entry is set.
        QTest::newRow("0") << 0 << QList<int>();
        QTest::newRow("73") << 73 << QList<int>();
        QTest::newRow("56") << 56 << QList<int>();
        QTest::newRow("heat detector") << 2 << QList<int>{FireZoneType};
        QTest::newRow("contact detector") << 4 << QList<int>{SecurityZoneType, AlarmingZoneType, EnterZoneType};
        QTest::newRow("loop") << 9
                              << QList<int>{SecurityZoneType, AlarmingZoneType, EnterZoneType, FireZoneType, WaterLeakage};
        QTest::newRow("test device") << 12
                                     << QList<int>{NoSensorZoneType, SecurityZoneType, AlarmingZoneType, EnterZoneType,
                                                   FireZoneType};
        QTest::newRow("valve controller") << 66 << QList<int>{WaterLeakage};
        QTest::newRow("button") << 32 << QList<int>{SecurityZoneType, AlarmingZoneType};
        QTest::newRow("flame detector") << 22 << QList<int>{AlarmingZoneType, FireZoneType};
        QTest::newRow("type 40") << 40 << QList<int>{NoSensorZoneType};
        QTest::newRow("type 60") << 60 << QList<int>{NoSensorZoneType};
        QTest::newRow("type 65") << 65 << QList<int>{NoSensorZoneType};
    }
    void allowedZoneTypes()
    {
        QFETCH(int, type);
        QFETCH(QList<int>, zones);
        QList<int> allowed;
        // Walks the zones by rising number, so each expected list has to name its zones in that
        // order for the comparison to hold.
        for (int zone = 0; zone < ZoneTypeSize; ++zone)
            if (Sensor::AllowedZoneType[std::size_t(type)][std::size_t(zone)])
                allowed << zone;
        QCOMPARE(allowed, zones);
    }

    void relayingTypes()
    {
        // QList compares element by element, so this fixes the order as well as the content. The
        // list isn't sorted by number.
        QCOMPARE(Sensor::retranslatorList, (QList<int>{30, 51, 50, 49, 57, 66}));
    }

    // --- Commands ---

    void valveCommand_data()
    {
        // A valve that is open or closed gets the opposite command, while one that failed on the
        // way gets the interrupted move again. In the payload byte 1 is the valve, counted from 0,
        // and byte 2 is 1 to open and 0 to close.
        QTest::addColumn<int>("valve");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("payload");
        // Valve index 0 and the closing command 0 leave all eight bytes zero, so a payload of
        // zeros is a real command.
        QTest::newRow("valve 1 open: close it") << 0 << int(BrovaValveStateOpen) << QByteArray(8, '\0');
        // Byte 1 is 01 for the second valve and byte 2 is 01 for opening.
        QTest::newRow("valve 2 closed: open it") << 1 << int(BrovaValveStateClosed)
                                                 << QByteArray::fromHex("0001010000000000");
        QTest::newRow("failed while closing: close") << 1 << int(BrovaValveStateFailBreakOnClosing)
                                                     << QByteArray::fromHex("0001000000000000");
        QTest::newRow("jammed while closing: close") << 0 << int(BrovaValveStateFailJammingOnClosing)
                                                     << QByteArray(8, '\0');
        QTest::newRow("jammed while opening: open") << 0 << int(BrovaValveStateFailJammingOnOpening)
                                                    << QByteArray::fromHex("0000010000000000");
    }
    void valveCommand()
    {
        QFETCH(int, valve);
        QFETCH(int, state);
        QFETCH(QByteArray, payload);
        const Sensor::SPtr s = device(21, testRecords::fullSensor(RFDEV_BROVA, 2));
        s->sendBrovaValveControlCmd(valve, state);
        // Comparing the whole list also proves that the command is the only message: the settings
        // record isn't written along with it.
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigBrovaControl});
        QCOMPARE(RecordingSession::indexOf(m_panel->sent.first()), 21);
        QCOMPARE(RecordingSession::payload(m_panel->sent.first()), payload);
    }

    void valveControllerSettersSendNothing()
    {
        const Sensor::SPtr s = device(21, testRecords::fullSensor(RFDEV_BROVA, 2));
        // The braces clear the whole set, so the one member added below is the only bit in it.
        sensors_t set{};
        records::setMember(set, records::kLoopDeviceId, true);
        s->setBrovaUsedFoltoSensors(set);
        // The upper half of the word holds the day, 1, and the lower half the minute of the day:
        // 1439 = 23 * 60 + 59, the last one.
        s->setBrovaValvesServiceTime(records::brovaDateFromWord(0x00010000u | 1439u));
        const s_Quella_Brova_Settings &b = s->data().sett.PrivateSettings.BROVA;
        QCOMPARE(quint64(b.usedFoltoSensors.bank[1]), quint64(1) << 61);
        QCOMPARE(int(b.serviceTime.day), 1);
        QCOMPARE(int(b.serviceTime.minute), 1439);
        // Both setters change only the held record. The panel learns of it when sendToDevice() is
        // called, so several settings can go out in one write.
        QVERIFY(m_panel->sent.isEmpty());
    }

    // The tilt detector's one-shot fixation goes out once: the held record
    // drops it after the write.
    void fixationIsSentOnce()
    {
        s_FullSensorData full = testRecords::fullSensor(RFDEV_ROLVEK, 1);
        // 0x11 is bit 0 for the lasting setting and bit 4 for the one-shot request.
        full.data.Settings.PrivateSettings.Zozir.flags = 0x11; // acceleration on, fix now
        const Sensor::SPtr s = device(4, full);
        s->sendToDevice();
        // Sent again with no change in between, so any difference between the two messages comes
        // from the first send itself.
        s->sendToDevice();
        const QList<QByteArray> writes = m_panel->withOperation(_MenuConfigWriteSensor);
        QCOMPARE(writes.size(), 2);
        // Byte 120 of the record holds these flags. The first message must still have bit 4, so
        // the bit may be cleared only after the payload was built.
        QCOMPARE(int(uint8_t(RecordingSession::payload(writes.at(0)).at(120))), 0x11);
        QCOMPARE(int(uint8_t(RecordingSession::payload(writes.at(1)).at(120))), 0x01);
        // Bit 0 survives in the held record: only the one-shot bit is removed, not the whole flags
        // byte.
        QCOMPARE(int(s->data().sett.PrivateSettings.Zozir.flags), 0x01);
    }

    // --- Refreshes of the property tree ---

    void refreshesFollowTheType_data()
    {
        using R = Sensor::PropertyRefresh;
        // Each row lists what a new status and a new settings record have to refresh, in order.
        // Every data list begins with Bell, and a type with nothing of its own, like the siren,
        // has Bell alone.
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<Sensor::PropertyRefresh>>("onStatus");
        QTest::addColumn<QVector<Sensor::PropertyRefresh>>("onData");
        QTest::newRow("heat detector") << 2 << QVector<R>{R::Hekto} << QVector<R>{R::Bell, R::Hekto};
        QTest::newRow("contact detector") << 4 << QVector<R>() << QVector<R>{R::Bell, R::Kalvo};
        QTest::newRow("smoke detector") << 5 << QVector<R>{R::Smerka} << QVector<R>{R::Bell, R::Smerka};
        QTest::newRow("infrared 26") << 26 << QVector<R>() << QVector<R>{R::Bell, R::Varok};
        QTest::newRow("keyfob") << 11 << QVector<R>{R::KeychainStatus} << QVector<R>{R::Bell, R::Keychain};
        QTest::newRow("water meter 56") << 56 << QVector<R>() << QVector<R>{R::Bell, R::Temvo};
        QTest::newRow("relay module") << 14 << QVector<R>{R::Tiska} << QVector<R>{R::Bell, R::Tiska};
        QTest::newRow("tilt 16") << 16 << QVector<R>() << QVector<R>{R::Bell, R::ShiftAccelerometer};
        QTest::newRow("tilt 24") << 24 << QVector<R>() << QVector<R>{R::Bell, R::ShiftIsp1Accelerometer};
        QTest::newRow("two-zone infrared 28") << 28 << QVector<R>() << QVector<R>{R::Bell, R::Lumox};
        // The type with CO gets one refresh more than type 10, placed before temperature and
        // humidity.
        QTest::newRow("climate with CO") << 31 << QVector<R>()
                                         << QVector<R>{R::Bell, R::RuvanCO, R::RuvanTemperature, R::RuvanHumidity};
        QTest::newRow("climate") << 10 << QVector<R>() << QVector<R>{R::Bell, R::RuvanTemperature, R::RuvanHumidity};
        QTest::newRow("glass break") << 34 << QVector<R>{R::Feskel} << QVector<R>{R::Bell, R::Feskel};
        // The valve controller's own refresh comes with the status only; new settings refresh just
        // Bell.
        QTest::newRow("valve controller") << 66 << QVector<R>{R::Brova} << QVector<R>{R::Bell};
        QTest::newRow("siren") << 7 << QVector<R>() << QVector<R>{R::Bell};
    }
    void refreshesFollowTheType()
    {
        QFETCH(int, type);
        QFETCH(QVector<Sensor::PropertyRefresh>, onStatus);
        QFETCH(QVector<Sensor::PropertyRefresh>, onData);
        const Sensor::SPtr s = device(1, testRecords::fullSensor(uint8_t(type), 1));
        QVector<Sensor::PropertyRefresh> seen;
        QStringList order;
        // The three handlers write into one list, so the order of different signals can be
        // compared, which separate spies wouldn't show.
        connect(s.data(), &Sensor::propertyRefresh, this, [&](Sensor::PropertyRefresh r) {
            seen << r;
            order << QStringLiteral("refresh");
        });
        connect(s.data(), &Sensor::statusUpdated, this, [&] { order << QStringLiteral("status"); });
        connect(s.data(), &Sensor::dataUpdated, this, [&] { order << QStringLiteral("data"); });
        s->updateStatus(s->status());
        QCOMPARE(seen, onStatus);
        // statusUpdated has to come after the refreshes, so that whoever listens to it finds the
        // properties already brought up to date.
        QCOMPARE(order.last(), QStringLiteral("status"));
        // Only the refreshes are cleared. The order list goes on growing, which does no harm as
        // just its last entry is read.
        seen.clear();
        s->updateData(s->data());
        QCOMPARE(seen, onData);
        QCOMPARE(order.last(), QStringLiteral("data"));
        // The static lists must agree with what was emitted, so code can ask for a type's
        // refreshes without having a device.
        QCOMPARE(Sensor::statusRefreshes(type), onStatus);
        QCOMPARE(Sensor::dataRefreshes(type), onData);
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
        // The list covers both moves: one write in all means that the first move added nothing and
        // the second wrote once.
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWriteSensor});
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc code has to be included at the end of
// the same file; Qt Test finds the test slots through it.
MORVANE_TEST_GUILESS_MAIN(TestSensor)
#include "tst_sensor.moc"
