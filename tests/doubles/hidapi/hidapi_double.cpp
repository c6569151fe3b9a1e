// The hidapi functions of the panel link, over the simulated panels.

#include "hidapi_double_p.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace {

using Lock = std::unique_lock<std::mutex>;

// The copy comes from calloc because hid_free_enumeration() releases it with std::free. The one
// extra zeroed element is the terminator, so only the text itself is copied; an empty string gives
// a valid one-element buffer.
wchar_t *wideCopy(const QString &text)
{
    const std::wstring w = text.toStdWString();
    auto *copy = static_cast<wchar_t *>(std::calloc(w.size() + 1, sizeof(wchar_t)));
    std::wmemcpy(copy, w.c_str(), w.size());
    return copy;
}

char *narrowCopy(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    auto *copy = static_cast<char *>(std::calloc(size_t(bytes.size()) + 1, 1));
    std::memcpy(copy, bytes.constData(), size_t(bytes.size()));
    return copy;
}

// Shared end of both open functions, called with the registry locked. A panel set to fail leaves
// its text in the registry's error, because there is no handle yet to carry it; hid_error(nullptr)
// reads it there.
hid_device *openHandle(HidDoubleRegistry &r, const SimulatedPanel::Ptr &panel)
{
    SimulatedPanel::State &s = PanelAccess::state(*panel);
    if (s.openFails) {
        r.error = s.openError.empty() ? std::wstring(L"simulated open failure") : s.openError;
        return nullptr;
    }
    auto handle = std::make_unique<hid_device_>();
    handle->panel = panel;
    // The handle remembers which plug-in it belongs to. Opened at epoch 1, it stays dead after an
    // unplug and plugBackIn(), since the panel is then at epoch 2 and isLive() compares the two.
    handle->epoch = s.epoch;
    ++s.openHandles;
    // The registry owns the handle and the caller gets a bare pointer. Each handle is allocated on
    // its own, so that pointer stays valid when the vector grows.
    r.handles.push_back(std::move(handle));
    return r.handles.back().get();
}

// The panel of a handle that may be used: null (after counting a closed
// handle) when it may not. Registry locked.
SimulatedPanel::State *usable(hid_device *dev)
{
    // A null handle is refused without being counted; only the use of a closed one adds to the
    // statistics.
    if (!dev)
        return nullptr;
    if (dev->closed) {
        ++hidDoubleRegistry().stats.callsOnClosedHandles;
        return nullptr;
    }
    return &PanelAccess::state(*dev->panel);
}

// A read of at most length bytes, waiting up to milliseconds (-1: for ever).
int readReport(Lock &lock, hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    SimulatedPanel::State *panel = usable(dev);
    if (!panel)
        return -1;
    SimulatedPanel::State &s = *panel;
    using Clock = SimulatedPanel::State::Clock;
    // Only the front report is looked at: queue() gives due times that never decrease, so nothing
    // behind it can arrive earlier.
    const auto arrived = [&] { return !s.input.empty() && s.input.front().due <= Clock::now(); };
    // Failures and a lost handle also end the wait, otherwise a read without a timeout would sleep
    // through an unplug, a close or failReads().
    const auto ready = [&] { return arrived() || s.failReads > 0 || !isLive(dev); };
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    // A report still on the wire wakes the read when it arrives.
    while (milliseconds != 0 && !ready()) {
        // With a timeout of 50 ms and a report due in 80 ms, the wait is cut to 50 ms, the next
        // round sees the deadline passed, and the read returns 0 with the report still queued.
        // Without a timeout the same read sleeps until the report is due. The loop retests after
        // each wake, as the condition is shared and may be signalled for something else.
        const bool onTheWire = !s.input.empty();
        if (milliseconds < 0 && !onTheWire) {
            r.cond.wait(lock);
            continue;
        }
        Clock::time_point until = onTheWire ? s.input.front().due : deadline;
        if (milliseconds > 0) {
            if (Clock::now() >= deadline)
                break;
            until = std::min(until, deadline);
        }
        r.cond.wait_until(lock, until);
    }
    // The order of these checks decides what the caller sees: a lost device wins over a simulated
    // failure, and a failure wins over data. A report that was waiting stays queued after a
    // simulated failure and goes to a later read.
    if (!isLive(dev)) {
        dev->error = L"device disconnected";
        return -1;
    }
    if (s.failReads > 0) {
        --s.failReads;
        dev->error = L"simulated read failure";
        return -1;
    }
    if (!arrived())
        return 0;
    const QByteArray report = s.input.front().report;
    s.input.pop_front();
    // The report has already left the queue, so the bytes beyond length are lost and do not turn
    // up in the next read.
    const size_t n = std::min(length, size_t(report.size()));
    std::memcpy(data, report.constData(), n);
    return int(n);
}

