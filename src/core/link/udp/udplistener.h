#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QUdpSocket>

// The control socket through which other programs on this PC talk to a
// running instance. It listens on the local host address only, on the first
// free port of a range of 100, and understands three datagrams:
//   "close..."        emits closeApplication()
//   "message<text>"   emits showMessage with the text, up to a zero byte
//   "ping..."         answers "pong\0<app name>\0<host name>\0<program path>"
//                     to the reply port of the sender's address
// Anything else is ignored. When no port of the range is free the program
// runs without the control socket.
class UdpListener : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 defaultFirstPort = 13378;
    static constexpr int portCount = 100;
    static constexpr quint16 defaultReplyPort = 13377;

    explicit UdpListener(QObject *parent = nullptr, quint16 firstPort = defaultFirstPort,
                         quint16 replyPort = defaultReplyPort);

    // The port listened on; 0 when no port of the range was free.
    quint16 port() const;

    // Reacts to one datagram. senderPort is not used: answers go to the reply port.
    void processCommand(const QByteArray &command, const QHostAddress &sender, quint16 senderPort);

signals:
    void closeApplication();
    void showMessage(QString message);

private slots:
    void onReadyRead();

private:
    void sendPong(const QHostAddress &to);

    QUdpSocket m_socket;
    const quint16 m_replyPort;
};
