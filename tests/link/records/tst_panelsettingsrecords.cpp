// Which bytes each panel settings record clears before it is sent, and which
// travel back exactly as the panel sent them.

#include "beeperrecords.h"
#include "debugrecords.h"
#include "devicerecords.h"
#include "directionrecords.h"
#include "ethernetrecords.h"
#include "gsmrecords.h"
#include "ibuttonrecords.h"
#include "ledsrecords.h"
#include "looprecords.h"
#include "objectrecords.h"
#include "outputrecords.h"
#include "partitionrecords.h"
#include "recordbytes.h"
#include "sensorrecords.h"
#include "testmain.h"
#include "userrecords.h"
#include "wirelessrecords.h"

#include <QTest>
#include <functional>

namespace {

// One run of bytes that prepareToSend has to clear. Both ends belong to the run, so a single byte
// has from equal to to.
struct Clear
{
    int from;
    int to;       // inclusive
    // 0xFF clears the whole byte. A smaller mask describes a byte shared by reserved and used
    // bits: 0xFE keeps only bit 0.
    uint8_t mask; // the bits of each byte that are cleared
};

using Prepare = std::function<QByteArray(const QByteArray &)>;

// Copies the bytes into a record of type R, prepares it and returns its bytes.
template <class R>
Prepare preparer()
{
    // The record type is fixed here, when the template is instantiated, and the lambda hides it
    // behind one signature. That lets a single table column hold records of different types, while
    // overload resolution still selects the prepareToSend meant for R.
    return [](const QByteArray &in) {
        auto rec = recordtest::fromBytes<R>(in);
        records::prepareToSend(rec);
        return recordtest::bytesOf(rec);
    };
}

} // namespace

// Test columns hold their values by meta type, so both column types must be declared before
// addColumn and QFETCH use them. The macro has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Prepare)
Q_DECLARE_METATYPE(QVector<Clear>)

class TestPanelSettingsRecords : public QObject
{
    Q_OBJECT
private slots:
    // A row names the record, its full size and the runs to clear; a byte outside those runs, the
    // version and the CRC must come back unchanged. When a record gains a field in a reserved
    // area, its run has to be shortened or split here too.
    void prepareToSend_data()
    {
        QTest::addColumn<Prepare>("prepare");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVector<Clear>>("cleared");

        QTest::newRow("beeper") << preparer<s_ExtMemDataBeeper>() << 256
                                << QVector<Clear>{{4, 19, 0xFF}, {26, 33, 0xFF}, {36, 37, 0xFF}, {40, 43, 0xFF}};
        // Between 24 and 34 used and reserved bytes alternate: the odd ones up to 33 are cleared,
        // the even ones are kept. Byte 47 is likewise a single kept byte between two runs.
        QTest::newRow("leds") << preparer<s_ExtMemDataLeds>() << 256
                              << QVector<Clear>{{0, 23, 0xFF}, {25, 25, 0xFF}, {27, 27, 0xFF},
                                                {29, 29, 0xFF}, {31, 31, 0xFF}, {33, 33, 0xFF},
                                                {38, 46, 0xFF}, {48, 51, 0xFF}};
        QTest::newRow("object") << preparer<s_ExtMemDataObject>() << 256
                                << QVector<Clear>{{68, 71, 0xFF}, {144, 147, 0xFF}};
        QTest::newRow("device") << preparer<s_ExtMemDataDevice>() << 256
                                << QVector<Clear>{{36, 75, 0xFF}, {79, 99, 0xFF}};
        // Byte 0 goes from 0xFF to 0x01, because only its lowest bit carries a setting.
        QTest::newRow("debug") << preparer<s_ExtMemDataDebug>() << 256
                               << QVector<Clear>{{0, 0, 0xFE}, {1, 11, 0xFF}};
        // 0x3E covers bits 1 to 5 of byte 54, so bits 0, 6 and 7 survive and 0xFF becomes 0xC1.
        // Byte 55 is in no run and is kept whole.
        QTest::newRow("wireless") << preparer<s_ExtMemDataWireless>() << 256
                                  << QVector<Clear>{{0, 31, 0xFF}, {38, 53, 0xFF}, {54, 54, 0x3E},
                                                    {56, 75, 0xFF}};
        QTest::newRow("ethernet") << preparer<s_ExtMemDataEth>() << 1024
                                  << QVector<Clear>{{258, 261, 0xFF}, {264, 267, 0xFF}};
        // 0x48 is bits 3 and 6, two separate gaps in one flag byte: 0xFF becomes 0xB7.
        QTest::newRow("gsm") << preparer<s_ExtMemDataGSM>() << 1024
                             << QVector<Clear>{{0, 7, 0xFF}, {476, 477, 0xFF}, {480, 480, 0x48},
                                               {481, 481, 0xFF}, {512, 515, 0xFF}};
        QTest::newRow("direction") << preparer<s_ExtMemDataGSMDirection>() << 1536
                                   << QVector<Clear>{{68, 71, 0xFF}, {992, 995, 0xFF}};
        QTest::newRow("user") << preparer<s_ExtMemDataUser>() << 512
                              << QVector<Clear>{{244, 247, 0xFF}, {252, 255, 0xFF}, {272, 275, 0xFF}};
        // The options byte at 150 is in neither run, so its unused upper bits travel back as
        // received.
        QTest::newRow("partition") << preparer<s_ExtMemDataPartition>() << 512
                                   << QVector<Clear>{{100, 103, 0xFF}, {152, 155, 0xFF}};
        QTest::newRow("key") << preparer<s_ExtMemDataIButton>() << 256
                             << QVector<Clear>{{13, 15, 0xFF}, {28, 35, 0xFF}, {38, 45, 0xFF},
                                               {48, 51, 0xFF}};
        QTest::newRow("key reader") << preparer<s_ExtMemDataIButtonConfig>() << 256
                                    << QVector<Clear>{{5, 5, 0xFE}, {8, 11, 0xFF}};
        QTest::newRow("output") << preparer<s_ExtMemDataOutput>() << 1024
                                << QVector<Clear>{{68, 71, 0xFF}, {168, 171, 0xFF}};
        QTest::newRow("output group") << preparer<s_ExtMemDataOutGroup>() << 256
                                      << QVector<Clear>{{92, 159, 0xFF}};
        QTest::newRow("radio device") << preparer<s_ExtMemDataSensor>() << 512
                                      << QVector<Clear>{{68, 71, 0xFF}, {312, 315, 0xFF}};
        QTest::newRow("loop") << preparer<s_ExtMemDataLoop>() << 256
                              << QVector<Clear>{{68, 71, 0xFF}, {144, 147, 0xFF}};
    }

