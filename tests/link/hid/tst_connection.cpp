/*
 * Drives HIDConnection objects against a simulated panel and checks their states, signals,
 * deliveries and log lines. init() resets the shared HidDouble counters and plugs in a new panel,
 * reach() walks a new connection to the wanted state, and the test then acts on the connection or
 * the panel. Reading and writing run on worker threads, so results that depend on them are awaited
 * with QTRY macros or the panel's wait functions before they are compared. cleanup() destroys the
 * connection before it checks for calls on closed handles, and releases the panel last.
 */
#include "hexdump.h"
#include "hidconnection.h"
#include "hidtesthelpers.h"
#include "loggerfilter.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <chrono>
#include <memory>

// Lets hid_state travel in a QVariant, which addColumn() and QFETCH need for the state columns.
Q_DECLARE_METATYPE(hid_state)

// Takes messages as the protocol does, and logs a line for each on the GUI
// thread.
class LoggingSink : public QObject
{
    Q_OBJECT
public:
    int handled = 0;

public slots:
    void onMessageReceived(const QByteArray &)
    {
        // Counted before it is logged, so the first line reads "handled 1"; the expected lists
        // number their lines the same way.
        ++handled;
        logg->debug(this, QStringLiteral("handled %1").arg(handled));
    }
};

// One connection on one simulated panel.
class TestConnection : public QObject
{
    Q_OBJECT

    SimulatedPanel::Ptr m_panel;
    // Owns the connection under test. The reference that make() or reach() returned dangles after
    // the next make() or reset().
    std::unique_ptr<HIDConnection> m_connection;

    HIDConnection &make(const SimulatedPanel::Ptr &panel, const LinkTiming &timing = fastTiming())
    {
        // The panel's details are read here, so a test that wants another panel has to replace
        // m_panel before this call. Nothing is opened yet.
        m_connection = std::make_unique<HIDConnection>(deviceInfoOf(panel), panel->identity().productId,
                                                       panel->identity().vendorId, timing);
        return *m_connection;
    }

    // Takes a new connection on m_panel to the given state.
    HIDConnection &reach(hid_state state, const LinkTiming &timing = fastTiming())
    {
        HIDConnection &c = make(m_panel, timing);
        // The path to lock leads through open and active because toLockState() has no effect in
        // the earlier states. disconected is reached through open, so that a handle has been
        // opened and closed again.
        switch (state) {
        case hid_state::none:
            break;
        case hid_state::open:
            c.toOpenState();
            break;
        case hid_state::active:
            c.toOpenState();
            c.toListening();
            break;
        case hid_state::lock:
            c.toOpenState();
            c.toListening();
            c.toLockState();
            break;
        case hid_state::disconected:
            c.toOpenState();
            c.toDisconnect();
            break;
        }
        return c;
    }

private slots:
    void initTestCase()
    {
        LogCapture make;
        // The spies on disconnected() keep its HIDConnection pointer in a QVariant, and for that
        // the type must be registered at run time.
        qRegisterMetaType<HIDConnection *>();
    }
    void init()
    {
        // The counters are static and outlive a test. Without the reset, checks such as readCalls
        // > 0 could pass on calls made by an earlier test.
        HidDouble::reset();
        m_panel = SimulatedPanel::plugIn(QStringLiteral("1A2B"));
    }
    void cleanup()
    {
        // Destroyed first, so that calls made while the connection shuts down are in the count
        // checked next, and while the panel is still there to take them.
        m_connection.reset();
        QCOMPARE(HidDouble::stats().callsOnClosedHandles, 0);
        m_panel.reset();
    }

    void freshConnectionHasNoState()
    {
        HIDConnection &c = make(m_panel);
        QCOMPARE(c.getState(), hid_state::none);
        // Pins the number behind none: it is 4, not the 0 that a zeroed variable would hold.
        QCOMPARE(int(c.getState()), 4);
        QCOMPARE(c.getSerial(), QStringLiteral("1A2B"));
        QCOMPARE(c.getStringName(), QStringLiteral("Simulated panel"));
        QCOMPARE(m_panel->openHandles(), 0);
        QVERIFY(c == QStringLiteral("1A2B"));
    }

