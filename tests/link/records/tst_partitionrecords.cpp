/*
 * Checks the helpers that turn partition numbers into mask bits and back, and the partition
 * records read from raw bytes. In a mask, bit n stands for partition n, and bit 0 belongs to the
 * executive devices, which is why the list helpers shift by one. The record tests place values at
 * fixed offsets of a byte image, copy it into a struct with fromBytes and read the fields; the
 * setter test goes the other way through bytesOf.
 */
#include "partitionrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QTest>

using namespace recordtest;

class TestPartitionRecords : public QObject
{
    Q_OBJECT
private slots:
    // Arming and disarming send the partition's mask, lowest byte first.
    void partitionBitOnTheWire_data()
    {
        QTest::addColumn<unsigned>("partition");
        QTest::addColumn<QByteArray>("wire");
        QTest::newRow("0") << 0u << QByteArray::fromHex("01000000");
        QTest::newRow("3") << 3u << QByteArray::fromHex("08000000");
        // Bit 16 is 0x00010000, so the 01 lands in the third byte.
        QTest::newRow("16") << 16u << QByteArray::fromHex("00000100");
        QTest::newRow("31") << 31u << QByteArray::fromHex("00000080");
        // Shifting a 32-bit value by 32 is undefined in C++, so the number has to be reduced
        // first; 32 then gives the same mask as 0.
        QTest::newRow("32 wraps to 0") << 32u << QByteArray::fromHex("01000000");
    }
    void partitionBitOnTheWire()
    {
        QFETCH(unsigned, partition);
        QFETCH(QByteArray, wire);
        const partitions_t mask = records::partitionBit(partition);
        QCOMPARE(bytesOf(mask), wire);
    }

    void maskRange_data()
    {
        QTest::addColumn<partitions_t>("mask");
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<bool>("inRange");
        QTest::newRow("empty") << partitions_t(0) << 17u << true;
        QTest::newRow("partitions 1..16") << partitions_t(0x1FFFE) << 17u << true;
        // The limit is inclusive: with 17 partitions a mask passes up to 2^17 = 131072, and 131073
        // is the first value refused.
        QTest::newRow("exactly 2^17 passes") << partitions_t(131072) << 17u << true;
        QTest::newRow("2^17 + 1") << partitions_t(131073) << 17u << false;
        QTest::newRow("erased flash") << partitions_t(0xFFFFFFFF) << 17u << false;
        // 2^32 does not fit into 32 bits, so a limit computed in the mask's own type would break
        // at a count of 32. This row guards that case.
        QTest::newRow("32 partitions take all") << partitions_t(0xFFFFFFFF) << 32u << true;
    }
    void maskRange()
    {
        QFETCH(partitions_t, mask);
        QFETCH(unsigned, count);
        QFETCH(bool, inRange);
        QCOMPARE(records::partitionMaskInRange(mask, count), inRange);
    }

    // List item j stands for partition j + 1: items 0 and 2 (partitions 1
    // and 3) make the mask 10; the executive devices' bit has no item.
    void listItemsAndMasks()
    {
        QCOMPARE(records::partitionMaskFromItems(0b101), partitions_t(10));
        QCOMPARE(records::partitionItemsFromMask(10), 0b101u);
        // 0b1011 also has bit 0 set; the shift to list items drops it and leaves the 0b101 of the
        // line before.
        QCOMPARE(records::partitionItemsFromMask(0b1011), 0b101u);
        // The round trip therefore loses bit 0 for good: 0x1FFFF comes back as 0x1FFFE. A caller
        // that needs the executive devices' bit must carry it separately.
        QCOMPARE(records::partitionMaskFromItems(records::partitionItemsFromMask(0x1FFFF)),
                 partitions_t(0x1FFFE));
    }

