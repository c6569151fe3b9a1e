/*
 * Keeps the LED record: a function for each of four LEDs, an overall enable flag and three
 * sensor-group modes. Records from the protocol, edits through the setters and loaded files all
 * land in the same member, which sendToDevice hands over with its operation code. LED numbers are
 * turned into fields in a single place, so the accessors and the file code share one range check.
 */
#include "ledssettings.h"

#include "panelsession.h"
#include "settingsobject.h"

using namespace settingsobject;

namespace {

// Indexed by LED number minus one, so LED 1 uses entry 0; the order must stay that of ledField, or
// a file would assign functions to the wrong LEDs.
const QString kLedKeys[4] = {QStringLiteral("Led1Function"), QStringLiteral("Led2Function"),
                             QStringLiteral("Led3Function"), QStringLiteral("Led4Function")};

// The function byte of LED 1 to 4; null for any other id.
template <class S>
auto ledField(S &s, int id) -> decltype(&s.Led1Function)
{
    // The template lets one switch serve both accessors: ledMode is const and gets a pointer to
    // const, setLedMode a writable one.
    switch (id) {
    case 1:
        return &s.Led1Function;
    case 2:
        return &s.Led2Function;
    case 3:
        return &s.Led3Function;
    case 4:
        return &s.Led4Function;
    default:
        return nullptr;
    }
}

} // namespace

LedsSettings::LedsSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecordVersion11<s_ExtMemDataLeds>())
{
    debugLog(this, QStringLiteral("Created"));
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::ledsData, this, &LedsSettings::settings);
}

void LedsSettings::settings(const s_ExtMemDataLeds &s)
{
    takeRecord(this, m_settings, s);
    emit settingsUpdated();
}

void LedsSettings::enableLeds(bool enable)
{
    m_settings.sett.flags = s_LedSettings::LedsEnable::set(m_settings.sett.flags, enable);
}

bool LedsSettings::ledsEnabled() const
{
    return s_LedSettings::LedsEnable::get(m_settings.sett.flags) != 0;
}

void LedsSettings::setLedMode(int id, e_led_func mode)
{
    if (e_led_func *field = ledField(m_settings.sett, id))
        *field = mode;
}

e_led_func LedsSettings::ledMode(int id) const
{
    const e_led_func *field = ledField(m_settings.sett, id);
    return field ? *field : LED_FUNC_DISABLE;
}

void LedsSettings::sendToDevice()
{
    sendSettingsRecord(_MenuConfigWriteLeds, m_settings);
}

void LedsSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset leds settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultLedSettings);
}

QString LedsSettings::name() const
{
    return QStringLiteral("Leds");
}

QJsonValue LedsSettings::toJSON() const
{
    const s_LedSettings &s = m_settings.sett;
    QJsonObject o;
    for (int id = 1; id <= 4; ++id)
        o.insert(kLedKeys[id - 1], int(ledMode(id)));
    o.insert(QStringLiteral("LedsEnable"), flag01(ledsEnabled()));
    o.insert(QStringLiteral("GlobalAlarmSensorsLedEnDis"), int(s.GlobalAlarmSensorsLedEnDis));
    o.insert(QStringLiteral("GlobalFireSensorsLedEnDis"), int(s.GlobalFireSensorsLedEnDis));
    o.insert(QStringLiteral("GlobalTechnologySensorsLedEnDis"), int(s.GlobalTechnologySensorsLedEnDis));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

bool LedsSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    if (version == ConfigVersion::V200 || version == ConfigVersion::V102) {
        const QJsonObject o = value.toObject();
        s_LedSettings &s = m_settings.sett;
        // The cast to uint8_t keeps the low eight bits, so 257 is stored as 1 and -1 as 255.
        for (int id = 1; id <= 4; ++id)
            setLedMode(id, e_led_func(uint8_t(jsonInt(o, kLedKeys[id - 1]))));
        s.GlobalAlarmSensorsLedEnDis = e_GlobalSensorsLedEnDis(uint8_t(jsonInt(o, QStringLiteral("GlobalAlarmSensorsLedEnDis"))));
        s.GlobalFireSensorsLedEnDis = e_GlobalSensorsLedEnDis(uint8_t(jsonInt(o, QStringLiteral("GlobalFireSensorsLedEnDis"))));
        s.GlobalTechnologySensorsLedEnDis =
            e_GlobalSensorsLedEnDis(uint8_t(jsonInt(o, QStringLiteral("GlobalTechnologySensorsLedEnDis"))));
        // The generations store this flag differently: 2.0 as an integer whose bit 0 decides, so 2
        // means off, and 1.02 as a value read with jsonBool.
        enableLeds(version == ConfigVersion::V200 ? (jsonInt(o, QStringLiteral("LedsEnable")) & 1) != 0
                                                  : jsonBool(o, QStringLiteral("LedsEnable")));
    }
    // Reached for other generations too: their load changes nothing in the record, but listeners
    // are still told and, outside viewing mode, it is saved.
    emit settingsUpdated();
    if (!m_session->isViewingMode())
        saveSettings();
    return true;
}
