/*
 * Checks the single-image class from end to end: importing a HEX image, cutting it into blocks,
 * writing it as a scrambled text container and reading that back. Images are built in memory by
 * the test helpers, written to a temporary folder and imported, or container texts are put
 * together directly from chosen block bytes. A container text is a title line, a Base64 boot
 * header line and one Base64 line for each block, and many tests split it by line to reach or
 * alter one part. Further tests cover the sums, the limits on addresses and size, the generated
 * names and the CRC functions.
 */
#include "block_v1.h"
#include "block_v2.h"
#include "crc.h"
#include "firmwaretestutil.h"
#include "testmain.h"
#include "xova.h"

#include <QTest>

using IntelHexNS::IntelHex;
using FwTest::HeaderFields;

namespace {

// Bits of the header's options: 0x01 gives blocks 32-bit addresses and lifts the limit to one 64
// KiB page, 0x02 makes the build number count.
constexpr uint8_t kUse32 = 0x01;
constexpr uint8_t kHasBuild = 0x02;

// Writes the image as a HEX file in dir and imports it.
std::shared_ptr<XOVA> importHex(const QTemporaryDir &dir, IntelHex &image, int blockSize = 0,
                                uint8_t fill = 0xFF)
{
    // The file name is fixed, so a second import in the same folder overwrites the first file.
    // Header address 0 leaves it to the importer to find the header, and blockSize 0 sets no limit
    // on the block length.
    const QString path = dir.filePath(QStringLiteral("image.hex"));
    FwTest::writeFile(path, FwTest::hexText(image));
    return XOVA::fromHex(path, 0, blockSize, fill, GostEncryptionOptions());
}

// A 4097-byte firmware at address 0 with the given header, imported.
std::shared_ptr<XOVA> importFirmware(const QTemporaryDir &dir, const HeaderFields &fields = HeaderFields(),
                                     int blockSize = 0)
{
    IntelHex image;
    FwTest::put(image, 0, FwTest::firmware(0x1001, 0, fields));
    return importHex(dir, image, blockSize);
}

// Returns the text of the xova_exception thrown by fn, or an empty string when nothing is thrown.
// Exceptions of other types pass through and fail the test.
QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const xova_exception &e) {
        return e.whatHappened();
    }
    return QString();
}

QByteArray bytesOf(const Lomvi32BootSectionHeader_t &boot)
{
    return FwTest::bootBytes(boot);
}

} // namespace

class TestXova : public QObject
{
    Q_OBJECT
private slots:
    void importReadsTheEmbeddedHeader()
    {
        QTemporaryDir dir;
        IntelHex image;
        HeaderFields fields;
        fields.options = kHasBuild;
        FwTest::put(image, 0x8000, FwTest::firmware(0x2000, 0x100, fields));
        // The address found lies 3 bytes into the header: 0x8000 for the image, 0x100 for the
        // header's offset and 3 make 0x8103.
        QCOMPARE(XOVA::findHeader(image), 0x8103u);

        const auto x = importHex(dir, image);
        const XOVA::Header h = x->header();
        QCOMPARE(h.desc, QStringLiteral("Alpha"));
        QCOMPARE(h.type, quint16(8));
        QCOMPARE(x->type(), quint8(8));
        QCOMPARE(x->hwVer(), QVersionNumber(1, 2));
        QCOMPARE(x->fwVer(), QVersionNumber(3, 5));
        QCOMPARE(h.buildNumber, quint16(17));
        QCOMPARE(x->date(), QDate(2026, 12, 16));
        QCOMPARE(x->time(), QTime(10, 20, 30));
        // For an imported image the size is the last address minus the first, one less than the
        // 0x2000 bytes it holds.
        QCOMPARE(h.size, 0x1FFFu);
        QCOMPARE(h.crc, quint16(0));
        // A HEX file brings no boot section, so the raw header is empty and the boot header is all
        // zero until a container is written and read.
        QVERIFY(x->rawHeader().isEmpty());
        QCOMPARE(bytesOf(x->bootHeader()), QByteArray(24, '\0'));
        QCOMPARE(x->getRawData(), FwTest::firmware(0x2000, 0x100, fields));
        QCOMPARE(x->blocks().size(), 1);
        QCOMPARE(x->blocks().first()->address(), 0x8000u);
        // An import scrambles nothing: the raw line is the block's own bytes.
        QCOMPARE(x->rawBlocks().first(), x->blocks().first()->raw());
    }

    void buildNumberOnlyWithItsFlag()
    {
        QTemporaryDir dir;
        // The default header fields hold build number 17, as the import test above shows, but
        // without the flag it is reported as 0.
        QCOMPARE(importFirmware(dir)->header().buildNumber, quint16(0));
    }