// Truncates to fit and still reports success: with maxlen 4, "Panel" becomes "Pan" and the
// terminator. A dead handle, a null buffer or a zero maxlen gives -1 and leaves the buffer
// untouched.
int copyString(hid_device *dev, const QString &text, wchar_t *string, size_t maxlen)
{
    if (!isLive(dev) || !string || maxlen == 0)
        return -1;
    const std::wstring w = text.toStdWString();
    const size_t n = std::min(w.size(), maxlen - 1);
    std::wmemcpy(string, w.c_str(), n);
    string[n] = L'\0';
    return 0;
}

} // namespace

int HID_API_EXPORT HID_API_CALL hid_init(void)
{
    Lock lock(hidDoubleRegistry().mutex);
    ++hidDoubleRegistry().stats.initCalls;
    return 0;
}

// Only counts. Open handles and plugged panels are left as they are.
int HID_API_EXPORT HID_API_CALL hid_exit(void)
{
    Lock lock(hidDoubleRegistry().mutex);
    ++hidDoubleRegistry().stats.exitCalls;
    return 0;
}

struct hid_device_info HID_API_EXPORT *HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                   unsigned short product_id)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.enumerateCalls;
    hid_device_info *first = nullptr;
    // Points at the link to fill in next, so entries are appended in plug-in order without a
    // special case for the first. The zeroed entries leave the last link null.
    hid_device_info **next = &first;
    for (const SimulatedPanel::Ptr &panel : r.plugged) {
        const SimulatedPanel::Identity &id = PanelAccess::state(*panel).identity;
        // A zero vendor or product id matches everything here, whereas hid_open() compares both
        // exactly.
        if ((vendor_id && id.vendorId != vendor_id) || (product_id && id.productId != product_id))
            continue;
        auto *entry = static_cast<hid_device_info *>(std::calloc(1, sizeof(hid_device_info)));
        entry->path = narrowCopy(id.path);
        entry->vendor_id = id.vendorId;
        entry->product_id = id.productId;
        entry->serial_number = id.hasSerial ? wideCopy(id.serial) : nullptr;
        entry->release_number = 0x0100;
        entry->manufacturer_string = wideCopy(id.manufacturer);
        entry->product_string = wideCopy(id.product);
        entry->interface_number = 0;
        entry->bus_type = HID_API_BUS_USB;
        *next = entry;
        next = &entry->next;
    }
    // Only a list that exists is counted, matching hid_free_enumeration(), which counts nothing
    // for null. The figure is of whole lists, not entries.
    if (first)
        ++r.stats.liveEnumerations;
    return first;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info *devs)
{
    if (devs) {
        Lock lock(hidDoubleRegistry().mutex);
        --hidDoubleRegistry().stats.liveEnumerations;
    }
    while (devs) {
        // The link has to be read before its entry is freed.
        hid_device_info *next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device *HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t *serial_number)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.openCalls;
    for (const SimulatedPanel::Ptr &panel : r.plugged) {
        const SimulatedPanel::Identity &id = PanelAccess::state(*panel).identity;
        if (id.vendorId != vendor_id || id.productId != product_id)
            continue;
        // A requested serial number never matches a panel that has none, even if the request is an
        // empty string.
        if (serial_number && (!id.hasSerial || id.serial.toStdWString() != serial_number))
            continue;
        // The first match settles the call: if that panel is set to fail, later matching panels
        // are not tried.
        return openHandle(r, panel);
    }
    r.error = L"no such device";
    return nullptr;
}

HID_API_EXPORT hid_device *HID_API_CALL hid_open_path(const char *path)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.openCalls;
    for (const SimulatedPanel::Ptr &panel : r.plugged)
        if (path && PanelAccess::state(*panel).identity.path == QString::fromLocal8Bit(path))
            return openHandle(r, panel);
    r.error = L"no such device";
    return nullptr;
}

