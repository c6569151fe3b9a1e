/*
 * Drives Loader through settings reads with a clock moved by hand and a Protocol whose outgoing
 * messages are only collected. init() builds the timers, the protocol and the retry question anew
 * for each test. A loader comes from loadSettings(), starts once the clock passes kDelay, receives
 * panel messages through deliver() and is observed through LoaderLog. The current loader and the
 * retry question belong to the Loader class and not to a test object, so cleanup() clears both.
 * Ending a loader and deleting it are separate steps, the second waiting for runDeferredDeletes().
 */
#include "loader.h"
#include "logger.h"
#include "manualtimersource.h"
#include "protocol.h"
#include "scriptedpanel.h"
#include "testmain.h"

#include <QTest>

#include <functional>

namespace {

// Counted in the same unit as Loader::kTimeoutMs, as both are handed to advance().
constexpr int kDelay = 100;

QByteArray progressMessage(int progress, int endValue)
{
    // Both values travel as 16-bit numbers, so callers must stay within 0 to 65535.
    return ScriptedPanel::progressMessage(quint16(progress), quint16(endValue)).bytes();
}

QByteArray completionMessage()
{
    return ScriptedPanel::completionMessage().bytes();
}

// Every signal of one loader, in order.
class LoaderLog : public QObject
{
public:
    explicit LoaderLog(Loader *loader) : loader(loader)
    {
        // Passing this as the context ends the connections together with the log, so a loader that
        // outlives a log on a test's stack does not call into it.
        connect(loader, &Loader::started, this, [this] { events << QStringLiteral("started"); });
        connect(loader, &Loader::progress, this,
                [this](unsigned int p) { events << QStringLiteral("progress %1").arg(p); });
        connect(loader, &Loader::finished, this, [this] { events << QStringLiteral("finished"); });
        connect(loader, &Loader::failed, this, [this] { events << QStringLiteral("failed"); });
        connect(loader, &Loader::abandoned, this, [this] { events << QStringLiteral("abandoned"); });
    }
    int count(const QString &event) const { return events.count(event); }

    // Becomes null when the loader is destroyed, which is how the tests tell a loader that has
    // merely ended from one that has been deleted.
    QPointer<Loader> loader;
    QStringList events;
};

} // namespace

class TestLoader : public QObject
{
    Q_OBJECT

    ManualTimerSource *m_timers = nullptr;
    // Its send callback, set in init(), appends to m_sent, which therefore holds each outgoing
    // message in order.
    std::unique_ptr<Protocol> m_protocol;
    QList<QByteArray> m_sent;
    QStringList m_log;

    // The retry question: its texts, and the queued answers (true: Retry).
    QList<QPair<QString, QString>> m_asked;
    // Used up from the front, one for each question; when it is empty the question answers false,
    // that is Cancel.
    QList<bool> m_answers;
    // Runs inside the question, before its answer is returned; empty unless a test sets it.
    std::function<void()> m_whileAsking;

    // Counts messages equal to the three bytes 23 00 00; a longer message that merely starts with
    // them is not counted.
    int readAllRequests() const { return m_sent.count(QByteArray::fromHex("230000")); }
    void deliver(const QByteArray &message) { m_protocol->onMessageReceived(message); }
    // Test bodies run no event loop of their own, so an object given to deleteLater() stays alive
    // until this is called. That makes the time between ending and deletion testable.
    static void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A loader made current and past its start delay.
    Loader *reading(std::unique_ptr<LoaderLog> &log)
    {
        Loader *loader = Loader::loadSettings(kDelay, m_protocol.get(), m_timers);
        // The log must be attached before the clock moves, because "started" is emitted as soon as
        // the delay has passed.
        log = std::make_unique<LoaderLog>(loader);
        m_timers->advance(kDelay);
        return loader;
    }

private slots:
    void initTestCase()
    {
        // The new Logger is not kept here: the connect below relies on its having registered
        // itself as logg.
        if (!logg)
            new Logger;
        connect(logg, &Logger::message, this,
                [this](const QString &, logLevel_t, const QString &text) { m_log.append(text); });
    }
    void init()
    {
        m_timers = new ManualTimerSource;
        m_sent.clear();
        m_log.clear();
        m_asked.clear();
        m_answers.clear();
        m_whileAsking = nullptr;
        m_protocol = std::make_unique<Protocol>([this](const QByteArray &m) { m_sent.append(m); });
        Loader::setRetryQuestion([this](const QString &text, const QString &informative) {
            m_asked.append({text, informative});
            if (m_whileAsking)
                m_whileAsking();
            // Read after m_whileAsking has run, so the answer is given only once the events of
            // that callback are over.
            return m_answers.isEmpty() ? false : m_answers.takeFirst();
        });
    }
    void cleanup()
    {
        // A test may leave a loader running. It is deleted while its protocol and timer source
        // still exist, and the timer source goes last.
        if (Loader::current())
            delete Loader::current();
        runDeferredDeletes();
        QVERIFY(!Loader::current());
        // The question set in init() captures this test object, so it must not stay behind in
        // Loader.
        Loader::setRetryQuestion(nullptr);
        m_protocol.reset();
        delete m_timers;
        m_timers = nullptr;
    }

