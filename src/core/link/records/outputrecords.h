#pragma once

// Outputs: the control program of one output (the panel's two own outputs and
// every output of a relay, siren, socket or display board), its switching
// masks, the live status of an output, the settings record of a panel output
// and the sixteen output groups.

#include "partitionrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"
#include "zonerecords.h"

#include <QMetaType>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Mode of an output control program.
enum e_OutMode : uint16_t
{
    OutModeDisable = 0,
    OutModeStandardEventsHandle = 1,
    OutModeExtControl = 2,
    OutModeTempControl = 3,
    OutModeHumidityControl = 4,
    OutModeCoControl = 5,
    OutModeSize = 6,
    OutModeEnd = 65535, // also what a never-written program holds
};

// Preset ("tactic") a standard-events block was made from.
enum e_OutTacticType : uint8_t
{
    OutTacticDefault = 0,
    OutTacticLamp = 1,
    OutTacitcBatteryLamp = 2,
    OutTacticSiren = 3,
    OutTacticDiscreteOut = 4,
    OutTacticEnd = 5,
};

// Fault state of an output.
enum e_OutFaultState : uint16_t
{
    OUT_FAULT_EVENT_NONE = 0,
    OUT_NO_FAULT = 1,
    OUT_FAULT_OVERLOAD = 2,
    OUT_FAULT_SHORT_CIRCUIT = 3,
    OUT_FAULT_LOW_VOLTAGE = 4,
    OUT_FAULT_OPEN_CIRCUIT = 5,
    OutFaultStateCount = 6,
    OutFaultStateEnd = 65535,
};

enum e_OutState : uint8_t
{
    OUT_OFF = 0,
    OUT_ON = 1,
};

// Schedule kind of an output group.
enum e_ScheduledTaskType : uint8_t
{
    sttDefault = 0,
    sttEveryHourAtSameTime = 1,
};

// Live state of an output group.
enum e_OutGroupState : uint8_t
{
    OutGroupState_Disable = 0,
    OutGroupState_Enable = 1,
};

#pragma pack(push, 1)

// How an output is switched when an event occurs or a command arrives: a
// number of periods of a fixed length, a 16-step on/off pattern of 250 ms
// steps repeated for that time, the state kept afterwards, and for outputs
// with sound a volume and a modulation flag.
union u_OutputsMaskExtend
{
    uint32_t UI32;
    struct
    {
        uint16_t Lo16;
        uint16_t Hi16;
    } bytes16;
    struct
    {
        uint8_t byte0;
        uint8_t byte1;
        uint8_t byte2;
        uint8_t byte3;
    } bytes8;
    struct
    {
        uint8_t PeriodsCount;
        uint8_t bits; // PeriodsDiscrete, FinalState, Volume, Modulation (fields below)
        uint16_t OutMaskHex;
    } Mask;

    // Fields of UI32.
    using PeriodsCount = records::Bits<0, 8>;
    using PeriodsDiscrete = records::Bits<8, 2>; // 0: 125 ms, 1: 1 s, 2: 8 s, 3: 32 s
    using FinalState = records::Flag<10>;
    using Volume = records::Bits<11, 4>;
    using Modulation = records::Flag<15>;
    using OutMaskHex = records::Bits<16, 16>;
};
CHECK_RECORD_SIZE(u_OutputsMaskExtend, 4);
static_assert(offsetof(u_OutputsMaskExtend, bytes16.Hi16) == 2);
static_assert(offsetof(u_OutputsMaskExtend, bytes8.byte3) == 3);
static_assert(offsetof(u_OutputsMaskExtend, Mask.bits) == 1);
static_assert(offsetof(u_OutputsMaskExtend, Mask.OutMaskHex) == 2);

