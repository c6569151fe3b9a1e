/*
 * Checks the helpers that store text in fixed-size byte fields, read it back, and edit single bits
 * of event masks. Text is stored as UTF-8, cut only between whole characters and zero-filled to
 * the end of the field, and the result tells whether all of it fitted. Most cases use an 8-byte
 * field, which offers seven bytes for text when a terminator is required and eight when the text
 * may fill it.
 */
#include "recordfields.h"
#include "testmain.h"

#include <QTest>

class TestRecordFields : public QObject
{
    Q_OBJECT
private slots:
    void setFixedText_data()
    {
        // The enum travels as an int, so it needs no metatype registration; the test casts it back
        // before the call.
        QTest::addColumn<int>("end"); // a records::TextEnd
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected"); // all 8 bytes of the field
        QTest::addColumn<bool>("whole");          // the whole text was stored

        const int terminated = int(records::TextEnd::ZeroTerminated);
        const int mayFill = int(records::TextEnd::MayFillField);
        const QChar zhe(0x0416);                                     // D0 96
        const QChar euro(0x20AC);                                    // E2 82 AC
        const QString grin = QString::fromUcs4(U"\U0001F600", 1); // F0 9F 98 80

        // Expected bytes with zeros inside need the explicit length 8, because QByteArray
        // otherwise ends a literal at its first zero.
        QTest::newRow("short text is zero-filled")
            << terminated << QStringLiteral("ab") << QByteArray("ab\0\0\0\0\0\0", 8) << true;
        QTest::newRow("empty text clears the field") << terminated << QString() << QByteArray(8, '\0') << true;
        QTest::newRow("seven bytes leave the terminator")
            << terminated << QStringLiteral("abcdefg") << QByteArray("abcdefg\0", 8) << true;
        QTest::newRow("eight bytes lose the last for the terminator")
            << terminated << QStringLiteral("abcdefgh") << QByteArray("abcdefg\0", 8) << false;
        // 6 + 2 bytes make 8, so the last character would occupy byte 7, where the zero must
        // stand. The whole character is dropped and two zeros remain.
        QTest::newRow("two-byte character that would cover the terminator")
            << terminated << QStringLiteral("abcdef") + zhe << QByteArray("abcdef\0\0", 8) << false;
        QTest::newRow("two-byte character that just fits")
            << terminated << QStringLiteral("abcde") + zhe << QByteArray("abcde\xD0\x96\0", 8) << true;
        // Four characters take 8 bytes. A cut after seven would leave the lone lead byte D0 of the
        // fourth, so three characters (6 bytes) are kept.
        QTest::newRow("cut inside a two-byte character")
            << terminated << QString(4, zhe) << QByteArray("\xD0\x96\xD0\x96\xD0\x96\0\0", 8) << false;
        // 2 + 3 + 3 bytes make 8. The limit of seven falls after two bytes of the second euro
        // sign, so the text goes back to 5 bytes and three zeros follow.
        QTest::newRow("cut inside a three-byte character")
            << terminated << QStringLiteral("ab") + euro + euro
            << QByteArray("ab\xE2\x82\xAC\0\0\0", 8) << false;
        QTest::newRow("four-byte character after the cut")
            << terminated << QStringLiteral("abcd") + grin << QByteArray("abcd\0\0\0\0", 8) << false;

        QTest::newRow("may fill: eight bytes fill the field")
            << mayFill << QStringLiteral("abcdefgh") << QByteArray("abcdefgh") << true;
        QTest::newRow("may fill: four-byte character fills the field")
            << mayFill << QStringLiteral("abcd") + grin << QByteArray("abcd\xF0\x9F\x98\x80", 8) << true;
        QTest::newRow("may fill: longer text cut after eight bytes")
            << mayFill << QStringLiteral("abcdefghij") << QByteArray("abcdefgh") << false;
        // The text needs 9 bytes and the cut at 8 would split the last character. Byte 7 therefore
        // becomes zero even though the text is allowed to use it.
        QTest::newRow("may fill: cut before a character that does not fit")
            << mayFill << QStringLiteral("abcdefg") + zhe << QByteArray("abcdefg\0", 8) << false;
        QTest::newRow("may fill: short text is zero-filled")
            << mayFill << QStringLiteral("12") << QByteArray("12\0\0\0\0\0\0", 8) << true;
    }
    void setFixedText()
    {
        QFETCH(int, end);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QFETCH(bool, whole);
        // The field sits between guard bytes and holds an older, longer text.
        uint8_t buffer[12];
        // The 12 bytes are 2 guards, 8 of field and 2 guards. The same fill inside the field
        // exposes any byte that the zero-filling misses.
        std::memset(buffer, 0x5A, sizeof buffer);
        uint8_t *field = buffer + 2;
        QCOMPARE(records::setFixedText(field, 8, text, records::TextEnd(end)), whole);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(field), 8), expected);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer), 2), QByteArray(2, '\x5A'));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer) + 10, 2), QByteArray(2, '\x5A'));
        // What is stored always reads back as a prefix of the text.
        const QString stored = records::fixedText(field, 8);
        // A split character would decode to a replacement character and no longer match the start
        // of the text.
        QCOMPARE(text.left(stored.size()), stored);
    }

    // Without a choice a text field is zero-terminated.
    void setFixedTextTerminatesByDefault()
    {
        // The field is passed as an array, so its size of 4 comes from the type. It starts
        // uninitialised, so the call itself has to write all four bytes.
        uint8_t field[4];
        QVERIFY(!records::setFixedText(field, QStringLiteral("abcd")));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(field), 4), QByteArray("abc\0", 4));
    }

    void fixedTextStopsAtFirstZeroOrFieldEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");

        QTest::newRow("zero ends the text") << QByteArray("ab\0def\0\0", 8) << QStringLiteral("ab");
        // No zero marks the end here, so only the field size stops the read.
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
        // Bits 41 and 63 need the shift done in 64 bits; a plain int 1 could not be shifted that
        // far.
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
        // A 16-bit mask has bits 0 to 15. All of them are set, so a number wrapped back into range
        // would read as true; bit 16 must read as false.
        QVERIFY(!records::maskBit(outMask, 16));
        QCOMPARE(records::withMaskBit(outMask, 16, false), uint16_t(0xFFFF));
        QCOMPARE(records::withMaskBit(uint16_t(0), 99, true), uint16_t(0));
        // Bit 23 is 0x00800000, and clearing it turns 0xFFFFFFFF into 0xFF7FFFFF.
        QCOMPARE(records::withMaskBit(uint32_t(0xFFFFFFFF), 23, false), uint32_t(0xFF7FFFFF));
    }
};

MORVANE_TEST_MAIN(TestRecordFields)
#include "tst_recordfields.moc"
