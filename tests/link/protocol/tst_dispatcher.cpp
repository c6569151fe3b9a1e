// The reply dispatcher: every panel message becomes the signal of its
// operation, carrying its record.

#include "protocoltesthelpers.h"
#include "testmain.h"

#include <QTemporaryDir>
#include <QTest>

using Emissions = QList<Emission>;
using Messages = QList<QByteArray>;

namespace {

// An image whose trailing CRC-32 does not match.
QByteArray broken(int size, int crcAt = -1)
{
    // Sealed first and changed afterwards, so the stored checksum belongs to the old bytes. A
    // CRC-32 notices every single-bit change, so the flipped bit is enough. The image must not be
    // empty.
    QByteArray image = sealed(pattern(size), crcAt);
    image[0] = char(image[0] ^ 0x40);
    return image;
}

} // namespace

// Each test builds a fresh ProtocolHarness, hands it raw messages through receive() and looks at
// three results: the recorded signals, the captured log and the messages sent back. Qt Test calls
// the function with the _data suffix first and then runs the test once per row it added, so the
// column names and types there must match the QFETCH lines of its partner.
class TestDispatcher : public QObject
{
    Q_OBJECT
private slots:
    void dispatch_data();
    void dispatch();
    void shortMessagesAreDropped_data();
    void shortMessagesAreDropped();
    void tooShortForAHeader_data();
    void tooShortForAHeader();
    void anyMessageIsSafe();
    void traceLines_data();
    void traceLines();
    void popUpMessage_data();
    void popUpMessage();
    void firmwareImageNeedsAChosenFile();
    void firmwareImageIsWrittenOnce();
    void firmwareImageWriteFailureIsReported();
    void updateStatusLines_data();
    void updateStatusLines();
};