    void openingStartsThePinger()
    {
        HIDConnection &c = make(m_panel);
        hid_state stateWhenAnnounced = hid_state::none;
        // Connected in the test's own thread, so the lambda runs inside toOpenState(). It records
        // the state at that moment, which proves that the state is set before the signal goes out.
        connect(&c, &HIDConnection::connected, this, [&] { stateWhenAnnounced = c.getState(); });
        QSignalSpy connectedSpy(&c, &HIDConnection::connected);
        c.toOpenState();
        QCOMPARE(c.getState(), hid_state::open);
        QCOMPARE(connectedSpy.count(), 1);
        QCOMPARE(stateWhenAnnounced, hid_state::open);
        QCOMPARE(m_panel->openHandles(), 1);
        QVERIFY(m_panel->isNonBlocking());
        // The read happens on the pinger's thread some time after toOpenState() has returned,
        // hence the retrying check.
        QTRY_VERIFY(HidDouble::stats().readCalls > 0); // the pinger reads

        c.toOpenState(); // reopening an open panel announces it again
        QCOMPARE(connectedSpy.count(), 2);
        // Still one handle: a second open must not take another one, or the first would be left
        // without an owner.
        QCOMPARE(m_panel->openHandles(), 1);
    }

    void failedOpen_data()
    {
        // The number selects the fault that failedOpen() sets up: 0 and 1 set a switch on the
        // panel, 2 replaces the panel.
        QTest::addColumn<int>("failure");
        QTest::newRow("hid_open fails") << 0;
        QTest::newRow("product string unreadable") << 1;
        QTest::newRow("serial number of 64 characters") << 2;
    }
    void failedOpen()
    {
        QFETCH(int, failure);
        if (failure == 0)
            m_panel->setOpenFails(true);
        if (failure == 1)
            m_panel->setProductStringFails(true);
        // The serial number belongs to the panel's identity, so this row plugs in a second panel
        // before make() reads it.
        if (failure == 2)
            m_panel = SimulatedPanel::plugIn(QString(64, QLatin1Char('A')));
        LogCapture log;
        HIDConnection &c = make(m_panel);
        QSignalSpy connectedSpy(&c, &HIDConnection::connected);
        QSignalSpy disconnectedSpy(&c, &HIDConnection::disconnected);
        c.toOpenState();
        // A failed open ends in disconected, yet neither signal is sent: connected() was never
        // announced, so there is no loss to report.
        QCOMPARE(c.getState(), hid_state::disconected);
        QCOMPARE(connectedSpy.count(), 0);
        QCOMPARE(disconnectedSpy.count(), 0);
        // Matters most for the unreadable product string: the device is already open when the
        // string is asked for, so the handle must be closed again on that path.
        QCOMPARE(m_panel->openHandles(), 0);
        QVERIFY(log.containsPart(QStringLiteral("[E]: Cannot ")));
        c.toOpenState(); // final
        QCOMPARE(c.getState(), hid_state::disconected);
    }

