#include "hidtrace.h"

#include "hexdump.h"
#include "hidwriter.h"
#include "logger.h"

#include <QElapsedTimer>
#include <QThread>
#include <QVector>

#include <functional>

namespace HIDTrace {

bool isSecretOperation(quint8 operation)
{
    switch (operation) {
    case 1:   // login: user name and password
    case 39:  // iButton key record read: key code
    case 113: // iButton key record write
    case 46:  // GSM settings read: SIM PINs, access point credentials
    case 120: // GSM settings write
    case 47:  // user record read: password, SMS password
    case 121: // user record write
    case 49:  // direction read: DC-09 encryption key
    case 124: // direction write
    case 61:  // Ethernet settings read: Wi-Fi password
    case 126: // Ethernet settings write
    case 212: // SIM control: PIN and PUK codes
    case 213: // verification code
        return true;
    default:
        return false;
    }
}

QString maskMarker(int count)
{
    return QStringLiteral("<%1 bytes masked>").arg(count);
}

static QString shownThenMasked(const QByteArray &bytes, int shown)
{
    shown = qBound(0, shown, bytes.size());
    QString text = hexDump(bytes.constData(), shown);
    const int hidden = bytes.size() - shown;
    if (hidden > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += maskMarker(hidden);
    }
    return text;
}

// Operation byte and the 16-bit index.
constexpr int kMessageHeader = 3;

QString messageText(const QByteArray &message)
{
    if (message.isEmpty() || !isSecretOperation(quint8(message.at(0))))
        return hexDump(message);
    return shownThenMasked(message, kMessageHeader);
}

QString reportText(const QByteArray &report, int operation, bool firstOfMessage)
{
    if (operation >= 0 && !isSecretOperation(quint8(operation)))
        return hexDump(report);
    int shown = HIDWriter::F_DATA;
    if (firstOfMessage && report.size() > HIDWriter::F_LENGTH)
        shown += qMin<int>(quint8(report.at(HIDWriter::F_LENGTH)), kMessageHeader);
    return shownThenMasked(report, shown);
}

bool enabled()
{
    return logg != nullptr;
}

namespace {

// The texts of the reader's lines, made when a line is shown.
QString reportLine(const QByteArray &report, qint64 parameter)
{
    const int operation = int(parameter & 0xFFFF) - 1;
    const bool firstOfMessage = (parameter & 0x10000) != 0;
    return Logger::lineText(LL_TRACE, reportText(report, operation, firstOfMessage));
}

QString messageLine(const QByteArray &message, qint64)
{
    return Logger::lineText(LL_TRACE, QLatin1String("message received: ") + messageText(message));
}

QString tooLongLine(const QByteArray &, qint64)
{
    return Logger::lineText(LL_TRACE, QStringLiteral("message received: too long to display"));
}

// The first bytes of a message too long to show, masked as the message is.
QString messageHeadLine(const QByteArray &head, qint64)
{
    return Logger::lineText(LL_TRACE, messageText(head));
}

// Bytes shown of a message too long to show.
constexpr int kShownHead = 10;

// A line, or a message to hand on (handOver set) at its place among them.
struct QueuedLine
{
    QString module;
    LineText text;
    std::function<void()> handOver;
};

// A long message waits no longer than this many of its lines.
constexpr int kMaxQueuedLines = 256;

// Hands lines to the logger's thread as one event; there each run of lines
// of one module (a message's reports, then the message) goes to the log
// together.
void post(QVector<QueuedLine> lines)
{
    if (lines.isEmpty() || !logg)
        return;
    QMetaObject::invokeMethod(
        logg,
        [lines] {
            QVector<LineText> run;
            run.reserve(lines.size());
            for (int i = 0; i < lines.size(); ++i) {
                run.append(lines.at(i).text);
                if (i + 1 == lines.size() || lines.at(i + 1).module != lines.at(i).module) {
                    logg->newLines(lines.at(i).module, LL_TRACE, run);
                    run.clear();
                }
            }
        },
        Qt::QueuedConnection);
}

// The lines and held messages waiting on one thread; what is left when the
// thread ends goes too.
struct LineQueue
{
    QVector<QueuedLine> lines;
    // Room for the lines of a message: as many as the most handed over so far
    // (records and the short progress messages between them alternate).
    int room = 0;
    // The module of the last sender: a thread's lines come from few senders.
    const QMetaObject *lastClass = nullptr;
    QString lastModule;
    // Complete messages wait in the queue instead of going on at once.
    bool holding = false;
    // Messages waiting in the queue, and since when the oldest has waited.
    int held = 0;
    QElapsedTimer heldSince;

    ~LineQueue() { flush(); }

    QString moduleOf(const QObject *sender)
    {
        if (!sender)
            return Logger::moduleName(sender);
        if (sender->metaObject() != lastClass) {
            lastClass = sender->metaObject();
            lastModule = Logger::moduleName(sender);
        }
        return lastModule;
    }

