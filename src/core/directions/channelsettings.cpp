/*
 * Gives typed access to one GSM channel record held elsewhere: channel type, phone number,
 * receiver address and DC-09 options, user SMS flags, and the channel test with its timetable. The
 * object keeps just a pointer, so setters edit the caller's record in place and send or save
 * nothing here. Without a record, getters return fixed defaults and setters change nothing. The
 * phone number, dial attempt and user SMS setters depend on the channel type already in the
 * record, so the type has to be set before them. Number, address and text encoding is left to the
 * records helpers, while times are converted here between QTime, seconds, minutes and
 * milliseconds.
 */
#include "channelsettings.h"

#include "recordfields.h"
#include "settingsobject.h"

#include <QHostAddress>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

#include <cstring>

namespace {

using DC9 = channelGSMDC9_t;
using UserSMS = channelGSMUserSMS_t;

constexpr int kTestSlots = 8;

// Seconds since midnight, so 01:30:00 gives 5400 and the largest result is 86399. An invalid time
// counts as 0.
uint32_t secondsOf(const QTime &time)
{
    return time.isValid() ? uint32_t(QTime(0, 0).secsTo(time)) : 0;
}

// The IPv4 address a receiver text stands for: the whole text (without
// "//") must be one; a host name that merely holds a dotted quad is a name.
std::optional<quint32> ipv4Of(QString host)
{
    // The parameter is a copy, so removing the slashes leaves the caller's text as it was.
    host.remove(QStringLiteral("//"));
    const QHostAddress address(host.trimmed());
    bool ok = false;
    const quint32 value = address.toIPv4Address(&ok);
    if (!ok || address.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return value;
}

} // namespace

ChannelSettings::ChannelSettings(QObject *parent) : QObject(parent) {}

// Copies the pointer and not the record: both objects then edit the same channel, and a change
// through one is seen through the other.
ChannelSettings::ChannelSettings(const ChannelSettings &other, QObject *parent)
    : QObject(parent), m_sett(other.m_sett)
{
}

ChannelSettings::ChannelSettings(s_channelGSMsett *channel, QObject *parent) : QObject(parent), m_sett(channel) {}

// Switches to another record, or to none with a null pointer. The record must stay alive while it
// is set here, because later calls read and write it directly.
void ChannelSettings::setDataPointer(s_channelGSMsett *channel)
{
    m_sett = channel;
}

channelGSMType_t ChannelSettings::channelType() const
{
    return m_sett ? m_sett->channelType : CHANNEL_GSM_DISABLE;
}

// Changes the type code alone; a number or option stored under the former type is not carried
// over.
void ChannelSettings::setChannelType(channelGSMType_t type)
{
    if (m_sett)
        m_sett->channelType = type;
}

// The number is normalized, then stored for the record's current channel type. The result is true
// even without a record, so it does not prove that something was stored.
bool ChannelSettings::setPhoneNumber(unsigned long long number)
{
    if (m_sett)
        records::setChannelPhoneNumber(*m_sett, m_sett->channelType,
                                       records::normalizedPhoneNumber(telephoneNumber_t(number)));
    return true;
}

bool ChannelSettings::setPhoneNumber(const QString &number)
{
    // An empty text is logged but accepted: it passes 0 to the numeric overload and returns true.
    // Text that cannot be parsed returns false below and leaves the record untouched.
    if (number.isEmpty()) {
        settingsobject::warningLog(this, QStringLiteral("Phone number string has incorrect format: %1").arg(number));
        return setPhoneNumber(0ull);
    }
    const std::optional<telephoneNumber_t> parsed = records::parsePhoneNumber(number);
    if (!parsed) {
        settingsobject::warningLog(this, QStringLiteral("Phone number string has incorrect format: %1").arg(number));
        return false;
    }
    // A number written with "+" is international: stored as written. One
    // without may be a Russian number with its trunk prefix.
    if (number.startsWith(QLatin1Char('+'))) {
        // The parsed value no longer shows whether a plus sign was typed, so this case must store
        // it here; the numeric overload would normalize it like a national number.
        if (m_sett)
            records::setChannelPhoneNumber(*m_sett, m_sett->channelType, *parsed);
        return true;
    }
    return setPhoneNumber(static_cast<unsigned long long>(*parsed));
}

// The caller picks the type whose number is read, which may differ from the record's current one.
// The result is empty when there is no record or no number for that type.
QString ChannelSettings::phoneNumber(channelGSMType_t type) const
{
    if (!m_sett)
        return QString();
    const std::optional<telephoneNumber_t> number = records::channelPhoneNumber(*m_sett, type);
    return number ? records::phoneNumberText(*number) : QString();
}

bool ChannelSettings::phoneNumberCheck() const
{
    return !phoneNumber(channelType()).isEmpty();
}

// Texts of up to four characters, such as short service numbers, and texts that already have a
// plus sign stay as they are. Eleven characters starting with 8 have the 8 replaced: 80000000000
// becomes +70000000000. Others just get a plus sign in front.
QString ChannelSettings::displayPhoneNumber(const QString &number)
{
    if (number.size() <= 4 || number.startsWith(QLatin1Char('+')))
        return number;
    if (number.size() == 11 && number.startsWith(QLatin1Char('8')))
        return QStringLiteral("+7") + number.mid(1);
    return QLatin1Char('+') + number;
}

unsigned int ChannelSettings::dialAttempts() const
{
    if (!m_sett)
        return 0;
    switch (m_sett->channelType) {
    case CHANNEL_GSM_CALL:
        return m_sett->call.numberDialAttempts;
    case CHANNEL_GSM_VOICE:
        return m_sett->voice.numberDialAttempts;
    default:
        return 0;
    }
}

void ChannelSettings::setDialAttempts(unsigned int attempts)
{
    if (!m_sett)
        return;
    // The two types have counters of different width: a call keeps 16 bits and a voice channel 8,
    // so 256 attempts would be stored as 0 for voice. Other types ignore the value, and
    // dialAttempts() reports 0 for them.
    if (m_sett->channelType == CHANNEL_GSM_CALL)
        m_sett->call.numberDialAttempts = uint16_t(attempts);
    else if (m_sett->channelType == CHANNEL_GSM_VOICE)
        m_sett->voice.numberDialAttempts = uint8_t(attempts);
}

void ChannelSettings::setUrl(const QString &host, unsigned short port)
{
    if (!m_sett)
        return;
    DC9 &dc9 = m_sett->DC9;
    if (const std::optional<quint32> address = ipv4Of(host)) {
        // The name is cleared and the useDNS flag dropped together with storing the address, since
        // host() chooses between the two fields by that flag alone. The address is converted to
        // its stored byte order here and back in host().
        std::memset(dc9.hostname, 0, sizeof dc9.hostname);
        dc9.ipAddr = records::ipv4Stored(*address);
        dc9.flags = DC9::useDNS::set(dc9.flags, 0);
    } else if (host.contains(QRegularExpression(QStringLiteral("^(\\d{1,3}\\.){3}\\d{1,3}$")))) {
        // Looks like an address but is none (an octet above 255).
        std::memset(dc9.hostname, 0, sizeof dc9.hostname);
        dc9.flags = DC9::useDNS::set(dc9.flags, 0);
    } else {
        records::setFixedText(dc9.hostname, host, records::TextEnd::MayFillField);
        dc9.flags = DC9::useDNS::set(dc9.flags, 1);
    }
    dc9.port = port;
}

QUrl ChannelSettings::url() const
{
    QUrl url;
    if (!m_sett)
        return url;
    url.setHost(host());
    if (useDNS())
        url.setPort(m_sett->DC9.port);
    return url;
}

QString ChannelSettings::host() const
{
    if (!m_sett)
        return QString();
    const DC9 &dc9 = m_sett->DC9;
    if (DC9::useDNS::get(dc9.flags))
        return records::fixedText(dc9.hostname);
    return QHostAddress(records::ipv4HostOrder(dc9.ipAddr)).toString();
}

bool ChannelSettings::useDNS() const
{
    return m_sett && DC9::useDNS::get(m_sett->DC9.flags);
}

// Flips the flag without touching the name or the address, so host() starts to read the other
// field, whatever it holds.
void ChannelSettings::setUseDNS(bool on)
{
    if (m_sett)
        m_sett->DC9.flags = DC9::useDNS::set(m_sett->DC9.flags, on);
}

unsigned short ChannelSettings::port() const
{
    return m_sett ? m_sett->DC9.port : 0;
}

void ChannelSettings::setPort(unsigned short port)
{
    if (m_sett)
        m_sett->DC9.port = port;
}

// Returns an independent copy of the whole key field, zero bytes included, so its size is always
// that of the field and not of the key once set.
QByteArray ChannelSettings::dc09EncryptionKey() const
{
    if (!m_sett)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char *>(m_sett->DC9.EncryptCode), int(sizeof m_sett->DC9.EncryptCode));
}

