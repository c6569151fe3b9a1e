#pragma once

// The link's own records: the message layout, the operation codes, the panel
// error codes, login, settings versions, loading progress, settings reset
// groups, the radio test request, the panel status record and the small types
// every subsystem shares (phone numbers, configuration file generations).

#include "datetime.h"
#include "recordbits.h"
#include "settingsrecord.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <optional>

// ---------------------------------------------------------------------------
// Operation codes

// One-byte operation code of every request and reply. Besides the codes it
// holds range markers that share a value with a real code (read commands from
// 10, write commands from 100, error replies from 240); they are never sent.
enum e_ID_OPER : uint8_t
{
    _MenuConfigUserLogin = 1,
    _MenuConfigRestoreDefaultSettings = 2,
    _MenuConfigDefaultSettingsRestoreComplete = 3,
    _MenuConfigReadDebugJournalEvent = 4,
    __MenuAuthorizedUserCommandList = 5,
    _MenuConfigUserLogout = 5,
    _MenuConfigUserForceLogin = 6,
    __MenuAuthorizedUserCommandListEnd = 10,
    __MenuReadAccessList = 10,
    _MenuDataReadStatusSensor = 10,
    _MenuDataReadStatusPartition = 11,
    _MenuDataReadStatusOutput = 12,
    _MenuDataReadStatusWireless = 13,
    _MenuDataReadStatusAdcSupplChrg = 14,
    _MenuDataReadStatusDevice = 15,
    _MenuDataReadDateAndTimeUTC = 16,
    _MenuDataReadFullSensorData = 17,
    _MenuDataReadStatusLoop = 18,
    _MenuDataReadFullLoopData = 19,
    _MenuDataReadGSMData = 20,
    _MenuDataBalanceRequest = 21,
    _MenuDataReadGSMDataSimCard = 22,
    _MenuDataReadEventSenderStatus = 23,
    _MenuDataReadFullVantorData = 24,
    _MenuDataReadStatusVantor = 25,
    _MenuConfigReadAllSettings = 35,
    _MenuConfigReadSensor = 36,
    _MenuConfigReadPartition = 37,
    _MenuConfigReadOutput = 38,
    _MenuConfigReadIButton = 39,
    _MenuConfigReadBeeper = 40,
    _MenuConfigReadLeds = 41,
    _MenuConfigReadObject = 42,
    _MenuConfigReadDevice = 43,
    _MenuConfigReadWireless = 44,
    _MenuConfigReadLoop = 45,
    _MenuConfigReadGSMSettings = 46,
    _MenuConfigReadUser = 47,
    _MenuConfigReadChannel = 48,
    _MenuConfigReadGSMDirection = 49,
    _MenuConfigReadJournalEvent = 50,
    _MenuConfigReadIButtonIndication = 51,
    _MenuConfigReadFwHeader = 52,
    _MenuConfigReadJournalEventPtr = 53,
    _FullJournalReadFromIndexStart = 54,
    _FullJournalReadFromIndexComplete = 55,
    _MenuConfigReadAllSettingsComplete = 56,
    _SettingsLoadProgress = 57,
    _UsbRealtimeDataRead = 58,
    _UsbRealtimeTitles = 59,
    _UsbRealtimeDataTypesTable = 60,
    _MenuConfigReadEthSettings = 61,
    _MenuConfigReadDebug = 62,
    _MenuConfigReadOutGroup = 63,
    _MenuConfigReadVantor = 64,
    _MenuConfigReadOutGroupStatus = 65,
    _MenuConfigReadFoo = 75,
    _SendMessageToPopUpUsbWindow = 76,
    _SendCurrentFwCommitNum = 77,
    _UsbPing = 78,
    _Reserved = 79,
    _SendRequestExtendLogout = 80,
    _UsbTakeOnPartition = 81,
    _UsbTakeOffPartition = 82,
    _RfSetRetranslatorForDevice = 83,
    _MenuConfigGetSupportedSettingsVersions = 84,
    _SendDefaultMacAddress = 85,
    __MenuReadAccessListEnd = 100,
    __MenuWriteAccessList = 100,
    _MenuDataWriteDateAndTimeUTC = 100,
    _MenuConfigWriteSensor = 110,
    _MenuConfigWritePartition = 111,
    _MenuConfigWriteOutput = 112,
    _MenuConfigWriteIButton = 113,
    _MenuConfigWriteBeeper = 114,
    _MenuConfigWriteLeds = 115,
    _MenuConfigWriteObject = 116,
    _MenuConfigWriteDevice = 117,
    _MenuConfigWriteWireless = 118,
    _MenuConfigWriteLoop = 119,
    _MenuConfigWriteGSMSettings = 120,
    _MenuConfigWriteUser = 121,
    _MenuConfigWriteIButtonIndication = 122,
    _MenuConfigReserved2 = 123,
    _MenuConfigWriteGSMDirection = 124,
    _MenuConfigSetDefaultPartForNewSens = 125,
    _MenuConfigWriteEthSettings = 126,
    _MenuConfigWriteSensorForced = 127,
    _MenuConfigWriteDebug = 128,
    _MenuConfigWriteOutGroup = 129,
    _MenuConfigWriteVantor = 130,
    _MenuConfigWriteVantorPartition = 131,
    _MenuConfigDelIButton = 150,
    _MenuConfigDelRFSensor = 151,
    _MenuConfigDelUser = 152,
    _MenuConfigDelChannel = 153,
    _MenuConfigDelGSMDirection = 154,
    _MenuConfigDelVantorDev = 155,
    _MenuDataClearJournal = 170,
    _MenuDataClearDebugJournal = 171,
    _MenuDataClearAllTransmitEvents = 172,
    _MenuConfigEnDisAddRFSens = 180,
    _MenuConfigEnDisManualAddIButton = 181,
    _MenuVantorDeviceDiscovery = 182,
    _MenuVantorDeviceStopDiscovery = 183,
    _Read_Firmware = 190,
    _Write_Firmware = 191,
    _StartUpdateFw = 192,
    _StopUpdateFw = 193,
    _EraseExtFlashFwBlock = 194,
    _FwUpdateStatus = 195,
    _MessageForDebugConsole = 200,
    _GSMTransmitSMS = 201,
    _MenuConfigReadSensorEeprom = 202,
    _MenuConfigWriteSensorEeprom = 203,
    _MenuConfigSensorRadioAnalysis = 204,
    _MenuConfigWriteFoo = 210,
    _UsbRebootDevice = 211,
    _SimControlStatus = 212,
    _MenuConfigGetVerifyCode = 213,
    _StartWirelessChannelsScan = 214,
    _MenuConfigSetTemvoCounter = 215,
    _MenuConfigSetBrovaCounter = 216,
    _MenuConfigBrovaControl = 217,
    _MenuConfigGetOutTactic = 218,
    _MenuConfigRfSensTempEnIndication = 219,
    _MenuConfigFeskelSendCommandTestMode = 220,
    _MenuConfigSaveOutTactic = 221,
    _MenuFreezeVantorProgressBar = 222,
    __MenuWriteAccessListEnd = 240,
    ____MenuAuthorizedUserCommandListEnd = 240,
    __MenuErrorList = 240,
    _InternallError = 240,
    _UsbPacketCRC_Wrong = 241,
    _OPER_OK = 255,
};

