#pragma once

// Records of an enrolled radio device: its identity, the settings every type
// has, the per-family private settings (sensorprivaterecords.h), the live
// status, the 512-byte settings record and the full record the panel sends
// about it; and the device type codes.

#include "recordbits.h"
#include "sensorprivaterecords.h"
#include "settingsrecord.h"
#include "zonerecords.h"

#include <QMetaType>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Radio device type codes (bType), 0 to 73; they index the device type names.
// Codes without a product are named by number.
enum e_RFDevType : uint8_t
{
    RFDEV_KESTRIN_GSM_RADIO_MODULE = 0,
    RFDEV_LOMVI32_DORVA = 1,
    RFDEV_HEKTO = 2,
    RFDEV_MANUVO = 3,
    RFDEV_KALVO = 4,
    RFDEV_SMERKA = 5,
    RFDEV_VAROK = 6,
    RFDEV_HOOLAN = 7,
    RFDEV_KESTRIN_GSM_R_ISP0_MAIN = 8,
    RFDEV_KESTRIN_GSM_LOOP = 9,
    RFDEV_RUVAN = 10,
    RFDEV_GESKO = 11,
    RFDEV_TEST_DEV = 12,
    RFDEV_TEMVO2 = 13,
    RFDEV_TISKA = 14,
    RFDEV_TISKA_ISP01 = 15,
    RFDEV_ROLVEK = 16,
    RFDEV_TYPE_17 = 17,
    RFDEV_PRANTO = 18,
    RFDEV_PELKA1 = 19,
    RFDEV_WEMBA = 20,
    RFDEV_FLAREX_207 = 21,
    RFDEV_FLAREX_609_EXD = 22,
    RFDEV_ORRIN = 23,
    RFDEV_ROLVEK_ISP01 = 24,
    RFDEV_ROLVEK_ISP02 = 25,
    RFDEV_VAROK_ISP02 = 26,
    RFDEV_LUMOX = 27,
    RFDEV_LUMOX_SH = 28,
    RFDEV_FOLTO = 29,
    RFDEV_JUVRO = 30,
    RFDEV_RUVAN_ISP01 = 31,
    RFDEV_NUSKA = 32,
    RFDEV_TYPE_33 = 33,
    RFDEV_FESKEL_ISP01 = 34,
    RFDEV_KESTRIN_GSM_R_ISP1_MAIN = 35,
    RFDEV_KESTRIN_LTE_ISP0_MAIN = 36,
    RFDEV_KESTRIN_GSM_R_ISP0_RADIO = 37,
    RFDEV_KESTRIN_GSM_R_ISP1_RADIO = 38,
    RFDEV_KESTRIN_LTE_ISP0_RADIO_CC1310 = 39,
    RFDEV_TYPE_40 = 40,
    RFDEV_TYPE_41 = 41,
    RFDEV_TYPE_42 = 42,
    RFDEV_TYPE_43 = 43,
    RFDEV_TYPE_44 = 44,
    RFDEV_TYPE_45 = 45,
    RFDEV_TYPE_46 = 46,
    RFDEV_TYPE_47 = 47,
    RFDEV_TYPE_48 = 48,
    RFDEV_WEMBA220 = 49,
    RFDEV_WEMBA24 = 50,
    RFDEV_TYPE_51 = 51,
    RFDEV_TYPE_52 = 52,
    RFDEV_FOLTO_SER01 = 53,
    RFDEV_TYPE_54 = 54,
    RFDEV_FOLTO_ISP01 = 55,
    RFDEV_TEMVO1_ISP01 = 56,
    RFDEV_PLINTA = 57,
    RFDEV_KESTRIN_GSM_R_ISP0_FLASH = 58,
    RFDEV_KESTRIN_GSM_R_ISP0_WEB = 59,
    RFDEV_TYPE_60 = 60,
    RFDEV_KESTRIN_LTE_ISP0_FULL_FLASH = 61,
    RFDEV_KESTRIN_LTE_ISP1_FULL_FLASH = 62,
    RFDEV_GLIMO = 63,
    RFDEV_GLIMO_ISP02 = 64,
    RFDEV_DRAVO = 65,
    RFDEV_BROVA = 66,
    RFDEV_MANUVO_4 = 67,
    RFDEV_KESTRIN_LTE_ISP01_RADIO_CC1310 = 68,
    RFDEV_WEMBA_2 = 69,
    RFDEV_YARREL = 70,
    RFDEV_JUVRO_ISP02 = 71,
    RFDEV_KALVO_ISP01 = 72,
    RFDEV_ZELK = 73,
    RFDEV_TYPE_COUNT = 74,
};

// LED indication mode of a device.
enum e_PT_IND : uint16_t
{
    CM_IND_GLOBAL = 1,
    CM_IND_AUTO = 1,
    CM_IND_ON = 2,
    CM_IND_OFF = 3,
    CM_IND_MASK = 4,
    PT_INDEnd = 65535,
};

#pragma pack(push, 1)

