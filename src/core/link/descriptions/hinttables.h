#pragma once

// Input hints of the settings pages: one description table per panel record,
// each member the hint of the field of the same name, in the record's order.
// A hint is Qt rich text, "<strong>Label</strong> <p>Explanation.</p>", shown
// as stored (Russian) and never translated; an empty member means the field
// has no description. Each table exists once, is built before main() runs and
// never changes. A page reads a hint by table and member, for example
//
//     lblEnterDelayHint->setProperty("Hint", s_ObjectSettings_comment.TimeForEnterSec);

#include <QString>

// Sounder settings: volumes, alarm sound duration, master switch.
struct s_BeeperSettings_comment_t
{
    s_BeeperSettings_comment_t();

    const QString BeepEventVolume;
    const QString BeepAlarmVolume;
    const QString AlarmEventTimeSec;
    const QString EnableIntBeeper;
    const QString EnabledEvents;
};
extern const s_BeeperSettings_comment_t s_BeeperSettings_comment;

// The sounder's per-event enable bits (bit 10 has no member).
struct s_BeeperEvtFlags_comment_t
{
    s_BeeperEvtFlags_comment_t();

    const QString Reserved;
    const QString TakeOnPartition;
    const QString TakeOffPartition;
    const QString ReceiveKvitancia;
    const QString NotTake;
    const QString AddNewSens;
    const QString BellEvent;
    const QString PartlyTakeOnPartition;
    const QString WaitKvitancia;
    const QString TakeDelay;
    const QString Alarm;
    const QString Fire;
};
extern const s_BeeperEvtFlags_comment_t s_BeeperEvtFlags_comment;

// Front-panel LEDs and the key reader's LED.
struct s_LedSettings_comment_t
{
    s_LedSettings_comment_t();

    const QString LedsEnable;
    const QString Led1Function;
    const QString Led2Function;
    const QString Led3Function;
    const QString Led4Function;
    const QString iButtLedInversion;
    const QString iButtLed1Mode;
    const QString GlobalAlarmSensorsLedEnDis;
    const QString GlobalFireSensorsLedEnDis;
    const QString GlobalTechnologySensorsLedEnDis;
    const QString iButtonLedIndicationPartitions;
};
extern const s_LedSettings_comment_t s_LedSettings_comment;

// Device settings: time server, time zone, power saving, repeated events.
struct s_DeviceSettings_comment_t
{
    s_DeviceSettings_comment_t();

    const QString NTPServer;
    const QString tzOffset;
    const QString LowPowerMode;
    const QString AllowConfigurationWithCloseCase;
    const QString SetCurrentTimeHint;
    const QString UseNetworkTz;
    const QString UseNetworkDaylight;
    const QString timeSource;
    const QString EnDuplicateTakeEvt;
    const QString EnDuplicateTakeEvtForOutDev;
    const QString EnDuplicateAlarmFromSameSensEvt;
    const QString EnDuplicateAlarmFromSamePartEvt;
    const QString EnDuplicateFireFromSameSensEvt;
    const QString EnDuplicateFireFromSamePartEvt;
};
extern const s_DeviceSettings_comment_t s_DeviceSettings_comment;

// Object (site) settings: delays, object number, arming rules.
struct s_ObjectSettings_comment_t
{
    s_ObjectSettings_comment_t();

    const QString Name;
    const QString TimeForEnterSec;
    const QString TimeForExitSec;
    const QString WaitKvitancionTimeoutSec;
    const QString TimeForAutoTake;
    const QString Number;
    const QString AlarmIfTakedSensorLostEn;
    const QString TakeIfSensorLostEn;
    const QString TakeIfSensorInAlarmEn;
    const QString ForceTakeIfSensorInAlarmEn;
    const QString TakeIfSensorInFailEn;
    const QString TemperatureMin;
    const QString TemperatureMax;
};
extern const s_ObjectSettings_comment_t s_ObjectSettings_comment;

// Debug settings.
struct s_DebugSettings_comment_t
{
    s_DebugSettings_comment_t();

    const QString TestServer;
};
extern const s_DebugSettings_comment_t s_DebugSettings_comment;

// Radio channel settings.
struct s_WirelessSettings_comment_t
{
    s_WirelessSettings_comment_t();

    const QString CC430Channel;
    const QString ChannelAutoSwitch;
    const QString ChannelsGroup;
    const QString ConfigEnableTimeSec;
    const QString ConnectionIntervalSec;
    const QString useBestChannel;
};
extern const s_WirelessSettings_comment_t s_WirelessSettings_comment;

// Ethernet settings.
struct s_EthernetSettings_comment_t
{
    s_EthernetSettings_comment_t();

