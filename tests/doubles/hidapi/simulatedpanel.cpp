/*
 * Simulates the panels at the far end of the link and the bus they are plugged into. Reports
 * written through the hidapi functions are checked and assembled into messages, while messages
 * sent by a panel are framed, timed and queued for the reads. Tests drive both directions, inject
 * failures and wait for results through the panel's methods. All of it shares one registry, whose
 * mutex guards the state and whose condition is signalled when a blocked read, write or test may
 * have to look again. The PanelAccess functions expect that mutex to be held already.
 */
#include "hidapi_double_p.h"

#include "crc.h"

#include <algorithm>
#include <chrono>

namespace {

using Lock = std::unique_lock<std::mutex>;

constexpr int kReportSize = 65;
// Byte 0 is the report id, byte 1 the message id, bytes 2 and 3 the part index with the low byte
// first, and byte 4 the payload length. That leaves 65 - 5 = 60 bytes of payload.
constexpr int kHeader = 5;
constexpr quint8 kLinkReportId = 3;
constexpr quint8 kPanelReportId = 4;
// Takes the place of the running index in the final part, so a message of a single part carries
// this index and no part 0.
constexpr int kLastPart = 0xFFFF;

} // namespace

HidDoubleRegistry &hidDoubleRegistry()
{
    static HidDoubleRegistry registry;
    return registry;
}

// A copy of a value of the simulated bus, taken under its lock (the
// reference is bound before the lock, the value read after).
template <typename T>
static T locked(const T &value)
{
    // The returned copy is complete before the lock is released, as locals are destroyed after the
    // return value is made.
    Lock lock(hidDoubleRegistry().mutex);
    return value;
}

SimulatedPanel::SimulatedPanel(const Identity &identity) : d(new State)
{
    d->identity = identity;
}

SimulatedPanel::~SimulatedPanel() = default;

SimulatedPanel::Ptr SimulatedPanel::plugIn(const Identity &identity)
{
    Ptr panel(new SimulatedPanel(identity));
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    // Only an empty path is filled in. The counter is not set back by HidDouble::reset(), so
    // generated paths are not reused within a run.
    if (panel->d->identity.path.isEmpty())
        panel->d->identity.path = QStringLiteral("/dev/hidraw-sim%1").arg(r.nextPath++);
    r.plugged.push_back(panel);
    r.cond.notify_all();
    return panel;
}

SimulatedPanel::Ptr SimulatedPanel::plugIn(const QString &serial, quint16 productId)
{
    Identity identity;
    identity.serial = serial;
    identity.productId = productId;
    return plugIn(identity);
}

SimulatedPanel::Identity SimulatedPanel::identity() const
{
    return locked(d->identity);
}

QString SimulatedPanel::serial() const
{
    return identity().serial;
}

void SimulatedPanel::unplug()
{
    Lock lock(hidDoubleRegistry().mutex);
    PanelAccess::unplug(*this);
}

// Clearing plugged makes isLive() fail for the open handles, and the notification lets blocked
// calls find that out. Unread reports are dropped. The handles keep their pointer to the panel, so
// its state outlives the removal from the list.
void PanelAccess::unplug(SimulatedPanel &panel)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    SimulatedPanel::State &s = *panel.d;
    s.plugged = false;
    s.input.clear();
    r.plugged.erase(std::remove_if(r.plugged.begin(), r.plugged.end(),
                                   [&panel](const SimulatedPanel::Ptr &p) { return p.get() == &panel; }),
                    r.plugged.end());
    r.cond.notify_all();
}

void SimulatedPanel::plugBackIn()
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    // Without this a panel still plugged in would be listed twice and its open handles would go
    // stale.
    if (d->plugged)
        return;
    d->plugged = true;
    // Handles from before the unplug must not come back to life; the new epoch keeps them dead, so
    // the link has to open the panel again. A half-received message is dropped too.
    ++d->epoch;
    d->assembling = false;
    r.plugged.push_back(shared_from_this());
    r.cond.notify_all();
}

