#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

typedef struct hid_device_ hid_device;

// Watches an open panel while no reader runs: reads from it once a period
// (sending nothing, discarding what arrives) and reports a failed read as the
// loss of the panel. The loop starts with the object.
class HIDPing : public QObject
{
    Q_OBJECT
public:
    explicit HIDPing(hid_device *handle, int periodMs = 1000, QObject *parent = nullptr);
    ~HIDPing() override;

    void startPing();
    // Ends the loop and waits for it (its wait is cut short); does nothing the
    // second time.
    void stopPing();

signals:
    // A read failed; the loop has ended. Emitted on the ping thread.
    void disconnected();

private:
    void run();

    std::atomic<bool> m_stop{true};
    hid_device *m_handle;
    const int m_periodMs;
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::future<void> m_ft;
};