    void paddedDayAndGivenHeaderAddress()
    {
        QTemporaryDir dir;
        IntelHex image;
        HeaderFields fields;
        // Days below 10 are padded with a space, as the compiler's __DATE__ does, so the parser
        // must accept two spaces.
        fields.date = "Jan  6 2025";
        fields.desc = "XOVAGamma";   // the magic is removed wherever it stands
        FwTest::put(image, 0, FwTest::firmware(0x1001, 0x40, fields));
        const QString path = dir.filePath(QStringLiteral("image.hex"));
        FwTest::writeFile(path, FwTest::hexText(image));
        // An address other than 0 is taken as the header's place. It is the same point that
        // findHeader returns, 3 bytes in: 0x40 + 3 = 0x43.
        const auto x = XOVA::fromHex(path, 0x43, 0, 0xFF, GostEncryptionOptions());
        QCOMPARE(x->date(), QDate(2025, 1, 6));
        QCOMPARE(x->header().desc, QStringLiteral("Gamma"));
    }

    void blocksAreRunsOfSetBytes()
    {
        QTemporaryDir dir;
        IntelHex image;
        FwTest::put(image, 0, FwTest::firmware(0x1008, 0));
        FwTest::put(image, 0x1100, FwTest::pattern(40, 5));
        const auto x = importHex(dir, image, 16, 0x00);
        const auto blocks = x->blocks();
        // The 0x1008 bytes of firmware give 256 full blocks of 16 and one of 8, and the 40 bytes
        // at 0x1100 give 16, 16 and 8. Block 255 therefore starts at 255 * 16 = 0xFF0.
        QCOMPARE(blocks.size(), 256 + 1 + 3);
        QCOMPARE(blocks[255]->address(), 0xFF0u);
        QCOMPARE(blocks[255]->length(), 16u);
        // The gap closes a block early.
        QCOMPARE(blocks[256]->address(), 0x1000u);
        QCOMPARE(blocks[256]->length(), 8u);
        QCOMPARE(blocks[257]->address(), 0x1100u);
        QCOMPARE(blocks[257]->length(), 16u);
        QCOMPARE(blocks[258]->length(), 16u);
        QCOMPARE(blocks[259]->address(), 0x1120u);
        QCOMPARE(blocks[259]->length(), 8u);
        // The first two blocks of this run take 32 of the 40 bytes, so the last one holds bytes 32
        // to 39.
        QCOMPARE(blocks[259]->data(), FwTest::pattern(40, 5).mid(32));
        // Version 0 is the form with 16-bit addresses.
        QCOMPARE(blocks[259]->version(), 0u);
        // The gap is filled with the fill byte in the flat image.
        QCOMPARE(x->getRawData().size(), 0x1128);
        QCOMPARE(x->getRawData().mid(0x1008, 0xF8), QByteArray(0xF8, '\0'));

        // Without a limit each run is one block.
        QCOMPARE(importHex(dir, image, 0)->blocks().size(), 2);
    }

    // Each row sets the header at low and one byte at high. The rows stand in pairs on both sides
    // of a limit: the highest address accepted is 0x40000000, an image that crosses a 64 KiB page
    // needs the 32-bit flag, and the span may be at most 64 MiB.
    void spanLimits_data()
    {
        QTest::addColumn<quint32>("low");
        QTest::addColumn<quint32>("high");
        QTest::addColumn<quint8>("options");
        QTest::addColumn<QString>("error");
        QTest::newRow("span 4096") << 0u << 4096u << quint8(0) << QString();
        QTest::newRow("up to 0x40000000") << 0x3FFFF000u << 0x40000000u << kUse32 << QString();
        QTest::newRow("up to 0x40000001") << 0x3FFFF000u << 0x40000001u << kUse32
                                          << QStringLiteral("stamp data was detected");
        QTest::newRow("16-bit across pages") << 0xF000u << 0x10010u << quint8(0)
                                             << QStringLiteral("xova fwtype is incorrect");
        QTest::newRow("32-bit across pages") << 0xF000u << 0x10010u << kUse32 << QString();
        // The span counts both ends: low + 67108864 - 1 makes exactly 67108864 bytes, and one
        // address more makes the 67108865 named in the next row's message, which prints its
        // addresses in decimal.
        QTest::newRow("largest image") << 0x08000000u << 0x08000000u + (64u << 20) - 1 << kUse32 << QString();
        QTest::newRow("image too large")
            << 0x08000000u << 0x08000000u + (64u << 20) << kUse32
            << QStringLiteral("Image is too large: 67108865 bytes from 134217728 to 201326592, max: 67108864");
    }
    void spanLimits()
    {
        QFETCH(quint32, low);
        QFETCH(quint32, high);
        QFETCH(quint8, options);
        QFETCH(QString, error);
        QTemporaryDir dir;
        IntelHex image;
        HeaderFields fields;
        fields.options = options;
        FwTest::put(image, low, FwTest::headerBytes(fields));
        image[high] = 0x11;
        std::shared_ptr<XOVA> x;
        // x is set only when the import succeeds. After an expected error it is still null, so it
        // may be used only in the branch for an empty error text.
        QCOMPARE(errorOf([&] { x = importHex(dir, image); }), error);
        if (error.isEmpty()) {
            QCOMPARE(x->getRawData().size(), int(high - low + 1));
            // The header and the single byte at high do not touch, so they form two runs and,
            // without a block limit, two blocks.
            QCOMPARE(x->blocks().size(), 2);
            // In the 16-bit form a block holds only the low 16 bits of its address.
            QCOMPARE(x->blocks().last()->address(), options & kUse32 ? high : (high & 0xFFFF));
            QCOMPARE(x->blocks().last()->version(), options & kUse32 ? 1u : 0u);
        }
    }

