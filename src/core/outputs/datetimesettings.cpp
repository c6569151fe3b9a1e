/*
 * Manages two separate things: the clock in m_dateTime, and the time fields of a device record
 * owned elsewhere. The clock arrives through updateDateTime() or setDateTime() and leaves through
 * sendToDevice(). The fields are read by toJSON(), changed by fromJSON() and sent by
 * saveDeviceSettings(). setDeviceSettings() has to supply a record first, and must be called again
 * before that record goes away, as the plain pointers would dangle.
 */
#include "datetimesettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "settingsobject.h"

using namespace settingsobject;

DateTimeSettings::DateTimeSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
}

void DateTimeSettings::setDeviceSettings(s_ExtMemDataDevice *settings)
{
    // Both pointers name the same record, so toJSON() sees at once what fromJSON() changed.
    m_settings = settings;
    m_writableSettings = settings;
}

void DateTimeSettings::setDeviceSettings(const s_ExtMemDataDevice *settings)
{
    m_settings = settings;
    // Must be cleared, or fromJSON() would go on changing an earlier writable record while
    // toJSON() reads this one.
    m_writableSettings = nullptr;
}

// A literal nullptr would fit both pointer overloads equally well and not compile; this overload
// settles the call.
void DateTimeSettings::setDeviceSettings(std::nullptr_t)
{
    m_settings = nullptr;
    m_writableSettings = nullptr;
}

void DateTimeSettings::updateDateTime(const u_DateSTM32F4xx &date, const u_TimeSTM32F4xx &time)
{
    debugLog(this, QStringLiteral("Updated"));
    // The raw words are compared before decoding. Both stored words start at 0, so a first clock
    // of 0 and 0 counts as already seen.
    if (date.Date32 == date32 && time.Time32 == time32)
        return;
    date32 = date.Date32;
    time32 = time.Time32;
    const QDateTime clock = records::decodeDateTimeUtc(date, time);
    if (!clock.isValid()) {
        // The same words again are skipped by the comparison above.
        warningLog(this, QStringLiteral("Panel clock 0x%1 0x%2 is not a date and time; the clock is kept")
                             .arg(date32, 8, 16, QLatin1Char('0'))
                             .arg(time32, 8, 16, QLatin1Char('0')));
        return;
    }
    m_dateTime = clock;
    debugLog(this, QStringLiteral("Updated: 1"));
    emit dateTimeUpdated();
}

// Sends the clock alone; time source, NTP server and time zone go out through
// saveDeviceSettings().
void DateTimeSettings::sendToDevice()
{
    debugLog(this, QStringLiteral("Saving settings"));
    const std::optional<records::DateTimeWords> words = records::encodeDateTimeUtc(m_dateTime);
    if (!words) {
        warningLog(this, QStringLiteral("Clock not written: %1 is not a date and time the panel can hold")
                             .arg(m_dateTime.toString(Qt::ISODate)));
        return;
    }
    if (m_protocol)
        m_protocol->writeDateTime(words->date, words->time);
}

void DateTimeSettings::saveDeviceSettings()
{
    debugLog(this, QStringLiteral("Saving settings"));
    if (!m_writableSettings)
        return;
    // Sealed as every settings record sent (the panel refuses a record of
    // another version, or one a file listed with another version).
    records::prepareToSend(*m_writableSettings);
    // The whole device record is sent, so its fields outside the time part go to the panel as they
    // stand in memory.
    if (m_protocol)
        m_protocol->writeDeviceData(*m_writableSettings);
}

void DateTimeSettings::resetSettings()
{
    debugLog(this, QStringLiteral("Reset date and time settings to default"));
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultDateTimeSettings);
}

QString DateTimeSettings::name() const
{
    return QStringLiteral("DateTime");
}

