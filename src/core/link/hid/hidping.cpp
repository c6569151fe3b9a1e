/*
 * Runs a read loop on a std::async thread from construction until stopPing() or the first read
 * that returns -1. The handle is borrowed, so it must stay open until stopPing() or the destructor
 * has returned.
 */
#include "hidping.h"

#include <hidapi/hidapi.h>

#include <chrono>

#include <pthread.h>

HIDPing::HIDPing(hid_device *handle, int periodMs, QObject *parent)
    : QObject(parent), m_handle(handle), m_periodMs(qMax(1, periodMs))
{
    startPing();
}

HIDPing::~HIDPing()
{
    stopPing();
}

void HIDPing::startPing()
{
    // A loop that ended on a failed read leaves a ready future, so it can be started again here.
    if (m_ft.valid() && m_ft.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return; // already running
    m_stop = false;
    m_ft = std::async(std::launch::async, [this] { run(); });
}

void HIDPing::stopPing()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stop)
            return;
        m_stop = true;
    }
    m_cond.notify_all();
    if (m_ft.valid())
        m_ft.wait();
}

void HIDPing::run()
{
    pthread_setname_np(pthread_self(), "hid ping");
    unsigned char buffer[65];
    while (!m_stop) {
        if (hid_read(m_handle, buffer, sizeof buffer) == -1) {
            emit disconnected();
            return;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cond.wait_for(lock, std::chrono::milliseconds(m_periodMs), [this] { return m_stop.load(); });
    }
}