    void roundTripKeepsTheContainer()
    {
        QTemporaryDir dir;
        IntelHex image;
        HeaderFields fields;
        fields.options = kHasBuild | kUse32;
        fields.buildNumber = 300;
        FwTest::put(image, 0x08000000, FwTest::firmware(0x1200, 0x200, fields));
        FwTest::put(image, 0x08001300, FwTest::pattern(77, 9));
        // The gap is filled with 0x00 here, on purpose not the 0xFF that the container reader
        // uses, so that the difference shows further down.
        const auto x = importHex(dir, image, 64, 0x00);

        const QString path = dir.filePath(QStringLiteral("out.xova"));
        x->writeXOVA(XOVAOptions(path));
        const auto y = XOVA::fromXOVA(path, false);

        QCOMPARE(y->blocks().size(), x->blocks().size());
        for (int i = 0; i < x->blocks().size(); ++i) {
            QCOMPARE(y->blocks()[i]->address(), x->blocks()[i]->address());
            QCOMPARE(y->blocks()[i]->data(), x->blocks()[i]->data());
            QCOMPARE(y->blocks()[i]->version(), 1u);
        }
        QCOMPARE(y->type(), x->type());
        QCOMPARE(y->hwVer(), x->hwVer());
        QCOMPARE(y->fwVer(), x->fwVer());
        QCOMPARE(y->header().options.all, x->header().options.all);
        // The container keeps only the low byte of the build number: 300 is 0x12C, and 0x2C is 44.
        QCOMPARE(y->header().buildNumber, quint16(44));
        QCOMPARE(y->header().date, x->header().date);
        QCOMPARE(y->header().desc, QStringLiteral("Alpha"));
        QCOMPARE(y->minAddress(), 0x08000000u);
        // The last byte of the second run: 0x08001300 + 77 - 1 = 0x0800134C.
        QCOMPARE(y->maxAddress(), 0x0800134Cu);

        // The gap comes back as 0xFF, the rest as it was.
        QByteArray expected = x->getRawData();
        // The firmware ends at offset 0x1200 and the second run starts at 0x1300, so 0x100 bytes
        // lie between them. The container stores blocks only, not the fill byte used at import.
        expected.replace(0x1200, 0x100, QByteArray(0x100, char(0xFF)));
        QCOMPARE(y->getRawData(), expected);

        const Lomvi32BootSectionHeader_t boot = y->bootHeader();
        int storedBytes = 0;
        for (const QByteArray &line : y->rawBlocks())
            storedBytes += line.size();
        // After reading, the size is the sum of the stored block lines, with their address and
        // length bytes, and not the span of the image as after a HEX import.
        QCOMPARE(int(y->header().size), storedBytes);
        QCOMPARE(boot.bootSectionSize, quint32(storedBytes));
        QCOMPARE(y->header().crc, boot.headerCheckSum);
        // The image sum was taken over the writer's flat image, with 0x00 in the gap. Over y's own
        // image, with 0xFF there, it would be a sum of other bytes.
        QCOMPARE(boot.CRCAll, XOVA::cs(x->getRawData()));
        QCOMPARE(y->rawHeader().size(), 24);
        QCOMPARE(y->getRawHeader(), y->rawHeader());
    }

    void hexToContainerAndBackIsIdentical_data()
    {
        QTest::addColumn<QByteArray>("hex");
        IntelHex wide;
        HeaderFields fields;
        fields.options = kUse32;
        // The image runs from 0x0800FF00 to 0x080112FF and so crosses the page border at
        // 0x08010000.
        FwTest::put(wide, 0x0800FF00, FwTest::firmware(0x1400, 0x80, fields));
        QTest::newRow("32-bit across a page") << FwTest::hexText(wide);
        IntelHex narrow;
        FwTest::put(narrow, 0x4000, FwTest::firmware(0x1010, 0x10));
        QTest::newRow("16-bit") << FwTest::hexText(narrow);
        QTest::newRow("fixture") << FwTest::readFile(QStringLiteral(MORVANE_TEST_DATA "/firmware/roundtrip.hex"));
    }
    void hexToContainerAndBackIsIdentical()
    {
        QFETCH(QByteArray, hex);
        // An empty text would leave nothing to compare, so a row without data stops here.
        QVERIFY(!hex.isEmpty());
        QTemporaryDir dir;
        const QString hexPath = dir.filePath(QStringLiteral("in.HEX"));
        QVERIFY(FwTest::writeFile(hexPath, hex));
        // The blocks are cut at 128 bytes here, yet this must leave no trace in the HEX text
        // written back.
        const auto x = XOVA::load(hexPath, 128);
        const QString xovaPath = dir.filePath(QStringLiteral("fw.xova"));
        x->writeXOVA(XOVAOptions(xovaPath));
        const auto y = XOVA::load(xovaPath, 0);
        const QString backPath = dir.filePath(QStringLiteral("back.hex"));
        y->writeHex(backPath);
        QCOMPARE(FwTest::readFile(backPath), hex);
        IntelHex viaImage;
        y->toHex(viaImage);
        QCOMPARE(FwTest::hexText(viaImage), hex);
    }

