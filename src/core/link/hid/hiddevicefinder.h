#pragma once

#include "hidtypes.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>

// Looks for panels on the USB HID bus on a thread of its own, once a scan
// period, and reports every panel it has not reported yet.
//
// Each scan enumerates the two id pairs of the panel, copies every entry into
// an HIDDeviceInfo and releases hidapi's enumeration at once. A panel whose
// serial number is missing or is not a hexadecimal number that fits a signed
// 64-bit integer is refused with the error "Device hang, please reconnect.".
class HIDDeviceFinder : public QObject
{
    Q_OBJECT
public:
    // Starts scanning at once unless startNow is false (then start() does):
    // whoever receives newDeviceConnected connects first, so that no panel is
    // reported to nobody. scanPeriodMs <= 0: no scan thread at all; scan()
    // runs on the caller's thread.
    explicit HIDDeviceFinder(QObject *parent = nullptr, int scanPeriodMs = 1000, bool startNow = true);
    ~HIDDeviceFinder() override;

    void start();

    // The id pairs searched, in this order.
    static const pid_vid searchedIds[2];

    // One pass over both id pairs.
    void scan();
    // Enumerates one id pair; true when the enumeration listed any device.
    bool findDevices(const pid_vid &ids);
    // Forgets a reported serial number, so that the panel is reported again.
    void release(const QString &serial);
    QStringList reportedSerials() const;

    // The serial number as a signed 64-bit hexadecimal number: only the
    // digits 0-9, a-f, A-F, at least one.
    static bool parseSerial(const QString &serial, qint64 *value = nullptr);

public slots:
    void onEnableFindTimer();
    void onDisableFindTimer();

signals:
    // A new panel; emitted on the scanning thread.
    void newDeviceConnected(HIDDeviceInfo device, quint16 in_pid, quint16 in_vid);

private:
    void init();

    QStringList serials;
    mutable std::mutex m_mutex;
    std::condition_variable m_cond;
    std::atomic<bool> m_stop_thread{false};
    const int m_scanPeriodMs;
    std::future<void> m_ft;
};
