/*
 * Holds one partition: its settings record, its live status and the sensors in it. update() and
 * updateStatus() replace the two records whole; the setters edit the settings record in memory,
 * and sendToDevice passes it to the panel later. Partitions that are not configurable have fixed
 * names, and an unnamed configurable one can get its default name from a delayed timer. A real
 * partition also tells a sensor that it has moved, a virtual one merely lists it. For the shown
 * state, fire comes before security.
 */
#include "partition.h"

#include "devicepartitions.h"
#include "eventtexts.h"
#include "logger.h"
#include "panelsession.h"
#include "recordfields.h"
#include "timersource.h"

#include <QJsonObject>

namespace {

// Longest stored partition name in bytes; a zero byte follows it.
constexpr std::size_t kNameBytes = 62;

// States that stand for no fire state.
bool isNoFireState(e_p_event state)
{
    return state == P_EVENT_NONE || state == P_EVENT_NOT_USED || state == P_EVENT_TAKEOFF
           || state == P_EVENT_FIRE_NONE;
}

} // namespace

Partition::Partition(PanelSession *session, unsigned id, IsConfigurable configurable, Type type, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_id(id), m_isConfigurable(configurable), m_type(type),
      m_timers(TimerSource::system())
{
    std::memset(&m_data, 0, sizeof m_data);
    std::memset(&m_status, 0, sizeof m_status);
    m_data.settingsVersion.compatible = 1;
    m_data.settingsVersion.critical = 1;
}

Partition::~Partition() = default;

unsigned Partition::maxPartitions() const
{
    return m_session->compatProxy().maxPartitions();
}

void Partition::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
    // Deleting the old source's timer also drops a default name still waiting to be written.
    delete m_defaultNameTimer;
}

void Partition::update(const s_ExtMemDataPartition &record)
{
    m_data = record;
    if (m_data.name[0] == 0 && defaultNameIsWritten()) {
        // An unnamed partition gets its default name and number in the panel,
        // partition by partition a little later.
        if (!m_defaultNameTimer) {
            m_defaultNameTimer = m_timers->createTimer(this);
            m_defaultNameTimer->setSingleShot(true);
            connect(m_defaultNameTimer, &SourceTimer::timeout, this, &Partition::applyDefaultName);
        }
        // The delay grows with the id, 1300 for partition 3 and 1400 for 4, so that the default
        // names are not all written at once.
        m_defaultNameTimer->start(int(m_id) * 100 + 1000);
    } else if (m_defaultNameTimer) {
        // A record that arrives with a name, or once writing is no longer allowed, cancels the
        // pending default.
        m_defaultNameTimer->stop();
    }
    emit updated();
}

bool Partition::defaultNameIsWritten() const
{
    // The executive partition takes no name (the panel refuses its record),
    // a viewed file shows the default name without being rewritten (it is
    // written on the user's edits only), and a user who may not change the
    // panel's settings writes nothing.
    return m_isConfigurable == Yes && !m_session->isViewingMode() && m_session->writeAccess();
}

void Partition::applyDefaultName()
{
    // A name given in the meantime stays.
    if (m_data.name[0] != 0 || !defaultNameIsWritten())
        return;
    setName(defaultName(m_id));
    setNumber(m_id);
    saveSettings();
}

void Partition::updateStatus(const s_PartitionStatus &status)
{
    m_status = status;
    emit statusUpdated();
}

QString Partition::defaultName(unsigned id)
{
    // At least two digits, padded with zero: 7 gives 07 and 12 stays 12.
    return tr("Partition # %1").arg(id, 2, 10, QLatin1Char('0'));
}

QString Partition::name() const
{
    if (m_isConfigurable == No) {
        if (m_type == Real)
            return tr("Executive devices");
        return m_id == maxPartitions() ? tr("All Devices") : tr("Vantor devices");
    }
    QString text = records::nameText(m_data.name);
    if (text.isEmpty())
        return defaultName(m_id);
    // Compared while the text is still escaped; removing the backslashes first would change the
    // length.
    if (text.size() == int(records::kNameSize))
        text.chop(1);
    return Sensor::removeBackslashes(text);
}

