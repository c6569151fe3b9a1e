/*
 * Tests the Intel HEX reader, writer and in-memory image. Text is parsed into blocks of
 * consecutive bytes, and describe() turns these into short strings that the tables can compare.
 * The entry points differ in their rules: loads() adds to an image, load() and loadFromVector()
 * empty it first, and loadFromVector() also treats end records and unfinished lines in its own
 * way. Other tests write through the index operator and the stream operators, save the image and
 * read it back, or erase ranges. Addresses are often chosen around 0x10000, where the 16-bit
 * record address runs out.
 */
#include "firmwaretestutil.h"
#include "intelhex.h"
#include "testmain.h"

#include <QTest>
#include <sstream>

using IntelHexNS::IntelHex;
// Lets the enum be stored in a QVariant and so be used as a test column. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(IntelHex::Result)

namespace {

// One record with a correct check sum, without line end.
QByteArray record(int type, int address, const QByteArray &data)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    // A record holds 16 address bits, so higher bits are dropped here. Addresses from 0x10000 up
    // need a type 04 record in front.
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    uint8_t sum = 0;
    for (char c : bytes)
        sum = uint8_t(sum + uint8_t(c));
    // The check sum makes all bytes add up to 0 modulo 256. For 02 00 04 00 05 06 the sum is 0x11,
    // so EF is appended.
    bytes.append(char(uint8_t(-sum)));
    return ':' + bytes.toHex().toUpper();
}

// "start:hexdata" for every block, in list order.
QStringList describe(const IntelHex &image)
{
    QStringList out;
    for (const auto &b : image.blocks())
        out << QStringLiteral("%1:%2").arg(b->start(), 0, 16).arg(QString::fromLatin1(
                   QByteArray(reinterpret_cast<const char *>(b->data()), int(b->length())).toHex()));
    return out;
}

} // namespace