bool SimulatedPanel::isPlugged() const
{
    return locked(d->plugged);
}

int SimulatedPanel::openHandles() const
{
    return locked(d->openHandles);
}

bool SimulatedPanel::isNonBlocking() const
{
    return locked(d->nonBlocking);
}

QList<QByteArray> SimulatedPanel::receivedMessages() const
{
    return locked(d->received);
}

QList<QByteArray> SimulatedPanel::writtenReports() const
{
    return locked(d->reports);
}

int SimulatedPanel::brokenMessages() const
{
    return locked(d->broken);
}

int SimulatedPanel::badReports() const
{
    return locked(d->bad);
}

static bool waitFor(int timeoutMs, const std::function<bool()> &done)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    // The condition is tested with the registry locked, so it must read the state directly; a
    // public getter would lock the mutex a second time. On timeout the result is that of one last
    // test.
    return r.cond.wait_for(lock, std::chrono::milliseconds(timeoutMs), done);
}

bool SimulatedPanel::waitForMessages(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return d->received.size() >= count; });
}

bool SimulatedPanel::waitForReports(int count, int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return d->reports.size() >= count; });
}

bool SimulatedPanel::waitForHeldWriter(int timeoutMs) const
{
    return waitFor(timeoutMs, [&] { return d->heldWriters > 0; });
}

void SimulatedPanel::clearRecords()
{
    Lock lock(hidDoubleRegistry().mutex);
    d->received.clear();
    // hid_write() compares the size of this list with holdAfter, so clearing it also restarts the
    // count towards a hold. The totals from sent() are kept.
    d->reports.clear();
    d->broken = 0;
    d->bad = 0;
}

void SimulatedPanel::onMessage(std::function<void(const QByteArray &)> handler)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->handler = std::move(handler);
}

void SimulatedPanel::queueReply(const QByteArray &message)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->replies.push_back(message);
}

void SimulatedPanel::sendUnsolicited(const QByteArray &message)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    PanelAccess::send(*d, message);
    r.cond.notify_all();
}

// The bytes go out as given, without framing or CRC, so malformed reports can be sent. They count
// as reports in sent(), but not as messages.
void SimulatedPanel::injectReport(const QByteArray &report)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    if (d->plugged)
        PanelAccess::queue(*d, report);
    r.cond.notify_all();
}

void SimulatedPanel::setPayloadSize(int payloadSize)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->payloadSize = qBound(1, payloadSize, kReportSize - kHeader);
}

void SimulatedPanel::setReportPeriod(std::chrono::microseconds period)
{
    Lock lock(hidDoubleRegistry().mutex);
    // A negative period becomes zero. Reports already queued keep their due time.
    d->reportPeriod = std::max(period, std::chrono::microseconds(0));
}

int SimulatedPanel::pendingReports() const
{
    Lock lock(hidDoubleRegistry().mutex);
    return int(d->input.size());
}

SimulatedPanel::Traffic SimulatedPanel::sent() const
{
    Lock lock(hidDoubleRegistry().mutex);
    return d->sent;
}

// Adds the CRC, then cuts the result into parts. A message of 100 bytes becomes 102, and with
// payloads of 60 that is (102 + 59) / 60 = 2 parts: 60 bytes with index 0, then 42 with the
// last-part index. An empty message still gives one report, holding just the CRC.
QList<QByteArray> SimulatedPanel::frameReply(const QByteArray &message, quint8 messageId, int payloadSize)
{
    payloadSize = qBound(1, payloadSize, kReportSize - kHeader);
    QByteArray data = message;
    const quint16 crc = crc16(message);
    data.append(char(crc & 0xFF)).append(char(crc >> 8));
    // Every part but the last is full; the last holds 1 to payloadSize bytes.
    const int parts = (data.size() + payloadSize - 1) / payloadSize;
    QList<QByteArray> reports;
    for (int part = 0; part < parts; ++part) {
        const int offset = part * payloadSize;
        const int length = std::min(payloadSize, int(data.size()) - offset);
        const int index = part == parts - 1 ? kLastPart : part;
        // Each report has the full size, padded with zeros; the length in byte 4 tells the payload
        // from the padding.
        QByteArray report(kReportSize, '\0');
        report[0] = char(kPanelReportId);
        report[1] = char(messageId);
        report[2] = char(index & 0xFF);
        report[3] = char((index >> 8) & 0xFF);
        report[4] = char(length);
        std::copy_n(data.constData() + offset, length, report.data() + kHeader);
        reports.append(report);
    }
    return reports;
}

