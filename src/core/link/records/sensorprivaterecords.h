#pragma once

// Per-family parts of a radio device's records: the private settings (one
// member of the 192-byte union u_RFDevPrivateSettings inside the device's
// settings) and the live data (one member of the 64-byte union
// u_RFDevPrivateData at the start of its live status), the enumerations they
// use, and the payloads of the direct commands of the meter expander and the
// valve controller. Every member starts at byte 0 of its union; the bytes
// behind a shorter member belong to no field and travel unchanged.

#include "outputrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"
#include "zonerecords.h"

#include <QMetaType>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>

class QDate;
class QDateTime;
class QTime;

// ---------------------------------------------------------------------------
// Enumerations
// ---------------------------------------------------------------------------

// Relay module (type 14): what its input line does.
enum e_Tiska_InputOperatingMode : uint8_t
{
    Tiska_InputModeDisable = 0,
    Tiska_InputModeButton = 1,
    Tiska_UnknownMode = 2,
    Tiska_InputModeKC = 3, // a controlled loop that belongs to a partition
};

// Relay module (type 14): which supply is its main one.
enum e_SensorPowerSource : uint8_t
{
    SensorPowerBattery = 0,
    SensorPowerExternal = 1,
    SensorPowerMax = 2,
};

// Radio socket (type 57): state of the load; its texts are e_PlintaStateNames.
enum e_PlintaState : uint8_t
{
    PlintaStateLoadDisabled = 0,
    PlintaStateNoLink = 1,
    PlintaStateNotCalibrated = 2,
    PlintaStateOvercurrProtect = 3,
    PlintaStateUndervoltage = 4,
    PlintaStateOvervoltage = 5,
    PlintaStateEnabledByButton = 6,
    PlintaStateDisabledByButton = 7,
    PlintaStateEnabledByMask = 8,
    PlintaStateDisabledByMask = 9,
    PlintaStateSize = 10,
};

// Heat detector (type 2).
enum e_HektoTempEvtMode : uint16_t
{
    hektotemNoTempEvents = 0,
    hektotemHighTempEvent = 1,
    hektotemLowTempEvent = 2,
    hektotemHighLowTempEvent = 3,
    HektoTempEvtModeEnd = 65535,
};

enum e_HektoFireAlarmClass : uint8_t
{
    hektofacA1R = 0,
    hektofacA2R = 1,
    hektofacA3R = 2,
    hektofacBR = 3,
    hektofacCR = 4,
    hektofacDR = 5,
    hektofacER = 6,
    hektofacFR = 7,
    hektofacGR = 8,
    hektofacHR = 9,
    hektofacA1 = 10,
    hektofacA2 = 11,
    hektofacA3 = 12,
    hektofacB = 13,
    hektofacC = 14,
    hektofacD = 15,
    hektofacE = 16,
    hektofacF = 17,
    hektofacG = 18,
    hektofacH = 19,
    HektoFireAlarmClassEnd = 255,
};

// Measurement error of the heat detector; adding 65 gives a position 0 to 5.
enum e_Quella_Hekto_error_code : int8_t
{
    Hekto_TemperatureMeasurementTimeout = -65,
    Hekto_ThermistorResistanceIsTooLow = -64,
    Hekto_ThermistorResistanceTooHigh = -63,
    Hekto_ReferenceResistorResistanceTooHigh = -62,
    Hekto_ReferenceResistorTooSmall = -61,
    Hekto_Err_OK = -60,
};

// Last threshold event of a temperature, humidity or CO value.
enum e_TempHumidCOEvtType : uint8_t
{
    thcetNorm = 0,
    thcetLow = 1,
    thcetHigh = 2,
};

// Magnetic contact detector (type 4).
enum e_Kalvo_mode : uint16_t
{
    kalvomDryReedOnly = 0,
    kalvomExtLoopOnly = 1,
    kalvomDryReedAndExtLoop = 2,
    Kalvo_modeEnd = 65535,
};

enum e_Kalvo_TrainState : uint16_t
{
    NOT_USED_CABLE_STATE = 0,
    SHORT_CIRCUIT_CABLE_STATE = 1,
    SMALL_RESISTANCE_CABLE_STATE = 2,
    NORMAL_CABLE_STATE = 3,
    HIGH_RESISTANCE_CABLE_STATE = 4,
    BREAK_CABLE_STATE = 5,
    NOT_USED_CABLE_STATE2 = 8,
    e_Kalvo_TrainState_max = 65535,
};

enum e_Kalvo_DryReedState : uint8_t
{
    SMR_DRS_ALL_OPEN = 0,
    SMR_DRS_1_CLOSE = 1,
    SMR_DRS_2_CLOSE = 2,
    SMR_DRS_ALL_CLOSE = 3,
};

// Infrared detectors (types 6, 18, 26); there is no value 0.
enum e_VarokSensitivity : uint8_t
{
    VarokSensitivityMax = 1,
    VarokSensitivityHigh = 2,
    VarokSensitivityLow = 3,
    VarokSensitivityMin = 4,
};

enum e_VarokSensState : uint8_t
{
    VarokSensDisabled = 0,
    VarokSendNorm = 1,
    VarokSensAlarm = 2,
    VarokSensFail = 3,
};

// Smoke detector (type 5): self-test result and dust alarm.
enum e_quella_smerka_error_code : uint32_t
{
    SMERKA_BIT_FAIL_OK = 0,
    Smerka_IR_LED_CurrentOutOfRange = 1,
    Smerka_BacklightCurrentMismatch = 2,
    Smerka_IR_LED_and_BacklightMismatch = 3,
    Smerka_SmokeChamberIlluminanceOutOfRange = 4,
    Smerka_SmokeChamberIlluminanceDifferenceBelowThreshold = 5,
    Smerka_AverageIlluminanceExceededThreshold = 6,
    Smerka_CriticalIlluminanceExceededThreshold = 7,
    Smerka_InvalidAmbientTemperature = 8,
    Smerka_InvalidCalibrationForSmokeDensityCalculation = 9,
    Smerka_ADC_CaptureFailure = 10,
};

enum e_quella_smerka_state_dust : uint32_t
{
    SMERKA_DETECTOR_DUST_FALSE = 0,
    SMERKA_DETECTOR_DUST_TRUE = 1,
};

// Passive-infrared detectors with near and far zones (types 27, 28).
enum e_LumoxSensitivity : uint8_t
{
    LumoxSensitivityMax = 1,
    LumoxSensitivityHigh = 2,
    LumoxSensitivityLow = 3,
    LumoxSensitivityMin = 4,
};

// Valve controller (type 66).
enum e_BrovaWaterCounterType : uint8_t
{
    BrovaWaterSensorTypeRelay = 1,
    BrovaWaterSensorTypeNamur = 2,
};

enum e_BrovaWaterCounterPollPeriod : uint8_t
{
    BrovaWaterSensorPollPeriod300 = 0,
    BrovaWaterSensorPollPeriod500 = 1,
    BrovaWaterSensorPollPeriod3000 = 2,
    BrovaWaterSensorPollPeriod5000 = 3,
};

enum e_BrovaFoltoLoopBreakControl : uint8_t
{
    BrovaFoltoLoopBreakControlDis = 0,
    BrovaFoltoLoopBreakControlEn = 1,
};

