// The update server client against a small HTTP server on the loopback
// interface: what it sends, how every kind of answer turns into signals,
// failures with their own cause, time-outs on a hand-driven clock, size
// limits, and the proxy with its password from the credential store.

#include "loginfixture.h"
#include "loopbackhttpserver.h"
#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "networkmanager.h"
#include "testmain.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSettings>
#include <QTest>

// Each case starts a loopback server with a prepared answer, sends one request through a real
// NetworkManager and compares the client's signals, written as text in the order they came. The
// network runs in real time, so cases wait on the event loop, while the time-out cases give the
// client a manual clock and step it themselves. Settings live in a temporary store that is cleared
// before each test, and proxy passwords in a credential store held in memory.
class TestNetworkManager : public QObject
{
    Q_OBJECT

    TemporarySettings m_settings;

    // Every signal of the client, in order.
    struct Recorder
    {
        QStringList events;
        // Has to be created before the request is sent, or early signals are missed. A bool is
        // written as 0 or 1, so "reply 1" is a silent reply.
        explicit Recorder(NetworkManager &client)
        {
            QObject::connect(&client, &NetworkManager::replyReceived,
                             [this](bool silent) { events << QStringLiteral("reply %1").arg(silent); });
            QObject::connect(&client, &NetworkManager::jsonReceived,
                             [this](const QJsonArray &a) { events << QStringLiteral("json %1").arg(a.size()); });
            QObject::connect(&client, &NetworkManager::errorReceived, [this](const QString &text, bool tls) {
                events << QStringLiteral("error%1 %2").arg(tls ? QStringLiteral(" tls") : QString(), text);
            });
            QObject::connect(&client, &NetworkManager::parsingError,
                             [this](int code) { events << QStringLiteral("parsing %1").arg(code); });
            QObject::connect(&client, &NetworkManager::xovaReceived, [this](const QString &name, const QByteArray &data) {
                events << QStringLiteral("file %1 %2").arg(name, QString::fromLatin1(data));
            });
            QObject::connect(&client, &NetworkManager::downloadFinished,
                             [this](int tag) { events << QStringLiteral("done %1").arg(tag); });
        }
        // Runs the event loop until enough signals came or 5 s have passed. It returns as soon as
        // the count is reached, so a surplus signal shows up only if the case waits a little
        // longer or compares the list later.
        bool waitFor(int count) { return QTest::qWaitFor([&] { return events.size() >= count; }, 5000); }
    };

    static LoopbackHttpServer::Answer answer(int status, const QByteArray &body)
    {
        return LoopbackHttpServer::answer(status, body);
    }
    // The proxy keys of the settings.
    static void storeProxy(int on, int type, const QString &host, int port)
    {
        // sync() writes the values out at once, so the client finds them when it opens the
        // settings for itself. The password is left out, since it belongs in the credential store.
        QSettings s = TemporarySettings::settings();
        s.setValue(NetworkManager::ProxyOnKey, on);
        s.setValue(NetworkManager::ProxyTypeKey, type);
        s.setValue(NetworkManager::ProxyHostKey, host);
        s.setValue(NetworkManager::ProxyPortKey, port);
        s.setValue(NetworkManager::ProxyUserKey, QStringLiteral("site"));
        s.sync();
    }

private slots:
    // A failure here keeps the remaining tests from running, so none of them works without its
    // temporary settings.
    void initTestCase() { QVERIFY(m_settings.isValid()); }
    // Runs before each row of a data-driven test as well, so proxy keys stored by one row do not
    // reach the next.
    void init() { TemporarySettings::clear(); }

    void queryIsPostedAsJson();
    void queryAnswers_data();
    void queryAnswers();
    void downloads_data();
    void downloads();
    void failuresKeepTheirCause_data();
    void failuresKeepTheirCause();
    void silentServerTimesOut();
    void tricklingServerMeetsTheTotalLimit_data();
    void tricklingServerMeetsTheTotalLimit();
    void oversizeReplyIsCutOff_data();
    void oversizeReplyIsCutOff();
    void proxySettings_data();
    void proxySettings();
    void requestsGoThroughTheProxy();
    void oldClearTextPasswordMovesToTheStore();
};

