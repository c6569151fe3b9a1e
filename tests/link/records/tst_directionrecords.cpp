/*
 * Checks the conversions around direction records: phone numbers as integers and text, the phone
 * and address fields inside a GSM channel, and the event sender status of three layouts brought to
 * one common layout. The phone tests are table driven: Qt Test runs a slot once for each row of
 * the slot with the same name plus _data. The layout tests fill records with known values, convert
 * them and compare raw bytes, so a moved field or a stray write shows up.
 */
#include "directionrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QHostAddress>
#include <QTest>

namespace {

using recordtest::bytesOf;

// Builds a direction status that differs from one seed to the next, so that directions swapped or
// shifted by a conversion fail the comparison. Seed 3 gives channelStatus 3, 4, 0, channelStatus_1
// 4, 0, 1, event index 1003 and event ID 0x10003.
s_EventSenderDirStatus entry(uint8_t seed)
{
    s_EventSenderDirStatus e;
    for (int c = 0; c < 3; ++c) {
        e.channelStatus[c] = e_channelStatus((seed + c) % 5);
        e.channelStatus_1[c] = e_channelStatus((seed + c + 1) % 5);
    }
    e.currentEventIndex = uint16_t(1000 + seed);
    e.currentEventID = 0x10000u + seed;
    return e;
}

} // namespace

class TestDirectionRecords : public QObject
{
    Q_OBJECT
private slots:
    void normalizedPhoneNumber_data()
    {
        QTest::addColumn<quint64>("number");
        QTest::addColumn<quint64>("stored");
        // Only an eleven-digit number that starts with 8 is changed, and only in its first digit,
        // which amounts to subtracting 10000000000. The other rows vary the length and the first
        // digit separately to pin both conditions.
        QTest::newRow("leading 8 becomes 7") << quint64(89123456789) << quint64(79123456789);
        QTest::newRow("single 8 stays") << quint64(8) << quint64(8);
        QTest::newRow("short number with 8 stays") << quint64(800) << quint64(800);
        QTest::newRow("ten digits with 8 stay") << quint64(8123456789) << quint64(8123456789);
        QTest::newRow("twelve digits with 8 stay") << quint64(881234567890) << quint64(881234567890);
        QTest::newRow("8 inside stays") << quint64(18) << quint64(18);
        QTest::newRow("7 stays") << quint64(79123456789) << quint64(79123456789);
        QTest::newRow("zero") << quint64(0) << quint64(0);
        QTest::newRow("largest with 8 stays") << quint64(8999999999999999999u) << quint64(8999999999999999999u);
        QTest::newRow("eleven digits, lowest") << quint64(80000000000) << quint64(70000000000);
        // The largest value a quint64 holds; working out the digit count must not overflow on it.
        QTest::newRow("20 digits") << quint64(18446744073709551615u) << quint64(18446744073709551615u);
    }
    void normalizedPhoneNumber()
    {
        QFETCH(quint64, number);
        QFETCH(quint64, stored);
        QCOMPARE(quint64(records::normalizedPhoneNumber(number)), stored);
    }

