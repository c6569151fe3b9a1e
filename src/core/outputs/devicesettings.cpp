/*
 * Holds the panel's general options in one record that the protocol fills, callers edit in memory
 * and sendToDevice writes back. Single-bit options live in two flag bytes: the named getters and
 * setters reach them through flag types, while file import and export walk one table of keys. Both
 * paths work on the same bytes, so a loaded option shows at once in its getter. Time source and
 * NTP name are separate fields outside that table. After a load, listeners are told first and the
 * record is then saved unless a file is being viewed.
 */
#include "devicesettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "settingsobject.h"

using namespace settingsobject;

namespace {

using S = s_DeviceSettings;

template <class Flag>
bool getFlag(uint8_t byte)
{
    return Flag::get(byte) != 0;
}

template <class Flag>
void setFlag(uint8_t &byte, bool on)
{
    byte = Flag::set(byte, on);
}

// How a generation 2.0 file gives an option bit.
enum class V200Rule
{
    LowestBit, // bit 0 of the integer
    NonZero,   // any integer but 0 sets the bit
};

// The option bits of the "Device" section: key, byte (1: flags1, 2: flags2),
// bit, how a 2.0 file gives it and whether a 1.02 file has it.
struct OptionKey
{
    const char *key;
    int byte;
    // Counted from bit 0 and taken from the flag type's shift, so that table and accessors cannot
    // drift apart.
    unsigned bit;
    V200Rule v200;
    bool inV102;
};
// toJSON and fromJSON both run over this table, so an option added here is written and read
// without further code. The byte number must match the flag byte its accessor uses, or file and
// accessor would touch different bits. UseNetworkTz and UseNetworkDaylight have accessors but no
// entry, so this section does not carry them.
constexpr OptionKey kOptionKeys[] = {
    {"AllowConfigurationWithCloseCase", 1, S::AllowConfigurationWithCloseCase::shift, V200Rule::NonZero, true},
    {"LowPowerMode", 1, S::LowPowerMode::shift, V200Rule::LowestBit, true},
    {"EnDuplicateTakeEvt", 1, S::EnDuplicateTakeEvt::shift, V200Rule::LowestBit, true},
    {"EnDuplicateTakeEvtForOutDev", 1, S::EnDuplicateTakeEvtForOutDev::shift, V200Rule::LowestBit, true},
    {"EnDuplicateAlarmFromSamePartEvt", 1, S::EnDuplicateAlarmFromSamePartEvt::shift, V200Rule::LowestBit, true},
    {"EnDuplicateAlarmFromSameSensEvt", 1, S::EnDuplicateAlarmFromSameSensEvt::shift, V200Rule::LowestBit, true},
    {"EnDuplicateFireFromSamePartEvt", 2, S::EnDuplicateFireFromSamePartEvt::shift, V200Rule::LowestBit, true},
    {"EnDuplicateFireFromSameSensEvt", 2, S::EnDuplicateFireFromSameSensEvt::shift, V200Rule::LowestBit, true},
    {"EnAsyncOutputsMode", 2, S::EnAsyncOutputsMode::shift, V200Rule::LowestBit, false},
};

// Byte 1 selects flags1 and any other number flags2. The result refers into the record, so writing
// to it changes the record itself.
uint8_t &optionByte(s_DeviceSettings &s, const OptionKey &k)
{
    return k.byte == 1 ? s.flags1 : s.flags2;
}

// Repeats optionByte's choice because that function needs a writable record and toJSON has a const
// one. For bit 3, 0x0A >> 3 is 1: on.
bool optionBit(const s_DeviceSettings &s, const OptionKey &k)
{
    return (((k.byte == 1 ? s.flags1 : s.flags2) >> k.bit) & 1u) != 0;
}

void setOptionBit(s_DeviceSettings &s, const OptionKey &k, bool on)
{
    uint8_t &byte = optionByte(s, k);
    // The other seven bits keep their values: for bit 3, 0x02 becomes 0x0A when switched on and
    // 0x02 again when switched off. The arithmetic is done in unsigned int, so the result is cast
    // back to a byte.
    byte = on ? uint8_t(byte | (1u << k.bit)) : uint8_t(byte & ~(1u << k.bit));
}

} // namespace

// Until the first deviceData signal arrives the getters read a zeroed record, apart from what
// setters or a file have put in.
DeviceSettings::DeviceSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecord<s_ExtMemDataDevice>())
{
    debugLog(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::deviceData, this, &DeviceSettings::settings, Qt::UniqueConnection);
}

void DeviceSettings::settings(const s_ExtMemDataDevice &s)
{
    takeRecord(this, m_settings, s);
    emit settingsUpdated();
}

