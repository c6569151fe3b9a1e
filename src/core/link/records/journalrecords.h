#pragma once

// The panel's event journal: one 256-byte entry per event, the union of event
// layouts it carries (chosen by the entry's e_ModuleID), and the event codes
// of the journal's own event classes.
//
// Codes defined elsewhere: e_p_event and e_z_event (zonerecords.h),
// e_OutFaultState and e_OutState (outputrecords.h), e_TempHumidCOEvtType and
// sensors_t (sensorprivaterecords.h), e_Power_event (powerrecords.h), e_m_err
// (linkrecords.h), e_KeyAccessLaw (ibuttonrecords.h), e_channelStatus and
// channelGSMTestType_t (directionrecords.h).

#include "datetime.h"
#include "directionrecords.h"
#include "ibuttonrecords.h"
#include "linkrecords.h"
#include "outputrecords.h"
#include "partitionrecords.h"
#include "powerrecords.h"
#include "recordbits.h"
#include "sensorprivaterecords.h"
#include "settingsrecord.h"
#include "zonerecords.h"

#include <QMetaType>

// Source (class) of a journal event; selects the layout of its data.
enum e_ModuleID : uint8_t
{
    EvtNone = 0,
    EvtFromSensor = 1,
    EvtFromKeychain = 2,
    EvtFromKey = 3,
    EvtFromGSM = 4,
    EvtFromOutput = 5,
    EvtFromPS = 6,
    EvtSystem = 7,
    EvtFromGSMmodule = 8,
    EvtFromBL = 9,
    EvtFromLogIn = 10,
    EvtFromFW = 11,
    EvtFromChannel = 12,
    EvtFromControlCommand = 13,
    EvtFromAutotake = 14,
    EvtFromTimeSync = 15,
    EvtFromTest = 16,
    EvtFromWebInterface = 17,
    EvtFromVantor = 18,
    EvtTextString = 19,
    EvtOutExtControl = 20,
    EvtFromUsb = 21,
    EvtFromRemoteWebInterface = 22,
    EvtFromMobileApp = 23,
    EvtFromEventSender = 24,
    EvtMax = 25,
};

// System events.
enum e_SysEventID : uint8_t
{
    SYS_EVENT_NONE = 0,
    SYS_EVENT_ADD_SENSOR = 1,
    SYS_EVENT_DEL_SENSOR = 2,
    SYS_EVENT_ADD_KEY = 3,
    SYS_EVENT_UPD_KEY = 4,
    SYS_EVENT_DEL_KEY = 5,
    SYS_EVENT_ADD_USER = 6,
    SYS_EVENT_DEL_USER = 7,
    SYS_EVENT_CHANGE_DIRECTION = 8,
    SYS_EVENT_DEL_DIRECTION = 9,
    SYS_EVENT_BL = 10,
    SYS_EVENT_CASE_OPEN = 11,
    SYS_EVENT_CASE_CLOSE = 12,
    SYS_EVENT_DEVICE_WAS_REBOOTED = 13,
    SYS_EVENT_BALANCE_BELOW = 14,
    SYS_EVENT_CONNECTED_TO_SERVER = 15,
    SYS_EVENT_DISCONNECTED_FROM_SERVER = 16,
    SYS_EVENT_RECONNECTED_TO_SERVER = 17,
    SYS_EVENT_DEL_VANTOR = 18,
    SYS_EVENT_MAX = 19,
};

// Firmware events of the radio module, radio devices and web interface.
enum e_FW_event : uint16_t
{
    FW_EVENT_NONE = 0,
    FW_EVENT_COORD_UPD_COMPLETE = 1,
    FW_EVENT_COORD_UPD_FAIL = 2,
    FW_EVENT_COORD_REVERT_COMPLETE = 3,
    FW_EVENT_COORD_REVERT_FAIL = 4,
    FW_EVENT_SENSOR_UPD_COMPLETE = 5,
    FW_EVENT_SENSOR_UPD_FAIL = 6,
    FW_EVENT_SENSOR_UPD_ABORTED = 7,
    FW_EVENT_WEB_UPD_COMPLETE = 8,
    FW_EVENT_WEB_UPD_FAIL = 9,
    FW_EVENT_WEB_UPD_ABORTED = 10,
    FW_eventEnd = 65535,
};

