/*
 * Decodes 256-byte journal entries built byte by byte and checks the fields found in them. Entry
 * zeroes the image, sets the event class, takes further bytes at absolute offsets and yields the
 * record. The class decides which member of the shared event data is meaningful, so a test reads
 * the member that belongs to its class. The 128 bytes of event data run from 112 to 239, with the
 * class in the last of them; a CRC at 244 and eight bytes of delivery state close the entry.
 */
#include "journalrecords.h"
#include "recordbytes.h"
#include "testmain.h"

#include <QTest>

using namespace recordtest;

namespace {

// A 256-byte journal entry of class `type` with `bytes` written at absolute
// offsets of the entry.
struct Entry
{
    // Everything a test does not write stays zero, so fields it leaves out read as 0.
    QByteArray image = QByteArray(256, '\0');

    // The class is the last byte of the 128-byte event: 112 + 127 = 239.
    explicit Entry(e_ModuleID type) { image[127 + 112] = char(type); }
    // Overwrites as many bytes as it is given and returns the entry, so calls can be chained. The
    // data has to fit before byte 256: replacing past the end would make the image longer. Text
    // passed as a C string brings no terminator of its own; the zero fill supplies it.
    Entry &at(int offset, const QByteArray &bytes)
    {
        image.replace(offset, bytes.size(), bytes);
        return *this;
    }
    s_FullJournalEventIsp0 record() const { return fromBytes<s_FullJournalEventIsp0>(image); }
};

// The entry's own event data starts at byte 112.
constexpr int kEvent = 112;

} // namespace

class TestJournalRecords : public QObject
{
    Q_OBJECT
private slots:
    void crcCoversTheFirst244Bytes()
    {
        auto rec = Entry(EvtFromSensor).at(0, QByteArray::fromHex("29000000")).record();
        // The CRC can be set only after the covered bytes are in place, since it is worked out
        // over the finished record; its own four bytes at 244 are outside the range.
        rec.CRC32 = crc32(&rec, 244);
        QVERIFY(records::journalCrcOk(rec));

        // The delivery state after the CRC changes as the panel delivers the
        // event; it is not covered.
        rec.EvtAck.allBits = ~ack_t(0);
        QVERIFY(records::journalCrcOk(rec));

        auto broken = rec;
        // Byte 243 is the last covered one, so a check that stops one byte short would miss this
        // flip.
        reinterpret_cast<uint8_t *>(&broken)[243] ^= 1;
        QVERIFY(!records::journalCrcOk(broken));
    }

    // The link hands a broken or empty entry on as 256 zero bytes.
    void zeroEntryFailsItsCrc()
    {
        // The CRC field is zero too, so this holds because crc32 over 244 zero bytes does not give
        // 0. An empty entry is thus told apart by its CRC alone.
        QVERIFY(!records::journalCrcOk(filled<s_FullJournalEventIsp0>(0)));
    }

