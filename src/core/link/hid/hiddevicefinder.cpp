/*
 * Enumerates two USB id pairs on a std::async thread and emits one signal per serial number that
 * is not yet in a shared list. A pass goes from init() through scan() to findDevices(), which
 * copies hidapi's entries, refuses unusable serial numbers, lists the new ones and then emits. A
 * serial number stays in the list, silencing its panel, until release() takes it out. The mutex
 * guards that list and the wait between passes, so other threads may call release() and
 * reportedSerials() during a scan.
 */
#include "hiddevicefinder.h"

#include "hidtrace.h"

#include <QVector>

#include <hidapi/hidapi.h>

#include <chrono>
#include <limits>

const pid_vid HIDDeviceFinder::searchedIds[2] = {{0x5710, 0x0483}, {0x9005, 0x0483}};

static QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

// Makes deep copies of the strings, because they belong to hidapi's list, which findDevices()
// frees before it uses the result. A missing string becomes a null QString; hasSerialNumber keeps
// a missing serial number apart from an empty one.
static HIDDeviceInfo copyEntry(const hid_device_info &entry)
{
    HIDDeviceInfo info;
    info.path = entry.path ? QString::fromLocal8Bit(entry.path) : QString();
    info.vendorId = entry.vendor_id;
    info.productId = entry.product_id;
    info.hasSerialNumber = entry.serial_number != nullptr;
    info.serialNumber = fromWide(entry.serial_number);
    info.releaseNumber = entry.release_number;
    info.manufacturer = fromWide(entry.manufacturer_string);
    info.product = fromWide(entry.product_string);
    info.usagePage = entry.usage_page;
    info.usage = entry.usage;
    info.interfaceNumber = entry.interface_number;
    return info;
}

HIDDeviceFinder::HIDDeviceFinder(QObject *parent, int scanPeriodMs, bool startNow)
    : QObject(parent), m_scanPeriodMs(scanPeriodMs)
{
    qRegisterMetaType<HIDDeviceInfo>("HIDDeviceInfo");
    HIDTrace::debug(this, QStringLiteral("Created"));
    if (hid_init() != 0)
        HIDTrace::error(this, QStringLiteral("hid_init failed: ") + fromWide(hid_error(nullptr)));
    if (startNow)
        start();
}

void HIDDeviceFinder::start()
{
    if (m_scanPeriodMs > 0 && !m_ft.valid())
        m_ft = std::async(std::launch::async, [this] { init(); });
}

HIDDeviceFinder::~HIDDeviceFinder()
{
    {
        // Set under the mutex, so that the loop cannot miss the wake-up between testing the flag
        // and going to sleep. A scan in progress still finishes its current id pair before the
        // wait below returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop_thread = true;
    }
    m_cond.notify_all();
    if (m_ft.valid())
        m_ft.wait();
}

void HIDDeviceFinder::init()
{
    while (!m_stop_thread) {
        scan();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cond.wait_for(lock, std::chrono::milliseconds(m_scanPeriodMs), [this] { return m_stop_thread.load(); });
    }
}

void HIDDeviceFinder::scan()
{
    for (const pid_vid &ids : searchedIds) {
        if (m_stop_thread)
            return;
        findDevices(ids);
    }
}

bool HIDDeviceFinder::parseSerial(const QString &serial, qint64 *value)
{
    if (serial.isEmpty())
        return false;
    quint64 result = 0;
    for (const QChar c : serial) {
        const ushort u = c.unicode();
        int digit;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            return false;
        // Tests before multiplying, so that the product cannot overflow. At the limit,
        // 7FFFFFFFFFFFFFFF passes, while 8000000000000000 fails at its last digit: the value so
        // far is 2^59 and the bound is 2^59 - 1.
        if (result > (quint64(std::numeric_limits<qint64>::max()) - quint64(digit)) / 16)
            return false;
        result = result * 16 + quint64(digit);
    }
    if (value)
        *value = qint64(result);
    return true;
}

bool HIDDeviceFinder::findDevices(const pid_vid &ids)
{
    QVector<HIDDeviceInfo> entries;
    hid_device_info *list = hid_enumerate(ids.vid, ids.pid);
    for (const hid_device_info *entry = list; entry; entry = entry->next)
        entries.append(copyEntry(*entry));
    hid_free_enumeration(list);

    for (const HIDDeviceInfo &info : qAsConst(entries)) {
        if (!info.hasSerialNumber || !parseSerial(info.serialNumber)) {
            // A refused panel is not remembered, so the error is logged again at every scan that
            // lists it.
            HIDTrace::error(this, QStringLiteral("Device hang, please reconnect."));
            continue;
        }
        {
            // The lock ends before the signal: a directly connected slot that calls release()
            // would otherwise deadlock on this non-recursive mutex. Two entries with one serial
            // number, even within one enumeration, give one signal.
            std::lock_guard<std::mutex> lock(m_mutex);
            if (serials.contains(info.serialNumber))
                continue;
            serials.append(info.serialNumber);
        }
        HIDTrace::debug(this, tr("New device connected: %1").arg(info.serialNumber));
        HIDTrace::debug(this, tr("VID: %1  PID: %2").arg(info.vendorId).arg(info.productId));
        HIDTrace::debug(this, tr("Manufacturer: %1").arg(info.manufacturer));
        HIDTrace::debug(this, tr("Product: %1").arg(info.product));
        emit newDeviceConnected(info, ids.pid, ids.vid);
    }
    return !entries.isEmpty();
}

void HIDDeviceFinder::release(const QString &serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    serials.removeOne(serial);
}

QStringList HIDDeviceFinder::reportedSerials() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return serials;
}

void HIDDeviceFinder::onEnableFindTimer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        HIDTrace::debug(this, tr("Enable HID device find timer"));
    }
    m_cond.notify_all();
}

void HIDDeviceFinder::onDisableFindTimer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    HIDTrace::debug(this, tr("Disable HID device find timer"));
}
