/*
 * Reads an iButton key record and a reader configuration record from bytes as the panel sends them
 * and checks the decoded fields.
 */
#include "ibuttonrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QTest>

using namespace recordtest;

class TestIButtonRecords : public QObject
{
    Q_OBJECT
private slots:
    // A key as the panel sends it: "00AB" controlling partitions 1 and 3,
    // disarm only, owned by user 2.
    void keyFromPanelBytes()
    {
        QByteArray bytes(256, '\0');
        bytes.replace(0, 4, "00AB");
        // The mask is 0x0A, bits 1 and 3: bit n stands for partition n, so bit 0 is not partition
        // 1.
        bytes.replace(24, 4, QByteArray::fromHex("0a000000"));
        bytes.replace(36, 2, QByteArray::fromHex("0400"));
        bytes[46] = 2;
        const auto rec = fromBytes<s_ExtMemDataIButton>(bytes);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec.id_hex_ascii)), QByteArray("00AB"));
        QCOMPARE(rec.sett.control_p_mask, partitions_t(10));
        QCOMPARE(rec.sett.AccessLaw, KeyLawTakeOff);
        QCOMPARE(int(rec.sett.UserID), 2);
    }

    // The reader shows partitions 1 and 3 (page items 0 and 2) in mode 3.
    void readerFromPanelBytes()
    {
        const auto rec =
            fromBytes<s_ExtMemDataIButtonConfig>(QByteArray::fromHex("0a00000003010000"));
        QCOMPARE(rec.sett.IndicationPartitions, s_partitions(10));
        // Page items count from 0 and partitions from 1, so the mask moves down by one bit: 0b1010
        // becomes 0b101.
        QCOMPARE(records::partitionItemsFromMask(rec.sett.IndicationPartitions), 0b101u);
        QCOMPARE(rec.sett.iButtonLedMode, ibutt2Led2Mode);
        QVERIFY(s_iButtonConfig::iButtLedInversion::get(rec.sett.flags));
    }
};

MORVANE_TEST_MAIN(TestIButtonRecords)
#include "tst_ibuttonrecords.moc"
