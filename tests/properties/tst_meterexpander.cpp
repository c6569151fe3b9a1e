/*
 * Drives the rows shown for three pulse-counting devices through a fixture and compares them, as
 * text, with the expected groups. Each test builds a device from in-memory settings and status
 * records, then reads its rows, writes to one, or feeds in a changed record and reads again.
 * Writes are checked as the bytes of the record or command that leaves the fixture. QtTest runs a
 * function's _data slot first and then the function once per row, so the columns and the QFETCH
 * names must agree. The three-input cases share one builder with fixed counters, and the numbers
 * in their expected strings come from it.
 */
#include "answeringdialogs.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

using ExpanderSettings = s_Quella_Temvo_Settings;

// The fields are plain ints, cast to the enums only when they are put in a record, so a row can
// hold a number such as 0 or 5 that the device rows treat as unknown. The defaults describe two
// relay water meters in state 0 without a leak, so a test row sets just what differs.
struct Expander
{
    int cfg = TemvoWaterCtr;
    int kind1 = TemvoWaterSensRelay;
    int kind2 = TemvoWaterSensRelay;
    int state1 = 0;
    int state2 = 0;
    bool leak = false;
};

// Fills the settings half of the description. It is separate from the status half because a
// running device receives the two as different records.
void setUp(const Expander &e, ExpanderSettings &settings)
{
    settings.TemvoSensorsConfig = e_TemvoSensConfig(e.cfg);
    settings.WaterSensor1Type = e_TemvoSensType(e.kind1);
    settings.WaterSensor2Type = e_TemvoSensType(e.kind2);
}

// Fills the status half: the two input states and the leak flag.
void setUp(const Expander &e, s_SensorIntData &status)
{
    s_TemvoOutData &live = status.DevPrivateData.TEMVO.OutData;
    live.in1State = e_TemvoSInputState(e.state1);
    live.in2State = e_TemvoSInputState(e.state2);
    // The leak is bit 16 of the indication word, so a leak stores 65536. The whole word is
    // assigned, which clears its other bits as well.
    status.WebIndicationInBits.all = e.leak ? 1u << 16 : 0u;
}

} // namespace

// Needed for using Expander as a test column with addColumn and QFETCH. The macro has to stand at
// global scope, outside the unnamed namespace, and before the first such use.
Q_DECLARE_METATYPE(Expander)

// The meter expanders: the three-input expander's settings, its counter
// command, its input groups as built and as refreshed by a settings record,
// and the two single-input water meter expanders.
class TestMeterExpanders : public QObject
{
    Q_OBJECT

    std::unique_ptr<DialogFixture> f;

    // A three-input expander at 10 and 100 l/pulse, 1 kWh per pulse, with
    // 12345 litres and 1500 pulses on input 1, 7 pulses on input 2 and 2500
    // on input 3; `edit` changes its records first.
    Sensor::SPtr temvo(const std::function<void(ExpanderSettings &, s_SensorIntData &)> &edit = {})
    {
        // The defaults are written first and the edit last, so whatever an edit sets wins over
        // them. Changing a default here changes the expected strings of every test that relies on
        // it.
        return f->device(RFDEV_TEMVO2, [&](s_FullSensorData &full) {
            ExpanderSettings &settings = full.data.Settings.PrivateSettings.TEMVO;
            settings.waterIn1VolumeLToPulse = 10;
            settings.waterIn2VolumeLToPulse = 100;
            settings.electroPulsesToKWh = 1000;
            settings.TemvoSensorsConfig = TemvoWaterCtr;
            s_TemvoOutData &live = full.data.IntData.DevPrivateData.TEMVO.OutData;
            live.waterIn1L = 12345;
            live.waterIn1Pulses = 1500;
            live.waterIn2Pulses = 7;
            live.electroInPulses = 2500;
            if (edit)
                edit(settings, full.data.IntData);
        });
    }
    // Applies both halves of the description while the device is being built, so its rows start
    // out from these values and not from a later refresh.
    Sensor::SPtr temvo(const Expander &e)
    {
        return temvo([&](ExpanderSettings &settings, s_SensorIntData &status) {
            setUp(e, settings);
            setUp(e, status);
        });
    }

