/*
 * Zeroes selected fields of outgoing key and key reader records, then seals them.
 */
#include "ibuttonrecords.h"

namespace records {

void prepareToSend(s_ExtMemDataIButton &rec)
{
    std::memset(rec.reserved, 0, sizeof rec.reserved);
    std::memset(rec.sett.reserved32, 0, sizeof rec.sett.reserved32);
    std::memset(rec.sett.reserved16, 0, sizeof rec.sett.reserved16);
    rec.end = 0;
    // Sealed last so the CRC-32 matches the zeroed fields.
    sealSettings(rec);
}

void prepareToSend(s_ExtMemDataIButtonConfig &rec)
{
    // Keeps bit 0: 0xFF becomes 0x01.
    rec.sett.flags = s_iButtonConfig::reservedBit::set(rec.sett.flags, 0);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
