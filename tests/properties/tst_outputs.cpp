/*
 * Checks the property rows of relay modules, the two-output device, the radio socket, a wired loop
 * and a local output, and follows edits from a row to the records sent. One Registry object serves
 * each session both as its partition service and as its dialogs, so a test can compare relisting,
 * dialog requests and outgoing records after a single write. Radio devices come from the fixture,
 * while the loop and the local output are built by hand on the stack. Most of the cases concern
 * the relay module, where input mode, partition and zone type depend on one another.
 */
#include "devicedialogs.h"
#include "devicepartitions.h"
#include "localout.h"
#include "loop.h"
#include "propertyfixture.h"

#include <QtTest>

#include <memory>

namespace {

// Records which partition each device is listed in, and which settings
// dialogs are asked for.
struct Registry : DevicePartitions, QuietDeviceDialogs
{
    // Holds the target partition of each move, in order. The device is not recorded, so a test
    // should move one device at a time.
    QList<int> relisted;
    int settingsOpened = 0;
    PartitionFacts partitionFacts(uint8_t number) const override
    {
        PartitionFacts facts;
        // Partitions 0 to 16 exist. The controlled-line choice leaves out 0, which gives the 16
        // entries expected in partitionAndZoneFollowTheMode().
        facts.exists = number < 17;
        facts.configAllowed = true;
        return facts;
    }
    // The callback is dropped and an empty connection returned, so no partition status change
    // refreshes a row in these tests.
    QMetaObject::Connection watchPartitionStatus(uint8_t, QObject *, std::function<void()>) override { return {}; }
    void enableTakeDelay(uint8_t) override {}
    const Sensor *device(uint8_t) const override { return nullptr; }
    bool saveDevicesToFile() override { return false; }
    void relistDevice(Sensor *, uint8_t number) override { relisted << number; }

    void openDeviceSettings(Sensor &) override { ++settingsOpened; }
    bool confirmEnergySaving(const QString &, const QString &) override { return true; }
};

} // namespace

// The output devices: the outputs of the relay modules and of the two-output
// device, the relay module's input with its partition rule, and the radio
// socket.
class TestOutputDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;
    // The session is given the address of this member, so it is reset by assignment and never
    // replaced by another object.
    Registry registry;

    // A relay module (type 14) with hardware `hardware`, input mode `mode`,
    // in partition `partition`.
    Sensor::SPtr relay(int hardware, int mode, int partition)
    {
        // Mode and partition are stored just as given. This allows records that break the
        // partition rule, such as a controlled line in partition 0, which the repair test needs.
        return f->device(RFDEV_TISKA, [=](s_FullSensorData &full) {
            full.data.IntData.HardwareVersion.UI16 = uint16_t(hardware);
            full.data.Settings.Common.addPrivateSett.TISKA.inputOperatingMode = e_Tiska_InputOperatingMode(mode);
            full.data.Settings.Common.Partition = uint16_t(partition);
        });
    }
    static int modeOf(const s_ExtMemDataSensor &d) { return d.sett.Common.addPrivateSett.TISKA.inputOperatingMode; }

