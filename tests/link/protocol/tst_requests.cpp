// The byte images of the requests the protocol sends.

#include "protocoltesthelpers.h"
#include "testmain.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>

using Request = std::function<void(Protocol &)>;
Q_DECLARE_METATYPE(Request)

namespace {

// Debug output is switched off in test runs; this turns it on for the
// default category and keeps every line written while it lives.
class DebugOutputCapture
{
public:
    DebugOutputCapture()
    {
        s_lines = &m_lines;
        s_previousFilter = QLoggingCategory::installFilter(&DebugOutputCapture::filter);
        m_previousHandler = qInstallMessageHandler(&DebugOutputCapture::handler);
    }
    ~DebugOutputCapture()
    {
        qInstallMessageHandler(m_previousHandler);
        QLoggingCategory::installFilter(s_previousFilter);
        s_lines = nullptr;
    }
    QStringList lines() const { return m_lines; }

private:
    static void filter(QLoggingCategory *category)
    {
        if (s_previousFilter)
            s_previousFilter(category);
        if (qstrcmp(category->categoryName(), "default") == 0)
            category->setEnabled(QtDebugMsg, true);
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        if (s_lines)
            s_lines->append(text);
    }

    static QStringList *s_lines;
    static QLoggingCategory::CategoryFilter s_previousFilter;
    QStringList m_lines;
    QtMessageHandler m_previousHandler = nullptr;
};
QStringList *DebugOutputCapture::s_lines = nullptr;
QLoggingCategory::CategoryFilter DebugOutputCapture::s_previousFilter = nullptr;

} // namespace

class TestRequests : public QObject
{
    Q_OBJECT
private slots:
    void byteImage_data();
    void byteImage();
    void recordWrites_data();
    void recordWrites();
    void testSms_data();
    void testSms();
    void loginRecord();
    void loginNameIsCutAt64Bytes();
    void forgottenPassword();
    void noSecretInAnyLogOrOutput();
    void partitionBeyondTheMaskIsRefused();
    void radioTestShowsItsStatus();
    void rebootGuardIsASetting();
    void stopUpdateWithoutInterface();
    void recordSizesAreListedOnce();
};