void ChannelSettings::setDC09EncryptionKey(const QByteArray &key)
{
    if (!m_sett)
        return;
    uint8_t *code = m_sett->DC9.EncryptCode;
    // Clearing first pads a shorter key with zeros and leaves no bytes of the former key behind; a
    // longer key is cut to the field.
    std::memset(code, 0, sizeof m_sett->DC9.EncryptCode);
    std::memcpy(code, key.constData(), std::min(std::size_t(key.size()), sizeof m_sett->DC9.EncryptCode));
}

bool ChannelSettings::dc09EncryptionEnabled() const
{
    return m_sett && DC9::encrypt::get(m_sett->DC9.flags);
}

void ChannelSettings::setDC09EncryptionEnabled(bool on)
{
    if (m_sett)
        m_sett->DC9.flags = DC9::encrypt::set(m_sett->DC9.flags, on);
}

int ChannelSettings::dc09RetrieCount() const
{
    return m_sett ? m_sett->DC9.sendAttempts : 0;
}

void ChannelSettings::setDC09SendAttemts(int attempts)
{
    if (m_sett)
        m_sett->DC9.sendAttempts = uint8_t(attempts);
}

int ChannelSettings::dc09Timeout() const
{
    return m_sett ? m_sett->DC9.answerWaitTimeoutSec : 0;
}

