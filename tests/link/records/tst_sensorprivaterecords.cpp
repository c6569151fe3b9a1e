/*
 * Pins down where individual values sit inside the device records: set membership, dates, control
 * commands, packed bit fields, signed numbers and overlapping union members. Records are mostly
 * made from raw bytes or turned back into bytes, so the expectations describe the layout itself
 * and not just a round trip through the same accessors. Setters are also checked for leaving
 * neighbouring bits as they were, including bits that have no name.
 */
#include "recordbytes.h"
#include "sensorprivaterecords.h"
#include "testmain.h"

#include <QTest>

using recordtest::bytesOf;
using recordtest::fromBytes;

class TestSensorPrivateRecords : public QObject
{
    Q_OBJECT
private slots:
    void sensorSetBits_data()
    {
        QTest::addColumn<uint>("id");
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("bit");
        QTest::newRow("first device") << 0u << 0 << 0;
        QTest::newRow("last of bank 0") << 63u << 0 << 63;
        QTest::newRow("first of bank 1") << 64u << 1 << 0;
        // Bank 1, bit 61 means id 64 + 61 = 125, so this row fails if the constant moves.
        QTest::newRow("wired loop") << records::kLoopDeviceId << 1 << 61;
        QTest::newRow("last id") << 127u << 1 << 63;
    }

    // An id from 0 to 127 maps to bank id / 64 and bit id % 64. The other bank must stay empty,
    // and clearing the id must leave both banks at zero.
    void sensorSetBits()
    {
        QFETCH(uint, id);
        QFETCH(int, bank);
        QFETCH(int, bit);
        sensors_t set{};
        records::setMember(set, id, true);
        QCOMPARE(set.bank[bank], uint64_t(1) << bit);
        QCOMPARE(set.bank[1 - bank], uint64_t(0));
        QVERIFY(records::contains(set, id));
        // Flipping the lowest bit gives a neighbour in the same bank, such as 62 for 63 or 65 for
        // 64, which must not be reported as a member.
        QVERIFY(!records::contains(set, id ^ 1u));
        records::setMember(set, id, false);
        QCOMPARE(set.bank[0] | set.bank[1], uint64_t(0));
    }

    void sensorSetIgnoresIdsOutsideTheSet()
    {
        sensors_t set{};
        // With all 128 bits set, an id wrapped back into range would read as present, and clearing
        // it would knock out a bit. Ids of 128 and above must do neither.
        set.bank[0] = set.bank[1] = ~uint64_t(0);
        QVERIFY(!records::contains(set, 128));
        QVERIFY(!records::contains(set, 255));
        records::setMember(set, 128, false);
        records::setMember(set, 1000, false);
        // The AND of both banks is all ones only if neither lost a bit.
        QCOMPARE(set.bank[0] & set.bank[1], ~uint64_t(0));
    }

