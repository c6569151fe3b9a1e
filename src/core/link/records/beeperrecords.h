#pragma once

// The panel's built-in sounder: its settings record (read 40, write 114).

#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

#pragma pack(push, 1)

// Events the sounder sounds for. Only the low 16 bits carry events; the word
// travels whole.
union u_BeeperEvtFlags
{
    uint32_t all;
    uint16_t bits;

    // Bits of `all` (and of `bits`).
    using Reserved = records::Flag<0>;
    using TakeOnPartition = records::Flag<1>;
    using TakeOffPartition = records::Flag<2>;
    using ReceiveKvitancia = records::Flag<3>; // receipt from the monitoring station
    using NotTake = records::Flag<4>;
    using AddNewSens = records::Flag<5>;
    using BellEvent = records::Flag<6>;
    using PartlyTakeOnPartition = records::Flag<7>;
    using WaitKvitancia = records::Flag<8>; // waiting for a receipt
    using TakeDelay = records::Flag<9>;
    using TakeDelayLast15S = records::Flag<10>;
    using Alarm = records::Flag<11>;
    using Fire = records::Flag<12>;
};
CHECK_RECORD_SIZE(u_BeeperEvtFlags, 4);

struct s_BeeperSettings
{
    u_BeeperEvtFlags EnabledEvents;
    uint32_t reserved32[4];
    uint16_t BeepEventVolume;   // per cent
    uint16_t BeepAlarmVolume;   // per cent, alarm and fire
    uint16_t AlarmEventTimeSec; // duration of the alarm and fire sound
    uint16_t reserved16[4];
    uint8_t flags;              // bits 1 to 7 have no name and are kept
    uint8_t dummy;
    uint8_t reserved8[2];
    uint8_t padding[2];         // the firmware's alignment padding, kept

    using EnableIntBeeper = records::Flag<0>; // bit of `flags`: 0 silences every sound
};
CHECK_RECORD_SIZE(s_BeeperSettings, 40);
static_assert(offsetof(s_BeeperSettings, reserved32) == 4);
static_assert(offsetof(s_BeeperSettings, BeepEventVolume) == 20);
static_assert(offsetof(s_BeeperSettings, BeepAlarmVolume) == 22);
static_assert(offsetof(s_BeeperSettings, AlarmEventTimeSec) == 24);
static_assert(offsetof(s_BeeperSettings, reserved16) == 26);
static_assert(offsetof(s_BeeperSettings, flags) == 34);
static_assert(offsetof(s_BeeperSettings, dummy) == 35);
static_assert(offsetof(s_BeeperSettings, reserved8) == 36);
static_assert(offsetof(s_BeeperSettings, padding) == 38);

union s_ExtMemDataBeeper
{
    struct
    {
        s_BeeperSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataBeeper, 256);
static_assert(offsetof(s_ExtMemDataBeeper, end) == 40);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataBeeper)

namespace records {

// Makes the sounder record ready to send: reserved32, reserved16, reserved8
// and `end` zeroed, version 1/1 and the CRC-32. `dummy`, the padding, the
// unnamed bits of `flags` and the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataBeeper &rec)
{
    prepareReservedArraysToSend(rec);
}

} // namespace records
