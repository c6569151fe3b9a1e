// Meter expanders: the three-input expander (13) with its settings and one
// group per input, and the single-input water meter expanders (19, 56).
//
// The three-input expander counts two water meters on inputs 1 and 2 and, by
// its configuration, watches a leak sensor or counts a high-frequency
// (electricity) meter on input 3. What its rows offer and show follows the
// configuration and the kind of each water meter of the settings record the
// panel last sent.

#include "familyproperties.h"

#include "devicedialogs.h"
#include "panelsession.h"
#include "protocol.h"

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace meterprops {

using sensorprops::positionOf;
using sensorprops::reported;

// The groups and the two rows of input 3 are built under these tags and found by them again in
// refresh(), so both sides share the constants.
const QString kSettings = QStringLiteral("Temvo_group");
const QString kInput1 = QStringLiteral("Temvo_input_1");
const QString kInput2 = QStringLiteral("Temvo_input_2");
const QString kInput3 = QStringLiteral("Temvo_input_3");
const QString kInput3Row = QStringLiteral("Input_3");
const QString kInput3Value = QStringLiteral("Input_3_value");

// The settings rows of the water meters (inputs 1 and 2), and the one of the
// high-frequency meter.
const QStringList kWaterRows{QStringLiteral("Water_sensor_type_1"), QStringLiteral("Water_sensor_type_2"),
                             QStringLiteral("Water_sensor_poll_period"), QStringLiteral("WaterIn1VolumeLToPulse"),
                             QStringLiteral("WaterIn2VolumeLToPulse")};
// Kept apart from kWaterRows because its state is the opposite: it is on exactly when the water
// rows are off.
const QString kHighFreqRow = QStringLiteral("highFreqPulsePrice");

// The order is that of the names in the configuration row, whose positions 0 to 2 are translated
// through this list.
const QVector<int> kConfigs{TemvoWaterCtr, TemvoWaterCtrAndLeakage, TemvoElectroCtr};
// Litres per pulse, in the order of priceNames(). Both the three-input and the single-input
// expanders use the pair, so a new price needs an entry in each list.
const QVector<int> kPrices{1, 10, 100, 1000};

// The settings that rows show and that decide which rows are on. Returned by reference, so a
// caller sees the current record without copying it.
const s_Quella_Temvo_Settings &held(const Sensor &s)
{
    return s.data().sett.PrivateSettings.TEMVO;
}

// The same settings for writing: a change lands directly in the record, and the caller still has
// to send it.
s_Quella_Temvo_Settings &editable(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.TEMVO;
}

// The counts and line states from the status, as opposed to the settings, which come from the
// record.
const s_TemvoOutData &live(const Sensor &s)
{
    return s.status().DevPrivateData.TEMVO.OutData;
}

int config(const Sensor &s)
{
    return held(s).TemvoSensorsConfig;
}

// Asks the record at each call, so the texts of input 3 follow a changed configuration even before
// the rows are refreshed.
bool highFrequency(const Sensor &s)
{
    return config(s) == TemvoElectroCtr;
}

QStringList priceNames()
{
    return {Sensor::tr("1 l/pulse"), Sensor::tr("10 l/pulse"), Sensor::tr("100 l/pulse"), Sensor::tr("1000 l/pulse")};
}

// The signal-line states of a water meter input by its kind; none for a kind
// that is neither relay nor NAMUR.
QStringList inputStateNames(int kind)
{
    // The state is handed to the row as it is, without a position lookup, so the order of the
    // names has to follow the state codes. Both kinds share the low and high resistance entries
    // and differ in how the closed and open line is called.
    switch (kind) {
    case TemvoWaterSensRelay:
        return {Sensor::tr("None", "input state"), Sensor::tr("Short circuit"), Sensor::tr("Low res"),
                Sensor::tr("High res"), Sensor::tr("Open circuit")};
    case TemvoWaterSensNamur:
        return {Sensor::tr("None", "input state"), Sensor::tr("Closed", "input state"), Sensor::tr("Low res"),
                Sensor::tr("High res"), Sensor::tr("Unclosed")};
    default:
        return {};
    }
}

// The names are fixed for the kind given here. When a meter's kind changes, the row needs a new
// callback, which refresh() installs.
SensorProperty::EnumNamesCb inputStateNamesCb(int kind)
{
    const QStringList names = inputStateNames(kind);
    return [names] { return names; };
}

// A field of the settings, by its offset: the record is packed, so a wider
// field is copied rather than referred to.
template <class Field>
Field fieldAt(const s_Quella_Temvo_Settings &settings, std::size_t offset)
{
    // Field must have exactly the type width of the member at that offset: a wider one would take
    // in the bytes of its neighbours, a narrower one would lose part of the value.
    Field value;
    std::memcpy(&value, reinterpret_cast<const char *>(&settings) + offset, sizeof value);
    return value;
}
template <class Field>
void setFieldAt(s_Quella_Temvo_Settings &settings, std::size_t offset, Field value)
{
    // Writes sizeof value bytes and leaves the rest of the settings untouched; the width must
    // match the member here as well.
    std::memcpy(reinterpret_cast<char *>(&settings) + offset, &value, sizeof value);
}

// An enumeration of one field: shown by the position of the stored value in
// `values`, stored as the value chosen.
template <class Field>
SensorProperty fieldEnum(Sensor *s, const QString &tag, const QString &name, std::size_t offset,
                         const QStringList &names, const QVector<int> &values, const QVector<int> &offered)
{
    // The position is looked up in values, which may be longer than offered. A stored rate of 3000
    // pulses/hour thus reads as position 2 and has its name, though only positions 0 and 1 can be
    // chosen.
    return SensorProperty::EnumRW(
        tag, name, [s, offset, values] { return positionOf(values, int(fieldAt<Field>(held(*s), offset))); },
        [s, offset](const QVariant &value) {
            // Taken as a 64-bit number and then narrowed to the field's type, which covers the
            // whole range of the uint32_t fields as well as the enumerations.
            setFieldAt(editable(*s), offset, Field(value.toLongLong()));
            s->sendToDevice();
        },
        [names] { return names; }, [offered] { return offered; });
}

// Opens the counter dialog with the live counts and sends the counts it
// returns (operation 215); a cancelled dialog sends nothing.
void setCounters(Sensor *s)
{
    // In viewing mode the dialog is not even opened.
    if (s->session()->isViewingMode())
        return;
    const s_Quella_Temvo_Settings &settings = held(*s);
    // Zeroed first, so the bytes that get no count below have a defined value.
    s_SetTemvoCounterValue counts{};
    counts.counter1Value = live(*s).waterIn1Pulses;
    counts.counter2Value = live(*s).waterIn2Pulses;
    counts.counter3Value = live(*s).electroInPulses;
    // The dialog also receives the device type, the litres per pulse, the kWh price and the
    // configuration next to the counts. All of them are read before it opens, so it starts from
    // one set of values.
    const s_SetTemvoCounterValue result = s->session()->deviceDialogs().setTemvoCountersValues(
        s->type(), counts, settings.waterIn1VolumeLToPulse, settings.waterIn2VolumeLToPulse,
        settings.electroPulsesToKWh, settings.TemvoSensorsConfig);
    // A first dummy byte of 0xFF marks the cancelled dialog, so the counts in the result are not
    // looked at.
    if (result.dummy[0] == 0xFF)
        return;
    // The structure goes out as raw bytes, so its layout is the message itself. Without a protocol
    // object the counts are dropped.
    if (Protocol *p = s->session()->protocol())
        p->sendToDevice(_MenuConfigSetTemvoCounter, s->id(), reinterpret_cast<const unsigned char *>(&result),
                        int(sizeof result));
}

// Builds the rows of both kinds of meter whatever the configuration is, and sets only their states
// by it. This lets refresh() switch between them later without building the tree again.
SensorProperty settingsGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // A snapshot for the states during the build; afterwards refresh() sets them.
    const bool water = !highFrequency(*s);
    const QVector<int> kinds{TemvoWaterSensRelay, TemvoWaterSensNamur};
    const QStringList kindNames{Sensor::tr("Relay", "meter type"), QStringLiteral("NAMUR")};
    const QVector<int> periods{TemvoWaterSensorPoll300pph, TemvoWaterSensorPoll500pph, TemvoWaterSensorPoll3000pph,
                               TemvoWaterSensorPoll5000pph};
    // Thousandths of a kWh, running down to match the names: 1000 is shown as 1, 100 as 0.1, 10 as
    // 0.01 and 1 as 0.001.
    const QVector<int> highFreqPrices{1000, 100, 10, 1};
    using T = s_Quella_Temvo_Settings;
    return SensorProperty::Group(
        kSettings, Sensor::tr("TEMVO"),
        {
            SensorProperty::EnumRW(
                QStringLiteral("sensors_config"), Sensor::tr("Sensors config"),
                [s] { return positionOf(kConfigs, config(*s)); },
                [s](const QVariant &value) {
                    // This row offers positions and not configurations, unlike the fieldEnum()
                    // rows below, so the value must be a valid index into kConfigs. Anything else
                    // leaves the record unchanged and sends nothing.
                    const int position = value.toInt();
                    if (position < 0 || position >= kConfigs.size())
                        return;
                    editable(*s).TemvoSensorsConfig = e_TemvoSensConfig(kConfigs.at(position));
                    s->sendToDevice();
                },
                [] {
                    return QStringList{Sensor::tr("Low frequency (water meters)"),
                                       Sensor::tr("Low frequency meter and leak detector"),
                                       Sensor::tr("High frequency")};
                },
                [] {
                    return QVector<int>{0, 1, 2};
                }),
            fieldEnum<e_TemvoSensType>(s, kWaterRows.at(0), Sensor::tr("Water sensor 1 type"),
                                       offsetof(T, WaterSensor1Type), kindNames, kinds, kinds)
                .setState(water),
            fieldEnum<e_TemvoSensType>(s, kWaterRows.at(1), Sensor::tr("Water sensor 2 type"),
                                       offsetof(T, WaterSensor2Type), kindNames, kinds, kinds)
                .setState(water),
            // The two high rates are shown (in yellow) but never offered.
            fieldEnum<e_WaterSensorPollPeriod>(s, kWaterRows.at(2), Sensor::tr("Measure frequency"),
                                               offsetof(T, WaterSensorPollPeriod),
                                               {Sensor::tr("300 pulses/hour"), Sensor::tr("500 pulses/hour"),
                                                Sensor::tr("3000 pulses/hour"), Sensor::tr("5000 pulses/hour")},
                                               periods, {TemvoWaterSensorPoll300pph, TemvoWaterSensorPoll500pph})
                .setState(water)
                .setColorCb([s] {
                    // Read whenever the colour is asked for, so the yellow goes away once a lower
                    // rate is in the record.
                    const int period = held(*s).WaterSensorPollPeriod;
                    return period == TemvoWaterSensorPoll3000pph || period == TemvoWaterSensorPoll5000pph
                        ? reported(*s, Sensor::s_ColorSettings::yellow)
                        : QColor(Qt::transparent);
                }),
            fieldEnum<uint32_t>(s, kWaterRows.at(3), Sensor::tr("Water sensor 1 liter per impulse"),
                                offsetof(T, waterIn1VolumeLToPulse), priceNames(), kPrices, kPrices)
                .setState(water),
            fieldEnum<uint32_t>(s, kWaterRows.at(4), Sensor::tr("Water sensor 2 liter per impulse"),
                                offsetof(T, waterIn2VolumeLToPulse), priceNames(), kPrices, kPrices)
                .setState(water),
            fieldEnum<uint32_t>(
                s, kHighFreqRow, Sensor::tr("High frequency pulse price"), offsetof(T, electroPulsesToKWh),
                {QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.01"), QStringLiteral("0.001")},
                highFreqPrices, highFreqPrices)
                .setState(!water),
            SensorProperty::CommandNamed(QStringLiteral("setTemvoCounter"), Sensor::tr("Set counters values"),
                                         Sensor::tr("Install", "TemvoButtonSetTemvoCounter"),
                                         [s](const QVariant &) { setCounters(s); }),
        });
}

// --- Inputs ---

QString inputCaption(int input, bool disabled)
{
    // Only inputs 1 and 2 are named here, and whatever is not 1 counts as 2. Input 3 has its own
    // captions.
    if (input == 1)
        return disabled ? Sensor::tr("Input 1 (Disabled)") : Sensor::tr("Input 1 (Low frequency)");
    return disabled ? Sensor::tr("Input 2 (Disabled)") : Sensor::tr("Input 2 (Low frequency)");
}

// Input 1 takes the first sensor's kind and any other number the second's, so callers working with
// indices 0 and 1 have to add 1.
int kindOf(const Sensor &s, int input)
{
    return input == 1 ? held(s).WaterSensor1Type : held(s).WaterSensor2Type;
}

// A water meter input (1 or 2): pulses, reading and line state.
SensorProperty inputGroup(Sensor *s, int input)
{
    // Kind and configuration are taken once and shape the caption, the states and the status
    // names. The callbacks below read the live status on each call.
    const int kind = kindOf(*s, input);
    const int cfg = config(*s);
    // False both for the high-frequency meter and for a configuration value that is none of the
    // known ones.
    const bool configured = cfg == TemvoWaterCtr || cfg == TemvoWaterCtrAndLeakage;
    // Pulses and reading: not with the high-frequency meter, and for a NAMUR
    // meter only in a water-meter configuration. The line state: not for a
    // relay meter, nor for a NAMUR meter beside the high-frequency meter.
    const bool counts = cfg != TemvoElectroCtr && !(kind == TemvoWaterSensNamur && !configured);
    // A relay meter in the water configuration has its counts on and its line state off; a NAMUR
    // meter there has both on. With the high-frequency meter on input 3 both are off for either
    // kind.
    const bool watched = kind != TemvoWaterSensRelay && !(kind == TemvoWaterSensNamur && cfg == TemvoElectroCtr);
    const auto pulses = [s, input] { return input == 1 ? live(*s).waterIn1Pulses : live(*s).waterIn2Pulses; };
    const auto litres = [s, input] { return input == 1 ? live(*s).waterIn1L : live(*s).waterIn2L; };
    // Both groups share this code, so the input number is captured and chooses the field at each
    // read. The same callback feeds the text and the colour of the status row, which therefore
    // agree.
    const auto state = [s, input] { return int(input == 1 ? live(*s).in1State : live(*s).in2State); };
    return SensorProperty::Group(
        input == 1 ? kInput1 : kInput2, inputCaption(input, cfg == TemvoElectroCtr),
        {
            SensorProperty::IntRO(QStringLiteral("counter"), Sensor::tr("Impulses"), QString(),
                                  [pulses] { return int(pulses()); })
                .setState(counts),
            SensorProperty::StringRO(
                QStringLiteral("value"), Sensor::tr("Value", "meter reading"),
                [litres] { return QString::number(double(litres()) / 1000, 'f', 3) + Sensor::tr(" m³"); })
                .setState(counts),
            SensorProperty::EnumRO(QStringLiteral("status"), Sensor::tr("Status", "input"), state,
                                   inputStateNamesCb(kind))
                .setState(watched)
                .setColorCb([s, state] {
                    // Every state other than None is coloured, including a closed line, since the
                    // test does not depend on the kind of meter.
                    return state() != TemvoInputStateNone ? reported(*s, Sensor::s_ColorSettings::yellow)
                                                          : QColor(Qt::transparent);
                }),
        });
}

// Taken from the indication bits of the status and not from the output data that holds the counts.
bool waterLeakage(const Sensor &s)
{
    return s.status().WebIndicationInBits.test<u_WebIndicationInBits::WaterLeakage>();
}

// A callback of its own because refresh() gives it to the same row when the configuration changes
// to the leak sensor.
SensorProperty::ReadCb leakageText(Sensor *s)
{
    return [s] { return waterLeakage(*s) ? Sensor::tr("Water leakage") : Sensor::tr("No water leakage"); };
}

SensorProperty::ReadCb highFrequencyCountText(Sensor *s)
{
    return [s] {
        // Empty in other configurations, so a leftover count is not shown for an input that is not
        // counting.
        if (!highFrequency(*s))
            return QString();
        return QString::number(live(*s).electroInPulses) + QLatin1Char(' ') + Sensor::tr("pulses");
    };
}

// The high-frequency reading in kWh: the pulse price (thousandths of a kWh)
// times the pulses.
QString highFrequencyReading(const Sensor &s)
{
    if (!highFrequency(s))
        return QString();
    // With a price of 10 and 12345 pulses this is 0.01 * 12345, shown as 123.45. The format keeps
    // six significant digits, so 1234.567 appears as 1234.57.
    return QString::number(double(held(s).electroPulsesToKWh) / 1000 * live(s).electroInPulses, 'g', 6);
}

// Input 3: the leak sensor or the high-frequency meter, by the configuration
// the group is built with; empty for a configuration of none of them.
SensorProperty input3Group(Sensor *s)
{
    // The configuration picks the caption and the first row, while the row for the reading is
    // added in every known configuration so that refresh() can find it later.
    const int cfg = config(*s);
    SensorProperty group = SensorProperty::Group(kInput3, Sensor::tr("Input 3 "));
    // Relies on the three configurations being consecutive, from the plain water meters to the
    // high-frequency meter. The group returned here has its caption but no rows.
    if (cfg < TemvoWaterCtr || cfg > TemvoElectroCtr)
        return group;
    // Made once and copied into the group by whichever branch runs. Its callback gives an empty
    // text unless the high-frequency meter is configured.
    const SensorProperty reading = SensorProperty::StringRO(kInput3Value, Sensor::tr("Value", "meter reading"),
                                                            [s] { return highFrequencyReading(*s); });
    if (cfg == TemvoElectroCtr) {
        group.name += Sensor::tr("(High Frequency)");
        group.append(
            SensorProperty::StringRO(kInput3Row, Sensor::tr("High frequency counter"), highFrequencyCountText(s)));
        group.append(reading);
        return group;
    }
    const bool leakSensor = cfg == TemvoWaterCtrAndLeakage;
    group.name += leakSensor ? Sensor::tr("(Water leakage sensor)") : Sensor::tr("(Disabled)");
    // The row is added even without a leak sensor, but switched off, so that it is there when the
    // configuration changes.
    group.append(SensorProperty::StringRO(kInput3Row, Sensor::tr("Water leakage sensor"), leakageText(s))
                     .setState(leakSensor)
                     .setColorCb([s] {
                         return waterLeakage(*s) ? reported(*s, Sensor::s_ColorSettings::red) : QColor(Qt::transparent);
                     }));
    // The state is set on the row inside the group, which append() returns; reading itself is
    // const and stays unchanged.
    group.append(reading).setState(false);
    return group;
}

// Takes a null row, so refresh() can pass on search results without testing each of them.
void setState(SensorProperty *row, bool on)
{
    if (row)
        row->setState(on);
}

// Follows the configuration and meter kinds of the settings record the device
// took last.
void refresh(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty &root = tree.root();
    SensorProperty *inputs[]
        = {SensorProperty::findProperty(&root, kInput1), SensorProperty::findProperty(&root, kInput2)};
    SensorProperty *input3 = SensorProperty::findProperty(&root, kInput3);
    // All three input groups must be in the tree; otherwise nothing at all is changed, the
    // settings rows included.
    if (!inputs[0] || !inputs[1] || !input3)
        return;
    const int cfg = config(*s);
    // The same range test as in input3Group(). An unknown configuration keeps the captions and the
    // rows of input 3 as they were.
    const bool known = cfg >= TemvoWaterCtr && cfg <= TemvoElectroCtr;
    const bool electro = cfg == TemvoElectroCtr;

    if (known) {
        inputs[0]->name = inputCaption(1, electro);
        inputs[1]->name = inputCaption(2, electro);
        input3->name = cfg == TemvoWaterCtr  ? Sensor::tr("Input 3 (Disabled)")
            : cfg == TemvoWaterCtrAndLeakage ? Sensor::tr("Input 3 (Water leakage sensor)")
                                             : Sensor::tr("Input 3 (High Frequency)");
    }

    // Each row is looked up by its own tag together with that of the settings group. An unknown
    // configuration counts as not high-frequency here, so the water rows are switched on.
    for (const QString &tag : kWaterRows)
        SensorProperty::setStateToProperty(root, tag, kSettings, !electro);
    SensorProperty::setStateToProperty(root, kHighFreqRow, kSettings, electro);

    // Kept beyond the loop because the counters get their final state only at the end, once the
    // configuration is known to be valid.
    SensorProperty *counters[2] = {};
    for (int i = 0; i < 2; ++i) {
        SensorProperty *group = inputs[i];
        // Searched within the input's own group, since both groups use the same tags for their
        // rows.
        counters[i] = SensorProperty::findProperty(group, QStringLiteral("counter"));
        SensorProperty *status = SensorProperty::findProperty(group, QStringLiteral("status"));
        setState(SensorProperty::findProperty(group, QStringLiteral("value")), !electro);
        // The loop counts from 0 and kindOf() from 1.
        const int kind = kindOf(*s, i + 1);
        // The state given to the counter here lasts only with an unknown configuration, where the
        // function returns before the last two lines: it is then on for a relay meter and off for
        // a NAMUR meter. A kind that is neither leaves both rows alone.
        if (kind == TemvoWaterSensRelay) {
            setState(status, false);
            setState(counters[i], true);
        } else if (kind == TemvoWaterSensNamur) {
            setState(status, !electro);
            setState(counters[i], false);
        }
        // Renewed for every kind, since the callback from the build keeps the names of the earlier
        // kind. A kind without names gets an empty list.
        if (status)
            status->enumNames = inputStateNamesCb(kind);
    }

    SensorProperty *row3 = SensorProperty::findProperty(input3, kInput3Row);
    SensorProperty *value3 = SensorProperty::findProperty(input3, kInput3Value);
    if (!known)
        return;
    // One row serves both the leak sensor and the pulse count, so its name and its read change
    // together. With plain water meters it keeps its last ones, because it is switched off below.
    if (cfg == TemvoWaterCtrAndLeakage && row3) {
        row3->name = Sensor::tr("Water leakage sensor");
        row3->read = leakageText(s);
    } else if (electro && row3) {
        row3->name = Sensor::tr("High frequency counter");
        row3->read = highFrequencyCountText(s);
    }
    // Row 3 is on for the leak sensor and for the high-frequency meter, but the reading only for
    // the latter.
    setState(row3, cfg != TemvoWaterCtr);
    setState(value3, electro);
    // Overrides the state set by kind in the loop: in a known configuration both counters depend
    // only on whether the high-frequency meter is in use. These lines therefore have to come after
    // the loop.
    setState(counters[0], !electro);
    setState(counters[1], !electro);
}

// --- Single-input water meter expanders ---

// The pulse price, a real number in the record, cut to whole litres; a value
// that is no whole number of litres an int holds shows as the first price.
int wholeLitres(float price)
{
    // Converting a float outside the int range is undefined, so such values are caught first.
    // float(INT_MAX) rounds up to 2147483648, which no int holds; hence the comparison includes
    // equality. NaN and the infinities fail the first test.
    if (!std::isfinite(price) || price <= float(INT_MIN) || price >= float(INT_MAX))
        return 0;
    // The fraction is cut off, not rounded: 10.7 becomes 10 and shows as the price of 10 litres.
    return int(price);
}

// For the expander whose record keeps its price as a float, so the shared price list is reached
// through wholeLitres() and fieldEnum() is not used.
SensorProperty singleInputGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("Temvo1_group"), Sensor::tr("Input 1"),
        {
            SensorProperty::EnumRW(
                QStringLiteral("WaterIn1VolumeLToPulse"), Sensor::tr("Water sensor liter per impulse"),
                [s] {
                    return positionOf(kPrices, wholeLitres(s->data().sett.PrivateSettings.TEMVO1.WaterVolumeLToPulse));
                },
                [s](const QVariant &value) {
                    // The values offered are whole numbers up to 1000, which a float holds
                    // exactly, so a price written here is found again when it is read back.
                    s->editableData().sett.PrivateSettings.TEMVO1.WaterVolumeLToPulse = float(value.toInt());
                    s->sendToDevice();
                },
                priceNames, [] { return kPrices; }),
            SensorProperty::IntRO(QStringLiteral("input1"), Sensor::tr("Impulses"), QString(),
                                  [s] { return int(s->status().DevPrivateData.TEMVO1.OutData.WaterPulses); }),
        });
}