    void startsAfterItsDelay()
    {
        Loader *loader = Loader::loadSettings(kDelay, m_protocol.get(), m_timers);
        LoaderLog log(loader);
        QCOMPARE(Loader::current(), loader);
        QVERIFY(!loader->parent());
        QVERIFY(m_log.contains(QStringLiteral("Created")));

        // One unit short of the delay nothing may have happened; the next single unit must start
        // the read and send exactly one request.
        m_timers->advance(kDelay - 1);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(readAllRequests(), 0);

        m_timers->advance(1);
        QCOMPARE(log.events, QStringList{QStringLiteral("started")});
        QCOMPARE(m_sent, QList<QByteArray>{QByteArray::fromHex("230000")});
        QVERIFY(m_log.contains(QStringLiteral("Starting loading settings")));
        QCOMPARE(Loader::current(), loader);
    }

    void progressPercent_data()
    {
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("endValue");
        QTest::addColumn<unsigned int>("percent");
        // Percentages are cut off, not rounded: 2 of 3 is 66.7 and gives 66, and 199 of 200 is
        // 99.5 and gives 99.
        QTest::newRow("1 of 3") << 1 << 3 << 33u;
        QTest::newRow("2 of 3") << 2 << 3 << 66u;
        QTest::newRow("3 of 3") << 3 << 3 << 100u;
        // An end value of 0 must give 0 percent whatever the progress, instead of a division by
        // zero.
        QTest::newRow("0 of 0") << 0 << 0 << 0u;
        QTest::newRow("5 of 0") << 5 << 0 << 0u;
        QTest::newRow("0 of 10") << 0 << 10 << 0u;
        QTest::newRow("1 of 200") << 1 << 200 << 0u;
        QTest::newRow("199 of 200") << 199 << 200 << 99u;
        QTest::newRow("7 of 10") << 7 << 10 << 70u;
        // The largest 16-bit values: 65535 * 100 is 6553500, so the multiplication needs more than
        // 16 bits.
        QTest::newRow("65535 of 65535") << 65535 << 65535 << 100u;
        QTest::newRow("1 of 65535") << 1 << 65535 << 0u;
    }
    void progressPercent()
    {
        QFETCH(int, progress);
        QFETCH(int, endValue);
        QFETCH(unsigned int, percent);
        std::unique_ptr<LoaderLog> log;
        reading(log);
        deliver(progressMessage(progress, endValue));
        QCOMPARE(log->events, (QStringList{QStringLiteral("started"), QStringLiteral("progress %1").arg(percent)}));
    }

    void completionFinishesAndEnds()
    {
        std::unique_ptr<LoaderLog> log;
        reading(log);
        deliver(progressMessage(1, 2));
        deliver(completionMessage());
        // Completion itself reports 100 percent before "finished", so a listener sees full
        // progress although the last progress message said 1 of 2.
        QCOMPARE(log->events, (QStringList{QStringLiteral("started"), QStringLiteral("progress 50"),
                                           QStringLiteral("progress 100"), QStringLiteral("finished")}));
        // The loader stops being current at once, while the object lives on until the deferred
        // delete further down.
        QVERIFY(!Loader::current());

        // Later messages and the time-out reach no loader, even before it is
        // deleted.
        deliver(progressMessage(2, 2));
        deliver(completionMessage());
        m_timers->advance(Loader::kTimeoutMs);
        // Still the four events from before: neither the late messages nor the time-out added one.
        QCOMPARE(log->events.size(), 4);
        QVERIFY(m_asked.isEmpty());
        QCOMPARE(m_timers->activeCount(), 0);

        QVERIFY(log->loader);
        runDeferredDeletes();
        QVERIFY(!log->loader);
        QVERIFY(m_log.contains(QStringLiteral("Deleted")));
        QCOMPARE(readAllRequests(), 1);
    }

