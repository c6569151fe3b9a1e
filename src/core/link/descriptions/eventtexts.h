#pragma once

// Words for the panel's events, event sources and states: one description
// table per enumeration, each member the text of the enumerator it describes.
// Plain Russian phrases (the main power source table holds hint texts), shown
// as stored and never translated. Each table exists once, is built before
// main() runs and never changes.
//
// As a rule a member bears the name of the enumerator it describes; the
// exceptions are noted at their tables. A value without a member has no text:
// the lookups at the end give a null text for it, and for any other number
// (negative, beyond the enumeration, or a value the panel should never send),
// so a caller can pass whatever a record holds and choose its own words.

#include <QString>
#include <QtGlobal>

// Device (zone) events, e_z_event.
struct e_z_event_comment_t
{
    e_z_event_comment_t();

    const QString Z_EVENT_NO_PARTITION;
    const QString Z_EVENT_READY;
    const QString Z_EVENT_ALARM;
    const QString Z_EVENT_ENTRY_ALARM;
    const QString Z_EVENT_ATTACK;
    const QString Z_EVENT_FIRE;
    const QString Z_EVENT_FIRE2;
    const QString Z_EVENT_LOOP_SHORT_CIRCUIT;
    const QString Z_EVENT_LOOP_BREAK_CIRCUIT;
    const QString Z_EVENT_LOOP_LOW_RESISTANCE;
    const QString Z_EVENT_LOOP_HIGH_RESISTANCE;
    const QString Z_EVENT_LOOP_NORM;
    const QString Z_EVENT_CASE_OPEN;
    const QString Z_EVENT_CASE_CLOSE;
    const QString Z_EVENT_LOST;
    const QString Z_EVENT_RETURN;
    const QString Z_EVENT_BAT_NORM;
    const QString Z_EVENT_BAT_LOW;
    const QString Z_EVENT_RESERVE_BAT_NORM;
    const QString Z_EVENT_RESERVE_BAT_LOW;
    const QString Z_EVENT_SENS_ERROR;
    const QString Z_EVENT_PING;
    const QString Z_EVENT_TEMVO2_SH_FAIL;
    const QString Z_EVENT_LEAKAGE;
    const QString Z_EVENT_OFF;
    const QString Z_EVENT_MARK;
    const QString Z_EVENT_TAKEON;
    const QString Z_EVENT_TAKEOFF;
    const QString Z_EVENT_RESET_SENSOR;
    const QString Z_EVENT_FORCE_TAKEON;
    const QString Z_EVENT_TEMPERATURE;
    const QString Z_EVENT_HUMIDITY;
    const QString Z_EVENT_CO;
    const QString Z_EVENT_KALVO_SABOTAGE;
    const QString Z_EVENT_BELL;
    const QString Z_EVENT_VALVE_OPEN;
    const QString Z_EVENT_VALVE_CLOSED;
    const QString Z_EVENT_VALVE_OPEN_BREAK;
    const QString Z_EVENT_VALVE_CLOSE_BREAK;
    const QString Z_EVENT_VALVE_OPEN_JAMMED;
    const QString Z_EVENT_VALVE_CLOSE_JAMMED;
    const QString Z_EVENT_FOLTO_SH_FAIL;
    const QString Z_EVENT_LEAKAGE_SWITCHING;
    const QString Z_EVENT_NUM;
};
extern const e_z_event_comment_t e_z_event_comment;

// Partition and output events, e_p_event.
struct e_p_event_comment_t
{
    e_p_event_comment_t();

    const QString P_EVENT_NONE;
    const QString P_EVENT_FAULT;
    const QString P_EVENT_NOT_USED;
    const QString P_EVENT_NOT_TAKE;
    const QString P_EVENT_WAIT_KVITANCION;
    const QString P_EVENT_TAKEOFF;
    const QString P_EVENT_AUTO_TAKE;
    const QString P_EVENT_TAKE_DELAY;
    const QString P_EVENT_FORCE_TAKEON;
    const QString P_EVENT_KVITANCION_RECEIVE;
    const QString P_EVENT_TAKEON;
    const QString P_EVENT_ENTRY_ALARM;
    const QString P_EVENT_ALARM;
    const QString P_EVENT_FIRE_NONE;
    const QString P_EVENT_FIRE2_NONE;
    const QString P_EVENT_FIRE;
    const QString P_EVENT_FIRE2;
    const QString P_EVENT_QUIET_ALARM;
    const QString P_EVENT_OUT_ON;
    const QString P_EVENT_OUT_OFF;
    const QString P_EVENT_MARK;
    const QString P_EVENT_WATER_LEAKAGE;
    const QString P_EVENT_ALARMFIRE_DIS;
    const QString P_EVENT_OUT_TOGGLE;
    const QString P_EVENT_NUM;
};
extern const e_p_event_comment_t e_p_event_comment;

// Sources of journal events, e_ModuleID.
struct e_ModuleID_comment_t
{
    e_ModuleID_comment_t();

