#pragma once

// The GSM module: its settings record with the two SIM cards (read 46, write
// 120), the SIM control command and answer (operation 212), and the module
// and SIM card status records (operations 20 and 22; the ...Old layouts come
// from panels whose software major version is 1).

#include "linkrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>
#include <QString>

// A SIM card slot.
enum e_NumberSIM : uint8_t
{
    GSM_SIM1 = 0,
    GSM_SIM2 = 1,
};

enum e_SimcardControlCommand : uint8_t
{
    SIMCARD_PIN_PROTECT_ENABLE = 0,
    SIMCARD_PIN_PROTECT_DISABLE = 1,
    SIMCARD_PIN_CHANGE = 2,        // PIN: the new PIN
    SIMCARD_PIN_SEND = 3,          // PIN: the PIN typed
    SIMCARD_PUK_SEND = 4,          // PIN: the new PIN, PUK: the PUK
    SIMCARD_SIM_SET_AS_ACTIVE = 5, // make the card the one in use
    SIMCARD_MAX = 6,
};

// Event of a SIM control answer.
enum e_LteGmsStatusEvent : uint8_t
{
    EVENT_NET_STAT_NOT_REGISTERED = 0,
    EVENT_NET_STAT_HOME_NETWORK = 1,
    EVENT_NET_STAT_SEARCH_NETWORK = 2,
    EVENT_NET_STAT_REGISTRATION_DENIED = 3,
    EVENT_NET_STAT_UNKNOWN = 4,
    EVENT_NET_STAT_ROAMING = 5,
    EVENT_SIMCARD_PIN_SUCCESS = 6,
    EVENT_SIMCARD_PUK_SUCCESS = 7,
    EVENT_SIMCARD_PIN_CHANGE_SUCCESS = 8,
    EVENT_SIMCARD_PIN_PROTECT_ENABLE = 9,
    EVENT_SIMCARD_PIN_PROTECT_DISABLE = 10,
    EVENT_SIMCARD_WRITE_PIN_ERR = 11,
    EVENT_SIMCARD_PIN_ENTER_ERR = 12,
    EVENT_SIMCARD_PIN_PROTECT_ENABLE_ERR = 13,
    EVENT_SIMCARD_PIN_PROTECT_DISABLE_ERR = 14,
    EVENT_SIMCARD_PIN_CHANGE_ERR = 15,
    EVENT_SIMCARD_PUK_ENTER_ERR = 16,
    EVENT_SIMCARD_PUK_ENTER_REQUEST = 17,
    EVENT_SIMCARD_MAX = 18, // the program's own request for a PIN change
};

// PIN protection state of a SIM card.
enum e_CLCK_Mode : uint8_t
{
    CLCK_UNLOCK = 0,
    CLCK_LOCK = 1,
    CLCK_QUERY_STATUS = 2,
};

enum e_balanceType : uint8_t
{
    SimBalancePrepayment = 0,
    SimBalancePostpayment = 1,
};

// Network or GPRS registration.
enum e_networkState : uint8_t
{
    GSM_NET_STAT_NOT_REGISTERED = 0,
    GSM_NET_STAT_HOME_NETWORK = 1,
    GSM_NET_STAT_SEARCH_NETWORK = 2,
    GSM_NET_STAT_REGISTRATION_DENIED = 3,
    GSM_NET_STAT_UNKNOWN = 4,
    GSM_NET_STAT_ROAMING = 5,
    GSM_NET_STAT_SMS_ONLY_HOME_NETWORK = 6,
    GSM_NET_STAT_SMS_ONLY_ROAMING = 7,
    GSM_NET_STAT_EMERGENCY_ONLY = 11,
};

// Radio mode shown beside the network state.
enum e_GSM_MODE_Setting : uint8_t
{
    GSM_MODE_NO_SERVICE = 0,
    GSM_MODE_GSM = 1,
    GSM_MODE_GPRS = 2,
    GSM_MODE_EDGE = 3,
    GSM_MODE_3G = 4,
    GSM_MODE_4G = 5,
};

// Access technology.
enum e_act : uint8_t
{
    act_gsm = 0,
    act_gsmCompact = 1,
    act_utran = 2,
    act_gsmEgprs = 3,
    act_utranHsdpa = 4,
    act_utranHsupa = 5,
    act_utranHsdpaHsupa = 6,
    act_eutran = 7,
    act_utranHspaP = 8,
};

