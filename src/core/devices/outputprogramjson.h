#pragma once

// The configuration file form of an output control program (s_OutputModeSett),
// shared by the local outputs, the output programs of radio devices and the
// partition model's readers.

#include "outputrecords.h"

#include <QJsonObject>

namespace outputProgramJson {

// The keys of one program in 2.00 files: "Mode", the six masks, the standard
// events, the regulation block (its set point as "IntTempRef") and the
// external control block. Masks and 32-bit words are written as signed
// 32-bit numbers.
QJsonObject toObject(const s_OutputModeSett &program);

// Generation of the key names.
enum class Keys
{
    V200, // the names toObject() writes
    V102, // "OutMask..." masks, "Ref", "Enable" and "Disable"; no "tactic"
};

// Stores every field that has a key from `object` into `program` by the
// reading rules (a missing key clears its field); fields without a key keep
// their values.
void apply(s_OutputModeSett &program, const QJsonObject &object, Keys keys = Keys::V200);

// A zero-filled program with the keys of `object` applied.
s_OutputModeSett fromObject(const QJsonObject &object, Keys keys = Keys::V200);

} // namespace outputProgramJson
