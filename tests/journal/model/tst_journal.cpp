#include "crc.h"
#include "journal.h"
#include "logcapture.h"
#include "manualtimersource.h"
#include "modeltesthelpers.h"
#include "scriptedjournal.h"
#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

namespace {

s_FullJournalEventIsp0 entry(uint32_t eventId, e_ModuleID type = EvtSystem, uint32_t reported = 0)
{
    s_FullJournalEventIsp0 record;
    std::memset(&record, 0, sizeof record);
    record.EventID = eventId;
    record.Event.EventType = type;
    if (type == EvtFromChannel)
        record.Event.event.transmittedEvent.eventId = reported;
    record.CRC32 = crc32(&record, records::kJournalCrcLength);
    return record;
}

// One arrival of a table: journal index and EventID; a reported EventID
// makes it a delivery notification.
struct Arrival
{
    int idx;
    uint32_t eventId;
    int reported = -1;
};

} // namespace

Q_DECLARE_METATYPE(QList<Arrival>)

// The journal model: entries the protocol delivers, their order, duplicates,
// delivery notifications, the reading progress and its time limit, and the
// roles and lines of a row.
class TestJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    std::unique_ptr<ManualTimerSource> m_timers;
    std::unique_ptr<Journal> m_journal;

    Journal &journal() { return *m_journal; }

    void receive(uint16_t idx, const s_FullJournalEventIsp0 &record)
    {
        m_panel->receive(_MenuConfigReadJournalEvent, idx, record);
    }
    void receive(const Arrival &a)
    {
        receive(uint16_t(a.idx), a.reported < 0 ? entry(a.eventId) : entry(a.eventId, EvtFromChannel, uint32_t(a.reported)));
    }
    QList<int> shownNumbers(const QModelIndex &parent = QModelIndex())
    {
        QList<int> numbers;
        for (int row = 0; row < journal().rowCount(parent); ++row)
            numbers.append(journal().data(journal().index(row, Journal::NumColumn, parent)).toInt());
        return numbers;
    }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        m_panel = std::make_unique<RecordingSession>();
        m_timers = std::make_unique<ManualTimerSource>();
        m_journal = std::make_unique<Journal>(m_panel->session(), nullptr);
        m_journal->setTimerSource(m_timers.get());
    }
    void cleanup()
    {
        m_journal.reset();
        m_timers.reset();
        m_panel.reset();
    }

    void startsEmpty()
    {
        Journal withoutProtocol(nullptr);
        QCOMPARE(withoutProtocol.rowCount(), 0);
        QCOMPARE(withoutProtocol.columnCount(), 5);
        QCOMPARE(journal().rowCount(), 0);
        QCOMPARE(journal().journalPart(), 255u);
        QCOMPARE(journal().headerData(0, Qt::Horizontal).toString(), QStringLiteral("Num"));
        QCOMPARE(journal().headerData(4, Qt::Horizontal).toString(), QStringLiteral("Description"));
        // The vertical header and a sixth section are the base class's.
        QCOMPARE(journal().headerData(5, Qt::Horizontal), QVariant(6));
        QCOMPARE(journal().headerData(0, Qt::Vertical), QVariant(1));
    }

    void largestEventIdFirst()
    {
        QSignalSpy started(&journal(), &Journal::loadingStarted);
        receive(1, entry(5));
        receive(2, entry(9));
        receive(3, entry(7));
        QCOMPARE(shownNumbers(), (QList<int>{10, 8, 6}));
        QCOMPARE(started.count(), 1);
    }

    void equalEventIdsShowTheLaterArrivalFirst()
    {
        receive(1, entry(4));
        receive(2, entry(4));
        QCOMPARE(journal().rowCount(), 2);
        QCOMPARE(journal().event(0), journal().event(0));
        receive(3, entry(3));
        QCOMPARE(shownNumbers(), (QList<int>{5, 5, 4}));
    }

    // Every entry with a sound CRC leaves its journal index and EventID in
    // the log (all 16 and 32 bits of them).
    void loadedEntriesAreLogged()
    {
        LogCapture log;
        receive(65535, entry(0xFFFFFFFFu));
        receive(7, entry(12));
        QVERIFY2(log.containsPart(QStringLiteral("Journal event loaded.  idx=65535  EventId=4294967295")),
                 qPrintable(log.lines().join('\n')));
        QVERIFY(log.containsPart(QStringLiteral("Journal event loaded.  idx=7  EventId=12")));
    }

    void brokenAndDuplicateEntriesAreDropped()
    {
        QSignalSpy progress(&journal(), &Journal::loadingProgress);
        receive(1, entry(1));
        s_FullJournalEventIsp0 broken = entry(2);
        broken.CRC32 ^= 1;
        receive(2, broken); // the protocol delivers it zeroed
        receive(1, entry(3)); // the last row's index again
        QCOMPARE(shownNumbers(), QList<int>{2});
        QCOMPARE(progress.count(), 3); // broken and duplicate entries count too
    }

    // A journal index already shown is never shown again, above the tail or
    // below it: a second read of the tail repeats the entries of the first.
    void newIndexesAreCheckedAgainstTheWholeList()
    {
        journal().journalTail(100);
        QCOMPARE(m_panel->operations(), QList<int>{_FullJournalReadFromIndexStart});
        receive(150, entry(1));
        receive(50, entry(2));
        receive(150, entry(3)); // new index, already listed
        receive(50, entry(4)); // older index, already listed
        QCOMPARE(journal().rowCount(), 2);
    }

    void duplicates_data()
    {
        QTest::addColumn<int>("tail");
        QTest::addColumn<QList<Arrival>>("arrivals");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("last index again") << 10 << QList<Arrival>{{9, 20}, {9, 21}} << QList<int>{21}
                                          << QStringLiteral("The message is duplicated id = 9");
        QTest::newRow("new index already listed")
            << 100 << QList<Arrival>{{150, 7}, {50, 6}, {150, 8}} << QList<int>{8, 7}
            << QStringLiteral("The new message is duplicated id = 150");
        QTest::newRow("old index below the tail, not last")
            << 100 << QList<Arrival>{{99, 7}, {98, 6}, {97, 5}, {98, 6}} << QList<int>{8, 7, 6}
            << QStringLiteral("The message is duplicated id = 98");
        // Tail 2: the read runs 1, 0, 65535, ... all of them old.
        QTest::newRow("old index past the wrap")
            << 2 << QList<Arrival>{{1, 30}, {0, 29}, {65535, 28}, {65534, 27}, {65535, 28}}
            << QList<int>{31, 30, 29, 28} << QStringLiteral("The message is duplicated id = 65535");
        // Tail 65535: 0 and 1 lie after it.
        QTest::newRow("new index past the wrap")
            << 65535 << QList<Arrival>{{65534, 40}, {0, 41}, {1, 42}, {0, 43}} << QList<int>{43, 42, 41}
            << QStringLiteral("The new message is duplicated id = 0");
        QTest::newRow("notification twice") << 10 << QList<Arrival>{{9, 5}, {8, 6, 5}, {7, 4}, {8, 6, 5}}
                                            << QList<int>{6, 5} << QStringLiteral("The message is duplicated id = 8");
        QTest::newRow("same EventID, other index") << 10 << QList<Arrival>{{9, 5}, {8, 5}} << QList<int>{6, 6}
                                                   << QString();
    }

    void duplicates()
    {
        QFETCH(int, tail);
        QFETCH(QList<Arrival>, arrivals);
        QFETCH(QList<int>, shown);
        QFETCH(QString, logLine);
        LogCapture log;
        journal().journalTail(uint16_t(tail));
        for (const Arrival &a : arrivals)
            receive(a);
        QCOMPARE(shownNumbers(), shown);
        if (logLine.isEmpty()) {
            QVERIFY(!log.containsPart(QStringLiteral("duplicated")));
        } else {
            QVERIFY2(log.containsPart(QStringLiteral("[E]: ") + logLine), qPrintable(log.lines().join('\n')));
            QCOMPARE(log.lines().filter(QStringLiteral("duplicated")).size(), 1);
        }
    }

    void notificationWaitsForItsEvent()
    {
        receive(10, entry(20, EvtFromChannel, 7));
        QCOMPARE(journal().rowCount(), 0);
        receive(11, entry(7));
        QCOMPARE(journal().rowCount(), 1);
        const QModelIndex event = journal().index(0, 0);
        QCOMPARE(journal().rowCount(event), 1);
        const QModelIndex child = journal().index(0, 0, event);
        QVERIFY(child.isValid());
        QCOMPARE(journal().parent(child), event);
        QCOMPARE(journal().data(child).toInt(), 21);
        QCOMPARE(journal().rowCount(child), 0);
        receive(12, entry(22, EvtFromChannel, 7));
        QCOMPARE(journal().rowCount(event), 2);
    }

    // A notification stays under the event it reports whatever is inserted
    // above it, and indexes the views hold follow the rows.
    void notificationsKeepTheirEventAsRowsComeIn()
    {
        QAbstractItemModelTester tester(&journal(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        receive(20, entry(10));
        receive(21, entry(15, EvtFromChannel, 10));
        receive(22, entry(12));
        const QPersistentModelIndex event(journal().index(1, 0));
        const QPersistentModelIndex child(journal().index(0, Journal::DescriptionColumn, event));
        QCOMPARE(journal().data(event).toInt(), 11);
        QVERIFY(child.isValid());

        // Newer events above, an older one below, a second notification and
        // a second event with the same EventID.
        receive(23, entry(30));
        receive(24, entry(40));
        receive(25, entry(5));
        receive(26, entry(41, EvtFromChannel, 10));
        receive(27, entry(10));
        QCOMPARE(shownNumbers(), (QList<int>{41, 31, 13, 11, 11, 6}));
        QCOMPARE(event.row(), 4);
        QCOMPARE(journal().data(event).toInt(), 11);
        QCOMPARE(child.parent(), QModelIndex(event));
        QCOMPARE(journal().data(child.sibling(child.row(), 0)).toInt(), 16);
        // Shown once, under the event that arrived first.
        QCOMPARE(shownNumbers(event), (QList<int>{16, 42}));
        QCOMPARE(journal().rowCount(journal().index(3, 0)), 0);
        QCOMPARE(journal().indexOf(10), 3);
        // Only the first column carries children.
        QCOMPARE(journal().rowCount(event.sibling(event.row(), 2)), 0);
        QVERIFY(!journal().index(0, 0, event.sibling(event.row(), 2)).isValid());

        journal().clearList();
        QVERIFY(!event.isValid());
        QVERIFY(!child.isValid());
    }

    void progressReachesTheEnd()
    {
        QSignalSpy progress(&journal(), &Journal::loadingProgress);
        QSignalSpy finished(&journal(), &Journal::loadingFinished);
        LogCapture log;
        journal().journalTail(10);
        receive(9, entry(1));
        QCOMPARE(progress.last().first().toUInt(), 0u);
        for (uint16_t k = 2; k <= 253; ++k)
            receive(uint16_t(9 - k + 256), entry(k));
        QCOMPARE(progress.last().first().toUInt(), 99u);
        QCOMPARE(finished.count(), 0);
        receive(uint16_t(9 - 254 + 256), entry(254));
        QCOMPARE(progress.last().first().toUInt(), 100u);
        QCOMPARE(finished.count(), 1);
        QVERIFY(log.containsPart(QStringLiteral("Journal read 100%")));
        QVERIFY(!journal().isLoading());
    }

    void clearing()
    {
        receive(1, entry(1));
        receive(2, entry(2));
        journal().clearList();
        QCOMPARE(journal().rowCount(), 0);
        QVERIFY(m_panel->sent.isEmpty());
        receive(3, entry(3));
        journal().clear();
        QCOMPARE(journal().rowCount(), 0);
        QCOMPARE(m_panel->operations(), QList<int>{_MenuDataClearJournal});
        journal().readAllJournal();
        QCOMPARE(journal().journalPart(), 16384u);
        // Indexes seen before the clearing are shown again.
        receive(2, entry(2));
        QCOMPARE(shownNumbers(), QList<int>{3});
    }

    // What ends a read, and when a read the program asked for counts as
    // unanswered: nothing for 6 s after the request, 2 s after the tail or
    // the last entry.
    void readTimeLimit_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("timedOut");
        QTest::addColumn<int>("afterMs");
        // The read was ended by the loss of the panel.
        QTest::addColumn<bool>("cutShort");
        // r: read all requested, t: tail 10, e: one entry, c: end of the read,
        // x: the link to the panel lost, a digit: that many seconds pass.
        QTest::newRow("no tail") << "r5" << false << 0 << false;
        QTest::newRow("no tail at all") << "r6" << true << 6000 << false;
        QTest::newRow("tail, no entries") << "rt2" << true << 2000 << false;
        QTest::newRow("entries keep it alive") << "rt1e1e1e1" << false << 0 << false;
        QTest::newRow("entries stop") << "rt1e1e2" << true << 2000 << false;
        QTest::newRow("panel ends the read") << "rtec9" << false << 0 << false;
        QTest::newRow("tail sent by the panel") << "t2" << true << 2000 << false;
        // An entry on an empty list, asked for by no one: the read ends
        // quietly.
        QTest::newRow("unasked entry") << "e6" << false << 0 << false;
        // The panel goes in the middle of a read: said so at once, no
        // time-out after it.
        QTest::newRow("link lost during the read") << "rt1ex" << false << 0 << true;
        QTest::newRow("link lost before the tail") << "r1x" << false << 0 << true;
        QTest::newRow("link lost after the read") << "rtecx" << false << 0 << false;
    }

    void readTimeLimit()
    {
        QFETCH(QString, script);
        QFETCH(bool, timedOut);
        QFETCH(bool, cutShort);
        QSignalSpy started(&journal(), &Journal::loadingStarted);
        QSignalSpy finished(&journal(), &Journal::loadingFinished);
        QSignalSpy failed(&journal(), &Journal::loadingTimedOut);
        QSignalSpy cut(&journal(), &Journal::loadingCut);
        uint16_t idx = 9;
        uint32_t id = 100;
        for (const QChar step : script) {
            if (step == 'r')
                journal().readAllJournal();
            else if (step == 't')
                journal().journalTail(10);
            else if (step == 'e')
                receive(idx--, entry(id--));
            else if (step == 'c')
                journal().journalReadComplete(0);
            else if (step == 'x')
                journal().linkLost();
            else
                m_timers->advance(1000 * step.digitValue());
        }
        QVERIFY(started.count() >= (script.contains('r') || script.contains('e') ? 1 : 0));
        QCOMPARE(failed.count(), timedOut ? 1 : 0);
        QCOMPARE(cut.count(), cutShort ? 1 : 0);
        const bool ended = timedOut || cutShort || script.contains('c') || script == QLatin1String("e6");
        QCOMPARE(finished.count() > 0, ended);
        QCOMPARE(journal().isLoading(), !ended);
        if (ended) {
            // Nothing fires later either.
            m_timers->advance(60000);
            QCOMPARE(failed.count(), timedOut ? 1 : 0);
        }
    }

    void rolesAndLines()
    {
        receive(7, entry(41, EvtFromTimeSync));
        receive(8, entry(60, EvtFromChannel, 41));
        const QModelIndex event = journal().index(0, 0);
        const QString source = QString::fromUtf8("Синхронизация времени");
        const QString description = QStringLiteral("NITZ synchronization succeeded");
        // The zero date and time words make no date: empty date and time.
        QCOMPARE(journal().data(event.sibling(0, Journal::DateColumn)).toString(), QString());
        QCOMPARE(journal().data(event.sibling(0, Journal::SourceColumn)).toString(), source);
        QCOMPARE(journal().data(event.sibling(0, Journal::DescriptionColumn)).toString(), description);
        const QString full = source + QStringLiteral("\nData  \n") + QString(28, '_') + QStringLiteral("\n\n") + description;
        QCOMPARE(journal().data(event.sibling(0, 3), Qt::ToolTipRole).toString(), full);
        QCOMPARE(journal().data(event.sibling(0, 2), Qt::UserRole).toString(),
                 QStringLiteral("41   %1 %2").arg(source, description));
        QCOMPARE(journal().data(event, Qt::DecorationRole), QVariant());
        QCOMPARE(journal().makeFullMessage(0u), full);
        QCOMPARE(journal().makeFullMessage(1u), QString());
        QCOMPARE(journal().makeLine(7, 41), QStringLiteral("№42 [ ]   %1   %2").arg(source, description));
        QCOMPARE(journal().makeLine(8, 41), QString());

        // The tooltip of a notification is its own full text.
        const QModelIndex child = journal().index(0, 4, event);
        QVERIFY(journal().data(child, Qt::ToolTipRole)
                    .toString()
                    .startsWith(QString::fromUtf8("Передача оповещения\nData ")));
        QCOMPARE(journal().makeFullMessage(child), journal().data(child, Qt::ToolTipRole).toString());

        QSignalSpy dialog(&journal(), &Journal::fullMessageRequested);
        journal().showFullMessage(child);
        journal().showFullMessage(5u);
        journal().showFullMessage(0u);
        QCOMPARE(dialog.count(), 2);
        QCOMPARE(dialog.at(0).first().toString(), journal().makeFullMessage(child));
        QCOMPARE(dialog.at(1).first().toString(), full);
    }

    // The journal of the scripted panel, received as the protocol delivers
    // it: every event once, each notification under its event.
    void exampleJournal()
    {
        QAbstractItemModelTester tester(&journal(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const scriptedJournal::Journal example = scriptedJournal::exampleJournal(300, 5);
        journal().journalTail(example.tail);
        for (const ScriptedPanel::Message &m : example.entries)
            m_panel->protocol()->onMessageReceived(m.bytes());
        QCOMPARE(journal().rowCount(), example.events);
        int children = 0;
        for (int row = 0; row < journal().rowCount(); ++row) {
            const QModelIndex event = journal().index(row, 0);
            for (int c = 0; c < journal().rowCount(event); ++c) {
                ++children;
                const s_FullJournalEventIsp0 *record = journal().recordAt(journal().index(c, 0, event));
                QCOMPARE(record->Event.event.transmittedEvent.eventId, journal().event(row)->EventID);
            }
            if (row > 0)
                QVERIFY(journal().event(row - 1)->EventID > journal().event(row)->EventID);
        }
        QCOMPARE(children, example.notifications);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
