// The radio socket (type 57): its live measurements and its load state.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildPlintaSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // The written return type matters: without it the lambda would return a copy of the whole
    // structure on each read. Each getter below holds its own copy of this lambda, and with it the
    // sensor pointer.
    const auto live = [s]() -> const s_Plinta & { return s->status().DevPrivateData.Plinta; };
    // The raw values are scaled integers: voltage 23000 is 230 V, current 125 is 1.25 A and power
    // 605 is 60.5 W.
    return SensorProperty::Group(
        QStringLiteral("plinta_group"), Sensor::tr("Plinta"),
        {
            // Volts as a real number in a whole-number row.
            SensorProperty::IntRO(QStringLiteral("voltage"), Sensor::tr("Voltage"), Sensor::tr(" V"),
                                  [live] { return live().voltage / 100.0; }),
            SensorProperty::FloatRO(QStringLiteral("current"), Sensor::tr("Current", "Plinta"), Sensor::tr(" A"),
                                    [live] { return live().current / 100.0; })
                .setDecimals(2),
            SensorProperty::FloatRO(QStringLiteral("active_power"), Sensor::tr("Active power"), Sensor::tr(" W"),
                                    [live] { return live().power / 10.0; })
                .setDecimals(1),
            SensorProperty::StringRO(QStringLiteral("plinta_state"), Sensor::tr("Plinta state"),
                                     [live] {
                                         const QString text = records::plintaStateText(live().state);
                                         // Only a null string selects the fallback text; a string
                                         // that is empty but not null would be shown as it is.
                                         return text.isNull() ? Sensor::tr("Load is disabled") : text;
                                     }),
        });
}

} // namespace sensorprops
