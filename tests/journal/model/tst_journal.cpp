#include "crc.h"
#include "journal.h"
#include "modeltesthelpers.h"

#include <QtTest>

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

} // namespace

// The journal model: entries the protocol delivers, their order, duplicates,
// delivery notifications and the reading progress.
class TestJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;
    std::unique_ptr<Journal> m_journal;

    Journal &journal() { return *m_journal; }

    void receive(uint16_t idx, const s_FullJournalEventIsp0 &record)
    {
        m_panel->receive(_MenuConfigReadJournalEvent, idx, record);
    }
    QList<int> shownNumbers()
    {
        QList<int> numbers;
        for (int row = 0; row < journal().rowCount(); ++row)
            numbers.append(journal().data(journal().index(row, Journal::NumColumn)).toInt());
        return numbers;
    }

private slots:
    void initTestCase() { ensureLogger(); }
    void init()
    {
        m_panel = std::make_unique<RecordingSession>();
        m_journal = std::make_unique<Journal>(m_panel->session(), nullptr);
    }
    void cleanup()
    {
        m_journal.reset();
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

    void newIndexesAreCheckedAgainstTheWholeList()
    {
        journal().journalTail(100);
        QCOMPARE(m_panel->operations(), QList<int>{_FullJournalReadFromIndexStart});
        receive(150, entry(1));
        receive(50, entry(2));
        receive(150, entry(3)); // new index, already listed
        receive(50, entry(4)); // older index, not last: accepted
        QCOMPARE(journal().rowCount(), 3);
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

    void progressReachesTheEnd()
    {
        QSignalSpy progress(&journal(), &Journal::loadingProgress);
        QSignalSpy finished(&journal(), &Journal::loadingFinished);
        journal().journalTail(10);
        receive(9, entry(1));
        QCOMPARE(progress.last().first().toUInt(), 0u);
        for (uint16_t k = 2; k <= 254; ++k)
            receive(uint16_t(9 - k + 256), entry(k));
        QCOMPARE(progress.last().first().toUInt(), 100u);
        QCOMPARE(finished.count(), 1);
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
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
