#pragma once

// The configuration file form of a radio device's private settings: the
// "sensor" object of a device object. One table of keys per device family is
// both written and read, so that a file keeps every setting it carries.
//
// Reading follows the rules of every configuration file reader (jsonread.h):
// a missing or mistyped key reads as zero (or the family's stated default)
// and a value wider than its field keeps its low bits. 64-bit values are
// written as decimal text, since a JSON number is a double; they are read
// from text and from numbers, so that older files still open.

#include "sensorprivaterecords.h"

#include <QJsonObject>
#include <QJsonValue>
#include <cstdint>
#include <functional>

namespace privateSettingsJson {

// What the writer needs beyond the record.
struct WriteContext
{
    // The device's firmware is older than 1.31: the heat detector then writes
    // the defaults of its fire class and temperature, whatever it holds.
    bool hektoBefore131 = false;
    // The reference value written as "IntTempRef" for an output program; the
    // program's own set point when empty.
    std::function<int(const s_OutputModeSett &program)> reference;
};

// The "sensor" object of a device of type `type`; an empty object for the
// types without private settings in files.
QJsonObject toObject(int type, const u_RFDevPrivateSettings &settings, const WriteContext &context = {});

// Fills the fields of the type's family from `object`; every other byte of
// `settings` keeps its value. Types without private settings in files change
// nothing.
void apply(int type, u_RFDevPrivateSettings &settings, const QJsonObject &object);

// Whether the type's family has keys in files.
bool hasKeys(int type);

// A 64-bit value as its decimal text.
QJsonValue u64Value(uint64_t value);
// Decimal text, or a JSON number: an integral number exactly; a double
// truncated toward zero, where values from 2^63 on keep bit 63 (the form
// older files hold). Anything else reads as 0.
uint64_t u64(const QJsonValue &value);

} // namespace privateSettingsJson