bool Partition::setName(const QString &name)
{
    if (m_isConfigurable == No)
        return false;
    // Stores the escaped form, which name() undoes, and renews the name checksum with it. Nothing
    // is sent until the caller saves.
    m_data.crc32Name = Sensor::storeEscapedName(m_data.name, name, kNameBytes);
    return true;
}

bool Partition::autoTakeFromNotTake() const
{
    return s_PartitionSett::AutoTakeFromNotTakeEn::get(m_data.sett.flags) != 0;
}

void Partition::setAutoTakeFromNotTake(bool autoTake)
{
    // The three switches share one flags word, so set() starts from its current value and the
    // result is stored back.
    m_data.sett.flags = s_PartitionSett::AutoTakeFromNotTakeEn::set(m_data.sett.flags, autoTake);
}

bool Partition::autoTakeFromAlarm() const
{
    return s_PartitionSett::AutoTakeFromAlarmEn::get(m_data.sett.flags) != 0;
}

void Partition::setAutoTakeFromAlarm(bool autoTake)
{
    m_data.sett.flags = s_PartitionSett::AutoTakeFromAlarmEn::set(m_data.sett.flags, autoTake);
}

bool Partition::takeDelayEnabled() const
{
    return s_PartitionSett::TakeDelayEn::get(m_data.sett.flags) != 0;
}

void Partition::setTakeDelayEnabled(bool enabled)
{
    m_data.sett.flags = s_PartitionSett::TakeDelayEn::set(m_data.sett.flags, enabled);
}

uint32_t Partition::parentPartitions() const
{
    const uint32_t mask = m_data.sett.ControlPartitions;
    // All or nothing: a mask that fails the range test reads as 0, so no partial set of parents is
    // reported. The record itself keeps the mask.
    return records::partitionMaskInRange(mask, maxPartitions()) ? mask : 0;
}

void Partition::setParentPartitions(uint32_t partitions)
{
    m_data.sett.ControlPartitions = partitions;
}

unsigned Partition::number() const
{
    return records::partitionNumber(m_data.sett);
}

void Partition::setNumber(unsigned number)
{
    // Only 16 bits are kept, so numbers must not exceed 65535; 65537 would be stored as 1.
    m_data.sett.PartExtNumber = uint16_t(number);
}

bool Partition::configAllowed() const
{
    // Virtual partitions are allowed whatever the status record says. A real one is refused until
    // a status with ConfigAllowed arrives, since m_status starts as zero.
    return m_type == Virtual || m_status.ConfigAllowed != 0;
}

e_p_event Partition::status() const
{
    return isNoFireState(m_status.FireAlarmState) ? m_status.SecurityState : m_status.FireAlarmState;
}

QString Partition::stateText(e_p_event state)
{
    if (state == P_EVENT_NONE)
        return QString();
    const QString text = descriptions::pEventText(state);
    // Tests for null, not for empty: a known event whose text is empty is returned as it is.
    return text.isNull() ? tr("Unknown partition event: %1").arg(int(state)) : text;
}

QString Partition::status_s() const
{
    if (!isNoFireState(m_status.FireAlarmState))
        return stateText(m_status.FireAlarmState);
    const bool troubled = s_PartitionStatus::lostSensors::get(m_status.flags) != 0
                          || s_PartitionStatus::failSensors::get(m_status.flags) != 0;
    // Only the text shows the trouble; status() still returns P_EVENT_TAKEOFF, so code that
    // compares states does not see it.
    if (m_status.SecurityState == P_EVENT_TAKEOFF && troubled)
        return stateText(P_EVENT_FAULT);
    return stateText(m_status.SecurityState);
}

QString Partition::securityStatus_s() const
{
    return stateText(m_status.SecurityState);
}

QString Partition::fireStatus_s() const
{
    return stateText(m_status.FireAlarmState);
}

void Partition::resetSettings()
{
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultPartXSettings, static_cast<unsigned short>(m_id));
}

