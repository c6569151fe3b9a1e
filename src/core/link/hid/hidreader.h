#pragma once

#include "hidtrace.h"
#include "threadsafequeue.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <future>

typedef struct hid_device_ hid_device;

// Reads the panel's input reports on a thread of its own and queues them for
// the connection's reassembly.
//
// Each read waits at most readTimeoutMs for a report and returns as soon as
// one arrives, so the loop neither spins nor delays a report. While paused it
// sleeps pausePollMs a round.
//
// Complete messages are held on the reader's thread (HIDTrace::handOver)
// while reports keep coming: they go on together once no report has come for
// holdQuietMs, or once the oldest has waited holdMaxMs, before the reader
// pauses or stops, and before any line it logs itself. With holdMaxMs zero
// nothing is held. The object lives on the GUI thread;
// dataReceived() and stopped() are emitted on the reader thread.
class HIDReader : public QObject
{
    Q_OBJECT
public:
    HIDReader(hid_device *handle, threadsafequeue<QByteArray> &input, QObject *parent = nullptr,
              int readTimeoutMs = 100, int pausePollMs = 10, int holdQuietMs = 0, int holdMaxMs = 0);
    ~HIDReader() override;

    // Starts the loop (or lets a paused one read again).
    void listen();
    // Pauses reading within one read timeout.
    void stopRead();
    // Ends the loop and waits for it; does nothing the second time.
    void stop();

signals:
    // A report was queued.
    void dataReceived();
    // A read failed; the loop has ended.
    void stopped();

private:
    void run();

    hid_device *m_handle;
    const int m_readTimeoutMs;
    const int m_pausePollMs;
    const int m_holdQuietMs;
    const int m_holdMaxMs;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_end_read{false};
    threadsafequeue<QByteArray> &m_input_packets;
    std::future<void> m_ft;
    ReportOperationTracker m_tracker; // reader thread only
};