enum e_BrovaValveState : uint8_t
{
    BrovaValveStateNone = 0,
    BrovaValveStateClosed = 1,
    BrovaValveStateOpen = 2,
    BrovaValveStateClosing = 3,
    BrovaValveStateOpening = 4,
    BrovaValveStateFailBreakOnOpening = 5,
    BrovaValveStateFailBreakOnClosing = 6,
    BrovaValveStateFailJammingOnOpening = 7,
    BrovaValveStateFailJammingOnClosing = 8,
    BrovaValveStateDisable = 9,
};

enum e_BrovaWaterCounterState : uint8_t
{
    BrovaWaterSensorStateNone = 0,
    BrovaWaterSensorStateShortCircuit = 1,
    BrovaWaterSensorStateLowResistanceNamur = 2,
    BrovaWaterSensorStateHighResistanceNamur = 3,
    BrovaWaterSensorStateBreakCircuit = 4,
    BrovaWaterSensorStateRelay = 5,
    BrovaWaterSensorStateDisable = 6,
};

enum e_BrovaLekageStatusSensor : uint8_t
{
    BrovaLekageStatusDisable = 0,
    BrovaLekageStatusNormal = 1,
    BrovaLekageStatusAlarm = 2,
    BrovaLekageStatusOpenCircuit = 3,
};

enum e_Brova_AccState : uint8_t
{
    BrovaAccStateNoAcc = 0,
    BrovaAccStateLowVoltage = 1,
    BrovaAccStateCharging = 2,
    BrovaAccStateNorm = 3,
    BrovaAccStateNormCharging = 4,
};

enum e_BrovaExtSupplyState : uint8_t
{
    BrovaExtSupplyStateNorm = 1,
    BrovaExtSupplyStateLow = 2,
};

enum e_Brova_ControlCommand : uint8_t
{
    Brova_ControlValve = 0,
    Brova_ControlLeakageSoundDisable = 1,
    Brova_ControlTemporaryDisableLeakageControl = 2,
    Brova_ControlForceEnableLeakageControl = 3,
    Brova_ControlEnableDisableZone = 4,
};

enum e_BrovaValveControl : uint8_t
{
    BrovaValveControlClose = 0,
    BrovaValveControlOpen = 1,
};

// Glass-break detector (type 34).
enum e_FeskelSensitivity : uint8_t
{
    FESKELS_MAX = 0,
    FESKELS_12dB = 1,
    FESKELS_06dB = 2,
    FESKELS_18dB = 3,
};

enum e_FeskelTestModeState : uint8_t
{
    FESKEL_TEST_MODE_DISABLE = 0,
    FESKEL_TEST_MODE_ENABLE = 1,
    FESKEL_TEST_MODE_WAIT = 2,
};

enum e_FeskelAcousticState : uint8_t
{
    FESKEL_ACOUSTIC_STATE_NORM = 0,
    FESKEL_ACOUSTIC_STATE_ALARM = 1,
    FESKEL_ACOUSTIC_STATE_DISABLE = 2,
};

enum e_FeskelEnergySavingMode : uint8_t
{
    FESKEL_ENERGY_SAVING_MODE_DISABLE = 0,
    FESKEL_ENERGY_SAVING_MODE_ENABLE = 1,
};

// Meter expanders (types 13, 19, 56).
enum e_TemvoSensConfig : uint8_t
{
    TemvoWaterCtr = 1,
    TemvoWaterCtrAndLeakage = 2,
    TemvoElectroCtr = 3,
    TemvoSensConfigEnd = 4,
};

enum e_TemvoSensType : uint8_t
{
    TemvoWaterSensRelay = 0,
    TemvoWaterSensNamur = 1,
    TemvoWaterSensElectro = 2,
    TemvoWaterSensTypeEnd = 3,
};

enum e_StabilizatorMode : uint8_t
{
    TemvoStabilizatorEnWhileRadioWork = 0,
    TemvoStabilizatorAlwaysEn = 1,
    StabilizatorModeEnd = 2,
};

enum e_WaterSensorPollPeriod : uint8_t
{
    TemvoWaterSensorPoll300pph = 0,
    TemvoWaterSensorPoll500pph = 1,
    TemvoWaterSensorPoll3000pph = 2,
    TemvoWaterSensorPoll5000pph = 3,
    WaterSensorPollPeriodEnd = 4,
};

enum e_TemvoSInputState : uint8_t
{
    TemvoInputStateNone = 0,
    TemvoInputStateShortCircuit = 1,
    TemvoInputStateLowRes = 2,
    TemvoInputStateHiRes = 3,
    TemvoInputStateOpenCircuit = 4,
    TemvoInputStateEnd = 5,
};

// Keyfob (type 11) and keyboard (type 73): how a silent alarm is raised.
enum e_SilentAlarmMode : uint8_t
{
    samHold3secPress1time = 0,
    samHols2_10sec = 1,
};

enum e_Zelk_QuietAlarmConfig : uint8_t
{
    QuellaZelk_DoubleClick = 0,
    QuellaZelk_OneClick = 1,
    QuellaZelk_QuietAlarmMaxConfig = 2,
};

// Repeater (type 30).
enum e_Juvro_ReservPowerSelect : uint8_t
{
    JuvroExtPower2_Select = 0,
    JuvroAccumPower_Select = 1,
};

enum e_JuvroAccumState : uint8_t
{
    JuvroAccumNotFound = 0,
    JuvroAccumLowVoltage = 1,
    JuvroAccumChargingLowVoltage = 2,
    JuvroAccumNormVoltage = 3,
    JuvroAccumChargingNormVoltage = 4,
    JuvroAccumFail = 5,
};

enum e_JuvroExtPowerState : uint8_t
{
    JuvroExtPowerUndefined = 0,
    JuvroExtPowerNorm = 1,
    JuvroExtPowerLow = 2,
    JuvroExtPowerHigh = 3,
    JuvroExtPowerError = 4,
};

// Tilt/shift detectors (types 16, 24, 25): thresholds, most sensitive first.
enum e_Quella_SHIFTMaxAngleIndex : uint8_t
{
    MAX_ANGLE_03_IDX = 0,
    MAX_ANGLE_05_IDX = 1,
    MAX_ANGLE_10_IDX = 2,
    MAX_ANGLE_15_IDX = 3,
    MAX_ANGLE_20_IDX = 4,
    MAX_ANGLE_25_IDX = 5,
    MAX_ANGLE_30_IDX = 6,
    MAX_ANGLE_45_IDX = 7,
    MAX_ANGLE_STEPS_COUNT = 8,
};

enum e_Quella_SHIFTMaxAccelIndex : uint8_t
{
    MAX_ACCEL_50_IDX = 0,
    MAX_ACCEL_100_IDX = 1,
    MAX_ACCEL_150_IDX = 2,
    MAX_ACCEL_200_IDX = 3,
    MAX_ACCEL_250_IDX = 4,
    MAX_ACCEL_300_IDX = 5,
    MAX_ACCEL_450_IDX = 6,
    MAX_ACCEL_500_IDX = 7,
    MAX_ACCEL_STEPS_COUNT = 8,
};

enum e_Shift_DryReedState : uint8_t
{
    SHIFT_DRY_REED_DISABLE = 0,
    SHIFT_DRY_REED_OPEN = 1,
    SHIFT_DRY_REED_CLOSE = 2,
};

