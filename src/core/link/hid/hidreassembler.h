#pragma once

#include <QByteArray>
#include <QtGlobal>

class QObject;

// Puts the reports of the panel's messages back together and checks each
// message's CRC-16. It runs on the connection's reader thread, but holds no
// thread of its own, so it can be driven directly.
//
// A report is accepted when its part index is 0 (a new message), 0xFFFF (the
// last report of the message in progress, or a message of its own under a new
// message id), or the index after the last accepted one under the same message
// id. Anything else, and any malformed report (shorter than its header and one
// payload byte, a length of 0, or a length beyond the report's end), is
// refused with the warning "wrong message part received" and drops the message
// in progress.
class HIDReassembler
{
public:
    enum Result {
        Pending,   // accepted; the message is not complete yet
        Complete,  // accepted; a message with a correct CRC is complete
        Refused,   // out of sequence or malformed; the message in progress is dropped
        BrokenCrc, // accepted; the completed message failed its CRC and is dropped
    };

    // logSender names the module of the log lines (the connection).
    explicit HIDReassembler(const QObject *logSender = nullptr);

    // Takes one input report. On Complete, *message (when given) receives the
    // message without its CRC.
    Result feed(const QByteArray &report, QByteArray *message = nullptr);

    // Forgets the message in progress and the remembered ids.
    void reset();

    // The message being assembled; after a complete message, that message
    // with its CRC until the next one begins.
    const QByteArray &message() const { return m_message; }
    quint8 lastMessageId() const { return m_lastMessageId; }
    quint16 lastPartId() const { return m_lastPartId; }

    // Messages longer than this are not dumped in full to the log.
    static constexpr int MAX_LOGGED_MESSAGE = 255;

private:
    // The buffer's room from the start: the largest settings record and its header.
    static constexpr int kMessageRoom = 2048;

    Result refuse();
    Result complete(QByteArray *message);

    const QObject *m_logSender;
    QByteArray m_message;
    quint8 m_lastMessageId = 0;
    quint16 m_lastPartId = 0;
};
