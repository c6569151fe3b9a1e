/*
 * Tests the common part of the credential stores through the store in memory: the blocking read(),
 * write() and remove(), and the callback forms readSecret() and writeSecret(). The blocking calls
 * wait in a nested event loop up to a limit, so a test can queue a timer that acts during the
 * wait, and a manual clock makes the limit pass without real time. A store that is absent or does
 * not answer in time is given up for good, with one signal and one notice, while a refusal leaves
 * it in use. The last test tries the desktop's real store where there is no session.
 */
#include "keychaincredentialstore.h"
#include "manualtimersource.h"
#include "memorycredentialstore.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Status = CredentialStore::Status;

// The store's answers, its bounded synchronous wait and what happens when no
// store answers.
class TestCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    // The answer mode is carried as an int and cast back in roundTrip(); both rows must give the
    // same results, whether the answer comes before the call returns or later.
    void roundTrip_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addRow("answered at once") << int(MemoryCredentialStore::Answer::Immediately);
        QTest::addRow("answered from the event loop") << int(MemoryCredentialStore::Answer::Queued);
    }
    void roundTrip()
    {
        QFETCH(int, answer);
        MemoryCredentialStore store;
        store.setAnswer(MemoryCredentialStore::Answer(answer));

        // A missing key is an ordinary answer, not a failure: after several of them available() is
        // still true at the end.
        QCOMPARE(store.read(QStringLiteral("k")).status, Status::NotFound);
        QCOMPARE(store.write(QStringLiteral("k"), QStringLiteral("one")).status, Status::Ok);
        QCOMPARE(store.write(QStringLiteral("k2"), QStringLiteral("two")).status, Status::Ok);
        const CredentialStore::Result read = store.read(QStringLiteral("k"));
        QCOMPARE(read.status, Status::Ok);
        QCOMPARE(read.secret, QStringLiteral("one"));
        QCOMPARE(store.remove(QStringLiteral("k")).status, Status::Ok);
        QCOMPARE(store.remove(QStringLiteral("k")).status, Status::NotFound);
        QCOMPARE(store.read(QStringLiteral("k")).status, Status::NotFound);
        // Removing "k" leaves its neighbour "k2" alone.
        QCOMPARE(store.read(QStringLiteral("k2")).secret, QStringLiteral("two"));
        QVERIFY(store.available());
        QVERIFY(!store.takeUnavailableNotice());
    }

    void asynchronousCallbackRunsOnceFromTheEventLoop()
    {
        MemoryCredentialStore store;
        store.setAnswer(MemoryCredentialStore::Answer::Queued);
        store.setEntry(QStringLiteral("k"), QStringLiteral("v"));
        QList<CredentialStore::Result> answers;
        store.readSecret(QStringLiteral("k"), [&](const CredentialStore::Result &r) { answers << r; });
        // Still empty: the call has returned before the queued answer is delivered.
        QVERIFY(answers.isEmpty());
        QTRY_COMPARE(answers.size(), 1);
        // One more round of events, so that a second call of the callback would show up in the
        // count.
        QCoreApplication::processEvents();
        QCOMPARE(answers.size(), 1);
        QCOMPARE(answers.first().secret, QStringLiteral("v"));
    }

    // A store that answers just before the limit is used; one that does not
    // answer within it counts as absent.
    void waitIsBounded_data()
    {
        QTest::addColumn<int>("answerAfterMs");
        QTest::addColumn<Status>("expected");
        // With a limit of 3000 ms, an answer at 2999 is used, while at 3000 the limit wins.
        QTest::addRow("answer 1 ms before the limit") << 2999 << Status::Ok;
        QTest::addRow("no answer at the limit") << 3000 << Status::TimedOut;
    }
    void waitIsBounded()
    {
        QFETCH(int, answerAfterMs);
        QFETCH(Status, expected);
        ManualTimerSource clock;
        MemoryCredentialStore store;
        // The store measures its limit on the manual clock, so the rows do not depend on how fast
        // the machine is.
        store.setTimerSource(&clock);
        store.setWaitLimitMs(3000);
        store.setAnswer(MemoryCredentialStore::Answer::Held);
        QSignalSpy unavailable(&store, &CredentialStore::unavailable);

        // Runs inside the nested wait.
        QTimer::singleShot(0, &store, [&] {
            // The clock moves before the answer is released. At 3000 the limit is therefore
            // reached while the operation is still held, and the release comes too late.
            clock.advance(answerAfterMs);
            store.releaseHeld();
        });
        const CredentialStore::Result result = store.write(QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(result.status, expected);
        // A timeout has the same effects as a missing store: no longer available, one signal, one
        // notice to take.
        QCOMPARE(store.available(), expected == Status::Ok);
        QCOMPARE(unavailable.count(), expected == Status::Ok ? 0 : 1);
        QCOMPARE(store.takeUnavailableNotice(), expected != Status::Ok);
        QCOMPARE(clock.activeCount(), 0); // the limit's timer is gone
    }

    void lateAnswerAfterTimeoutIsIgnored()
    {
        ManualTimerSource clock;
        MemoryCredentialStore store;
        store.setTimerSource(&clock);
        store.setAnswer(MemoryCredentialStore::Answer::Held);
        // Only the clock moves here. The operation stays held, so the wait can end only by its
        // limit.
        QTimer::singleShot(0, &store, [&] { clock.advance(store.waitLimitMs()); });
        QCOMPARE(store.read(QStringLiteral("k")).status, Status::TimedOut);
        QCOMPARE(store.heldCount(), 1);
        store.releaseHeld(); // the wait has returned: nothing may touch it now
        // The late answer does not bring the store back into use.
        QVERIFY(!store.available());
    }

    // No store: told once, nothing kept, no further attempts.
    void unavailableStoreIsToldOnce()
    {
        MemoryCredentialStore store;
        store.failWith(Status::Unavailable, QStringLiteral("no back end"));
        QSignalSpy unavailable(&store, &CredentialStore::unavailable);

        // The first operation reaches the store, and only through it is the absence found out;
        // hence the started count of 1, which must not grow below.
        QCOMPARE(store.write(QStringLiteral("k"), QStringLiteral("v")).status, Status::Unavailable);
        QVERIFY(!store.available());
        QCOMPARE(store.startedCount(), 1);
        QCOMPARE(unavailable.count(), 1);
        QVERIFY(unavailable.first().first().toString().contains(QStringLiteral("no back end")));

        store.failWith(Status::Ok); // even a store that recovers is not asked again
        QCOMPARE(store.read(QStringLiteral("k")).status, Status::Unavailable);
        QCOMPARE(store.remove(QStringLiteral("k")).status, Status::Unavailable);
        int asyncAnswers = 0;
        // With the store given up, the callback runs before writeSecret() returns, as the count is
        // checked without running the event loop. A failed QCOMPARE leaves only the lambda and
        // skips the increment, so the check after it fails too.
        store.writeSecret(QStringLiteral("k"), QStringLiteral("v"), [&](const CredentialStore::Result &r) {
            QCOMPARE(r.status, Status::Unavailable);
            ++asyncAnswers;
        });
        QCOMPARE(asyncAnswers, 1);
        QCOMPARE(store.startedCount(), 1);
        QVERIFY(store.entries().isEmpty());
        QCOMPARE(unavailable.count(), 1);
        // Taking the notice clears it, so the second call returns false.
        QVERIFY(store.takeUnavailableNotice());
        QVERIFY(!store.takeUnavailableNotice());
    }

    // Failed concerns one operation only. The store's error text is passed on, no notice is
    // raised, and the next write reaches the store again.
    void refusedOperationKeepsTheStore()
    {
        MemoryCredentialStore store;
        store.failWith(Status::Failed, QStringLiteral("access denied"));
        const CredentialStore::Result refused = store.write(QStringLiteral("k"), QStringLiteral("v"));
        QCOMPARE(refused.status, Status::Failed);
        QCOMPARE(refused.error, QStringLiteral("access denied"));
        QVERIFY(store.available());
        QVERIFY(!store.takeUnavailableNotice());
        store.failWith(Status::Ok);
        QVERIFY(store.write(QStringLiteral("k"), QStringLiteral("v")).ok());
    }

    // Without a desktop session there is no Secret Service or KWallet: the
    // real store must say so promptly instead of keeping anything elsewhere.
    void desktopStoreWithoutSessionIsUnavailable()
    {
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") || !qEnvironmentVariableIsEmpty("DISPLAY")
            || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            QSKIP("runs only without a desktop session, so that it never touches a user's keyring");
        // A service name of its own keeps the test's entries apart from the program's.
        KeychainCredentialStore store(nullptr, QStringLiteral("MorvaneTest"));
        QCOMPARE(store.service(), QStringLiteral("MorvaneTest"));
        QCOMPARE(KeychainCredentialStore::ServiceName, QStringLiteral("Morvane"));
        QSignalSpy unavailable(&store, &CredentialStore::unavailable);
        const CredentialStore::Result written = store.write(QStringLiteral("k"), QStringLiteral("v"));
        // Either status will do: the back end may report its absence itself, or stay silent until
        // the wait limit has passed.
        QVERIFY2(written.status == Status::Unavailable || written.status == Status::TimedOut,
                 qPrintable(written.error));
        QVERIFY(!store.available());
        // Unavailable even if the write timed out, because the store has been given up by then.
        QCOMPARE(store.read(QStringLiteral("k")).status, Status::Unavailable);
        QCOMPARE(unavailable.count(), 1);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