// ---------------------------------------------------------------------------
// Panel error codes

// 16-bit panel error and result codes: error packets, results of erase and
// clear commands, firmware-loader journal entries. Value 0 has five names.
enum e_m_err : uint16_t
{
    OK = 0,
    FLASH_OK = 0,
    USERS_OK = 0,
    CONTROL_COMMAND_OK = 0,
    CHANNEL_GSM_OK = 0,
    ERR1 = 1,
    ERR2 = 2,
    ERR3 = 3,
    ERR4 = 4,
    ERR5 = 5,
    ERR6 = 6,
    ERR7 = 7,
    ERR8 = 8,
    ERR_ZERO_DATA_PTR = 9,
    ERR_SENSOR_INDEX = 10,
    ERR_PART_INDEX = 11,
    ERR_OUT_INDEX = 12,
    ERR_iButt_INDEX = 13,
    ERR_JOURNAL_INDEX = 14,
    ERR_NO_OUTPUTS = 15,
    ERR_ZERO_PART_HAVE_NOT_SETT = 16,
    ERR_CTRL_PART_ERR = 17,
    ERR_SEND_DATA_TO_QUEUE = 18,
    ERR_SENSOR_HAVE_NOT_PARTITION = 19,
    ERR_TASK_CREATE = 20,
    ERR_SEMAPHORE_CREATE = 21,
    ERR_DEVICE_INIT = 22,
    ERR_UNKNOWN_DEV_TYPE = 23,
    ERR_UNKNOWN_ZONE_DATA_TYPE = 24,
    ERR_FAIL_TO_WRITE_SENSOR_EEPROM = 25,
    ERR_WR_FW_TO_EXT_FLASH_FAIL = 26,
    ERR_WR_FW_WRONG_ADDRESS = 27,
    ERR_UPDATE_FW_FAIL = 28,
    ERR_UPDATE_FW_FAIL_DEV_LOST = 29,
    ERR_UPDATE_FW_FAIL_DEV_NOT_SEND_ACK = 30,
    ERR_UPDATE_FW_ALREADY_IN_PROGRESS = 31,
    ERR_UPDATE_FW_FAIL_COMM_QUEUE_OVF = 32,
    ERR_UPDATE_FW_FAIL_DATA_QUEUE_OVF = 33,
    ERR_UPDATE_FW_WRONG_HARDWARE_VERSION = 34,
    ERR_UPDATE_FW_ABORTED = 35,
    CMD_BL_CANCEL_UPDATE_FW = 36,
    CMD_BL_CANCEL_REVERT_FW = 37,
    CMD_BL_WRITE_CALCULATED_CRC_WO_REVERT = 38,
    CMD_BL_FULL_DISABLE_FW_REVERTS = 39,
    CMD_BL_MANUAL_UPDATE_TO_NEW_FW = 40,
    CMD_BL_MANUAL_UPDATE_TO_BASE_FW = 41,
    CMD_BL_STATUS_UPDATE_FW_TO_NEW = 42,
    CMD_BL_STATUS_UPDATE_FW_TO_BASE = 43,
    CMD_BL_STATUS_REVERT_FW_TO_NEW = 44,
    CMD_BL_STATUS_REVERT_FW_TO_BASE = 45,
    CMD_BL_STATUS_ALL_FW_CORRUPTED = 46,
    CMD_BL_UPDATE_BL_FW = 47,
    CMD_BL_WRITE_NEW_FW_FROM_BASE = 48,
    CMD_BL_WRITE_NEW_FW_FROM_CURRENT = 49,
    CMD_BL_WRITE_BASE_FW_FROM_CURRENT = 50,
    CMD_BL_ERR_NEW_FW_CORRUPTED = 51,
    CMD_BL_ERR_BASE_FW_CORRUPTED = 52,
    CMD_BL_ERR_NEW_BL_FW_CORRUPTED = 53,
    CMD_BL_STATUS_NO_EVENTS = 54,
    CMD_BL_CLEAR_FW = 55,
    CMD_BL_CLEAR_BASE_FW = 56,
    CMD_BL_CLEAR_EXT_FW = 57,
    CMD_BL_BL_FW_UPDATE_STARTED = 58,
    CMD_BL_MAIN_FW_UPD_TO_NEW_COMPLETE = 59,
    CMD_BL_MAIN_FW_UPD_TO_BASE_COMPLETE = 60,
    ERR_BL_EXT_MEM_WRONG_CRC = 61,
    ERR_BL_FAIL_UPDATE_TO_EXT_FW = 62,
    ERR_BL_FAIL_UPDATE_TO_BASE_FW = 63,
    ERR_BL_FAIL_RESTORE_BASE_FW = 64,
    ERR_BL_FAIL_RESTORE_EXT_FW = 65,
    ERR_BL_FAIL_UPDATE_HW_VER_MISMATCH = 66,
    ERR_BL_WRONG_CRC = 67,
    ERR_WRONG_CRC = 68,
    ERR_EXT_MEM_READ_FAIL = 69,
    ERR_RTC_FAIL = 70,
    ERR_RTC_SET_DATE_AND_TIME = 71,
    ERR_SENSOR_SETTINGS_CHECK = 72,
    ERR_IBUTTON_ASCII_ID_WRONG = 73,
    ERR_RESTART_REQ = 74,
    ERR_LOGIN_OR_PASS_WRONG = 75,
    ERR_LOGIN_REQUIRED = 76,
    ERR_LOGIN_ACCESS_ERROR = 77,
    ERR_WRONG_PARAMETER = 78,
    ERR_JOURNAL_EVT_EMPTY = 79,
    ERR_RF_COORDINATOR_DISABLE = 80,
    ERR_THIS_FUNCTION_NOW_NOT_SUPPORTED = 81,
    ERR_ENCRYPT_DATA_ERR = 82,
    ERR_DECRYPT_DATA_ERR = 83,
    ERR_USER_CAN_NOT_BE_AMENDED = 84,
    ERR_BUF_EMPTY = 85,
    ERR_BUF_OVERFLOW = 86,
    ERR_MUTEX_TIMEOUT = 87,
    ERR_RESET_CONFIG_CASE_CLOSE = 88,
    ERR_SENSOR_NOT_SUPPORTED = 89,
    ERR_MAX_SENSORS_QUANTITY = 90,
    ERR_OVERFLOW = 91,
    ERR_DUMMY = 92,
    ERR_PARTITION_SETTINGS_CHECK = 93,
    ERR_PARTITION_SETTINGS_CHECK_NUM = 94,
    ERR_PART_TAKED_SETT_CANT_BE_CHANGED = 95,
    ERR_PART_SETT_NAME_ALLREADY_USED = 96,
    ERR_DC09_MAX_CHANNELS_ACHIEVE = 97,
    ERR_CALL_NO_ANSWER = 98,
    ERR_RF_FW_DATA_SEND_BLOCK_ERROR = 99,
    ERR_USB_UNSUPPORTED_PACKET = 100,
    ERR_SETTINGS_END_NOT_ZERO = 101,
    ERR_UNSUPPORTED_SETTINGS_VERSION = 102,
    ERR_DUPLICATE_SENSOR_SERIAL_NUM = 103,
    ERR_EXT_MEM_SETT_EMPTY = 104,
    ERR_I2C_DMA_TRANSFER = 105,
    ERR_I2C_TRANSFER = 106,
    ERR_I2C_STOP_GENERATION = 107,
    ERR_BATTERY_OVERCHARGE = 108,
    ERR_BATTERY_DISCHARGE = 109,
    ERR_VERIFY_LED_DATA = 110,
    ERR_VANTOR_INDEX = 111,
    ERR_VANTOR_SETTINGS_CHECK = 112,
    ERR_VANTOR_NOT_SUPPORTED = 113,
    ERR_MAC_NOT_FOUND = 114,
    ERR_SURGARD_MAX_CHANNELS_ACHIEVE = 115,
    ERR_TIMEOUT = 116,
    ERR_LTE_GSM_BASE_ERROR_CODE = 1000,
    FLASH_ZERO_LENGTH = 2000,
    FLASH_DRIVER_INIT_ERROR = 2001,
    FLASH_DRIVER_DELAY_ERROR = 2002,
    FLASH_DRIVER_MUTEX_ERROR = 2003,
    FLASH_DRIVER_DMA_ERROR = 2004,
    FLASH_ERASE_ADDR_ERROR = 2005,
    FLASH_DRIVER_BUSY_ERROR = 2006,
    FLASH_DRIVER_ERASE_ERROR = 2007,
    FLASH_DRIVER_PROG_ERROR = 2008,
    FLASH_DRIVER_LENGTH_ERROR = 2009,
    USERS_ERROR_CRC_FAIL = 3000,
    USERS_ERROR_NO_SUCH_USER = 3001,
    USER_AUTORIZATION_FAIL = 3002,
    USER_CAN_NOT_BE_DELETE_OR_OVERWRITE = 3003,
    USER_NAME_OVERLAPPING = 3004,
    USER_LOGIN_OVERLAPPING = 3005,
    USER_NAME_ERROR = 3006,
    USER_LOGIN_ERROR = 3007,
    USER_PASSWORD_ERROR = 3008,
    USER_PHONE_PASSWORD_ERROR = 3009,
    USER_PHONE_NUMBER_ERROR = 3010,
    USER_READ_FAIL = 3011,
    USER_DEFAULT_ADMIN_LOCKED = 3012,
    CONTROL_COMMAND_PARSE_ERROR = 4000,
    CONTROL_COMMAND_PARAMETER_ERROR = 4001,
    CONTROL_COMMAND_UNSUPPORTED_COMMAND = 4002,
    CONTROL_COMMAND_NOT_EXECUTED_COMMAND = 4003,
    CONTROL_COMMAND_WRONG_PASSWORD = 4004,
    CONTROL_COMMAND_HELP_OK = 4005,
    CONTROL_COMMAND_NO_ADMIN_ACCESS = 4006,
    CONTROL_COMMAND_ERROR_MAX = 4007,
    CHANNEL_GSM_ERROR = 4008,
    CHANNEL_GSM_TRANSMIT_FAIL = 4009,
    CHANNEL_GSM_CRC_FAIL = 4010,
    CHANNEL_GSM_NO_SUCH_DIRECTION = 4011,
    CHANNEL_GSM_RETRANSMIT = 4012,
    CHANNEL_GSM_IGNORE = 4013,
    CHANNEL_GSM_TRANSMIT_NONE = 4014,
    CHANNEL_GSM_CALL_NO_ANSWER = 4015,
    ERR_MAX_VAL = 65535,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------
// Message layout
//
// Every message, in both directions: the operation code (1 byte), the index
// (unsigned 16-bit, little-endian: the object concerned or a parameter, 0
// where there is none), then the data (request payload or reply record,
// possibly empty). A request without payload is exactly three bytes.

namespace records {
struct MessageHeader
{
    e_ID_OPER operation;
    uint16_t index;
};
} // namespace records
CHECK_RECORD_SIZE(records::MessageHeader, 3);
static_assert(offsetof(records::MessageHeader, operation) == 0);
static_assert(offsetof(records::MessageHeader, index) == 1);

// Data of an error packet (operation 240).
struct s_UsbErrorPacket
{
    e_ID_OPER operId; // the request that failed
    uint8_t dummy;
    e_m_err errorCode;
    uint16_t index16; // the index of the failed request
};
CHECK_RECORD_SIZE(s_UsbErrorPacket, 6);
static_assert(offsetof(s_UsbErrorPacket, operId) == 0);
static_assert(offsetof(s_UsbErrorPacket, errorCode) == 2);
static_assert(offsetof(s_UsbErrorPacket, index16) == 4);

// ---------------------------------------------------------------------------
// Login

enum LoginStatus_t : uint8_t
{
    LOGIN_OK = 0,
    LOGIN_FAILED = 1,
};

// Rights of a panel user.
enum userAccessType_t : uint8_t
{
    USER_ACCESS_NO = 0,
    USER_ACCESS_READ = 1,
    USER_ACCESS_READ_WRITE = 2,
};

// Payload of the login request (operation 1). Both texts are UTF-8,
// zero-filled; a text of exactly 64 bytes has no terminator.
struct s_UsbLoginPassword
{
    uint8_t login[64];
    uint8_t password[64]; // all zero in a forgotten-password request
    uint8_t remindPasswordFlag; // 0 log in; 1 ask the panel to remind the password of `login`
    uint8_t reserved[7];
};
CHECK_RECORD_SIZE(s_UsbLoginPassword, 136);
static_assert(offsetof(s_UsbLoginPassword, login) == 0);
static_assert(offsetof(s_UsbLoginPassword, password) == 64);
static_assert(offsetof(s_UsbLoginPassword, remindPasswordFlag) == 128);
static_assert(offsetof(s_UsbLoginPassword, reserved) == 129);

// The panel's answer to an accepted login (operation 1).
struct s_UsbAccessType
{
    uint8_t currentUSBLoginUser; // number of the user now logged in
    userAccessType_t accessType;
};
CHECK_RECORD_SIZE(s_UsbAccessType, 2);
static_assert(offsetof(s_UsbAccessType, accessType) == 1);

// ---------------------------------------------------------------------------
// Settings versions and loading progress

// The settings record versions the panel supports (operation 84).
struct s_SettingsVersions
{
    u_settVersion sensor;
    u_settVersion partition;
    u_settVersion output;
    u_settVersion iButton;
    u_settVersion beeper;
    u_settVersion leds;
    u_settVersion object;
    u_settVersion device;
    u_settVersion wireless;
    u_settVersion gsm;
    u_settVersion loop;
    u_settVersion ethernet;
    u_settVersion user;
    u_settVersion direction;
    u_settVersion reserved[18];
};
CHECK_RECORD_SIZE(s_SettingsVersions, 64);
static_assert(offsetof(s_SettingsVersions, sensor) == 0);
static_assert(offsetof(s_SettingsVersions, partition) == 2);
static_assert(offsetof(s_SettingsVersions, output) == 4);
static_assert(offsetof(s_SettingsVersions, iButton) == 6);
static_assert(offsetof(s_SettingsVersions, beeper) == 8);
static_assert(offsetof(s_SettingsVersions, leds) == 10);
static_assert(offsetof(s_SettingsVersions, object) == 12);
static_assert(offsetof(s_SettingsVersions, device) == 14);
static_assert(offsetof(s_SettingsVersions, wireless) == 16);
static_assert(offsetof(s_SettingsVersions, gsm) == 18);
static_assert(offsetof(s_SettingsVersions, loop) == 20);
static_assert(offsetof(s_SettingsVersions, ethernet) == 22);
static_assert(offsetof(s_SettingsVersions, user) == 24);
static_assert(offsetof(s_SettingsVersions, direction) == 26);
static_assert(offsetof(s_SettingsVersions, reserved) == 28);

// Progress of a full settings read (operation 57).
struct s_DeviceLoadProgress
{
    uint16_t Progress; // work done
    uint16_t EndValue; // work in all
};
CHECK_RECORD_SIZE(s_DeviceLoadProgress, 4);
static_assert(offsetof(s_DeviceLoadProgress, EndValue) == 2);

// ---------------------------------------------------------------------------
// Settings reset groups (index of operation 2)

enum e_defaultSettResetParam : uint8_t
{
    dsr_RestoreToAllFactorySettings = 0,
    dsr_DefaultObjectSettings = 1,
    dsr_DefaultDateTimeSettings = 2,
    dsr_DefaultDeviceSettings = 3,
    dsr_DefaultLedSettings = 4,
    dsr_DefaultBeeperSettings = 5,
    dsr_DefaultEthernetSettings = 6,
    dsr_DefaultRadioSettings = 7,
    dsr_DefaultGSMSettings = 8,
    dsr_DefaultPartXSettings = 9, // one partition, its number in the payload
    dsr_DefaultDirectionXSettings = 10, // one direction, its number in the payload
    dsr_DefaultIButtonIndicationSettings = 11,
    dsr_DefaultDebugSettings = 12,
};

// ---------------------------------------------------------------------------
// Radio test request (operation 204)

enum rssiTestMode_t : uint8_t
{
    TISKA_SHORT_TEST = 0,
    TISKA_RSSI_MEASURING = 1,
    TISKA_NOISE_MEASURING = 2,
    TISKA_RSSI_MAX_MODE = 3,
};

struct s_rssiTestRequest
{
    rssiTestMode_t mode;
    uint8_t flags; // bit 0 `start` (1 starts, 0 stops), bits 1-7 `reserved_bit` (zero)

