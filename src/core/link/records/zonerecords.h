#pragma once

// Zone-level codes shared by radio devices, the wired loop, outputs, partitions
// and the journal: zone types, device (zone) event codes, partition and output
// event codes, and the indication bits of a device or loop status.

#include "recordbits.h"
#include "settingsrecord.h"

#include <cstdint>

// Zone type of a radio device or of the wired loop.
enum e_ZoneType : uint16_t
{
    NotSet = 0,
    NoSensorZoneType = 1,
    SecurityZoneType = 2,
    AlarmingZoneType = 3,
    EnterZoneType = 4,
    FireZoneType = 5,
    WaterLeakage = 6,
    ZoneTypeSize = 7,
    ZoneTypeEnd = 65535,
};

// Main state and event codes of a device or of the wired loop.
enum e_z_event : uint16_t
{
    Z_EVENT_NONE = 0,
    Z_EVENT_NO_PARTITION = 1,
    Z_EVENT_READY = 2,
    Z_EVENT_ALARM = 3,
    Z_EVENT_ENTRY_ALARM = 4,
    Z_EVENT_ATTACK = 5,
    Z_EVENT_FIRE = 6,
    Z_EVENT_FIRE2 = 7,
    Z_EVENT_LOOP_SHORT_CIRCUIT = 8,
    Z_EVENT_LOOP_BREAK_CIRCUIT = 9,
    Z_EVENT_LOOP_LOW_RESISTANCE = 10,
    Z_EVENT_LOOP_HIGH_RESISTANCE = 11,
    Z_EVENT_LOOP_NORM = 12,
    Z_EVENT_CASE_OPEN = 13,
    Z_EVENT_CASE_CLOSE = 14,
    Z_EVENT_LOST = 15,
    Z_EVENT_RETURN = 16,
    Z_EVENT_BAT_NORM = 17,
    Z_EVENT_BAT_LOW = 18,
    Z_EVENT_RESERVE_BAT_NORM = 19,
    Z_EVENT_RESERVE_BAT_LOW = 20,
    Z_EVENT_SENS_ERROR = 21,
    Z_EVENT_PING = 22,
    Z_EVENT_TEMVO2_SH_FAIL = 23,
    Z_EVENT_LEAKAGE = 24,
    Z_EVENT_OFF = 25,
    Z_EVENT_MARK = 26,
    Z_EVENT_TAKEON = 27,
    Z_EVENT_TAKEOFF = 28,
    Z_EVENT_RESET_SENSOR = 29,
    Z_EVENT_FORCE_TAKEON = 30,
    Z_EVENT_TEMPERATURE = 31,
    Z_EVENT_HUMIDITY = 32,
    Z_EVENT_CO = 33,
    Z_EVENT_KALVO_SABOTAGE = 34,
    Z_EVENT_BELL = 35,
    Z_EVENT_VALVE_OPEN = 36,
    Z_EVENT_VALVE_CLOSED = 37,
    Z_EVENT_VALVE_OPEN_BREAK = 38,
    Z_EVENT_VALVE_CLOSE_BREAK = 39,
    Z_EVENT_VALVE_OPEN_JAMMED = 40,
    Z_EVENT_VALVE_CLOSE_JAMMED = 41,
    Z_EVENT_FOLTO_SH_FAIL = 42,
    Z_EVENT_LEAKAGE_SWITCHING = 43,
    Z_EVENT_NUM = 44,
    Z_EVENT_Align = 65535,
};

// State and event codes of a partition and of an output.
enum e_p_event : uint16_t
{
    P_EVENT_NONE = 0,
    P_EVENT_FAULT = 1,
    P_EVENT_RESERVED1 = 2,
    P_EVENT_RESERVED2 = 3,
    P_EVENT_RESERVED3 = 4,
    P_EVENT_NOT_USED = 5,
    P_EVENT_NOT_TAKE = 6,
    P_EVENT_WAIT_KVITANCION = 7,
    P_EVENT_TAKEOFF = 8,
    P_EVENT_AUTO_TAKE = 9,
    P_EVENT_TAKE_DELAY = 10,
    P_EVENT_FORCE_TAKEON = 11,
    P_EVENT_RESERVED4 = 12,
    P_EVENT_RESERVED5 = 13,
    P_EVENT_RESERVED6 = 14,
    P_EVENT_KVITANCION_RECEIVE = 15,
    P_EVENT_TAKEON = 16,
    P_EVENT_ENTRY_ALARM = 17,
    P_EVENT_RESERVED7 = 18,
    P_EVENT_RESERVED8 = 19,
    P_EVENT_RESERVED9 = 20,
    P_EVENT_ALARM = 21,
    P_EVENT_FIRE_NONE = 22,
    P_EVENT_FIRE2_NONE = 23,
    P_EVENT_FIRE = 24,
    P_EVENT_FIRE2 = 25,
    P_EVENT_RESERVED10 = 26,
    P_EVENT_RESERVED11 = 27,
    P_EVENT_RESERVED12 = 28,
    P_EVENT_QUIET_ALARM = 29,
    P_EVENT_OUT_ON = 30,
    P_EVENT_OUT_OFF = 31,
    P_EVENT_MARK = 32,
    P_EVENT_WATER_LEAKAGE = 33,
    P_EVENT_RESERVED13 = 34,
    P_EVENT_RESERVED14 = 35,
    P_EVENT_RESERVED15 = 36,
    P_EVENT_RESERVED16 = 37,
    P_EVENT_RESERVED17 = 38,
    P_EVENT_RESERVED18 = 39,
    P_EVENT_ALARMFIRE_DIS = 40,
    P_EVENT_OUT_TOGGLE = 41,
    P_EVENT_NUM = 42,
    P_EVENT_Align = 65535,
};

#pragma pack(push, 1)

// Indication bits of a radio device's or the wired loop's live status.
union u_WebIndicationInBits
{
    uint32_t all;

    using Ready = records::Flag<0>;
    using ReserveBattLow = records::Flag<1>;
    using MainBattLow = records::Flag<2>;
    using CaseOpen = records::Flag<3>;
    using Alarm = records::Flag<4>;
    using Fire = records::Flag<5>;
    using Lost = records::Flag<6>;
    using SomeTrouble = records::Flag<7>;
    using FireTwo = records::Flag<8>;
    using Ping = records::Flag<9>;
    using SHSShortCircuit = records::Flag<10>;
    using SHSBreakCircuit = records::Flag<11>;
    using SHSLowResistance = records::Flag<12>;
    using SHSHighresistance = records::Flag<13>;
    using SHShortCircuit = records::Flag<14>;
    using SHBreakCircuit = records::Flag<15>;
    using WaterLeakage = records::Flag<16>;
    using Sabotage = records::Flag<17>;
    using Disabled = records::Flag<18>;
    using PartiallyDisabled = records::Flag<19>;

    // Whether the flag F (one of the names above) is set.
    template <class F>
    bool test() const
    {
        return F::get(all) != 0;
    }
};
CHECK_RECORD_SIZE(u_WebIndicationInBits, 4);

#pragma pack(pop)