    const QString EvtFromSensor;
    const QString EvtFromKeychain;
    const QString EvtFromKey;
    const QString EvtFromAutotake;
    const QString EvtFromOutput;
    const QString EvtFromPS;
    const QString EvtSystem;
    const QString EvtFromGSM;
    const QString EvtFromGSMmodule;
    const QString EvtFromBL;
    const QString EvtFromLogIn;
    const QString EvtFromFW;
    const QString EvtFromChannel;
    const QString EvtFromControlCommand;
    const QString EvtFromTimeSync;
    const QString EvtFromTest;
    const QString EvtFromWebInterface;
    const QString EvtFromVantor;
    const QString EvtTextString;
    const QString EvtOutExtControl;
    const QString EvtFromUsb;
    const QString EvtFromRemoteWebInterface;
    const QString EvtFromMobileApp;
    const QString EvtFromEventSender;
};
extern const e_ModuleID_comment_t e_ModuleID_comment;

// System events, e_SysEventID.
struct e_SysEventID_comment_t
{
    e_SysEventID_comment_t();

    const QString SYS_EVENT_NONE;
    const QString SYS_EVENT_ADD_SENSOR;
    const QString SYS_EVENT_DEL_SENSOR;
    const QString SYS_EVENT_ADD_KEY;
    const QString SYS_EVENT_UPD_KEY;
    const QString SYS_EVENT_DEL_KEY;
    const QString SYS_EVENT_ADD_USER;
    const QString SYS_EVENT_DEL_USER;
    const QString SYS_EVENT_CHANGE_DIRECTION;
    const QString SYS_EVENT_DEL_DIRECTION;
    const QString SYS_EVENT_BL;
    const QString SYS_EVENT_CASE_OPEN;
    const QString SYS_EVENT_CASE_CLOSE;
    const QString SYS_EVENT_DEVICE_WAS_REBOOTED;
    const QString SYS_EVENT_BALANCE_BELOW;
    const QString SYS_EVENT_CONNECTED_TO_SERVER;
    const QString SYS_EVENT_DISCONNECTED_FROM_SERVER;
    const QString SYS_EVENT_RECONNECTED_TO_SERVER;
    const QString SYS_EVENT_DEL_VANTOR;
};
extern const e_SysEventID_comment_t e_SysEventID_comment;

// Firmware events, e_FW_event.
struct e_FW_event_comment_t
{
    e_FW_event_comment_t();

    const QString FW_EVENT_COORD_UPD_COMPLETE;
    const QString FW_EVENT_COORD_UPD_FAIL;
    const QString FW_EVENT_COORD_REVERT_COMPLETE;
    const QString FW_EVENT_COORD_REVERT_FAIL;
    const QString FW_EVENT_SENSOR_UPD_COMPLETE;
    const QString FW_EVENT_SENSOR_UPD_FAIL;
    const QString FW_EVENT_SENSOR_UPD_ABORTED;
    const QString FW_EVENT_WEB_UPD_COMPLETE;
    const QString FW_EVENT_WEB_UPD_FAIL;
    const QString FW_EVENT_WEB_UPD_ABORTED;
};
extern const e_FW_event_comment_t e_FW_event_comment;

// Output fault states, e_OutFaultState.
struct e_OutFaultState_comment_t
{
    e_OutFaultState_comment_t();

    const QString OUT_NO_FAULT;
    const QString OUT_FAULT_OVERLOAD;
    const QString OUT_FAULT_SHORT_CIRCUIT;
    const QString OUT_FAULT_LOW_VOLTAGE;
    const QString OUT_FAULT_OPEN_CIRCUIT;
};
extern const e_OutFaultState_comment_t e_OutFaultState_comment;

// Output off and on, e_OutState.
struct e_OutState_comment_t
{
    e_OutState_comment_t();

    const QString OUT_OFF;
    const QString OUT_ON;
};
extern const e_OutState_comment_t e_OutState_comment;

// Power supply events, e_Power_event.
struct e_Power_event_comment_t
{
    e_Power_event_comment_t();

    const QString PowerEventEventNone;
    const QString GridVoltageLost;
    const QString GridVoltageLow;
    const QString GridVoltageHighThen245;
    const QString GridVoltageGood;
    const QString ExtPowerDisconnected;
    const QString ExtPowerVoltageLow;
    const QString ExtPowerVoltageHigh;
    const QString ExtPowerVoltageGood;
    const QString ExtBattDisconnected;
    const QString ExtBattDischarged;
    const QString ExtBattVoltageLow;
    const QString ExtBattVoltageHigh;
    const QString ExtBattVoltageGood;
    const QString BatteryDischarged;
    const QString BatteryBattResHigh;
    const QString BatteryNotConnectOrReversePolarity;
    const QString BatteryGood;
    const QString BatteryCharged;
    const QString BatteryCharging;
    const QString BatteryBalancing;
    const QString GridStatusNotUsedInThisRevision;
    const QString ExtPowerNotUsedInThisRevision;
    const QString ExtBattNotUsedInThisRevision;
};
extern const e_Power_event_comment_t e_Power_event_comment;

