// The texts of a journal event: its local date and time, its source, and the
// description built for its class of events.
//
// Every text is filled in one pass (QString::arg with all values at once), so
// a name or a message from the panel that holds "%1" is shown as it stands.
// Byte texts of a record are read up to their first zero byte, never beyond
// their field; every number taken from a record that picks a name or a text
// is checked against the table it picks from.

#include "journal.h"

#include "devicetypenames.h"
#include "errortexts.h"
#include "eventtexts.h"
#include "kestrincompatproxy.h"
#include "localout.h"
#include "logger.h"
#include "mversionnumber.h"
#include "partitionmodel.h"
#include "recordfields.h"
#include "sensor.h"
#include "usermodel.h"
#include "usersettings.h"

#include <QStringList>

namespace {

// What the panel writes where it could not read a user's name.
const QString kReadUserNameFail = QStringLiteral("Read user name fail!");
// The device number that stands for the panel's wired loop.
constexpr int kLoopDevice = 125;
// The last device type with a name; a larger one is shown as type 8.
constexpr int kLastDeviceType = 73;
// Indexes DeviceTypeNames in place of a type past the last name, so it must itself stay at or
// below kLastDeviceType.
constexpr int kFallbackDeviceType = 8;

// Takes 64 bits so that a caller can widen a zero-based number before adding 1; the largest 32-bit
// value then gives 4294967296 instead of wrapping to 0.
QString number(qint64 value)
{
    return QString::number(value);
}

// Pads but does not cut: 7 gives "07", while 123 stays "123".
QString twoDigits(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// "major.minor" of a version word: major in the high byte, minor in the low.
QString versionText(uint16_t version)
{
    // The two bytes are plain binary numbers, not decimal digits: 0x0205 is major 2, minor 5, and
    // 0x010A is major 1, minor 10.
    return toString(QVersionNumber(version >> 8, version & 0xFF));
}

// Binds to the array itself, so the compiler supplies the length that limits the read. A pointer,
// which has lost that length, does not compile here.
template <std::size_t N>
QString text(const uint8_t (&field)[N])
{
    return records::fixedText(field);
}

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

// Writes `value` as `count` decimal digits, zero-padded.
void putDigits(QChar *out, int value, int count)
{
    // Runs from the right because value % 10 yields the last digit first: 7 with a count of 2 puts
    // '7' in out[1], then '0' in out[0]. Digits beyond `count` are dropped. The value must not be
    // negative, since its remainders would give characters below '0', and `out` must have room for
    // `count` characters.
    for (int i = count - 1; i >= 0; --i) {
        out[i] = QLatin1Char(char('0' + value % 10));
        value /= 10;
    }
}

// Joins the non-empty parts with ". ".
void appendPart(QString &text, const QString &part)
{
    if (part.isEmpty())
        return;
    // The separator depends on what is already there, so "A", an empty part and "B" give "A. B"
    // without a doubled or leading separator.
    if (!text.isEmpty())
        text += QStringLiteral(". ");
    text += part;
}

} // namespace

// Version pair of a firmware event: first the new version, then the previous.
QPair<QString, QString> getVers(const s_FW_event &event)
{
    // The texts read "from the previous to the new version", the reverse of this pair, so callers
    // pass `second` before `first`.
    return {versionText(event.NewSwVer), versionText(event.PreviousSwVer)};
}

// ---------------------------------------------------------------------------
// Date, time and source

bool Journal::localDateTime(const s_FullJournalEventIsp0 &record, QDate &date, QTime &time) const
{
    // Both outputs are written before they are checked. After a false return they may hold an
    // invalid value or one not yet moved to local time, so callers must not use them.
    date = KestrinDateToQDate(record.date);
    time = KestrinTimeToQTime(record.time);
    if (!date.isValid() || !time.isValid())
        return false;
    // A fixed offset from UTC: the seconds of the day moved by it, and the
    // days they spill over into.
    qint64 seconds = time.msecsSinceStartOfDay() / 1000 + m_context->tzOffset();
    // Example for a positive offset: 23:30:00 is 84600 s, and 10800 s more make 95400, which is 1
    // day and 9000 s, or 02:30:00 on the next day.
    qint64 days = seconds / kSecondsPerDay;
    seconds %= kSecondsPerDay;
    // C++ division rounds toward zero, so a time before midnight leaves a negative remainder and a
    // day count that is one too high. 01:00:00 with an offset of -7200 s gives -3600 s and 0 days;
    // the correction makes it 82800 s and -1 day, or 23:00:00 on the day before.
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --days;
    }
    date = date.addDays(days);
    // `seconds` now lies between 0 and 86399, so the milliseconds fit an int and the time is
    // valid.
    time = QTime::fromMSecsSinceStartOfDay(int(seconds * 1000));
    // The date is tested again because the day added or taken away may leave the range a QDate can
    // hold.
    return date.isValid();
}

QDateTime Journal::eventDateTime(const s_FullJournalEventIsp0 &record) const
{
    QDate date;
    QTime time;
    if (!localDateTime(record, date, time))
        return QDateTime();
    // Date and time have already been moved to the panel's local time, so the same offset must go
    // with them. The result then stands for the same instant as the UTC digits in the record;
    // marked as UTC it would be wrong by the offset.
    return QDateTime(date, time, Qt::OffsetFromUTC, m_context->tzOffset());
}

QString Journal::eventDate(const s_FullJournalEventIsp0 &record) const
{
    QDate date;
    QTime time;
    if (!localDateTime(record, date, time))
        return QString();
    // "dd.MM.yyyy", without a format string to parse for every row.
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    // The string starts with undefined characters, so the numbers and dots together have to cover
    // all ten positions: day at 0, month at 3, year at 6. 7 March 2024 gives "07.03.2024".
    putDigits(out, date.day(), 2);
    out[2] = QLatin1Char('.');
    putDigits(out + 3, date.month(), 2);
    out[5] = QLatin1Char('.');
    putDigits(out + 6, date.year(), 4);
    return text;
}

QString Journal::eventTime(const s_FullJournalEventIsp0 &record) const
{
    QDate date;
    QTime time;
    // Date and time are converted together, because the offset may carry one into the other. Bad
    // date digits therefore empty the time text too, and bad time digits empty the date text.
    if (!localDateTime(record, date, time))
        return QString();
    // "hh:mm:ss".
    QString text(8, Qt::Uninitialized);
    QChar *out = text.data();
    // As in eventDate, every position of the uninitialized string has to be written: hours at 0,
    // minutes at 3, seconds at 6, with the colons at 2 and 5.
    putDigits(out, time.hour(), 2);
    out[2] = QLatin1Char(':');
    putDigits(out + 3, time.minute(), 2);
    out[5] = QLatin1Char(':');
    putDigits(out + 6, time.second(), 2);
    return text;
}