enum e_Shift_AccelerometerState : uint8_t
{
    SHIFT_ACCELEROMETER_STATE_NORMAL = 0,
    SHIFT_ACCELEROMETER_STATE_TILT_DETECT = 1,
    SHIFT_ACCELEROMETER_STATE_SHIFT_DETECT = 2,
    SHIFT_ACCELEROMETER_STATE_TSH_DETECT = 3,
};

// Light/sound display boards (types 20, 49, 50, 69).
enum e_WembaAccumState : uint8_t
{
    WembaAccumNotFound = 0,
    WembaAccumLowVoltage = 1,
    WembaAccumChargingLowVoltage = 2,
    WembaAccumNormVoltage = 3,
    WembaAccumChargingNormVoltage = 4,
    WembaAccumFail = 5,
};

enum e_WembaExtPowerState : uint8_t
{
    WembaExtPowerUndefined = 0,
    WembaExtPowerNorm = 1,
    WembaExtPowerLow = 2,
    WembaExtPowerHigh = 3,
    WembaExtPowererror = 4,
};

enum e_WembaliftOffState : uint8_t
{
    WembaliftOffCaseClosed = 0,
    WembaliftOffCaseOpen = 1,
    WembaliftOffAlarm = 2,
    WembaliftOffAlarmAndCaseOpen = 3,
    WembaliftOffStateEnd = 4,
};

enum e_WembaBrightnessState : uint8_t
{
    Wemba_BrightnessState_MIN = 0,
    Wemba_BrightnessState_MEDIUM = 1,
    Wemba_BrightnessState_MAX = 2,
    Wemba_BrightnessState_HesteresisErr = 3,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------
// Output devices: relay modules (14, 15), siren (7), type 23, radio socket (57)
// ---------------------------------------------------------------------------

// Two output programs: siren, 220 V relay module and type 23.
struct s_Quella_SIREN_Settings
{
    s_OutputModeSett Out[2];
};
// The relay module (type 14) keeps the same layout.
typedef s_Quella_SIREN_Settings s_Quella_Tiska_Settings;
static_assert(offsetof(s_Quella_SIREN_Settings, Out[1]) == 96);
CHECK_RECORD_SIZE(s_Quella_SIREN_Settings, 192);

struct s_Quella_Plinta_DevSett
{
    uint8_t overcurrentThreshold;
    uint8_t undervoltageThreshold;
    uint8_t overvoltageThreshold;
    uint8_t reserved[5];
};
CHECK_RECORD_SIZE(s_Quella_Plinta_DevSett, 8);

struct s_Quella_Plinta_Settings
{
    s_OutputModeSett Out;
    s_Quella_Plinta_DevSett devSett;
};
static_assert(offsetof(s_Quella_Plinta_Settings, devSett) == 96);
static_assert(offsetof(s_Quella_Plinta_Settings, devSett.undervoltageThreshold) == 97);
static_assert(offsetof(s_Quella_Plinta_Settings, devSett.overvoltageThreshold) == 98);
CHECK_RECORD_SIZE(s_Quella_Plinta_Settings, 104);

// The relay module's two bytes inside the common settings.
struct s_Quella_Tiska_AddPrivateSettings
{
    e_SensorPowerSource mainPowerSupply;
    e_Tiska_InputOperatingMode inputOperatingMode;
};
CHECK_RECORD_SIZE(s_Quella_Tiska_AddPrivateSettings, 2);

union s_SensorAdditionalPrivateSett
{
    s_Quella_Tiska_AddPrivateSettings TISKA;
    uint8_t reserved[8];
};
CHECK_RECORD_SIZE(s_SensorAdditionalPrivateSett, 8);

// ---------------------------------------------------------------------------
// Detectors: heat (2), contact (4), infrared (6, 18, 26), smoke (5), two-zone
// passive infrared (27, 28)
// ---------------------------------------------------------------------------

struct s_Quella_Hekto_Settings
{
    int16_t tempHysteresis;   // 0.01 °C
    int16_t minTempThreshold; // 0.01 °C
    int16_t maxTempThreshold; // 0.01 °C
    e_HektoTempEvtMode tempEvtMode;
    uint8_t flags; // caseOpenCheck
    e_HektoFireAlarmClass classFireAlarm;
    uint8_t fireAlarmTemperature; // whole °C
    uint8_t reserved;

    using caseOpenCheck = records::Flag<0>;
};
static_assert(offsetof(s_Quella_Hekto_Settings, minTempThreshold) == 2);
static_assert(offsetof(s_Quella_Hekto_Settings, maxTempThreshold) == 4);
static_assert(offsetof(s_Quella_Hekto_Settings, tempEvtMode) == 6);
static_assert(offsetof(s_Quella_Hekto_Settings, flags) == 8);
static_assert(offsetof(s_Quella_Hekto_Settings, classFireAlarm) == 9);
static_assert(offsetof(s_Quella_Hekto_Settings, fireAlarmTemperature) == 10);
static_assert(offsetof(s_Quella_Hekto_Settings, reserved) == 11);
CHECK_RECORD_SIZE(s_Quella_Hekto_Settings, 12);

struct s_HektoOutData
{
    int16_t Temperature; // 0.01 °C
    e_TempHumidCOEvtType LastEvent;
    e_Quella_Hekto_error_code errCode;
};
static_assert(offsetof(s_HektoOutData, LastEvent) == 2);
static_assert(offsetof(s_HektoOutData, errCode) == 3);
CHECK_RECORD_SIZE(s_HektoOutData, 4);

struct s_Hekto
{
    s_HektoOutData OutData;
};
CHECK_RECORD_SIZE(s_Hekto, 4);

struct s_Quella_Kalvo_Settings
{
    uint8_t flags; // EnableSabotage, Legacy
    uint8_t reserved;
    e_Kalvo_mode Mode;

    using EnableSabotage = records::Flag<0>;
    using Legacy = records::Flag<1>;
};
static_assert(offsetof(s_Quella_Kalvo_Settings, reserved) == 1);
static_assert(offsetof(s_Quella_Kalvo_Settings, Mode) == 2);
CHECK_RECORD_SIZE(s_Quella_Kalvo_Settings, 4);

// State of a watched wire line: the contact detector's external loop and the
// relay module's input.
struct s_KalvoOutData
{
    float TrainResistanseOhm;
    e_Kalvo_TrainState TrainState;
    e_Kalvo_DryReedState DryReedState;
    uint8_t reserved[9];
};
static_assert(offsetof(s_KalvoOutData, TrainState) == 4);
static_assert(offsetof(s_KalvoOutData, DryReedState) == 6);
static_assert(offsetof(s_KalvoOutData, reserved) == 7);
CHECK_RECORD_SIZE(s_KalvoOutData, 16);

struct s_Kalvo
{
    s_KalvoOutData OutData;
};
CHECK_RECORD_SIZE(s_Kalvo, 16);

struct s_Quella_Varok_DevSett
{
    uint8_t EnergySaveMode; // 1 on, 0 off
    e_VarokSensitivity Sensitivity;
    uint8_t Test; // 1 on, 0 off
};
static_assert(offsetof(s_Quella_Varok_DevSett, Sensitivity) == 1);
static_assert(offsetof(s_Quella_Varok_DevSett, Test) == 2);
CHECK_RECORD_SIZE(s_Quella_Varok_DevSett, 3);

struct s_Quella_Varok_Settings
{
    s_Quella_Varok_DevSett devSett;
};
CHECK_RECORD_SIZE(s_Quella_Varok_Settings, 3);

struct s_Varok
{
    uint8_t moveDetected;
    e_VarokSensitivity sensitivity;
    e_VarokSensState sensorState;
    uint8_t testModeState;
};
static_assert(offsetof(s_Varok, sensitivity) == 1);
static_assert(offsetof(s_Varok, sensorState) == 2);
static_assert(offsetof(s_Varok, testModeState) == 3);
CHECK_RECORD_SIZE(s_Varok, 4);

struct s_Quella_Smerka_Settings
{
    uint8_t flags; // caseOpenCheck
    uint8_t reserved[3];

