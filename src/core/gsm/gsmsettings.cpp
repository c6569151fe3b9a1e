/*
 * Keeps one GSM record in memory and moves it between the panel, the callers of the setters and
 * configuration files. A record from the protocol replaces the held one in settings(), and the
 * getters and setters work on that copy alone, so an edit reaches the panel only when the whole
 * record is sent. toJSON and fromJSON turn the same record into a file section and back, and
 * reading accepts two generations of keys. Texts from setters, files and confirmed PINs all pass
 * through stringToArray, which stores a text whole or leaves the field alone.
 */
#include "gsmsettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "sectionflag.h"
#include "settingsobject.h"

#include <QJsonArray>

using namespace settingsobject;

namespace {

using S = s_GSMSettings;

// Room of each SIM card text field as the setters use it: the text's UTF-8
// form and its zero byte must fit.
constexpr int kApnLimit = 51;
constexpr int kUsernameLimit = 51;
constexpr int kPasswordLimit = 51;
constexpr int kUssdLimit = 32;
// The limits count UTF-8 bytes, not characters: nine digits and the zero byte fill the ten bytes,
// while five Cyrillic letters take ten bytes by themselves and are refused.
constexpr int kPinLimit = 10;

template <class Flag>
bool flagOf(const s_ExtMemDataGSM &r)
{
    return Flag::get(r.sett.flags) != 0;
}

// The old flags go into Flag::set and its result replaces them, so the other switches in the same
// field survive a change of one.
template <class Flag>
void setFlagOf(s_ExtMemDataGSM &r, bool on)
{
    r.sett.flags = Flag::set(r.sett.flags, on);
}

// The member keys of one SIM card in a section, by generation.
struct SimKeys
{
    QString pin, apn, username, password, ussd;
};
// Only the USSD key differs between the generations; the other four names are shared. Versions
// other than V102 get the key that simObject writes.
SimKeys simKeys(ConfigVersion version)
{
    return {QStringLiteral("PIN"), QStringLiteral("APN"), QStringLiteral("Username"), QStringLiteral("Password"),
            version == ConfigVersion::V102 ? QStringLiteral("UssdBalanceRequest") : QStringLiteral("USSDRequest")};
}

// Reads one SIM card's texts; the names of the texts refused for their
// length (never the texts) are added to `refused`. A refused text leaves its
// field as it was.
void readSim(simcardConfig_t &sim, const QJsonObject &o, const SimKeys &keys, int number, QStringList &refused)
{
    // Each text is tried by itself, so one that is too long does not keep the card's other texts
    // from being stored.
    const auto take = [&](const QString &key, unsigned char *field, int limit) {
        if (!stringToArray(jsonString(o, key), field, limit))
            refused << QStringLiteral("SIM %1 %2").arg(number).arg(key);
    };
    take(keys.pin, sim.PIN, kPinLimit);
    take(keys.apn, sim.APN, kApnLimit);
    take(keys.username, sim.username, kUsernameLimit);
    take(keys.password, sim.password, kPasswordLimit);
    take(keys.ussd, sim.USSDRequest, kUssdLimit);
}

QJsonObject simObject(const simcardConfig_t &sim)
{
    QJsonObject o;
    o.insert(QStringLiteral("PIN"), records::fixedText(sim.PIN));
    o.insert(QStringLiteral("APN"), records::fixedText(sim.APN));
    o.insert(QStringLiteral("Username"), records::fixedText(sim.username));
    o.insert(QStringLiteral("Password"), records::fixedText(sim.password));
    o.insert(QStringLiteral("USSDRequest"), records::fixedText(sim.USSDRequest));
    return o;
}

} // namespace

bool stringToArray(const QString &text, unsigned char *field, int limit)
{
    // The length must be taken after the conversion, because the field holds bytes. "1234" with a
    // limit of 10 needs 4 + 1 = 5 bytes: it fills bytes 0 to 3 and puts the zero in byte 4. A
    // limit of 0 refuses even an empty text, which still needs its zero byte.
    const QByteArray utf8 = text.toUtf8();
    // The text and its zero byte.
    if (!field || limit < 0 || utf8.size() + 1 > limit)
        return false;
    std::memcpy(field, utf8.constData(), std::size_t(utf8.size()));
    field[utf8.size()] = 0;
    return true;
}

