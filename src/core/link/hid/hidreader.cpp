#include "hidreader.h"

#include <QElapsedTimer>
#include <QThread>

#include <pthread.h>

#include <hidapi/hidapi.h>

HIDReader::HIDReader(hid_device *handle, threadsafequeue<QByteArray> &input, QObject *parent,
                     int readTimeoutMs, int pausePollMs, int holdQuietMs, int holdMaxMs)
    : QObject(parent),
      m_handle(handle),
      m_readTimeoutMs(qMax(1, readTimeoutMs)),
      m_pausePollMs(qMax(1, pausePollMs)),
      m_holdQuietMs(qMax(1, holdQuietMs)),
      m_holdMaxMs(qMax(0, holdMaxMs)),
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
    HIDTrace::holdMessages(m_holdMaxMs > 0);
    QElapsedTimer sinceReport; // time since the last report, while messages are held
    while (!m_stop) {
        if (m_end_read) {
            HIDTrace::flush();
            QThread::msleep(ulong(m_pausePollMs));
            continue;
        }
        // While messages are held, wait no longer than until the quiet that
        // hands them on, nor past the oldest one's limit.
        qint64 held = HIDTrace::heldForMs();
        int timeout = m_readTimeoutMs;
        if (held >= 0) {
            const qint64 left = qMin(m_holdQuietMs - sinceReport.elapsed(), m_holdMaxMs - held);
            timeout = int(qBound<qint64>(0, left, m_readTimeoutMs));
        }
        const int read = hid_read_timeout(m_handle, buffer, sizeof buffer, timeout);
        if (read > 0) {
            sinceReport.start();
            const QByteArray report(reinterpret_cast<const char *>(buffer), read);
            const ReportOperationTracker::Report seen = m_tracker.follow(report);
            m_input_packets.push(report);
            // The lines of a message's reports go to the log with the
            // message, not one by one.
            HIDTrace::queueReport(this, report, seen.operation, seen.firstOfMessage);
            emit dataReceived();
            if (HIDTrace::heldForMs() >= m_holdMaxMs)
                HIDTrace::flush(); // the oldest held message has waited long enough
        } else if (read == 0) {
            // Nothing more came: the lines, and the messages once the panel
            // has been quiet long enough, go on now.
            held = HIDTrace::heldForMs();
            if (held < 0 || held >= m_holdMaxMs || sinceReport.elapsed() >= m_holdQuietMs)
                HIDTrace::flush();
        } else if (read == -1) {
            HIDTrace::warning(this, QStringLiteral("Read failed!"));
            emit stopped();
            return;
        }
    }
    HIDTrace::flush();
}