    void storedLinesAsScrambledOrPlain()
    {
        // A stored block is its address with the low byte first, a length byte and the data. 00 01
        // 04 stands for 4 bytes at 0x0100, and 10 01 02 for 2 bytes at 0x0110.
        const QList<QByteArray> stored{QByteArray::fromHex("000104AABBCCDD"), QByteArray::fromHex("100102EEFF")};
        const QByteArray text = FwTest::containerText(FwTest::bootHeader(), stored);
        const auto scrambled = XOVA::fromXOVAText(text, false);
        const auto plain = XOVA::fromXOVAText(text, true);
        // With true the reader keeps the raw lines descrambled, with false as they stood in the
        // text. The decoded blocks do not depend on it.
        QCOMPARE(plain->rawBlocks(), stored);
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(scrambled->rawBlocks(),
                 (QList<QByteArray>{QByteArray::fromBase64(lines[2]), QByteArray::fromBase64(lines[3])}));
        QVERIFY(scrambled->rawBlocks() != stored);
        // The scramble index runs on from one line to the next.
        int index = 0;
        QCOMPARE(XOVA::decrypt(scrambled->rawBlocks()[0], index), stored[0]);
        // The first line has 7 bytes, so the second must be descrambled from index 7; starting
        // again at 0 would give wrong bytes.
        QCOMPARE(index, 7);
        QCOMPARE(XOVA::decrypt(scrambled->rawBlocks()[1], index), stored[1]);
        // The first block ends at 0x103 and the second starts at 0x110, which leaves 12 bytes of
        // 0xFF between them and makes 18 in all.
        QCOMPARE(scrambled->getRawData(), QByteArray::fromHex("AABBCCDDFFFFFFFFFFFFFFFFFFFFFFFFEEFF"));
        QCOMPARE(scrambled->minAddress(), 0x100u);
        QCOMPARE(scrambled->maxAddress(), 0x111u);
        QCOMPARE(scrambled->header().desc, QStringLiteral("Beta"));
        // The number of seconds is 1 January 2026, 00:00 UTC.
        QCOMPARE(scrambled->date(), QDateTime::fromSecsSinceEpoch(1767225600).date());
        QCOMPARE(scrambled->fwVer(), QVersionNumber(2, 7));
    }