// Byte 0 holds the minor, byte 1 the major version, whatever the names say.
struct bytesRev8_16_t
{
    uint8_t H;
    uint8_t L;
};

union wBytesRev16_t
{
    uint16_t word16bit; // major * 256 + minor
    bytesRev8_16_t bytes;
};
static_assert(offsetof(wBytesRev16_t, bytes.L) == 1);
CHECK_RECORD_SIZE(wBytesRev16_t, 2);

union u_UI16byts
{
    uint16_t UI16;
    struct
    {
        uint8_t byte0; // minor
        uint8_t byte1; // major
    } bytes8;
};
static_assert(offsetof(u_UI16byts, bytes8.byte1) == 1);
CHECK_RECORD_SIZE(u_UI16byts, 2);

// Identity of a device.
struct s_CoordData
{
    uint32_t dwSerial;
    wBytesRev16_t bHWVer;
    wBytesRev16_t bSWVer;
    uint8_t bType; // e_RFDevType; other values arrive too
    uint8_t networkDeviceType;
    uint8_t reserved[6];
};
static_assert(offsetof(s_CoordData, bHWVer) == 4);
static_assert(offsetof(s_CoordData, bSWVer) == 6);
static_assert(offsetof(s_CoordData, bType) == 8);
static_assert(offsetof(s_CoordData, networkDeviceType) == 9);
static_assert(offsetof(s_CoordData, reserved) == 10);
CHECK_RECORD_SIZE(s_CoordData, 16);

// Settings every device type has.
struct s_SensorCommonSettings
{
    uint32_t reserved32[2];
    uint16_t Partition; // only the low byte is a partition number
    e_ZoneType ZoneType;
    e_PT_IND LedMode;
    uint16_t reserved16[2];
    uint8_t flags; // BellEnable, Enable
    uint8_t reserved8[5];
    s_SensorAdditionalPrivateSett addPrivateSett;

    using BellEnable = records::Flag<0>;
    using Enable = records::Flag<1>;
};
static_assert(offsetof(s_SensorCommonSettings, Partition) == 8);
static_assert(offsetof(s_SensorCommonSettings, ZoneType) == 10);
static_assert(offsetof(s_SensorCommonSettings, LedMode) == 12);
static_assert(offsetof(s_SensorCommonSettings, reserved16) == 14);
static_assert(offsetof(s_SensorCommonSettings, flags) == 18);
static_assert(offsetof(s_SensorCommonSettings, reserved8) == 19);
static_assert(offsetof(s_SensorCommonSettings, addPrivateSett) == 24);
static_assert(offsetof(s_SensorCommonSettings, addPrivateSett.TISKA.inputOperatingMode) == 25);
CHECK_RECORD_SIZE(s_SensorCommonSettings, 32);

struct s_SensorSettings
{
    s_CoordData CoordData;
    s_SensorCommonSettings Common;
    u_RFDevPrivateSettings PrivateSettings;
};
static_assert(offsetof(s_SensorSettings, Common) == 16);
static_assert(offsetof(s_SensorSettings, PrivateSettings) == 48);
CHECK_RECORD_SIZE(s_SensorSettings, 240);

// Radio module state bits of a device.
struct RFDevState_t
{
    uint8_t all;

    using btfReserved = records::Bits<0, 2>;
    using btfControlCase = records::Flag<2>;
    using btfReset = records::Flag<3>;
    using btfNorma = records::Flag<4>;
    using btfSupplyReservOk = records::Flag<5>;
    using btfSupplyMainOk = records::Flag<6>;
    using btfCaseClosed = records::Flag<7>;
};
CHECK_RECORD_SIZE(RFDevState_t, 1);

// Live status of a device (never written back).
struct s_SensorIntData
{
    u_RFDevPrivateData DevPrivateData;
    u_WebIndicationInBits WebIndicationInBits;
    uint32_t SerialNumber;
    uint32_t Reserved1;
    uint32_t retransWay; // up to eight 4-bit repeater hops
    uint32_t Reserved;
    e_z_event MainStatus;
    u_UI16byts FirmwareVersion;
    u_UI16byts HardwareVersion;
    int16_t SignalLevel; // dBm; only the low byte counts, as a signed byte
    uint16_t SupplyMainVoltage; // mV
    uint8_t bActiveZone;
    RFDevState_t rfDevState;
    uint8_t LedEnableTimer;
    uint8_t radioProtVer;
    uint8_t Reserved3;
    uint8_t padding;
    uint32_t timeoutLost;
};
static_assert(offsetof(s_SensorIntData, WebIndicationInBits) == 64);
static_assert(offsetof(s_SensorIntData, SerialNumber) == 68);
static_assert(offsetof(s_SensorIntData, Reserved1) == 72);
static_assert(offsetof(s_SensorIntData, retransWay) == 76);
static_assert(offsetof(s_SensorIntData, Reserved) == 80);
static_assert(offsetof(s_SensorIntData, MainStatus) == 84);
static_assert(offsetof(s_SensorIntData, FirmwareVersion) == 86);
static_assert(offsetof(s_SensorIntData, HardwareVersion) == 88);
static_assert(offsetof(s_SensorIntData, SignalLevel) == 90);
static_assert(offsetof(s_SensorIntData, SupplyMainVoltage) == 92);
static_assert(offsetof(s_SensorIntData, bActiveZone) == 94);
static_assert(offsetof(s_SensorIntData, rfDevState) == 95);
static_assert(offsetof(s_SensorIntData, LedEnableTimer) == 96);
static_assert(offsetof(s_SensorIntData, radioProtVer) == 97);
static_assert(offsetof(s_SensorIntData, Reserved3) == 98);
static_assert(offsetof(s_SensorIntData, padding) == 99);
static_assert(offsetof(s_SensorIntData, timeoutLost) == 100);
static_assert(offsetof(s_SensorIntData, DevPrivateData.TISKA.Loop.TrainState) == 36);
static_assert(offsetof(s_SensorIntData, DevPrivateData.BROVA.AccState) == 32);
CHECK_RECORD_SIZE(s_SensorIntData, 104);

