#pragma once

// Event delivery directions: the direction record with its event filter and
// three delivery channels (read 49, written 124), and the live delivery status
// (operation 23) in the panel's three layouts and the program's one.

#include "ethernetrecords.h"
#include "linkrecords.h"
#include "outputrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>
#include <QString>
#include <optional>

// Delivery channel type. The voice type lies above CHANNEL_GSM_TYPE_MAX.
enum channelGSMType_t : uint8_t
{
    CHANNEL_GSM_DISABLE = 0,
    CHANNEL_GSM_SMS_USER = 1,
    CHANNEL_GSM_SMS_KAVREL3 = 2,
    CHANNEL_GSM_CALL = 3,
    CHANNEL_GSM_DC9 = 4,
    CHANNEL_GSM_SURGARD = 5,
    CHANNEL_GSM_TYPE_MAX = 6,
    CHANNEL_GSM_VOICE = 7,
    CHANNEL_GSM_NONE = 8,
};

// Test message type of a channel.
enum channelGSMTestType_t : uint8_t
{
    TEST_TYPE_SMS = 0,
    TEST_TYPE_CALL = 1,
    TEST_TYPE_SMS_KAVREL = 2,
    TEST_TYPE_DC09 = 3,
    TEST_TYPE_SURGARD = 4,
    TEST_TYPE_MAX = 5,
};

// When a channel is tested.
enum e_ChannelsTestMode : uint8_t
{
    CHANNEL_TEST_ALLWAYS = 0,
    CHANNEL_TEST_ACTIVE_ONLY = 1,
};

enum e_ChannelsTestPeriodMode : uint8_t
{
    CHANNEL_TEST_PERIOD = 0,    // every `time` seconds of additionalSettings
    CHANNEL_TEST_TIMETABLE = 1, // at the timeMin times on the weekDays days
};

// State of a delivery channel.
enum e_channelStatus : uint8_t
{
    dirChStatusOK = 0,
    dirChDisabled = 1,
    dirChStatusTimeout = 2,
    dirChStatusCheck = 3,
    dirChStatusWaitConnection = 4,
};

#pragma pack(push, 1)

// Which events a direction delivers: bit n of a mask stands for event n of its
// group (records::maskBit). The login, firmware, transmitted and GSM masks are
// carried unchanged.
struct eventFilter_t
{
    uint64_t eventFilterPartitionEventMask; // e_p_event 0 to 41
    uint64_t eventFilterZoneEventMask;      // e_z_event 0 to 43
    uint64_t reserved64[4];
    partitions_t eventFilterPartitions;     // bit n: partition n
    uint32_t eventFilterPowerMask;          // e_Power_event 0 to 23
    uint32_t eventFilterSysEventMask;       // e_SysEventID 0 to 18
    uint32_t reserved32[4];
    uint16_t eventFilterOutMask;            // e_OutEventType 0 to 5
    uint16_t eventFilterLoginEventMask;
    uint16_t eventFilterFWEventMask;
    uint16_t eventFilterTransmittedEvent;
    uint16_t eventFilterGSM;
    uint16_t reserved16[9];
};
CHECK_RECORD_SIZE(eventFilter_t, 104);
static_assert(offsetof(eventFilter_t, eventFilterZoneEventMask) == 8);
static_assert(offsetof(eventFilter_t, reserved64) == 16);
static_assert(offsetof(eventFilter_t, eventFilterPartitions) == 48);
static_assert(offsetof(eventFilter_t, eventFilterPowerMask) == 52);
static_assert(offsetof(eventFilter_t, eventFilterSysEventMask) == 56);
static_assert(offsetof(eventFilter_t, reserved32) == 60);
static_assert(offsetof(eventFilter_t, eventFilterOutMask) == 76);
static_assert(offsetof(eventFilter_t, eventFilterLoginEventMask) == 78);
static_assert(offsetof(eventFilter_t, eventFilterFWEventMask) == 80);
static_assert(offsetof(eventFilter_t, eventFilterTransmittedEvent) == 82);
static_assert(offsetof(eventFilter_t, eventFilterGSM) == 84);
static_assert(offsetof(eventFilter_t, reserved16) == 86);

// The type blocks of a channel. Every block is always present; only the block
// of the channel's type means anything.

struct channelGSMUserSMS_t
{
    telephoneNumber_t telephoneNumber;
    uint8_t flags;
    uint8_t reserved[15];

    // Bits of `flags`.
    using language = records::Flag<0>; // 0 Russian, 1 English
    using time = records::Flag<1>;     // add the event time
    using date = records::Flag<2>;     // add the event date
};
CHECK_RECORD_SIZE(channelGSMUserSMS_t, 24);
static_assert(offsetof(channelGSMUserSMS_t, flags) == 8);

