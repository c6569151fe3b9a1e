/*
 * Supplies tests with millisecond timings, a device record copied from a simulated panel and
 * 65-byte reports, and logs each received message with its receiving thread at the same index.
 */
#include "hidtesthelpers.h"

#include <QMutexLocker>
#include <QThread>

LinkTiming fastTiming()
{
    LinkTiming timing;
    timing.lockPauseMs = 1;
    timing.pingPeriodMs = 3;
    timing.scanPeriodMs = 0;
    timing.readTimeoutMs = 2;
    timing.pausePollMs = 1;
    return timing;
}

HIDDeviceInfo deviceInfoOf(const SimulatedPanel::Ptr &panel)
{
    const SimulatedPanel::Identity id = panel->identity();
    HIDDeviceInfo info;
    info.path = id.path;
    info.vendorId = id.vendorId;
    info.productId = id.productId;
    info.serialNumber = id.serial;
    info.hasSerialNumber = id.hasSerial;
    info.manufacturer = id.manufacturer;
    info.product = id.product;
    return info;
}

void MessageSink::onMessageReceived(const QByteArray &message)
{
    messages.append(message);
    threads.append(QThread::currentThread());
}

QByteArray panelReport(quint8 messageId, quint16 partId, const QByteArray &payload)
{
    QByteArray report(65, '\0');
    report[0] = 4;
    report[1] = char(messageId);
    // Low byte first: 0x1234 gives 0x34, then 0x12.
    report[2] = char(partId & 0xFF);
    report[3] = char(partId >> 8);
    report[4] = char(payload.size());
    report.replace(5, payload.size(), payload);
    // 60 payload bytes fit after the 5-byte header; a longer payload makes replace() grow the
    // array, and this cuts it back to 65.
    return report.left(65);
}