// What drove an output event.
enum e_OutEventType : uint8_t
{
    oetOutEnDisExtCtrl = 0,
    oetOutMaskEvent = 1,
    oetOutTempCtrl = 2,
    oetFaultEvent = 3,
    oetOutHumidityCtrl = 4,
    oetOutCoCtrl = 5,
    oetMax = 6,
};

// Source of a text-string event.
enum e_textStringSrc : uint8_t
{
    TEXT_STRING_SRC_NONE = 0,
    TEXT_STRING_UNSUPP_USER_SMS = 1,
    TEXT_STRING_MAX = 2,
};

// Events of the GSM module.
enum e_GsmStatusEvent : uint8_t
{
    Gsm_OK = 0,
    Gsm_PowerOn = 1,
    Gsm_PowerOff = 2,
    Gsm_signalLost = 3,
    Gsm_signalLevelNormal = 4,
    Gsm_NetStatHomeNetwork = 5,
    Gsm_NetStatNotRegistered = 6,
    Gsm_NetStatUnknown = 7,
    Gsm_NetStatSearchNetwork = 8,
    Gsm_ChangeSimCard = 9,
    Gsm_NetStatRoamingNetwork = 10,
    Gsm_OperatorNameUpdated = 11,
    Gsm_PinErr = 12,
    Gsm_PukErr = 13,
    Gsm_PinEnteredSuccess = 14,
    Gsm_PukEnteredSuccess = 15,
    Gsm_PowerOff_MainPwrUSB = 16,
    Gsm_PowerReset = 17,
    Gsm_PinChanged = 18,
    Gsm_PinChangeFail = 19,
    Gsm_ProtectByPinEnabled = 20,
    Gsm_ProtectByPinEnableFail = 21,
    Gsm_ProtectByPinDisabled = 22,
    Gsm_ProtectByPinDisableFail = 23,
    Gsm_SimcardNotReady = 24,
    Gsm_SimcardNotInserted = 25,
    Gsm_SimcardReady = 26,
    Gsm_MaxStatusEvent = 27,
};

// Outcome of a login to the panel.
enum e_LogInStatus : uint8_t
{
    LogInOK = 1,
    LogOut = 2,
    LogOutAuto = 3, // logged out for inactivity
    LogInFail = 4,
};

// How a user logged in.
enum userAuthorizationType_t : uint8_t
{
    USER_AUTORIZATION_TYPE_USB = 0,
    USER_AUTORIZATION_TYPE_SMS = 1,
    USER_AUTORIZATION_TYPE_LOCAL_WEB = 2,
    USER_AUTORIZATION_TYPE_REMOTE_WEB = 3,
    USER_AUTORIZATION_TYPE_MOBILE = 4,
};

// Results of the panel's clock synchronisation.
enum e_timeSyncEvent : uint8_t
{
    tse_NITZ_SYNC_OK = 0,
    tse_NTP_SYNC_OK = 1,
    tse_HTP_SYNC_OK = 2,
    tse_TZ_SYNC_OK = 3,
    tse_DAYLIGHT_SYNC_OK = 4,
    tse_SYNC_FAIL = 5,
    tse_NITZ_SYNC_FAIL = 6,
    tse_NTP_SYNC_FAIL = 7,
    tse_HTP_SYNC_FAIL = 8,
    tse_TZ_SYNC_FAIL = 9,
    tse_DAYLIGHT_SYNC_FAIL = 10,
    tse_PSUTTZ_SYNC_OK = 11,
    tse_PSUTTZ_SYNC_FAIL = 12,
    tse_MAX = 13,
};