struct channelGSMKavrel3_t
{
    telephoneNumber_t telephoneNumber;
    uint8_t reserved[8];
};
CHECK_RECORD_SIZE(channelGSMKavrel3_t, 16);

struct channelGSMCall_t
{
    telephoneNumber_t telephoneNumber;
    uint16_t numberDialAttempts;
    uint8_t reserved[6];
};
CHECK_RECORD_SIZE(channelGSMCall_t, 16);
static_assert(offsetof(channelGSMCall_t, numberDialAttempts) == 8);

struct channelGSMVoice_t
{
    telephoneNumber_t telephoneNumber;
    uint8_t numberDialAttempts;
    uint8_t voiceRepeatsAttempts;
    uint8_t voiceResponseTimeSec;
    uint8_t reserved[5];
};
CHECK_RECORD_SIZE(channelGSMVoice_t, 16);
static_assert(offsetof(channelGSMVoice_t, voiceResponseTimeSec) == 10);

// DC-09 and SurGard over IP.
struct channelGSMDC9_t
{
    // The receiver: with useDNS clear, its IPv4 address in the first four
    // bytes (first octet first, as Ipv4Addr); with useDNS set, its host name
    // in UTF-8, zero-padded, without a zero when it fills all 32 bytes.
    union
    {
        Ipv4Addr ipAddr;
        uint8_t hostname[32];
    };
    uint32_t receiver;
    uint32_t line; // never changed by the program
    uint32_t reserved;
    uint16_t reserved2[2];
    uint8_t EncryptCode[16]; // DC-09 key, raw bytes
    e_ZephrinLinkChannel linkChannel;
    uint8_t sendAttempts;
    uint16_t port;
    uint8_t answerWaitTimeoutSec;
    uint8_t flags;
    uint8_t reserved3[2];

    // Bits of `flags`.
    using holdConnected = records::Flag<0>;
    using useDNS = records::Flag<1>;
    using timestamp = records::Flag<2>;
    using encrypt = records::Flag<3>;
};
CHECK_RECORD_SIZE(channelGSMDC9_t, 72);
static_assert(offsetof(channelGSMDC9_t, receiver) == 32);
static_assert(offsetof(channelGSMDC9_t, line) == 36);
static_assert(offsetof(channelGSMDC9_t, reserved) == 40);
static_assert(offsetof(channelGSMDC9_t, reserved2) == 44);
static_assert(offsetof(channelGSMDC9_t, EncryptCode) == 48);
static_assert(offsetof(channelGSMDC9_t, linkChannel) == 64);
static_assert(offsetof(channelGSMDC9_t, sendAttempts) == 65);
static_assert(offsetof(channelGSMDC9_t, port) == 66);
static_assert(offsetof(channelGSMDC9_t, answerWaitTimeoutSec) == 68);
static_assert(offsetof(channelGSMDC9_t, flags) == 69);
static_assert(offsetof(channelGSMDC9_t, reserved3) == 70);

// Test schedule of a channel.
struct channelGSMTest_t
{
    // Test times (timeMin, minutes after midnight; 0xFFFF an unused slot), days
    // and task type; the same layout as an output group's schedule.
    s_ScheduledTaskSett testForUser;
    struct
    {
        uint32_t time; // test interval, seconds
        uint32_t reserved;
    } additionalSettings;
    uint32_t reserved2;
    channelGSMTestType_t type;
    e_ChannelsTestMode channelsTestMode;
    uint8_t flags;
    e_ChannelsTestPeriodMode testPeriodMode;

    using enable = records::Flag<0>; // bit of `flags`: the channel is tested
};
CHECK_RECORD_SIZE(channelGSMTest_t, 40);
static_assert(offsetof(channelGSMTest_t, testForUser.weekDays) == 16);
static_assert(offsetof(channelGSMTest_t, testForUser.taskType) == 17);
static_assert(offsetof(channelGSMTest_t, testForUser.outControlState) == 18);
static_assert(offsetof(channelGSMTest_t, additionalSettings.time) == 24);
static_assert(offsetof(channelGSMTest_t, reserved2) == 32);
static_assert(offsetof(channelGSMTest_t, type) == 36);
static_assert(offsetof(channelGSMTest_t, channelsTestMode) == 37);
static_assert(offsetof(channelGSMTest_t, flags) == 38);
static_assert(offsetof(channelGSMTest_t, testPeriodMode) == 39);