void TestRequests::byteImage_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("readJournalTail") << Request([](Protocol &p) { p.readJournalTail(); }) << hex("350000");
    QTest::newRow("readSensorFullData(300)") << Request([](Protocol &p) { p.readSensorFullData(300); })
                                             << hex("112c01");
    QTest::newRow("lockPartition(3)") << Request([](Protocol &p) { p.lockPartition(3); }) << hex("51000008000000");
    QTest::newRow("unlockPartition(16)") << Request([](Protocol &p) { p.unlockPartition(16); })
                                         << hex("52000000000100");
    QTest::newRow("lockPartition(31)") << Request([](Protocol &p) { p.lockPartition(31); }) << hex("51000000000080");
    QTest::newRow("takeOnPartition(true)") << Request([](Protocol &p) { p.takeOnPartition(true, 0x00020005); })
                                           << hex("51000005000200");
    QTest::newRow("takeOnPartition(false)") << Request([](Protocol &p) { p.takeOnPartition(false, 0x80000001); })
                                            << hex("52000001000080");
    QTest::newRow("resetSettings(part, 4)")
        << Request([](Protocol &p) { p.resetSettings(dsr_DefaultPartXSettings, 4); }) << hex("0209000400");
    QTest::newRow("resetSettings(gsm)") << Request([](Protocol &p) { p.resetSettings(dsr_DefaultGSMSettings); })
                                        << hex("020800");
    QTest::newRow("factoryReset") << Request([](Protocol &p) { p.factoryReset(); }) << hex("020000");
    QTest::newRow("updateSensor(5)") << Request([](Protocol &p) { p.updateSensor(5); }) << hex("c009000500");
    QTest::newRow("updateCore") << Request([](Protocol &p) { p.updateCore(); }) << hex("c00400");
    QTest::newRow("updateBootLoader") << Request([](Protocol &p) { p.updateBootLoader(); }) << hex("c00600");
    QTest::newRow("updateRadio") << Request([](Protocol &p) { p.updateRadio(); }) << hex("c00800");
    QTest::newRow("updateWeb") << Request([](Protocol &p) { p.updateWeb(hex("0a0b0c")); }) << hex("c016000a0b0c");
    QTest::newRow("stopSensorUpdate") << Request([](Protocol &p) { p.stopSensorUpdate(); }) << hex("c10000");
    QTest::newRow("eraseFlash(21)") << Request([](Protocol &p) { p.eraseFlash(21); }) << hex("c21500");
    QTest::newRow("writeFirmware(3, image)")
        << Request([](Protocol &p) { p.writeFirmware(3, QByteArrayLiteral("abc")); }) << hex("bf0300616263");
    QTest::newRow("writeFirmware(20, empty)") << Request([](Protocol &p) { p.writeFirmware(20, QByteArray()); })
                                              << hex("bf1400");
    QTest::newRow("enableConfig(false)") << Request([](Protocol &p) { p.enableConfig(false); }) << hex("b40000");
    QTest::newRow("enableConfig(true)") << Request([](Protocol &p) { p.enableConfig(true); }) << hex("b40100");
    QTest::newRow("enableIButtonAdding(true)") << Request([](Protocol &p) { p.enableIButtonAdding(true); })
                                               << hex("b50100");
    QTest::newRow("readFirmwareVersion(16)") << Request([](Protocol &p) { p.readFirmwareVersion(16); })
                                             << hex("341000");
    QTest::newRow("readFirmwareVersion(15, 255)") << Request([](Protocol &p) { p.readFirmwareVersion(15, 255); })
                                                  << hex("340f00ff00");
    QTest::newRow("setRetranslatorForSensor(7, 254)")
        << Request([](Protocol &p) { p.setRetranslatorForSensor(7, 254); }) << hex("530700fe00");
    QTest::newRow("balanceRequest(1)") << Request([](Protocol &p) { p.balanceRequest(1); }) << hex("150100");
    QTest::newRow("readDebugJournal(0x0102)") << Request([](Protocol &p) { p.readDebugJournal(0x0102); })
                                              << hex("040201");
    QTest::newRow("readWirelessStatus") << Request([](Protocol &p) { p.readWirelessStatus(); }) << hex("0d0000");
    QTest::newRow("readDateTime") << Request([](Protocol &p) { p.readDateTime(); }) << hex("100000");
    QTest::newRow("readGSMStatus") << Request([](Protocol &p) { p.readGSMStatus(); }) << hex("140000");
    QTest::newRow("readAllSettings") << Request([](Protocol &p) { p.readAllSettings(); }) << hex("230000");
    QTest::newRow("readJournal(9)") << Request([](Protocol &p) { p.readJournal(9); }) << hex("320900");
    QTest::newRow("readJournalFromIndex(0x1234)") << Request([](Protocol &p) { p.readJournalFromIndex(0x1234); })
                                                  << hex("363412");
    QTest::newRow("setPartitionForNewSensors(3)") << Request([](Protocol &p) { p.setPartitionForNewSensors(3); })
                                                  << hex("7d0300");
    QTest::newRow("deleteIButton(2)") << Request([](Protocol &p) { p.deleteIButton(2); }) << hex("960200");
    QTest::newRow("deleteSensor(99)") << Request([](Protocol &p) { p.deleteSensor(99); }) << hex("976300");
    QTest::newRow("deleteUser(1)") << Request([](Protocol &p) { p.deleteUser(1); }) << hex("980100");
    QTest::newRow("clearJournal") << Request([](Protocol &p) { p.clearJournal(); }) << hex("aa0000");
    QTest::newRow("clearDebugJournal") << Request([](Protocol &p) { p.clearDebugJournal(); }) << hex("ab0000");
    QTest::newRow("resetTranslations") << Request([](Protocol &p) { p.resetTranslations(); }) << hex("ac0000");
    QTest::newRow("logout") << Request([](Protocol &p) { p.logout(); }) << hex("050000");
    QTest::newRow("rssiTestStart(noise, 255, start)")
        << Request([](Protocol &p) { p.rssiTestStart(TISKA_NOISE_MEASURING, 255, true); }) << hex("ccff000201");
    QTest::newRow("rssiTestStart(short, 4, stop)")
        << Request([](Protocol &p) { p.rssiTestStart(TISKA_SHORT_TEST, 4, false); }) << hex("cc04000000");
    QTest::newRow("writeDateTime") << Request([](Protocol &p) {
        u_DateSTM32F4xx date;
        date.Date32 = 0x04241503;
        u_TimeSTM32F4xx time;
        time.Time32 = 0x00123456;
        p.writeDateTime(date, time);
    }) << hex("6400000315240456341200");

    // The general senders.
    QTest::newRow("sendToDevice(op)") << Request([](Protocol &p) { p.sendToDevice(_SendRequestExtendLogout); })
                                      << hex("500000");
    QTest::newRow("sendToDevice(op, index)")
        << Request([](Protocol &p) { p.sendToDevice(_MenuDataReadGSMDataSimCard, 1); }) << hex("160100");
    QTest::newRow("sendToDevice(op, index, parameter)") << Request([](Protocol &p) {
        p.sendToDevice(_MenuConfigRestoreDefaultSettings, 9, static_cast<unsigned short>(0x0304));
    }) << hex("0209000403");
    QTest::newRow("sendToDevice(op, data, size)") << Request([](Protocol &p) {
        const unsigned char data[] = {1, 2, 3};
        p.sendToDevice(_MenuConfigWriteWireless, data, 3);
    }) << hex("760000010203");
    QTest::newRow("sendToDevice(op, index, data, size)") << Request([](Protocol &p) {
        const unsigned char data[] = {0xAA, 0xBB};
        p.sendToDevice(_MenuConfigSetTemvoCounter, 5, data, 2);
    }) << hex("d70500aabb");
    QTest::newRow("sendToDevice with no data") << Request([](Protocol &p) {
        p.sendToDevice(_MenuConfigBrovaControl, 5, nullptr, 8);
    }) << hex("d90500");
    QTest::newRow("sendToDevice with a negative size") << Request([](Protocol &p) {
        const unsigned char data[] = {1};
        p.sendToDevice(_MenuConfigBrovaControl, 5, data, -1);
    }) << hex("d90500");
}

