#pragma once

// The panel's front-panel LEDs: their settings record (read 41, write 115).

#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

// What an LED shows.
enum e_led_func : uint8_t
{
    LED_FUNC_DISABLE = 0,
    LED_FUNC_PART1 = 1,
    LED_FUNC_PART2 = 2,
    LED_FUNC_PART3 = 3,
    LED_FUNC_PART4 = 4,
    LED_FUNC_PART5 = 5,
    LED_FUNC_PART6 = 6,
    LED_FUNC_PART7 = 7,
    LED_FUNC_PART8 = 8,
    LED_FUNC_OUT1 = 9,
    LED_FUNC_OUT2 = 10,
    LED_FUNC_WORK = 11,
};

// Global switch for the LEDs of all detectors of one class.
enum e_GlobalSensorsLedEnDis : uint8_t
{
    gsledAllSensorsAuto = 0,
    gsledAllSensorsLedOn = 1,
    gsledAllSensorsLedOff = 2,
};

#pragma pack(push, 1)

struct s_LedSettings
{
    uint32_t reserved32[4];
    uint16_t reserved16[4];
    uint8_t flags;
    uint8_t reserved0;
    e_led_func Led1Function;
    uint8_t reserved1;
    e_led_func Led2Function;
    uint8_t reserved2;
    e_led_func Led3Function;
    uint8_t reserved3;
    e_led_func Led4Function;
    uint8_t reserved4;
    uint8_t reserved5; // kept
    e_GlobalSensorsLedEnDis GlobalAlarmSensorsLedEnDis;
    e_GlobalSensorsLedEnDis GlobalFireSensorsLedEnDis;
    e_GlobalSensorsLedEnDis GlobalTechnologySensorsLedEnDis;
    uint8_t reserved8[9];
    uint8_t padding; // the firmware's alignment padding, kept

    // Bits of `flags`.
    using LedsEnable = records::Flag<0>;   // 0: no light indication at all
    using reservedBit = records::Bits<1, 7>; // kept
};
CHECK_RECORD_SIZE(s_LedSettings, 48);
static_assert(offsetof(s_LedSettings, reserved16) == 16);
static_assert(offsetof(s_LedSettings, flags) == 24);
static_assert(offsetof(s_LedSettings, reserved0) == 25);
static_assert(offsetof(s_LedSettings, Led1Function) == 26);
static_assert(offsetof(s_LedSettings, reserved1) == 27);
static_assert(offsetof(s_LedSettings, Led2Function) == 28);
static_assert(offsetof(s_LedSettings, reserved2) == 29);
static_assert(offsetof(s_LedSettings, Led3Function) == 30);
static_assert(offsetof(s_LedSettings, reserved3) == 31);
static_assert(offsetof(s_LedSettings, Led4Function) == 32);
static_assert(offsetof(s_LedSettings, reserved4) == 33);
static_assert(offsetof(s_LedSettings, reserved5) == 34);
static_assert(offsetof(s_LedSettings, GlobalAlarmSensorsLedEnDis) == 35);
static_assert(offsetof(s_LedSettings, GlobalFireSensorsLedEnDis) == 36);
static_assert(offsetof(s_LedSettings, GlobalTechnologySensorsLedEnDis) == 37);
static_assert(offsetof(s_LedSettings, reserved8) == 38);
static_assert(offsetof(s_LedSettings, padding) == 47);

union s_ExtMemDataLeds
{
    struct
    {
        s_LedSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataLeds, 256);
static_assert(offsetof(s_ExtMemDataLeds, end) == 48);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataLeds)

namespace records {

// Makes the LED record ready to send: reserved32, reserved16, reserved0 to
// reserved4, reserved8 and `end` zeroed, version 1/1 and the CRC-32.
// reservedBit, reserved5, the padding and the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataLeds &rec)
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
    sealSettings(rec);
}

} // namespace records
