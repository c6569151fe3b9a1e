// The flame detector (type 22).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildFlarexSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("flarex_group"), QStringLiteral("flarex_group"));
}

} // namespace sensorprops