QString Journal::eventSource(const s_JournalEventIsp0 &event) const
{
    switch (event.EventType) {
    case EvtFromSensor:
        // Automatic arming can arrive under the sensor type, so the partition event is looked at
        // before the general sensor text is chosen.
        if (event.event.PartEvent.P_Event == P_EVENT_AUTO_TAKE)
            return tr("Auto take");
        return e_ModuleID_comment.EvtFromSensor;
    case EvtFromKeychain: {
        // Keychains are looked up in the same registry as sensors. Having no registry and having
        // no device under that number both lead to the "Deleted keychain" text.
        PartitionModel *partitions = m_context->partitionModel();
        const Sensor::SPtr device = partitions ? partitions->sensor(event.event.PartEvent.SourceID) : Sensor::SPtr();
        return device ? device->readableName() : tr("Deleted keychain");
    }
    // Named here so that they pass by the table and end in the unknown text with their number.
    case EvtNone:
    case EvtOutExtControl:
        break;
    default:
        // The type comes from the panel, so it is compared with the last type the table is asked
        // for; a larger number falls through to the unknown text.
        if (event.EventType <= EvtFromEventSender)
            return descriptions::moduleIdText(event.EventType);
        break;
    }
    return tr("Unknown event source: %1").arg(int(event.EventType));
}

