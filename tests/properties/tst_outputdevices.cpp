/*
 * Checks which property rows sirens, display boards and relay modules show for given records, and
 * which records go out when a row is written. Most tests build a device through the fixture,
 * sometimes patch its status, then find rows by group and row tag and compare them as one
 * `tag=value; ...` string. The relay test instead feeds a full record through the panel into a
 * PartitionModel and calls the partition rule directly. The dialogs object outlives the fixture of
 * a single test, so it is registered with each new session in init() and taken out in cleanup().
 */
#include "familyproperties.h"
#include "partitionmodel.h"
#include "propertyfixture.h"

#include <QtTest>

#include <memory>

namespace {

// Counts the device settings dialogs the "To configure" commands open.
struct SettingsDialogs : QuietDeviceDialogs
{
    // Ids are kept in the order of the requests, so one comparison checks who asked, in what order
    // and how often.
    QList<int> opened;
    void openDeviceSettings(Sensor &device) override { opened << device.id(); }
};

} // namespace

// The siren and the display boards (their outputs, brightness and wall
// lift-off control) and the relay module whose partition follows its input
// mode.
class TestSirensAndBoards : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;
    SettingsDialogs dialogs;

private slots:
    // Qt Test calls this before every test function and again for every data row, so neither
    // recorded writes nor opened dialogs carry over from one row to the next.
    void init()
    {
        f = std::make_unique<PropertyFixture>();
        dialogs.opened.clear();
        f->panel.session()->setDeviceDialogs(&dialogs);
    }
    void cleanup()
    {
        // Must come before the reset, because the session is reached through the fixture.
        f->panel.session()->setDeviceDialogs(nullptr);
        f.reset();
    }

    // --- Siren ------------------------------------------------------------

    void sirenRows_data()
    {
        QTest::addColumn<int>("lightMode");
        QTest::addColumn<int>("soundMode");
        QTest::addColumn<int>("lightState");
        QTest::addColumn<int>("soundState");
        QTest::addColumn<QString>("shown");
        // Output 0 is the light and output 1 the sound. Here light mode 0 reads Disable with state
        // 0 as Off, and sound mode 3 reads Temp Control with state 1 as On.
        QTest::newRow("off and temperature controlled")
            << 0 << 3 << 0 << 1
            << "output_settings=To configure; Light=Disable; outState=Off; Sound=Temp Control; outState=On";
        // States 2 and 255 must both read On, so the siren rows compare with zero and not with 1.
        // The relay modules in tst_outputs.cpp differ: there state 2 reads Off.
        QTest::newRow("events and external control; any state but 0 is on")
            << 1 << 2 << 2 << 255
            << "output_settings=To configure; Light=Standard Events Handle; outState=On; Sound=Ext Control; "
               "outState=On";
        // A mode without a name leaves the value empty but keeps the row. Names depend on the
        // device: mode 4 is blank here, while the two-output device in tst_outputs.cpp shows it as
        // Humidity Control.
        QTest::newRow("humidity, CO and never-written programs have no name")
            << 4 << 65535 << 0 << 0 << "output_settings=To configure; Light=; outState=Off; Sound=; outState=Off";
    }
    void sirenRows()
    {
        QFETCH(int, lightMode);
        QFETCH(int, soundMode);
        QFETCH(int, lightState);
        QFETCH(int, soundState);
        QFETCH(QString, shown);
        // The modes belong to the settings and go in before the device is built; the output states
        // belong to the status and are patched in afterwards.
        const Sensor::SPtr s = f->device(RFDEV_HOOLAN, [&](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.Siren.Out[0].Mode = e_OutMode(lightMode);
            full.data.Settings.PrivateSettings.Siren.Out[1].Mode = e_OutMode(soundMode);
        });
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
            st.DevPrivateData.Siren.Out[0].OutState = e_OutState(lightState);
            st.DevPrivateData.Siren.Out[1].OutState = e_OutState(soundState);
        });
        const SensorProperty *group = PropertyFixture::find(s, "siren_group");
        QCOMPARE(group->name, QStringLiteral("Siren"));
        QCOMPARE(shownText(*group), shown);
        // The two state rows share a tag: a lookup finds the first.
        QCOMPARE(PropertyFixture::find(s, "siren_group", "outState")->name, QStringLiteral("Out state 1"));
        // Only command rows may accept a write. Modes and states are for reading here, and
        // changing them is left to the settings dialog.
        for (const SensorProperty::Node &row : group->children)
            QVERIFY(!row->isEditable() || row->type == SensorProperty::PropertyType::Command);
    }

    // --- Display boards ---------------------------------------------------

    void boardGroupsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("groups");
        // The type alone decides the groups, since no record is edited. The last two board types
        // get wemba24_group in addition to the common wemba_group, and the test compares the order
        // of the groups too.
        QTest::newRow("siren") << int(RFDEV_HOOLAN) << "general main pwrGroup siren_group";
        QTest::newRow("20") << int(RFDEV_WEMBA) << "general main pwrGroup wemba_group";
        QTest::newRow("69") << int(RFDEV_WEMBA_2) << "general main pwrGroup wemba_group";
        QTest::newRow("49") << int(RFDEV_WEMBA220) << "general main pwrGroup wemba_group wemba24_group";
        QTest::newRow("50") << int(RFDEV_WEMBA24) << "general main pwrGroup wemba_group wemba24_group";
    }
    void boardGroupsByType()
    {
        QFETCH(int, type);
        QFETCH(QString, groups);
        QCOMPARE(childTags(PropertyFixture::tree(f->device(type)).root()), groups);
    }

    void boardRows_data()
    {
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("shown");
        // Fault 0 and fault 1 are different texts, "Fault none" and "No fault", and must not be
        // merged. Event 0 leaves its value empty instead of reporting an unknown event.
        QTest::newRow("no event, fault none")
            << 0 << 0 << "output_setting=To configure; current_output_event=; Fault_state=Fault none";
        QTest::newRow("partition armed, no fault")
            << int(P_EVENT_TAKEON) << 1
            << "output_setting=To configure; current_output_event=Раздел взят; Fault_state=No fault";
        // An event number without a text is still shown with the number in it, here 999, so the
        // value is not lost to the user.
        QTest::newRow("an event without text, open circuit")
            << 999 << 5
            << "output_setting=To configure; current_output_event=Unknown partition event: 999; "
               "Fault_state=Fault open circuit";
        // Fault 6 comes right after 5, the open circuit above, and gets a fixed text that does not
        // carry the number.
        QTest::newRow("a fault beyond the list")
            << 0 << 6 << "output_setting=To configure; current_output_event=; Fault_state=Fault unknown";
        QTest::newRow("overload") << 0 << 2
                                  << "output_setting=To configure; current_output_event=; Fault_state=Fault overload";
    }
    void boardRows()
    {
        QFETCH(int, event);
        QFETCH(int, fault);
        QFETCH(QString, shown);
        // The common group must look the same on each board type. A failed comparison leaves the
        // whole function, so the types after it are not checked in that run.
        for (int type : {RFDEV_WEMBA, RFDEV_WEMBA_2, RFDEV_WEMBA220, RFDEV_WEMBA24}) {
            const Sensor::SPtr s = f->device(type);
            PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
                st.DevPrivateData.WEMBA.Out.CurrentOutputEvent = e_p_event(event);
                st.DevPrivateData.WEMBA.Out.OutFaultState = e_OutFaultState(fault);
            });
            const SensorProperty *group = PropertyFixture::find(s, "wemba_group");
            QCOMPARE(group->name, QStringLiteral("Wemba"));
            QCOMPARE(shownText(*group), shown);
        }
    }

    void board24Rows_data()
    {
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("liftOff");
        QTest::addColumn<QString>("shown");
        QTest::newRow("minimum, not watched") << 0 << 0 << "Brightness=Min; lift_off_state=Off";
        QTest::newRow("medium, watched") << 1 << 1 << "Brightness=Medium; lift_off_state=On";
        QTest::newRow("maximum") << 2 << 0 << "Brightness=Max; lift_off_state=Off";
        // Brightness 3 falls back to the text of 0 instead of an empty value. This concerns the
        // display only: board24Edits shows that the stored 3 survives an edit of another row.
        QTest::newRow("the reported error state and beyond show the minimum; any non-zero is on")
            << 3 << 7 << "Brightness=Min; lift_off_state=On";
        QTest::newRow("255") << 255 << 255 << "Brightness=Min; lift_off_state=On";
    }
    void board24Rows()
    {
        QFETCH(int, brightness);
        QFETCH(int, liftOff);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(RFDEV_WEMBA24, [&](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.WEMBA.brightness = e_WembaBrightnessState(brightness);
            full.data.Settings.PrivateSettings.WEMBA.liftOffProtectEnable = uint8_t(liftOff);
        });
        const SensorProperty *group = PropertyFixture::find(s, "wemba24_group");
        QCOMPARE(group->name, QStringLiteral("Wemba 24 220"));
        QCOMPARE(shownText(*group), shown);
        // The choices do not depend on the held value. With 3 or 255 stored the list is still 0, 1
        // and 2, so a user cannot pick the error state.
        QCOMPARE(PropertyFixture::find(s, "Brightness")->offeredValues(), (QVector<int>{0, 1, 2}));
    }

    void board24Edits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("brightness");
        QTest::addColumn<int>("liftOff");
        // Held: brightness 3 (error state), lift-off 7.
        QTest::newRow("maximum brightness") << "Brightness" << QVariant(2) << 2 << 7;
        QTest::newRow("minimum brightness") << "Brightness" << QVariant(0) << 0 << 7;
        // Brightness has to go out as the held 3, not as the 0 whose text the row shows. An edit
        // sends the stored record with one field changed, not the values on display.
        QTest::newRow("lift-off off") << "lift_off_state" << QVariant(false) << 3 << 0;
        // The held 7 already reads as On, yet writing true must replace it with 1 and send the
        // record.
        QTest::newRow("lift-off on stores 1") << "lift_off_state" << QVariant(true) << 3 << 1;
    }
    void board24Edits()
    {
        QFETCH(QString, tag);
        QFETCH(QVariant, value);
        QFETCH(int, brightness);
        QFETCH(int, liftOff);
        // The held values differ from what the edits write, so a neighbouring field that gets
        // overwritten shows up in the comparison.
        const Sensor::SPtr s = f->device(RFDEV_WEMBA220, [](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.WEMBA.brightness = Wemba_BrightnessState_HesteresisErr;
            full.data.Settings.PrivateSettings.WEMBA.liftOffProtectEnable = 7;
            // A marker in bytes that have no row. The record goes out as a whole, so such bytes
            // must come through an edit unchanged.
            full.data.Settings.PrivateSettings.WEMBA.reserved[0] = 0x5A;
        });
        PropertyFixture::find(s, "wemba24_group", tag)->write(value);
        QCOMPARE(f->writes().size(), 1);
        const s_ExtMemDataSensor record = f->writes().first();
        const s_Quella_Wemba_Settings &written = record.sett.PrivateSettings.WEMBA;
        QCOMPARE(int(written.brightness), brightness);
        QCOMPARE(int(written.liftOffProtectEnable), liftOff);
        QCOMPARE(int(written.reserved[0]), 0x5A);
    }

    // "To configure" opens the device's settings dialog, never in viewing
    // mode; it writes nothing itself.
    void configureOpensTheSettingsDialog()
    {
        // Different ids, 4 and 5, let the recorded list tell the two devices apart.
        const Sensor::SPtr siren = f->device(RFDEV_HOOLAN, {}, 4);
        const Sensor::SPtr board = f->device(RFDEV_WEMBA_2, {}, 5);
        SensorProperty *sirenCommand = PropertyFixture::find(siren, "siren_group", "output_settings");
        SensorProperty *boardCommand = PropertyFixture::find(board, "wemba_group", "output_setting");
        QCOMPARE(sirenCommand->name, QStringLiteral("Output"));
        QCOMPARE(boardCommand->name, QStringLiteral("Outputs setting"));
        sirenCommand->write(true);
        boardCommand->write(true);
        QCOMPARE(dialogs.opened, (QList<int>{4, 5}));

        // The rows found earlier are used again, so viewing mode has to be checked at the moment
        // of the write and not when the tree is built.
        f->panel.session()->setViewingMode(true);
        sirenCommand->write(true);
        boardCommand->write(true);
        QCOMPARE(dialogs.opened.size(), 2);
        // Looks at everything the panel was sent, not just at device records, and covers the
        // writes before and after the switch to viewing mode.
        QVERIFY(f->panel.sent.isEmpty());
    }

    // --- Relay module partition -------------------------------------------

    void relayPartitionFollowsInputMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("partition");
        // The partition stored and listing the module afterwards, and whether
        // the record went out.
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("sent");
        // A controlled line may sit in any partition but 0, so 5 stays and nothing is sent. Every
        // other mode tested belongs in partition 0.
        QTest::newRow("controlled line in partition 5: nothing") << int(Tiska_InputModeKC) << 5 << 5 << false;
        QTest::newRow("controlled line in partition 0: moved to 1") << int(Tiska_InputModeKC) << 0 << 1 << true;
        QTest::newRow("button in partition 1: moved to 0") << int(Tiska_InputModeButton) << 1 << 0 << true;
        // The partition is already right, yet the record is still expected to go out. Only the
        // controlled line has a case that stays quiet.
        QTest::newRow("off in partition 0: sent again") << int(Tiska_InputModeDisable) << 0 << 0 << true;
        QTest::newRow("unknown mode in partition 3: moved to 0") << int(Tiska_UnknownMode) << 3 << 0 << true;
    }
    void relayPartitionFollowsInputMode()
    {
        QFETCH(int, mode);
        QFETCH(int, partition);
        QFETCH(int, expected);
        QFETCH(bool, sent);
        PartitionModel model(f->panel.session());
        s_FullSensorData full = testRecords::fullSensor(RFDEV_TISKA, uint8_t(partition));
        full.data.Settings.Common.addPrivateSett.TISKA.inputOperatingMode = e_Tiska_InputOperatingMode(mode);
        // Computed after the last field is set; an edit below this line would leave the checksum
        // stale.
        full.crc32 = records::computedTrailingCrc(full);
        f->panel.receive(_MenuDataReadFullSensorData, 7, full);
        const Sensor::SPtr s = model.sensor(7);
        QVERIFY(s);
        // Confirms the starting point, without which the checks after the call could not show a
        // move.
        QVERIFY(model.partition(uint8_t(partition))->sensors().contains(s));

        sensorprops::initMoveKcTiska(*s);

        QCOMPARE(f->writes().size(), sent ? 1 : 0);
        if (sent)
            QCOMPARE(int(f->writes().first().sett.Common.Partition), expected);
        QCOMPARE(int(s->data().sett.Common.Partition), expected);
        // Goes through every partition so that the module is listed in exactly one. A move that
        // left it in the old partition as well would fail here.
        for (int p = 0; p < int(model.partitionSize()); ++p)
            QCOMPARE(model.partition(uint8_t(p))->sensors().contains(s), p == expected);
        QVERIFY(model.allDevicesPartition()->sensors().contains(s));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included after
// the class definition for its slots to be found.
QTEST_MAIN(TestSirensAndBoards)
#include "tst_outputdevices.moc"