// A display only: the meter's number and reading come from the live status and no row has a write.
SensorProperty singleInputIsp1Group(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("Temvo_isp1_group"), Sensor::tr("Water counter"),
        {
            SensorProperty::StringRO(QStringLiteral("CounterNumber"), Sensor::tr("Counter number"),
                                     [s] {
                                         // Widened to qulonglong so that QString::number() prints
                                         // the digits of the number whatever the width of the
                                         // field.
                                         return QString::number(
                                             qulonglong(s->status().DevPrivateData.TEMVO1_ISP1.OutData.SerialNumber));
                                     }),
            SensorProperty::FloatRO(
                QStringLiteral("waterCounter"), Sensor::tr("Water counter m³"), Sensor::tr(" m³"),
                [s] { return double(float(s->status().DevPrivateData.TEMVO1_ISP1.OutData.WaterL) / 1000.0f); })
                .setDecimals(3),
        });
}

} // namespace meterprops

namespace sensorprops {

SensorProperty buildTemvoSettings(SensorPropertyTree &tree)
{
    return meterprops::settingsGroup(tree);
}

// The input number alone tells this group from the next: it selects the tag, the caption, the
// meter's kind and the live fields.
SensorProperty buildTemvoGroup1Settings(SensorPropertyTree &tree)
{
    return meterprops::inputGroup(&tree.sensor(), 1);
}

SensorProperty buildTemvoGroup2Settings(SensorPropertyTree &tree)
{
    return meterprops::inputGroup(&tree.sensor(), 2);
}

// Takes no input number, because input 3 has rows of its own that depend on the configuration.
SensorProperty buildTemvoGroup3Settings(SensorPropertyTree &tree)
{
    return meterprops::input3Group(&tree.sensor());
}

SensorProperty buildTemvo1Settings(SensorPropertyTree &tree)
{
    return meterprops::singleInputGroup(tree);
}

SensorProperty buildTemvo1Isp1Settings(SensorPropertyTree &tree)
{
    return meterprops::singleInputIsp1Group(tree);
}

// Changes the rows in place and emits no signal itself. It needs the groups built above to be in
// the tree already and does nothing if an input group is missing.
void updateTemvoProperties(SensorPropertyTree &tree)
{
    meterprops::refresh(tree);
}

} // namespace sensorprops
