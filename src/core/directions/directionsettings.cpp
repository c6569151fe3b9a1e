#include "directionsettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "settingsobject.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTime>
#include <QUrl>

#include <limits>

using namespace settingsobject;

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kTestTimeSlots = 8;
constexpr uint8_t kNoUser = 255;

using DC9 = channelGSMDC9_t;
using UserSMS = channelGSMUserSMS_t;

// Seconds as a time of day: 00:00:00 plus the seconds, wrapping at midnight.
uint32_t timeOfDay(qint64 seconds)
{
    return uint32_t(((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

telephoneNumber_t phoneNumberOf(const QJsonObject &o, const QString &key)
{
    const qint64 number = jsonTruncated(o, key);
    return records::normalizedPhoneNumber(number < 0 ? 0 : telephoneNumber_t(number));
}

QString defaultDirectionName(int index)
{
    return DirectionSettings::tr("Direction #%1").arg(index + 1);
}

// The receiver of an IP channel as the section writes it: the host name, ":"
// and the port, or the dotted IPv4 address.
QString receiverText(const DC9 &dc9)
{
    if (DC9::useDNS::get(dc9.flags))
        return records::fixedText(dc9.hostname) + QLatin1Char(':') + QString::number(dc9.port);
    return QHostAddress(records::ipv4HostOrder(dc9.ipAddr)).toString();
}

// Sets the receiver of an IP channel from a host text: an IPv4 address, or
// else a host name of at most 32 UTF-8 bytes.
void setReceiver(DC9 &dc9, QString host, uint16_t port)
{
    static const QRegularExpression ipv4(QStringLiteral("(\\d{1,3}\\.){3}\\d{1,3}"));
    if (ipv4.match(host).hasMatch()) {
        std::memset(dc9.hostname, 0, sizeof dc9.hostname);
        host.remove(QStringLiteral("//"));
        bool ok = false;
        const quint32 address = QHostAddress(host).toIPv4Address(&ok);
        dc9.ipAddr = ok ? records::ipv4Stored(address) : 0;
        dc9.flags = DC9::useDNS::set(dc9.flags, 0);
    } else {
        records::setFixedText(dc9.hostname, host, records::TextEnd::MayFillField);
        dc9.flags = DC9::useDNS::set(dc9.flags, 1);
    }
    dc9.port = port;
}

// The DC-09 key from hexadecimal text: its first 16 bytes, zero-filled.
void setKey(DC9 &dc9, const QString &hex)
{
    const QByteArray key = QByteArray::fromHex(hex.toLatin1()).left(int(sizeof dc9.EncryptCode));
    std::memset(dc9.EncryptCode, 0, sizeof dc9.EncryptCode);
    std::memcpy(dc9.EncryptCode, key.constData(), std::size_t(key.size()));
}

QJsonObject filterObject(const eventFilter_t &f)
{
    QJsonObject o;
    o.insert(QStringLiteral("eventFilterGSM"), int(f.eventFilterGSM));
    o.insert(QStringLiteral("eventFilterOutMask"), int(f.eventFilterOutMask));
    o.insert(QStringLiteral("eventFilterLoginEventMask"), int(f.eventFilterLoginEventMask));
    o.insert(QStringLiteral("eventFilterFWEventMask"), int(f.eventFilterFWEventMask));
    o.insert(QStringLiteral("eventFilterTransmittedEvent"), int(f.eventFilterTransmittedEvent));
    o.insert(QStringLiteral("eventFilterPowerMask"), int(int32_t(f.eventFilterPowerMask)));
    o.insert(QStringLiteral("eventFilterPartitions"), int(int32_t(f.eventFilterPartitions)));
    o.insert(QStringLiteral("eventFilterSysEventMask"), int(int32_t(f.eventFilterSysEventMask)));
    o.insert(QStringLiteral("eventFilterZoneEventMask"), double(f.eventFilterZoneEventMask));
    o.insert(QStringLiteral("eventFilterPartitionEventMask"), double(f.eventFilterPartitionEventMask));
    return o;
}

// A 64-bit mask read back through a double. A mask with its top bits set is
// written as a double that rounds up to 2^64: that is the full mask. What a
// double cannot hold otherwise reads as 0.
uint64_t mask64(double value)
{
    constexpr double twoTo64 = 18446744073709551616.0;
    if (value == twoTo64)
        return std::numeric_limits<uint64_t>::max();
    return value >= 0 && value < twoTo64 ? uint64_t(value) : 0;
}

// A 32-bit mask written as a signed or an unsigned number.
uint32_t mask32(const QJsonObject &o, const QString &key)
{
    return uint32_t(jsonTruncated(o, key));
}

void readFilter(eventFilter_t &f, const QJsonObject &o)
{
    f.eventFilterGSM = uint16_t(jsonInt(o, QStringLiteral("eventFilterGSM")));
    f.eventFilterOutMask = uint16_t(jsonInt(o, QStringLiteral("eventFilterOutMask")));
    f.eventFilterLoginEventMask = uint16_t(jsonInt(o, QStringLiteral("eventFilterLoginEventMask")));
    f.eventFilterFWEventMask = uint16_t(jsonInt(o, QStringLiteral("eventFilterFWEventMask")));
    f.eventFilterTransmittedEvent = uint16_t(jsonInt(o, QStringLiteral("eventFilterTransmittedEvent")));
    f.eventFilterPowerMask = mask32(o, QStringLiteral("eventFilterPowerMask"));
    f.eventFilterPartitions = mask32(o, QStringLiteral("eventFilterPartitions"));
    f.eventFilterSysEventMask = mask32(o, QStringLiteral("eventFilterSysEventMask"));
    // Files of generation 1.02 hold the 64-bit masks as decimal texts.
    const auto wide = [&o](const QString &key) {
        const QJsonValue v = o.value(key);
        return v.isString() ? mask64(v.toString().toDouble()) : mask64(v.toDouble(0));
    };
    f.eventFilterZoneEventMask = wide(QStringLiteral("eventFilterZoneEventMask"));
    f.eventFilterPartitionEventMask = wide(QStringLiteral("eventFilterPartitionEventMask"));
}

QJsonObject settingsObject(const s_channelGSMsett &c)
{
    const DC9 &dc9 = c.DC9;
    QJsonObject o;
    o.insert(QStringLiteral("telephoneNumberSMS"), double(c.userSMS.telephoneNumber));
    o.insert(QStringLiteral("date"), flag01(UserSMS::date::get(c.userSMS.flags)));
    o.insert(QStringLiteral("language"), flag01(UserSMS::language::get(c.userSMS.flags)));
    o.insert(QStringLiteral("time"), flag01(UserSMS::time::get(c.userSMS.flags)));
    o.insert(QStringLiteral("telephoneNumberKAVREL3"), double(c.kavrel3.telephoneNumber));
    o.insert(QStringLiteral("telephoneNumberCALL"), double(c.call.telephoneNumber));
    o.insert(QStringLiteral("numberDialAttemptsCALL"), int(c.call.numberDialAttempts));
    o.insert(QStringLiteral("hostname"), receiverText(dc9));
    o.insert(QStringLiteral("port"), int(dc9.port));
    o.insert(QStringLiteral("linkChannel"), int(dc9.linkChannel));
    o.insert(QStringLiteral("sendAttempts"), int(dc9.sendAttempts));
    o.insert(QStringLiteral("answerWaitTimeoutSec"), int(dc9.answerWaitTimeoutSec));
    o.insert(QStringLiteral("encrypt"), flag01(DC9::encrypt::get(dc9.flags)));
    o.insert(QStringLiteral("receiver"), int(int32_t(dc9.receiver)));
    o.insert(QStringLiteral("holdConnected"), flag01(DC9::holdConnected::get(dc9.flags)));
    o.insert(QStringLiteral("useDNS"), flag01(DC9::useDNS::get(dc9.flags)));
    o.insert(QStringLiteral("timestamp"), flag01(DC9::timestamp::get(dc9.flags)));
    o.insert(QStringLiteral("EncryptCode"),
             QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(dc9.EncryptCode), sizeof dc9.EncryptCode)
                                     .toHex()));
    o.insert(QStringLiteral("timeoutOnError"), qint64(c.timeoutOnError));
    return o;
}

void readSettings(s_channelGSMsett &c, const QJsonObject &o)
{
    c.timeoutOnError = timeOfDay(jsonTruncated(o, QStringLiteral("timeoutOnError")));
    const auto nonZero = [&o](const char *key) { return jsonInt(o, QLatin1String(key)) != 0; };
    switch (c.channelType) {
    case CHANNEL_GSM_SMS_USER:
        c.userSMS.telephoneNumber = phoneNumberOf(o, QStringLiteral("telephoneNumberSMS"));
        c.userSMS.flags = UserSMS::date::set(c.userSMS.flags, nonZero("date"));
        c.userSMS.flags = UserSMS::language::set(c.userSMS.flags, nonZero("language"));
        c.userSMS.flags = UserSMS::time::set(c.userSMS.flags, nonZero("time"));
        break;
    case CHANNEL_GSM_SMS_KAVREL3:
        c.kavrel3.telephoneNumber = phoneNumberOf(o, QStringLiteral("telephoneNumberKAVREL3"));
        break;
    case CHANNEL_GSM_CALL:
        c.call.telephoneNumber = phoneNumberOf(o, QStringLiteral("telephoneNumberCALL"));
        c.call.numberDialAttempts = uint16_t(jsonInt(o, QStringLiteral("numberDialAttemptsCALL")));
        break;
    case CHANNEL_GSM_DC9:
    case CHANNEL_GSM_SURGARD: {
        DC9 &dc9 = c.DC9;
        QString host = jsonString(o, QStringLiteral("hostname"));
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0)
            host.truncate(colon);
        setReceiver(dc9, host, uint16_t(jsonInt(o, QStringLiteral("port"))));
        dc9.linkChannel = e_ZephrinLinkChannel(uint8_t(jsonInt(o, QStringLiteral("linkChannel"))));
        dc9.sendAttempts = uint8_t(jsonInt(o, QStringLiteral("sendAttempts")));
        dc9.answerWaitTimeoutSec = uint8_t(jsonInt(o, QStringLiteral("answerWaitTimeoutSec")));
        dc9.flags = DC9::encrypt::set(dc9.flags, nonZero("encrypt"));
        dc9.receiver = uint32_t(jsonInt(o, QStringLiteral("receiver")));
        dc9.flags = DC9::holdConnected::set(dc9.flags, nonZero("holdConnected"));
        dc9.flags = DC9::useDNS::set(dc9.flags, nonZero("useDNS"));
        dc9.flags = DC9::timestamp::set(dc9.flags, nonZero("timestamp"));
        if (c.channelType == CHANNEL_GSM_DC9)
            setKey(dc9, jsonString(o, QStringLiteral("EncryptCode")));
        break;
    }
    default:
        break;
    }
}

// Test times from a list: the first eight fill slots 0 to 7, the other
// slots hold no time.
template <class List, class Minutes>
void setTestTimes(channelGSMTest_t &t, const List &times, Minutes minutesOf)
{
    for (int slot = 0; slot < kTestTimeSlots; ++slot)
        t.testForUser.timeMin[slot] = slot < times.size() ? minutesOf(times.at(slot)) : records::kUnusedTestTime;
}

QJsonObject testObject(const channelGSMTest_t &t)
{
    QJsonArray times;
    for (int slot = 0; slot < kTestTimeSlots; ++slot)
        if (t.testForUser.timeMin[slot] != records::kUnusedTestTime)
            times.append(int(t.testForUser.timeMin[slot]));
    const uint32_t interval = t.additionalSettings.time;
    QJsonObject o;
    o.insert(QStringLiteral("type"), int(t.type));
    o.insert(QStringLiteral("testPeriodMode"), int(t.testPeriodMode));
    o.insert(QStringLiteral("enable"), flag01(channelGSMTest_t::enable::get(t.flags)));
    o.insert(QStringLiteral("channelsTestMode"), int(t.channelsTestMode));
    o.insert(QStringLiteral("time"), qint64(interval >= uint32_t(kSecondsPerDay) ? 0 : interval));
    o.insert(QStringLiteral("weekDays"), int(t.testForUser.weekDays));
    o.insert(QStringLiteral("taskType"), int(t.testForUser.taskType));
    o.insert(QStringLiteral("timeMin"), times);
    return o;
}

// The keys of a channel test's options, by file generation.
struct TestKeys
{
    const char *when, *type, *periodMode, *interval, *days;
};

void readTestOptions(channelGSMTest_t &t, const QJsonObject &o, const TestKeys &k)
{
    const auto value = [&o](const char *key) { return jsonInt(o, QLatin1String(key)); };
    t.channelsTestMode = value(k.when) != 0 ? CHANNEL_TEST_ACTIVE_ONLY : CHANNEL_TEST_ALLWAYS;
    t.type = channelGSMTestType_t(uint8_t(value(k.type)));
    t.testPeriodMode = value(k.periodMode) != 0 ? CHANNEL_TEST_TIMETABLE : CHANNEL_TEST_PERIOD;
    t.additionalSettings.time = timeOfDay(jsonTruncated(o, QLatin1String(k.interval)));
    t.testForUser.weekDays = uint8_t(value(k.days));
}

void readTest(channelGSMTest_t &t, const QJsonObject &o)
{
    t.flags = channelGSMTest_t::enable::set(t.flags, jsonInt(o, QStringLiteral("enable")) == 1);
    readTestOptions(t, o, {"channelsTestMode", "type", "testPeriodMode", "time", "weekDays"});
    setTestTimes(t, o.value(QStringLiteral("timeMin")).toArray(),
                 [](const QJsonValue &v) { return uint16_t(v.toInt(0)); });
}

// A channel of a generation 1.02 file (flat keys). `owner` logs what does
// not fit the channel's type.
void readChannelV102(const QObject *owner, s_channelGSMsett &c, const QJsonObject &o)
{
    c.channelType = channelGSMType_t(uint8_t(jsonInt(o, QStringLiteral("channelType"))));
    c.channelUserId = uint8_t(jsonInt(o, QStringLiteral("userId"), kNoUser));

    const QString phone = jsonString(o, QStringLiteral("phoneNumber"));
    const std::optional<telephoneNumber_t> number = records::parsePhoneNumber(phone);
    if (!number)
        warningLog(owner, QStringLiteral("Phone number string has incorrect format: %1").arg(phone));
    if (number || phone.isEmpty())
        records::setChannelPhoneNumber(c, c.channelType, records::normalizedPhoneNumber(number.value_or(0)));

    const int attempts = jsonInt(o, QStringLiteral("dialAttempts"));
    if (c.channelType == CHANNEL_GSM_CALL)
        c.call.numberDialAttempts = uint16_t(attempts);
    else if (c.channelType == CHANNEL_GSM_VOICE)
        c.voice.numberDialAttempts = uint8_t(attempts);

    // The user SMS options exist for user SMS channels only.
    const auto smsFlag = [&](const char *key, auto flag, const char *refusal) {
        if (c.channelType == CHANNEL_GSM_SMS_USER)
            c.userSMS.flags = decltype(flag)::set(c.userSMS.flags, jsonInt(o, QLatin1String(key)) != 0);
        else
            warningLog(owner, QLatin1String(refusal));
    };
    smsFlag("userSmsEnSendEventTime", UserSMS::time{}, "Sending time is not supported on this direction type");
    smsFlag("userSmsEnSendEventDate", UserSMS::date{}, "Sending date is not supported on this direction type");
    c.timeoutOnError = timeOfDay(jsonTruncated(o, QStringLiteral("timeoutOnError")));

    channelGSMTest_t &t = c.test;
    const bool testing = jsonInt(o, QStringLiteral("testingEnable")) == 1;
    t.flags = channelGSMTest_t::enable::set(t.flags, testing);
    if (testing) {
        readTestOptions(t, o, {"testWhen", "testingType", "testMode", "testingInterval", "testScheduleDays"});
        setTestTimes(t, jsonString(o, QStringLiteral("testScheduleTimes")).split(QLatin1Char(',')),
                     [](const QString &text) {
                         const QTime time = QTime::fromString(text, QStringLiteral("hh:mm"));
                         return uint16_t(time.isValid() ? time.msecsSinceStartOfDay() / 60000 : 0);
                     });
    }
    smsFlag("lang", UserSMS::language{}, "Language setting is not supported on this direction type");

    const QString url = jsonString(o, QStringLiteral("url"));
    if (url.isEmpty()) {
        c.DC9.port = 1;
    } else {
        const QUrl parsed(url);
        setReceiver(c.DC9, parsed.host(QUrl::FullyDecoded), uint16_t(parsed.port(65535)));
    }
    c.DC9.linkChannel = e_ZephrinLinkChannel(uint8_t(jsonInt(o, QStringLiteral("dc09ConnType"))));
    c.DC9.sendAttempts = uint8_t(jsonInt(o, QStringLiteral("dc09SendAttempts")));
    c.DC9.answerWaitTimeoutSec = uint8_t(jsonInt(o, QStringLiteral("dc09Timeout")));
    const bool encrypt = jsonBool(o, QStringLiteral("dc09Encrypt"));
    c.DC9.flags = DC9::encrypt::set(c.DC9.flags, encrypt);
    if (encrypt)
        setKey(c.DC9, jsonString(o, QStringLiteral("dc09EncryptionKey")));
}

} // namespace

