#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 server on the loopback interface for the update server
// tests: it answers each request by its target (the path, or the absolute
// URL a client sends to a proxy) and records every request. It also plays an
// HTTP proxy that asks for Basic credentials first.
class LoopbackHttpServer : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;
    };
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // Never answered: the connection stays open and silent.
        bool silent = false;
        // Content-Length sent (-1: the body's size; -2: none, the body ends
        // with the connection).
        qint64 announcedLength = -1;
        // The head goes out at once, the body one byte per trickle().
        bool trickled = false;
    };

    // An answer of this status and body.
    static Answer answer(int status, const QByteArray &body);

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QString url() const;

    void setAnswer(const QByteArray &target, const Answer &answer);
    // For targets without an answer of their own (404 by default).
    void setDefaultAnswer(const Answer &answer);
    // Proxy: a request without these Basic credentials gets 407.
    void requireProxyAuthorization(const QByteArray &user, const QByteArray &password);

    // One more byte of every trickled answer; the connection ends after the
    // last. The number of answers still trickling.
    int trickle();

    QList<Request> requests() const { return m_requests; }
    int requestCount() const { return m_requests.size(); }

    // A loopback port on which nothing listens.
    static quint16 deadPort();

private:
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request);

    QTcpServer *m_server;
    QMap<QByteArray, Answer> m_answers;
    Answer m_default;
    QByteArray m_proxyCredentials;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
    // Trickled answers: the body still to send, per connection.
    QMap<QTcpSocket *, QByteArray> m_trickling;
};
