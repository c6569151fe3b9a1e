#pragma once

// What the keyfob (type 11) and the radio keyboard (type 73) share: the
// managed partitions, the output group of each button's second function and
// the refreshes that follow the panel session.

#include "familyproperties.h"

#include <functional>

namespace keyprops {

// Where a family keeps its controlled partitions (read and written by value:
// the record is packed) and a button's output group.
struct PartitionsField
{
    partitions_t (*get)(const s_ExtMemDataSensor &);
    void (*set)(s_ExtMemDataSensor &, partitions_t);
};
using OutGroupByteOf = uint8_t &(*)(s_ExtMemDataSensor &);

// Those fields of the family kept in member Family of the private settings
// (&u_RFDevPrivateSettings::Keychain or ::Keyboard).
template <auto Family>
struct KeyFields
{
    static partitions_t partitions(const s_ExtMemDataSensor &d)
    {
        return (d.sett.PrivateSettings.*Family).ControlledPartitions;
    }
    static void setPartitions(s_ExtMemDataSensor &d, partitions_t mask)
    {
        (d.sett.PrivateSettings.*Family).ControlledPartitions = mask;
    }
    static uint8_t &button1(s_ExtMemDataSensor &d)
    {
        return (d.sett.PrivateSettings.*Family).Button1SecondModeOutGroup;
    }
    static uint8_t &button2(s_ExtMemDataSensor &d)
    {
        return (d.sett.PrivateSettings.*Family).Button2SecondModeOutGroup;
    }
    static constexpr PartitionsField partitionsField() { return {partitions, setPartitions}; }
};

// One switch per partition 1 to N - 1 (bit n of the controlled partitions),
// tagged and named after the partition when the group is built; collapsed.
SensorProperty managedPartitions(SensorPropertyTree &tree, const QString &groupTag, PartitionsField partitions);

// A button's output group: entry 0 "Off" is the stored 255 (no group), entry
// n the stored n - 1. The entry shown is the stored byte + 1 (modulo 256);
// the chosen value - 1 is stored and the record sent.
SensorProperty::ReadCb outGroupRead(Sensor *s, OutGroupByteOf byte);
SensorProperty::WriteCb outGroupWrite(Sensor *s, OutGroupByteOf byte);
// The values offered: 0 to 16.
QVector<int> outGroupValues();
// The row of button 1 or 2 with the plain entries "Off", "1" ... "17" (the
// last is never offered).
SensorProperty outGroupButton(Sensor *s, int button, OutGroupByteOf byte);

// Runs `refresh` when the panel's settings (or a viewed file) are loaded and
// when a new device is reported; `names` when the output groups' names are
// known. The connections end when the tree is built again.
void followKeySession(SensorPropertyTree &tree, const std::function<void()> &refresh,
                      const std::function<void()> &names);

// A warning of a refresh that misses a row.
void warnMissingKeyRow(const Sensor &s, const QString &text);

} // namespace keyprops

namespace sensorprops {

// Fills the keyfob's user row with the panel's current users, an empty first
// entry while the keyfob has none; the row's write, access and state stay.
void setActualUsers(Sensor &sensor, SensorProperty &row);

} // namespace sensorprops
