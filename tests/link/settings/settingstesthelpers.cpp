/*
 * Implements a settings object that counts its sends and toJSON() calls and carries one integer,
 * marker, through JSON, so a test can tell which calls reached it.
 */
#include "settingstesthelpers.h"

#include <cstring>

BeeperStorable::BeeperStorable(Protocol *protocol) : Storable(protocol)
{
    // Clears padding as well as fields, so two fresh objects hold identical bytes.
    std::memset(static_cast<void *>(&record), 0, sizeof record);
}

BeeperStorable::BeeperStorable(StorableContext &context) : Storable(context)
{
    std::memset(static_cast<void *>(&record), 0, sizeof record);
}

void BeeperStorable::sendToDevice()
{
    ++sends;
    sent = sendSettingsRecord(_MenuConfigWriteBeeper, record);
}

QJsonValue BeeperStorable::toJSON() const
{
    ++jsonCalls;
    QJsonObject o;
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(records::settingsVersion(record)));
    o.insert(QStringLiteral("marker"), marker);
    return o;
}

bool BeeperStorable::fromJSON(const QJsonValue &value, ConfigVersion)
{
    marker = value.toObject().value(QStringLiteral("marker")).toInt();
    return true;
}