    // Posts the lines and hands on the messages, in their order: a
    // message's lines reach the logger's thread before the message.
    void flush()
    {
        if (lines.isEmpty())
            return;
        room = qMax(room, lines.size());
        QVector<QueuedLine> waiting = std::move(lines);
        lines = {};
        if (held == 0) {
            post(std::move(waiting));
            return;
        }
        held = 0;
        QVector<QueuedLine> run;
        for (QueuedLine &entry : waiting) {
            if (!entry.handOver) {
                run.append(std::move(entry));
                continue;
            }
            post(std::move(run));
            run = {};
            entry.handOver();
        }
        post(std::move(run));
    }
};

LineQueue &lineQueue()
{
    thread_local LineQueue queue;
    return queue;
}

void queueLine(const QObject *sender, const LineText &text)
{
    if (!logg)
        return;
    LineQueue &queue = lineQueue();
    const QString module = queue.moduleOf(sender);
    if (QThread::currentThread() == logg->thread()) {
        logg->newLine(module, LL_TRACE, text);
        return;
    }
    if (queue.lines.isEmpty())
        queue.lines.reserve(queue.room);
    queue.lines.append({module, text});
    if (queue.lines.size() >= kMaxQueuedLines)
        flush();
}

} // namespace

void flush()
{
    lineQueue().flush();
}

void holdMessages(bool hold)
{
    LineQueue &queue = lineQueue();
    queue.holding = hold;
    if (!hold)
        queue.flush();
}

void handOver(std::function<void()> deliver)
{
    LineQueue &queue = lineQueue();
    if (!queue.holding) {
        queue.flush();
        deliver();
        return;
    }
    if (queue.held++ == 0)
        queue.heldSince.start();
    queue.lines.append({QString(), LineText(), std::move(deliver)});
}

qint64 heldForMs()
{
    const LineQueue &queue = lineQueue();
    return queue.held > 0 ? queue.heldSince.elapsed() : -1;
}

void queueReport(const QObject *sender, const QByteArray &report, int operation, bool firstOfMessage)
{
    const int parameter = (qBound(-1, operation, 0xFFFE) + 1) | (firstOfMessage ? 0x10000 : 0);
    queueLine(sender, LineText(&reportLine, report, parameter));
}

void queueMessage(const QObject *sender, const QByteArray &message)
{
    queueLine(sender, LineText(&messageLine, message));
}

void queueLongMessage(const QObject *sender, const QByteArray &message)
{
    queueLine(sender, LineText(&tooLongLine, QByteArray()));
    queueLine(sender, LineText(&messageHeadLine, message.left(kShownHead)));
}

static void toLogger(void (Logger::*level)(const QObject *, const QString &), const QObject *sender,
                     const QString &text)
{
    flush();
    if (logg)
        (logg->*level)(sender, text);
}

void trace(const QObject *sender, const QString &text) { toLogger(&Logger::trace, sender, text); }
void debug(const QObject *sender, const QString &text) { toLogger(&Logger::debug, sender, text); }
void warning(const QObject *sender, const QString &text) { toLogger(&Logger::warning, sender, text); }
void error(const QObject *sender, const QString &text) { toLogger(&Logger::error, sender, text); }

} // namespace HIDTrace

ReportOperationTracker::Report ReportOperationTracker::follow(const QByteArray &report)
{
    Report result;
    if (report.size() <= HIDWriter::F_LENGTH)
        return result;
    const auto *p = reinterpret_cast<const uchar *>(report.constData());
    const int messageId = p[HIDWriter::F_MESSAGE_ID];
    const int partId = p[HIDWriter::F_PART_ID_LO] | (p[HIDWriter::F_PART_ID_HI] << 8);
    const bool hasFirstByte = p[HIDWriter::F_LENGTH] > 0 && report.size() > HIDWriter::F_DATA;
    const int firstByte = hasFirstByte ? p[HIDWriter::F_DATA] : -1;

    if (partId == 0) {
        m_messageId = messageId;
        m_operation = firstByte;
        m_nextPart = 1;
        result = {m_operation, true};
    } else if (partId == HIDWriter::END_PART_ID) {
        if (m_messageId == messageId)
            result = {m_operation, false}; // the end of the message followed so far
        else
            result = {firstByte, true}; // a message of one report
        m_messageId = -1;
        m_operation = -1;
    } else if (m_messageId == messageId && partId == m_nextPart && m_operation >= 0) {
        ++m_nextPart;
        result = {m_operation, false};
    } else {
        // A report out of sequence: its message is not known for sure, so
        // it stays masked up to and including its last report.
        m_messageId = messageId;
        m_operation = -1;
    }
    return result;
}

void ReportOperationTracker::reset()
{
    m_messageId = -1;
    m_operation = -1;
    m_nextPart = 0;
}
