/*
 * Serves short commands over a local UDP socket. The constructor binds a port and connects
 * readyRead; onReadyRead() drains the queue into processCommand(), which tells commands apart by
 * their prefix and emits a signal or replies through sendPong().
 */
#include "udplistener.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QPointer>

UdpListener::UdpListener(QObject *parent, quint16 firstPort, quint16 replyPort)
    : QObject(parent), m_replyPort(replyPort)
{
    // Computed as int so the sum cannot wrap: 13378 ends at 13477, while 65500 stops at 65535. The
    // int counter below likewise lets the loop end after port 65535.
    const int lastPort = qMin(int(firstPort) + portCount - 1, 65535);
    for (int port = firstPort; port <= lastPort; ++port) {
        if (m_socket.bind(QHostAddress(QHostAddress::LocalHost), quint16(port)))
            break;
    }
    connect(&m_socket, &QUdpSocket::readyRead, this, &UdpListener::onReadyRead);
}

quint16 UdpListener::port() const
{
    return m_socket.state() == QAbstractSocket::BoundState ? m_socket.localPort() : 0;
}

void UdpListener::onReadyRead()
{
    // Everything pending is handled, so that no datagram waits for another
    // one to arrive. A handler may destroy the listener (closeApplication).
    const QPointer<UdpListener> alive(this);
    // The pointer is tested first because m_socket is a member and is gone once the listener is
    // destroyed.
    while (alive && m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        if (!datagram.isValid())
            break;
        processCommand(datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort()));
    }
}

void UdpListener::processCommand(const QByteArray &command, const QHostAddress &sender, quint16)
{
    if (command.startsWith("close")) {
        emit closeApplication();
    } else if (command.startsWith("message")) {
        // Skips the 7 characters of "message"; the bare command therefore shows an empty text.
        QByteArray text = command.mid(7);
        const int end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        emit showMessage(QString::fromLocal8Bit(text));
    } else if (command.startsWith("ping")) {
        sendPong(sender);
    }
}

void UdpListener::sendPong(const QHostAddress &to)
{
    QByteArray reply("pong");
    // Each zero byte is appended on its own, since a QByteArray made from a C string stops at the
    // first one.
    reply += '\0';
    reply += QCoreApplication::applicationName().toLocal8Bit();
    reply += '\0';
    reply += QHostInfo::localHostName().toUtf8();
    reply += '\0';
    reply += QCoreApplication::applicationFilePath().toLocal8Bit();
    // A socket of its own, unbound: the system picks the source port. A
    // failed send is not reported.
    QUdpSocket replySocket;
    replySocket.writeDatagram(reply, to, m_replyPort);
}
