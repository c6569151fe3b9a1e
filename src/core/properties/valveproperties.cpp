// The valve controller (type 66): water meters, leak sensors, valves and power.
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildBrovaCountersSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("BrovaCounters_group"), QStringLiteral("BrovaCounters_group"));
}

SensorProperty buildBrovaTapsSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("BrovaTaps_group"), QStringLiteral("BrovaTaps_group"));
}

SensorProperty buildBrovaSensorsSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Brova_group"), QStringLiteral("Brova_group"));
}

SensorProperty buildBrovaPowerSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("BrovaPower_group"), QStringLiteral("BrovaPower_group"));
}

void updateBrovaProperties(SensorPropertyTree &)
{
}

} // namespace sensorprops
