/*
 * Tests the sixteen output group records held by OutputGroupsSettings and their ties to the panel
 * session. Records come in through the fixture as panel messages, or names come in through
 * setGroupName and JSON; the tests then compare the held record, the name list of the session and
 * the messages sent. The session's list is shared state: an accepted name has to appear there as
 * well as in the record. Group numbers outside 0 to 15 must change nothing and send nothing.
 */
#include "outputgroupssettings.h"
#include "settingsfixture.h"
#include "testmain.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

// The sixteen output group records: names from the panel and from files,
// kept in step with the panel session's list, and written back whole.
class TestOutputGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsFixture> f;

    // The pattern fills the fields that are not set here, so that a lost schedule byte can show.
    // The seal comes last, after the name, its CRC and the week days have their values.
    static s_ExtMemDataOutGroup groupRecord(const QString &name, uint8_t weekDays)
    {
        s_ExtMemDataOutGroup r = patterned<s_ExtMemDataOutGroup>(weekDays);
        r.crc32Name = records::setName(r.groupName, name);
        r.groupScheduledControl.weekDays = weekDays;
        return sealed(r);
    }

private slots:
    void init() { f = std::make_unique<SettingsFixture>(); }
    void cleanup() { f.reset(); }

    void construction()
    {
        PanelSession *session = f->session();
        // The list starts with three names, so the test can see the constructor replace it with
        // sixteen empty ones.
        session->initGroupOutputsNames(3);
        OutputGroupsSettings groups(f->session());
        QCOMPARE(groups.name(), QStringLiteral("OutputGroups"));
        QCOMPARE(session->getGroupOutputsNames(), QVector<QString>(16).toList());
        for (int g = 0; g < OutputGroupsSettings::groupCount; ++g) {
            QVERIFY(isSealed(groups.record(g)));
            QCOMPARE(groups.getGroupName(g), QString());
        }
        QVERIFY(f->sent().isEmpty());

        // Made alone, it fills the list of a session of its own.
        OutputGroupsSettings alone(nullptr);
        QVERIFY(isSealed(alone.record(0)));
        // The object made without a session must not reach the fixture's session: its group 0
        // keeps an empty name there.
        alone.setGroupName(0, QStringLiteral("x"));
        QCOMPARE(session->getGroupOutputsName(0), QString());
    }

    // A group record from the panel is kept whole; its name reaches the
    // session, which announces it.
    void panelRecords()
    {
        PanelSession *session = f->session();
        OutputGroupsSettings groups(f->session());
        QSignalSpy ready(session, &PanelSession::readyGroupOutputsNames);

        const s_ExtMemDataOutGroup r = groupRecord(QStringLiteral("Насосы"), 0x15);
        f->receive(_MenuConfigReadOutGroup, 5, r);
        QCOMPARE(groups.getGroupName(5), QStringLiteral("Насосы"));
        QCOMPARE(session->getGroupOutputsName(5), QStringLiteral("Насосы"));
        QCOMPARE(ready.count(), 1);
        const s_ExtMemDataOutGroup held = groups.record(5);
        QCOMPARE(held.groupScheduledControl.weekDays, uint8_t(0x15));
        QVERIFY(std::memcmp(&held.groupScheduledControl, &r.groupScheduledControl, sizeof r.groupScheduledControl) == 0);
        QVERIFY(isSealed(held));

        // A group number the panel does not have changes nothing.
        f->receive(_MenuConfigReadOutGroup, 16, groupRecord(QStringLiteral("x"), 1));
        QCOMPARE(ready.count(), 1);
        // The list must not grow either: index 16 is one past the last group.
        QCOMPARE(session->getGroupOutputsNames().size(), 16);
    }

    void setGroupName_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short") << 0 << QStringLiteral("Свет") << QStringLiteral("Свет");
        // 63 bytes is the longest name kept. The limit counts bytes and not letters.
        QTest::newRow("63 bytes") << 15 << QString(63, QLatin1Char('a')) << QString(63, QLatin1Char('a'));
        QTest::newRow("64 bytes cut") << 3 << QString(64, QLatin1Char('b')) << QString(63, QLatin1Char('b'));
        // U+0416 takes two bytes in UTF-8, so 32 letters make 64. Cutting at 63 would split the
        // last letter, so it goes whole and 31 letters, 62 bytes, remain.
        QTest::newRow("32 two-byte letters cut whole")
            << 3 << QString(32, QChar(0x0416)) << QString(31, QChar(0x0416));
        QTest::newRow("group -1") << -1 << QStringLiteral("x") << QString();
        QTest::newRow("group 16") << 16 << QStringLiteral("x") << QString();
    }
    void setGroupName()
    {
        QFETCH(int, group);
        QFETCH(QString, name);
        QFETCH(QString, stored);
        PanelSession *session = f->session();
        OutputGroupsSettings groups(f->session());
        // The index is kept valid for the bad rows too: -1 and 16 both give 0, while 15 stays 15.
        // A real group thus holds an old name and a schedule before the rename.
        f->receive(_MenuConfigReadOutGroup, quint16(qMax(group, 0) % 16), groupRecord(QStringLiteral("old"), 0x7F));
        groups.setGroupName(group, name);
        QCOMPARE(groups.getGroupName(group), stored);
        if (group < 0 || group >= 16) {
            // "x" is the name the two bad rows try to store; finding it here would mean that the
            // number had been wrapped or clamped to a real group.
            for (int g = 0; g < 16; ++g)
                QVERIFY(!session->getGroupOutputsNames().at(g).contains(QLatin1Char('x')));
            return;
        }
        QCOMPARE(session->getGroupOutputsName(group), stored);
        const s_ExtMemDataOutGroup r = groups.record(group);
        QVERIFY(isSealed(r));
        // A rename has to renew both the CRC of the name and the seal of the record. The end field
        // and the reserved bytes must be 0, and the schedule of the old record stays.
        QCOMPARE(r.crc32Name, records::nameCrc(r.groupName));
        QCOMPARE(r.end, 0u);
        QVERIFY(std::all_of(std::begin(r.reserved), std::end(r.reserved), [](uint8_t b) { return b == 0; }));
        QCOMPARE(r.groupScheduledControl.weekDays, uint8_t(0x7F));
    }

    void sendToDevice()
    {
        OutputGroupsSettings groups(f->session());
        f->receive(_MenuConfigReadOutGroup, 2, groupRecord(QStringLiteral("two"), 3));
        groups.setGroupName(9, QStringLiteral("nine"));
        // The records go out in group order, also those neither read nor renamed; the index of the
        // message tells the group.
        groups.sendToDevice();
        const QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 16);
        for (int g = 0; g < 16; ++g) {
            QCOMPARE(sent.at(g).operation, int(_MenuConfigWriteOutGroup));
            QCOMPARE(sent.at(g).index, g);
            const s_ExtMemDataOutGroup r = sent.at(g).record<s_ExtMemDataOutGroup>();
            QVERIFY(sameBytes(r, groups.record(g)));
            QVERIFY(isSealed(r));
        }
        QCOMPARE(records::nameText(sent.at(2).record<s_ExtMemDataOutGroup>().groupName), QStringLiteral("two"));
    }

    void readName()
    {
        OutputGroupsSettings groups(f->session());
        groups.readName(7);
        // 16 and -1 lie just outside the range and must send no request, so the one message found
        // is for group 7.
        groups.readName(16);
        groups.readName(-1);
        const QList<SentMessage> sent = f->sent();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().operation, int(_MenuConfigReadOutGroup));
        QCOMPARE(sent.first().index, 7);
        // The read request carries the record held for the group as its payload.
        QVERIFY(sameBytes(sent.first().record<s_ExtMemDataOutGroup>(), groups.record(7)));
    }

    void jsonRoundTrip_data() { addViewingRows(); }
    void jsonRoundTrip()
    {
        QFETCH(bool, viewing);
        OutputGroupsSettings source(f->session());
        // Names groups 0, 3, 6, 9, 12 and 15 and leaves the others empty, so the trip covers both
        // kinds.
        for (int g = 0; g < 16; g += 3)
            source.setGroupName(g, QStringLiteral("Группа %1").arg(g));
        const QJsonValue json = source.toJSON();
        QCOMPARE(json.toArray().size(), 16);
        const QJsonObject third = json.toArray().at(3).toObject();
        QCOMPARE(third[QStringLiteral("id")].toInt(), 3);
        QCOMPARE(third[QStringLiteral("used")].toInt(), 1);
        QCOMPARE(third[QStringLiteral("name")].toString(), QStringLiteral("Группа 3"));
        QCOMPARE(third[QStringLiteral("settingsVersion")].toObject()[QStringLiteral("critical")].toInt(), 1);

        PanelSession *session = f->session();
        session->setViewingMode(viewing);
        OutputGroupsSettings copy(f->session());
        QSignalSpy updated(&copy, &OutputGroupsSettings::settingsUpdated);
        // Drops whatever was sent up to here, so the count at the end belongs to fromJSON alone.
        f->clearSent();
        QVERIFY(copy.fromJSON(json, ConfigVersion::V102)); // one key set for every generation
        QCOMPARE(jsonText(copy.toJSON()), jsonText(json));
        QCOMPARE(session->getGroupOutputsName(6), QStringLiteral("Группа 6"));
        // One signal for the whole section, not one for each group.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(f->sent().size(), viewing ? 0 : 16);
    }

    // An element without "id" names group 0; one outside 0..15, and one that
    // is not an object, are skipped.
    void jsonOddElements()
    {
        f->session()->setViewingMode(true);
        OutputGroupsSettings groups(f->session());
        const QJsonArray section{QJsonObject{{QStringLiteral("name"), QStringLiteral("zero")}},
                                 QJsonObject{{QStringLiteral("id"), 40}, {QStringLiteral("name"), QStringLiteral("x")}},
                                 QStringLiteral("not an object")};
        // The skipped elements do not make the section fail: the result is still true and the
        // first element is stored.
        QVERIFY(groups.fromJSON(section, ConfigVersion::V200));
        QCOMPARE(groups.getGroupName(0), QStringLiteral("zero"));
        for (int g = 1; g < 16; ++g)
            QCOMPARE(groups.getGroupName(g), QString());
    }
};

MORVANE_TEST_GUILESS_MAIN(TestOutputGroups)
#include "tst_outputgroups.moc"
