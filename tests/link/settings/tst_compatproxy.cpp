/*
 * Checks the limits, versions and header that a KestrinCompatProxy reports after its setters have
 * run. Limits gathers ten getters into one value, so a whole set is compared by a single QCOMPARE
 * and printed by the toString specialisation on a mismatch. The expected sets kNone, kIsp0 and
 * kLte serve several tests, and the tables pair an input with one of them. Tests that need a proxy
 * build their own, so no proxy state passes from one test to the next.
 */
#include "kestrincompatproxy.h"
#include "testmain.h"

#include <QTest>

// Every limit of a proxy, in one comparable list.
struct Limits
{
    uint32_t outputs, partitions, directions, radioDevices, radioChannels, keys, users;
    bool gprs, ethernet, wifi;

    static Limits of(const KestrinCompatProxy &p)
    {
        // Aggregate initialisation fills the members by position, so this list must keep the order
        // of the declarations above. Two swapped uint32_t getters would still compile and only
        // show up as wrong numbers.
        return {p.maxOutputs(),      p.maxPartitions(), p.maxDirections(), p.maxRadioDevices(),
                p.maxRadioChannels(), p.maxKeys(),       p.maxUsers(),      p.GPRSAvailable(),
                p.ethernetAvailable(), p.wifiAvailable()};
    }
    bool operator==(const Limits &o) const
    {
        return outputs == o.outputs && partitions == o.partitions && directions == o.directions
            && radioDevices == o.radioDevices && radioChannels == o.radioChannels && keys == o.keys
            && users == o.users && gprs == o.gprs && ethernet == o.ethernet && wifi == o.wifi;
    }
};
// Lets a Limits travel in a QVariant, which addColumn<Limits>() and QFETCH need.
Q_DECLARE_METATYPE(Limits)

namespace QTest {
template <>
char *toString(const Limits &l)
{
    // QTest frees the returned text with delete[], hence qstrdup(). The QByteArray made by
    // toLatin1() lives only until the end of this statement, so its constData() could not be
    // returned directly.
    return qstrdup(QStringLiteral("outputs %1 partitions %2 directions %3 radio %4 channels %5 keys %6 users %7 "
                                  "gprs %8 eth %9 wifi %10")
                       .arg(l.outputs).arg(l.partitions).arg(l.directions).arg(l.radioDevices)
                       .arg(l.radioChannels).arg(l.keys).arg(l.users)
                       .arg(l.gprs).arg(l.ethernet).arg(l.wifi)
                       .toLatin1().constData());
}
} // namespace QTest

static const Limits kNone{0, 0, 0, 0, 0, 0, 0, false, false, false};
// Differs from kLte only in the radio devices, 100 against 50, so that number alone tells the two
// editions apart in the tests below.
static const Limits kIsp0{2, 17, 10, 100, 10, 64, 64, true, true, true};
static const Limits kLte{2, 17, 10, 50, 10, 64, 64, true, true, true};

class TestCompatProxy : public QObject
{
    Q_OBJECT

private slots:
    void startsUnset()
    {
        const KestrinCompatProxy p;
        QCOMPARE(p.currentIsp(), isp_none);
        QCOMPARE(p.modification(), 0);
        QCOMPARE(p.firmwareVersion(), 0);
        QCOMPARE(p.softVersion(), 0);
        QCOMPARE(Limits::of(p), kNone);
        QVERIFY(!p.outsAvailable());
        QVERIFY(p.partitionsList().isEmpty());
        QCOMPARE(p.type(), uint16_t(0));
        const s_fw_info &info = p.get_fw_info();
        const auto *bytes = reinterpret_cast<const uint8_t *>(&info);
        // Looks at the raw bytes instead of named fields, so a field added to the header later is
        // covered without changing this test.
        QVERIFY(std::all_of(bytes, bytes + sizeof info, [](uint8_t b) { return b == 0; }));
    }

