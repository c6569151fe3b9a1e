/*
 * Checks what the property rows show for given device bytes, and which bytes go back when a row is
 * edited. Qt Test calls init before each test and each data row, so all of them start from a new
 * PropertyFixture with nothing recorded. Display tests fill in settings and status through a
 * lambda, render a group with shownText and compare the text, in which [red], [blue] and (off)
 * mark colours and greyed rows. Edit tests call write on a row and compare the records collected
 * in f->writes(). Tests that need the row state after an edit must first feed a record back to the
 * device.
 */
#include "propertyfixture.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The tilt/shift detectors, the flame detector, the button device and the
// water-leak sensors: their rows, colours and flags from the live status and
// the settings, and the bytes an edit writes.
class TestDetectorGroups : public QObject
{
    Q_OBJECT

    std::unique_ptr<PropertyFixture> f;

    // Bits of the shift detector's first settings byte.
    static constexpr uint8_t accel = 1u << 0;
    // With accel this gives 0x03, the usual starting point of the rows below. Each of the two bits
    // governs one threshold row: clearing it greys that threshold but keeps its value.
    static constexpr uint8_t tilt = 1u << 1;
    static constexpr uint8_t fixWhenTaking = 1u << 2;
    static constexpr uint8_t energySave = 1u << 3;
    static constexpr uint8_t fixateNow = 1u << 4;
    static constexpr uint8_t dryReed = 1u << 5;
    // Bits 6 and 7 have no row. shiftEdits sets them in the held byte so that an edit which
    // rebuilds the flags, and does not just change its own bit, loses them and fails.
    static constexpr uint8_t unusedBits = 0xC0;

    // These two are bits of the 32-bit indication word in the live status, not of the settings
    // byte above.
    static constexpr uint32_t alarmBit = 1u << 4;
    static constexpr uint32_t leakBit = 1u << 16;

    // Fills the four settings bytes and the two live states before the device is built. Angle and
    // acceleration are step numbers, not degrees or mg, and are cast without a range check so that
    // a test can pass steps the table does not have, such as 200.
    Sensor::SPtr shiftDetector(int type, uint8_t flags, uint8_t angle, uint8_t maxAccel, uint8_t state = 0,
                               uint8_t reed = 0)
    {
        return f->device(type, [&](s_FullSensorData &full) {
            s_Quella_SHIFT_Settings &set = full.data.Settings.PrivateSettings.Zozir;
            set.flags = flags;
            // A recognisable value in a byte that no row edits. It has to come back as the second
            // byte of each record in shiftEdits.
            set.Dummy = 0x5A;
            set.MaxAngle = e_Quella_SHIFTMaxAngleIndex(angle);
            set.MaxAccel = e_Quella_SHIFTMaxAccelIndex(maxAccel);
            full.data.IntData.DevPrivateData.Zozir.AccelerometerState = e_Shift_AccelerometerState(state);
            full.data.IntData.DevPrivateData.Zozir.dryReedState = e_Shift_DryReedState(reed);
        });
    }

    // Copies the settings struct as raw memory, so the hex text follows the struct's layout:
    // flags, Dummy, MaxAngle, MaxAccel. Flags 0xC3, angle 2 and acceleration 5 read as c35a0205.
    static QByteArray shiftBytes(const s_ExtMemDataSensor &record)
    {
        return QByteArray(reinterpret_cast<const char *>(&record.sett.PrivateSettings.Zozir),
                          sizeof record.sett.PrivateSettings.Zozir);
    }

private slots:
    void init() { f = std::make_unique<PropertyFixture>(); }

    // --- Tilt/shift detectors ---------------------------------------------

