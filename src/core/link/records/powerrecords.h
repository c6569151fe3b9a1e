/*
 * Gives named fields to the raw bytes in which the panel reports its power supply. Each hardware
 * edition has its own packed record, and the records share the enums for events, charger, power
 * source and balancer. Editions 1 and 2 take their first 82 bytes from one macro and differ only
 * in the tail. Both are 92 bytes long, so the edition has to be known before a block is read.
 * Static assertions pin the sizes and most offsets, so an edit that moves a checked field stops
 * the build.
 */
#pragma once

// Power supply status of the three hardware editions (sent by the panel
// unasked under operation 14, never written back), and the power events.

#include "datetime.h"
#include "settingsrecord.h"

#include <QMetaType>

// State of one part of the supply; also the power event numbers of the event
// journal and of the delivery filters.
enum e_Power_event : uint16_t
{
    // The numbers run in blocks by source: grid 1 to 4, external supply 5 to 8, external battery 9
    // to 13, battery 14 to 20. Each block has its own "good" value (4, 8, 13, 17), so no single
    // comparison finds a healthy source. The values arrive from the panel, so existing ones must
    // keep their numbers.
    PowerEventEventNone = 0,
    GridVoltageLost = 1,
    GridVoltageLow = 2,
    GridVoltageHighThen245 = 3,
    GridVoltageGood = 4,
    ExtPowerDisconnected = 5,
    ExtPowerVoltageLow = 6,
    ExtPowerVoltageHigh = 7,
    ExtPowerVoltageGood = 8,
    ExtBattDisconnected = 9,
    ExtBattDischarged = 10,
    ExtBattVoltageLow = 11,
    ExtBattVoltageHigh = 12,
    ExtBattVoltageGood = 13,
    BatteryDischarged = 14,
    BatteryBattResHigh = 15,
    BatteryNotConnectOrReversePolarity = 16,
    BatteryGood = 17,
    BatteryCharged = 18,
    BatteryCharging = 19,
    BatteryBalancing = 20,
    GridStatusNotUsedInThisRevision = 21,
    ExtPowerNotUsedInThisRevision = 22,
    ExtBattNotUsedInThisRevision = 23,
    // One more than the last event, 23, so it works as an exclusive upper bound or a table size;
    // it has to move when an event is added.
    PowerEventMax = 24,
    Power_eventEnd = 65535,
};

// The fixed uint16_t type keeps the field at two bytes and lets it hold a received value that has
// no enumerator, such as 7, so a switch over it needs a default branch.
enum e_ChargerStatus : uint16_t
{
    ChargerDisable = 0,
    ChargerInCVmode = 1,
    ChargerInCCmode = 2,
    ChargerStatusEnd = 65535,
};

// The source the panel currently runs on.
enum e_MainPowerSource : uint16_t
{
    // Zero means here that the source could not be determined, so a zero-filled record reads as a
    // failed detection and not as a valid source.
    MainPS_DetectFail = 0,
    MainPS_IntBattery = 1,
    MainPS_ExtBattery = 2,
    MainPS_ExtPowerSupply = 3,
    MainPS_USBPower = 4,
    MainPowerSourceEnd = 65535,
};

// High and low are separate values, not bits to combine, so one field reports at most one side at
// a time.
enum e_BalancerStatus : uint16_t
{
    BalancerDisable = 0,
    BalancerHighOn = 1,
    BalancerLowOn = 2,
    BalancerStatusEnd = 65535,
};

#pragma pack(push, 1)

