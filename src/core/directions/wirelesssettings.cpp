/*
 * Keeps a working copy of the panel's radio settings record and its latest radio status, and moves
 * the settings between panel, editors and configuration files. A record from the panel overwrites
 * the copy, passes its work interval to the session, notifies listeners and then requests the
 * status, which arrives as a separate signal. The setters change only the copy, and sendToDevice()
 * writes it to the panel. Reading a file section checks it first, then fills the copy and, outside
 * viewing mode, saves it.
 */
#include "wirelesssettings.h"

#include "panelsession.h"
#include "logger.h"
#include "settingsobject.h"

using namespace settingsobject;

namespace {

using S = s_WirelessSettings;

} // namespace

WirelessSettings::WirelessSettings(PanelSession *session, QObject *parent)
    : QObject(parent),
      Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecordVersion11<s_ExtMemDataWireless>()),
      m_status(zeroRecord<s_WirelessStatus>())
{
    debugLog(this, QStringLiteral("Created"));
    // Without a protocol nothing is connected here, so the copy keeps its initial contents until a
    // setter or a file changes it.
    if (Protocol *protocol = m_protocol) {
        connect(protocol, &Protocol::wirelessData, this, &WirelessSettings::settings);
        connect(protocol, &Protocol::wirelessStatus, this, &WirelessSettings::onWirelessStatusUpdated);
    }
    // The take delay follows the session's whether or not a page shows it.
    connect(m_session, &PanelSession::takeDelayUpdated, this, &WirelessSettings::takeDelayUpdated);
}

void WirelessSettings::settings(const s_ExtMemDataWireless &s)
{
    // The whole record is replaced, unsaved edits included. This happens for a zero record too, so
    // m_hasRecord is what tells the two cases apart.
    std::memcpy(static_cast<void *>(&m_settings), &s, sizeof m_settings);
    // A record the link found broken arrives as zeros: it tells nothing.
    m_hasRecord = s.settingsVersion.compatible != 0 || s.settingsVersion.critical != 0 || s.crc32 != 0;
    if (logg)
        logg->trace(this, QStringLiteral("Settings updated"));
    // Shared before the signal, so that listeners of settingsUpdated() find the session's interval
    // already matching the record.
    shareWorkInterval();
    emit settingsUpdated();
    if (m_protocol)
        m_protocol->readWirelessStatus();
}

void WirelessSettings::onWirelessStatusUpdated(const s_WirelessStatus &s)
{
    std::memcpy(static_cast<void *>(&m_status), &s, sizeof m_status);
    if (logg)
        logg->trace(this, QStringLiteral("Status updated"));
    emit statusUpdated();
}

void WirelessSettings::shareWorkInterval()
{
    m_session->setWorkInterval(workInterval());
}

uint32_t WirelessSettings::channelCount() const
{
    // A limit of zero in the session's proxy means no limit is given; the count is then what the
    // channel field can hold, 0 to max.
    if (m_session->compatProxy().maxRadioChannels() != 0)
        return m_session->compatProxy().maxRadioChannels();
    return S::CC430Channel::max + 1;
}

// Not const because reading can change the record: a stored channel at or above channelCount() is
// replaced by 0, and a later send carries that 0.
uint8_t WirelessSettings::wirelessChannel()
{
    const uint32_t channel = S::CC430Channel::get(m_settings.sett.channel);
    if (channel < channelCount())
        return uint8_t(channel);
    m_settings.sett.channel = S::CC430Channel::set(m_settings.sett.channel, 0);
    return 0;
}

void WirelessSettings::setWirelessChannel(uint8_t channel)
{
    const uint32_t value = channel & S::CC430Channel::max;
    // After the mask, a channel that does not exist becomes 0 and is not clamped to the last one.
    // With 4 channels and a field wide enough for 5, asking for 5 stores 0.
    m_settings.sett.channel = S::CC430Channel::set(m_settings.sett.channel, value < channelCount() ? value : 0);
}

bool WirelessSettings::allowChannelAutoSwitch() const
{
    return S::ChannelAutoSwitch::get(m_settings.sett.channel) != 0;
}

void WirelessSettings::setAutoSelectChannel(bool on)
{
    // The switch shares one word with the channel number. The old word is passed in and only this
    // field replaced, so the chosen channel survives.
    m_settings.sett.channel = S::ChannelAutoSwitch::set(m_settings.sett.channel, on);
}

WirelessSettings::channelInstallationType WirelessSettings::useBestChannel() const
{
    return S::useBestChannel::get(m_settings.sett.flags) ? Auto : Manual;
}

void WirelessSettings::setUseBestChannel(channelInstallationType type)
{
    m_settings.sett.flags = S::useBestChannel::set(m_settings.sett.flags, uint32_t(type) & 1u);
}

// Only sends the request. The working copy keeps its old values until the panel's new record
// arrives through settings().
void WirelessSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset radio settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultRadioSettings);
}

void WirelessSettings::sendToDevice()
{
    sendSettingsRecord(_MenuConfigWriteWireless, m_settings);
}

