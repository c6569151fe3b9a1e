/*
 * Reads firmware header and update status records from hand-made bytes and checks the decoded
 * fields, the text helper and the option bits. readRecord gets three bytes ahead of each record,
 * which do not end up in the record itself; the multi-byte numbers are little-endian.
 */
#include "fwupdaterecords.h"
#include "linkrecords.h"
#include "testmain.h"

#include <QTest>

class TestFwUpdateRecords : public QObject
{
    Q_OBJECT
private slots:
    void firmwareHeaderFromItsBytes()
    {
        QByteArray image(88, '\0');
        image.replace(0, 27, QByteArray("XOVAKestrin GSM main firmwa")); // byte 27 stays zero
        image.replace(28, 11, QByteArray("Mar  9 2024"));
        image.replace(42, 8, QByteArray("23:59:58"));
        image[56] = char(0x06); // hasBuildNumber, extendedHeader
        // Four words in a row: 0x0023 is type 35, then come hardware version 0x0102, software
        // version 0x0207 and 0x3039, which is build number 12345.
        image.replace(58, 8, QByteArray::fromHex("2300" "0201" "0702" "3930"));
        image.replace(68, 4, QByteArray::fromHex("80f0ec65"));
        image.replace(72, 4, QByteArray::fromHex("05010203"));

        s_fw_info info;
        QVERIFY(records::readRecord(QByteArray::fromHex("340f00") + image, info));
        QCOMPARE(records::fieldText(info.header.desc), QByteArray("XOVAKestrin GSM main firmwa"));
        QCOMPARE(records::fieldText(info.header.date), QByteArray("Mar  9 2024"));
        QCOMPARE(records::fieldText(info.header.time), QByteArray("23:59:58"));
        QVERIFY(!info.header.options.use32bitAddress());
        QVERIFY(info.header.options.hasBuildNumber());
        QVERIFY(info.header.options.extendedHeader());
        QCOMPARE(int(info.header.type), 35);
        QCOMPARE(int(info.header.hwVer), 0x0102);
        QCOMPARE(int(info.header.swVer), 0x0207);
        QCOMPARE(int(info.header.buildNumber), 12345);
        QCOMPARE(info.timeStamp, 0x65ecf080u);
        QCOMPARE(int(info.fullHwVer.izm), 5);
        // isp is the third of the four bytes 05 01 02 03, while full reads them all as 0x03020105.
        QCOMPARE(int(info.fullHwVer.isp), 2);
        QCOMPARE(info.fullHwVer.full, 0x03020105u);
    }

    void textFieldWithoutTerminatorStopsAtItsEnd()
    {
        // The header is followed by other bytes; a full field must not run into them.
        s_fw_info info;
        // With no zero byte after desc, only the array size of 28 can end the text; a read past it
        // would bring in a 'z'.
        std::memset(&info, 'z', sizeof info);
        std::memset(info.header.desc, 'd', sizeof info.header.desc);
        QCOMPARE(records::fieldText(info.header.desc), QByteArray(28, 'd'));
        // A field that starts with a zero byte gives empty text.
        std::memset(info.header.time, 0, sizeof info.header.time);
        QCOMPARE(records::fieldText(info.header.time), QByteArray());
    }

    void updateStatusFromItsBytes()
    {
        s_FW_UPDATE_STATUS status;
        QVERIFY(records::readRecord(QByteArray::fromHex("c30000" "04006400ff000000"), status));
        QCOMPARE(status.Status, FW_UPD_ST_UPDATE_COMPLETE);
        QCOMPARE(int(status.Progress), 100);
        QCOMPARE(status.DeviceID, records::kFwUpdatePanelDeviceId);
    }

    void formatOptionBits()
    {
        FormatOptions_t options{0};
        options.setUse32bitAddress(true);
        QCOMPARE(int(options.all), 0x01);
        // Each setter changes its own bit: 0x01 plus 0x04 gives 0x05, and clearing the first
        // leaves 0x04.
        options.setExtendedHeader(true);
        QCOMPARE(int(options.all), 0x05);
        options.setUse32bitAddress(false);
        QCOMPARE(int(options.all), 0x04);
        QVERIFY(!options.hasBuildNumber());
    }
};

MORVANE_TEST_GUILESS_MAIN(TestFwUpdateRecords)
#include "tst_fwupdaterecords.moc"
