/*
 * Manages the protected object's record: delays, name, number and arming rules. A record from the
 * panel passes a version check, may have its take delay raised to the radio work interval and then
 * is announced to listeners; files and setters change the same record directly. The session holds
 * a copy of the take delay, and shareTakeDelay brings it into line after a panel record, a file or
 * setTakeDelay. Because the session's announcement can lead back into this object, the record must
 * be up to date before the delay is shared.
 */
#include "objectsettings.h"

#include "panelsession.h"
#include "settingsobject.h"

using namespace settingsobject;

namespace {

// Bit 0 of a setter's value, as the arming rule setters take it.
bool bit0(int value)
{
    // Values are judged by their lowest bit and not as zero or non-zero: 3 switches a rule on, 2
    // switches it off. A bool from a 1.02 file arrives as 0 or 1 and keeps its meaning.
    return (value & 1) != 0;
}

} // namespace

ObjectSettings::ObjectSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecordVersion11<s_ExtMemDataObject>())
{
    debugLog(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::objectData, this, &ObjectSettings::objectDataReceived);
}

void ObjectSettings::objectDataReceived(const s_ExtMemDataObject &record)
{
    // Checked before the stored record is touched, so after a refusal the previous data stays and
    // no update signal goes out.
    if (record.settingsVersion.critical != 1) {
        warningLog(this, QStringLiteral("Wrong object settings received"));
        return;
    }
    takeRecord(this, m_settings, record);
    // While a radio device saves energy the take delay may not be shorter
    // than the radio work interval: the raised value goes to the panel at
    // once. A user who may not change the panel's settings gets the record
    // as it is.
    const quint16 workInterval = m_session->getWorkInterval();
    // The comparison is strict and looks at the record just taken: with a work interval of 30, a
    // delay of 10 becomes 30 while 30 itself is left alone.
    if (m_session->writeAccess() && m_session->hasEnergySavingDevices() && takeDelay() < workInterval) {
        // Set directly and not with setTakeDelay, which would share the value with the session
        // before sendToDevice has been called.
        m_settings.sett.TimeForExitSec = workInterval;
        emit updateTakeDelay(workInterval);
        sendToDevice();
        emit takeDelayRaised(workInterval);
        m_session->requestMinimumTakeDelay();
        debugLog(this, QStringLiteral("Take delay increased to work mode"));
    }
    shareTakeDelay();
    emit settingsUpdated();
}

void ObjectSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset object settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultObjectSettings);
}

void ObjectSettings::setMinimumTakeDelay(quint16 sec)
{
    emit updateMinimumTakeDelay(sec);
}

void ObjectSettings::setTakeDelay(uint16_t sec)
{
    // Stored first because shareTakeDelay, and any listener that asks takeDelay, reads the value
    // back from the record.
    m_settings.sett.TimeForExitSec = sec;
    emit updateTakeDelay(sec);
    shareTakeDelay();
}

void ObjectSettings::shareTakeDelay()
{
    // Only when the copies differ: the session announces every value it is
    // given, and its listeners may set the object's take delay again. A
    // viewed file's value is kept unannounced (a shorter one than the work
    // interval is still raised when the radio page saves).
    if (m_session->getTakeDelay() == takeDelay())
        return;
    if (m_session->isViewingMode())
        m_session->keepTakeDelay(takeDelay());
    else
        m_session->setTakeDelay(takeDelay());
}

int ObjectSettings::setName(const QString &name)
{
    // The room is measured before anything is written, so a refused name leaves text and checksum
    // as they were.
    const int room = nameRoom(name);
    if (room <= 0)
        return room;
    const uint32_t crc = records::setName(m_settings.name, name);
    // The checksum returned for the new text has to be stored with it; otherwise crc32Name would
    // still belong to the old name.
    m_settings.crc32Name = crc;
    // A room of 5 is reported as 6, which keeps accepted names apart from the 0 or less of a
    // refusal.
    return room + 1;
}

QString ObjectSettings::nameSettings() const
{
    return records::nameText(m_settings.name);
}

bool ObjectSettings::alarmOnLostSensor() const
{
    return s_ObjectSettings::AlarmIfTakedSensorLostEn::get(m_settings.sett.flags) != 0;
}

void ObjectSettings::setAlarmOnLostSensor(int on)
{
    m_settings.sett.flags = s_ObjectSettings::AlarmIfTakedSensorLostEn::set(m_settings.sett.flags, bit0(on));
}

bool ObjectSettings::takeWithLostSensors() const
{
    return s_ObjectSettings::TakeIfSensorLostEn::get(m_settings.sett.flags) != 0;
}

void ObjectSettings::setTakeWithLostSensors(int on)
{
    m_settings.sett.flags = s_ObjectSettings::TakeIfSensorLostEn::set(m_settings.sett.flags, bit0(on));
}

bool ObjectSettings::takeWithAlarmSensors() const
{
    return s_ObjectSettings::TakeIfSensorInAlarmEn::get(m_settings.sett.flags) != 0;
}

void ObjectSettings::setTakeWithAlarmSensors(int on)
{
    m_settings.sett.flags = s_ObjectSettings::TakeIfSensorInAlarmEn::set(m_settings.sett.flags, bit0(on));
}

