// The siren (7) and the display boards (20, 49, 50, 69).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildSirenSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("siren_group"), QStringLiteral("siren_group"));
}

SensorProperty buildWembaSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("wemba_group"), QStringLiteral("wemba_group"));
}

SensorProperty buildWemba_24_220Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("wemba24_group"), QStringLiteral("wemba24_group"));
}

} // namespace sensorprops