QJsonValue DateTimeSettings::toJSON() const
{
    QJsonObject o;
    if (!m_settings)
        return o;
    const s_DeviceSettings &s = m_settings->sett;
    o.insert(QStringLiteral("timeSource"), int(s.timeSource));
    o.insert(QStringLiteral("UseNetworkTz"), flag01(s_DeviceSettings::UseNetworkTz::get(s.flags1)));
    o.insert(QStringLiteral("UseNetworkDaylight"), flag01(s_DeviceSettings::UseNetworkDaylight::get(s.flags1)));
    o.insert(QStringLiteral("NTPServer"), records::fixedText(s.NTPServer));
    o.insert(QStringLiteral("tzOffset"), int(s.tzOffset));
    o.insert(QStringLiteral("settingsVersion"), addSettingsVersion(m_settings->settingsVersion));
    return o;
}

bool DateTimeSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    if (!m_writableSettings)
        return false;
    s_DeviceSettings &s = m_writableSettings->sett;
    const QJsonObject o = value.toObject();
    const auto setNtpServer = [this, &s](const QString &address) {
        // The field gets the text first, then the signal passes on the address as read, not what
        // the field holds afterwards.
        records::setFixedText(s.NTPServer, address, records::TextEnd::MayFillField);
        emit updateNtpServer(address);
    };
    const auto readNetworkFlags = [&s, &o] {
        // A missing key keeps the flag as it was. A key that is present sets it for the value 1
        // alone, so 0 and 2 both clear it.
        if (o.contains(QStringLiteral("UseNetworkTz")))
            s.flags1 = s_DeviceSettings::UseNetworkTz::set(s.flags1, jsonInt(o, QStringLiteral("UseNetworkTz")) == 1);
        if (o.contains(QStringLiteral("UseNetworkDaylight")))
            s.flags1 = s_DeviceSettings::UseNetworkDaylight::set(
                s.flags1, jsonInt(o, QStringLiteral("UseNetworkDaylight")) == 1);
    };
    // A time source above the sources a panel knows becomes its own clock.
    const auto timeSourceOf = [](int value) {
        // Cut to 8 bits before the comparison: 257 is judged as 1, and -1 as 255.
        const uint8_t source = uint8_t(value);
        return source > TimeSourceCount ? TimeSourceInternalRTC : e_TimeSource(source);
    };

    if (version == ConfigVersion::V200) {
        // The presence of this key decides, whatever its value, and it takes precedence over
        // timeSource.
        if (o.contains(QStringLiteral("UseNetworkTime")))
            s.timeSource = TimeSourceGsmNetwork;
        else if (o.contains(QStringLiteral("timeSource")))
            s.timeSource = timeSourceOf(jsonInt(o, QStringLiteral("timeSource")));
        setNtpServer(jsonString(o, QStringLiteral("NTPServer")));
        readNetworkFlags();
        s.tzOffset = jsonInt(o, QStringLiteral("tzOffset"));
        // The file's version lasts only in viewing mode; otherwise saveDeviceSettings() below
        // seals the record with its own.
        takeSettingsVersion(o, m_writableSettings->settingsVersion);
    } else if (version == ConfigVersion::V102) {
        if (o.contains(QStringLiteral("UseNetworkTime"))) {
            s.timeSource = TimeSourceGsmNetwork;
        } else if (o.contains(QStringLiteral("TimeSource"))) {
            s.timeSource = timeSourceOf(jsonInt(o, QStringLiteral("TimeSource")));
            // V102 files keep the server under "NTP", and it is taken only for this source; with
            // another source the record keeps the server it had.
            if (s.timeSource == TimeSourceNTPServer)
                setNtpServer(jsonString(o, QStringLiteral("NTP")));
        }
        readNetworkFlags();
        s.tzOffset = jsonInt(o, QStringLiteral("timezone"));
    }
    emit dateTimeUpdated();
    // saveDeviceSettings() rather than saveSettings(), because the latter would lead to
    // sendToDevice() and write the clock instead of the fields just read.
    if (!m_session->isViewingMode())
        saveDeviceSettings();
    return true;
}