// One row per message. The edition and software version set the layout before the message arrives.
// The expected signals and the sent messages are complete lists, while logs names only lines that
// must be among those written.
void TestDispatcher::dispatch_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("softVersion");
    QTest::addColumn<Emissions>("expected");
    QTest::addColumn<QStringList>("logs");
    QTest::addColumn<Messages>("sent");

    const int isp0 = PanelLayout::Isp0;
    const int v2 = 0x0200; // a current panel: version 2.0
    // Rows for a current isp0 panel. Leaving out sent is a claim of its own: the protocol must not
    // answer. Leaving out logs claims nothing about the log.
    auto row = [&](const char *name, const QByteArray &m, const Emissions &e, const QStringList &logs = {},
                   const Messages &sent = {}) { QTest::newRow(name) << m << isp0 << v2 << e << logs << sent; };

    // Status and other records delivered as they are.
    const QByteArray r64 = pattern(64);
    // The two index bytes differ, so swapped byte order would show: 0x0102 would arrive as 0x0201.
    row("4 debug journal entry", message(_MenuConfigReadDebugJournalEvent, 0x0102, r64),
        {emission("debugJournalEntry", {0x0102, r64})}, {QStringLiteral("Debug event received")});
    const QByteArray r104 = pattern(104);
    row("10 sensor status", message(_MenuDataReadStatusSensor, 5, r104), {emission("sensorStatus", {5, r104})},
        {QStringLiteral("Sensor status received id:5")});
    const QByteArray r8 = pattern(8);
    row("11 partition status", message(_MenuDataReadStatusPartition, 3, r8), {emission("partitionStatus", {3, r8})},
        {QStringLiteral("Partition status received id:3")});
    const QByteArray r16 = pattern(16);
    row("12 output status", message(_MenuDataReadStatusOutput, 1, r16), {emission("outputStatus", {1, r16})},
        {QStringLiteral("Output status received")});
    QByteArray wireless = pattern(36);
    // Together with the closed row this pins the test to the lowest bit of byte 24: 0x81 has it
    // set and reports 1, while 0xFE has all the other bits set and reports 0. The one message
    // gives two signals, the record first.
    wireless[24] = char(0x81);
    row("13 wireless status, enrolment open", message(_MenuDataReadStatusWireless, 0, wireless),
        {emission("wirelessStatus", {wireless}), emission("addSensorsStatus", {1})});
    QByteArray wirelessClosed = wireless;
    wirelessClosed[24] = char(0xFE);
    row("13 wireless status, enrolment closed", message(_MenuDataReadStatusWireless, 0, wirelessClosed),
        {emission("wirelessStatus", {wirelessClosed}), emission("addSensorsStatus", {0})});
    const QByteArray r40 = pattern(40);
    row("15 device status", message(_MenuDataReadStatusDevice, 0, r40), {emission("deviceStatus", {r40})},
        {QStringLiteral("Device status received")});
    // The 8-byte record is cut in the middle: its first four bytes become the date argument, its
    // last four the time.
    row("16 date and time", message(_MenuDataReadDateAndTimeUTC, 0, hex("0315240456341200")),
        {emission("dateTimeData", {hex("03152404"), hex("56341200")})}, {QStringLiteral("DateTime data received")});
    const QByteArray r424 = pattern(424);
    // An index above 255 needs both of its bytes: 300 is 0x012C, and the low byte alone would give
    // 44.
    row("17 sensor full data", message(_MenuDataReadFullSensorData, 300, r424),
        {emission("sensorFullData", {300, r424})}, {QStringLiteral("Sensor full data received id:300")});
    const QByteArray r24 = pattern(24);
    row("18 loop status", message(_MenuDataReadStatusLoop, 0, r24), {emission("loopStatus", {r24})},
        {QStringLiteral("Loop status received")});
    const QByteArray r1792 = pattern(1792);
    row("24 full vantor data", message(_MenuDataReadFullVantorData, 0, r1792),
        {emission("receivedFullVantorDevData", {r1792})});
    // The log shows the record as two little-endian 16-bit numbers: 03 00 is 3 and 0a 00 is 10.
    // The signal still carries the raw four bytes.
    row("57 loading progress", message(_SettingsLoadProgress, 0, hex("03000a00")),
        {emission("settingsReadProgress", {hex("03000a00")})}, {QStringLiteral("Loading status: 3 10")});
    // Guards the unsigned reading: as signed 16-bit numbers these bytes would be logged as -2 and
    // -1.
    row("57 loading progress, largest numbers", message(_SettingsLoadProgress, 0, hex("feffffff")),
        {emission("settingsReadProgress", {hex("feffffff")})}, {QStringLiteral("Loading status: 65534 65535")});
    const QByteArray r256 = pattern(256);
    row("58 realtime data", message(_UsbRealtimeDataRead, 0, r256), {emission("RealtimeDataReceived", {r256})});
    const QByteArray r33 = pattern(33);
    row("59 realtime titles, last", message(_UsbRealtimeTitles, 63, r33), {emission("RealtimeTitleReceived", {r33})},
        {QStringLiteral("[I]: Realtime titles received")});
    row("60 realtime types", message(_UsbRealtimeDataTypesTable, 0, r64),
        {emission("RealtimeDataTypesTableReceived", {r64})}, {QStringLiteral("[I]: Realtime data types table received")});
    // A broken record makes the claim testable: it must arrive unchanged, where a checksum test
    // would have zeroed or dropped it. The debug and output group rows below do the same with 256
    // bytes.
    const QByteArray r1024 = broken(1024);
    row("61 ethernet, no CRC test", message(_MenuConfigReadEthSettings, 0, r1024),
        {emission("settingsEthernet", {r1024})});
    const QByteArray r256b = broken(256);
    row("62 debug settings, no CRC test", message(_MenuConfigReadDebug, 0, r256b), {emission("debugSettings", {r256b})});
    row("63 output group, no CRC test", message(_MenuConfigReadOutGroup, 4, r256b),
        {emission("outGroupSettings", {4, r256b})});
    row("65 output group status", message(_MenuConfigReadOutGroupStatus, 4, r8), {emission("outGroupStatus", {4, r8})});
    row("84 settings versions", message(_MenuConfigGetSupportedSettingsVersions, 0, r64),
        {emission("settingsVersionsReveived", {r64})}, {QStringLiteral("_MenuConfigGetSupportedSettingsVersions")});
    row("85 MAC address", message(_SendDefaultMacAddress, 0, hex("0a0b0c0d0e0f")),
        {emission("defaultMACAddress", {hex("0a0b0c0d0e0f")})});
    // The result is a little-endian 16-bit number in the data, not the index: 44 00 is 0x0044,
    // which is 68.
    row("170 journal erased", message(_MenuDataClearJournal, 0, hex("4400")), {emission("journalErased", {68})});
    row("171 debug journal erased", message(_MenuDataClearDebugJournal, 0, hex("0000")),
        {emission("debugJournalErased", {0})});
    // The bytes d0 07 are 0x07D0, which is 2000.
    row("194 flash erased", message(_EraseExtFlashFwBlock, 0, hex("d007")), {emission("flashErased", {2000})});
    const QByteArray r61 = pattern(61);
    row("204 radio analysis", message(_MenuConfigSensorRadioAnalysis, 0, r61),
        {emission("sensorRadioAnalysis", {r61})});
    row("212 SIM status", message(_SimControlStatus, 0, r8), {emission("simControlStatus", {r8})},
        {QStringLiteral("SIM Status received")});
    // Four little-endian bytes: 78 56 34 12 gives 0x12345678.
    row("213 verification code", message(_MenuConfigGetVerifyCode, 0, hex("78563412")),
        {emission("configGetVerifyCode", {0x12345678})});
    const QByteArray r56 = pattern(56);
    row("218 output tactic", message(_MenuConfigGetOutTactic, 1, r56), {emission("outputTactic", {1, r56})});
    // Its first byte is 01. Behind the device byte 0x77 of the message below, it doubles as the
    // index's high byte, which is why the expected index is 0x0177.
    const QByteArray eeprom = pattern(10);
    // The index's high byte is the record's first byte; the answering device
    // comes with the record as the whole index.
    row("202 sensor memory from byte 2", hex("ca77") + eeprom,
        {emission("readSensorEeprom", {eeprom}), emission("readSensorEepromFrom", {0x0177, eeprom})});

    // Settings records: a good CRC-32 is delivered, a broken record zeroed.
    struct Settings
    {
        e_ID_OPER op;
        const char *signal;
        int size;
        // Whether the signal carries the index in front of the record.
        bool indexed;
        // The line logged on arrival, for a good and a broken record alike.
        const char *received;
        // The warning's text without its "[W]: " prefix.
        const char *broken;
    };
    // The texts with an id or a # contain 7 because the loop below sends every record with index
    // 7; changing one means changing the other.
    const Settings settings[] = {
        {_MenuConfigReadSensor, "sensorData", 512, true, "Sensor data received id:7", "Sensor data: #7 broken"},
        {_MenuConfigReadPartition, "partitionData", 512, true, "Partition data received", "Partition data: #7 broken"},
        {_MenuConfigReadOutput, "outputData", 1024, true, "Output data received", "Output data broken"},
        {_MenuConfigReadIButton, "iButtonData", 256, true, "IButton data received", "IButton data broken"},
        {_MenuConfigReadBeeper, "beeperData", 256, false, "Beeper data received", "Beeper data broken"},
        {_MenuConfigReadLeds, "ledsData", 256, false, "Leds data received", "Leds data broken"},
        {_MenuConfigReadObject, "objectData", 256, false, "Object data received", "Object data broken"},
        {_MenuConfigReadDevice, "deviceData", 256, false, "Device data received", "Device data broken"},
        {_MenuConfigReadWireless, "wirelessData", 256, false, "Wireless data received", "Wireless data broken"},
        {_MenuConfigReadLoop, "loopData", 256, false, "Loop data received", "Loop data broken"},
        {_MenuConfigReadGSMSettings, "gsmData", 1024, false, "GSM data received", "GSM data broken"},
        {_MenuConfigReadIButtonIndication, "ibuttonConfigData", 256, false, "IButtonIndication data received",
         "IButtonIndication data broken"},
    };
    // Each entry gives two rows, so a new settings operation of this kind needs only a line in the
    // table.
    for (const Settings &s : settings) {
        const QByteArray good = sealed(pattern(s.size));
        // The expected arguments differ between the two rows only in the record, so both share
        // this. For an operation without an index the 7 in the message must not reach the signal.
        auto args = [&](const QByteArray &record) {
            return s.indexed ? QVariantList{7, record} : QVariantList{record};
        };
        const QString received = QString::fromLatin1(s.received);
        QTest::newRow(qPrintable(QStringLiteral("%1 good").arg(int(s.op))))
            << message(s.op, 7, good) << isp0 << v2 << Emissions{emission(s.signal, args(good))}
            << QStringList{received} << Messages();
        // The signal is still expected for a broken record, but with a record of the same size
        // filled with zeros, so receivers get an answer and none of the damaged values. Both the
        // arrival line and the warning are logged.
        QTest::newRow(qPrintable(QStringLiteral("%1 broken").arg(int(s.op))))
            << message(s.op, 7, broken(s.size)) << isp0 << v2 << Emissions{emission(s.signal, args(zeros(s.size)))}
            << QStringList{received, QStringLiteral("[W]: ") + QString::fromLatin1(s.broken)} << Messages();
    }
    // The checksum sits at bytes 244 to 247 rather than at the end, and the last 8 of the 256
    // bytes are outside it. A test over the first 252 bytes would reject this record.
    const QByteArray journal = sealed(pattern(256), 244);
    row("50 journal entry, CRC over 244 bytes", message(_MenuConfigReadJournalEvent, 12, journal),
        {emission("journalEntry", {12, journal})}, {QStringLiteral("Journal event received id: 12")});
    row("50 journal entry broken", message(_MenuConfigReadJournalEvent, 12, broken(256, 244)),
        {emission("journalEntry", {12, zeros(256)})}, {QStringLiteral("[W]: Journal event broken id: 12")});
    // Broken on purpose and delivered as it came, like the ethernet record above.
    const QByteArray user = broken(512);
    row("47 user, no CRC test", message(_MenuConfigReadUser, 3, user), {emission("userSettings", {3, user})},
        {QStringLiteral("[T]: User 3 settings")});
    // The log keeps the full index, 0x0103 or 259, while the signal carries 259 & 0xFF, which is
    // 3.
    const QByteArray direction = sealed(pattern(1536));
    row("49 direction, index cut to its low byte", message(_MenuConfigReadGSMDirection, 0x0103, direction),
        {emission("directionSettings", {3, direction})}, {QStringLiteral("[T]: Direction settings: 259")});
    // Unlike the settings in the table, a broken direction gives no signal at all, not even a
    // zeroed record.
    row("49 direction broken: dropped", message(_MenuConfigReadGSMDirection, 2, broken(1536)), {},
        {QStringLiteral("[W]: GSM Direction settings broken")});
    // Besides its signal, this record triggers a request: the message sent back is operation 0x2d
    // with index 0 and no data.
    const QByteArray loop = sealed(pattern(168));
    row("19 full loop data, then the loop settings are asked for", message(_MenuDataReadFullLoopData, 0, loop),
        {emission("loopFullData", {loop})}, {QStringLiteral("Full loop data received")}, {hex("2d0000")});
    // A third way to treat a bad checksum: a warning is logged, the record goes out untouched, and
    // the request for the loop settings is still sent.
    const QByteArray loopBroken = broken(168);
    row("19 broken full loop data is delivered unchanged", message(_MenuDataReadFullLoopData, 0, loopBroken),
        {emission("loopFullData", {loopBroken})}, {QStringLiteral("[W]: Loop data broken")}, {hex("2d0000")});
    // The log line is the hex of the whole message, so it starts with the three header bytes and
    // has 2 * (3 + 88) = 182 digits.
    const QByteArray header = pattern(88);
    row("52 firmware header", message(_MenuConfigReadFwHeader, 16, header), {emission("firmwareVersion", {16, header})},
        {QStringLiteral("[I]: FW header received: ") + QString::fromLatin1(message(_MenuConfigReadFwHeader, 16, header).toHex())});

    // Login, journal and loading notices and the rest.
    row("1 login accepted", message(_MenuConfigUserLogin, 0, hex("0302")),
        {emission("loginStatus", {int(LOGIN_OK), 3, int(USER_ACCESS_READ_WRITE)})});
    // The message has no data; the index alone is the signal's argument. The journal rows below
    // work in the same way.
    row("5 login required", message(_MenuConfigUserLogout, 4), {emission("loginRequired", {4})});
    row("53 journal tail", message(_MenuConfigReadJournalEventPtr, 0x0201), {emission("journalTail", {0x0201})},
        {QStringLiteral("Journal tail ptr received")});
    row("55 journal read complete", message(_FullJournalReadFromIndexComplete, 7),
        {emission("journalReadComplete", {7})}, {QStringLiteral("Journal reading complete")});
    // One message ends two readings. The journal signal carries a fixed 0, not the message's index
    // 9.
    row("56 settings read complete", message(_MenuConfigReadAllSettingsComplete, 9),
        {emission("settingsReadComplete"), emission("journalReadComplete", {0})});
    // Ten characters are sent and the first eight are kept.
    row("77 commit number", message(_SendCurrentFwCommitNum, 0, QByteArrayLiteral("a1b2c3d4e5")),
        {emission("CurrentFwCommitNumReceived", {QStringLiteral("a1b2c3d4")})});
    // A shorter number ends at its first zero byte. QByteArrayLiteral counts the embedded zeros,
    // so all eight bytes are sent.
    row("77 short commit number", message(_SendCurrentFwCommitNum, 0, QByteArrayLiteral("abc\0\0\0\0\0")),
        {emission("CurrentFwCommitNumReceived", {QStringLiteral("abc")})});
    row("80 logged only", message(_SendRequestExtendLogout, 0), {},
        {QStringLiteral("_SendRequestExtendLogout received")});
    row("81 logged only", message(_UsbTakeOnPartition, 0), {}, {QStringLiteral("_UsbTakeOnPartition")});
    row("82 logged only", message(_UsbTakeOffPartition, 0), {}, {QStringLiteral("_UsbTakeOffPartition")});
    row("48 refused", message(_MenuConfigReadChannel, 0, pattern(10)), {},
        {QStringLiteral("[E]: Packet _MenuConfigReadChannel currently not support!")});
    row("150 key deleted", message(_MenuConfigDelIButton, 2), {emission("iButtonDelete", {2})},
        {QStringLiteral("IButton (id = 2) was deleted")});
    row("151 device deleted", message(_MenuConfigDelRFSensor, 9), {emission("sensorDelete", {9})},
        {QStringLiteral("Sensor was deleted by external command id: 9")});
    row("180 enrolment confirmed", message(_MenuConfigEnDisAddRFSens, 1), {emission("addSensorsStatus", {1})});
    // The text ends at the first zero byte; "tail" must not appear in the line, since dispatch()
    // looks for a line equal to "hello".
    row("200 debug console text", message(_MessageForDebugConsole, 0, QByteArrayLiteral("hello\0tail")), {},
        {QStringLiteral("hello")});
    row("241 broken request", message(_UsbPacketCRC_Wrong, 0), {},
        {QStringLiteral("[E]: Board received broken packet")});
    // No signal and no answer. That it is not reported as unknown either is checked in traceLines.
    row("25 ignored", message(_MenuDataReadStatusVantor, 0, pattern(20)), {});
    row("26 unknown", message(e_ID_OPER(26), 0, pattern(4)), {}, {QStringLiteral("[T]: Unknown packet: 26")});
    // The operation has a name in the enumeration but is logged like a code without one, as are
    // the next two.
    row("35 not handled", message(_MenuConfigReadAllSettings, 0), {}, {QStringLiteral("[T]: Unknown packet: 35")});
    row("201 not handled", message(_GSMTransmitSMS, 0, hex("0000")), {}, {QStringLiteral("[T]: Unknown packet: 201")});
    row("255 not handled", message(_OPER_OK, 0), {}, {QStringLiteral("[T]: Unknown packet: 255")});
    row("0 unknown", message(e_ID_OPER(0), 0), {}, {QStringLiteral("[T]: Unknown packet: 0")});

    // Layouts that depend on the edition and the software version.
    auto layoutRow = [&](const char *name, int edition, int version, const QByteArray &m, const Emissions &e,
                         const QStringList &logs = {}) {
        // Like row, but with the edition and version chosen per row. These messages must never
        // cause an answer, hence the empty list.
        QTest::newRow(name) << m << edition << version << e << logs << Messages();
    };
    // The edition decides both the size of the supply record and the signal: isp0 has 48 bytes,
    // isp2 and LTE have 92. The signal names do not follow the edition names: isp2 emits
    // supplyStatusIsp1, and LTE emits supplyStatusIsp2.
    const QByteArray r48 = pattern(48);
    const QByteArray r92 = pattern(92);
    layoutRow("14 supply isp0", PanelLayout::Isp0, v2, message(_MenuDataReadStatusAdcSupplChrg, 0, r48),
              {emission("supplyStatusIsp0", {r48})});
    layoutRow("14 supply isp2", PanelLayout::Isp2, v2, message(_MenuDataReadStatusAdcSupplChrg, 0, r92),
              {emission("supplyStatusIsp1", {r92})});
    layoutRow("14 supply LTE", PanelLayout::LTE, v2, message(_MenuDataReadStatusAdcSupplChrg, 0, r92),
              {emission("supplyStatusIsp2", {r92})});
    // Without an edition the record's layout cannot be chosen, so no signal may come out, even
    // though 92 bytes would fit two of the layouts.
    layoutRow("14 supply, edition not known", PanelLayout::NoEdition, v2,
              message(_MenuDataReadStatusAdcSupplChrg, 0, r92), {});
    // An edition number outside the enumeration must end like an unknown one rather than fall into
    // some layout.
    layoutRow("14 supply, edition from a file beyond the known ones", 7, v2,
              message(_MenuDataReadStatusAdcSupplChrg, 0, r92), {});
    // Here the size stays at 48 bytes and only the signal depends on the version: 1.1 and 1.3 use
    // the old one, 2.0 the new one.
    layoutRow("20 GSM status", isp0, v2, message(_MenuDataReadGSMData, 0, r48), {emission("gsmStatus", {r48})},
              {QStringLiteral("GSM status received")});
    layoutRow("20 GSM status, version 1.1", isp0, 0x0101, message(_MenuDataReadGSMData, 0, r48),
              {emission("gsmStatusOld", {r48})});
    layoutRow("20 GSM status, version 1.3", isp0, 0x0103, message(_MenuDataReadGSMData, 0, r48),
              {emission("gsmStatusOld", {r48})});
    // For the SIM card the version changes the size as well: 96 bytes in version 2.0, 72 in
    // version 1.1.
    const QByteArray r96 = pattern(96);
    const QByteArray r72 = pattern(72);
    layoutRow("22 SIM card", isp0, v2, message(_MenuDataReadGSMDataSimCard, 1, r96),
              {emission("updateGSMSimCard", {1, r96})}, {QStringLiteral("GSM SimCard status received")});
    layoutRow("22 SIM card, version 1.1", isp0, 0x0101, message(_MenuDataReadGSMDataSimCard, 0, r72),
              {emission("updateGSMSimCardOld", {0, r72})});
    // The status is converted to one common record, whatever layout it came in. The expected value
    // is built with the same kind of conversion from records, so these rows check which layout is
    // chosen, not the conversion itself.
    const QByteArray v101 = pattern(88);
    layoutRow("23 delivery status, version 1.1", isp0, 0x0101, message(_MenuDataReadEventSenderStatus, 0, v101),
              {emission("channelStatus",
                        {bytesOf(records::eventSenderStatusFromV101(recordFrom<s_EventSenderStatusV101>(v101)))})});
    // Version 0 is read as the oldest layout, which needs no edition. With version 2.0 the missing
    // edition matters, as the last row shows.
    layoutRow("23 delivery status, version unknown", PanelLayout::NoEdition, 0,
              message(_MenuDataReadEventSenderStatus, 0, v101),
              {emission("channelStatus",
                        {bytesOf(records::eventSenderStatusFromV101(recordFrom<s_EventSenderStatusV101>(v101)))})});
    const QByteArray r136 = pattern(136);
    layoutRow("23 delivery status, version 1.2 isp0", isp0, 0x0102, message(_MenuDataReadEventSenderStatus, 0, r136),
              {emission("channelStatus",
                        {bytesOf(records::eventSenderStatusFromIsp0(recordFrom<s_EventSenderStatusIsp0>(r136)))})});
    // The minor version is the low byte, so 1.10 is 0x010A and ranks above 1.2, which is 0x0102.
    // The isp2 edition shares the isp0 layout for this record.
    layoutRow("23 delivery status, version 1.10 isp2", PanelLayout::Isp2, 0x010A,
              message(_MenuDataReadEventSenderStatus, 0, r136),
              {emission("channelStatus",
                        {bytesOf(records::eventSenderStatusFromIsp0(recordFrom<s_EventSenderStatusIsp0>(r136)))})});
    const QByteArray r208 = pattern(208);
    layoutRow("23 delivery status LTE", PanelLayout::LTE, v2, message(_MenuDataReadEventSenderStatus, 0, r208),
              {emission("channelStatus",
                        {bytesOf(records::eventSenderStatusFromLTE(recordFrom<s_EventSenderStatusLTE>(r208)))})});
    // Dropped with a log line rather than guessed, though the message is long enough for the LTE
    // layout.
    layoutRow("23 delivery status, edition not known", PanelLayout::NoEdition, v2,
              message(_MenuDataReadEventSenderStatus, 0, r208), {},
              {QStringLiteral("Delivery status dropped: the panel edition is not known yet")});
}