// Edition 0 (isp0). Units: volts, amperes, ohms, per cent, degrees Celsius.
struct s_SupplyAndChargerIsp0
{
    float BattChargeRate;
    float BattInternalResistance;
    float BatteryCurr;
    float BatteryVolt;
    float MainSupplyVolt;
    // Only edition 0 carries a measured grid voltage; the other two report the grid through
    // GridStatus alone.
    float GridVoltage;
    float DeviceTemp;
    float ChargerDACValue;
    // The eight floats above fill bytes 0 to 31, so the two-byte states start at 32.
    e_Power_event BatteryStatus;
    e_ChargerStatus ChargerStatus;
    e_Power_event GridStatus;
    e_Power_event PowerStatus; // external power supply
    e_MainPowerSource MainPowerSource;
    e_BalancerStatus BalancerStatus;
    // Six two-byte states end at byte 44, and these four bytes bring the record to 48.
    uint8_t reserved[4];
};
CHECK_RECORD_SIZE(s_SupplyAndChargerIsp0, 48);
static_assert(offsetof(s_SupplyAndChargerIsp0, MainSupplyVolt) == 16);
static_assert(offsetof(s_SupplyAndChargerIsp0, DeviceTemp) == 24);
static_assert(offsetof(s_SupplyAndChargerIsp0, ChargerDACValue) == 28);
static_assert(offsetof(s_SupplyAndChargerIsp0, BatteryStatus) == 32);
static_assert(offsetof(s_SupplyAndChargerIsp0, ChargerStatus) == 34);
static_assert(offsetof(s_SupplyAndChargerIsp0, GridStatus) == 36);
static_assert(offsetof(s_SupplyAndChargerIsp0, PowerStatus) == 38);
static_assert(offsetof(s_SupplyAndChargerIsp0, MainPowerSource) == 40);
static_assert(offsetof(s_SupplyAndChargerIsp0, BalancerStatus) == 42);
static_assert(offsetof(s_SupplyAndChargerIsp0, reserved) == 44);

// One cell of the two-cell battery of editions 1 and 2.
struct s_BatteryCell
{
    float Voltage;
    float IntRes;
    float ChargeRate;
};
// The size matters twice over: the cell array starts at byte 12 and takes 2 x 12 bytes, which puts
// BatteryCurr at 36.
CHECK_RECORD_SIZE(s_BatteryCell, 12);

// Bytes 0 to 81, the same in the records of editions 1 and 2.
#define SUPPLY_AND_CHARGER_CELL_FIELDS                                                             \
    float BattChargeRate;                                                                          \
    float BattVoltUnbalance;                                                                       \
    float BattInternalResistance;                                                                  \
    s_BatteryCell cell[2]; /* upper cell, lower cell */                                            \
    float BatteryCurr;                                                                             \
    float BatteryVolt;                                                                             \
    float MainSupplyVolt;                                                                          \
    float ExtPowerVolt;                                                                            \
    float ExtBattVolt;                                                                             \
    float DeviceTemp;                                                                              \
    float ChargerDACValue;                                                                         \
    u_TimeSTM32F4xx timeLastTimeSyncUTC;                                                           \
    u_DateSTM32F4xx dateLastTimeSyncUTC;                                                           \
    int32_t timeZone15Min;                                                                         \
    e_Power_event BatteryStatus;                                                                   \
    e_ChargerStatus ChargerStatus;                                                                 \
    e_Power_event GridStatus

// Checks the shared fields inside each record that uses them, because an offset belongs to the
// finished struct and not to the macro. A field added to the shared list shifts the tails of both
// editions, so these numbers and the tail checks must change with it. The last assertion has no
// semicolon; the line that uses the macro supplies it.
#define CHECK_SUPPLY_AND_CHARGER_CELL_FIELDS(T)                                                    \
    static_assert(offsetof(T, BattVoltUnbalance) == 4);                                            \
    static_assert(offsetof(T, BattInternalResistance) == 8);                                       \
    static_assert(offsetof(T, cell) == 12);                                                        \
    static_assert(offsetof(T, BatteryCurr) == 36);                                                 \
    static_assert(offsetof(T, BatteryVolt) == 40);                                                 \
    static_assert(offsetof(T, MainSupplyVolt) == 44);                                              \
    static_assert(offsetof(T, ExtPowerVolt) == 48);                                                \
    static_assert(offsetof(T, ExtBattVolt) == 52);                                                 \
    static_assert(offsetof(T, DeviceTemp) == 56);                                                  \
    static_assert(offsetof(T, ChargerDACValue) == 60);                                             \
    static_assert(offsetof(T, timeLastTimeSyncUTC) == 64);                                         \
    static_assert(offsetof(T, dateLastTimeSyncUTC) == 68);                                         \
    static_assert(offsetof(T, timeZone15Min) == 72);                                               \
    static_assert(offsetof(T, BatteryStatus) == 76);                                               \
    static_assert(offsetof(T, ChargerStatus) == 78);                                               \
    static_assert(offsetof(T, GridStatus) == 80)

