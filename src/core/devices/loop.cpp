/*
 * Presents the panel's own wired zone input as a Sensor, backed by one settings record and one
 * status record. The constructor fills both from the full data; later updates replace either one
 * whole and emit the matching signal. The setters for name, zone type, chime and enabling change
 * only the held record, while moveToPartition() also calls saveSettings(). toJSON() and fromJSON()
 * convert the held settings to and from the configuration file, and sendToDevice() writes the
 * record to the panel.
 */
#include "loop.h"

#include "logger.h"
#include "panelsession.h"
#include "recordfields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

void logInfo(const QObject *sender, const QString &text)
{
    // The logger pointer may be null, in which case the message is dropped.
    if (logg)
        logg->info(sender, text);
}

} // namespace

Loop::Loop(PanelSession *session, const s_FullLoopData &full, QObject *parent) : Sensor(session)
{
    setParent(parent);
    // The records are cleared before setFullData(), because that method fills only some members of
    // the settings record; the others stay zero until updateLoopData() brings a whole record.
    std::memset(&m_loopData, 0, sizeof m_loopData);
    std::memset(&m_loopStatus, 0, sizeof m_loopStatus);
    // The slot number is kept in eight bits, so maxRadioDevices() must not exceed 254 or the
    // number wraps to 0.
    m_id = uint8_t(m_session->compatProxy().maxRadioDevices() + 1);
    setFullData(full);
}

QString Loop::typeName() const
{
    return tr("Loop");
}

bool Loop::bellMode() const
{
    return s_LoopSettings::BellEnable::get(m_loopData.sett.flags) != 0;
}

void Loop::setBellMode(bool on)
{
    m_loopData.sett.flags = s_LoopSettings::BellEnable::set(m_loopData.sett.flags, on);
}

QString Loop::name() const
{
    return records::nameText(m_loopData.name);
}

QString Loop::readableName() const
{
    const QString shown = name();
    // The name goes in after the number, so a percent sign in the name is not treated as a
    // placeholder. An unnamed loop reads "126. Loop", with the type name in its translated form.
    return QStringLiteral("%1. %2").arg(listNumber).arg(shown.isEmpty() ? typeName() : shown);
}

bool Loop::setName(const QString &name)
{
    // The length counts UTF-8 bytes plus the closing zero, not characters. With a 64-byte field,
    // 31 two-byte letters (62 bytes) fit, but 32 of them (64 bytes) are refused and the old name
    // stays.
    if (name.toUtf8().size() + 1 > int(records::kNameSize))
        return false;
    m_loopData.crc32Name = records::setName(m_loopData.name, name);
    return true;
}

e_ZoneType Loop::zoneType() const
{
    return m_loopData.sett.ZoneType;
}

void Loop::setZoneType(e_ZoneType type)
{
    m_loopData.sett.ZoneType = type;
}

uint8_t Loop::partition() const
{
    // Only the low byte of the 16-bit field is the partition number here: 0x0103 reads as 3.
    return uint8_t(m_loopData.sett.Partition & 0xFF);
}

void Loop::moveToPartition(uchar partId)
{
    // Moving to the partition the loop is already in causes no write.
    if (partition() == partId)
        return;
    if (logg)
        logg->debug(this, QStringLiteral("Moving to partition: %1").arg(partId));
    // This assigns the whole field, so the high byte that partition() ignores becomes zero.
    m_loopData.sett.Partition = partId;
    saveSettings();
}

bool Loop::enabled() const
{
    return s_LoopSettings::Enable::get(m_loopData.sett.flags) != 0;
}

void Loop::enable(bool on)
{
    m_loopData.sett.flags = s_LoopSettings::Enable::set(m_loopData.sett.flags, on);
}

e_z_event Loop::mainStatus() const
{
    return m_loopStatus.MainStatus;
}

QString Loop::mainStatus_s() const
{
    return eventDescription(mainStatus());
}

QString Loop::iconText() const
{
    // The three line breaks push the state's text down to the fourth line.
    return tr("\n\n\n%1").arg(mainStatus_s());
}

bool Loop::alarm() const
{
    return m_loopStatus.WebIndicationInBits.test<u_WebIndicationInBits::Alarm>();
}

float Loop::resistance() const
{
    return m_loopStatus.Resistance;
}

QString Loop::resistance_s() const
{
    const float ohms = resistance();
    // The limits are exclusive: exactly 50000 ohms still reads "50.00 kOhm", 4700 ohms reads "4.70
    // kOhm", and exactly 1 ohm reads "0.00 kOhm".
    if (ohms > 50000.0f)
        return QStringLiteral("\u221E");
    if (ohms < 1.0f)
        return tr("0 kOhm");
    return tr("%1 kOhm").arg(double(ohms) / 1000.0, 0, 'f', 2);
}