    // Five states times four operations give 20 rows. Listening starts from open or lock, locking
    // needs active, and opening leads from lock back to open but leaves active as it is. Once
    // disconected, no operation leads out again.
    void transitions_data()
    {
        QTest::addColumn<hid_state>("from");
        QTest::addColumn<int>("operation"); // 0 open, 1 listen, 2 lock, 3 disconnect
        QTest::addColumn<hid_state>("to");
        const hid_state n = hid_state::none, o = hid_state::open, a = hid_state::active, l = hid_state::lock,
                        d = hid_state::disconected;
        const struct
        {
            const char *name;
            hid_state from;
            int operation;
            hid_state to;
        } rows[] = {
            {"none: open", n, 0, o},          {"none: listen", n, 1, n},      {"none: lock", n, 2, n},
            {"none: disconnect", n, 3, d},    {"open: open", o, 0, o},        {"open: listen", o, 1, a},
            {"open: lock", o, 2, o},          {"open: disconnect", o, 3, d},  {"active: open", a, 0, a},
            {"active: listen", a, 1, a},      {"active: lock", a, 2, l},      {"active: disconnect", a, 3, d},
            {"lock: open", l, 0, o},          {"lock: listen", l, 1, a},      {"lock: lock", l, 2, l},
            {"lock: disconnect", l, 3, d},    {"disconected: open", d, 0, d}, {"disconected: listen", d, 1, d},
            {"disconected: lock", d, 2, d},   {"disconected: disconnect", d, 3, d},
        };
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.from << r.operation << r.to;
    }
    void transitions()
    {
        QFETCH(hid_state, from);
        QFETCH(int, operation);
        QFETCH(hid_state, to);
        HIDConnection &c = reach(from);
        // Checks the starting point first, so that a fault in reach() isn't taken for a fault in
        // the tested step.
        QCOMPARE(c.getState(), from);
        switch (operation) {
        case 0:
            c.toOpenState();
            break;
        case 1:
            c.toListening();
            break;
        case 2:
            c.toLockState();
            break;
        case 3:
            c.toDisconnect();
            break;
        }
        QCOMPARE(c.getState(), to);
        // A handle is held in open, active and lock, and in neither of the other two states. The
        // count is compared without waiting, so closing must be finished when toDisconnect()
        // returns.
        const bool handleOpen = to == hid_state::open || to == hid_state::active || to == hid_state::lock;
        QCOMPARE(m_panel->openHandles(), handleOpen ? 1 : 0);
    }