    // The reader checks the boot header's own sum and the sum of the stored
    // block bytes; the data sum, the stored size and the image sum are
    // carried unchecked, as other tools write them differently.
    void sumsTheReaderChecks_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("error"); // empty: accepted
        const QString crcError =
            QStringLiteral("CRC Check error for firmware: Device: Beta, HW: 1.00, FW: 2.07   01.01.2026 00:00:00\n");
        QTest::newRow("data sum") << 0 << QString();
        QTest::newRow("stored size") << 1 << QString();
        QTest::newRow("image sum") << 2 << QString();
        QTest::newRow("stored bytes sum") << 3 << crcError;
        QTest::newRow("header sum") << 4 << QStringLiteral("Header crc is broken");
    }
    void sumsTheReaderChecks()
    {
        QFETCH(int, field);
        QFETCH(QString, error);
        const QList<QByteArray> stored{QByteArray::fromHex("000104AABBCCDD"), QByteArray::fromHex("100102EEFF")};
        const QByteArray text = FwTest::containerText(FwTest::bootHeader(), stored);
        QList<QByteArray> lines = text.split('\n');
        Lomvi32BootSectionHeader_t boot;
        const QByteArray header = QByteArray::fromBase64(lines[1]);
        std::memcpy(&boot, header.constData(), sizeof boot);
        // One field is changed in each row; field 4 matches no case here and is dealt with below.
        switch (field) {
        case 0:
            boot.CRCSum = uint16_t(boot.CRCSum + 1);
            break;
        case 1:
            boot.bootSectionSize += 5;
            break;
        case 2:
            boot.CRCAll ^= 0x1234;
            break;
        case 3:
            boot.CRCSumXor = uint16_t(boot.CRCSumXor + 1);
            break;
        }
        // The header's own sum covers its first 22 bytes. It is made anew after a change to
        // another field, as the reader would otherwise stop at the header sum and the row would
        // not test its own field.
        if (field == 4)
            boot.headerCheckSum = uint16_t(boot.headerCheckSum + 1);
        else
            boot.headerCheckSum = XOVA::cs(bytesOf(boot).left(22));
        lines[1] = bytesOf(boot).toBase64();
        const QByteArray altered = lines.join('\n');

        if (!error.isEmpty()) {
            QCOMPARE(errorOf([&] { XOVA::fromXOVAText(altered, false); }), error);
            return;
        }
        const auto original = XOVA::fromXOVAText(text, false);
        const auto x = XOVA::fromXOVAText(altered, false);
        QCOMPARE(x->rawBlocks(), original->rawBlocks());
        QCOMPARE(x->getRawData(), original->getRawData());
        // An accepted header is carried as it stood, with the altered field.
        QCOMPARE(x->rawHeader(), bytesOf(boot));
    }

    void scrambleIndexWrapsAfterTheTable()
    {
        // Three steps from index 29 end at 1, so the table has 31 positions and those used are 29,
        // 30 and 0.
        int index = 29;
        const QByteArray zeros(3, '\0');
        const QByteArray key = XOVA::decrypt(zeros, index);
        QCOMPARE(index, 1);
        int fromStart = 0;
        // The third byte was taken at position 0, so it must equal the first byte of a run that
        // starts there.
        QCOMPARE(key.at(2), XOVA::decrypt(QByteArray(1, '\0'), fromStart).at(0));
    }

    void carriageReturnsAreDropped()
    {
        QTemporaryDir dir;
        QByteArray text = FwTest::readFile(QStringLiteral(MORVANE_TEST_DATA "/firmware/valid.xova"));
        const auto original = XOVA::fromXOVAText(text, false);
        // A carriage return now ends every line, the title and the boot header included, and none
        // may reach the description or the decoded bytes.
        text.replace("\n", "\r\n");
        const QString path = dir.filePath(QStringLiteral("crlf.xova"));
        QVERIFY(FwTest::writeFile(path, text));
        const auto x = XOVA::fromXOVA(path, false);
        QCOMPARE(x->header().desc, original->header().desc);
        QCOMPARE(x->rawBlocks(), original->rawBlocks());
        QCOMPARE(x->getRawData(), original->getRawData());
    }

    void containerWithoutBlocks()
    {
        const auto x = XOVA::fromXOVAText(FwTest::containerText(FwTest::bootHeader(), {}), false);
        QVERIFY(x->blocks().isEmpty());
        QVERIFY(x->getRawData().isEmpty());
        // Without blocks the lowest address is above the highest. A length taken as max - min + 1
        // would wrap to 0x80000002, so test for blocks before using the range.
        QCOMPARE(x->minAddress(), 0x7FFFFFFFu);
        QCOMPARE(x->maxAddress(), 0u);
    }

    void unorderedAndEmptyBlocksStandAtTheirAddresses()
    {
        // In file order these are 2 bytes at 8, 2 bytes at 0, an empty block at 0x40 and 1 byte at
        // 9.
        const QList<QByteArray> stored{QByteArray::fromHex("080002CCDD"), QByteArray::fromHex("0000020102"),
                                       QByteArray::fromHex("400000"), QByteArray::fromHex("090001EE")};
        const auto x = XOVA::fromXOVAText(FwTest::containerText(FwTest::bootHeader(), stored), false);
        QCOMPARE(x->blocks().size(), 4);
        QCOMPARE(x->minAddress(), 0u);
        // The empty block is kept in the list but does not widen the range; otherwise the highest
        // address would be near 0x40.
        QCOMPARE(x->maxAddress(), 9u);
        // Where blocks overlap the later line wins: the byte at 9 is first DD from the block at 8,
        // then EE.
        QCOMPARE(x->getRawData(), QByteArray::fromHex("0102FFFFFFFFFFFFCCEE"));
    }

    void blocksAboveTheMiddleOfTheAddressSpace()
    {
        // The address 0x90000000 lies above the 0x7FFFFFFF that a container without blocks
        // reports, so a plain minimum that starts from that value would give the wrong lowest
        // address.
        const QList<QByteArray> stored{QByteArray::fromHex("0000009002AABB")};
        const auto x = XOVA::fromXOVAText(FwTest::containerText(FwTest::bootHeader(8, kUse32), stored), false);
        QCOMPARE(x->minAddress(), 0x90000000u);
        QCOMPARE(x->getRawData(), QByteArray::fromHex("AABB"));
    }

    void titleWithoutDeviceTakenWhole()
    {
        const auto x = XOVA::fromXOVAText(FwTest::containerText(FwTest::bootHeader(), {}, "Plain title"), false);
        // When the title has no device part, the whole line becomes the description, with its line
        // break.
        QCOMPARE(x->header().desc, QStringLiteral("Plain title\n"));
        const auto y = XOVA::fromXOVAText(
            FwTest::containerText(FwTest::bootHeader(), {}, "Device: a, HW: x Device: Delta, HW: 1.00"), false);
        // When the title holds two device parts, the last one gives the name.
        QCOMPARE(y->header().desc, QStringLiteral("Delta"));
    }

    void lineBreaksInTheDescriptionKeepTheTitleOneLine()
    {
        QTemporaryDir dir;
        const auto plain = XOVA::fromXOVAText(
            FwTest::containerText(FwTest::bootHeader(), {QByteArray::fromHex("000002AABB")}, "Radio HW: 2.00"), false);
        // The text " HW: " inside a description must not be taken for the start of the hardware
        // version, neither here nor when the written title is read again.
        QCOMPARE(plain->header().desc, QStringLiteral("Radio HW: 2.00\n"));
        const QString path = dir.filePath(QStringLiteral("plain.xova"));
        // The description ends with a line break. Written as it is, it would split the title and
        // push the boot header off the second line, where the reader expects it.
        plain->writeXOVA(XOVAOptions(path));
        const auto back = XOVA::fromXOVA(path, false);
        QCOMPARE(back->header().desc, QStringLiteral("Radio HW: 2.00"));
        QCOMPARE(back->getRawData(), QByteArray::fromHex("AABB"));

        HeaderFields fields;
        fields.desc = "Two\nlines\r";
        const auto x = importFirmware(dir, fields);
        x->writeXOVA(XOVAOptions(path));
        // Line breaks are removed and not replaced, so the two words join.
        QCOMPARE(XOVA::fromXOVA(path, false)->header().desc, QStringLiteral("Twolines"));
    }

    void nonAsciiDescriptionChangesOnRoundTrip()
    {
        QTemporaryDir dir;
        HeaderFields fields;
        // These are the UTF-8 bytes of "été".
        fields.desc = "\xC3\xA9t\xC3\xA9";
        const auto x = importFirmware(dir, fields);
        const QString path = dir.filePath(QStringLiteral("a.xova"));
        x->writeXOVA(XOVAOptions(path));
        const auto y = XOVA::fromXOVA(path, false);
        QVERIFY(y->header().desc != x->header().desc);
        // The title is written as UTF-8 and read as Latin-1, so a character beyond ASCII comes
        // back as several: é is stored as C3 A9 and returns as two characters.
        QCOMPARE(y->header().desc, QString::fromLatin1(x->header().desc.toUtf8()));
    }

    // Written unscrambled, a container still has the right sum of its stored
    // bytes (the data sum is not checked): it is read, but the reader
    // descrambles what was never scrambled, so its blocks come back wrong.
    void unscrambledContainerReadsBackWrong()
    {
        QTemporaryDir dir;
        const auto x = importFirmware(dir, HeaderFields(), 256);
        const QString path = dir.filePath(QStringLiteral("plain.xova"));
        // The third argument turns scrambling off.
        x->writeXOVA(XOVAOptions(path, QString(), false, false));
        std::shared_ptr<XOVA> y;
        QCOMPARE(errorOf([&] { y = XOVA::fromXOVA(path, false); }), QString());
        // The count still agrees because each stored line gives one block, whatever its bytes turn
        // into.
        QCOMPARE(y->blocks().size(), x->blocks().size());
        QVERIFY(y->blocks().first()->data() != x->blocks().first()->data());
    }

    void webDataLinesAreTakenAsTheyStand()
    {
        QTemporaryDir dir;
        HeaderFields fields;
        // For type 59 the container reader neither decodes the lines nor builds blocks from them.
        // The HEX importer cuts such an image into blocks as usual, which is why x has blocks and
        // y has none.
        fields.type = 59;
        const auto x = importFirmware(dir, fields, 512);
        const QString path = dir.filePath(QStringLiteral("web.xova"));
        x->writeXOVA(XOVAOptions(path));
        const QList<QByteArray> lines = FwTest::readFile(path).split('\n');
        const auto y = XOVA::fromXOVA(path, false);
        QCOMPARE(y->type(), quint8(59));
        QVERIFY(y->blocks().isEmpty());
        QVERIFY(y->getRawData().isEmpty());
        QCOMPARE(y->rawBlocks().size(), x->blocks().size());
        // The raw line is the Base64 text itself with its line break; the offset of 2 skips the
        // title and the boot header.
        for (int i = 0; i < y->rawBlocks().size(); ++i)
            QCOMPARE(y->rawBlocks()[i], lines[i + 2] + '\n');
    }

    void writerOptions()
    {
        QTemporaryDir dir;
        const auto x = importFirmware(dir, HeaderFields(), 1024);

        XOVAOptions options(dir.filePath(QStringLiteral("fw")));
        options.generateBin = true;
        options.binSize = 8000;
        options.fillChar = 0x5A;
        x->writeXOVA(options);
        const auto y = XOVA::fromXOVA(options.filename, false);
        // The .bin file holds the raw header and then the scrambled block lines, without Base64,
        // and is filled up to binSize with fillChar. Here 4097 data bytes in 5 blocks with 3
        // leading bytes each, and the 24 header bytes, make 4136, so 3864 bytes of filler follow.
        QByteArray sent = y->rawHeader();
        for (const QByteArray &line : y->rawBlocks())
            sent += line;
        const QByteArray bin = FwTest::readFile(options.filename + ".bin");
        QCOMPARE(bin.size(), 8000);
        QCOMPARE(bin.left(sent.size()), sent);
        QCOMPARE(bin.mid(sent.size()), QByteArray(8000 - sent.size(), 0x5A));
        // In spite of its name this file holds the flat image as imported, equal to what
        // writeRawBin writes.
        QCOMPARE(FwTest::readFile(options.filename + ".encr.bin"), x->getRawData());
        QCOMPARE(y->bootHeader().CRCAll, XOVA::cs(x->getRawData()));

        options.generateBin = false;
        // The checksum text is read as hex in either letter case. Text that is no hex number
        // raises no error and is stored as 0.
        options.checksum = QStringLiteral("1a2b");
        x->writeXOVA(options);
        QCOMPARE(XOVA::fromXOVA(options.filename, false)->bootHeader().CRCAll, quint16(0x1A2B));
        options.checksum = QStringLiteral("zz");
        x->writeXOVA(options);
        QCOMPARE(XOVA::fromXOVA(options.filename, false)->bootHeader().CRCAll, quint16(0));

        const QString raw = dir.filePath(QStringLiteral("raw.bin"));
        x->writeRawBin(raw);
        QCOMPARE(FwTest::readFile(raw), x->getRawData());
    }

    void texts()
    {
        QTemporaryDir dir;
        HeaderFields fields;
        fields.options = kHasBuild;
        const auto x = importFirmware(dir, fields);
        QCOMPARE(x->description(), QStringLiteral("Device: Alpha, HW: 1.02, FW: 3.05 (17)   16.12.2026 10:20:30"));
        // File names take a dot or a dash in place of the colon in the time and leave out the
        // seconds.
        QCOMPARE(x->genFilename(), QStringLiteral("Alpha - v3.05.17 (16.12.2026 10.20)"));
        QCOMPARE(x->genSimpleFilename(), QStringLiteral("Alpha hw1-00 v3-05 (17) 16-12-2026 10-20"));

        fields.options = 0;
        // A percent sign with a digit in the description must come through unchanged. With chained
        // QString::arg calls, a later argument would be put in place of this %2.
        fields.desc = "Beta %2";
        const auto y = importFirmware(dir, fields);
        QCOMPARE(y->description(), QStringLiteral("Device: Beta %2, HW: 1.02, FW: 3.05   16.12.2026 10:20:30"));
        QCOMPARE(y->genFilename(), QStringLiteral("Beta %2 - v3.05 (16.12.2026 10.20)"));
    }

    void compressedLength_data()
    {
        QTest::addColumn<quint8>("options");
        QTest::addColumn<QList<QByteArray>>("stored");
        QTest::addColumn<quint32>("length");
        // The two blocks of each filled row carry 32 data bytes, and the rest of the expected
        // length is overhead. Contiguous blocks count as one run with 12 bytes of overhead; a
        // second run brings it to 16, and the gap itself is not counted as data. The 32-bit form
        // with a gap has 24.
        const QByteArray sixteen(16, 'a');
        QTest::newRow("contiguous") << quint8(0)
                                    << QList<QByteArray>{QByteArray::fromHex("000010") + sixteen,
                                                         QByteArray::fromHex("100010") + sixteen}
                                    << 44u;
        QTest::newRow("with a gap") << quint8(0)
                                    << QList<QByteArray>{QByteArray::fromHex("000010") + sixteen,
                                                         QByteArray::fromHex("200010") + sixteen}
                                    << 48u;
        QTest::newRow("32-bit with a gap") << kUse32
                                           << QList<QByteArray>{QByteArray::fromHex("0000000010") + sixteen,
                                                                QByteArray::fromHex("2000000010") + sixteen}
                                           << 56u;
        // A container without blocks still has a length, so 0 is never the sign of an empty one
        // here.
        QTest::newRow("no blocks") << kUse32 << QList<QByteArray>{} << 18u;
    }
    void compressedLength()
    {
        QFETCH(quint8, options);
        QFETCH(QList<QByteArray>, stored);
        QFETCH(quint32, length);
        const auto x = XOVA::fromXOVAText(FwTest::containerText(FwTest::bootHeader(8, options), stored), false);
        QCOMPARE(x->compressedXovaLength(), length);
    }

    void typeIsTheLowByte()
    {
        // The header field has 16 bits, but type() returns a byte: 0x013B becomes 0x3B, and the
        // full value is found only in header().type.
        const auto x = XOVA::fromXOVAText(FwTest::containerText(FwTest::bootHeader(0x013B), {}), false);
        QCOMPARE(x->type(), quint8(0x3B));
        QCOMPARE(x->header().type, quint16(0x013B));
    }

    void bootHeaderSumCoversTheWholeLine()
    {
        // A line longer than 24 bytes: its last two bytes are the sum of
        // the others, and the header's own sum must hold as well.
        auto longLine = [](const Lomvi32BootSectionHeader_t &boot) {
            // The line is 24 header bytes, 2 further bytes and their common sum with the low byte
            // first, 28 in all.
            QByteArray line = FwTest::bootBytes(boot) + QByteArray::fromHex("0102");
            const uint16_t sum = XOVA::cs(line);
            line += char(sum & 0xFF);
            line += char(sum >> 8);
            return line;
        };
        Lomvi32BootSectionHeader_t boot = FwTest::bootHeader();
        boot.headerCheckSum = XOVA::cs(FwTest::bootBytes(boot).left(22));
        QCOMPARE(XOVA::makeBootHeader(longLine(boot)).type, quint16(8));
        // The sum of the line is made again from the altered header and holds, so the error can
        // come only from the header's own sum.
        boot.headerCheckSum ^= 1;
        QCOMPARE(errorOf([&] { XOVA::makeBootHeader(longLine(boot)); }), QStringLiteral("Header crc is broken"));
    }

    void blockFactoryPicksTheForm()
    {
        // The empty braces clear all options, which selects the 16-bit form; the address flag
        // alone switches the factory to version 1.
        FormatOptions_t o{};
        QCOMPARE(XOVA::blockFactory(o)->version(), 0u);
        o.setUse32bitAddress(true);
        QCOMPARE(XOVA::blockFactory(o)->version(), 1u);
    }

    void imageCrc()
    {
        IntelHex image;
        FwTest::put(image, 0, "1234");
        FwTest::put(image, 4, "5678");
        // The fill is set to 0x00 first so that the next two lines can show a side effect: crc32
        // leaves the image with a fill value of 0xFF.
        image.fill(0x00);
        // The range is widened to whole 4-byte words: 1 to 3 becomes 0 to 3, and further down 2 to
        // 4 becomes 0 to 7.
        QCOMPARE(crc32(image, 1, 3), ::crc32("1234", 4));
        QCOMPARE(image.fillValue(), uint8_t(0xFF));
        QCOMPARE(crc32(image, 0, 7), ::crc32("12345678", 8));
        QCOMPARE(crc32(image, 0, 3), ::crc32("1234", 4));
        QCOMPARE(crc32(image, 2, 4), ::crc32("12345678", 8));
        // A start behind the end covers no word, so the start value comes back.
        QCOMPARE(crc32(image, 8, 3), 0xFFFFFFFFu);
        const QByteArray ff(4, char(0xFF));
        // Addresses that hold no data are read as 0xFF.
        QCOMPARE(crc32(image, 0x100, 0x103), ::crc32(ff.constData(), 4));
        // The walk stops at the top of the address space.
        QCOMPARE(crc32(image, 0xFFFFFFFC, 0xFFFFFFFF), ::crc32(ff.constData(), 4));

        // The words hold the text "12345678" with the low byte first, so 0x34333231 is "1234".
        // With a count of 0 the seed comes back unchanged.
        const uint32_t words[2] = {0x34333231, 0x38373635};
        QCOMPARE(getCRC32sw_block(0xFFFFFFFF, words, 0), 0xFFFFFFFFu);
        QCOMPARE(getCRC32sw_block(0xFFFFFFFF, words, 2), ::crc32("12345678", 8));
    }

    void loadPicksTheReaderBySuffix()
    {
        QTemporaryDir dir;
        IntelHex image;
        FwTest::put(image, 0, FwTest::firmware(0x1001, 0));
        // The suffix is matched without regard to case. The mixed and upper case names here would
        // otherwise not find their reader.
        const QString hexPath = dir.filePath(QStringLiteral("fw.Hex"));
        QVERIFY(FwTest::writeFile(hexPath, FwTest::hexText(image)));
        const auto x = XOVA::load(hexPath, 0);
        QCOMPARE(x->blocks().size(), 1);
        const QString xovaPath = dir.filePath(QStringLiteral("fw.XOVA"));
        x->writeXOVA(XOVAOptions(xovaPath));
        // The image has no gap and no block limit was set, so one block is written and one is read
        // back.
        QCOMPARE(XOVA::load(xovaPath, 0)->blocks().size(), 1);
    }
};

// The test class is declared in a source file, so the moc output must be included after it in the
// same file; without that its meta-object would be undefined at link time.
MORVANE_TEST_GUILESS_MAIN(TestXova)
#include "tst_xova.moc"