// The modem's own mode codes, carried as the panel reports them: preferred
// mode, current system mode and band.
enum e_CNMP : uint8_t
{
    CNMP_Automatic = 2,
    CNMP_CDMA_Only = 9,
    CNMP_EVDO_Only = 10,
    CNMP_GSM_Only = 13,
    CNMP_WCDMA_Only = 14,
    CNMP_GSM_WCDMA_Only = 19,
    CNMP_CDMA_EVDO_Only = 22,
    CNMP_LTE_Only = 38,
    CNMP_GSM_WCDMA_LTE_Only = 39,
    CNMP_Any_but_LTE = 48,
    CNMP_GSM_LTE_Only = 51,
    CNMP_WCDMA_LTE_Only = 54,
    CNMP_TDS_CDMA_Only = 59,
    CNMP_GSM_TDSCDMA_Only = 60,
    CNMP_GSM_WCDMA_TDSCDMA_Only = 63,
    CNMP_CDMA_EVDO_GSM_WCDMA_TDSCDMA_Only = 67,
};

enum e_CNSMOD : uint8_t
{
    CNSMOD_NO_SERVICE = 0,
    CNSMOD_GSM = 1,
    CNSMOD_GPRS = 2,
    CNSMOD_EGPRS_aka_EDGE = 3,
    CNSMOD_WCDMA = 4,
    CNSMOD_HSDPA_only_aka_WCDMA = 5,
    CNSMOD_HSUPA_only_aka_WCDMA = 6,
    CNSMOD_HSPA_HSDPA_and_HSUPA_WCDMA = 7,
    CNSMOD_LTE = 8,
    CNSMOD_TDS_CDMA = 9,
    CNSMOD_TDS_HSDPA_only = 10,
    CNSMOD_TDS_HSUPA_only = 11,
    CNSMOD_TDS_HSPA_HSDPA_and_HSUPA = 12,
    CNSMOD_CDMA = 13,
    CNSMOD_EVDO = 14,
    CNSMOD_HYBRID_CDMA_and_EVDO = 15,
    CNSMOD_1XLTE_CDMA_and_LTE = 16,
    CNSMOD_eHRPD = 23,
    CNSMOD_HYBRID_CDMA_and_eHRPD = 24,
};

enum e_CBAND_mode : uint8_t
{
    CBAND_EGSM_MODE = 0,
    CBAND_PGSM_MODE = 1,
    CBAND_DCS_MODE = 2,
    CBAND_GSM850_MODE = 3,
    CBAND_PCS_MODE = 4,
    CBAND_EGSM_DCS_MODE = 5,
    CBAND_GSM850_PCS_MODE = 6,
    CBAND_EGSM_PCS_MODE = 7,
    CBAND_ALL_BAND = 8,
};

#pragma pack(push, 1)

// Settings of one SIM card. Every text is UTF-8 ending with a zero byte
// inside its field.
struct simcardConfig_t
{
    uint8_t APN[64];
    uint8_t username[64];
    uint8_t password[64];
    uint8_t USSDRequest[32]; // balance request, e.g. "*100#"
    uint8_t PIN[10];
};
CHECK_RECORD_SIZE(simcardConfig_t, 234);
static_assert(offsetof(simcardConfig_t, username) == 64);
static_assert(offsetof(simcardConfig_t, password) == 128);
static_assert(offsetof(simcardConfig_t, USSDRequest) == 192);
static_assert(offsetof(simcardConfig_t, PIN) == 224);

struct s_GSMSettings
{
    uint64_t reserved;
    simcardConfig_t sim[2];
    uint16_t reserved1;
    int16_t BalanceBelow; // balance below which the panel sends a notice
    uint8_t flags;        // bit 7 has no name and is kept
    uint8_t reserved4;
    uint8_t reserved5[24]; // kept
    uint8_t padding[6];    // the firmware's alignment padding, kept

