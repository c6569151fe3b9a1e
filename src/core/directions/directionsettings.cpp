/*
 * Keeps the panel's direction records in a map by index and lets one of them be edited at a time
 * through a working copy. setDataPointer copies the stored record into m_settingsTemp and m_loaded
 * and binds the channel accessors to the working copy, so they change it in place; isModified
 * compares it with m_loaded. A save goes through commitWorkingCopy, which seals the copy and puts
 * it back in the map before it is sent to the panel or written to a file. The map is also filled
 * by records from the protocol and by fromJSON, which builds each direction in a separate record
 * and stores it only when it was read whole. The event tables at the top decide, from the channel
 * types of the working copy, which filter bits can be delivered.
 */
#include "directionsettings.h"

#include "panelsession.h"
#include "recordfields.h"
#include "settingsobject.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonArray>
#include <QTime>
#include <QUrl>

#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

using namespace settingsobject;

namespace {

// Fallback user id for a channel object of a file that names no user.
constexpr uint8_t kNoUser = 255;
// Minutes of a day run from 0 to 1439, so this is the first value that is not one.
constexpr int kMinutesPerDay = 24 * 60;

using DC9 = channelGSMDC9_t;
using UserSMS = channelGSMUserSMS_t;

// ---- Which events a direction may deliver ---------------------------------

// A mask with the bits of the listed ranges (first, last) set.
constexpr uint64_t events(std::initializer_list<std::pair<int, int>> ranges)
{
    // Both ends of a range are included: {6, 6} and {8, 11} give bit 6 and bits 8 to 11, 0xF40.
    // The shifted 1 has to be 64 bits wide, since zone events go up to bit 43; no range may pass
    // bit 63.
    uint64_t mask = 0;
    for (const auto &range : ranges)
        for (int n = range.first; n <= range.second; ++n)
            mask |= uint64_t(1) << n;
    return mask;
}

// The events of a group each way of delivery may carry (the panel's tables
// of codes; an event is in a list when the panel has a code for it).
struct EventLists
{
    // Number of events in the group. eventAvailable refuses an index from count upwards, and
    // keepAvailable does not touch mask bits from there on.
    int count;
    // Bit n stands for event n. The first three lists are asked only when a channel of that type
    // is in use; the general list is asked at the end, whichever of these types are present.
    uint64_t kavrel, dc09, surgard, general;
};

// Event 32 is in the general, Kavrel and DC-09 lists but not in the SurGard one, so one SurGard
// channel takes it away from the whole direction. Event 10 is in the Kavrel list alone and still
// fails on the general list.
constexpr EventLists kPartitionEvents{
    42, events({{6, 6}, {8, 11}, {16, 17}, {21, 25}, {29, 33}, {41, 41}}),
    events({{6, 6}, {8, 9}, {11, 11}, {16, 17}, {21, 25}, {29, 29}, {32, 33}}),
    events({{6, 6}, {8, 9}, {11, 11}, {16, 17}, {21, 25}, {29, 29}, {33, 33}}),
    events({{6, 6}, {8, 8}, {11, 11}, {16, 17}, {21, 22}, {24, 25}, {29, 29}, {32, 33}})};
// Events 36 to 43 are in the general list only: they can be chosen only while no channel of the
// direction is Kavrel, DC-09 or SurGard.
constexpr EventLists kZoneEvents{
    44, events({{2, 22}, {26, 35}}), events({{2, 9}, {12, 21}, {23, 24}, {26, 34}}),
    events({{3, 3}, {5, 9}, {12, 21}, {24, 24}, {27, 28}, {30, 31}, {33, 34}}),
    events({{2, 2}, {8, 9}, {12, 23}, {29, 29}, {31, 33}, {35, 43}})};
// The general list of power events depends on the edition (below).
constexpr EventLists kPowerEvents{24, events({{1, 1}, {4, 10}, {13, 20}}), events({{1, 4}, {14, 20}}),
                                  events({{1, 2}, {4, 4}, {14, 20}}), 0};
// Events 1 to 8 and 14 are in the general list alone, so they need a direction that delivers by
// user SMS or call. Events 11 and 12 are in all four lists.
constexpr EventLists kSystemEvents{19, events({{11, 13}}), events({{11, 12}}), events({{11, 12}}),
                                   events({{1, 8}, {11, 14}})};
// DC-09 and SurGard can carry just event 3 of the six; user SMS, call and Kavrel can carry them
// all.
constexpr EventLists kOutEvents{6, events({{0, 5}}), events({{3, 3}}), events({{3, 3}}), events({{0, 5}})};

// Stands in for the general list of kPowerEvents, which is 0 because it depends on the edition. An
// edition not named here gets all 24 events, 0 to 23, the same number as kPowerEvents.count.
uint64_t powerEventsForSend(KestrinIsp isp)
{
    switch (isp) {
    case isp0:
        return events({{1, 4}, {14, 19}});
    case isp2:
        return events({{5, 19}});
    case LTE:
        return events({{1, 1}, {4, 4}, {14, 19}});
    default:
        return events({{0, 23}});
    }
}

// Clears the bits of unavailable events and never sets one. The template lets the 16, 32 and 64
// bit masks of the filter share it. With mask 1011, a count of 3 and only event 1 unavailable, the
// result is 1001: bit 3 lies beyond the count and stays.
template <class M>
M keepAvailable(M mask, int count, const std::function<bool(int)> &available)
{
    for (int n = 0; n < count; ++n)
        if (!available(n))
            mask = records::withMaskBit(mask, unsigned(n), false);
    return mask;
}

// ---- Helpers of the section -------------------------------------------------

QString defaultDirectionName(int index)
{
    // Indexes start at 0 and shown numbers at 1, so index 0 gives "Direction #1". setDirectionName
    // builds its own default with two digits.
    return DirectionSettings::tr("Direction #%1").arg(index + 1);
}

// The receiver of an IP channel as the section writes it: the host name, ":"
// and the port, or the dotted IPv4 address.
QString receiverText(const DC9 &dc9)
{
    // Only the DNS form has the port in the text. The port is also written under a key of its own,
    // and the readers take it from there and cut the text at its last colon.
    if (DC9::useDNS::get(dc9.flags))
        return records::fixedText(dc9.hostname) + QLatin1Char(':') + QString::number(dc9.port);
    // QHostAddress expects the number in host byte order, hence the conversion of the record's
    // field.
    return QHostAddress(records::ipv4HostOrder(dc9.ipAddr)).toString();
}

// True only for a text that is itself an IPv4 address. The protocol is checked too because
// toIPv4Address also succeeds for an IPv6 address that maps an IPv4 one, such as ::ffff:10.0.0.5.
bool isIpv4Text(const QString &host)
{
    bool ok = false;
    const QHostAddress address(host);
    address.toIPv4Address(&ok);
    return ok && address.protocol() == QAbstractSocket::IPv4Protocol;
}

// The DC-09 key from hexadecimal text: its first 16 bytes, zero-filled.
QByteArray keyBytes(const QString &hex)
{
    // fromHex skips characters that are not hexadecimal digits, so separators between the bytes do
    // no harm.
    return QByteArray::fromHex(hex.toLatin1());
}

// The 32-bit masks are written as signed numbers: a mask with only bit 31 set appears as
// -2147483648, and mask32 turns it back. The two 64-bit masks go out as doubles, which are exact
// up to 53 bits; the events known for zones and partitions end at bits 43 and 41, so they survive
// the trip.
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
    // This value has to be caught before the cast below: 2^64 does not fit uint64_t, and
    // converting a double that is out of range is undefined.
    if (value == twoTo64)
        return std::numeric_limits<uint64_t>::max();
    // Negative numbers fail the first comparison, and a NaN fails it as well, so both give 0. A
    // fraction is cut off.
    return value >= 0 && value < twoTo64 ? uint64_t(value) : 0;
}

