/*
 * Drives the UDP control listener both by calling processCommand() directly and by sending real
 * datagrams over the local host. A command is recognised by its first bytes and ends as a
 * closeApplication or showMessage signal, or as a pong sent to a separate reply port. init() binds
 * the reply socket first, because the listener is told that port on construction, and then looks
 * for a free port for the listener itself. Tests read the signals through spies and the pongs
 * through receive().
 */
#include "testmain.h"
#include "udplistener.h"

#include <QTest>
#include <QHostInfo>
#include <QNetworkDatagram>
#include <QRandomGenerator>
#include <QUdpSocket>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

const QHostAddress localHost(QHostAddress::LocalHost);

// Four fields with a zero byte between them and none at the end. The zeros are added as
// characters, because text taken from a plain literal would stop at the first one. The host name
// is UTF-8, application name and path use the local encoding.
QByteArray expectedPong()
{
    QByteArray pong("pong");
    pong += '\0';
    pong += QCoreApplication::applicationName().toLocal8Bit();
    pong += '\0';
    pong += QHostInfo::localHostName().toUtf8();
    pong += '\0';
    pong += QCoreApplication::applicationFilePath().toLocal8Bit();
    return pong;
}

// Ports of the local host held by the test, as other instances would hold them.
struct HeldPorts
{
    // Stays 0 when no range was found; callers check for that before using the ports.
    quint16 first = 0;
    std::vector<std::unique_ptr<QUdpSocket>> sockets;
};

// Holds `count` consecutive ports and makes sure the `free` ports after them
// are free too. The range lies below the system's ephemeral ports, away from
// what other programs pick.
HeldPorts holdPorts(int count, int free)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        HeldPorts held;
        // bounded() excludes 32000. With 100 ports held and one probed, the highest start, 31999,
        // reaches port 32099.
        held.first = quint16(QRandomGenerator::global()->bounded(20000, 32000));
        bool ok = true;
        for (int i = 0; i < count + free && ok; ++i) {
            auto socket = std::make_unique<QUdpSocket>();
            // A failed bind ends this attempt. held then goes out of scope, gives back the ports
            // taken so far, and another start is tried.
            ok = socket->bind(localHost, quint16(held.first + i));
            // A socket past count is not kept. It is destroyed at the end of the pass, which frees
            // the probed port again for the listener.
            if (i < count)
                held.sockets.push_back(std::move(socket));
        }
        if (ok)
            return held;
    }
    return {};
}

// Datagrams arriving on a socket of the test; waits until `count` have come,
// then takes whatever else is pending.
QList<QNetworkDatagram> receive(QUdpSocket &socket, int count)
{
    QList<QNetworkDatagram> got;
    // A shortfall shows in the caller's count.
    (void)QTest::qWaitFor([&] {
        while (socket.hasPendingDatagrams())
            got << socket.receiveDatagram();
        return got.size() >= count;
    }, 5000);
    // Surplus datagrams are taken as well, so that one answer too many fails the caller's
    // comparison just like one too few.
    while (socket.hasPendingDatagrams())
        got << socket.receiveDatagram();
    return got;
}

} // namespace

class TestUdpListener : public QObject
{
    Q_OBJECT

    QUdpSocket m_replies;   // stands for port 13377 of the controlling program
    std::unique_ptr<UdpListener> m_listener;

private slots:
    void init()
    {
        // Port 0 lets the system choose, so the fixture does not need 13377; only defaultPorts()
        // does.
        QVERIFY(m_replies.bind(localHost, 0));
        const HeldPorts range = holdPorts(0, 1);
        QVERIFY(range.first != 0);
        m_listener = std::make_unique<UdpListener>(nullptr, range.first, m_replies.localPort());
        QCOMPARE(m_listener->port(), range.first);
    }
    void cleanup()
    {
        m_listener.reset();
        m_replies.close();
    }

