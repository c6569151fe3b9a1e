/*
 * Zeroes the LED record's reserved fields in place, then seals it for sending.
 */
#include "ledsrecords.h"

namespace records {

void prepareToSend(s_ExtMemDataLeds &rec)
{
    s_LedSettings &s = rec.sett;
    std::memset(s.reserved32, 0, sizeof s.reserved32);
    std::memset(s.reserved16, 0, sizeof s.reserved16);
    s.reserved0 = 0;
    s.reserved1 = 0;
    s.reserved2 = 0;
    s.reserved3 = 0;
    s.reserved4 = 0;
    std::memset(s.reserved8, 0, sizeof s.reserved8);
    rec.end = 0;
    // Stays last because the CRC-32 covers the bytes zeroed above.
    sealSettings(rec);
}

} // namespace records