private slots:
    void init()
    {
        f = std::make_unique<PropertyFixture>();
        // Empties the list and the counter left by the previous row; the address stays the same.
        registry = Registry();
        f->panel.session()->setDevicePartitions(&registry);
        f->panel.session()->setDeviceDialogs(&registry);
    }
    void cleanup()
    {
        // Members are destroyed in reverse order, so the registry goes before the fixture, which
        // is not reset here. The session therefore has to let go of both roles now.
        f->panel.session()->forgetDevicePartitions(&registry);
        f->panel.session()->setDeviceDialogs(nullptr);
    }

    void outputGroups_data()
    {
        QTest::addColumn<int>("type");
        // Each list has two entries, one for each output in order.
        QTest::addColumn<QVector<int>>("modes");
        QTest::addColumn<QVector<int>>("states");
        QTest::addColumn<QVector<int>>("faults");
        QTest::addColumn<QString>("shown");
        // Only state 1 reads On for a relay output: the 2 of the second output gives Off, unlike
        // on a siren. Mode 6 has no name and leaves the value empty.
        QTest::newRow("relay module") << 14 << QVector<int>{1, 6} << QVector<int>{1, 2} << QVector<int>{0, 0}
                                      << "output_settings=To configure; mode1=Standard Events Handle; outState1=On; "
                                         "mode2=; outState2=Off";
        QTest::newRow("220 V relay module") << 15 << QVector<int>{2, 3} << QVector<int>{0, 1} << QVector<int>{0, 0}
                                            << "output_settings=To configure; mode1=Ext Control; outState1=Off; "
                                               "mode2=Temp Control; outState2=On";
        // This device has no command row but shows a fault for each output. Its tags need care:
        // outStatus holds the on/off state, while outState holds the fault text. Fault 0 is an
        // empty text here, where the display boards show "Fault none".
        QTest::newRow("two outputs") << 23 << QVector<int>{0, 5} << QVector<int>{1, 0} << QVector<int>{0, 5}
                                     << "mode1=Disable; outStatus=On; outState=; mode2=CO Control; outStatus2=Off; "
                                        "outState2=Fault open circuit";
        // Covers the other ends of the lists: fault 1 is "No fault", and both fault 6 and mode
        // 65535 are left empty.
        QTest::newRow("two outputs, faults") << 23 << QVector<int>{4, 65535} << QVector<int>{2, 1}
                                             << QVector<int>{1, 6}
                                             << "mode1=Humidity Control; outStatus=Off; outState=No fault; mode2=; "
                                                "outStatus2=On; outState2=";
    }
    void outputGroups()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, modes);
        QFETCH(QVector<int>, states);
        QFETCH(QVector<int>, faults);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(type, [&](s_FullSensorData &full) {
            // The outputs of all these types are filled in through the Siren layout, so their rows
            // are expected to read the same bytes.
            for (int out = 0; out < 2; ++out) {
                full.data.Settings.PrivateSettings.Siren.Out[out].Mode = e_OutMode(modes.at(out));
                // The states are part of the full record and not a later status update, so the
                // rows must be right from the first record on.
                full.data.IntData.DevPrivateData.Siren.Out[out].OutState = e_OutState(states.at(out));
                full.data.IntData.DevPrivateData.Siren.Out[out].OutFaultState = e_OutFaultState(faults.at(out));
            }
        });
        // Both relay module types share one group tag, and the two-output device has its own.
        const QString group = type == RFDEV_ORRIN ? QStringLiteral("Orrin_out") : QStringLiteral("Tiska_out");
        QCOMPARE(shownText(*PropertyFixture::find(s, group)), shown);
    }

    void toConfigureOpensTheSettingsOutsideViewingMode()
    {
        const Sensor::SPtr s = relay(0x0200, 0, 0);
        SensorProperty *configure = PropertyFixture::find(s, "Tiska_out", "output_settings");
        configure->write(true);
        QCOMPARE(registry.settingsOpened, 1);
        // The row was found before the switch, so the refusal has to happen when it is written.
        // The counter must stay at 1.
        f->panel.session()->setViewingMode(true);
        configure->write(true);
        QCOMPARE(registry.settingsOpened, 1);
        f->panel.session()->setViewingMode(false);
    }

    void inputRows_data()
    {
        QTest::addColumn<int>("hardware");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("partition");
        QTest::addColumn<int>("train");
        QTest::addColumn<QString>("shown");
        // In these strings `[red]` is the colour of a row and `(off)` marks a row that is switched
        // off. Line state 4 is the coloured one here; states 3 and 0 appear below without a
        // colour.
        QTest::newRow("controlled line, high resistance")
            << 0x0200 << 3 << 1 << 4
            << "kcMode=Kc mode; kc_status=High resistnace [red]; kcPartition=1; kcZoneType=SecurityZoneType";
        QTest::newRow("controlled line, normal") << 0x0200 << 3 << 5 << 3
                                                 << "kcMode=Kc mode; kc_status=Normal; kcPartition=5; "
                                                    "kcZoneType=SecurityZoneType";
        QTest::newRow("controlled line, unknown state")
            << 0x0200 << 3 << 1 << 0 << "kcMode=Kc mode; kc_status=Unknown; kcPartition=1; kcZoneType=SecurityZoneType";
        // With the input off, the line state is not decoded: state 5 is stored, but the row says
        // "Not active". Partition 0 appears as "Executive devices" and not as a number.
        QTest::newRow("input off: rows off, executive devices")
            << 0x0200 << 0 << 0 << 5
            << "kcMode=Off; kc_status=Not active (off); kcPartition=Executive devices (off); "
               "kcZoneType=SecurityZoneType (off)";
        // Mode 2 mixes both behaviours. The mode text and the decoded line state, 1 for a short
        // circuit, are those of a controlled line, but the rows stay off because the mode is not
        // 3.
        QTest::newRow("unknown mode 2 shows the controlled-line entry and state")
            << 0x0200 << 2 << 0 << 1
            << "kcMode=Kc mode; kc_status=Short circuit (off); kcPartition=Executive devices (off); "
               "kcZoneType=SecurityZoneType (off)";
        // Hardware 0x0105 shows the same mode text, but the row cannot be edited.
        QTest::newRow("first hardware: a text row") << 0x0105 << 1 << 0 << 3
                                                    << "kcMode=Button mode; kc_status=Not active (off); "
                                                       "kcPartition=Executive devices (off); "
                                                       "kcZoneType=SecurityZoneType (off)";
    }
    void inputRows()
    {
        QFETCH(int, hardware);
        QFETCH(int, mode);
        QFETCH(int, partition);
        QFETCH(int, train);
        QFETCH(QString, shown);
        const Sensor::SPtr s = relay(hardware, mode, partition);
        PropertyFixture::setStatus(*s, [train](s_SensorIntData &st) {
            st.DevPrivateData.TISKA.Loop.TrainState = e_Kalvo_TrainState(train);
        });
        const SensorProperty *group = PropertyFixture::find(s, "Tiska_kc");
        QCOMPARE(shownText(*group), shown);
        // The mode row is the first child of its group. Hardware 0x0200 itself already counts as
        // editable, so the bound is inclusive.
        QCOMPARE(group->child(0)->isEditable(), hardware >= 0x0200);
        // The red of the line is not a device highlight.
        QVERIFY(!s->getSensorColorSet().red_is_set);
        // Reading the rows changes nothing.
        QVERIFY(f->writes().isEmpty());
        // Several rows hold odd combinations, such as mode 2, and building or reading the tree
        // must not repair them.
        QVERIFY(registry.relisted.isEmpty());
    }

    void modeWrites_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("partition");
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<int>("newMode");
        QTest::addColumn<int>("newPartition");
        QTest::addColumn<int>("writes");
        QTest::addColumn<QList<int>>("relisted");
        // The choice is a position in the list and not the stored mode: 0 stores 0, 1 stores 1,
        // but 2 stores 3, the controlled line. The new mode, partition and zone type must all
        // arrive in one record.
        QTest::newRow("controlled line from partition 0: moved to 1, zone security")
            << 0 << 0 << QVariant(2) << 3 << 1 << 1 << QList<int>{1};
        QTest::newRow("off from partition 5: moved to 0") << 3 << 5 << QVariant(0) << 0 << 0 << 1 << QList<int>{0};
        QTest::newRow("button from partition 5: moved to 0") << 3 << 5 << QVariant(1) << 1 << 0 << 1 << QList<int>{0};
        // Partition 1 suits a controlled line, so the module is not relisted. The zone type still
        // changes, because the mode was not 3 before.
        QTest::newRow("controlled line while in 1: only sent") << 1 << 1 << QVariant(2) << 3 << 1 << 1 << QList<int>{};
        // Choice 2 maps to the mode already held, so neither a record nor a move may follow.
        QTest::newRow("the same mode: nothing") << 3 << 1 << QVariant(2) << 3 << 1 << 0 << QList<int>{};
        QTest::newRow("button while in 0: only sent") << 0 << 0 << QVariant(1) << 1 << 0 << 1 << QList<int>{};
        // A value that is no mode counts as off. From button mode this is a change from 1 to 0 and
        // goes out; in the next row the module is off already, so nothing does.
        QTest::newRow("not a mode: off") << 1 << 0 << QVariant(QStringLiteral("x")) << 0 << 0 << 1 << QList<int>{};
        QTest::newRow("not a mode, already off: nothing") << 0 << 0 << QVariant(QStringLiteral("x")) << 0 << 0 << 0
                                                          << QList<int>{};
    }
    void modeWrites()
    {
        QFETCH(int, mode);
        QFETCH(int, partition);
        QFETCH(QVariant, choice);
        QFETCH(int, newMode);
        QFETCH(int, newPartition);
        QFETCH(int, writes);
        QFETCH(QList<int>, relisted);
        const Sensor::SPtr s = f->device(RFDEV_TISKA, [=](s_FullSensorData &full) {
            full.data.IntData.HardwareVersion.UI16 = 0x0200;
            full.data.Settings.Common.addPrivateSett.TISKA.inputOperatingMode = e_Tiska_InputOperatingMode(mode);
            full.data.Settings.Common.Partition = uint16_t(partition);
            // The zone type starts at a value other than the one set on entering the
            // controlled-line mode, so that a reset can be told from a kept value.
            full.data.Settings.Common.ZoneType = FireZoneType;
        });
        PropertyFixture::find(s, "Tiska_kc", "kcMode")->write(choice);
        QCOMPARE(f->writes().size(), writes);
        QCOMPARE(registry.relisted, relisted);
        // The device's own data is checked as well as the sent record, since the two must not
        // drift apart.
        QCOMPARE(modeOf(s->data()), newMode);
        QCOMPARE(int(s->partition()), newPartition);
        // Rows that expect no write have no last record to look at.
        if (writes) {
            const s_ExtMemDataSensor sent = f->writes().last();
            QCOMPARE(modeOf(sent), newMode);
            QCOMPARE(int(sent.sett.Common.Partition), newPartition);
            // The zone type becomes 2 only when the module enters mode 3 from another mode.
            // Leaving mode 3 keeps the 5 it had: from mode 3 to 0, newMode is 0 and the expected
            // value is 5.
            QCOMPARE(int(sent.sett.Common.ZoneType), newMode == 3 && mode != 3 ? 2 : 5);
        }
    }

    void partitionAndZoneFollowTheMode()
    {
        const Sensor::SPtr kc = relay(0x0200, 3, 1);
        SensorProperty *partition = PropertyFixture::find(kc, "Tiska_kc", "kcPartition");
        // In the controlled-line mode partition 0 is not offered, so both the first name and the
        // first value are 1.
        QCOMPARE(partition->enumNames().first(), QStringLiteral("1"));
        QCOMPARE(partition->offeredValues().first(), 1);
        QCOMPARE(partition->enumNames().size(), 16);
        partition->write(1); // the partition it is in: nothing
        QVERIFY(f->writes().isEmpty());
        partition->write(4);
        // Just one move is recorded, which also shows that the earlier write of the current
        // partition did not relist the module.
        QCOMPARE(registry.relisted, QList<int>{4});
        QCOMPARE(int(f->writes().last().sett.Common.Partition), 4);
        PropertyFixture::find(kc, "Tiska_kc", "kcZoneType")->write(6);
        QCOMPARE(int(f->writes().last().sett.Common.ZoneType), 6);
        // One record for the partition and one for the zone type; the count carries on into the
        // second half of the test.
        QCOMPARE(f->writes().size(), 2);

        // Outside the controlled-line mode neither moves nor sends.
        const Sensor::SPtr off = relay(0x0200, 0, 0);
        SensorProperty *offPartition = PropertyFixture::find(off, "Tiska_kc", "kcPartition");
        // The choices follow the mode: with the input off, the list opens with the entry for
        // partition 0.
        QCOMPARE(offPartition->enumNames().first(), QStringLiteral("Executive devices"));
        offPartition->write(3);
        PropertyFixture::find(off, "Tiska_kc", "kcZoneType")->write(3);
        // The total is still 2, so neither write on the switched-off rows sent a record.
        QCOMPARE(f->writes().size(), 2);
        QCOMPARE(int(off->partition()), 0);
    }

    void theFirstHardwareIsRepairedOnlyByAnEdit()
    {
        // A controlled line in partition 0 breaks the partition rule. The module may stay that way
        // until the user edits something.
        const Sensor::SPtr s = relay(0x0105, 3, 0);
        SensorProperty *mode = PropertyFixture::find(s, "Tiska_kc", "kcMode");
        QCOMPARE(mode->read().toString(), QStringLiteral("Kc mode"));
        // Empty edits still run the status and data updates, which makes the rows refresh. A
        // repair tied to a refresh would show up as a write below.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QVERIFY(f->writes().isEmpty());
        QCOMPARE(int(s->partition()), 0);
        // The user's zone choice first brings the module into partition 1.
        PropertyFixture::find(s, "Tiska_kc", "kcZoneType")->write(4);
        QCOMPARE(int(s->partition()), 1);
        QCOMPARE(registry.relisted, QList<int>{1});
        // The move to partition 1 and the zone choice go out as separate records. The last one
        // must hold both results, zone type 4 and partition 1, so the second write has to build on
        // the first.
        QCOMPARE(f->writes().size(), 2);
        QCOMPARE(int(f->writes().last().sett.Common.ZoneType), 4);
        QCOMPARE(int(f->writes().last().sett.Common.Partition), 1);
    }

    void refreshFollowsSupplyAndMode()
    {
        const Sensor::SPtr s = relay(0x0200, 0, 0);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.SupplyMainVoltage = 3000; });
        // Found before the update and read again after it, so the group object itself has to stay
        // in place while its rows change.
        const SensorProperty *power = PropertyFixture::find(s, "pwrGroup");
        QCOMPARE(PropertyFixture::find(s, "pwrGroup", "main_power_stat")->valueText(), QStringLiteral("Not controlled"));
        // Has to be attached before the data changes, or a reload request would go uncounted.
        QSignalSpy reload(s.data(), &Sensor::reloadProperties);
        // Supply, mode and partition change in one record, and partition 2 already suits a
        // controlled line, so there is nothing to repair.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &d) {
            d.sett.Common.addPrivateSett.TISKA.mainPowerSupply = e_SensorPowerSource(SensorPowerExternal);
            d.sett.Common.addPrivateSett.TISKA.inputOperatingMode = Tiska_InputModeKC;
            d.sett.Common.Partition = 2;
        });
        // The supply of 3000 set above reads as 3.00 V. It was reported before the power source
        // changed, so the new rows must pick up a status that is already held.
        QCOMPARE(shownText(*power), QStringLiteral("main_power_supply=Power external; main_power_stat=Ok; "
                                                   "main_voltage=3.00 V; reserve_power_state=Ok"));
        QCOMPARE(shownText(*PropertyFixture::find(s, "Tiska_kc")),
                 QStringLiteral("kcMode=Kc mode; kc_status=Unknown; kcPartition=2; kcZoneType=SecurityZoneType"));
        // Records in place: nothing to rebuild, and nothing is written.
        QCOMPARE(reload.count(), 0);
        QVERIFY(f->writes().isEmpty());
    }

    void wiredLoop()
    {
        s_FullLoopData full;
        // Clears every byte, padding included. This gives the loop an empty name and makes the
        // byte comparisons below repeatable.
        std::memset(&full, 0, sizeof full);
        full.data.Settings.Partition = 2;
        full.data.Settings.ZoneType = AlarmingZoneType;
        full.data.Settings.flags = 0x03;
        full.data.StatusData.Resistance = 4700.0f;
        Loop loop(f->panel.session(), full);
        loop.setProtocol(f->panel.protocol());
        SensorPropertyTree &tree = *SensorPropertyTree::of(&loop);
        QCOMPARE(childTags(tree.root()), QStringLiteral("general main"));
        QCOMPARE(shownText(*tree.findProperty("general")),
                 QStringLiteral("partition=2; type=Loop; name="));
        // The bell row is present but switched off for an alarm zone, even though its value reads
        // Enabled. The resistance text is taken from the loop itself, so its format is not tested
        // here.
        QCOMPARE(shownText(*tree.findProperty("main")),
                 QStringLiteral("sensor_enabled=Yes; zone_type=Alarm; bell_mode=Enabled (off); resistance=%1")
                     .arg(loop.resistance_s()));
        // A name the loop refuses leaves the record as it was, which still
        // goes out; a good one goes out with the record.
        SensorProperty *name = tree.findProperty("name");
        // A deep copy taken before the first write; a view of the live record would change along
        // with it and prove nothing.
        const QByteArray unchanged = QByteArray(reinterpret_cast<const char *>(&loop.loopData()), int(sizeof(s_ExtMemDataLoop)));
        // The first 68 bytes compared below are the name and a four-byte CRC, which leaves 64 for
        // the name. Sixty-four letters fill it with no room for a terminator, and the Cyrillic
        // name has only 40 characters but is too long in bytes, so characters are not what counts.
        name->write(QString(64, QLatin1Char('x')));
        name->write(QString());
        name->write(QString(40, QChar(0x0436))); // 80 bytes of UTF-8
        const QList<QByteArray> refused = f->panel.withOperation(_MenuConfigWriteLoop);
        // One message for each refused name: a refusal does not hold the record back.
        QCOMPARE(refused.size(), 3);
        for (const QByteArray &message : refused) {
            const QByteArray payload = RecordingSession::payload(message);
            // The comparison covers bytes 0 to 67 and 72 to 143; the four bytes between them are
            // left out.
            QCOMPARE(payload.left(68), unchanged.left(68)); // name and its CRC-32
            QCOMPARE(payload.mid(72, 72), unchanged.mid(72, 72)); // the settings
        }
        QCOMPARE(loop.name(), QString());
        name->write(QStringLiteral("Perimeter"));
        // Three messages with refused names and one with the accepted name.
        QCOMPARE(f->panel.withOperation(_MenuConfigWriteLoop).size(), 4);
        QCOMPARE(loop.name(), QStringLiteral("Perimeter"));
        // Entry: the bell may be switched; the held bell bit goes with
        // another zone type.
        tree.findProperty("zone_type")->write(2);
        // A copy of the record is handed back to the loop, so the rows are refreshed from a record
        // update and not just from the local write.
        s_ExtMemDataLoop record = loop.loopData();
        loop.updateLoopData(record);
        // The member `write` is tested here and not called: it holds a function only while the row
        // can be edited.
        QVERIFY(tree.findProperty("bell_mode")->write);
        // Only the zone type of the copy changes, so the locked row and the cleared bell below
        // both come from the zone type alone.
        record.sett.ZoneType = FireZoneType;
        loop.updateLoopData(record);
        QVERIFY(!tree.findProperty("bell_mode")->write);
        QVERIFY(!loop.bellMode());
    }

    void localOutput()
    {
        LocalOut out(f->panel.session(), 1);
        out.setProtocol(f->panel.protocol());
        s_ExtMemDataOutput record;
        // Without this the fields that are not set below, the name among them, would hold stray
        // stack bytes.
        std::memset(&record, 0, sizeof record);
        record.sett.Mode = OutModeExtControl;
        // The rows must show this record, hence Ext Control in the mode row.
        out.setData(record);
        SensorPropertyTree &tree = *SensorPropertyTree::of(&out);
        QCOMPARE(childTags(tree.root()), QStringLiteral("Outputs_settings localOut"));
        // Compares the order of the rows as well as their presence.
        QCOMPARE(childTags(*tree.findProperty("localOut")),
                 QStringLiteral("name mode outState currentOutputEvent outFaultState"));
        QCOMPARE(tree.findProperty("mode")->valueText(), QStringLiteral("Ext Control"));
        tree.findProperty("output_settings")->write(true);
        // The command of a local output ends up in the same dialogs object as that of a radio
        // device, so the shared counter moves.
        QCOMPARE(registry.settingsOpened, 1);
        tree.findProperty("name")->write(QStringLiteral("Gate"));
        QCOMPARE(f->panel.withOperation(_MenuConfigWriteOutput).size(), 1);
        // The new name is visible on the output at once, with no record coming back from the panel
        // in this test.
        QCOMPARE(out.name(), QStringLiteral("Gate"));
    }

    void socket_data()
    {
        QTest::addColumn<int>("voltage");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("power");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        // An empty expected text means that the state row is compared with
        // records::plintaStateText() instead. Voltage and current are in hundredths and power in
        // tenths: 23015 gives 230 V, 123 gives 1.23 A and 2305 gives 230.5 W.
        QTest::newRow("load on") << 23015 << 123 << 2305 << 1 << QString();
        QTest::newRow("state 0 from the table") << 0 << 0 << 0 << 0 << QStringLiteral("Нагрузка отключена");
        QTest::newRow("state 7") << 22000 << 5 << 11 << 7 << QStringLiteral("Отключена кнопкой");
        // State 10 has no entry in the table and must get the fallback text, not an empty row.
        QTest::newRow("state beyond the table") << 22000 << 5 << 11 << 10 << QStringLiteral("Load is disabled");
    }
    void socket()
    {
        QFETCH(int, voltage);
        QFETCH(int, current);
        QFETCH(int, power);
        QFETCH(int, state);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(RFDEV_PLINTA);
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
            st.DevPrivateData.Plinta.voltage = uint16_t(voltage);
            st.DevPrivateData.Plinta.current = uint16_t(current);
            st.DevPrivateData.Plinta.power = uint16_t(power);
            st.DevPrivateData.Plinta.state = e_PlintaState(state);
        });
        const QVector<ShownRow> rows = shownRows(*PropertyFixture::find(s, "plinta_group"));
        QCOMPARE(rows.size(), 4);
        // The voltage is rounded to whole volts, 230.15 to 230, while current keeps two decimals
        // and power one.
        QCOMPARE(rows.at(0).text, QStringLiteral("%1 V").arg(qRound(voltage / 100.0)));
        QCOMPARE(rows.at(1).text, QStringLiteral("%1 A").arg(current / 100.0, 0, 'f', 2));
        QCOMPARE(rows.at(2).text, QStringLiteral("%1 W").arg(power / 10.0, 0, 'f', 1));
        if (!shown.isEmpty())
            QCOMPARE(rows.at(3).text, shown);
        else
            QCOMPARE(rows.at(3).text, records::plintaStateText(state));
        // No row may be coloured, not even when the load is disconnected.
        for (const ShownRow &row : rows)
            QVERIFY(row.color.isEmpty());
    }
};

// As with any Q_OBJECT class defined in a .cpp file, the moc include has to follow the class.
QTEST_MAIN(TestOutputDevices)
#include "tst_outputs.moc"