void TestDispatcher::dispatch()
{
    QFETCH(QByteArray, message);
    QFETCH(int, edition);
    QFETCH(int, softVersion);
    QFETCH(Emissions, expected);
    QFETCH(QStringList, logs);
    QFETCH(Messages, sent);

    ProtocolHarness h;
    // Set before the message is handed over, because the protocol asks for the layout through the
    // harness.
    h.layout = PanelLayout{edition, softVersion};
    h.receive(message);
    // Compared as text, so that a failure prints signal names and short record summaries. The
    // order of the signals counts.
    QCOMPARE(describe(h.recorder.emissions), describe(expected));
    // The whole line has to match; other lines may stand around it. On failure the full log is
    // printed.
    for (const QString &line : logs)
        QVERIFY2(h.log.lines().contains(line), qPrintable(line + QStringLiteral(" in:\n") + h.log.lines().join('\n')));
    QCOMPARE(h.sent, sent);
    // A row that expects a signal must not log a drop as well. Rows without signals may.
    QVERIFY(h.logLines(QStringLiteral("dropped")).isEmpty() || expected.isEmpty());
}

// A message shorter than the record of its operation is logged and dropped;
// nothing is read beyond its end.
void TestDispatcher::shortMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("edition");
    QTest::addColumn<int>("softVersion");
    // The size the warning must name, counted over the whole message: the 3 header bytes and the
    // record.
    QTest::addColumn<int>("needed");

    const struct
    {
        e_ID_OPER op;
        // Bytes of the record alone, for an isp0 panel of version 2.0.
        int size;
    } records[] = {
        {_MenuConfigUserLogin, 2},
        {_MenuConfigReadDebugJournalEvent, 64},
        {_MenuDataReadStatusSensor, 104},
        {_MenuDataReadStatusWireless, 36},
        {_MenuDataReadDateAndTimeUTC, 8},
        {_MenuDataReadFullLoopData, 168},
        {_MenuDataReadGSMData, 48},
        {_MenuDataReadGSMDataSimCard, 96},
        {_MenuDataReadFullVantorData, 1792},
        {_MenuConfigReadSensor, 512},
        {_MenuConfigReadUser, 512},
        {_MenuConfigReadGSMDirection, 1536},
        {_MenuConfigReadJournalEvent, 256},
        {_MenuConfigReadFwHeader, 88},
        {_SettingsLoadProgress, 4},
        {_UsbRealtimeTitles, 33},
        {_SendDefaultMacAddress, 6},
        {_MenuDataClearJournal, 2},
        {_EraseExtFlashFwBlock, 2},
        {_FwUpdateStatus, 8},
        {_MenuConfigGetVerifyCode, 4},
        {_MenuConfigGetOutTactic, 56},
        {_InternallError, 6},
    };
    // Two lengths per operation: the largest that is still too short, and a bare header. For the
    // login answer, with its 2-byte record, these are 4 and 3 bytes where 5 are needed.
    for (const auto &r : records) {
        QTest::newRow(qPrintable(QStringLiteral("%1 one byte short").arg(int(r.op))))
            << message(r.op, 1, pattern(r.size - 1)) << int(PanelLayout::Isp0) << 0x0200 << 3 + r.size;
        QTest::newRow(qPrintable(QStringLiteral("%1 without data").arg(int(r.op))))
            << message(r.op, 1) << int(PanelLayout::Isp0) << 0x0200 << 3 + r.size;
    }
    // The record of this operation starts at byte 2, so the limit is 2 + 10 = 12, not 13. This
    // message has 2 + 9 = 11 bytes.
    QTest::newRow("202 one byte short") << hex("ca00") + pattern(9) << int(PanelLayout::Isp0) << 0x0200 << 12;
    // From here on the data would be complete for another layout of the same operation. The size
    // has to be checked against the layout in force: this message has 51 bytes, and isp2 needs 95.
    QTest::newRow("14 isp2 given the isp0 size") << message(_MenuDataReadStatusAdcSupplChrg, 0, pattern(48))
                                                 << int(PanelLayout::Isp2) << 0x0200 << 3 + 92;
    QTest::newRow("22 given the old size") << message(_MenuDataReadGSMDataSimCard, 0, pattern(72))
                                           << int(PanelLayout::Isp0) << 0x0200 << 3 + 96;
    // Version 1.2 needs 139 bytes; the 91 sent would have been enough for version 1.1.
    QTest::newRow("23 v1.2 given the v1.1 size") << message(_MenuDataReadEventSenderStatus, 0, pattern(88))
                                                 << int(PanelLayout::Isp0) << 0x0102 << 3 + 136;
    QTest::newRow("23 LTE given the isp0 size") << message(_MenuDataReadEventSenderStatus, 0, pattern(136))
                                                << int(PanelLayout::LTE) << 0x0200 << 3 + 208;
}

