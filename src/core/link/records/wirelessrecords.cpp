/*
 * Caps the noise sample count at the answer's array size and clears a radio record's reserved
 * fields before sealing.
 */
#include "wirelessrecords.h"

#include "recordfields.h"

#include <algorithm>

namespace records {

int noiseSampleCount(const s_rssiTestAnswer &answer)
{
    constexpr int capacity = int(sizeof answer.noiseMeasuring.result);
    // A received of 60 gives 50, so the count stays within result.
    return std::min(int(answer.noiseMeasuring.hdr.received), capacity);
}

void prepareToSend(s_ExtMemDataWireless &rec)
{
    uint8_t &flags = rec.sett.flags;
    flags = s_WirelessSettings::reserved3::set(flags, 0);
    flags = s_WirelessSettings::reserved1::set(flags, 0);
    flags = s_WirelessSettings::reserved4::set(flags, 0);
    // Runs after the flag edits because it computes the CRC, which covers flags.
    prepareReservedArraysToSend(rec);
}

} // namespace records
