// The heat detector (type 2): temperature, fire alarm class and its alarm
// temperature, the threshold events with their thresholds and hysteresis, and
// the measurement error.

#include "familyproperties.h"

namespace heatprops {

// The tags link the rows built in buildHektoSensorProperties with the lookups in
// updateHektoProperties; a tag written differently in one place would leave its row without
// updates.
const QString kHektoGroup = QStringLiteral("hekto_group");
const QString kHektoMode = QStringLiteral("temperature_event_mode");
const QString kHektoMin = QStringLiteral("min_temperature_threshold");
const QString kHektoMax = QStringLiteral("max_temperature_threshold");
const QString kHektoHysteresis = QStringLiteral("tempHysteresis");
const QString kHektoClass = QStringLiteral("classFireAlarm");
const QString kHektoAlarmTemperature = QStringLiteral("fireAlarmTemperature");
const QString kHektoDegrees = QStringLiteral(" ℃");

// From this firmware on the detector has a fire alarm class.
const QVersionNumber kHektoClassFirmware(1, 31);
// Used with a strict "greater than", unlike the class limit above: 1.31 itself has the class rows,
// but 1.28 itself does not have the case check.
const QVersionNumber kHektoCaseCheckAfter(1, 28);

// The classes in list order; the fixed ones imply their alarm temperature.
struct FireClass
{
    // The number stored in the record. It has gaps, so it is not the position in the list.
    int value;
    int temperature; // 0: set by the user
};
// The order has to match the ten class texts in buildHektoSensorProperties. Value 10, for example,
// stands at position 5, where the text is "A1 (60˚С)", and its temperature here is 60.
const QVector<FireClass> kHektoClasses{{0, 60},  {1, 65},  {2, 70},  {3, 80},  {9, 0},
                                  {10, 60}, {11, 65}, {12, 70}, {13, 80}, {19, 0}};

// Serves both as the list of values offered to the browser and as the table from which positionOf
// finds the position of the stored class.
QVector<int> classValues()
{
    QVector<int> values;
    for (const FireClass &c : kHektoClasses)
        values.append(c.value);
    return values;
}

// Gives 0 both for the custom classes and for a value not in the table. The caller takes 0 as
// "leave the alarm temperature alone".
int classTemperature(int value)
{
    for (const FireClass &c : kHektoClasses)
        if (c.value == value)
            return c.temperature;
    return 0;
}

// These are the two entries with temperature 0 in kHektoClasses. A further custom class would have
// to be added in both places, or its temperature row would stay locked.
bool customClass(int value)
{
    return value == 9 || value == 19;
}

// For the write callbacks, which change the record through this reference and then send it.
s_Quella_Hekto_Settings &hekto(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.HEKTO;
}

// The read-only counterpart of hekto(), used by the getters and for working out ranges and states.
const s_Quella_Hekto_Settings &heldHekto(const Sensor &s)
{
    return s.data().sett.PrivateSettings.HEKTO;
}

// Hundredths of a degree to whole degrees, the fraction dropped.
int degrees(int hundredths)
{
    // Integer division cuts towards zero, also below zero: 1999 gives 19, -1250 gives -12, and -50
    // gives 0.
    return hundredths / 100;
}

// The mode for both events counts here and in minEvents, so it makes both thresholds writable.
bool maxEvents(int mode)
{
    return mode == hektotemHighTempEvent || mode == hektotemHighLowTempEvent;
}

bool minEvents(int mode)
{
    return mode == hektotemLowTempEvent || mode == hektotemHighLowTempEvent;
}

// The thresholds and the hysteresis, in hundredths of a degree.
enum class HektoField
{
    Max,
    Min,
    Hysteresis,
};

// One reader for the three values, so that threshold() can be told by a parameter which one its
// row shows. The result is still in hundredths; callers pass it through degrees().
int hektoField(const Sensor &s, HektoField field)
{
    const s_Quella_Hekto_Settings &h = heldHekto(s);
    switch (field) {
    case HektoField::Max:
        return h.maxTempThreshold;
    case HektoField::Min:
        return h.minTempThreshold;
    // Leaves the switch for the return below it, so the function ends with a value on each path.
    case HektoField::Hysteresis:
        break;
    }
    return h.tempHysteresis;
}

// A value in whole degrees, stored in hundredths.
SensorProperty::WriteCb thresholdWrite(Sensor *s, HektoField field)
{
    return [s, field](const QVariant &value) {
        // The rows' ranges keep the product within 16 bits: -30 to 55 degrees becomes -3000 to
        // 5500. A wider range must stop at 327 degrees, since 328 would give 32800, above the
        // largest int16_t value of 32767.
        const int16_t hundredths = int16_t(value.toInt() * 100);
        s_Quella_Hekto_Settings &h = hekto(*s);
        switch (field) {
        case HektoField::Max:
            h.maxTempThreshold = hundredths;
            break;
        case HektoField::Min:
            h.minTempThreshold = hundredths;
            break;
        case HektoField::Hysteresis:
            h.tempHysteresis = hundredths;
            break;
        }
        s->sendToDevice();
    };
}

SensorProperty threshold(Sensor *s, const QString &tag, const QString &name, HektoField field, bool writable)
{
    // Without a write callback the row only displays its threshold. The range here is the starting
    // one; updateHektoProperties later narrows the side that faces the other threshold.
    return SensorProperty::IntRW(tag, name, kHektoDegrees, [s, field] { return degrees(hektoField(*s, field)); },
                                 writable ? thresholdWrite(s, field) : SensorProperty::WriteCb(), {-30, 55});
}

} // namespace heatprops

