// Motion detectors: passive infrared (27, 28) and infrared (6, 18, 26).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildLumoxSensorProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Lumox_group"), QStringLiteral("Lumox_group"));
}

void updateLumoxProperties(SensorPropertyTree &, const s_ExtMemDataSensor &)
{
}

SensorProperty buildVarokSensorProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("varok_group"), QStringLiteral("varok_group"));
}

void updateVarokProperties(SensorPropertyTree &)
{
}

} // namespace sensorprops
