/*
 * Checks the sample count taken from a radio noise answer and the byte that holds both the channel
 * number and its automatic-change flag. The count reported by the answer is limited to the 50
 * samples it has room for.
 */
#include "recordbytes.h"
#include "testmain.h"
#include "wirelessrecords.h"

#include <QTest>

class TestWirelessRecords : public QObject
{
    Q_OBJECT
private slots:
    void noiseSamples_data()
    {
        QTest::addColumn<int>("received");
        QTest::addColumn<int>("count");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("some") << 5 << 5;
        QTest::newRow("all") << 50 << 50;
        QTest::newRow("more than the answer holds") << 51 << 50;
        QTest::newRow("far more") << 0xFFFF << 50;
    }
    // A noise answer as it arrives: mode, header (sent, received, address),
    // then the samples from byte 6.
    void noiseSamples()
    {
        QFETCH(int, received);
        QFETCH(int, count);
        QByteArray bytes(61, '\0');
        bytes[0] = char(TISKA_NOISE_MEASURING);
        // The received count is 16 bits, low byte first: 51 becomes 33 00 in hex and must be cut
        // to 50.
        bytes[3] = char(received & 0xFF);
        bytes[4] = char(received >> 8);
        bytes[5] = char(255);
        // The values run from -60 down to -109, so each fits a signed byte and identifies its own
        // position.
        for (int i = 0; i < 50; ++i)
            bytes[6 + i] = char(-60 - i);

        const auto answer = recordtest::fromBytes<s_rssiTestAnswer>(bytes);
        QCOMPARE(answer.mode, TISKA_NOISE_MEASURING);
        QCOMPARE(int(answer.noiseMeasuring.hdr.addr), 255);
        QCOMPARE(records::noiseSampleCount(answer), count);
        if (count > 0)
            QCOMPARE(int(answer.noiseMeasuring.result[count - 1]), -60 - (count - 1));
    }

    // Channel number and automatic change share byte 32.
    void channelKeepsAutoSwitch()
    {
        s_ExtMemDataWireless rec{};
        rec.sett.channel = s_WirelessSettings::ChannelAutoSwitch::set(rec.sett.channel, 1);
        rec.sett.channel = s_WirelessSettings::CC430Channel::set(rec.sett.channel, 12);
        QCOMPARE(int(reinterpret_cast<const uint8_t *>(&rec)[32]), 0x80 | 12);
        // The channel has seven bits, so 255 is stored as 127 rather than refused, and bit 7 still
        // holds the automatic-change flag.
        rec.sett.channel = s_WirelessSettings::CC430Channel::set(rec.sett.channel, 255);
        QCOMPARE(int(s_WirelessSettings::CC430Channel::get(rec.sett.channel)), 127);
        QVERIFY(s_WirelessSettings::ChannelAutoSwitch::get(rec.sett.channel));
    }
};

MORVANE_TEST_MAIN(TestWirelessRecords)
#include "tst_wirelessrecords.moc"