// Edition 1 (isp2).
struct s_SupplyAndChargerIsp1
{
    // The struct suffix is the edition number, so Isp1 is edition 1 although that edition is
    // called isp2. The shared part ends at byte 82, after GridStatus.
    SUPPLY_AND_CHARGER_CELL_FIELDS;
    // This edition has a state for the external battery as well as the external supply, which
    // moves MainPowerSource to byte 86, two bytes later than in edition 2.
    e_Power_event ExtBattStatus;
    e_Power_event ExtPowerStatus;
    e_MainPowerSource MainPowerSource;
    e_BalancerStatus BalancerStatus;
    // 82 shared bytes and four two-byte states make 90; these two complete the 92.
    uint8_t reserved[2];
};
CHECK_RECORD_SIZE(s_SupplyAndChargerIsp1, 92);
CHECK_SUPPLY_AND_CHARGER_CELL_FIELDS(s_SupplyAndChargerIsp1);
static_assert(offsetof(s_SupplyAndChargerIsp1, ExtBattStatus) == 82);
static_assert(offsetof(s_SupplyAndChargerIsp1, ExtPowerStatus) == 84);
static_assert(offsetof(s_SupplyAndChargerIsp1, MainPowerSource) == 86);
static_assert(offsetof(s_SupplyAndChargerIsp1, BalancerStatus) == 88);
static_assert(offsetof(s_SupplyAndChargerIsp1, reserved) == 90);

// Edition 2 (LTE).
struct s_SupplyAndChargerIsp2
{
    // The shared part includes ExtBattVolt, but the tail below has no matching external battery
    // state.
    SUPPLY_AND_CHARGER_CELL_FIELDS;
    // Byte 82 holds the external battery state in edition 1 but the external supply state here, so
    // reading a block with the wrong struct gives plausible but false states.
    e_Power_event PowerStatus; // external power supply
    e_MainPowerSource MainPowerSource;
    e_BalancerStatus BalancerStatus;
    // One state fewer than in edition 1 leaves 88 bytes used, so four reserved bytes are needed to
    // reach 92.
    uint8_t reserved[4];
};
CHECK_RECORD_SIZE(s_SupplyAndChargerIsp2, 92);
CHECK_SUPPLY_AND_CHARGER_CELL_FIELDS(s_SupplyAndChargerIsp2);
static_assert(offsetof(s_SupplyAndChargerIsp2, PowerStatus) == 82);
static_assert(offsetof(s_SupplyAndChargerIsp2, MainPowerSource) == 84);
static_assert(offsetof(s_SupplyAndChargerIsp2, BalancerStatus) == 86);
static_assert(offsetof(s_SupplyAndChargerIsp2, reserved) == 88);

#undef SUPPLY_AND_CHARGER_CELL_FIELDS
#undef CHECK_SUPPLY_AND_CHARGER_CELL_FIELDS

#pragma pack(pop)

// Lets QVariant hold the records. The macro needs the complete type and has to stand outside any
// namespace, hence its place after the structs at global scope.
Q_DECLARE_METATYPE(s_SupplyAndChargerIsp0)
Q_DECLARE_METATYPE(s_SupplyAndChargerIsp1)
Q_DECLARE_METATYPE(s_SupplyAndChargerIsp2)

