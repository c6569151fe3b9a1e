#pragma once

// The panel's general options: time source, NTP server, time zone and the
// repeated-event switches (read 43, write 117).

#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

// Where the panel takes its time from.
enum e_TimeSource : uint8_t
{
    TimeSourceGsmNetwork = 0,
    TimeSourceNTPServer = 1,
    TimeSourceInternalRTC = 2,
    TimeSourceCount = 3, // number of sources, not a source
};

#pragma pack(push, 1)

struct s_DeviceSettings
{
    uint8_t NTPServer[32]; // UTF-8, zero-padded; 32 bytes leave no zero
    int32_t tzOffset;      // seconds east of UTC
    uint32_t reserved32[6];
    uint16_t reserved16[8];
    e_TimeSource timeSource;
    uint8_t flags1;        // byte 77
    uint8_t flags2;        // byte 78; bits 3 to 7 have no name and are kept
    uint8_t reserved8[17];

    // Bits of `flags1`.
    using LowPowerMode = records::Flag<0>;
    using AllowConfigurationWithCloseCase = records::Flag<1>;
    using UseNetworkTz = records::Flag<2>;       // time zone from the GSM operator
    using UseNetworkDaylight = records::Flag<3>; // daylight saving from the GSM operator
    using EnDuplicateTakeEvt = records::Flag<4>;
    using EnDuplicateTakeEvtForOutDev = records::Flag<5>;
    using EnDuplicateAlarmFromSameSensEvt = records::Flag<6>;
    using EnDuplicateAlarmFromSamePartEvt = records::Flag<7>;
    // Bits of `flags2`.
    using EnDuplicateFireFromSameSensEvt = records::Flag<0>;
    using EnDuplicateFireFromSamePartEvt = records::Flag<1>;
    using EnAsyncOutputsMode = records::Flag<2>;
};
CHECK_RECORD_SIZE(s_DeviceSettings, 96);
static_assert(offsetof(s_DeviceSettings, tzOffset) == 32);
static_assert(offsetof(s_DeviceSettings, reserved32) == 36);
static_assert(offsetof(s_DeviceSettings, reserved16) == 60);
static_assert(offsetof(s_DeviceSettings, timeSource) == 76);
static_assert(offsetof(s_DeviceSettings, flags1) == 77);
static_assert(offsetof(s_DeviceSettings, flags2) == 78);
static_assert(offsetof(s_DeviceSettings, reserved8) == 79);

union s_ExtMemDataDevice
{
    struct
    {
        s_DeviceSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataDevice, 256);
static_assert(offsetof(s_ExtMemDataDevice, end) == 96);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataDevice)

namespace records {

// Makes the device record ready to send: bytes 36 to 75 (reserved32,
// reserved16) and 79 to 99 (reserved8, `end`) zeroed, version 1/1 and the
// CRC-32. The NTP server, the time zone, the time source, both option bytes
// and the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataDevice &rec)
{
    prepareReservedArraysToSend(rec);
}

} // namespace records
