/*
 * Makes journal records for tests, from single entries up to a whole journal with irregularities
 * at known places. entry() gives an empty dated record, which notification() and sampleEvent()
 * fill and pass through sealed() for its checksum. exampleJournal() calls these two for each
 * position, newest entry first, and counts what a reader should find. A record changed after
 * sealing no longer matches its checksum, which exampleJournal() uses on purpose for one entry.
 */
#include "scriptedjournal.h"

#include "crc.h"
#include "datetime.h"
#include "recordfields.h"

#include <cstring>

namespace scriptedJournal {

namespace {

// Classes in the order sampleEvent goes through them: every class but the
// delivery notification (12), the two the program has no source for (0 and
// 20) included.
const e_ModuleID kClasses[] = {
    EvtFromSensor,     EvtFromKeychain,       EvtFromKey,           EvtFromGSM,
    EvtFromOutput,     EvtFromPS,             EvtSystem,            EvtFromGSMmodule,
    EvtFromBL,         EvtFromLogIn,          EvtFromFW,            EvtFromControlCommand,
    EvtFromAutotake,   EvtFromTimeSync,       EvtFromTest,          EvtFromWebInterface,
    EvtFromVantor,     EvtTextString,         EvtFromUsb,           EvtFromRemoteWebInterface,
    EvtFromMobileApp,  EvtFromEventSender,    EvtNone,              EvtOutExtControl,
};
// Follows the table, so a class added there joins the cycle of sampleEvent() by itself, but moves
// the classes that come after it to other kinds.
constexpr int kClassCount = int(sizeof kClasses / sizeof kClasses[0]);

void setUser(s_FullJournalEventIsp0 &record, const char *name)
{
    records::setFixedText(record.UserName, QString::fromUtf8(name));
}

} // namespace

// Works on a copy and returns it; the argument of the caller stays unsealed. The checksum covers
// the first kJournalCrcLength bytes.
s_FullJournalEventIsp0 sealed(s_FullJournalEventIsp0 record)
{
    record.CRC32 = crc32(&record, records::kJournalCrcLength);
    return record;
}

// The result has no checksum yet: fill in the event, then call sealed(). A time that cannot be
// encoded leaves date and time zero.
s_FullJournalEventIsp0 entry(uint32_t eventId, e_ModuleID type, const QDateTime &utc)
{
    s_FullJournalEventIsp0 record;
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    record.EventID = eventId;
    record.Event.EventType = type;
    if (const auto words = records::encodeDateTimeUtc(utc)) {
        record.date = words->date;
        record.time = words->time;
    }
    return record;
}

// eventId is the number of this record itself, reported that of the event whose delivery it tells
// about.
s_FullJournalEventIsp0 notification(uint32_t eventId, uint32_t reported, uint8_t direction, uint8_t channel,
                                    uint16_t attempt, e_m_err status, const QDateTime &utc)
{
    s_FullJournalEventIsp0 record = entry(eventId, EvtFromChannel, utc);
    s_transmittedEventIsp0 &t = record.Event.event.transmittedEvent;
    t.eventId = reported;
    t.directionIndex = direction;
    t.channelIndex = channel;
    t.attemptCount = attempt;
    t.currentStatus = status;
    return sealed(record);
}

s_FullJournalEventIsp0 sampleEvent(uint32_t eventId, int kind, const QDateTime &utc)
{
    // Maps every kind into the table, negative ones too, where % alone gives a negative result: -1
    // becomes 23, the last class, and 24 starts again at 0.
    const int k = ((kind % kClassCount) + kClassCount) % kClassCount;
    s_FullJournalEventIsp0 record = entry(eventId, kClasses[k], utc);
    auto &event = record.Event.event;
    s_PartEventIsp0 &part = event.PartEvent;
    switch (record.Event.EventType) {
    case EvtFromSensor:
        part.PartIndex = 0x2;
        part.P_Event = P_EVENT_ALARM;
        part.SourceID = uint8_t(kind % 4);
        part.Z_Event = Z_EVENT_ALARM;
        break;
    case EvtFromKeychain:
        part.PartIndex = 0x1;
        part.P_Event = P_EVENT_TAKEON;
        part.SourceID = 1;
        setUser(record, "Keyfob user");
        break;
    case EvtFromKey:
        part.PartIndex = 0x2;
        part.P_Event = P_EVENT_TAKEOFF;
        part.SourceID = 2;
        part.KeyID = 0x1A2B3C4D;
        setUser(record, "Operator");
        break;
    case EvtFromGSM:
    case EvtFromUsb:
        part.PartIndex = 0x3;
        part.P_Event = P_EVENT_TAKEOFF;
        setUser(record, "Owner");
        break;
    case EvtFromOutput:
        event.Out.OutEventType = oetOutEnDisExtCtrl;
        event.Out.OutState = OUT_ON;
        event.Out.SourceID = 158;
        event.Out.UserID = 255;
        break;
    case EvtFromPS:
        // The class returns every 24 kinds but the status repeats after 23, so it moves on by one
        // each time: kind 5 gives 6, kind 29 gives 7.
        event.Power.PowerStatus = e_Power_event(1 + kind % 23);
        break;
    case EvtSystem:
        event.SysEvent.SysEvtType = SYS_EVENT_DEVICE_WAS_REBOOTED;
        break;
    case EvtFromGSMmodule:
        event.GsmModule.GsmStatusEvent = Gsm_NetStatHomeNetwork;
        break;
    case EvtFromBL:
        event.FW_event.BlEvent = CMD_BL_STATUS_UPDATE_FW_TO_NEW;
        event.FW_event.PreviousSwVer = 0x0103;
        event.FW_event.NewSwVer = 0x0104;
        break;
    case EvtFromLogIn:
        event.LogIn_event.LogInStatus = LogInOK;
        setUser(record, "installer");
        break;
    case EvtFromFW:
        event.FW_event.event = FW_EVENT_WEB_UPD_COMPLETE;
        break;
    case EvtFromControlCommand: {
        controlCommandData_t &command = event.controlCommandEvent.command;
        command.commandType = CC_AP_TAKE_ON_PARTITONS;
        command.partitionMask = 0x6;
        command.phoneNumber = 79001234567ull;
        records::setFixedText(command.smsString, QStringLiteral("AP 1 2"));
        setUser(record, "Owner");
        break;
    }
    case EvtFromAutotake:
        part.PartIndex = 0x2;
        part.P_Event = P_EVENT_AUTO_TAKE;
        part.SourceID = 255;
        break;
    case EvtFromTimeSync:
        event.timeEvent.event = tse_NTP_SYNC_OK;
        break;
    case EvtFromTest:
        event.testEvent.direction = 1;
        event.testEvent.channel = 0;
        break;
    case EvtFromWebInterface:
    case EvtFromRemoteWebInterface:
        part.PartIndex = 0x2;
        part.P_Event = P_EVENT_TAKEON;
        setUser(record, "web");
        break;
    case EvtFromVantor:
        part.P_Event = P_EVENT_MARK;
        part.SourceID = 3;
        part.KeyID = 0xABCDEF;
        setUser(record, "Guard");
        break;
    case EvtTextString:
        records::setFixedText(event.textString.text, QStringLiteral("Unsupported SMS: =1+1"));
        event.textString.source = TEXT_STRING_UNSUPP_USER_SMS;
        break;
    case EvtFromMobileApp:
        part.PartIndex = 0x2;
        part.P_Event = P_EVENT_TAKEOFF;
        part.SourceID = 255;
        part.Z_Event = Z_EVENT_TAKEOFF;
        break;
    case EvtFromEventSender:
        event.eventSenderEvent.channelStatus = dirChStatusOK;
        event.eventSenderEvent.channel = 1;
        break;
    // EvtNone and EvtOutExtControl end up here; their event data stays zero, but the record is
    // still sealed.
    default:
        break;
    }
    return sealed(record);
}

Journal exampleJournal(int count, quint16 tail, uint32_t firstEventId)
{
    Journal journal;
    journal.tail = tail;
    // A negative count gives an empty journal, which still has its tail.
    count = qBound(0, count, 16384);
    const QDateTime newest(QDate(2024, 3, 15), QTime(8, 0), Qt::UTC);
    // Position 0 is the newest entry, just before the tail. The index wraps at 16 bits: with tail
    // 0 it is 65535, then 65534.
    const auto indexOf = [tail](int j) { return quint16(tail - 1 - j); };
    const auto eventIdOf = [count, firstEventId](int j) { return firstEventId + uint32_t(count - 1 - j); };
    // Position 1 of each ten reports the older event after it, if there is one, and position 5 the
    // newer event before it: 1 reports 2, and 5 reports 4. Neither target is a notification
    // itself.
    const auto isNotification = [count](int j) { return (j % 10 == 1 && j + 1 < count) || j % 10 == 5; };
    for (int j = 0; j < count; ++j) {
        const QDateTime utc = newest.addSecs(-60 * j);
        s_FullJournalEventIsp0 record;
        if (isNotification(j)) {
            const int reported = j % 10 == 1 ? j + 1 : j - 1;
            record = notification(eventIdOf(j), eventIdOf(reported), uint8_t(j % 3), uint8_t(j % 2),
                                  uint16_t(1 + j % 4), j % 20 == 5 ? ERR_WRONG_CRC : OK, utc);
            ++journal.notifications;
        } else {
            record = sampleEvent(eventIdOf(j), j, utc);
            // Flipping all bits makes sure the checksum is wrong. The entry is in the list but in
            // neither counter.
            if (j == 7)
                record.CRC32 ^= 0xFFFFFFFFu; // broken on the way: never shown
            else
                ++journal.events;
        }
        journal.entries.append(ScriptedPanel::journalEntry(indexOf(j), record));
        // Repeats the entry of position 13 out of order, without counting it again. A count of 30
        // thus gives 31 entries, 6 notifications and 23 events.
        if (j == 20 && count > 13)
            journal.entries.append(journal.entries.at(13));
    }
    return journal;
}

} // namespace scriptedJournal