// The event type decides which member of the event data is read, so each case must hand on the
// member that belongs to its type. Builders that also need the user name stored beside the event
// get the whole record. A type without a case gives an empty description.
QString Journal::eventDescription(const s_FullJournalEventIsp0 &record) const
{
    const auto &event = record.Event.event;
    switch (record.Event.EventType) {
    case EvtFromSensor:
    case EvtFromMobileApp:
        return eventSensorDescription(event.PartEvent);
    // Automatic arming shares the keychain's builder, since both are described by event,
    // partitions, user and failed devices.
    case EvtFromKeychain:
    case EvtFromAutotake:
        return eventKeychainDescription(record);
    case EvtFromKey:
        return eventKeyDescription(record);
    case EvtFromGSM:
        return eventGSMDescription(record);
    case EvtFromOutput:
        return eventOutputDescription(event.Out);
    case EvtFromPS:
        return powerStatusDescription(event.Power.PowerStatus);
    case EvtSystem:
        return eventSystemDescription(event.SysEvent, record.UserName);
    case EvtFromGSMmodule:
        return eventGsmStatusEventDescription(event.GsmModule);
    case EvtFromBL:
        return eventBlDescription(event.FW_event);
    case EvtFromLogIn:
        return eventLoginDescription(record);
    case EvtFromFW:
        return eventFwDescription(event.FW_event);
    case EvtFromChannel:
        return eventChannelDescription(event.transmittedEvent, text(record.UserName));
    case EvtFromControlCommand:
        return eventControlCommandDescription(record);
    case EvtFromTimeSync:
        return eventTimeSyncDescription(event.timeEvent);
    case EvtFromTest:
        return eventChannelTestDescription(event.testEvent);
    case EvtFromWebInterface:
    case EvtFromRemoteWebInterface:
        return eventWebInterface(record);
    case EvtFromVantor:
        return eventVantorDescription(record);
    case EvtTextString:
        return eventTextStrDescription(record);
    case EvtFromUsb:
        return eventUsb(record);
    case EvtFromEventSender:
        return eventFromSender(record);
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// Names

QString Journal::formattedSensorName(int sensorId) const
{
    PartitionModel *partitions = m_context->partitionModel();
    // The registry is asked with the low byte of the number, while the fallback text below shows
    // the number as it was passed. The shared pointer keeps the device alive while its name is
    // read.
    if (const Sensor::SPtr device = partitions ? partitions->sensor(uint8_t(sensorId & 0xFF)) : Sensor::SPtr())
        return device->readableName();
    return tr("Unknown or deleted sensor #%1").arg(sensorId);
}

QString Journal::formattedSensorNameBySerial(uint32_t serial) const
{
    PartitionModel *partitions = m_context->partitionModel();
    if (const Sensor::SPtr device = partitions ? partitions->sensorBySerial(serial) : Sensor::SPtr())
        return device->readableName();
    // Ten digits are the width of the largest 32-bit number, so serials line up: 12345 is shown as
    // 0000012345.
    return tr("Unknown or deleted sensor. Serial number #%1").arg(serial, 10, 10, QLatin1Char('0'));
}

QString Journal::formattedPartitionName(uint8_t partId) const
{
    PartitionModel *partitions = m_context->partitionModel();
    if (const Partition::SPtr partition = partitions ? partitions->partition(partId) : Partition::SPtr()) {
        const QString name = partition->name();
        // A partition without a name is treated like one that was not found, so the text never has
        // a gap where a name belongs. The fallback shows the number as passed.
        if (!name.isEmpty())
            return name;
    }
    return tr("Partition #%1").arg(int(partId));
}

QString Journal::partitionNames(const partitions_t &mask) const
{
    // The mask has 32 bits, so a larger limit would add nothing.
    const uint32_t count = qMin<uint32_t>(m_context->compatProxy().maxPartitions(), 32);
    // Bits at or above the panel's partition count are dropped: with 8 partitions the mask is
    // reduced to its low 8 bits, and with 0 nothing is left. A count of 32 takes the mask whole,
    // because shifting a 32-bit value by 32 is undefined.
    const uint32_t known = count >= 32 ? mask : mask & ((uint32_t(1) << count) - 1);
    QString names;
    // Ascending, one set bit at a time.
    for (uint32_t rest = known; rest != 0; rest &= rest - 1) {
        if (!names.isEmpty())
            names += QStringLiteral(", ");
        // The number of trailing zeros is the position of the lowest set bit, and the loop then
        // clears that bit. A mask of binary 1010 names partition 1, becomes 1000, names partition
        // 3 and ends at 0.
        names += formattedPartitionName(uint8_t(qCountTrailingZeroBits(rest)));
    }
    return names;
}

QString Journal::userName(uint8_t userId) const
{
    UserModel *users = m_context->userModel();
    // The name comes from the present user list, not from the event, so an old entry shows whoever
    // holds that number now. Builders that use the record's UserName show the name stored with the
    // event instead.
    if (UserSettings *user = users ? users->user(userId) : nullptr)
        return user->name();
    return tr("User #%1").arg(int(userId));
}

QString Journal::channelName(int channel) const
{
    // Channels are counted from 0, the main one first, so channel 1 is the first reserve. A number
    // outside 0 to 2 is shown as it stands.
    switch (channel) {
    case 0:
        return tr("Main");
    case 1:
        return tr("Reserve 1");
    case 2:
        return tr("Reserve 2");
    default:
        return tr("Channel #%1").arg(channel);
    }
}

// ---------------------------------------------------------------------------
// Partition, device, key and output events

QString Journal::eventSensorDescription(const s_PartEvent &event) const
{
    // The texts and readings are prepared before the kind of event is looked at. The switch below
    // replaces the device text `zE` where a reading belongs in it, and the end of the method picks
    // one of two layouts depending on whether `pE` is empty.
    QString pE = getPEventDescription(event.P_Event);
    QString zE = Sensor::eventDescription(event.Z_Event);
    // Inputs and valves are counted from 0 in the record and from 1 in the texts. A state of 0
    // means that the reported condition has ended, which the cases below turn into "eliminated" or
    // "disabled".
    const int input = event.brovaFoltoTemvo.input + 1;
    const int valve = event.brovaFoltoTemvo.valveIndex + 1;
    const bool active = event.brovaFoltoTemvo.state != 0;
    const QString typeText = getTempHumidCOEvtType(event.thcEvt.evtType);
    const KestrinCompatProxy &limits = m_context->compatProxy();

    switch (event.Z_Event) {
    case Z_EVENT_READY:
        zE = tr("Sensor/Counter %1. Normal").arg(input);
        break;
    case Z_EVENT_TEMVO2_SH_FAIL:
        // Example: input 1 with state 0 gives "Counter 2. ", the table text and then "eliminated".
        zE = tr("Counter %1. ").arg(input) + zE;
        if (!active)
            zE += QLatin1Char(' ') + tr("eliminated", "jornal");
        break;
    case Z_EVENT_LEAKAGE:
        // Emptying the partition text selects the second layout at the end, the one that always
        // shows `zE`. Otherwise the leak text built here would be dropped whenever a partition
        // event came with it.
        pE.clear();
        zE = active ? tr("Leak") : tr("Leak has been eliminated");
        // Source numbers below the radio device limit get the input number in front; for other
        // sources the input is not mentioned.
        if (event.SourceID < limits.maxRadioDevices())
            zE = tr("Sensor %1. ").arg(input) + zE;
        break;
    case Z_EVENT_TEMPERATURE:
        // The panel sends hundredths, so 2350 is 23.5 degrees. The 'g' format with six significant
        // digits leaves out trailing zeros, showing "23.5" and not "23.5000".
        zE = tr("%1. %2. %3 %4℃")
                 .arg(Sensor::eventDescription(Z_EVENT_TEMPERATURE), typeText, tr("Temperature: "),
                      QString::number(event.thcEvt.temperature / 100.0, 'g', 6));
        break;
    case Z_EVENT_HUMIDITY:
        // The last percent sign has no digit after it, so QString::arg leaves it in place as the
        // unit: 4550 ends in "45.5%".
        zE = tr("%1. %2. %3 %4%")
                 .arg(Sensor::eventDescription(Z_EVENT_HUMIDITY), typeText, tr("Humidity: "),
                      QString::number(event.thcEvt.humidity / 100.0, 'g', 6));
        break;
    case Z_EVENT_CO:
        zE = QStringLiteral("%1. %2. %3 %4 ppm")
                 .arg(Sensor::eventDescription(Z_EVENT_CO), typeText, QStringLiteral("CO: "),
                      QString::number(event.thcEvt.CO / 100.0, 'g', 6));
        break;
    case Z_EVENT_VALVE_OPEN:
    case Z_EVENT_VALVE_CLOSED:
    case Z_EVENT_VALVE_OPEN_BREAK:
    case Z_EVENT_VALVE_CLOSE_BREAK:
    case Z_EVENT_VALVE_OPEN_JAMMED:
    case Z_EVENT_VALVE_CLOSE_JAMMED:
        // The table text already says what happened to the valve; only the valve's number, counted
        // from 1, is put in front of it.
        zE = tr("Valve %1. ").arg(valve) + zE;
        break;
    case Z_EVENT_FOLTO_SH_FAIL:
        zE = tr("Sensor %1. ").arg(input) + zE;
        if (!active)
            zE += QLatin1Char(' ') + tr("eliminated", "jornal");
        break;
    case Z_EVENT_LEAKAGE_SWITCHING:
        zE = tr("Wet cleaning mode is %1").arg(active ? tr("enabled") : tr("disabled"));
        break;
    default:
        break;
    }

    // Unlike userName(), an unknown user gives no "User #" text here. The part stays empty and
    // appendPart leaves it out.
    UserModel *users = m_context->userModel();
    UserSettings *user = users ? users->user(event.UserID) : nullptr;
    const QString userText = user ? tr("User: %1").arg(user->name()) : QString();

    QString deviceText;
    // 255 means that the event names no device.
    if (event.SourceID != 255) {
        // A radio device that sent its serial number is looked up by that number, and if it is not
        // found the text shows the serial instead of trying SourceID. A serial of 0, or a source
        // at or above the radio limit, is looked up by SourceID.
        const bool bySerial = event.SourceID < limits.maxRadioDevices() && event.SensorSerialNumber != 0;
        deviceText = tr("Sensor: %1").arg(bySerial ? formattedSensorNameBySerial(event.SensorSerialNumber)
                                                   : formattedSensorName(event.SourceID));
    }
    const QString partName = partitionNames(event.PartIndex);

    QString result;
    // With a partition event the order is event, partitions, device, user, and `zE` is added for
    // an opened case alone; for other kinds it is dropped. Without one the text is partitions and
    // device, then a colon and `zE`, and the user is not shown.
    if (!pE.isEmpty()) {
        appendPart(result, pE);
        appendPart(result, partName);
        appendPart(result, deviceText);
        appendPart(result, userText);
        if (event.Z_Event == Z_EVENT_CASE_OPEN)
            result += QStringLiteral(": ") + zE;
    } else {
        appendPart(result, partName);
        appendPart(result, deviceText);
        result += QStringLiteral(": ") + zE;
    }
    return result;
}

QString Journal::failedDeviceNames(const QVector<int> &ids, bool hashSign) const
{
    PartitionModel *partitions = m_context->partitionModel();
    QStringList names;
    for (int id : ids) {
        // The registry is asked with the zero-based number, but the fallback text counts from 1:
        // an unknown id 4 is shown as sensor 5. `hashSign` selects the number sign used by the
        // calling layout, and each form is a source text of its own for translation.
        const Sensor::SPtr device = partitions ? partitions->sensor(uint8_t(id)) : Sensor::SPtr();
        if (device)
            names << device->readableName();
        else
            names << (hashSign ? tr("Sensor #%1") : tr("Sensor №%1")).arg(id + 1);
    }
    return names.join(QStringLiteral(", "));
}

// Serves both kinds of key event. With `vantor` set, a missing name becomes "Unknown user" and the
// key ID stays in lower case; without it the name may stay empty and the ID is in upper case. The
// order of the parts differs in some layouts too.
QString Journal::keyDescription(const s_FullJournalEventIsp0 &record, bool vantor) const
{
    const s_PartEvent &event = record.Event.event.PartEvent;
    const QString keyIdx = number(int(event.SourceID) + 1);
    QString user = text(record.UserName);
    if (vantor && user.isEmpty())
        user = tr("Unknown user");
    // Eight hexadecimal places filled with spaces, not zeros: 0x1A2B becomes four spaces and
    // "1a2b". The key texts of system events pad with zeros instead.
    QString keyId = QStringLiteral("%1").arg(event.KeyID, 8, 16, QLatin1Char(' '));
    if (!vantor)
        keyId = keyId.toUpper();
    const QString pE = getPEventDescription(event.P_Event);
    const QString partName = partitionNames(event.PartIndex);

    // A mark is shown without partitions, so `partName` is not used in either of its layouts.
    if (event.P_Event == P_EVENT_MARK) {
        // The placeholders do not stand in reading order: %4, the user, comes first. The arguments
        // must follow the placeholder numbers. The template is also the key by which the
        // translation is found, so rewording it loses the translated text.
        if (vantor)
            return tr("%4 Key #%1 (%3) : %2").arg(keyIdx, pE, keyId, user);
        return tr("%1 Key #%2 (%3) : %4").arg(user, keyIdx, keyId, pE);
    }
    if (event.P_Event == P_EVENT_NOT_TAKE) {
        // The failed devices come out of the event data as a list of numbers. An empty list gives
        // an empty string, which the next step replaces with "No sensors".
        QString failed = failedDeviceNames(KestrinCompatProxy::getSensorIds(event.NotTakenSensors), false);
        if (failed.isEmpty())
            failed = tr("No sensors");
        // A failed arming has one layout for both kinds of key; the kinds still differ in the case
        // of the key ID and in the text for a missing user.
        return tr("%4 Key #%1 (%3) : %2 %5. Failed sensors: %6").arg(keyIdx, pE, keyId, user, partName, failed);
    }
    if (vantor)
        return tr("%4 Key #%1 (%3) : %2 %5").arg(keyIdx, pE, keyId, user, partName);
    return tr("%1 Key #%2 (%3) : %4 %5").arg(user, keyIdx, keyId, pE, partName);
}

QString Journal::eventKeyDescription(const s_FullJournalEventIsp0 &record) const
{
    return keyDescription(record, false);
}

QString Journal::eventVantorDescription(const s_FullJournalEventIsp0 &record) const
{
    return keyDescription(record, true);
}

// Common to keychain, automatic arming, GSM, USB and web events. A quiet alarm may name a device
// instead of the user, a failed arming adds its cause, and the remaining events show event,
// partitions and user.
QString Journal::eventGSM_Usb_Web_Keychain_Description(const s_FullJournalEventIsp0 &record) const
{
    const s_PartEvent &event = record.Event.event.PartEvent;
    const QString pE = getPEventDescription(event.P_Event);
    const QString partName = partitionNames(event.PartIndex);
    if (event.P_Event == P_EVENT_QUIET_ALARM) {
        PartitionModel *partitions = m_context->partitionModel();
        const Sensor::SPtr device = partitions ? partitions->sensor(event.SourceID) : Sensor::SPtr();
        // Here kLastDeviceType is compared as a device type and not used as a limit, so changing
        // it for a longer name table also changes which device is named in a quiet alarm. A quiet
        // alarm from another type, or from an unknown device, goes on to the layout with the user.
        if (device && device->type() == kLastDeviceType)
            return tr("%1: %2. Sensor: %3", "QuellaK").arg(pE, partName, device->readableName());
    }
    // The name stored in the record is used, so the text does not depend on the present user list.
    const QString user = text(record.UserName);
    const QString userText = user.isEmpty() ? QString() : tr("User: %1").arg(user);
    if (event.P_Event != P_EVENT_NOT_TAKE)
        return tr("%1: %2. %3").arg(pE, partName, userText);

    QVector<int> ids = KestrinCompatProxy::getSensorIds(event.NotTakenSensors);
    // A fire alarm that was not reset keeps the partition from arming with
    // no device to blame.
    if (ids.isEmpty() && s_PartEvent::NotTakeFireFlag::get(event.flags))
        return tr("%1: %2. %3. Fire alarm not reseted!").arg(pE, partName, userText);
    // Must come after the fire alarm test, which relies on the list still being empty. With
    // neither devices nor that flag the wired loop is blamed; if the registry does not know it,
    // failedDeviceNames shows "Sensor #126", its number 125 plus 1.
    if (ids.isEmpty())
        ids << kLoopDevice;
    QString failed = failedDeviceNames(ids, true);
    if (failed.isEmpty())
        failed = tr("No sensors");
    return tr("%1: %2. %3. Failed sensors: %4").arg(pE, partName, userText, failed);
}

// eventDescription sends the automatic arming events here as well as those of keychains.
QString Journal::eventKeychainDescription(const s_FullJournalEventIsp0 &record) const
{
    return eventGSM_Usb_Web_Keychain_Description(record);
}

QString Journal::eventGSMDescription(const s_FullJournalEventIsp0 &record) const
{
    return eventGSM_Usb_Web_Keychain_Description(record);
}

QString Journal::eventWebInterface(const s_FullJournalEventIsp0 &record) const
{
    return eventGSM_Usb_Web_Keychain_Description(record);
}

QString Journal::eventUsb(const s_FullJournalEventIsp0 &record) const
{
    return eventGSM_Usb_Web_Keychain_Description(record);
}

QString Journal::eventOutputDescription(const s_Output_event &event) const
{
    // Any state other than OUT_ON reads as off.
    const QString state = event.OutState == OUT_ON ? e_OutState_comment.OUT_ON : e_OutState_comment.OUT_OFF;
    QString description;
    switch (event.OutEventType) {
    case oetOutEnDisExtCtrl:
        description = state + QStringLiteral(". ") + tr("External management");
        break;
    // The output followed a partition event, so that event's text takes the place of the on or off
    // state.
    case oetOutMaskEvent:
        description = getPEventDescription(event.MaskEvent);
        break;
    case oetOutTempCtrl:
        description = state + QStringLiteral(". ") + tr("Event by temperature");
        break;
    case oetFaultEvent: {
        // Both ends are checked because the value comes from the record and selects a table text.
        const bool known = event.FaultState >= OUT_NO_FAULT && event.FaultState <= OUT_FAULT_OPEN_CIRCUIT;
        description = known ? descriptions::outFaultStateText(event.FaultState) : tr("Unknown event");
        break;
    }
    case oetOutHumidityCtrl:
        description = state + QStringLiteral(". ") + tr("Event by humidity");
        break;
    case oetOutCoCtrl:
        description = state + QStringLiteral(". ") + tr("Event by CO level");
        break;
    default:
        description = tr("Unknown event");
        break;
    }
    QString result = tr("%1. Executive devices. ").arg(description);

    PartitionModel *partitions = m_context->partitionModel();
    switch (event.SourceID) {
    // These source numbers stand for the panel's own outputs and not for a registered device: 158
    // is the second output, the other three mean the first.
    case 255:
    case 125:
    case 157:
    case 158: {
        const bool second = event.SourceID == 158;
        // With a registry the output's name is shown, and nothing is added when the output is
        // missing there. Without a registry only its number is known, counted from 1.
        if (partitions) {
            if (const QSharedPointer<LocalOut> out = partitions->getLocalOuts(second ? 1 : 0))
                result += tr("Out: %1").arg(out->readableName());
        } else {
            result += tr("Out #%1").arg(second ? 2 : 1);
        }
        break;
    }
    default:
        if (partitions) {
            // The device is found by the low byte of its number, and its outputs are counted from
            // 0 in the record, so OutNum 0 is shown as "Out #1". A device the registry does not
            // hold adds nothing.
            if (const Sensor::SPtr device = partitions->sensor(uint8_t(event.SourceID & 0xFF)))
                result += tr("Device: %1. Out #%2").arg(device->readableName(), number(qint64(event.OutNum) + 1));
        } else {
            result += tr("Device #%1").arg(event.SourceID);
        }
        break;
    }

    // 255 means that no user took part. For any other number userName gives a text even when the
    // user is unknown.
    if (event.UserID != 255)
        result += tr(". User: ") + userName(event.UserID);
    return result;
}

// eventSensorDescription calls this for every sensor event, whether or not it is a measurement, so
// values outside the three known ones are expected and must give an empty text.
QString getTempHumidCOEvtType(e_TempHumidCOEvtType type)
{
    switch (type) {
    case thcetNorm:
    case thcetLow:
    case thcetHigh:
        return descriptions::tempHumidCOEvtTypeText(type);
    default:
        return QString();
    }
}

// ---------------------------------------------------------------------------
// System, user, login and firmware events

QString Journal::eventSystem(const s_SysEvent &event) const
{
    // A type past the last named one must not reach the table; it is shown by its number instead.
    if (event.SysEvtType <= SYS_EVENT_RECONNECTED_TO_SERVER)
        return descriptions::sysEventText(event.SysEvtType);
    return tr("Unknown system event: %1").arg(int(event.SysEvtType));
}

QString Journal::eventSystemDescription(const s_SysEvent &event, const uint8_t *) const
{
    const auto &data = event.PrivateData;
    // Objects are counted from 0 in the record and from 1 in the texts.
    const QString object = number(int(event.SysObjectID) + 1);
    switch (event.SysEvtType) {
    case SYS_EVENT_ADD_SENSOR:
    case SYS_EVENT_DEL_SENSOR: {
        // The type is limited before it indexes the name table: type 80 is shown with the name of
        // type 8, while 73 still has its own.
        const int type = data.Sensor.SensorType > kLastDeviceType ? kFallbackDeviceType : data.Sensor.SensorType;
        return QStringLiteral("%1 #%2 (%3)").arg(eventSystem(event), object, DeviceTypeNames[type]);
    }
    case SYS_EVENT_ADD_KEY:
    case SYS_EVENT_UPD_KEY:
    case SYS_EVENT_DEL_KEY:
        // The key number is formatted first, so only its digits are put in upper case and the
        // event text keeps its own. 0x1A2B becomes "00001A2B".
        return QStringLiteral("%1 id: %2")
            .arg(eventSystem(event), QStringLiteral("%1").arg(data.Key.KeyID_HEX, 8, 16, QLatin1Char('0')).toUpper());
    case SYS_EVENT_ADD_USER:
    case SYS_EVENT_DEL_USER:
        // Two users are involved: the one who acted is looked up here by number, while the one
        // added or deleted is named in the event's own data.
        return eventUserDescription(event, userName(event.SysEventUserID));
    case SYS_EVENT_CHANGE_DIRECTION: {
        // Names the type of one delivery channel and is applied to the main channel and both
        // reserves below. It needs no capture because tr is a static member.
        const auto channelType = [](uint8_t type) {
            switch (type) {
            case 0:
                return tr("Disable");
            case 1:
                return tr("User SMS");
            case 2:
                return tr("Kavrel SMS");
            case 3:
                return tr("Phone number");
            case 4:
                return tr("DC09");
            case 5:
                return tr("SurGard");
            default:
                return tr("Unknown channel type: %1").arg(int(type));
            }
        };
        return tr("%1: Changing direction settings %2, Main: %3, Reserve 1: %4, Reserve 2: %5")
            .arg(userName(event.SysEventUserID), object, channelType(data.Direction.channel0Type),
                 channelType(data.Direction.channel1Type), channelType(data.Direction.channel2Type));
    }
    case SYS_EVENT_CASE_OPEN:
        // The private data of an opened case holds a partition event, which tells an opening that
        // raised the alarm from one that did not.
        return data.P_Event == P_EVENT_ALARM ? tr("Case opened. Alarm") : tr("Case opened");
    case SYS_EVENT_CASE_CLOSE:
        return tr("Case closed");
    case SYS_EVENT_BALANCE_BELOW:
        return tr("Reducing the balance on the SIM card %1. Balance: %2").arg(object, text(data.Balance.Balance));
    default:
        return eventSystem(event);
    }
}

QString Journal::eventUserDescription(const s_SysEvent &event, QString actor) const
{
    // Cut before the comparison below: a zero character and whatever follows it would keep the
    // name from matching the marker. The name is passed by value, so the caller's string is not
    // changed.
    const int nul = actor.indexOf(QChar(0));
    if (nul >= 0)
        actor.truncate(nul);
    if (actor == kReadUserNameFail)
        actor = tr("Unknown user");
    const QString target = text(event.PrivateData.User.UserName);
    const uint16_t changes = event.PrivateData.User.settingsChanges.allSettings;

    // The panel uses the "add user" event for edits too. Change bits that are not all zero mean
    // that an existing user was edited, and each known bit adds the name of one field: the login
    // and phone number bits give "login, phone number".
    if (event.SysEvtType == SYS_EVENT_ADD_USER && changes != 0) {
        using C = userSettingsChanges_t;
        QStringList fields;
        if (C::userLoginBit::get(changes))
            fields << tr("login");
        if (C::userNameBit::get(changes))
            fields << tr("name");
        if (C::userPartitionBit::get(changes))
            fields << tr("partitions");
        if (C::userPasswordBit::get(changes))
            fields << tr("password");
        if (C::userPhoneNumberBit::get(changes))
            fields << tr("phone number");
        if (C::userPhonePasswordBit::get(changes))
            fields << tr("sms password");
        if (C::userSettingsBit::get(changes))
            fields << tr("settings");
        return tr("User: %1. User data changed: %2: %3").arg(actor, target, fields.join(QStringLiteral(", ")));
    }
    // Reached with no change bits set, so this is a real addition.
    if (event.SysEvtType == SYS_EVENT_ADD_USER)
        return tr("User: %1. User added: %2").arg(actor, target);
    if (event.SysEvtType == SYS_EVENT_DEL_USER)
        return tr("User: %1. Deleted user: %2").arg(actor, target);
    // eventSystemDescription passes on additions and deletions alone; this text serves a direct
    // call with another type.
    return tr("User: %1. User data changed: %2").arg(actor, target);
}

QString Journal::eventLoginDescription(const s_FullJournalEventIsp0 &record) const
{
    const s_LogIn_event &event = record.Event.event.LogIn_event;
    const auto known = [](const QString &name) {
        // The condition covers both tests: an empty name and the panel's failure marker are each
        // replaced by "Unknown user".
        return name.isEmpty() || name == kReadUserNameFail ? tr("Unknown user") : name;
    };
    const QString user = known(text(record.UserName));
    switch (event.LogInStatus) {
    case LogInOK:
        return tr("User logged in: %1").arg(user);
    case LogOut:
        return tr("User logged out: %1").arg(user);
    case LogOutAuto:
        return tr("User auto log out due to inactivity: %1").arg(user);
    case LogInFail:
        // A failed login shows the login name kept in the event itself, not the user name of the
        // record.
        return tr("Login failed. Login: %1").arg(known(text(event.UserLogin)));
    default:
        return tr("Login status broken: event.LogInStatus=%1").arg(int(event.LogInStatus));
    }
}

QString Journal::eventBlDescriptionFull(const s_FW_event &event) const
{
    // The switch selects just the template. QT_TR_NOOP marks a text for the translation tools
    // without translating it; the look-up happens in tr(text) below, so the marked text and the
    // one passed to tr are the same.
    const char *text = nullptr;
    bool translated = true;
    switch (event.BlEvent) {
    case CMD_BL_MANUAL_UPDATE_TO_NEW_FW:
        text = QT_TR_NOOP("Manual firmware restoring to a backup successfully completed. Version changed from %1 to %2. "
                          "User: %3.");
        break;
    case CMD_BL_MANUAL_UPDATE_TO_BASE_FW:
        text = QT_TR_NOOP("Manual firmware restoring to a base version successfully completed. Version changed from %1 "
                          "to %2. User: %3.");
        break;
    case CMD_BL_STATUS_UPDATE_FW_TO_NEW:
        text = QT_TR_NOOP("Firmware updated successfully completed. Version changed from %1 to %2. User: %3.");
        break;
    case CMD_BL_STATUS_UPDATE_FW_TO_BASE:
        // Not marked for translation, so it is taken as it stands and shown in English in every
        // language.
        text = "Firmware rollback to the base successfully completed. Version changed from %1 to %2. User: %3.";
        translated = false;
        break;
    case CMD_BL_STATUS_REVERT_FW_TO_NEW:
        text = QT_TR_NOOP("Firmware restoring to a backup successfully completed. Version changed from %1 to %2. "
                          "User: %3.");
        break;
    case CMD_BL_STATUS_REVERT_FW_TO_BASE:
        text = QT_TR_NOOP("Firmware restoring to a base version successfully completed. Version changed from %1 to "
                          "%2. User: %3.");
        break;
    case CMD_BL_UPDATE_BL_FW:
        text = QT_TR_NOOP("Bootloader firmware updated successfully completed. Version changed from %1 to %2. User: "
                          "%3.");
        break;
    case CMD_BL_MAIN_FW_UPD_TO_NEW_COMPLETE:
        text = QT_TR_NOOP("Downloader firmware updated successfully completed. Version changed from %1 to %2. User: "
                          "%3.");
        break;
    default:
        // Codes without a template return before any versions are formatted. The result may be
        // empty, and eventBlDescription tests for that.
        return errorCodeText(event.BlEvent);
    }
    const auto versions = getVers(event);
    const QString format = translated ? tr(text) : QString::fromLatin1(text);
    // The pair holds the new version first, so it is passed in reverse: with a previous 0x0204 and
    // a new 0x0205 the text reads from 2.04 to 2.05.
    return format.arg(versions.second, versions.first, userName(event.UserID));
}

QString Journal::eventBlDescription(const s_FW_event &event) const
{
    switch (event.event) {
    // Without a firmware event code the bootloader's own code, BlEvent, carries the meaning.
    case FW_EVENT_NONE:
        return eventBlDescriptionFull(event);
    case FW_EVENT_COORD_UPD_COMPLETE:
    case FW_EVENT_SENSOR_UPD_COMPLETE: {
        const auto versions = getVers(event);
        return tr("Downloader firmware updated successfully completed. Version changed from %1 to %2. User: %3.")
            .arg(versions.second, versions.first, userName(event.UserID));
    }
    case FW_EVENT_COORD_UPD_FAIL:
    case FW_EVENT_SENSOR_UPD_FAIL:
        return QStringLiteral("upd fail");
    case FW_EVENT_COORD_REVERT_COMPLETE:
        return QStringLiteral("revert complete");
    case FW_EVENT_COORD_REVERT_FAIL:
        return QStringLiteral("revert fail");
    default: {
        // For a firmware event not listed above the bootloader code is tried first, and the bare
        // event number is shown only if that gives no text.
        const QString full = eventBlDescriptionFull(event);
        return full.isEmpty() ? tr("Unknown: %1").arg(int(event.event)) : full;
    }
    }
}

QString Journal::eventFirmware(const s_FW_event &event) const
{
    switch (event.event) {
    case FW_EVENT_COORD_UPD_COMPLETE:
    case FW_EVENT_COORD_UPD_FAIL:
    case FW_EVENT_COORD_REVERT_COMPLETE:
    case FW_EVENT_COORD_REVERT_FAIL:
    case FW_EVENT_WEB_UPD_COMPLETE:
    case FW_EVENT_WEB_UPD_FAIL:
    case FW_EVENT_WEB_UPD_ABORTED:
        return descriptions::fwEventText(event.event);
    // Events about a sensor's firmware name the device by SourceID; the coordinator and web events
    // above have a complete text in the table.
    case FW_EVENT_SENSOR_UPD_COMPLETE:
        return tr("Device firmware %1 successfully updated").arg(formattedSensorName(event.SourceID));
    case FW_EVENT_SENSOR_UPD_FAIL:
    case FW_EVENT_SENSOR_UPD_ABORTED:
        return QStringLiteral("%1. %2").arg(descriptions::fwEventText(event.event), formattedSensorName(event.SourceID));
    default:
        return tr("Unknown FW event e_FW_event = %1").arg(int(event.event));
    }
}

QString Journal::eventFwDescription(const s_FW_event &event) const
{
    QString result = eventFirmware(event);
    // Only these three completed updates and restores get versions and user added. Failures,
    // aborted updates and all web outcomes keep the text of eventFirmware alone.
    switch (event.event) {
    case FW_EVENT_COORD_UPD_COMPLETE:
    case FW_EVENT_COORD_REVERT_COMPLETE:
    case FW_EVENT_SENSOR_UPD_COMPLETE:
        result += tr(". Version changed from %1 to %2. User: %3")
                      .arg(versionText(event.PreviousSwVer), versionText(event.NewSwVer), userName(event.UserID));
        break;
    default:
        break;
    }
    return result;
}

// ---------------------------------------------------------------------------
// Delivery, GSM, time, command, text and event sender events

QString Journal::eventChannelDescription(const s_transmittedEventIsp0 &event, const QString &user) const
{
    const QString result = event.currentStatus == OK ? tr("Success") : tr("Fail");
    // Event IDs start at 0, and the journal's lines show them plus 1, so the number here matches
    // the line of the event being delivered. Widening before the addition keeps the largest ID
    // from wrapping to 0.
    const QString eventNumber = number(qint64(event.eventId) + 1);
    // Directions are numbered from 0 to maxDirections - 1; the limit itself stands for the
    // managing user, who is named from the record.
    if (event.directionIndex == m_context->compatProxy().maxDirections()) {
        return tr("Transmitting event #%1 to managing user: %2 (retry %3). %4")
            .arg(eventNumber, user, number(event.attemptCount), result);
    }
    // The retry count is %5 and stands before the result, %4, so the last two arguments are not in
    // reading order.
    return tr("Transmitting event #%1 using channel \"%2\" (direction: #%3, retry: %5). %4")
        .arg(eventNumber, m_context->directionName(event.directionIndex), number(event.channelIndex), result,
             number(event.attemptCount));
}

QString Journal::eventChannelTestDescription(const s_DirectionTestEvent &event) const
{
    // The number equal to the limit is no configured direction, so it is shown as a number and no
    // name is asked for.
    const QString direction = event.direction == m_context->compatProxy().maxDirections()
                                  ? number(event.direction)
                                  : m_context->directionName(event.direction);
    const QString result = event.state == EVENT_MANAGER_TEST_TRANSMIT_OK ? tr("Success") : tr("Fail");
    return tr("Test event. Direction: %1, channel: %2. Result: %3").arg(direction, channelName(event.channel), result);
}

QString Journal::eventGsmStatusEventDescription(const s_GsmEvent &event) const
{
    // SIM cards are counted from 0 in the record, so 0 gives "SIM-card 1. ".
    const QString prefix = QStringLiteral("%1 %2. ").arg(tr("SIM-card"), number(int(event.simNumber) + 1));
    // Checked before the table is read; Gsm_MaxStatusEvent is the first value with no text.
    if (event.GsmStatusEvent >= Gsm_MaxStatusEvent)
        return tr("Unknown event");
    const QString tableText = descriptions::gsmStatusEventText(event.GsmStatusEvent);
    switch (event.GsmStatusEvent) {
    // A card change says at its end which card is now in use, so the card prefix is left out.
    case Gsm_ChangeSimCard:
        return tableText + QStringLiteral(". ") + (event.simNumber != 0 ? tr("Used SIM2") : tr("Used SIM1"));
    case Gsm_OperatorNameUpdated:
        // The operator's name is read from the event's parameter, which the other status texts do
        // not use.
        return prefix + tr("%1: %2").arg(tableText, text(event.parameter.OperatorName));
    default:
        return prefix + tableText;
    }
}

QString Journal::eventTimeSyncDescription(const s_timeSyncEvent &event) const
{
    switch (event.event) {
    case tse_NITZ_SYNC_OK:
        // The second argument of tr only tells translators where the text is used; it is not
        // shown.
        return tr("NITZ synchronization succeeded", "sync");
    case tse_NTP_SYNC_OK:
        return tr("NTP synchronization succeeded");
    case tse_HTP_SYNC_OK:
        return tr("HTP synchronization succeeded");
    case tse_TZ_SYNC_OK:
        return tr("TZ synchronization succeeded");
    case tse_DAYLIGHT_SYNC_OK:
        return tr("Daylight synchronization succeeded");
    case tse_SYNC_FAIL:
        return tr("Time synchronization failed");
    case tse_NITZ_SYNC_FAIL:
        return tr("NITZ synchronization failed");
    case tse_NTP_SYNC_FAIL:
        return tr("NTP synchronization failed");
    case tse_HTP_SYNC_FAIL:
        return tr("HTP synchronization failed");
    case tse_TZ_SYNC_FAIL:
        return tr("TZ synchronization failed");
    case tse_DAYLIGHT_SYNC_FAIL:
        return tr("Daylight synchronization failed");
    case tse_PSUTTZ_SYNC_OK:
        return tr("Time synchronization (PSUTTZ) succeeded");
    case tse_PSUTTZ_SYNC_FAIL:
        return tr("Time synchronization (PSUTTZ) failed");
    // A code that is not listed counts as an error, even though some listed ones report success.
    default:
        return tr("Unknown time synchronization error");
    }
}

QString Journal::getEventDescription(e_ControlCommand command)
{
    switch (command) {
    case CC_QP_REQUEST_TAKEN_PARTITONS:
        return tr("Request partitions status");
    case CC_AP_TAKE_ON_PARTITONS:
        return tr("Take on");
    case CC_APF_FORCED_TAKE_ON_PARTITONS:
        return tr("Forced take on");
    case CC_DP_TAKE_OFF_PARTITONS:
        return tr("Take off");
    case CC_T_SETTING_TIME:
        return tr("Time set");
    case CC_T_SETTING_TIME_AND_DATE:
        return tr("Date time set");
    case CC_M_USSD_REQUEST_FROM_USER:
        return tr("User USSD request");
    case CC_B_BALANCE_REQUEST:
        return tr("SIM Card balance request");
    case CC_N_REPLACE_OBJECT_NUMBER:
        return tr("Object num set");
    case CC_C_CHANGE_CURRENT_USER_PHONE_NUMBER:
        return tr("Change phone number");
    case CC_CN_CHANGE_USER_PHONE_NUMBER:
        return tr("Change user phone number");
    case CC_CONF_ADD_SENSORS_ENABLE:
        return tr("Enable new sensor add");
    case CC_DEL_REMOVE_SENSOR:
        return tr("Remove sensor");
    case CC_CH_CHANGE_SENSOR_PARTITON:
        return tr("Move sensor");
    case CC_SD_REQUEST_STATEDEVICE:
        return tr("Request device state");
    case CC_COMMAND_LIST:
        return tr("Request command list");
    case CC_QNP_REQUEST_PARTITONS_NAME_LIST:
        return tr("Request number partitions");
    case CC_CONF_ADD_SENSORS_DISABLE:
        return tr("Disable new sensor add");
    case CC_OE_CMD_ENABLE_OUTPUT:
        return tr("Enable output");
    case CC_OD_CMD_DISABLE_OUTPUT:
        return tr("Disable output");
    // The end marker of the command list has a text, whereas a value with no case gives an empty
    // one, which leaves the command's place blank in the control command line.
    case CONTROL_COMMAND_TYPE_MAX:
        return tr("Unknown command");
    default:
        return QString();
    }
}

QString Journal::getCommandState(e_m_err state)
{
    switch (state) {
    case OK:
        return tr("Ok");
    case CONTROL_COMMAND_PARSE_ERROR:
        return tr("Format error");
    case CONTROL_COMMAND_PARAMETER_ERROR:
        return tr("Parameter error");
    case CONTROL_COMMAND_UNSUPPORTED_COMMAND:
        return tr("Unsupported command");
    case CONTROL_COMMAND_NOT_EXECUTED_COMMAND:
        return tr("Command can't be executed");
    case CONTROL_COMMAND_WRONG_PASSWORD:
        return tr("Wrong password");
    case CONTROL_COMMAND_HELP_OK:
        return tr("Control command help requested");
    case CONTROL_COMMAND_NO_ADMIN_ACCESS:
        return tr("Access denied");
    // The state shares its type with other error codes of the panel, so a value that is no command
    // result is shown by its number.
    default:
        return tr("Unknown state: %1").arg(int(state));
    }
}

QString Journal::eventControlCommandDescription(const s_FullJournalEventIsp0 &record) const
{
    const controlCommandEvent_t &event = record.Event.event.controlCommandEvent;
    const controlCommandData_t &command = event.command;
    QString user = text(record.UserName);
    if (user.isEmpty())
        user = tr("Unknown user");
    QString params;
    // Only the commands listed here show parameters; for the rest `params` stays empty and the
    // colon below is not added.
    switch (command.commandType) {
    case CC_QP_REQUEST_TAKEN_PARTITONS:
    case CC_AP_TAKE_ON_PARTITONS:
    case CC_DP_TAKE_OFF_PARTITONS:
        params = partitionNames(command.partitionMask);
        break;
    case CC_T_SETTING_TIME:
        // The first placeholder gets an empty string, so hour 7 and minute 5 give "07:05".
        params = QStringLiteral("%1%2:%3").arg(QString(), twoDigits(command.hour), twoDigits(command.minutes));
        break;
    case CC_T_SETTING_TIME_AND_DATE:
        // The year is padded to two digits like the day and month: day 5, month 3, year 24 at
        // 07:05 gives "05.03.24 07:05".
        params = QStringLiteral("%1.%2.%3 ").arg(twoDigits(command.date), twoDigits(command.month),
                                                  twoDigits(command.year))
                 + QStringLiteral("%1%2:%3").arg(QString(), twoDigits(command.hour), twoDigits(command.minutes));
        break;
    default:
        break;
    }
    if (!params.isEmpty())
        params.prepend(QStringLiteral(": "));
    // The parts are user, phone number, command, message text, parameters and result. `params`
    // already brings its own colon, so a command without parameters goes straight on to the full
    // stop and the result.
    return QStringLiteral("%1( %2 ): %3( %4 ) %5. %6")
        .arg(user, QString::number(command.phoneNumber), getEventDescription(command.commandType),
             text(command.smsString), params, getCommandState(event.state));
}

QString Journal::eventTextStrDescription(const s_FullJournalEventIsp0 &record) const
{
    // The panel supplies the whole text, so it is shown untranslated.
    return text(record.Event.event.textString.text);
}

QString Journal::getTextStrSource(const e_textStringSrc &source)
{
    switch (source) {
    // Only these two sources are looked up in the table; any other value is shown by its number.
    case TEXT_STRING_SRC_NONE:
    case TEXT_STRING_UNSUPP_USER_SMS:
        return descriptions::textStringSrcText(source);
    default:
        return tr("Unknown text source: %1").arg(int(source));
    }
}

QString Journal::eventFromSender(const s_FullJournalEventIsp0 &record) const
{
    const s_EventSenderEvent &event = record.Event.event.eventSenderEvent;
    // The remaining fields are used for a channel status alone, so another kind of event returns
    // before they are read.
    if (event.eventSenderEventType != esetChannelStatus)
        return tr("Event type is not esetChannelStatus");
    QString status = descriptions::channelStatusText(event.channelStatus);
    // A null string means that the table has no text for the status, and the number takes its
    // place. An empty string that is not null would be kept.
    if (status.isNull())
        status = number(int(event.channelStatus));
    return QStringLiteral("%1. %2. %3").arg(m_context->directionName(event.direction), channelName(event.channel),
                                            status);
}

// ---------------------------------------------------------------------------
// Codes without a journal

QString Journal::getPEventDescription(const e_p_event &event)
{
    // No partition event must give an empty text and not an "unknown" one, because
    // eventSensorDescription chooses its layout by whether this text is empty.
    if (event == P_EVENT_NONE)
        return QString();
    const QString tableText = descriptions::pEventText(event);
    return tableText.isNull() ? tr("Unknown partition event: %1").arg(int(event)) : tableText;
}

QString Journal::powerStatusDescription(const e_Power_event &status)
{
    // Only the statuses 1 to 23 are looked up; 0 and 24, for example, give the unknown text.
    if (status >= 1 && status <= 23)
        return descriptions::powerEventText(status);
    return tr("Unknown external power state");
}

QString Journal::getSystemEventDescription(const e_SysEventID &event)
{
    // Checks the lower end as well and hides the number of an unknown event; eventSystem checks
    // the upper end alone and shows it.
    if (event >= SYS_EVENT_ADD_SENSOR && event <= SYS_EVENT_RECONNECTED_TO_SERVER)
        return descriptions::sysEventText(event);
    return tr("Unknown event");
}

QString Journal::getOutEventDescription(const e_OutEventType &type)
{
    // oetMax lies one past the last type with a text, so it is itself unknown.
    if (type < oetMax)
        return descriptions::outEventTypeText(type);
    return tr("Unknown event");
}

QDate Journal::KestrinDateToQDate(const u_DateSTM32F4xx &date)
{
    // localDateTime relies on bad digits giving an invalid date here, and not some default day, to
    // leave the cells of such a record empty.
    return records::decodeDate(date);
}

QTime Journal::KestrinTimeToQTime(const u_TimeSTM32F4xx &time)
{
    return records::decodeTime(time);
}