QString WirelessSettings::name() const
{
    return QStringLiteral("Wireless");
}

QJsonValue WirelessSettings::toJSON() const
{
    const S &s = m_settings.sett;
    QJsonObject o;
    // The raw field is written, without the correction that wirelessChannel() makes.
    o.insert(QStringLiteral("CC430Channel"), int(S::CC430Channel::get(s.channel)));
    o.insert(QStringLiteral("ChannelsGroup"), int(s.ChannelsGroup));
    o.insert(QStringLiteral("ChannelAutoSwitch"), flag01(allowChannelAutoSwitch()));
    o.insert(QStringLiteral("bestChannel"), int(s.bestChannel));
    o.insert(QStringLiteral("useBestChannel"), flag01(useBestChannel() == Auto));
    o.insert(QStringLiteral("ConfigEnableTimeSec"), int(s.ConfigEnableTimeSec));
    o.insert(QStringLiteral("ConnectionIntervalSec"), int(s.ConnectionIntervalSec));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

QString WirelessSettings::panelFault(const QJsonValue &value, ConfigVersion version) const
{
    const bool v200 = version == ConfigVersion::V200;
    // Only these two generations have keys to check; for another one no fault is reported.
    if (!v200 && version != ConfigVersion::V102)
        return QString();
    const QJsonObject o = value.toObject();
    const QString channelKey = v200 ? QStringLiteral("CC430Channel") : QStringLiteral("wirelessChannel");
    const int channel = jsonInt(o, channelKey);
    // Channels count from 0, so with 4 channels 3 passes and 4 is refused.
    if (channel < 0 || uint32_t(channel) >= channelCount())
        return tr("%1/%2: radio channel %3 does not exist on this device (0 to %4).")
            .arg(name(), channelKey)
            .arg(channel)
            .arg(channelCount() - 1);
    // Without an enrolment time the record keeps its own.
    const QString configKey = v200 ? QStringLiteral("ConfigEnableTimeSec") : QStringLiteral("configTime");
    const int enrolment = jsonInt(o, configKey);
    // Both limits are themselves accepted. The key must be present, so that the default for an
    // absent one is not refused.
    if (o.contains(configKey) && (enrolment < minConfigTime || enrolment > maxConfigTime))
        return tr("%1/%2: %3 s is outside the enrolment times the device takes (%4 to %5 s).")
            .arg(name(), configKey)
            .arg(enrolment)
            .arg(minConfigTime)
            .arg(maxConfigTime);
    return QString();
}

bool WirelessSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const QJsonObject o = value.toObject();
    const bool v200 = version == ConfigVersion::V200;
    // Checked before the first assignment, so a refused section leaves the record as it was, emits
    // no signal and saves nothing.
    const QString refusal = panelFault(value, version);
    if (!refusal.isEmpty()) {
        warningLog(this, QStringLiteral("Section Wireless of the file not read: %1").arg(refusal));
        return false;
    }
    S &s = m_settings.sett;
    if (v200) {
        // The field is set directly because panelFault() has already limited the channel to the
        // existing ones.
        s.channel = S::CC430Channel::set(s.channel, uint32_t(jsonInt(o, QStringLiteral("CC430Channel"))));
        s.ChannelsGroup = uint8_t(jsonInt(o, QStringLiteral("ChannelsGroup")));
        // Only the lowest bit of the number counts: 3 turns the switch on, 2 turns it off.
        setAutoSelectChannel((jsonInt(o, QStringLiteral("ChannelAutoSwitch")) & 1) != 0);
        // No best channel in the file: none found, not channel 1.
        s.bestChannel = uint8_t(jsonInt(o, QStringLiteral("bestChannel"), records::kNoBestChannel));
        setUseBestChannel(channelInstallationType(jsonInt(o, QStringLiteral("useBestChannel")) & 1));
        // The current value is the default, so a file without this key leaves the enrolment time
        // unchanged.
        s.ConfigEnableTimeSec = uint16_t(jsonInt(o, QStringLiteral("ConfigEnableTimeSec"), s.ConfigEnableTimeSec));
        s.ConnectionIntervalSec = uint16_t(jsonInt(o, QStringLiteral("ConnectionIntervalSec")));
        m_hasRecord = true;
    } else if (version == ConfigVersion::V102) {
        // The older generation uses other key names and has no channel group, auto switch or best
        // channel here, so those fields keep their values.
        setConfigTime(uint16_t(jsonInt(o, QStringLiteral("configTime"), configTime())));
        setWirelessChannel(uint8_t(jsonInt(o, QStringLiteral("wirelessChannel"))));
        setWorkInterval(uint16_t(jsonInt(o, QStringLiteral("workInterval"))));
        setUseBestChannel(channelInstallationType(jsonInt(o, QStringLiteral("useBestChannel")) & 1));
        m_hasRecord = true;
    }
    shareWorkInterval();
    emit settingsUpdated();
    // In viewing mode the values stay in the working copy and are not saved from here.
    if (!m_session->isViewingMode())
        saveSettings();
    // True means the section was not refused; the outcome of saving is not part of it.
    return true;
}
