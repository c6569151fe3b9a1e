/*
 * Checks the 32-bit output mask and the output program records, both as fields and as bytes.
 * makeMask builds a mask by passing the whole word through one field setter after another. The
 * table test compares its bytes, raw text and duration, then decodes the expected bytes through
 * the getters and the union's other views. The remaining tests set single fields inside a mask or
 * a larger record and look at fixed byte offsets, so a moved member or a setter that touches its
 * neighbours makes them fail.
 */
#include "outputrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QTest>

using recordtest::raw;

namespace {

// A setter returns a new word and does not change its argument, so the result must be assigned
// back. The fields do not overlap, which makes the order of the six calls irrelevant.
u_OutputsMaskExtend makeMask(uint32_t count, uint32_t discrete, bool finalState, uint32_t volume,
                             bool modulation, uint32_t pattern)
{
    using M = u_OutputsMaskExtend;
    u_OutputsMaskExtend m{};
    m.UI32 = M::PeriodsCount::set(m.UI32, count);
    m.UI32 = M::PeriodsDiscrete::set(m.UI32, discrete);
    m.UI32 = M::FinalState::set(m.UI32, finalState);
    m.UI32 = M::Volume::set(m.UI32, volume);
    m.UI32 = M::Modulation::set(m.UI32, modulation);
    m.UI32 = M::OutMaskHex::set(m.UI32, pattern);
    return m;
}

} // namespace

class TestOutputRecords : public QObject
{
    Q_OBJECT
private slots:
    void maskFieldsAndBytes_data()
    {
        QTest::addColumn<uint>("count");
        QTest::addColumn<uint>("discrete");
        QTest::addColumn<bool>("finalState");
        QTest::addColumn<uint>("volume");
        QTest::addColumn<bool>("modulation");
        QTest::addColumn<uint>("pattern");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("rawText");
        QTest::addColumn<uint>("durationMs");

        // Byte 0 is the count, 0x0A. Byte 1 is built from discrete 1 in bits 0-1, the final state
        // in bit 2 (0x04) and volume 15 in bits 3-6 (0x78), together 0x7D. The pattern fills the
        // upper half, low byte first.
        QTest::newRow("10 x 1 s, end on, volume 15, pattern 0x00FF")
            << 10u << 1u << true << 15u << false << 0x00FFu << QByteArray("\x0A\x7D\xFF\x00", 4)
            << "0x00ff7d0a" << 10000u;
        QTest::newRow("empty mask") << 0u << 0u << false << 0u << false << 0u
                                    << QByteArray(4, '\0') << "0x00000000" << 0u;
        // Modulation is the top bit of byte 1: 0x78 + 0x80 = 0xF8. Discrete 0 stands for a period
        // of 125 ms, so one period lasts 125 ms.
        QTest::newRow("volume 15 with modulation") << 1u << 0u << false << 15u << true << 0u
                                                   << QByteArray("\x01\xF8\x00\x00", 4)
                                                   << "0x0000f801" << 125u;
        // Discrete 3 stands for 32 s, and 255 * 32000 = 8160000 ms. Both fields are at their
        // maximum here.
        QTest::newRow("longest: 255 x 32 s") << 255u << 3u << true << 0u << false << 0xA5F0u
                                             << QByteArray("\xFF\x07\xF0\xA5", 4) << "0xa5f007ff"
                                             << 8160000u;
        QTest::newRow("8 s periods, pattern high bit") << 3u << 2u << false << 1u << false << 0x8000u
                                                       << QByteArray("\x03\x0A\x00\x80", 4)
                                                       << "0x80000a03" << 24000u;
    }

    void maskFieldsAndBytes()
    {
        QFETCH(uint, count);
        QFETCH(uint, discrete);
        QFETCH(bool, finalState);
        QFETCH(uint, volume);
        QFETCH(bool, modulation);
        QFETCH(uint, pattern);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, rawText);
        QFETCH(uint, durationMs);

        // Encoding.
        const u_OutputsMaskExtend m = makeMask(count, discrete, finalState, volume, modulation, pattern);
        QCOMPARE(recordtest::bytesOf(m), bytes);
        QCOMPARE(records::maskRawText(m), rawText);
        QCOMPARE(records::maskDurationMs(m), durationMs);