bool Loop::setFullData(const s_FullLoopData &full)
{
    logInfo(this, QStringLiteral("Full data received"));
    logInfo(this, QStringLiteral("Status: %1").arg(int(full.data.StatusData.MainStatus)));
    m_loopData.sett = full.data.Settings;
    m_loopStatus = full.data.StatusData;
    // The version is filled in here as 1 and 1 rather than taken from the full data;
    // updateLoopData() later replaces it with the one in the received record.
    m_loopData.settingsVersion.compatible = 1;
    m_loopData.settingsVersion.critical = 1;
    // The copy takes as many bytes as the settings record's name field has, so the source field
    // must be at least that long.
    std::memcpy(m_loopData.name, full.name, sizeof m_loopData.name);
    // The name's CRC matches the name, so that an edit before the loop's
    // settings record arrives does not send a CRC of zero.
    m_loopData.crc32Name = records::nameCrc(m_loopData.name);
    emit dataUpdated();
    emit statusUpdated();
    return true;
}

bool Loop::updateLoopStatus(const s_LoopStatus &status)
{
    logInfo(this, QStringLiteral("Status received"));
    m_loopStatus = status;
    emit statusUpdated();
    return true;
}

bool Loop::updateLoopData(const s_ExtMemDataLoop &record)
{
    logInfo(this, QStringLiteral("Data received"));
    // The whole record is replaced, including the version and the name's CRC, so local edits that
    // were not sent are lost.
    m_loopData = record;
    const e_ZoneType zone = m_loopData.sett.ZoneType;
    // The chime exists only for security and entry zones.
    if (zone != SecurityZoneType && zone != EnterZoneType)
        setBellMode(false);
    emit propertyRefresh(PropertyRefresh::Bell);
    emit dataUpdated();
    return true;
}

void Loop::sendToDevice()
{
    logInfo(this, QStringLiteral("Saving loop settigns"));
    // No record is sent when savedToViewedFile() reports true.
    if (savedToViewedFile())
        return;
    // Sealed as every settings record sent: the panel refuses a loop record
    // of another version or with its end marker set.
    sendSettingsRecord(_MenuConfigWriteLoop, m_loopData);
}

QJsonValue Loop::toJSON() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), fileId);
    object.insert(QStringLiteral("Enable"), enabled() ? 1 : 0);
    object.insert(QStringLiteral("BellEnable"), bellMode() ? 1 : 0);
    object.insert(QStringLiteral("name"), name());
    object.insert(QStringLiteral("ZoneType"), int(m_loopData.sett.ZoneType));
    object.insert(QStringLiteral("Partition"), int(partition()));
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_loopData.settingsVersion));
    // The object is wrapped in an array because fromJSON() expects one for files other than V102.
    return QJsonArray{object};
}

bool Loop::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    // Both file forms are first read into these locals, so the record is changed in one place and
    // the early return below leaves it untouched.
    QString name;
    bool bell = false;
    bool enable = false;
    int partitionNumber = 0;
    int zone = 0;
    if (version == ConfigVersion::V102) {
        const QJsonObject object = value.toObject();
        name = object.value(QStringLiteral("Name")).toString();
        // This form holds real JSON booleans; a number such as 1 would read as false here.
        bell = object.value(QStringLiteral("Bell")).toBool();
        enable = object.value(QStringLiteral("Enabled")).toBool();
        partitionNumber = object.value(QStringLiteral("Partition")).toInt();
        zone = object.value(QStringLiteral("ZoneType")).toInt();
    } else {
        const QJsonArray array = value.toArray();
        if (array.isEmpty())
            return false;
        const QJsonObject object = array.first().toObject();
        name = object.value(QStringLiteral("name")).toString();
        // In this form the flags are numbers and only bit 0 counts: 1 and 3 mean on, 0 and 2 mean
        // off.
        bell = (object.value(QStringLiteral("BellEnable")).toInt() & 1) != 0;
        enable = (object.value(QStringLiteral("Enable")).toInt() & 1) != 0;
        partitionNumber = object.value(QStringLiteral("Partition")).toInt();
        zone = object.value(QStringLiteral("ZoneType")).toInt();
    }
    // This goes straight to records::setName(), so the length check of Loop::setName() and its
    // refusal do not apply to names from a file.
    m_loopData.crc32Name = records::setName(m_loopData.name, name);
    setBellMode(bell);
    // The class name is needed because the local variable enable hides the method.
    Loop::enable(enable);
    m_loopData.sett.Partition = uint16_t(partitionNumber);
    m_loopData.sett.ZoneType = e_ZoneType(uint16_t(zone));
    qDebug().noquote() << (enable ? tr("Loop is enabled") : tr("Loop is disabled"));
    return true;
}