// A 32-bit mask written as a signed or an unsigned number.
uint32_t mask32(const QJsonObject &o, const QString &key)
{
    // The cast keeps the low 32 bits, so -1 and 4294967295 both read as 0xFFFFFFFF.
    return uint32_t(jsonTruncated(o, key));
}

// Counterpart of filterObject. For files of generation 1.02 the object passed in is the direction
// itself, for later ones its "filter" object; the keys are the same in both.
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
        // A missing key is neither a text nor a number and gives 0; so does a text that is not a
        // number.
        const QJsonValue v = o.value(key);
        return v.isString() ? mask64(v.toString().toDouble()) : mask64(v.toDouble(0));
    };
    f.eventFilterZoneEventMask = wide(QStringLiteral("eventFilterZoneEventMask"));
    f.eventFilterPartitionEventMask = wide(QStringLiteral("eventFilterPartitionEventMask"));
}

// Writes the blocks of all delivery types whatever the channel's type is. On reading,
// parsChannelSett takes only the keys that belong to the type, plus timeoutOnError, so the others
// do no harm.
QJsonObject settingsObject(const s_channelGSMsett &c)
{
    const DC9 &dc9 = c.DC9;
    QJsonObject o;
    // A double holds whole numbers exactly up to 2^53, about 9.007e15, so a phone number of up to
    // 15 digits is written without loss.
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
    // Written signed, so a receiver above 2147483647 appears negative; the reader casts it back to
    // 32 unsigned bits and gets the same value.
    o.insert(QStringLiteral("receiver"), int(int32_t(dc9.receiver)));
    o.insert(QStringLiteral("holdConnected"), flag01(DC9::holdConnected::get(dc9.flags)));
    o.insert(QStringLiteral("useDNS"), flag01(DC9::useDNS::get(dc9.flags)));
    o.insert(QStringLiteral("timestamp"), flag01(DC9::timestamp::get(dc9.flags)));
    // The key stays in the file: restoring a panel from it needs it.
    o.insert(QStringLiteral("EncryptCode"),
             QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(dc9.EncryptCode), sizeof dc9.EncryptCode)
                                     .toHex()));
    // Written as 64 bits because an int would turn a large timeout negative, and secondsOf reads a
    // negative number as 0.
    o.insert(QStringLiteral("timeoutOnError"), qint64(c.timeoutOnError));
    return o;
}

// Writes the test settings of one channel whether testing is enabled or not, so switching it off
// does not lose them in the file.
QJsonObject testObject(const channelGSMTest_t &t)
{
    QJsonArray times;
    // Unused slots are left out, so the array can be shorter than the record's and holds only real
    // minutes; a slot's position is not kept. channelFault would refuse a value outside the day
    // when the file is read.
    for (uint16_t slot : t.testForUser.timeMin)
        if (slot != records::kUnusedTestTime)
            times.append(int(slot));
    QJsonObject o;
    o.insert(QStringLiteral("type"), int(t.type));
    o.insert(QStringLiteral("testPeriodMode"), int(t.testPeriodMode));
    o.insert(QStringLiteral("enable"), flag01(channelGSMTest_t::enable::get(t.flags)));
    o.insert(QStringLiteral("channelsTestMode"), int(t.channelsTestMode));
    // The interval as it is, a day or more included.
    o.insert(QStringLiteral("time"), qint64(t.additionalSettings.time));
    o.insert(QStringLiteral("weekDays"), int(t.testForUser.weekDays));
    o.insert(QStringLiteral("taskType"), int(t.testForUser.taskType));
    o.insert(QStringLiteral("timeMin"), times);
    return o;
}

// Seconds of a section: whole seconds, none negative or beyond 32 bits.
uint32_t secondsOf(const QJsonObject &o, const QString &key)
{
    // Clamped at both ends before the cast: -5 gives 0 and 5000000000 gives 4294967295. A bare
    // cast would wrap both to unrelated times.
    const qint64 seconds = jsonTruncated(o, key);
    return seconds < 0 ? 0 : uint32_t(std::min<qint64>(seconds, std::numeric_limits<uint32_t>::max()));
}

// Accepts the unbroken run of enumerators from disabled to SurGard and the two that lie outside
// it. A type added within the run is accepted without a change here, one added elsewhere is not.
bool knownChannelType(int type)
{
    return (type >= CHANNEL_GSM_DISABLE && type <= CHANNEL_GSM_SURGARD) || type == CHANNEL_GSM_VOICE
           || type == CHANNEL_GSM_NONE;
}

// The first value of a channel's test the panel does not know, or an empty
// text.
QString unknownTestValue(const QJsonObject &o, const char *type, const char *periodMode, const char *when,
                         const char *days)
{
    // Gives an empty text for a value from 0 to max, otherwise the message. The key is looked up a
    // second time to show what the file really holds, such as a text, rather than the number
    // jsonInt made of it.
    const auto out = [&o](const char *key, int max) {
        const auto it = o.constFind(QLatin1String(key));
        const int v = jsonInt(o, QLatin1String(key));
        if (v >= 0 && v <= max)
            return QString();
        return DirectionSettings::tr("%1: %2 is not a value the device knows (0 to %3).")
            .arg(QLatin1String(key), it == o.constEnd() ? QString::number(v) : it.value().toVariant().toString())
            .arg(max);
    };
    // The key names come from the caller because generation 1.02 names them differently. The list
    // order decides which fault is reported when there are several. 0x7F allows one bit for each
    // of the seven week days.
    for (const QString &bad : {out(type, TEST_TYPE_SURGARD), out(periodMode, 1), out(when, 1), out(days, 0x7F)})
        if (!bad.isEmpty())
            return bad;
    return QString();
}

} // namespace