void TestDispatcher::shortMessagesAreDropped()
{
    QFETCH(QByteArray, message);
    QFETCH(int, edition);
    QFETCH(int, softVersion);
    QFETCH(int, needed);
    ProtocolHarness h;
    h.layout = PanelLayout{edition, softVersion};
    h.receive(message);
    // An empty list is described as an empty text. Comparing texts instead of testing isEmpty()
    // makes a failure show which signal came out.
    QCOMPARE(describe(h.recorder.emissions), QString());
    QVERIFY(h.sent.isEmpty());
    // The operation goes through quint8 because char may be signed: 0xCA would otherwise be
    // printed as -54 instead of 202.
    const QString warning = QStringLiteral("[W]: Packet %1 dropped: %2 bytes, its record needs %3")
                                .arg(int(quint8(message.at(0))))
                                .arg(message.size())
                                .arg(needed);
    QVERIFY2(h.log.lines().contains(warning), qPrintable(h.log.lines().join('\n')));
}

// A header is three bytes, the operation and a 16-bit index, so the rows have 0, 1 and 2 bytes.
void TestDispatcher::tooShortForAHeader_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("operation only") << hex("24");
    QTest::newRow("half an index") << hex("0507");
}

void TestDispatcher::tooShortForAHeader()
{
    QFETCH(QByteArray, message);
    ProtocolHarness h;
    h.receive(message);
    QVERIFY(h.recorder.emissions.isEmpty());
    // The entire log is compared, so the warning must be the one line written: not even the trace
    // lines of a packet come before it.
    QCOMPARE(h.log.lines(), QStringList{QStringLiteral("[W]: Message of %1 bytes dropped: shorter than its header")
                                            .arg(message.size())});
}