    void header()
    {
        const auto rec = Entry(EvtFromLogIn)
                             .at(0, QByteArray::fromHex("29000000"))
                             .at(8, QByteArray::fromHex("00302200"))  // 22:30:00
                             .at(12, QByteArray::fromHex("15032400")) // 15.03.24
                             .at(16, "Operator")
                             .at(240, QByteArray::fromHex("f4"))
                             .record();
        QCOMPARE(rec.EventID, 41u);
        // Time and date are BCD, lowest unit first: 0x22 is read as 22 hours, not 34.
        QCOMPARE(rec.time.HoursBCD(), uint8_t(0x22));
        QCOMPARE(rec.time.MinutesBCD(), uint8_t(0x30));
        QCOMPARE(rec.date.DaysBCD(), uint8_t(0x15));
        QCOMPARE(rec.date.MonthBCD(), uint8_t(0x03));
        QCOMPARE(rec.date.YearBCD(), uint8_t(0x24));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(rec.UserName)), QByteArray("Operator"));
        // 0xF4 has to be read as a signed byte; unsigned it would be 244.
        QCOMPARE(rec.timeZone15Min, int8_t(-12));
        QCOMPARE(rec.Event.EventType, EvtFromLogIn);
    }

    // A temperature event reads its value as signed hundredths; humidity and
    // CO share the word unsigned.
    void measurementEvent()
    {
        const auto rec = Entry(EvtFromSensor)
                             .at(kEvent + 0, QByteArray::fromHex("04000000"))   // partition 2
                             .at(kEvent + 4, QByteArray::fromHex("0000"))       // P_EVENT_NONE
                             .at(kEvent + 6, QByteArray::fromHex("0603"))       // device 6, user 3
                             .at(kEvent + 8, QByteArray::fromHex("0100f3fd"))   // thcetLow, -525
                             .at(kEvent + 24, QByteArray::fromHex("1f00"))      // Z_EVENT_TEMPERATURE
                             .at(kEvent + 36, QByteArray::fromHex("d2040000"))  // serial 1234
                             .record();
        const s_PartEventIsp0 &e = rec.Event.event.PartEvent;
        // Partition 2 is bit 2, hence the mask 4.
        QCOMPARE(e.PartitionsMask, partitions_t(4));
        QCOMPARE(e.P_Event, P_EVENT_NONE);
        QCOMPARE(int(e.SourceID), 6);
        QCOMPARE(int(e.UserID), 3);
        QCOMPARE(e.thcEvt.evtType, thcetLow);
        // The bytes F3 FD are 0xFDF3: 65011 unsigned, and 65011 - 65536 = -525 signed, which is
        // -5.25 degrees. Both members can be read at any time, so the event kind has to pick the
        // right one.
        QCOMPARE(int(e.thcEvt.temperature), -525);
        QCOMPARE(int(e.thcEvt.humidity), 65011);
        QCOMPARE(e.Z_Event, Z_EVENT_TEMPERATURE);
        QCOMPARE(e.SensorSerialNumber, 1234u);
    }

    // A failed arming names the devices that stopped it; bank 1 holds ids
    // from 64 on. The key code and the zone event share their word.
    void failedArmingEvent()
    {
        // Bytes 8 to 23 of the event hold the two device banks here, where a measurement event
        // keeps its type and value, so the kind of event has to be known before they are read.
        const auto rec = Entry(EvtFromKey)
                             .at(kEvent + 4, QByteArray::fromHex("0600"))               // P_EVENT_NOT_TAKE
                             .at(kEvent + 8, QByteArray::fromHex("0400000000000000"))   // device 2
                             .at(kEvent + 16, QByteArray::fromHex("0100000000000080")) // 64 and 127
                             .at(kEvent + 24, QByteArray::fromHex("2b1a000000000001"))
                             .at(kEvent + 48, QByteArray::fromHex("01"))
                             .record();
        const s_PartEventIsp0 &e = rec.Event.event.PartEvent;
        QCOMPARE(e.P_Event, P_EVENT_NOT_TAKE);
        QCOMPARE(e.NotTakenSensors.bank[0], quint64(4));
        QVERIFY(records::contains(e.NotTakenSensors, 2));
        // Bank and bit come from the id: 64 is bit 0 of bank 1, and 127 = 64 + 63 is its top bit,
        // the 0x80 of the last byte.
        QVERIFY(records::contains(e.NotTakenSensors, 64));
        QVERIFY(records::contains(e.NotTakenSensors, 127));
        // Guards against bit 0 of bank 1 being taken for id 0.
        QVERIFY(!records::contains(e.NotTakenSensors, 0));
        QCOMPARE(e.KeyID, quint64(0x0100000000001A2Bull));
        // Z_Event is the low 16 bits of KeyID, so for a key event it holds part of the key code
        // and no real zone event.
        QCOMPARE(int(e.Z_Event), 0x1A2B);
        QVERIFY(s_PartEventIsp0::NotTakeFireFlag::get(e.flags));
    }

    void outputEvent()
    {
        const auto rec = Entry(EvtFromOutput)
                             .at(kEvent + 0, QByteArray::fromHex("03ff"))        // fault, no user
                             .at(kEvent + 8, QByteArray::fromHex("0300"))        // short circuit
                             .at(kEvent + 24, QByteArray::fromHex("9e000000"))   // output 158
                             .at(kEvent + 28, QByteArray::fromHex("01000000"))
                             .record();
        const s_Output_event &o = rec.Event.event.Out;
        QCOMPARE(o.OutEventType, oetFaultEvent);
        QCOMPARE(int(o.UserID), 255);
        QCOMPARE(o.FaultState, OUT_FAULT_SHORT_CIRCUIT);
        QCOMPARE(o.SourceID, 158u);
        QCOMPARE(o.OutNum, 1u);
    }

    // A user change lists the changed fields by their bits; login and name
    // are bits 1 and 0.
    void userChangeEvent()
    {
        const auto rec = Entry(EvtSystem)
                             .at(kEvent + 0, QByteArray::fromHex("06020100"))
                             .at(kEvent + 8, QByteArray::fromHex("0300"))
                             .at(kEvent + 10, "Guard")
                             .record();
        const s_SysEvent &s = rec.Event.event.SysEvent;
        QCOMPARE(s.SysEvtType, SYS_EVENT_ADD_USER);
        QCOMPARE(int(s.SysObjectID), 2);
        QCOMPARE(int(s.SysEventUserID), 1);
        // 0x0003 sets bits 0 and 1, so the name and login bits read as changed and the password
        // bit does not.
        const uint16_t changes = s.PrivateData.User.settingsChanges.allSettings;
        QVERIFY(userSettingsChanges_t::userNameBit::get(changes));
        QVERIFY(userSettingsChanges_t::userLoginBit::get(changes));
        QVERIFY(!userSettingsChanges_t::userPasswordBit::get(changes));
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(s.PrivateData.User.UserName)),
                 QByteArray("Guard"));
    }

    void keyAndCaseEvents()
    {
        const auto key = Entry(EvtSystem)
                             .at(kEvent + 0, QByteArray::fromHex("03"))
                             .at(kEvent + 8, QByteArray::fromHex("2b1a000000000000"))
                             .at(kEvent + 16, QByteArray::fromHex("0a000000"))
                             .at(kEvent + 20, QByteArray::fromHex("0200"))
                             .record();
        // Key data starts at event byte 8, the same place as CaseOpenState in the second entry:
        // PrivateData is shared by the system events, and SysEvtType tells which part of it
        // applies.
        QCOMPARE(key.Event.event.SysEvent.PrivateData.Key.KeyID_HEX, quint64(0x1A2B));
        QCOMPARE(key.Event.event.SysEvent.PrivateData.Key.control_p_mask, partitions_t(10));
        QCOMPARE(key.Event.event.SysEvent.PrivateData.Key.AccessLaw, KeyLawTakeOnOff);

        const auto caseOpen = Entry(EvtSystem)
                                  .at(kEvent + 0, QByteArray::fromHex("0b"))
                                  .at(kEvent + 8, QByteArray::fromHex("01001500"))
                                  .record();
        QCOMPARE(caseOpen.Event.event.SysEvent.SysEvtType, SYS_EVENT_CASE_OPEN);
        QCOMPARE(int(caseOpen.Event.event.SysEvent.PrivateData.CaseOpenState), 1);
        // The second word, 0x0015, is the partition event, so an opened case is recorded here
        // together with an alarm.
        QCOMPARE(caseOpen.Event.event.SysEvent.PrivateData.P_Event, P_EVENT_ALARM);
    }

    // Event 41 delivered over direction 2, channel 1, on the third attempt.
    void deliveryNotification()
    {
        // The event named in the data is another journal entry: eventId 41 is the one delivered,
        // not the ID of this notification, which stays 0 here.
        const auto rec = Entry(EvtFromChannel)
                             .at(kEvent + 0, QByteArray::fromHex("29000000"))
                             .at(kEvent + 4, QByteArray::fromHex("07000300"))
                             .at(kEvent + 8, QByteArray::fromHex("02010000"))
                             .at(kEvent + 12, QByteArray::fromHex("0100"))
                             .record();
        const s_transmittedEventIsp0 &t = rec.Event.event.transmittedEvent;
        QCOMPARE(t.eventId, 41u);
        QCOMPARE(int(t.eventIndex), 7);
        QCOMPARE(int(t.attemptCount), 3);
        QCOMPARE(int(t.directionIndex), 2);
        QCOMPARE(int(t.channelIndex), 1);
        QCOMPARE(t.currentStatus, OK);
        QCOMPARE(int(t.attemptCountToDir[0]), 1);
    }

    // "Date and time" by SMS for 5 March 2024, 08:07, from +79001234567.
    void smsCommandEvent()
    {
        const auto rec = Entry(EvtFromControlCommand)
                             .at(kEvent + 0, QByteArray::fromHex("a30f"))             // 4003
                             .at(kEvent + 8, QByteArray::fromHex("872cd7641200000005"))
                             .at(kEvent + 18, "T 05.03.24 08:07")
                             .at(kEvent + 100, QByteArray::fromHex("0807050318"))
                             .record();
        const controlCommandEvent_t &c = rec.Event.event.controlCommandEvent;
        QCOMPARE(c.state, CONTROL_COMMAND_NOT_EXECUTED_COMMAND);
        // The number takes eight bytes, low byte first: 87 2C D7 64 12 is 0x1264D72C87, or
        // 79001234567. The ninth byte, 05, is the command type.
        QCOMPARE(c.command.phoneNumber, quint64(79001234567ull));
        QCOMPARE(c.command.commandType, CC_T_SETTING_TIME_AND_DATE);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(c.command.smsString)),
                 QByteArray("T 05.03.24 08:07"));
        // These values are plain binary, unlike the BCD clock in the entry header: 0x18 is the
        // year 24.
        QCOMPARE(int(c.command.hour), 8);
        QCOMPARE(int(c.command.minutes), 7);
        QCOMPARE(int(c.command.date), 5);
        QCOMPARE(int(c.command.month), 3);
        QCOMPARE(int(c.command.year), 24);
        // partitionMask lies over the same bytes: 08 07 05 03 read as one little-endian number
        // give 0x03050708, while the year in the fifth byte stays outside. For a time command the
        // mask has no meaning of its own.
        QCOMPARE(c.command.partitionMask, partitions_t(0x03050708));
    }

    void loginFirmwareAndGsmEvents()
    {
        const auto login = Entry(EvtFromLogIn)
                               .at(kEvent + 0, QByteArray::fromHex("040502"))
                               .at(kEvent + 8, "admin")
                               .record();
        QCOMPARE(login.Event.event.LogIn_event.LogInStatus, LogInFail);
        QCOMPARE(int(login.Event.event.LogIn_event.UserID), 5);
        QCOMPARE(login.Event.event.LogIn_event.AuthorizationType, USER_AUTORIZATION_TYPE_LOCAL_WEB);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(login.Event.event.LogIn_event.UserLogin)),
                 QByteArray("admin"));

        const auto fw = Entry(EvtFromFW)
                            .at(kEvent + 0, QByteArray::fromHex("0201030105002b000704"))
                            .record();
        // Versions are little-endian words, so the bytes 02 01 are 0x0102.
        QCOMPARE(int(fw.Event.event.FW_event.PreviousSwVer), 0x0102);
        QCOMPARE(int(fw.Event.event.FW_event.NewSwVer), 0x0103);
        QCOMPARE(fw.Event.event.FW_event.event, FW_EVENT_SENSOR_UPD_COMPLETE);
        QCOMPARE(fw.Event.event.FW_event.BlEvent, CMD_BL_STATUS_UPDATE_FW_TO_BASE);
        QCOMPARE(int(fw.Event.event.FW_event.UserID), 7);
        QCOMPARE(int(fw.Event.event.FW_event.SourceID), 4);

        const auto gsm = Entry(EvtFromGSMmodule)
                             .at(kEvent + 0, QByteArray::fromHex("0b0100"))
                             .at(kEvent + 8, "Kestrel Mobile")
                             .record();
        // The status tells what parameter holds; with Gsm_OperatorNameUpdated it is the operator
        // name.
        QCOMPARE(gsm.Event.event.GsmModule.GsmStatusEvent, Gsm_OperatorNameUpdated);
        QCOMPARE(int(gsm.Event.event.GsmModule.simNumber), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(gsm.Event.event.GsmModule.parameter.OperatorName)),
                 QByteArray("Kestrel Mobile"));
    }

    void testTextAndSenderEvents()
    {
        const auto test = Entry(EvtFromTest)
                              .at(kEvent + 8, QByteArray::fromHex("0003020102"))
                              .record();
        QCOMPARE(int(test.Event.event.testEvent.direction), 3);
        QCOMPARE(int(test.Event.event.testEvent.channel), 2);
        QCOMPARE(test.Event.event.testEvent.state, EVENT_MANAGER_TEST_TRANSMIT_FAIL);
        QCOMPARE(test.Event.event.testEvent.testType, TEST_TYPE_SMS_KAVREL);

        // source and user come after the text field that starts the event, at bytes 40 and 41.
        const auto text = Entry(EvtTextString)
                              .at(kEvent + 0, "Hello")
                              .at(kEvent + 40, QByteArray::fromHex("0104"))
                              .record();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(text.Event.event.textString.text)),
                 QByteArray("Hello"));
        QCOMPARE(text.Event.event.textString.source, TEXT_STRING_UNSUPP_USER_SMS);
        QCOMPARE(int(text.Event.event.textString.user), 4);

        const auto sender = Entry(EvtFromEventSender)
                                .at(kEvent + 0, QByteArray::fromHex("0000000002050100"))
                                .record();
        QCOMPARE(sender.Event.event.eventSenderEvent.eventSenderEventType, esetChannelStatus);
        QCOMPARE(sender.Event.event.eventSenderEvent.channelStatus, dirChStatusTimeout);
        QCOMPARE(int(sender.Event.event.eventSenderEvent.direction), 5);
        QCOMPARE(int(sender.Event.event.eventSenderEvent.channel), 1);
    }

    void powerAndTimeEvents()
    {
        const auto power = Entry(EvtFromPS).at(kEvent, QByteArray::fromHex("1000")).record();
        QCOMPARE(power.Event.event.Power.PowerStatus, BatteryNotConnectOrReversePolarity);
        const auto time = Entry(EvtFromTimeSync).at(kEvent, QByteArray::fromHex("0c")).record();
        QCOMPARE(time.Event.event.timeEvent.event, tse_PSUTTZ_SYNC_FAIL);
    }

    void deliveryState()
    {
        const auto rec = Entry(EvtFromSensor)
                             .at(248, QByteArray::fromHex("0600000009000403"))
                             .record();
        QCOMPARE(rec.EvtAck.transmitDirectionsStatus, 6u);
        QCOMPARE(int(rec.EvtAck.ChildEventIndex), 9);
        // transmitFail is bit 2 of the flags byte, 0x04, so transmitMe, which shares the byte, has
        // to read as clear.
        QVERIFY(!s_eventAck::transmitMe::get(rec.EvtAck.flags));
        QVERIFY(s_eventAck::transmitFail::get(rec.EvtAck.flags));
        QCOMPARE(int(rec.EvtAck.webServerTransmitState), 3);
    }
};

// The test class is declared in this source file, so the moc output for it has to be included
// here, after the class.
MORVANE_TEST_MAIN(TestJournalRecords)
#include "tst_journalrecords.moc"
