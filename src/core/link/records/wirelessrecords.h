#pragma once

// The panel's radio channel: its settings record (read 44, write 118), the
// radio module status (operation 13), and the answer of a radio measurement
// (operation 204; its request is in linkrecords.h). Channels are numbered from
// 0 in the records and shown from 1.

#include "linkrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

#pragma pack(push, 1)

struct s_WirelessSettings
{
    uint32_t reserved32[8];
    uint8_t channel; // CC430Channel and ChannelAutoSwitch
    uint8_t ChannelsGroup; // 0 to 3
    uint16_t ConfigEnableTimeSec;   // enrolment mode ends by itself after this
    uint16_t ConnectionIntervalSec; // check-in interval; lost after three
    uint16_t reserved16[8];
    uint8_t flags;       // bits 6 and 7 have no name and are kept
    uint8_t bestChannel; // found by the last channel scan; 255 none
    uint8_t reserved8[16];

    // Fields of `channel`.
    using CC430Channel = records::Bits<0, 7>;
    using ChannelAutoSwitch = records::Flag<7>; // may change channel within the group
    // Fields of `flags`.
    using useBestChannel = records::Flag<0>; // 0 manual channel, 1 best channel of the scan
    using reserved3 = records::Bits<1, 2>;
    using reserved1 = records::Flag<3>;
    using reserved4 = records::Bits<4, 2>;
};
CHECK_RECORD_SIZE(s_WirelessSettings, 72);
static_assert(offsetof(s_WirelessSettings, channel) == 32);
static_assert(offsetof(s_WirelessSettings, ChannelsGroup) == 33);
static_assert(offsetof(s_WirelessSettings, ConfigEnableTimeSec) == 34);
static_assert(offsetof(s_WirelessSettings, ConnectionIntervalSec) == 36);
static_assert(offsetof(s_WirelessSettings, reserved16) == 38);
static_assert(offsetof(s_WirelessSettings, flags) == 54);
static_assert(offsetof(s_WirelessSettings, bestChannel) == 55);
static_assert(offsetof(s_WirelessSettings, reserved8) == 56);

union s_ExtMemDataWireless
{
    struct
    {
        s_WirelessSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataWireless, 256);
static_assert(offsetof(s_ExtMemDataWireless, end) == 72);

// Status of the panel's radio module.
struct s_WirelessStatus
{
    uint32_t dwDevId; // the radio network coordinator
    uint32_t reserved[3];
    uint16_t CC430FirmwareCRC;
    uint16_t CC430FirmwareVersion;
    uint16_t reserved2[2];
    uint8_t flags;
    uint8_t CurrentChannel;
    uint8_t reserved3[7];
    uint8_t padding[3];

    // Bits of `flags`.
    using AddNewDevicesModeStatus = records::Flag<0>; // radio enrolment is open
    using reserved4 = records::Bits<1, 7>;
};
CHECK_RECORD_SIZE(s_WirelessStatus, 36);
static_assert(offsetof(s_WirelessStatus, reserved) == 4);
static_assert(offsetof(s_WirelessStatus, CC430FirmwareCRC) == 16);
static_assert(offsetof(s_WirelessStatus, CC430FirmwareVersion) == 18);
static_assert(offsetof(s_WirelessStatus, reserved2) == 20);
static_assert(offsetof(s_WirelessStatus, flags) == 24);
static_assert(offsetof(s_WirelessStatus, CurrentChannel) == 25);
static_assert(offsetof(s_WirelessStatus, reserved3) == 26);
static_assert(offsetof(s_WirelessStatus, padding) == 33);

// Answer of the short link test (mode 0).
struct s_rssiShortTest_t
{
    uint8_t addr; // radio device tested
    uint8_t received; // test packets received of 100
    int8_t average;
    int8_t min;
    int8_t max;
};
CHECK_RECORD_SIZE(s_rssiShortTest_t, 5);

struct s_rssiLongTestHeader_t
{
    uint16_t sent;
    uint16_t received; // for a noise measurement: the valid samples
    uint8_t addr;
};
CHECK_RECORD_SIZE(s_rssiLongTestHeader_t, 5);

// One result of a signal level measurement; -128 stands for no value.
struct s_rssiLongTestResult_t
{
    int8_t rssi;
    int8_t noise;
    int8_t maxNoise;
    int8_t masterRssi;
    int8_t rfOffset;
};
CHECK_RECORD_SIZE(s_rssiLongTestResult_t, 5);

struct s_rssiTestAnswer
{
    rssiTestMode_t mode; // the measurement this answer belongs to
    union
    {
        s_rssiShortTest_t shortTest;
        struct
        {
            s_rssiLongTestHeader_t hdr;
            s_rssiLongTestResult_t result[10];
        } longTest;
        struct
        {
            s_rssiLongTestHeader_t hdr;
            int8_t result[50]; // noise levels, dBm
        } noiseMeasuring;
        uint8_t measuringData[60];
    };
};
CHECK_RECORD_SIZE(s_rssiTestAnswer, 61);
static_assert(offsetof(s_rssiTestAnswer, shortTest.average) == 3);
static_assert(offsetof(s_rssiTestAnswer, longTest.hdr.received) == 3);
static_assert(offsetof(s_rssiTestAnswer, longTest.hdr.addr) == 5);
static_assert(offsetof(s_rssiTestAnswer, longTest.result) == 6);
static_assert(offsetof(s_rssiTestAnswer, noiseMeasuring.result) == 6);
static_assert(offsetof(s_rssiTestAnswer, measuringData) == 1);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataWireless)
Q_DECLARE_METATYPE(s_WirelessStatus)
Q_DECLARE_METATYPE(s_rssiTestAnswer)

namespace records {

// The bestChannel of no scan result.
constexpr uint8_t kNoBestChannel = 255;

// The number of valid noise samples of a noise measurement answer: the
// header's `received`, but never more than the 50 samples the answer holds.
inline int noiseSampleCount(const s_rssiTestAnswer &answer)
{
    constexpr int capacity = int(sizeof answer.noiseMeasuring.result);
    return answer.noiseMeasuring.hdr.received < capacity ? int(answer.noiseMeasuring.hdr.received)
                                                         : capacity;
}

// Makes the radio record ready to send: the reserved bits of `flags`,
// reserved8, reserved16, reserved32 and `end` cleared, version 1/1 and the
// CRC-32. Bits 6 and 7 of `flags` and the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataWireless &rec)
{
    uint8_t &flags = rec.sett.flags;
    flags = s_WirelessSettings::reserved3::set(flags, 0);
    flags = s_WirelessSettings::reserved1::set(flags, 0);
    flags = s_WirelessSettings::reserved4::set(flags, 0);
    prepareReservedArraysToSend(rec);
}

} // namespace records