// Checks one channel object before parsChannelSett casts its numbers to enums and small integers.
// Returns the first fault as a text for the user, or an empty text when the channel can be read.
// It changes nothing.
QString DirectionSettings::channelFault(const QJsonObject &o, ConfigVersion version)
{
    const bool v102 = version == ConfigVersion::V102;
    const int type = jsonInt(o, QStringLiteral("channelType"));
    if (!knownChannelType(type))
        return tr("channelType: %1 is not a channel type the device knows.")
            .arg(o.value(QStringLiteral("channelType")).toVariant().toString());
    // Only these two types use a link channel, so an odd link value in a channel of another type
    // does not refuse the direction.
    const bool ip = type == CHANNEL_GSM_DC9 || type == CHANNEL_GSM_SURGARD;
    // Generation 1.02 keeps the settings directly in the channel object; later files nest them
    // under "settings".
    const QJsonObject settings = v102 ? o : o.value(QStringLiteral("settings")).toObject();
    const QString linkKey = v102 ? QStringLiteral("dc09ConnType") : QStringLiteral("linkChannel");
    const int link = jsonInt(settings, linkKey);
    if (ip && (link < ZephrinLinkNone || link > ZephrinLinkGprs))
        return tr("%1: %2 is not a link channel the device knows (%3 to %4).")
            .arg(v102 ? linkKey : QStringLiteral("settings/") + linkKey)
            .arg(link)
            .arg(int(ZephrinLinkNone))
            .arg(int(ZephrinLinkGprs));
    // The test values of 1.02 are checked only with testing on, because parsChannelSett reads them
    // only then. Any leftovers of a disabled test are ignored.
    if (v102) {
        if (jsonInt(o, QStringLiteral("testingEnable")) == 1)
            return unknownTestValue(o, "testingType", "testMode", "testWhen", "testScheduleDays");
        return QString();
    }
    // A channel without its settings is not read at all.
    if (!o.value(QStringLiteral("settings")).isObject())
        return QString();
    if (ip && jsonInt(settings, QStringLiteral("useDNS")) == 0) {
        QString host = jsonString(settings, QStringLiteral("hostname"));
        const int colon = host.lastIndexOf(QLatin1Char(':'));
        if (colon >= 0)
            host.truncate(colon);
        if (!host.isEmpty() && !isIpv4Text(host))
            return tr("settings/hostname: \"%1\" is a host name, but useDNS is 0.").arg(host);
    }
    // Checked even when the test is disabled, unlike for 1.02, because these values are read into
    // the record in either case.
    const QJsonObject test = o.value(QStringLiteral("test")).toObject();
    const QString bad = unknownTestValue(test, "type", "testPeriodMode", "channelsTestMode", "weekDays");
    if (!bad.isEmpty())
        return QStringLiteral("test/") + bad;
    // toInt(-1) turns a text or a fraction into -1, so those are refused with the numbers out of
    // range: 1439 passes, 1440 does not. Entries past the eighth are checked too, although only
    // eight are stored.
    for (const QJsonValue &v : test.value(QStringLiteral("timeMin")).toArray()) {
        const int m = v.toInt(-1);
        if (m < 0 || m >= kMinutesPerDay)
            return tr("test/timeMin: %1 is not a minute of the day (0 to %2).")
                .arg(v.toVariant().toString())
                .arg(kMinutesPerDay - 1);
    }
    return QString();
}

