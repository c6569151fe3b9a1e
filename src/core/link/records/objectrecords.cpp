/*
 * Zeroes two fields of an object record before sealing it, so the CRC-32 covers the zeros.
 */
#include "objectrecords.h"

namespace records {

void prepareToSend(s_ExtMemDataObject &rec)
{
    std::memset(rec.reserved, 0, sizeof rec.reserved);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
