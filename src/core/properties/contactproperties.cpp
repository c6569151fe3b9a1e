// The magnetic contact detector (type 4).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildKalvoSensorProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("kalvoGroup"), QStringLiteral("kalvoGroup"));
}

void updateKalvo_properties(SensorPropertyTree &)
{
}

} // namespace sensorprops