    // The limits after setType, from a fresh proxy and after each other
    // edition: an edition value without limits keeps the previous ones.
    void limitsByEdition_data()
    {
        QTest::addColumn<int>("before"); // -1: fresh proxy
        QTest::addColumn<int>("edition");
        QTest::addColumn<Limits>("limits");

        QTest::newRow("isp0") << -1 << int(isp0) << kIsp0;
        QTest::newRow("isp2 takes the isp0 limits") << -1 << int(isp2) << kIsp0;
        QTest::newRow("LTE") << -1 << int(LTE) << kLte;
        QTest::newRow("isp_none sets none") << -1 << int(isp_none) << kNone;
        QTest::newRow("unknown value sets none") << -1 << 7 << kNone;
        QTest::newRow("LTE after isp0 lowers radio devices") << int(isp0) << int(LTE) << kLte;
        QTest::newRow("isp0 after LTE raises them") << int(LTE) << int(isp0) << kIsp0;
        QTest::newRow("isp_none after LTE keeps LTE") << int(LTE) << int(isp_none) << kLte;
        QTest::newRow("isp_none after isp0 keeps isp0") << int(isp0) << int(isp_none) << kIsp0;
        // Here -1 is the edition itself, passed on to setType(); only in the "before" column does
        // it mean that no earlier call is made.
        QTest::newRow("negative value after LTE keeps LTE") << int(LTE) << -1 << kLte;
    }
    void limitsByEdition()
    {
        QFETCH(int, before);
        QFETCH(int, edition);
        QFETCH(Limits, limits);

        KestrinCompatProxy p;
        // The earlier call stores 9 in all three numbers, so a value left over from it cannot be
        // mistaken for the 5, 258 and 259 checked below.
        if (before >= 0)
            p.setType(KestrinIsp(before), 9, 9, 9);
        // 258 and 259 do not fit in one byte: cut to eight bits they would read back as 2 and 3.
        p.setType(KestrinIsp(edition), 5, 258, 259);
        QCOMPARE(Limits::of(p), limits);
        QCOMPARE(int(p.currentIsp()), edition); // stored as given
        QCOMPARE(p.modification(), 5);
        QCOMPARE(p.firmwareVersion(), 258);
        QCOMPARE(p.softVersion(), 259);
        QCOMPARE(p.outsAvailable(), limits.outputs != 0);
        // The list follows the limits and not the edition: isp_none after LTE still gives 17
        // entries, while isp_none on a fresh proxy gives none.
        QCOMPARE(p.partitionsList().size(), int(limits.partitions));
    }

    void directCallsSetTheLimits()
    {
        KestrinCompatProxy p;
        // toISP2() gives the LTE limits with 50 radio devices, whereas setType(isp2) in the table
        // above gives the isp0 limits with 100. The method and the edition value of similar name
        // must not be exchanged.
        p.toISP2();
        QCOMPARE(Limits::of(p), kLte);
        QCOMPARE(p.currentIsp(), isp_none); // the edition is only set by setType
        p.toISP0();
        QCOMPARE(Limits::of(p), kIsp0);
    }

    // A connected panel is always handled as isp0, whatever its edition byte.
    void firmwareVersionIsAlwaysIsp0_data()
    {
        QTest::addColumn<int>("ispByte");
        QTest::newRow("edition byte 0") << 0;
        QTest::newRow("edition byte 1") << 1;
        QTest::newRow("edition byte 2") << 2;
        QTest::newRow("edition byte 255") << 255;
    }
    void firmwareVersionIsAlwaysIsp0()
    {
        QFETCH(int, ispByte);
        KestrinCompatProxy p;
        // Starts from LTE with its 50 radio devices, so the 100 expected at the end shows that the
        // limits were set anew and not just the edition.
        p.setType(LTE, 1, 1, 1);
        p.setFirmwareVersion(uchar(ispByte), 5, 258, 259);
        QCOMPARE(p.currentIsp(), isp0);
        QCOMPARE(p.modification(), 5);
        QCOMPARE(p.firmwareVersion(), 258);
        QCOMPARE(p.softVersion(), 259);
        QCOMPARE(p.maxRadioDevices(), 100u);
    }

