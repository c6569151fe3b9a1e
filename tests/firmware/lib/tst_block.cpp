/*
 * Checks the two stored forms of a firmware block: address, length byte, data. BlockV1 has a
 * 2-byte address and BlockV2 a 4-byte one, both little-endian. The data-driven tests pass 0 or 1
 * as version and let make() pick the class, so the same assertions run on both through the Block
 * interface. The remaining tests build blocks by hand and look at limits such as address width and
 * the one-byte length.
 */
#include "block_v1.h"
#include "block_v2.h"
#include "testmain.h"

#include <QTest>
#include <memory>

class TestBlock : public QObject
{
    Q_OBJECT

    static std::unique_ptr<Block> make(int version, const QByteArray &stored)
    {
        // Version 0 is BlockV1, and any other number gives BlockV2. The same number is later
        // compared with what version() returns.
        if (version == 0)
            return std::make_unique<BlockV1>(stored);
        return std::make_unique<BlockV2>(stored);
    }

private slots:
    void parseAndSerialise_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<quint32>("address");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("raw");
        // The first two bytes 34 12 read as 0x1234, then comes the length 03 and three data bytes.
        QTest::newRow("16-bit") << 0 << QByteArray::fromHex("341203AABBCC") << quint32(0x1234)
                                << QByteArray::fromHex("AABBCC") << QByteArray::fromHex("341203AABBCC");
        QTest::newRow("32-bit") << 1 << QByteArray::fromHex("00000100020102") << quint32(65536)
                                << QByteArray::fromHex("0102") << QByteArray::fromHex("00000100020102");
        // The length byte says 5 but one data byte follows. The block takes what is there, and
        // raw() writes the true length 01.
        QTest::newRow("length byte disagrees") << 0 << QByteArray::fromHex("030005AA") << quint32(3)
                                               << QByteArray::fromHex("AA") << QByteArray::fromHex("030001AA");
        // Five bytes are just enough for a 32-bit block without data. The stored length FF is not
        // believed, and raw() writes 00.
        QTest::newRow("fixed part only") << 1 << QByteArray::fromHex("78563412FF") << quint32(0x12345678)
                                         << QByteArray() << QByteArray::fromHex("7856341200");
    }
    void parseAndSerialise()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, stored);
        QFETCH(quint32, address);
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, raw);
        const auto block = make(version, stored);
        QVERIFY(block->ok());
        QCOMPARE(block->address(), address);
        QCOMPARE(block->data(), data);
        QCOMPARE(block->length(), quint32(data.size()));
        QCOMPARE(block->raw(), raw);
        QCOMPARE(block->version(), unsigned(version));
    }

    void shorterThanFixedPartIsNotOk_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QByteArray>("stored");
        // One byte less than the fixed part, which is 3 bytes for BlockV1 and 5 for BlockV2.
        QTest::newRow("16-bit, 2 bytes") << 0 << QByteArray::fromHex("3412");
        QTest::newRow("32-bit, 4 bytes") << 1 << QByteArray::fromHex("00000100");
        QTest::newRow("empty") << 1 << QByteArray();
    }
    void shorterThanFixedPartIsNotOk()
    {
        QFETCH(int, version);
        QFETCH(QByteArray, stored);
        const auto block = make(version, stored);
        QVERIFY(!block->ok());
        QCOMPARE(block->length(), 0u);
    }

    void freshBlocks()
    {
        BlockV1 v1;
        BlockV2 v2;
        // The initial address differs by class: all ones for BlockV1, zero for BlockV2. Neither
        // block is ok() before it has content.
        QCOMPARE(v1.address(), 0xFFFFu);
        QCOMPARE(v1.length(), 0u);
        QVERIFY(!v1.ok());
        QCOMPARE(v2.address(), 0u);
        QVERIFY(!v2.ok());
        QCOMPARE(v1.version(), 0u);
        QCOMPARE(v2.version(), 1u);
    }

    void setAddressKeepsWidth()
    {
        BlockV1 v1;
        BlockV2 v2;
        // 65541 is 0x10005. BlockV1 keeps the low 16 bits, which are 5, while BlockV2 holds the
        // whole number.
        v1.setAddress(65541);
        v2.setAddress(65541);
        QCOMPARE(v1.address(), 5u);
        QCOMPARE(v2.address(), 65541u);
    }

    void lengthByteIsModulo256()
    {
        BlockV2 block;
        block.setAddress(0x08000000);
        for (int i = 0; i < 300; ++i)
            block.append(uint8_t(i));
        const QByteArray raw = block.raw();
        QCOMPARE(raw.size(), 5 + 300);
        // 300 is 0x12C, so the single length byte holds 0x2C. A reader therefore has to take the
        // data size from the stored bytes, as the parse below does.
        QCOMPARE(uint8_t(raw.at(4)), uint8_t(0x2C));
        QCOMPARE(raw.left(4), QByteArray::fromHex("00000008"));
        // Parsing the stored form gives the block back.
        BlockV2 back(raw);
        QCOMPARE(back.data(), block.data());
        QCOMPARE(back.address(), block.address());
    }

    void appendAndPrependKeepAddress()
    {
        BlockV1 block;
        block.setAddress(0x10);
        // The calls are mixed on purpose: prepending moves the data but not the address, which
        // stays 0x10 and is not lowered to 0x0F.
        block.append(0x02);
        block.prepend(0x01);
        block.append(0x03);
        QCOMPARE(block.data(), QByteArray::fromHex("010203"));
        QCOMPARE(block.address(), 0x10u);
        QCOMPARE(block.raw(), QByteArray::fromHex("100003010203"));
    }

    void checkSum()
    {
        BlockV1 v1;
        BlockV2 v2;
        // The sum is kept modulo 256: FF + 01 is 0x100, which leaves 0.
        QCOMPARE(v1.cs(QByteArray::fromHex("FF01")), uint8_t(0));
        QCOMPARE(v2.cs(QByteArray::fromHex("FF01")), uint8_t(0));
        QCOMPARE(v1.cs(QByteArray()), uint8_t(0));
        QCOMPARE(v2.cs(QByteArray::fromHex("102030")), uint8_t(0x60));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestBlock)
#include "tst_block.moc"
