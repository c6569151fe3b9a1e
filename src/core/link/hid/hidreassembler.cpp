/*
 * Collects report payloads in one reused buffer and, at the last report, splits off and checks the
 * two CRC bytes. feed() validates a report, decides from its part index and message id whether it
 * begins, continues or ends a message, and passes a finished message to complete(). The id and
 * index of the last accepted report link one call to the next, so reports must be fed in order of
 * arrival, by one thread at a time.
 */
#include "hidreassembler.h"

#include "crc.h"
#include "hexdump.h"
#include "hidtrace.h"
#include "hidwriter.h"

HIDReassembler::HIDReassembler(const QObject *logSender) : m_logSender(logSender)
{
    // One buffer for every message: emptied, it keeps its room (reserved).
    m_message.reserve(kMessageRoom);
}

void HIDReassembler::reset()
{
    m_message.resize(0);
    m_lastMessageId = 0;
    m_lastPartId = 0;
}

HIDReassembler::Result HIDReassembler::refuse()
{
    HIDTrace::warning(m_logSender, QStringLiteral("wrong message part received"));
    m_message.resize(0);
    return Refused;
}

HIDReassembler::Result HIDReassembler::feed(const QByteArray &report, QByteArray *message)
{
    if (report.size() <= HIDWriter::F_DATA)
        return refuse();
    const auto *p = reinterpret_cast<const uchar *>(report.constData());
    const quint8 messageId = p[HIDWriter::F_MESSAGE_ID];
    const quint16 partId = quint16(p[HIDWriter::F_PART_ID_LO] | (p[HIDWriter::F_PART_ID_HI] << 8));
    const int length = p[HIDWriter::F_LENGTH];
    if (length == 0 || length > report.size() - HIDWriter::F_DATA)
        return refuse();

    if (partId == 0) {
        m_message.resize(0);
        m_lastMessageId = messageId;
    } else if (partId == HIDWriter::END_PART_ID) {
        // The last report's index is a fixed marker, so a part lost just before it shows up as a
        // CRC failure, not as a refusal.
        if (messageId != m_lastMessageId) {
            m_message.resize(0);
            m_lastMessageId = messageId;
        }
    } else if (messageId != m_lastMessageId || int(partId) != int(m_lastPartId) + 1) {
        // After part 3 of id 7, part 4 of id 7 gets through. The int sum keeps 0xFFFF + 1 from
        // wrapping to 0, so no middle part can follow a last one.
        return refuse();
    }

    m_lastPartId = partId;
    m_message.append(report.constData() + HIDWriter::F_DATA, length);
    if (partId != HIDWriter::END_PART_ID)
        return Pending;
    return complete(message);
}

HIDReassembler::Result HIDReassembler::complete(QByteArray *message)
{
    const int size = m_message.size();
    const auto *p = reinterpret_cast<const uchar *>(m_message.constData());
    quint16 received = 0;
    if (size >= 2)
        received = quint16(p[size - 2] | (p[size - 1] << 8));
    else if (size == 1)
        received = p[0];
    // A view of the buffer without a copy, valid until the buffer changes. Bytes 41 42 34 12 give
    // the body 41 42 and a received CRC of 0x1234.
    const QByteArray body = QByteArray::fromRawData(m_message.constData(), qMax(0, size - 2));
    const quint16 computed = crc16(body);

    if (size >= 2 && received == computed) {
        const bool tracing = HIDTrace::enabled();
        // The message as it is handed on, and as its line shows it.
        const QByteArray whole = message || tracing ? QByteArray(body.constData(), body.size()) : QByteArray();
        if (tracing) {
            if (body.size() <= MAX_LOGGED_MESSAGE)
                HIDTrace::queueMessage(m_logSender, whole);
            else
                HIDTrace::queueLongMessage(m_logSender, whole);
        }
        if (message)
            *message = whole;
        return Complete;
    }

    if (HIDTrace::enabled() && body.size() <= MAX_LOGGED_MESSAGE)
        HIDTrace::trace(m_logSender, HIDTrace::messageText(body));
    // The first arg() fills %1, so the received value goes there although the text shows it
    // second.
    HIDTrace::warning(m_logSender, QStringLiteral("broken crc. Expected: %2 received: %1")
                                       .arg(received, 0, 16)
                                       .arg(computed, 0, 16));
    return BrokenCrc;
}
