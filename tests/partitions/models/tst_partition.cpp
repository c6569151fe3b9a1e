/*
 * Drives one Partition at a time on a recording session and checks what it stores, shows and
 * sends. Records go in through update() or updateStatus(); results come out through getters,
 * signals, toJSON(), the raw bytes of data() and the operations noted in m_panel->sent. The tests
 * share m_panel alone, which init() replaces, so nothing sent in one test is seen by the next. A
 * partition uses the session it was built on and must be gone before that session is replaced.
 * Delayed writes run on a ManualTimerSource, so time passes only when a test calls advance().
 */
#include "crc.h"
#include "eventtexts.h"
#include "manualtimersource.h"
#include "modeltesthelpers.h"
#include "partition.h"
#include "testmain.h"

#include <QSignalSpy>
#include <QTest>

// One partition: names, flags, state, the device list, its JSON form and the
// write of a default name.
class TestPartition : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingSession> m_panel;

    // Builds a configurable, real partition on the current session. The session stays owned by
    // m_panel, so the result must be released before the next init().
    std::unique_ptr<Partition> ordinary(unsigned id)
    {
        return std::make_unique<Partition>(m_panel->session(), id, Partition::Yes, Partition::Real);
    }

private slots:
    void initTestCase() { ensureLogger(); }
    // Qt Test calls this before each table row too, so a row never sees operations recorded by the
    // row before it.
    void init() { m_panel = std::make_unique<RecordingSession>(); }

    void names_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("configurable");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        // The default name carries the id padded to two digits: 5 gives "05", 12 stays "12".
        QTest::newRow("unnamed partition 5") << 5 << int(Partition::Yes) << int(Partition::Real)
                                             << QStringLiteral("Partition # 05");
        QTest::newRow("unnamed partition 12") << 12 << int(Partition::Yes) << int(Partition::Real)
                                              << QStringLiteral("Partition # 12");
        QTest::newRow("executive devices") << 0 << int(Partition::No) << int(Partition::Real)
                                           << QStringLiteral("Executive devices");
        QTest::newRow("all devices") << 17 << int(Partition::No) << int(Partition::Virtual)
                                     << QStringLiteral("All Devices");
        QTest::newRow("wired network") << 18 << int(Partition::No) << int(Partition::Virtual)
                                       << QStringLiteral("Vantor devices");
    }
    void names()
    {
        QFETCH(int, id);
        QFETCH(int, configurable);
        QFETCH(int, type);
        QFETCH(QString, name);
        // The table carries the enums as plain int, a type QFETCH knows without registration, and
        // they are cast back here.
        Partition p(m_panel->session(), unsigned(id), Partition::IsConfigurable(configurable), Partition::Type(type));
        QCOMPARE(p.name(), name);
        // Only id 0 counts as the executive devices. Being not configurable is not enough: the
        // rows with ids 17 and 18 are that too and must give false.
        QCOMPARE(p.isExecutiveDevices(), id == 0);
    }

    void setNameIsRefusedWhenNotConfigurable()
    {
        Partition p(m_panel->session(), 0, Partition::No, Partition::Real);
        QVERIFY(!p.setName(QStringLiteral("X")));
        // The refusal must leave the record alone, so the name field still starts with a zero
        // byte.
        QCOMPARE(p.data().name[0], uint8_t(0));
    }

    void nameIsEscapedAndCut_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        // The field has 64 bytes and the text may take 62 of them in UTF-8. 40 Cyrillic letters
        // need 80 bytes and are cut to 31 letters, 62 bytes. With a Latin letter in front, 1 + 30
        // * 2 = 61 bytes fit, and one more letter would make 63. The 8 characters of the last row
        // become 10 bytes, as both quotation marks gain a backslash.
        QTest::newRow("70 Latin letters") << QString(70, QLatin1Char('p')) << 62;
        QTest::newRow("40 Cyrillic letters") << QString(40, QChar(0x0416)) << 62;
        QTest::newRow("a Latin letter and 40 Cyrillic") << QLatin1Char('A') + QString(40, QChar(0x0416)) << 61;
        QTest::newRow("a quotation mark") << QStringLiteral("Gate \"B\"") << 10;
    }
    void nameIsEscapedAndCut()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        auto p = ordinary(3);
        QVERIFY(p->setName(name));
        // The length is given because the bytes after the terminating zero are checked as well.
        const QByteArray field(reinterpret_cast<const char *>(p->data().name), 64);
        QCOMPARE(field.indexOf('\0'), bytes);
        // What follows the terminator is filled with 0xFF: one byte after a text of 62 bytes, 53
        // bytes after one of 10.
        QCOMPARE(field.mid(bytes + 1), QByteArray(63 - bytes, char(0xFF)));
        // The checksum runs over the whole field, fill included, so a change of the fill changes
        // the checksum too.
        QCOMPARE(uint32_t(p->data().crc32Name), crc32(p->data().name, 64));
        // name() gives the text back without the added backslashes, so it is the given name or,
        // after a cut, its beginning.
        QVERIFY(name.startsWith(p->name()));
        // A character cut in half would decode to a replacement character and encode to other
        // bytes than those stored.
        QVERIFY(QString::fromUtf8(field.left(bytes)).toUtf8() == field.left(bytes)); // whole characters
    }

    void status_data()
    {
        QTest::addColumn<int>("security");
        QTest::addColumn<int>("fire");
        QTest::addColumn<int>("status");
        // The fire state is shown for P_EVENT_FIRE and P_EVENT_FIRE2. With P_EVENT_FIRE_NONE,
        // P_EVENT_NONE or P_EVENT_TAKEOFF as the fire state, the security state shows through.
        QTest::newRow("fire wins") << int(P_EVENT_TAKEON) << int(P_EVENT_FIRE) << int(P_EVENT_FIRE);
        QTest::newRow("fire equipment normal") << int(P_EVENT_TAKEON) << int(P_EVENT_FIRE_NONE)
                                               << int(P_EVENT_TAKEON);
        QTest::newRow("no fire state") << int(P_EVENT_ALARM) << int(P_EVENT_NONE) << int(P_EVENT_ALARM);
        QTest::newRow("fire state taken off") << int(P_EVENT_NOT_TAKE) << int(P_EVENT_TAKEOFF)
                                              << int(P_EVENT_NOT_TAKE);
        QTest::newRow("second fire") << int(P_EVENT_TAKEOFF) << int(P_EVENT_FIRE2) << int(P_EVENT_FIRE2);
    }
    void status()
    {
        QFETCH(int, security);
        QFETCH(int, fire);
        QFETCH(int, status);
        auto p = ordinary(2);
        QSignalSpy spy(p.get(), &Partition::statusUpdated);
        s_PartitionStatus s{};
        s.SecurityState = e_p_event(security);
        s.FireAlarmState = e_p_event(fire);
        p->updateStatus(s);
        QCOMPARE(int(p->status()), status);
        // Both states arrive in one record, so listeners are told once, not once per state.
        QCOMPARE(spy.count(), 1);
    }

    // The setters must change their own bit and no other: 0x04 with the delay cleared is 0, and
    // setting the take from alarm then gives 0x02.
    void takeDelayIsBitTwo()
    {
        auto p = ordinary(4);
        p->update(testRecords::partitionRecord(QStringLiteral("P"), 0x04));
        QVERIFY(p->takeDelayEnabled());
        QVERIFY(!p->autoTakeFromAlarm());
        p->setTakeDelayEnabled(false);
        p->setAutoTakeFromAlarm(true);
        QCOMPARE(int(p->data().sett.flags), 0x02);
    }

    void energySavingTypes()
    {
        const QList<int> saving{6, 16, 17, 18, 24, 26, 27, 28, 33, 34, 52};
        // Running over 0 to 79 checks both directions: a listed type must report the mode and an
        // unlisted one must not.
        for (int type = 0; type < 80; ++type)
            QCOMPARE(Partition::hasEnergySaveMode(type), saving.contains(type));
    }

    void json()
    {
        auto p = ordinary(3);
        // Flags 0x05 are bits 0 and 2, which come out below as AutoTakeFromNotTakeEn and
        // TakeDelayEn, while bit 1, AutoTakeFromAlarmEn, stays 0.
        s_ExtMemDataPartition record = testRecords::partitionRecord(QStringLiteral("Office"), 0x05);
        record.sett.PartExtNumber = 0xFFFF;
        record.sett.ControlPartitions = 0xFFFFFFFF; // erased flash
        p->update(record);
        const QJsonObject o = p->toJSON().toObject();
        QCOMPARE(o.value(QStringLiteral("name")).toString(), QStringLiteral("Office"));
        QCOMPARE(o.value(QStringLiteral("used")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("id")).toInt(), 3);
        QCOMPARE(o.value(QStringLiteral("AutoTakeFromNotTakeEn")).toInt(), 1);
        QCOMPARE(o.value(QStringLiteral("AutoTakeFromAlarmEn")).toInt(), 0);
        QCOMPARE(o.value(QStringLiteral("TakeDelayEn")).toInt(), 1);
        // The default of -1 tells a real 0 from an absent member. Both fields hold all ones in the
        // record, and the JSON form must turn that into 0.
        QCOMPARE(o.value(QStringLiteral("num")).toInt(-1), 0);
        QCOMPARE(o.value(QStringLiteral("ControlPartitions")).toInt(-1), 0);

        // This partition has received no record at all, and its JSON form still carries the
        // default name.
        auto unnamed = ordinary(7);
        QCOMPARE(unnamed->toJSON().toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Partition # 07"));
    }

    // A record without a name makes the partition write its default name and
    // number m_id * 100 + 1000 ms later.
    void defaultNameIsWrittenLater()
    {
        // Declared before the partition, so it is destroyed after it and the partition's timer
        // source outlives the partition.
        ManualTimerSource timers;
        auto p = ordinary(5);
        p->setTimerSource(&timers);
        QSignalSpy updated(p.get(), &Partition::updated);
        p->update(testRecords::partitionRecord(QString()));
        QCOMPARE(updated.count(), 1);
        // The default name is shown at once; only its write to the panel waits.
        QCOMPARE(p->name(), QStringLiteral("Partition # 05"));
        // For partition 5 the delay is 5 * 100 + 1000 = 1500 ms. At 1499 ms nothing may have been
        // sent, and the next millisecond brings the write.
        timers.advance(1499);
        QVERIFY(m_panel->sent.isEmpty());
        timers.advance(1);
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWritePartition});
        const QByteArray m = m_panel->sent.first();
        QCOMPARE(RecordingSession::indexOf(m), 5);
        QVERIFY(RecordingSession::payload(m).startsWith("Partition # 05"));
        // The unnamed partition's number has been set to its id together with the name.
        QCOMPARE(p->number(), 5u);
    }

    // The executive partition takes no name: its record is never written by
    // the default-name step (the panel refuses it).
    void executivePartitionIsNeverNamed()
    {
        ManualTimerSource timers;
        Partition executive(m_panel->session(), 0, Partition::No, Partition::Real);
        executive.setTimerSource(&timers);
        executive.update(testRecords::partitionRecord(QString()));
        // By the formula id 0 would be due after 1000 ms, so 5000 ms leaves no doubt that the
        // write is not merely late.
        timers.advance(5000);
        QVERIFY(m_panel->sent.isEmpty());
        QCOMPARE(executive.name(), QStringLiteral("Executive devices"));
    }

    // The panel keeps no settings of its executive devices and refuses their
    // record: it is never sent, however it is saved.
    void executiveDevicesAreNeverSent()
    {
        Partition executive(m_panel->session(), 0, Partition::No, Partition::Real);
        executive.update(testRecords::partitionRecord(QStringLiteral("Outputs")));
        // Both ways of sending are tried, as each could reach the panel by itself.
        executive.saveSettings();
        executive.sendToDevice();
        QVERIFY(m_panel->sent.isEmpty());
        // An ordinary partition is sent.
        auto p = ordinary(1);
        // The counterpart: the same call does send for id 1, so the empty list above comes from
        // the partition's kind and not from a saveSettings() without effect.
        p->saveSettings();
        QCOMPARE(m_panel->operations(), QList<int>{_MenuConfigWritePartition});
    }

    // The default name is written only by a user who may change the panel's
    // settings: a read-only user's login writes nothing.
    void defaultNameNeedsWriteAccess_data()
    {
        QTest::addColumn<bool>("writeAccess");
        QTest::newRow("read-only user") << false;
        QTest::newRow("user with write access") << true;
    }
    void defaultNameNeedsWriteAccess()
    {
        QFETCH(bool, writeAccess);
        ManualTimerSource timers;
        m_panel->session()->setWriteAccessSource([writeAccess] { return writeAccess; });
        auto p = ordinary(3);
        p->setTimerSource(&timers);
        p->update(testRecords::partitionRecord(QString()));
        timers.advance(5000);
        // Partition 3 would write after 1300 ms, well within the 5000 ms. Without write access
        // there is no write, yet the name shown is the same default.
        QCOMPARE(m_panel->withOperation(_MenuConfigWritePartition).size(), writeAccess ? 1 : 0);
        QCOMPARE(p->name(), QStringLiteral("Partition # 03"));
    }

    // The first record makes a write of the default name due after 2 * 100 + 1000 = 1200 ms. The
    // named record comes before that, and the delayed step must not overwrite it.
    void aNameGivenMeanwhileStays()
    {
        ManualTimerSource timers;
        auto p = ordinary(2);
        p->setTimerSource(&timers);
        p->update(testRecords::partitionRecord(QString()));
        p->update(testRecords::partitionRecord(QStringLiteral("Garage")));
        timers.advance(5000);
        QVERIFY(m_panel->sent.isEmpty());
        QCOMPARE(p->name(), QStringLiteral("Garage"));
    }

    void armingAndDisarming_data()
    {
        QTest::addColumn<int>("security");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("operation");
        QTest::newRow("arm") << int(P_EVENT_TAKEOFF) << true << int(_UsbTakeOnPartition);
        QTest::newRow("disarm") << int(P_EVENT_TAKEON) << false << int(_UsbTakeOffPartition);
        // A request to arm while either alarm is on is turned into a disarm, so `lock` alone does
        // not decide the operation.
        QTest::newRow("arming in alarm disarms") << int(P_EVENT_ALARM) << true << int(_UsbTakeOffPartition);
        QTest::newRow("arming in entry alarm disarms") << int(P_EVENT_ENTRY_ALARM) << true
                                                       << int(_UsbTakeOffPartition);
    }
    void armingAndDisarming()
    {
        QFETCH(int, security);
        QFETCH(bool, lock);
        QFETCH(int, operation);
        auto p = ordinary(3);
        s_PartitionStatus s{};
        s.SecurityState = e_p_event(security);
        p->updateStatus(s);
        p->setLocked(lock);
        QCOMPARE(m_panel->operations(), QList<int>{operation});
        // The payload is a 32-bit mask in little-endian order with the partition's bit set: 1 << 3
        // = 8 gives the bytes 08 00 00 00.
        QCOMPARE(RecordingSession::payload(m_panel->sent.first()), QByteArray::fromHex("08000000"));
    }

    void deviceList()
    {
        auto p = ordinary(2);
        Sensor::SPtr s(new Sensor(nullptr, 1, testRecords::fullSensor(RFDEV_KALVO, 2)));
        QSignalSpy added(p.get(), &Partition::sensorAdded);
        QSignalSpy removed(p.get(), &Partition::sensorRemoved);
        p->addSensor(s);
        // Adding the same device again must change nothing: the count stays 1 and no second signal
        // comes.
        p->addSensor(s);
        QCOMPARE(p->sensorCount(), 1);
        QCOMPARE(added.count(), 1);
        // The plain pointer finds the shared one, which is handed back. With `true` as second
        // argument no sensorRemoved is emitted.
        QCOMPARE(p->removeSensor(s.data(), true), s);
        QCOMPARE(removed.count(), 0);
        // The device is already out, so removing it again returns a null pointer.
        QVERIFY(p->removeSensor(s).isNull());
        p->addSensor(s);
        // Unlike the quiet removal above, removeAll() emits sensorRemoved for the device it drops.
        p->removeAll();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(p->sensorCount(), 0);
    }

    void allDevicesDoesNotMoveADevice()
    {
        Partition all(m_panel->session(), 17, Partition::No, Partition::Virtual);
        Sensor::SPtr s(new Sensor(nullptr, 1, testRecords::fullSensor(RFDEV_KALVO, 4)));
        // With a protocol the device could write its record, so the empty list below shows that no
        // move was tried.
        s->setProtocol(m_panel->protocol());
        all.addSensor(s);
        QCOMPARE(int(s->partition()), 4);
        QVERIFY(m_panel->sent.isEmpty());
    }

    // The shown state's text: the fire state while one is active; a
    // disarmed partition with a lost or failed device reads as a fault.
    void statusTexts_data()
    {
        QTest::addColumn<int>("security");
        QTest::addColumn<int>("fire");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("shown");
        QTest::newRow("disarmed") << int(P_EVENT_TAKEOFF) << int(P_EVENT_FIRE_NONE) << 0 << int(P_EVENT_TAKEOFF);
        // The flags matter only under P_EVENT_TAKEOFF: 1 and 2 both turn it into P_EVENT_FAULT. An
        // armed partition with flag 1 stays armed, and an active fire is shown before the fault.
        QTest::newRow("disarmed, device lost") << int(P_EVENT_TAKEOFF) << int(P_EVENT_NONE) << 1 << int(P_EVENT_FAULT);
        QTest::newRow("disarmed, device failed") << int(P_EVENT_TAKEOFF) << int(P_EVENT_NONE) << 2 << int(P_EVENT_FAULT);
        QTest::newRow("armed, device lost") << int(P_EVENT_TAKEON) << int(P_EVENT_NONE) << 1 << int(P_EVENT_TAKEON);
        QTest::newRow("armed, fire") << int(P_EVENT_TAKEON) << int(P_EVENT_FIRE) << 0 << int(P_EVENT_FIRE);
        QTest::newRow("disarmed, second fire") << int(P_EVENT_TAKEOFF) << int(P_EVENT_FIRE2) << 1 << int(P_EVENT_FIRE2);
        QTest::newRow("alarm, fire equipment normal") << int(P_EVENT_ALARM) << int(P_EVENT_FIRE_NONE) << 0
                                                      << int(P_EVENT_ALARM);
        QTest::newRow("nothing reported") << int(P_EVENT_NONE) << int(P_EVENT_NONE) << 0 << int(P_EVENT_NONE);
    }
    void statusTexts()
    {
        QFETCH(int, security);
        QFETCH(int, fire);
        QFETCH(int, flags);
        QFETCH(int, shown);
        std::unique_ptr<Partition> p = ordinary(3);
        s_PartitionStatus status;
        // Zeroing the record first gives the fields not set below a defined value.
        std::memset(&status, 0, sizeof status);
        status.SecurityState = e_p_event(security);
        status.FireAlarmState = e_p_event(fire);
        status.flags = uint8_t(flags);
        p->updateStatus(status);
        const QString expected = shown == P_EVENT_NONE ? QString() : descriptions::pEventText(shown);
        QCOMPARE(p->status_s(), expected);
        // These two texts follow their own state alone. For a disarmed partition with a lost
        // device status_s() reads as a fault while this one still reads as disarmed.
        QCOMPARE(p->securityStatus_s(), security == P_EVENT_NONE ? QString() : descriptions::pEventText(security));
        QCOMPARE(p->fireStatus_s(), fire == P_EVENT_NONE ? QString() : descriptions::pEventText(fire));
    }

    void stateTextOfAnUnknownState()
    {
        // A number without a text of its own is shown as a number, not as an empty string.
        QCOMPARE(Partition::stateText(e_p_event(999)), QStringLiteral("Unknown partition event: 999"));
    }

    void resetAsksThePanel()
    {
        std::unique_ptr<Partition> p = ordinary(5);
        p->resetSettings();
        QCOMPARE(m_panel->requests(), (QList<QPair<int, int>>{{_MenuConfigRestoreDefaultSettings, dsr_DefaultPartXSettings}}));
        // The payload starts with the partition id as 16 bits, low byte first. The explicit length
        // 2 is needed because the second byte is zero and would otherwise end the literal.
        QCOMPARE(RecordingSession::payload(m_panel->sent.last()).left(2), QByteArray("\x05\x00", 2));
    }
};

// The class with Q_OBJECT stands in a source file, so its generated meta-object code has to be
// included below, after the class.
MORVANE_TEST_GUILESS_MAIN(TestPartition)
#include "tst_partition.moc"