// Takes one report through a fixed order: liveness, simulated failure, hold, plug pull, and only
// then recording and assembly. A report stopped at an earlier step is thus not in the panel's
// records.
int HID_API_EXPORT HID_API_CALL hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.writeCalls;
    SimulatedPanel::State *panel = usable(dev);
    if (!panel)
        return -1;
    SimulatedPanel::State &s = *panel;
    if (!isLive(dev)) {
        dev->error = L"device disconnected";
        return -1;
    }
    // The result is whatever the test chose, so failWrites(2, 0) makes two writes return 0 before
    // normal service resumes.
    if (s.failWrites > 0) {
        --s.failWrites;
        dev->error = L"simulated write failure";
        return s.failWriteResult;
    }
    // With holdAfter at 3, three reports are recorded and the fourth write blocks here. The
    // notification lets waitForHeldWriter() see the raised count, and the wait gives up the lock
    // so that the test can release the write or unplug the panel.
    if (s.holdAfter >= 0 && s.reports.size() >= s.holdAfter) {
        ++s.heldWriters;
        r.cond.notify_all();
        r.cond.wait(lock, [&] { return s.holdAfter < 0 || s.reports.size() < s.holdAfter || !isLive(dev); });
        --s.heldWriters;
        // The wait also ends when the panel is unplugged or the handle closed, so liveness must be
        // tested again before the report is taken.
        if (!isLive(dev)) {
            dev->error = L"device disconnected";
            return -1;
        }
    }
    const QByteArray report(reinterpret_cast<const char *>(data), int(length));
    // Must come before receiveReport(), as it uses the assembly state left by the previous report
    // to tell whether a new message starts.
    if (PanelAccess::pullsThePlug(s, report)) {
        PanelAccess::unplug(*dev->panel);
        dev->error = L"device disconnected";
        return -1;
    }
    s.reports.append(report);
    QByteArray message;
    const bool complete = PanelAccess::receiveReport(s, report, &message);
    std::function<void(const QByteArray &)> handler;
    if (complete) {
        s.received.append(message);
        // One queued reply is used up per complete message; a message with a wrong CRC consumes
        // none. The reply is queued before the handler runs, so it precedes anything the handler
        // sends.
        if (!s.replies.empty()) {
            PanelAccess::send(s, s.replies.front());
            s.replies.pop_front();
        }
        handler = s.handler;
    }
    r.cond.notify_all();
    // The handler is copied under the lock but called without it. It runs on the writing thread
    // and may call panel methods such as sendUnsolicited(), which take the same non-recursive
    // mutex and would deadlock.
    lock.unlock();
    if (handler)
        handler(message);
    return int(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device *dev, unsigned char *data, size_t length,
                                                 int milliseconds)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.readTimeoutCalls;
    r.stats.lastReadTimeoutMs = milliseconds;
    return readReport(lock, dev, data, length, milliseconds);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device *dev, unsigned char *data, size_t length)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.readCalls;
    // Non-blocking mode becomes a zero timeout, otherwise the read waits without limit. A null
    // handle also picks -1 but is turned away by usable() before any wait.
    return readReport(lock, dev, data, length, dev && dev->nonBlocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device *dev, int nonblock)
{
    Lock lock(hidDoubleRegistry().mutex);
    if (!isLive(dev))
        return -1;
    dev->nonBlocking = nonblock != 0;
    // The handle's flag steers hid_read(); the copy in the panel is what isNonBlocking() reports
    // to the test.
    PanelAccess::state(*dev->panel).nonBlocking = dev->nonBlocking;
    return 0;
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device *dev)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.closeCalls;
    if (!dev)
        return;
    if (dev->closed) {
        ++r.stats.callsOnClosedHandles;
        return;
    }
    // Marks the handle instead of freeing it, so a second close is recognised and openHandles
    // drops only once per handle. The notification wakes a read or held write blocked on this
    // handle, which then fails.
    dev->closed = true;
    --PanelAccess::state(*dev->panel).openHandles;
    r.cond.notify_all();
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    ++r.stats.productStringCalls;
    if (dev && dev->panel && PanelAccess::state(*dev->panel).productFails) {
        dev->error = L"simulated string failure";
        return -1;
    }
    // The argument is evaluated before copyString() can reject the handle, so null has to be
    // caught here as well.
    return copyString(dev, dev && dev->panel ? PanelAccess::state(*dev->panel).identity.product : QString(),
                      string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    Lock lock(hidDoubleRegistry().mutex);
    return copyString(dev, dev && dev->panel ? PanelAccess::state(*dev->panel).identity.manufacturer : QString(),
                      string, maxlen);
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    Lock lock(hidDoubleRegistry().mutex);
    return copyString(dev, dev && dev->panel ? PanelAccess::state(*dev->panel).identity.serial : QString(),
                      string, maxlen);
}

HID_API_EXPORT const wchar_t *HID_API_CALL hid_error(hid_device *dev)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    // Without a handle this is the registry's text, which failed opens set; a handle keeps its own
    // last error.
    return dev ? dev->error.c_str() : r.error.c_str();
}
