/*
 * Builds valve controllers in a test fixture with chosen settings and live data, then compares
 * their property rows as text, along with the highlight flags, the settings written and the
 * messages sent to the panel. init() makes a new fixture, brova() builds a device on it, and
 * PropertyFixture finds rows or feeds in a new status. Table-driven tests take their input from
 * the matching _data slot, where enum values are plain ints so that values outside the lists can
 * be tried too. Several tests check one expected text twice, as built and after a status.
 */
#include "answeringdialogs.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

using ValveSettings = s_Quella_Brova_Settings;

// The rows `tags` of a group, shown as shownText shows a group.
QString shownOf(SensorProperty *group, const QStringList &tags)
{
    // The chosen rows go into a temporary group, so shownText renders just them, in the order of
    // `tags`.
    SensorProperty part = SensorProperty::Group(QStringLiteral("part"), QString());
    for (const QString &tag : tags) {
        SensorProperty *row = SensorProperty::findProperty(group, tag);
        // A tag that is not found becomes the result, so the caller's comparison fails with its
        // name and the null pointer is not dereferenced.
        if (!row)
            return QStringLiteral("missing ") + tag;
        part.append(*row);
    }
    return shownText(part);
}

// Splits at single spaces. Callers join literals across lines, so the space at the end of a piece
// matters: without it two tags would fuse into one.
QStringList tagsOf(const char *tags)
{
    return QString::fromLatin1(tags).split(QLatin1Char(' '));
}

// The rows pressed by commandsDoNothingInViewingMode. A new command has to be added here by hand,
// or that test passes without trying it.
const QStringList kCommands{"setBrovaCounter", "setBrovaControlCntr1", "setBrovaControlCntr2", "disableLeakageControl",
                            "disableAlarm",    "setBrovaControlSens1", "setBrovaControlSens2", "actionValve1",
                            "actionValve2",    "control_folto",        "setServiceTime",       "setStateToValve1",
                            "setStateToValve2"};

} // namespace

// The valve controller: its water meters, leak sensors, valves and power,
// the commands they send, and the refresh of every live status.
class TestValveController : public QObject
{
    Q_OBJECT

    std::unique_ptr<DialogFixture> f;

    // A valve controller with NAMUR meters at 10 l/pulse, both leak sensors
    // normal, valve 1 closed and valve 2 open, on a good supply; `edit`
    // changes its settings and live data first.
    Sensor::SPtr brova(const std::function<void(ValveSettings &, s_Brova &, s_SensorIntData &)> &edit = {})
    {
        // The defaults are set first and `edit` runs last, so an edit overrides what it touches
        // and can rely on the rest, for example on valve 2 being open when just valve 1 is
        // changed.
        return f->device(RFDEV_BROVA, [&](s_FullSensorData &full) {
            ValveSettings &settings = full.data.Settings.PrivateSettings.BROVA;
            s_Brova &live = full.data.IntData.DevPrivateData.BROVA;
            settings.waterCounterType = BrovaWaterSensorTypeNamur;
            settings.waterInVolumeLToPulse = 10;
            live.WaterCounter1State = BrovaWaterSensorStateLowResistanceNamur;
            live.WaterCounter2State = BrovaWaterSensorStateLowResistanceNamur;
            live.WaterLeakageStatusSensor1 = BrovaLekageStatusNormal;
            live.WaterLeakageStatusSensor2 = BrovaLekageStatusNormal;
            live.Valve1State = BrovaValveStateClosed;
            live.Valve2State = BrovaValveStateOpen;
            live.AccState = BrovaAccStateNorm;
            live.AccVoltage_mV = 3600;
            full.data.IntData.SupplyMainVoltage = 5000;
            // The default argument is an empty std::function, which would throw if it were called.
            if (edit)
                edit(settings, live, full.data.IntData);
        });
    }

    // The control commands sent (operation 217), as hexadecimal payloads.
    QStringList controls() const { return f->sentPayloads(_MenuConfigBrovaControl, 3); }

private slots:
    // Qt Test calls this before each test function and each data row, so the recorded questions,
    // writes and messages do not carry over and the tests can compare exact counts. The new
    // fixture is complete before the assignment destroys the old one, so both exist for a moment.
    void init() { f = std::make_unique<DialogFixture>(); }