void TestNetworkManager::queryIsPostedAsJson()
{
    LoopbackHttpServer server;
    server.setAnswer("/api/firmwares", answer(200, "[{\"url\": \"a.xova\"}]"));
    NetworkManager client;
    Recorder r(client);
    QJsonObject body{{QStringLiteral("firmwares"),
                      QJsonArray{QJsonObject{{"type", "Quella-KALVO"}, {"hardware", "2.6"}, {"firmware", "1.3"}}}}};
    QVERIFY(client.post(server.url() + QStringLiteral("/api/firmwares"), QJsonDocument(body)));
    QVERIFY(r.waitFor(2));
    // The first line reports that an answer arrived, not silently for a query; the second gives
    // the number of elements in the list.
    QCOMPARE(r.events, (QStringList{"reply 0", "json 1"}));
    QCOMPARE(server.requestCount(), 1);
    const LoopbackHttpServer::Request request = server.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.target, QByteArray("/api/firmwares"));
    QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
    // Indented JSON, members in alphabetical order.
    QCOMPARE(request.body, QJsonDocument(body).toJson(QJsonDocument::Indented));
    // The object was built with "type" first, but QJsonObject sorts its keys. The comma after the
    // value shows that "firmware" is not the last member.
    QVERIFY(request.body.contains("\"firmware\": \"1.3\",\n"));
}

void TestNetworkManager::queryAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("a list") << QByteArray("[{}, {}]") << QStringList{"reply 0", "json 2"};
    // The codes tell the cases apart: 1 is valid JSON that is not a list, 2 a list without
    // elements, 3 text that is not JSON, which includes an empty body.
    QTest::newRow("an empty list") << QByteArray("[]") << QStringList{"reply 0", "parsing 2"};
    QTest::newRow("an object") << QByteArray("{}") << QStringList{"reply 0", "parsing 1"};
    QTest::newRow("garbage") << QByteArray("<html>oops") << QStringList{"reply 0", "parsing 3"};
    QTest::newRow("nothing") << QByteArray() << QStringList{"reply 0", "parsing 3"};
}

void TestNetworkManager::queryAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, events);
    LoopbackHttpServer server;
    server.setAnswer("/api/firmwares", answer(200, body));
    NetworkManager client;
    Recorder r(client);
    client.post(server.url() + QStringLiteral("/api/firmwares"), QJsonDocument(QJsonObject()));
    QVERIFY(r.waitFor(events.size()));
    // waitFor returns on the last expected signal, so this short wait gives an unexpected further
    // one the chance to appear in the list.
    QTest::qWait(20);
    QCOMPARE(r.events, events);
}

void TestNetworkManager::downloads_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QStringList>("events");
    // The name is the last part of the path with its letter case kept. The number given to get()
    // comes back in the closing "done" signal.
    QTest::newRow("a file") << QByteArray("/fw.xova") << QStringList{"reply 1", "file fw.xova DATA", "done 7"};
    QTest::newRow("any letter case") << QByteArray("/FW.XoVa") << QStringList{"reply 1", "file FW.XoVa DATA", "done 7"};
    QTest::newRow("in a folder") << QByteArray("/files/2026/fw.xova")
                                 << QStringList{"reply 1", "file fw.xova DATA", "done 7"};
    // Anything after ".xova" makes the reply a query answer.
    QTest::newRow("not a file") << QByteArray("/fw.xova.txt") << QStringList{"reply 0", "parsing 3", "done 7"};
}

