#pragma once

// The panel's own wired zone input (the loop): its settings, live status, the
// full record the panel sends about it and its 256-byte settings record.

#include "recordbits.h"
#include "settingsrecord.h"
#include "zonerecords.h"

#include <QMetaType>
#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)

struct s_LoopSettings_GSM
{
    uint64_t reserved64[4];
    uint32_t reserved32[4];
    uint16_t Partition;
    e_ZoneType ZoneType;
    uint16_t reserved16[4];
    uint8_t flags; // BellEnable, Enable
    uint8_t reserved8[7];
    uint8_t padding[4];

    using BellEnable = records::Flag<0>;
    using Enable = records::Flag<1>;
};
typedef s_LoopSettings_GSM s_LoopSettings;
static_assert(offsetof(s_LoopSettings_GSM, reserved32) == 32);
static_assert(offsetof(s_LoopSettings_GSM, Partition) == 48);
static_assert(offsetof(s_LoopSettings_GSM, ZoneType) == 50);
static_assert(offsetof(s_LoopSettings_GSM, reserved16) == 52);
static_assert(offsetof(s_LoopSettings_GSM, flags) == 60);
static_assert(offsetof(s_LoopSettings_GSM, reserved8) == 61);
static_assert(offsetof(s_LoopSettings_GSM, padding) == 68);
CHECK_RECORD_SIZE(s_LoopSettings_GSM, 72);

// Live status of the loop.
struct s_LoopStatus_GSM
{
    u_WebIndicationInBits WebIndicationInBits;
    float Resistance; // ohms
    e_z_event MainStatus;
    e_z_event MainStatus_1;
    uint16_t DeviceType;
    uint16_t TimeoutPeriod;
    uint16_t Reserved;
    uint8_t Reserved2[6];
};
typedef s_LoopStatus_GSM s_LoopStatus;
static_assert(offsetof(s_LoopStatus_GSM, Resistance) == 4);
static_assert(offsetof(s_LoopStatus_GSM, MainStatus) == 8);
static_assert(offsetof(s_LoopStatus_GSM, MainStatus_1) == 10);
static_assert(offsetof(s_LoopStatus_GSM, DeviceType) == 12);
static_assert(offsetof(s_LoopStatus_GSM, TimeoutPeriod) == 14);
static_assert(offsetof(s_LoopStatus_GSM, Reserved) == 16);
static_assert(offsetof(s_LoopStatus_GSM, Reserved2) == 18);
CHECK_RECORD_SIZE(s_LoopStatus_GSM, 24);

struct s_Loop_GSM
{
    s_LoopSettings_GSM Settings;
    s_LoopStatus_GSM StatusData;
};
typedef s_Loop_GSM s_Loop;
static_assert(offsetof(s_Loop_GSM, StatusData) == 72);
CHECK_RECORD_SIZE(s_Loop_GSM, 96);

// Everything about the loop (read only); CRC-32 of the first 164 bytes at the end.
struct s_FullLoopData
{
    s_Loop data;
    uint8_t name[64];
    uint8_t reserved[4];
    uint32_t crc32;
};
static_assert(offsetof(s_FullLoopData, name) == 96);
static_assert(offsetof(s_FullLoopData, reserved) == 160);
static_assert(offsetof(s_FullLoopData, crc32) == 164);
CHECK_RECORD_SIZE(s_FullLoopData, 168);

// Settings record of the loop.
union s_ExtMemDataLoop
{
    struct
    {
        uint8_t name[64];
        uint32_t crc32Name;
        uint8_t reserved[4];
        s_LoopSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataLoop, 256);
static_assert(offsetof(s_ExtMemDataLoop, crc32Name) == 64);
static_assert(offsetof(s_ExtMemDataLoop, reserved) == 68);
static_assert(offsetof(s_ExtMemDataLoop, sett) == 72);
static_assert(offsetof(s_ExtMemDataLoop, end) == 144);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataLoop)
Q_DECLARE_METATYPE(s_FullLoopData)
Q_DECLARE_METATYPE(s_LoopStatus_GSM)

namespace records {

// Makes the loop record ready to send as every settings record is sent:
// `reserved` (bytes 68 to 71) and `end` zeroed, version 1/1 and the CRC-32 of
// bytes 0 to 251. The name, the settings and the unnamed bytes travel as they
// are held.
inline void prepareToSend(s_ExtMemDataLoop &rec)
{
    prepareReservedToSend(rec);
}

} // namespace records