// Base classes are initialised before members, so PanelSession::ensure has run by the time
// m_session is set. fromJSON uses m_session without testing it, so keep this order. The record
// starts from zeroRecordVersion11 until the panel or a file fills it.
GSMSettings::GSMSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settings(zeroRecordVersion11<s_ExtMemDataGSM>())
{
    debugLog(this, QStringLiteral("Created"));
    // Without a panel there is no protocol to listen to; the object then serves as a plain holder
    // of the record.
    if (Protocol *protocol = m_protocol) {
        connect(protocol, &Protocol::gsmData, this, &GSMSettings::settings);
        connect(protocol, &Protocol::simControlStatus, this, &GSMSettings::simPinStatusUpdated);
    }
}

// An arriving record replaces the held one, including edits that were not sent yet. The setters
// themselves emit nothing; settingsUpdated comes from here and from fromJSON.
void GSMSettings::settings(const s_ExtMemDataGSM &s)
{
    takeRecord(this, m_settings, s);
    emit settingsUpdated();
}

bool GSMSettings::enabled() const { return flagOf<S::enableGsmModule>(m_settings); }
void GSMSettings::enable(bool on) { setFlagOf<S::enableGsmModule>(m_settings, on); }
bool GSMSettings::gprsEnabled() const { return flagOf<S::GprsEnabled>(m_settings); }
void GSMSettings::enableGRPS(bool on) { setFlagOf<S::GprsEnabled>(m_settings, on); }
bool GSMSettings::useReserveSim() const { return flagOf<S::reserveSIM>(m_settings); }
void GSMSettings::setUseReserveSim(bool on) { setFlagOf<S::reserveSIM>(m_settings, on); }
bool GSMSettings::redirectUssd() const { return flagOf<S::UssdEnable>(m_settings); }
void GSMSettings::setRedirectUssd(bool on) { setFlagOf<S::UssdEnable>(m_settings, on); }
bool GSMSettings::enableTransmit() const { return flagOf<S::EnableTransmitEvents>(m_settings); }
void GSMSettings::setEnableTransmit(bool on) { setFlagOf<S::EnableTransmitEvents>(m_settings, on); }

// The texts of SIM 1 lie at index 0 and those of SIM 2 at index 1; the numbers in method names and
// messages count from one.
QString GSMSettings::sim1Apn() const { return records::fixedText(m_settings.sett.sim[0].APN); }
bool GSMSettings::setSim1Apn(QString text) { return stringToArray(text, m_settings.sett.sim[0].APN, kApnLimit); }
QString GSMSettings::sim1Username() const { return records::fixedText(m_settings.sett.sim[0].username); }
bool GSMSettings::setSim1Username(QString text)
{
    return stringToArray(text, m_settings.sett.sim[0].username, kUsernameLimit);
}
QString GSMSettings::sim1Password() const { return records::fixedText(m_settings.sett.sim[0].password); }
bool GSMSettings::setSim1Password(QString text)
{
    return stringToArray(text, m_settings.sett.sim[0].password, kPasswordLimit);
}
QString GSMSettings::sim1UssdBalanceRequest() const { return records::fixedText(m_settings.sett.sim[0].USSDRequest); }
bool GSMSettings::setSim1UssdBalanceRequest(QString text)
{
    return stringToArray(text, m_settings.sett.sim[0].USSDRequest, kUssdLimit);
}
QString GSMSettings::sim1Pin() const { return records::fixedText(m_settings.sett.sim[0].PIN); }
bool GSMSettings::setSim1Pin(QString text) { return stringToArray(text, m_settings.sett.sim[0].PIN, kPinLimit); }
QString GSMSettings::sim2Apn() const { return records::fixedText(m_settings.sett.sim[1].APN); }
bool GSMSettings::setSim2Apn(QString text) { return stringToArray(text, m_settings.sett.sim[1].APN, kApnLimit); }
QString GSMSettings::sim2Username() const { return records::fixedText(m_settings.sett.sim[1].username); }
bool GSMSettings::setSim2Username(QString text)
{
    return stringToArray(text, m_settings.sett.sim[1].username, kUsernameLimit);
}
QString GSMSettings::sim2Password() const { return records::fixedText(m_settings.sett.sim[1].password); }
bool GSMSettings::setSim2Password(QString text)
{
    return stringToArray(text, m_settings.sett.sim[1].password, kPasswordLimit);
}
QString GSMSettings::sim2UssdBalanceRequest() const { return records::fixedText(m_settings.sett.sim[1].USSDRequest); }
bool GSMSettings::setSim2UssdBalanceRequest(QString text)
{
    return stringToArray(text, m_settings.sett.sim[1].USSDRequest, kUssdLimit);
}
QString GSMSettings::sim2Pin() const { return records::fixedText(m_settings.sett.sim[1].PIN); }
bool GSMSettings::setSim2Pin(QString text) { return stringToArray(text, m_settings.sett.sim[1].PIN, kPinLimit); }

