// Tilt/shift detectors (16, 24, 25).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildShiftAccelerometerSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("shift_group_accelerometer"), QStringLiteral("shift_group_accelerometer"));
}

SensorProperty buildShiftIsp1AccelerometerSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("shift_isp1_group_accelerometer"), QStringLiteral("shift_isp1_group_accelerometer"));
}

SensorProperty buildShiftGerconSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("shift_group_gercon"), QStringLiteral("shift_group_gercon"));
}

void updateShiftAccelerometerProperties(SensorPropertyTree &, const s_ExtMemDataSensor &)
{
}

void updateShiftIsp1AccelerometerProperties(SensorPropertyTree &, const s_ExtMemDataSensor &)
{
}

} // namespace sensorprops
