// The button device (32) and the water-leak sensors (29, 53, 55).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildNuskaSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("nuska_group"), QStringLiteral("nuska_group"));
}

SensorProperty buildFoltoSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("folto_group"), QStringLiteral("folto_group"));
}

} // namespace sensorprops