// Commands the panel takes by SMS.
enum e_ControlCommand : uint8_t
{
    CC_QP_REQUEST_TAKEN_PARTITONS = 0,
    CC_AP_TAKE_ON_PARTITONS = 1,
    CC_APF_FORCED_TAKE_ON_PARTITONS = 2,
    CC_DP_TAKE_OFF_PARTITONS = 3,
    CC_T_SETTING_TIME = 4,
    CC_T_SETTING_TIME_AND_DATE = 5,
    CC_M_USSD_REQUEST_FROM_USER = 6,
    CC_B_BALANCE_REQUEST = 7,
    CC_N_REPLACE_OBJECT_NUMBER = 8,
    CC_C_CHANGE_CURRENT_USER_PHONE_NUMBER = 9,
    CC_CN_CHANGE_USER_PHONE_NUMBER = 10,
    CC_CONF_ADD_SENSORS_ENABLE = 11,
    CC_DEL_REMOVE_SENSOR = 12,
    CC_CH_CHANGE_SENSOR_PARTITON = 13,
    CC_SD_REQUEST_STATEDEVICE = 14,
    CC_COMMAND_LIST = 15,
    CC_QNP_REQUEST_PARTITONS_NAME_LIST = 16,
    CC_CONF_ADD_SENSORS_DISABLE = 17,
    CC_OE_CMD_ENABLE_OUTPUT = 18,
    CC_OD_CMD_DISABLE_OUTPUT = 19,
    CONTROL_COMMAND_TYPE_MAX = 20,
};

// Result of a direction test.
enum eventManagerTestState_t : uint8_t
{
    EVENT_MANAGER_TEST_TRANSMIT_OK = 0,
    EVENT_MANAGER_TEST_TRANSMIT_FAIL = 1,
};

// Kind of an event of the event sender.
enum e_eventSenderEventType : uint8_t
{
    esetChannelStatus = 0,
};

// Result of an SMS command: a panel result code.
typedef e_m_err controlCommandError_t;

// Delivery state of a journal entry, 64 bits.
typedef uint64_t ack_t;

// Flags of a login event; none is read by this program.
typedef uint32_t s_ChangedSettings;

#pragma pack(push, 1)

// Which fields of a user a system event changed.
union userSettingsChanges_t
{
    uint16_t allSettings;
    using userNameBit = records::Flag<0>;
    using userLoginBit = records::Flag<1>;
    using userPasswordBit = records::Flag<2>;
    using userPhoneNumberBit = records::Flag<3>;
    using userPartitionBit = records::Flag<4>;
    using userSettingsBit = records::Flag<5>;
    using userPhonePasswordBit = records::Flag<6>;
};
CHECK_RECORD_SIZE(userSettingsChanges_t, 2);

// Partition, device and key events (56 bytes).
struct s_PartEventIsp0
{
    union
    {
        partitions_t PartIndex;
        partitions_t PartitionsMask; // bit n: partition n concerned
    };
    e_p_event P_Event;
    uint8_t SourceID; // device or key number; 255 for none
    uint8_t UserID;
    union
    {
        struct
        {
            e_TempHumidCOEvtType evtType;
            uint8_t dummu;
            union // in hundredths
            {
                int16_t temperature;
                uint16_t humidity;
                uint16_t CO;
            };
        } thcEvt;
        sensors_t NotTakenSensors;
        sensors_t TakedOnSensors;
        sensors_t TakedOffSensors;
        sensors_t TemporaryDisabledSensors;
        struct
        {
            uint8_t controlSource; // e_outExtSource
            uint8_t outGroup;
        } outExtCtrl;
        struct
        {
            uint8_t state;
            uint8_t input;
            uint8_t valveIndex;
        } brovaFoltoTemvo;
        struct
        {
            e_z_event previousState;
        } loop;
    };
    union
    {
        uint64_t KeyID; // key code
        e_z_event Z_Event;
    };
    union
    {
        struct
        {
            uint32_t NotUseMe;
            uint32_t SensorSerialNumber;
        };
        uint64_t Reserved2[2];
    };
    union
    {
        struct
        {
            uint8_t flags;
            uint8_t Reserved5[2];
        };
        uint8_t Reserved4[3];
    };
    uint8_t padding[5];