    // Bits of `flags`.
    using enableGsmModule = records::Flag<0>;
    using reserveSIM = records::Flag<1>; // may switch to SIM card 2 when SIM card 1 fails
    using UssdEnable = records::Flag<2>; // USSD by control SMS, answers forwarded
    using reserved2 = records::Flag<3>;
    using EnableTransmitEvents = records::Flag<4>;
    using GprsEnabled = records::Flag<5>; // mobile data
    using reserved3 = records::Flag<6>;
};
CHECK_RECORD_SIZE(s_GSMSettings, 512);
static_assert(offsetof(s_GSMSettings, sim) == 8);
static_assert(offsetof(s_GSMSettings, reserved1) == 476);
static_assert(offsetof(s_GSMSettings, BalanceBelow) == 478);
static_assert(offsetof(s_GSMSettings, flags) == 480);
static_assert(offsetof(s_GSMSettings, reserved4) == 481);
static_assert(offsetof(s_GSMSettings, reserved5) == 482);
static_assert(offsetof(s_GSMSettings, padding) == 506);

union s_ExtMemDataGSM
{
    struct
    {
        s_GSMSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(1024);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataGSM, 1024);
static_assert(offsetof(s_ExtMemDataGSM, sett.sim[1].APN) == 242);
static_assert(offsetof(s_ExtMemDataGSM, sett.sim[1].PIN) == 466);
static_assert(offsetof(s_ExtMemDataGSM, end) == 512);

// SIM control command, from the program to the panel. Every byte the command
// does not use is zero.
struct s_SimcardControl
{
    e_SimcardControlCommand command;
    e_NumberSIM NumberSIM;
    uint8_t PIN[10]; // digits, UTF-8, zero-padded
    uint8_t PUK[10]; // digits, UTF-8, zero-padded; 10 digits leave no zero
    uint8_t reserved[4];
};
CHECK_RECORD_SIZE(s_SimcardControl, 26);
static_assert(offsetof(s_SimcardControl, PIN) == 2);
static_assert(offsetof(s_SimcardControl, PUK) == 12);
static_assert(offsetof(s_SimcardControl, reserved) == 22);

// SIM control answer, from the panel.
struct s_SimcardStatus
{
    e_LteGmsStatusEvent event;
    e_NumberSIM NumberSIM;
    struct
    {
        uint8_t PIN; // PIN attempts left
        uint8_t PUK; // PUK attempts left
    } PINAttempts;
    uint8_t reserved[4];
};
CHECK_RECORD_SIZE(s_SimcardStatus, 8);
static_assert(offsetof(s_SimcardStatus, PINAttempts.PIN) == 2);
static_assert(offsetof(s_SimcardStatus, PINAttempts.PUK) == 3);

// Module status of newer panels.
struct GSMStatus_t
{
    uint8_t flags;
    e_NumberSIM currentBindSimCard;
    e_NumberSIM currentMasterSimCard; // the active SIM card
    uint8_t reserved[5];
    uint64_t IMEI;
    uint8_t moduleRevisionId[32];

    using powerState = records::Flag<0>; // bit of `flags`: module powered
};
CHECK_RECORD_SIZE(GSMStatus_t, 48);
static_assert(offsetof(GSMStatus_t, currentMasterSimCard) == 2);
static_assert(offsetof(GSMStatus_t, IMEI) == 8);
static_assert(offsetof(GSMStatus_t, moduleRevisionId) == 16);

// Module status of panels with software major version 1.
struct GSMStatusOld_t
{
    uint8_t flags;
    e_CLCK_Mode SimProtectState;
    int8_t signalLevel; // dBm; -128: no signal
    e_networkState network;
    e_networkState gprsState;
    uint8_t reserved2[2];
    e_GSM_MODE_Setting currentGsmModeForIndication;
    e_CNMP selectedGsmMode;
    e_CNSMOD currentGsmMode;
    e_CBAND_mode selectedGsmModeSIM800;
    e_CBAND_mode currentGsmModeSIM800;
    uint8_t moduleRevisionId[32];
    uint8_t reserved3[4];

