// The devices of the scripted panel: one enrolled radio device of every
// family, each with a name, its identity, common and private settings and a
// live status, the wired loop and the two local outputs. Every private field
// that configuration files carry holds a value other than zero, so that a
// file round trip that drops one shows.

#include "scriptedpanel.h"
#include "zeroed.h"

#include "recordfields.h"

#include <functional>

namespace {

// An output program of the standard events kind, or another mode with its
// masks and external control set.
s_OutputModeSett program(e_OutMode mode, uint32_t seed)
{
    // The same values are written whatever the mode is, so two programs of one seed differ in Mode
    // alone. The seed tells programs apart: with 0x11 the masks are 0x80000011, 0x22, 0x44, 0x88,
    // 0x110 and 0x220, so a mask that ends up in the wrong field or output shows in a comparison.
    auto p = zeroed<s_OutputModeSett>();
    p.Mode = mode;
    p.Norm.OutMask.FireMask.UI32 = seed | 0x80000000u; // a mask with bit 31: negative in files
    p.Norm.OutMask.AlarmMask.UI32 = seed << 1;
    p.Norm.OutMask.TakeOnMask.UI32 = seed << 2;
    p.Norm.OutMask.NotTakeMask.UI32 = seed << 3;
    p.Norm.OutMask.TakeOffMask.UI32 = seed << 4;
    p.Norm.OutMask.WaterLeakage.UI32 = seed << 5;
    p.Norm.EnableEvents.all = 0x1Fu;
    p.Norm.SelectedPartitions = 0x6u;
    p.Norm.tactic = OutTacticSiren;
    // set() returns the new flags instead of changing its argument, so the result has to be
    // assigned back or the bit is lost.
    p.Norm.flags = s_EventsOutMode::OutEventsToJournal::set(p.Norm.flags, 1);
    p.TempHumidCo.Hyst = 150;
    // The negative reference exercises the sign of the field. A caller that needs another
    // reference or sensor overwrites these two after the call, as slot 8 does.
    p.TempHumidCo.Ref = -250;
    p.TempHumidCo.RefSensAddr = 255;
    p.TempHumidCo.FeedbackSensAddr = 7;
    p.TempHumidCo.flags = s_OutTempHumidCoSett::InversionOut::set(p.TempHumidCo.flags, 1);
    // Adding 1 and 2 keeps the two masks different from each other and from zero: seed 0x22 gives
    // 0x23 and 0x24.
    p.ExtCtrl.Enable.UI32 = seed + 1;
    p.ExtCtrl.Disable.UI32 = seed + 2;
    p.ExtCtrl.OutGroupNumber = 3;
    uint8_t flags = 0;
    flags = s_OutExtCtrlSett::AllowSmsControl::set(flags, 1);
    flags = s_OutExtCtrlSett::AllowKeychainControl::set(flags, 1);
    p.ExtCtrl.flags = flags;
    return p;
}

// One row of the device table in makeDevices(). The plain fields go into the settings that every
// device has; family fills in what only this type of device has.
struct DevicePlan
{
    // Key of the device in both the settings and the status container, offset of its serial number
    // and index of its messages. It has to be unique, as a second row with the same slot would
    // take the place of the first.
    quint16 slot;
    e_RFDevType type;
    QString name;
    uint8_t partition;
    e_ZoneType zone;
    bool bell;
    // Runs on zeroed records, before the settings are sealed. It also gets the common settings,
    // because some types keep extra settings there (slot 8 does). Null for a device that has
    // nothing of its own to set.
    std::function<void(u_RFDevPrivateSettings &, u_RFDevPrivateData &, s_SensorCommonSettings &)> family;
};

// Builds the whole set in three steps: the radio devices from the table, then the wired loop, then
// the two outputs. In each step the settings are complete before sealSettings() is called, and the
// live status is filled separately, as it is not part of the stored record.
ScriptedPanel::Devices makeDevices()
{
    ScriptedPanel::Devices d;
    const QList<DevicePlan> plans = {
        {0, RFDEV_HEKTO, QStringLiteral("Boiler room"), 1, FireZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             // The limits lie on both sides of the live temperature, -500 < 2150 < 6000, and the
             // lower one is negative so that a lost sign shows.
             s.HEKTO.tempHysteresis = 200;
             s.HEKTO.minTempThreshold = -500;
             s.HEKTO.maxTempThreshold = 6000;
             s.HEKTO.tempEvtMode = hektotemHighLowTempEvent;
             s.HEKTO.flags = s_Quella_Hekto_Settings::caseOpenCheck::set(s.HEKTO.flags, 1);
             s.HEKTO.classFireAlarm = hektofacA2;
             s.HEKTO.fireAlarmTemperature = 64;
             live.HEKTO.OutData.Temperature = 2150;
             live.HEKTO.OutData.errCode = Hekto_Err_OK;
         }},
        {1, RFDEV_KALVO, QStringLiteral("Door \"east\""), 1, EnterZoneType, true,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.KALVO.flags = s_Quella_Kalvo_Settings::EnableSabotage::set(s.KALVO.flags, 1);
             s.KALVO.flags = s_Quella_Kalvo_Settings::Legacy::set(s.KALVO.flags, 1);
             s.KALVO.Mode = kalvomDryReedAndExtLoop;
             live.KALVO.OutData.TrainResistanseOhm = 2200.0f;
             live.KALVO.OutData.TrainState = NORMAL_CABLE_STATE;
         }},
        {2, RFDEV_SMERKA, QStringLiteral("Hall smoke"), 1, FireZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.SMERKA.flags = s_Quella_Smerka_Settings::caseOpenCheck::set(s.SMERKA.flags, 1);
             live.SMERKA.OutData.Dust = 12;
             live.SMERKA.OutData.Smoke = 3;
         }},
        {3, RFDEV_VAROK, QStringLiteral("Corridor"), 2, SecurityZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.VAROK.devSett.EnergySaveMode = 1;
             s.VAROK.devSett.Sensitivity = VarokSensitivityHigh;
             s.VAROK.devSett.Test = 1;
             // The live state repeats the sensitivity chosen in the settings, so the two agree;
             // change them together.
             live.VAROK.sensitivity = VarokSensitivityHigh;
             live.VAROK.sensorState = VarokSendNorm;
         }},
        {4, RFDEV_HOOLAN, QStringLiteral("Siren"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             // The two outputs differ in mode and in seed, so a mix-up of output 0 and output 1
             // cannot go unnoticed.
             s.Siren.Out[0] = program(OutModeStandardEventsHandle, 0x11);
             s.Siren.Out[1] = program(OutModeExtControl, 0x22);
             live.Siren.Out[0].OutState = OUT_ON;
             live.Siren.Out[0].CurrentOutputEvent = P_EVENT_ALARM;
             live.Siren.Out[1].OutFaultState = OUT_NO_FAULT;
         }},
        {5, RFDEV_RUVAN_ISP01, QStringLiteral("Climate office"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s_Quella_Ruvan_Settings &r = s.RUVAN;
             r.maxTempThreshold = 2800;
             r.minTempThreshold = -1000;
             r.tempHysteresis = 50;
             r.TemperatureRef = 2150;
             r.maxHumidityThreshold = 7000;
             r.minHumidityThreshold = 2000;
             r.humidityHysteresis = 300;
             // The second output of slot 8 names this device as its reference sensor and holds the
             // same 4500 in its Ref. Change both together, or the program and the meter disagree.
             r.HumidityRef = 4500;
             r.maxCOThreshold = 3000;
             r.COHysteresis = 100;
             r.CORef = 500;
             r.flags = 0x1F;
             live.RUVAN.OutData.TemperatureFb = 2210;
             live.RUVAN.OutData.HumidityFb = 4100;
         }},
        {6, RFDEV_GESKO, QStringLiteral("Keyfob 1"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &, s_SensorCommonSettings &) {
             s.Keychain.ControlledPartitions = 0x6;
             // One button has an output group and the other has none, so both cases are present in
             // one record.
             s.Keychain.Button1SecondModeOutGroup = 2;
             s.Keychain.Button2SecondModeOutGroup = records::kNoOutGroup;
             s.Keychain.flags = 0x07;
             s.Keychain.UserID = 0;
             s.Keychain.SilentAlarmMode = samHols2_10sec;
         }},
        {7, RFDEV_TEMVO2, QStringLiteral("Meters"), 2, WaterLeakage, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             // Three different factors, 10, 100 and 1000, so that values swapped between the
             // inputs are noticed.
             s.TEMVO.waterIn1VolumeLToPulse = 10;
             s.TEMVO.waterIn2VolumeLToPulse = 100;
             s.TEMVO.electroPulsesToKWh = 1000;
             s.TEMVO.TemvoSensorsConfig = TemvoWaterCtrAndLeakage;
             s.TEMVO.WaterSensor1Type = TemvoWaterSensNamur;
             s.TEMVO.WaterSensor2Type = TemvoWaterSensNamur;
             s.TEMVO.StabilizatorMode = TemvoStabilizatorAlwaysEn;
             s.TEMVO.WaterSensorPollPeriod = TemvoWaterSensorPoll3000pph;
             live.TEMVO.OutData.waterIn1L = 123450;
             live.TEMVO.OutData.waterIn2L = 6780;
         }},
        {8, RFDEV_TISKA, QStringLiteral("Relay"), 2, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &common) {
             s.TISKA.Out[0] = program(OutModeStandardEventsHandle, 0x33);
             // Regulated by the climate meter in slot 5: the file keeps the
             // meter's set point, which the program holds as well.
             s.TISKA.Out[1] = program(OutModeHumidityControl, 0x44);
             // These two lines must follow the assignment above, which replaces the whole program:
             // program() has put 255 and -250 here.
             s.TISKA.Out[1].TempHumidCo.RefSensAddr = 5;
             s.TISKA.Out[1].TempHumidCo.Ref = 4500;
             // These settings of the device live in the common part of the record, not in its
             // private part, which is why family functions are given both.
             common.addPrivateSett.TISKA.mainPowerSupply = SensorPowerExternal;
             common.addPrivateSett.TISKA.inputOperatingMode = Tiska_InputModeKC;
             live.TISKA.Loop.TrainState = NORMAL_CABLE_STATE;
             live.TISKA.InputMode = Tiska_InputModeKC;
         }},
        {9, RFDEV_TISKA_ISP01, QStringLiteral("Pump"), 2, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &, s_SensorCommonSettings &) {
             // Both outputs keep the reference values of program(), so the temperature program
             // here has -250 and sensor address 255, unlike the regulated output of slot 8.
             s.TISKA220.Out[0] = program(OutModeExtControl, 0x55);
             s.TISKA220.Out[1] = program(OutModeTempControl, 0x66);
         }},
        {10, RFDEV_ROLVEK, QStringLiteral("Safe"), 2, SecurityZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             // Collected from zero in a local byte and stored once, so exactly the four bits named
             // here are set.
             uint8_t flags = 0;
             flags = s_Quella_SHIFT_Settings::EnableAccel::set(flags, 1);
             flags = s_Quella_SHIFT_Settings::EnableTilt::set(flags, 1);
             flags = s_Quella_SHIFT_Settings::EnableFix::set(flags, 1);
             flags = s_Quella_SHIFT_Settings::EnableDryReed::set(flags, 1);
             s.Zozir.flags = flags;
             s.Zozir.MaxAngle = MAX_ANGLE_10_IDX;
             s.Zozir.MaxAccel = MAX_ACCEL_450_IDX;
             live.Zozir.dryReedState = SHIFT_DRY_REED_CLOSE;
         }},
        {11, RFDEV_PELKA1, QStringLiteral("Water meter"), 2, WaterLeakage, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             // A whole number that a float holds exactly, so it can be compared for equality after
             // a round trip.
             s.TEMVO1.WaterVolumeLToPulse = 10.0f;
             live.TEMVO1.OutData.WaterL = 4711;
         }},
        {12, RFDEV_WEMBA, QStringLiteral("Display board"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.WEMBA.Out = program(OutModeStandardEventsHandle, 0x77);
             s.WEMBA.liftOffProtectEnable = 1;
             s.WEMBA.brightness = Wemba_BrightnessState_MAX;
             live.WEMBA.AccumState = WembaAccumNormVoltage;
         }},
        {13, RFDEV_FLAREX_207, QStringLiteral("Flame"), 1, FireZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &, s_SensorCommonSettings &) {
             s.Flarex.flags = 0x2B; // range, time, active mode, infrared attention
         }},
        {14, RFDEV_ORRIN, QStringLiteral("Two outputs"), 2, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &, s_SensorCommonSettings &) {
             s.ORRIN.Out[0] = program(OutModeStandardEventsHandle, 0x88);
             s.ORRIN.Out[1] = program(OutModeCoControl, 0x99);
         }},
        {15, RFDEV_LUMOX, QStringLiteral("Lobby"), 1, SecurityZoneType, true,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.LUMOX.TEST_IK = 1;
             s.LUMOX.FAR_ZONE_ENABLE = 1;
             s.LUMOX.NEAR_ZONE_ENABLE = 1;
             s.LUMOX.LEVEL_FAR_ZONE = LumoxSensitivityHigh;
             s.LUMOX.LEVEL_NEAR_ZONE = LumoxSensitivityLow;
             live.LUMOX.Move = 1;
         }},
        {16, RFDEV_JUVRO, QStringLiteral("Repeater"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.JUVRO.ReservPower = JuvroAccumPower_Select;
             live.JUVRO.AccumVoltage = 4100;
             live.JUVRO.AccumState = JuvroAccumNormVoltage;
             live.JUVRO.ExtPowerState = JuvroExtPowerNorm;
         }},
        {17, RFDEV_FESKEL_ISP01, QStringLiteral("Glass"), 2, SecurityZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.FESKEL.energySavingMode = FESKEL_ENERGY_SAVING_MODE_ENABLE;
             live.FESKEL.energySavingMode = FESKEL_ENERGY_SAVING_MODE_ENABLE;
         }},
        {18, RFDEV_TEMVO1_ISP01, QStringLiteral("Water meter 2"), 2, NotSet, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.TEMVO1_ISP1.WaterVolumeLToPulse = 100.0f;
             // One more than 2^53. Code that passes it through a double gets 9007199254740992
             // back, which differs in the last digit.
             live.TEMVO1_ISP1.OutData.SerialNumber = 9007199254740993ull;
         }},
        {19, RFDEV_PLINTA, QStringLiteral("Socket"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s.Plinta.Out = program(OutModeExtControl, 0xAA);
             s.Plinta.devSett.overcurrentThreshold = 16;
             s.Plinta.devSett.undervoltageThreshold = 180;
             s.Plinta.devSett.overvoltageThreshold = 250;
             live.Plinta.voltage = 23010;
             live.Plinta.state = PlintaStateEnabledByMask;
         }},
        {20, RFDEV_DRAVO, QStringLiteral("Board 65"), 1, NoSensorZoneType, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &, s_SensorCommonSettings &) {
             s.DRAVO.devSett.liftOffProtectEnable = 1;
             s.DRAVO.EnableEvents.all = 0x3F;
             // Fills every seventh of the 64 messages, ten in all (0, 7, ... 63), and leaves the
             // ones between zero, so that both used and empty entries occur. Bit 6 is set in each
             // number, which keeps the first one from being zero: entry 0 gets 0x40 with count 1,
             // entry 63 gets 0x7F with count 10.
             for (int j = 0; j < 64; j += 7) {
                 s.DRAVO.message[j].numberDiscrete = uint8_t((j % 64) | 0x40);
                 s.DRAVO.message[j].count = uint8_t(j / 7 + 1);
             }
             s.DRAVO.breakMessageByTakeOff = 1;
         }},
        {21, RFDEV_BROVA, QStringLiteral("Valves"), 2, WaterLeakage, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &live, s_SensorCommonSettings &) {
             s_Quella_Brova_Settings &b = s.BROVA;
             // 23 is the slot of the FOLTO row further down; if that row moves to another slot,
             // this number has to follow.
             records::setMember(b.usedFoltoSensors, 23, true);            // the leak sensor below
             records::setMember(b.usedFoltoSensors, records::kLoopDeviceId, true); // bit 61 of bank 1
             b.serviceTime.day = 15;
             b.serviceTime.minute = 600;
             b.waterInVolumeLToPulse = 10;
             b.waterCounterType = BrovaWaterSensorTypeNamur;
             b.waterCounterPollPeriod = BrovaWaterSensorPollPeriod500;
             b.foltoLoopBreakControl = BrovaFoltoLoopBreakControlEn;
             b.valve1InitialState = BrovaValveStateOpen;
             b.valve2InitialState = BrovaValveStateClosed;
             // Larger than 32 bits can hold, so a serial number cut to 32 bits comes out
             // different.
             b.counterSerialNum[0] = 1234567890123ull;
             b.counterSerialNum[1] = 9007199254740993ull; // 2^53 + 1: no double holds it
             live.BROVA.Valve1State = BrovaValveStateOpen;
             live.BROVA.Valve2State = BrovaValveStateClosed;
             live.BROVA.AccState = BrovaAccStateNorm;
         }},
        {22, RFDEV_ZELK, QStringLiteral("Keyboard"), 1, NotSet, false,
         [](u_RFDevPrivateSettings &s, u_RFDevPrivateData &, s_SensorCommonSettings &) {
             s.Keyboard.ControlledPartitions = 0xE;
             s.Keyboard.Button1SecondModeOutGroup = 1;
             s.Keyboard.Button2SecondModeOutGroup = records::kNoOutGroup;
             s.Keyboard.QuietMode = QuellaZelk_OneClick;
         }},
        {23, RFDEV_FOLTO, QStringLiteral("Kitchen leak"), 2, WaterLeakage, false, nullptr},
        {24, RFDEV_MANUVO, QStringLiteral("Call point"), 1, FireZoneType, false, nullptr},
        {25, RFDEV_NUSKA, QStringLiteral("Panic button"), 1, SecurityZoneType, false, nullptr},
    };

    // Turns each row into a stored record and a live status under the same slot. The order
    // matters: name and common settings first, then the family function, which may add to the
    // common settings, and sealing last.
    for (const DevicePlan &plan : plans) {
        // Both start from zero, so a field that no row sets has a known value. The records are
        // later sent as raw bytes, where leftover memory would make the messages differ from run
        // to run.
        auto record = zeroed<s_ExtMemDataSensor>();
        auto live = zeroed<s_SensorIntData>();
        // Radio device names go through storedName(), which escapes quotes and backslashes; the
        // loop and the outputs below use records::setName() instead. The returned checksum belongs
        // to this exact name field.
        record.crc32Name = ScriptedPanel::storedName(record.name, plan.name);
        s_CoordData &coord = record.sett.CoordData;
        // The slot is added to a fixed base, so each device has its own serial number: slot 5
        // becomes 0x00A10005.
        coord.dwSerial = 0x00A10000u + plan.slot;
        coord.bHWVer.word16bit = 0x0102;
        coord.bSWVer.word16bit = 0x011F; // 1.31
        coord.bType = plan.type;
        coord.networkDeviceType = 2;
        s_SensorCommonSettings &common = record.sett.Common;
        common.Partition = plan.partition;
        common.ZoneType = plan.zone;
        common.LedMode = CM_IND_AUTO;
        common.flags = s_SensorCommonSettings::Enable::set(common.flags, 1);
        // The value comes from the row, so this call also handles false; Enable above is set for
        // every radio device.
        common.flags = s_SensorCommonSettings::BellEnable::set(common.flags, plan.bell);
        // Calling an empty std::function throws std::bad_function_call, and the last three rows
        // have none.
        if (plan.family)
            plan.family(record.sett.PrivateSettings, live.DevPrivateData, common);
        // Has to stay after the last write to the settings, the family function's included; a
        // setting changed later would no longer match the sealed record.
        records::sealSettings(record);

        // The identity in the live status is copied from the settings rather than written again,
        // so that the two cannot drift apart.
        live.SerialNumber = coord.dwSerial;
        live.MainStatus = Z_EVENT_READY;
        live.FirmwareVersion.UI16 = coord.bSWVer.word16bit;
        live.HardwareVersion.UI16 = coord.bHWVer.word16bit;
        live.SignalLevel = -70;
        live.SupplyMainVoltage = 3010;
        d.sensors.insert(plan.slot, record);
        d.status.insert(plan.slot, live);
    }

    d.loop = zeroed<s_ExtMemDataLoop>();
    d.loop.crc32Name = records::setName(d.loop.name, QStringLiteral("Perimeter"));
    d.loop.sett.Partition = 2;
    d.loop.sett.ZoneType = SecurityZoneType;
    // The inner call sets BellEnable on an empty value and the outer one adds Enable to its
    // result; the other flags stay zero.
    d.loop.sett.flags = s_LoopSettings::Enable::set(s_LoopSettings::BellEnable::set(0u, 1), 1);
    records::sealSettings(d.loop);
    d.loopStatus = zeroed<s_LoopStatus>();
    d.loopStatus.Resistance = 4700.0f;
    d.loopStatus.MainStatus = Z_EVENT_LOOP_NORM;

    const QString outputNames[2] = {QStringLiteral("Siren out"), QStringLiteral("Lamp")};
    for (int n = 0; n < 2; ++n) {
        d.outputs[n] = zeroed<s_ExtMemDataOutput>();
        d.outputs[n].crc32Name = records::setName(d.outputs[n].name, outputNames[n]);
        // The seeds 0xB0 and 0xB1 are used by no radio device above, so a program found in the
        // wrong place can be traced to its owner.
        d.outputs[n].sett = program(n == 0 ? OutModeStandardEventsHandle : OutModeExtControl, 0xB0u + uint32_t(n));
        records::sealSettings(d.outputs[n]);
        d.outputStatus[n] = zeroed<s_OutputStatus>();
        // One output is off and the other on, so that both states are there to be shown.
        d.outputStatus[n].OutState = n == 0 ? OUT_OFF : OUT_ON;
        d.outputStatus[n].CurrentOutputEvent = P_EVENT_TAKEON;
        d.outputStatus[n].OutFaultState = OUT_NO_FAULT;
    }
    return d;
}

