/*
 * Clears the debug record's spare bits and bytes, then seals it; sealing comes last so that the
 * CRC-32 covers the cleared bytes.
 */
#include "debugrecords.h"

namespace records {

void prepareToSend(s_ExtMemDataDebug &rec)
{
    rec.sett.flags = s_DebugSettings::dummy::set(rec.sett.flags, 0);
    std::memset(rec.sett.reserved, 0, sizeof rec.sett.reserved);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
