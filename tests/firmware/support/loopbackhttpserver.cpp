/*
 * Collects the bytes of each connection until a whole request is there, records it, then picks the
 * answer stored for its target or the default one. Answers normally go out in one piece and end
 * the connection; a silent one sends nothing, and a trickled one leaves its body in m_trickling
 * for the test to release through trickle(). Everything runs on Qt signals, so the event loop must
 * be running for requests to be served.
 */
#include "loopbackhttpserver.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 407:
        return "Proxy Authentication Required";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::Answer LoopbackHttpServer::answer(int status, const QByteArray &body)
{
    Answer a;
    a.status = status;
    a.body = body;
    return a;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), m_server(new QTcpServer(this))
{
    m_default.status = 404;
    m_default.body = "not here";
    // Port 0 lets the system choose a free port, so tests running side by side do not collide;
    // port() tells which one it is.
    m_server->listen(QHostAddress::LocalHost, 0);
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            m_buffers.insert(socket, QByteArray());
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // Both maps are keyed by the socket pointer, so the entries must go before the
                // socket is deleted.
                m_buffers.remove(socket);
                m_trickling.remove(socket);
                socket->deleteLater();
            });
        }
    });
}

LoopbackHttpServer::~LoopbackHttpServer() = default;

bool LoopbackHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

void LoopbackHttpServer::setAnswer(const QByteArray &target, const Answer &answer)
{
    m_answers.insert(target, answer);
}

void LoopbackHttpServer::setDefaultAnswer(const Answer &answer)
{
    m_default = answer;
}

void LoopbackHttpServer::requireProxyAuthorization(const QByteArray &user, const QByteArray &password)
{
    m_proxyCredentials = "Basic " + (user + ':' + password).toBase64();
}

quint16 LoopbackHttpServer::deadPort()
{
    // The system picks a free port, which is given up again so that connecting to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void LoopbackHttpServer::onReadyRead(QTcpSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    for (;;) {
        // A request may arrive in pieces; an unfinished head stays in the buffer until the next
        // read.
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        Request request;
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        const int length = request.headers.value("content-length", "0").toInt();
        // Nothing is consumed before the body is complete: a head ending at 100 with a length of
        // 20 needs 124 bytes.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        // Bytes of a following request stay in the buffer for the next round.
        buffer.remove(0, headEnd + 4 + length);
        // Recorded before answering, so refused and silent requests count too.
        m_requests.append(request);
        answer(socket, request);
    }
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const Request &request)
{
    if (!m_proxyCredentials.isEmpty() && request.headers.value("proxy-authorization") != m_proxyCredentials) {
        socket->write("HTTP/1.1 407 Proxy Authentication Required\r\n"
                      "Proxy-Authenticate: Basic realm=\"loopback\"\r\n"
                      "Content-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const Answer a = m_answers.value(request.target, m_default);
    if (a.silent)
        return;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reason(a.status) + "\r\n";
    reply += "Content-Type: " + a.contentType + "\r\n";
    // A length above the body's size lets a test play a download cut short: 100 announced, 40
    // sent, then the connection ends.
    if (a.announcedLength != -2)
        reply += "Content-Length: " + QByteArray::number(a.announcedLength < 0 ? a.body.size() : a.announcedLength)
                 + "\r\n";
    reply += "Connection: close\r\n\r\n";
    if (a.trickled) {
        socket->write(reply);
        m_trickling.insert(socket, a.body);
        return;
    }
    reply += a.body;
    socket->write(reply);
    // Qt sends what is still waiting to be written before it closes.
    socket->disconnectFromHost();
}

int LoopbackHttpServer::trickle()
{
    // The step is made in the body, because erase already returns the next entry. A body of 3
    // bytes gives 1, 1 and 0 when it is the only one.
    for (auto it = m_trickling.begin(); it != m_trickling.end();) {
        QTcpSocket *socket = it.key();
        socket->write(it.value().left(1));
        socket->flush();
        it.value().remove(0, 1);
        if (it.value().isEmpty()) {
            // Off the list first: the socket may report its end at once.
            it = m_trickling.erase(it);
            socket->disconnectFromHost();
        } else {
            ++it;
        }
    }
    return m_trickling.size();
}