// Nothing is selected at first, and the channel accessors stay unbound until setDataPointer.
// m_loaded is initialised from m_settingsTemp and so has to be declared after it in the class.
DirectionSettings::DirectionSettings(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_settingsTemp(zeroRecordVersion11<s_ExtMemDataGSMDirection>()), m_loaded(m_settingsTemp)
{
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // The accessors are children of this object and are deleted with it.
    for (ChannelSettings *&channel : m_channel)
        channel = new ChannelSettings(this);
    // There may be no protocol; then no records arrive from a device and the map is filled by
    // setAllDirections or from a file. The other methods test m_protocol for the same reason.
    if (Protocol *protocol = m_protocol)
        connect(protocol, &Protocol::directionSettings, this, &DirectionSettings::updateSettings,
                Qt::UniqueConnection);
}

// Valid indexes run from 0 to this number less one.
int DirectionSettings::knownDirections() const
{
    return int(m_session->compatProxy().maxDirections());
}

void DirectionSettings::updateSettings(unsigned char index, const s_ExtMemDataGSMDirection &record)
{
    if (int(index) > knownDirections())
        return;
    s_ExtMemDataGSMDirection &stored = m_dirSettings[index];
    // Only the map changes. An edit in progress keeps its working copy and its base, and
    // cancelSettings later takes up the newer record. Both version marks are set to 1 whatever the
    // panel reported.
    stored = record;
    stored.settingsVersion.compatible = 1;
    stored.settingsVersion.critical = 1;
    emit settingsUpdated(index, stored);
}

// Replaces the whole map, so the selection is dropped: the edited direction may no longer exist.
// m_selected has to be cleared before bindChannels, which then unbinds the accessors.
void DirectionSettings::setAllDirections(const QMap<int, s_ExtMemDataGSMDirection> &directions)
{
    m_dirSettings = directions;
    m_selected = false;
    bindChannels();
}

// The accessors point into m_settingsTemp, a member whose address never changes. Assigning another
// record to it therefore needs no new binding; only a change of m_selected does.
void DirectionSettings::bindChannels()
{
    for (int i = 0; i < records::kDirectionChannelCount; ++i)
        m_channel[std::size_t(i)]->setDataPointer(m_selected ? &m_settingsTemp.settings.channelGSM[i] : nullptr);
}

// Changes no record, whatever its name suggests: it only binds the accessors again to match the
// present selection.
void DirectionSettings::updateDirectionDisabled()
{
    bindChannels();
}

// Null when nothing is selected or the channel number is too high, so callers must test the
// result. The object returned stays owned here and is reused: after another setDataPointer it
// shows the channel of the newly selected direction.
ChannelSettings *DirectionSettings::getChannelSettings(unsigned char channel) const
{
    if (!m_selected || channel >= records::kDirectionChannelCount)
        return nullptr;
    return m_channel[channel];
}

// Selects the direction to edit. Unsaved edits of the previous one are overwritten without a
// question, so a caller that wants to keep them checks isModified and saves first.
void DirectionSettings::setDataPointer(unsigned char index)
{
    // Set even when the selection fails below, because isActive looks up the stored record by this
    // index alone.
    m_id = index;
    // Only a direction of this panel that is known can be edited; any other
    // leaves nothing selected, so nothing can be saved under its index.
    const auto it = m_dirSettings.constFind(index);
    m_selected = int(index) < knownDirections() && it != m_dirSettings.cend();
    if (m_selected) {
        // The copy and its base start out equal, so isModified is false until an accessor or a
        // setter changes the copy.
        m_settingsTemp = *it;
        m_loaded = m_settingsTemp;
    }
    bindChannels();
}

// Makes the present working copy the base of isModified without storing or sending it.
void DirectionSettings::markLoaded()
{
    m_loaded = m_settingsTemp;
}

// Reads the working copy, so a name changed but not yet saved shows at once.
QString DirectionSettings::directionName() const
{
    const QString name = records::nameText(m_settingsTemp.directionName);
    return name.isEmpty() ? defaultDirectionName(m_id) : name;
}

// For the selected direction the edited name wins over the stored one. An index the panel does not
// have gives an empty text, and a valid one without a record gives the default name.
QString DirectionSettings::directionName(int index) const
{
    if (index < 0 || index >= knownDirections())
        return QString();
    if (m_selected && index == m_id)
        return directionName();
    const auto it = m_dirSettings.constFind(index);
    const QString name = it == m_dirSettings.cend() ? QString() : records::nameText(it->directionName);
    return name.isEmpty() ? defaultDirectionName(index) : name;
}

bool DirectionSettings::setDirectionName(const QString &name)
{
    if (!m_selected)
        return false;
    // An empty name restores the default, here with two digits: index 0 gives "Direction #01".
    const QString text = name.isEmpty() ? tr("Direction #%1").arg(m_id + 1, 2, 10, QLatin1Char('0')) : name;
    // setName fills the field and returns its checksum. The two must be set together, as
    // readDirection does as well.
    m_settingsTemp.crc32Name = records::setName(m_settingsTemp.directionName, text);
    return true;
}

// A null pointer gives an empty text; otherwise the bytes are read as UTF-8 up to the terminating
// zero.
QString DirectionSettings::fromUINT8(const unsigned char *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

void DirectionSettings::fromString(const QString &text, unsigned char *buffer)
{
    const QByteArray utf8 = text.toUtf8();
    std::memcpy(buffer, utf8.constData(), std::size_t(utf8.size()));
    buffer[utf8.size()] = 0;
}

// An event is available only if the list of each channel in use and the general list have it, so
// one backup channel can restrict the whole direction. For example, partition event 32 is
// available for user SMS plus DC-09, but not for user SMS plus SurGard. It reads the channel types
// of the working copy, so a type just changed counts at once.
bool DirectionSettings::eventAvailable(Group group, int event) const
{
    const EventLists &lists = group == Group::Partition ? kPartitionEvents
                              : group == Group::Zone    ? kZoneEvents
                              : group == Group::Power   ? kPowerEvents
                              : group == Group::System  ? kSystemEvents
                                                        : kOutEvents;
    if (event < 0 || event >= lists.count)
        return false;
    const auto listed = [event](uint64_t list) { return records::maskBit(list, unsigned(event)); };
    for (int i = 0; i < records::kDirectionChannelCount; ++i) {
        // User SMS and call have no list of their own and are limited by the general list alone.
        switch (m_settingsTemp.settings.channelGSM[i].channelType) {
        case CHANNEL_GSM_SMS_USER:
        case CHANNEL_GSM_CALL:
            break;
        case CHANNEL_GSM_SMS_KAVREL3:
            if (!listed(lists.kavrel))
                return false;
            break;
        case CHANNEL_GSM_DC9:
            if (!listed(lists.dc09))
                return false;
            break;
        case CHANNEL_GSM_SURGARD:
            if (!listed(lists.surgard))
                return false;
            break;
        default:
            // A disabled main channel delivers nothing: nothing to restrict.
            if (i == 0)
                return true;
            break;
        }
    }
    // Reached when no channel has refused the event. For power events the general list is chosen
    // by the edition of the panel.
    return listed(group == Group::Power ? powerEventsForSend(m_session->compatProxy().currentIsp()) : lists.general);
}

bool DirectionSettings::powerEventAvailable(int event) const
{
    return eventAvailable(Group::Power, event);
}

bool DirectionSettings::partitionEventAvailable(int event) const
{
    return eventAvailable(Group::Partition, event);
}

bool DirectionSettings::zoneEventAvailable(int event) const
{
    return eventAvailable(Group::Zone, event);
}

bool DirectionSettings::systemEventAvailable(int event) const
{
    return eventAvailable(Group::System, event);
}

bool DirectionSettings::outEventAvailable(int event) const
{
    return eventAvailable(Group::Out, event);
}

// Works on a copy of the filter and returns it trimmed by the channel types of the working copy,
// whichever record the filter came from. Fields that are not event masks of the five groups, such
// as the partitions, pass unchanged.
eventFilter_t DirectionSettings::withoutUnavailable(eventFilter_t f) const
{
    // Builds the test that keepAvailable needs for one group; the inner function captures the
    // group by value and so outlives the outer call.
    const auto in = [this](Group group) { return [this, group](int n) { return eventAvailable(group, n); }; };
    f.eventFilterPowerMask = keepAvailable(f.eventFilterPowerMask, kPowerEvents.count, in(Group::Power));
    f.eventFilterPartitionEventMask =
        keepAvailable(f.eventFilterPartitionEventMask, kPartitionEvents.count, in(Group::Partition));
    f.eventFilterZoneEventMask = keepAvailable(f.eventFilterZoneEventMask, kZoneEvents.count, in(Group::Zone));
    f.eventFilterSysEventMask = keepAvailable(f.eventFilterSysEventMask, kSystemEvents.count, in(Group::System));
    f.eventFilterOutMask = keepAvailable(f.eventFilterOutMask, kOutEvents.count, in(Group::Out));
    return f;
}

// Drops the bits for good from the working copy. This alone does not make the direction count as
// modified, since isModified trims both sides before it compares them.
void DirectionSettings::clearUnavailableEvents()
{
    m_settingsTemp.settings.filter = withoutUnavailable(m_settingsTemp.settings.filter);
}

// True when the two receivers are the same. Attempts, timeout and holding the connection are not
// compared; isModified still notices them through its last comparison.
bool DirectionSettings::surGardCmp(const channelGSMDC9_t &a, const channelGSMDC9_t &b) const
{
    const bool dns = DC9::useDNS::get(a.flags);
    if (dns != bool(DC9::useDNS::get(b.flags)))
        return false;
    // Not symmetric: a port of 0 in b matches any port of a. isModified passes the working copy as
    // a and the loaded record as b, and the order matters.
    if (a.port != b.port && b.port != 0)
        return false;
    // Only the kind of address in use is compared. The host name is compared over its whole field,
    // so different bytes after the end of the name also count as a difference.
    if (dns ? std::memcmp(a.hostname, b.hostname, sizeof a.hostname) != 0 : a.ipAddr != b.ipAddr)
        return false;
    return a.receiver == b.receiver && a.line == b.line && a.linkChannel == b.linkChannel
           && DC9::timestamp::get(a.flags) == DC9::timestamp::get(b.flags)
           && DC9::encrypt::get(a.flags) == DC9::encrypt::get(b.flags);
}

// The key counts only for DC-09, as it does when a file is read; for SurGard the receiver
// comparison alone decides.
bool DirectionSettings::dc09cmp(const channelGSMDC9_t &a, const channelGSMDC9_t &b) const
{
    return surGardCmp(a, b) && std::memcmp(a.EncryptCode, b.EncryptCode, sizeof a.EncryptCode) == 0;
}

// Blocks saving while a channel that delivers by SMS or call fails its number check. Other types
// have no check here, and with nothing selected there is nothing to hold back.
bool DirectionSettings::canSave() const
{
    if (!m_selected)
        return true;
    for (const ChannelSettings *channel : m_channel) {
        const channelGSMType_t type = channel->channelType();
        if ((type == CHANNEL_GSM_SMS_USER || type == CHANNEL_GSM_SMS_KAVREL3 || type == CHANNEL_GSM_CALL)
            && !channel->phoneNumberCheck())
            return false;
    }
    return true;
}

// Compares only the block that the type uses. The text returned still has its %1, which isModified
// replaces with the channel number; empty means no change. Both channels must have the same type,
// and isModified checks that first.
QString DirectionSettings::typeBlockChange(const s_channelGSMsett &w, const s_channelGSMsett &b) const
{
    const auto differ = [](const auto &x, const auto &y) { return std::memcmp(&x, &y, sizeof x) != 0; };
    switch (w.channelType) {
    case CHANNEL_GSM_SMS_USER:
        return differ(w.userSMS, b.userSMS) ? QStringLiteral("Channel %1 user SMS settings modified") : QString();
    case CHANNEL_GSM_SMS_KAVREL3:
        return differ(w.kavrel3, b.kavrel3) ? QStringLiteral("Channel %1 kavrel3 settings modified") : QString();
    case CHANNEL_GSM_CALL:
        return differ(w.call, b.call) ? QStringLiteral("Channel %1 call settings modified") : QString();
    case CHANNEL_GSM_DC9:
        return dc09cmp(w.DC9, b.DC9) ? QString() : QStringLiteral("Channel %1 DC9 settings modified");
    case CHANNEL_GSM_SURGARD:
        return surGardCmp(w.DC9, b.DC9) ? QString() : QStringLiteral("Channel %1 SurGard settings modified");
    default:
        return QString();
    }
}

// Compares with the record as loaded, not with the map, so a record that arrives from the panel
// meanwhile does not look like an edit. It stops at the first difference and logs it, going from
// the name down to the channels.
bool DirectionSettings::isModified() const
{
    if (!m_selected)
        return false;
    const s_ExtMemDataGSMDirection &work = m_settingsTemp;
    const s_ExtMemDataGSMDirection &base = m_loaded;
    // Logs the reason and returns true, so each check can report and leave in one statement.
    const auto changed = [](const QString &what) {
        qWarning().noquote() << what;
        return true;
    };
    if (std::memcmp(work.directionName, base.directionName, sizeof work.directionName) != 0)
        return changed(QStringLiteral("Direction name changed"));
    if (work.crc32Name != base.crc32Name)
        return changed(QStringLiteral("crc32Name wrong"));
    if (std::memcmp(work.reserved, base.reserved, sizeof work.reserved) != 0)
        return changed(QStringLiteral("reserved changed"));
    if (work.end != base.end)
        return changed(QStringLiteral("end changed"));
    if (work.settingsVersion.critical != base.settingsVersion.critical)
        return changed(QStringLiteral("version changed"));
    if (work.crc32 != base.crc32)
        return changed(QStringLiteral("crc32 changed"));

    // Bits that cannot be delivered are ignored on both sides. If the loaded partition mask has
    // bit 10 and the edited one has lost it, that is no change, because event 10 is not in the
    // general list.
    const eventFilter_t wf = withoutUnavailable(work.settings.filter);
    const eventFilter_t bf = withoutUnavailable(base.settings.filter);
    // Logs both values before the reason. Being generic, it takes masks of any width.
    const auto mask = [&](auto w, auto b, const char *what) {
        if (w == b)
            return false;
        qWarning().noquote() << QStringLiteral("Temp=") << quint64(w) << QStringLiteral(", base=") << quint64(b);
        return changed(QLatin1String(what));
    };
    if (mask(wf.eventFilterPartitions, bf.eventFilterPartitions, "Partition filter in direction modified")
        || mask(wf.eventFilterPartitionEventMask, bf.eventFilterPartitionEventMask,
                "Partition event filter in direction modified")
        || mask(wf.eventFilterZoneEventMask, bf.eventFilterZoneEventMask, "Zone event filter in direction modified")
        || mask(wf.eventFilterPowerMask, bf.eventFilterPowerMask, "Power event filter in direction modified")
        || mask(wf.eventFilterSysEventMask, bf.eventFilterSysEventMask, "System event filter in direction modified")
        || mask(wf.eventFilterOutMask, bf.eventFilterOutMask, "Out event filter in direction modified"))
        return true;
    // Catches the filter fields without a check of their own, such as eventFilterGSM and the login
    // mask.
    if (std::memcmp(&wf, &bf, sizeof wf) != 0)
        return changed(QStringLiteral("Event filter in direction modified"));

    for (int i = 0; i < records::kDirectionChannelCount; ++i) {
        const s_channelGSMsett &w = work.settings.channelGSM[i];
        const s_channelGSMsett &b = base.settings.channelGSM[i];
        // Has to come before typeBlockChange, which picks the block by the type of the edited
        // channel alone.
        if (w.channelType != b.channelType)
            return changed(QStringLiteral("Channel %1 type modified").arg(i + 1));
        // Equal bytes settle the channel. Past this point there is a difference, and the checks
        // below only find the best words for it.
        if (std::memcmp(&w, &b, sizeof w) == 0)
            continue;
        if (w.channelUserId != b.channelUserId)
            return changed(QStringLiteral("User (%1) changed. New user id = %2").arg(b.channelUserId).arg(w.channelUserId));
        const QString block = typeBlockChange(w, b);
        if (!block.isEmpty())
            return changed(block.arg(i + 1));
        if (std::memcmp(&w.test, &b.test, sizeof w.test) != 0)
            return changed(QStringLiteral("Channel %1 test settings modified").arg(i + 1));
        // Reached when the bytes differ but no check above named the cause, for example a changed
        // timeoutOnError or DC-09 attempt count. It still counts as modified.
        return changed(QStringLiteral("Channel %1 settings modified").arg(i + 1));
    }
    return false;
}

// Looks at the stored record, so a type changed in the editor counts only after a save. The main
// channel, number 0, decides; backup channels are not considered.
bool DirectionSettings::isActive() const
{
    const auto it = m_dirSettings.constFind(m_id);
    return it != m_dirSettings.cend() && it->settings.channelGSM[0].channelType != CHANNEL_GSM_DISABLE;
}

int DirectionSettings::ipChannelCount(const s_ExtMemDataGSMDirection &record)
{
    int count = 0;
    for (const s_channelGSMsett &channel : record.settings.channelGSM)
        count += channel.channelType == CHANNEL_GSM_DC9 || channel.channelType == CHANNEL_GSM_SURGARD ? 1 : 0;
    return count;
}

// Takes the record from the map, which may be newer than the one loaded if the panel has sent it
// since. The accessors stay bound, as the working copy is assigned in place.
void DirectionSettings::cancelSettings()
{
    const auto it = m_dirSettings.find(m_id);
    if (!m_selected || it == m_dirSettings.end())
        return;
    m_settingsTemp = *it;
    m_loaded = m_settingsTemp;
    emit settingsUpdated(m_id, *it);
}

// First step of each save. False when nothing is selected, and then the callers must neither send
// nor write.
bool DirectionSettings::commitWorkingCopy()
{
    if (!m_selected || !m_dirSettings.contains(m_id))
        return false;
    // Sealed before the two assignments, so that the map, the base and the working copy hold the
    // same bytes. Sealing afterwards would leave isModified seeing checksums that differ.
    records::prepareToSend(m_settingsTemp);
    m_dirSettings[m_id] = m_settingsTemp;
    m_loaded = m_settingsTemp;
    return true;
}

// The map already holds the new record before the write starts, and no answer is awaited here.
// Without a protocol the record is only stored and announced.
void DirectionSettings::sendToDevice()
{
    if (!commitWorkingCopy())
        return;
    debugLog(this, QStringLiteral("Sending settings to device"));
    if (m_protocol)
        m_protocol->writeDirection(m_id, m_settingsTemp, mLoadDirectionDataFromFile);
    // fromJSON raises this flag. It is passed on with the write above and then lowered, so later
    // saves are no longer marked as coming from a file.
    mLoadDirectionDataFromFile = false;
    emit settingsUpdated(m_id, m_settingsTemp);
}

// In viewing mode the record goes to the file instead of the device. The commit comes first
// because toJSON reads the map, not the working copy.
void DirectionSettings::saveDirection()
{
    if (!m_session->isViewingMode()) {
        sendToDevice();
        return;
    }
    if (!commitWorkingCopy())
        return;
    writeConfigToFile();
    emit settingsUpdated(m_id, m_settingsTemp);
}

// Only asks the panel for the reset; the stored record and the working copy stay as they are here.
void DirectionSettings::resetSettings()
{
    if (m_protocol)
        m_protocol->resetSettings(dsr_DefaultDirectionXSettings, m_id);
}

QString DirectionSettings::name() const
{
    return QStringLiteral("Directions");
}

// Writes the stored records, so unsaved edits are not included. The map is ordered by key, and the
// directions come out by rising index.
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
        // An empty name is written as the default text, so reading the file back stores that text
        // as a real name.
        direction.insert(QStringLiteral("directionName"), name.isEmpty() ? defaultDirectionName(it.key()) : name);
        direction.insert(QStringLiteral("sett"), sett);
        direction.insert(QStringLiteral("settingsVersion"), addSettingsVersion(record.settingsVersion));
        directions.append(direction);
    }
    return directions;
}

