#include "recordfields.h"

#include <QtTest>

class TestRecordFields : public QObject
{
    Q_OBJECT
private slots:
    void setFixedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected"); // all 8 bytes of the field

        QTest::newRow("short text is zero-filled") << QStringLiteral("ab") << QByteArray("ab\0\0\0\0\0\0", 8);
        QTest::newRow("empty text clears the field") << QString() << QByteArray(8, '\0');
        QTest::newRow("exact width leaves no zero") << QStringLiteral("abcdefgh") << QByteArray("abcdefgh");
        QTest::newRow("longer text is cut by bytes") << QStringLiteral("abcdefghij") << QByteArray("abcdefgh");
        // "Ж" is D0 96: the eighth byte is the first half of the fourth letter.
        QTest::newRow("cut inside a character")
            << QString(4, QChar(0x0416)) + QStringLiteral("x")
            << QByteArray("\xD0\x96\xD0\x96\xD0\x96\xD0\x96", 8);
        QTest::newRow("cut after a whole character")
            << QStringLiteral("abcdef") + QChar(0x0416) << QByteArray("abcdef\xD0\x96", 8);
    }
    void setFixedText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        uint8_t field[8];
        std::memset(field, 0x5A, sizeof field); // an older, longer text
        records::setFixedText(field, text);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(field), sizeof field), expected);
    }

    void fixedTextStopsAtFirstZeroOrFieldEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zero ends the text") << QByteArray("ab\0def\0\0", 8) << QStringLiteral("ab");
        QTest::newRow("full field without zero") << QByteArray("abcdefgh") << QStringLiteral("abcdefgh");
        QTest::newRow("zero first") << QByteArray("\0bcdefgh", 8) << QString();
        QTest::newRow("utf-8") << QByteArray("\xD0\x96\xD0\x96\0\0\0\0", 8) << QString(2, QChar(0x0416));
    }
    void fixedTextStopsAtFirstZeroOrFieldEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        // The field sits between other bytes that must never be read.
        QByteArray buffer = QByteArray("XX") + bytes + QByteArray("YY");
        uint8_t field[8];
        std::memcpy(field, buffer.constData() + 2, sizeof field);
        QCOMPARE(records::fixedText(field), expected);
    }

    void maskBits()
    {
        uint64_t mask = 0;
        mask = records::withMaskBit(mask, 0, true);
        mask = records::withMaskBit(mask, 41, true);
        mask = records::withMaskBit(mask, 63, true);
        QCOMPARE(mask, (uint64_t(1) << 63) | (uint64_t(1) << 41) | 1u);
        QVERIFY(records::maskBit(mask, 41));
        QVERIFY(!records::maskBit(mask, 40));
        mask = records::withMaskBit(mask, 41, false);
        QCOMPARE(mask, (uint64_t(1) << 63) | 1u);

        // Event numbers beyond the mask's width neither read nor write.
        uint16_t outMask = 0xFFFF;
        QVERIFY(!records::maskBit(outMask, 16));
        QCOMPARE(records::withMaskBit(outMask, 16, false), uint16_t(0xFFFF));
        QCOMPARE(records::withMaskBit(uint16_t(0), 99, true), uint16_t(0));
        QCOMPARE(records::withMaskBit(uint32_t(0xFFFFFFFF), 23, false), uint32_t(0xFF7FFFFF));
    }
};

QTEST_MAIN(TestRecordFields)
#include "tst_recordfields.moc"
