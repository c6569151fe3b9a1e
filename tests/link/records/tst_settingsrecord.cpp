/*
 * Uses a small 256-byte record to check how settings are sealed with a version and a trailing
 * checksum, and how the 64-byte name is stored and read. Sealing comes last, since a later change
 * to the record makes its checksum wrong.
 */
#include "settingsrecord.h"
#include "testmain.h"

#include <QTest>

namespace {
#pragma pack(push, 1)
// Packing keeps end at byte 69, right after value; normal alignment would move it to 72. The tail
// shares the union and puts the version at byte 250 and the checksum at 252.
union TestRecord256
{
    struct
    {
        uint8_t name[64];
        uint32_t crc32Name;
        uint8_t value;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
#pragma pack(pop)
CHECK_SETTINGS_RECORD(TestRecord256, 256);
} // namespace

class TestSettingsRecord : public QObject
{
    Q_OBJECT
private slots:
    void sealWritesVersionAndCrcOfAllBytesBefore()
    {
        TestRecord256 rec{};
        records::sealSettings(rec);
        const auto *bytes = reinterpret_cast<const uint8_t *>(&rec);
        QCOMPARE(int(bytes[250]), 1);
        QCOMPARE(int(bytes[251]), 1);
        QByteArray expected(250, '\0');
        expected.append("\x01\x01", 2);
        const uint32_t crc = crc32(expected.constData(), 252);
        QCOMPARE(rec.crc32, crc);
        QCOMPARE(records::storedTrailingCrc(rec), crc);
        QVERIFY(records::trailingCrcOk(rec));
        rec.value = 7;
        QVERIFY(!records::trailingCrcOk(rec));
        QCOMPARE(records::settingsVersion(rec).all, uint16_t(0x0101));
    }

    void nameRoundTripAndCrc()
    {
        TestRecord256 rec{};
        rec.crc32Name = records::setName(rec.name, QStringLiteral("Склад №2"));
        QCOMPARE(records::nameText(rec.name), QStringLiteral("Склад №2"));
        QCOMPARE(rec.crc32Name, crc32(rec.name, 64));
    }

    void overlongNameKeepsWholeCharactersAndAZero()
    {
        TestRecord256 rec{};
        memset(rec.name, 0xAA, sizeof rec.name);
        // 40 two-byte characters: 80 bytes of UTF-8.
        const QString text(40, QChar(0x0416));
        records::setName(rec.name, text);
        // 63 bytes are available before the terminator. 31 characters take 62, and half a
        // character is never stored, so bytes 62 and 63 are both zero.
        QCOMPARE(records::nameText(rec.name), QString(31, QChar(0x0416)));
        QCOMPARE(int(rec.name[62]), 0);
        QCOMPARE(int(rec.name[63]), 0);
    }

    void nameWithoutZeroUsesAll64Bytes()
    {
        TestRecord256 rec{};
        memset(rec.name, 'a', sizeof rec.name);
        QCOMPARE(records::nameText(rec.name), QString(64, QLatin1Char('a')));
    }
};

MORVANE_TEST_MAIN(TestSettingsRecord)
#include "tst_settingsrecord.moc"