    using StartBit = records::Flag<0>;
    using ReservedBits = records::Bits<1, 7>;

    bool start() const { return StartBit::get(flags) != 0; }
    void setStart(bool on) { flags = StartBit::set(flags, on ? 1u : 0u); }
    uint8_t reserved_bit() const { return uint8_t(ReservedBits::get(flags)); }
};
CHECK_RECORD_SIZE(s_rssiTestRequest, 2);
static_assert(offsetof(s_rssiTestRequest, flags) == 1);

// ---------------------------------------------------------------------------
// Radio device memory read (operation 202; the record starts at message byte 2)

struct s_SensEEPromData
{
    uint8_t PacketType;
    uint8_t dummy;
    uint16_t adr;
    uint8_t len;
    uint8_t data[5];
};
CHECK_RECORD_SIZE(s_SensEEPromData, 10);
static_assert(offsetof(s_SensEEPromData, adr) == 2);
static_assert(offsetof(s_SensEEPromData, len) == 4);
static_assert(offsetof(s_SensEEPromData, data) == 5);

// Kind of a pop-up text (index of operation 76).
enum e_popUpUsbMessageType : uint8_t
{
    popUpUsbMessSimpleText = 0,
    popUpUsbMessBalanceRequestAnswer = 1,
};

// ---------------------------------------------------------------------------
// Panel status (operation 15), never written back

struct s_DeviceStatus
{
    int32_t currentTzOffset;
    u_TimeSTM32F4xx timeLastTimeSyncUTC; // last clock synchronisation, UTC
    u_DateSTM32F4xx dateLastTimeSyncUTC;
    int32_t timeZone15Min; // time zone in units of 15 minutes
    uint32_t reserved32[2];
    int16_t reserved16[4];
    uint8_t flags;
    uint8_t reserved8[7];