    using NotTakeFireFlag = records::Flag<0>; // bit of `flags`: a fire alarm was not reset
};
typedef s_PartEventIsp0 s_PartEvent;
CHECK_RECORD_SIZE(s_PartEventIsp0, 56);
static_assert(offsetof(s_PartEventIsp0, P_Event) == 4);
static_assert(offsetof(s_PartEventIsp0, SourceID) == 6);
static_assert(offsetof(s_PartEventIsp0, UserID) == 7);
static_assert(offsetof(s_PartEventIsp0, thcEvt.evtType) == 8);
static_assert(offsetof(s_PartEventIsp0, thcEvt.dummu) == 9);
static_assert(offsetof(s_PartEventIsp0, thcEvt.temperature) == 10);
static_assert(offsetof(s_PartEventIsp0, NotTakenSensors) == 8);
static_assert(offsetof(s_PartEventIsp0, outExtCtrl.outGroup) == 9);
static_assert(offsetof(s_PartEventIsp0, brovaFoltoTemvo.input) == 9);
static_assert(offsetof(s_PartEventIsp0, brovaFoltoTemvo.valveIndex) == 10);
static_assert(offsetof(s_PartEventIsp0, loop.previousState) == 8);
static_assert(offsetof(s_PartEventIsp0, KeyID) == 24);
static_assert(offsetof(s_PartEventIsp0, Z_Event) == 24);
static_assert(offsetof(s_PartEventIsp0, NotUseMe) == 32);
static_assert(offsetof(s_PartEventIsp0, SensorSerialNumber) == 36);
static_assert(offsetof(s_PartEventIsp0, flags) == 48);
static_assert(offsetof(s_PartEventIsp0, Reserved5) == 49);
static_assert(offsetof(s_PartEventIsp0, padding) == 51);

// Power supply event.
struct s_Power_event
{
    e_Power_event PowerStatus;
};
CHECK_RECORD_SIZE(s_Power_event, 2);

// Output event (32 bytes).
struct s_Output_event
{
    e_OutEventType OutEventType;
    uint8_t UserID; // 255 for none
    uint8_t reserved[6];
    union
    {
        e_p_event MaskEvent;
        e_OutFaultState FaultState;
        struct
        {
            e_OutState OutState;
            uint8_t reserved2[3];
        };
        uint8_t reserved3[16];
    };
    uint32_t SourceID; // the output's device; 125, 157, 158 or 255 for the panel's own
    uint32_t OutNum;
};
CHECK_RECORD_SIZE(s_Output_event, 32);
static_assert(offsetof(s_Output_event, UserID) == 1);
static_assert(offsetof(s_Output_event, reserved) == 2);
static_assert(offsetof(s_Output_event, MaskEvent) == 8);
static_assert(offsetof(s_Output_event, FaultState) == 8);
static_assert(offsetof(s_Output_event, OutState) == 8);
static_assert(offsetof(s_Output_event, SourceID) == 24);
static_assert(offsetof(s_Output_event, OutNum) == 28);

// System event (112 bytes). PrivateData offsets below are from the event's start.
struct s_SysEvent
{
    e_SysEventID SysEvtType;
    uint8_t SysObjectID;
    uint8_t SysEventUserID;
    uint8_t partition;
    uint8_t reserved[4];
    union
    {
        struct
        {
            uint16_t SensorType;
        } Sensor;
        struct
        {
            uint64_t KeyID_HEX;
            partitions_t control_p_mask;
            e_KeyAccessLaw AccessLaw;
        } Key;
        struct
        {
            uint8_t Balance[32]; // UTF-8, zero-terminated within the field
            telephoneNumber_t phoneNumber;
        } Balance;
        struct
        {
            userSettingsChanges_t settingsChanges;
            uint8_t UserName[96]; // UTF-8, zero-terminated within the field
        } User;
        struct
        {
            uint16_t CaseOpenState;
            e_p_event P_Event;
        };
        struct
        {
            uint8_t channel0Type;
            uint8_t channel1Type;
            uint8_t channel2Type;
        } Direction;
        uint8_t array[104];
    } PrivateData;
};
CHECK_RECORD_SIZE(s_SysEvent, 112);
static_assert(offsetof(s_SysEvent, SysObjectID) == 1);
static_assert(offsetof(s_SysEvent, SysEventUserID) == 2);
static_assert(offsetof(s_SysEvent, partition) == 3);
static_assert(offsetof(s_SysEvent, PrivateData) == 8);
static_assert(offsetof(s_SysEvent, PrivateData.Key.control_p_mask) == 16);
static_assert(offsetof(s_SysEvent, PrivateData.Key.AccessLaw) == 20);
static_assert(offsetof(s_SysEvent, PrivateData.Balance.phoneNumber) == 40);
static_assert(offsetof(s_SysEvent, PrivateData.User.UserName) == 10);
static_assert(offsetof(s_SysEvent, PrivateData.P_Event) == 10);
static_assert(offsetof(s_SysEvent, PrivateData.Direction.channel2Type) == 10);