DirectionSettings::DirectionSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session)
{
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::directionSettings, this, &DirectionSettings::updateSettings,
                Qt::UniqueConnection);
}

int DirectionSettings::knownDirections() const
{
    return int(m_session->compatProxy().maxDirections());
}

void DirectionSettings::updateSettings(unsigned char index, const s_ExtMemDataGSMDirection &record)
{
    if (int(index) > knownDirections())
        return;
    s_ExtMemDataGSMDirection &stored = m_dirSettings[index];
    stored = record;
    stored.settingsVersion.compatible = 1;
    stored.settingsVersion.critical = 1;
    emit settingsUpdated(index, stored);
}

void DirectionSettings::setAllDirections(const QMap<int, s_ExtMemDataGSMDirection> &directions)
{
    m_dirSettings = directions;
}

QString DirectionSettings::directionName(int index) const
{
    if (index < 0 || index >= knownDirections())
        return QString();
    const auto it = m_dirSettings.constFind(index);
    const QString name = it == m_dirSettings.cend() ? QString() : records::nameText(it->directionName);
    return name.isEmpty() ? defaultDirectionName(index) : name;
}

void DirectionSettings::sendToDevice()
{
    debugLog(this, QStringLiteral("Sending settings to device"));
    for (auto it = m_dirSettings.begin(); it != m_dirSettings.end(); ++it) {
        records::prepareToSend(it.value());
        if (m_protocol)
            m_protocol->writeDirection(static_cast<unsigned short>(it.key()), it.value(), mLoadDirectionDataFromFile);
        emit settingsUpdated(static_cast<unsigned char>(it.key()), it.value());
    }
    mLoadDirectionDataFromFile = false;
}

