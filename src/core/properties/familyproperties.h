#pragma once

#include "sensorproperty.h"
#include "sensorpropertytree.h"

#include <QCoreApplication>

// The groups of the device property tree and their refreshes, one source file
// per device family. A builder returns one group whose callbacks capture the
// device (tree.sensor()); the tree assembly (sensorpropertytree.cpp) calls the
// builders of a device's type in order. A refresh changes the tree in place
// (tree.root()) after the device took a new live status or settings record.
//
// Texts are translated in the context of the device (Sensor::tr).
namespace sensorprops {

using Range = SensorProperty::Range;

// --- Shared by every family (generalproperties.cpp) ---
SensorProperty buildGeneralGroup(SensorPropertyTree &tree);
SensorProperty buildMainGroup(SensorPropertyTree &tree);
// "0.KestrinGSMR" or the readable name of the repeater the device is routed
// through.
QString searchParentSensor(const Sensor &sensor);
// The bell row follows the zone type of a new settings record: without a
// write while the zone type is neither security nor entry (and the held bell
// bit cleared, nothing sent).
void updateBellProperty(SensorPropertyTree &tree);
// Whether the device type has the bell row.
bool hasBellProperty(int type);
// The zone type texts by e_ZoneType (0 to 6).
QStringList zoneTypeNames();
// Passes a highlight to the device's colour flags and returns it.
QColor reported(Sensor &sensor, const QColor &color);
// The position of `value` in `values` (Sensor::returnEnumPropIndex).
int positionOf(const QVector<int> &values, int value);
// A command that opens the device's settings dialog (outside viewing mode).
SensorProperty::WriteCb openDeviceSettings(Sensor &sensor);

// --- Power groups (powerproperties.cpp; the valve controller's with its family) ---
SensorProperty buildPowerProperties(SensorPropertyTree &tree);
SensorProperty buildTrevikPowerProperties(SensorPropertyTree &tree);
SensorProperty buildTiskaPowerProperties(SensorPropertyTree &tree);
SensorProperty buildTiska220PowerProperties(SensorPropertyTree &tree);
SensorProperty buildJuvroPowerProperties(SensorPropertyTree &tree);
SensorProperty buildWemba_24_220PowerProperties(SensorPropertyTree &tree);
// The relay module's "main_power_stat" and "reserve_power_state" rows follow
// its main power supply (battery or external): reads, texts and colour.
void bindTiskaPowerRows(Sensor &sensor, SensorProperty &mainState, SensorProperty &reserve);

// --- Relay modules and two-output devices (relayproperties.cpp) ---
SensorProperty buildTiskaOut(SensorPropertyTree &tree, bool tiska220);
SensorProperty buildTiska220Out(SensorPropertyTree &tree);
SensorProperty buildOrrinOut(SensorPropertyTree &tree);
SensorProperty buildTiska_kc(SensorPropertyTree &tree);
void updateTiska_properties(SensorPropertyTree &tree);
// The relay module's partition follows its input mode: a real partition
// (1 unless one is set) for the controlled line, partition 0 otherwise
// (relaypartitionproperties.cpp).
void initMoveKcTiska(Sensor &sensor);

// --- Radio socket (socketproperties.cpp) ---
SensorProperty buildPlintaSettings(SensorPropertyTree &tree);

// --- Motion detectors (motionproperties.cpp) ---
SensorProperty buildLumoxSensorProperties(SensorPropertyTree &tree);
void updateLumoxProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record);
SensorProperty buildVarokSensorProperties(SensorPropertyTree &tree);
void updateVarokProperties(SensorPropertyTree &tree);

// --- Heat detector (heatproperties.cpp) ---
SensorProperty buildHektoSensorProperties(SensorPropertyTree &tree);
void updateHektoProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record);
// The case-open check row alone (also the smoke detector's refresh).
void updateHektoProperties(SensorPropertyTree &tree);

// --- Contact detector (contactproperties.cpp) ---
SensorProperty buildKalvoSensorProperties(SensorPropertyTree &tree);
void updateKalvo_properties(SensorPropertyTree &tree);

// --- Smoke detector and manual call point (smokeproperties.cpp) ---
SensorProperty buildSmerkaSensorProperties(SensorPropertyTree &tree);
SensorProperty buildManuvoSensorProperties(SensorPropertyTree &tree);
void update_Smerka_Properties(SensorPropertyTree &tree);

