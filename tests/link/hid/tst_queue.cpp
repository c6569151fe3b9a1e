/*
 * Checks that threadsafequeue gives elements back in the order they came, that try_pop() returns
 * at once, and that wait_and_pop() blocks until push() brings an element or break_waiting() ends
 * the wait. A break made while nobody waits is remembered, and one wait_and_pop() uses it up.
 */
#include "testmain.h"
#include "threadsafequeue.h"

#include <QByteArray>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

class TestQueue : public QObject
{
    Q_OBJECT
private slots:
    void firstInFirstOut()
    {
        threadsafequeue<QByteArray> q;
        QVERIFY(q.empty());
        QByteArray out("untouched");
        // A failed pop must leave the caller's variable as it was.
        QVERIFY(!q.try_pop(out));
        QCOMPARE(out, QByteArray("untouched"));

        q.push("a");
        q.push("b");
        QVERIFY(!q.empty());
        QVERIFY(q.try_pop(out));
        QCOMPARE(out, QByteArray("a"));
        QVERIFY(q.wait_and_pop(out));
        QCOMPARE(out, QByteArray("b"));
        QVERIFY(q.empty());
    }

    void breakOnEmptyQueueReturnsWithoutElementAndClearsTheBreak()
    {
        threadsafequeue<QByteArray> q;
        q.break_waiting();
        QByteArray out("untouched");
        QVERIFY(!q.wait_and_pop(out));
        QCOMPARE(out, QByteArray("untouched"));

        // The break was used up: the next wait blocks until an element comes.
        std::atomic<bool> pushed{false};
        // The flag is set before the push. If a leftover break ended the wait early, it would
        // still be false.
        std::thread producer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pushed = true;
            q.push("late");
        });
        QVERIFY(q.wait_and_pop(out));
        QVERIFY(pushed);
        QCOMPARE(out, QByteArray("late"));
        producer.join();
    }

    // A queued element goes before a break: the call returns true with x, and the break is spent
    // along with it.
    void breakWithElementQueuedTakesItAndClearsTheBreak()
    {
        threadsafequeue<QByteArray> q;
        q.push("x");
        q.break_waiting();
        QByteArray out;
        QVERIFY(q.wait_and_pop(out));
        QCOMPARE(out, QByteArray("x"));
        q.push("y");
        QVERIFY(q.wait_and_pop(out)); // no stale break: takes y
        QCOMPARE(out, QByteArray("y"));
    }

    void blockedWaiterWokenByPushOrBreak()
    {
        threadsafequeue<QByteArray> q;
        QByteArray got;
        bool taken = false;
        std::thread consumer([&] { taken = q.wait_and_pop(got); });
        // Gives the thread time to block. If it is slower, the element is kept for it and the
        // result is the same.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        q.push("woken");
        consumer.join();
        QVERIFY(taken);
        QCOMPARE(got, QByteArray("woken"));

        std::thread breaker([&] { taken = q.wait_and_pop(got); });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        q.break_waiting();
        breaker.join();
        QVERIFY(!taken);
    }

    void clearDropsEverything()
    {
        threadsafequeue<QByteArray> q;
        q.push("1");
        q.push("2");
        QCOMPARE(q.size(), std::size_t(2));
        q.clear();
        QVERIFY(q.empty());
    }
};

MORVANE_TEST_GUILESS_MAIN(TestQueue)
#include "tst_queue.moc"