void TestRequests::byteImage()
{
    QFETCH(Request, request);
    QFETCH(QByteArray, expected);
    ProtocolHarness h;
    request(h.protocol);
    QCOMPARE(h.sent.size(), 1);
    QCOMPARE(h.sent.first().toHex(' '), expected.toHex(' '));
}

void TestRequests::recordWrites_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray sensor = pattern(512, 3);
    QTest::newRow("writeSensorData(7)") << Request([sensor](Protocol &p) {
        p.writeSensorData(7, recordFrom<s_ExtMemDataSensor>(sensor));
    }) << hex("6e0700") + sensor;
    const QByteArray partition = pattern(512, 5);
    QTest::newRow("writePartitionData(2)") << Request([partition](Protocol &p) {
        p.writePartitionData(2, recordFrom<s_ExtMemDataPartition>(partition));
    }) << hex("6f0200") + partition;
    const QByteArray output = pattern(1024, 7);
    QTest::newRow("writeOutputData(1)") << Request([output](Protocol &p) {
        p.writeOutputData(1, recordFrom<s_ExtMemDataOutput>(output));
    }) << hex("700100") + output;
    const QByteArray key = pattern(256, 9);
    QTest::newRow("writeIButtonData(63)") << Request([key](Protocol &p) {
        p.writeIButtonData(63, recordFrom<s_ExtMemDataIButton>(key));
    }) << hex("713f00") + key;
    const QByteArray device = pattern(256, 11);
    QTest::newRow("writeDeviceData") << Request([device](Protocol &p) {
        p.writeDeviceData(recordFrom<s_ExtMemDataDevice>(device));
    }) << hex("750000") + device;
    const QByteArray loop = pattern(256, 13);
    QTest::newRow("writeLoopData") << Request([loop](Protocol &p) {
        p.writeLoopData(recordFrom<s_ExtMemDataLoop>(loop));
    }) << hex("770000") + loop;
    const QByteArray debug = pattern(256, 15);
    QTest::newRow("writeDebugData") << Request([debug](Protocol &p) {
        p.writeDebugData(recordFrom<s_ExtMemDataDebug>(debug));
    }) << hex("800000") + debug;
    const QByteArray user = pattern(512, 17);
    QTest::newRow("writeUserSettings(2, from file)") << Request([user](Protocol &p) {
        p.writeUserSettings(2, recordFrom<s_ExtMemDataUser>(user), true);
    }) << hex("790200") + user + hex("0100000000000000");
    QTest::newRow("writeUserSettings(2, not from file)") << Request([user](Protocol &p) {
        p.writeUserSettings(2, recordFrom<s_ExtMemDataUser>(user), false);
    }) << hex("790200") + user + zeros(8);
    const QByteArray direction = pattern(1536, 19);
    QTest::newRow("writeDirection(3, from file)") << Request([direction](Protocol &p) {
        p.writeDirection(3, recordFrom<s_ExtMemDataGSMDirection>(direction), true);
    }) << hex("7c0300") + direction + hex("0100000000000000");
    const QByteArray sim = pattern(26, 21);
    QTest::newRow("sendSimControl") << Request([sim](Protocol &p) {
        p.sendSimControl(recordFrom<s_SimcardControl>(sim));
    }) << hex("d40000") + sim;
}