    using caseOpenCheck = records::Flag<0>;
};
CHECK_RECORD_SIZE(s_Quella_Smerka_Settings, 4);

struct s_SmerkaOutData
{
    uint16_t Dust;  // percent
    uint16_t Smoke; // thousandths of the shown unit
    e_quella_smerka_error_code errCode;
    e_quella_smerka_state_dust stateDust;
};
static_assert(offsetof(s_SmerkaOutData, Smoke) == 2);
static_assert(offsetof(s_SmerkaOutData, errCode) == 4);
static_assert(offsetof(s_SmerkaOutData, stateDust) == 8);
CHECK_RECORD_SIZE(s_SmerkaOutData, 12);

struct s_Smerka
{
    s_SmerkaOutData OutData;
};
CHECK_RECORD_SIZE(s_Smerka, 12);

struct s_Quella_Lumox_Settings
{
    uint8_t TEST_IK; // 1 on, 0 off
    uint8_t FAR_ZONE_ENABLE;
    uint8_t NEAR_ZONE_ENABLE;
    e_LumoxSensitivity LEVEL_FAR_ZONE;
    e_LumoxSensitivity LEVEL_NEAR_ZONE;
    uint8_t flags; // EnergySaveMode
    uint8_t reserved[2];

    using EnergySaveMode = records::Flag<0>;
};
static_assert(offsetof(s_Quella_Lumox_Settings, FAR_ZONE_ENABLE) == 1);
static_assert(offsetof(s_Quella_Lumox_Settings, NEAR_ZONE_ENABLE) == 2);
static_assert(offsetof(s_Quella_Lumox_Settings, LEVEL_FAR_ZONE) == 3);
static_assert(offsetof(s_Quella_Lumox_Settings, LEVEL_NEAR_ZONE) == 4);
static_assert(offsetof(s_Quella_Lumox_Settings, flags) == 5);
static_assert(offsetof(s_Quella_Lumox_Settings, reserved) == 6);
CHECK_RECORD_SIZE(s_Quella_Lumox_Settings, 8);

struct s_Lumox
{
    uint8_t Move;
    uint8_t sensorStatus; // Status_Sensor0..2, dummy
    uint8_t levels;       // LevelNear, LevelFar
    uint8_t reserved;

    // Bits of sensorStatus; each state is 0 off, 1 normal, 2 alarm, 3 failure.
    using Status_Sensor0 = records::Bits<0, 2>;
    using Status_Sensor1 = records::Bits<2, 2>;
    using Status_Sensor2 = records::Bits<4, 2>;
    using dummy = records::Bits<6, 2>;
    // Bits of levels.
    using LevelNear = records::Bits<0, 4>;
    using LevelFar = records::Bits<4, 4>;
};
static_assert(offsetof(s_Lumox, sensorStatus) == 1);
static_assert(offsetof(s_Lumox, levels) == 2);
static_assert(offsetof(s_Lumox, reserved) == 3);
CHECK_RECORD_SIZE(s_Lumox, 4);

// ---------------------------------------------------------------------------
// Valve controller (66) and glass-break detector (34)
// ---------------------------------------------------------------------------

// A set of up to 128 device ids: id n is bit n % 64 of bank[n / 64]. The wired
// loop takes part as id 125.
struct sensors_t
{
    uint64_t bank[2];
};
CHECK_RECORD_SIZE(sensors_t, 16);

// A moment that repeats every month. As one 32-bit word: minute in bits 0-15,
// day in bits 16-23.
struct s_Quella_Brova_date
{
    uint16_t minute; // hour * 60 + minute, 0 to 1439
    uint8_t day;     // 1 to 31
    uint8_t reserved[1];
};
static_assert(offsetof(s_Quella_Brova_date, day) == 2);
static_assert(offsetof(s_Quella_Brova_date, reserved) == 3);
CHECK_RECORD_SIZE(s_Quella_Brova_date, 4);

struct s_Quella_Brova_Settings
{
    sensors_t usedFoltoSensors;
    s_Quella_Brova_date serviceTime;
    uint32_t waterInVolumeLToPulse;
    e_BrovaWaterCounterType waterCounterType;
    e_BrovaWaterCounterPollPeriod waterCounterPollPeriod;
    e_BrovaFoltoLoopBreakControl foltoLoopBreakControl;
    e_BrovaValveState valve1InitialState;
    e_BrovaValveState valve2InitialState;
    uint8_t reserved[3];
    uint64_t counterSerialNum[2];
};
static_assert(offsetof(s_Quella_Brova_Settings, serviceTime) == 16);
static_assert(offsetof(s_Quella_Brova_Settings, serviceTime.day) == 18);
static_assert(offsetof(s_Quella_Brova_Settings, waterInVolumeLToPulse) == 20);
static_assert(offsetof(s_Quella_Brova_Settings, waterCounterType) == 24);
static_assert(offsetof(s_Quella_Brova_Settings, waterCounterPollPeriod) == 25);
static_assert(offsetof(s_Quella_Brova_Settings, foltoLoopBreakControl) == 26);
static_assert(offsetof(s_Quella_Brova_Settings, valve1InitialState) == 27);
static_assert(offsetof(s_Quella_Brova_Settings, valve2InitialState) == 28);
static_assert(offsetof(s_Quella_Brova_Settings, reserved) == 29);
static_assert(offsetof(s_Quella_Brova_Settings, counterSerialNum) == 32);
static_assert(offsetof(s_Quella_Brova_Settings, counterSerialNum[1]) == 40);
CHECK_RECORD_SIZE(s_Quella_Brova_Settings, 48);

struct s_Brova
{
    uint64_t waterCounter1L;
    uint64_t waterCounter2L;
    uint32_t waterCounter1;
    uint32_t waterCounter2;
    e_BrovaWaterCounterState WaterCounter1State;
    e_BrovaWaterCounterState WaterCounter2State;
    e_BrovaLekageStatusSensor WaterLeakageStatusSensor1;
    e_BrovaLekageStatusSensor WaterLeakageStatusSensor2;
    e_BrovaValveState Valve1State;
    e_BrovaValveState Valve2State;
    uint16_t AccVoltage_mV;
    e_Brova_AccState AccState;
    e_BrovaExtSupplyState extSupplyState;
    uint8_t flags; // bits below
    uint8_t padding[5];