    void brovaServiceDate_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<uint>("word");
        QTest::newRow("day 31 at 00:00") << 31 << 0 << QByteArray("\x00\x00\x1F\x00", 4) << 0x001F0000u;
        // The minute of the day is 23 * 60 + 59 = 1439 = 0x059F, stored low byte first in bytes 0
        // and 1. The day is byte 2, so the word equals day * 65536 + minute.
        QTest::newRow("day 1 at 23:59") << 1 << 1439 << QByteArray("\x9F\x05\x01\x00", 4) << 0x0001059Fu;
    }

    void brovaServiceDate()
    {
        QFETCH(int, day);
        QFETCH(int, minute);
        QFETCH(QByteArray, bytes);
        QFETCH(uint, word);
        s_Quella_Brova_date d{};
        d.day = uint8_t(day);
        d.minute = uint16_t(minute);
        // The whole four bytes are compared, so the last one must be zero as well.
        QCOMPARE(bytesOf(d), bytes);
        QCOMPARE(records::brovaDateToWord(d), word);
        const s_Quella_Brova_date back = records::brovaDateFromWord(word);
        QCOMPARE(int(back.day), day);
        QCOMPARE(int(back.minute), minute);
    }

    // The commands are built here, while the rows are added; the test slot only compares the
    // resulting bytes.
    void brovaControlCommands_data()
    {
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("built");
        // Valves are numbered from zero in byte 1, so valve 2 is sent as 1. Byte 2 is 0 to close
        // and 1 to open.
        QTest::newRow("close valve 2")
            << QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8)
            << bytesOf(records::brovaValveCommand(1, BrovaValveControlClose));
        QTest::newRow("open valve 2")
            << QByteArray("\x00\x01\x01\x00\x00\x00\x00\x00", 8)
            << bytesOf(records::brovaValveCommand(1, BrovaValveControlOpen));
        // Closing valve 1 is eight zero bytes, so a zeroed command buffer is not a neutral value:
        // it is a real command.
        QTest::newRow("close valve 1") << QByteArray(8, '\0')
                                       << bytesOf(records::brovaValveCommand(0, BrovaValveControlClose));
        QTest::newRow("toggle leak sensor 2")
            << QByteArray("\x04\x04\x00\x00\x00\x00\x00\x00", 8)
            << bytesOf(records::brovaZoneToggle(records::BrovaZoneLeakSensor2));
        QTest::newRow("silence the siren")
            << QByteArray("\x01\x00\x00\x00\x00\x00\x00\x00", 8)
            << bytesOf(records::brovaCommand(Brova_ControlLeakageSoundDisable));
    }

    void brovaControlCommands()
    {
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, built);
        QCOMPARE(built, expected);
    }

    void dravoMessagePacking()
    {
        // A message element as its 16-bit little-endian word: count * 256 +
        // (discrete * 64 + number).
        s_Quella_Dravo_Settings s{};
        // The low byte 0x42 is 66 = 1 * 64 + 2, giving discrete 1 and number 2; the high byte is
        // the count 5.
        const uint16_t word = 0x0542;
        memcpy(&s.message[3], &word, 2);
        QCOMPARE(s_Quella_Dravo_Settings::number::get(s.message[3].numberDiscrete), 2u);
        QCOMPARE(s_Quella_Dravo_Settings::discrete::get(s.message[3].numberDiscrete), 1u);
        QCOMPARE(int(s.message[3].count), 5);
        // The message array starts at byte 8 with two bytes for each element, so element 3 begins
        // at byte 14 with its number byte.
        QCOMPARE(int(reinterpret_cast<const uint8_t *>(&s)[8 + 3 * 2]), 0x42);
    }

    void lumoxLiveStates()
    {
        // Near normal, first far sensor alarm, second far failure; levels 4 and 2.
        const auto l = fromBytes<s_Lumox>(QByteArray("\x01\x39\x24\x00", 4));
        // 0x39 is 00 11 10 01 in binary. Read from the lowest pair up, that is 1, 2 and 3 for the
        // sensors and 0 for the dummy bits. In 0x24 the low four bits are the near level 4 and the
        // high four the far level 2.
        QCOMPARE(s_Lumox::Status_Sensor0::get(l.sensorStatus), 1u);
        QCOMPARE(s_Lumox::Status_Sensor1::get(l.sensorStatus), 2u);
        QCOMPARE(s_Lumox::Status_Sensor2::get(l.sensorStatus), 3u);
        QCOMPARE(s_Lumox::dummy::get(l.sensorStatus), 0u);
        QCOMPARE(s_Lumox::LevelNear::get(l.levels), 4u);
        QCOMPARE(s_Lumox::LevelFar::get(l.levels), 2u);
    }

    void signedClimateValues()
    {
        // Temperatures, thresholds and hysteresis are signed hundredths.
        const auto h = fromBytes<s_HektoOutData>(QByteArray("\x3C\xF6\x02\xC4", 4));
        // The bytes 3C F6 form 0xF63C = 63036, which as a signed 16-bit value is 63036 - 65536 =
        // -2500, or -25.00 degrees.
        QCOMPARE(int(h.Temperature), -2500);
        QCOMPARE(h.LastEvent, thcetHigh);
        // 0xC4 is -60 as a signed byte, and -60 + 65 = 5. Read as unsigned it would give 261.
        QCOMPARE(int(h.errCode) + 65, 5); // Hekto_Err_OK
        auto r = fromBytes<s_Quella_Ruvan_Settings>(QByteArray(24, '\0'));
        memcpy(&r.minTempThreshold, "\x18\xFC", 2);
        QCOMPARE(int(r.minTempThreshold), -1000);
    }

    // Each case edits a few flags through their setters and compares all bytes of the record, so a
    // change to an unnamed bit or a neighbouring byte fails the row.
    void flagEditsKeepUnnamedBits_data()
    {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("edited");

        // Tilt detector: energy saving off; bits 6-7 and Dummy stay.
        {
            auto s = fromBytes<s_Quella_SHIFT_Settings>(QByteArray("\xFF\x77\x09\x0C", 4));
            // The two edits clear bits 3 and 4, which takes 0xFF to 0xE7.
            s.flags = s_Quella_SHIFT_Settings::EnergySaveMode::set(s.flags, 0);
            s.flags = s_Quella_SHIFT_Settings::FixateCurrentState::set(s.flags, 0);
            QTest::newRow("shift") << QByteArray("\xE7\x77\x09\x0C", 4) << bytesOf(s);
        }
        // Flame detector: range and time switched; the two dummy bits stay.
        {
            // 0xC1 has bit 0 and the dummy bits 6 and 7 set. Clearing bit 0 and setting bit 1
            // gives 0xC2.
            auto s = fromBytes<s_Quella_Flarex_Settings>(QByteArray("\xC1", 1));
            s.flags = s_Quella_Flarex_Settings::DetectionRange::set(s.flags, 0);
            s.flags = s_Quella_Flarex_Settings::DetectionTime::set(s.flags, 1);
            QTest::newRow("flarex") << QByteArray("\xC2", 1) << bytesOf(s);
        }
        // Keyfob: disarm right cleared; bits 3-7 of byte 6 stay.
        {
            QByteArray in(12, '\0');
            in[6] = char(0xFF);
            // The neighbouring byte is filled too, so an edit that reaches past byte 6 would show.
            in[7] = char(0xFF);
            auto s = fromBytes<s_KeychainSettings>(in);
            s.flags = s_KeychainSettings::LawTakeOff::set(s.flags, 0);
            s.flags = s_KeychainSettings::PermitDisSirenInUsedPart::set(s.flags, 0);
            QByteArray out = in;
            // Bits 1 and 2 are cleared: 0xFF - 0x06 = 0xF9.
            out[6] = char(0xF9);
            QTest::newRow("keyfob") << out << bytesOf(s);
        }
        // Climate meter: one event enabled; bits 5-7 stay.
        {
            QByteArray in(24, '\0');
            in[22] = char(0xE0);
            auto s = fromBytes<s_Quella_Ruvan_Settings>(in);
            s.flags = s_Quella_Ruvan_Settings::maxCOEvtEn::set(s.flags, 1);
            QByteArray out = in;
            out[22] = char(0xF0);
            QTest::newRow("ruvan") << out << bytesOf(s);
        }
        // Contact detector: sabotage on; the legacy bit and the rest stay.
        {
            auto s = fromBytes<s_Quella_Kalvo_Settings>(QByteArray("\xFE\x00\x02\x00", 4));
            s.flags = s_Quella_Kalvo_Settings::EnableSabotage::set(s.flags, 1);
            QTest::newRow("kalvo") << QByteArray("\xFF\x00\x02\x00", 4) << bytesOf(s);
        }
    }

    void flagEditsKeepUnnamedBits()
    {
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, edited);
        QCOMPARE(edited, after);
    }

    void brovaLiveFlags()
    {
        QByteArray in(40, '\0');
        // 0x3D has bits 0 and 2 to 5 set and bit 1 clear, so the getters must find both ones and a
        // zero in the same byte.
        in[34] = char(0x3D);
        const auto b = fromBytes<s_Brova>(in);
        QCOMPARE(s_Brova::temporaryDisFoltoControl::get(b.flags), 1u);
        QCOMPARE(s_Brova::leakageAlarmSirenStatus::get(b.flags), 0u);
        QCOMPARE(s_Brova::WaterLeakageStatusSensorFail1::get(b.flags), 1u);
        QCOMPARE(s_Brova::WaterLeakageStatusSensorAlarm2::get(b.flags), 1u);
    }

    void unionMembersShareTheirBytes()
    {
        // A relay module's programs read through the siren view land on the
        // same bytes, and a shorter member leaves the rest of the union alone.
        u_RFDevPrivateSettings u;
        // The fill makes every byte that a later write does not touch recognisable.
        memset(&u, 0xEE, sizeof u);
        u.TISKA.Out[1].Mode = OutModeExtControl;
        QCOMPARE(u.Siren.Out[1].Mode, OutModeExtControl);
        // The mode of output 1 lies at byte 96 + 88 = 184 of the union, and OutModeExtControl is
        // stored there as 2.
        QCOMPARE(int(u.not_use_me[96 + 88]), 2);
        u.Flarex.flags = 0;
        QCOMPARE(int(u.not_use_me[0]), 0);
        QCOMPARE(int(u.not_use_me[1]), 0xEE);
    }
};

MORVANE_TEST_MAIN(TestSensorPrivateRecords)
#include "tst_sensorprivaterecords.moc"