    void parsePhoneNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<quint64>("number");
        QTest::newRow("plus and digits") << "+79123456789" << true << quint64(79123456789);
        // Parsing keeps the leading 8; turning it into 7 is left to normalizedPhoneNumber.
        QTest::newRow("digits") << "89123456789" << true << quint64(89123456789);
        QTest::newRow("three digits") << "112" << true << quint64(112);
        QTest::newRow("largest") << "18446744073709551615" << true << quint64(18446744073709551615u);
        // One more than the largest quint64, so overflow has to be reported as a failure and not
        // wrap round to 0.
        QTest::newRow("too large") << "18446744073709551616" << false << quint64(0);
        QTest::newRow("empty") << "" << false << quint64(0);
        QTest::newRow("plus only") << "+" << false << quint64(0);
        QTest::newRow("two pluses") << "++7912" << false << quint64(0);
        QTest::newRow("letter") << "+7912a45" << false << quint64(0);
        QTest::newRow("blank") << " 7912" << false << quint64(0);
        QTest::newRow("minus") << "-7912" << false << quint64(0);
        // The bytes D9 A3 are U+0663, a digit to QChar::isDigit but not one of '0' to '9', so a
        // check by Unicode class would let it through.
        QTest::newRow("arabic-indic digit") << QString::fromUtf8("79\xD9\xA3") << false << quint64(0);
    }
    void parsePhoneNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(quint64, number);
        const std::optional<telephoneNumber_t> parsed = records::parsePhoneNumber(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(quint64(*parsed), number);
    }

    void phoneNumberText_data()
    {
        QTest::addColumn<quint64>("number");
        QTest::addColumn<QString>("text");
        // Zero stands for no number and gives empty text, not "0".
        QTest::newRow("none") << quint64(0) << QString();
        QTest::newRow("one digit") << quint64(5) << "5";
        QTest::newRow("three digits stay bare") << quint64(112) << "112";
        QTest::newRow("four digits get a plus") << quint64(1234) << "+1234";
        QTest::newRow("mobile") << quint64(79123456789) << "+79123456789";
    }
    void phoneNumberText()
    {
        QFETCH(quint64, number);
        QFETCH(QString, text);
        QCOMPARE(records::phoneNumberText(number), text);
    }

    void channelPhoneNumberUsesTheBlockOfItsType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offset"); // of the number in the channel; -1: none
        QTest::newRow("user SMS") << int(CHANNEL_GSM_SMS_USER) << 0;
        QTest::newRow("Kavrel SMS") << int(CHANNEL_GSM_SMS_KAVREL3) << 24;
        QTest::newRow("call") << int(CHANNEL_GSM_CALL) << 40;
        QTest::newRow("voice") << int(CHANNEL_GSM_VOICE) << 56;
        QTest::newRow("disabled") << int(CHANNEL_GSM_DISABLE) << -1;
        QTest::newRow("DC-09") << int(CHANNEL_GSM_DC9) << -1;
        QTest::newRow("SurGard") << int(CHANNEL_GSM_SURGARD) << -1;
        QTest::newRow("type max") << int(CHANNEL_GSM_TYPE_MAX) << -1;
        QTest::newRow("none") << int(CHANNEL_GSM_NONE) << -1;
    }
    void channelPhoneNumberUsesTheBlockOfItsType()
    {
        QFETCH(int, type);
        QFETCH(int, offset);
        const auto t = channelGSMType_t(type);
        s_channelGSMsett channel{};
        // Eight different bytes, so a wrong byte order or a partly written number cannot pass. In
        // the little-endian record they read 08 07 and so on down to 01, which is what char(8 - i)
        // builds.
        const telephoneNumber_t number = 0x0102030405060708u;

        QCOMPARE(records::setChannelPhoneNumber(channel, t, number), offset >= 0);
        // The whole 272-byte channel is compared, so a write outside the number's own field fails
        // too. For a type without a number the channel has to stay all zero.
        QByteArray expected(272, '\0');
        if (offset >= 0)
            for (int i = 0; i < 8; ++i)
                expected[offset + i] = char(8 - i);
        QCOMPARE(bytesOf(channel), expected);

        const std::optional<telephoneNumber_t> read = records::channelPhoneNumber(channel, t);
        QCOMPARE(read.has_value(), offset >= 0);
        if (offset >= 0)
            QCOMPARE(quint64(*read), quint64(number));
    }

    // The receiver address of a DC-09 channel: its first octet at byte 0 of
    // the block, which is byte 72 of the channel; the flags at channel byte 141.
    void dc09AddressAndFlagsInTheChannel()
    {
        s_channelGSMsett channel{};
        // toIPv4Address gives the host-order number 0xC0A8010A; ipv4Stored arranges it so that the
        // bytes in memory read C0 A8 01 0A, and ipv4HostOrder below undoes this.
        channel.DC9.ipAddr = records::ipv4Stored(QHostAddress(QStringLiteral("192.168.1.10")).toIPv4Address());
        channel.DC9.flags = channelGSMDC9_t::useDNS::set(channel.DC9.flags, 0);
        // encrypt is bit 3, so with useDNS cleared the flags byte is 0x08.
        channel.DC9.flags = channelGSMDC9_t::encrypt::set(channel.DC9.flags, 1);
        channel.DC9.port = 0x1234;
        const QByteArray bytes = bytesOf(channel);
        QCOMPARE(bytes.mid(72, 4), QByteArray("\xC0\xA8\x01\x0A"));
        QCOMPARE(uint8_t(bytes[141]), uint8_t(0x08));
        QCOMPARE(bytes.mid(138, 2), QByteArray("\x34\x12"));
        QCOMPARE(QHostAddress(records::ipv4HostOrder(channel.DC9.ipAddr)).toString(),
                 QStringLiteral("192.168.1.10"));
    }

    void statusFromV101()
    {
        // The 0xEE fill marks whatever the test does not set, so such bytes turning up in the
        // result fail the comparisons.
        auto v101 = recordtest::filled<s_EventSenderStatusV101>(0xEE);
        for (uint8_t i = 0; i < 10; ++i) {
            const s_EventSenderDirStatus e = entry(i);
            std::memcpy(&v101.dir[i], &e, sizeof v101.dir[i]); // its first 8 bytes
        }
        v101.currentSendingEvent = 0xFFFF;
        v101.currentLastEvent = 42;
        v101.currentDirection = 3;
        v101.currentChannel = 2;

        const EventSenderStatus status = records::eventSenderStatusFromV101(v101);
        for (uint8_t i = 0; i < 10; ++i) {
            s_EventSenderDirStatus want = entry(i);
            // The V101 direction entry has no event ID, so the converted one has to be 0 and not
            // the 0x10000 + i that entry() puts there.
            want.currentEventID = 0;
            QCOMPARE(bytesOf(status.dir[i]), bytesOf(want));
        }
        QCOMPARE(status.currentLastEventID, 0u);
        QCOMPARE(status.currentSendingEventID, 0u);
        QCOMPARE(status.currentSendingEvent, records::kNoSendingEvent);
        QCOMPARE(status.currentLastEvent, uint16_t(42));
        QCOMPARE(status.currentDirection, uint8_t(3));
        QCOMPARE(status.currentChannel, uint8_t(2));
        QCOMPARE(bytesOf(status.reserved), QByteArray(2, '\0'));
    }

    void statusFromLteKeepsTenDirections()
    {
        auto lte = recordtest::filled<s_EventSenderStatusLTE>(0xEE);
        // All sixteen directions get data, though the result holds ten; entries 10 to 15 are
        // dropped.
        for (uint8_t i = 0; i < 16; ++i)
            lte.dir[i] = entry(i);
        lte.currentLastEventID = 0x11223344;
        lte.currentSendingEventID = 0x55667788;
        lte.currentSendingEvent = 7;
        lte.currentLastEvent = 9;
        lte.currentDirection = records::kNoDirection;
        lte.currentChannel = 0;

        const EventSenderStatus status = records::eventSenderStatusFromLTE(lte);
        for (uint8_t i = 0; i < 10; ++i)
            QCOMPARE(bytesOf(status.dir[i]), bytesOf(entry(i)));
        // Unlike V101, this layout carries event IDs, and they pass through unchanged.
        QCOMPARE(status.currentLastEventID, 0x11223344u);
        QCOMPARE(status.currentSendingEventID, 0x55667788u);
        QCOMPARE(status.currentSendingEvent, uint16_t(7));
        QCOMPARE(status.currentLastEvent, uint16_t(9));
        QCOMPARE(status.currentDirection, records::kNoDirection);
        QCOMPARE(status.currentChannel, uint8_t(0));
        QCOMPARE(bytesOf(status.reserved), QByteArray(2, '\0'));
    }

    void statusFromIsp0IsTheSameLayoutWithReservedCleared()
    {
        const EventSenderStatus status =
            records::eventSenderStatusFromIsp0(recordtest::filled<s_EventSenderStatusIsp0>(0xEE));
        // Bytes 134 and 135 are the reserved pair at the end of the 136-byte status; everything
        // before them has to be copied as it is.
        QByteArray expected(136, char(0xEE));
        expected[134] = 0;
        expected[135] = 0;
        QCOMPARE(bytesOf(status), expected);
    }
};

MORVANE_TEST_MAIN(TestDirectionRecords)
#include "tst_directionrecords.moc"