// Settings record of one radio device.
union s_ExtMemDataSensor
{
    struct
    {
        uint8_t name[64]; // UTF-8, stored escaped
        uint32_t crc32Name;
        uint8_t reserved[4];
        s_SensorSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(512);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataSensor, 512);
static_assert(offsetof(s_ExtMemDataSensor, crc32Name) == 64);
static_assert(offsetof(s_ExtMemDataSensor, reserved) == 68);
static_assert(offsetof(s_ExtMemDataSensor, sett) == 72);
static_assert(offsetof(s_ExtMemDataSensor, sett.CoordData.bType) == 80);
static_assert(offsetof(s_ExtMemDataSensor, sett.Common) == 88);
static_assert(offsetof(s_ExtMemDataSensor, sett.Common.Partition) == 96);
static_assert(offsetof(s_ExtMemDataSensor, sett.Common.ZoneType) == 98);
static_assert(offsetof(s_ExtMemDataSensor, sett.PrivateSettings) == 120);
static_assert(offsetof(s_ExtMemDataSensor, sett.PrivateSettings.KALVO.Mode) == 122);
static_assert(offsetof(s_ExtMemDataSensor, sett.PrivateSettings.BROVA.counterSerialNum) == 152);
static_assert(offsetof(s_ExtMemDataSensor, sett.PrivateSettings.BROVA.counterSerialNum[1]) == 160);
static_assert(offsetof(s_ExtMemDataSensor, end) == 312);

// Everything about one enrolled device (read only); CRC-32 of the first 420
// bytes at the end.
struct s_FullSensorData
{
    uint8_t name[64];
    uint32_t crc32Name;
    uint8_t reserved[4];
    struct
    {
        s_SensorSettings Settings;
        s_SensorIntData IntData;
    } data;
    uint8_t reserved2[4];
    uint32_t crc32;
};
static_assert(offsetof(s_FullSensorData, crc32Name) == 64);
static_assert(offsetof(s_FullSensorData, reserved) == 68);
static_assert(offsetof(s_FullSensorData, data.Settings) == 72);
static_assert(offsetof(s_FullSensorData, data.Settings.CoordData.bType) == 80);
static_assert(offsetof(s_FullSensorData, data.Settings.Common) == 88);
static_assert(offsetof(s_FullSensorData, data.Settings.Common.Partition) == 96);
static_assert(offsetof(s_FullSensorData, data.Settings.Common.ZoneType) == 98);
static_assert(offsetof(s_FullSensorData, data.Settings.PrivateSettings) == 120);
static_assert(offsetof(s_FullSensorData, data.IntData) == 312);
static_assert(offsetof(s_FullSensorData, data.IntData.WebIndicationInBits) == 376);
static_assert(offsetof(s_FullSensorData, data.IntData.SerialNumber) == 380);
static_assert(offsetof(s_FullSensorData, reserved2) == 416);
static_assert(offsetof(s_FullSensorData, crc32) == 420);
CHECK_RECORD_SIZE(s_FullSensorData, 424);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataSensor)
Q_DECLARE_METATYPE(s_FullSensorData)
Q_DECLARE_METATYPE(s_SensorIntData)

namespace records {

// Major and minor parts of a device version.
inline uint8_t versionMajor(wBytesRev16_t v) { return v.bytes.L; }
inline uint8_t versionMinor(wBytesRev16_t v) { return v.bytes.H; }
inline uint8_t versionMajor(u_UI16byts v) { return v.bytes8.byte1; }
inline uint8_t versionMinor(u_UI16byts v) { return v.bytes8.byte0; }

// Makes a device settings record ready to send: `reserved` (bytes 68 to 71)
// and `end` zeroed, version 1/1 and the CRC-32 of bytes 0 to 507. The name,
// the settings and the unnamed bytes travel as they are held.
inline void prepareToSend(s_ExtMemDataSensor &rec)
{
    prepareReservedToSend(rec);
}

} // namespace records