    void commands_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("closes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("pongs");
        const QStringList none;
        QTest::newRow("close") << QByteArray("close") << 1 << none << 0;
        // The length is given because the literal holds a zero byte: 5 + 4 + 1 + 1 = 11 bytes.
        QTest::newRow("close with trailing bytes") << QByteArray("close now\0!", 11) << 1 << none << 0;
        QTest::newRow("message word") << QByteArray("messagehello") << 0 << QStringList{"hello"} << 0;
        // The text starts right behind the seven letters of the command, so the blank is kept.
        QTest::newRow("blank belongs to the text") << QByteArray("message hello") << 0 << QStringList{" hello"} << 0;
        QTest::newRow("message alone") << QByteArray("message") << 0 << QStringList{""} << 0;
        QTest::newRow("zero byte ends the text")
            << QByteArray("messagehello\0world", 18) << 0 << QStringList{"hello"} << 0;
        QTest::newRow("zero byte first") << QByteArray("message\0hidden", 14) << 0 << QStringList{""} << 0;
        QTest::newRow("markup stays text")
            << QByteArray("message<b>x</b>") << 0 << QStringList{"<b>x</b>"} << 0;
        QTest::newRow("ping") << QByteArray("ping") << 0 << none << 1;
        QTest::newRow("ping with trailing bytes") << QByteArray("ping?\0x", 7) << 0 << none << 1;
        // From here on nothing matches: a command must start at the very first byte, complete and
        // in lower case.
        QTest::newRow("upper-case close") << QByteArray("CLOSE") << 0 << none << 0;
        QTest::newRow("upper-case message") << QByteArray("MESSAGE hi") << 0 << none << 0;
        QTest::newRow("capital ping") << QByteArray("Ping") << 0 << none << 0;
        QTest::newRow("blank before close") << QByteArray(" close") << 0 << none << 0;
        QTest::newRow("blank before message") << QByteArray(" message hi") << 0 << none << 0;
        QTest::newRow("blank before ping") << QByteArray(" ping") << 0 << none << 0;
        QTest::newRow("cut command") << QByteArray("clos") << 0 << none << 0;
        QTest::newRow("empty") << QByteArray() << 0 << none << 0;
        QTest::newRow("zero byte first of all") << QByteArray("\0close", 6) << 0 << none << 0;
    }
    void commands()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, closes);
        QFETCH(QStringList, shown);
        QFETCH(int, pongs);
        QSignalSpy closed(m_listener.get(), &UdpListener::closeApplication);
        QSignalSpy messages(m_listener.get(), &UdpListener::showMessage);

        // Signals come during the call, so the spies can be compared at once. The sender port
        // 40000 plays no part in the answer, which goes to m_replies.
        m_listener->processCommand(datagram, localHost, 40000);
        QCOMPARE(closed.count(), closes);
        QStringList texts;
        for (const QList<QVariant> &args : qAsConst(messages))
            texts << args.at(0).toString();
        QCOMPARE(texts, shown);

        // A ping of our own follows; any answer to the datagram arrives before its answer.
        m_listener->processCommand("ping", localHost, 40000);
        const QList<QNetworkDatagram> answers = receive(m_replies, pongs + 1);
        QCOMPARE(answers.size(), pongs + 1);
        for (const QNetworkDatagram &answer : answers)
            QCOMPARE(answer.data(), expectedPong());
    }

    void pingIsAnsweredOnTheReplyPort()
    {
        QUdpSocket client;
        QVERIFY(client.bind(localHost, 0));
        // The ports must differ, or the test could not tell an answer to the sender from one to
        // the reply port.
        QVERIFY(client.localPort() != m_replies.localPort());
        QCOMPARE(client.writeDatagram("ping", localHost, m_listener->port()), qint64(4));

        const QList<QNetworkDatagram> answers = receive(m_replies, 1);
        QCOMPARE(answers.size(), 1);
        const QByteArray pong = answers.at(0).data();
        QVERIFY(pong.startsWith(QByteArray("pong\0", 5)));
        QCOMPARE(pong, expectedPong());
        QVERIFY(!pong.endsWith('\0'));
        QCOMPARE(pong.split('\0').size(), 4);
        QCOMPARE(answers.at(0).senderAddress(), localHost);
        QVERIFY(answers.at(0).senderPort() != m_listener->port());   // a socket of its own
        QVERIFY(!client.hasPendingDatagrams());
    }

    void datagramsOverTheSocket()
    {
        QSignalSpy closed(m_listener.get(), &UdpListener::closeApplication);
        QSignalSpy messages(m_listener.get(), &UdpListener::showMessage);
        QUdpSocket client;
        const QList<QByteArray> burst{"CLOSE", " message no", "close and more", "message first",
                                      QByteArray("messagesecond\0third", 19)};
        for (const QByteArray &datagram : burst)
            client.writeDatagram(datagram, localHost, m_listener->port());

        // The burst ends with a message, so once both messages are here the datagrams before it
        // have been handled and the close count is final. The first two match no command; "close
        // and more" closes once.
        QTRY_COMPARE(messages.count(), 2);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral(" first"));
        QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("second"));
        QCOMPARE(closed.count(), 1);
    }

    void listensOnTheLocalHostAddressOnly()
    {
        // Another loopback address on the same port is free: the listener has
        // not taken the port on every address.
        QUdpSocket other;
        QVERIFY(other.bind(QHostAddress(QStringLiteral("127.0.0.2")), m_listener->port()));
        QSignalSpy closed(m_listener.get(), &UdpListener::closeApplication);
        QUdpSocket client;
        client.writeDatagram("close", QHostAddress(QStringLiteral("127.0.0.2")), m_listener->port());
        // receive() runs the event loop while it waits, so the listener has had its chance to
        // react before closed is checked.
        QCOMPARE(receive(other, 1).size(), 1);
        QCOMPARE(closed.count(), 0);
    }

    void takesTheFirstFreePortOfItsRange_data()
    {
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("offset");   // -1: no control socket
        QTest::newRow("first free") << 0 << 0;
        QTest::newRow("first two taken") << 2 << 2;
        QTest::newRow("last of the range") << 99 << 99;
        // Offsets 0 to 99 make up the range. holdPorts() has found the port after them free, so a
        // result of 0 shows that the listener stopped by itself.
        QTest::newRow("all hundred taken, the next is not tried") << 100 << -1;
    }
    void takesTheFirstFreePortOfItsRange()
    {
        QFETCH(int, taken);
        QFETCH(int, offset);
        const HeldPorts held = holdPorts(taken, 1);
        QVERIFY(held.first != 0);
        UdpListener listener(nullptr, held.first, m_replies.localPort());
        QCOMPARE(int(listener.port()), offset < 0 ? 0 : held.first + offset);
        if (offset < 0) {
            // Without a socket the listener still answers what it is handed.
            QSignalSpy closed(&listener, &UdpListener::closeApplication);
            listener.processCommand("close", localHost, 0);
            QCOMPARE(closed.count(), 1);
        }
    }

    void defaultPorts()
    {
        // Bound before the listener is created and pinged; a pong sent to an unbound port would be
        // lost.
        QUdpSocket replies;
        if (!replies.bind(localHost, UdpListener::defaultReplyPort))
            QSKIP("port 13377 of the local host is taken by another program");
        UdpListener listener;
        if (listener.port() == 0)
            QSKIP("every port from 13378 to 13477 is taken by other programs");
        // The range starts right after the reply port and has 100 ports: 13378 + 99 = 13477.
        QVERIFY(listener.port() >= 13378 && listener.port() <= 13477);
        QUdpSocket client;
        client.writeDatagram("ping", localHost, listener.port());
        const QList<QNetworkDatagram> answers = receive(replies, 1);
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.at(0).data(), expectedPong());
    }
};

MORVANE_TEST_MAIN(TestUdpListener)
#include "tst_udplistener.moc"