// False when the list is empty or when a direction was refused with a reason. In a later file, a
// section that is not an array counts as nothing to read and gives true. A refused direction does
// not stop the ones after it.
bool DirectionSettings::fromJSON(const QJsonValue &value, ConfigVersion version)
{
    const bool v102 = version == ConfigVersion::V102;
    if (!v102 && !value.isArray())
        return true;
    const QJsonArray directions = value.toArray();
    if (directions.isEmpty())
        return false;
    // Set before the directions are read, because parsChannelSett passes it with each record it
    // writes.
    if (!v102)
        mLoadDirectionDataFromFile = true;
    emit loadingStarted();
    bool allRead = true;
    for (const QJsonValue &element : directions) {
        if (!element.isObject())
            continue;
        QString refusal;
        // The result is not needed here: a direction skipped because a channel has no settings
        // leaves the reason empty and does not count as refused.
        readDirection(element.toObject(), version, &refusal);
        if (!refusal.isEmpty()) {
            warningLog(this, refusal);
            allRead = false;
        }
    }
    emit loadingFinished();
    qDebug().noquote() << tr("%1 directions updated from JSON").arg(directions.size());
    return allRead;
}

// Checks the indexes of a whole section against this panel without reading or storing anything.
// With eight directions, a third element with id 9 gives "Directions[2]/id: direction 9 does not
// exist on this device (0 to 7)."
QString DirectionSettings::panelFault(const QJsonValue &value, ConfigVersion version) const
{
    const bool v102 = version == ConfigVersion::V102;
    const QString idKey = v102 ? QStringLiteral("index") : QStringLiteral("id");
    const QJsonArray directions = value.toArray();
    for (int i = 0; i < directions.size(); ++i) {
        if (!directions.at(i).isObject())
            continue;
        const int id = jsonInt(directions.at(i).toObject(), idKey);
        if (id < 0 || id >= knownDirections())
            return tr("%1[%2]/%3: direction %4 does not exist on this device (0 to %5).")
                .arg(name())
                .arg(i)
                .arg(idKey)
                .arg(id)
                .arg(knownDirections() - 1);
    }
    return QString();
}