// Copies the memory of a record as it is, padding and byte order included, so it suits only plain
// structures without pointers. The returned array owns its bytes and outlives the record.
template <class R>
QByteArray bytesOf(const R &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)));
}

} // namespace

// Puts a backslash before each quote and backslash, cuts the UTF-8 text to the field and returns
// the checksum of the finished field. Door "east" has 11 characters and takes 13 bytes, with its
// closing zero at index 13.
uint32_t ScriptedPanel::storedName(uint8_t (&field)[records::kNameSize], const QString &name)
{
    QString escaped;
    for (const QChar c : name) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    // The limit counts bytes after escaping, so quotes and letters outside ASCII leave room for
    // fewer characters. One byte stays free for the closing zero.
    const QByteArray utf8 = escaped.toUtf8().left(int(records::kNameSize) - 1);
    // The bytes behind the closing zero stay 0xFF, so a reader has to stop at the zero. The field
    // is passed as a reference to an array, which makes sizeof its full length and not that of a
    // pointer.
    std::memset(field, 0xFF, sizeof field);
    std::memcpy(field, utf8.constData(), std::size_t(utf8.size()));
    field[utf8.size()] = 0;
    return records::nameCrc(field);
}

const ScriptedPanel::Devices &ScriptedPanel::devices()
{
    // Built on the first call and kept until the program ends; the language makes this safe when
    // threads call it at once. Everyone shares the one constant set, so a test that wants a
    // changed device has to copy its record first.
    static const Devices held = makeDevices();
    return held;
}