QString DirectionSettings::name() const
{
    return QStringLiteral("Directions");
}

QJsonValue DirectionSettings::toJSON() const
{
    QJsonArray directions;
    for (auto it = m_dirSettings.cbegin(); it != m_dirSettings.cend(); ++it) {
        const s_ExtMemDataGSMDirection &record = it.value();
        QJsonArray channels;
        for (int num = 0; num < records::kDirectionChannelCount; ++num) {
            const s_channelGSMsett &c = record.settings.channelGSM[num];
            QJsonObject channel;
            channel.insert(QStringLiteral("channelType"), int(c.channelType));
            channel.insert(QStringLiteral("num"), num);
            channel.insert(QStringLiteral("channelUserId"), int(c.channelUserId));
            channel.insert(QStringLiteral("settings"), settingsObject(c));
            channel.insert(QStringLiteral("test"), testObject(c.test));
            channels.append(channel);
        }
        QJsonObject sett;
        sett.insert(QStringLiteral("channelGSM"), channels);
        sett.insert(QStringLiteral("filter"), filterObject(record.settings.filter));

        const QString name = records::nameText(record.directionName);
        QJsonObject direction;
        direction.insert(QStringLiteral("id"), it.key());
        direction.insert(QStringLiteral("directionName"), name.isEmpty() ? defaultDirectionName(it.key()) : name);
        direction.insert(QStringLiteral("sett"), sett);
        direction.insert(QStringLiteral("settingsVersion"), addSettingsVersion(record.settingsVersion));
        directions.append(direction);
    }
    return directions;
}

