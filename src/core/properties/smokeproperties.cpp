// The smoke detector (type 5) and the manual call points (3, 67): read-only
// groups of their fire state.

#include "familyproperties.h"

namespace smokeprops {

using sensorprops::reported;

// The position in the list is the value shown: callers pair it with a getter that returns 0 or 1,
// so 0 reads "Normal" and 1 reads "Fire". Reordering the names would swap the two states on
// screen.
QStringList fireNames()
{
    return {Sensor::tr("Normal"), Sensor::tr("Fire", "state")};
}

// Returns a reference into the device's status instead of a stored copy. The row callbacks call it
// again on each read, so they follow the status without being rebuilt.
const s_SmerkaOutData &smerka(const Sensor &s)
{
    return s.status().DevPrivateData.SMERKA.OutData;
}

} // namespace smokeprops

namespace sensorprops {

using namespace smokeprops;

SensorProperty buildSmerkaSensorProperties(SensorPropertyTree &tree)
{
    // The callbacks below capture this bare pointer, so the sensor has to outlive the group built
    // here.
    Sensor *s = &tree.sensor();
    // Dust is shown as the whole number it arrives as, while smoke is divided by 1000: a raw 1500
    // becomes 1.5, shown with one decimal.
    return SensorProperty::Group(
        QStringLiteral("smerka_group"), Sensor::tr("SMERKA"),
        {
            SensorProperty::EnumRO(QStringLiteral("Fire"), Sensor::tr("Fire", "smoke detector state"),
                                   [s] { return s->fire() ? 1 : 0; }, fireNames)
                .setColorCb([s] {
                    // Uses the same fire() flag as the row's value, so the red highlight and the
                    // word "Fire" appear together; transparent means no highlight.
                    return s->fire() ? reported(*s, Sensor::s_ColorSettings::red) : QColor(Qt::transparent);
                }),
            SensorProperty::IntRO(QStringLiteral("Dust"), Sensor::tr("Dust"), QStringLiteral(" %"),
                                  [s] { return int(smerka(*s).Dust); }),
            SensorProperty::FloatRO(QStringLiteral("Smoke"), Sensor::tr("Smoke"), Sensor::tr(" dBm"),
                                    [s] { return smerka(*s).Smoke / 1000.0; })
                .setDecimals(1),
            SensorProperty::EnumRO(QStringLiteral("smerkaError"), Sensor::tr("Sensor error"),
                                   [s] { return int(qMin<uint32_t>(smerka(*s).errCode, 0x7FFFFFFF)); },
                                   [] {
                                       // The error code is the index into these names, 0 to 10, so
                                       // their order is fixed; code 3 names the faults of 1 and 2
                                       // together. The getter caps the unsigned code at 0x7FFFFFFF
                                       // first, so a value such as 0xFFFFFFFF cannot turn into a
                                       // negative index.
                                       return QStringList{
                                           Sensor::tr("No errors"),
                                           Sensor::tr("IR LED current is out of range"),
                                           Sensor::tr("Backlight current mismatch"),
                                           Sensor::tr("IR LED current and backlight current mismatch"),
                                           Sensor::tr("Smoke chamber illuminance is out of range"),
                                           Sensor::tr("Smoke chamber illuminance is difference error"),
                                           Sensor::tr("Average illuminance exceeded threshold"),
                                           Sensor::tr("Critical illuminance exceeded threshold"),
                                           Sensor::tr("Invalid ambient temperature"),
                                           Sensor::tr("Invalid calibration for smoke density calculation"),
                                           Sensor::tr("ADC capture failure"),
                                       };
                                   }),
        });
}

SensorProperty buildManuvoSensorProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // One getter serves both rows, so "Fire" and "Pressed" can't disagree. It reads fire2(), not
    // the fire() of the smoke group.
    const auto pressed = [s] { return s->fire2() ? 1 : 0; };
    return SensorProperty::Group(
        QStringLiteral("manuvo_group"), Sensor::tr("Button"),
        {
            SensorProperty::EnumRO(QStringLiteral("status"), Sensor::tr("Status"), pressed, fireNames)
                .setColorCb([s] {
                    // Only the status row is coloured; the button row repeats the same flag in
                    // plain text.
                    return s->fire2() ? reported(*s, Sensor::s_ColorSettings::red) : QColor(Qt::transparent);
                }),
            SensorProperty::EnumRO(QStringLiteral("button"), Sensor::tr("Button"), pressed,
                                   [] { return QStringList{Sensor::tr("Not pressed"), Sensor::tr("Pressed")}; }),
        });
}

void update_Smerka_Properties(SensorPropertyTree &tree)
{
    // Adds no step of its own: the whole refresh is what this call does with the tree.
    updateHektoProperties(tree);
}

} // namespace sensorprops