    void shiftAccelerometerRows_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("maxAccel");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("redFlag");
        // The expected text goes through fromUtf8 because it holds the degree sign, which would
        // not survive a Latin-1 conversion.
        const auto row = [](const char *name, int flags, int angle, int maxAccel, int state, const char *shown,
                            bool red) {
            QTest::newRow(name) << flags << angle << maxAccel << state << QString::fromUtf8(shown) << red;
        };
        // Steps map to captions through a table and not a formula: step 5 is 300 mg, step 6 is 450
        // mg and step 7 is 500 mg, so the distance between steps is not constant.
        row("both controls on, normal", accel | tilt, 2, 7, 0,
            "status_accel=Normal; Enable_accel=On; Max_accel=500 mg; Enable_tilt=On; Max_angle=10°; "
            "Fixate_current_state=Fix; Fix_when_taking=Off; energy_saving=Off",
            false);
        row("tilt detected", accel | tilt | fixWhenTaking, 0, 0, 1,
            "status_accel=Tilt [red]; Enable_accel=On; Max_accel=50 mg; Enable_tilt=On; Max_angle=3°; "
            "Fixate_current_state=Fix; Fix_when_taking=On; energy_saving=Off",
            true);
        // Only accel is set, so the angle row is greyed while the shift state still colours the
        // status red and raises the flag.
        row("shift detected", accel, 7, 6, 2,
            "status_accel=Zozir [red]; Enable_accel=On; Max_accel=450 mg; Enable_tilt=Off; Max_angle=45° (off); "
            "Fixate_current_state=Fix; Fix_when_taking=Off; energy_saving=Off",
            true);
        row("tilt and shift, controls off: thresholds greyed", 0, 3, 1, 3,
            "status_accel=Tilt and shift [red]; Enable_accel=Off; Max_accel=100 mg (off); Enable_tilt=Off; "
            "Max_angle=15° (off); Fixate_current_state=Fix; Fix_when_taking=Off; energy_saving=Off",
            true);
        // The status reports state 2, which the row above shows in red. Energy saving takes
        // precedence over it: the caption becomes Disable in blue, and blue leaves the red flag
        // down.
        row("energy saving: disabled in blue whatever is detected, no flag", energySave | tilt, 1, 2, 2,
            "status_accel=Disable [blue]; Enable_accel=Off; Max_accel=150 mg (off); Enable_tilt=On; Max_angle=5°; "
            "Fixate_current_state=Fix; Fix_when_taking=Off; energy_saving=On",
            false);
        row("reported disabled: no highlight", accel | tilt, 4, 5, 4,
            "status_accel=Disable; Enable_accel=On; Max_accel=300 mg; Enable_tilt=On; Max_angle=20°; "
            "Fixate_current_state=Fix; Fix_when_taking=Off; energy_saving=Off",
            false);
        // Angle step 200 and acceleration step 9 both fall back to the captions of step 0, 3° and
        // 50 mg. State 5 gives an empty text and no colour.
        row("unknown state has no text; thresholds above 7 show the first step", accel | tilt, 200, 9, 5,
            "status_accel=; Enable_accel=On; Max_accel=50 mg; Enable_tilt=On; Max_angle=3°; "
            "Fixate_current_state=Fix; Fix_when_taking=Off; energy_saving=Off",
            false);
    }
    void shiftAccelerometerRows()
    {
        QFETCH(int, flags);
        QFETCH(int, angle);
        QFETCH(int, maxAccel);
        QFETCH(int, state);
        QFETCH(QString, shown);
        QFETCH(bool, redFlag);
        // Both types run against the same expectations, because their groups differ in tag but
        // share the name, the rows and the settings bytes.
        for (int type : {RFDEV_ROLVEK, RFDEV_ROLVEK_ISP01}) {
            const Sensor::SPtr s = shiftDetector(type, uint8_t(flags), uint8_t(angle), uint8_t(maxAccel));
            // The device is built with state 0 and gets the state under test here, so the rows
            // have to pick it up from a later status and not from their construction.
            PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
                st.DevPrivateData.Zozir.AccelerometerState = e_Shift_AccelerometerState(state);
            });
            const char *tag = type == RFDEV_ROLVEK ? "shift_group_accelerometer" : "shift_isp1_group_accelerometer";
            const SensorProperty *group = PropertyFixture::find(s, tag);
            // A failed QVERIFY2 returns from the test, which keeps the dereferences below from
            // running on a null group. The message names the tag, as the loop variable is not part
            // of the row name.
            QVERIFY2(group, tag);
            QCOMPARE(group->name, QStringLiteral("Zozir isp1 accelerometer"));
            QCOMPARE(shownText(*group), shown);
            QCOMPARE(s->getSensorColorSet().red_is_set, redFlag);
        }
    }

    // The whole list of top-level groups is compared as one string, so an extra group, an absent
    // one or a changed order fails the row. The numbers in the row names are the device types.
    void shiftGroupsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("groups");
        QTest::newRow("16: accelerometer and reed contact")
            << int(RFDEV_ROLVEK) << "general main pwrGroup shift_group_accelerometer shift_group_gercon";
        QTest::newRow("24: accelerometer") << int(RFDEV_ROLVEK_ISP01)
                                          << "general main pwrGroup shift_isp1_group_accelerometer";
        QTest::newRow("25: reed contact") << int(RFDEV_ROLVEK_ISP02) << "general main pwrGroup shift_group_gercon";
    }
    void shiftGroupsByType()
    {
        QFETCH(int, type);
        QFETCH(QString, groups);
        const Sensor::SPtr s = shiftDetector(type, accel, 0, 0);
        QCOMPARE(childTags(PropertyFixture::tree(s).root()), groups);
    }

    void shiftReedContact_data()
    {
        QTest::addColumn<int>("reed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shown");
        QTest::newRow("disabled") << 0 << false << "gercon_status=Disabled; Enable_dry_reed=Off";
        QTest::newRow("open: red") << 1 << true << "gercon_status=Open [red]; Enable_dry_reed=On";
        QTest::newRow("closed") << 2 << true << "gercon_status=Close; Enable_dry_reed=On";
        QTest::newRow("unknown") << 3 << true << "gercon_status=; Enable_dry_reed=On";
    }
    void shiftReedContact()
    {
        QFETCH(int, reed);
        QFETCH(bool, enabled);
        QFETCH(QString, shown);
        // The reed state is already in the device when it is built. The enable bit is separate
        // from it, which is why the disabled case clears the bit and also reports state 0.
        const Sensor::SPtr s = shiftDetector(RFDEV_ROLVEK_ISP02, enabled ? dryReed : 0, 0, 0, 0, uint8_t(reed));
        // An edit that changes nothing still delivers a status, so the rows are checked after a
        // refresh that carries the same reed state.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        const SensorProperty *group = PropertyFixture::find(s, "shift_group_gercon");
        QCOMPARE(group->name, QStringLiteral("Zozir gercon"));
        QCOMPARE(shownText(*group), shown);
        // Open, state 1, is the one reed state of the four that raises the flag. The unknown state
        // 3 shows no text and no colour.
        QCOMPARE(s->getSensorColorSet().red_is_set, reed == 1);
    }

    void shiftEdits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("viewing");
        // The four settings bytes expected after the edit, as hex, or empty
        // when nothing is sent.
        QTest::addColumn<QString>("bytes");
        const int shift = RFDEV_ROLVEK;
        // Held: accel and tilt on, unused bits set, dummy 5a, angle 2, accel 5.
        QTest::newRow("shift control off") << shift << "Enable_accel" << QVariant(false) << false << "c25a0205";
        // Writing the value a control already has still sends a record for this row. The reed
        // control at the end of the table behaves differently and sends nothing when unchanged.
        QTest::newRow("tilt control set again: sent all the same")
            << shift << "Enable_tilt" << QVariant(true) << false << "c35a0205";
        QTest::newRow("acceleration threshold") << shift << "Max_accel" << QVariant(7) << false << "c35a0207";
        QTest::newRow("tilt threshold") << shift << "Max_angle" << QVariant(0) << false << "c35a0005";
        // Text that is not a number becomes 0 in the conversion, and 0 is a valid step, so the
        // lowest tilt threshold is stored. The edit is not refused.
        QTest::newRow("a threshold that is no number stores 0")
            << shift << "Max_angle" << QVariant(QStringLiteral("x")) << false << "c35a0005";
        // Each flag edit sets one bit on top of 0xC3: this one adds 0x04 and gives 0xC7, fixing
        // now adds 0x10 for 0xD3, energy saving adds 0x08 for 0xCB, and the reed control adds 0x20
        // for 0xE3.
        QTest::newRow("fix when armed") << shift << "Fix_when_taking" << QVariant(true) << false << "c75a0205";
        QTest::newRow("fix the position now") << shift << "Fixate_current_state" << QVariant(true) << false
                                              << "d35a0205";
        QTest::newRow("fix the position in viewing mode: nothing")
            << shift << "Fixate_current_state" << QVariant(true) << true << "";
        // This test sets no work interval, unlike shiftEnergySaving, so the change goes through
        // without a question.
        QTest::newRow("energy saving on, nothing to ask") << shift << "energy_saving" << QVariant(true) << false
                                                          << "cb5a0205";
        QTest::newRow("the isp1 group writes the same byte")
            << int(RFDEV_ROLVEK_ISP01) << "Max_accel" << QVariant(1) << false << "c35a0201";
        QTest::newRow("reed control changed") << shift << "Enable_dry_reed" << QVariant(true) << false
                                              << "e35a0205";
        QTest::newRow("reed control unchanged: nothing sent")
            << shift << "Enable_dry_reed" << QVariant(false) << false << "";
    }
    void shiftEdits()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        QFETCH(QVariant, value);
        QFETCH(bool, viewing);
        QFETCH(QString, bytes);
        const Sensor::SPtr s = shiftDetector(type, accel | tilt | unusedBits, 2, 5);
        f->panel.session()->setViewingMode(viewing);
        SensorProperty *row = PropertyFixture::find(s, tag);
        // This must hold in the viewing-mode row too. There the row stays enabled, and it is the
        // write that does nothing.
        QVERIFY(row && row->isEnabled(false));
        row->write(value);
        // An empty expectation means no effect at all: no settings record, nothing else sent to
        // the panel, and the held flags still 0xC3.
        if (bytes.isEmpty()) {
            QVERIFY(f->writes().isEmpty());
            QVERIFY(f->panel.sent.isEmpty());
            QCOMPARE(int(s->data().sett.PrivateSettings.Zozir.flags), accel | tilt | unusedBits);
            return;
        }
        // One edit may produce one record only. Comparing all four bytes also catches an edit that
        // disturbs a neighbouring setting.
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(QString::fromLatin1(shiftBytes(f->writes().first()).toHex()), bytes);
    }

    // Switching a control does not change its threshold's row; the next
    // settings record from the panel does.
    void shiftThresholdsFollowTheRecord()
    {
        for (int type : {RFDEV_ROLVEK, RFDEV_ROLVEK_ISP01}) {
            // A new fixture for the second type keeps the records of the first out of f->writes().
            f = std::make_unique<PropertyFixture>();
            const Sensor::SPtr s = shiftDetector(type, accel | tilt, 3, 4);
            // The rows are looked up once and used across several records, so a record has to
            // refresh them in place. Rebuilding them would leave these pointers dangling.
            SensorProperty *maxAccel = PropertyFixture::find(s, "Max_accel");
            SensorProperty *maxAngle = PropertyFixture::find(s, "Max_angle");
            PropertyFixture::find(s, "Enable_accel")->write(false);
            QVERIFY(maxAccel->isEnabled(false));
            // Plays the panel's answer by handing the sent record back. Its flags went from 0x03
            // to 0x02, so the acceleration row goes off and the angle row stays on.
            s->updateData(f->writes().last());
            QVERIFY(!maxAccel->isEnabled(false));
            QVERIFY(maxAngle->isEnabled(false));
            // The threshold stays stored and shown.
            QCOMPARE(maxAccel->valueText(), QStringLiteral("250 mg"));

            // The opposite case: with accel as the single flag left, the two rows swap state.
            PropertyFixture::setData(
                *s, [](s_ExtMemDataSensor &d) { d.sett.PrivateSettings.Zozir.flags = accel; });
            QVERIFY(maxAccel->isEnabled(false));
            QVERIFY(!maxAngle->isEnabled(false));
            // The value written is the step number and is stored unscaled, so 2 stands for 150 mg.
            maxAccel->write(2);
            QCOMPARE(int(f->writes().last().sett.PrivateSettings.Zozir.MaxAccel), 2);
        }
    }

    // Refusing energy saving still sends the record, with energy saving off;
    // switching it off asks for the take delay to be worked out again.
    void shiftEnergySaving()
    {
        const Sensor::SPtr s = shiftDetector(RFDEV_ROLVEK, accel, 0, 0);
        PanelSession *session = f->panel.session();
        // A take delay shorter than the work interval makes the device ask;
        // without dialogs the answer is no.
        session->setWorkInterval(60);
        // The spy is attached before the first write, since it records only what is emitted after
        // its creation.
        QSignalSpy reset(session, &PanelSession::minimumTakeDelayResetRequested);
        SensorProperty *energy = PropertyFixture::find(s, "energy_saving");
        energy->write(true);
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.Zozir.flags), int(accel));
        QCOMPARE(reset.count(), 0);

        // Puts the bit in directly, because turning it on through the row is declined while the
        // work interval is 60. The write below then takes 0x09 back to 0x01.
        s->editableData().sett.PrivateSettings.Zozir.flags = accel | energySave;
        energy->write(false);
        QCOMPARE(f->writes().size(), 2);
        QCOMPARE(int(f->writes().last().sett.PrivateSettings.Zozir.flags), int(accel));
        QCOMPARE(reset.count(), 1);
    }

    // --- Flame detector ---------------------------------------------------

    void flameRows_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("shown");
        QTest::newRow("all clear") << 0x00
                                   << "detection_range=25m; detection_time=Detection time from 10 seconds; "
                                      "black_body_mod_filter=Off; active_mode=Off; Attention_1=Off; Attention_2=Off";
        // All eight bits are set, but bits 6 and 7 have no row, so the text lists just six values.
        QTest::newRow("all set") << 0xFF
                                 << "detection_range=12m; detection_time=Detection time from 5 seconds; "
                                    "black_body_mod_filter=On; active_mode=On; Attention_1=On; Attention_2=On";
        // 0x21 is bits 0 and 5. One bit from each end of the used range shows that the rows do not
        // read each other's bits.
        QTest::newRow("range and the infrared channel")
            << 0x21
            << "detection_range=12m; detection_time=Detection time from 10 seconds; black_body_mod_filter=Off; "
               "active_mode=Off; Attention_1=Off; Attention_2=On";
    }
    void flameRows()
    {
        QFETCH(int, byte);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(RFDEV_FLAREX_609_EXD, [&](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.Flarex.flags = uint8_t(byte);
        });
        const SensorProperty *group = PropertyFixture::find(s, "flarex_group");
        QCOMPARE(group->name, QStringLiteral("Flarex609"));
        // The trailing space belongs to the row's name and has to match.
        QCOMPARE(PropertyFixture::find(s, "detection_time")->name, QStringLiteral("Detection time "));
        QCOMPARE(shownText(*group), shown);
        QCOMPARE(PropertyFixture::find(s, "detection_range")->offeredValues(), (QVector<int>{0, 1}));
        // The flame detector of type 21 has no group of its own.
        QVERIFY(!PropertyFixture::find(f->device(RFDEV_FLAREX_207), "flarex_group"));
    }

    void flameEdits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("byte");
        // Held: 0xC4 (unused bits 6 and 7, the black-body filter).
        QTest::newRow("12m sets bit 0 only") << "detection_range" << QVariant(1) << 0xC5;
        QTest::newRow("25m again: sent all the same") << "detection_range" << QVariant(0) << 0xC4;
        QTest::newRow("fast detection") << "detection_time" << QVariant(1) << 0xC6;
        QTest::newRow("a value that is no number stores 0")
            << "detection_time" << QVariant(QStringLiteral("fast")) << 0xC4;
        // Clears bit 2, so 0xC4 becomes 0xC0. The rows after it set bits 3, 4 and 5, giving 0xCC,
        // 0xD4 and 0xE4.
        QTest::newRow("filter off") << "black_body_mod_filter" << QVariant(false) << 0xC0;
        QTest::newRow("active mode") << "active_mode" << QVariant(true) << 0xCC;
        QTest::newRow("attention UV") << "Attention_1" << QVariant(true) << 0xD4;
        QTest::newRow("attention IK") << "Attention_2" << QVariant(true) << 0xE4;
    }
    void flameEdits()
    {
        QFETCH(QString, tag);
        QFETCH(QVariant, value);
        QFETCH(int, byte);
        const Sensor::SPtr s = f->device(RFDEV_FLAREX_609_EXD, [](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.Flarex.flags = 0xC4;
        });
        // The lookup names the group as well as the row, so a row with the same tag in another
        // group cannot be picked by mistake.
        PropertyFixture::find(s, "flarex_group", tag)->write(value);
        QCOMPARE(f->writes().size(), 1);
        QCOMPARE(int(f->writes().first().sett.PrivateSettings.Flarex.flags), byte);
    }

    // --- Button device and leak sensors -----------------------------------

    void indicationGroups_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("redFlag");
        QTest::newRow("button at rest")
            << int(RFDEV_NUSKA) << 0u << "nuska_group" << "status=Normal; button=Not pressed" << false;
        QTest::newRow("button in alarm") << int(RFDEV_NUSKA) << alarmBit << "nuska_group"
                                         << "status=Alarm [red]; button=Pressed" << true;
        // Inverting the mask sets the other 31 bits, the leak bit among them, so the button must
        // ignore the leak sensors' indication.
        QTest::newRow("button: other bits change nothing")
            << int(RFDEV_NUSKA) << ~alarmBit << "nuska_group" << "status=Normal; button=Not pressed" << false;
        for (int type : {RFDEV_FOLTO, RFDEV_FOLTO_SER01, RFDEV_FOLTO_ISP01}) {
            // The type goes into the row name, which keeps the six rows made by this loop apart in
            // the test output.
            QTest::addRow("leak sensor %d, dry", type) << type << 0u << "folto_group" << "water_leakage=No" << false;
            QTest::addRow("leak sensor %d, leak", type)
                << type << leakBit << "folto_group" << "water_leakage=Detected [red]" << true;
        }
        QTest::newRow("leak sensor: other bits change nothing")
            << int(RFDEV_FOLTO) << ~leakBit << "folto_group" << "water_leakage=No" << false;
    }
    void indicationGroups()
    {
        QFETCH(int, type);
        QFETCH(uint, bits);
        QFETCH(QString, group);
        QFETCH(QString, shown);
        QFETCH(bool, redFlag);
        const Sensor::SPtr s = f->device(type);
        // The bits arrive with a status after the device is built. The lambda replaces the whole
        // word, so nothing set earlier can influence the result.
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) { st.WebIndicationInBits.all = bits; });
        const SensorProperty *g = PropertyFixture::find(s, group);
        QVERIFY(g);
        QCOMPARE(g->name, type == RFDEV_NUSKA ? QStringLiteral("Button") : QStringLiteral("FOLTO"));
        QCOMPARE(shownText(*g), shown);
        QCOMPARE(s->getSensorColorSet().red_is_set, redFlag);
        // These groups only display the status, so no row in them may accept an edit.
        for (const SensorProperty::Node &row : g->children)
            QVERIFY(!row->isEditable());
    }
};

// The class is declared in a source file, so its moc output has to be included below. It supplies
// the meta-object through which Qt Test finds the private slots and pairs each test with its _data
// function.
QTEST_MAIN(TestDetectorGroups)
#include "tst_detectorgroups.moc"