void ChannelSettings::setDC09Timeout(int seconds)
{
    // Stored in one byte: 255 seconds is the longest wait, and 300 would become 44.
    if (m_sett)
        m_sett->DC9.answerWaitTimeoutSec = uint8_t(seconds);
}

unsigned int ChannelSettings::dc09Receiver() const
{
    return m_sett ? m_sett->DC9.receiver : 0;
}

void ChannelSettings::setDC09Receiver(unsigned int receiver)
{
    if (m_sett)
        m_sett->DC9.receiver = receiver;
}

bool ChannelSettings::dc09HoldConnected() const
{
    return m_sett && DC9::holdConnected::get(m_sett->DC9.flags);
}

void ChannelSettings::setDC09HoldConnected(bool on)
{
    if (m_sett)
        m_sett->DC9.flags = DC9::holdConnected::set(m_sett->DC9.flags, on);
}

bool ChannelSettings::dc09Timestamp() const
{
    return m_sett && DC9::timestamp::get(m_sett->DC9.flags);
}

void ChannelSettings::setDC09Timestamp(bool on)
{
    if (m_sett)
        m_sett->DC9.flags = DC9::timestamp::set(m_sett->DC9.flags, on);
}

e_ZephrinLinkChannel ChannelSettings::linkChannel() const
{
    return m_sett ? m_sett->DC9.linkChannel : ZephrinLinkNone;
}

void ChannelSettings::setDC09ConnectionChannel(e_ZephrinLinkChannel channel)
{
    if (m_sett)
        m_sett->DC9.linkChannel = channel;
}

unsigned char ChannelSettings::userId() const
{
    return m_sett ? m_sett->channelUserId : 255;
}

void ChannelSettings::setUserId(unsigned char id)
{
    if (m_sett)
        m_sett->channelUserId = id;
}

// Gate for the user SMS setters: true only with a record whose type is user SMS, otherwise the
// refusal text is logged. The setters use the record without a null test of their own because this
// has already made it. The matching getters do not check the type.
bool ChannelSettings::userSmsFlag(const char *refusal) const
{
    if (m_sett && m_sett->channelType == CHANNEL_GSM_SMS_USER)
        return true;
    settingsobject::warningLog(this, QLatin1String(refusal));
    return false;
}

ChannelSettings::LanguageId ChannelSettings::userSmsLanguage() const
{
    // A clear language bit means Russian, which is also the answer without a record.
    return m_sett && UserSMS::language::get(m_sett->userSMS.flags) ? LANG_ENGLISH : LANG_RUSSIAN;
}

bool ChannelSettings::setUserSmsLanguage(LanguageId language)
{
    if (!userSmsFlag("Language setting is not supported on this direction type"))
        return false;
    m_sett->userSMS.flags = UserSMS::language::set(m_sett->userSMS.flags, language == LANG_ENGLISH);
    return true;
}

unsigned int ChannelSettings::userSmsEnSendEventTime() const
{
    return m_sett ? UserSMS::time::get(m_sett->userSMS.flags) : 0;
}

bool ChannelSettings::setUserSmsEnSendEventTime(unsigned int on)
{
    if (!userSmsFlag("Sending time is not supported on this direction type"))
        return false;
    m_sett->userSMS.flags = UserSMS::time::set(m_sett->userSMS.flags, on != 0);
    return true;
}

unsigned int ChannelSettings::userSmsEnSendEventDate() const
{
    return m_sett ? UserSMS::date::get(m_sett->userSMS.flags) : 0;
}

