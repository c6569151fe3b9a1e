#pragma once

// The reading rules of every configuration file reader of the device,
// partition and user models: a reader never rejects a value, a wrong type or
// a missing key reads as zero.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace jsonRead {

// A JSON number with an integral value in the signed 32-bit range gives that
// value; anything else (missing, null, string, boolean, fraction, out of
// range) gives 0.
int integer(const QJsonValue &value);
inline int integer(const QJsonObject &object, const char *key)
{
    return integer(object.value(QLatin1String(key)));
}
// Bit 0 of integer().
inline bool flag(const QJsonObject &object, const char *key)
{
    return (integer(object, key) & 1) != 0;
}
// JSON true gives true, anything else false.
inline bool boolean(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toBool(false);
}
// A JSON number as a double; anything else 0.
inline double number(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toDouble(0.0);
}
inline QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// A double truncated toward zero to an unsigned 32-bit number (low 32 bits of
// the 64-bit integer); NaN and values beyond the 64-bit range give 0.
uint32_t low32(double value);

// A 32-bit mask, written as an unsigned or a signed number: its low 32 bits.
inline uint32_t mask32(const QJsonObject &object, const char *key)
{
    return low32(number(object, key));
}

} // namespace jsonRead
