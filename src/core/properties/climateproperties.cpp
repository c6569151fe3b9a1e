// Climate meters (10: temperature and humidity; 31: also carbon monoxide).
// Every value counts hundredths of its unit in the records and is shown in
// the unit. Thresholds and hysteresis are whole units. A new settings record
// enables exactly the thresholds whose events are on, and keeps the lower
// threshold below the upper one by at least the hysteresis.

#include "familyproperties.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

namespace climateprops {

using Settings = s_Quella_Ruvan_Settings;

// The device type is not checked here, so this may be called only for a device whose private data
// is the RUVAN record.
const s_RuvanOutData &live(const Sensor &s)
{
    return s.status().DevPrivateData.RUVAN.OutData;
}

// The write side: callers change one field through this reference and then call sendToDevice().
// Values to show come from held() instead.
Settings &editable(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.RUVAN;
}

const Settings &held(const Sensor &s)
{
    return s.data().sett.PrivateSettings.RUVAN;
}

// A unit value in hundredths, kept within the signed 16-bit field.
int16_t hundredths(double units)
{
    // Rounding comes before the limits and the cast, which would otherwise cut the fraction off:
    // 21.5 becomes 2150, and a product such as 2149.9999 still gives 2150.
    const double value = std::round(units * 100);
    // The comparison is negated so that a NaN, which fails every comparison, is caught here too
    // and gives the minimum; casting it to an integer would be undefined.
    if (!(value >= std::numeric_limits<int16_t>::min()))
        return std::numeric_limits<int16_t>::min();
    // 400 units would be 40000, beyond the field, and are stored as 32767, shown again as 327.67.
    if (value > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    return int16_t(value);
}

// A climate value of a record, by its offset: the records are packed, so a
// value is copied rather than referred to.
using Field = std::size_t;

// The offset must come from offsetof on this same record type and name a 16-bit field. Nothing
// checks it, since a Field is a plain number.
template <class Record>
int16_t valueAt(const Record &record, Field offset)
{
    int16_t value;
    std::memcpy(&value, reinterpret_cast<const char *>(&record) + offset, sizeof value);
    return value;
}

// The counterpart of valueAt() for settings only; it also copies bytes, because a pointer to a
// packed field might be misaligned.
void setValueAt(Settings &settings, Field offset, int16_t value)
{
    std::memcpy(reinterpret_cast<char *>(&settings) + offset, &value, sizeof value);
}

// A set point: stored to the hundredth.
SensorProperty::WriteCb storeReference(Sensor *s, Field field)
{
    return [s, field](const QVariant &value) {
        // The record is changed before sendToDevice() is called, so the new set point is already
        // in place then.
        setValueAt(editable(*s), field, hundredths(value.toDouble()));
        s->sendToDevice();
    };
}

// A threshold or hysteresis: stored as whole units.
SensorProperty::WriteCb storeWhole(Sensor *s, Field field)
{
    return [s, field](const QVariant &value) {
        // Rounded twice on purpose: first to a whole unit, then into hundredths. 21.6 becomes 22
        // and is stored as 2200, so the whole-unit division in followEvents() loses nothing of a
        // value entered here.
        setValueAt(editable(*s), field, hundredths(std::round(value.toDouble())));
        s->sendToDevice();
    };
}

// Reads the record again on every call, so a row shows a new settings record without being
// rebuilt. A stored 2150 reads as 21.5.
SensorProperty::ReadCb readHeld(Sensor *s, Field field)
{
    return [s, field] { return valueAt(held(*s), field) / 100.0; };
}

// A value group: the measured value beside its editable set point.
SensorProperty valueGroup(Sensor *s, const QString &tag, const QString &name, const QString &suffix, Field measured,
                          Field reference, SensorProperty::Range range)
{
    // Both row tags are derived from the group tag: "temperature" gives "temperature_feedback" and
    // "temperature_reference". The two offsets belong to different records, measured to the live
    // output data and reference to the settings; swapping them would compile and read wrong bytes.
    return SensorProperty::Group(
        tag, name,
        {
            SensorProperty::FloatRO(tag + QStringLiteral("_feedback"), Sensor::tr("Current", "climate value"), suffix,
                                    [s, measured] { return valueAt(live(*s), measured) / 100.0; }),
            SensorProperty::FloatRW(tag + QStringLiteral("_reference"), Sensor::tr("Reference", "climate value"),
                                    suffix, readHeld(s, reference), storeReference(s, reference), range),
        });
}

// An event switch: one bit of the event byte.
template <class Bit>
SensorProperty eventRow(Sensor *s, const QString &tag, const QString &name)
{
    return SensorProperty::BoolRW(
        tag, name, [s] { return Bit::get(held(*s).flags) != 0; },
        [s](const QVariant &value) {
            // A reference into the record, so the assignment below changes the event byte in
            // place. The byte is passed through Bit::set because it holds the switches of the
            // other events as well.
            uint8_t &flags = editable(*s).flags;
            flags = uint8_t(Bit::set(flags, value.toBool()));
            s->sendToDevice();
        },
        {Sensor::tr("Off"), Sensor::tr("On")});
}

// The step of 1 matches the whole units storeWhole() keeps. The enabled state given here holds
// only from the build on; later changes of the events reach the row through followEvents() or
// refreshCO().
SensorProperty limitRow(Sensor *s, const QString &tag, const QString &name, const QString &suffix, Field field,
                        SensorProperty::Range range, bool enabled)
{
    return SensorProperty::FloatRW(tag, name, suffix, readHeld(s, field), storeWhole(s, field), range)
        .setSingleStep(1)
        .setState(enabled);
}

// Tests one event bit of a settings record; the builders use it for the first state of the rows
// and the refreshes for the later ones.
template <class Bit>
bool isOn(const Settings &settings)
{
    return Bit::get(settings.flags) != 0;
}

// The thresholds of one measure and how the refresh narrows them.
struct ThresholdPair
{
    // The tags are used both to build the rows and to find them again, so the two sides cannot
    // drift apart.
    QString group;
    QString maxTag;
    QString minTag;
    QString hysteresisTag;
    Field maxField;
    Field minField;
    Field hysteresisField;
    // The widest range of both thresholds. The event builders repeat the same figures as literals,
    // so a change here has to be made there too.
    SensorProperty::Range full;
};

// Limits are in whole units, unlike the fields at the offsets, which hold hundredths: 55 here is
// 5500 in the record.
const ThresholdPair kTemperature{
    QStringLiteral("ruvan_temperature_group"),   QStringLiteral("max_temperature_threshold"),
    QStringLiteral("min_temperature_threshold"), QStringLiteral("tempHysteresis"),
    offsetof(Settings, maxTempThreshold),        offsetof(Settings, minTempThreshold),
    offsetof(Settings, tempHysteresis),          {-10, 55}};
const ThresholdPair kHumidity{QStringLiteral("ruvan_humidity_group"),   QStringLiteral("max_humidity_threshold"),
                              QStringLiteral("min_humidity_threshold"), QStringLiteral("humidityHysteresis"),
                              offsetof(Settings, maxHumidityThreshold), offsetof(Settings, minHumidityThreshold),
                              offsetof(Settings, humidityHysteresis),   {10, 90}};

// Enables the thresholds whose events are on and narrows their ranges: the
// lower threshold stays at least the hysteresis below the upper one. Without
// both events the ranges are the full ones.
void followEvents(SensorPropertyTree &tree, const ThresholdPair &pair, bool maxOn, bool minOn)
{
    Sensor *s = &tree.sensor();
    // A tree without this group is left as it is, and no signal is sent.
    SensorProperty *group = tree.findProperty(pair.group);
    if (!group)
        return;
    SensorProperty *maxRow = SensorProperty::findProperty(group, pair.maxTag);
    SensorProperty *minRow = SensorProperty::findProperty(group, pair.minTag);
    SensorProperty::setStateToProperty(tree.root(), pair.maxTag, pair.group, maxOn);
    SensorProperty::setStateToProperty(tree.root(), pair.minTag, pair.group, minOn);
    // The hysteresis serves both thresholds, so its row stays enabled while either event is on.
    SensorProperty::setStateToProperty(tree.root(), pair.hysteresisTag, pair.group, maxOn || minOn);

    // These stay at the full limits unless both events are on, which also widens ranges that an
    // earlier refresh had narrowed.
    double lower = pair.full.minimum;
    double upper = pair.full.maximum;
    if (maxOn && minOn) {
        const Settings &settings = held(*s);
        // Integer division drops any fraction, so 2550 counts as 25 units here.
        const int hi = valueAt(settings, pair.maxField) / 100;
        const int lo = valueAt(settings, pair.minField) / 100;
        const int h = valueAt(settings, pair.hysteresisField) / 100;
        // With an upper threshold of 30, a lower one of 20 and a hysteresis of 2, the lower
        // threshold may go up to 28 and the upper one down to 22. The bounds leave each row at
        // least one unit of travel: an upper threshold of -10 would give -12, which is raised to
        // -9.
        upper = qBound(pair.full.minimum + 1, double(hi - h), pair.full.maximum);
        lower = qBound(pair.full.minimum, double(lo + h), pair.full.maximum - 1);
    }
    // Held in the records too, so that rows built again get the same limits.
    if (minRow)
        minRow->range.maximum = upper;
    // The limits go crosswise: the bound derived from the lower threshold restricts the upper row,
    // and the other way round.
    if (maxRow)
        maxRow->range.minimum = lower;
    // Sent after the rows hold their new limits. The first value is the least allowed for the
    // upper threshold, the second the greatest allowed for the lower one, so they are not the two
    // ends of one range.
    emit s->rangesUpdated(lower, upper, pair.group);
}

// The range limits the set point only; the measured value is shown as reported, even outside it.
SensorProperty temperatureValues(SensorPropertyTree &tree)
{
    return valueGroup(&tree.sensor(), QStringLiteral("temperature"), Sensor::tr("Temperature", "climate group"),
                      QStringLiteral(" ℃"), offsetof(s_RuvanOutData, TemperatureFb), offsetof(Settings, TemperatureRef),
                      {-10, 55});
}

SensorProperty humidityValues(SensorPropertyTree &tree)
{
    return valueGroup(&tree.sensor(), QStringLiteral("humidity"), Sensor::tr("Humidity", "climate group"),
                      QStringLiteral(" %"), offsetof(s_RuvanOutData, HumidityFb), offsetof(Settings, HumidityRef),
                      {10, 90});
}

// The concentration is kept in hundredths like the other measures, so the set point range of 5 to
// 90 ppm is 500 to 9000 in the field.
SensorProperty coValues(SensorPropertyTree &tree)
{
    return valueGroup(&tree.sensor(), QStringLiteral("co"), Sensor::tr("CO", "climate group"), QStringLiteral(" ppm"),
                      offsetof(s_RuvanOutData, COFb), offsetof(Settings, CORef), {5, 90});
}

// The switches decide the first state of the threshold rows, but both rows start with the full
// range; only refreshTemperature() narrows them to each other.
SensorProperty temperatureEvents(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const Settings &settings = held(*s);
    const bool maxOn = isOn<Settings::maxTempEvtEn>(settings);
    const bool minOn = isOn<Settings::minTempEvtEn>(settings);
    const QString unit = QStringLiteral(" ℃");
    return SensorProperty::Group(kTemperature.group, Sensor::tr("▶ Temperature events"),
                                 {
                                     eventRow<Settings::maxTempEvtEn>(s, QStringLiteral("max_temperature_event_enable"),
                                                                      Sensor::tr("Max temp event")),
                                     limitRow(s, kTemperature.maxTag, Sensor::tr("Max temp threshold"), unit,
                                              offsetof(Settings, maxTempThreshold), {-10, 55}, maxOn),
                                     eventRow<Settings::minTempEvtEn>(s, QStringLiteral("min_temperature_event_enable"),
                                                                      Sensor::tr("Min temp event")),
                                     limitRow(s, kTemperature.minTag, Sensor::tr("Min temp threshold"), unit,
                                              offsetof(Settings, minTempThreshold), {-10, 55}, minOn),
                                     limitRow(s, kTemperature.hysteresisTag, Sensor::tr("Temperature hysteresis"), unit,
                                              offsetof(Settings, tempHysteresis), {1, 20}, maxOn || minOn),
                                 })
        .setCollapsed(true);
}

// Built like the temperature events, with its own bits and offsets. Each switch stands directly
// before the threshold it enables, and the hysteresis shared by both comes last.
SensorProperty humidityEvents(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const Settings &settings = held(*s);
    const bool maxOn = isOn<Settings::maxHumidityEvtEn>(settings);
    const bool minOn = isOn<Settings::minHumidityEvtEn>(settings);
    const QString unit = QStringLiteral(" %");
    return SensorProperty::Group(
               kHumidity.group, Sensor::tr("▶ Humidity events"),
               {
                   eventRow<Settings::maxHumidityEvtEn>(s, QStringLiteral("max_humidity_event_enable"),
                                                        Sensor::tr("Max humidity event")),
                   limitRow(s, kHumidity.maxTag, Sensor::tr("Max humidity threshold"), unit,
                            offsetof(Settings, maxHumidityThreshold), {10, 90}, maxOn),
                   eventRow<Settings::minHumidityEvtEn>(s, QStringLiteral("min_humidity_event_enable"),
                                                        Sensor::tr("Min humidity event")),
                   limitRow(s, kHumidity.minTag, Sensor::tr("Min humidity threshold"), unit,
                            offsetof(Settings, minHumidityThreshold), {10, 90}, minOn),
                   limitRow(s, kHumidity.hysteresisTag, Sensor::tr("Humidity hysteresis"), unit,
                            offsetof(Settings, humidityHysteresis), {1, 20}, maxOn || minOn),
               })
        .setCollapsed(true);
}

// There is one event and no lower threshold, so no ThresholdPair is needed and the ranges are
// never narrowed. The tags are literals here and must match those in refreshCO().
SensorProperty coEvents(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const bool on = isOn<Settings::maxCOEvtEn>(held(*s));
    const QString unit = QStringLiteral(" ppm");
    return SensorProperty::Group(
               QStringLiteral("ruvan_co_group"), Sensor::tr("▶ CO events"),
               {
                   eventRow<Settings::maxCOEvtEn>(s, QStringLiteral("max_co_event_enable"), Sensor::tr("MaxCO event")),
                   limitRow(s, QStringLiteral("max_co_threshold"), Sensor::tr("Max CO threshold"), unit,
                            offsetof(Settings, maxCOThreshold), {5, 90}, on),
                   limitRow(s, QStringLiteral("COHysteresis"), Sensor::tr("CO hysteresis"), unit,
                            offsetof(Settings, COHysteresis), {1, 20}, on),
               })
        .setCollapsed(true);
}

// The event bits are read from the held record, so this has to run after the device took the new
// settings.
void refreshTemperature(SensorPropertyTree &tree)
{
    const Settings &settings = held(tree.sensor());
    followEvents(tree, kTemperature, isOn<Settings::maxTempEvtEn>(settings), isOn<Settings::minTempEvtEn>(settings));
}

void refreshHumidity(SensorPropertyTree &tree)
{
    const Settings &settings = held(tree.sensor());
    followEvents(tree, kHumidity, isOn<Settings::maxHumidityEvtEn>(settings),
                 isOn<Settings::minHumidityEvtEn>(settings));
}

// One event bit governs both rows; only their state changes, their ranges stay as built.
void refreshCO(SensorPropertyTree &tree)
{
    const bool on = isOn<Settings::maxCOEvtEn>(held(tree.sensor()));
    SensorProperty::setStateToProperty(tree.root(), QStringLiteral("COHysteresis"), QStringLiteral("ruvan_co_group"),
                                       on);
    SensorProperty::setStateToProperty(tree.root(), QStringLiteral("max_co_threshold"),
                                       QStringLiteral("ruvan_co_group"), on);
}

} // namespace climateprops

namespace sensorprops {

// The functions from here on are the entry points declared in the family header; each passes the
// tree on to the helper that does the work.
SensorProperty buildRuvanTemperatureProperties(SensorPropertyTree &tree)
{
    return climateprops::temperatureValues(tree);
}

SensorProperty buildRuvanHumidityProperties(SensorPropertyTree &tree)
{
    return climateprops::humidityValues(tree);
}

SensorProperty buildRuvanCOProperties(SensorPropertyTree &tree)
{
    return climateprops::coValues(tree);
}

SensorProperty buildRuvanTemperatureSettings(SensorPropertyTree &tree)
{
    return climateprops::temperatureEvents(tree);
}

SensorProperty buildRuvanHumiditySettings(SensorPropertyTree &tree)
{
    return climateprops::humidityEvents(tree);
}

SensorProperty buildRuvanCOSettings(SensorPropertyTree &tree)
{
    return climateprops::coEvents(tree);
}

// Works on the group made by buildRuvanTemperatureSettings(), not on the one with the measured
// value; in a tree without that group it does nothing.
void updateRuvanTemperatureProperties(SensorPropertyTree &tree)
{
    climateprops::refreshTemperature(tree);
}

void updateRuvanHumidityProperties(SensorPropertyTree &tree)
{
    climateprops::refreshHumidity(tree);
}

// Looks for the rows under the group tag that buildRuvanCOSettings() gives.
void updateRuvanCOProperties(SensorPropertyTree &tree)
{
    climateprops::refreshCO(tree);
}

} // namespace sensorprops