    using CaseOpenBit = records::Flag<0>;
    using CurrentValLowPowerModeBit = records::Flag<1>;
    using testModeBit = records::Flag<2>;
    using bootloaderModeBit = records::Flag<3>;
    using ethernetConnectedBit = records::Flag<4>;
    using cloudConnectedBit = records::Flag<5>;
    using isNoiseDetectedBit = records::Flag<6>;

    bool CaseOpen() const { return CaseOpenBit::get(flags); }
    bool CurrentValLowPowerMode() const { return CurrentValLowPowerModeBit::get(flags); }
    bool testMode() const { return testModeBit::get(flags); }
    bool bootloaderMode() const { return bootloaderModeBit::get(flags); }
    bool ethernetConnected() const { return ethernetConnectedBit::get(flags); }
    bool cloudConnected() const { return cloudConnectedBit::get(flags); }
    bool isNoiseDetected() const { return isNoiseDetectedBit::get(flags); }
};
CHECK_RECORD_SIZE(s_DeviceStatus, 40);
static_assert(offsetof(s_DeviceStatus, currentTzOffset) == 0);
static_assert(offsetof(s_DeviceStatus, timeLastTimeSyncUTC) == 4);
static_assert(offsetof(s_DeviceStatus, dateLastTimeSyncUTC) == 8);
static_assert(offsetof(s_DeviceStatus, timeZone15Min) == 12);
static_assert(offsetof(s_DeviceStatus, reserved32) == 16);
static_assert(offsetof(s_DeviceStatus, reserved16) == 24);
static_assert(offsetof(s_DeviceStatus, flags) == 32);
static_assert(offsetof(s_DeviceStatus, reserved8) == 33);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_DeviceStatus)
Q_DECLARE_METATYPE(s_DeviceLoadProgress)
Q_DECLARE_METATYPE(s_SettingsVersions)
Q_DECLARE_METATYPE(s_SensEEPromData)
Q_DECLARE_METATYPE(e_m_err)