bool ChannelSettings::setUserSmsEnSendEventDate(unsigned int on)
{
    if (!userSmsFlag("Sending date is not supported on this direction type"))
        return false;
    m_sett->userSMS.flags = UserSMS::date::set(m_sett->userSMS.flags, on != 0);
    return true;
}

qint64 ChannelSettings::timeoutOnError() const
{
    // The record holds seconds and callers get milliseconds. Widening before the multiplication
    // matters, as 32 bits would overflow from 4294968 seconds on.
    return m_sett ? qint64(m_sett->timeoutOnError) * 1000 : 0;
}

void ChannelSettings::setTimeoutOnError(const QTime &time)
{
    if (m_sett)
        m_sett->timeoutOnError = secondsOf(time);
}

qint64 ChannelSettings::testingInterval() const
{
    // Seconds in the record, milliseconds for the caller, while the setter takes a time of day as
    // the length: 00:10:00 is stored as 600 and read back as 600000.
    return m_sett ? qint64(m_sett->test.additionalSettings.time) * 1000 : 0;
}

void ChannelSettings::setTestingInterval(const QTime &time)
{
    if (m_sett)
        m_sett->test.additionalSettings.time = secondsOf(time);
}

channelGSMTestType_t ChannelSettings::testingType() const
{
    return m_sett ? m_sett->test.type : TEST_TYPE_SMS;
}

void ChannelSettings::setTestingType(channelGSMTestType_t type)
{
    if (m_sett)
        m_sett->test.type = type;
}

bool ChannelSettings::testingEnable() const
{
    return m_sett && channelGSMTest_t::enable::get(m_sett->test.flags);
}

void ChannelSettings::setTestingEnable(bool on)
{
    if (m_sett)
        m_sett->test.flags = channelGSMTest_t::enable::set(m_sett->test.flags, on);
}

int ChannelSettings::testSchedule() const
{
    // Gives 1 for any mode other than the periodic one, and 0 for that mode or without a record.
    return m_sett && m_sett->test.testPeriodMode != CHANNEL_TEST_PERIOD ? 1 : 0;
}

void ChannelSettings::setTestSchedule(TestMode mode)
{
    if (m_sett)
        m_sett->test.testPeriodMode = mode != Interval ? CHANNEL_TEST_TIMETABLE : CHANNEL_TEST_PERIOD;
}

unsigned char ChannelSettings::testScheduleDays() const
{
    return m_sett ? m_sett->test.testForUser.weekDays : 0;
}

void ChannelSettings::setTestScheduleDays(unsigned char days)
{
    if (m_sett)
        m_sett->test.testForUser.weekDays = days;
}

e_ScheduledTaskType ChannelSettings::taskType() const
{
    return m_sett ? m_sett->test.testForUser.taskType : sttDefault;
}

void ChannelSettings::setTaskType(e_ScheduledTaskType type)
{
    if (m_sett)
        m_sett->test.testForUser.taskType = type;
}

QVector<uint16_t> ChannelSettings::timeMin() const
{
    QVector<uint16_t> minutes;
    if (!m_sett)
        return minutes;
    for (uint16_t slot : m_sett->test.testForUser.timeMin)
        if (slot != records::kUnusedTestTime)
            minutes.append(slot);
    return minutes;
}

void ChannelSettings::setTimeMin(const QVector<uint16_t> &minutes)
{
    if (!m_sett)
        return;
    // Goes through all eight slots so that old times do not survive: with {60, 720} the first two
    // are set and the other six marked unused. Entries after the eighth are ignored.
    for (int slot = 0; slot < kTestSlots; ++slot)
        m_sett->test.testForUser.timeMin[slot] = slot < minutes.size() ? minutes.at(slot) : records::kUnusedTestTime;
}

QVector<QTime> ChannelSettings::testScheduleTimes() const
{
    QVector<QTime> times;
    for (uint16_t minutes : timeMin())
        times.append(QTime(0, 0).addSecs(int(minutes) * 60));
    return times;
}

void ChannelSettings::setTestScheduleTimes(const QVector<QTime> &times)
{
    QVector<uint16_t> minutes;
    for (const QTime &time : times)
        minutes.append(uint16_t(secondsOf(time) / 60));
    setTimeMin(minutes.mid(0, kTestSlots));
}

int ChannelSettings::testWhen() const
{
    return m_sett ? int(m_sett->test.channelsTestMode) : 0;
}

void ChannelSettings::setTestWhen(int when)
{
    if (m_sett)
        m_sett->test.channelsTestMode = when != 0 ? CHANNEL_TEST_ACTIVE_ONLY : CHANNEL_TEST_ALLWAYS;
}
