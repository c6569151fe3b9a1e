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

LogCapture::LogCapture()
{
    if (!logg)
        new Logger; // the program's logger lives as long as the program
    m_connection = QObject::connect(
        logg, &Logger::message, logg,
        [this](const QString &, logLevel_t, const QString &text) {
            QMutexLocker lock(&m_mutex);
            m_lines.append(text);
        },
        Qt::DirectConnection);
}

LogCapture::~LogCapture()
{
    QObject::disconnect(m_connection);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

int LogCapture::count(const QString &line) const
{
    return lines().count(line);
}

bool LogCapture::containsPart(const QString &part) const
{
    for (const QString &line : lines())
        if (line.contains(part))
            return true;
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&m_mutex);
    m_lines.clear();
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
    report[2] = char(partId & 0xFF);
    report[3] = char(partId >> 8);
    report[4] = char(payload.size());
    report.replace(5, payload.size(), payload);
    return report.left(65);
}