void TestNetworkManager::downloads()
{
    QFETCH(QByteArray, target);
    QFETCH(QStringList, events);
    LoopbackHttpServer server;
    server.setAnswer(target, answer(200, "DATA"));
    NetworkManager client;
    Recorder r(client);
    QVERIFY(client.get(server.url() + QString::fromLatin1(target), 7));
    QVERIFY(r.waitFor(events.size()));
    QCOMPARE(r.events, events);
    QCOMPARE(server.requests().first().method, QByteArray("GET"));
    QCOMPARE(server.requests().first().target, target);
    QVERIFY(server.requests().first().body.isEmpty());
}

void TestNetworkManager::failuresKeepTheirCause_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("deadPort");
    QTest::addColumn<QString>("cause");
    QTest::newRow("404") << 404 << false << QStringLiteral("Not Found");
    QTest::newRow("500") << 500 << false << QStringLiteral("Internal Server Error");
    // The status is not used in this row: the address points to a port without a listener, so no
    // HTTP answer exists and the cause comes from the connection.
    QTest::newRow("nobody listens") << 0 << true << QStringLiteral("refused");
}

void TestNetworkManager::failuresKeepTheirCause()
{
    QFETCH(int, status);
    QFETCH(bool, deadPort);
    QFETCH(QString, cause);
    LoopbackHttpServer server;
    server.setDefaultAnswer(answer(status, "no"));
    const QString base = deadPort ? QStringLiteral("http://127.0.0.1:%1").arg(LoopbackHttpServer::deadPort()) : server.url();
    NetworkManager client;
    Recorder r(client);
    client.get(base + QStringLiteral("/fw.xova"), 3);
    // A failed download gives two signals, the error and then "done". No "reply" line comes before
    // them, and the caller can still match the failure to its request by the number.
    QVERIFY(r.waitFor(2));
    QCOMPARE(r.events.size(), 2);
    // Not a TLS failure, and the text says what went wrong.
    QVERIFY2(r.events.first().startsWith(QStringLiteral("error ")) && r.events.first().contains(cause),
             qPrintable(r.events.first()));
    QCOMPARE(r.events.last(), QStringLiteral("done 3"));
}

void TestNetworkManager::silentServerTimesOut()
{
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer silent;
    silent.silent = true;
    server.setAnswer("/api/firmwares", silent);
    ManualTimerSource clock;
    NetworkManager client;
    // The clock is set before the request, so that the request's time limit runs on it and not on
    // real time.
    client.setTimerSource(&clock);
    client.setTimeoutMs(4000);
    Recorder r(client);
    client.post(server.url() + QStringLiteral("/api/firmwares"), QJsonDocument(QJsonObject()));
    // The request travels in real time while the manual clock stands still. Waiting for it to
    // arrive makes sure the silence being timed is the server's.
    QTRY_COMPARE(server.requestCount(), 1);
    clock.advance(3999);
    // At 3999 ms the limit is one step away. The real wait lets a signal that came too early be
    // delivered before the list is checked.
    QTest::qWait(20);
    QVERIFY(r.events.isEmpty());
    clock.advance(1);
    QVERIFY(r.waitFor(1));
    QCOMPARE(r.events, QStringList{"error The server did not answer within 4 s"});
}

void TestNetworkManager::tricklingServerMeetsTheTotalLimit_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("limitS");
    // The limits in seconds match those set in the test: 60 for a query, which is also the
    // default, and 90 for a file in place of the default 300.
    QTest::newRow("the query") << QByteArray("/api/firmwares") << 60;
    QTest::newRow("a firmware file") << QByteArray("/slow.xova") << 90;
}

