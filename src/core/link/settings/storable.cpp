/*
 * Routes a settings object to the panel or into the viewed file. saveSettings() picks the way: the
 * file path uses the concrete class's toJSON() and name(), the panel path its sendToDevice(),
 * which can pass a sealed record on to sendRecordBytes(). Two helpers convert record versions to
 * and from JSON.
 */
#include "storable.h"

#include "logger.h"

#include <cmath>

Storable::Storable(Protocol *protocol) : m_protocol(protocol) {}

// The protocol pointer is copied once, here, whereas viewing mode is asked again at each save.
Storable::Storable(StorableContext &context) : m_protocol(context.protocol()), m_context(&context)
{
}

Storable::~Storable() = default;

void Storable::saveSettings()
{
    if (m_context && m_context->isViewingMode())
        writeConfigToFile();
    else
        sendToDevice();
}

bool Storable::writeConfigToFile()
{
    if (!m_context)
        return false;
    return m_context->writeSection(name(), toJSON());
}

QJsonObject Storable::addSettingsVersion(u_settVersion version)
{
    QJsonObject object;
    object.insert(QStringLiteral("compatible"), int(version.compatible));
    object.insert(QStringLiteral("critical"), int(version.critical));
    return object;
}

void Storable::takeSettingsVersion(const QJsonObject &object, u_settVersion &version)
{
    const QJsonValue listed = object.value(QStringLiteral("settingsVersion"));
    if (!listed.isObject())
        return;
    const QJsonObject parts = listed.toObject();
    // Whole numbers of the 32-bit range only (their low byte); anything else
    // reads as 0, as every file reader does.
    const auto byte = [&parts](const char *key) {
        const double d = parts.value(QLatin1String(key)).toDouble(0.0);
        // Checked before the cast, since converting a double outside the int32_t range is
        // undefined. 257 becomes 1, -1 becomes 255, and 1.5 or a missing key becomes 0.
        if (!std::isfinite(d) || std::trunc(d) != d || d < -2147483648.0 || d > 2147483647.0)
            return uint8_t(0);
        return uint8_t(int32_t(d));
    };
    version.compatible = byte("compatible");
    version.critical = byte("critical");
}

bool Storable::sendRecordBytes(e_ID_OPER operation, const unsigned short *index, const unsigned char *data,
                               int size)
{
    // Settings objects are QObjects as well; the log names the concrete class.
    if (logg)
        logg->debug(dynamic_cast<const QObject *>(this), QStringLiteral("Sending settings to device"));
    if (!m_protocol)
        return false;
    // A null pointer, not a zero value, means "no index", so index 0 can still be sent.
    if (index)
        m_protocol->sendToDevice(operation, *index, data, size);
    else
        m_protocol->sendToDevice(operation, data, size);
    return true;
}
