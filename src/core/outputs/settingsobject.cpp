#include "settingsobject.h"

#include "logger.h"

#include <cmath>

namespace settingsobject {

bool viewingMode()
{
    const StorableContext *context = Storable::context();
    return context && context->isViewingMode();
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
    return object.value(key).toInt(defaultValue);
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
