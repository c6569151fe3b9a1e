/*
 * Checks a journal entry against its stored CRC-32.
 */
#include "journalrecords.h"

namespace records {

bool journalCrcOk(const s_FullJournalEventIsp0 &rec)
{
    // Changing EvtAck, past the covered bytes, cannot break the match.
    return crc32(&rec, kJournalCrcLength) == rec.CRC32;
}

} // namespace records