// A byte every 10 s keeps the 30 s silence limit from ever running out; the
// whole request still ends at its own limit.
void TestNetworkManager::tricklingServerMeetsTheTotalLimit()
{
    QFETCH(QByteArray, target);
    QFETCH(int, limitS);
    LoopbackHttpServer server;
    // The body is far longer than the handful of trickled bytes, so the answer cannot complete
    // before the limit ends it.
    LoopbackHttpServer::Answer slow = answer(200, QByteArray(100, 'x'));
    slow.trickled = true;
    server.setAnswer(target, slow);
    ManualTimerSource clock;
    NetworkManager client;
    client.setTimerSource(&clock);
    // The defaults are checked because the test relies on them: steps of 10 s stay well below the
    // 30 s of silence, so that limit cannot be the one that fires.
    QCOMPARE(client.timeoutMs(), 30000);
    QCOMPARE(client.queryLimitMs(), 60000);
    QCOMPARE(client.fileLimitMs(), 300000);
    // A shorter file limit: fewer bytes to trickle.
    client.setTotalLimitsMs(60000, 90000);
    Recorder r(client);
    const QString url = server.url() + QString::fromLatin1(target);
    if (target.endsWith(".xova"))
        client.get(url, 7);
    else
        client.post(url, QJsonDocument(QJsonObject()));
    QTRY_COMPARE(server.requestCount(), 1);
    const int step = 10000;
    // Stops one step short of the limit. For 60 s it runs five rounds and ends at 50 s, for 90 s
    // eight rounds and 80 s; the advance after the loop then lands exactly on the limit.
    for (int elapsed = 0; elapsed + step < limitS * 1000; elapsed += step) {
        server.trickle();
        // The reply reports progress at most every 100 ms.
        QTest::qWait(120);
        clock.advance(step);
        QVERIFY2(r.events.isEmpty(), qPrintable(r.events.join('|')));
    }
    // No byte is sent before this last step, yet only 10 s have passed since the previous one. The
    // error text therefore has to name the total limit and not the silence.
    clock.advance(step);
    QVERIFY(r.waitFor(1));
    QCOMPARE(r.events.first(), QStringLiteral("error The server did not complete its answer within %1 s").arg(limitS));
}

void TestNetworkManager::oversizeReplyIsCutOff_data()
{
    QTest::addColumn<qint64>("announced");
    // Both values are markers and not lengths: -1 has the server announce the size, -2 has it
    // leave the size out. The client must cut off the reply in either case, so it cannot rely on
    // the announced size alone.
    QTest::newRow("size announced") << qint64(-1);
    QTest::newRow("size not announced") << qint64(-2);
}

void TestNetworkManager::oversizeReplyIsCutOff()
{
    QFETCH(qint64, announced);
    LoopbackHttpServer server;
    LoopbackHttpServer::Answer big = answer(200, QByteArray(50000, 'x'));
    big.announcedLength = announced;
    server.setAnswer("/big.xova", big);
    NetworkManager client;
    client.setMaxReplyBytes(1000, 1000);
    Recorder r(client);
    client.get(server.url() + QStringLiteral("/big.xova"), 1);
    QVERIFY(r.waitFor(2));
    // The 50000 byte body gives one error and no "file" line, so a partial file is not handed on.
    // The closing "done" still comes.
    QCOMPARE(r.events, (QStringList{"error The reply is larger than 1000 bytes", "done 1"}));
}

void TestNetworkManager::proxySettings_data()
{
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("appliedType");
    // The type numbers are those of QNetworkProxy::ProxyType, so 3 is an HTTP proxy and 2 is no
    // proxy. With the switch off, setupProxy returns false and the type is ignored.
    QTest::newRow("off, whatever else is set") << 0 << 3 << false << int(QNetworkProxy::DefaultProxy);
    QTest::newRow("on, HTTP") << 1 << 3 << true << int(QNetworkProxy::HttpProxy);
    QTest::newRow("on, no proxy") << 1 << 2 << true << int(QNetworkProxy::NoProxy);
    // A number that is no known type falls back to the default proxy. The result is still true,
    // because it follows the switch and not the type.
    QTest::newRow("on, unknown type") << 1 << 99 << true << int(QNetworkProxy::DefaultProxy);
}