void TestRequests::recordWrites()
{
    QFETCH(Request, request);
    QFETCH(QByteArray, expected);
    ProtocolHarness h;
    request(h.protocol);
    QCOMPARE(h.sent.size(), 1);
    QCOMPARE(h.sent.first().size(), expected.size());
    QCOMPARE(h.sent.first(), expected);
}

void TestRequests::testSms_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("12-character number") << QStringLiteral("+79123456789") << QStringLiteral("Test")
                                         << hex("c90000") + QByteArrayLiteral("+79123456789") + zeros(4)
                                                + QByteArrayLiteral("Test") + zeros(1);
    QTest::newRow("15-character number keeps 14")
        << QStringLiteral("123456789012345") << QStringLiteral("Hi")
        << hex("c90000") + QByteArrayLiteral("12345678901234") + zeros(2) + QByteArrayLiteral("Hi") + zeros(1);
    QTest::newRow("UTF-8 text") << QStringLiteral("112") << QStringLiteral("Тест")
                                << hex("c90000") + QByteArrayLiteral("112") + zeros(13)
                                       + QStringLiteral("Тест").toUtf8() + zeros(1);
    QTest::newRow("empty") << QString() << QString() << hex("c90000") + zeros(17);
}

void TestRequests::testSms()
{
    QFETCH(QString, number);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    ProtocolHarness h;
    h.protocol.sendTestSMS(number, text);
    QCOMPARE(h.sent.size(), 1);
    QCOMPARE(h.sent.first().toHex(' '), expected.toHex(' '));
    // The text always begins at byte 19.
    QCOMPARE(h.sent.first().mid(19, text.toUtf8().size()), text.toUtf8());
}

void TestRequests::loginRecord()
{
    ProtocolHarness h;
    h.protocol.login(QStringLiteral("admin"), QStringLiteral("pässword"));
    QCOMPARE(h.sent.size(), 1);
    const QByteArray m = h.sent.first();
    QCOMPARE(m.size(), 3 + 136);
    QCOMPARE(m.left(3), hex("010000"));
    QCOMPARE(m.mid(3, 64), QByteArrayLiteral("admin") + zeros(59));
    const QByteArray password = QStringLiteral("pässword").toUtf8();
    QCOMPARE(m.mid(3 + 64, 64), password + zeros(64 - password.size()));
    QCOMPARE(m.mid(3 + 128), zeros(8)); // remindPasswordFlag 0, reserved
}

void TestRequests::loginNameIsCutAt64Bytes()
{
    ProtocolHarness h;
    const QString name(70, QLatin1Char('n'));
    h.protocol.login(name, QStringLiteral("pw"));
    const QByteArray m = h.sent.first();
    QCOMPARE(m.mid(3, 64), QByteArray(64, 'n'));
    QCOMPARE(m.mid(3 + 64, 64), QByteArrayLiteral("pw") + zeros(62));
}

void TestRequests::forgottenPassword()
{
    ProtocolHarness h;
    h.protocol.forgotPassword(QStringLiteral("admin"));
    const QByteArray m = h.sent.first();
    QCOMPARE(m.size(), 3 + 136);
    QCOMPARE(m.left(3), hex("010000"));
    QCOMPARE(m.mid(3, 64), QByteArrayLiteral("admin") + zeros(59));
    QCOMPARE(m.mid(3 + 64, 64), zeros(64));
    QCOMPARE(int(m.at(3 + 128)), 1);
}