// The ten masks of a standard-events block; the first six in the order of the
// standard events.
struct s_OutputsMasks
{
    u_OutputsMaskExtend TakeOnMask;
    u_OutputsMaskExtend TakeOffMask;
    u_OutputsMaskExtend NotTakeMask;
    u_OutputsMaskExtend FireMask;
    u_OutputsMaskExtend AlarmMask;
    u_OutputsMaskExtend WaterLeakage;
    u_OutputsMaskExtend Reserved[4];
};
CHECK_RECORD_SIZE(s_OutputsMasks, 40);
static_assert(offsetof(s_OutputsMasks, TakeOnMask) == 0);
static_assert(offsetof(s_OutputsMasks, TakeOffMask) == 4);
static_assert(offsetof(s_OutputsMasks, NotTakeMask) == 8);
static_assert(offsetof(s_OutputsMasks, FireMask) == 12);
static_assert(offsetof(s_OutputsMasks, AlarmMask) == 16);
static_assert(offsetof(s_OutputsMasks, WaterLeakage) == 20);
static_assert(offsetof(s_OutputsMasks, Reserved) == 24);

// Which standard events an output follows: bit i enables event i, whose mask
// is mask i of s_OutputsMasks.
struct s_OutputFlags
{
    uint8_t flags;
    uint8_t reserved[3];

    using TakeOnPartition = records::Flag<0>;
    using TakeOffPartition = records::Flag<1>;
    using NotTake = records::Flag<2>;
    using Fire = records::Flag<3>;
    using Alarm = records::Flag<4>;
    using WaterLeakage = records::Flag<5>;
};
CHECK_RECORD_SIZE(s_OutputFlags, 4);

union u_OutputEvtFlags
{
    uint32_t all;
    s_OutputFlags bits;
};
CHECK_RECORD_SIZE(u_OutputEvtFlags, 4);

// Standard-events block of a control program; also the whole reply to a preset
// request.
struct s_EventsOutMode
{
    s_OutputsMasks OutMask;
    u_OutputEvtFlags EnableEvents;
    partitions_t SelectedPartitions;
    e_OutTacticType tactic;
    uint8_t flags; // OutEventsToJournal, reserved_bit
    uint8_t Reserved[6];

    using OutEventsToJournal = records::Flag<0>;
    using reserved_bit = records::Bits<1, 7>;
};
CHECK_RECORD_SIZE(s_EventsOutMode, 56);
static_assert(offsetof(s_EventsOutMode, OutMask) == 0);
static_assert(offsetof(s_EventsOutMode, EnableEvents) == 40);
static_assert(offsetof(s_EventsOutMode, SelectedPartitions) == 44);
static_assert(offsetof(s_EventsOutMode, tactic) == 48);
static_assert(offsetof(s_EventsOutMode, flags) == 49);
static_assert(offsetof(s_EventsOutMode, Reserved) == 50);

// Regulation block: the output follows a measured temperature, humidity or CO
// level (hundredths of the unit) against a set point.
struct s_OutTempHumidCoSett
{
    uint16_t Hyst;
    int16_t Ref;
    uint16_t RefSensAddr;
    uint16_t FeedbackSensAddr; // device id (0-based), or kPanelTemperatureSensor
    uint8_t flags;             // InversionOut, reserved_bit
    uint8_t reserved[7];

    using InversionOut = records::Flag<0>;
    using reserved_bit = records::Bits<1, 7>;
};
CHECK_RECORD_SIZE(s_OutTempHumidCoSett, 16);
static_assert(offsetof(s_OutTempHumidCoSett, Ref) == 2);
static_assert(offsetof(s_OutTempHumidCoSett, RefSensAddr) == 4);
static_assert(offsetof(s_OutTempHumidCoSett, FeedbackSensAddr) == 6);
static_assert(offsetof(s_OutTempHumidCoSett, flags) == 8);
static_assert(offsetof(s_OutTempHumidCoSett, reserved) == 9);

// External-control block: the output belongs to an output group and is
// switched by commands addressed to it.
struct s_OutExtCtrlSett
{
    u_OutputsMaskExtend Enable;
    u_OutputsMaskExtend Disable;
    uint8_t OutGroupNumber; // 0 to 15
    uint8_t flags;          // AllowSmsControl .. AllowVantor, reserved_bit
    uint8_t reserved[6];

    using AllowSmsControl = records::Flag<0>;
    using AllowCallControl = records::Flag<1>;
    using AllowKeychainControl = records::Flag<2>;
    using AllowVantor = records::Flag<3>;
    using reserved_bit = records::Bits<4, 4>;
};
CHECK_RECORD_SIZE(s_OutExtCtrlSett, 16);
static_assert(offsetof(s_OutExtCtrlSett, Disable) == 4);
static_assert(offsetof(s_OutExtCtrlSett, OutGroupNumber) == 8);
static_assert(offsetof(s_OutExtCtrlSett, flags) == 9);
static_assert(offsetof(s_OutExtCtrlSett, reserved) == 10);

