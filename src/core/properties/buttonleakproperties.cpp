// The button device (32) and the water-leak sensors (29, 53, 55): no
// settings of their own, one indication bit of the live status shown as a
// named state.

#include "familyproperties.h"

namespace buttonleakprops {

// The result is 0 or 1 because the rows below use it as the position in a two-entry list of texts:
// 0 picks the first name, 1 the second. The bit comes from the live status, not from the settings
// record.
template <class Bit>
int buttonLeakBit(const Sensor &s)
{
    return s.status().WebIndicationInBits.test<Bit>() ? 1 : 0;
}

// Red (and the device's red flag) while the bit is set.
template <class Bit>
SensorProperty::ColorCb buttonLeakRed(Sensor *s)
{
    // The callback keeps the raw device pointer and reads the bit anew on each call, so the colour
    // follows the live status; the device must outlive the property.
    return [s] {
        return buttonLeakBit<Bit>(*s) ? sensorprops::reported(*s, Sensor::s_ColorSettings::red)
                                      : QColor(Qt::transparent);
    };
}

} // namespace buttonleakprops

namespace sensorprops {

using namespace buttonleakprops;

// Both rows read the same alarm bit, so "Alarm" and "Pressed" appear together. Only the status row
// has a colour callback, so that row alone raises the red flag.
SensorProperty buildNuskaSettings(SensorPropertyTree &tree)
{
    using Alarm = u_WebIndicationInBits::Alarm;
    Sensor *s = &tree.sensor();
    const auto alarm = [s] { return buttonLeakBit<Alarm>(*s); };
    return SensorProperty::Group(
        QStringLiteral("nuska_group"), Sensor::tr("Button", "nuska"),
        {
            SensorProperty::EnumRO(QStringLiteral("status"), Sensor::tr("Status", "nuska"), alarm,
                                   [] {
                                       return QStringList{Sensor::tr("Normal", "nuska"), Sensor::tr("Alarm", "nuska")};
                                   })
                .setColorCb(buttonLeakRed<Alarm>(s)),
            SensorProperty::EnumRO(QStringLiteral("button"), Sensor::tr("Button"), alarm,
                                   [] { return QStringList{Sensor::tr("Not pressed"), Sensor::tr("Pressed")}; }),
        });
}

SensorProperty buildFoltoSettings(SensorPropertyTree &tree)
{
    using Leak = u_WebIndicationInBits::WaterLeakage;
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("folto_group"), Sensor::tr("FOLTO"),
        {
            SensorProperty::EnumRO(QStringLiteral("water_leakage"), Sensor::tr("Water leakage"),
                                   [s] { return buttonLeakBit<Leak>(*s); },
                                   [] {
                                       // The order is tied to buttonLeakBit: a clear bit shows
                                       // "No", a set bit "Detected".
                                       return QStringList{Sensor::tr("No", "no water leak"), Sensor::tr("Detected")};
                                   })
                .setColorCb(buttonLeakRed<Leak>(s)),
        });
}

} // namespace sensorprops