// Firmware or bootloader event (10 bytes). Versions: major in the high byte,
// minor in the low byte.
struct s_FW_event
{
    uint16_t PreviousSwVer;
    uint16_t NewSwVer;
    e_FW_event event;
    e_m_err BlEvent;
    uint8_t UserID;
    uint8_t SourceID;
};
CHECK_RECORD_SIZE(s_FW_event, 10);
static_assert(offsetof(s_FW_event, event) == 4);
static_assert(offsetof(s_FW_event, BlEvent) == 6);
static_assert(offsetof(s_FW_event, UserID) == 8);
static_assert(offsetof(s_FW_event, SourceID) == 9);

// Login event (104 bytes).
struct s_LogIn_event
{
    e_LogInStatus LogInStatus;
    uint8_t UserID;
    userAuthorizationType_t AuthorizationType;
    uint8_t reserved;
    s_ChangedSettings ChangedSettings;
    uint8_t UserLogin[96]; // UTF-8, zero-terminated within the field
};
CHECK_RECORD_SIZE(s_LogIn_event, 104);
static_assert(offsetof(s_LogIn_event, AuthorizationType) == 2);
static_assert(offsetof(s_LogIn_event, ChangedSettings) == 4);
static_assert(offsetof(s_LogIn_event, UserLogin) == 8);

// Delivery notification: one attempt to deliver the event `eventId` (36 bytes).
struct s_transmittedEventIsp0
{
    uint32_t eventId;
    uint16_t eventIndex;
    uint16_t attemptCount;
    uint8_t directionIndex;
    uint8_t channelIndex;
    e_m_err currentStatus; // OK: delivered
    uint16_t attemptCountToDir[11];
    uint8_t padding[2];
};
typedef s_transmittedEventIsp0 s_transmittedEventIsp2;
CHECK_RECORD_SIZE(s_transmittedEventIsp0, 36);
static_assert(offsetof(s_transmittedEventIsp0, eventIndex) == 4);
static_assert(offsetof(s_transmittedEventIsp0, attemptCount) == 6);
static_assert(offsetof(s_transmittedEventIsp0, directionIndex) == 8);
static_assert(offsetof(s_transmittedEventIsp0, channelIndex) == 9);
static_assert(offsetof(s_transmittedEventIsp0, currentStatus) == 10);
static_assert(offsetof(s_transmittedEventIsp0, attemptCountToDir) == 12);

// GSM module event (24 bytes).
struct s_GsmEvent
{
    e_GsmStatusEvent GsmStatusEvent;
    uint8_t simNumber; // 0: the first SIM
    uint8_t userId;
    uint8_t reserved[5];
    union
    {
        uint8_t OperatorName[16]; // UTF-8, zero-terminated within the field
        struct
        {
            uint8_t numberAttempts;
            uint8_t reserved2[7];
        };
    } parameter;
};
CHECK_RECORD_SIZE(s_GsmEvent, 24);
static_assert(offsetof(s_GsmEvent, simNumber) == 1);
static_assert(offsetof(s_GsmEvent, userId) == 2);
static_assert(offsetof(s_GsmEvent, parameter) == 8);

