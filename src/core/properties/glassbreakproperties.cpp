// The glass-break detector (type 34).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildFeskel_isp1_Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Feskel_group"), QStringLiteral("Feskel_group"));
}

void updateFeskel_isp1_properties(SensorPropertyTree &)
{
}

} // namespace sensorprops