// Every operation code with every kind of length, in every layout: the
// sanitizers of the test build catch any read beyond a message.
void TestDispatcher::anyMessageIsSafe()
{
    // One harness serves all the messages, so whatever state a message leaves in the protocol is
    // still there for the next ones.
    ProtocolHarness h;
    // Chosen around the limits: 2 and 3 for the header, 11 and 12 for operation 202. The largest,
    // 1800, exceeds the 3 + 1792 bytes of the longest record in dispatch_data, so complete records
    // occur too.
    const int lengths[] = {0, 1, 2, 3, 4, 5, 9, 11, 12, 60, 88, 137, 209, 300, 1540, 1800};
    const PanelLayout layouts[] = {{PanelLayout::Isp0, 0x0103}, {PanelLayout::LTE, 0x0101}, {PanelLayout::NoEdition, 0x0200}};
    int emitted = 0;
    // Three layouts, 256 codes and 16 lengths make 12288 messages.
    for (const PanelLayout &layout : layouts) {
        h.layout = layout;
        for (int op = 0; op <= 255; ++op) {
            for (int length : lengths) {
                // The pattern sets the lowest bit of each byte, so it would begin with 25 for code
                // 24. The code is therefore written over the first byte, which an empty message
                // does not have.
                QByteArray m = pattern(length, quint8(op));
                if (length > 0)
                    m[0] = char(op);
                h.receive(m);
                // Counted before clear(), which empties the list. Clearing after each message also
                // keeps the log and the recorded signals from piling up over the run.
                emitted += h.recorder.emissions.size();
                h.clear();
            }
        }
    }
    // Without this the test would also pass if every message were dropped before it reached its
    // handler.
    QVERIFY(emitted > 0);
}

