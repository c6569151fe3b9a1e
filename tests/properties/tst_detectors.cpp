/*
 * Checks the property groups of the motion, heat, contact, smoke and call point detectors, from
 * device bytes to row text and from a row edit to the record sent. Two helpers build the motion
 * and heat devices with usable defaults, so that a test states just what it varies; the other
 * tests fill the device in place. The fixture offers three ways in: setData delivers a settings
 * record, setStatus delivers a live status, and write on a row acts as the user. What an edit
 * changes in other rows shows after the next settings record, which is why many tests call setData
 * with an empty lambda after a write.
 */
#include "propertyfixture.h"

#include <QtTest>

#include <memory>

// The detector groups: motion (passive infrared and infrared), heat, contact,
// smoke and manual call point.
class TestDetectors : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;

    // Inputs of the motion detector with defaults for the ordinary case: both zones on, no test,
    // no energy saving. The two levels differ on purpose, 1 showing as Max and 4 as Min, so that
    // mixed-up zones would show in the text.
    struct Lumox
    {
        int test = 0, far = 1, near = 1, levelFar = 1, levelNear = 4, saving = 0, status = 0;
    };
    Sensor::SPtr lumox(const Lumox &l)
    {
        return f->device(RFDEV_LUMOX, [&](s_FullSensorData &full) {
            s_Quella_Lumox_Settings &p = full.data.Settings.PrivateSettings.LUMOX;
            p.TEST_IK = uint8_t(l.test);
            p.FAR_ZONE_ENABLE = uint8_t(l.far);
            p.NEAR_ZONE_ENABLE = uint8_t(l.near);
            p.LEVEL_FAR_ZONE = e_LumoxSensitivity(l.levelFar);
            p.LEVEL_NEAR_ZONE = e_LumoxSensitivity(l.levelNear);
            p.flags = uint8_t(l.saving ? 0x81 : 0x80); // bit 7 is not energy saving
            // Packs three sensor states into one byte, two bits each: near in bits 0 and 1, the
            // first far sensor in bits 2 and 3, the second in bits 4 and 5.
            full.data.IntData.DevPrivateData.LUMOX.sensorStatus = uint8_t(l.status);
        });
    }
    // Returns a copy of the motion settings inside a record, so the result can be kept after the
    // record is gone.
    static s_Quella_Lumox_Settings lumoxOf(const s_ExtMemDataSensor &d) { return d.sett.PrivateSettings.LUMOX; }

    // Builds a heat detector with both event directions on and valid thresholds. The edit function
    // runs after the defaults and can override each of them. It must hold a callable, since
    // calling an empty std::function throws.
    Sensor::SPtr hekto(int firmware, const std::function<void(s_Quella_Hekto_Settings &)> &edit)
    {
        return f->device(RFDEV_HEKTO, [&](s_FullSensorData &full) {
            full.data.IntData.FirmwareVersion.UI16 = uint16_t(firmware);
            s_Quella_Hekto_Settings &h = full.data.Settings.PrivateSettings.HEKTO;
            h.tempEvtMode = hektotemHighLowTempEvent;
            // The hysteresis and the two thresholds are in hundredths of a degree, so 200 is 2 ℃
            // and 5000 is 50 ℃. The fire alarm temperature below is in whole degrees.
            h.tempHysteresis = 200;
            h.maxTempThreshold = 5000;
            h.minTempThreshold = 1000;
            // Class 9 is the custom class shown as HR. It leaves the alarm temperature to the
            // user, so the default of 70 does not conflict with it.
            h.classFireAlarm = e_HektoFireAlarmClass(9);
            h.fireAlarmTemperature = 70;
            full.data.IntData.DevPrivateData.HEKTO.OutData.errCode = Hekto_Err_OK;
            edit(h);
        });
    }

