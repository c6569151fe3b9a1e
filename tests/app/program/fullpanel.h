#pragma once

#include "scriptedpanel.h"

// Everything a panel of the GSM edition filled to its limits sends for a
// read-all: its single settings records (sounder, LEDs, object, device and
// clock, radio channel, wired loop, GSM, key reader, Ethernet, debug), each
// with typical values in its fields, 17 named partitions, 100 radio devices
// spread over them (of every family in turn, each with its private settings,
// full record and live status), the wired loop's settings, full record and
// status, 2 outputs with their status, 16 named output groups with
// schedules, 64 users with names, logins, phones and rights, 64 keys with
// owners and 10 delivery directions using every channel type.
//
// Two panels of the edition hold different content: `variant` 0 and 1 give
// every name and value another form (and the devices other serial numbers
// and partitions), so that a configuration taken from one and written into
// the other shows what arrived.
namespace fullPanel {

constexpr int partitions = 17;
constexpr int radioDevices = 100;
constexpr int loops = 1;
constexpr int outputs = 2;
constexpr int outputGroups = 16;
constexpr int users = 64;
constexpr int keys = 64;
constexpr int directions = 10;

QList<ScriptedPanel::Message> settings(int variant = 0);

// The partition of radio device `id`: 1 to 16 (partition 0 holds the
// outputs); the loop is in the scripted panel's loop's partition.
int devicePartition(int id, int variant = 0);
int loopPartition();

} // namespace fullPanel