// The lines are the complete trace output in its order: the packet type first, then the message as
// hex where it may be shown, then the unknown line if there is one.
void TestDispatcher::traceLines_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("ignored code: two trace lines only")
        << hex("190100aabb") << QStringList{QStringLiteral("[T]: Packet type: 25"), QStringLiteral("[T]: 190100aabb")};
    QTest::newRow("unknown code: the unknown line as well")
        << hex("1a0000") << QStringList{QStringLiteral("[T]: Packet type: 26"), QStringLiteral("[T]: 1a0000"),
                                         QStringLiteral("[T]: Unknown packet: 26")};
    // For this operation the hex line is left out altogether, with no notice in its place.
    QTest::newRow("supply status: no hex line") << hex("0e0000") + pattern(48)
                                                << QStringList{QStringLiteral("[T]: Packet type: 14")};
    // The longest message shown in full: 3 + 252 = 255 bytes. The 252 zero bytes give 504 digits
    // after the header's six.
    QTest::newRow("message of 255 bytes is shown")
        << hex("1a0000") + zeros(252)
        << QStringList{QStringLiteral("[T]: Packet type: 26"),
                       QStringLiteral("[T]: 1a0000") + QString(504, QLatin1Char('0')),
                       QStringLiteral("[T]: Unknown packet: 26")};
    // One byte more, 256, and a notice replaces the hex line; the message is still handled as
    // usual.
    QTest::newRow("message of 256 bytes is not")
        << hex("1a0000") + zeros(253)
        << QStringList{QStringLiteral("[T]: Packet type: 26"), QStringLiteral("[T]: Message too big to display"),
                       QStringLiteral("[T]: Unknown packet: 26")};
    // The data of a login answer must not reach the log: the header is shown and the rest is only
    // counted, here 5 - 3 = 2 bytes.
    QTest::newRow("login answer: header only")
        << hex("0100000302") << QStringList{QStringLiteral("[T]: Packet type: 1"),
                                             QStringLiteral("[T]: 010000 <2 bytes masked>")};
    // Here the message is too short for its record, but the trace is written before that is found
    // out. With no data there is no masking note.
    QTest::newRow("login answer of its header alone: nothing to mask")
        << hex("010000") << QStringList{QStringLiteral("[T]: Packet type: 1"), QStringLiteral("[T]: 010000")};
    // Masked for the same reason as the login answer: the four data bytes are the code itself.
    QTest::newRow("verification code: header only")
        << hex("d500001234abcd") << QStringList{QStringLiteral("[T]: Packet type: 213"),
                                                 QStringLiteral("[T]: d50000 <4 bytes masked>")};
}