    // Each setter may change only its own part: setSoftwareVersion() moves the software version
    // from 0x0103 to 0x0104, and set_fw_info() stores a header without touching the versions.
    void softwareVersionAndHeader()
    {
        KestrinCompatProxy p;
        p.setFirmwareVersion(0, 3, 0x0100, 0x0103);
        p.setSoftwareVersion(0x0104);
        QCOMPARE(p.softVersion(), 0x0104);
        QCOMPARE(p.firmwareVersion(), 0x0100); // untouched
        QCOMPARE(p.modification(), 3);

        s_fw_info info;
        std::memset(&info, 0, sizeof info);
        info.header.type = 47;
        // Deliberately unequal to the current 0x0104, so the last check would notice if storing
        // the header overwrote the software version.
        info.header.swVer = 0x0103;
        info.fullHwVer.full = 0x01020304;
        p.set_fw_info(info);
        QCOMPARE(p.type(), uint16_t(47));
        QCOMPARE(uint32_t(p.get_fw_info().fullHwVer.full), 0x01020304u);
        QCOMPARE(uint16_t(p.get_fw_info().header.swVer), uint16_t(0x0103));
        QCOMPARE(p.softVersion(), 0x0104); // storing a header changes no version
    }

    void lockedStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("locked");
        // One row for each number from 0 to 45, so a failure names its state. Five events are
        // expected to lock; the remaining numbers, named events or not, must not.
        for (int s = 0; s <= 45; ++s) {
            const bool locked = s == P_EVENT_NOT_TAKE || s == P_EVENT_TAKEON || s == P_EVENT_ALARM
                || s == P_EVENT_FIRE || s == P_EVENT_FIRE2;
            QTest::addRow("state %d", s) << s << locked;
        }
        QTest::newRow("state 65535") << 65535 << false;
    }
    void lockedStates()
    {
        QFETCH(int, state);
        QFETCH(bool, locked);
        const KestrinCompatProxy p;
        QCOMPARE(p.isLockedState(e_p_event(state)), locked);
    }

    void sensorIds_data()
    {
        QTest::addColumn<quint64>("bank0");
        QTest::addColumn<quint64>("bank1");
        QTest::addColumn<QVector<int>>("ids");

        QTest::newRow("empty") << quint64(0) << quint64(0) << QVector<int>{};
        // 5 is binary 101, so bits 0 and 2 of the first bank give ids 0 and 2. Ids of the second
        // bank start at 64, so its bit 0 gives 64.
        QTest::newRow("5 and 1") << quint64(5) << quint64(1) << QVector<int>{0, 2, 64};
        QTest::newRow("top bits") << (quint64(1) << 63) << (quint64(1) << 63) << QVector<int>{63, 127};
        // 0x30 has bits 4 and 5 set, giving 64 + 4 = 68 and 64 + 5 = 69.
        QTest::newRow("second bank only") << quint64(0) << quint64(0x30) << QVector<int>{68, 69};
        QVector<int> all(128);
        std::iota(all.begin(), all.end(), 0);
        QTest::newRow("all") << ~quint64(0) << ~quint64(0) << all;
    }
    void sensorIds()
    {
        QFETCH(quint64, bank0);
        QFETCH(quint64, bank1);
        QFETCH(QVector<int>, ids);
        sensors_t set;
        set.bank[0] = bank0;
        set.bank[1] = bank1;
        // QVector compares element by element, so the ids must also come in ascending order, first
        // bank before second.
        QCOMPARE(KestrinCompatProxy::getSensorIds(set), ids);
    }

    void partitionsListCountsUp()
    {
        KestrinCompatProxy p;
        p.setType(LTE, 0, 0, 0);
        // Seventeen partitions are numbered from 0, so the list ends at 16.
        QVector<int> expected(17);
        std::iota(expected.begin(), expected.end(), 0);
        QCOMPARE(p.partitionsList(), expected);
    }

    void copiesAreIndependent()
    {
        KestrinCompatProxy a;
        a.setType(isp0, 1, 2, 3);
        // After the copy, changing b must leave a with its isp0 edition and 100 radio devices.
        KestrinCompatProxy b = a;
        b.setType(LTE, 4, 5, 6);
        QCOMPARE(a.maxRadioDevices(), 100u);
        QCOMPARE(a.currentIsp(), isp0);
        QCOMPARE(b.maxRadioDevices(), 50u);
    }
};

MORVANE_TEST_GUILESS_MAIN(TestCompatProxy)
#include "tst_compatproxy.moc"