void TestNetworkManager::proxySettings()
{
    QFETCH(int, on);
    QFETCH(int, type);
    QFETCH(bool, result);
    QFETCH(int, appliedType);
    // 65536 + 3128 is 68664; its low 16 bits are 3128, the port expected below.
    storeProxy(on, type, QStringLiteral("proxy.example"), 65536 + 3128); // the port is cut to 16 bits
    MemoryCredentialStore store;
    store.setEntry(NetworkManager::ProxyPasswordKey, QStringLiteral("s3cret"));
    NetworkManager client;
    client.setCredentialStore(&store);
    QCOMPARE(client.setupProxy(), result);
    const QNetworkProxy proxy = client.accessManager()->proxy();
    QCOMPARE(int(proxy.type()), appliedType);
    // The port, user and password are applied for each type while the switch is on, even for "no
    // proxy" and the unknown type.
    if (on) {
        QCOMPARE(proxy.port(), quint16(3128));
        QCOMPARE(proxy.user(), QStringLiteral("site"));
        QCOMPARE(proxy.password(), QStringLiteral("s3cret"));
    }
}

void TestNetworkManager::requestsGoThroughTheProxy()
{
    LoopbackHttpServer server; // never reached directly
    LoopbackHttpServer proxy;
    proxy.requireProxyAuthorization("site", "s3cret");
    // A plain HTTP request through a proxy names the full address in its request line. The answer
    // is therefore stored under that address and not under the path alone.
    const QByteArray absolute = server.url().toLatin1() + "/fw.xova";
    proxy.setAnswer(absolute, answer(200, "VIA PROXY"));
    storeProxy(1, int(QNetworkProxy::HttpProxy), QStringLiteral("127.0.0.1"), proxy.port());
    MemoryCredentialStore store;
    store.setEntry(NetworkManager::ProxyPasswordKey, QStringLiteral("s3cret"));
    NetworkManager client;
    client.setCredentialStore(&store);
    QVERIFY(client.setupProxy());
    Recorder r(client);
    client.get(server.url() + QStringLiteral("/fw.xova"), 0);
    QVERIFY(r.waitFor(3));
    QCOMPARE(r.events, (QStringList{"reply 1", "file fw.xova VIA PROXY", "done 0"}));
    // The file arrived although the server it is addressed to saw no request, so the client did
    // not go around the proxy.
    QCOMPARE(server.requestCount(), 0);
    // The count is left open because a client may first ask without credentials, be told to
    // authenticate and ask again. The last request is the one that has to carry them.
    QVERIFY(proxy.requestCount() >= 1);
    QCOMPARE(proxy.requests().last().target, absolute);
    QCOMPARE(proxy.requests().last().headers.value("proxy-authorization"), "Basic " + QByteArray("site:s3cret").toBase64());
}

void TestNetworkManager::oldClearTextPasswordMovesToTheStore()
{
    QSettings s = TemporarySettings::settings();
    s.setValue(NetworkManager::ProxyPasswordSettingsKey, QStringLiteral("left-behind"));
    s.sync();
    MemoryCredentialStore store;
    // Reading the password is what moves it: the call returns the old value, puts it into the
    // store and removes the key from the settings.
    QCOMPARE(NetworkManager::proxyPassword(&store), QStringLiteral("left-behind"));
    QCOMPARE(store.entries().value(NetworkManager::ProxyPasswordKey), QStringLiteral("left-behind"));
    QVERIFY(!TemporarySettings::settings().contains(NetworkManager::ProxyPasswordSettingsKey));
    // A removed key could still leave its value in a file on disk, so the contents of the settings
    // files are searched too.
    QVERIFY(!m_settings.allFiles().contains(QStringLiteral("left-behind")));
    // An empty password leaves nothing behind in the store.
    QVERIFY(NetworkManager::storeProxyPassword(&store, QString()).ok());
    QVERIFY(!store.entries().contains(NetworkManager::ProxyPasswordKey));
}

MORVANE_TEST_MAIN(TestNetworkManager)
#include "tst_networkmanager.moc"