// One delivery channel.
struct s_channelGSMsett
{
    channelGSMUserSMS_t userSMS;
    channelGSMKavrel3_t kavrel3;
    channelGSMCall_t call;
    channelGSMVoice_t voice;
    channelGSMDC9_t DC9;
    uint8_t reserved[64];
    channelGSMTest_t test;
    uint32_t timeoutOnError; // seconds
    uint32_t reserved32[2];
    uint16_t reserved16[2];
    channelGSMType_t channelType;
    uint8_t channelUserId; // the panel user the channel belongs to; 255 none
    uint8_t reserved8[2];
    uint8_t padding[4]; // the firmware's alignment padding to 272 bytes, kept
};
CHECK_RECORD_SIZE(s_channelGSMsett, 272);
static_assert(offsetof(s_channelGSMsett, kavrel3) == 24);
static_assert(offsetof(s_channelGSMsett, call) == 40);
static_assert(offsetof(s_channelGSMsett, voice) == 56);
static_assert(offsetof(s_channelGSMsett, DC9) == 72);
static_assert(offsetof(s_channelGSMsett, reserved) == 144);
static_assert(offsetof(s_channelGSMsett, test) == 208);
static_assert(offsetof(s_channelGSMsett, timeoutOnError) == 248);
static_assert(offsetof(s_channelGSMsett, reserved32) == 252);
static_assert(offsetof(s_channelGSMsett, reserved16) == 260);
static_assert(offsetof(s_channelGSMsett, channelType) == 264);
static_assert(offsetof(s_channelGSMsett, channelUserId) == 265);
static_assert(offsetof(s_channelGSMsett, reserved8) == 266);
static_assert(offsetof(s_channelGSMsett, padding) == 268);

struct s_GSMDirectionSett
{
    eventFilter_t filter;
    s_channelGSMsett channelGSM[3]; // main, reserve 1, reserve 2
};
CHECK_RECORD_SIZE(s_GSMDirectionSett, 920);

// One direction.
union s_ExtMemDataGSMDirection
{
    struct
    {
        uint8_t directionName[64]; // empty: the default name
        uint32_t crc32Name;
        uint8_t reserved[4];
        s_GSMDirectionSett settings;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(1536);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataGSMDirection, 1536);
static_assert(offsetof(s_ExtMemDataGSMDirection, crc32Name) == 64);
static_assert(offsetof(s_ExtMemDataGSMDirection, reserved) == 68);
static_assert(offsetof(s_ExtMemDataGSMDirection, settings.filter) == 72);
static_assert(offsetof(s_ExtMemDataGSMDirection, settings.channelGSM[0]) == 176);
static_assert(offsetof(s_ExtMemDataGSMDirection, settings.channelGSM[1]) == 448);
static_assert(offsetof(s_ExtMemDataGSMDirection, settings.channelGSM[2]) == 720);
static_assert(offsetof(s_ExtMemDataGSMDirection, end) == 992);

// Delivery state of one direction.
struct s_EventSenderDirStatus
{
    e_channelStatus channelStatus[3]; // main, reserve 1, reserve 2
    e_channelStatus channelStatus_1[3];
    uint16_t currentEventIndex;       // the event the direction has reached
    uint32_t currentEventID;
};
CHECK_RECORD_SIZE(s_EventSenderDirStatus, 12);
static_assert(offsetof(s_EventSenderDirStatus, channelStatus_1) == 3);
static_assert(offsetof(s_EventSenderDirStatus, currentEventIndex) == 6);
static_assert(offsetof(s_EventSenderDirStatus, currentEventID) == 8);

// The live delivery status as the program uses it, whatever the panel sent.
struct EventSenderStatus
{
    s_EventSenderDirStatus dir[10];
    uint32_t currentLastEventID;
    uint32_t currentSendingEventID;
    uint16_t currentSendingEvent; // 0xFFFF: none
    uint16_t currentLastEvent;
    uint8_t currentDirection;     // 255: none
    uint8_t currentChannel;       // 0 main, 1 reserve 1, 2 reserve 2
    uint8_t reserved[2];
};
CHECK_RECORD_SIZE(EventSenderStatus, 136);
static_assert(offsetof(EventSenderStatus, currentLastEventID) == 120);
static_assert(offsetof(EventSenderStatus, currentSendingEventID) == 124);
static_assert(offsetof(EventSenderStatus, currentSendingEvent) == 128);
static_assert(offsetof(EventSenderStatus, currentLastEvent) == 130);
static_assert(offsetof(EventSenderStatus, currentDirection) == 132);
static_assert(offsetof(EventSenderStatus, currentChannel) == 133);
static_assert(offsetof(EventSenderStatus, reserved) == 134);

// Editions isp0 and isp2 on current firmware send the program's layout.
typedef EventSenderStatus s_EventSenderStatusIsp0;

// Firmware below 1.2: entries without the event id, no event ids at the end.
struct s_EventSenderDirStatusV101
{
    e_channelStatus channelStatus[3];
    e_channelStatus channelStatus_1[3];
    uint16_t currentEventIndex;
};
CHECK_RECORD_SIZE(s_EventSenderDirStatusV101, 8);

struct s_EventSenderStatusV101
{
    s_EventSenderDirStatusV101 dir[10];
    uint16_t currentSendingEvent;
    uint16_t currentLastEvent;
    uint8_t currentDirection;
    uint8_t currentChannel;
    uint8_t reserved[2];
};
CHECK_RECORD_SIZE(s_EventSenderStatusV101, 88);
static_assert(offsetof(s_EventSenderStatusV101, currentSendingEvent) == 80);
static_assert(offsetof(s_EventSenderStatusV101, currentLastEvent) == 82);
static_assert(offsetof(s_EventSenderStatusV101, currentDirection) == 84);
static_assert(offsetof(s_EventSenderStatusV101, currentChannel) == 85);

// Edition LTE: sixteen directions.
struct s_EventSenderStatusLTE
{
    s_EventSenderDirStatus dir[16];
    uint32_t currentLastEventID;
    uint32_t currentSendingEventID;
    uint16_t currentSendingEvent;
    uint16_t currentLastEvent;
    uint8_t currentDirection;
    uint8_t currentChannel;
    uint8_t reserved[2];
};
CHECK_RECORD_SIZE(s_EventSenderStatusLTE, 208);
static_assert(offsetof(s_EventSenderStatusLTE, currentLastEventID) == 192);
static_assert(offsetof(s_EventSenderStatusLTE, currentSendingEventID) == 196);
static_assert(offsetof(s_EventSenderStatusLTE, currentSendingEvent) == 200);
static_assert(offsetof(s_EventSenderStatusLTE, currentLastEvent) == 202);
static_assert(offsetof(s_EventSenderStatusLTE, currentDirection) == 204);
static_assert(offsetof(s_EventSenderStatusLTE, currentChannel) == 205);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataGSMDirection)
Q_DECLARE_METATYPE(EventSenderStatus)

