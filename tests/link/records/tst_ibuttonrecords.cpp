#include "ibuttonrecords.h"
#include "recordbytes.h"

#include <QtTest>

using namespace recordtest;

class TestIButtonRecords : public QObject
{
    Q_OBJECT
private slots:
    // Before a write the reserved fields and `end` are zeroed; the identifier,
    // its number, the mask, access law, owner, Dummy and the unnamed bytes go
    // back as they came.
    void keyPrepareToSend()
    {
        auto rec = filled<s_ExtMemDataIButton>(0xC3);
        const QByteArray before = bytesOf(rec);
        records::prepareToSend(rec);
        const QByteArray after = bytesOf(rec);

        QVERIFY(sameRange(after, before, 0, 13));   // id_hex_ascii
        QVERIFY(zeroRange(after, 13, 16));          // reserved
        QVERIFY(sameRange(after, before, 16, 28));  // id_hex, control_p_mask
        QVERIFY(zeroRange(after, 28, 36));          // reserved32
        QVERIFY(sameRange(after, before, 36, 38));  // AccessLaw
        QVERIFY(zeroRange(after, 38, 46));          // reserved16
        QVERIFY(sameRange(after, before, 46, 48));  // UserID, Dummy
        QVERIFY(zeroRange(after, 48, 52));          // end
        QVERIFY(sameRange(after, before, 52, 250));
        QVERIFY(sealedForSending(after));
    }

    // A key as the panel sends it: "00AB" controlling partitions 1 and 3,
    // disarm only, owned by user 2.
    void keyFromPanelBytes()
    {
        QByteArray bytes(256, '\0');
        bytes.replace(0, 4, "00AB");
        bytes.replace(24, 4, QByteArray::fromHex("0a000000"));
        bytes.replace(36, 2, QByteArray::fromHex("0400"));
        bytes[46] = 2;
        const auto rec = fromBytes<s_ExtMemDataIButton>(bytes);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec.id_hex_ascii)), QByteArray("00AB"));
        QCOMPARE(rec.sett.control_p_mask, partitions_t(10));
        QCOMPARE(rec.sett.AccessLaw, KeyLawTakeOff);
        QCOMPARE(int(rec.sett.UserID), 2);
    }

    // The reader's record: only the seven reserved bits of byte 5 and `end`
    // are cleared; the inversion bit, the reserved bytes and the unnamed
    // bytes go back as they came.
    void readerPrepareToSend_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("sent");
        QTest::newRow("inverted, reserved bits set") << 0xFF << 0x01;
        QTest::newRow("not inverted, reserved bits set") << 0xFE << 0x00;
        QTest::newRow("inverted") << 0x01 << 0x01;
    }
    void readerPrepareToSend()
    {
        QFETCH(int, flags);
        QFETCH(int, sent);
        auto rec = filled<s_ExtMemDataIButtonConfig>(0x77);
        rec.sett.flags = uint8_t(flags);
        const QByteArray before = bytesOf(rec);
        records::prepareToSend(rec);
        const QByteArray after = bytesOf(rec);

        QVERIFY(sameRange(after, before, 0, 5));
        QCOMPARE(int(uint8_t(after[5])), sent);
        QVERIFY(sameRange(after, before, 6, 8));
        QVERIFY(zeroRange(after, 8, 12));
        QVERIFY(sameRange(after, before, 12, 250));
        QVERIFY(sealedForSending(after));
        QCOMPARE(s_iButtonConfig::iButtLedInversion::get(rec.sett.flags), uint32_t(flags & 1));
    }

    // The reader shows partitions 1 and 3 (page items 0 and 2) in mode 3.
    void readerFromPanelBytes()
    {
        const auto rec =
            fromBytes<s_ExtMemDataIButtonConfig>(QByteArray::fromHex("0a00000003010000"));
        QCOMPARE(rec.sett.IndicationPartitions, s_partitions(10));
        QCOMPARE(records::partitionItemsFromMask(rec.sett.IndicationPartitions), 0b101u);
        QCOMPARE(rec.sett.iButtonLedMode, ibutt2Led2Mode);
        QVERIFY(s_iButtonConfig::iButtLedInversion::get(rec.sett.flags));
    }
};

QTEST_MAIN(TestIButtonRecords)
#include "tst_ibuttonrecords.moc"
