/*
 * Pins a 16-bit and a 32-bit checksum to fixed results, with the rows of each _data slot fed one
 * at a time to the slot of the same name. The 16-bit side also covers the helper that appends the
 * sum to a message. The 32-bit side adds two properties: the sum depends on how bytes sit in
 * four-byte words, and a short last word counts as zero-padded.
 */
#include "crc.h"
#include "testmain.h"

#include <QTest>

class TestCrc : public QObject
{
    Q_OBJECT
private slots:
    void crc16_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<quint16>("crc");
        QTest::newRow("123456789") << QByteArray("123456789") << quint16(0x89F6);
        QTest::newRow("abc") << QByteArray("abc") << quint16(0x5B86);
        QTest::newRow("empty") << QByteArray() << quint16(0xFFFF);
        QTest::newRow("one zero byte") << QByteArray(1, '\0') << quint16(0xE1F0);
        QTest::newRow("bare request") << QByteArray::fromHex("500000") << quint16(0x0B5D);
    }
    void crc16()
    {
        QFETCH(QByteArray, input);
        QFETCH(quint16, crc);
        // The :: is needed: inside the class, crc16 names this slot and hides the global function.
        QCOMPARE(::crc16(input), crc);
    }

    void addCrc16AppendsLowByteFirst()
    {
        QByteArray msg("123456789");
        addCrc16(msg);
        // 0x89F6 ends up as the bytes F6, 89. The helper changes its argument in place.
        QCOMPARE(msg.right(2), QByteArray::fromHex("F689"));
        QByteArray request = QByteArray::fromHex("500000");
        addCrc16(request);
        QCOMPARE(request, QByteArray::fromHex("5000005D0B"));
    }

    void crc32_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("12345678") << QByteArray("12345678") << quint32(0xFEFC54F9);
        QTest::newRow("1234") << QByteArray("1234") << quint32(0xC2091428);
        QTest::newRow("four zeros") << QByteArray(4, '\0') << quint32(0xC704DD7B);
        QTest::newRow("252 zeros") << QByteArray(252, '\0') << quint32(0x7065399A);
        QTest::newRow("empty") << QByteArray() << quint32(0xFFFFFFFF);
    }
    void crc32()
    {
        QFETCH(QByteArray, input);
        QFETCH(quint32, crc);
        QCOMPARE(::crc32(input.constData(), quint64(input.size())), crc);
    }

    void crc32DependsOnWordGrouping()
    {
        // Both variants keep the same eight bytes: one swaps the words 1234 and 5678, the other
        // reverses only the first word.
        const QByteArray base("12345678");
        const quint32 reference = ::crc32(base.constData(), 8);
        const QByteArray swappedWords("56781234");
        const QByteArray reversedInWord("43215678");
        QVERIFY(::crc32(swappedWords.constData(), 8) != reference);
        QVERIFY(::crc32(reversedInWord.constData(), 8) != reference);
    }

    void crc32PartialWordReadsNothingBeyondLength()
    {
        // Three bytes are padded with one zero byte, as if the buffer were longer.
        const QByteArray three("123");
        // The explicit length keeps the zero byte, which a conversion from the bare literal would
        // drop.
        const QByteArray padded("123\0", 4);
        QCOMPARE(::crc32(three.constData(), 3), ::crc32(padded.constData(), 4));
    }
};

MORVANE_TEST_MAIN(TestCrc)
#include "tst_crc.moc"