bool DeviceSettings::lowPowerModeEnabled() const { return getFlag<S::LowPowerMode>(m_settings.sett.flags1); }
void DeviceSettings::enableLowPowerMode(bool on) { setFlag<S::LowPowerMode>(m_settings.sett.flags1, on); }
bool DeviceSettings::configurationWithClosedCaseAllowed() const
{
    return getFlag<S::AllowConfigurationWithCloseCase>(m_settings.sett.flags1);
}
void DeviceSettings::allowConfigurationWithClosedCase(bool on)
{
    setFlag<S::AllowConfigurationWithCloseCase>(m_settings.sett.flags1, on);
}
bool DeviceSettings::useNetworkTz() const { return getFlag<S::UseNetworkTz>(m_settings.sett.flags1); }
void DeviceSettings::setUseNetworkTz(bool on) { setFlag<S::UseNetworkTz>(m_settings.sett.flags1, on); }
bool DeviceSettings::useNetworkDST() const { return getFlag<S::UseNetworkDaylight>(m_settings.sett.flags1); }
void DeviceSettings::setUseNetworkDST(bool on) { setFlag<S::UseNetworkDaylight>(m_settings.sett.flags1, on); }
bool DeviceSettings::repeatTakeEvent() const { return getFlag<S::EnDuplicateTakeEvt>(m_settings.sett.flags1); }
void DeviceSettings::setRepeatTakeEvent(bool on) { setFlag<S::EnDuplicateTakeEvt>(m_settings.sett.flags1, on); }
bool DeviceSettings::repeatTakeEventForOutput() const
{
    return getFlag<S::EnDuplicateTakeEvtForOutDev>(m_settings.sett.flags1);
}
void DeviceSettings::setRepeatTakeEventForOutput(bool on)
{
    setFlag<S::EnDuplicateTakeEvtForOutDev>(m_settings.sett.flags1, on);
}
bool DeviceSettings::repeatAlarm() const { return getFlag<S::EnDuplicateAlarmFromSameSensEvt>(m_settings.sett.flags1); }
void DeviceSettings::setRepeatAlarm(bool on) { setFlag<S::EnDuplicateAlarmFromSameSensEvt>(m_settings.sett.flags1, on); }
bool DeviceSettings::repeatAlarmForPartition() const
{
    return getFlag<S::EnDuplicateAlarmFromSamePartEvt>(m_settings.sett.flags1);
}
void DeviceSettings::setRepeatAlarmForPartition(bool on)
{
    setFlag<S::EnDuplicateAlarmFromSamePartEvt>(m_settings.sett.flags1, on);
}
bool DeviceSettings::repeatFireAlarm() const { return getFlag<S::EnDuplicateFireFromSameSensEvt>(m_settings.sett.flags2); }
void DeviceSettings::setRepeatFireAlarm(bool on) { setFlag<S::EnDuplicateFireFromSameSensEvt>(m_settings.sett.flags2, on); }
bool DeviceSettings::repeatFireAlarmForPartition() const
{
    return getFlag<S::EnDuplicateFireFromSamePartEvt>(m_settings.sett.flags2);
}
void DeviceSettings::setRepeatFireAlarmForPartition(bool on)
{
    setFlag<S::EnDuplicateFireFromSamePartEvt>(m_settings.sett.flags2, on);
}

// The three time source setters share one field, so choosing one drops the others. Ignoring false
// makes the order of paired calls irrelevant: setUseNTPServer(true) followed by
// setUseNetworkTime(false) still ends on the NTP server.
void DeviceSettings::setUseNetworkTime(bool on)
{
    if (on)
        m_settings.sett.timeSource = TimeSourceGsmNetwork;
}

void DeviceSettings::setUseNTPServer(bool on)
{
    if (on)
        m_settings.sett.timeSource = TimeSourceNTPServer;
}

void DeviceSettings::setUseManualTime(bool on)
{
    if (on)
        m_settings.sett.timeSource = TimeSourceInternalRTC;
}

QString DeviceSettings::NTPServerAddress() const
{
    return records::fixedText(m_settings.sett.NTPServer);
}

void DeviceSettings::setNTPServerAddress(const QString &address)
{
    // A name of exactly 32 bytes fills the field; a longer one is cut at a
    // character boundary.
    records::setFixedText(m_settings.sett.NTPServer, address, records::TextEnd::MayFillField);
    // sender() is non-null only while a signal is running a slot of this object, so a call from
    // ordinary code just edits the record and leaves the write to a later sendToDevice.
    if (sender())
        sendToDevice();
}

void DeviceSettings::sendToDevice()
{
    debugLog(this, QStringLiteral("Saving settings"));
    records::prepareToSend(m_settings);
    if (m_protocol)
        m_protocol->writeDeviceData(m_settings);
}

void DeviceSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset device settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultDeviceSettings);
}

QString DeviceSettings::name() const
{
    return QStringLiteral("Device");
}

QJsonValue DeviceSettings::toJSON() const
{
    QJsonObject o;
    for (const OptionKey &k : kOptionKeys)
        o.insert(QLatin1String(k.key), flag01(optionBit(m_settings.sett, k)));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

bool DeviceSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const QJsonObject o = value.toObject();
    for (const OptionKey &k : kOptionKeys) {
        const QString key = QLatin1String(k.key);
        if (version == ConfigVersion::V200) {
            // A value of 2 shows the two rules apart: NonZero sets the bit, LowestBit clears it
            // because 2 & 1 is 0.
            const int v = jsonInt(o, key);
            setOptionBit(m_settings.sett, k, k.v200 == V200Rule::NonZero ? v != 0 : (v & 1) != 0);
        } else if (version == ConfigVersion::V102 && k.inV102) {
            setOptionBit(m_settings.sett, k, jsonBool(o, key));
        }
    }
    if (version == ConfigVersion::V200)
        takeSettingsVersion(o, m_settings.settingsVersion);
    emit settingsUpdated();
    if (!m_session->isViewingMode())
        saveSettings();
    return true;
}
