// The heat detector (type 2).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildHektoSensorProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("hekto_group"), QStringLiteral("hekto_group"));
}

void updateHektoProperties(SensorPropertyTree &, const s_ExtMemDataSensor &)
{
}

void updateHektoProperties(SensorPropertyTree &)
{
}

} // namespace sensorprops