    void groupsInOrder()
    {
        const Sensor::SPtr s = brova();
        // The tags are compared as one string, which pins both the set of groups and their order.
        // An added or moved group has to be entered here, and the same holds for the meter rows
        // below.
        QCOMPARE(childTags(PropertyFixture::tree(s).root()),
                 QStringLiteral("general main BrovaPower_group BrovaCounters_group Brova_group BrovaTaps_group"));
        QCOMPARE(childTags(*PropertyFixture::find(s, "BrovaCounters_group")),
                 QStringLiteral("WaterCountersType WaterCounterPollPeriod waterInVolumeLToPulse serialCntr1 "
                                "waterCounter1Imp WaterCounter1State serialCntr2 waterCounter2Imp WaterCounter2State "
                                "setBrovaCounter setBrovaControlCntr1 setBrovaControlCntr2"));
    }

    void meters_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("period");
        // This column is the litres per pulse, not money.
        QTest::addColumn<uint>("price");
        QTest::addColumn<qulonglong>("serial");
        QTest::addColumn<qulonglong>("litres");
        QTest::addColumn<int>("state1");
        QTest::addColumn<int>("state2");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("yellow");
        // 123456 litres divided by 1000 give 123.456 m³, and serial 42 is padded with zeros to 13
        // digits. State 4 is highlighted, state 3 is not.
        QTest::newRow("NAMUR meters, meter 1 broken")
            << 2 << 1 << 100u << qulonglong(42) << qulonglong(123456) << 4 << 3
            << "WaterCountersType=NAMUR; WaterCounterPollPeriod=500 pulse/hour; waterInVolumeLToPulse=100 l/pulse; "
               "serialCntr1=0000000000042; waterCounter1Imp=123.456 m³; WaterCounter1State=BreakCircuit [yellow]; "
               "WaterCounter2State=HighResistanceNamur; setBrovaControlCntr1=Disable; setBrovaControlCntr2=Disable"
            << true;
        // A serial of 14 digits is shown whole, so 13 is a minimum width. State 6 shows as a
        // single space and turns the meter's switch button from Disable to Enable.
        QTest::newRow("NAMUR, short circuit, meter 2 switched off")
            << 2 << 3 << 1000u << qulonglong(12345678901234) << qulonglong(0) << 1 << 6
            << "WaterCountersType=NAMUR; WaterCounterPollPeriod=5000 pulse/hour; waterInVolumeLToPulse=1000 l/pulse; "
               "serialCntr1=12345678901234; waterCounter1Imp=0.000 m³; WaterCounter1State=ShortCircuit [yellow]; "
               "WaterCounter2State= ; setBrovaControlCntr1=Disable; setBrovaControlCntr2=Enable"
            << true;
        // The broken circuit (4) that is yellow for a NAMUR meter must not set the flag for type
        // 1, where the state rows are disabled and marked (off).
        QTest::newRow("relay meters: states disabled, never yellow")
            << 1 << 0 << 1u << qulonglong(0) << qulonglong(999) << 4 << 5
            << "WaterCountersType=Relay; WaterCounterPollPeriod=300 pulse/hour; waterInVolumeLToPulse=1 l/pulse; "
               "serialCntr1=0000000000000; waterCounter1Imp=0.999 m³; WaterCounter1State=BreakCircuit (off); "
               "WaterCounter2State=Normal (off); setBrovaControlCntr1=Disable; setBrovaControlCntr2=Disable"
            << false;
        // Type 0, period 9 and 5 litres per pulse are not offered values, so Relay, 300 and 1 are
        // shown. The meter states behave differently: 7 gives empty text and 0 gives one space,
        // which is why the two expected strings differ by a blank.
        QTest::newRow("values beyond the lists show the first entries")
            << 0 << 9 << 5u << qulonglong(7) << qulonglong(1) << 7 << 0
            << "WaterCountersType=Relay; WaterCounterPollPeriod=300 pulse/hour; waterInVolumeLToPulse=1 l/pulse; "
               "serialCntr1=0000000000007; waterCounter1Imp=0.001 m³; WaterCounter1State= (off); "
               "WaterCounter2State=  (off); setBrovaControlCntr1=Disable; setBrovaControlCntr2=Disable"
            << false;
    }
    void meters()
    {
        QFETCH(int, type);
        QFETCH(int, period);
        QFETCH(uint, price);
        QFETCH(qulonglong, serial);
        QFETCH(qulonglong, litres);
        QFETCH(int, state1);
        QFETCH(int, state2);
        QFETCH(QString, shown);
        QFETCH(bool, yellow);
        const Sensor::SPtr s = brova([&](ValveSettings &settings, s_Brova &live, s_SensorIntData &) {
            settings.waterCounterType = e_BrovaWaterCounterType(type);
            settings.waterCounterPollPeriod = e_BrovaWaterCounterPollPeriod(period);
            settings.waterInVolumeLToPulse = price;
            settings.counterSerialNum[0] = serial;
            live.waterCounter1L = litres;
            live.WaterCounter1State = e_BrovaWaterCounterState(state1);
            live.WaterCounter2State = e_BrovaWaterCounterState(state2);
        });
        // The live status refreshes what the build set: both show the same.
        for (int pass = 0; pass < 2; ++pass) {
            // Pass 0 sees the rows as built, pass 1 sees them after the status that ends pass 0.
            // The edit of that status is empty, so a difference between the passes means that
            // build and refresh turn the same data into different text or colour.
            QCOMPARE(shownOf(PropertyFixture::find(s, "BrovaCounters_group"),
                             tagsOf("WaterCountersType WaterCounterPollPeriod waterInVolumeLToPulse serialCntr1 "
                                    "waterCounter1Imp WaterCounter1State WaterCounter2State setBrovaControlCntr1 "
                                    "setBrovaControlCntr2")),
                     shown);
            QCOMPARE(s->getSensorColorSet().yellow_is_set, yellow);
            PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        }
    }

    void settingEdits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("value");
        QTest::addColumn<QVector<int>>("offered");
        QTest::addColumn<int>("offset");
        // The last column is the byte offset of the field within the valve settings, so a changed
        // structure layout makes the test fail.
        QTest::newRow("meter type") << "WaterCountersType" << 1 << QVector<int>{1, 2} << 24;
        QTest::newRow("poll period") << "WaterCounterPollPeriod" << 3 << QVector<int>{0, 1, 2, 3} << 25;
        QTest::newRow("loop break control") << "foltoLoopBreakControl" << 1 << QVector<int>{0, 1} << 26;
    }
    void settingEdits()
    {
        QFETCH(QString, tag);
        QFETCH(int, value);
        QFETCH(QVector<int>, offered);
        QFETCH(int, offset);
        const Sensor::SPtr s = brova();
        s_ExtMemDataSensor expected = s->data();
        // The expected settings come from changing one raw byte in a copy taken before the write.
        // The memcmp below then shows that the value landed at that offset and that the rest of
        // the settings stayed the same.
        reinterpret_cast<uint8_t *>(&expected.sett.PrivateSettings.BROVA)[offset] = uint8_t(value);
        SensorProperty *row = PropertyFixture::find(s, tag);
        QCOMPARE(row->offeredValues(), offered);
        row->write(value);
        QCOMPARE(f->writes().size(), 1);
        QVERIFY(std::memcmp(&f->writes().first().sett, &expected.sett, sizeof expected.sett) == 0);
        // read() gives the position in the offered list, while write() takes the value itself.
        // Meter type 1 in {1, 2} therefore reads back as 0, and poll period 3 in {0, 1, 2, 3} as
        // 3.
        QCOMPARE(row->read().toInt(), offered.indexOf(value));
        QVERIFY(f->dialogs.questions.isEmpty());
    }

    void pulsePriceAsksBeforeTheReadingsAreReset()
    {
        const Sensor::SPtr s = brova();
        SensorProperty *price = PropertyFixture::find(s, "waterInVolumeLToPulse");
        QCOMPARE(price->offeredValues(), (QVector<int>{1, 10, 100, 1000}));
        // brova() starts at 10 litres per pulse, so this write changes nothing and must pass
        // without a question or a write of the settings.
        price->write(10);
        QVERIFY(f->dialogs.questions.isEmpty());
        QVERIFY(f->writes().isEmpty());

        // No answer has been set yet, and the fixture's default counts as a refusal: the question
        // is asked, but the stored value stays 10.
        price->write(100);
        QCOMPARE(f->dialogs.titles, QStringList{"Changing the setting"});
        QCOMPARE(f->dialogs.questions, QStringList{"The counter's values will be reset."});
        QVERIFY(f->writes().isEmpty());
        QCOMPARE(s->data().sett.PrivateSettings.BROVA.waterInVolumeLToPulse, 10u);

        f->dialogs.answer = true;
        // Taken after the refused change, so the copy still holds 10 and needs just this one field
        // changed to match the accepted write.
        s_ExtMemDataSensor expected = s->data();
        expected.sett.PrivateSettings.BROVA.waterInVolumeLToPulse = 1000;
        price->write(1000);
        QCOMPARE(f->writes().size(), 1);
        QVERIFY(std::memcmp(&f->writes().first().sett, &expected.sett, sizeof expected.sett) == 0);
    }

    void counterDialogSendsTheNewReadings()
    {
        const Sensor::SPtr s = brova([](ValveSettings &settings, s_Brova &live, s_SensorIntData &) {
            settings.counterSerialNum[0] = 42;
            settings.counterSerialNum[1] = 12345678901234;
            // 4294967296 + 1500 litres does not fit in 32 bits, so the dialog is expected to
            // receive 1500, with the upper half dropped.
            live.waterCounter1L = (qulonglong(1) << 32) + 1500;
            live.waterCounter2L = 7;
        });
        SensorProperty *command = PropertyFixture::find(s, "setBrovaCounter");
        QCOMPARE(command->buttonText(), QStringLiteral("Install"));

        // 0x640 is 1600, which the payload carries low byte first as 40 06 00 00, followed by 1 as
        // 01 00 00 00 and eight zero bytes. Both values differ from the readings handed to the
        // dialog, which shows that its result is sent and not the old readings.
        f->dialogs.brovaResult.counter1Value = 0x640;
        f->dialogs.brovaResult.counter2Value = 1;
        command->write(true);
        QCOMPARE(f->dialogs.brovaCalls.size(), 1);
        const AnsweringDialogs::BrovaCall call = f->dialogs.brovaCalls.first();
        QCOMPARE(int(call.id), 3);
        // Readings in litres, by their low 32 bits.
        QCOMPARE(call.values.counter1Value, 1500u);
        QCOMPARE(call.values.counter2Value, 7u);
        QCOMPARE(call.price, 10.0);
        QCOMPARE(call.serial1, QStringLiteral("0000000000042"));
        QCOMPARE(call.serial2, QStringLiteral("12345678901234"));
        QCOMPARE(f->sentPayloads(_MenuConfigSetBrovaCounter, 3),
                 QStringList{"40 06 00 00 01 00 00 00 00 00 00 00 00 00 00 00"});

        // Cancelled: nothing at all.
        f->dialogs.brovaResult.dummy[0] = 255;
        // 255 in the first dummy byte marks the dialog as cancelled. It is still opened, so the
        // calls go to 2, while the sent messages stay at the 1 from before.
        command->write(true);
        QCOMPARE(f->dialogs.brovaCalls.size(), 2);
        QCOMPARE(f->panel.sent.size(), 1);
    }

    void commands_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("valve1");
        QTest::addColumn<int>("leak1");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("enabledAfter");
        QTest::addColumn<QString>("question");
        // The defaults describe the usual case: valve 1 closed (1), leak sensor 1 normal (1), no
        // flags, no question, and a button that stays enabled. Valve 2 and sensor 2 have no column
        // and keep the state brova() gives them.
        const auto row = [](const char *name, const char *tag, const char *payload, bool enabledAfter = true,
                            const char *question = "", int valve1 = 1, int leak1 = 1, int flags = 0) {
            QTest::newRow(name) << tag << valve1 << leak1 << flags << payload << enabledAfter << question;
        };
        // The first byte 04 is the switch command and the second picks what is switched: 01 and 02
        // the meters, 03 and 04 the leak sensors, 05 and 06 the valves.
        row("meter 1 switch", "setBrovaControlCntr1", "04 01 00 00 00 00 00 00");
        row("meter 2 switch", "setBrovaControlCntr2", "04 02 00 00 00 00 00 00");
        row("leak sensor 1 switch", "setBrovaControlSens1", "04 03 00 00 00 00 00 00", true, "Disable leak sensor 1?");
        row("leak sensor 2 switch", "setBrovaControlSens2", "04 04 00 00 00 00 00 00", true, "Disable leak sensor 2?");
        // Same payload as for a sensor that is on: the message does not say on or off, just the
        // question follows the present state.
        row("switched-off leak sensor 1", "setBrovaControlSens1", "04 03 00 00 00 00 00 00", true,
            "Enable leak sensor 1?", 1, 0);
        row("valve 1 switch: disabled until the next status", "setStateToValve1", "04 05 00 00 00 00 00 00", false,
            "Disable the control of valve 1?");
        row("valve 2 switch", "setStateToValve2", "04 06 00 00 00 00 00 00", false, "Disable the control of valve 2?");
        row("switched-off valve 1", "setStateToValve1", "04 05 00 00 00 00 00 00", false,
            "Enable the control of valve 1?", 9);
        // Leak state 2 is needed here, because the siren button is disabled while both sensors are
        // normal and commands() requires an enabled button before the press.
        row("siren during a leak", "disableAlarm", "01 00 00 00 00 00 00 00", true, "", 1, 2);
        row("leak control on: disable for a time", "disableLeakageControl", "02 00 00 00 00 00 00 00", true,
            "Temporarily disable the leak control?");
        row("leak control off before any status: enable", "disableLeakageControl", "03 00 00 00 00 00 00 00", true,
            "Enable the leak control again?", 1, 1, 1);
        // For a valve action the first byte is 00, the second is the valve counted from 0, and the
        // third is 01 to open or 00 to close. Closing valve 1 is therefore eight zero bytes.
        row("closed valve 1 opens", "actionValve1", "00 00 01 00 00 00 00 00", true, "Open valve 1?");
        row("open valve 2 closes", "actionValve2", "00 01 00 00 00 00 00 00", true, "Close valve 2?");
        // A failed movement is offered again in the same direction: 6 failed while closing and
        // sends close, 7 failed while opening and sends open.
        row("valve 1 broken while closing closes", "actionValve1", "00 00 00 00 00 00 00 00", true, "Close valve 1?",
            6);
        row("valve 1 jammed while opening opens", "actionValve1", "00 00 01 00 00 00 00 00", true, "Open valve 1?", 7);
    }
    void commands()
    {
        QFETCH(QString, tag);
        QFETCH(int, valve1);
        QFETCH(int, leak1);
        QFETCH(int, flags);
        QFETCH(QString, payload);
        QFETCH(bool, enabledAfter);
        QFETCH(QString, question);
        const Sensor::SPtr s = brova([&](ValveSettings &, s_Brova &live, s_SensorIntData &) {
            live.Valve1State = e_BrovaValveState(valve1);
            live.WaterLeakageStatusSensor1 = e_BrovaLekageStatusSensor(leak1);
            live.flags = uint8_t(flags);
        });
        SensorProperty *command = PropertyFixture::find(s, tag);
        QVERIFY(command->isEnabled(false));
        // The question is text kept in the row. No dialog answer is set in this test, and
        // write(true) is still expected to send the command.
        QCOMPARE(command->confirmation, question);
        command->write(true);
        QCOMPARE(controls(), QStringList{payload});
        QCOMPARE(f->panel.sent.size(), 1);
        // Checked before a new status arrives: by now the valve switches have disabled themselves,
        // while the other buttons have not.
        QCOMPARE(command->isEnabled(false), enabledAfter);
    }

    void leakControlFollowsTheLastStatus()
    {
        const Sensor::SPtr s = brova();
        SensorProperty *control = PropertyFixture::find(s, "disableLeakageControl");
        // The spy must exist before the status arrives, or it misses the signal. The first
        // argument of the signal is a display text, not the tag used to find the row.
        QSignalSpy texts(s.data(), &Sensor::buttonTextUpdate);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.DevPrivateData.BROVA.flags = 1; });
        QVERIFY(texts.contains(QVariantList{"FOLTO control", "Enable"}));
        QCOMPARE(control->buttonText(), QStringLiteral("Enable"));
        QCOMPARE(control->confirmation, QStringLiteral("Enable the leak control again?"));
        // The latest status decides what a press sends: 03 (enable) while the flag is 1, and 02
        // (disable for a time) once it is 0 again.
        control->write(true);
        PropertyFixture::setStatus(*s, [](s_SensorIntData &st) { st.DevPrivateData.BROVA.flags = 0; });
        QCOMPARE(control->buttonText(), QStringLiteral("Temporary disable"));
        control->write(true);
        QCOMPARE(controls(), (QStringList{"03 00 00 00 00 00 00 00", "02 00 00 00 00 00 00 00"}));
    }

    void aSwitchedValveIsEnabledByTheNextStatusOnly()
    {
        const Sensor::SPtr s = brova();
        SensorProperty *toggle = PropertyFixture::find(s, "setStateToValve1");
        toggle->write(true);
        QVERIFY(!toggle->isEnabled(false));
        // Fresh settings data must not enable the button again; that is left to the live status
        // below.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        QVERIFY(!toggle->isEnabled(false));
        // Whatever the valve does.
        PropertyFixture::setStatus(*s, [](s_SensorIntData &) {});
        QVERIFY(toggle->isEnabled(false));
    }

    void commandsDoNothingInViewingMode()
    {
        // The leak on sensor 1 enables the siren button, so each tag in kCommands can be required
        // to start enabled. Otherwise a press that sends nothing might be due to a disabled row
        // and not to viewing mode.
        const Sensor::SPtr s = brova([](ValveSettings &, s_Brova &live, s_SensorIntData &) {
            live.WaterLeakageStatusSensor1 = BrovaLekageStatusAlarm;
        });
        f->panel.session()->setViewingMode(true);
        for (const QString &tag : kCommands) {
            SensorProperty *command = PropertyFixture::find(s, tag);
            QVERIFY2(command && command->isEnabled(false), qPrintable(tag));
            command->write(true);
            // This matters for the valve switches, which disable themselves after a press that is
            // sent. Here nothing is sent, so they must stay enabled.
            QVERIFY2(command->isEnabled(false), qPrintable(tag));
        }
        QCOMPARE(f->panel.sent.size(), 0);
        QVERIFY(f->dialogs.brovaCalls.isEmpty());
        QCOMPARE(f->dialogs.subscriptions + f->dialogs.serviceWindows, 0);
    }

    void valves_data()
    {
        QTest::addColumn<int>("valve1");
        QTest::addColumn<int>("valve2");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("yellow");
        // The action button offers the opposite of the present position.
        QTest::newRow("closed and open")
            << 1 << 2
            << "Valve1State=Closed; actionValve1=Open; Valve2State=Open; actionValve2=Close; "
               "setStateToValve1=Disable; setStateToValve2=Disable"
            << false;
        // In this row and the next, valve 1 fails while closing (6, 8) and valve 2 while opening
        // (5, 7), so a button that ignored the direction would show the wrong text for one of
        // them.
        QTest::newRow("broken while closing")
            << 6 << 5
            << "Valve1State=BreakOnClosing [yellow]; actionValve1=Close; Valve2State=BreakOnOpening [yellow]; "
               "actionValve2=Open; setStateToValve1=Disable; setStateToValve2=Disable"
            << true;
        QTest::newRow("jammed")
            << 8 << 7
            << "Valve1State=JammingOnClosing [yellow]; actionValve1=Close; Valve2State=JammingOnOpening "
               "[yellow]; actionValve2=Open; setStateToValve1=Disable; setStateToValve2=Disable"
            << true;
        // State 9 is a switched-off valve: its action shows dots and is disabled, and its switch
        // offers Enable. State 0 disables the action too, but the switch still offers Disable.
        QTest::newRow("switched off")
            << 9 << 0
            << "Valve1State=Disable; actionValve1=... (off); Valve2State=None; actionValve2=Open "
               "(off); setStateToValve1=Enable; setStateToValve2=Disable"
            << false;
        // The action is disabled while the valve moves (3) and for 12, which has no text. Neither
        // counts as a fault, so yellow stays off.
        QTest::newRow("moving, and beyond the list")
            << 3 << 12
            << "Valve1State=Closing; actionValve1=Open (off); Valve2State=; actionValve2=Open (off); "
               "setStateToValve1=Disable; setStateToValve2=Disable"
            << false;
    }
    void valves()
    {
        QFETCH(int, valve1);
        QFETCH(int, valve2);
        QFETCH(QString, shown);
        QFETCH(bool, yellow);
        const QStringList tags = tagsOf("Valve1State actionValve1 Valve2State actionValve2 setStateToValve1 "
                                        "setStateToValve2");
        const auto states = [&](s_Brova &live) {
            live.Valve1State = e_BrovaValveState(valve1);
            live.Valve2State = e_BrovaValveState(valve2);
        };
        // As built, and as refreshed by a live status.
        const Sensor::SPtr built = brova([&](ValveSettings &, s_Brova &live, s_SensorIntData &) { states(live); });
        QCOMPARE(shownOf(PropertyFixture::find(built, "BrovaTaps_group"), tags), shown);
        QCOMPARE(built->getSensorColorSet().yellow_is_set, yellow);
        // Starts with valve 1 closed and valve 2 open, so a row that the status fails to refresh
        // keeps its old text and differs from `shown` when the table gives other states.
        const Sensor::SPtr refreshed = brova();
        QSignalSpy texts(refreshed.data(), &Sensor::buttonTextUpdate);
        PropertyFixture::setStatus(*refreshed, [&](s_SensorIntData &st) { states(st.DevPrivateData.BROVA); });
        QCOMPARE(shownOf(PropertyFixture::find(refreshed, "BrovaTaps_group"), tags), shown);
        SensorProperty *action = PropertyFixture::find(refreshed, "actionValve1");
        // The signal is expected for the first data row too, where valve 1 is closed before and
        // after: a status announces the text even when it has not changed.
        QVERIFY(texts.contains(QVariantList{"Action valve 1", action->buttonText()}));
    }

    void leakSensors_data()
    {
        QTest::addColumn<int>("breakControl");
        QTest::addColumn<int>("leak1");
        QTest::addColumn<int>("leak2");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("yellow");
        // One leaking sensor is enough to enable the siren button, whichever of the two it is.
        QTest::newRow("leak on sensor 1")
            << 1 << 2 << 1 << 0
            << "foltoLoopBreakControl=Enable; WaterLeakageStatusSensor1=Alarm [red]; WaterLeakageStatusSensor2=Normal; "
               "disableLeakageControl=Temporary disable; disableAlarm=Disable alarm; setBrovaControlSens1=Disable; "
               "setBrovaControlSens2=Disable"
            << true << false;
        QTest::newRow("both normal: no siren to silence")
            << 0 << 1 << 1 << 0
            << "foltoLoopBreakControl=Disable; WaterLeakageStatusSensor1=Normal; WaterLeakageStatusSensor2=Normal; "
               "disableLeakageControl=Temporary disable; disableAlarm=Disable alarm (off); "
               "setBrovaControlSens1=Disable; setBrovaControlSens2=Disable"
            << false << false;
        // Break control 7 is not an offered value, so the first entry, Disable, is shown. Flag 1
        // turns the leak control button to Enable, and an open circuit (3) is yellow without
        // enabling the siren button.
        QTest::newRow("sensor 2 line broken, leak control off")
            << 7 << 1 << 3 << 1
            << "foltoLoopBreakControl=Disable; WaterLeakageStatusSensor1=Normal; "
               "WaterLeakageStatusSensor2=OpenCircuit [yellow]; disableLeakageControl=Enable; "
               "disableAlarm=Disable alarm (off); setBrovaControlSens1=Disable; setBrovaControlSens2=Disable"
            << false << true;
        QTest::newRow("sensor 1 off, sensor 2 leaking")
            << 1 << 0 << 2 << 0
            << "foltoLoopBreakControl=Enable; WaterLeakageStatusSensor1=Disable; "
               "WaterLeakageStatusSensor2=Alarm [red]; disableLeakageControl=Temporary disable; "
               "disableAlarm=Disable alarm; setBrovaControlSens1=Enable; setBrovaControlSens2=Disable"
            << true << false;
        // 4 and 9 lie beyond the known states: the text is empty, no colour is set, and the sensor
        // switches keep offering Disable.
        QTest::newRow("unknown states") << 0 << 4 << 9 << 0
                                        << "foltoLoopBreakControl=Disable; WaterLeakageStatusSensor1=; "
                                           "WaterLeakageStatusSensor2=; disableLeakageControl=Temporary disable; "
                                           "disableAlarm=Disable alarm (off); setBrovaControlSens1=Disable; "
                                           "setBrovaControlSens2=Disable"
                                        << false << false;
    }
    void leakSensors()
    {
        QFETCH(int, breakControl);
        QFETCH(int, leak1);
        QFETCH(int, leak2);
        QFETCH(int, flags);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        QFETCH(bool, yellow);
        const auto states = [&](s_Brova &live) {
            live.WaterLeakageStatusSensor1 = e_BrovaLekageStatusSensor(leak1);
            live.WaterLeakageStatusSensor2 = e_BrovaLekageStatusSensor(leak2);
            live.flags = uint8_t(flags);
        };
        const Sensor::SPtr built = brova([&](ValveSettings &settings, s_Brova &live, s_SensorIntData &) {
            settings.foltoLoopBreakControl = e_BrovaFoltoLoopBreakControl(breakControl);
            states(live);
        });
        // The whole group is compared, not a choice of tags, so a row added to it has to be
        // entered in the table.
        QCOMPARE(shownText(*PropertyFixture::find(built, "Brova_group")), shown);
        QCOMPARE(built->getSensorColorSet().red_is_set, red);
        QCOMPARE(built->getSensorColorSet().yellow_is_set, yellow);
        // The break control is a setting and does not come with a status, so it is given at build
        // time. The sensor states start as normal and arrive with the status.
        const Sensor::SPtr refreshed = brova([&](ValveSettings &settings, s_Brova &, s_SensorIntData &) {
            settings.foltoLoopBreakControl = e_BrovaFoltoLoopBreakControl(breakControl);
        });
        PropertyFixture::setStatus(*refreshed, [&](s_SensorIntData &st) { states(st.DevPrivateData.BROVA); });
        QCOMPARE(shownText(*PropertyFixture::find(refreshed, "Brova_group")), shown);
    }

    void power_data()
    {
        QTest::addColumn<int>("supply");
        QTest::addColumn<uint>("bits");
        QTest::addColumn<int>("accState");
        QTest::addColumn<int>("accVoltage");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("yellow");
        // Bits of the status word WebIndicationInBits; both together give 4 + 64 = 68.
        constexpr uint mainLow = 1u << 2;
        constexpr uint lost = 1u << 6;
        QTest::newRow("normal: no highlight, no flag")
            << 5000 << 0u << 3 << 3600 << "mainVoltage=5.00 V; extPower=Ok; AccState=Norm; AccVoltage_mV=3.60 V"
            << false << false;
        // In single precision 2.1 is about 2.0999999, just under the double 2.1, so 2100 mV shows
        // 0 V while 2101 mV shows 2.10 V. The external power is still Ok here, so it does not
        // share this limit.
        QTest::newRow("2100 mV is below 2.1 V in single precision")
            << 2100 << 0u << 4 << 200 << "mainVoltage=0 V; extPower=Ok; AccState=NormCharging; AccVoltage_mV=0.20 V"
            << false << false;
        // The battery has a limit of its own: 200 mV in the row above is shown as 0.20 V, 199 mV
        // as 0 V.
        QTest::newRow("2101 mV, battery at 199 mV")
            << 2101 << 0u << 3 << 199 << "mainVoltage=2.10 V; extPower=Ok; AccState=Norm; AccVoltage_mV=0 V" << false
            << false;
        // The bit decides here, not the voltage: at 5000 mV the supply still counts as failed.
        QTest::newRow("supply fails") << 5000 << mainLow << 3 << 3600
                                      << "mainVoltage=5.00 V; extPower=Fail [red]; AccState=Norm; AccVoltage_mV=3.60 V"
                                      << true << false;
        QTest::newRow("supply absent, battery charging")
            << 1000 << 0u << 2 << 3600
            << "mainVoltage=0 V; extPower=Absence [yellow]; AccState=Charging [yellow]; AccVoltage_mV=3.60 V" << false
            << true;
        // The lost bit overrides the numbers, so 5000 mV and 3600 mV both show 0 V. Absence is
        // yellow in the row above but red here because mainLow is set as well, and the missing
        // battery adds yellow, so both flags are on.
        QTest::newRow("lost: 0 V, absence, coloured by the supply")
            << 5000 << (lost | mainLow) << 0 << 3600
            << "mainVoltage=0 V; extPower=Absence [red]; AccState=NoAcc [yellow]; AccVoltage_mV=0 V" << true << true;
        QTest::newRow("battery state beyond the list")
            << 5000 << 0u << 5 << 3600 << "mainVoltage=5.00 V; extPower=Ok; AccState=; AccVoltage_mV=3.60 V" << false
            << false;
    }
    void power()
    {
        QFETCH(int, supply);
        QFETCH(uint, bits);
        QFETCH(int, accState);
        QFETCH(int, accVoltage);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        QFETCH(bool, yellow);
        const Sensor::SPtr s = brova();
        // The device is built on a good supply and gets the table's values through a status, so
        // this checks the refresh and not the build.
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &st) {
            st.SupplyMainVoltage = uint16_t(supply);
            st.WebIndicationInBits.all = bits;
            st.DevPrivateData.BROVA.AccState = e_Brova_AccState(accState);
            st.DevPrivateData.BROVA.AccVoltage_mV = uint16_t(accVoltage);
        });
        const SensorProperty *group = PropertyFixture::find(s, "BrovaPower_group");
        QCOMPARE(group->name, QStringLiteral("BROVA power"));
        QCOMPARE(shownText(*group), shown);
        QCOMPARE(s->getSensorColorSet().red_is_set, red);
        QCOMPARE(s->getSensorColorSet().yellow_is_set, yellow);
    }

    void serviceWindowsOpenWithTheStoredValues()
    {
        const Sensor::SPtr s = brova([](ValveSettings &settings, s_Brova &, s_SensorIntData &) {
            settings.serviceTime.day = 15;
            settings.serviceTime.minute = 510;
            // The 1 is widened to 64 bits before the shift, because shifting a 32-bit int by 61 is
            // undefined.
            settings.usedFoltoSensors.bank[1] = uint64_t(1) << 61;
        });
        // Minute 510 of the day is 8 * 60 + 30, that is 08:30. The test sets a day and a minute
        // but no month or year, so the pattern accepts any digits there.
        QVERIFY(QRegularExpression(QStringLiteral("^08:30 15\\.\\d\\d\\.\\d{4}$"))
                    .match(PropertyFixture::find(s, "serviceTime")->valueText())
                    .hasMatch());

        PropertyFixture::find(s, "setServiceTime")->write(true);
        // The panel is asked for its date first.
        QCOMPARE(f->panel.operations(), QList<int>{_MenuDataReadDateAndTimeUTC});
        QCOMPARE(f->dialogs.serviceWindows, 1);
        QCOMPARE(int(f->dialogs.serviceMoment.day), 15);
        QCOMPARE(int(f->dialogs.serviceMoment.minute), 510);

        // Opening this window sends nothing: the one message counted at the end is the date
        // request made for the service window.
        PropertyFixture::find(s, "control_folto")->write(true);
        QCOMPARE(f->dialogs.subscriptions, 1);
        const uint64_t loopBank = f->dialogs.subscribed.bank[1];
        QCOMPARE(loopBank, uint64_t(1) << 61);
        QCOMPARE(f->panel.sent.size(), 1);
    }
};

// QTEST_MAIN supplies main(), which runs the private slots as tests. The class is defined in a
// .cpp file, so the moc output for its Q_OBJECT is included after the full definition; without it
// the program would not link.
QTEST_MAIN(TestValveController)
#include "tst_valve.moc"
