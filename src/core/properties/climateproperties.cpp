// Climate meters (10, 31): temperature, humidity and carbon monoxide.
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildRuvanTemperatureProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("temperature"), QStringLiteral("temperature"));
}

SensorProperty buildRuvanHumidityProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("humidity"), QStringLiteral("humidity"));
}

SensorProperty buildRuvanCOProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("co"), QStringLiteral("co"));
}

SensorProperty buildRuvanTemperatureSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("ruvan_temperature_group"), QStringLiteral("ruvan_temperature_group"));
}

SensorProperty buildRuvanHumiditySettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("ruvan_humidity_group"), QStringLiteral("ruvan_humidity_group"));
}

SensorProperty buildRuvanCOSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("ruvan_co_group"), QStringLiteral("ruvan_co_group"));
}

void updateRuvanTemperatureProperties(SensorPropertyTree &)
{
}

void updateRuvanHumidityProperties(SensorPropertyTree &)
{
}

void updateRuvanCOProperties(SensorPropertyTree &)
{
}

} // namespace sensorprops
