#pragma once

#include "panelsession.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <memory>

// A panel session whose protocol records every message it would send to the
// panel instead of sending it, and through which a test hands the protocol
// the panel's replies. On its own it is the session of an isp0 panel seen
// with no user logged in and not in viewing mode; a test sets on session()
// what it needs (viewing mode, the logged-in user, peer models, limits).
// Given another session (a coordinator's), it records for that one instead:
// the session writes with the recording protocol while the fixture lives.
class RecordingSession
{
public:
    RecordingSession();
    explicit RecordingSession(PanelSession *session);
    ~RecordingSession();
    RecordingSession(const RecordingSession &) = delete;
    RecordingSession &operator=(const RecordingSession &) = delete;

    PanelSession *session() const { return m_session; }
    Protocol *protocol() const { return m_protocol.get(); }

    // Every message sent so far, in order.
    QList<QByteArray> sent;

    // Operation codes of the messages sent, in order.
    QList<int> operations() const;
    // (operation, index) of every message sent, in order.
    QList<QPair<int, int>> requests() const;
    // The messages sent with one operation.
    QList<QByteArray> withOperation(e_ID_OPER op) const;
    // Index (bytes 1 and 2, little-endian) and payload (after operation and
    // index) of a message.
    static int indexOf(const QByteArray &message);
    static QByteArray payload(const QByteArray &message);

    // Hands a record reply to the protocol as the panel link would.
    template <class R>
    void receive(e_ID_OPER op, uint16_t index, const R &record)
    {
        m_protocol->onMessageReceived(records::makeRecordMessage(op, index, record));
    }

private:
    std::unique_ptr<Protocol> m_protocol;
    std::unique_ptr<PanelSession> m_ownSession;
    PanelSession *m_session;
    Protocol *m_previousProtocol = nullptr;
};