void Partition::setLocked(bool state)
{
    if (!m_protocol)
        return;
    const e_p_event shown = status();
    const unsigned char id = static_cast<unsigned char>(m_id);
    // A partition shown in alarm is unlocked even when state is true. The test uses status(),
    // which puts fire first, so a fire state can hide a security alarm and leave the choice to
    // state.
    if (shown == P_EVENT_ENTRY_ALARM || shown == P_EVENT_ALARM || !state)
        m_protocol->unlockPartition(id);
    else
        m_protocol->lockPartition(id);
}

void Partition::addSensor(Sensor::SPtr device)
{
    if (!device || m_devices.contains(device))
        return;
    // Appended before the signal, so that a directly connected slot already finds the sensor in
    // the list.
    m_devices.append(device);
    emit sensorAdded(device);
    if (m_type == Real)
        device->moveToPartition(uchar(m_id));
}

Sensor::SPtr Partition::removeSensor(Sensor *sensor, bool silent)
{
    Sensor::SPtr found;
    for (const Sensor::SPtr &device : qAsConst(m_devices)) {
        if (device.data() == sensor) {
            // This shared copy keeps the sensor alive after the list drops it, for the signal and
            // for the caller.
            found = device;
            break;
        }
    }
    if (!found)
        return found;
    m_devices.removeAll(found);
    if (!silent)
        emit sensorRemoved(found);
    return found;
}

Sensor::SPtr Partition::removeSensor(const Sensor::SPtr &sensor, bool silent)
{
    return removeSensor(sensor.data(), silent);
}

void Partition::removeAll()
{
    while (!m_devices.isEmpty()) {
        const Sensor::SPtr first = m_devices.first();
        // Here the signal comes before the removal, the reverse of removeSensor, so directly
        // connected slots still find the sensor in the list. Removing by value afterwards takes
        // out no other sensor if a slot has already removed this one.
        emit sensorRemoved(first);
        m_devices.removeAll(first);
    }
}

void Partition::sendToDevice()
{
    // The panel keeps no settings of its executive devices and refuses the
    // record: it is never sent, whoever saves it (a file keeps it).
    if (isExecutiveDevices()) {
        if (logg)
            logg->debug(this, QStringLiteral("Executive devices: no settings to send"));
        return;
    }
    sendSettingsRecord(_MenuConfigWritePartition, uint16_t(m_id & 0xFF), m_data);
}

QJsonValue Partition::toJSON() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), int(m_id));
    object.insert(QStringLiteral("used"), 1);
    object.insert(QStringLiteral("name"), name());
    object.insert(QStringLiteral("AutoTakeFromNotTakeEn"), autoTakeFromNotTake() ? 1 : 0);
    object.insert(QStringLiteral("AutoTakeFromAlarmEn"), autoTakeFromAlarm() ? 1 : 0);
    object.insert(QStringLiteral("TakeDelayEn"), takeDelayEnabled() ? 1 : 0);
    // Widened to 64 bits because bit 31 of the mask alone is 2147483648, beyond the range of int.
    object.insert(QStringLiteral("ControlPartitions"), qint64(parentPartitions()));
    object.insert(QStringLiteral("num"), int(number()));
    object.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_data.settingsVersion));
    return object;
}

bool Partition::writeConfigToFile()
{
    DevicePartitions *registry = m_session->devicePartitions();
    if (!registry) {
        if (logg)
            logg->warning(this, QStringLiteral("Partition %1 not saved: no partition model").arg(m_id));
        return false;
    }
    return registry->saveDevicesToFile();
}

bool Partition::fromJSON(const QJsonValue &, ConfigVersion)
{
    return true;
}

bool Partition::hasEnergySaveMode(int deviceType)
{
    // Types not listed count as having no such mode, so a new device type that has it must be
    // added here.
    switch (deviceType) {
    case RFDEV_VAROK:
    case RFDEV_ROLVEK:
    case RFDEV_TYPE_17:
    case RFDEV_PRANTO:
    case RFDEV_ROLVEK_ISP01:
    case RFDEV_VAROK_ISP02:
    case RFDEV_LUMOX:
    case RFDEV_LUMOX_SH:
    case RFDEV_TYPE_33:
    case RFDEV_FESKEL_ISP01:
    case RFDEV_TYPE_52:
        return true;
    default:
        return false;
    }
}