bool DirectionSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const bool v102 = version == ConfigVersion::V102;
    if (!v102 && !value.isArray())
        return true;
    const QJsonArray directions = value.toArray();
    if (directions.isEmpty())
        return false;
    if (!v102)
        mLoadDirectionDataFromFile = true;
    emit loadingStarted();
    for (const QJsonValue &element : directions)
        if (element.isObject())
            readDirection(element.toObject(), version);
    emit loadingFinished();
    qDebug().noquote() << tr("%1 directions updated from JSON").arg(directions.size());
    return true;
}

bool DirectionSettings::readDirection(const QJsonObject &object, ConfigVersion version)
{
    const bool v102 = version == ConfigVersion::V102;
    const int id = jsonInt(object, v102 ? QStringLiteral("index") : QStringLiteral("id")) & 0xFF;
    s_ExtMemDataGSMDirection &record = m_dirSettings[id];
    // A direction of this panel is read from scratch; one beyond its limit is
    // filled over what it holds.
    if (id < knownDirections())
        record = zeroRecord<s_ExtMemDataGSMDirection>();

    QString name = jsonString(object, v102 ? QStringLiteral("title") : QStringLiteral("directionName"));
    if (name.isEmpty())
        name = defaultDirectionName(id);
    record.crc32Name = records::setName(record.directionName, name);
    record.settingsVersion.critical = v102 ? uint8_t(jsonInt(object, QStringLiteral("version"))) : 1;

    const QJsonObject sett = object.value(QStringLiteral("sett")).toObject();
    readFilter(record.settings.filter, v102 ? object : sett.value(QStringLiteral("filter")).toObject());

    // The directions of a panel come in index order.
    if (id >= m_dirSettings.size())
        return false;
    const QJsonArray channels =
        v102 ? object.value(QStringLiteral("channels")).toArray() : sett.value(QStringLiteral("channelGSM")).toArray();
    bool complete = true;
    for (int num = 0; num < records::kDirectionChannelCount; ++num) {
        const QJsonObject channel = channels.at(num).toObject();
        s_channelGSMsett &c = record.settings.channelGSM[num];
        if (v102) {
            readChannelV102(this, c, channel);
            continue;
        }
        c.channelType = channelGSMType_t(uint8_t(jsonInt(channel, QStringLiteral("channelType"))));
        c.channelUserId = uint8_t(jsonInt(channel, QStringLiteral("channelUserId"), kNoUser));
        const QJsonValue settings = channel.value(QStringLiteral("settings"));
        if (!settings.isObject()) {
            complete = false;
            continue;
        }
        readSettings(c, settings.toObject());
        readTest(c.test, channel.value(QStringLiteral("test")).toObject());
    }
    // A direction whose channels are not all there is not written.
    if (!complete)
        return false;
    record.crc32 = records::computedTrailingCrc(record);
    if (m_protocol)
        m_protocol->writeDirection(static_cast<unsigned short>(id), record, mLoadDirectionDataFromFile);
    emit settingsUpdated(static_cast<unsigned char>(id), record);
    return true;
}
