// The texts of journal events: date and time at the panel's time zone, the
// source, the description of every class of events with its fallbacks, and
// the code lookups other pages use. The texts are the program's source texts
// (no translation is installed) and the panel's own Russian table texts.

#include "devicetypenames.h"
#include "journal.h"
#include "modeltesthelpers.h"
#include "partitionmodel.h"
#include "recordfields.h"
#include "scriptedjournal.h"
#include "usermodel.h"

#include <QtTest>

namespace {

using scriptedJournal::entry;
using Record = s_FullJournalEventIsp0;

// The world the texts look into: a session with partitions 1 "Hall" and
// 2 "Garage", radio devices 4. Smoke hall (serial 5555), 7. Leak kitchen,
// 11. Keypad (type 73) and 2. Keyfob Anna, the wired loop "Wired loop", the
// panel's second output "Siren out" (the first is not known), users 0 Anna
// and 2 Boris; time zone UTC+3 and directions named "Dir-<n>".
class TestContext : public JournalContext
{
public:
    using JournalContext::JournalContext;
    // Seconds east of UTC, 3 * 3600 by default. The field is public and not const so that
    // dateAndTime can move the zone under a Journal that already exists.
    int offset = 10800;

    int tzOffset() const override { return offset; }
    // Directions are counted from 0 and shown from 1, so direction 2 reads "Dir-3". The number
    // equal to maxDirections() is not a direction but stands for the managing user, and must be
    // tested before the name is built.
    QString directionName(int direction) const override
    {
        return direction == int(compatProxy().maxDirections()) ? QStringLiteral("Managing user")
                                                                : QStringLiteral("Dir-%1").arg(direction + 1);
    }
};

// Base builder for events that use the PartEvent part of the record. In mask, bit n stands for
// partition n, so 0x4 is partition 2, "Garage". A source is the device's number counted from 0,
// and the default 255 matches no device of this fixture.
Record part(e_ModuleID type, e_p_event pEvent, uint8_t source = 255, partitions_t mask = 0)
{
    Record r = entry(1, type);
    r.Event.event.PartEvent.P_Event = pEvent;
    r.Event.event.PartEvent.SourceID = source;
    r.Event.event.PartEvent.PartIndex = mask;
    // 255 means that no user is attached. It has to be written, because user 0 exists here: with 0
    // in this field the texts would gain "User: Anna".
    r.Event.event.PartEvent.UserID = 255;
    return r;
}

// Adds the zone event to a partition event. The two are independent: with P_EVENT_NONE the
// partition part of the text is empty and the description begins with ": ".
Record sensor(e_p_event pEvent, e_z_event zEvent, uint8_t source = 255, partitions_t mask = 0)
{
    Record r = part(EvtFromSensor, pEvent, source, mask);
    r.Event.event.PartEvent.Z_Event = zEvent;
    return r;
}

// Takes the record by value and returns the changed copy, so the builders can be nested in one
// expression. This name is text stored in the record itself and needs no entry in the user model,
// which is how "Operator" or "Guard" can appear in the texts.
Record withUser(Record r, const char *name)
{
    records::setFixedText(r.UserName, QString::fromUtf8(name));
    return r;
}

// Fills the fields for leak, counter and valve events. Input and valve count from 0 and are shown
// from 1, so input 1 reads "Sensor/Counter 2". State 1 means that the condition is present, and
// state 0 that it has ended, which turns a leak into "Leak has been eliminated".
Record brova(Record r, uint8_t state, uint8_t input, uint8_t valve = 0)
{
    r.Event.event.PartEvent.brovaFoltoTemvo.state = state;
    r.Event.event.PartEvent.brovaFoltoTemvo.input = input;
    r.Event.event.PartEvent.brovaFoltoTemvo.valveIndex = valve;
    return r;
}

// The raw value is in hundredths of the unit: 1234 reads 12.34. It is written through the humidity
// field for temperature and CO as well, and the rows expect it back from there, so this helper
// depends on the three readings sharing their bytes.
Record measurement(e_z_event zEvent, uint8_t kind, uint16_t raw)
{
    Record r = sensor(P_EVENT_NONE, zEvent);
    r.Event.event.PartEvent.thcEvt.evtType = e_TempHumidCOEvtType(kind);
    r.Event.event.PartEvent.thcEvt.humidity = raw;
    return r;
}

// A key event carries its holder as text in UserName, while UserID stays at 255 from part().
// Source is the key's number counted from 0, and code is printed in hexadecimal.
Record key(e_ModuleID type, e_p_event pEvent, uint8_t source, uint64_t code, partitions_t mask, const char *user)
{
    Record r = withUser(part(type, pEvent, source, mask), user);
    r.Event.event.PartEvent.KeyID = code;
    return r;
}

// Marks devices in a bit set made of 64-bit banks: number 66 goes to bank 66 / 64 = 1, bit 66 % 64
// = 2. Numbers count from 0. Bits already set in the record are kept.
Record notTaken(Record r, std::initializer_list<int> devices, bool fireFlag = false)
{
    for (int id : devices)
        r.Event.event.PartEvent.NotTakenSensors.bank[id / 64] |= uint64_t(1) << (id % 64);
    // The flags are built up from zero, so whatever else the field held is dropped and only the
    // fire flag can be set afterwards.
    r.Event.event.PartEvent.flags = uint8_t(s_PartEvent::NotTakeFireFlag::set(uint8_t(0), fireFlag ? 1 : 0));
    return r;
}

// The meaning of value depends on type: a fault code for oetFaultEvent, a partition event for
// oetOutMaskEvent, and OUT_ON or OUT_OFF for the control types. User 255 leaves the user out of
// the text, while outNum counts a device's own outputs from 0.
Record output(e_OutEventType type, uint32_t source, uint8_t user = 255, uint16_t value = 0, uint32_t outNum = 0)
{
    Record r = entry(1, EvtFromOutput);
    s_Output_event &o = r.Event.event.Out;
    o.OutEventType = type;
    o.SourceID = source;
    o.UserID = user;
    o.OutNum = outNum;
    o.FaultState = e_OutFaultState(value); // shares its bytes with MaskEvent and OutState
    return r;
}

// Takes a plain int and casts it, so that codes without a text, such as 0 and 24, can be put into
// a record. The other helpers with int parameters do the same for their enums.
Record power(int status)
{
    Record r = entry(1, EvtFromPS);
    r.Event.event.Power.PowerStatus = e_Power_event(status);
    return r;
}

// Unlike part(), the user defaults to 0, which is a real user, so system texts that name the
// acting user say "Anna" unless another number is passed. Object counts from 0: object 4 is shown
// as "#5".
Record system(int type, uint8_t object = 0, uint8_t user = 0)
{
    Record r = entry(1, EvtSystem);
    r.Event.event.SysEvent.SysEvtType = e_SysEventID(type);
    r.Event.event.SysEvent.SysObjectID = object;
    r.Event.event.SysEvent.SysEventUserID = user;
    return r;
}

// Two users take part: actor is the number of the one who made the change and is looked up in the
// user model, while "Petr" is the changed user and is stored as text. Each bit of changes adds one
// field name to the list, so 0x0003 gives "login, name".
Record userChange(int type, uint16_t changes, uint8_t actor)
{
    Record r = system(type, 0, actor);
    r.Event.event.SysEvent.PrivateData.User.settingsChanges.allSettings = changes;
    records::setFixedText(r.Event.event.SysEvent.PrivateData.User.UserName, QStringLiteral("Petr"));
    return r;
}

// The record holds two names. Successful logins and logouts show the user name, and a failed login
// shows the login that was entered, so a test of a failure has to fill loginName.
Record login(int status, const char *user, const char *loginName = "")
{
    Record r = withUser(entry(1, EvtFromLogIn), user);
    r.Event.event.LogIn_event.LogInStatus = e_LogInStatus(status);
    records::setFixedText(r.Event.event.LogIn_event.UserLogin, QString::fromUtf8(loginName));
    return r;
}

// The versions keep the major number in the high byte and the minor one in the low byte, so 0x0103
// reads "1.03". For EvtFromBL the rows that test a bootloader code leave event at 0 and pass the
// code in blEvent; the other rows select the text by event.
Record firmware(e_ModuleID type, int event, int blEvent = 0, uint8_t source = 0, uint8_t user = 0)
{
    Record r = entry(1, type);
    s_FW_event &f = r.Event.event.FW_event;
    f.event = e_FW_event(event);
    f.BlEvent = e_m_err(blEvent);
    f.PreviousSwVer = 0x0103;
    f.NewSwVer = 0x0104;
    f.SourceID = source;
    f.UserID = user;
    return r;
}

// The event number 41 is counted from 0 and appears in the texts as "#42". The user name matters
// only when the direction is the managing user, so it is empty by default.
Record delivery(uint8_t direction, uint8_t channel, uint16_t attempt, e_m_err status, const char *user = "")
{
    Record r = withUser(scriptedJournal::notification(50, 41, direction, channel, attempt, status), user);
    return r;
}

// State 0 gives "Success" and state 1 "Fail".
Record directionTest(uint8_t direction, uint8_t channel, uint8_t state)
{
    Record r = entry(1, EvtFromTest);
    r.Event.event.testEvent.direction = direction;
    r.Event.event.testEvent.channel = channel;
    r.Event.event.testEvent.state = eventManagerTestState_t(state);
    return r;
}

// SIM numbers count from 0, so sim 1 reads "SIM-card 2". The operator name is needed only by
// Gsm_OperatorNameUpdated, whose text quotes it.
Record gsm(int code, uint8_t sim, const char *operatorName = "")
{
    Record r = entry(1, EvtFromGSMmodule);
    r.Event.event.GsmModule.GsmStatusEvent = e_GsmStatusEvent(code);
    r.Event.event.GsmModule.simNumber = sim;
    records::setFixedText(r.Event.event.GsmModule.parameter.OperatorName, QString::fromUtf8(operatorName));
    return r;
}

Record timeSync(int code)
{
    Record r = entry(1, EvtFromTimeSync);
    r.Event.event.timeEvent.event = e_timeSyncEvent(code);
    return r;
}

// Leaves the command's arguments as entry() made them: partitions, phone number, date and time. A
// row that needs them sets them afterwards, and without a number the phone is printed as "( 0 )".
Record command(int type, const char *sms, int state, const char *user)
{
    Record r = withUser(entry(1, EvtFromControlCommand), user);
    controlCommandEvent_t &c = r.Event.event.controlCommandEvent;
    c.state = e_m_err(state);
    c.command.commandType = e_ControlCommand(type);
    records::setFixedText(c.command.smsString, QString::fromUtf8(sms));
    return r;
}

// The stored text is itself the description and must come out unchanged, including a "%1" that
// QString::arg would take for a place marker.
Record textString(const char *text)
{
    Record r = entry(1, EvtTextString);
    records::setFixedText(r.Event.event.textString.text, QString::fromUtf8(text));
    return r;
}

// Only the type esetChannelStatus uses the direction, channel and status. The other type tested
// gets a fixed text, so its row passes zeros.
Record senderEvent(int type, uint8_t direction, uint8_t channel, int status)
{
    Record r = entry(1, EvtFromEventSender);
    s_EventSenderEvent &e = r.Event.event.eventSenderEvent;
    e.eventSenderEventType = e_eventSenderEventType(type);
    e.direction = direction;
    e.channel = channel;
    e.channelStatus = e_channelStatus(status);
    return r;
}

// Decodes a narrow literal as UTF-8, which needs this source to be compiled with UTF-8 as the
// encoding of its literals. It is used for the Cyrillic texts and for the ℃ sign.
QString ru(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// All tests share one session, one set of models and one Journal, built once before the first
// test. A test that changes the shared context must put it back, or later tests would run under
// other settings.
class TestJournalTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    // The test object owns both models, and the session only gets their raw pointers.
    std::unique_ptr<PartitionModel> m_partitions;
    std::unique_ptr<UserModel> m_users;
    // Shared with the Journal, so that a test can change the offset the Journal works with.
    std::shared_ptr<TestContext> m_context;
    std::unique_ptr<Journal> m_journal;

private slots:
    // QtTest calls this slot once before the tests and runs none of them if a check in it fails. A
    // broken fixture is thus reported here and not as a long list of wrong texts.
    void initTestCase()
    {
        ensureLogger();
        initNames();
        m_panel = std::make_unique<RecordingSession>();
        m_partitions = std::make_unique<PartitionModel>(m_panel->session(), nullptr);
        m_users = std::make_unique<UserModel>(m_panel->session());
        // The models are attached before anything is received, because the records sent below are
        // meant to end up in them.
        m_panel->session()->setPartitionModel(m_partitions.get());
        m_panel->session()->setUserModel(m_users.get());
        auto &p = *m_panel;
        // Partition numbers start at 1 here, as 0 is the entry shown as "Executive devices". Hall
        // is therefore bit 1 (0x2) in a mask and Garage bit 2 (0x4). Partition 3 is left out on
        // purpose of the rows that need an unnamed one.
        p.receive(_MenuConfigReadPartition, 1, testRecords::partitionRecord(QStringLiteral("Hall")));
        p.receive(_MenuConfigReadPartition, 2, testRecords::partitionRecord(QStringLiteral("Garage")));
        // Devices are stored by a number counted from 0 and shown one higher: 3 becomes "4. Smoke
        // hall". Events refer to the stored number, or to the serial number, here 5555.
        p.receive(_MenuDataReadFullSensorData, 3, testRecords::fullSensor(RFDEV_HEKTO, 1, QStringLiteral("Smoke hall"), 5555));
        p.receive(_MenuDataReadFullSensorData, 6, testRecords::fullSensor(RFDEV_FOLTO, 2, QStringLiteral("Leak kitchen"), 7777));
        p.receive(_MenuDataReadFullSensorData, 10, testRecords::fullSensor(RFDEV_ZELK, 1, QStringLiteral("Keypad"), 1010));
        p.receive(_MenuDataReadFullSensorData, 1, testRecords::fullSensor(RFDEV_KALVO, 1, QStringLiteral("Keyfob Anna"), 2020));
        s_FullLoopData loop;
        // Clears every byte, padding included, before the checksum is taken, so that its result
        // does not depend on what was on the stack.
        std::memset(&loop, 0, sizeof loop);
        records::setName(loop.name, QStringLiteral("Wired loop"));
        // Must follow the last change to the structure, because a later change would leave the
        // stored checksum out of step with the contents.
        loop.crc32 = records::computedTrailingCrc(loop);
        m_partitions->setFullLoopData(loop);
        s_ExtMemDataOutput out;
        std::memset(&out, 0, sizeof out);
        // setName fills the name and returns the checksum that is stored beside it, so the two
        // always match.
        out.crc32Name = records::setName(out.name, QStringLiteral("Siren out"));
        // Index 1 is the second output. Index 0 is never filled, which is what the rows with an
        // unknown first output rely on.
        m_partitions->setOutData(1, out);
        p.receive(_MenuConfigReadUser, 0, testRecords::userRecord(QStringLiteral("Anna")));
        // Number 1 is skipped, and 3, 5, 7 and 9 are absent too, so the tests have user numbers
        // that lead to the fallback texts.
        p.receive(_MenuConfigReadUser, 2, testRecords::userRecord(QStringLiteral("Boris")));
        // Confirms that the records were accepted before any description depends on them. If a
        // device were refused, every text naming it would fall back to "Unknown or deleted
        // sensor".
        QCOMPARE(m_partitions->sensor(3)->readableName(), QStringLiteral("4. Smoke hall"));
        QCOMPARE(m_partitions->getLoop()->readableName(), QStringLiteral("126. Wired loop"));

        m_context = std::make_shared<TestContext>(m_panel->session());
        m_journal = std::make_unique<Journal>(m_panel->session(), m_context);
    }
    // Takes things down in the reverse order of building: the Journal goes before the models and
    // the session it was given, and the session goes last.
    void cleanupTestCase()
    {
        m_journal.reset();
        m_users.reset();
        m_partitions.reset();
        m_panel.reset();
    }

    // QtTest pairs the slots by name: descriptions_data() fills a table and descriptions() then
    // runs once for each row. Renaming one of a pair without the other would leave the test
    // without its data.
    void descriptions_data();
    void descriptions();
    void sources_data();
    void sources();
    void dateAndTime_data();
    void dateAndTime();
    void names();
    void outputsWithoutRegistry();
    void lookups();
};

void TestJournalTexts::descriptions_data()
{
    // The columns have to be added before the first row, and each row must supply its values in
    // the same order and with the same types. The names are the ones that QFETCH looks up.
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("text");
    const QString user = QStringLiteral("User: Anna");

    // Device events.
    Record alarm = sensor(P_EVENT_ALARM, Z_EVENT_ALARM, 3, 0x4);
    // The serial belongs to the device at number 3, so source and serial agree. The rows for
    // unknown devices below break this link in two different ways.
    alarm.Event.event.PartEvent.SensorSerialNumber = 5555;
    // Replaces the 255 set by part(), which makes the text end with "User: Anna".
    alarm.Event.event.PartEvent.UserID = 0;
    QTest::newRow("device alarm") << alarm << ru("Тревога. Garage. Sensor: 4. Smoke hall. ") + user;
    Record caseOpen = alarm;
    // Only the zone event differs from the alarm above. An alarm zone event adds nothing to the
    // alarm text, while an opened case is appended after a colon.
    caseOpen.Event.event.PartEvent.Z_Event = Z_EVENT_CASE_OPEN;
    QTest::newRow("device case open") << caseOpen << ru("Тревога. Garage. Sensor: 4. Smoke hall. User: Anna: Корпус открыт");
    QTest::newRow("zone text alone") << sensor(P_EVENT_NONE, Z_EVENT_CASE_CLOSE) << ru(": Корпус закрыт");
    QTest::newRow("leak") << brova(sensor(P_EVENT_WATER_LEAKAGE, Z_EVENT_LEAKAGE, 6, 0x4), 1, 0)
                          << QStringLiteral("Garage. Sensor: 7. Leak kitchen: Sensor 1. Leak");
    // Source 255 names no device, so the text has no input number either; compare "Sensor 1. Leak"
    // in the row above.
    QTest::newRow("leak eliminated, no radio device") << brova(sensor(P_EVENT_NONE, Z_EVENT_LEAKAGE), 0, 0)
                                                      << QStringLiteral(": Leak has been eliminated");
    // Temperature is signed: -525 is stored as 65011 in the unsigned field and must be read back
    // as -5.25.
    QTest::newRow("temperature") << measurement(Z_EVENT_TEMPERATURE, thcetLow, uint16_t(-525))
                                 << ru(": Событие по температуре. Ниже нормы. Temperature:  -5.25℃");
    // 6550 hundredths are printed as 65.5, without the trailing zero.
    QTest::newRow("humidity") << measurement(Z_EVENT_HUMIDITY, thcetHigh, 6550)
                              << ru(": Событие по влажности. Выше нормы. Humidity:  65.5%");
    QTest::newRow("CO") << measurement(Z_EVENT_CO, thcetNorm, 1234)
                        << ru(": Событие по датчику CO. Переход в норму. CO:  12.34 ppm");
    // A kind without a name leaves an empty place between the two full stops, and the value is
    // still shown.
    QTest::newRow("measurement of an unknown kind") << measurement(Z_EVENT_TEMPERATURE, 7, 2150)
                                                    << ru(": Событие по температуре. . Temperature:  21.5℃");
    QTest::newRow("counter normal") << brova(sensor(P_EVENT_NONE, Z_EVENT_READY), 0, 1)
                                    << QStringLiteral(": Sensor/Counter 2. Normal");
    // State 0 appends "eliminated" to the fault text. The flood loop row below has state 1 and
    // keeps the bare text.
    QTest::newRow("counter loop eliminated") << brova(sensor(P_EVENT_NONE, Z_EVENT_TEMVO2_SH_FAIL), 0, 0)
                                             << ru(": Counter 1. Повреждение шлейфа счётчика eliminated");
    // The number comes from the valve index, 1 + 1 = 2, and not from the input, which is 0 here.
    QTest::newRow("valve") << brova(sensor(P_EVENT_NONE, Z_EVENT_VALVE_OPEN), 0, 0, 1) << ru(": Valve 2. Кран открыт");
    QTest::newRow("flood loop") << brova(sensor(P_EVENT_NONE, Z_EVENT_FOLTO_SH_FAIL), 1, 2)
                                << ru(": Sensor 3. Повреждение шлейфа датчика затопления");
    QTest::newRow("wet cleaning") << brova(sensor(P_EVENT_NONE, Z_EVENT_LEAKAGE_SWITCHING), 1, 0)
                                  << QStringLiteral(": Wet cleaning mode is enabled");
    QTest::newRow("zone event 0") << sensor(P_EVENT_NONE, Z_EVENT_NONE) << QStringLiteral(": Unknown");
    // Together with event 0 this checks that zone events without a text on either end give
    // "Unknown".
    QTest::newRow("zone event 44") << sensor(P_EVENT_NONE, e_z_event(44)) << QStringLiteral(": Unknown");
    Record unknownSerial = sensor(P_EVENT_ALARM, Z_EVENT_ALARM, 50);
    // Number 50 holds no device, so a nonzero serial number is used instead and padded to ten
    // digits. The next row leaves the serial at zero and gets the number itself, "#50", not raised
    // by one.
    unknownSerial.Event.event.PartEvent.SensorSerialNumber = 1234;
    QTest::newRow("unknown serial") << unknownSerial
                                    << ru("Тревога. Sensor: Unknown or deleted sensor. Serial number #0000001234");
    QTest::newRow("unknown device") << sensor(P_EVENT_ALARM, Z_EVENT_ALARM, 50)
                                    << ru("Тревога. Sensor: Unknown or deleted sensor #50");
    Record unknownUser = sensor(P_EVENT_TAKEON, Z_EVENT_TAKEON, 255, 0xA);
    // User 5 is not in the model and the device text then drops the user altogether. Output events
    // treat this differently and print "User #7". Mask 0xA has bits 1 and 3 set, which gives Hall
    // and the unnamed partition 3.
    unknownUser.Event.event.PartEvent.UserID = 5;
    QTest::newRow("unknown user, two partitions") << unknownUser << ru("Раздел взят. Hall, Partition # 03");
    // Event 3 is a gap in the partition events. The fallback becomes the whole description.
    QTest::newRow("reserved partition event") << sensor(e_p_event(3), Z_EVENT_ALARM)
                                              << QStringLiteral("Unknown partition event: 3");
    Record app = sensor(P_EVENT_TAKEOFF, Z_EVENT_TAKEOFF, 255, 0x2);
    // Changing the class after the record is built works because events from the mobile app use
    // the same PartEvent fields as device events.
    app.Event.EventType = EvtFromMobileApp;
    QTest::newRow("mobile app") << app << ru("Раздел снят. Hall");

    // Keys and the wired device network.
    QTest::newRow("key mark") << key(EvtFromKey, P_EVENT_MARK, 0, 0x1A2B, 0, "Operator")
                              << ru("Operator Key #1 (    1A2B) : Отметка наряда");
    // The empty user name leaves the leading space in place. Number 3 is a known device and shown
    // by name, while 66 is not and becomes "Sensor №67". It also lies in the second bank of the
    // bit set.
    QTest::newRow("key not taken") << notTaken(key(EvtFromKey, P_EVENT_NOT_TAKE, 4, 0xDEADBEEF, 0x4, ""), {3, 66})
                                   << ru(" Key #5 (DEADBEEF) : Невзятие Garage. Failed sensors: 4. Smoke hall, Sensor №67");
    // With an empty set a key event says "No sensors". The web interface row further down names
    // the wired loop in the same situation.
    QTest::newRow("key not taken, no devices") << notTaken(key(EvtFromKey, P_EVENT_NOT_TAKE, 0, 1, 0, "Operator"), {})
                                               << ru("Operator Key #1 (       1) : Невзятие . Failed sensors: No sensors");
    // Eight is the least width of the code, not a limit: shorter codes are padded with spaces and
    // this one of ten digits is shown whole.
    QTest::newRow("key, long code") << key(EvtFromKey, P_EVENT_TAKEON, 1, 0x12345678ABull, 0x2, "Anna")
                                    << ru("Anna Key #2 (12345678AB) : Раздел взят Hall");
    // Guards against building the text with chained QString::arg calls, where markers inside an
    // inserted user name would be replaced by the values that follow.
    QTest::newRow("key, name with a marker") << key(EvtFromKey, P_EVENT_MARK, 0, 0x1, 0, "%2 and %1")
                                             << ru("%2 and %1 Key #1 (       1) : Отметка наряда");
    // Wired keys differ from EvtFromKey in two ways: the code is in lower case, and an empty name
    // is replaced by "Unknown user".
    QTest::newRow("wired mark, no user") << key(EvtFromVantor, P_EVENT_MARK, 2, 0xABCDEF, 0, "")
                                         << ru("Unknown user Key #3 (  abcdef) : Отметка наряда");
    QTest::newRow("wired take on") << key(EvtFromVantor, P_EVENT_TAKEON, 0, 0x1F, 0x2, "Guard")
                                   << ru("Guard Key #1 (      1f) : Раздел взят Hall");
    QTest::newRow("wired not taken") << notTaken(key(EvtFromVantor, P_EVENT_NOT_TAKE, 0, 0x1F, 0x2, "Guard"), {6})
                                     << ru("Guard Key #1 (      1f) : Невзятие Hall. Failed sensors: 7. Leak kitchen");

    // Keyfob, SMS control, web, USB and automatic arming.
    QTest::newRow("keypad quiet alarm") << part(EvtFromKeychain, P_EVENT_QUIET_ALARM, 10, 0x4)
                                        << ru("Тихая тревога: Garage. Sensor: 11. Keypad");
    // Number 3 is a known device, yet the text gives only the partition and the user, unlike the
    // keypad row above, which names its device.
    QTest::newRow("quiet alarm of another device") << withUser(part(EvtFromGSM, P_EVENT_QUIET_ALARM, 3, 0x4), "Owner")
                                                   << ru("Тихая тревога: Garage. User: Owner");
    // The set of devices is empty here too, but the fire flag supplies the reason, so the wired
    // loop is not blamed as it is in the next row.
    QTest::newRow("not taken, fire alarm not reset") << notTaken(part(EvtFromUsb, P_EVENT_NOT_TAKE, 255, 0x2), {}, true)
                                                     << ru("Невзятие: Hall. . Fire alarm not reseted!");
    QTest::newRow("not taken, no devices: the loop") << notTaken(part(EvtFromWebInterface, P_EVENT_NOT_TAKE, 255, 0x2), {})
                                                     << ru("Невзятие: Hall. . Failed sensors: 126. Wired loop");
    // A device number without a device is shown one higher, "Sensor #51", whereas the device alarm
    // rows print the unknown number 50 as it is.
    QTest::newRow("not taken, unknown device")
        << withUser(notTaken(part(EvtFromRemoteWebInterface, P_EVENT_NOT_TAKE, 255, 0x2), {50}), "web")
        << ru("Невзятие: Hall. User: web. Failed sensors: Sensor #51");
    QTest::newRow("automatic arming") << part(EvtFromAutotake, P_EVENT_AUTO_TAKE, 255, 0x2) << ru("Автовзятие: Hall. ");

    // Outputs.
    Record secondOut = output(oetOutEnDisExtCtrl, 158);
    // Written after output() has stored its fault value of 0. As the fields share their bytes, the
    // last write decides what the record says.
    secondOut.Event.event.Out.OutState = OUT_ON;
    QTest::newRow("second panel output")
        << secondOut << ru("Включен. External management. Executive devices. Out: 159. Siren out");
    // Fault 0 has no text and gives "Unknown event". Source 255 leads to the first output, which
    // has no data here, so nothing stands between the full stops.
    QTest::newRow("unknown fault, first output unknown")
        << output(oetFaultEvent, 255, 2, 0) << QStringLiteral("Unknown event. Executive devices. . User: Boris");
    QTest::newRow("fault state") << output(oetFaultEvent, 125, 255, OUT_FAULT_OVERLOAD)
                                 << ru("Перегрузка выхода. Executive devices. ");
    // The value is read as a partition event, which gives the fire text. Source 3 is a radio
    // device, and its output 1 is shown as "Out #2".
    QTest::newRow("device output") << output(oetOutMaskEvent, 3, 255, P_EVENT_FIRE, 1)
                                   << ru("Пожар. Executive devices. Device: 4. Smoke hall. Out #2");
    // Device 77 is not in the registry and its place stays empty. Without any registry the same
    // number is printed as "Device #77", see outputsWithoutRegistry().
    QTest::newRow("unknown device, unknown user") << output(oetOutHumidityCtrl, 77, 7, OUT_OFF)
                                                  << ru("Выключен. Event by humidity. Executive devices. . User: User #7");
    QTest::newRow("temperature control") << output(oetOutTempCtrl, 157, 255, OUT_ON)
                                         << ru("Включен. Event by temperature. Executive devices. ");
    QTest::newRow("CO control") << output(oetOutCoCtrl, 157, 255, OUT_OFF)
                                << ru("Выключен. Event by CO level. Executive devices. ");
    QTest::newRow("output event type 6") << output(e_OutEventType(6), 157)
                                         << QStringLiteral("Unknown event. Executive devices. ");

    // Power.
    QTest::newRow("power 17") << power(17) << ru("Аккумулятор в норме");
    QTest::newRow("power 0") << power(0) << QStringLiteral("Unknown external power state");
    // Together with 0 this encloses the known codes: lookups() checks that 1 and 23 still have
    // texts.
    QTest::newRow("power 24") << power(24) << QStringLiteral("Unknown external power state");

    // System events.
    Record added = system(SYS_EVENT_ADD_SENSOR, 4);
    // Types above 73 are not radio devices, and the text names the panel's main module instead.
    // The number #5 comes from object 4.
    added.Event.event.SysEvent.PrivateData.Sensor.SensorType = 200;
    QTest::newRow("device added, type above 73") << added << ru("Добавлен датчик #5 (Kestrin GSM Р исп. 0 Основной модуль)");
    Record keyUpdated = system(SYS_EVENT_UPD_KEY);
    // The code is padded with zeros to eight digits here, while the key events pad it with spaces.
    keyUpdated.Event.event.SysEvent.PrivateData.Key.KeyID_HEX = 0x1A2B;
    QTest::newRow("key updated") << keyUpdated << ru("Обновлён ключ id: 00001A2B");
    QTest::newRow("user changed") << userChange(SYS_EVENT_ADD_USER, 0x0003, 0)
                                  << QStringLiteral("User: Anna. User data changed: Petr: login, name");
    // 0x7F sets seven bits and must list seven fields, in the order from the lowest bit up.
    QTest::newRow("user changed, every field") << userChange(SYS_EVENT_ADD_USER, 0x7F, 2)
                                               << QStringLiteral("User: Boris. User data changed: Petr: login, name, "
                                                                 "partitions, password, phone number, sms password, "
                                                                 "settings");
    // The same event type has two meanings: with no change bits it reports a new user, and with
    // any of the tested bits a change of data. The unknown actor is printed by number.
    QTest::newRow("user added by an unknown user") << userChange(SYS_EVENT_ADD_USER, 0, 9)
                                                   << QStringLiteral("User: User #9. User added: Petr");
    QTest::newRow("user deleted") << userChange(SYS_EVENT_DEL_USER, 0, 0)
                                  << QStringLiteral("User: Anna. Deleted user: Petr");
    Record direction = system(SYS_EVENT_CHANGE_DIRECTION, 0, 2);
    // The three values are the types of the main and the two reserve channels: 1 reads "User SMS",
    // 4 reads "DC09", and 9 has no name. The direction number in the text comes from object 0,
    // shown as 1.
    direction.Event.event.SysEvent.PrivateData.Direction = {1, 4, 9};
    QTest::newRow("direction changed")
        << direction
        << QStringLiteral("Boris: Changing direction settings 1, Main: User SMS, Reserve 1: DC09, Reserve 2: "
                          "Unknown channel type: 9");
    Record caseAlarm = system(SYS_EVENT_CASE_OPEN);
    // An opened case adds "Alarm" only when this field says so. The next row leaves it unset and
    // gets the plain text.
    caseAlarm.Event.event.SysEvent.PrivateData.P_Event = P_EVENT_ALARM;
    QTest::newRow("case opened, alarm") << caseAlarm << QStringLiteral("Case opened. Alarm");
    QTest::newRow("case opened") << system(SYS_EVENT_CASE_OPEN) << QStringLiteral("Case opened");
    QTest::newRow("case closed") << system(SYS_EVENT_CASE_CLOSE) << QStringLiteral("Case closed");
    Record balance = system(SYS_EVENT_BALANCE_BELOW, 1);
    // The balance is kept as text with its currency and is quoted as it stands. Object 1 is the
    // second SIM card.
    records::setFixedText(balance.Event.event.SysEvent.PrivateData.Balance.Balance, QStringLiteral("12.50 RUB"));
    QTest::newRow("balance") << balance << QStringLiteral("Reducing the balance on the SIM card 2. Balance: 12.50 RUB");
    QTest::newRow("system 9") << system(SYS_EVENT_DEL_DIRECTION) << ru("Удалено направление");
    // The description has a text for event 0, while the lookup getSystemEventDescription() answers
    // "Unknown event" for it; lookups() holds that other half.
    QTest::newRow("system 0") << system(SYS_EVENT_NONE) << ru("Нет события");
    QTest::newRow("system 18") << system(SYS_EVENT_DEL_VANTOR) << QStringLiteral("Unknown system event: 18");

    // Logins.
    QTest::newRow("logged in") << login(LogInOK, "installer") << QStringLiteral("User logged in: installer");
    QTest::newRow("logged in, no name") << login(LogInOK, "") << QStringLiteral("User logged in: Unknown user");
    QTest::newRow("logged out") << login(LogOut, "installer") << QStringLiteral("User logged out: installer");
    // This exact string in the name field counts as a missing name and must not reach the reader.
    QTest::newRow("logged out for inactivity") << login(LogOutAuto, "Read user name fail!")
                                               << QStringLiteral("User auto log out due to inactivity: Unknown user");
    // The user name "x" is ignored for a failed login: only the login field counts, and when it is
    // empty the text says "Unknown user".
    QTest::newRow("login failed, no login") << login(LogInFail, "x", "")
                                            << QStringLiteral("Login failed. Login: Unknown user");
    QTest::newRow("login failed") << login(LogInFail, "", "admin") << QStringLiteral("Login failed. Login: admin");
    QTest::newRow("login status 9") << login(9, "x") << QStringLiteral("Login status broken: event.LogInStatus=9");

    // Bootloader and firmware.
    QTest::newRow("rollback to base") << firmware(EvtFromBL, 0, CMD_BL_STATUS_UPDATE_FW_TO_BASE)
                                      << QStringLiteral("Firmware rollback to the base successfully completed. "
                                                        "Version changed from 1.03 to 1.04. User: Anna.");
    QTest::newRow("bootloader 59") << firmware(EvtFromBL, 0, CMD_BL_MAIN_FW_UPD_TO_NEW_COMPLETE, 0, 2)
                                   << QStringLiteral("Downloader firmware updated successfully completed. "
                                                     "Version changed from 1.03 to 1.04. User: Boris.");
    // A code that is not one of the update results above is described by its own error text,
    // without versions or user.
    QTest::newRow("bootloader error code") << firmware(EvtFromBL, 0, ERR_WRONG_CRC)
                                           << ru("Ошибка проверки избыточного кода (контрольной суммы).");
    // With no bootloader code the event number decides. Event 5 gives the same sentence as code 59
    // above, and the unknown user 9 is shown by number.
    QTest::newRow("bootloader event 5") << firmware(EvtFromBL, FW_EVENT_SENSOR_UPD_COMPLETE, 0, 0, 9)
                                        << QStringLiteral("Downloader firmware updated successfully completed. "
                                                          "Version changed from 1.03 to 1.04. User: User #9.");
    QTest::newRow("bootloader event 6") << firmware(EvtFromBL, FW_EVENT_SENSOR_UPD_FAIL) << QStringLiteral("upd fail");
    QTest::newRow("bootloader event 3") << firmware(EvtFromBL, 3) << QStringLiteral("revert complete");
    QTest::newRow("bootloader event 4") << firmware(EvtFromBL, 4) << QStringLiteral("revert fail");
    // Code 84 has no text, so the event is described instead, and the number printed is the
    // event's 7, not the code.
    QTest::newRow("bootloader event 7, code without text") << firmware(EvtFromBL, 7, 84) << QStringLiteral("Unknown: 7");
    // The device name is looked up from source 3. Bootloader texts end with a full stop after the
    // user and this one does not.
    QTest::newRow("device firmware updated") << firmware(EvtFromFW, FW_EVENT_SENSOR_UPD_COMPLETE, 0, 3, 2)
                                             << QStringLiteral("Device firmware 4. Smoke hall successfully updated. "
                                                               "Version changed from 1.03 to 1.04. User: Boris");
    QTest::newRow("device firmware failed") << firmware(EvtFromFW, FW_EVENT_SENSOR_UPD_FAIL, 0, 50)
                                            << ru("Ошибка обновления ПО РУ. Unknown or deleted sensor #50");
    QTest::newRow("radio firmware updated") << firmware(EvtFromFW, FW_EVENT_COORD_UPD_COMPLETE)
                                            << ru("ПО радио успешно обновлено. Version changed from 1.03 to 1.04. "
                                                  "User: Anna");
    QTest::newRow("web update failed") << firmware(EvtFromFW, FW_EVENT_WEB_UPD_FAIL)
                                       << ru("Ошибка обновления веб интерфейса");
    QTest::newRow("firmware event 0") << firmware(EvtFromFW, 0) << QStringLiteral("Unknown FW event e_FW_event = 0");
    // Events 0 and 11 lie just outside the known ones, and the number is kept in the text.
    QTest::newRow("firmware event 11") << firmware(EvtFromFW, 11) << QStringLiteral("Unknown FW event e_FW_event = 11");

    // Delivery notifications and direction tests.
    QTest::newRow("delivered") << delivery(2, 1, 3, OK)
                               << QStringLiteral("Transmitting event #42 using channel \"Dir-3\" (direction: #1, "
                                                 "retry: 3). Success");
    // Direction 10 equals the maximum, so the text names the user stored in the record and leaves
    // out the channel. The error code is reduced to "Fail".
    QTest::newRow("to the managing user") << delivery(10, 0, 2, ERR_WRONG_CRC, "Anna")
                                          << QStringLiteral("Transmitting event #42 to managing user: Anna (retry 2). "
                                                            "Fail");
    QTest::newRow("test of the managing user") << directionTest(10, 0, 0)
                                               << QStringLiteral("Test event. Direction: 10, channel: Main. Result: "
                                                                 "Success");
    // A channel without a name is shown by its number as it is, while the direction still counts
    // from 0: 1 becomes "Dir-2".
    QTest::newRow("test, channel 5") << directionTest(1, 5, 1)
                                     << QStringLiteral("Test event. Direction: Dir-2, channel: Channel #5. Result: "
                                                       "Fail");

    // GSM module and clock.
    QTest::newRow("GSM on, second SIM") << gsm(Gsm_PowerOn, 1) << ru("SIM-card 2. GSM включен");
    // This event names the SIM at the end and has no "SIM-card" prefix, unlike its neighbours.
    QTest::newRow("SIM changed") << gsm(Gsm_ChangeSimCard, 0) << ru("SIM-карта изменена. Used SIM1");
    QTest::newRow("operator") << gsm(Gsm_OperatorNameUpdated, 0, "MTS") << ru("SIM-card 1. Имя оператора: MTS");
    QTest::newRow("GSM event 27") << gsm(27, 0) << QStringLiteral("Unknown event");
    QTest::newRow("NITZ") << timeSync(0) << QStringLiteral("NITZ synchronization succeeded");
    QTest::newRow("PSUTTZ failed") << timeSync(12) << QStringLiteral("Time synchronization (PSUTTZ) failed");
    // The first code after the last known one, 12, which the row above covers.
    QTest::newRow("clock event 13") << timeSync(13) << QStringLiteral("Unknown time synchronization error");

    // SMS commands.
    Record takeOn = command(CC_AP_TAKE_ON_PARTITONS, "AP 1 2", OK, "Owner");
    // 0x6 has bits 1 and 2 set: Hall and Garage.
    takeOn.Event.event.controlCommandEvent.command.partitionMask = 0x6;
    takeOn.Event.event.controlCommandEvent.command.phoneNumber = 79001234567ull;
    QTest::newRow("SMS take on") << takeOn
                                 << QStringLiteral("Owner( 79001234567 ): Take on( AP 1 2 ) : Hall, Garage. Ok");
    // The SMS text holds place markers that must survive into the description, and state 1234 has
    // no text, so it is printed as a number.
    Record dateTime = command(CC_T_SETTING_TIME_AND_DATE, "T %1 %2", 1234, "");
    auto &c = dateTime.Event.event.controlCommandEvent.command;
    c.date = 5;
    c.month = 3;
    // Two digits, printed as they are stored. Day, month, hour and minutes are padded to two
    // digits as well, giving "05.03.24 08:07".
    c.year = 24;
    c.hour = 8;
    c.minutes = 7;
    QTest::newRow("SMS date and time") << dateTime
                                       << QStringLiteral("Unknown user( 0 ): Date time set( T %1 %2 ) : 05.03.24 08:07. "
                                                         "Unknown state: 1234");
    Record timeOnly = command(CC_T_SETTING_TIME, "T", CONTROL_COMMAND_WRONG_PASSWORD, "Owner");
    timeOnly.Event.event.controlCommandEvent.command.hour = 23;
    timeOnly.Event.event.controlCommandEvent.command.minutes = 5;
    QTest::newRow("SMS time") << timeOnly << QStringLiteral("Owner( 0 ): Time set( T ) : 23:05. Wrong password");
    // Number 20 is the end marker of the command list and reads "Unknown command". Number 25 in
    // the next row lies beyond it and yields an empty name.
    QTest::newRow("SMS command 20") << command(CONTROL_COMMAND_TYPE_MAX, "?", CONTROL_COMMAND_PARSE_ERROR, "Owner")
                                    << QStringLiteral("Owner( 0 ): Unknown command( ? ) . Format error");
    QTest::newRow("SMS command 25") << command(25, "", OK, "Owner") << QStringLiteral("Owner( 0 ): (  ) . Ok");

    // Text strings and the event sender.
    QTest::newRow("text") << textString("=SUM(A1) %1") << QStringLiteral("=SUM(A1) %1");
    QTest::newRow("channel state") << senderEvent(esetChannelStatus, 0, 2, dirChStatusCheck)
                                   << ru("Dir-1. Reserve 2. Проверка канала");
    // A status without a text is replaced by its bare number.
    QTest::newRow("channel state 9") << senderEvent(esetChannelStatus, 0, 2, 9) << QStringLiteral("Dir-1. Reserve 2. 9");
    QTest::newRow("sender event 1") << senderEvent(1, 0, 0, 0) << QStringLiteral("Event type is not esetChannelStatus");

    // Classes without a description.
    QTest::newRow("class 0") << entry(1, EvtNone) << QString();
    // An empty description is the expected answer for these classes. QString compares null and
    // empty as equal, so either would pass.
    QTest::newRow("class 20") << entry(1, EvtOutExtControl) << QString();
    QTest::newRow("class 30") << entry(1, e_ModuleID(30)) << QString();
}

// The description gets the whole record and not just its event, because some texts take the user
// name that is stored beside the event.
void TestJournalTexts::descriptions()
{
    QFETCH(Record, record);
    QFETCH(QString, text);
    QCOMPARE(m_journal->eventDescription(record), text);
}

void TestJournalTexts::sources_data()
{
    QTest::addColumn<Record>("record");
    QTest::addColumn<QString>("text");
    QTest::newRow("device") << sensor(P_EVENT_ALARM, Z_EVENT_ALARM) << ru("Датчик");
    // The partition event outweighs the class: a device record with P_EVENT_AUTO_TAKE is
    // attributed to automatic arming.
    QTest::newRow("device, automatic arming") << sensor(P_EVENT_AUTO_TAKE, Z_EVENT_NONE) << QStringLiteral("Auto take");
    // For a keyfob the source is the device's own name, looked up by number: 1 gives "2. Keyfob
    // Anna". Number 99 in the next row has no device.
    QTest::newRow("keyfob") << part(EvtFromKeychain, P_EVENT_TAKEON, 1) << QStringLiteral("2. Keyfob Anna");
    QTest::newRow("deleted keyfob") << part(EvtFromKeychain, P_EVENT_TAKEON, 99) << QStringLiteral("Deleted keychain");
    QTest::newRow("automatic arming") << part(EvtFromAutotake, P_EVENT_AUTO_TAKE) << ru("Автовзятие");
    QTest::newRow("delivery") << delivery(0, 0, 1, OK) << ru("Передача оповещения");
    QTest::newRow("event sender") << entry(1, EvtFromEventSender) << ru("Отправщик событий");
    QTest::newRow("wired network") << entry(1, EvtFromVantor) << QStringLiteral("Vantor");
    // The remaining rows cover classes without a source name: both ends of the range, the gap at
    // 20 and the end marker 25.
    QTest::newRow("class 0") << entry(1, EvtNone) << QStringLiteral("Unknown event source: 0");
    QTest::newRow("class 20") << entry(1, EvtOutExtControl) << QStringLiteral("Unknown event source: 20");
    QTest::newRow("class 25") << entry(1, EvtMax) << QStringLiteral("Unknown event source: 25");
    QTest::newRow("class 255") << entry(1, e_ModuleID(255)) << QStringLiteral("Unknown event source: 255");
}

void TestJournalTexts::sources()
{
    QFETCH(Record, record);
    QFETCH(QString, text);
    // Takes only the event part of the record, so a source can never depend on the stored user
    // name.
    QCOMPARE(m_journal->eventSource(record.Event), text);
}

void TestJournalTexts::dateAndTime_data()
{
    QTest::addColumn<QDateTime>("utc");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    // Late enough in the day that three hours more cross midnight: the row expects 01:30 on the
    // 16th, so date and time must both be taken after the shift.
    const QDateTime evening(QDate(2024, 3, 15), QTime(22, 30), Qt::UTC);
    QTest::newRow("across midnight") << evening << 10800 << QStringLiteral("16.03.2024") << QStringLiteral("01:30:00");
    QTest::newRow("UTC") << evening << 0 << QStringLiteral("15.03.2024") << QStringLiteral("22:30:00");
    // 01:02:03 less two hours is 23:02:03 of the day before, which in the leap year 2024 is 29
    // February.
    QTest::newRow("west, back a day") << QDateTime(QDate(2024, 3, 1), QTime(1, 2, 3), Qt::UTC) << -7200
                                      << QStringLiteral("29.02.2024") << QStringLiteral("23:02:03");
    // Zero words make no date.
    QTest::newRow("no date") << QDateTime() << 10800 << QString() << QString();
}

void TestJournalTexts::dateAndTime()
{
    QFETCH(QDateTime, utc);
    QFETCH(int, offset);
    QFETCH(QString, date);
    QFETCH(QString, time);
    // Has to be set before the texts are asked for, as the Journal was built earlier with the
    // default offset.
    m_context->offset = offset;
    const Record record = entry(1, EvtSystem, utc);
    QCOMPARE(m_journal->eventDate(record), date);
    QCOMPARE(m_journal->eventTime(record), time);
    // Gives the shared context back its default for the tests that follow.
    m_context->offset = 10800;
}

// Calls the helpers directly that the descriptions are built from, so a wrong name can be told
// apart from a wrong sentence.
void TestJournalTexts::names()
{
    QCOMPARE(m_journal->formattedSensorNameBySerial(1234),
             QStringLiteral("Unknown or deleted sensor. Serial number #0000001234"));
    QCOMPARE(m_journal->formattedSensorNameBySerial(7777), QStringLiteral("7. Leak kitchen"));
    // A number at or above the radio devices names the wired loop.
    QCOMPARE(m_journal->formattedSensorName(125), QStringLiteral("126. Wired loop"));
    // Number 2 lies among the radio devices but was never received. The unknown number is shown
    // without adding one.
    QCOMPARE(m_journal->formattedSensorName(2), QStringLiteral("Unknown or deleted sensor #2"));
    QCOMPARE(m_journal->partitionNames(0b1010), QStringLiteral("Hall, Partition # 03"));
    QCOMPARE(m_journal->partitionNames(0), QString());
    // Bits beyond the 17 partitions name nothing.
    QCOMPARE(m_journal->partitionNames(0x80000004u), QStringLiteral("Garage"));
    // Entry 0 is no ordinary partition and has a fixed name. Number 40 is beyond the panel's
    // partitions and is written "#40", while an unnamed one within the range is written "# 03".
    QCOMPARE(m_journal->formattedPartitionName(0), QStringLiteral("Executive devices"));
    QCOMPARE(m_journal->formattedPartitionName(40), QStringLiteral("Partition #40"));
    QCOMPARE(m_journal->userName(2), QStringLiteral("Boris"));
    QCOMPARE(m_journal->userName(3), QStringLiteral("User #3"));
}

// Without a registry of devices the outputs are named by number.
void TestJournalTexts::outputsWithoutRegistry()
{
    // With a null session there are no models and no test context, so every name has to come from
    // the numbers alone and nothing may be dereferenced.
    const Journal bare(nullptr);
    Record second = output(oetOutEnDisExtCtrl, 158);
    second.Event.event.Out.OutState = OUT_ON;
    QCOMPARE(bare.eventDescription(second), ru("Включен. External management. Executive devices. Out #2"));
    // Source 255 means the panel's first output, just as 158 above means the second. The user
    // falls back to a number as well.
    QCOMPARE(bare.eventDescription(output(oetOutTempCtrl, 255, 4, OUT_ON)),
             ru("Включен. Event by temperature. Executive devices. Out #1. User: User #4"));
    // 77 is a radio device and keeps its number, without one being added.
    QCOMPARE(bare.eventDescription(output(oetFaultEvent, 77, 255, OUT_FAULT_OPEN_CIRCUIT)),
             ru("Обрыв выхода. Executive devices. Device #77"));
    // Number 1 is "Keyfob Anna" with the registry. Without it a keyfob cannot be told from a
    // deleted one.
    QCOMPARE(bare.eventSource(part(EvtFromKeychain, P_EVENT_TAKEON, 1).Event), QStringLiteral("Deleted keychain"));
}

// These functions are static and need no session. The checks concentrate on the first and last
// known codes and on those just outside them, where a table that has shifted by one would show.
void TestJournalTexts::lookups()
{
    QCOMPARE(Journal::getPEventDescription(P_EVENT_NONE), QString());
    QCOMPARE(Journal::getPEventDescription(e_p_event(3)), QStringLiteral("Unknown partition event: 3"));
    // 42 is the last partition event with a text. 43 and 65535 check that larger numbers reach the
    // fallback and do not run past the table.
    QCOMPARE(Journal::getPEventDescription(e_p_event(42)), ru("Количество событий по разделу"));
    QCOMPARE(Journal::getPEventDescription(e_p_event(43)), QStringLiteral("Unknown partition event: 43"));
    QCOMPARE(Journal::getPEventDescription(e_p_event(65535)), QStringLiteral("Unknown partition event: 65535"));
    QCOMPARE(Journal::powerStatusDescription(e_Power_event(1)), ru("Сетевое питание отключено"));
    QCOMPARE(Journal::powerStatusDescription(e_Power_event(23)),
             ru("Питание от внешней батареи не предусмотрено в этом исполнении прибора"));
    QCOMPARE(Journal::getSystemEventDescription(SYS_EVENT_NONE), QStringLiteral("Unknown event"));
    QCOMPARE(Journal::getSystemEventDescription(SYS_EVENT_RECONNECTED_TO_SERVER), ru("Соединение с сервером восстановлено"));
    QCOMPARE(Journal::getSystemEventDescription(SYS_EVENT_DEL_VANTOR), QStringLiteral("Unknown event"));
    QCOMPARE(Journal::getOutEventDescription(oetOutCoCtrl), ru("Управление по СО"));
    QCOMPARE(Journal::getOutEventDescription(oetMax), QStringLiteral("Unknown event"));
    QCOMPARE(Journal::getTextStrSource(TEXT_STRING_UNSUPP_USER_SMS), ru("Неподдерживаемое СМС от пользователя"));
    QCOMPARE(Journal::getTextStrSource(TEXT_STRING_MAX), QStringLiteral("Unknown text source: 2"));
    QCOMPARE(Journal::getCommandState(CONTROL_COMMAND_NO_ADMIN_ACCESS), QStringLiteral("Access denied"));
    QCOMPARE(Journal::getEventDescription(CC_OD_CMD_DISABLE_OUTPUT), QStringLiteral("Disable output"));
    // The fourth kind has no name and gives an empty string, which is the gap seen in the
    // measurement row for kind 7.
    QCOMPARE(getTempHumidCOEvtType(e_TempHumidCOEvtType(3)), QString());

    s_FW_event versions{};
    versions.NewSwVer = 0x0209;
    versions.PreviousSwVer = 0x0110;
    // The new version comes first in the pair. The low byte is printed in decimal with two digits:
    // 0x09 gives "09" and 0x10 gives "16".
    QCOMPARE(getVers(versions), qMakePair(QStringLiteral("2.09"), QStringLiteral("1.16")));

    u_DateSTM32F4xx date{};
    // The date is stored as decimal digits. Tens 2 and units 4 make 24, to which the conversion
    // adds 2000.
    date.setYearTens(2);
    date.setYearUnits(4);
    date.setMonthTens(0);
    date.setMonthUnits(3);
    date.setDaysTens(1);
    date.setDaysUnits(5);
    QCOMPARE(Journal::KestrinDateToQDate(date), QDate(2024, 3, 15));
    u_TimeSTM32F4xx time{};
    time.setHoursTens(2);
    time.setHoursUnits(2);
    time.setMinutesTens(3);
    // Fields that were not set are zero, so this is 22:30:00 exactly.
    QCOMPARE(Journal::KestrinTimeToQTime(time), QTime(22, 30));
    date.setMonthTens(1);
    // With the tens at 1 the month is now 13. The digits are legal one by one, so the conversion
    // has to reject the combined value.
    date.setMonthUnits(3);
    QVERIFY(!Journal::KestrinDateToQDate(date).isValid());
    // The tens digit is still 2 from above, which makes the hour 25.
    time.setHoursUnits(5);
    QVERIFY(!Journal::KestrinTimeToQTime(time).isValid());
}

// Supplies main() with a QCoreApplication only, so the test runs without a display. The moc file
// must be included after it because the Q_OBJECT class is declared in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestJournalTexts)
#include "tst_journaltexts.moc"