namespace records {

// Number of channels of a direction, and the events of `currentSendingEvent`
// and the direction of `currentDirection` that stand for none.
constexpr int kDirectionChannelCount = 3;
constexpr uint16_t kNoSendingEvent = 0xFFFF;
constexpr uint8_t kNoDirection = 255;

// A test time slot that holds no time.
constexpr uint16_t kUnusedTestTime = 0xFFFF;

// Makes a direction record ready to send: `reserved` and `end` zeroed, version
// 1/1 and the CRC-32 of bytes 0 to 1531.
inline void prepareToSend(s_ExtMemDataGSMDirection &rec)
{
    prepareReservedToSend(rec);
}

// The program's delivery status from each panel layout; its `reserved` bytes
// are always zero. Firmware below 1.2 gives no event ids (zero); the LTE
// edition's directions 10 to 15 are dropped.
EventSenderStatus eventSenderStatusFromIsp0(const s_EventSenderStatusIsp0 &status);
EventSenderStatus eventSenderStatusFromV101(const s_EventSenderStatusV101 &status);
EventSenderStatus eventSenderStatusFromLTE(const s_EventSenderStatusLTE &status);

// Phone numbers of channels. Each number is the integer of its decimal
// digits, without "+".

// The number of the channel block that matches `type` (user SMS, Kavrel SMS,
// call, voice); nothing for a type without a phone number.
std::optional<telephoneNumber_t> channelPhoneNumber(const s_channelGSMsett &channel, channelGSMType_t type);

// Stores a number in the block that matches `type`; false, storing nothing,
// for a type without a phone number.
bool setChannelPhoneNumber(s_channelGSMsett &channel, channelGSMType_t type, telephoneNumber_t number);

// A number as stored: a Russian number with its trunk prefix (eleven digits
// beginning with 8) gets 7 in its place (8 912 ... is kept as 7 912 ...);
// every other number is kept as it is.
telephoneNumber_t normalizedPhoneNumber(telephoneNumber_t number);

// The digits of a phone text, one leading "+" allowed; nothing for a text that
// is empty, holds anything but digits or does not fit 64 bits.
std::optional<telephoneNumber_t> parsePhoneNumber(const QString &text);

// The text of a stored number: empty for 0, "+" and the digits for a number of
// four or more digits, the bare digits for one of one to three.
QString phoneNumberText(telephoneNumber_t number);

} // namespace records