// Neither the program log nor the debug output ever shows a password, a PIN
// or a key: not when logging in, not when the panel sends records that carry
// them.
void TestRequests::noSecretInAnyLogOrOutput()
{
    ProtocolHarness h;
    DebugOutputCapture output;
    const QByteArray secret = QByteArrayLiteral("Zq7secret");
    h.protocol.login(QStringLiteral("admin"), QString::fromLatin1(secret));

    s_SimcardControl control{};
    std::memcpy(control.PIN, secret.constData(), std::size_t(secret.size()));
    h.protocol.sendSimControl(control);

    QByteArray user = pattern(512);
    user.replace(200, secret.size(), secret);
    h.receive(message(_MenuConfigReadUser, 1, user));
    QByteArray gsm = pattern(1024);
    gsm.replace(100, secret.size(), secret);
    h.receive(message(_MenuConfigReadGSMSettings, 0, sealed(gsm)));
    const QByteArray code = secret.left(4);
    h.receive(message(_MenuConfigGetVerifyCode, 0, code));

    const QStringList all = h.log.lines() + output.lines();
    QVERIFY(!output.lines().isEmpty()); // the capture works
    QVERIFY(h.log.containsPart(QStringLiteral("bytes masked")));
    for (const QString &line : all) {
        QVERIFY2(!line.contains(QString::fromLatin1(secret)), qPrintable(line));
        QVERIFY2(!line.contains(QString::fromLatin1(secret.toHex())), qPrintable(line));
        QVERIFY2(!line.contains(QString::fromLatin1(code.toHex())), qPrintable(line));
    }
    QVERIFY(output.lines().join(QLatin1Char('\n')).contains(QStringLiteral("admin")));
}

// Partition numbers are below 32: a larger one would wrap to another
// partition, so nothing is armed or disarmed.
void TestRequests::partitionBeyondTheMaskIsRefused()
{
    ProtocolHarness h;
    h.protocol.lockPartition(32);
    h.protocol.unlockPartition(200);
    QVERIFY(h.sent.isEmpty());
    QCOMPARE(h.logLines(QStringLiteral("cannot be armed or disarmed")).size(), 2);
}

void TestRequests::radioTestShowsItsStatus()
{
    ProtocolHarness h;
    h.protocol.rssiTestStart(TISKA_RSSI_MEASURING, 9, true);
    QCOMPARE(describe(h.recorder.emissions),
             QStringLiteral("statusMessage(\"Radio analysis (mode 1) started/stopped for device 10\")"));
}

void TestRequests::rebootGuardIsASetting()
{
    ProtocolHarness h;
    h.protocol.reboot();
    h.protocol.setRebootGuard(0x1234);
    h.protocol.reboot();
    QCOMPARE(h.sent.size(), 2);
    QCOMPARE(h.sent.at(0), hex("d3") + le16(Protocol::defaultRebootGuard));
    QCOMPARE(h.sent.at(1), hex("d33412"));
}

void TestRequests::stopUpdateWithoutInterface()
{
    ProtocolHarness h;
    h.protocol.stopSensorUpdate();
    QCOMPARE(h.sent, QList<QByteArray>{hex("c10000")});
    QCOMPARE(h.log.count(QStringLiteral("Stop updating")), 1);
}

// The record layouts shared with the panel, listed by name and size when the
// protocol is made: the same lines in the log and on the debug output.
void TestRequests::recordSizesAreListedOnce()
{
    LogCapture log;
    DebugOutputCapture debug;
    Protocol protocol(static_cast<HIDInterface *>(nullptr));
    const QStringList lines = log.lines();
    const int title = lines.indexOf(QStringLiteral("[I]: struct sizes:"));
    QVERIFY(title >= 0);
    const QStringList sizes = lines.mid(title + 1);
    QCOMPARE(sizes.size(), 91);
    static const QRegularExpression sizeLine(QStringLiteral("^\\[I\\]: (\\w+): ([1-9]\\d*)$"));
    QStringList names;
    for (const QString &line : sizes) {
        const QRegularExpressionMatch match = sizeLine.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        names << match.captured(1);
    }
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const char *expected : {"s_ExtMemDataSensor: 512", "s_ExtMemDataGSM: 1024", "s_ExtMemDataGSMDirection: 1536",
                                 "s_ExtMemDataUser: 512", "u_RFDevPrivateSettings: 192",
                                 "s_UsbErrorPacket: 6", "s_UsbLoginPassword: 136", "s_ExtMemDataPartition: 512"})
        QVERIFY2(sizes.contains(QStringLiteral("[I]: ") + QLatin1String(expected)), expected);
    QStringList shown;
    for (const QString &line : sizes)
        shown << line.mid(5);
    const QStringList output = debug.lines();
    const int outputTitle = output.indexOf(QStringLiteral("struct sizes:"));
    QVERIFY(outputTitle >= 0);
    QCOMPARE(output.mid(outputTitle + 1), shown);
}

MORVANE_TEST_GUILESS_MAIN(TestRequests)
#include "tst_requests.moc"