void TestDispatcher::traceLines()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, lines);
    ProtocolHarness h;
    // The isp0 edition fits the 48-byte supply record of its row.
    h.layout = PanelLayout{PanelLayout::Isp0, 0x0103};
    h.receive(message);
    QStringList traces;
    // Warnings and other levels are left out, so a row need not list what its handler logs besides
    // the trace.
    for (const QString &line : h.log.lines())
        if (line.startsWith(QStringLiteral("[T]: ")))
            traces << line;
    QCOMPARE(traces, lines);
}

// The index selects the title. The text starts at byte 5, after the header and two bytes that do
// not show in the result, and is UTF-8 up to the first zero byte or the end of the message.
void TestDispatcher::popUpMessage_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QByteArray privet = QStringLiteral("Привет").toUtf8();
    // The bytes after the zero, "junk", must not appear in the text.
    QTest::newRow("simple text") << message(_SendMessageToPopUpUsbWindow, 0, hex("ffff") + privet + zeros(1) + "junk")
                                 << QStringLiteral("Привет") << QStringLiteral("Pop-up Usb message simple text");
    QTest::newRow("balance answer") << message(_SendMessageToPopUpUsbWindow, 1, hex("0000") + "Balance: 10")
                                    << QStringLiteral("Balance: 10") << QStringLiteral("Balance request answer");
    // The whole 16-bit index counts: the low byte of 0x0100 is 0 and would pass for simple text.
    QTest::newRow("other type") << message(_SendMessageToPopUpUsbWindow, 0x0100, hex("0000") + "x")
                                << QStringLiteral("x") << QStringLiteral("Unknown pop-up Usb message");
    // The tags must arrive as they were sent, neither removed nor escaped.
    QTest::newRow("markup stays plain text")
        << message(_SendMessageToPopUpUsbWindow, 0, hex("0000") + "<b>bold</b><img src=x>")
        << QStringLiteral("<b>bold</b><img src=x>") << QStringLiteral("Pop-up Usb message simple text");
    // Only four bytes long, so there is no text to read. The warning is still shown, with an empty
    // text and the proper title.
    QTest::newRow("ends before byte 5") << message(_SendMessageToPopUpUsbWindow, 1, hex("00")) << QString()
                                        << QStringLiteral("Balance request answer");
}

