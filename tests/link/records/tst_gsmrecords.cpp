/*
 * Checks two GSM records by their raw bytes: the SIM control command built by makeSimControl and
 * the flag byte of the module settings.
 */
#include "gsmrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QTest>

class TestGsmRecords : public QObject
{
    Q_OBJECT
private slots:
    void simControl_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("sim");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("puk");
        QTest::addColumn<QByteArray>("expected"); // all 26 bytes

        QTest::newRow("protection on, SIM 1")
            << int(SIMCARD_PIN_PROTECT_ENABLE) << int(GSM_SIM1) << QString() << QString()
            << QByteArray(26, '\0');
        // The literal is split after \x01 because a hex escape takes in every hex digit that
        // follows it, so \x011234 would be one character. The length of 26 is passed since the
        // bytes contain zeros.
        QTest::newRow("PIN sent for SIM 2")
            << int(SIMCARD_PIN_SEND) << int(GSM_SIM2) << "1234" << QString()
            << QByteArray("\x03\x01" "1234\0\0\0\0\0\0" "\0\0\0\0\0\0\0\0\0\0" "\0\0\0\0", 26);
        QTest::newRow("ten-digit PUK fills its field")
            << int(SIMCARD_PUK_SEND) << int(GSM_SIM1) << "87654321" << "0123456789"
            << QByteArray("\x04\x00" "87654321\0\0" "0123456789" "\0\0\0\0", 26);
        // Each code field holds ten characters and gets no terminator when full: the PIN loses its
        // eleventh digit, the PUK its last two.
        QTest::newRow("overlong codes are cut to their fields")
            << int(SIMCARD_PUK_SEND) << int(GSM_SIM2) << "12345678901" << "123456789012"
            << QByteArray("\x04\x01" "1234567890" "1234567890" "\0\0\0\0", 26);
    }
    void simControl()
    {
        QFETCH(int, command);
        QFETCH(int, sim);
        QFETCH(QString, pin);
        QFETCH(QString, puk);
        QFETCH(QByteArray, expected);
        const s_SimcardControl control =
            records::makeSimControl(e_SimcardControlCommand(command), e_NumberSIM(sim), pin, puk);
        QCOMPARE(recordtest::bytesOf(control), expected);
    }

    void moduleFlagsShareOneByte()
    {
        s_ExtMemDataGSM rec{};
        rec.sett.flags = 0x80; // bit 7 has no name
        // enableGsmModule is bit 0 and GprsEnabled bit 5. Setting or clearing one has to leave the
        // other and the unnamed bit 7 alone, so 0xA1 becomes 0xA0.
        rec.sett.flags = s_GSMSettings::enableGsmModule::set(rec.sett.flags, 1);
        rec.sett.flags = s_GSMSettings::GprsEnabled::set(rec.sett.flags, 1);
        const auto *bytes = reinterpret_cast<const uint8_t *>(&rec);
        QCOMPARE(int(bytes[480]), 0x80 | 0x20 | 0x01);
        rec.sett.flags = s_GSMSettings::enableGsmModule::set(rec.sett.flags, 0);
        QCOMPARE(int(bytes[480]), 0x80 | 0x20);
        QVERIFY(s_GSMSettings::GprsEnabled::get(rec.sett.flags));
        QVERIFY(!s_GSMSettings::reserveSIM::get(rec.sett.flags));
    }
};

MORVANE_TEST_MAIN(TestGsmRecords)
#include "tst_gsmrecords.moc"