    // A received record with every bit set, even in the version and the CRC:
    // exactly the listed bits are cleared, the version becomes 1/1 and the
    // CRC-32 covers every byte before it.
    void prepareToSend()
    {
        QFETCH(Prepare, prepare);
        QFETCH(int, size);
        QFETCH(QVector<Clear>, cleared);

        // With every input bit set, a bit cleared by mistake and a bit wrongly kept both show up
        // as a difference.
        QByteArray expected(size, char(0xFF));
        for (const Clear &c : cleared)
            for (int i = c.from; i <= c.to; ++i)
                expected[i] = char(uint8_t(expected[i]) & ~c.mask);
        // The version is the two bytes in front of the CRC, at 250 and 251 in a 256-byte record.
        // It has to be in place before the CRC is computed, since the CRC covers it.
        expected[size - 6] = 1;
        expected[size - 5] = 1;
        const uint32_t crc = crc32(expected.constData(), uint64_t(size - 4));
        // The CRC is laid out by shifts, lowest byte first, so the expected bytes do not depend on
        // the machine running the test.
        for (int i = 0; i < 4; ++i)
            expected[size - 4 + i] = char(crc >> (8 * i));

        const QByteArray sent = prepare(QByteArray(size, char(0xFF)));
        // A failed comparison leaves the slot, so a record of the wrong size is reported here and
        // the loop does not index past its end.
        QCOMPARE(sent.size(), size);
        // Comparing byte by byte lets the failure name the offset, for example "byte 480 is ff,
        // expected b7", which leads straight to the field concerned.
        for (int i = 0; i < size; ++i) {
            if (sent[i] != expected[i])
                QFAIL(qPrintable(QStringLiteral("byte %1 is %2, expected %3")
                                     .arg(i)
                                     .arg(uint8_t(sent[i]), 2, 16, QLatin1Char('0'))
                                     .arg(uint8_t(expected[i]), 2, 16, QLatin1Char('0'))));
        }
    }
};

MORVANE_TEST_MAIN(TestPanelSettingsRecords)
#include "tst_panelsettingsrecords.moc"
