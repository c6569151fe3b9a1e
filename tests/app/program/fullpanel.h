#pragma once

#include "scriptedpanel.h"

// Everything a panel of the GSM edition filled to its limits sends for a
// read-all: its single settings records (sounder, LEDs, object, device, radio
// channel, wired loop, GSM, key reader, Ethernet, debug), 17 named
// partitions, 100 radio devices spread over them (of every family in turn,
// each with its private settings, full record and live status), the wired
// loop's full record and status, 2 outputs with their status, 16 output
// groups, 64 users with names and logins, 64 keys with owners and 10 delivery
// directions.
namespace fullPanel {

constexpr int partitions = 17;
constexpr int radioDevices = 100;
constexpr int loops = 1;
constexpr int outputs = 2;
constexpr int outputGroups = 16;
constexpr int users = 64;
constexpr int keys = 64;
constexpr int directions = 10;

QList<ScriptedPanel::Message> settings();

// The partition of radio device `id`: 1 to 16 in turn (partition 0 holds the
// outputs); the loop is in the scripted panel's loop's partition.
int devicePartition(int id);
int loopPartition();

} // namespace fullPanel