namespace sensorprops {

using namespace heatprops;

SensorProperty buildHektoSensorProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const s_Quella_Hekto_Settings &held = heldHekto(*s);
    // The mode is taken once, when the group is built, and decides which threshold rows start out
    // writable. After a mode change updateHektoProperties has to be called to bring them into
    // line.
    const int mode = held.tempEvtMode;
    SensorProperty group = SensorProperty::Group(kHektoGroup, Sensor::tr("HEKTO"));
    group.append(SensorProperty::IntRO(QStringLiteral("Temperature"), Sensor::tr("Temperature"), kHektoDegrees,
                                       [s] { return degrees(s->status().DevPrivateData.HEKTO.OutData.Temperature); }));
    // Older firmware gets neither the class row nor the alarm temperature row, so the update
    // function makes the same check before it looks for the latter.
    if (s->fwVersion() >= kHektoClassFirmware) {
        const QVector<int> values = classValues();
        group.append(SensorProperty::EnumRW(
            kHektoClass, Sensor::tr("Detector class"), [s, values] { return positionOf(values, heldHekto(*s).classFireAlarm); },
            [s, values](const QVariant &value) {
                // The browser hands over a class number, not a position, so it is checked against
                // the list; a number such as 5 is ignored and nothing is sent.
                if (!values.contains(value.toInt()))
                    return;
                s_Quella_Hekto_Settings &h = hekto(*s);
                // Choosing 12 stores class 12 together with 70 degrees. Choosing 9 stores the
                // class only and keeps the temperature that was set before, which the user can
                // then change.
                h.classFireAlarm = e_HektoFireAlarmClass(value.toInt());
                // A fixed class brings its alarm temperature along, in the
                // same record.
                if (const int temperature = classTemperature(value.toInt()))
                    h.fireAlarmTemperature = uint8_t(temperature);
                s->sendToDevice();
            },
            [] {
                return QStringList{Sensor::tr("A1R (60˚С, diff)"),  Sensor::tr("A2R (65˚С, diff)"),
                                   Sensor::tr("A3R (70˚С, diff)"),  Sensor::tr("BR (80˚С, diff)"),
                                   Sensor::tr("HR (Custom, diff)"), Sensor::tr("A1 (60˚С)"),
                                   Sensor::tr("A2 (65˚С)"),         Sensor::tr("A3 (70˚С)"),
                                   Sensor::tr("B (80˚С)"),          Sensor::tr("H (Custom)")};
            },
            [values] { return values; }));
        // This temperature is held in whole degrees, not in hundredths like the thresholds, so it
        // is neither multiplied nor divided. The range of 51 to 85 fits easily into its byte.
        group.append(SensorProperty::IntRW(
                         kHektoAlarmTemperature, Sensor::tr("Fire Alarm threshold"), kHektoDegrees,
                         [s] { return int(heldHekto(*s).fireAlarmTemperature); },
                         [s](const QVariant &value) {
                             hekto(*s).fireAlarmTemperature = uint8_t(value.toInt());
                             s->sendToDevice();
                         },
                         {51, 85}));
    }
    // The four modes are numbered from 0 without gaps, so position and stored value are the same
    // and the choice can be cast directly after the range check.
    group.append(SensorProperty::EnumRW(
        kHektoMode, Sensor::tr("Notification mode"),
        [s] { return positionOf({0, 1, 2, 3}, int(heldHekto(*s).tempEvtMode)); },
        [s](const QVariant &value) {
            const int chosen = value.toInt();
            if (chosen < 0 || chosen > 3)
                return;
            hekto(*s).tempEvtMode = e_HektoTempEvtMode(chosen);
            s->sendToDevice();
        },
        [] {
            return QStringList{Sensor::tr("No temp events"), Sensor::tr("High temp event"), Sensor::tr("Low temp event"),
                               Sensor::tr("High low temp event")};
        },
        [] { return QVector<int>{0, 1, 2, 3}; }));
    group.append(threshold(s, kHektoMax, Sensor::tr("Max temp threshold"), HektoField::Max,
                           maxEvents(mode)));
    group.append(threshold(s, kHektoMin, Sensor::tr("Min  temp threshold"), HektoField::Min,
                           minEvents(mode)));
    // Unlike the two thresholds, this row keeps its write callback in every mode and is switched
    // by its state instead. Its range starts at 1 degree, so the two thresholds cannot be brought
    // together by a hysteresis of 0 entered here.
    group.append(SensorProperty::IntRW(kHektoHysteresis, Sensor::tr("Temperature Hysteresis"), kHektoDegrees,
                                       [s] { return degrees(hektoField(*s, HektoField::Hysteresis)); },
                                       thresholdWrite(s, HektoField::Hysteresis), {1, 20})
                     .setState(mode != hektotemNoTempEvents));
    // The row shows a text by position, so 65 is added to the reported code: -65 becomes 0, the
    // measurement timeout, and -64 becomes 1, the low thermistor resistance.
    group.append(SensorProperty::EnumRO(QStringLiteral("hektoError"), Sensor::tr("Sensor error"),
                                        [s] { return int(s->status().DevPrivateData.HEKTO.OutData.errCode) + 65; },
                                        [] {
                                            return QStringList{Sensor::tr("Temperature measurement timeout"),
                                                               Sensor::tr("Low resistance thermistor"),
                                                               Sensor::tr("High resistance thermistor"),
                                                               Sensor::tr("High reference resistor resistance"),
                                                               Sensor::tr("Low reference resistor resistance"),
                                                               Sensor::tr("No errors")};
                                        }));
    return group;
}