private slots:
    void init() { f = std::make_unique<PropertyFixture>(); }

    // --- passive infrared -------------------------------------------------

    void lumoxRows_data()
    {
        QTest::addColumn<int>("test");
        QTest::addColumn<int>("near");
        QTest::addColumn<int>("levelNear");
        QTest::addColumn<int>("saving");
        QTest::addColumn<QString>("shown");
        QTest::newRow("normal") << 0 << 1 << 4 << 0
                                << "lumox_sensors=; near_zone=On; near_sensitivity=Min; far_zone=On; "
                                   "far_sensitivity=Max; energy_saving=Off; testModeSwitch=Enable";
        // The near sensitivity is greyed with its zone but still shows the stored level, 2 as
        // High.
        QTest::newRow("near zone off") << 0 << 0 << 2 << 0
                                       << "lumox_sensors=; near_zone=Off; near_sensitivity=High (off); far_zone=On; "
                                          "far_sensitivity=Max; energy_saving=Off; testModeSwitch=Enable";
        // Test mode and energy saving exclude each other: this row greys energy saving, the next
        // one greys the test button. The button's caption names the action it would take, so a
        // running test shows Disable.
        QTest::newRow("test mode: no energy saving") << 1 << 1 << 0 << 0
                                                     << "lumox_sensors=; near_zone=On; near_sensitivity=Max; "
                                                        "far_zone=On; far_sensitivity=Max; energy_saving=Off (off); "
                                                        "testModeSwitch=Disable";
        QTest::newRow("energy saving: no test") << 0 << 1 << 3 << 1
                                                << "lumox_sensors=; near_zone=On; near_sensitivity=Low; far_zone=On; "
                                                   "far_sensitivity=Max; energy_saving=On; testModeSwitch=Enable (off)";
        // A test value other than 0 or 1 leaves the button without a caption, yet it still counts
        // as a running test and greys energy saving.
        QTest::newRow("test value 2: no caption") << 2 << 1 << 4 << 0
                                                  << "lumox_sensors=; near_zone=On; near_sensitivity=Min; far_zone=On; "
                                                     "far_sensitivity=Max; energy_saving=Off (off); testModeSwitch=";
    }
    void lumoxRows()
    {
        QFETCH(int, test);
        QFETCH(int, near);
        QFETCH(int, levelNear);
        QFETCH(int, saving);
        QFETCH(QString, shown);
        Lumox l;
        l.test = test;
        l.near = near;
        l.levelNear = levelNear;
        l.saving = saving;
        // The zone, level and status fields not assigned above keep the defaults of the struct,
        // which is why the far zone reads the same in each row.
        const Sensor::SPtr s = lumox(l);
        QCOMPARE(shownText(*PropertyFixture::find(s, "Lumox_group")), shown);
        // A settings record keeps the same states.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // Repeats the comparison after a refresh, because the rows could otherwise be right when
        // built and wrong after the first record.
        QCOMPARE(shownText(*PropertyFixture::find(s, "Lumox_group")), shown);
    }

    void lumoxSensorStates()
    {
        Lumox l;
        // The value works out as 0 + 8 + 48 = 0x38.
        l.status = 0 | (2 << 2) | (3 << 4); // near off, far 1 alarm, far 2 failure
        const Sensor::SPtr s = lumox(l);
        const SensorProperty *sensors = PropertyFixture::find(s, "lumox_sensors");
        QCOMPARE(sensors->groupState, SensorProperty::PropertyGroupState::Collapsed);
        QCOMPARE(shownText(*sensors),
                 QStringLiteral("near_state=Off [blue]; far1_state=Alarm [red]; far2_state=Failure [yellow]"));
        // Alarm and failure raise separate flags, and both can be up at once.
        QVERIFY(s->getSensorColorSet().red_is_set && s->getSensorColorSet().yellow_is_set);
        // 0x01 puts the near sensor in state 1 and both far sensors in state 0, which shows as
        // Off. The flags from the previous status have to be cleared by this one.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.DevPrivateData.LUMOX.sensorStatus = 0x01; });
        shownText(*sensors);
        // Blue raises no flag.
        QVERIFY(!s->getSensorColorSet().red_is_set && !s->getSensorColorSet().yellow_is_set);
    }

    // Switching off the last active zone turns the other one on. With near 1 and far 0, writing
    // false to near sends near 0 and far 1. If the other zone is already on, it stays as it is.
    void lumoxZonesNeverBothOff_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("near");
        QTest::addColumn<int>("far");
        QTest::addColumn<int>("sentNear");
        QTest::addColumn<int>("sentFar");
        QTest::newRow("near off while far off") << "near_zone" << 1 << 0 << 0 << 1;
        QTest::newRow("near off while far on") << "near_zone" << 1 << 1 << 0 << 1;
        QTest::newRow("far off while near off") << "far_zone" << 0 << 1 << 1 << 0;
    }
    void lumoxZonesNeverBothOff()
    {
        QFETCH(QString, row);
        QFETCH(int, near);
        QFETCH(int, far);
        QFETCH(int, sentNear);
        QFETCH(int, sentFar);
        Lumox l;
        l.near = near;
        l.far = far;
        const Sensor::SPtr s = lumox(l);
        PropertyFixture::find(s, row)->write(false);
        // Both zone bytes travel in one record, so the panel does not receive an intermediate
        // state with both zones off.
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(int(lumoxOf(f->writes().last()).NEAR_ZONE_ENABLE), sentNear);
        QCOMPARE(int(lumoxOf(f->writes().last()).FAR_ZONE_ENABLE), sentFar);
    }

    void lumoxTestAndEnergySaving()
    {
        Lumox l;
        const Sensor::SPtr s = lumox(l);
        SensorProperty *test = PropertyFixture::find(s, "testModeSwitch");
        QSignalSpy labels(s.data(), &Sensor::buttonTextUpdate);
        // The row acts as a push button: the value written is not the new state. Writing true
        // starts the test here, and writing true again further down stops it.
        test->write(true);
        QCOMPARE(int(lumoxOf(f->writes().last()).TEST_IK), 1);
        // Feeds the change back as a record. This is what renames the button and greys energy
        // saving.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // The second argument of the signal carries the new caption.
        QCOMPARE(labels.last().at(1).toString(), QStringLiteral("Disable"));
        QVERIFY(!PropertyFixture::find(s, "energy_saving")->isEnabled(false));

        // Viewing mode: the test command does nothing.
        f->panel.session()->setViewingMode(true);
        test->write(true);
        // Reads the device's own settings and not the last record sent, since a refused command
        // leaves no new record to look at.
        QCOMPARE(int(s->data().sett.PrivateSettings.LUMOX.TEST_IK), 1);
        f->panel.session()->setViewingMode(false);
        test->write(true);
        QCOMPARE(int(lumoxOf(f->writes().last()).TEST_IK), 0);

        // Energy saving on (nothing to ask here): only bit 0 of byte 5 changes.
        SensorProperty *saving = PropertyFixture::find(s, "energy_saving");
        // The count is taken here so that the checks below cover the energy saving writes alone:
        // on, off and the declined attempt make three.
        const int before = f->writes().size();
        saving->write(true);
        QCOMPARE(f->writes().size(), before + 1);
        // Bit 7 was set from the start and has to survive, so the byte goes from 0x80 to 0x81 and
        // later back to 0x80.
        QCOMPARE(int(lumoxOf(f->writes().last()).flags), 0x81);
        // Off: the minimum take delay is recomputed.
        QSignalSpy reset(f->panel.session(), &PanelSession::minimumTakeDelayResetRequested);
        // The spy is created after energy saving was switched on, so the single signal it counts
        // comes from switching off.
        saving->write(false);
        QCOMPARE(int(lumoxOf(f->writes().last()).flags), 0x80);
        QCOMPARE(reset.count(), 1);
        // Declined (the take delay is shorter than the work interval and
        // nobody answers Yes): stays off, the record still goes out.
        f->panel.session()->setWorkInterval(60);
        saving->write(true);
        QCOMPARE(int(lumoxOf(f->writes().last()).flags), 0x80);
        QCOMPARE(f->writes().size(), before + 3);
    }

    // --- infrared -------------------------------------------------------------

    void varokRows_data()
    {
        QTest::addColumn<int>("saving");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<int>("test");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::newRow("normal") << 0 << 2 << 0 << 1
                                << "varok_state=OK; testModeSwitch=Enable; energy_saving=Off; sensitivity=High";
        // Levels 0 and 1 are not the same as the row's own values: the stored level 0 is outside
        // the numbering that the writes below use, and it is shown as the highest sensitivity.
        QTest::newRow("alarm, sensitivity 0 shows Max.")
            << 0 << 0 << 0 << 2 << "varok_state=Alarm [red]; testModeSwitch=Enable; energy_saving=Off; sensitivity=Max.";
        QTest::newRow("test mode") << 0 << 4 << 1 << 3
                                   << "varok_state=Fail [yellow]; testModeSwitch=Disable; energy_saving=Off (off); "
                                      "sensitivity=Min.";
        QTest::newRow("energy saving") << 1 << 3 << 0 << 0
                                       << "varok_state=Disabled [blue]; testModeSwitch=Enable (off); "
                                          "energy_saving=On; sensitivity=Low";
    }
    void varokRows()
    {
        QFETCH(int, saving);
        QFETCH(int, sensitivity);
        QFETCH(int, test);
        QFETCH(int, state);
        QFETCH(QString, shown);
        // The rows are checked on this type and the writes on RFDEV_VAROK. Both types show the
        // same group and keep their settings in the same struct.
        const Sensor::SPtr s = f->device(RFDEV_PRANTO, [&](s_FullSensorData &full) {
            s_Quella_Varok_DevSett &v = full.data.Settings.PrivateSettings.VAROK.devSett;
            v.EnergySaveMode = uint8_t(saving);
            v.Sensitivity = e_VarokSensitivity(sensitivity);
            v.Test = uint8_t(test);
            full.data.IntData.DevPrivateData.VAROK.sensorState = e_VarokSensState(state);
        });
        QCOMPARE(shownText(*PropertyFixture::find(s, "varok_group")), shown);
    }

    void varokWrites()
    {
        const Sensor::SPtr s = f->device(RFDEV_VAROK);
        // The row counts its choices from 0 while the device counts from 1, so choice 3 is stored
        // as 4, the level shown as Min.
        PropertyFixture::find(s, "varok_group", "sensitivity")->write(3);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.VAROK.devSett.Sensitivity), 4);
        PropertyFixture::find(s, "varok_group", "testModeSwitch")->write(true);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.VAROK.devSett.Test), 1);
        // No record has come back since the test was started, so this row is not greyed yet and
        // the write is accepted.
        PropertyFixture::find(s, "varok_group", "energy_saving")->write(true);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.VAROK.devSett.EnergySaveMode), 1);
        // With both modes set in the record, each one greys the other's row, and the two rows end
        // up disabled together.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QVERIFY(!PropertyFixture::find(s, "varok_group", "testModeSwitch")->isEnabled(false));
        QVERIFY(!PropertyFixture::find(s, "varok_group", "energy_saving")->isEnabled(false));
        // Three edits, three records: the refresh above sends nothing of its own.
        QCOMPARE(f->writes().size(), 3);
    }

    // --- heat -------------------------------------------------------------------

    void heatRows_data()
    {
        QTest::addColumn<int>("firmware");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("shown");
        // The version word holds the major number in the high byte and the minor in the low one:
        // 0x011E is 1 and 30. The temperature is cut towards zero, so -2550 shows as -25 ℃ and not
        // -26.
        QTest::newRow("firmware 1.30: six rows, all events")
            << 0x011E << -2550 << 3 << -60
            << "Temperature=-25 ℃; temperature_event_mode=High low temp event; max_temperature_threshold=50 ℃; "
               "min_temperature_threshold=10 ℃; tempHysteresis=2 ℃; hektoError=No errors";
        // From 0x011F on, the group gains the fire class and its alarm temperature. 2599 shows as
        // 25 ℃, which again rules out rounding.
        QTest::newRow("firmware 1.31: eight rows, custom class")
            << 0x011F << 2599 << 3 << -65
            << "Temperature=25 ℃; classFireAlarm=HR (Custom, diff); fireAlarmTemperature=70 ℃; "
               "temperature_event_mode=High low temp event; max_temperature_threshold=50 ℃; "
               "min_temperature_threshold=10 ℃; tempHysteresis=2 ℃; hektoError=Temperature measurement timeout";
        // With high events alone, the lower threshold is greyed while the hysteresis stays in use.
        // Error -50 has no caption and leaves the text empty.
        QTest::newRow("high events only") << 0x011E << 0 << 1 << -50
                                          << "Temperature=0 ℃; temperature_event_mode=High temp event; "
                                             "max_temperature_threshold=50 ℃; min_temperature_threshold=10 ℃ (off); "
                                             "tempHysteresis=2 ℃; hektoError=";
        // Without events nothing uses the thresholds or the hysteresis, so all three rows are
        // greyed. Their values remain visible.
        QTest::newRow("no events") << 0x011E << 0 << 0 << -61
                                   << "Temperature=0 ℃; temperature_event_mode=No temp events; "
                                      "max_temperature_threshold=50 ℃ (off); min_temperature_threshold=10 ℃ (off); "
                                      "tempHysteresis=2 ℃ (off); hektoError=Low reference resistor resistance";
    }
    void heatRows()
    {
        QFETCH(int, firmware);
        QFETCH(int, temperature);
        QFETCH(int, mode);
        QFETCH(int, error);
        QFETCH(QString, shown);
        const Sensor::SPtr s = hekto(firmware, [&](s_Quella_Hekto_Settings &h) {
            h.tempEvtMode = e_HektoTempEvtMode(mode);
        });
        // Temperature and error come in with a status after the device is built, whereas the event
        // mode is part of the settings and is set at construction.
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
            st.DevPrivateData.HEKTO.OutData.Temperature = int16_t(temperature);
            st.DevPrivateData.HEKTO.OutData.errCode = e_Quella_Hekto_error_code(error);
        });
        QCOMPARE(shownText(*PropertyFixture::find(s, "hekto_group")), shown);
        // The status refresh sends nothing.
        QVERIFY(f->writes().isEmpty());
    }

    // The hysteresis keeps the two thresholds apart: the lower one may go up to upper minus
    // hysteresis, the upper one down to lower plus hysteresis. For 50, 20 and 3 that gives 47 and
    // 23.
    void heatThresholdLimits_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("hysteresis");
        QTest::addColumn<int>("lowerMaximum");
        QTest::addColumn<int>("upperMinimum");
        QTest::newRow("50, 20, 3") << 5000 << 2000 << 300 << 47 << 23;
        // The plain sums would be -20 - 5 = -25 and -30 + 5 = -25. The limits stop earlier, at -9
        // for the lower threshold and -10 for the upper.
        QTest::newRow("upper -20, 5: the lower limit is -9") << -2000 << -3000 << 500 << -9 << -10;
        // 52 + 5 = 57 would lie above the fixed maximum of 55, so the limit stops at 54. The other
        // one is the plain 55 - 5 = 50.
        QTest::newRow("lower 52, 5: the upper limit is 54") << 5500 << 5200 << 500 << 50 << 54;
    }
    void heatThresholdLimits()
    {
        QFETCH(int, max);
        QFETCH(int, min);
        QFETCH(int, hysteresis);
        QFETCH(int, lowerMaximum);
        QFETCH(int, upperMinimum);
        const Sensor::SPtr s = hekto(0x011F, [](s_Quella_Hekto_Settings &) {});
        // Attached before the record is delivered, so that the count below shows one signal for
        // one record even though three values change.
        QSignalSpy ranges(s.data(), &Sensor::rangesUpdated);
        PropertyFixture::setData(*s, [&](s_ExtMemDataSensor &d) {
            d.sett.PrivateSettings.HEKTO.maxTempThreshold = int16_t(max);
            d.sett.PrivateSettings.HEKTO.minTempThreshold = int16_t(min);
            d.sett.PrivateSettings.HEKTO.tempHysteresis = int16_t(hysteresis);
        });
        const SensorProperty *lower = PropertyFixture::find(s, "min_temperature_threshold");
        const SensorProperty *upper = PropertyFixture::find(s, "max_temperature_threshold");
        QCOMPARE(lower->range.maximum, double(lowerMaximum));
        // The outer ends, -30 and 55, stay put. Only the ends that face the other threshold move.
        QCOMPARE(lower->range.minimum, -30.0);
        QCOMPARE(upper->range.minimum, double(upperMinimum));
        QCOMPARE(upper->range.maximum, 55.0);
        QCOMPARE(ranges.count(), 1);
        // The signal carries the upper threshold's minimum first and the lower threshold's maximum
        // second, followed by the tag of the group concerned.
        QCOMPARE(ranges.last().at(0).toDouble(), double(upperMinimum));
        QCOMPARE(ranges.last().at(1).toDouble(), double(lowerMaximum));
        QCOMPARE(ranges.last().at(2).toString(), QStringLiteral("hekto_group"));
        QVERIFY(f->writes().isEmpty());
    }

    void heatWrites()
    {
        const Sensor::SPtr s = hekto(0x011F, [](s_Quella_Hekto_Settings &h) { h.tempEvtMode = hektotemHighTempEvent; });
        SensorProperty *upper = PropertyFixture::find(s, "max_temperature_threshold");
        SensorProperty *lower = PropertyFixture::find(s, "min_temperature_threshold");
        // A greyed threshold has no write handler at all, so a caller must test write before
        // calling it.
        QVERIFY(upper->write && !lower->write);
        // The row works in whole degrees and the record in hundredths, so 40 is stored as 4000 and
        // a hysteresis of 5 as 500.
        upper->write(40);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.HEKTO.maxTempThreshold), 4000);
        PropertyFixture::find(s, "tempHysteresis")->write(5);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.HEKTO.tempHysteresis), 500);

        // Low events from the next record on: the rows follow the record.
        PropertyFixture::find(s, "temperature_event_mode")->write(2);
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QVERIFY(!upper->write && lower->write);

        // A fixed class brings its alarm temperature in the same record.
        SensorProperty *fireClass = PropertyFixture::find(s, "classFireAlarm");
        SensorProperty *alarm = PropertyFixture::find(s, "fireAlarmTemperature");
        // Class 1 is A2R, fixed at 65 degrees, so the 70 held so far is replaced together with the
        // class.
        fireClass->write(1);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.HEKTO.classFireAlarm), 1);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.HEKTO.fireAlarmTemperature), 65);
        // Counted after the class change, so the final check covers the switch to H and the new
        // temperature, one record each.
        const int sent = f->writes().size();
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // With a fixed class the temperature follows from the class, and the user may not set it.
        QVERIFY(!alarm->isEnabled(false));
        QCOMPARE(fireClass->valueText(), QStringLiteral("A2R (65˚С, diff)"));
        // H keeps the temperature and lets the user set it.
        fireClass->write(19);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.HEKTO.fireAlarmTemperature), 65);
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QVERIFY(alarm->isEnabled(false));
        // This temperature is stored in whole degrees, unlike the thresholds: 75 stays 75.
        alarm->write(75);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.HEKTO.fireAlarmTemperature), 75);
        QCOMPARE(f->writes().size(), sent + 2);
    }

    // The alarm temperature row is built enabled whatever the class; the
    // first refresh leaves it enabled for the custom classes only.
    void heatAlarmTemperatureRowUntilTheFirstRefresh_data()
    {
        QTest::addColumn<int>("fireClass");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("A2R, fixed") << int(hektofacA2R) << false;
        QTest::newRow("HR, custom") << 9 << true;
        QTest::newRow("H, custom") << 19 << true;
    }
    void heatAlarmTemperatureRowUntilTheFirstRefresh()
    {
        QFETCH(int, fireClass);
        QFETCH(bool, enabledAfter);
        const Sensor::SPtr s = hekto(0x011F, [fireClass](s_Quella_Hekto_Settings &h) {
            h.classFireAlarm = e_HektoFireAlarmClass(fireClass);
        });
        SensorProperty *alarm = PropertyFixture::find(s, "fireAlarmTemperature");
        QVERIFY(alarm);
        // Holds even for the fixed class A2R, whose row is greyed by the record that follows.
        QVERIFY(alarm->isEnabled(false));
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QCOMPARE(alarm->isEnabled(false), enabledAfter);
    }

    void heatClassOfARecordIsNeverRewritten()
    {
        // A panel record whose fixed class and temperature disagree is shown
        // as it is; no refresh writes it back.
        const Sensor::SPtr s = hekto(0x011F, [](s_Quella_Hekto_Settings &h) {
            // A2R goes with 65 degrees, as heatWrites shows, so the 70 below contradicts it
            // deliberately.
            h.classFireAlarm = hektofacA2R;
            h.fireAlarmTemperature = 70;
        });
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // Both kinds of refresh are run, since the correction could be triggered by a settings
        // record or by a status.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        QVERIFY(f->writes().isEmpty());
        QCOMPARE(PropertyFixture::find(s, "fireAlarmTemperature")->valueText(), QStringLiteral("70 ℃"));
    }

    // --- contact ----------------------------------------------------------------

    void contactRows_data()
    {
        QTest::addColumn<int>("hardware");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("train");
        QTest::addColumn<int>("reeds");
        QTest::addColumn<bool>("sabotageBit");
        QTest::addColumn<QString>("shown");
        // Sabotage needs its detection bit and both reeds closed, state 3. It then decides the
        // status, although a loop in state 4 would give an alarm by itself.
        QTest::newRow("sabotage wins over a faulty loop")
            << 0x0200 << 1 << 2 << 4 << 3 << false
            << "status=Sabotage [red]; kalvoStatus=1 and 2 gercon are closed; sabotage_detection=Enabled; "
               "kalvoMode=Dry reed & ext; kc_status=High resistnace [yellow]";
        QTest::newRow("both closed without sabotage detection")
            << 0x0200 << 0 << 0 << 0 << 3 << false
            << "status=Normal; kalvoStatus=1 and 2 gercon are closed; sabotage_detection=Disabled; kalvoMode=Dry reed; "
               "kc_status=Off (off)";
        // The live sabotage bit colours the reed row and raises the red flag, but the status stays
        // Normal while detection is off.
        QTest::newRow("both closed, live sabotage")
            << 0x0200 << 0 << 0 << 0 << 3 << true
            << "status=Normal; kalvoStatus=1 and 2 gercon are closed [red]; sabotage_detection=Disabled; "
               "kalvoMode=Dry reed; kc_status=Off (off)";
        // Mode 0 ignores the loop. State 5 would be a broken cable, yet the loop row reads Off and
        // is greyed, and the closed reed keeps the status Normal.
        QTest::newRow("reeds only: a broken loop is no alarm")
            << 0x0200 << 0 << 0 << 5 << 1 << false
            << "status=Normal; kalvoStatus=1 gercon is closed; sabotage_detection=Disabled; kalvoMode=Dry reed; "
               "kc_status=Off (off)";
        // Mode 1 looks at the loop alone. High resistance is yellow in its own row but counts as
        // an alarm in the status, so both flags are raised.
        QTest::newRow("loop only, high resistance")
            << 0x0200 << 0 << 1 << 4 << 2 << false
            << "status=Alarm [red]; kalvoStatus=2 gercon is closed; sabotage_detection=Disabled; kalvoMode=ext; "
               "kc_status=High resistnace [yellow]";
        QTest::newRow("loop broken") << 0x0200 << 0 << 1 << 5 << 2 << false
                                     << "status=Alarm [red]; kalvoStatus=2 gercon is closed; "
                                        "sabotage_detection=Disabled; kalvoMode=ext; kc_status=Break cable [red]";
        // Here the loop is fine, and the open reeds alone cause the alarm. With mode 2 a fault on
        // either side is enough.
        QTest::newRow("no magnet") << 0x0200 << 0 << 2 << 3 << 0 << false
                                   << "status=Alarm [red]; kalvoStatus=No magnet [red]; sabotage_detection=Disabled; "
                                      "kalvoMode=Dry reed & ext; kc_status=Normal";
        // Reed state 9 borrows the caption of state 0 but not its meaning: no colour, and the
        // status stays Normal.
        QTest::newRow("reed state out of range") << 0x0200 << 0 << 0 << 3 << 9 << false
                                                 << "status=Normal; kalvoStatus=No magnet; "
                                                    "sabotage_detection=Disabled; kalvoMode=Dry reed; "
                                                    "kc_status=Off (off)";
        // On hardware 0x0105 a stored mode 1 is shown as Dry reed, but the loop row remains
        // enabled and shows the live loop state.
        QTest::newRow("first hardware: loop-only shows as dry reed")
            << 0x0105 << 0 << 1 << 3 << 1 << false
            << "status=Normal; kalvoStatus=1 gercon is closed; sabotage_detection=Disabled; kalvoMode=Dry reed; "
               "kc_status=Normal";
    }
    void contactRows()
    {
        QFETCH(int, hardware);
        QFETCH(int, flags);
        QFETCH(int, mode);
        QFETCH(int, train);
        QFETCH(int, reeds);
        QFETCH(bool, sabotageBit);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(RFDEV_KALVO, [&](s_FullSensorData &full) {
            full.data.IntData.HardwareVersion.UI16 = uint16_t(hardware);
            full.data.Settings.PrivateSettings.KALVO.flags = uint8_t(flags);
            full.data.Settings.PrivateSettings.KALVO.Mode = e_Kalvo_mode(mode);
            full.data.IntData.DevPrivateData.KALVO.OutData.TrainState = e_Kalvo_TrainState(train);
            full.data.IntData.DevPrivateData.KALVO.OutData.DryReedState = e_Kalvo_DryReedState(reeds);
            // Bit 17 of the indication word is the live sabotage signal, independent of the
            // detection setting in the flags.
            full.data.IntData.WebIndicationInBits.all = sabotageBit ? (1u << 17) : 0u;
        });
        QCOMPARE(shownText(*PropertyFixture::find(s, "kalvoGroup")), shown);
        // The expected flags are taken from the expected text: a flag has to be up exactly when
        // some row shows its colour.
        QCOMPARE(s->getSensorColorSet().red_is_set, shown.contains("[red]"));
        QCOMPARE(s->getSensorColorSet().yellow_is_set, shown.contains("[yellow]"));
    }

    void contactWrites()
    {
        const Sensor::SPtr s = f->device(RFDEV_KALVO, [](s_FullSensorData &full) {
            full.data.IntData.HardwareVersion.UI16 = 0x0200;
            full.data.Settings.PrivateSettings.KALVO.Mode = kalvomDryReedAndExtLoop;
        });
        SensorProperty *mode = PropertyFixture::find(s, "kalvoMode");
        // Hardware 0x0200 offers all three modes.
        QCOMPARE(mode->offeredValues(), (QVector<int>{0, 1, 2}));
        mode->write(0);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.KALVO.Mode), 0);
        // The loop row goes off with the next settings record.
        QVERIFY(PropertyFixture::find(s, "kc_status")->isEnabled(false));
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QVERIFY(!PropertyFixture::find(s, "kc_status")->isEnabled(false));
        PropertyFixture::find(s, "sabotage_detection")->write(true);
        // Masks bit 0, the detection bit, so the check does not depend on the other bits of the
        // byte.
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.KALVO.flags & 1), 1);
        QCOMPARE(f->writes().size(), 2);
    }

    // --- smoke and call point -----------------------------------------------------

    void smokeRows_data()
    {
        QTest::addColumn<bool>("fire");
        QTest::addColumn<int>("dust");
        QTest::addColumn<int>("smoke");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("shown");
        // The smoke value is divided by 1000 and shown with one decimal, so 1234 becomes 1.2. Dust
        // is shown unchanged as a percentage.
        QTest::newRow("normal") << false << 37 << 1234 << 0
                                << "Fire=Normal; Dust=37 %; Smoke=1.2 dBm; smerkaError=No errors";
        QTest::newRow("fire") << true << 0 << 0 << 10
                              << "Fire=Fire [red]; Dust=0 %; Smoke=0.0 dBm; smerkaError=ADC capture failure";
        // Code 10 is the last one in this table with a caption. Code 11 gives an empty text, and
        // the fire row is not affected by it.
        QTest::newRow("unknown error") << false << 0 << 0 << 11 << "Fire=Normal; Dust=0 %; Smoke=0.0 dBm; smerkaError=";
    }
    void smokeRows()
    {
        QFETCH(bool, fire);
        QFETCH(int, dust);
        QFETCH(int, smoke);
        QFETCH(int, error);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(RFDEV_SMERKA, [&](s_FullSensorData &full) {
            // Fire comes from bit 5 of the indication word and not from the measured values: the
            // fire case has dust and smoke at 0.
            full.data.IntData.WebIndicationInBits.all = fire ? (1u << 5) : 0u;
            full.data.IntData.DevPrivateData.SMERKA.OutData.Dust = uint16_t(dust);
            full.data.IntData.DevPrivateData.SMERKA.OutData.Smoke = uint16_t(smoke);
            full.data.IntData.DevPrivateData.SMERKA.OutData.errCode = e_quella_smerka_error_code(error);
        });
        QCOMPARE(shownText(*PropertyFixture::find(s, "smerka_group")), shown);
        QCOMPARE(s->getSensorColorSet().red_is_set, fire);
    }

    void smokeCaseCheckFollowsEachRecord()
    {
        const Sensor::SPtr s = f->device(RFDEV_SMERKA, [](s_FullSensorData &full) {
            full.data.IntData.FirmwareVersion.UI16 = 0x011C;
        });
        // The lookup goes through the main group, as the case check is not a row of the smoke
        // group.
        SensorProperty *check = PropertyFixture::find(s, "main", "min_case_Open_Check");
        QVERIFY(!check->isEnabled(false));
        // The firmware version is part of the status, so it can change while the device is shown.
        // 0x011D is the first value here that enables the row; 0x011C, one below, leaves it
        // greyed.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.FirmwareVersion.UI16 = 0x011D; });
        QVERIFY(check->isEnabled(false));
    }

    void callPoint_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<QString>("shown");
        // Two device types, 3 and 67, share the call point group. Both rows of the group derive
        // from one bit, so Fire and Pressed appear together.
        QTest::newRow("3 pressed") << 3 << true << "status=Fire [red]; button=Pressed";
        QTest::newRow("67 released") << 67 << false << "status=Normal; button=Not pressed";
    }
    void callPoint()
    {
        QFETCH(int, type);
        QFETCH(bool, pressed);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(type, [&](s_FullSensorData &full) {
            // Bit 8 is the pressed signal. The button device in the other group test uses bit 4
            // and reports Alarm where this one reports Fire.
            full.data.IntData.WebIndicationInBits.all = pressed ? (1u << 8) : 0u;
        });
        QCOMPARE(shownText(*PropertyFixture::find(s, "manuvo_group")), shown);
        QCOMPARE(s->getSensorColorSet().red_is_set, pressed);
    }
};

QTEST_MAIN(TestDetectors)
#include "tst_detectors.moc"