    // Joins caption and rows as "caption: row; row". The found group is dereferenced unchecked, so
    // the tag has to exist on the device.
    static QString groupText(const Sensor::SPtr &s, const char *tag)
    {
        const SensorProperty *group = PropertyFixture::find(s, tag);
        return group->name + QStringLiteral(": ") + shownText(*group);
    }

private slots:
    // Runs before each test function and each data row. A new fixture starts with its own device
    // and write log, which is what lets the tests expect exactly one write. The new fixture is
    // constructed before the old one is destroyed.
    void init() { f = std::make_unique<DialogFixture>(); }

    // Here cfg and period are the stored codes: 1 is water meters, 2 adds the leak detector, 3 is
    // high frequency. The high-frequency price is stored in thousandths, so 10 is shown as 0.01
    // and 1000 as 1. A price outside the list, such as 5 litres, is shown as the first entry.
    // Literals need the exact column type, hence 10u for a uint column.
    void settings_data()
    {
        QTest::addColumn<int>("cfg");
        QTest::addColumn<int>("period");
        QTest::addColumn<uint>("price1");
        QTest::addColumn<uint>("highFreqPrice");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("yellow");
        QTest::newRow("water meters")
            << 1 << 1 << 10u << 1000u
            << "sensors_config=Low frequency (water meters); Water_sensor_type_1=Relay; Water_sensor_type_2=NAMUR; "
               "Water_sensor_poll_period=500 pulses/hour; WaterIn1VolumeLToPulse=10 l/pulse; "
               "WaterIn2VolumeLToPulse=100 l/pulse; highFreqPulsePrice=1 (off); setTemvoCounter=Install"
            << false;
        QTest::newRow("high frequency: water rows off")
            << 3 << 0 << 1000u << 1u
            << "sensors_config=High frequency; Water_sensor_type_1=Relay (off); Water_sensor_type_2=NAMUR (off); "
               "Water_sensor_poll_period=300 pulses/hour (off); WaterIn1VolumeLToPulse=1000 l/pulse (off); "
               "WaterIn2VolumeLToPulse=100 l/pulse (off); highFreqPulsePrice=0.001; setTemvoCounter=Install"
            << false;
        QTest::newRow("unknown configuration and prices show the first entries")
            << 0 << 3 << 5u << 7u
            << "sensors_config=Low frequency (water meters); Water_sensor_type_1=Relay; Water_sensor_type_2=NAMUR; "
               "Water_sensor_poll_period=5000 pulses/hour [yellow]; WaterIn1VolumeLToPulse=1 l/pulse; "
               "WaterIn2VolumeLToPulse=100 l/pulse; highFreqPulsePrice=1 (off); setTemvoCounter=Install"
            << true;
        QTest::newRow("leak detector, 3000 pulses/hour")
            << 2 << 2 << 100u << 10u
            << "sensors_config=Low frequency meter and leak detector; Water_sensor_type_1=Relay; "
               "Water_sensor_type_2=NAMUR; Water_sensor_poll_period=3000 pulses/hour [yellow]; "
               "WaterIn1VolumeLToPulse=100 l/pulse; WaterIn2VolumeLToPulse=100 l/pulse; highFreqPulsePrice=0.01 (off); "
               "setTemvoCounter=Install"
            << true;
    }
    void settings()
    {
        QFETCH(int, cfg);
        QFETCH(int, period);
        QFETCH(uint, price1);
        QFETCH(uint, highFreqPrice);
        QFETCH(QString, shown);
        QFETCH(bool, yellow);
        // The volume of input 2 is left at the builder's 100 litres, so that row reads the same in
        // all cases. Meter 2 is made NAMUR to tell its type row apart from that of meter 1.
        const Sensor::SPtr s = temvo([&](ExpanderSettings &settings, s_SensorIntData &) {
            settings.TemvoSensorsConfig = e_TemvoSensConfig(cfg);
            settings.WaterSensor2Type = TemvoWaterSensNamur;
            settings.WaterSensorPollPeriod = e_WaterSensorPollPeriod(period);
            settings.waterIn1VolumeLToPulse = price1;
            settings.electroPulsesToKWh = highFreqPrice;
        });
        QCOMPARE(shownText(*PropertyFixture::find(s, "Temvo_group")), shown);
        // The device-wide flag follows the poll period row here: codes 2 and 3, which are 3000 and
        // 5000 pulses/hour, turn it yellow, while 0 and 1 do not.
        QCOMPARE(s->getSensorColorSet().yellow_is_set, yellow);
        // The high rates are shown, never offered.
        QCOMPARE(PropertyFixture::find(s, "Water_sensor_poll_period")->offeredValues(), (QVector<int>{0, 1}));
    }