// Control program of one output. All three blocks are kept whatever the mode.
struct s_OutputModeSett
{
    s_EventsOutMode Norm;
    s_OutTempHumidCoSett TempHumidCo;
    s_OutExtCtrlSett ExtCtrl;
    e_OutMode Mode;
    uint8_t reserved[6];
};
static_assert(offsetof(s_OutputModeSett, Norm) == 0);
static_assert(offsetof(s_OutputModeSett, TempHumidCo) == 56);
static_assert(offsetof(s_OutputModeSett, TempHumidCo.Ref) == 58);
static_assert(offsetof(s_OutputModeSett, TempHumidCo.RefSensAddr) == 60);
static_assert(offsetof(s_OutputModeSett, TempHumidCo.FeedbackSensAddr) == 62);
static_assert(offsetof(s_OutputModeSett, TempHumidCo.flags) == 64);
static_assert(offsetof(s_OutputModeSett, ExtCtrl) == 72);
static_assert(offsetof(s_OutputModeSett, ExtCtrl.Disable) == 76);
static_assert(offsetof(s_OutputModeSett, ExtCtrl.OutGroupNumber) == 80);
static_assert(offsetof(s_OutputModeSett, ExtCtrl.flags) == 81);
static_assert(offsetof(s_OutputModeSett, Mode) == 88);
static_assert(offsetof(s_OutputModeSett, reserved) == 90);
CHECK_RECORD_SIZE(s_OutputModeSett, 96);

// Payload of a preset request: which output, which preset.
struct s_SetOutTactic
{
    uint8_t outNum;
    e_OutTacticType tactic;
    uint8_t dummy[2];
};
static_assert(offsetof(s_SetOutTactic, tactic) == 1);
static_assert(offsetof(s_SetOutTactic, dummy) == 2);
CHECK_RECORD_SIZE(s_SetOutTactic, 4);

// Live status of one output.
struct s_OutputStatus
{
    e_p_event CurrentOutputEvent;
    e_p_event LastOutputEvent;
    e_OutFaultState OutFaultState;
    e_OutFaultState OutFaultState_1;
    e_OutState OutState;
    uint8_t reserved[7];
};
static_assert(offsetof(s_OutputStatus, LastOutputEvent) == 2);
static_assert(offsetof(s_OutputStatus, OutFaultState) == 4);
static_assert(offsetof(s_OutputStatus, OutFaultState_1) == 6);
static_assert(offsetof(s_OutputStatus, OutState) == 8);
static_assert(offsetof(s_OutputStatus, reserved) == 9);
CHECK_RECORD_SIZE(s_OutputStatus, 16);

// Settings record of one of the panel's own outputs.
union s_ExtMemDataOutput
{
    struct
    {
        uint8_t name[64];
        uint32_t crc32Name;
        uint8_t reserved[4];
        s_OutputModeSett sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(1024);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataOutput, 1024);
static_assert(offsetof(s_ExtMemDataOutput, crc32Name) == 64);
static_assert(offsetof(s_ExtMemDataOutput, reserved) == 68);
static_assert(offsetof(s_ExtMemDataOutput, sett) == 72);
static_assert(offsetof(s_ExtMemDataOutput, end) == 168);

// Schedule of an output group.
struct s_ScheduledTaskSett
{
    uint16_t timeMin[8];
    uint8_t weekDays;
    e_ScheduledTaskType taskType;
    uint8_t outControlState;
    uint8_t reserved[5];

