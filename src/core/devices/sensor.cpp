#include "sensor.h"

#include "devicetypenames.h"
#include "firmwarelib.h"
#include "logger.h"
#include "panelsession.h"
#include "recordfields.h"

#include <QJsonObject>

namespace {

constexpr int kMaxType = RFDEV_TYPE_COUNT - 1;

void logDebug(const QObject *sender, const QString &text)
{
    if (logg)
        logg->debug(sender, text);
}

// A version word of the stored identity as the file writes it: 1 for 0.
int fileVersion(wBytesRev16_t version)
{
    return version.word16bit == 0 ? 1 : int(version.word16bit);
}

} // namespace

Sensor::Sensor(PanelSession *session, uint8_t id, const s_FullSensorData &full, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session), m_id(id)
{
    std::memset(&m_status, 0, sizeof m_status);
    std::memset(&m_data, 0, sizeof m_data);
    m_data.settingsVersion.compatible = 1;
    m_data.settingsVersion.critical = 1;
    std::memcpy(m_data.name, full.name, sizeof m_data.name);
    m_data.sett = full.data.Settings;
    m_status = full.data.IntData;
    if (m_data.sett.CoordData.bType > kMaxType)
        m_data.sett.CoordData.bType = RFDEV_TEST_DEV;
    const QString shown = name();
    logDebug(this, QStringLiteral("New device created: %1. %2").arg(m_id).arg(shown.isEmpty() ? typeName() : shown));
}

Sensor::Sensor(PanelSession *session)
    : QObject(nullptr), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
    std::memset(&m_status, 0, sizeof m_status);
    std::memset(&m_data, 0, sizeof m_data);
}

Sensor::~Sensor() = default;

int Sensor::type() const
{
    return m_data.sett.CoordData.bType;
}

QString Sensor::typeName() const
{
    const int t = type();
    if (t < 0 || t > kMaxType)
        return QStringLiteral("Invalid type");
    return DeviceTypeNames[t];
}

bool Sensor::bellMode() const
{
    return s_SensorCommonSettings::BellEnable::get(m_data.sett.Common.flags) != 0;
}

void Sensor::setBellMode(bool on)
{
    m_data.sett.Common.flags = s_SensorCommonSettings::BellEnable::set(m_data.sett.Common.flags, on);
}

QString Sensor::name() const
{
    return removeBackslashes(records::nameText(m_data.name));
}

QString Sensor::readableName() const
{
    const QString shown = name();
    return QStringLiteral("%1. %2").arg(int(m_id) + 1).arg(shown.isEmpty() ? typeName() : shown);
}

bool Sensor::setName(const QString &name)
{
    m_data.crc32Name = storeEscapedName(m_data.name, name, records::kNameSize - 1);
    return true;
}

uint32_t Sensor::storeEscapedName(uint8_t (&field)[64], const QString &name, std::size_t maxBytes)
{
    const QByteArray utf8 = setBackslashes(name).toUtf8();
    const std::size_t length = records::utf8FittingLength(utf8, std::min(maxBytes, sizeof field - 1));
    std::memset(field, 0xFF, sizeof field);
    std::memcpy(field, utf8.constData(), length);
    field[length] = 0;
    return records::nameCrc(field);
}

e_ZoneType Sensor::zoneType() const
{
    return m_data.sett.Common.ZoneType;
}

void Sensor::setZoneType(e_ZoneType type)
{
    m_data.sett.Common.ZoneType = type;
}

bool Sensor::online() const
{
    return !m_status.WebIndicationInBits.test<u_WebIndicationInBits::Lost>();
}

uint8_t Sensor::partition() const
{
    return uint8_t(m_data.sett.Common.Partition & 0xFF);
}

void Sensor::moveToPartition(uchar partId)
{
    if (partition() != partId) {
        const QString line = QStringLiteral("Sensor %2. Moving to partition: %1").arg(partId).arg(m_id);
        logDebug(this, line);
        m_data.sett.Common.Partition = partId;
        saveSettings();
    }
    if (m_session->isViewingMode())
        emit moveRequested(partId);
}

bool Sensor::enabled() const
{
    return s_SensorCommonSettings::Enable::get(m_data.sett.Common.flags) != 0;
}

void Sensor::enable(bool on)
{
    m_data.sett.Common.flags = s_SensorCommonSettings::Enable::set(m_data.sett.Common.flags, on);
}

e_z_event Sensor::mainStatus() const
{
    return m_status.MainStatus;
}

QVersionNumber Sensor::fwVersion() const
{
    if (online())
        return QVersionNumber(m_status.FirmwareVersion.bytes8.byte1, m_status.FirmwareVersion.bytes8.byte0);
    const uint16_t stored = m_data.sett.CoordData.bSWVer.word16bit;
    return QVersionNumber(stored >> 8, stored & 0xFF);
}

