#pragma once

#include "scriptedpanel.h"

#include <QDateTime>
#include <QList>

// Journal entries as a panel keeps them, for the scripted panel, the journal
// tests and the journal benchmark.
namespace scriptedJournal {

// The entry with its CRC-32 over the first 244 bytes set.
s_FullJournalEventIsp0 sealed(s_FullJournalEventIsp0 record);

// An entry of class `type` numbered `eventId` at the UTC date and time
// `utc` (none: zero date and time words), every other field zero; not sealed.
s_FullJournalEventIsp0 entry(uint32_t eventId, e_ModuleID type, const QDateTime &utc = QDateTime());

// A sealed delivery notification numbered `eventId` that reports on the event
// `reported`: direction, channel, attempt and result.
s_FullJournalEventIsp0 notification(uint32_t eventId, uint32_t reported, uint8_t direction = 0,
                                    uint8_t channel = 0, uint16_t attempt = 1, e_m_err status = OK,
                                    const QDateTime &utc = QDateTime());

// A sealed event of kind `kind` (any number; it picks one of the classes
// 0 to 24 and fills the fields a typical event of that class has).
s_FullJournalEventIsp0 sampleEvent(uint32_t eventId, int kind, const QDateTime &utc);

// A journal the way the panel sends it in answer to a read from its tail.
struct Journal
{
    quint16 tail = 0;
    QList<ScriptedPanel::Message> entries;
    // Events (top-level rows) and notifications the program shows of it.
    int events = 0;
    int notifications = 0;
};

// `count` entries (at most 16384), newest first, with journal indexes
// counting down from tail - 1 (through the wrap below 0) and EventIDs from
// firstEventId + count - 1 down. The events go through every class in turn;
// of every ten entries the second is a delivery notification that comes
// before its (older) event, the sixth one that comes after its (newer) event.
// Entry 7 has a broken CRC and entry 13 is sent once more after entry 20 (the
// panel repeats it); neither is shown.
Journal exampleJournal(int count, quint16 tail = 1000, uint32_t firstEventId = 100);

} // namespace scriptedJournal
