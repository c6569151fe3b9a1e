/*
 * Rebuilds one 64-byte debug journal entry from hand-written bytes and checks its fields, values,
 * timestamp and checksum. It then checks that typed reads never go past the 46-byte data field,
 * whatever count the entry claims. That second check is data-driven: Qt Test runs it once for each
 * row its _data slot adds.
 */
#include "realtimerecords.h"
#include "testmain.h"

#include <QTest>

class TestRealtimeRecords : public QObject
{
    Q_OBJECT
private slots:
    void debugEntryFromItsBytes()
    {
        // Entry 7 of type 2, two 8-bit values 0x0A 0xFF, taken 2024-03-05 12:34:56 UTC.
        QByteArray image(64, '\0');
        image.replace(0, 6, QByteArray::fromHex("0700" "0200" "01" "02"));
        image.replace(6, 2, QByteArray::fromHex("0aff"));
        // Read lowest byte first, these are the words 0x00123456 and 0x00244305. Their hex digits
        // are the decimal digits: 12 34 56 for the time, 24 for the year and 05 for the day. The
        // month is the 3 in 0x43, and the 4 above it must not reach the decoded date.
        image.replace(52, 8, QByteArray::fromHex("56341200" "05432400"));
        // The checksum covers bytes 0 to 59 and is stored in the last four, so it must be computed
        // after all other fields are in place.
        const uint32_t crc = crc32(image.constData(), 60);
        image.replace(60, 4, QByteArray(reinterpret_cast<const char *>(&crc), 4));

        s_FullDebugJournalEvent entry;
        std::memcpy(&entry, image.constData(), sizeof entry);
        QVERIFY(records::trailingCrcOk(entry));
        QCOMPARE(int(entry.event.debugEventID), 7);
        QCOMPARE(int(entry.event.eventType), 2);
        QCOMPARE(entry.event.dataType, AssertDataUint8);
        QCOMPARE(records::debugValueCount<uint8_t>(entry.event), 2);
        QCOMPARE(int(records::debugValue<uint8_t>(entry.event, 0)), 10);
        QCOMPARE(int(records::debugValue<uint8_t>(entry.event, 1)), 255);
        QCOMPARE(records::decodeDateTimeUtc(entry.date, entry.time),
                 QDateTime(QDate(2024, 3, 5), QTime(12, 34, 56), Qt::UTC));

        entry.event.data[0] ^= 1;
        QVERIFY(!records::trailingCrcOk(entry));
    }

    void debugValuesStayInsideTheDataField_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("dataCount");
        QTest::addColumn<int>("count");
        QTest::newRow("8-bit, as claimed") << 1 << 46 << 46;
        QTest::newRow("8-bit, claims more") << 1 << 255 << 46;
        // 46 bytes hold 23 whole 16-bit values, and 11 of 32 bits with two bytes left over.
        QTest::newRow("16-bit, claims more") << 2 << 24 << 23;
        QTest::newRow("32-bit, claims more") << 4 << 12 << 11;
        QTest::newRow("32-bit, none") << 4 << 0 << 0;
    }
    void debugValuesStayInsideTheDataField()
    {
        QFETCH(int, size);
        QFETCH(int, dataCount);
        QFETCH(int, count);
        s_DebugJournalEvent event{};
        // With a non-zero fill, a 0 read at index count can come only from the range check, not
        // from the data.
        std::memset(event.data, 0x11, sizeof event.data);
        event.dataCount = uint8_t(dataCount);
        switch (size) {
        case 1:
            QCOMPARE(records::debugValueCount<uint8_t>(event), count);
            QCOMPARE(int(records::debugValue<uint8_t>(event, count)), 0);
            break;
        case 2:
            QCOMPARE(records::debugValueCount<uint16_t>(event), count);
            QCOMPARE(int(records::debugValue<uint16_t>(event, count)), 0);
            break;
        default:
            QCOMPARE(records::debugValueCount<uint32_t>(event), count);
            QCOMPARE(records::debugValue<uint32_t>(event, count), 0u);
            QCOMPARE(records::debugValue<float>(event, -1), 0.0f);
            if (count > 0)
                QCOMPARE(records::debugValue<uint32_t>(event, count - 1), 0x11111111u);
        }
    }
};

MORVANE_TEST_GUILESS_MAIN(TestRealtimeRecords)
#include "tst_realtimerecords.moc"
