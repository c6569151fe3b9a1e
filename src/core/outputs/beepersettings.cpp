/*
 * Holds one beeper record and moves it between the panel, the accessors and the configuration
 * file. settings() replaces it with what the panel sent, toJSON() and fromJSON() convert its
 * fields, and sendToDevice() seals and sends it. The setters change just this copy, so a save has
 * to follow them; fromJSON() does its own save outside viewing mode.
 */
#include "beepersettings.h"

#include "panelsession.h"
#include "settingsobject.h"

using namespace settingsobject;

// QObject is listed before Storable as a base, so the QObject part already exists when ensure()
// receives `this`.
BeeperSettings::BeeperSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecordVersion11<s_ExtMemDataBeeper>())
{
    debugLog(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::beeperData, this, &BeeperSettings::settings);
}

void BeeperSettings::settings(const s_ExtMemDataBeeper &s)
{
    takeRecord(this, m_settings, s);
    emit settingsUpdated();
}

void BeeperSettings::enableBeeper(bool enable)
{
    m_settings.sett.flags = s_BeeperSettings::EnableIntBeeper::set(m_settings.sett.flags, enable);
}

bool BeeperSettings::beeperEnabled() const
{
    return s_BeeperSettings::EnableIntBeeper::get(m_settings.sett.flags) != 0;
}

void BeeperSettings::sendToDevice()
{
    // Sealing works on m_settings itself, so record() returns the sealed record afterwards, even
    // when there was no protocol to send with.
    sendSettingsRecord(_MenuConfigWriteBeeper, m_settings);
}

void BeeperSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset beeper settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultBeeperSettings);
}

QString BeeperSettings::name() const
{
    return QStringLiteral("Beeper");
}

QJsonValue BeeperSettings::toJSON() const
{
    const s_BeeperSettings &s = m_settings.sett;
    QJsonObject o;
    o.insert(QStringLiteral("BeepEventVolume"), int(s.BeepEventVolume));
    o.insert(QStringLiteral("BeepAlarmVolume"), int(s.BeepAlarmVolume));
    // With the top bit set the number turns negative: 0xFFFFFFFF is written as -1, and the cast in
    // fromJSON() restores the same bits.
    o.insert(QStringLiteral("EnabledEvents"), int(int32_t(s.EnabledEvents.all)));
    o.insert(QStringLiteral("AlarmEventTimeSec"), int(s.AlarmEventTimeSec));
    o.insert(QStringLiteral("EnableIntBeeper"), flag01(beeperEnabled()));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

bool BeeperSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    // An empty or missing section carries no sounder settings: nothing is
    // taken and nothing is written to the panel.
    if (!value.isObject() || value.toObject().isEmpty())
        return true;
    if (version == ConfigVersion::V200 || version == ConfigVersion::V102) {
        const QJsonObject o = value.toObject();
        s_BeeperSettings &s = m_settings.sett;
        s.BeepEventVolume = uint16_t(jsonInt(o, QStringLiteral("BeepEventVolume")));
        s.BeepAlarmVolume = uint16_t(jsonInt(o, QStringLiteral("BeepAlarmVolume")));
        s.AlarmEventTimeSec = uint16_t(jsonInt(o, QStringLiteral("AlarmEventTimeSec")));
        // The word is written as a signed 32-bit integer; all 32 bits are
        // taken back, so the bits without a box survive a file round trip.
        s.EnabledEvents.all = uint32_t(jsonInt(o, QStringLiteral("EnabledEvents")));
        // V200 files hold a number whose lowest bit decides, so 1 is on and 2 is off; V102 files
        // are read as a boolean.
        enableBeeper(version == ConfigVersion::V200 ? (jsonInt(o, QStringLiteral("EnableIntBeeper")) & 1) != 0
                                                    : jsonBool(o, QStringLiteral("EnableIntBeeper")));
    }
    emit settingsUpdated();
    // saveSettings() would write to the file in viewing mode; the test keeps a section just read
    // from being written straight back.
    if (!m_session->isViewingMode())
        saveSettings();
    return true;
}
