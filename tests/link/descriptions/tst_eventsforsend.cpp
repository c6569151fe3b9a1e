// Which events a delivery direction may offer at all: the list of each event
// group, the power list chosen by the panel's edition, and numbers beyond the
// lists.

#include "eventsforsend.h"
#include "testmain.h"

#include <QTest>
#include <limits>
#include <algorithm>

using namespace descriptions;

namespace {

// Counts in the stored list itself, without the query function, so that the two can be checked
// against each other.
template <std::size_t N>
int countForSend(const std::array<e_EventSendType, N> &list)
{
    return int(std::count(list.begin(), list.end(), EventForSend));
}

// Collects the accepted values from first to last, both included, in ascending order, so the
// expected lists must be ascending too. The spans used here fit an int.
QList<int> forSend(bool (*query)(qint64), qint64 first, qint64 last)
{
    QList<int> values;
    for (qint64 v = first; v <= last; ++v) {
        if (query(v))
            values << int(v);
    }
    return values;
}

// powerEventForSend() also takes an edition, so it does not fit the pointer type of forSend(). The
// span runs past 65535, the top of a 16-bit field.
QList<int> powerForSend(int edition)
{
    QList<int> values;
    for (int v = -2; v <= 70000; ++v) {
        if (powerEventForSend(edition, v))
            values << v;
    }
    return values;
}

QList<int> range(int first, int last)
{
    QList<int> values;
    for (int v = first; v <= last; ++v)
        values << v;
    return values;
}

} // namespace

class TestEventsForSend : public QObject
{
    Q_OBJECT
private slots:
    void listLengths();
    void entriesForSend();
    void powerByEdition_data();
    void powerByEdition();
    void valuesBeyondTheLists();
};

void TestEventsForSend::listLengths()
{
    QCOMPARE(int(Z_eventsForSend.size()), 44);
    QCOMPARE(int(P_eventsForSend.size()), 42);
    QCOMPARE(int(sysEventsForSend.size()), 19);
    QCOMPARE(int(outputsEventsForSend.size()), 6);
    QCOMPARE(int(powerEventsForSend_isp0.size()), 24);
    QCOMPARE(int(powerEventsForSend_isp1.size()), 24);
    QCOMPARE(int(powerEventsForSend_isp2.size()), 24);
    QCOMPARE(sizeof(e_EventSendType), std::size_t(1));
}

void TestEventsForSend::entriesForSend()
{
    // 28 entries are marked in the array and 28 values are accepted by the query. A marked entry
    // that is refused, or a value accepted beyond the array, shows up as a difference.
    QCOMPARE(countForSend(Z_eventsForSend), 28);
    QCOMPARE(forSend(zEventForSend, -5, 70000),
             QList<int>({2, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 29, 31, 32, 33,
                         35, 36, 37, 38, 39, 40, 41, 42, 43}));
    // The enumerators serve as array indexes, so a renumbered enum would read other entries here.
    for (e_z_event alarm : {Z_EVENT_ALARM, Z_EVENT_FIRE, Z_EVENT_LEAKAGE, Z_EVENT_TAKEON,
                            Z_EVENT_KALVO_SABOTAGE})
        QCOMPARE(Z_eventsForSend[alarm], EventNOTSend);

    QCOMPARE(countForSend(P_eventsForSend), 12);
    QCOMPARE(forSend(pEventForSend, -5, 70000),
             QList<int>({6, 8, 11, 16, 17, 21, 22, 24, 25, 29, 32, 33}));

    QCOMPARE(countForSend(sysEventsForSend), 12);
    QCOMPARE(forSend(sysEventForSend, -5, 300), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14}));

    QCOMPARE(countForSend(outputsEventsForSend), 6);
    QCOMPARE(forSend(outputEventForSend, -5, 300), range(0, 5));
}

void TestEventsForSend::powerByEdition_data()
{
    QTest::addColumn<int>("edition");
    QTest::addColumn<QList<int>>("events");
    // Editions 0, 1 and 2 each accept a different set: 4 + 6 = 10 events, 15 events and 2 + 6 = 8
    // events. The other edition numbers tried accept all 24.
    QTest::newRow("isp0") << 0 << QList<int>({1, 2, 3, 4}) + range(14, 19);
    QTest::newRow("isp2") << 1 << range(5, 19);
    QTest::newRow("LTE") << 2 << QList<int>({1, 4}) + range(14, 19);
    QTest::newRow("edition not set") << 3 << range(0, 23);
    QTest::newRow("negative edition") << -1 << range(0, 23);
    QTest::newRow("huge edition") << std::numeric_limits<int>::max() << range(0, 23);
}

void TestEventsForSend::powerByEdition()
{
    QFETCH(int, edition);
    QFETCH(QList<int>, events);
    QCOMPARE(powerForSend(edition), events);
}

void TestEventsForSend::valuesBeyondTheLists()
{
    const qint64 lowest = std::numeric_limits<qint64>::min();
    const qint64 highest = std::numeric_limits<qint64>::max();
    // The low 32 bits of 2^40 and of the lowest value are zero. A query that narrowed its argument
    // to int would see 0, which outputEventForSend() accepts, so the range has to be tested on the
    // full 64 bits.
    for (qint64 v : {qint64(-1), lowest, highest, qint64(65535), qint64(1) << 40}) {
        QVERIFY(!zEventForSend(v));
        QVERIFY(!pEventForSend(v));
        QVERIFY(!sysEventForSend(v));
        QVERIFY(!outputEventForSend(v));
        for (int edition : {0, 1, 2, 3})
            QVERIFY(!powerEventForSend(edition, v));
    }
    // One past each list.
    QVERIFY(!zEventForSend(Z_EVENT_NUM));
    QVERIFY(!pEventForSend(P_EVENT_NUM));
    QVERIFY(!sysEventForSend(SYS_EVENT_MAX));
    QVERIFY(!outputEventForSend(oetMax));
    // Edition 3 accepts 0 to 23, so this refusal comes from the end of the list and not from an
    // entry in it.
    QVERIFY(!powerEventForSend(3, PowerEventMax));
}

MORVANE_TEST_MAIN(TestEventsForSend)
#include "tst_eventsforsend.moc"
