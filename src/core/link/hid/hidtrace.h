#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QObject;

// Texts of the link's trace lines, with secrets kept out of them.
//
// Messages whose operation carries a password, a PIN, a key code or another
// credential (login, user records, GSM settings with SIM PINs and access
// point credentials, SIM control, iButton key records, Ethernet settings with
// the Wi-Fi password, direction records with the DC-09 key, the verification
// code) are shown with their operation byte and index only; every further
// byte is replaced by a marker that gives their number. Reports are shown the
// same way: the 5 header bytes, then the operation and index in the first
// report of such a message, then the marker.
namespace HIDTrace {

// True for an operation whose messages may carry a secret.
bool isSecretOperation(quint8 operation);

// "<n bytes masked>"
QString maskMarker(int count);

// The message in hexadecimal, masked when its operation is secret.
QString messageText(const QByteArray &message);

// A report in hexadecimal. operation is the operation of the message the
// report belongs to, or -1 when it is not known (then the payload is masked
// too); firstOfMessage tells whether its payload begins with the operation
// and index.
QString reportText(const QByteArray &report, int operation, bool firstOfMessage);

// The logger calls of the link, which do nothing before the program's
// logger exists (the fuzz target and benchmarks run without one).
void trace(const QObject *sender, const QString &text);
void debug(const QObject *sender, const QString &text);
void warning(const QObject *sender, const QString &text);
void error(const QObject *sender, const QString &text);
bool enabled();

// The trace lines of every report and message the reader takes: the
// report's text (reportText), and "message received: " with the message's
// text (messageText).
//
// On a thread other than the logger's, such a line waits with the thread's
// others, its bytes kept as they are, and they go to the logger's thread
// together as one event at the thread's next flush() or before its next line
// of the calls above; there their texts are made and logged in order. So the
// log holds a thread's lines in their order, a line logged before the thread
// hands a message on is in the log before the message is handled, and the
// texts are made where the log keeps them. On the logger's thread the line is
// logged at once.
void queueReport(const QObject *sender, const QByteArray &report, int operation, bool firstOfMessage);
void queueMessage(const QObject *sender, const QByteArray &message);
// A message too long to show: "message received: too long to display", then
// the text of its first ten bytes (messageText).
void queueLongMessage(const QObject *sender, const QByteArray &message);
// Hands the calling thread's waiting lines to the logger's thread, and its
// held messages on, each after the lines queued before it.
void flush();

// Complete messages of the reader. handOver() passes one on (it emits the
// connection's signal) at once, after the thread's waiting lines; on a
// thread that holds its messages (holdMessages(true)) it waits instead, in
// its place among the lines, until the thread's next flush(), so the
// messages of a burst of reports reach the GUI thread together and in
// order, and the log reads as if each had gone on at once. heldForMs() is
// how long the oldest held message has waited, -1 when none waits.
void holdMessages(bool hold);
void handOver(std::function<void()> deliver);
qint64 heldForMs();

} // namespace HIDTrace

// Follows the message ids of a stream of received reports so that the
// reports of a message that carry no operation byte (every one but the
// first) are traced with that message's operation. A report that does not
// continue the message in sequence has no known operation, nor has the rest
// of its message.
class ReportOperationTracker
{
public:
    struct Report
    {
        int operation = -1;       // -1: not known
        bool firstOfMessage = false;
    };

    Report follow(const QByteArray &report);
    void reset();

private:
    int m_messageId = -1; // message in progress, -1 when none
    int m_operation = -1; // its operation, -1 when not known
    int m_nextPart = 0;
};
