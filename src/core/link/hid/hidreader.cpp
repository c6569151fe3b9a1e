#include "hidreader.h"

#include <QThread>

#include <pthread.h>

#include <hidapi/hidapi.h>

HIDReader::HIDReader(hid_device *handle, threadsafequeue<QByteArray> &input, QObject *parent,
                     int readTimeoutMs, int pausePollMs)
    : QObject(parent),
      m_handle(handle),
      m_readTimeoutMs(qMax(1, readTimeoutMs)),
      m_pausePollMs(qMax(1, pausePollMs)),
      m_input_packets(input)
{
    HIDTrace::trace(this, QStringLiteral("Created"));
}

HIDReader::~HIDReader()
{
    stop();
}

void HIDReader::listen()
{
    m_end_read = false;
    if (m_ft.valid() && m_ft.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return; // already running
    m_stop = false;
    m_tracker.reset();
    m_ft = std::async(std::launch::async, [this] { run(); });
}

void HIDReader::stopRead()
{
    m_end_read = true;
}

void HIDReader::stop()
{
    if (m_stop.exchange(true))
        return;
    if (m_ft.valid())
        m_ft.wait();
}

void HIDReader::run()
{
    // Named for profilers and the system's thread lists.
    pthread_setname_np(pthread_self(), "hid reader");
    HIDTrace::trace(this, QStringLiteral("Listening to HID device"));
    unsigned char buffer[65] = {};
    while (!m_stop) {
        if (m_end_read) {
            HIDTrace::flush();
            QThread::msleep(ulong(m_pausePollMs));
            continue;
        }
        const int read = hid_read_timeout(m_handle, buffer, sizeof buffer, m_readTimeoutMs);
        if (read > 0) {
            const QByteArray report(reinterpret_cast<const char *>(buffer), read);
            const ReportOperationTracker::Report seen = m_tracker.follow(report);
            m_input_packets.push(report);
            // The lines of a message's reports go to the log with the
            // message, not one by one.
            HIDTrace::queueReport(this, report, seen.operation, seen.firstOfMessage);
            emit dataReceived();
        } else if (read == 0) {
            HIDTrace::flush(); // nothing more came: the lines of what did go now
        } else if (read == -1) {
            HIDTrace::warning(this, QStringLiteral("Read failed!"));
            emit stopped();
            return;
        }
    }
    HIDTrace::flush();
}