void SimulatedPanel::failReads(int count)
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    d->failReads = count;
    // A read that is already blocked wakes up and takes the first of these failures.
    r.cond.notify_all();
}

void SimulatedPanel::failWrites(int count, int result)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->failWrites = count;
    d->failWriteResult = result;
}

void SimulatedPanel::setOpenFails(bool fails)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->openFails = fails;
    d->openError.clear();
}

void SimulatedPanel::setOpenError(const QString &error)
{
    Lock lock(hidDoubleRegistry().mutex);
    // The text also switches the failure: a non-empty one makes opens fail, an empty one lets them
    // succeed again.
    d->openFails = !error.isEmpty();
    d->openError = error.toStdWString();
}

void SimulatedPanel::setProductStringFails(bool fails)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->productFails = fails;
}

void SimulatedPanel::holdWritesAfter(int reports)
{
    Lock lock(hidDoubleRegistry().mutex);
    // Compared with all the reports recorded so far, not just those written from now on. With 0
    // the next write is held at once; a negative value means no hold.
    d->holdAfter = reports;
}

void SimulatedPanel::releaseWrites()
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    d->holdAfter = -1;
    r.cond.notify_all();
}

void SimulatedPanel::unplugDuringMessage(int firstByte, int reports)
{
    Lock lock(hidDoubleRegistry().mutex);
    d->unplugOperation = firstByte;
    d->unplugAfterReports = std::max(reports, 0);
    // Arming waits for a new message to start; one already under way does not count.
    d->unplugCounted = -1;
}

bool PanelAccess::pullsThePlug(SimulatedPanel::State &s, const QByteArray &report)
{
    if (s.unplugOperation < 0 || report.size() <= kHeader)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(report.constData());
    const int index = p[2] | (p[3] << 8);
    // A message starts with part 0, or is a single last part.
    const bool starts = index == 0 || (index == kLastPart && !(s.assembling && p[1] == s.assemblingId));
    // The first payload byte is the operation. Each new message decides afresh whether it is the
    // one waited for, so a matching message that ends before the limit leaves the trap armed for
    // the next.
    if (starts)
        s.unplugCounted = p[kHeader] == s.unplugOperation ? 0 : -1;
    if (s.unplugCounted < 0)
        return false;
    // With a limit of 1, the first report of the message is let through and counted, and the
    // second pulls the plug. With 0 the very first one does.
    if (s.unplugCounted < s.unplugAfterReports) {
        ++s.unplugCounted;
        return false;
    }
    // Disarmed on firing, so a panel plugged back in is not pulled out again by the same request.
    s.unplugOperation = -1;
    s.unplugCounted = -1;
    return true;
}