// The record goes out as a whole, so fields nobody edited return to the panel with the values held
// here.
void GSMSettings::sendToDevice()
{
    sendSettingsRecord(_MenuConfigWriteGSMSettings, m_settings);
}

void GSMSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset GSM settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultGSMSettings);
}

QString GSMSettings::name() const
{
    return QStringLiteral("GSM");
}

// Writes the keys of the V200 generation only, so a section read with V102 keys is saved under the
// newer names.
QJsonValue GSMSettings::toJSON() const
{
    QJsonObject o;
    o.insert(QStringLiteral("enableGsmModule"), flag01(enabled()));
    o.insert(QStringLiteral("sim"), QJsonArray{simObject(m_settings.sett.sim[0]), simObject(m_settings.sett.sim[1])});
    o.insert(QStringLiteral("GprsEnabled"), flag01(gprsEnabled()));
    o.insert(QStringLiteral("reserveSIM"), flag01(useReserveSim()));
    o.insert(QStringLiteral("UssdEnable"), flag01(redirectUssd()));
    o.insert(QStringLiteral("EnableTransmitEvents"), flag01(enableTransmit()));
    o.insert(QStringLiteral("BalanceBelow"), int(balanceNotificationThreshold()));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings.settingsVersion));
    return o;
}

bool GSMSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const QJsonObject o = value.toObject();
    QStringList refused;
    if (version == ConfigVersion::V200 || version == ConfigVersion::V102) {
        const bool v200 = version == ConfigVersion::V200;
        const QString moduleKey = v200 ? QStringLiteral("enableGsmModule") : QStringLiteral("Enable");
        // A missing module key leaves the module switch as it is. The other switches below have no
        // such test: in a V200 section a missing key turns them off.
        if (o.contains(moduleKey))
            enable(v200 ? gsmsection::flag(o, moduleKey) : jsonBool(o, moduleKey));
        const QJsonArray sims = o.value(v200 ? QStringLiteral("sim") : QStringLiteral("SIM")).toArray();
        // Both cards are read or neither: with fewer than two entries the held texts of both stay.
        // Entries after the second are ignored.
        if (sims.size() >= 2) {
            const SimKeys keys = simKeys(version);
            readSim(m_settings.sett.sim[0], sims.at(0).toObject(), keys, 1, refused);
            readSim(m_settings.sett.sim[1], sims.at(1).toObject(), keys, 2, refused);
        }
        // The generation decides both the key and the reader: V200 flags may be numbers or
        // booleans and go through gsmsection::flag, V102 flags through jsonBool.
        const auto flag = [&o, v200](const char *key200, const char *key102) {
            return v200 ? gsmsection::flag(o, QLatin1String(key200)) : jsonBool(o, QLatin1String(key102));
        };
        enableGRPS(flag("GprsEnabled", "GPRS"));
        setUseReserveSim(flag("reserveSIM", "UseReserveSim"));
        setRedirectUssd(flag("UssdEnable", "RedirectUssd"));
        setEnableTransmit(flag("EnableTransmitEvents", "EnableTransmit"));
        // Going through uint16_t keeps the low 16 bits and reads them as signed: 65535 in the file
        // becomes -1, and 100 stays 100.
        setBalanceNotificationThreshold(short(int16_t(uint16_t(jsonInt(o, QStringLiteral("BalanceBelow"))))));
    }
    if (!refused.isEmpty()) {
        // The names of the fields only: their texts may be secrets.
        warningLog(this, QStringLiteral("Texts too long for their fields, kept as they were: %1")
                             .arg(refused.join(QStringLiteral(", "))));
        emit textsRefused(refused);
    }
    // A viewed file only fills the object. Otherwise the values are saved if the user has write
    // access; without it they stay in this object and just the warning is logged. Refused texts do
    // not stop the saving, because their fields still hold the earlier values.
    if (!m_session->isViewingMode()) {
        if (m_session->writeAccess())
            saveSettings();
        else
            warningLog(this, QStringLiteral("Not written to the panel: the user may not change its settings"));
    }
    emit settingsUpdated();
    return true;
}

// The card number is checked first because it indexes the array of two. A PIN of ten bytes or more
// fails before anything is saved, so a false result means that the record is unchanged.
bool GSMSettings::storeConfirmedPin(int sim, const QString &pin)
{
    if (sim < 0 || sim > 1)
        return false;
    if (!stringToArray(pin, m_settings.sett.sim[sim].PIN, kPinLimit))
        return false;
    debugLog(this, QStringLiteral("PIN of SIM %1 changed by the panel; stored in the settings").arg(sim + 1));
    saveSettings();
    return true;
}