// Reads the name and the filter, then hands the record to parsChannelSett, which stores it. The
// refusal pointer must not be null; it is written only when the direction is refused.
bool DirectionSettings::readDirection(const QJsonObject &object, ConfigVersion version, QString *refusal)
{
    const bool v102 = version == ConfigVersion::V102;
    const int id = jsonInt(object, v102 ? QStringLiteral("index") : QStringLiteral("id"));
    if (id < 0 || id >= knownDirections()) {
        *refusal = QStringLiteral("Direction %1 of the file not read: the panel has directions 0 to %2")
                       .arg(id)
                       .arg(knownDirections() - 1);
        return false;
    }
    // Read into a record of its own: a refused direction leaves the stored
    // one as it was.
    s_ExtMemDataGSMDirection record = zeroRecord<s_ExtMemDataGSMDirection>();
    QString name = jsonString(object, v102 ? QStringLiteral("title") : QStringLiteral("directionName"));
    if (name.isEmpty())
        name = defaultDirectionName(id);
    record.crc32Name = records::setName(record.directionName, name);

    const QJsonObject sett = object.value(QStringLiteral("sett")).toObject();
    // In 1.02 the filter masks lie directly in the direction object; later files have them under
    // sett/filter.
    readFilter(record.settings.filter, v102 ? object : sett.value(QStringLiteral("filter")).toObject());
    const QJsonArray channels =
        v102 ? object.value(QStringLiteral("channels")).toArray() : sett.value(QStringLiteral("channelGSM")).toArray();
    return parsChannelSett(uint8_t(id), record, channels, version, refusal);
}