    using temporaryDisFoltoControl = records::Flag<0>;
    using leakageAlarmSirenStatus = records::Flag<1>;
    using WaterLeakageStatusSensorFail1 = records::Flag<2>;
    using WaterLeakageStatusSensorFail2 = records::Flag<3>;
    using WaterLeakageStatusSensorAlarm1 = records::Flag<4>;
    using WaterLeakageStatusSensorAlarm2 = records::Flag<5>;
};
static_assert(offsetof(s_Brova, waterCounter2L) == 8);
static_assert(offsetof(s_Brova, waterCounter1) == 16);
static_assert(offsetof(s_Brova, waterCounter2) == 20);
static_assert(offsetof(s_Brova, WaterCounter1State) == 24);
static_assert(offsetof(s_Brova, WaterCounter2State) == 25);
static_assert(offsetof(s_Brova, WaterLeakageStatusSensor1) == 26);
static_assert(offsetof(s_Brova, WaterLeakageStatusSensor2) == 27);
static_assert(offsetof(s_Brova, Valve1State) == 28);
static_assert(offsetof(s_Brova, Valve2State) == 29);
static_assert(offsetof(s_Brova, AccVoltage_mV) == 30);
static_assert(offsetof(s_Brova, AccState) == 32);
static_assert(offsetof(s_Brova, extSupplyState) == 33);
static_assert(offsetof(s_Brova, flags) == 34);
static_assert(offsetof(s_Brova, padding) == 35);
CHECK_RECORD_SIZE(s_Brova, 40);

struct s_Quella_Feskel_Settings
{
    e_FeskelEnergySavingMode energySavingMode;
};
CHECK_RECORD_SIZE(s_Quella_Feskel_Settings, 1);

struct s_Feskel
{
    e_FeskelSensitivity Sensitivity;
    e_FeskelTestModeState TestModeEnabled;
    e_FeskelAcousticState StateAcoustic;
    e_FeskelEnergySavingMode energySavingMode;
    uint8_t reserved[4];
};
static_assert(offsetof(s_Feskel, TestModeEnabled) == 1);
static_assert(offsetof(s_Feskel, StateAcoustic) == 2);
static_assert(offsetof(s_Feskel, energySavingMode) == 3);
static_assert(offsetof(s_Feskel, reserved) == 4);
CHECK_RECORD_SIZE(s_Feskel, 8);

// Payload of the valve controller's counter command: new readings in pulses.
// Inside the program a first dummy byte of 255 marks a cancelled dialog; such a
// record is never sent.
struct s_SetBrovaCounterValue
{
    uint32_t counter1Value;
    uint32_t counter2Value;
    uint8_t dummy[8];
};
static_assert(offsetof(s_SetBrovaCounterValue, counter2Value) == 4);
static_assert(offsetof(s_SetBrovaCounterValue, dummy) == 8);
CHECK_RECORD_SIZE(s_SetBrovaCounterValue, 16);

// Payload of the valve controller's control command.
struct s_BrovaControl
{
    e_Brova_ControlCommand command;
    uint8_t valveNumber; // valve 0/1, or the zone of Brova_ControlEnableDisableZone
    e_BrovaValveControl valveControlCommand;
    uint8_t dummy[5];
};
static_assert(offsetof(s_BrovaControl, valveNumber) == 1);
static_assert(offsetof(s_BrovaControl, valveControlCommand) == 2);
static_assert(offsetof(s_BrovaControl, dummy) == 3);
CHECK_RECORD_SIZE(s_BrovaControl, 8);

// ---------------------------------------------------------------------------
// Meter expanders (13, 19, 56) and climate meters (10, 31)
// ---------------------------------------------------------------------------

struct s_Quella_Temvo_Settings
{
    uint32_t waterIn1VolumeLToPulse;
    uint32_t waterIn2VolumeLToPulse;
    uint32_t electroPulsesToKWh; // thousandths of a kWh per pulse
    e_TemvoSensConfig TemvoSensorsConfig;
    e_TemvoSensType WaterSensor1Type;
    e_TemvoSensType WaterSensor2Type;
    e_StabilizatorMode StabilizatorMode;
    e_WaterSensorPollPeriod WaterSensorPollPeriod;
    uint8_t reserved[3];
};
static_assert(offsetof(s_Quella_Temvo_Settings, waterIn2VolumeLToPulse) == 4);
static_assert(offsetof(s_Quella_Temvo_Settings, electroPulsesToKWh) == 8);
static_assert(offsetof(s_Quella_Temvo_Settings, TemvoSensorsConfig) == 12);
static_assert(offsetof(s_Quella_Temvo_Settings, WaterSensor1Type) == 13);
static_assert(offsetof(s_Quella_Temvo_Settings, WaterSensor2Type) == 14);
static_assert(offsetof(s_Quella_Temvo_Settings, StabilizatorMode) == 15);
static_assert(offsetof(s_Quella_Temvo_Settings, WaterSensorPollPeriod) == 16);
static_assert(offsetof(s_Quella_Temvo_Settings, reserved) == 17);
CHECK_RECORD_SIZE(s_Quella_Temvo_Settings, 20);

struct s_TemvoOutData
{
    uint64_t waterIn1L;
    uint64_t waterIn2L;
    uint64_t electroInKwh;
    uint32_t waterIn1Pulses;
    uint32_t waterIn2Pulses;
    uint32_t electroInPulses;
    e_TemvoSInputState in1State;
    e_TemvoSInputState in2State;
    uint8_t padding[2];
};
static_assert(offsetof(s_TemvoOutData, waterIn2L) == 8);
static_assert(offsetof(s_TemvoOutData, electroInKwh) == 16);
static_assert(offsetof(s_TemvoOutData, waterIn1Pulses) == 24);
static_assert(offsetof(s_TemvoOutData, waterIn2Pulses) == 28);
static_assert(offsetof(s_TemvoOutData, electroInPulses) == 32);
static_assert(offsetof(s_TemvoOutData, in1State) == 36);
static_assert(offsetof(s_TemvoOutData, in2State) == 37);
static_assert(offsetof(s_TemvoOutData, padding) == 38);
CHECK_RECORD_SIZE(s_TemvoOutData, 40);

struct s_Temvo
{
    s_TemvoOutData OutData;
};
CHECK_RECORD_SIZE(s_Temvo, 40);

struct s_Quella_Temvo1_Settings
{
    float WaterVolumeLToPulse; // litres per pulse: 1.0, 10.0, 100.0 or 1000.0
};
CHECK_RECORD_SIZE(s_Quella_Temvo1_Settings, 4);

struct s_Temvo1OutData
{
    uint64_t SerialNumber;
    uint32_t WaterPulses;
    uint32_t WaterL;
};
static_assert(offsetof(s_Temvo1OutData, WaterPulses) == 8);
static_assert(offsetof(s_Temvo1OutData, WaterL) == 12);
CHECK_RECORD_SIZE(s_Temvo1OutData, 16);

struct s_Temvo1
{
    s_Temvo1OutData OutData;
};
CHECK_RECORD_SIZE(s_Temvo1, 16);

// Payload of the meter expander's counter command: new pulse counts. Inside the
// program dummy all 0xFF marks a cancelled dialog; such a record is never sent.
struct s_SetTemvoCounterValue
{
    uint32_t counter1Value;
    uint32_t counter2Value;
    uint32_t counter3Value;
    uint8_t dummy[4];
};
static_assert(offsetof(s_SetTemvoCounterValue, counter2Value) == 4);
static_assert(offsetof(s_SetTemvoCounterValue, counter3Value) == 8);
static_assert(offsetof(s_SetTemvoCounterValue, dummy) == 12);
CHECK_RECORD_SIZE(s_SetTemvoCounterValue, 16);

// Climate meter settings; every value in hundredths of its unit (°C, %, ppm).
struct s_Quella_Ruvan_Settings
{
    int16_t maxTempThreshold;
    int16_t minTempThreshold;
    int16_t tempHysteresis;
    int16_t TemperatureRef;
    int16_t maxHumidityThreshold;
    int16_t minHumidityThreshold;
    int16_t humidityHysteresis;
    int16_t HumidityRef;
    int16_t maxCOThreshold;
    int16_t COHysteresis;
    int16_t CORef;
    uint8_t flags; // event enable bits below; bits 5-7 unused
    uint8_t reserved;