// Whether the panel's radio channel is working. Scoped, since its UNKNOWN
// differs from ConfigVersion's.
enum class RadioState : int
{
    UNKNOWN = -1,
    INACTIVE = 0,
    ACTIVE = 1,
};
Q_DECLARE_METATYPE(RadioState)

// ---------------------------------------------------------------------------
// Shared small types

// A phone number as the integer value of its decimal digits (no "+").
typedef uint64_t telephoneNumber_t;

// Generation of a configuration file section: readers accept both, writers
// write V200.
enum class ConfigVersion : int
{
    UNKNOWN = 0,
    V102 = 1,
    V200 = 2,
};

namespace records {

// Offsets of the three parts of a message.
constexpr int kPacketIdOffset = 0;
constexpr int kIndexOffset = 1;
constexpr int kDataOffset = 3;
// Operation 202 carries its record from byte 2.
constexpr int kSensEEPromDataOffset = 2;

// A message: operation, index (little-endian) and `size` bytes of `data`. A
// null `data` or a size below 1 gives a bare three-byte request.
QByteArray makeMessage(e_ID_OPER operation, uint16_t index = 0, const void *data = nullptr,
                       int size = 0);

// A message carrying one unsigned 16-bit parameter after the index.
QByteArray makeMessage16(e_ID_OPER operation, uint16_t index, uint16_t parameter);

// A message carrying a record verbatim.
template <class R>
QByteArray makeRecordMessage(e_ID_OPER operation, uint16_t index, const R &record)
{
    static_assert(std::is_trivially_copyable_v<R> && !std::is_pointer_v<R>);
    return makeMessage(operation, index, &record, int(sizeof(R)));
}

// Operation and index of a message; nothing for a message shorter than three
// bytes.
std::optional<MessageHeader> readMessageHeader(const QByteArray &message);

// Copies the record that starts at `offset` of a message. Bytes the message
// does not have are zero; the result tells whether the whole record was there.
// Nothing is ever read beyond the message.
template <class R>
bool readRecord(const QByteArray &message, R &record, int offset = kDataOffset)
{
    static_assert(std::is_trivially_copyable_v<R>);
    std::memset(static_cast<void *>(&record), 0, sizeof(R));
    if (offset < 0 || offset >= message.size())
        return false;
    const std::size_t available = std::size_t(message.size() - offset);
    const std::size_t n = available < sizeof(R) ? available : sizeof(R);
    std::memcpy(static_cast<void *>(&record), message.constData() + offset, n);
    return n == sizeof(R);
}

// The login request: name and password in UTF-8, zero-filled; each may fill
// its 64 bytes and a longer one is cut to at most 64 bytes at a character
// boundary. The temporary copy of the password is wiped.
s_UsbLoginPassword makeLoginRequest(const QString &login, const QString &password);

// The forgotten-password request: the name only, `remindPasswordFlag` 1.
s_UsbLoginPassword makeRemindPasswordRequest(const QString &login);

// Overwrites the password bytes of a request that is no longer needed.
void wipe(s_UsbLoginPassword &request);

// The radio test request for a mode, starting or stopping the test.
s_rssiTestRequest makeRssiTestRequest(rssiTestMode_t mode, bool start);

} // namespace records
