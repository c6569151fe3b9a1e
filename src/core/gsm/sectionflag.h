#pragma once

#include "settingsobject.h"

#include <QJsonObject>
#include <QString>

namespace gsmsection {

// A flag of a configuration file section of the current generation: set by
// the JSON value true or by a number other than 0; false, 0, any other value
// or a missing key clear it.
inline bool flag(const QJsonObject &o, const QString &key)
{
    const QJsonValue v = o.value(key);
    if (v.isBool())
        return v.toBool();
    return settingsobject::jsonInt(o, key) != 0;
}

} // namespace gsmsection