    using maxTempEvtEn = records::Flag<0>;
    using minTempEvtEn = records::Flag<1>;
    using maxHumidityEvtEn = records::Flag<2>;
    using minHumidityEvtEn = records::Flag<3>;
    using maxCOEvtEn = records::Flag<4>;
};
static_assert(offsetof(s_Quella_Ruvan_Settings, minTempThreshold) == 2);
static_assert(offsetof(s_Quella_Ruvan_Settings, tempHysteresis) == 4);
static_assert(offsetof(s_Quella_Ruvan_Settings, TemperatureRef) == 6);
static_assert(offsetof(s_Quella_Ruvan_Settings, maxHumidityThreshold) == 8);
static_assert(offsetof(s_Quella_Ruvan_Settings, minHumidityThreshold) == 10);
static_assert(offsetof(s_Quella_Ruvan_Settings, humidityHysteresis) == 12);
static_assert(offsetof(s_Quella_Ruvan_Settings, HumidityRef) == 14);
static_assert(offsetof(s_Quella_Ruvan_Settings, maxCOThreshold) == 16);
static_assert(offsetof(s_Quella_Ruvan_Settings, COHysteresis) == 18);
static_assert(offsetof(s_Quella_Ruvan_Settings, CORef) == 20);
static_assert(offsetof(s_Quella_Ruvan_Settings, flags) == 22);
static_assert(offsetof(s_Quella_Ruvan_Settings, reserved) == 23);
CHECK_RECORD_SIZE(s_Quella_Ruvan_Settings, 24);

struct s_RuvanOutData
{
    int16_t TemperatureFb;
    int16_t TemperatureRef;
    int16_t HumidityFb;
    int16_t HumidityRef;
    int16_t reserved;
    int16_t reserved1;
    int16_t reserved2;
    int16_t reserved3;
    int16_t COFb;
    int16_t CORef;
    uint8_t flags; // received flags below; bits 6-7 unused
    uint8_t reserved4;
    e_TempHumidCOEvtType LastEventTemp;
    e_TempHumidCOEvtType LastEventHumidity;
    e_TempHumidCOEvtType LastEventCO;
    uint8_t padding;

    using RefDataTReceived = records::Flag<0>;
    using RefDataHReceived = records::Flag<1>;
    using RefDataCoReceived = records::Flag<2>;
    using FdbDataTReceived = records::Flag<3>;
    using FdbDataHReceived = records::Flag<4>;
    using FdbDataCoReceived = records::Flag<5>;
};
static_assert(offsetof(s_RuvanOutData, TemperatureRef) == 2);
static_assert(offsetof(s_RuvanOutData, HumidityFb) == 4);
static_assert(offsetof(s_RuvanOutData, HumidityRef) == 6);
static_assert(offsetof(s_RuvanOutData, reserved) == 8);
static_assert(offsetof(s_RuvanOutData, reserved1) == 10);
static_assert(offsetof(s_RuvanOutData, reserved2) == 12);
static_assert(offsetof(s_RuvanOutData, reserved3) == 14);
static_assert(offsetof(s_RuvanOutData, COFb) == 16);
static_assert(offsetof(s_RuvanOutData, CORef) == 18);
static_assert(offsetof(s_RuvanOutData, flags) == 20);
static_assert(offsetof(s_RuvanOutData, reserved4) == 21);
static_assert(offsetof(s_RuvanOutData, LastEventTemp) == 22);
static_assert(offsetof(s_RuvanOutData, LastEventHumidity) == 23);
static_assert(offsetof(s_RuvanOutData, LastEventCO) == 24);
static_assert(offsetof(s_RuvanOutData, padding) == 25);
CHECK_RECORD_SIZE(s_RuvanOutData, 26);

struct s_Ruvan
{
    s_RuvanOutData OutData;
};
CHECK_RECORD_SIZE(s_Ruvan, 26);

// ---------------------------------------------------------------------------
// Keyfob (11), keyboard (73), repeater (30)
// ---------------------------------------------------------------------------

struct s_KeychainSettings
{
    partitions_t ControlledPartitions;
    uint8_t Button1SecondModeOutGroup; // 0 to 15, or records::kNoOutGroup
    uint8_t Button2SecondModeOutGroup;
    uint8_t flags; // bits below; bits 3-7 reserved
    uint8_t UserID; // 0-based user slot, or records::kNoUser
    e_SilentAlarmMode SilentAlarmMode;
    uint8_t reserved[3];

    using LawTakeOn = records::Flag<0>;
    using LawTakeOff = records::Flag<1>;
    using PermitDisSirenInUsedPart = records::Flag<2>;
};
static_assert(offsetof(s_KeychainSettings, Button1SecondModeOutGroup) == 4);
static_assert(offsetof(s_KeychainSettings, Button2SecondModeOutGroup) == 5);
static_assert(offsetof(s_KeychainSettings, flags) == 6);
static_assert(offsetof(s_KeychainSettings, UserID) == 7);
static_assert(offsetof(s_KeychainSettings, SilentAlarmMode) == 8);
static_assert(offsetof(s_KeychainSettings, reserved) == 9);
CHECK_RECORD_SIZE(s_KeychainSettings, 12);

struct s_Quella_Zelk_Settings
{
    partitions_t ControlledPartitions;
    uint8_t Button1SecondModeOutGroup;
    uint8_t Button2SecondModeOutGroup;
    e_Zelk_QuietAlarmConfig QuietMode;
    uint8_t reserved;
};
static_assert(offsetof(s_Quella_Zelk_Settings, Button1SecondModeOutGroup) == 4);
static_assert(offsetof(s_Quella_Zelk_Settings, Button2SecondModeOutGroup) == 5);
static_assert(offsetof(s_Quella_Zelk_Settings, QuietMode) == 6);
static_assert(offsetof(s_Quella_Zelk_Settings, reserved) == 7);
CHECK_RECORD_SIZE(s_Quella_Zelk_Settings, 8);

struct s_Quella_Juvro_Settings
{
    e_Juvro_ReservPowerSelect ReservPower;
    uint8_t reserv[7];
};
CHECK_RECORD_SIZE(s_Quella_Juvro_Settings, 8);

struct s_Keychain
{
    uint32_t reserved[3];
    uint8_t AlarmAndFireResetAck;
    uint8_t reserved2[3];
};
static_assert(offsetof(s_Keychain, AlarmAndFireResetAck) == 12);
static_assert(offsetof(s_Keychain, reserved2) == 13);
CHECK_RECORD_SIZE(s_Keychain, 16);

struct s_Juvro
{
    uint16_t ExtPower2Voltage; // mV
    uint16_t AccumVoltage;     // mV
    e_JuvroAccumState AccumState;
    e_JuvroExtPowerState ExtPowerState;
    e_JuvroExtPowerState ExtPowerState2;
    e_Juvro_ReservPowerSelect ReservPower;
};
static_assert(offsetof(s_Juvro, AccumVoltage) == 2);
static_assert(offsetof(s_Juvro, AccumState) == 4);
static_assert(offsetof(s_Juvro, ExtPowerState) == 5);
static_assert(offsetof(s_Juvro, ExtPowerState2) == 6);
static_assert(offsetof(s_Juvro, ReservPower) == 7);
CHECK_RECORD_SIZE(s_Juvro, 8);

// ---------------------------------------------------------------------------
// Tilt/shift detectors (16, 24, 25), display boards (20, 49, 50, 69), flame
// detectors (21, 22), type 65
// ---------------------------------------------------------------------------

struct s_Quella_SHIFT_Settings
{
    uint8_t flags; // bits below; bits 6-7 unused
    uint8_t Dummy;
    e_Quella_SHIFTMaxAngleIndex MaxAngle;
    e_Quella_SHIFTMaxAccelIndex MaxAccel;