QVersionNumber Sensor::hwVersion() const
{
    return QVersionNumber(m_status.HardwareVersion.bytes8.byte1, m_status.HardwareVersion.bytes8.byte0);
}

QString Sensor::fwVersionString() const
{
    if (online() && m_status.FirmwareVersion.UI16 != 0)
        return Firmware::versionToString(m_status.FirmwareVersion.bytes8.byte1, m_status.FirmwareVersion.bytes8.byte0);
    const uint16_t stored = m_data.sett.CoordData.bSWVer.word16bit;
    return Firmware::versionToString(uint8_t(stored >> 8), uint8_t(stored & 0xFF));
}

QString Sensor::hwVersionString() const
{
    if (m_status.HardwareVersion.UI16 != 0)
        return Firmware::versionToString(m_status.HardwareVersion.bytes8.byte1, m_status.HardwareVersion.bytes8.byte0);
    const uint16_t stored = m_data.sett.CoordData.bHWVer.word16bit;
    return Firmware::versionToString(uint8_t(stored >> 8), uint8_t(stored & 0xFF));
}

uint8_t Sensor::energySaveMode() const
{
    const uint8_t *bytes = m_data.sett.PrivateSettings.not_use_me;
    switch (type()) {
    case RFDEV_VAROK:
    case RFDEV_TYPE_17:
    case RFDEV_PRANTO:
    case RFDEV_VAROK_ISP02:
    case RFDEV_TYPE_33:
    case RFDEV_FESKEL_ISP01:
    case RFDEV_TYPE_52:
        return bytes[0];
    case RFDEV_ROLVEK:
    case RFDEV_ROLVEK_ISP01:
        return uint8_t(records::Flag<3>::get(bytes[0]));
    case RFDEV_LUMOX:
    case RFDEV_LUMOX_SH:
        return uint8_t(records::Flag<0>::get(bytes[5]));
    default:
        return 255;
    }
}

void Sensor::sendToDevice()
{
    logDebug(this, QStringLiteral("Writing settings id: %1").arg(m_id));
    sendSettingsRecord(_MenuConfigWriteSensor, m_id, m_data);
}

QJsonValue Sensor::toJSON() const
{
    const s_CoordData &coord = m_data.sett.CoordData;
    const s_SensorCommonSettings &common = m_data.sett.Common;
    QJsonObject object;
    u_settVersion version;
    version.compatible = 1;
    version.critical = 1;
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(version));
    object.insert(QStringLiteral("id"), int(m_id));
    object.insert(QStringLiteral("name"), name());
    object.insert(QStringLiteral("used"), type() != 0 ? 1 : 0);
    object.insert(QStringLiteral("HardwareVersion"), fileVersion(coord.bHWVer));
    object.insert(QStringLiteral("FirmwareVersion"), fileVersion(coord.bSWVer));
    object.insert(QStringLiteral("Partition"), int(common.Partition));
    object.insert(QStringLiteral("ZoneType"), int(common.ZoneType));
    object.insert(QStringLiteral("LedMode"), int(common.LedMode));
    object.insert(QStringLiteral("BellEnable"), int(s_SensorCommonSettings::BellEnable::get(common.flags)));
    object.insert(QStringLiteral("Enable"), int(s_SensorCommonSettings::Enable::get(common.flags)));
    object.insert(QStringLiteral("dwSerial"), double(coord.dwSerial));
    object.insert(QStringLiteral("bType"), int(coord.bType));
    object.insert(QStringLiteral("networkDeviceType"), int(coord.networkDeviceType));
    return object;
}

bool Sensor::fromJSON(const QJsonValue &, ConfigVersion)
{
    return true;
}

void Sensor::updateStatus(const s_SensorIntData &status)
{
    m_status = status;
    logDebug(this, QStringLiteral("Status updated id: %1").arg(m_id));
    emit statusUpdated();
}

void Sensor::updateData(const s_ExtMemDataSensor &record)
{
    m_data = record;
    emit dataUpdated();
    logDebug(this, QStringLiteral("Data updated id: %1").arg(m_id));
}

void Sensor::setTactic(const s_EventsOutMode &tactic)
{
    emit tacticUpdated(tactic);
}

QString Sensor::setBackslashes(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size() * 2);
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

QString Sensor::removeBackslashes(const QString &text)
{
    QString plain;
    plain.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()
            && (text.at(i + 1) == QLatin1Char('"') || text.at(i + 1) == QLatin1Char('\\'))) {
            plain.append(text.at(i + 1));
            ++i;
            continue;
        }
        plain.append(c);
    }
    return plain;
}