// Brings the rows in line after the record has changed, without rebuilding the group. If the group
// was never built, it returns before touching anything, the case check row in the main group
// included.
void updateHektoProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record)
{
    Sensor *s = &tree.sensor();
    SensorProperty *group = tree.findProperty(kHektoGroup);
    if (!group)
        return;
    SensorProperty *mode = SensorProperty::findProperty(group, kHektoMode);
    SensorProperty *lower = SensorProperty::findProperty(group, kHektoMin);
    SensorProperty *upper = SensorProperty::findProperty(group, kHektoMax);
    // The thresholds limit each other, so they are updated only when all three rows were found.
    if (mode && lower && upper) {
        // The write callbacks follow the mode in the record passed in, while the ranges and states
        // further down read the sensor's own data.
        const int events = record.sett.PrivateSettings.HEKTO.tempEvtMode;
        lower->write = minEvents(events) ? thresholdWrite(s, HektoField::Min)
                                         : SensorProperty::WriteCb();
        upper->write = maxEvents(events) ? thresholdWrite(s, HektoField::Max)
                                         : SensorProperty::WriteCb();
        const s_Quella_Hekto_Settings &held = heldHekto(*s);
        const int hysteresis = degrees(held.tempHysteresis);
        // Keeps the thresholds at least one hysteresis apart. With a maximum of 50, a minimum of
        // 10 and a hysteresis of 5 degrees, the lower threshold may go up to 45 and the upper one
        // down to 15. The bounds catch extreme settings: a maximum of -8 would give -13 and is
        // raised to -9.
        const int highestLower = qBound(-9, degrees(held.maxTempThreshold) - hysteresis, 55);
        const int lowestUpper = qBound(-10, degrees(held.minTempThreshold) + hysteresis, 54);
        // Only the ends that face each other move. The lower row keeps its minimum of -30 and the
        // upper row its maximum of 55.
        lower->range.maximum = highestLower;
        upper->range.minimum = lowestUpper;
        // Tells listeners about the new limits, the upper threshold's minimum first and the lower
        // threshold's maximum second. Both are plain numbers, so swapping them would go unnoticed
        // by the compiler.
        emit s->rangesUpdated(lowestUpper, highestLower, kHektoGroup);
    }
    // Calls the overload with one parameter below, not this function again.
    updateHektoProperties(tree);
    SensorProperty::setStateToProperty(tree.root(), kHektoHysteresis, kHektoGroup,
                                       heldHekto(*s).tempEvtMode != hektotemNoTempEvents);
    if (s->fwVersion() >= kHektoClassFirmware) {
        // A fixed class dictates its alarm temperature, so the row's state is on only for classes
        // 9 and 19.
        if (SensorProperty *temperature = SensorProperty::findProperty(group, kHektoAlarmTemperature))
            temperature->setState(customClass(heldHekto(*s).classFireAlarm));
    }
}

// The case check row is not in the heat group: buildMainGroup adds it to the main group, so it is
// looked up there by tag. The firmware limit has to agree with the one used when that row is
// built, or the row would change its state at the first refresh.
void updateHektoProperties(SensorPropertyTree &tree)
{
    SensorProperty::setStateToProperty(tree.root(), QStringLiteral("min_case_Open_Check"), QStringLiteral("main"),
                                       tree.sensor().fwVersion() > kHektoCaseCheckAfter);
}

} // namespace sensorprops