bool ObjectSettings::takeWithFailedSensors() const
{
    return s_ObjectSettings::TakeIfSensorInFailEn::get(m_settings.sett.flags) != 0;
}

void ObjectSettings::setTakeWithFailedSensors(int on)
{
    m_settings.sett.flags = s_ObjectSettings::TakeIfSensorInFailEn::set(m_settings.sett.flags, bit0(on));
}

bool ObjectSettings::forceTakeWithAlarmSensors() const
{
    return s_ObjectSettings::ForceTakeIfSensorInAlarmEn::get(m_settings.sett.flags) != 0;
}

void ObjectSettings::setForceTakeWithAlarmSensors(int on)
{
    m_settings.sett.flags = s_ObjectSettings::ForceTakeIfSensorInAlarmEn::set(m_settings.sett.flags, bit0(on));
}

void ObjectSettings::sendToDevice()
{
    sendSettingsRecord(_MenuConfigWriteObject, m_settings);
}

QString ObjectSettings::name() const
{
    return QStringLiteral("Object");
}

QJsonValue ObjectSettings::toJSON() const
{
    const s_ObjectSettings &s = m_settings.sett;
    QJsonObject o;
    o.insert(QStringLiteral("TimeForEnterSec"), int(s.TimeForEnterSec));
    o.insert(QStringLiteral("TimeForAutoTake"), int(s.TimeForAutoTake));
    o.insert(QStringLiteral("TimeForExitSec"), int(s.TimeForExitSec));
    o.insert(QStringLiteral("name"), nameSettings());
    // The number is an unsigned 32-bit value; as int, 4294967295 would appear in the file as -1.
    o.insert(QStringLiteral("num"), qint64(s.Number));
    o.insert(QStringLiteral("AlarmIfTakedSensorLostEn"), flag01(alarmOnLostSensor()));
    o.insert(QStringLiteral("TakeIfSensorInAlarmEn"), flag01(takeWithAlarmSensors()));
    o.insert(QStringLiteral("TakeIfSensorLostEn"), flag01(takeWithLostSensors()));
    o.insert(QStringLiteral("ForceTakeIfSensorInAlarmEn"), flag01(forceTakeWithAlarmSensors()));
    o.insert(QStringLiteral("TakeIfSensorInFailEn"), flag01(takeWithFailedSensors()));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

// The two generations use different keys for the same fields: TimeForExitSec in 2.0 is takeDelay
// in 1.02. Any other generation leaves the record alone, but the steps after the branches still
// run.
bool ObjectSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const QJsonObject o = value.toObject();
    s_ObjectSettings &s = m_settings.sett;
    if (version == ConfigVersion::V200) {
        // Delays are cut to 16 bits, so 65537 would be stored as 1.
        s.TimeForEnterSec = uint16_t(jsonInt(o, QStringLiteral("TimeForEnterSec")));
        s.TimeForAutoTake = uint16_t(jsonInt(o, QStringLiteral("TimeForAutoTake")));
        s.TimeForExitSec = uint16_t(jsonInt(o, QStringLiteral("TimeForExitSec")));
        // A name that is too long does not stop the load: the old name stays and the remaining
        // fields are still read.
        setName(jsonString(o, QStringLiteral("name")));
        s.Number = uint32_t(jsonTruncated(o, QStringLiteral("num")));
        setAlarmOnLostSensor(jsonInt(o, QStringLiteral("AlarmIfTakedSensorLostEn")));
        setTakeWithAlarmSensors(jsonInt(o, QStringLiteral("TakeIfSensorInAlarmEn")));
        setTakeWithLostSensors(jsonInt(o, QStringLiteral("TakeIfSensorLostEn")));
        setForceTakeWithAlarmSensors(jsonInt(o, QStringLiteral("ForceTakeIfSensorInAlarmEn")));
        setTakeWithFailedSensors(jsonInt(o, QStringLiteral("TakeIfSensorInFailEn")));
    } else if (version == ConfigVersion::V102) {
        s.TimeForEnterSec = uint16_t(jsonInt(o, QStringLiteral("alarmDelay")));
        s.TimeForAutoTake = uint16_t(jsonInt(o, QStringLiteral("autoTakeDelay")));
        s.TimeForExitSec = uint16_t(jsonInt(o, QStringLiteral("takeDelay")));
        s.Number = uint32_t(jsonInt(o, QStringLiteral("number")));
        setName(jsonString(o, QStringLiteral("settingsName")));
        setAlarmOnLostSensor(jsonBool(o, QStringLiteral("alarmOnLostSensor")));
        setTakeWithAlarmSensors(jsonBool(o, QStringLiteral("takeWithAlarmSensors")));
        setTakeWithLostSensors(jsonBool(o, QStringLiteral("takeWithLostSensors")));
        setForceTakeWithAlarmSensors(jsonBool(o, QStringLiteral("forceTakeWithAlarmSensors")));
        setTakeWithFailedSensors(jsonBool(o, QStringLiteral("takeIfSensorInFailEn")));
    }
    // Left until all fields are loaded: the session's announcement can make the settings page save
    // the object, which would otherwise send a half-loaded record. That is also why the branches
    // above assign the delay without setTakeDelay, which shares it at once.
    shareTakeDelay();
    emit settingsUpdated();
    if (!m_session->isViewingMode())
        saveSettings();
    return true;
}
