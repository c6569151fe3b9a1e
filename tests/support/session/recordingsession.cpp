/*
 * Puts a recording protocol into a panel session, its own or one passed in, so that outgoing
 * messages land in sent. The query methods then split those messages into operation byte, index
 * and payload.
 */
#include "recordingsession.h"

RecordingSession::RecordingSession() : RecordingSession(nullptr) {}

RecordingSession::RecordingSession(PanelSession *session)
    : m_protocol(std::make_unique<Protocol>([this](const QByteArray &message) { sent.append(message); }))
{
    if (!session) {
        m_ownSession = std::make_unique<PanelSession>();
        m_ownSession->compatProxy().toISP0();
        session = m_ownSession.get();
    }
    m_session = session;
    m_previousProtocol = m_session->protocol();
    m_session->setProtocol(m_protocol.get());
}

// An own session needs no reset: it is declared after the protocol and therefore destroyed before
// it.
RecordingSession::~RecordingSession()
{
    // A coordinator's session does not keep a protocol that is gone.
    if (!m_ownSession && m_session->protocol() == m_protocol.get())
        m_session->setProtocol(m_previousProtocol);
}

QList<int> RecordingSession::operations() const
{
    QList<int> ops;
    // An empty message gives -1, so positions here match those in sent.
    for (const QByteArray &m : sent)
        ops.append(m.isEmpty() ? -1 : int(uint8_t(m.at(0))));
    return ops;
}

QList<QPair<int, int>> RecordingSession::requests() const
{
    QList<QPair<int, int>> result;
    for (const QByteArray &m : sent) {
        // Messages too short to hold an index are left out, so this list can be shorter than sent.
        if (m.size() < Protocol::dataOffset)
            continue;
        result.append({int(uint8_t(m.at(Protocol::packetIdOffset))), indexOf(m)});
    }
    return result;
}

QList<QByteArray> RecordingSession::withOperation(e_ID_OPER op) const
{
    QList<QByteArray> found;
    for (const QByteArray &m : sent) {
        if (!m.isEmpty() && uint8_t(m.at(0)) == op)
            found.append(m);
    }
    return found;
}

int RecordingSession::indexOf(const QByteArray &message)
{
    if (message.size() < 3)
        return -1;
    // Low byte first: bytes 05 01 give 5 + 256 = 261.
    return int(uint8_t(message.at(1))) | int(uint8_t(message.at(2))) << 8;
}

QByteArray RecordingSession::payload(const QByteArray &message)
{
    return message.mid(3);
}