    void partitionsInMask_data()
    {
        QTest::addColumn<partitions_t>("mask");
        QTest::addColumn<unsigned>("first");
        QTest::addColumn<unsigned>("last");
        QTest::addColumn<QVector<int>>("partitions");
        QTest::newRow("1 and 3") << partitions_t(0b1010) << 0u << 17u << QVector<int>{1, 3};
        QTest::newRow("empty") << partitions_t(0) << 0u << 17u << QVector<int>{};
        QTest::newRow("executive devices") << partitions_t(1) << 0u << 17u << QVector<int>{0};
        QTest::newRow("bit 0 skipped from 1") << partitions_t(0b11) << 1u << 17u << QVector<int>{1};
        // The mask has bits 17 and 31. The range excludes its upper end, so with last = 17 the
        // highest partition listed is 16.
        QTest::newRow("beyond the panel") << partitions_t(0x80020000) << 0u << 17u << QVector<int>{};
        // A last of 40 lies beyond the mask's width; the search must end at bit 31 and not wrap
        // round to report bit 0 again.
        QTest::newRow("all 32") << partitions_t(0x80000001) << 0u << 40u << QVector<int>{0, 31};
    }
    void partitionsInMask()
    {
        QFETCH(partitions_t, mask);
        QFETCH(unsigned, first);
        QFETCH(unsigned, last);
        QFETCH(QVector<int>, partitions);
        QCOMPARE(records::partitionsInMask(mask, first, last), partitions);
    }

    // Options byte 0b101 with an erased number: re-arm after a failed arming
    // and arming delay on, re-arm after an alarm off, number 0.
    void optionsFromPanelBytes()
    {
        QByteArray bytes(512, '\0');
        bytes[120] = char(0x0A); // ControlPartitions: partitions 1 and 3
        // Both bytes 0xFF are the erased state of the 16-bit number, which partitionNumber reports
        // as 0 instead of 65535.
        bytes[140] = char(0xFF);
        bytes[141] = char(0xFF);
        bytes[150] = char(0b101);
        const auto rec = fromBytes<s_ExtMemDataPartition>(bytes);
        QCOMPARE(rec.sett.ControlPartitions, partitions_t(10));
        QVERIFY(s_PartitionSett::AutoTakeFromNotTakeEn::get(rec.sett.flags));
        QVERIFY(!s_PartitionSett::AutoTakeFromAlarmEn::get(rec.sett.flags));
        QVERIFY(s_PartitionSett::TakeDelayEn::get(rec.sett.flags));
        QCOMPARE(records::partitionNumber(rec.sett), 0u);

        // The number is stored low byte first: 05 01 is 0x0105, or 261. rec is a copy made
        // earlier, so the changed bytes need a new record.
        bytes[140] = char(0x05);
        bytes[141] = char(0x01);
        QCOMPARE(records::partitionNumber(fromBytes<s_ExtMemDataPartition>(bytes).sett), 261u);
    }

    void optionSettersKeepOtherBits()
    {
        s_ExtMemDataPartition rec{};
        // AutoTakeFromAlarmEn is bit 1, so setting it turns 0xF8 into 0xFA and clearing it
        // restores 0xF8. The five upper bits must survive both writes.
        rec.sett.flags = 0xF8; // reserved bits set
        rec.sett.flags = s_PartitionSett::AutoTakeFromAlarmEn::set(rec.sett.flags, true);
        QCOMPARE(int(uint8_t(bytesOf(rec)[150])), 0xFA);
        rec.sett.flags = s_PartitionSett::AutoTakeFromAlarmEn::set(rec.sett.flags, false);
        QCOMPARE(int(uint8_t(bytesOf(rec)[150])), 0xF8);
    }

    // A disarmed partition with a device off the air and a fire alarm.
    void statusFromPanelBytes()
    {
        const auto st = fromBytes<s_PartitionStatus>(QByteArray::fromHex("0800180001010000"));
        QCOMPARE(st.SecurityState, P_EVENT_TAKEOFF);
        QCOMPARE(st.FireAlarmState, P_EVENT_FIRE);
        QVERIFY(st.ConfigAllowed != 0);
        QVERIFY(s_PartitionStatus::lostSensors::get(st.flags));
        QVERIFY(!s_PartitionStatus::failSensors::get(st.flags));

        // Byte 5 is now 02 where it was 01, and the two getters swap their results: a failing
        // device must not be reported as one off the air.
        const auto failing = fromBytes<s_PartitionStatus>(QByteArray::fromHex("1000160000020000"));
        QCOMPARE(failing.SecurityState, P_EVENT_TAKEON);
        QVERIFY(!s_PartitionStatus::lostSensors::get(failing.flags));
        QVERIFY(s_PartitionStatus::failSensors::get(failing.flags));
    }
};

MORVANE_TEST_MAIN(TestPartitionRecords)
#include "tst_partitionrecords.moc"
