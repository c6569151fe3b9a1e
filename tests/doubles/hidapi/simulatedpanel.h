#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// A Kestrin panel on the simulated USB bus of the hidapi test double.
//
// The double (hidapi_double.cpp) implements the hidapi functions the panel
// link calls over the panels plugged in here: hid_enumerate lists them,
// hid_open opens them by vendor id, product id and serial number, hid_write
// hands each report to the panel, hid_read and hid_read_timeout return the
// reports the panel sends.
//
// The panel reassembles the reports it receives (report id 3, message id,
// part index, length, payload; CRC-16 over the message, low byte first),
// records every complete message and answers with the messages a test queues
// or sends, framed into 65-byte reports with report id 4.
//
// Everything here is thread-safe: the link's reader, writer, pinger and
// finder threads call the double while the test thread drives the panel.
// Handlers given to onMessage() run on the thread that wrote the message's
// last report (the link's writer thread), without any lock of the double held,
// so they may call queueReply() or sendUnsolicited().
class SimulatedPanel : public std::enable_shared_from_this<SimulatedPanel>
{
public:
    using Ptr = std::shared_ptr<SimulatedPanel>;

    struct Identity
    {
        quint16 vendorId = 0x0483;
        quint16 productId = 0x5710;
        QString serial;
        bool hasSerial = true; // false: the device reports no serial number
        QString product = QStringLiteral("Simulated panel");
        QString manufacturer = QStringLiteral("Simulation");
        QString path; // empty: a path is made up
    };

    // Creates a panel and plugs it in.
    static Ptr plugIn(const Identity &identity);
    static Ptr plugIn(const QString &serial, quint16 productId = 0x5710);
    ~SimulatedPanel();

    Identity identity() const;
    QString serial() const;

    // Unplugging makes every read and write on its handles fail and removes
    // it from the enumeration. Plugged back in, it is listed again; handles
    // opened before stay dead, as a re-plugged device gets a new node.
    void unplug();
    void plugBackIn();
    bool isPlugged() const;
    int openHandles() const;
    bool isNonBlocking() const; // as set on its last handle

    // --- What the panel received ---
    // Complete messages with a correct CRC, the CRC removed, in order.
    QList<QByteArray> receivedMessages() const;
    // Every report written to it, as written (65 bytes each from the link).
    QList<QByteArray> writtenReports() const;
    int brokenMessages() const; // messages whose CRC failed
    int badReports() const;     // wrong report id, bad length, out of sequence
    bool waitForMessages(int count, int timeoutMs = 5000) const;
    bool waitForReports(int count, int timeoutMs = 5000) const;
    void clearRecords();

    // --- What the panel sends ---
    // Called with every complete message received.
    void onMessage(std::function<void(const QByteArray &)> handler);
    // Sent in answer to the next message received (one reply per message,
    // first queued first), before the onMessage handler runs.
    void queueReply(const QByteArray &message);
    // Sent now.
    void sendUnsolicited(const QByteArray &message);
    // A raw report, exactly as given, for the link to read next.
    void injectReport(const QByteArray &report);
    // Payload bytes per full report of the panel's messages (default 60).
    void setPayloadSize(int payloadSize);
    // Time each report of the panel takes on the wire: a report sent becomes
    // readable that long after the one before it (a real link carries one
    // 64-byte report a millisecond). Zero (the default): at once.
    void setReportPeriod(std::chrono::microseconds period);
    // Reports sent and not read yet.
    int pendingReports() const;
    // Everything the panel has sent: its messages (bytes without the CRC
    // and framing) and reports (raw ones included).
    struct Traffic
    {
        int messages = 0;
        qint64 bytes = 0;
        int reports = 0;
    };
    Traffic sent() const;

    // The 65-byte reports (report id 4) of a message sent by a panel.
    static QList<QByteArray> frameReply(const QByteArray &message, quint8 messageId, int payloadSize = 60);

    // --- Failures ---
    void failReads(int count = 1);                  // the next reads return -1
    void failWrites(int count = 1, int result = -1); // the next writes return result
    void setOpenFails(bool fails);                   // hid_open returns null
    // hid_open returns null and hid_error tells this text, as hidapi words
    // the system's refusal ("Failed to open a device with path '...':
    // Permission denied"); an empty text opens again.
    void setOpenError(const QString &error);
    void setProductStringFails(bool fails);          // hid_get_product_string returns -1
    // Writes after the given number of reports block until releaseWrites()
    // (or the panel is unplugged, or the handle closed).
    void holdWritesAfter(int reports);
    void releaseWrites();
    bool waitForHeldWriter(int timeoutMs = 5000) const;
    // The plug is pulled while the link writes the next message whose first
    // byte (the operation) is `firstByte`, once `reports` of its reports have
    // reached the panel: the write of the next one fails as the panel goes
    // (0: its first report, so nothing of the message arrives). Once; a new
    // call replaces the one waiting, a negative firstByte cancels it.
    void unplugDuringMessage(int firstByte, int reports = 0);

    struct State;

private:
    explicit SimulatedPanel(const Identity &identity);
    std::unique_ptr<State> d;
    friend struct PanelAccess;
};

namespace HidDouble {

// Calls into the double since the last reset().
struct Stats
{
    int initCalls = 0;
    int exitCalls = 0;
    int enumerateCalls = 0;
    int liveEnumerations = 0; // returned by hid_enumerate and not freed yet
    int openCalls = 0;
    int closeCalls = 0;
    int readCalls = 0;         // hid_read
    int readTimeoutCalls = 0;  // hid_read_timeout
    int lastReadTimeoutMs = -2;
    int writeCalls = 0;
    int productStringCalls = 0;
    int callsOnClosedHandles = 0; // reads, writes or closes of a closed handle
};

Stats stats();
// Unplugs every panel and clears the counters.
void reset();
QList<SimulatedPanel::Ptr> pluggedPanels();

} // namespace HidDouble
