/*
 * Checks the path of a log line from the sender to the log view. Logger takes the sender's class
 * name as module, adds a level prefix and emits the line; LoggerFilter stores it with the time,
 * and the chosen modules and levels decide what is shown live, returned by messages() or put into
 * the rebuilt text. The tests share one Logger, which the global logg points to, but each makes
 * its own store. Lines from other threads reach the store through the event loop, and texts are
 * rebuilt on the thread pool, so several tests have to wait for events or for the pool.
 */
#include "logger.h"
#include "loggerfilter.h"
#include "testmain.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <thread>

// Senders as the program's components are: the module is the class name.
class LinkSender : public QObject
{
    Q_OBJECT
};
class PageSender : public QObject
{
    Q_OBJECT
};
// Declares no Qt object macro of its own, so it reports its base's name.
class QuietSubclass : public LinkSender
{
};

// Allows a list of levels to be a data column, as filterSelectsLinesNotErrorReports_data() needs.
Q_DECLARE_METATYPE(QList<logLevel_t>)

namespace {

const QList<logLevel_t> allLevels{LL_ERROR, LL_WARNING, LL_DEBUG, LL_TRACE, LL_MESSAGE};

QStringList lines(const QVector<loggerMessage_t> &entries)
{
    QStringList out;
    for (const loggerMessage_t &e : entries)
        out << e.msg;
    return out;
}

// Formats the stored time the way it appears at the start of a stored line, so tests can build the
// expected line from the entry itself and need not know the time in advance.
QString timeOf(const loggerMessage_t &entry)
{
    return entry.dt.toString(QStringLiteral("hh:mm:ss.zzz"));
}

} // namespace

class TestLogging : public QObject
{
    Q_OBJECT

    Logger m_logger;   // sets the global logg
    // The class names of these two members are the module names that the filters in the tests
    // refer to.
    LinkSender m_link;
    PageSender m_page;

    // The texts passed on by the logger, one of each level, from two modules.
    void logOneOfEach()
    {
        // Three lines come from one module and two from the other, with each level used once.
        // Expected lists in the tests depend on this order.
        logg->error(&m_link, QStringLiteral("e"));
        logg->warning(&m_link, QStringLiteral("w"));
        logg->debug(&m_link, QStringLiteral("d"));
        logg->trace(&m_page, QStringLiteral("t"));
        logg->info(&m_page, QStringLiteral("i"));
    }

    // Rebuilds and returns the text as the main window gets it: queued on
    // the GUI thread.
    static QString waitForText(LoggerFilter &store)
    {
        // The receiver is the context of the connection. When it is destroyed on return the
        // connection ends, so a text that arrives late cannot write to the local variables.
        QObject receiver;
        QString text;
        bool arrived = false;
        connect(&store, &LoggerFilter::textLogReady, &receiver, [&](const QString &t) {
            text = t;
            arrived = true;
        });
        // Asked for only after the connection is made, since a rebuild that finishes quickly would
        // otherwise go unnoticed.
        store.createLogText();
        // qWaitFor() handles events while it waits, which is what delivers the queued text. The
        // marker returned on a timeout differs from an empty string, because an empty text is a
        // valid result when nothing is selected.
        if (!QTest::qWaitFor([&] { return arrived; }, 5000))
            return QStringLiteral("<no text>");
        return text;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(logg, &m_logger);
        // A queued signal can carry a level only if the type is registered under this name.
        // Without it, lines from other threads would be dropped.
        QVERIFY(QMetaType::type("logLevel_t") != QMetaType::UnknownType);
    }

