/*
 * Checks link messages byte by byte, in both directions. A message is one operation byte, a 16-bit
 * index with its low byte first, then an optional payload. The building tests compare helper
 * output with literal bytes, so a changed struct layout or byte order fails a row. The reading
 * tests feed literal bytes to readMessageHeader and readRecord, which by default takes the record
 * from byte 3, right after the header. The slots share no state and can run in any order.
 */
#include "fwupdaterecords.h"
#include "linkrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QTest>

using recordtest::bytesOf;

// Qt Test calls a slot once per row of the slot with the same name plus _data, so such a pair has
// to be renamed together.
class TestLinkRecords : public QObject
{
    Q_OBJECT
private slots:
    void messageLayout_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("hex");

        QTest::newRow("bare request") << records::makeMessage(_MenuConfigReadJournalEventPtr)
                                      << QByteArray("350000");
        // 300 is 0x012C, so after the operation byte 0x11 the index travels as 2c 01.
        QTest::newRow("index low byte first")
            << records::makeMessage(_MenuDataReadFullSensorData, 300) << QByteArray("112c01");
        QTest::newRow("closing enrolment") << records::makeMessage(_MenuConfigEnDisAddRFSens, 0)
                                           << QByteArray("b40000");
        // The parameter is payload, not a second index: c0, then index 9 as 09 00, then 5 as 05
        // 00.
        QTest::newRow("16-bit parameter")
            << records::makeMessage16(_StartUpdateFw, UpdToNewSensorFw, 5) << QByteArray("c009000500");
        QTest::newRow("reset of one partition")
            << records::makeMessage16(_MenuConfigRestoreDefaultSettings, dsr_DefaultPartXSettings, 4)
            << QByteArray("0209000400");
        // Bit 3 is the value 8, sent as 08 00 00 00. The last row passes the same valid pointer,
        // so there the negative size alone has to suppress the payload.
        const uint32_t mask = 1u << 3;
        QTest::newRow("32-bit payload")
            << records::makeMessage(_UsbTakeOnPartition, 0, &mask, 4) << QByteArray("51000008000000");
        QTest::newRow("radio test record")
            << records::makeRecordMessage(_MenuConfigSensorRadioAnalysis, 7,
                                          records::makeRssiTestRequest(TISKA_NOISE_MEASURING, true))
            << QByteArray("cc07000201");
        // The size of 10 must be ignored without a pointer; what remains is the 3-byte header.
        QTest::newRow("no data pointer gives a bare request")
            << records::makeMessage(_MenuConfigUserLogout, 0, nullptr, 10) << QByteArray("050000");
        QTest::newRow("negative size gives a bare request")
            << records::makeMessage(_MenuConfigUserLogout, 0, &mask, -1) << QByteArray("050000");
    }
    void messageLayout()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, hex);
        QCOMPARE(message.toHex(), hex);
    }

    void messageHeader_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("index");
        // In the rows shorter than three bytes the operation and index are fillers: the test
        // returns before fetching them.
        QTest::newRow("empty") << QByteArray("") << false << 0 << 0;
        QTest::newRow("code only") << QByteArray("0f") << false << 0 << 0;
        QTest::newRow("half an index") << QByteArray("0f01") << false << 0 << 0;
        // 0x37 is 55, and ff 01 read low byte first is 0x01ff. Three bytes are already a complete
        // header.
        QTest::newRow("bare reply") << QByteArray("37ff01") << true << 55 << 0x01ff;
        QTest::newRow("with data") << QByteArray("f0030000") << true << 240 << 3;
    }
    void messageHeader()
    {
        QFETCH(QByteArray, hex);
        QFETCH(bool, valid);
        const auto header = records::readMessageHeader(QByteArray::fromHex(hex));
        QCOMPARE(bool(header), valid);
        if (!header)
            return;
        QFETCH(int, operation);
        QFETCH(int, index);
        QCOMPARE(int(header->operation), operation);
        QCOMPARE(int(header->index), index);
    }

    void errorPacketFromItsBytes()
    {
        // Writing partition 5 refused with "name already used".
        const QByteArray message = QByteArray::fromHex("f005006f0060000500");
        // Skipping the header f0 05 00 leaves 6f 00 60 00 05 00. The 5 occurs in the header index
        // and again in the record's last two bytes; index16 is the one from the record.
        s_UsbErrorPacket packet;
        QVERIFY(records::readRecord(message, packet));
        QCOMPARE(packet.operId, _MenuConfigWritePartition);
        QCOMPARE(packet.errorCode, ERR_PART_SETT_NAME_ALLREADY_USED);
        QCOMPARE(int(packet.index16), 5);
    }

    void shortMessageLeavesTheMissingBytesZero()
    {
        s_UsbErrorPacket packet;
        // The 0xAB fill proves that the zeros are written by readRecord and were not there by
        // chance. Only two of the six record bytes arrive, so 6f 00 is copied, the other four
        // become zero and the result is false.
        std::memset(&packet, 0xAB, sizeof packet);
        QVERIFY(!records::readRecord(QByteArray::fromHex("f005006f00"), packet));
        QCOMPARE(bytesOf(packet).toHex(), QByteArray("6f0000000000"));

        std::memset(&packet, 0xAB, sizeof packet);
        QVERIFY(!records::readRecord(QByteArray::fromHex("f00500"), packet));
        QCOMPARE(bytesOf(packet), QByteArray(6, '\0'));
        QVERIFY(!records::readRecord(QByteArray(), packet));
        QVERIFY(!records::readRecord(QByteArray::fromHex("f00500"), packet, -1));
    }

    void eepromReplyStartsAtByteTwo()
    {
        // Byte 2 is both the index's high byte and the record's first byte.
        const QByteArray message = QByteArray::fromHex("ca00" "03" "00" "3412" "05" "0102030405");
        // From offset 2 the record reads 03 00 34 12 05 and then the data. The default offset
        // would start one byte later, at the 00.
        s_SensEEPromData data;
        QVERIFY(records::readRecord(message, data, records::kSensEEPromDataOffset));
        QCOMPARE(int(data.PacketType), 3);
        QCOMPARE(int(data.adr), 0x1234);
        QCOMPARE(int(data.len), 5);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(data.data), 5).toHex(),
                 QByteArray("0102030405"));
    }

    void loginRequest_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("loginField");
        QTest::addColumn<QByteArray>("passwordField");

        // The first password character takes three bytes in UTF-8, so with the digit 4 bytes are
        // used and 60 zeros follow. The literal is split before the 1 because the hex escape would
        // otherwise take the digit in.
        QTest::newRow("short") << "admin" << "№1" << QByteArray("admin") + QByteArray(59, '\0')
                               << QByteArray("\xe2\x84\x96" "1") + QByteArray(60, '\0');
        // A full field carries no terminating zero, so whoever reads it must stop at 64 bytes.
        QTest::newRow("name of exactly 64 bytes, no terminator")
            << QString(64, 'a') << "p" << QByteArray(64, 'a') << QByteArray("p") + QByteArray(63, '\0');
        QTest::newRow("longer texts cut to 64 bytes")
            << QString(70, 'b') << QString(65, 'c') << QByteArray(64, 'b') << QByteArray(64, 'c');
        // "a" and 32 two-byte letters are 65 bytes: the last letter does not fit whole.
        QTest::newRow("cut before a character that does not fit")
            << QStringLiteral("a") + QString(32, QChar(0x0416)) << "p"
            << QByteArray("a") + QByteArray("\xD0\x96").repeated(31) + QByteArray(1, '\0')
            << QByteArray("p") + QByteArray(63, '\0');
    }
    void loginRequest()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QByteArray, loginField);
        QFETCH(QByteArray, passwordField);

        const s_UsbLoginPassword request = records::makeLoginRequest(login, password);
        const QByteArray bytes = bytesOf(request);
        QCOMPARE(bytes.mid(0, 64), loginField);
        QCOMPARE(bytes.mid(64, 64), passwordField);
        // Expecting exactly 8 bytes from offset 128 also fixes the record's size at 136.
        QCOMPARE(bytes.mid(128), QByteArray(8, '\0')); // flag 0, reserved zero

        // wipe changes its argument, so it works on a copy. It must clear the password and leave
        // the login readable.
        s_UsbLoginPassword sent = request;
        records::wipe(sent);
        QCOMPARE(bytesOf(sent).mid(64, 64), QByteArray(64, '\0'));
        QCOMPARE(bytesOf(sent).mid(0, 64), loginField);
    }

    void remindPasswordRequest()
    {
        const QByteArray bytes = bytesOf(records::makeRemindPasswordRequest("user"));
        QCOMPARE(bytes.mid(0, 64), QByteArray("user") + QByteArray(60, '\0'));
        QCOMPARE(bytes.mid(64, 64), QByteArray(64, '\0'));
        // Byte 128 is the flag that a login request leaves at 0.
        QCOMPARE(int(bytes[128]), 1);
        QCOMPARE(bytes.mid(129), QByteArray(7, '\0'));
    }

    void radioTestRequest_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("start");
        QTest::addColumn<QByteArray>("hex");
        QTest::newRow("start") << int(TISKA_RSSI_MAX_MODE) << true << QByteArray("0301");
        QTest::newRow("stop") << int(TISKA_SHORT_TEST) << false << QByteArray("0000");
    }
    void radioTestRequest()
    {
        QFETCH(int, mode);
        QFETCH(bool, start);
        QFETCH(QByteArray, hex);
        s_rssiTestRequest request = records::makeRssiTestRequest(rssiTestMode_t(mode), start);
        QCOMPARE(bytesOf(request).toHex(), hex);
        QCOMPARE(request.start(), start);
        QCOMPARE(int(request.reserved_bit()), 0);
    }

    void deviceStatusFlags_data()
    {
        QTest::addColumn<int>("bit");
        QTest::newRow("CaseOpen") << 0;
        QTest::newRow("CurrentValLowPowerMode") << 1;
        QTest::newRow("testMode") << 2;
        QTest::newRow("bootloaderMode") << 3;
        QTest::newRow("ethernetConnected") << 4;
        QTest::newRow("cloudConnected") << 5;
        QTest::newRow("isNoiseDetected") << 6;
        // None of the seven accessors covers bit 7, so this row expects each of them to return
        // false.
        QTest::newRow("not assigned") << 7;
    }
    void deviceStatusFlags()
    {
        QFETCH(int, bit);
        QByteArray image(40, '\0');
        // The flags are byte 32 of the record, which is byte 35 of the message after the 3 header
        // bytes. Bit 5, for example, gives 0x20.
        image[32] = char(1 << bit);
        s_DeviceStatus status;
        QVERIFY(records::readRecord(QByteArray(3, '\0') + image, status));
        // Keep this list in bit order: the loop compares a flag's position here with the bit that
        // was set, which also catches two accessors reading the same bit.
        const QVector<bool> flags{status.CaseOpen(),       status.CurrentValLowPowerMode(),
                                  status.testMode(),       status.bootloaderMode(),
                                  status.ethernetConnected(), status.cloudConnected(),
                                  status.isNoiseDetected()};
        for (int i = 0; i < flags.size(); ++i)
            QCOMPARE(flags[i], i == bit);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestLinkRecords)
#include "tst_linkrecords.moc"