class TestIntelHex : public QObject
{
    Q_OBJECT
private slots:
    void read_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<IntelHex::Result>("state");
        QTest::addColumn<QStringList>("blocks");
        const QByteArray eof = ":00000001FF\n";
        const QByteArray four = ":0400000001020304F2\n";
        QTest::newRow("one data record") << four + eof << IntelHex::SUCCESS << QStringList{"0:01020304"};
        // The type 04 record sets the upper half to 0001, so the record address 0004 becomes
        // 0x10004.
        QTest::newRow("extended linear address")
            << ":020000040001F9\n:0100040005F6\n" + eof << IntelHex::SUCCESS << QStringList{"10004:05"};
        // The first record ends at 3 and the next starts at 0x10, so the gap keeps them in
        // separate blocks.
        QTest::newRow("two separate records")
            << four + ":02001000AABB89\n" + eof << IntelHex::SUCCESS << QStringList{"0:01020304", "10:aabb"};
        QTest::newRow("consecutive records join")
            << four + record(0, 4, "\x05\x06") + '\n' + eof << IntelHex::SUCCESS << QStringList{"0:010203040506"};
        // The bytes at 0xFFFF and 0x10000 are neighbours, yet the address record between them
        // closes the first block.
        QTest::newRow("new upper half starts a new block")
            << record(0, 0xFFFE, "\x01\x02") + '\n' + ":020000040001F9\n" + record(0, 0, "\x03") + '\n' + eof
            << IntelHex::SUCCESS << QStringList{"fffe:0102", "10000:03"};
        QTest::newRow("end of file only") << eof << IntelHex::SUCCESS << QStringList{};
        // Reading stops at the segment record, so the valid data record after it leaves no block.
        // loadFromVector() goes on instead, as its own table shows.
        QTest::newRow("extended segment address") << QByteArray(":020000021000EC\n") + four + eof
                                                  << IntelHex::UNSUPPORTED_FORMAT << QStringList{};
        QTest::newRow("start segment address") << record(3, 0, "\x00\x00\x10\x00") + '\n' + four + eof
                                               << IntelHex::UNSUPPORTED_FORMAT << QStringList{};
        QTest::newRow("start linear address ignored")
            << ":0400000500000100F6\n" + four + eof << IntelHex::SUCCESS << QStringList{"0:01020304"};
        QTest::newRow("no colon") << QByteArray("0400000001020304F2\n") + eof << IntelHex::INCORRECT_FILE
                                  << QStringList{};
        // The right sum for this record is F2, so it is off by one.
        QTest::newRow("bad check sum") << QByteArray(":0400000001020304F3\n") + eof << IntelHex::INCORRECT_FILE
                                       << QStringList{};
        // The count 0x10 promises 16 data bytes, but four are present.
        QTest::newRow("record shorter than its count")
            << QByteArray(":10000000AABBCCDD00\n") + eof << IntelHex::INCORRECT_FILE << QStringList{};
        // An upper half is two bytes, so another count is an error even with a correct check sum.
        QTest::newRow("extended address of 4 bytes")
            << record(4, 0, QByteArray(4, '\0')) + '\n' + eof << IntelHex::INCORRECT_FILE << QStringList{};
        QTest::newRow("record type 06") << record(6, 0, "\x01") + '\n' + eof << IntelHex::INCORRECT_FILE
                                        << QStringList{};
        // The first byte lands on 0xFFFFFFFF and the second would wrap to address 0. The next row
        // shows that a single byte there is still accepted.
        QTest::newRow("record past the top of the address space")
            << ":02000004FFFFFC\n" + record(0, 0xFFFF, "\x01\x02") + '\n' + eof << IntelHex::INCORRECT_FILE
            << QStringList{};
        QTest::newRow("last byte of the address space")
            << ":02000004FFFFFC\n" + record(0, 0xFFFF, "\x01") + '\n' + eof << IntelHex::SUCCESS
            << QStringList{"ffffffff:01"};
        // A block joins the list when a later record closes it. The block at 0 was closed by the
        // record at 0x10, while the one at 0x10 was still open at the bad line and is lost.
        QTest::newRow("blocks read before a bad line stay")
            << four + ":02001000AABB89\n" + "garbage line here\n" + eof << IntelHex::INCORRECT_FILE
            << QStringList{"0:01020304"};
        QTest::newRow("crlf, blank and cr-only lines")
            << QByteArray(":0400000001020304F2\r\n\n\r\n") + ":00000001FF\r\n" << IntelHex::SUCCESS
            << QStringList{"0:01020304"};
        QTest::newRow("lower-case digits") << QByteArray(":0400000001020304f2\n") + eof << IntelHex::SUCCESS
                                           << QStringList{"0:01020304"};
        // The end record closes the last block. Without it the data is dropped and the state stays
        // UNKNOWN, neither success nor error.
        QTest::newRow("no end of file loses its block") << four << IntelHex::UNKNOWN << QStringList{};
        QTest::newRow("lines after the end are not read")
            << four + eof + "not a record at all\n" << IntelHex::SUCCESS << QStringList{"0:01020304"};
        QTest::newRow("last line without line feed") << four + ":00000001FF" << IntelHex::SUCCESS
                                                      << QStringList{"0:01020304"};
    }
    void read()
    {
        QFETCH(QByteArray, text);
        QFETCH(IntelHex::Result, state);
        QFETCH(QStringList, blocks);
        IntelHex image;
        QCOMPARE(image.loads(text), state);
        // The result must also remain readable from the image afterwards, since the constructor
        // that takes a path has no return value.
        QCOMPARE(image.state(), state);
        QCOMPARE(describe(image), blocks);

        // The same text read from a file and from a stream.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("image.hex"));
        QVERIFY(FwTest::writeFile(path, text));
        IntelHex fromFile(path);
        QCOMPARE(fromFile.state(), state);
        QCOMPARE(describe(fromFile), blocks);
    }

    void workedVectorLimits()
    {
        IntelHex image;
        // A new image starts out as INCORRECT_FILE, before anything was read.
        QCOMPARE(image.state(), IntelHex::INCORRECT_FILE);
        QCOMPARE(image.loads(":0400000001020304F2\n:00000001FF\n"), IntelHex::SUCCESS);
        QCOMPARE(image.minAddress(), 0u);
        QCOMPARE(image.maxAddress(), 3u);
        // size() is maxAddress() - minAddress(), here 3 - 0, although four bytes are set.
        QCOMPARE(image.size(), 3u);
        QCOMPARE(image.get(2), uint8_t(0x03));
    }

    void emptyImageLimits()
    {
        IntelHex image;
        QCOMPARE(image.loads(":00000001FF\n"), IntelHex::SUCCESS);
        // An empty image has its limits reversed, minimum at the top and maximum at 0. Plain
        // unsigned subtraction would give 1, so the size of 0 needs its own case.
        QCOMPARE(image.minAddress(), 0xFFFFFFFFu);
        QCOMPARE(image.maxAddress(), 0u);
        QCOMPARE(image.size(), 0u);
    }

    void unsetAddressesReadTheFillByte()
    {
        IntelHex image;
        image.loads(":0400000001020304F2\n:02001000AABB89\n:00000001FF\n");
        uint8_t value = 0;
        // Address 4 lies in the gap between the blocks. isSet() returns false but still writes to
        // value, giving the fill byte.
        QVERIFY(!image.isSet(4, value));
        QCOMPARE(value, uint8_t(0xFF));
        QCOMPARE(image.get(4), uint8_t(0xFF));
        QVERIFY(image.isSet(0x11, value));
        QCOMPARE(value, uint8_t(0xBB));
        // Changing the fill byte affects what unset addresses read, with no new load needed.
        image.fill(0x00);
        QCOMPARE(image.get(4), uint8_t(0x00));
    }

    void loadsKeepsBlocksLoadEmpties()
    {
        IntelHex image;
        image.loads(":0400000001020304F2\n:00000001FF\n");
        // The second loads() keeps the block of the first, which makes two. load() further down
        // leaves just the block from the file.
        image.loads(":02001000AABB89\n:00000001FF\n");
        QCOMPARE(image.blocks().size(), size_t(2));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("b.hex"));
        QVERIFY(FwTest::writeFile(path, ":02001000AABB89\n:00000001FF\n"));
        QCOMPARE(image.load(path), IntelHex::SUCCESS);
        QCOMPARE(describe(image), QStringList{"10:aabb"});
    }

    void missingFile()
    {
        IntelHex image(QStringLiteral("/nonexistent/firmware.hex"));
        QCOMPARE(image.state(), IntelHex::FILE_NOT_FOUND);
    }

    void parseOnANewImageReadsOneLine()
    {
        // A new image is INCORRECT_FILE: parse stops after the first line.
        IntelHex image;
        std::istringstream stream(":0400000001020304F2\n:00000001FF\n");
        QCOMPARE(image.parse(stream), IntelHex::INCORRECT_FILE);
        QVERIFY(image.blocks().empty());
        std::string rest;
        // The stream must still stand at the second line, which proves that parse() consumed
        // exactly one.
        std::getline(stream, rest);
        QCOMPARE(QByteArray::fromStdString(rest), QByteArray(":00000001FF"));
    }

    void loadFromVector_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<IntelHex::Result>("state");
        QTest::addColumn<QStringList>("blocks");
        // loads() stops at the first end record, while this reader carries on and collects the
        // block behind it.
        QTest::newRow("reads on after the end record")
            << QByteArray(":0400000001020304F2\n:00000001FF\n:02001000AABB89\n:00000001FF\n") << IntelHex::SUCCESS
            << QStringList{"0:01020304", "10:aabb"};
        // A line counts once its line feed has arrived. Here the end record has none, so it is not
        // seen and the open block is lost, whereas loads() accepts the same text.
        QTest::newRow("last line without line feed is not read")
            << QByteArray(":0400000001020304F2\n:00000001FF") << IntelHex::UNKNOWN << QStringList{};
        // The segment record does not end the reading, and the end record that follows sets the
        // final state to SUCCESS.
        QTest::newRow("segment record, then end")
            << QByteArray(":020000021000EC\n:0400000001020304F2\n:00000001FF\n") << IntelHex::SUCCESS
            << QStringList{"0:01020304"};
        QTest::newRow("bad check sum stops")
            << QByteArray(":0400000001020304F3\n:00000001FF\n") << IntelHex::INCORRECT_FILE << QStringList{};
        QTest::newRow("no colon stops") << QByteArray("xx00000001FF\n:00000001FF\n") << IntelHex::INCORRECT_FILE
                                        << QStringList{};
    }
    void loadFromVector()
    {
        QFETCH(QByteArray, text);
        QFETCH(IntelHex::Result, state);
        QFETCH(QStringList, blocks);
        IntelHex image;
        // If the old content survived, a block "20:11" would show up in the comparison.
        image.loads(":0100200011CE\n:00000001FF\n");   // emptied by loadFromVector
        const std::vector<uint8_t> bytes(text.begin(), text.end());
        QCOMPARE(image.loadFromVector(bytes), state);
        QCOMPARE(describe(image), blocks);
    }

    void saveWritesRecords()
    {
        IntelHex image;
        FwTest::put(image, 0x10, FwTest::pattern(20));
        const QByteArray text = FwTest::hexText(image);
        QCOMPARE(image.state(), IntelHex::SUCCESS);
        const QList<QByteArray> lines = text.split('\n');
        QCOMPARE(lines.size(), 4);   // two records, the end, the empty rest
        // The 20 bytes are split at the default width of 16: 0x10 bytes at 0x0010, then 4 bytes at
        // 0x0020.
        QVERIFY(lines[0].startsWith(":10001000"));
        QVERIFY(lines[1].startsWith(":04002000"));
        QCOMPARE(lines[2], QByteArray(":00000001FF"));
        // The upper half is 0 at the start of a file, so no address record is written for the
        // first page.
        QVERIFY(!text.contains(":02000004"));

        IntelHex high;
        FwTest::put(high, 0x10000, "\x05");
        // Page 1 does need the address record. The record address restarts at 0000, and the sum 01
        // + 05 gives FA.
        QCOMPARE(FwTest::hexText(high), QByteArray(":020000040001F9\n:0100000005FA\n:00000001FF\n"));

        IntelHex empty;
        QCOMPARE(FwTest::hexText(empty), QByteArray(":00000001FF\n"));
        // Saving an empty image writes a valid end record but leaves the state UNKNOWN, unlike the
        // image with data above.
        QCOMPARE(empty.state(), IntelHex::UNKNOWN);
    }

    void saveAndReadBack()
    {
        IntelHex image;
        // 100 bytes from 0xFFF0 end at 0x10053, so this range crosses a page, and the second one
        // lies in a distant page.
        FwTest::put(image, 0xFFF0, FwTest::pattern(100, 1));
        FwTest::put(image, 0x08000000, FwTest::pattern(300, 2));
        image.setLineWidth(32);
        IntelHex back;
        QCOMPARE(back.loads(FwTest::hexText(image)), IntelHex::SUCCESS);
        // The addresses are the first and last byte of each range and the two bytes on either side
        // of the page border.
        for (uint32_t a : {0xFFF0u, 0xFFFFu, 0x10000u, 0x10053u, 0x08000000u, 0x0800012Bu})
            QCOMPARE(back.get(a), image.get(a));
        QCOMPARE(back.minAddress(), image.minAddress());
        QCOMPARE(back.maxAddress(), image.maxAddress());
    }

    void recordAcrossAPageReadsBackInPlace()
    {
        // One 16-byte record at 0xFFF8 forms one block crossing into the
        // next page; saved in short records it must read back in place.
        IntelHex image;
        image.loads(record(0, 0xFFF8, FwTest::pattern(16, 3)) + "\n:00000001FF\n");
        QCOMPARE(image.maxAddress(), 0x10007u);
        // With 4 bytes per line the records start at 0xFFF8, 0xFFFC, 0x10000 and 0x10004, so the
        // writer has to put out a new upper half in the middle of a block.
        image.setLineWidth(4);
        IntelHex back;
        QCOMPARE(back.loads(FwTest::hexText(image)), IntelHex::SUCCESS);
        for (uint32_t a = 0xFFF8; a <= 0x10007; ++a)
            QCOMPARE(back.get(a), image.get(a));
        // If the upper half were left out, the last eight bytes would land at 0x0000 and this
        // address would no longer read the fill byte.
        QCOMPARE(back.get(0x0000), uint8_t(0xFF));
    }

    void lineWidthIsLimited()
    {
        IntelHex image;
        image.setLineWidth(0);
        // Values outside 1 to 250 are moved to the nearest limit and not refused. At 0 a line
        // could carry no data.
        QCOMPARE(image.lineWidth(), 1);
        image.setLineWidth(300);
        QCOMPARE(image.lineWidth(), 250);
        image.setLineWidth(32);
        QCOMPARE(image.lineWidth(), 32);
    }

    void writeAccessBuildsOneBlockPerPage()
    {
        IntelHex image;
        for (uint32_t a = 0xFFFE; a <= 0x10001; ++a)
            image[a] = uint8_t(a);
        // Written byte by byte, a run is cut at the page border, whereas a single parsed record
        // across it stays one block.
        QCOMPARE(describe(image), (QStringList{"fffe:feff", "10000:0001"}));
        // A new byte right after a block that is not cached grows that block.
        image[0x20] = 1;
        image[0x10002] = 2;
        QCOMPARE(describe(image), (QStringList{"fffe:feff", "10000:000102", "20:01"}));
    }

    void streamOperators()
    {
        IntelHex image;
        // Address sets a position, and each Value is written there and moves it on by one, so the
        // order of the operands matters.
        image << IntelHex::Address(0x100) << IntelHex::Value(0xAA) << IntelHex::Value(0xBB);
        QCOMPARE(describe(image), QStringList{"100:aabb"});
        IntelHex::Value a = 0, b = 0, c = 0;
        image >> IntelHex::Address(0x100) >> a >> b >> c;
        QCOMPARE(a, IntelHex::Value(0xAA));
        QCOMPARE(b, IntelHex::Value(0xBB));
        // The third read is at 0x102, behind the written bytes, and yields the fill byte.
        QCOMPARE(c, IntelHex::Value(0xFF));
    }

    void erase_data()
    {
        QTest::addColumn<quint32>("address");
        QTest::addColumn<quint32>("count");
        QTest::addColumn<QStringList>("blocks");
        // Blocks: 0x10..0x1F and 0x30..0x3F.
        QTest::newRow("whole block") << 0x10u << 0x10u << QStringList{"30:303132333435363738393a3b3c3d3e3f"};
        QTest::newRow("covering both") << 0x00u << 0x100u << QStringList{};
        // The range runs from 0x08 to 0x13 and starts before the block, so the block loses its
        // head and now begins at 0x14.
        QTest::newRow("head of a block")
            << 0x08u << 0x0Cu
            << QStringList{"14:1415161718191a1b1c1d1e1f", "30:303132333435363738393a3b3c3d3e3f"};
        // The range covers 0x1C to 0x23 and ends in the gap, so the second block must stay
        // untouched.
        QTest::newRow("tail of a block")
            << 0x1Cu << 0x08u
            << QStringList{"10:101112131415161718191a1b", "30:303132333435363738393a3b3c3d3e3f"};
        // Erasing 0x12 to 0x1D leaves two bytes on each side, and the rest behind the hole becomes
        // a block of its own with start 0x1E.
        QTest::newRow("inside a block splits it")
            << 0x12u << 0x0Cu
            << QStringList{"10:1011", "1e:1e1f", "30:303132333435363738393a3b3c3d3e3f"};
        QTest::newRow("between blocks")
            << 0x20u << 0x10u
            << QStringList{"10:101112131415161718191a1b1c1d1e1f", "30:303132333435363738393a3b3c3d3e3f"};
        // A count of 0 must change nothing, even though the address is the start of a block.
        QTest::newRow("nothing") << 0x10u << 0u
                                 << QStringList{"10:101112131415161718191a1b1c1d1e1f",
                                                "30:303132333435363738393a3b3c3d3e3f"};
        // 0x38 + 0xFFFFFFFF wraps to 0x37 in 32 bits. The erase must still run to the top and not
        // be taken as a range that ends before it begins.
        QTest::newRow("to the top of the address space")
            << 0x38u << 0xFFFFFFFFu << QStringList{"10:101112131415161718191a1b1c1d1e1f", "30:3031323334353637"};
    }
    void erase()
    {
        QFETCH(quint32, address);
        QFETCH(quint32, count);
        QFETCH(QStringList, blocks);
        IntelHex image;
        for (uint32_t a = 0x10; a < 0x20; ++a)
            image[a] = uint8_t(a);
        for (uint32_t a = 0x30; a < 0x40; ++a)
            image[a] = uint8_t(a);
        image.get(0x15);   // cache the first block
        image.erase(address, count);
        QCOMPARE(describe(image), blocks);
        // No erased byte is found any more.
        for (uint64_t a = address; a < qMin<uint64_t>(uint64_t(address) + count, 0x50); ++a) {
            uint8_t v;
            // isSet() is asked directly, since the block list could be right while the cached
            // block still answers for an erased address.
            QVERIFY2(!image.isSet(uint32_t(a), v), qPrintable(QString::number(a, 16)));
        }
    }
};

MORVANE_TEST_GUILESS_MAIN(TestIntelHex)
#include "tst_intelhex.moc"