    // Bits of `flags`.
    using powerState = records::Flag<0>;
    using currentMainSimCard = records::Flag<1>; // active SIM: 0 SIM 1, 1 SIM 2
    using SimCardDetected = records::Flag<2>;
    using reserveSIMsett = records::Flag<3>; // SIM 2 is set up as reserve
    using ReadyWork = records::Flag<4>;
    using CallInProgress = records::Flag<5>;
};
CHECK_RECORD_SIZE(GSMStatusOld_t, 48);
static_assert(offsetof(GSMStatusOld_t, signalLevel) == 2);
static_assert(offsetof(GSMStatusOld_t, gprsState) == 4);
static_assert(offsetof(GSMStatusOld_t, currentGsmModeForIndication) == 7);
static_assert(offsetof(GSMStatusOld_t, currentGsmModeSIM800) == 11);
static_assert(offsetof(GSMStatusOld_t, moduleRevisionId) == 12);
static_assert(offsetof(GSMStatusOld_t, reserved3) == 44);

// Status of one SIM card, newer panels (the reply's index is the card).
struct s_GSMSimCard
{
    telephoneNumber_t reserved;
    uint8_t OperatorName[16]; // UTF-8, zero-terminated unless full
    uint8_t simCardCCID[24];  // the card's ICCID
    uint8_t balance[32];      // UTF-8, zero-terminated unless full
    e_balanceType balanceType;
    e_CLCK_Mode SimProtectState;
    int8_t signalLevel; // dBm; -128: no signal
    e_networkState network;
    e_networkState gprsState;
    e_GSM_MODE_Setting currentGsmModeForIndication;
    uint8_t flags;
    uint8_t reserved2[2];
    uint8_t padding[7];

    using SimCardDetected = records::Flag<0>; // bit of `flags`
};
CHECK_RECORD_SIZE(s_GSMSimCard, 96);
static_assert(offsetof(s_GSMSimCard, OperatorName) == 8);
static_assert(offsetof(s_GSMSimCard, simCardCCID) == 24);
static_assert(offsetof(s_GSMSimCard, balance) == 48);
static_assert(offsetof(s_GSMSimCard, balanceType) == 80);
static_assert(offsetof(s_GSMSimCard, currentGsmModeForIndication) == 85);
static_assert(offsetof(s_GSMSimCard, flags) == 86);
static_assert(offsetof(s_GSMSimCard, reserved2) == 87);
static_assert(offsetof(s_GSMSimCard, padding) == 89);

// Status of one SIM card, panels with software major version 1.
struct s_GSMSimCardOld
{
    telephoneNumber_t smsCenterNumber;
    telephoneNumber_t reserved;
    uint8_t OperatorName[16];
    uint8_t balance[32];
    e_balanceType balanceType;
    e_act act;
    uint16_t operatorNumeric;
    uint8_t simCardPhysicalNumber;
    uint8_t reserved2[3];
};
CHECK_RECORD_SIZE(s_GSMSimCardOld, 72);
static_assert(offsetof(s_GSMSimCardOld, OperatorName) == 16);
static_assert(offsetof(s_GSMSimCardOld, balance) == 32);
static_assert(offsetof(s_GSMSimCardOld, balanceType) == 64);
static_assert(offsetof(s_GSMSimCardOld, operatorNumeric) == 66);
static_assert(offsetof(s_GSMSimCardOld, simCardPhysicalNumber) == 68);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataGSM)
Q_DECLARE_METATYPE(s_SimcardStatus)
Q_DECLARE_METATYPE(GSMStatus_t)
Q_DECLARE_METATYPE(GSMStatusOld_t)
Q_DECLARE_METATYPE(s_GSMSimCard)
Q_DECLARE_METATYPE(s_GSMSimCardOld)

namespace records {

// Makes the GSM record ready to send: bits reserved2 and reserved3 of `flags`,
// reserved4, `reserved`, reserved1 and `end` cleared, version 1/1 and the
// CRC-32 of bytes 0 to 1019. Bit 7 of `flags`, reserved5, the padding and the
// unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataGSM &rec)
{
    s_GSMSettings &s = rec.sett;
    s.flags = s_GSMSettings::reserved2::set(s.flags, 0);
    s.flags = s_GSMSettings::reserved3::set(s.flags, 0);
    s.reserved4 = 0;
    s.reserved = 0;
    s.reserved1 = 0;
    rec.end = 0;
    sealSettings(rec);
}

// A SIM control command for a card: the PIN and the PUK as UTF-8, zero-padded;
// each may fill its 10 bytes (a 10-digit PUK has no zero) and a longer text is
// cut at a character boundary. Every other byte is zero.
s_SimcardControl makeSimControl(e_SimcardControlCommand command, e_NumberSIM sim,
                                const QString &pin = QString(), const QString &puk = QString());

} // namespace records