    using EnableAccel = records::Flag<0>;
    using EnableTilt = records::Flag<1>;
    using EnableFix = records::Flag<2>;
    using EnergySaveMode = records::Flag<3>;
    using FixateCurrentState = records::Flag<4>;
    using EnableDryReed = records::Flag<5>;
};
static_assert(offsetof(s_Quella_SHIFT_Settings, Dummy) == 1);
static_assert(offsetof(s_Quella_SHIFT_Settings, MaxAngle) == 2);
static_assert(offsetof(s_Quella_SHIFT_Settings, MaxAccel) == 3);
CHECK_RECORD_SIZE(s_Quella_SHIFT_Settings, 4);

struct s_Shift
{
    e_Shift_DryReedState dryReedState;
    e_Shift_AccelerometerState AccelerometerState;
};
static_assert(offsetof(s_Shift, AccelerometerState) == 1);
CHECK_RECORD_SIZE(s_Shift, 2);

struct s_Quella_Wemba_Settings
{
    s_OutputModeSett Out;
    uint8_t liftOffProtectEnable; // 0 off, otherwise on
    e_WembaBrightnessState brightness;
    uint8_t reserved[6];
};
static_assert(offsetof(s_Quella_Wemba_Settings, liftOffProtectEnable) == 96);
static_assert(offsetof(s_Quella_Wemba_Settings, brightness) == 97);
static_assert(offsetof(s_Quella_Wemba_Settings, reserved) == 98);
CHECK_RECORD_SIZE(s_Quella_Wemba_Settings, 104);

struct s_Wemba
{
    s_OutputStatus Out;
    e_WembaAccumState AccumState;
    e_WembaExtPowerState ExtPowerState;
    e_WembaBrightnessState Brightness;
    uint8_t CurrentMask;
    uint8_t liftOffSetting;
    e_WembaliftOffState liftOffState;
    uint8_t reserved[2];
};
static_assert(offsetof(s_Wemba, AccumState) == 16);
static_assert(offsetof(s_Wemba, ExtPowerState) == 17);
static_assert(offsetof(s_Wemba, Brightness) == 18);
static_assert(offsetof(s_Wemba, CurrentMask) == 19);
static_assert(offsetof(s_Wemba, liftOffSetting) == 20);
static_assert(offsetof(s_Wemba, liftOffState) == 21);
static_assert(offsetof(s_Wemba, reserved) == 22);
CHECK_RECORD_SIZE(s_Wemba, 24);

struct s_Quella_Flarex_Settings
{
    uint8_t flags;

    using DetectionRange = records::Flag<0>;     // 0: up to 25 m, 1: up to 12 m
    using DetectionTime = records::Flag<1>;      // 0: from 10 s, 1: from 5 s
    using BlackBodyModFilter = records::Flag<2>;
    using ActiveMode = records::Flag<3>;
    using Attention_1 = records::Flag<4>;        // ultraviolet channel pre-alarm
    using Attention_2 = records::Flag<5>;        // infrared channel pre-alarm
    using btfDummy2 = records::Flag<6>;
    using btfDummy3 = records::Flag<7>;
};
CHECK_RECORD_SIZE(s_Quella_Flarex_Settings, 1);

struct s_Quella_Dravo_Settings
{
    struct
    {
        uint8_t liftOffProtectEnable;
    } devSett;
    uint8_t reserved[3];
    u_OutputEvtFlags EnableEvents;
    struct
    {
        uint8_t numberDiscrete; // number, discrete
        uint8_t count;
    } message[64];
    uint8_t breakMessageByTakeOff;
    uint8_t padding[3];

