/*
 * Brings the panel's delivery status layouts into the program's single form, and handles the phone
 * numbers of delivery channels. The status converters start from a zeroed result and copy field by
 * field, so whatever a layout lacks stays zero. The phone functions work on plain integers: text
 * is parsed to a number, a number can be normalized, and it is read from or stored in the block
 * chosen by channel type. Parsing and storing do not normalize by themselves, so a caller that
 * wants the stored form must ask for it.
 */
#include "directionrecords.h"

#include <limits>

namespace records {

namespace {

// Copies the fields the layouts share after their direction entries.
template <class From>
void copyTail(EventSenderStatus &to, const From &from)
{
    to.currentSendingEvent = from.currentSendingEvent;
    to.currentLastEvent = from.currentLastEvent;
    to.currentDirection = from.currentDirection;
    to.currentChannel = from.currentChannel;
}

// Serves the layouts that carry event ids. The bound of ten is the size of the result's array, so
// further source entries are not read.
template <class From>
EventSenderStatus copyWithEventIds(const From &from)
{
    EventSenderStatus to{};
    for (int i = 0; i < 10; ++i)
        to.dir[i] = from.dir[i];
    to.currentLastEventID = from.currentLastEventID;
    to.currentSendingEventID = from.currentSendingEventID;
    copyTail(to, from);
    return to;
}

} // namespace

EventSenderStatus eventSenderStatusFromIsp0(const s_EventSenderStatusIsp0 &status)
{
    return copyWithEventIds(status);
}

EventSenderStatus eventSenderStatusFromLTE(const s_EventSenderStatusLTE &status)
{
    return copyWithEventIds(status);
}

EventSenderStatus eventSenderStatusFromV101(const s_EventSenderStatusV101 &status)
{
    EventSenderStatus to{};
    for (int i = 0; i < 10; ++i) {
        // Entries here are 8 bytes against 12 in the result, so they cannot be assigned whole;
        // currentEventID keeps its zero.
        std::memcpy(to.dir[i].channelStatus, status.dir[i].channelStatus, sizeof to.dir[i].channelStatus);
        std::memcpy(to.dir[i].channelStatus_1, status.dir[i].channelStatus_1, sizeof to.dir[i].channelStatus_1);
        to.dir[i].currentEventIndex = status.dir[i].currentEventIndex;
    }
    copyTail(to, status);
    return to;
}

std::optional<telephoneNumber_t> channelPhoneNumber(const s_channelGSMsett &channel, channelGSMType_t type)
{
    // The record is packed: each number is copied out, never bound by
    // reference.
    switch (type) {
    case CHANNEL_GSM_SMS_USER:
        return telephoneNumber_t(channel.userSMS.telephoneNumber);
    case CHANNEL_GSM_SMS_KAVREL3:
        return telephoneNumber_t(channel.kavrel3.telephoneNumber);
    case CHANNEL_GSM_CALL:
        return telephoneNumber_t(channel.call.telephoneNumber);
    case CHANNEL_GSM_VOICE:
        return telephoneNumber_t(channel.voice.telephoneNumber);
    default:
        return std::nullopt;
    }
}

bool setChannelPhoneNumber(s_channelGSMsett &channel, channelGSMType_t type, telephoneNumber_t number)
{
    switch (type) {
    case CHANNEL_GSM_SMS_USER:
        channel.userSMS.telephoneNumber = number;
        return true;
    case CHANNEL_GSM_SMS_KAVREL3:
        channel.kavrel3.telephoneNumber = number;
        return true;
    case CHANNEL_GSM_CALL:
        channel.call.telephoneNumber = number;
        return true;
    case CHANNEL_GSM_VOICE:
        channel.voice.telephoneNumber = number;
        return true;
    default:
        return false;
    }
}

telephoneNumber_t normalizedPhoneNumber(telephoneNumber_t number)
{
    // Only a Russian number dialled with its trunk prefix: eleven digits
    // beginning with 8 (8 912 345 67 89 is kept as 7 912 345 67 89).
    constexpr telephoneNumber_t kTenDigits = 10000000000ull;
    // The bounds admit exactly the eleven-digit numbers that begin with 8; taking away 10000000000
    // lowers that first digit to 7 and leaves the other ten alone.
    if (number >= 8 * kTenDigits && number < 9 * kTenDigits)
        number -= kTenDigits;
    return number;
}

std::optional<telephoneNumber_t> parsePhoneNumber(const QString &text)
{
    // Only one plus is skipped: "+" alone leaves nothing and is refused, and "++7" fails at its
    // second plus.
    const QStringRef digits = text.startsWith(QLatin1Char('+')) ? text.midRef(1) : text.midRef(0);
    if (digits.isEmpty())
        return std::nullopt;
    telephoneNumber_t number = 0;
    constexpr telephoneNumber_t kMax = std::numeric_limits<telephoneNumber_t>::max();
    for (const QChar c : digits) {
        // Compared with ASCII digits because QChar::isDigit also accepts digits of other scripts,
        // for which subtracting '0' gives a wrong value.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        const unsigned digit = unsigned(c.unicode() - '0');
        // Tests number * 10 + digit against the maximum without computing it, as the product could
        // overflow. With a maximum of 255, 25 followed by 5 passes, while 25 followed by 6 is
        // refused since 249 / 10 is 24.
        if (number > (kMax - digit) / 10)
            return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

QString phoneNumberText(telephoneNumber_t number)
{
    if (number == 0)
        return QString();
    const QString digits = QString::number(number);
    // Short numbers such as 112 get no plus; 1234 becomes "+1234". Both forms are accepted by
    // parsePhoneNumber.
    return digits.size() > 3 ? QLatin1Char('+') + digits : digits;
}

} // namespace records