// Fills the channels of the record and, if all of them were read, seals, stores and sends it.
// False with a reason means refused; false without one means that a channel had no settings. The
// map is untouched in both cases.
bool DirectionSettings::parsChannelSett(unsigned char index, s_ExtMemDataGSMDirection &record,
                                        const QJsonArray &channels, ConfigVersion version, QString *refusal)
{
    const bool v102 = version == ConfigVersion::V102;
    bool complete = true;
    for (int num = 0; num < records::kDirectionChannelCount; ++num) {
        // An element beyond the end of the array reads as an empty object. In a later file such a
        // channel has no settings, so the direction is not stored.
        const QJsonObject o = channels.at(num).toObject();
        // The accessor writes straight into the record and lives for this pass of the loop only.
        ChannelSettings channel(&record.settings.channelGSM[num], nullptr);
        const auto refuse = [&](const QString &why) {
            *refusal = QStringLiteral("Direction %1 of the file not read: channel %2, %3").arg(index).arg(num + 1).arg(why);
            return false;
        };
        const QString fault = channelFault(o, version);
        if (!fault.isEmpty())
            return refuse(fault);
        const int type = jsonInt(o, QStringLiteral("channelType"));
        // Set before the other values, since the phone number goes to the block of the channel's
        // type and the SMS options are refused for any other type.
        channel.setChannelType(channelGSMType_t(type));
        channel.setUserId(uint8_t(jsonInt(o, v102 ? QStringLiteral("userId") : QStringLiteral("channelUserId"), kNoUser)));
        const QJsonObject settings = v102 ? o : o.value(QStringLiteral("settings")).toObject();
        const int link = jsonInt(settings, v102 ? QStringLiteral("dc09ConnType") : QStringLiteral("linkChannel"));

        // The 1.02 branch calls the setters whatever the type is; the user SMS options store
        // nothing for other types, as the accessor checks the type itself.
        if (v102) {
            channel.setPhoneNumber(jsonString(o, QStringLiteral("phoneNumber")));
            channel.setDialAttempts(unsigned(jsonInt(o, QStringLiteral("dialAttempts"))));
            channel.setUserSmsEnSendEventTime(unsigned(jsonInt(o, QStringLiteral("userSmsEnSendEventTime"))));
            channel.setUserSmsEnSendEventDate(unsigned(jsonInt(o, QStringLiteral("userSmsEnSendEventDate"))));
            // Written to the record directly, because setTimeoutOnError takes a QTime, which
            // cannot hold a day or more. The testing interval below is written the same way.
            record.settings.channelGSM[num].timeoutOnError = secondsOf(o, QStringLiteral("timeoutOnError"));
            const bool testing = jsonInt(o, QStringLiteral("testingEnable")) == 1;
            channel.setTestingEnable(testing);
            if (testing) {
                channel.setTestWhen(jsonInt(o, QStringLiteral("testWhen")));
                channel.setTestingType(channelGSMTestType_t(jsonInt(o, QStringLiteral("testingType"))));
                channel.setTestSchedule(ChannelSettings::TestMode(jsonInt(o, QStringLiteral("testMode"))));
                record.settings.channelGSM[num].test.additionalSettings.time = secondsOf(o, QStringLiteral("testingInterval"));
                channel.setTestScheduleDays(uint8_t(jsonInt(o, QStringLiteral("testScheduleDays"))));
                QVector<QTime> times;
                for (const QString &part : jsonString(o, QStringLiteral("testScheduleTimes")).split(QLatin1Char(','))) {
                    // A part that is not a time counts as midnight: "08:30,xx" gives 08:30 and
                    // 00:00.
                    const QTime time = QTime::fromString(part, QStringLiteral("hh:mm"));
                    times.append(time.isValid() ? time : QTime(0, 0));
                }
                channel.setTestScheduleTimes(times);
            }
            channel.setUserSmsLanguage(ChannelSettings::LanguageId(jsonInt(o, QStringLiteral("lang")) != 0));
            const QString url = jsonString(o, QStringLiteral("url"));
            if (url.isEmpty()) {
                channel.setPort(1);
            } else {
                // Without the leading "//" QUrl would not take "host:5000" as a host and port: it
                // would read "host" as the scheme and leave the host empty.
                const QUrl parsed(url.startsWith(QLatin1String("//")) || url.contains(QLatin1String("://"))
                                      ? url
                                      : QStringLiteral("//") + url);
                // A url without a port gets 65535.
                channel.setUrl(parsed.host(QUrl::FullyDecoded), uint16_t(parsed.port(65535)));
            }
            channel.setDC09ConnectionChannel(e_ZephrinLinkChannel(uint8_t(link)));
            channel.setDC09SendAttemts(jsonInt(o, QStringLiteral("dc09SendAttempts")));
            channel.setDC09Timeout(jsonInt(o, QStringLiteral("dc09Timeout")));
            const bool encrypt = jsonBool(o, QStringLiteral("dc09Encrypt"));
            channel.setDC09EncryptionEnabled(encrypt);
            if (encrypt)
                channel.setDC09EncryptionKey(keyBytes(jsonString(o, QStringLiteral("dc09EncryptionKey"))));
            continue;
        }

        // Goes on with the next channel instead of leaving, so that a fault in a later channel is
        // still found and reported.
        if (!o.value(QStringLiteral("settings")).isObject()) {
            complete = false;
            continue;
        }
        s_channelGSMsett &c = record.settings.channelGSM[num];
        c.timeoutOnError = secondsOf(settings, QStringLiteral("timeoutOnError"));
        // A flag is on for any number but 0, while toJSON writes just 0 or 1.
        const auto nonZero = [&settings](const char *key) { return jsonInt(settings, QLatin1String(key)) != 0; };
        // Only the block of the channel's own type is read, although the file has the keys of all;
        // the others stay as zeroRecord left them.
        switch (type) {
        case CHANNEL_GSM_SMS_USER:
            // Negative numbers become 0 before the cast, which would otherwise turn -1 into
            // 18446744073709551615. The other two phone numbers are treated alike.
            channel.setPhoneNumber(static_cast<unsigned long long>(std::max<qint64>(0, jsonTruncated(settings, QStringLiteral("telephoneNumberSMS")))));
            channel.setUserSmsEnSendEventDate(nonZero("date"));
            channel.setUserSmsLanguage(ChannelSettings::LanguageId(nonZero("language")));
            channel.setUserSmsEnSendEventTime(nonZero("time"));
            break;
        case CHANNEL_GSM_SMS_KAVREL3:
            channel.setPhoneNumber(static_cast<unsigned long long>(std::max<qint64>(0, jsonTruncated(settings, QStringLiteral("telephoneNumberKAVREL3")))));
            break;
        case CHANNEL_GSM_CALL:
            channel.setPhoneNumber(static_cast<unsigned long long>(std::max<qint64>(0, jsonTruncated(settings, QStringLiteral("telephoneNumberCALL")))));
            channel.setDialAttempts(unsigned(jsonInt(settings, QStringLiteral("numberDialAttemptsCALL"))));
            break;
        case CHANNEL_GSM_DC9:
        case CHANNEL_GSM_SURGARD: {
            // With DNS, toJSON writes the host as name and port together. The port is cut off here
            // and taken from its own key.
            QString host = jsonString(settings, QStringLiteral("hostname"));
            const int colon = host.lastIndexOf(QLatin1Char(':'));
            if (colon >= 0)
                host.truncate(colon);
            const uint16_t port = uint16_t(jsonInt(settings, QStringLiteral("port")));
            if (nonZero("useDNS")) {
                // A name that looks like an address is still a name.
                records::setFixedText(c.DC9.hostname, host, records::TextEnd::MayFillField);
                c.DC9.port = port;
                // setUrl is bypassed on this path, so the flag has to be set here; without it the
                // record would be read as holding an IPv4 address.
                channel.setUseDNS(true);
            } else if (host.isEmpty() || isIpv4Text(host)) {
                channel.setUrl(host.isEmpty() ? QStringLiteral("0.0.0.0") : host, port);
            } else {
                return refuse(QStringLiteral("host name \"%1\" without DNS").arg(host));
            }
            channel.setDC09ConnectionChannel(e_ZephrinLinkChannel(uint8_t(link)));
            channel.setDC09SendAttemts(jsonInt(settings, QStringLiteral("sendAttempts")));
            channel.setDC09Timeout(jsonInt(settings, QStringLiteral("answerWaitTimeoutSec")));
            channel.setDC09EncryptionEnabled(nonZero("encrypt"));
            // Undoes the signed form of settingsObject: -1 becomes 4294967295 again.
            channel.setDC09Receiver(uint32_t(jsonTruncated(settings, QStringLiteral("receiver"))));
            channel.setDC09HoldConnected(nonZero("holdConnected"));
            channel.setDC09Timestamp(nonZero("timestamp"));
            if (type == CHANNEL_GSM_DC9)
                channel.setDC09EncryptionKey(keyBytes(jsonString(settings, QStringLiteral("EncryptCode"))));
            break;
        }
        default:
            break;
        }

        // The test is read for each type, the disabled one included. A channel without a test
        // object reads as one with no values.
        const QJsonObject test = o.value(QStringLiteral("test")).toObject();
        QVector<uint16_t> minutes;
        // channelFault has already refused minutes outside 0 to 1439, so the cast to 16 bits loses
        // nothing.
        for (const QJsonValue &v : test.value(QStringLiteral("timeMin")).toArray())
            minutes.append(uint16_t(v.toInt()));
        channel.setTestingEnable(jsonInt(test, QStringLiteral("enable")) == 1);
        channel.setTestWhen(jsonInt(test, QStringLiteral("channelsTestMode")));
        channel.setTestingType(channelGSMTestType_t(jsonInt(test, QStringLiteral("type"))));
        channel.setTestSchedule(ChannelSettings::TestMode(jsonInt(test, QStringLiteral("testPeriodMode"))));
        c.test.additionalSettings.time = secondsOf(test, QStringLiteral("time"));
        channel.setTestScheduleDays(uint8_t(jsonInt(test, QStringLiteral("weekDays"))));
        // Of ten times in the file the first eight are kept, the number the accessor allows.
        channel.setTimeMin(minutes.mid(0, ChannelSettings::maxScheduleTimes()));
    }
    // A direction whose channels are not all there is not written.
    if (!complete)
        return false;
    // Whatever version the file lists, the panel takes only records of the
    // layout this program writes: sealed as every record sent.
    records::prepareToSend(record);
    // An index not yet in the map gets a new entry here. This comes after the sealing, because the
    // stored records compared below were sealed as well.
    s_ExtMemDataGSMDirection &stored = m_dirSettings[index];
    // Files of generation 1.02 are read twice: a direction already written as
    // it reads now is not written again.
    if (v102 && std::memcmp(&stored, &record, sizeof record) == 0)
        return true;
    stored = record;
    if (m_protocol)
        m_protocol->writeDirection(index, stored, mLoadDirectionDataFromFile);
    // The working copy is not refreshed: if this direction is being edited, the editor shows the
    // new values only after setDataPointer or cancelSettings.
    emit settingsUpdated(index, stored);
    return true;
}
