#include "settingsobject.h"

#include "logger.h"

#include <cmath>

namespace settingsobject {

int nameRoom(const QString &name)
{
    // The longest name a 64-byte name field holds (its last byte stays zero).
    constexpr int nameFieldBytes = 63;
    const int bytes = name.toUtf8().size();
    if (bytes == nameFieldBytes)
        return 1;
    if (bytes > nameFieldBytes)
        return 0;
    return nameFieldBytes - bytes;
}

void logUpdated(const QObject *owner)
{
    debugLog(owner, QStringLiteral("Settings updated"));
}

void debugLog(const QObject *owner, const QString &text)
{
    if (logg)
        logg->debug(owner, text);
}

void warningLog(const QObject *owner, const QString &text)
{
    if (logg)
        logg->warning(owner, text);
}

int jsonInt(const QJsonObject &object, const QString &key, int defaultValue)
{
    // Range-checked here: converting a double outside int's range is
    // undefined, and a file may hold any number.
    const QJsonValue value = object.value(key);
    if (!value.isDouble())
        return defaultValue;
    const double d = value.toDouble();
    if (!(d >= -2147483648.0 && d <= 2147483647.0) || std::trunc(d) != d)
        return defaultValue;
    return int(d);
}

qint64 jsonTruncated(const QJsonObject &object, const QString &key)
{
    const double value = object.value(key).toDouble(0);
    // 2^63 is exact as a double; anything at or beyond it (and NaN) has no
    // 64-bit integer.
    constexpr double limit = 9223372036854775808.0;
    if (!(value > -limit && value < limit))
        return 0;
    return qint64(std::trunc(value));
}

bool jsonBool(const QJsonObject &object, const QString &key)
{
    return object.value(key).toBool(false);
}

QString jsonString(const QJsonObject &object, const QString &key)
{
    return object.value(key).toString();
}

} // namespace settingsobject
