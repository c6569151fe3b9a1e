/*
 * Drives a GSMSettings object through a fake panel session and checks both its state and what it
 * sends. Each test builds its object on the session of a fresh SettingsFixture, feeds it a binary
 * record, setter calls or a JSON section, and then reads the getters, the messages in sent() and
 * the captured log. Session state decides whether reading JSON also sends a record: viewing mode
 * and missing write access both suppress it. Those switches must therefore be set before fromJSON
 * is called.
 */
#include "gsmsettings.h"
#include "recordfields.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// The GSM and SIM card settings: the record from the panel, written back
// sealed, the SIM texts and the "GSM" section. None of the texts, which hold
// PINs and passwords, may reach the log.
class TestGSMSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

    // Builds one element of the SIM array with all five keys present. Passing {} gives an empty
    // text under its key, which is not the same case as a missing key.
    static QJsonObject sim(const QString &pin, const QString &apn, const QString &user, const QString &password,
                           const QString &ussd)
    {
        return {{QStringLiteral("PIN"), pin},
                {QStringLiteral("APN"), apn},
                {QStringLiteral("Username"), user},
                {QStringLiteral("Password"), password},
                {QStringLiteral("USSDRequest"), ussd}};
    }

private slots:
    // Qt Test calls this before every test function and every data row, so sent() and the log
    // start fresh each time. The settings objects are locals of the tests and are gone before
    // cleanup() destroys the session they use.
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void nameAndStart()
    {
        GSMSettings gsm(f->session());
        QCOMPARE(gsm.name(), QStringLiteral("GSM"));
        // The version must be there before any record has been received.
        QCOMPARE(records::settingsVersion(gsm.record()).all, uint16_t(0x0101));
    }

    void panelRecordReplacesHeldOne()
    {
        GSMSettings gsm(f->session());
        QSignalSpy updated(&gsm, &GSMSettings::settingsUpdated);
        const s_ExtMemDataGSM first = patterned<s_ExtMemDataGSM>(1);
        f->receive(_MenuConfigReadGSMSettings, 0, first);
        QVERIFY(sameBytes(gsm.record(), first));
        const s_ExtMemDataGSM second = patterned<s_ExtMemDataGSM>(2);
        f->receive(_MenuConfigReadGSMSettings, 0, second);
        QVERIFY(sameBytes(gsm.record(), second));
        // A record whose checksum fails arrives zeroed and is taken so.
        s_ExtMemDataGSM broken = patterned<s_ExtMemDataGSM>(3);
        // Flips one bit of the stored checksum and leaves the data alone, so only the CRC check
        // can tell this record from a good one.
        broken.crc32 ^= 1;
        f->receive(_MenuConfigReadGSMSettings, 0, broken);
        QVERIFY(sameBytes(gsm.record(), zeroed<s_ExtMemDataGSM>()));
        // The zeroed record is announced like the two good ones, which makes three signals.
        QCOMPARE(updated.count(), 3);
    }

    // Reserved bits and bytes cleared, version 1/1, the CRC-32 of 1020 bytes,
    // operation 120; bit 7 of the flags and the unnamed bytes as received.
    void sendToDevice()
    {
        GSMSettings gsm(f->session());
        s_ExtMemDataGSM received = patterned<s_ExtMemDataGSM>(0x81);
        // All bits are set so that each bit cleared on sending shows up: 0xFF without 0x08 and
        // 0x40 is 0xB7.
        received.sett.flags = 0xFF;
        received.sett.reserved4 = 0x5A;
        // The two edits above change bytes the checksum covers, so the record is sealed again
        // before use.
        received = sealed(received);
        gsm.settings(received);
        gsm.sendToDevice();
        QCOMPARE(f->sent().size(), 1);
        const SentMessage m = f->sent().first();
        QCOMPARE(m.operation, int(_MenuConfigWriteGSMSettings));
        QCOMPARE(m.index, 0);
        // 1020 bytes under the checksum and 4 bytes of CRC-32.
        QCOMPARE(m.payload.size(), 1024);
        const s_ExtMemDataGSM sent = m.record<s_ExtMemDataGSM>();
        QVERIFY(isSealed(sent));
        QCOMPARE(int(sent.sett.flags), 0xB7); // bits 3 and 6 cleared
        QCOMPARE(sent.sett.reserved4, uint8_t(0));
        QCOMPARE(sent.sett.reserved1, uint16_t(0));
        QCOMPARE(sent.sett.reserved, uint64_t(0));
        QCOMPARE(sent.end, 0u);
        // Despite its name, reserved5 is not cleared; it must go back to the panel as it came.
        QVERIFY(std::memcmp(sent.sett.reserved5, received.sett.reserved5, sizeof sent.sett.reserved5) == 0);
        // Compares 1018 - 516 = 502 bytes, so data this program has no names for survives a read
        // and write back.
        QVERIFY(std::memcmp(sent.not_use_me + 516, received.not_use_me + 516, 1018 - 516) == 0);
    }

    void resetAsksThePanel()
    {
        GSMSettings gsm(f->session());
        gsm.resetSettings();
        // The request goes out alone: no settings record is written along with it.
        QCOMPARE(f->sent().size(), 1);
        QCOMPARE(f->sent().first().operation, int(_MenuConfigRestoreDefaultSettings));
        QCOMPARE(f->sent().first().index, int(dsr_DefaultGSMSettings));
    }

    // A text is stored with its zero byte when both fit, never cut.
    void stringToArray_data()
    {
        QTest::addColumn<QString>("text");
        // The limit is the size of the field and includes the zero byte, so a limit of 10 holds at
        // most 9 bytes of text.
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("stored");
        QTest::newRow("9-digit PIN") << QStringLiteral("123456789") << 10 << true;
        QTest::newRow("10-digit PIN") << QStringLiteral("1234567890") << 10 << false;
        QTest::newRow("50-byte APN") << QString(50, QLatin1Char('a')) << 51 << true;
        QTest::newRow("51-byte APN") << QString(51, QLatin1Char('a')) << 51 << false;
        // The length counts in UTF-8 bytes, not characters. U+2116 takes 3 bytes, so the text has
        // 48 + 3 = 51 bytes and needs 52 with its zero, although it is only 49 characters long.
        QTest::newRow("48 letters and a 3-byte sign") << QString(48, QLatin1Char('p')) + QChar(0x2116) << 51 << false;
        // An empty text is valid and writes just the zero byte, which is how a field is cleared.
        QTest::newRow("empty") << QString() << 10 << true;
    }
    void stringToArray()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(bool, stored);
        // The buffer is longer than the largest limit in the table, so a write past the limit
        // would change an 'x' and be noticed.
        QByteArray field(64, 'x');
        const QByteArray before = field;
        // The leading :: is needed because this test slot has the same name and would hide the
        // free function.
        QCOMPARE(::stringToArray(text, reinterpret_cast<unsigned char *>(field.data()), limit), stored);
        if (!stored) {
            // A refused text must leave the whole buffer alone, with no partial copy.
            QCOMPARE(field, before);
            return;
        }
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(field.left(utf8.size()), utf8);
        QCOMPARE(field.at(utf8.size()), '\0');
        // The bytes behind the zero are not touched.
        QCOMPARE(field.mid(utf8.size() + 1), before.mid(utf8.size() + 1));
    }

    void simTexts()
    {
        GSMSettings gsm(f->session());
        QVERIFY(gsm.setSim1Pin(QStringLiteral("1234")));
        // Ten digits need 11 bytes with the zero. The refusal keeps the PIN stored just before, as
        // the next line checks.
        QVERIFY(!gsm.setSim1Pin(QStringLiteral("1234567890")));
        QCOMPARE(gsm.sim1Pin(), QStringLiteral("1234"));
        QVERIFY(gsm.setSim2Apn(QStringLiteral("abcdef")));
        QVERIFY(gsm.setSim2Apn(QStringLiteral("ab")));
        QCOMPARE(gsm.sim2Apn(), QStringLiteral("ab"));
        // Writing "ab" over "abcdef" replaces only the first three bytes, so "def" stays in the
        // record behind the zero. Code that reads these fields must stop at the first zero.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(gsm.record().sett.sim[1].APN), 7),
                 QByteArray("ab\0def\0", 7));
        // 31 characters and the zero fill the 32-byte limit; one more character is refused.
        QVERIFY(gsm.setSim2UssdBalanceRequest(QString(31, QLatin1Char('#'))));
        QVERIFY(!gsm.setSim2UssdBalanceRequest(QString(32, QLatin1Char('#'))));
    }

    void jsonRoundTrip_data() { addViewingRows(); }
    void jsonRoundTrip()
    {
        QFETCH(bool, viewing);
        GSMSettings source(f->session());
        source.enable(true);
        source.enableGRPS(true);
        source.setEnableTransmit(true);
        source.setBalanceNotificationThreshold(-5);
        source.setSim1Pin(QStringLiteral("0000"));
        source.setSim1Apn(QStringLiteral("internet.operator"));
        source.setSim1Username(QStringLiteral("gdata"));
        source.setSim1Password(QStringLiteral("пароль"));
        source.setSim1UssdBalanceRequest(QStringLiteral("*100#"));
        source.setSim2Apn(QStringLiteral("apn2"));
        const QJsonValue json = source.toJSON();
        // The threshold is signed and must not turn into a large positive number in JSON.
        QCOMPARE(json[QStringLiteral("BalanceBelow")].toInt(), -5);
        QCOMPARE(json[QStringLiteral("sim")].toArray().size(), 2);

        // The mode is switched after the export, so it affects only the reading into the copy.
        f->session()->setViewingMode(viewing);
        GSMSettings copy(f->session());
        QSignalSpy updated(&copy, &GSMSettings::settingsUpdated);
        QVERIFY(copy.fromJSON(json, ConfigVersion::V200));
        QCOMPARE(jsonText(copy.toJSON()), jsonText(json));
        // One signal for the whole section, not one for each field read.
        QCOMPARE(updated.count(), 1);
        // Counts everything sent since init(), so it also shows that the setters of the source
        // object sent nothing.
        QCOMPARE(f->sent().size(), viewing ? 0 : 1);
        if (!viewing) {
            QCOMPARE(f->sent().first().operation, int(_MenuConfigWriteGSMSettings));
            QVERIFY(isSealed(f->sent().first().record<s_ExtMemDataGSM>()));
        }
        // Nothing of the SIM cards reached the log.
        for (const QString &line : f->log.lines())
            QVERIFY2(!line.contains(QStringLiteral("0000")) && !line.contains(QStringLiteral("пароль")),
                     qPrintable(line));
    }

    // The expected values are to be read against the start state set in readSection(): flags on,
    // balance 7, PINs "old1" and "old2". In the 2.0 rows a missing module key keeps the old value,
    // while missing GprsEnabled, reserveSIM or BalanceBelow become false or 0.
    void readSection_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("module");
        QTest::addColumn<bool>("gprs");
        QTest::addColumn<bool>("reserveSim");
        QTest::addColumn<int>("balance");
        QTest::addColumn<QString>("sim1Pin");
        QTest::addColumn<QString>("sim2Pin");
        // The threshold is held in 16 signed bits, so 40000 wraps to 40000 - 65536 = -25536. With
        // one SIM element instead of two the whole array is passed over, and PIN "1" is not
        // stored.
        QTest::newRow("2.0: one SIM element changes no SIM card; missing module kept; true sets a flag")
            << QJsonObject{{QStringLiteral("sim"), QJsonArray{sim(QStringLiteral("1"), {}, {}, {}, {})}},
                           {QStringLiteral("GprsEnabled"), true},
                           {QStringLiteral("BalanceBelow"), 40000}}
            << int(ConfigVersion::V200) << true << true << false << -25536 << QStringLiteral("old1")
            << QStringLiteral("old2");
        // The module flag proves that false is a real value here: a missing key would have kept it
        // on.
        QTest::newRow("2.0: false and a text clear flags")
            << QJsonObject{{QStringLiteral("enableGsmModule"), false},
                           {QStringLiteral("GprsEnabled"), false},
                           {QStringLiteral("reserveSIM"), QStringLiteral("1")}}
            << int(ConfigVersion::V200) << false << false << false << 0 << QStringLiteral("old1")
            << QStringLiteral("old2");
        // Numbers act as flags: 0 clears, and any of 1 and 2 sets. The second SIM element has no
        // PIN key, so "old2" becomes empty.
        QTest::newRow("2.0: a missing PIN clears it")
            << QJsonObject{{QStringLiteral("enableGsmModule"), 0},
                           {QStringLiteral("sim"),
                            QJsonArray{sim(QStringLiteral("11"), {}, {}, {}, {}), QJsonObject{{QStringLiteral("APN"), 1}}}},
                           {QStringLiteral("GprsEnabled"), 1},
                           {QStringLiteral("reserveSIM"), 2}}
            << int(ConfigVersion::V200) << false << true << true << 0 << QStringLiteral("11") << QString();
        // The refusal concerns that one text: SIM 1 keeps "old1" while the PIN of SIM 2 is still
        // read.
        QTest::newRow("2.0: a PIN too long is refused")
            << QJsonObject{{QStringLiteral("sim"), QJsonArray{sim(QStringLiteral("12345678901"), {}, {}, {}, {}),
                                                              sim(QStringLiteral("2"), {}, {}, {}, {})}}}
            << int(ConfigVersion::V200) << true << false << false << 0 << QStringLiteral("old1") << QStringLiteral("2");
        // Here the number 1 under UseReserveSim clears the flag, the opposite of what it does in a
        // 2.0 section.
        QTest::newRow("1.02: booleans and other keys; a number is no boolean")
            << QJsonObject{{QStringLiteral("Enable"), false},
                           {QStringLiteral("GPRS"), true},
                           {QStringLiteral("UseReserveSim"), 1},
                           {QStringLiteral("SIM"), QJsonArray{sim(QStringLiteral("5"), {}, {}, {}, {}),
                                                              sim(QStringLiteral("6"), {}, {}, {}, {})}}}
            << int(ConfigVersion::V102) << false << true << false << 0 << QStringLiteral("5") << QStringLiteral("6");
        // The balance of 7 and the reserve flag show that nothing was touched, since a 2.0 reading
        // would have reset both. fromJSON still returns true.
        QTest::newRow("unknown generation: nothing") << QJsonObject{{QStringLiteral("GprsEnabled"), 1}}
                                                     << int(ConfigVersion::UNKNOWN) << true << true << true << 7
                                                     << QStringLiteral("old1") << QStringLiteral("old2");
    }
    void readSection()
    {
        QFETCH(QJsonObject, json);
        QFETCH(int, version);
        QFETCH(bool, module);
        QFETCH(bool, gprs);
        QFETCH(bool, reserveSim);
        QFETCH(int, balance);
        QFETCH(QString, sim1Pin);
        QFETCH(QString, sim2Pin);
        // Viewing mode keeps the reading from sending a record; only the resulting state matters
        // here.
        f->session()->setViewingMode(true);
        GSMSettings gsm(f->session());
        gsm.enable(true);
        gsm.enableGRPS(true);
        gsm.setUseReserveSim(true);
        gsm.setBalanceNotificationThreshold(7);
        gsm.setSim1Pin(QStringLiteral("old1"));
        gsm.setSim2Pin(QStringLiteral("old2"));
        QVERIFY(gsm.fromJSON(json, ConfigVersion(version)));
        QCOMPARE(gsm.enabled(), module);
        QCOMPARE(gsm.gprsEnabled(), gprs);
        QCOMPARE(gsm.useReserveSim(), reserveSim);
        QCOMPARE(int(gsm.balanceNotificationThreshold()), balance);
        QCOMPARE(gsm.sim1Pin(), sim1Pin);
        QCOMPARE(gsm.sim2Pin(), sim2Pin);
    }

    // Texts too long for their fields are refused whole and reported by
    // field name, never by their text.
    void refusedTextsAreReported()
    {
        f->session()->setViewingMode(true);
        GSMSettings gsm(f->session());
        gsm.setSim2Password(QStringLiteral("kept"));
        QSignalSpy refused(&gsm, &GSMSettings::textsRefused);
        // 6 letters, a 3-byte sign and 45 letters make 54 bytes in UTF-8.
        const QString longPassword = QStringLiteral("secret№") + QString(45, QLatin1Char('x'));
        QVERIFY(gsm.fromJSON(QJsonObject{{QStringLiteral("sim"),
                                          QJsonArray{sim(QStringLiteral("1234"), {}, {}, {}, {}),
                                                     sim({}, {}, {}, longPassword, QString(32, QLatin1Char('#')))}}},
                             ConfigVersion::V200));
        // Both refusals arrive in a single signal, and fromJSON has still returned true. The names
        // count SIM cards from 1, so array element 1 is "SIM 2".
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().first().toStringList(),
                 QStringList({QStringLiteral("SIM 2 Password"), QStringLiteral("SIM 2 USSDRequest")}));
        QCOMPARE(gsm.sim2Password(), QStringLiteral("kept"));
        QCOMPARE(gsm.sim1Pin(), QStringLiteral("1234"));
        QVERIFY(f->log.containsPart(QStringLiteral("SIM 2 Password")));
        QVERIFY(!f->log.containsPart(QStringLiteral("secret")));
        // An accepted PIN must stay out of the log just as a refused password does.
        QVERIFY(!f->log.containsPart(QStringLiteral("1234")));
    }

    // A section read outside viewing mode goes to the panel only when the
    // user may change its settings.
    void readingIntoThePanelNeedsWriteAccess_data()
    {
        QTest::addColumn<bool>("mayWrite");
        QTest::newRow("may write") << true;
        QTest::newRow("may not write") << false;
    }
    void readingIntoThePanelNeedsWriteAccess()
    {
        QFETCH(bool, mayWrite);
        // The access source is a callback, and the lambda copies mayWrite so that it does not
        // depend on this local variable.
        f->session()->setWriteAccessSource([mayWrite] { return mayWrite; });
        GSMSettings gsm(f->session());
        f->clearSent();
        QVERIFY(gsm.fromJSON(QJsonObject{{QStringLiteral("GprsEnabled"), 1}}, ConfigVersion::V200));
        // Without write access the section is still taken into the held record; only the sending
        // is left out.
        QVERIFY(gsm.gprsEnabled());
        QCOMPARE(f->sent().size(), mayWrite ? 1 : 0);
        if (mayWrite)
            QCOMPARE(f->sent().first().operation, int(_MenuConfigWriteGSMSettings));
    }

    // A PIN the panel confirmed is stored and the record saved at once.
    void confirmedPinIsStoredAndSent()
    {
        GSMSettings gsm(f->session());
        gsm.setSim1Pin(QStringLiteral("1111"));
        f->clearSent();
        // The SIM index counts from 0, so 1 stores the PIN of SIM 2 and must leave SIM 1 alone.
        QVERIFY(gsm.storeConfirmedPin(1, QStringLiteral("98765")));
        QCOMPARE(gsm.sim2Pin(), QStringLiteral("98765"));
        QCOMPARE(gsm.sim1Pin(), QStringLiteral("1111"));
        QCOMPARE(f->sent().size(), 1);
        const auto record = f->sent().first().record<s_ExtMemDataGSM>();
        QCOMPARE(records::fixedText(record.sett.sim[1].PIN), QStringLiteral("98765"));
        QVERIFY(records::trailingCrcOk(record));
        // Index 2 is past the last card, and the ten digits in the next call do not fit the field.
        // Both calls must return false and send nothing, so the count stays at 1.
        QVERIFY(!gsm.storeConfirmedPin(2, QStringLiteral("1234")));
        QVERIFY(!gsm.storeConfirmedPin(0, QStringLiteral("1234567890")));
        QCOMPARE(f->sent().size(), 1);
        QVERIFY(!f->log.containsPart(QStringLiteral("98765")));
    }

    void simControlAnswersArePassedOn()
    {
        GSMSettings gsm(f->session());
        int answers = 0;
        uint8_t event = 0;
        connect(&gsm, &GSMSettings::simPinStatusUpdated, this, [&](const s_SimcardStatus &s) {
            ++answers;
            event = s.event;
        });
        s_SimcardStatus status = zeroed<s_SimcardStatus>();
        status.event = EVENT_SIMCARD_PIN_SUCCESS;
        // The signal is emitted directly on the protocol object, and the answer is expected by the
        // time emit returns.
        emit f->protocol()->simControlStatus(status);
        QCOMPARE(answers, 1);
        QCOMPARE(int(event), int(EVENT_SIMCARD_PIN_SUCCESS));
    }
};

// The test class with its Q_OBJECT lives in this source file, so the moc output has to be included
// after it.
MORVANE_TEST_GUILESS_MAIN(TestGSMSettings)
#include "tst_gsmsettings.moc"
