#pragma once

// What the settings objects of the panel's records share: taking a record
// from the panel, the room left in a name field, and reading the values of a
// configuration file section.

#include "storable.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace settingsobject {

// Room left in a 63-byte name field: 63 - UTF-8 bytes, 1 for exactly 63,
// 0 when the name does not fit.
int nameRoom(const QString &name);

// Writes "Settings updated" to the program log with `owner` as sender and
// copies every byte of `from` into `to`.
void logUpdated(const QObject *owner);
template <class R>
void takeRecord(const QObject *owner, R &to, const R &from)
{
    static_assert(std::is_trivially_copyable_v<R>);
    logUpdated(owner);
    std::memcpy(static_cast<void *>(&to), static_cast<const void *>(&from), sizeof(R));
}

// A record holding only zero bytes, or zero bytes and the version 1/1.
template <class R>
R zeroRecord()
{
    static_assert(std::is_trivially_copyable_v<R>);
    R record;
    std::memset(static_cast<void *>(&record), 0, sizeof(R));
    return record;
}
template <class R>
R zeroRecordVersion11()
{
    R record = zeroRecord<R>();
    record.settingsVersion.compatible = 1;
    record.settingsVersion.critical = 1;
    return record;
}

// Logs a debug line with `owner` as sender, when there is a program log.
void debugLog(const QObject *owner, const QString &text);
void warningLog(const QObject *owner, const QString &text);

// Values of a section member. A missing member or one of another JSON type
// reads as the default.
// An integer member: a JSON number holding a whole number (QJsonValue::toInt).
int jsonInt(const QJsonObject &object, const QString &key, int defaultValue = 0);
// A number cut towards zero to a whole number; numbers beyond the range of a
// 64-bit integer (and NaN) read as 0.
qint64 jsonTruncated(const QJsonObject &object, const QString &key);
// A JSON boolean (QJsonValue::toBool).
bool jsonBool(const QJsonObject &object, const QString &key);
// A JSON string (QJsonValue::toString).
QString jsonString(const QJsonObject &object, const QString &key);

// 0 or 1, the way flags are written to configuration files.
inline int flag01(bool on)
{
    return on ? 1 : 0;
}

} // namespace settingsobject