    // The value column is what the row is given, and stored is what must land in the record. For
    // the configuration they differ by one: choosing 2 stores 3, and choosing 0 stores 1. Offsets
    // and sizes are in bytes from the start of the TEMVO settings, so they pin the record's
    // layout.
    void edits_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<uint>("stored");
        QTest::newRow("high frequency stores 3") << "sensors_config" << 2 << 12 << 1 << 3u;
        // The builder already sets the water meter configuration, so this writes the value in
        // force, and one write is still expected.
        QTest::newRow("water meters store 1") << "sensors_config" << 0 << 12 << 1 << 1u;
        QTest::newRow("meter 2 NAMUR") << "Water_sensor_type_2" << 1 << 14 << 1 << 1u;
        QTest::newRow("500 pulses/hour") << "Water_sensor_poll_period" << 1 << 16 << 1 << 1u;
        QTest::newRow("1000 l/pulse on input 1") << "WaterIn1VolumeLToPulse" << 1000 << 0 << 4 << 1000u;
        QTest::newRow("1 l/pulse on input 2") << "WaterIn2VolumeLToPulse" << 1 << 4 << 4 << 1u;
        QTest::newRow("0.001 kWh per pulse stores 1") << "highFreqPulsePrice" << 1 << 8 << 4 << 1u;
        QTest::newRow("1 kWh per pulse stores 1000") << "highFreqPulsePrice" << 1000 << 8 << 4 << 1000u;
    }
    void edits()
    {
        QFETCH(QString, tag);
        QFETCH(int, value);
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(uint, stored);
        // Starting from 100 makes both price rows a real change. With the builder's 1000, the row
        // that stores 1000 would leave the record as it was.
        const Sensor::SPtr s = temvo([](ExpanderSettings &settings, s_SensorIntData &) { settings.electroPulsesToKWh = 100; });
        s_ExtMemDataSensor expected = s->data();
        // Copies the lowest size bytes of stored over a copy of the current record, which relies
        // on a little-endian host. For the one-byte fields, 3u contributes just the byte 03.
        std::memcpy(reinterpret_cast<uint8_t *>(&expected.sett.PrivateSettings.TEMVO) + offset, &stored,
                    std::size_t(size));
        SensorProperty *row = PropertyFixture::find(s, "Temvo_group", tag);
        QVERIFY(row->offeredValues().contains(value));
        row->write(value);
        QCOMPARE(f->writes().size(), 1);
        // Compares the complete settings block, so an edit that disturbs a neighbouring field
        // fails too.
        QVERIFY(std::memcmp(&f->writes().first().sett, &expected.sett, sizeof expected.sett) == 0);
        // Nothing else changes before the panel answers.
        QCOMPARE(PropertyFixture::find(s, "Temvo_input_1")->name, QStringLiteral("Input 1 (Low frequency)"));
    }

    void counterCommand()
    {
        const Sensor::SPtr s = temvo();
        SensorProperty *command = PropertyFixture::find(s, "setTemvoCounter");
        QCOMPARE(command->buttonText(), QStringLiteral("Install"));
        // Only counter 1 gets a new value in the dialog's answer. The calls checked below must
        // still carry the current counters, 1500, 7 and 2500, as the dialog's starting values.
        f->dialogs.temvoResult.counter1Value = 1600;
        command->write(true);
        QCOMPARE(f->dialogs.temvoCalls.size(), 1);
        const AnsweringDialogs::TemvoCall call = f->dialogs.temvoCalls.first();
        QCOMPARE(call.type, int(RFDEV_TEMVO2));
        QCOMPARE(call.values.counter1Value, 1500u);
        QCOMPARE(call.values.counter2Value, 7u);
        QCOMPARE(call.values.counter3Value, 2500u);
        QCOMPARE(call.price1, 10u);
        QCOMPARE(call.price2, 100u);
        QCOMPARE(call.price3, 1000u);
        QCOMPARE(int(call.config), int(TemvoWaterCtr));
        // 1600 is 0x0640, sent low byte first as 40 06 00 00. The remaining twelve bytes are zero.
        QCOMPARE(f->sentPayloads(_MenuConfigSetTemvoCounter, 3),
                 QStringList{"40 06 00 00 00 00 00 00 00 00 00 00 00 00 00 00"});

        // An answer whose dummy bytes are all FF sends nothing, so the number of sent commands
        // stays at one.
        std::memset(f->dialogs.temvoResult.dummy, 0xFF, sizeof f->dialogs.temvoResult.dummy);
        command->write(true);
        QCOMPARE(f->panel.sent.size(), 1);

        // In viewing mode the command must not send either. Two dialog calls in total, after three
        // writes, show that one of the writes never reached the dialog.
        f->panel.session()->setViewingMode(true);
        command->write(true);
        QCOMPARE(f->dialogs.temvoCalls.size(), 2);
        QCOMPARE(f->panel.sent.size(), 1);
    }

    // The same state number reads differently by meter kind: 1 is "Short circuit" for a relay and
    // "Closed" for NAMUR, 4 is "Open circuit" and "Unclosed". A relay's status row is off in these
    // cases, while a NAMUR one is on as long as its input is in use. The volume comes from the
    // litre field, not from the pulses: input 2 has 7 pulses at 100 litres and still shows 0.000.
    void inputsAsBuilt_data()
    {
        QTest::addColumn<Expander>("expander");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<QString>("input3");
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<bool>("red");
        Expander e;
        e.kind2 = TemvoWaterSensNamur;
        e.state1 = 1;
        e.state2 = 1;
        QTest::newRow("water meters, relay and NAMUR")
            << e << "Input 1 (Low frequency): counter=1500; value=12.345 m³; status=Short circuit (off)"
            << "Input 2 (Low frequency): counter=7; value=0.000 m³; status=Closed [yellow]"
            << "Input 3 (Disabled): Input_3=No water leakage (off); Input_3_value= (off)" << true << false;
        e = Expander{};
        e.cfg = TemvoElectroCtr;
        e.kind2 = TemvoWaterSensNamur;
        QTest::newRow("high frequency: water inputs off")
            << e << "Input 1 (Disabled): counter=1500 (off); value=12.345 m³ (off); status=None (off)"
            << "Input 2 (Disabled): counter=7 (off); value=0.000 m³ (off); status=None (off)"
            << "Input 3 (High Frequency): Input_3=2500 pulses; Input_3_value=2500" << false << false;
        e = Expander{};
        e.cfg = TemvoWaterCtrAndLeakage;
        e.kind1 = TemvoWaterSensElectro;
        e.state1 = 4;
        e.state2 = 4;
        e.leak = true;
        // The two flags have different sources: yellow comes from the status of input 1, which has
        // no text for this kind, and red from the leak row.
        QTest::newRow("leak detector leaking; a meter kind without states")
            << e << "Input 1 (Low frequency): counter=1500; value=12.345 m³; status= [yellow]"
            << "Input 2 (Low frequency): counter=7; value=0.000 m³; status=Open circuit (off)"
            << "Input 3 (Water leakage sensor): Input_3=Water leakage [red]; Input_3_value= (off)" << true << true;
        e = Expander{};
        e.cfg = 0;
        e.kind1 = TemvoWaterSensNamur;
        e.state1 = 4;
        // With configuration 0 the captions of inputs 1 and 2 still say low frequency. The third
        // group has no rows and its name ends in a space, which gives "Input 3 : ".
        QTest::newRow("unknown configuration: NAMUR does not count, input 3 empty")
            << e << "Input 1 (Low frequency): counter=1500 (off); value=12.345 m³ (off); status=Unclosed [yellow]"
            << "Input 2 (Low frequency): counter=7; value=0.000 m³; status=None (off)"
            << "Input 3 : " << true << false;
    }
    void inputsAsBuilt()
    {
        QFETCH(Expander, expander);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(QString, input3);
        QFETCH(bool, yellow);
        QFETCH(bool, red);
        const Sensor::SPtr s = temvo(expander);
        QCOMPARE(groupText(s, "Temvo_input_1"), input1);
        QCOMPARE(groupText(s, "Temvo_input_2"), input2);
        QCOMPARE(groupText(s, "Temvo_input_3"), input3);
        QCOMPARE(s->getSensorColorSet().yellow_is_set, yellow);
        QCOMPARE(s->getSensorColorSet().red_is_set, red);
    }

    // Each row gives the device as built and the description it is then moved to. The rows copy
    // their Expander values, so from and to can be altered and reused for the next case.
    void inputsFollowTheSettings_data()
    {
        QTest::addColumn<Expander>("built");
        QTest::addColumn<Expander>("now");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("input1");
        QTest::addColumn<QString>("input2");
        QTest::addColumn<QString>("input3");
        Expander from;
        from.cfg = TemvoWaterCtrAndLeakage;
        from.kind2 = TemvoWaterSensNamur;
        Expander to = from;
        to.cfg = TemvoElectroCtr;
        QTest::newRow("leak detector to high frequency")
            << from << to << "Water_sensor_type_1=Relay (off); highFreqPulsePrice=1"
            << "Input 1 (Disabled): counter=1500 (off); value=12.345 m³ (off); status=None (off)"
            << "Input 2 (Disabled): counter=7 (off); value=0.000 m³ (off); status=None (off)"
            << "Input 3 (High Frequency): Input_3=2500 pulses; Input_3_value=2500";
        from.leak = true;
        // The reverse of the row above, now with a leak. Built in this state the leak row would be
        // red; after a refresh it has the text alone.
        QTest::newRow("high frequency to leak detector: the leak row has no colour")
            << to << from << "Water_sensor_type_1=Relay; highFreqPulsePrice=1 (off)"
            << "Input 1 (Low frequency): counter=1500; value=12.345 m³; status=None (off)"
            << "Input 2 (Low frequency): counter=7; value=0.000 m³; status=None"
            << "Input 3 (Water leakage sensor): Input_3=Water leakage; Input_3_value= (off)";
        from = Expander{};
        from.state1 = 1;
        from.state2 = 1;
        to = from;
        to.kind2 = TemvoWaterSensNamur;
        QTest::newRow("meter 2 becomes NAMUR: its own states only")
            << from << to << "Water_sensor_type_1=Relay; highFreqPulsePrice=1 (off)"
            << "Input 1 (Low frequency): counter=1500; value=12.345 m³; status=Short circuit (off)"
            << "Input 2 (Low frequency): counter=7; value=0.000 m³; status=Closed [yellow]"
            << "Input 3 (Disabled): Input_3=No water leakage (off); Input_3_value= (off)";
        to = from;
        to.cfg = 5;
        QTest::newRow("an unknown configuration changes no caption")
            << from << to << "Water_sensor_type_1=Relay; highFreqPulsePrice=1 (off)"
            << "Input 1 (Low frequency): counter=1500; value=12.345 m³; status=Short circuit (off)"
            << "Input 2 (Low frequency): counter=7; value=0.000 m³; status=Short circuit (off)"
            << "Input 3 (Disabled): Input_3=No water leakage (off); Input_3_value= (off)";
    }
    void inputsFollowTheSettings()
    {
        QFETCH(Expander, built);
        QFETCH(Expander, now);
        QFETCH(QString, settings);
        QFETCH(QString, input1);
        QFETCH(QString, input2);
        QFETCH(QString, input3);
        // The status goes in before the settings, because the refresh caused by the settings
        // record reads the leak bit from the status already held. In the other order it would see
        // the old bit.
        const Sensor::SPtr s = temvo(built);
        // The leak bit of the status the device holds.
        PropertyFixture::setStatus(*s, [&](s_SensorIntData &status) { setUp(now, status); });
        PropertyFixture::setData(*s, [&](s_ExtMemDataSensor &d) { setUp(now, d.sett.PrivateSettings.TEMVO); });
        const SensorProperty *group = PropertyFixture::find(s, "Temvo_group");
        QStringList rows;
        for (const char *tag : {"Water_sensor_type_1", "highFreqPulsePrice"}) {
            // A temporary group around a single row lets shownText print that row without the rest
            // of the settings group.
            SensorProperty part = SensorProperty::Group(QString(), QString());
            part.append(*SensorProperty::findProperty(const_cast<SensorProperty *>(group), tag));
            rows << shownText(part);
        }
        QCOMPARE(rows.join(QStringLiteral("; ")), settings);
        QCOMPARE(groupText(s, "Temvo_input_1"), input1);
        QCOMPARE(groupText(s, "Temvo_input_2"), input2);
        QCOMPARE(groupText(s, "Temvo_input_3"), input3);
    }

    // The price is a float in this record but the row works with whole litres. 99.9 becomes 99,
    // which is not in the list, so the first entry is shown. Converting NaN or 1e30 to an int is
    // undefined in C++, so such values need a range check before the cast.
    void singleInput_data()
    {
        QTest::addColumn<float>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("100 l/pulse") << 100.0f << "WaterIn1VolumeLToPulse=100 l/pulse; input1=77";
        QTest::newRow("99.9 is cut to 99, not offered") << 99.9f << "WaterIn1VolumeLToPulse=1 l/pulse; input1=77";
        QTest::newRow("not a number") << std::numeric_limits<float>::quiet_NaN()
                                      << "WaterIn1VolumeLToPulse=1 l/pulse; input1=77";
        QTest::newRow("too large for whole litres") << 1e30f << "WaterIn1VolumeLToPulse=1 l/pulse; input1=77";
    }
    void singleInput()
    {
        QFETCH(float, price);
        QFETCH(QString, shown);
        const Sensor::SPtr s = f->device(RFDEV_PELKA1, [&](s_FullSensorData &full) {
            full.data.Settings.PrivateSettings.TEMVO1.WaterVolumeLToPulse = price;
            full.data.IntData.DevPrivateData.TEMVO1.OutData.WaterPulses = 77;
        });
        const SensorProperty *group = PropertyFixture::find(s, "Temvo1_group");
        QCOMPARE(group->name, QStringLiteral("Input 1"));
        QCOMPARE(shownText(*group), shown);
        // A settings record finds no input group to refresh.
        PropertyFixture::setData(*s, [](s_ExtMemDataSensor &) {});
        // The group pointer was taken before the refresh, so this also expects the row objects to
        // stay in place.
        QCOMPARE(shownText(*group), shown);
    }

    void singleInputPriceIsStoredAsARealNumber()
    {
        const Sensor::SPtr s = f->device(RFDEV_PELKA1);
        SensorProperty *price = PropertyFixture::find(s, "WaterIn1VolumeLToPulse");
        QCOMPARE(price->offeredValues(), (QVector<int>{1, 10, 100, 1000}));
        price->write(1000);
        QCOMPARE(f->writes().size(), 1);
        const s_ExtMemDataSensor written = f->writes().first();
        // 1000 as a 32-bit float is 0x447A0000, stored low byte first as 00 00 7a 44. An integer
        // 1000 would give e8 03 00 00.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&written.sett.PrivateSettings.TEMVO1), 4).toHex(' '),
                 QByteArray("00 00 7a 44"));
        // Feeds the written record back as the device's data, completing the round trip from row
        // to record to row.
        PropertyFixture::setData(*s, [&](s_ExtMemDataSensor &d) { d = written; });
        QCOMPARE(price->valueText(), QStringLiteral("1000 l/pulse"));
    }

    void secondEditionShowsItsMeter()
    {
        const Sensor::SPtr s = f->device(RFDEV_TEMVO1_ISP01, [](s_FullSensorData &full) {
            s_Temvo1OutData &live = full.data.IntData.DevPrivateData.TEMVO1_ISP1.OutData;
            // This is 9223372036854775813, beyond the signed 64-bit range. A signed conversion
            // would show it as negative, and a double would lose the final 5.
            live.SerialNumber = (qulonglong(1) << 63) + 5;
            live.WaterL = 123456;
        });
        const SensorProperty *group = PropertyFixture::find(s, "Temvo_isp1_group");
        QCOMPARE(group->name, QStringLiteral("Water counter"));
        QCOMPARE(shownText(*group), QStringLiteral("CounterNumber=9223372036854775813; waterCounter=123.456 m³"));
        for (const SensorProperty::Node &row : group->children)
            QVERIFY(!row->isEditable());
    }
};

// The .moc include that follows is required because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(TestMeterExpanders)
#include "tst_meterexpander.moc"