// An SMS command as the panel received it (104 bytes).
struct controlCommandData_t
{
    uint64_t phoneNumber;
    e_ControlCommand commandType;
    uint8_t userId;
    uint8_t smsString[80]; // zero-terminated within the field
    uint8_t reserved[2];
    union
    {
        partitions_t partitionMask;
        struct
        {
            uint8_t sensorId;
            uint8_t partitionId;
        };
        struct
        {
            uint8_t hour;
            uint8_t minutes;
            uint8_t date;
            uint8_t month;
            uint8_t year;
            uint8_t reserved2[3];
        };
        uint32_t objectNumber;
    };
    uint8_t padding[4];
};
CHECK_RECORD_SIZE(controlCommandData_t, 104);

// SMS command event (112 bytes).
struct controlCommandEvent_t
{
    controlCommandError_t state;
    uint8_t userId;
    uint8_t reserved[5];
    controlCommandData_t command;
};
CHECK_RECORD_SIZE(controlCommandEvent_t, 112);
static_assert(offsetof(controlCommandEvent_t, userId) == 2);
static_assert(offsetof(controlCommandEvent_t, command) == 8);
static_assert(offsetof(controlCommandEvent_t, command.commandType) == 16);
static_assert(offsetof(controlCommandEvent_t, command.userId) == 17);
static_assert(offsetof(controlCommandEvent_t, command.smsString) == 18);
static_assert(offsetof(controlCommandEvent_t, command.reserved) == 98);
static_assert(offsetof(controlCommandEvent_t, command.partitionMask) == 100);
static_assert(offsetof(controlCommandEvent_t, command.partitionId) == 101);
static_assert(offsetof(controlCommandEvent_t, command.date) == 102);
static_assert(offsetof(controlCommandEvent_t, command.month) == 103);
static_assert(offsetof(controlCommandEvent_t, command.year) == 104);

// Clock synchronisation event.
struct s_timeSyncEvent
{
    e_timeSyncEvent event;
    uint8_t reserved[3];
};
CHECK_RECORD_SIZE(s_timeSyncEvent, 4);

// Direction test (16 bytes).
struct s_DirectionTestEvent
{
    u_TimeSTM32F4xx time;
    u_DateSTM32F4xx date;
    uint8_t dummy;
    uint8_t direction;
    uint8_t channel;
    eventManagerTestState_t state;
    channelGSMTestType_t testType;
    uint8_t reserved[3];
};
CHECK_RECORD_SIZE(s_DirectionTestEvent, 16);
static_assert(offsetof(s_DirectionTestEvent, date) == 4);
static_assert(offsetof(s_DirectionTestEvent, direction) == 9);
static_assert(offsetof(s_DirectionTestEvent, channel) == 10);
static_assert(offsetof(s_DirectionTestEvent, state) == 11);
static_assert(offsetof(s_DirectionTestEvent, testType) == 12);

// Text-string event (43 bytes).
struct s_textString
{
    uint8_t text[40]; // UTF-8, zero-terminated within the field
    e_textStringSrc source;
    uint8_t user;
    uint8_t dummy;
};
CHECK_RECORD_SIZE(s_textString, 43);
static_assert(offsetof(s_textString, source) == 40);

// Event of the event sender (8 bytes).
struct s_EventSenderEvent
{
    e_eventSenderEventType eventSenderEventType;
    uint8_t reserved[3];
    e_channelStatus channelStatus;
    uint8_t direction;
    uint8_t channel;
    uint8_t reserved2;
};
CHECK_RECORD_SIZE(s_EventSenderEvent, 8);
static_assert(offsetof(s_EventSenderEvent, channelStatus) == 4);
static_assert(offsetof(s_EventSenderEvent, channel) == 6);