    const QString MACadrHint;
    const QString SubMaskHint;
    const QString GatewayHint;
    const QString AutoDHCPv6Hint;
    const QString AutoSLAACv6Hint;
    const QString IPV4adrHint;
    const QString AltDNSHint;
    const QString PrefDNSHint;
    const QString ServerNameHinst;
    const QString ConnectHTTPHint;
    const QString RemoteManagHint;
    const QString LocalIPV6Hint;
    const QString AutoDHCPHint;
    const QString UseAsServerHint;
    const QString GlobaIPV6Hint;
    const QString PrefDNSV6Hint;
    const QString AltDNSV6Hint;
    const QString TimeServerHint;
    const QString ZephrinLinkChannelHint;
};
extern const s_EthernetSettings_comment_t s_EthernetSettings_comment;

// The panel's factory data.
struct s_FlashProdData_comment_t
{
    s_FlashProdData_comment_t();

    const QString thisDeviceMacAddress;
    const QString thisDeviceSerialNumber;
    const QString hardwareVersion;
    const QString manufactureDate;
    const QString manufactureTime;
    const QString buildNumber;
};
extern const s_FlashProdData_comment_t s_FlashProdData_comment;

// GSM settings.
struct s_GSMSettings_comment_t
{
    s_GSMSettings_comment_t();

    const QString EnableGSMHint;
    const QString EnableGprsHint;
    const QString EnableReserveHint;
    const QString EnableUssdHint;
    const QString RedirectSMSHint;
    const QString EnableTransmitHint;
    const QString PhoneLengthHint;
    const QString BalanceBelow;
};
extern const s_GSMSettings_comment_t s_GSMSettings_comment;

// Settings of one SIM card.
struct s_simcardConfig_comment_t
{
    s_simcardConfig_comment_t();

    const QString APNHint;
    const QString usernameHint;
    const QString passwordHint;
    const QString USSDRequestHint;
    const QString PINHint;
    const QString PINRequestHint;
    const QString PINChangeHint;
};
extern const s_simcardConfig_comment_t s_simcardConfig_comment;

// An output program in event mode.
struct s_SoundLightNormSett_comment_t
{
    s_SoundLightNormSett_comment_t();

    const QString Time;
    const QString EnableEvents;
    const QString OutMask;
    const QString EndState;
    const QString Modulation;
    const QString WriteEventsToJournalHint;
};
extern const s_SoundLightNormSett_comment_t s_SoundLightNormSett_comment;

// An output program under external control.
struct s_SoundLightExtCtrlSett_comment_t
{
    s_SoundLightExtCtrlSett_comment_t();

    const QString Time;
    const QString OutMask;
    const QString EndState;
    const QString GroupNumber;
    const QString AllowSmsControl;
    const QString AllowCallControl;
    const QString AllowKeychainControl;
    const QString AllowVantor;
};
extern const s_SoundLightExtCtrlSett_comment_t s_SoundLightExtCtrlSett_comment;

// Output regulation by one measured value; one table each for temperature,
// humidity and CO level, with the same members.
struct s_OutRegulationSett_comment_t
{
    const QString Hyst;
    const QString InversionOut;
    const QString Ref;
    const QString Feedback;
    const QString RefSensAddr;
    const QString FeedbackSensAddr;
};
extern const s_OutRegulationSett_comment_t s_OutTempSett_comment;
extern const s_OutRegulationSett_comment_t s_OutHumiditySett_comment;
extern const s_OutRegulationSett_comment_t s_OutCoSett_comment;

// Reference values of the temperature, humidity and CO meter.
struct s_Quella_Ruvan_DevSettNames_comment_t
{
    s_Quella_Ruvan_DevSettNames_comment_t();

    const QString TemperatureRef;
    const QString HumidityRef;
    const QString CORef;
};
extern const s_Quella_Ruvan_DevSettNames_comment_t s_Quella_Ruvan_DevSettNames_comment;

// Thresholds, hystereses and event switches of that meter.
struct s_Quella_Ruvan_SettingsDescription_comment_t
{
    s_Quella_Ruvan_SettingsDescription_comment_t();

    const QString maxTempThreshold;
    const QString minTempThreshold;
    const QString tempHysteresis;
    const QString maxHumidityThreshold;
    const QString minHumidityThreshold;
    const QString humidityHysteresis;
    const QString maxCOThreshold;
    const QString COHysteresis;
    const QString maxTempEvtEn;
    const QString minTempEvtEn;
    const QString maxHumidityEvtEn;
    const QString minHumidityEvtEn;
    const QString maxCOEvtEn;
};
extern const s_Quella_Ruvan_SettingsDescription_comment_t s_Quella_Ruvan_SettingsDescription_comment;

// Measured values of that meter.
struct s_RuvanOutData_comment_t
{
    s_RuvanOutData_comment_t();

    const QString TemperatureFb;
    const QString TemperatureRef;
    const QString HumidityFb;
    const QString HumidityRef;
    const QString COFb;
    const QString CORef;
    const QString TemperatureFb_1;
    const QString TemperatureRef_1;
    const QString HumidityFb_1;
    const QString HumidityRef_1;
    const QString RefDataTReceived;
    const QString RefDataHReceived;
};
extern const s_RuvanOutData_comment_t s_RuvanOutData_comment;