    void messagesFlowWhileActive()
    {
        HIDConnection &c = reach(hid_state::active);
        MessageSink sink;
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        // Setting the same receiver again must replace the first connection. If it were added to
        // it, the reply would arrive twice and the size check would see 2.
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray))); // still one delivery
        const QByteArray reply = QByteArray::fromHex("0f0000") + QByteArray(40, 'r');
        m_panel->queueReply(reply);
        c.pushPacket(QByteArray::fromHex("500000"));
        QTRY_COMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.messages.first(), reply);
        // The message is read on a worker thread but must be handed over on the thread where the
        // receiver lives.
        QCOMPARE(sink.threads.first(), QThread::currentThread());
        QCOMPARE(m_panel->receivedMessages(), QList<QByteArray>{QByteArray::fromHex("500000")});

        c.setMessageReceiver(nullptr, nullptr); // messages are still read, and dropped
        m_panel->sendUnsolicited(reply);
        QTRY_COMPARE(m_panel->pendingReports(), 0);
        // Runs deliveries that may already be queued for this thread. Without it the count could
        // still be 1 merely because a second message had not been handed over yet.
        QCoreApplication::processEvents();
        QCOMPARE(sink.messages.size(), 1);
    }

    void readerWaitsWithATimeout()
    {
        // The returned reference isn't needed: m_connection keeps the connection and its reader
        // alive until cleanup().
        reach(hid_state::active);
        QTRY_VERIFY(HidDouble::stats().readTimeoutCalls > 0);
        // The reader must pass on the configured timeout, since it decides how long a quiet panel
        // keeps a read waiting.
        QCOMPARE(HidDouble::stats().lastReadTimeoutMs, fastTiming().readTimeoutMs);
    }

    void messagesOutsideTheActiveStateAreDropped_data()
    {
        QTest::addColumn<hid_state>("state");
        QTest::newRow("none") << hid_state::none;
        QTest::newRow("open") << hid_state::open;
        QTest::newRow("lock") << hid_state::lock;
        QTest::newRow("disconected") << hid_state::disconected;
    }
    void messagesOutsideTheActiveStateAreDropped()
    {
        QFETCH(hid_state, state);
        HIDConnection &c = reach(state);
        LogCapture log;
        // Forgets what was written on the way to this state, and the log capture likewise starts
        // after reach(), so the checks see the effect of pushPacket() alone.
        m_panel->clearRecords();
        c.pushPacket(QByteArray::fromHex("500000"));
        // The drop is silent: it leaves no warning, and the writer doesn't count as busy
        // afterwards.
        QVERIFY(log.lines().isEmpty());
        QVERIFY(!c.isWriterBusy());
        // Leads to active from open and lock, while none and disconected stay as they are. This
        // splits the rows into the two branches.
        c.toListening();
        if (c.getState() == hid_state::active) {
            // The dropped request would come first if it had been kept.
            c.pushPacket(QByteArray::fromHex("0f0000"));
            // Messages are written in the order they were pushed, so once this one has arrived a
            // kept 500000 would have arrived before it.
            QVERIFY(m_panel->waitForMessages(1));
            QCOMPARE(m_panel->receivedMessages(), QList<QByteArray>{QByteArray::fromHex("0f0000")});
        } else {
            QVERIFY(m_panel->writtenReports().isEmpty());
        }
    }

    void unplugWhileListeningIsSeenByTheReader()
    {
        LogCapture log;
        HIDConnection &c = reach(hid_state::active);
        QSignalSpy lost(&c, &HIDConnection::disconnected);
        m_panel->unplug();
        QTRY_COMPARE(lost.count(), 1);
        // The signal carries the connection itself, so that a receiver watching several can tell
        // which one was lost.
        QCOMPARE(lost.first().at(0).value<HIDConnection *>(), &c);
        QCOMPARE(c.getState(), hid_state::disconected);
        QCOMPARE(m_panel->openHandles(), 0);
        // This warning comes from the reader. Its count tells who noticed the loss: one here, none
        // where the pinger sees it.
        QCOMPARE(log.count(QStringLiteral("[W]: Read failed!")), 1);
    }

    // No reader runs in these two states, so the pinger's reads are what reveals the missing
    // panel.
    void unplugWhileOpenOrLockedIsSeenByThePinger_data()
    {
        QTest::addColumn<hid_state>("state");
        QTest::newRow("open") << hid_state::open;
        QTest::newRow("lock") << hid_state::lock;
    }
    void unplugWhileOpenOrLockedIsSeenByThePinger()
    {
        QFETCH(hid_state, state);
        LogCapture log;
        HIDConnection &c = reach(state);
        QSignalSpy lost(&c, &HIDConnection::disconnected);
        m_panel->unplug();
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(c.getState(), hid_state::disconected);
        QCOMPARE(m_panel->openHandles(), 0);
        QCOMPARE(log.count(QStringLiteral("[W]: Read failed!")), 0);
        // Calls the slot by hand, as a queued notice from a stopped reader might arrive after the
        // state has changed. In disconected it must not announce the loss again.
        c.onReaderStopped(); // a late notice changes nothing
        QCOMPARE(lost.count(), 1);
    }

    void aFailedReadEndsTheReaderOnce()
    {
        LogCapture log;
        HIDConnection &c = reach(hid_state::active);
        QSignalSpy lost(&c, &HIDConnection::disconnected);
        // One failed read is enough to end the connection, even though the panel stays plugged in.
        m_panel->failReads(1);
        QTRY_COMPARE(lost.count(), 1);
        // Sampled after the loss was announced. If the count is the same 20 ms later, many times
        // the wait of a fast read, the reader has really ended and isn't retrying.
        const int reads = HidDouble::stats().readTimeoutCalls;
        QTest::qWait(20);
        QCOMPARE(HidDouble::stats().readTimeoutCalls, reads);
        QCOMPARE(lost.count(), 1);
        QCOMPARE(log.count(QStringLiteral("[W]: Read failed!")), 1);
        QCOMPARE(c.getState(), hid_state::disconected);
    }

    void loggingOutAndInStartsNewWorkers()
    {
        HIDConnection &c = reach(hid_state::active);
        MessageSink sink;
        // Set once, before the lock. The reader started by the later toListening() must still
        // deliver here.
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        c.toLockState();
        // Sent while no reader runs: the pinger reads it and drops it.
        m_panel->sendUnsolicited(QByteArray::fromHex("0f0000aa"));
        // Waits until the pinger has taken the report. If listening began earlier, the new reader
        // could pick it up and deliver "aa" ahead of "bb".
        QTRY_COMPARE(m_panel->pendingReports(), 0);
        c.toListening();
        QCOMPARE(c.getState(), hid_state::active);
        m_panel->queueReply(QByteArray::fromHex("0f0000bb"));
        c.pushPacket(QByteArray::fromHex("500000"));
        QTRY_COMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.messages.first(), QByteArray::fromHex("0f0000bb"));
    }

    void malformedReportsAreDroppedAndTheLinkGoesOn()
    {
        LogCapture log;
        HIDConnection &c = reach(hid_state::active);
        MessageSink sink;
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        // Two bytes can't hold the five-byte header of id, message id, two-byte part index and
        // length.
        m_panel->injectReport(QByteArray::fromHex("0401"));
        // Cut to 8 bytes although its header announces 10 bytes of payload, which would need 5 +
        // 10 = 15.
        m_panel->injectReport(panelReport(2, 0xFFFF, QByteArray(10, 'z')).left(8));
        m_panel->sendUnsolicited(QByteArray::fromHex("0f0000cc"));
        QTRY_COMPARE(sink.messages.size(), 1);
        QCOMPARE(sink.messages.first(), QByteArray::fromHex("0f0000cc"));
        QCOMPARE(log.count(QStringLiteral("[W]: wrong message part received")), 2);
        // Bad data differs from a failed read: it costs the report, not the connection.
        QCOMPARE(c.getState(), hid_state::active);
    }

    // The reader's lines (one per report, one per message) reach the log
    // before their message is handled, in the order they were read, and the
    // log store shows the same lines as the logger passed on.
    void readerLinesPrecedeTheirMessage_data()
    {
        // The rows vary how fast reports come and how long complete messages may be held. The
        // order of the lines must be the same in all four.
        QTest::addColumn<int>("reportPeriodUs");
        QTest::addColumn<int>("holdMaxMs");
        QTest::newRow("reports at once") << 0 << fastTiming().holdMaxMs;
        QTest::newRow("a report a millisecond") << 1000 << fastTiming().holdMaxMs;
        // 600000 ms is ten minutes, far beyond the time a QTRY check waits, so here the messages
        // go on because the panel falls quiet.
        QTest::newRow("reports at once, held until all are in") << 0 << 600000;
        QTest::newRow("reports at once, nothing held") << 0 << 0;
    }
    void readerLinesPrecedeTheirMessage()
    {
        QFETCH(int, reportPeriodUs);
        QFETCH(int, holdMaxMs);
        LinkTiming timing = fastTiming();
        timing.holdMaxMs = holdMaxMs;
        LogCapture log;
        LoggerFilter store;
        // Lets through the three modules whose lines are compared, at five levels, so the store
        // can be checked for both text and sender.
        store.setFilter({QStringLiteral("HIDReader"), QStringLiteral("HIDConnection"), QStringLiteral("LoggingSink")},
                        {LL_ERROR, LL_WARNING, LL_DEBUG, LL_TRACE, LL_MESSAGE});
        m_panel->setReportPeriod(std::chrono::microseconds(reportPeriodUs));
        HIDConnection &c = reach(hid_state::active, timing);
        LoggingSink sink;
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        // 3 + 130 bytes and a two-byte CRC make 135, sent as 60 + 60 + 15. The second message has
        // 3 + 20 + 2 = 25 bytes and fits one report.
        const QByteArray first = QByteArray::fromHex("0f0000") + QByteArray(130, 'a'); // three reports
        const QByteArray second = QByteArray::fromHex("0f0100") + QByteArray(20, 'b');
        m_panel->sendUnsolicited(first);
        m_panel->sendUnsolicited(second);
        QTRY_COMPARE(sink.handled, 2);

        QStringList expected;
        QStringList modules;
        quint8 id = 0;
        int handled = 0;
        for (const QByteArray &message : {first, second}) {
            // The panel is new, so its message ids start at 0 and id++ follows them. The first
            // message yields three report lines, one "message received" and one "handled", the
            // second 1 + 1 + 1, eight lines together.
            for (const QByteArray &report : SimulatedPanel::frameReply(message, id++)) {
                expected << QStringLiteral("[T]: ") + hexDump(report);
                modules << QStringLiteral("HIDReader");
            }
            expected << QStringLiteral("[T]: message received: ") + hexDump(message)
                     << QStringLiteral("handled %1").arg(++handled);
            modules << QStringLiteral("HIDConnection") << QStringLiteral("LoggingSink");
        }
        QStringList seen;
        // Keeps the lines under test and drops others, such as those from opening. Reports are
        // recognised by their first byte, 04.
        for (const QString &line : log.lines())
            if (line.startsWith(QLatin1String("[T]: 04")) || line.startsWith(QLatin1String("[T]: message"))
                || line.startsWith(QLatin1String("handled")))
                seen << line;
        QCOMPARE(seen, expected);

        QStringList stored;
        QStringList storedModules;
        const QRegularExpression shown(QStringLiteral("^(\\[T\\]: (04|message)|handled)"));
        for (const loggerMessage_t &entry : store.messages()) {
            // Cuts the store's own prefix, which ends at the first ": ". The ": " after "[T]"
            // comes later and stays, so the text compares equal to the logger's line.
            const QString text = entry.msg.mid(entry.msg.indexOf(QLatin1String(": ")) + 2);
            if (!shown.match(text).hasMatch())
                continue;
            stored << text;
            storedModules << entry.sender;
        }
        QCOMPARE(stored, expected);
        // Equal texts aren't enough: lines passed on from the reader's thread must still carry the
        // module that logged them.
        QCOMPARE(storedModules, modules);
    }

    // Complete messages wait on the reader's thread while the panel sends,
    // and go on in their order once it is quiet or the oldest has waited its
    // longest; with nothing to wait for they go on at once.
    void heldMessagesGoOnOnceThePanelIsQuiet_data()
    {
        QTest::addColumn<int>("quietMs");
        QTest::addColumn<int>("maxMs");
        // In this row and the next, one limit is ten minutes and so can't be what releases the
        // messages; the test fails unless the other limit works by itself.
        QTest::newRow("after the quiet") << 2 << 600000;
        QTest::newRow("after the longest wait") << 600000 << 5;
        // A longest wait of 0 switches holding off, however long the quiet time is.
        QTest::newRow("nothing held") << 600000 << 0;
    }
    void heldMessagesGoOnOnceThePanelIsQuiet()
    {
        QFETCH(int, quietMs);
        QFETCH(int, maxMs);
        LinkTiming timing = fastTiming();
        timing.holdQuietMs = quietMs;
        timing.holdMaxMs = maxMs;
        HIDConnection &c = reach(hid_state::active, timing);
        MessageSink sink;
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        // With the CRC these are 135, 5 and 66 bytes, thus three, one and two reports. A short
        // message between longer ones would show up if it overtook them.
        const QList<QByteArray> burst{QByteArray::fromHex("0f0000") + QByteArray(130, 'a'),
                                      QByteArray::fromHex("0f0100"), QByteArray::fromHex("0f0200") + QByteArray(61, 'c')};
        for (const QByteArray &message : burst)
            m_panel->sendUnsolicited(message);
        // Compares the whole list, so a lost, doubled or reordered message fails as well.
        QTRY_COMPARE(sink.messages, burst);
        for (QThread *thread : sink.threads)
            QCOMPARE(thread, QThread::currentThread());
    }

    // What the reader holds goes on before it pauses, stops or sees the
    // panel gone: nothing complete is lost.
    void heldMessagesGoOnWhenReadingEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("pause") << QStringLiteral("pause");
        QTest::newRow("connection closed") << QStringLiteral("close");
        QTest::newRow("panel unplugged") << QStringLiteral("unplug");
    }
    void heldMessagesGoOnWhenReadingEnds()
    {
        QFETCH(QString, end);
        LinkTiming timing = fastTiming();
        // Both limits are out of reach, which leaves the end of reading as the one thing that can
        // send the messages on.
        timing.holdQuietMs = 600000;
        timing.holdMaxMs = 600000;
        HIDConnection &c = reach(hid_state::active, timing);
        MessageSink sink;
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        const QList<QByteArray> burst{QByteArray::fromHex("0f0000") + QByteArray(130, 'a'),
                                      QByteArray::fromHex("0f0100")};
        for (const QByteArray &message : burst)
            m_panel->sendUnsolicited(message);
        QTRY_COMPARE(m_panel->pendingReports(), 0);
        // The panel is drained by now, and the wait also runs this thread's events. A message sent
        // on too early would therefore be in the sink before the next check.
        QTest::qWait(30);
        QVERIFY(sink.messages.isEmpty()); // held: the panel has not been quiet long enough
        // After the close branch c refers to a destroyed connection, so it must not be used below.
        // The sink outlives the connection and can still take the messages.
        if (end == QLatin1String("pause"))
            c.toLockState();
        else if (end == QLatin1String("close"))
            m_connection.reset();
        else
            m_panel->unplug();
        QTRY_COMPARE(sink.messages, burst);
    }

    // A line the reader logs itself (here a broken message's warning) first
    // sends on what it holds: the log store reads as if each message had
    // gone on as soon as it was complete.
    void readerWarningsKeepTheirPlaceAmongHeldMessages()
    {
        LogCapture log;
        LoggerFilter store;
        store.setFilter({QStringLiteral("HIDReader"), QStringLiteral("HIDConnection"), QStringLiteral("LoggingSink")},
                        {LL_ERROR, LL_WARNING, LL_DEBUG, LL_TRACE, LL_MESSAGE});
        HIDConnection &c = reach(hid_state::active);
        LoggingSink sink;
        c.setMessageReceiver(&sink, SLOT(onMessageReceived(QByteArray)));
        const QByteArray first = QByteArray::fromHex("0f0000") + QByteArray(130, 'a');
        // A complete one-report message: 0f0500 followed by a CRC of 0000 that doesn't match. Its
        // id 200 comes from the test, so the panel's own count still gives the second message id
        // 1.
        const QByteArray broken = panelReport(200, 0xFFFF, QByteArray::fromHex("0f05000000"));
        const QByteArray second = QByteArray::fromHex("0f0100") + QByteArray(20, 'b');
        m_panel->sendUnsolicited(first);
        m_panel->injectReport(broken);
        m_panel->sendUnsolicited(second);
        QTRY_COMPARE(sink.handled, 2);

        QStringList expected;
        for (const QByteArray &report : SimulatedPanel::frameReply(first, 0))
            expected << QStringLiteral("[T]: ") + hexDump(report);
        // The broken report's lines belong after "handled 1". If the warning were logged while the
        // first message was still held, it would come before that message's lines.
        expected << QStringLiteral("[T]: message received: ") + hexDump(first) << QStringLiteral("handled 1")
                 << QStringLiteral("[T]: ") + hexDump(broken) << QStringLiteral("[W]: broken crc");
        for (const QByteArray &report : SimulatedPanel::frameReply(second, 1))
            expected << QStringLiteral("[T]: ") + hexDump(report);
        expected << QStringLiteral("[T]: message received: ") + hexDump(second) << QStringLiteral("handled 2");
        QStringList stored;
        // The reassembler also traces the bytes of a broken message. That line starts with 0f
        // here, so the pattern leaves it out.
        const QRegularExpression shown(QStringLiteral("^(\\[T\\]: (04|message)|\\[W\\]: broken crc|handled)"));
        for (const loggerMessage_t &entry : store.messages()) {
            const QString text = entry.msg.mid(entry.msg.indexOf(QLatin1String(": ")) + 2);
            // The warning goes on with both CRC values; it is shortened to its fixed part before
            // the comparison.
            if (shown.match(text).hasMatch())
                stored << (text.startsWith(QLatin1String("[W]")) ? QStringLiteral("[W]: broken crc") : text);
        }
        QCOMPARE(stored, expected);
    }

    void progressIsRelayedToTheGuiThread()
    {
        HIDConnection &c = reach(hid_state::active);
        QList<QPair<int, int>> seen;
        QList<QThread *> threads;
        connect(&c, &HIDConnection::partTransmitted, this, [&](int part, int total) {
            seen.append({part, total});
            threads.append(QThread::currentThread());
        });
        // 6000 bytes and the CRC make 6002, that is 100 full reports and one of 2 bytes. Progress
        // comes at report 100 and at the last, 101.
        c.pushPacket(QByteArray(6000, 'f'));
        QTRY_COMPARE(seen.size(), 2);
        QCOMPARE(seen, (QList<QPair<int, int>>{{100, 101}, {101, 101}}));
        QCOMPARE(threads, (QList<QThread *>{QThread::currentThread(), QThread::currentThread()}));
    }

    void stopAndReturnRunningGiveAFreshWriter()
    {
        HIDConnection &c = reach(hid_state::active);
        c.setPayloadSize(59);
        c.pushPacket(QByteArray(100, 'a'));
        QVERIFY(m_panel->waitForMessages(1));
        QCOMPARE(int(quint8(m_panel->writtenReports().first()[4])), 59);

        // Lets through as many reports as were written so far, so the writer blocks inside the
        // first report of the next message.
        m_panel->holdWritesAfter(m_panel->writtenReports().size());
        c.pushPacket(QByteArray(6000, 'b')); // abandoned
        QVERIFY(m_panel->waitForHeldWriter());
        // Waits behind the blocked message, and this is what makes isWriterBusy() true.
        c.pushPacket(QByteArray(10, 'c'));   // dropped with the writer
        QVERIFY(c.isWriterBusy());
        // Must come before stopRunning(), which waits for the write in progress: with the panel
        // still holding that write, this thread would wait for ever.
        m_panel->releaseWrites();
        c.stopRunning();
        QVERIFY(!c.isWriterBusy());
        c.pushPacket(QByteArray(10, 'd')); // no writer: dropped
        c.returnRunning();
        // Removes the reports written before the stop, so that the first report seen below comes
        // from the new writer.
        m_panel->clearRecords();
        const QByteArray record(1027, 'e');
        c.pushPacket(record);
        QVERIFY(m_panel->waitForMessages(1));
        QCOMPARE(m_panel->receivedMessages(), QList<QByteArray>{record});
        // The new writer is back at 60: the 59 set above went away with the old one, and a caller
        // that needs it has to set it again.
        QCOMPARE(int(quint8(m_panel->writtenReports().first()[4])), 60);
    }

    void destroyingAnActiveConnectionClosesTheHandle()
    {
        reach(hid_state::active);
        QCOMPARE(m_panel->openHandles(), 1);
        m_connection.reset();
        // Checked without waiting, so the destructor must have ended the workers and closed the
        // handle when it returns.
        QCOMPARE(m_panel->openHandles(), 0);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