// Gives the two answers that describe one device: everything about it, and its status alone. Both
// are made from the same status argument, so they agree. The record is passed in rather than
// looked up, so altered devices can be sent too.
QList<ScriptedPanel::Message> ScriptedPanel::radioDeviceMessages(quint16 slot, const s_ExtMemDataSensor &record,
                                                                 const s_SensorIntData &status)
{
    auto full = zeroed<s_FullSensorData>();
    // The length is that of the target, so the name field of the record must be at least as long.
    std::memcpy(full.name, record.name, sizeof full.name);
    full.crc32Name = record.crc32Name;
    full.data.Settings = record.sett;
    full.data.IntData = status;
    // Computed last, when name, settings and status are all in place; a later change to any of
    // them would need it computed again.
    full.crc32 = records::computedTrailingCrc(full);
    return {Message{_MenuDataReadFullSensorData, slot, bytesOf(full)},
            Message{_MenuDataReadStatusSensor, slot, bytesOf(status)}};
}

// Lists the messages for the complete set: each radio device, then the loop, then both outputs,
// with the full data of each item followed by its status. The slot, or the output number, is the
// message index; the single loop has index 0.
QList<ScriptedPanel::Message> ScriptedPanel::deviceMessages()
{
    const Devices &d = devices();
    QList<Message> messages;
    for (auto it = d.sensors.constBegin(); it != d.sensors.constEnd(); ++it)
        messages << radioDeviceMessages(it.key(), *it, d.status.value(it.key()));
    auto loop = zeroed<s_FullLoopData>();
    loop.data.Settings = d.loop.sett;
    loop.data.StatusData = d.loopStatus;
    std::memcpy(loop.name, d.loop.name, sizeof loop.name);
    loop.crc32 = records::computedTrailingCrc(loop);
    messages << Message{_MenuDataReadFullLoopData, 0, bytesOf(loop)};
    messages << Message{_MenuDataReadStatusLoop, 0, bytesOf(d.loopStatus)};
    for (quint16 n = 0; n < 2; ++n) {
        // An output needs no combined structure: its stored record, already sealed in
        // makeDevices(), is sent as it is.
        messages << Message{_MenuConfigReadOutput, n, bytesOf(d.outputs[n])};
        messages << Message{_MenuDataReadStatusOutput, n, bytesOf(d.outputStatus[n])};
    }
    return messages;
}