    // Bits of message[].numberDiscrete.
    using number = records::Bits<0, 6>;
    using discrete = records::Bits<6, 2>;
};
static_assert(offsetof(s_Quella_Dravo_Settings, reserved) == 1);
static_assert(offsetof(s_Quella_Dravo_Settings, EnableEvents) == 4);
static_assert(offsetof(s_Quella_Dravo_Settings, message) == 8);
static_assert(offsetof(s_Quella_Dravo_Settings, message[1].count) == 11);
static_assert(offsetof(s_Quella_Dravo_Settings, breakMessageByTakeOff) == 136);
static_assert(offsetof(s_Quella_Dravo_Settings, padding) == 137);
CHECK_RECORD_SIZE(s_Quella_Dravo_Settings, 140);

struct s_Dravo
{
    uint8_t currentMessage;
    uint8_t outState;
    uint8_t liftOffState;
};
CHECK_RECORD_SIZE(s_Dravo, 3);

// Live data of the relay modules, the siren and type 23: the two outputs.
struct s_Siren
{
    s_OutputStatus Out[2];
};
static_assert(offsetof(s_Siren, Out[1]) == 16);
CHECK_RECORD_SIZE(s_Siren, 32);

// Live data of the relay module (type 14): its outputs and its input line.
struct s_Tiska
{
    s_OutputStatus Out[2];
    s_KalvoOutData Loop;
    uint8_t selectedMainPowerSupply;
    e_Tiska_InputOperatingMode InputMode;
    e_z_event LoopMainStatus;
};
static_assert(offsetof(s_Tiska, Out[1]) == 16);
static_assert(offsetof(s_Tiska, Loop) == 32);
static_assert(offsetof(s_Tiska, Loop.TrainState) == 36);
static_assert(offsetof(s_Tiska, selectedMainPowerSupply) == 48);
static_assert(offsetof(s_Tiska, InputMode) == 49);
static_assert(offsetof(s_Tiska, LoopMainStatus) == 50);
CHECK_RECORD_SIZE(s_Tiska, 52);

struct s_Plinta
{
    s_OutputStatus Out;
    uint16_t voltage; // 0.01 V
    uint16_t current; // 0.01 A
    uint16_t power;   // 0.1 W
    e_PlintaState state;
    uint8_t reserved;
};
static_assert(offsetof(s_Plinta, voltage) == 16);
static_assert(offsetof(s_Plinta, current) == 18);
static_assert(offsetof(s_Plinta, power) == 20);
static_assert(offsetof(s_Plinta, state) == 22);
static_assert(offsetof(s_Plinta, reserved) == 23);
CHECK_RECORD_SIZE(s_Plinta, 24);

// ---------------------------------------------------------------------------
// The two unions
// ---------------------------------------------------------------------------

// Private settings of a radio device, by device family (types in comments).
union u_RFDevPrivateSettings
{
    s_Quella_Temvo_Settings TEMVO;         // 13
    s_Quella_Temvo1_Settings TEMVO1;       // 19
    s_Quella_Temvo1_Settings TEMVO1_ISP1;  // 56
    s_Quella_Kalvo_Settings KALVO;         // 4
    s_Quella_Varok_Settings VAROK;         // 6, 18, 26
    s_Quella_Hekto_Settings HEKTO;         // 2
    s_Quella_Ruvan_Settings RUVAN;         // 10, 31
    s_Quella_Smerka_Settings SMERKA;       // 5
    s_Quella_Flarex_Settings Flarex;       // 21, 22
    s_Quella_Plinta_Settings Plinta;       // 57
    s_Quella_Dravo_Settings DRAVO;         // 65
    s_Quella_Brova_Settings BROVA;         // 66
    s_Quella_Wemba_Settings WEMBA;         // 20, 49, 50, 69
    s_Quella_Lumox_Settings LUMOX;         // 27, 28
    s_Quella_SHIFT_Settings Zozir;         // 16, 24, 25
    s_Quella_SHIFT_Settings ShiftIsp1;     // the same bytes under a second name
    s_Quella_SIREN_Settings Siren;         // 7
    s_Quella_SIREN_Settings TISKA220;      // 15
    s_Quella_Tiska_Settings TISKA;         // 14
    s_Quella_SIREN_Settings ORRIN;         // 23
    s_KeychainSettings Keychain;           // 11
    s_Quella_Zelk_Settings Keyboard;       // 73
    s_Quella_Feskel_Settings FESKEL;       // 34
    s_Quella_Juvro_Settings JUVRO;         // 30
    uint8_t not_use_me[192];
};
CHECK_RECORD_SIZE(u_RFDevPrivateSettings, 192);

// Live data of a radio device, by device family.
union u_RFDevPrivateData
{
    s_Hekto HEKTO;        // 2
    s_Varok VAROK;        // 6, 18, 26
    s_Temvo TEMVO;        // 13
    s_Temvo1 TEMVO1;      // 19
    s_Temvo1 TEMVO1_ISP1; // 56
    s_Kalvo KALVO;        // 4
    s_Smerka SMERKA;      // 5
    s_Siren Siren;        // 7
    s_Siren TISKA220;     // 15
    s_Tiska TISKA;        // 14
    s_Siren ORRIN;        // 23
    s_Wemba WEMBA;        // 20, 49, 50, 69
    s_Keychain Keychain;  // 11
    s_Ruvan RUVAN;        // 10, 31
    s_Lumox LUMOX;        // 27, 28
    s_Juvro JUVRO;        // 30
    s_Plinta Plinta;      // 57
    s_Dravo DRAVO;        // 65
    s_Feskel FESKEL;      // 34
    s_Brova BROVA;        // 66
    s_Shift Zozir;        // 16, 24, 25
    uint8_t not_use_me[64];
};
CHECK_RECORD_SIZE(u_RFDevPrivateData, 64);

#pragma pack(pop)

namespace records {

// Output group byte of a keyfob or keyboard button that drives no group, and
// the UserID of a keyfob that belongs to no user.
constexpr uint8_t kNoOutGroup = 255;
constexpr uint8_t kNoUser = 255;

// The wired loop's id in a sensors_t set, and the set's capacity.
constexpr unsigned kLoopDeviceId = 125;
constexpr unsigned kSensorSetSize = 128;

// Membership of device id in a set; ids from 128 on are never members.
inline bool contains(const sensors_t &set, unsigned id)
{
    return id < kSensorSetSize && ((set.bank[id / 64] >> (id % 64)) & 1u) != 0;
}

// Adds or removes device id; ids from 128 on change nothing.
inline void setMember(sensors_t &set, unsigned id, bool member)
{
    if (id >= kSensorSetSize)
        return;
    const uint64_t bit = uint64_t(1) << (id % 64);
    if (member)
        set.bank[id / 64] |= bit;
    else
        set.bank[id / 64] &= ~bit;
}

// A monthly moment as the one 32-bit word the service-date routines use, and back.
inline uint32_t brovaDateToWord(const s_Quella_Brova_date &date)
{
    uint32_t word;
    std::memcpy(&word, &date, sizeof word);
    return word;
}
inline s_Quella_Brova_date brovaDateFromWord(uint32_t word)
{
    s_Quella_Brova_date date;
    std::memcpy(&date, &word, sizeof date);
    return date;
}

// The date of the valve controller's next service run after `now`: today
// when the day is today's and its minute is not past, this month when the day
// is later in it, otherwise that day of the next month; an invalid date when
// that month has no such day.
QDate brovaServiceDate(const s_Quella_Brova_date &serviceTime, const QDateTime &now);
// Midnight plus the stored minute of the day.
QTime brovaServiceTime(const s_Quella_Brova_date &serviceTime);

// Zones of the valve controller that Brova_ControlEnableDisableZone switches over.
enum BrovaZone : uint8_t
{
    BrovaZoneWaterMeter1 = 1,
    BrovaZoneWaterMeter2 = 2,
    BrovaZoneLeakSensor1 = 3,
    BrovaZoneLeakSensor2 = 4,
    BrovaZoneValve1 = 5,
    BrovaZoneValve2 = 6,
};

// The valve controller's control commands, dummy bytes zero.
inline s_BrovaControl brovaValveCommand(uint8_t valve, e_BrovaValveControl action)
{
    s_BrovaControl c{};
    c.command = Brova_ControlValve;
    c.valveNumber = valve;
    c.valveControlCommand = action;
    return c;
}
inline s_BrovaControl brovaZoneToggle(BrovaZone zone)
{
    s_BrovaControl c{};
    c.command = Brova_ControlEnableDisableZone;
    c.valveNumber = zone;
    return c;
}
inline s_BrovaControl brovaCommand(e_Brova_ControlCommand command)
{
    s_BrovaControl c{};
    c.command = command;
    return c;
}

// The text of a socket load state; a null text for a state the table has
// no text for (the caller shows its own).
QString plintaStateText(qint64 state);

// Registers the enumerations that property values carry with the meta-type
// system under their own names: e_Tiska_InputOperatingMode, the two tilt
// thresholds and e_OutMode. Safe to call more than once.
void registerDeviceMetaTypes();

} // namespace records

// Texts of the radio socket's load states, indexed by e_PlintaState; shown as
// stored. The table has no text for PlintaStateSize and above.
extern const char *const e_PlintaStateNames[PlintaStateSize];

Q_DECLARE_METATYPE(e_Tiska_InputOperatingMode)
Q_DECLARE_METATYPE(e_Quella_SHIFTMaxAngleIndex)
Q_DECLARE_METATYPE(e_Quella_SHIFTMaxAccelIndex)