// Output event types, e_OutEventType; the members have names of their own
// and describe the enumerators by position.
struct e_OutEventType_comment_t
{
    e_OutEventType_comment_t();

    const QString OUT_EVENT_EN_DIS_EXT_CTRL;
    const QString OUT_EVENT_MASK_EVENT;
    const QString OUT_EVENT_TEMP_CONTROL;
    const QString OUT_EVENT_FAULT_STATE;
    const QString OUT_EVENT_HUMIDITY_CONTROL;
    const QString OUT_EVENT_CO_CONTROL;
};
extern const e_OutEventType_comment_t e_OutEventType_comment;

// Kinds of temperature, humidity and CO threshold events, e_TempHumidCOEvtType.
struct e_TempHumidCOEvtType_comment_t
{
    e_TempHumidCOEvtType_comment_t();

    const QString thcetNorm;
    const QString thcetLow;
    const QString thcetHigh;
};
extern const e_TempHumidCOEvtType_comment_t e_TempHumidCOEvtType_comment;

// States of a delivery channel, e_channelStatus; each member is the
// enumerator's name with the prefix Txt.
struct e_channelStatus_comment_t
{
    e_channelStatus_comment_t();

    const QString TxtDirChStatusOK;
    const QString TxtDirChDisabled;
    const QString TxtDirChStatusTimeout;
    const QString TxtDirChStatusCheck;
    const QString TxtDirChStatusWaitConnection;
};
extern const e_channelStatus_comment_t e_channelStatus_comment;

// Sources of text-string events, e_textStringSrc.
struct e_textStringSrc_comment_t
{
    e_textStringSrc_comment_t();

    const QString TEXT_STRING_SRC_NONE;
    const QString TEXT_STRING_UNSUPP_USER_SMS;
};
extern const e_textStringSrc_comment_t e_textStringSrc_comment;

// GSM module events, e_GsmStatusEvent; Gsm_OperatorNameUpdated is
// described by the member Gsm_OperatorName.
struct s_GsmStatusEvent_comment_t
{
    s_GsmStatusEvent_comment_t();

    const QString Gsm_OK;
    const QString Gsm_PowerOn;
    const QString Gsm_PowerOff;
    const QString Gsm_signalLost;
    const QString Gsm_signalLevelNormal;
    const QString Gsm_NetStatHomeNetwork;
    const QString Gsm_NetStatNotRegistered;
    const QString Gsm_NetStatUnknown;
    const QString Gsm_NetStatSearchNetwork;
    const QString Gsm_ChangeSimCard;
    const QString Gsm_NetStatRoamingNetwork;
    const QString Gsm_OperatorName;
    const QString Gsm_PinErr;
    const QString Gsm_PukErr;
    const QString Gsm_PinEnteredSuccess;
    const QString Gsm_PukEnteredSuccess;
    const QString Gsm_PowerOff_MainPwrUSB;
    const QString Gsm_PowerReset;
    const QString Gsm_PinChanged;
    const QString Gsm_PinChangeFail;
    const QString Gsm_ProtectByPinEnabled;
    const QString Gsm_ProtectByPinEnableFail;
    const QString Gsm_ProtectByPinDisabled;
    const QString Gsm_ProtectByPinDisableFail;
    const QString Gsm_SimcardNotReady;
    const QString Gsm_SimcardNotInserted;
    const QString Gsm_SimcardReady;
};
extern const s_GsmStatusEvent_comment_t s_GsmStatusEvent_comment;

// Main power source, e_MainPowerSource; hint texts (label and paragraph).
struct e_MainPowerSource_comment_t
{
    e_MainPowerSource_comment_t();

    const QString MainPS_DetectFail;
    const QString MainPS_IntBattery;
    const QString MainPS_ExtBattery;
    const QString MainPS_ExtPowerSupply;
    const QString MainPS_USBPower;
};
extern const e_MainPowerSource_comment_t e_MainPowerSource_comment;
namespace descriptions {

// The text of a value under its table's rule, or a null text when no member
// describes the value. The count members Z_EVENT_NUM (44) and P_EVENT_NUM (42)
// describe their values like any other member.
QString zEventText(qint64 code);
QString pEventText(qint64 code);
QString moduleIdText(qint64 source);
QString sysEventText(qint64 code);
QString fwEventText(qint64 code);
QString outFaultStateText(qint64 state);
QString outStateText(qint64 state);
QString powerEventText(qint64 code);
QString outEventTypeText(qint64 type);
QString tempHumidCOEvtTypeText(qint64 kind);
QString channelStatusText(qint64 status);
QString textStringSrcText(qint64 source);
QString gsmStatusEventText(qint64 code);
QString mainPowerSourceText(qint64 source);

} // namespace descriptions