bool PanelAccess::receiveReport(SimulatedPanel::State &s, const QByteArray &report, QByteArray *message)
{
    const auto *p = reinterpret_cast<const uchar *>(report.constData());
    // The payload must hold at least one byte and fit in the report: in 65 bytes a length of 60
    // passes and 61 does not. A report refused here also abandons the message being assembled.
    if (report.size() < kHeader + 1 || p[0] != kLinkReportId || p[4] == 0 || kHeader + p[4] > report.size()) {
        ++s.bad;
        s.assembling = false;
        return false;
    }
    const int id = p[1];
    const int index = p[2] | (p[3] << 8);
    const QByteArray chunk(report.constData() + kHeader, p[4]);

    const bool continues = s.assembling && id == s.assemblingId;
    // Part 0 starts afresh even in the middle of a message, and the unfinished one is discarded
    // without being counted. A last part with no matching message under way is a whole message by
    // itself.
    if (index == 0 || (index == kLastPart && !continues)) {
        s.assembled.clear();
        s.assembling = true;
        s.assemblingId = id;
        s.nextPart = 0;
    } else if (!continues || (index != kLastPart && index != s.nextPart)) {
        // Reached by a middle part that nobody started or that is out of turn, such as part 3 when
        // part 2 is expected. The rest of that message is then refused too, until a new start.
        ++s.bad;
        s.assembling = false;
        return false;
    }
    s.assembled.append(chunk);
    // The last part carries no position, so a part missing just before it goes unnoticed here and
    // is left to the CRC to reveal.
    if (index != kLastPart) {
        s.nextPart = index + 1;
        return false;
    }

    s.assembling = false;
    const int n = s.assembled.size();
    // Fewer than two bytes cannot even hold the CRC.
    if (n < 2) {
        ++s.broken;
        return false;
    }
    // The low byte comes first, as in frameReply(): 0x34 followed by 0x12 reads as 0x1234. The
    // casts to uchar keep bytes above 0x7F from turning negative.
    const quint16 sent = quint16(uchar(s.assembled[n - 2]) | (uchar(s.assembled[n - 1]) << 8));
    const QByteArray body = s.assembled.left(n - 2);
    if (crc16(body) != sent) {
        ++s.broken;
        return false;
    }
    *message = body;
    return true;
}

void PanelAccess::send(SimulatedPanel::State &s, const QByteArray &message)
{
    // A message sent while unplugged vanishes and is not counted. This function does not signal
    // the condition; its callers do so once they have finished.
    if (!s.plugged)
        return;
    ++s.sent.messages;
    s.sent.bytes += message.size();
    // The message id is eight bits wide and wraps from 255 to 0.
    for (const QByteArray &report : SimulatedPanel::frameReply(message, s.sendId++, s.payloadSize))
        queue(s, report);
}

void PanelAccess::queue(SimulatedPanel::State &s, const QByteArray &report)
{
    ++s.sent.reports;
    // A report starts when the wire is free, or now if it is idle. With a period of 1000 µs, three
    // reports queued together are due after 0, 1000 and 2000 µs.
    const SimulatedPanel::State::Clock::time_point due = std::max(s.wireFree, SimulatedPanel::State::Clock::now());
    s.wireFree = due + s.reportPeriod;
    s.input.push_back({report, due});
}

namespace HidDouble {

Stats stats()
{
    Lock lock(hidDoubleRegistry().mutex);
    return hidDoubleRegistry().stats;
}

// Unplugs all the panels and clears the statistics, but keeps the handles, which then fail as
// disconnected. Settings on a panel the test still holds, such as failures or holds, are not
// undone.
void reset()
{
    HidDoubleRegistry &r = hidDoubleRegistry();
    Lock lock(r.mutex);
    for (const SimulatedPanel::Ptr &panel : r.plugged) {
        SimulatedPanel::State &s = PanelAccess::state(*panel);
        s.plugged = false;
        s.input.clear();
    }
    r.plugged.clear();
    r.stats = Stats();
    r.error.clear();
    r.cond.notify_all();
}

// The list is a snapshot; its shared pointers keep the panels alive even if they are unplugged
// meanwhile.
QList<SimulatedPanel::Ptr> pluggedPanels()
{
    Lock lock(hidDoubleRegistry().mutex);
    QList<SimulatedPanel::Ptr> list;
    for (const SimulatedPanel::Ptr &p : hidDoubleRegistry().plugged)
        list.append(p);
    return list;
}

} // namespace HidDouble
