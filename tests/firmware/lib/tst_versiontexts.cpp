/*
 * Checks how firmware versions are turned into text and how the library's exceptions carry their
 * message. Versions come in three forms, as two bytes, as a packed header field and as a
 * QVersionNumber, and all must give the major number, a dot and a minor number of at least two
 * digits.
 */
#include "firmwarelib.h"
#include "mversionnumber.h"
#include "testmain.h"
#include "xova_exception.h"

#include <QTest>
#include <cstring>

class TestVersionTexts : public QObject
{
    Q_OBJECT
private slots:
    void versionToString_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("text");
        // The minor number is padded to two digits but never cut: 5 gives "05", while 123 stays
        // "123".
        QTest::newRow("1.5") << 1 << 5 << "1.05";
        QTest::newRow("2.10") << 2 << 10 << "2.10";
        QTest::newRow("0.0") << 0 << 0 << "0.00";
        QTest::newRow("3.123") << 3 << 123 << "3.123";
        QTest::newRow("255.255") << 255 << 255 << "255.255";
    }
    void versionToString()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, text);
        // The columns are int but the function takes bytes, so rows must stay within 0 to 255.
        QCOMPARE(Firmware::versionToString(uint8_t(major), uint8_t(minor)), text);
    }

    void versionOfAHeader()
    {
        hexHeader_t header;
        std::memset(&header, 0, sizeof header);
        // The high byte is the major number and the low byte the minor, so 0x0207 gives "2.07";
        // hwVer differs so that a mix-up would show as "9.09".
        header.swVer = 0x0207;
        header.hwVer = 0x0909;
        QCOMPARE(Firmware::versionToString(header), QStringLiteral("2.07"));
    }

    void versionNumberToString_data()
    {
        QTest::addColumn<QVersionNumber>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.3") << QVersionNumber(1, 3) << "1.03";
        QTest::newRow("2.15") << QVersionNumber(2, 15) << "2.15";
        // Missing segments count as 0, and a third segment is dropped.
        QTest::newRow("one segment") << QVersionNumber(4) << "4.00";
        QTest::newRow("1.123") << QVersionNumber(1, 123) << "1.123";
        QTest::newRow("three segments") << QVersionNumber(1, 2, 3) << "1.02";
        QTest::newRow("empty") << QVersionNumber() << "0.00";
    }
    void versionNumberToString()
    {
        QFETCH(QVersionNumber, version);
        QFETCH(QString, text);
        QCOMPARE(toString(version), text);
    }

    void exceptionsCarryTheirText()
    {
        try {
            throw not_exists_exception("file does not exists");
        } catch (const xova_exception &e) {
            QCOMPARE(e.whatHappened(), QStringLiteral("file does not exists"));
            // The text is reached through whatHappened() only; what() keeps the default of
            // std::exception.
            QCOMPARE(QByteArray(e.what()), QByteArray(std::exception().what()));
        }
        // A char text is read as Latin-1, where the byte E9 is é; a QString text keeps characters
        // that Latin-1 lacks.
        const xova_exception latin1("caf\xE9");
        QCOMPARE(latin1.whatHappened(), QString::fromUtf8("café"));
        const bad_format_exception fromText(QStringLiteral("CRC Check error for firmware: Ω"));
        QCOMPARE(fromText.whatHappened(), QStringLiteral("CRC Check error for firmware: Ω"));
    }
};

MORVANE_TEST_GUILESS_MAIN(TestVersionTexts)
#include "tst_versiontexts.moc"