void TestDispatcher::popUpMessage()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ProtocolHarness h;
    h.receive(message);
    QCOMPARE(describe(h.recorder.emissions), describe(Emissions{emission("showWarning", {text, title})}));
}

void TestDispatcher::firmwareImageNeedsAChosenFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ProtocolHarness h;
    h.receive(message(_Read_Firmware, 0, pattern(100)));
    QVERIFY(h.recorder.emissions.isEmpty());
    // The size in the line is that of the image, without the three header bytes.
    QVERIFY(h.log.lines().contains(QStringLiteral("[W]: Firmware image of 100 bytes dropped: no file was chosen for it")));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // No default place is used either. The check needs a machine on which this file does not
    // already exist.
    QVERIFY(!QFile::exists(QStringLiteral("c:/read_firmware.bin")));
}

void TestDispatcher::firmwareImageIsWrittenOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("panel.bin"));
    ProtocolHarness h;
    // Has to come before the image: the protocol drops an image for which it has no path.
    h.protocol.expectFirmwareFile(path);
    const QByteArray image = pattern(5000);
    h.receive(message(_Read_Firmware, 0, image));
    QCOMPARE(describe(h.recorder.emissions), describe(Emissions{emission("firmwareFileWritten", {path})}));
    QVERIFY(h.log.lines().contains(QStringLiteral("[T]: Firmware had been written to %1").arg(path)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), image);
    // Closed so that the same QFile can be opened again below; opening an open file fails.
    file.close();

    // Asked for once: a second image is not written over the first.
    h.clear();
    // A different size from the first image, so an overwrite would show in the comparison below.
    h.receive(message(_Read_Firmware, 0, pattern(10)));
    QVERIFY(h.recorder.emissions.isEmpty());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), image);
    // The path is used up by the first write, which is what makes the second image homeless.
    QVERIFY(h.protocol.expectedFirmwareFile().isEmpty());
}

void TestDispatcher::firmwareImageWriteFailureIsReported()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folders do not exist, so the file cannot be opened unless someone creates them first.
    const QString path = dir.filePath(QStringLiteral("no/such/folder/panel.bin"));
    ProtocolHarness h;
    h.protocol.expectFirmwareFile(path);
    h.receive(message(_Read_Firmware, 0, pattern(10)));
    QCOMPARE(h.recorder.emissions.size(), 1);
    QCOMPARE(h.recorder.emissions.first().name, QByteArray("firmwareFileFailed"));
    // Only the first argument, the path, is compared; whatever follows it is left open.
    QCOMPARE(h.recorder.emissions.first().args.first().toString(), path);
    // Exactly one error line, found by its beginning, since the text after the path is not fixed
    // here.
    QCOMPARE(h.logLines(QStringLiteral("[E]: Firmware could not be written to ") + path).size(), 1);
}

// The record's first byte decides the information line: 4 logs completion, 1 logs the start, and 2
// logs none. An empty info stands for no line at all.
void TestDispatcher::updateStatusLines_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("info");

    QTest::newRow("complete") << hex("0400640005000000") << QStringLiteral("[I]: Update complete");
    QTest::newRow("started") << hex("0100000005000000") << QStringLiteral("[I]: Update started");
    QTest::newRow("in progress") << hex("0200320005000000") << QString();
}

void TestDispatcher::updateStatusLines()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, info);
    ProtocolHarness h;
    h.receive(message(_FwUpdateStatus, 0, record));
    // The record is passed on unchanged in all three states, including those that log nothing for
    // the user.
    QCOMPARE(describe(h.recorder.emissions), describe(Emissions{emission("updateStatus", {record})}));
    QVERIFY(h.log.lines().contains(QStringLiteral("[T]: Update status")));
    QStringList infos;
    for (const QString &line : h.log.lines())
        if (line.startsWith(QStringLiteral("[I]: ")))
            infos << line;
    // All information lines are compared, so a state in progress must not write one.
    QCOMPARE(infos, info.isEmpty() ? QStringList() : QStringList{info});
}

// The moc file included below defines the meta-object through which Qt Test finds the slots. The
// class is declared in a .cpp file, so that include has to come after it.
MORVANE_TEST_GUILESS_MAIN(TestDispatcher)
#include "tst_dispatcher.moc"
