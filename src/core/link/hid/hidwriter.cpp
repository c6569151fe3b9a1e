/*
 * Queues outgoing messages and writes them to the panel from one worker thread. A pushed message
 * is popped by the loop, gets its CRC, is cut into numbered reports, and each report is padded and
 * passed to hid_write. The queue and a few atomics are what the callers and the loop share.
 * Stopping sets a flag, wakes the loop and waits for it to end, which must happen before the
 * members are destroyed.
 */
#include "hidwriter.h"

#include "crc.h"
#include "hidtrace.h"

#include <QDebug>

#include <cstring>

#include <pthread.h>

#include <hidapi/hidapi.h>

HIDWriter::HIDWriter(hid_device *handle, QObject *parent) : QObject(parent), m_handle(handle)
{
    // Started in the body, not the initializer list: m_queue is declared after m_ft, and the loop
    // needs it constructed.
    m_ft = std::async(std::launch::async, [this] { run(); });
}

HIDWriter::~HIDWriter()
{
    if (!m_stopped)
        stopRunning();
    m_queue.clear();
}

void HIDWriter::push_packet(const QByteArray &message)
{
    m_queue.push(message);
}

bool HIDWriter::isWriterBusy() const
{
    return !m_queue.empty() && m_writer_busy;
}

void HIDWriter::stopRunning()
{
    // The flag must be set before the wake-up: a loop woken earlier would use up the break, see no
    // stop and wait again, and the wait below would not end.
    m_stop_running = true;
    m_queue.break_waiting();
    if (m_ft.valid())
        m_ft.wait();
    m_stopped = true;
}

void HIDWriter::setPayloadSize(unsigned char payloadSize)
{
    qDebug() << "HIDWriter::setPayloadSize payloadSize =" << int(payloadSize);
    if (payloadSize == 0 || payloadSize > MAX_PAYLOAD_SIZE) {
        HIDTrace::warning(this, QStringLiteral("payload size %1 refused, keeping %2")
                                    .arg(payloadSize)
                                    .arg(PAYLOAD_SIZE.load()));
        return;
    }
    // split() reads this once per message, so a change never alters the report size within a
    // message.
    PAYLOAD_SIZE = payloadSize;
}

void HIDWriter::run()
{
    pthread_setname_np(pthread_self(), "hid writer");
    for (;;) {
        m_writer_busy = !m_queue.empty();
        QByteArray message;
        const bool taken = m_queue.wait_and_pop(message);
        m_writer_busy = true;
        // Tested before the message is used, so one popped after the stop request is dropped
        // unsent.
        if (m_stop_running)
            break;
        if (taken)
            writeToDevice(message);
    }
}

QList<QByteArray> HIDWriter::frame(const QByteArray &protectedMessage, quint8 messageId,
                                   quint8 payloadSize, quint8 reportId)
{
    QList<QByteArray> reports;
    payloadSize = quint8(qBound(1, int(payloadSize), MAX_PAYLOAD_SIZE));
    const char *data = protectedMessage.constData();
    int remaining = protectedMessage.size();
    quint16 part = 0;
    reports.reserve(remaining / payloadSize + 1);
    // The body runs at least once, so an empty message still gives one report, with length 0 and
    // END_PART_ID. With 60 bytes per report, 130 bytes become parts 0 and 1 of 60 bytes and a last
    // one of 10; exactly 120 become part 0 and the last.
    do {
        const bool last = remaining <= payloadSize;
        const int length = last ? remaining : payloadSize;
        const quint16 index = last ? END_PART_ID : part++;
        QByteArray report(F_DATA + length, Qt::Uninitialized);
        char *r = report.data();
        r[F_REPORT_ID] = char(reportId);
        r[F_MESSAGE_ID] = char(messageId);
        r[F_PART_ID_LO] = char(index & 0xFF);
        r[F_PART_ID_HI] = char(index >> 8);
        r[F_LENGTH] = char(length);
        memcpy(r + F_DATA, data, size_t(length));
        reports.append(report);
        data += length;
        remaining -= length;
    } while (remaining > 0);
    return reports;
}

int HIDWriter::reportCount(int messageBytes, int payloadSize)
{
    // The 2 bytes are the CRC. At 60 per report, 58 message bytes fit in one report, while 59 make
    // 61 and need two.
    const int bytes = qMax(messageBytes, 0) + 2;
    const int perReport = qBound(1, payloadSize, MAX_PAYLOAD_SIZE);
    return (bytes + perReport - 1) / perReport;
}

QList<QByteArray> HIDWriter::split(const QByteArray &protectedMessage)
{
    return frame(protectedMessage, messagetId++, PAYLOAD_SIZE);
}

void HIDWriter::writeToDevice(QByteArray &message)
{
    if (!m_handle) {
        HIDTrace::error(this, QStringLiteral("Write error. Device not connected: ")
                                  + HIDTrace::messageText(message));
        return;
    }
    const bool tracing = HIDTrace::enabled();
    // Read before the CRC is appended, since afterwards an empty message would show a CRC byte as
    // its operation.
    const int operation = message.isEmpty() ? -1 : quint8(message.at(0));
    addCrc16(message);
    const QList<QByteArray> reports = split(message);
    const int total = reports.size();
    HIDTrace::trace(this, QStringLiteral("Sending message, packets count: %1").arg(total));

    int count = 0;
    for (QByteArray report : reports) {
        report.append(QByteArray(REPORT_SIZE - report.size(), '\0'));
        if (tracing)
            HIDTrace::trace(this, QStringLiteral("writing: ")
                                      + HIDTrace::reportText(report, operation, count == 0)
                                      + QStringLiteral(" size: ") + QString::number(REPORT_SIZE));
        const int written = hid_write(m_handle, reinterpret_cast<const unsigned char *>(report.constData()),
                                      size_t(REPORT_SIZE));
        ++count;
        if (written == -1 || written == -2) {
            const wchar_t *text = hid_error(m_handle);
            HIDTrace::error(this, QStringLiteral("write error: ")
                                      + (text ? QString::fromWCharArray(text) : QString()));
        } else if (count % 100 == 0 || count == total) {
            emit partTransmitted(count, total);
        }
        if (m_stop_running)
            break;
    }
}