    // The whole read must end within the limit of its start: progress does
    // not extend it.
    void timeOutCountsFromTheStart()
    {
        std::unique_ptr<LoaderLog> log;
        reading(log);
        // The steps add up to the limit exactly: kTimeoutMs - 1000, then 999, then 1. Had the
        // progress message restarted the time-out, the question would not appear at the last step.
        m_timers->advance(Loader::kTimeoutMs - 1000);
        deliver(progressMessage(1, 3));
        m_timers->advance(999);
        QVERIFY(m_asked.isEmpty());
        m_timers->advance(1);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().first, QStringLiteral("Failed to load configuration"));
        QCOMPARE(m_asked.first().second, QStringLiteral("Do you want to retry?"));
    }

    void retryReadsAgainAndAsksOncePerTimeOut()
    {
        m_answers = {true, false};
        std::unique_ptr<LoaderLog> log;
        Loader *loader = reading(log);

        // Everything checked next happens within this one advance(): the time-out emits "failed",
        // the question takes the answer true, and the same loader starts again without waiting for
        // another start delay.
        m_timers->advance(Loader::kTimeoutMs);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(log->events, (QStringList{QStringLiteral("started"), QStringLiteral("failed"),
                                           QStringLiteral("started")}));
        QCOMPARE(readAllRequests(), 2);
        QCOMPARE(Loader::current(), loader);

        // A new full time-out for the new attempt, and one question for it.
        m_timers->advance(Loader::kTimeoutMs - 1);
        QCOMPARE(m_asked.size(), 1);
        m_timers->advance(1);
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(readAllRequests(), 2);

        // Cancel: the load is reported as failed for good and the loader ends.
        QCOMPARE(log->events.mid(3), (QStringList{QStringLiteral("failed"), QStringLiteral("abandoned")}));
        QCOMPARE(log->count(QStringLiteral("finished")), 0);
        QVERIFY(!Loader::current());
        // Ten more time-outs without a further question or request show that no timer of the
        // abandoned loader is left running.
        m_timers->advance(10 * Loader::kTimeoutMs);
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(readAllRequests(), 2);
        deliver(completionMessage());
        QCOMPARE(log->count(QStringLiteral("finished")), 0);
        runDeferredDeletes();
        QVERIFY(!log->loader);
    }

    void withoutAQuestionTheLoadFails()
    {
        // Having no question counts as Cancel: "failed" is followed directly by "abandoned", and
        // no second request is sent.
        Loader::setRetryQuestion(nullptr);
        std::unique_ptr<LoaderLog> log;
        reading(log);
        m_timers->advance(Loader::kTimeoutMs);
        QCOMPARE(log->events, (QStringList{QStringLiteral("started"), QStringLiteral("failed"),
                                           QStringLiteral("abandoned")}));
        QVERIFY(!Loader::current());
        QCOMPARE(readAllRequests(), 1);
    }

    // What happens while the question is open decides over its answer.
    void eventsWhileAsking_data()
    {
        QTest::addColumn<int>("event"); // 0 completion, 1 disconnect, 2 newer loader
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("after"); // events of the first loader after "failed"
        QTest::addColumn<int>("requests");      // read-all requests in the end
        QTest::addColumn<bool>("newerIsCurrent");

        const QStringList finished{QStringLiteral("progress 100"), QStringLiteral("finished")};
        // A completion that arrives during the question wins over either answer: the load finishes
        // although "failed" was already reported, and Retry sends no second request.
        QTest::newRow("completion, then Retry") << 0 << true << finished << 1 << false;
        QTest::newRow("completion, then Cancel") << 0 << false << finished << 1 << false;
        QTest::newRow("disconnect, then Retry") << 1 << true << QStringList{} << 1 << false;
        QTest::newRow("disconnect, then Cancel") << 1 << false << QStringList{} << 1 << false;
        // Two requests in the end: one from the first loader before its time-out and one from the
        // newer loader after its own delay. The answer Retry adds none.
        QTest::newRow("newer loader, then Retry") << 2 << true << QStringList{} << 2 << true;
        QTest::newRow("newer loader, then Cancel") << 2 << false << QStringList{} << 2 << true;
    }
    void eventsWhileAsking()
    {
        QFETCH(int, event);
        QFETCH(bool, answer);
        QFETCH(QStringList, after);
        QFETCH(int, requests);
        QFETCH(bool, newerIsCurrent);

        std::unique_ptr<LoaderLog> log;
        Loader *loader = reading(log);
        Loader *newer = nullptr;
        m_answers = {answer};
        // Captures the locals by reference, which holds because the question is asked during the
        // advance() below, while this function is still running.
        m_whileAsking = [&] {
            if (event == 0) {
                deliver(completionMessage());
            } else if (event == 1) {
                loader->onBreakLoader();
            } else {
                newer = Loader::loadSettings(kDelay, m_protocol.get(), m_timers);
            }
            runDeferredDeletes(); // as the question's own event loop may do
        };
        m_timers->advance(Loader::kTimeoutMs);
        QCOMPARE(m_asked.size(), 1);
        // The question returns into code of a loader that no longer exists, so Loader has to
        // notice this before it acts on the answer or emits anything.
        QVERIFY(!log->loader); // deleted while asking; nothing touched it after
        QCOMPARE(log->events.mid(0, 2), (QStringList{QStringLiteral("started"), QStringLiteral("failed")}));
        QCOMPARE(log->events.mid(2), after);
        // Takes a newer loader past its start delay so that its request is counted; in the other
        // rows no loader is left to react.
        m_timers->advance(kDelay);
        QCOMPARE(readAllRequests(), requests);
        QCOMPARE(Loader::current(), newerIsCurrent ? newer : nullptr);
    }

    // A newer loader ends the one before it, whatever that one was doing.
    void newerLoaderReplacesTheCurrent_data()
    {
        QTest::addColumn<int>("firstAdvance"); // how far the first one got
        QTest::newRow("first still waiting") << 0;
        QTest::newRow("first reading") << kDelay;
    }
    void newerLoaderReplacesTheCurrent()
    {
        QFETCH(int, firstAdvance);
        Loader *first = Loader::loadSettings(kDelay, m_protocol.get(), m_timers);
        LoaderLog firstLog(first);
        m_timers->advance(firstAdvance);
        // 0 if the first loader is still waiting, 1 if it is reading. A started loader has sent
        // one request, so the same number serves below as its expected count of "started".
        const int firstRequests = readAllRequests();

        Loader *second = Loader::loadSettings(kDelay, m_protocol.get(), m_timers);
        LoaderLog secondLog(second);
        QVERIFY(second != first);
        QCOMPARE(Loader::current(), second);

        // The first loader is gone for every purpose before it is deleted.
        m_timers->advance(kDelay);
        QCOMPARE(readAllRequests(), firstRequests + 1);
        QCOMPARE(firstLog.count(QStringLiteral("started")), firstRequests);
        QCOMPARE(secondLog.events, QStringList{QStringLiteral("started")});
        deliver(progressMessage(1, 1));
        deliver(completionMessage());
        // Messages sent to the protocol now reach the second loader only; the first gains no event
        // even though its object still exists.
        QCOMPARE(firstLog.events.size(), firstRequests);
        QCOMPARE(secondLog.count(QStringLiteral("finished")), 1);
        m_timers->advance(Loader::kTimeoutMs);
        QVERIFY(m_asked.isEmpty());

        runDeferredDeletes();
        QVERIFY(!firstLog.loader);
        QVERIFY(!secondLog.loader);
    }

    // onBreakLoader() must end a loader both in its start delay and in the middle of a read,
    // without "failed", "abandoned" or a retry question.
    void disconnectEndsTheLoader_data()
    {
        QTest::addColumn<int>("advanceBefore");
        QTest::newRow("waiting") << 0;
        QTest::newRow("reading") << kDelay;
    }
    void disconnectEndsTheLoader()
    {
        QFETCH(int, advanceBefore);
        Loader *loader = Loader::loadSettings(kDelay, m_protocol.get(), m_timers);
        LoaderLog log(loader);
        m_timers->advance(advanceBefore);
        const QStringList before = log.events;
        const int requestsBefore = readAllRequests();

        loader->onBreakLoader();
        QVERIFY(!Loader::current());
        // In the waiting row this covers the start delay, in the reading row the time-out; either
        // one left active would fire in the advance() below.
        QCOMPARE(m_timers->activeCount(), 0);
        m_timers->advance(10 * Loader::kTimeoutMs);
        deliver(progressMessage(1, 2));
        QCOMPARE(log.events, before);
        QCOMPARE(readAllRequests(), requestsBefore);
        QVERIFY(m_asked.isEmpty());
        runDeferredDeletes();
        QVERIFY(!log.loader);
    }

    // Without a protocol, or with one already destroyed, the loader still
    // runs its attempts and sends nothing.
    void withoutProtocol_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("none given") << false;
        QTest::newRow("destroyed before the start") << true;
    }
    void withoutProtocol()
    {
        QFETCH(bool, destroyed);
        // In the second row the loader receives a live protocol that is destroyed during the start
        // delay, so it has to find out at the start that the pointer has gone. "started" is still
        // expected.
        Loader *loader = Loader::loadSettings(kDelay, destroyed ? m_protocol.get() : nullptr, m_timers);
        LoaderLog log(loader);
        if (destroyed)
            m_protocol.reset();
        m_timers->advance(kDelay);
        QCOMPARE(log.events, QStringList{QStringLiteral("started")});
        QVERIFY(m_sent.isEmpty());
    }
};

MORVANE_TEST_GUILESS_MAIN(TestLoader)
#include "tst_loader.moc"