// --- Valve controller (valveproperties.cpp) ---
SensorProperty buildBrovaCountersSettings(SensorPropertyTree &tree);
SensorProperty buildBrovaTapsSettings(SensorPropertyTree &tree);
SensorProperty buildBrovaSensorsSettings(SensorPropertyTree &tree);
SensorProperty buildBrovaPowerSettings(SensorPropertyTree &tree);
void updateBrovaProperties(SensorPropertyTree &tree);

// --- Glass-break detector (glassbreakproperties.cpp) ---
SensorProperty buildFeskel_isp1_Settings(SensorPropertyTree &tree);
void updateFeskel_isp1_properties(SensorPropertyTree &tree);

// --- Meter expanders (meterexpanderproperties.cpp) ---
SensorProperty buildTemvoSettings(SensorPropertyTree &tree);
SensorProperty buildTemvoGroup1Settings(SensorPropertyTree &tree);
SensorProperty buildTemvoGroup2Settings(SensorPropertyTree &tree);
SensorProperty buildTemvoGroup3Settings(SensorPropertyTree &tree);
SensorProperty buildTemvo1Settings(SensorPropertyTree &tree);
SensorProperty buildTemvo1Isp1Settings(SensorPropertyTree &tree);
void updateTemvoProperties(SensorPropertyTree &tree);

// --- Climate meters (climateproperties.cpp) ---
SensorProperty buildRuvanTemperatureProperties(SensorPropertyTree &tree);
SensorProperty buildRuvanHumidityProperties(SensorPropertyTree &tree);
SensorProperty buildRuvanCOProperties(SensorPropertyTree &tree);
SensorProperty buildRuvanTemperatureSettings(SensorPropertyTree &tree);
SensorProperty buildRuvanHumiditySettings(SensorPropertyTree &tree);
SensorProperty buildRuvanCOSettings(SensorPropertyTree &tree);
void updateRuvanTemperatureProperties(SensorPropertyTree &tree);
void updateRuvanHumidityProperties(SensorPropertyTree &tree);
void updateRuvanCOProperties(SensorPropertyTree &tree);

// --- Keyfob and keyboard (keyfobproperties.cpp, keyboardproperties.cpp) ---
SensorProperty buildKeychainPartitionSettings(SensorPropertyTree &tree);
SensorProperty buildKeychainSettings(SensorPropertyTree &tree);
void updateKeychainProperties(SensorPropertyTree &tree);
void updateKeychainProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record);
SensorProperty buildKeyboardPartitionSettings(SensorPropertyTree &tree);
SensorProperty buildKeyboardSettings(SensorPropertyTree &tree);

// --- Tilt/shift detectors (shiftproperties.cpp) ---
SensorProperty buildShiftAccelerometerSettings(SensorPropertyTree &tree);
SensorProperty buildShiftIsp1AccelerometerSettings(SensorPropertyTree &tree);
SensorProperty buildShiftGerconSettings(SensorPropertyTree &tree);
void updateShiftAccelerometerProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record);
void updateShiftIsp1AccelerometerProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record);

// --- Siren and display boards (sirenboardproperties.cpp) ---
// The fault of an output's live status: "No fault" to "Fault open circuit"
// for 1 to 5, empty for any other value.
QString outputFaultText(unsigned fault);
SensorProperty buildSirenSettings(SensorPropertyTree &tree);
SensorProperty buildWembaSettings(SensorPropertyTree &tree);
SensorProperty buildWemba_24_220Settings(SensorPropertyTree &tree);

// --- Flame detector (flameproperties.cpp) ---
SensorProperty buildFlarexSettings(SensorPropertyTree &tree);

// --- Button and leak sensors (buttonleakproperties.cpp) ---
SensorProperty buildNuskaSettings(SensorPropertyTree &tree);
SensorProperty buildFoltoSettings(SensorPropertyTree &tree);

// --- The wired loop and the local outputs (loopproperties.cpp) ---
void buildLoopProperties(SensorPropertyTree &tree);
void buildLocalOutProperties(SensorPropertyTree &tree);

} // namespace sensorprops
