/*
 * Keeps one key as a fixed-size record and converts it between the panel's form and a
 * configuration object. Records from the panel enter through setSettings, which corrects the
 * partition mask and the access law before it signals the update. File values enter through
 * fromJSON, which uses the plain setters and emits nothing. Changes stay in memory until
 * sendToDevice prepares the record and hands a copy to writeSettings.
 */
#include "ibuttonsettings.h"

#include "jsonread.h"
#include "logger.h"
#include "panelsession.h"

#include <QJsonObject>

#include <algorithm>
#include <cctype>

namespace {

// Characters of a key identifier.
constexpr int kHexIdLength = 12;

} // namespace

// The partition count is read once, here; setSettings keeps using this number for the lifetime of
// the key.
IButtonSettings::IButtonSettings(PanelSession *session, uint8_t id, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_id(id),
      m_partition_sz(session->compatProxy().maxPartitions())
{
    std::memset(&m_settings, 0, sizeof m_settings);
    m_settings.settingsVersion.compatible = 1;
    m_settings.settingsVersion.critical = 1;
}

QString IButtonSettings::hexId() const
{
    // An identifier of 12 characters fills its space without a terminating zero, so the length
    // search is given that limit.
    const auto *text = reinterpret_cast<const char *>(m_settings.id_hex_ascii);
    return QString::fromLatin1(text, int(records::textLength(text, kHexIdLength)));
}

void IButtonSettings::setHexId(const QString &hex)
{
    const QByteArray latin1 = hex.toLatin1().left(kHexIdLength);
    // Cleared first, or a shorter identifier would keep the old tail: "ABC" written over "123456"
    // would read "ABC456".
    std::memset(m_settings.id_hex_ascii, 0, kHexIdLength);
    std::memcpy(m_settings.id_hex_ascii, latin1.constData(), latin1.size());
}

QString IButtonSettings::accessibleName(int column) const
{
    return column >= 0 && column < m_accessibleNameList.size() ? m_accessibleNameList.at(column)
                                                               : QStringLiteral("item");
}

// Names are found by position, so they must be appended in column order, starting with column 0.
void IButtonSettings::appendAccessibleName(const QString &name)
{
    m_accessibleNameList.append(name);
}

bool IButtonSettings::isValidHexId(const QString &hex)
{
    if (hex.isEmpty() || hex.size() > kHexIdLength)
        return false;
    bool nonZero = false;
    for (const QChar c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c.toLatin1())) || c.unicode() > 0x7f)
            return false;
        // "000A" passes, "0000" does not.
        nonZero = nonZero || c != QLatin1Char('0');
    }
    return nonZero;
}

// With 8 partitions the allowed bits are 255 without bit 0, that is 0xFE: 0x06 passes, 0x01 and
// 0x100 fail, and an empty mask passes. The shift is done in 64 bits because a count of 32 would
// overflow a 32-bit one.
bool IButtonSettings::isValidPartitionMask(uint32_t mask, unsigned maxPartitions)
{
    // Bit 0 (the executive devices) is never a key's partition.
    const uint64_t allowed = ((uint64_t(1) << std::min(maxPartitions, 32u)) - 1) & ~uint64_t(1);
    return (uint64_t(mask) & ~allowed) == 0;
}

bool IButtonSettings::isValidAccessLaw(unsigned law)
{
    return law >= KeyLawNotSet && law <= KeyLawCOP;
}

QString IButtonSettings::name() const
{
    return QStringLiteral("iButton");
}

void IButtonSettings::setSettings(const s_ExtMemDataIButton &record)
{
    if (logg)
        logg->trace(this, QStringLiteral("Settings updated. id: %1").arg(m_id));
    m_settings = record;
    // A mask from the panel is dropped only when it lies beyond every
    // partition bit the panel has; what an edit may set is checked apart
    // (isValidPartitionMask).
    if (uint64_t(m_settings.sett.control_p_mask) > (uint64_t(1) << std::min(m_partition_sz, 32u))) {
        if (logg)
            logg->error(this, QStringLiteral("Partitions set incorrectly. Dropping to no partitions"));
        m_settings.sett.control_p_mask = 0;
    }
    if (!isValidAccessLaw(m_settings.sett.AccessLaw)) {
        if (logg)
            logg->error(this, QStringLiteral("Access law set incorrectly. Dropping to KeyLawNotSet"));
        m_settings.sett.AccessLaw = KeyLawNotSet;
    }
    // Emitted after both corrections, so a listener that reads the key gets the corrected values.
    emit settingsUpdated(m_id);
}

void IButtonSettings::sendToDevice()
{
    if (logg)
        logg->debug(this, QStringLiteral("Sending settings to device. id: %1").arg(m_id));
    // Must precede the signal, which carries the record by value: later changes would not reach
    // the receiver.
    records::prepareToSend(m_settings);
    emit writeSettings(m_id, m_settings);
}

QJsonValue IButtonSettings::toJSON() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), int(m_id));
    object.insert(QStringLiteral("id_hex"), hexId());
    object.insert(QStringLiteral("AccessLaw"), int(m_settings.sett.AccessLaw));
    // A mask with bit 31 set does not fit a signed int; a double holds 32-bit numbers exactly.
    object.insert(QStringLiteral("control_p_mask"), double(m_settings.sett.control_p_mask));
    object.insert(QStringLiteral("UserID"), int(m_settings.sett.UserID));
    object.insert(QStringLiteral("used"), 1);
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return object;
}

bool IButtonSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    // For other versions the key stays unchanged and the call still reports success.
    if (version != ConfigVersion::V200 && version != ConfigVersion::V102)
        return true;
    const bool v102 = version == ConfigVersion::V102;
    const QJsonObject o = value.toObject();
    setHexId(jsonRead::text(o, v102 ? "Id" : "id_hex").toUpper());
    setPartitions(jsonRead::mask32(o, v102 ? "Partitions" : "control_p_mask"));
    setPermissions(e_KeyAccessLaw(uint16_t(jsonRead::integer(o, v102 ? "Permissions" : "AccessLaw"))));
    setUserId(uint8_t(jsonRead::integer(o, v102 ? "UserId" : "UserID")));
    return true;
}
