#pragma once

// The panel's debug settings: the test-server flag (read 62, write 128).

#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

#pragma pack(push, 1)

struct s_DebugSettings
{
    uint8_t flags;
    uint8_t reserved[7];

    // Bits of `flags`.
    using testServer = records::Flag<0>; // the panel works with its test server
    using dummy = records::Bits<1, 7>;   // zero when written
};
CHECK_RECORD_SIZE(s_DebugSettings, 8);

union s_ExtMemDataDebug
{
    struct
    {
        s_DebugSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataDebug, 256);
static_assert(offsetof(s_ExtMemDataDebug, sett.reserved) == 1);
static_assert(offsetof(s_ExtMemDataDebug, end) == 8);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataDebug)

namespace records {

// Makes the debug record ready to send: the dummy bits of `flags`, `reserved`
// and `end` cleared (bytes 1 to 11), version 1/1 and the CRC-32. The unnamed
// bytes 12 to 249 stay as the panel sent them.
inline void prepareToSend(s_ExtMemDataDebug &rec)
{
    rec.sett.flags = s_DebugSettings::dummy::set(rec.sett.flags, 0);
    std::memset(rec.sett.reserved, 0, sizeof rec.sett.reserved);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