    void loggerPrefixesEachLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("passedOn");
        QTest::newRow("error") << int(LL_ERROR) << "[E]: Board received broken packet";
        QTest::newRow("warning") << int(LL_WARNING) << "[W]: Board received broken packet";
        QTest::newRow("debug") << int(LL_DEBUG) << "Board received broken packet";
        QTest::newRow("trace") << int(LL_TRACE) << "[T]: Board received broken packet";
        QTest::newRow("info") << int(LL_MESSAGE) << "[I]: Board received broken packet";
    }
    void loggerPrefixesEachLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, passedOn);
        const QString text = QStringLiteral("Board received broken packet");
        // The recorded arguments are the module at 0, the level at 1 and the text at 2. The spies
        // on the store's message signal use the same order.
        QSignalSpy spy(logg, &Logger::message);
        switch (level) {
        case LL_ERROR: logg->error(&m_link, text); break;
        case LL_WARNING: logg->warning(&m_link, text); break;
        case LL_DEBUG: logg->debug(&m_link, text); break;
        case LL_TRACE: logg->trace(&m_link, text); break;
        case LL_MESSAGE: logg->info(&m_link, text); break;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("LinkSender"));
        QCOMPARE(spy.at(0).at(1).value<logLevel_t>(), logLevel_t(level));
        QCOMPARE(spy.at(0).at(2).toString(), passedOn);
    }

    void senderIsTheMostDerivedQtClass()
    {
        QSignalSpy spy(logg, &Logger::message);
        QuietSubclass quiet;
        logg->debug(&quiet, QStringLiteral("x"));
        logg->debug(qApp, QStringLiteral("x"));
        QCOMPARE(spy.count(), 2);
        // Without a Q_OBJECT of its own the subclass inherits metaObject() from LinkSender, and
        // the class name is taken from there.
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("LinkSender"));
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("QApplication"));
    }

    void setLevelRecordsOnlyZeroToThree_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("recorded");
        QTest::newRow("0") << 0 << int(LL_ERROR);
        QTest::newRow("2") << 2 << int(LL_DEBUG);
        QTest::newRow("3") << 3 << int(LL_TRACE);
        QTest::newRow("4 ignored") << 4 << int(LL_WARNING);
        QTest::newRow("5 ignored") << 5 << int(LL_WARNING);
        QTest::newRow("1000 ignored") << 1000 << int(LL_WARNING);
        QTest::newRow("-1 ignored") << -1 << int(LL_WARNING);
    }
    void setLevelRecordsOnlyZeroToThree()
    {
        QFETCH(int, value);
        QFETCH(int, recorded);
        // None of the rows passes a value that records LL_WARNING, so this starting level shows
        // whether the second call was accepted or ignored.
        m_logger.setLevel(LL_WARNING);
        m_logger.setLevel(value);
        QCOMPARE(int(m_logger.level), recorded);
        // The logger is shared by all tests, so its level is put back.
        m_logger.setLevel(LL_TRACE);
    }

    void levelFiltersNothing()
    {
        LoggerFilter store;
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        QSignalSpy live(&store, &LoggerFilter::message);
        // The recorded level is set to errors only, yet a trace and an info line must both come
        // through. Choosing lines is left to the filter of the store.
        m_logger.setLevel(LL_ERROR);
        logg->trace(&m_link, QStringLiteral("t"));
        logg->info(&m_link, QStringLiteral("i"));
        m_logger.setLevel(LL_TRACE);
        QCOMPARE(live.count(), 2);
        QCOMPARE(store.messages().size(), 2);
    }

    void storedLineCarriesTimeSenderAndText_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("tail");
        QTest::newRow("trace") << int(LL_TRACE) << " LinkSender: [T]: Packet type: 4";
        QTest::newRow("debug has no prefix") << int(LL_DEBUG) << " LinkSender: Packet type: 4";
    }
    void storedLineCarriesTimeSenderAndText()
    {
        QFETCH(int, level);
        QFETCH(QString, tail);
        LoggerFilter store;
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        QSignalSpy live(&store, &LoggerFilter::message);
        // The clock is read before and after logging, so the stored time can be checked against a
        // range without knowing it exactly.
        const QDateTime before = QDateTime::currentDateTime();
        if (level == LL_TRACE)
            logg->trace(&m_link, QStringLiteral("Packet type: 4"));
        else
            logg->debug(&m_link, QStringLiteral("Packet type: 4"));
        const QDateTime after = QDateTime::currentDateTime();

        const QVector<loggerMessage_t> stored = store.messages();
        // Also protects the next line, since first() must not be called on an empty vector.
        QCOMPARE(stored.size(), 1);
        const loggerMessage_t &entry = stored.first();
        QCOMPARE(entry.sender, QStringLiteral("LinkSender"));
        QCOMPARE(int(entry.level), level);
        QVERIFY(entry.dt >= before && entry.dt <= after);
        QCOMPARE(entry.dt.timeSpec(), Qt::LocalTime);
        // Checks the shape of the time on its own. The comparison below takes its format from
        // timeOf() and checks that the line agrees with the stored date, as in "12:34:56.789
        // LinkSender: [T]: Packet type: 4".
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d ")).match(entry.msg).hasMatch());
        QCOMPARE(entry.msg, timeOf(entry) + tail);

        QCOMPARE(live.count(), 1);
        QCOMPARE(live.at(0).at(0).toString(), QStringLiteral("LinkSender"));
        QCOMPARE(int(live.at(0).at(1).value<logLevel_t>()), level);
        // The live line and the stored line are identical, so a view filled live looks the same as
        // one that was rebuilt.
        QCOMPARE(live.at(0).at(2).toString(), entry.msg);
    }

    void nothingSelectedStoresButShowsNothing()
    {
        LoggerFilter store;
        QSignalSpy live(&store, &LoggerFilter::message);
        logOneOfEach();
        QCOMPARE(live.count(), 0);
        QVERIFY(store.messages().isEmpty());
        QCOMPARE(waitForText(store), QString());

        // The five lines were logged while nothing was selected. Widening the selection afterwards
        // brings them back, which shows that the filter is applied when reading and not when
        // storing.
        store.setFilter({QStringLiteral("LinkSender"), QStringLiteral("PageSender")}, allLevels);
        QCOMPARE(live.count(), 0);   // setFilter replays nothing
        const QStringList shown = lines(store.messages());
        QCOMPARE(shown.size(), 5);
        QVERIFY(shown.at(0).endsWith(QLatin1String(" LinkSender: [E]: e")));
        QVERIFY(shown.at(4).endsWith(QLatin1String(" PageSender: [I]: i")));
    }

    void newModuleOnceOnFirstMessage()
    {
        LoggerFilter store;
        QSignalSpy modules(&store, &LoggerFilter::newModule);
        logg->trace(&m_link, QStringLiteral("1"));   // filtered out, still a new module
        logg->error(&m_link, QStringLiteral("2"));
        logg->debug(&m_page, QStringLiteral("3"));
        logg->debug(&m_link, QStringLiteral("4"));
        // Four lines from two modules give two reports, in the order in which the modules first
        // spoke. A view can build its list of modules from this signal even before any of them is
        // selected.
        QCOMPARE(modules.count(), 2);
        QCOMPARE(modules.at(0).at(0).toString(), QStringLiteral("LinkSender"));
        QCOMPARE(modules.at(1).at(0).toString(), QStringLiteral("PageSender"));
    }

    void filterSelectsLinesNotErrorReports_data()
    {
        QTest::addColumn<QStringList>("modules");
        QTest::addColumn<QList<logLevel_t>>("levels");
        QTest::addColumn<QStringList>("tails");
        QTest::newRow("all") << QStringList{"LinkSender", "PageSender"} << allLevels
                             << QStringList{"LinkSender: [E]: e", "LinkSender: [W]: w", "LinkSender: d",
                                            "PageSender: [T]: t", "PageSender: [I]: i"};
        QTest::newRow("one module") << QStringList{"PageSender"} << allLevels
                                    << QStringList{"PageSender: [T]: t", "PageSender: [I]: i"};
        QTest::newRow("module names are case-sensitive") << QStringList{"linksender", "PAGESENDER"} << allLevels
                                                         << QStringList{};
        QTest::newRow("unknown module") << QStringList{"Protocol"} << allLevels << QStringList{};
        QTest::newRow("some levels") << QStringList{"LinkSender", "PageSender"}
                                     << QList<logLevel_t>{LL_DEBUG, LL_MESSAGE}
                                     << QStringList{"LinkSender: d", "PageSender: [I]: i"};
        // The error line is left out of the view here, but the test still expects one
        // errorReceived.
        QTest::newRow("error level not selected") << QStringList{"LinkSender"}
                                                  << QList<logLevel_t>{LL_WARNING, LL_DEBUG}
                                                  << QStringList{"LinkSender: [W]: w", "LinkSender: d"};
        QTest::newRow("no level") << QStringList{"LinkSender", "PageSender"} << QList<logLevel_t>{}
                                  << QStringList{};
        QTest::newRow("nothing selected") << QStringList{} << allLevels << QStringList{};
    }
    void filterSelectsLinesNotErrorReports()
    {
        QFETCH(QStringList, modules);
        QFETCH(QList<logLevel_t>, levels);
        QFETCH(QStringList, tails);
        LoggerFilter store;
        store.setFilter(modules, levels);
        QSignalSpy live(&store, &LoggerFilter::message);
        QSignalSpy errors(&store, &LoggerFilter::errorReceived);
        logOneOfEach();

        // The error reaches the status bar whatever the selection.
        QCOMPARE(errors.count(), 1);
        // The status bar gets the text with its prefix but without time and module, unlike the
        // stored line.
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("[E]: e"));

        const QVector<loggerMessage_t> kept = store.messages();
        QCOMPARE(kept.size(), tails.size());
        QCOMPARE(live.count(), tails.size());
        QString expectedText;
        for (int i = 0; i < tails.size(); ++i) {
            QCOMPARE(kept.at(i).msg, timeOf(kept.at(i)) + QLatin1Char(' ') + tails.at(i));
            QCOMPARE(live.at(i).at(2).toString(), kept.at(i).msg);
            // Every line ends with a line feed, the last one included, so the expected text for no
            // lines is simply empty.
            expectedText += kept.at(i).msg + QLatin1Char('\n');
        }
        QCOMPARE(waitForText(store), expectedText);
    }

    void slotsOfTheStoreMayLog()
    {
        // A slot that logs from inside one of the store's signals must not
        // deadlock on the store's lock.
        LoggerFilter store;
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        int reentered = 0;
        connect(&store, &LoggerFilter::errorReceived, this, [&] {
            // Logs only on the first call, so the slot could not go on calling itself. The nested
            // line is of debug level, which does not raise errorReceived.
            if (reentered++ == 0)
                logg->debug(&m_page, QStringLiteral("seen in the status bar"));
        });
        // Reading the store from inside its own signal takes the lock again, so the signal must be
        // emitted after the lock has been released.
        connect(&store, &LoggerFilter::message, this, [&] { QVERIFY(!store.messages().isEmpty()); });
        logg->error(&m_link, QStringLiteral("broken"));
        QCOMPARE(reentered, 1);
        store.setFilter({QStringLiteral("LinkSender"), QStringLiteral("PageSender")}, allLevels);
        // The nested line came from a module that was not selected at the time. With both modules
        // selected, the error and the nested line must both be there.
        QCOMPARE(store.messages().size(), 2);
    }

    void defaultCapacity()
    {
        LoggerFilter store;
        QCOMPARE(store.capacity(), 131072);
    }

    void storeKeepsTheNewestUpToItsCap_data()
    {
        QTest::addColumn<int>("capacity");
        QTest::addColumn<int>("logged");
        QTest::newRow("one entry") << 1 << 3;
        QTest::newRow("below the cap") << 4096 << 4095;
        QTest::newRow("at the cap") << 4096 << 4096;
        QTest::newRow("one over the cap") << 4096 << 4097;
        QTest::newRow("twice the cap") << 4096 << 8192;
        QTest::newRow("round the cap and on") << 3 << 8;
    }
    void storeKeepsTheNewestUpToItsCap()
    {
        QFETCH(int, capacity);
        QFETCH(int, logged);
        LoggerFilter store(nullptr, capacity);
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        for (int i = 0; i < logged; ++i)
            logg->debug(&m_link, QString::number(i));
        const QVector<loggerMessage_t> kept = store.messages();
        // Below the cap everything is kept, above it only as many lines as fit.
        const int expected = qMin(capacity, logged);
        QCOMPARE(kept.size(), expected);
        for (int i = 0; i < expected; ++i) {
            if (!kept.at(i).msg.endsWith(QStringLiteral(": %1").arg(logged - expected + i)))
                QFAIL(qPrintable(QStringLiteral("entry %1: %2").arg(i).arg(kept.at(i).msg)));
        }
    }

    void messageFromAnotherThreadArrivesQueued()
    {
        LoggerFilter store;
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        QThread *handledIn = nullptr;
        // A direct connection runs the lambda in whichever thread emits the signal, so handledIn
        // tells where the store handled the line.
        connect(&store, &LoggerFilter::newModule, this, [&] { handledIn = QThread::currentThread(); },
                Qt::DirectConnection);
        QSignalSpy live(&store, &LoggerFilter::message);

        std::thread reader([this] { logg->trace(&m_link, QStringLiteral("from the reader")); });
        // The line has been logged completely once the thread is joined. No events have been
        // handled since, so the store must still be empty.
        reader.join();
        QVERIFY(store.messages().isEmpty());   // not stored until the GUI thread handles it
        QCOMPARE(live.count(), 0);

        // QTRY_COMPARE handles events between its attempts, and this is what delivers the queued
        // line.
        QTRY_COMPARE(live.count(), 1);
        QCOMPARE(handledIn, QThread::currentThread());
        QVERIFY(live.at(0).at(2).toString().endsWith(QLatin1String(" LinkSender: [T]: from the reader")));
        QCOMPARE(store.messages().size(), 1);
    }

    // Lines handed over together (the link's lines of a message) are stored
    // and shown as the same lines one by one would be: in order, under their
    // module, each error reported.
    void linesTogetherFromAnotherThread()
    {
        LoggerFilter store;
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        QSignalSpy live(&store, &LoggerFilter::message);
        QSignalSpy modules(&store, &LoggerFilter::newModule);
        QSignalSpy errors(&store, &LoggerFilter::errorReceived);
        // A LineText can hold a function with its bytes and a number in place of a finished text.
        // This one yields "[E]: dump 9" when the text is needed.
        const LineText made(
            [](const QByteArray &bytes, qint64 parameter) {
                return QStringLiteral("[E]: %1 %2").arg(QString::fromLatin1(bytes)).arg(parameter);
            },
            QByteArrayLiteral("dump"), 9);

        std::thread reader([&] {
            // Lines handed over this way already contain their prefix and nothing is added to it,
            // so "[E]: " must appear once in the stored line.
            logg->newLines(QStringLiteral("LinkSender"), LL_ERROR, {LineText(QStringLiteral("[E]: first")), made});
            // An empty batch must leave no trace. The counts below stay at two lines and two
            // errors.
            logg->newLines(QStringLiteral("LinkSender"), LL_ERROR, {});
        });
        reader.join();
        QTRY_COMPARE(live.count(), 2);
        QVERIFY(live.at(0).at(2).toString().endsWith(QLatin1String(" LinkSender: [E]: first")));
        QVERIFY(live.at(1).at(2).toString().endsWith(QLatin1String(" LinkSender: [E]: dump 9")));
        // Both lines belong to the same module, so the batch announces it once, while errors are
        // counted for each line.
        QCOMPARE(modules.count(), 1);
        QCOMPARE(errors.count(), 2);
        QCOMPARE(errors.at(1).at(0).toString(), QStringLiteral("[E]: dump 9"));
        const QVector<loggerMessage_t> kept = store.messages();
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).sender, QStringLiteral("LinkSender"));
        QCOMPARE(kept.at(1).level, LL_ERROR);
        QVERIFY(kept.at(1).msg.endsWith(QLatin1String(" LinkSender: [E]: dump 9")));
    }

    // A line whose text is made later (the link's dumps of what the panel
    // sends) is stored without making it; the text is made for a line shown
    // live or rebuilt, and for whoever listens to the logger's message.
    void deferredTextIsMadeOnlyWhenShown()
    {
        // Static, so that the function inside LineText can count its calls without capturing
        // anything. It is set to zero on the next line because it keeps its value between runs.
        static int made = 0;
        made = 0;
        const LineText deferred(
            [](const QByteArray &bytes, qint64 parameter) {
                ++made;
                return QStringLiteral("[T]: %1 %2").arg(QString::fromLatin1(bytes)).arg(parameter);
            },
            QByteArrayLiteral("dump"), 7);
        LoggerFilter store;
        logg->newLine(QStringLiteral("LinkSender"), LL_TRACE, deferred);
        // Nothing is selected and nobody listens to the logger's message, so storing the line must
        // not have made the text.
        QCOMPARE(made, 0);
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        const QStringList stored = lines(store.messages());
        QCOMPARE(stored.size(), 1);
        QVERIFY2(stored.first().endsWith(QLatin1String(" LinkSender: [T]: dump 7")), qPrintable(stored.first()));
        QCOMPARE(made, 1);
        QVERIFY(waitForText(store).endsWith(QLatin1String(" LinkSender: [T]: dump 7\n")));
        // The text is not kept after it was made: messages() needed it once and the rebuild makes
        // it again, which gives 2.
        QCOMPARE(made, 2);

        QSignalSpy live(&store, &LoggerFilter::message);
        // Both spies are created only now. A listener on the logger's message causes the text to
        // be made when the line is logged, which would have spoilt the count of 0 above.
        QSignalSpy passedOn(logg, &Logger::message);
        logg->newLine(QStringLiteral("LinkSender"), LL_TRACE, deferred);
        QCOMPARE(passedOn.count(), 1);
        QCOMPARE(passedOn.at(0).at(2).toString(), QStringLiteral("[T]: dump 7"));
        QCOMPARE(live.count(), 1);
        QVERIFY(live.at(0).at(2).toString().endsWith(QLatin1String(" LinkSender: [T]: dump 7")));
        // Two more than before: one text for the listener of the logger and one for the line shown
        // live.
        QCOMPARE(made, 4);
    }

    void rebuildRunsOnThePool()
    {
        LoggerFilter store;
        store.setFilter({QStringLiteral("LinkSender")}, allLevels);
        logg->debug(&m_link, QStringLiteral("one"));
        QThread *emittedIn = nullptr;
        // Connected before waitForText() connects its own receiver. Slots run in the order of
        // connection, so emittedIn is set before the text is queued for the GUI thread.
        connect(&store, &LoggerFilter::textLogReady, &store, [&] { emittedIn = QThread::currentThread(); },
                Qt::DirectConnection);
        const QString text = waitForText(store);
        QVERIFY(text.endsWith(QLatin1String(" LinkSender: one\n")));
        QVERIFY(emittedIn != nullptr);
        QVERIFY(emittedIn != QThread::currentThread());
    }

    void newestRebuildDeliversLast()
    {
        LoggerFilter store;
        logOneOfEach();
        QStringList delivered;
        QMutex deliveredMutex;
        connect(&store, &LoggerFilter::textLogReady, &store, [&](const QString &text) {
            // The direct connection runs this slot on pool threads, and two rebuilds could append
            // at the same time.
            QMutexLocker lock(&deliveredMutex);
            delivered << text;
        }, Qt::DirectConnection);
        // Each round asks for two texts with different selections in quick succession, so that
        // rebuilds overlap. The last request of all selects PageSender.
        for (int round = 0; round < 20; ++round) {
            store.setFilter({QStringLiteral("LinkSender")}, allLevels);
            store.createLogText();
            store.setFilter({QStringLiteral("PageSender")}, allLevels);
            store.createLogText();
        }
        // When the pool is idle no slot can be running any more, so the list is read below without
        // the mutex.
        QThreadPool::globalInstance()->waitForDone();
        // The number of texts is left open, because a rebuild overtaken by a newer one need not
        // deliver. What counts is that the last text belongs to the last request.
        QVERIFY(!delivered.isEmpty());
        QVERIFY(delivered.last().contains(QLatin1String("PageSender: [I]: i\n")));
        QVERIFY(!delivered.last().contains(QLatin1String("LinkSender")));
    }

    void destroyedWhileRebuilding()
    {
        // The store goes away at once after asking for rebuilds; its
        // destructor must outlast them (the sanitizer catches any overlap).
        auto *store = new LoggerFilter;
        store->setFilter({QStringLiteral("LinkSender")}, allLevels);
        // A thousand lines give each rebuild some work, so that it is likely to be still running
        // when the store is deleted.
        for (int i = 0; i < 1000; ++i)
            m_logger.newMessage(QStringLiteral("LinkSender"), LL_DEBUG, QStringLiteral("line %1").arg(i));
        int delivered = 0;
        // The slot runs on pool threads and counts in a local variable. The count can be read
        // after the delete because the destructor waits for the rebuilds.
        connect(store, &LoggerFilter::textLogReady, store, [&] { ++delivered; }, Qt::DirectConnection);
        for (int i = 0; i < 4; ++i)
            store->createLogText();
        delete store;
        // The newest rebuild delivered; older ones only when they finished first.
        QVERIFY(delivered >= 1 && delivered <= 4);
        // Lets anything left in the pool finish before the test ends.
        QThreadPool::globalInstance()->waitForDone();
    }
};

MORVANE_TEST_MAIN(TestLogging)
#include "tst_logging.moc"