        // Decoding the same bytes through every view.
        u_OutputsMaskExtend d;
        // The decoding half starts from the table's bytes, not from m, so an error made alike in
        // setter and getter cannot cancel itself out.
        memcpy(&d, bytes.constData(), 4);
        using M = u_OutputsMaskExtend;
        QCOMPARE(M::PeriodsCount::get(d.UI32), count);
        QCOMPARE(uint(d.Mask.PeriodsCount), count);
        QCOMPARE(M::PeriodsDiscrete::get(d.UI32), discrete);
        QCOMPARE(bool(M::FinalState::get(d.UI32)), finalState);
        QCOMPARE(M::Volume::get(d.UI32), volume);
        QCOMPARE(bool(M::Modulation::get(d.UI32)), modulation);
        QCOMPARE(M::OutMaskHex::get(d.UI32), pattern);
        QCOMPARE(uint(d.Mask.OutMaskHex), pattern);
        QCOMPARE(uint(d.bytes16.Hi16), pattern);
        // The uint8_t cast keeps a byte such as 0xF8 from being sign-extended where char is
        // signed.
        QCOMPARE(uint(d.bytes8.byte1), uint(uint8_t(bytes[1])));
    }

    void maskFieldWriteKeepsTheOthers()
    {
        u_OutputsMaskExtend m{};
        m.UI32 = 0xFFFFFFFFu;
        // Volume occupies bits 11-14 of the word, so clearing it removes 0x7800 and 0xFFFF becomes
        // 0x87FF in the lower half.
        m.UI32 = u_OutputsMaskExtend::Volume::set(m.UI32, 0);
        QCOMPARE(m.UI32, 0xFFFF87FFu);
        // A value wider than its field keeps only the field's bits.
        m.UI32 = u_OutputsMaskExtend::PeriodsDiscrete::set(m.UI32, 6);
        QCOMPARE(u_OutputsMaskExtend::PeriodsDiscrete::get(m.UI32), 2u);
        QCOMPARE(m.UI32, 0xFFFF86FFu);
    }

    void standardEventPairsBitWithMask()
    {
        // Event i is bit i of EnableEvents and the mask at byte 4 * i of the block.
        for (int i = 0; i < records::kStandardEventCount; ++i) {
            s_EventsOutMode norm{};
            // The index binds before .*, so this picks the pointer to member for event i and
            // applies it to OutMask. A count of i + 1 is nonzero for each event, which makes the
            // mask's low byte visible.
            norm.OutMask.*records::kStandardEventMasks[i] = makeMask(i + 1, 0, false, 0, false, 0);
            QCOMPARE(int(raw(norm)[4 * i]), i + 1);
            int set = 0;
            // The masks fill the 40 bytes in front of EnableEvents; exactly one nonzero byte means
            // that no other mask was touched.
            for (int b = 0; b < 40; ++b)
                set += raw(norm)[b] != 0;
            QCOMPARE(set, 1);
        }
        s_EventsOutMode norm{};
        norm.EnableEvents.bits.flags = s_OutputFlags::WaterLeakage::set(norm.EnableEvents.bits.flags, 1);
        norm.EnableEvents.bits.flags = s_OutputFlags::TakeOnPartition::set(norm.EnableEvents.bits.flags, 1);
        // The two flags are bits 0 and 5: 0x01 + 0x20 = 0x21.
        QCOMPARE(norm.EnableEvents.all, 0x21u);
        QCOMPARE(int(raw(norm)[40]), 0x21);
    }

    void programBitBytesKeepReservedBits()
    {
        s_OutputModeSett p;
        // Starting from all ones shows a setter that clears too much; a zeroed record would hide
        // it.
        memset(&p, 0xFF, sizeof p);
        p.Norm.flags = s_EventsOutMode::OutEventsToJournal::set(p.Norm.flags, 0);
        p.TempHumidCo.flags = s_OutTempHumidCoSett::InversionOut::set(p.TempHumidCo.flags, 0);
        p.ExtCtrl.flags = s_OutExtCtrlSett::AllowKeychainControl::set(p.ExtCtrl.flags, 0);
        p.ExtCtrl.flags = s_OutExtCtrlSett::AllowVantor::set(p.ExtCtrl.flags, 0);
        QCOMPARE(int(raw(p)[49]), 0xFE);
        QCOMPARE(int(raw(p)[64]), 0xFE);
        // The two cleared options are bits 2 and 3, so 0xFF loses 0x0C and becomes 0xF3. The upper
        // four bits are the reserved field and must stay set.
        QCOMPARE(int(raw(p)[81]), 0xF3);
        QCOMPARE(s_OutExtCtrlSett::reserved_bit::get(p.ExtCtrl.flags), 0xFu);
        QCOMPARE(s_OutExtCtrlSett::AllowSmsControl::get(p.ExtCtrl.flags), 1u);
    }
};

MORVANE_TEST_MAIN(TestOutputRecords)
#include "tst_outputrecords.moc"
