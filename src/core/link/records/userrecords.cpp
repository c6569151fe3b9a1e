/*
 * Clears a user record's reserved fields and seals it, and wraps a record with its file flag for
 * writing.
 */
#include "userrecords.h"

namespace records {

void prepareToSend(s_ExtMemDataUser &rec)
{
    rec.end = 0;
    std::memset(rec.user.reserved32, 0, sizeof rec.user.reserved32);
    std::memset(rec.user.settings.reserved2, 0, sizeof rec.user.settings.reserved2);
    // Must come last, since the CRC covers the fields zeroed above.
    sealSettings(rec);
}

extendDataUser userWritePayload(const s_ExtMemDataUser &rec, bool fromFile)
{
    extendDataUser payload;
    std::memset(&payload, 0, sizeof payload);
    payload.extMemDataUser = rec;
    payload.loadUserDataFromFile = fromFile ? 1 : 0;
    return payload;
}

} // namespace records