// What happened (128 bytes): the layout of `event` is chosen by EventType.
struct s_JournalEventIsp0
{
    union
    {
        s_PartEventIsp0 PartEvent; // sensor, keyfob, key, SMS, autoarm, web, Vantor, USB, app
        s_Output_event Out;
        s_Power_event Power;
        s_SysEvent SysEvent;
        s_GsmEvent GsmModule;
        s_FW_event FW_event; // bootloader and firmware
        s_LogIn_event LogIn_event;
        s_transmittedEventIsp0 transmittedEvent;
        controlCommandEvent_t controlCommandEvent;
        s_timeSyncEvent timeEvent;
        s_DirectionTestEvent testEvent;
        s_textString textString;
        s_EventSenderEvent eventSenderEvent;
        uint8_t array[120];
    } event;
    uint8_t reserved[7];
    e_ModuleID EventType;
};
typedef s_JournalEventIsp0 s_JournalEventIsp2;
CHECK_RECORD_SIZE(s_JournalEventIsp0, 128);
static_assert(offsetof(s_JournalEventIsp0, reserved) == 120);
static_assert(offsetof(s_JournalEventIsp0, EventType) == 127);

// Delivery state of a journal entry (8 bytes).
union s_eventAck
{
    ack_t allBits;
    struct
    {
        uint32_t transmitDirectionsStatus;
        uint16_t ChildEventIndex;
        uint8_t flags;
        uint8_t webServerTransmitState;
    };
    using transmitMe = records::Flag<0>;
    using eventEmpty = records::Flag<1>;
    using transmitFail = records::Flag<2>;
    using transmitAttemptsLimitExceeded = records::Flag<3>;
    using transmitFailEventLost = records::Flag<4>;
    using transmitIgnore = records::Flag<5>;
    using transmitUserIdOk = records::Flag<6>;
    using dummy2 = records::Flag<7>;
};
CHECK_RECORD_SIZE(s_eventAck, 8);
static_assert(offsetof(s_eventAck, ChildEventIndex) == 4);
static_assert(offsetof(s_eventAck, flags) == 6);
static_assert(offsetof(s_eventAck, webServerTransmitState) == 7);

// One journal entry (256 bytes); read only. Its CRC-32 covers bytes 0..243
// and is followed by the delivery state.
struct s_FullJournalEventIsp0
{
    uint32_t EventID; // event number; events are ordered by it
    uint32_t EventIDcrc32;
    u_TimeSTM32F4xx time; // UTC
    u_DateSTM32F4xx date; // UTC
    uint8_t UserName[96]; // UTF-8, zero-terminated within the field
    s_JournalEventIsp0 Event;
    int8_t timeZone15Min;
    uint8_t eventFormatVersion;
    uint8_t reserved[2];
    uint32_t CRC32;
    s_eventAck EvtAck;
};
typedef s_FullJournalEventIsp0 s_FullJournalEventIsp2;
CHECK_RECORD_SIZE(s_FullJournalEventIsp0, 256);
static_assert(offsetof(s_FullJournalEventIsp0, EventIDcrc32) == 4);
static_assert(offsetof(s_FullJournalEventIsp0, time) == 8);
static_assert(offsetof(s_FullJournalEventIsp0, date) == 12);
static_assert(offsetof(s_FullJournalEventIsp0, UserName) == 16);
static_assert(offsetof(s_FullJournalEventIsp0, Event) == 112);
static_assert(offsetof(s_FullJournalEventIsp0, timeZone15Min) == 240);
static_assert(offsetof(s_FullJournalEventIsp0, eventFormatVersion) == 241);
static_assert(offsetof(s_FullJournalEventIsp0, reserved) == 242);
static_assert(offsetof(s_FullJournalEventIsp0, CRC32) == 244);
static_assert(offsetof(s_FullJournalEventIsp0, EvtAck) == 248);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_FullJournalEventIsp0)

namespace records {

// Bytes of a journal entry its CRC-32 covers.
constexpr std::size_t kJournalCrcLength = offsetof(s_FullJournalEventIsp0, CRC32);

// Whether a journal entry's CRC-32 matches its first 244 bytes. An all-zero
// entry (what the link delivers for a broken or empty one) never matches.
inline bool journalCrcOk(const s_FullJournalEventIsp0 &rec)
{
    return crc32(&rec, kJournalCrcLength) == rec.CRC32;
}

} // namespace records