    // Bits of weekDays.
    using monday = records::Flag<0>;
    using tuesday = records::Flag<1>;
    using wednesday = records::Flag<2>;
    using thursday = records::Flag<3>;
    using friday = records::Flag<4>;
    using saturday = records::Flag<5>;
    using sunday = records::Flag<6>;
};
CHECK_RECORD_SIZE(s_ScheduledTaskSett, 24);
static_assert(offsetof(s_ScheduledTaskSett, weekDays) == 16);
static_assert(offsetof(s_ScheduledTaskSett, taskType) == 17);
static_assert(offsetof(s_ScheduledTaskSett, outControlState) == 18);
static_assert(offsetof(s_ScheduledTaskSett, reserved) == 19);

// Settings record of one output group: its name and schedule.
union s_ExtMemDataOutGroup
{
    struct
    {
        uint8_t groupName[64];
        uint32_t crc32Name;
        s_ScheduledTaskSett groupScheduledControl;
        uint8_t reserved[64];
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataOutGroup, 256);
static_assert(offsetof(s_ExtMemDataOutGroup, crc32Name) == 64);
static_assert(offsetof(s_ExtMemDataOutGroup, groupScheduledControl) == 68);
static_assert(offsetof(s_ExtMemDataOutGroup, groupScheduledControl.weekDays) == 84);
static_assert(offsetof(s_ExtMemDataOutGroup, groupScheduledControl.taskType) == 85);
static_assert(offsetof(s_ExtMemDataOutGroup, groupScheduledControl.outControlState) == 86);
static_assert(offsetof(s_ExtMemDataOutGroup, groupScheduledControl.reserved) == 87);
static_assert(offsetof(s_ExtMemDataOutGroup, reserved) == 92);
static_assert(offsetof(s_ExtMemDataOutGroup, end) == 156);

// Live state of one output group.
struct s_OutGroups
{
    e_OutGroupState state;
    uint8_t reserv[7];
};
static_assert(offsetof(s_OutGroups, reserv) == 1);
CHECK_RECORD_SIZE(s_OutGroups, 8);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataOutput)
Q_DECLARE_METATYPE(s_ExtMemDataOutGroup)
Q_DECLARE_METATYPE(s_OutputStatus)
Q_DECLARE_METATYPE(s_OutGroups)
Q_DECLARE_METATYPE(s_EventsOutMode)
Q_DECLARE_METATYPE(e_OutMode)

namespace records {

// Number of output groups, and the panel's own outputs.
constexpr int kOutputGroupCount = 16;
constexpr int kLocalOutputCount = 2;

// FeedbackSensAddr of a program regulated by the panel's own temperature sensor.
constexpr uint16_t kPanelTemperatureSensor = 255;

// The standard events of a control program, in list order: event i is enabled
// by bit i of EnableEvents and switches the output with mask i.
constexpr int kStandardEventCount = 6;

// The mask of each standard event, by event index.
constexpr u_OutputsMaskExtend s_OutputsMasks::*kStandardEventMasks[kStandardEventCount] = {
    &s_OutputsMasks::TakeOnMask, &s_OutputsMasks::TakeOffMask, &s_OutputsMasks::NotTakeMask,
    &s_OutputsMasks::FireMask,   &s_OutputsMasks::AlarmMask,   &s_OutputsMasks::WaterLeakage,
};

// Length of one period of a mask for each PeriodsDiscrete value.
constexpr uint32_t kMaskPeriodMs[4] = {125, 1000, 8000, 32000};

// How long a mask runs: PeriodsCount times the period length (at most
// 255 x 32 s = 8160000 ms).
constexpr uint32_t maskDurationMs(u_OutputsMaskExtend mask)
{
    return u_OutputsMaskExtend::PeriodsCount::get(mask.UI32)
        * kMaskPeriodMs[u_OutputsMaskExtend::PeriodsDiscrete::get(mask.UI32)];
}

// The raw form of a mask: "0x" and the 32-bit value as eight lower-case hex digits.
inline QString maskRawText(u_OutputsMaskExtend mask)
{
    return QStringLiteral("0x%1").arg(mask.UI32, 8, 16, QLatin1Char('0'));
}

// Makes an output record ready to send: `reserved` (bytes 68 to 71) and `end`
// zeroed, version 1/1 and the CRC-32 of bytes 0 to 1019. The name, the
// control program and the unnamed bytes travel as they are held.
inline void prepareToSend(s_ExtMemDataOutput &rec)
{
    prepareReservedToSend(rec);
}

// Makes an output group record ready to send: `reserved` (bytes 92 to 155)
// and `end` zeroed, version 1/1 and the CRC-32 of bytes 0 to 251. The name,
// the schedule and the unnamed bytes travel as they are held.
inline void prepareToSend(s_ExtMemDataOutGroup &rec)
{
    prepareReservedToSend(rec);
}

} // namespace records
