// The smoke detector (type 5) and the manual call points (3, 67).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildSmerkaSensorProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("smerka_group"), QStringLiteral("smerka_group"));
}

SensorProperty buildManuvoSensorProperties(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("manuvo_group"), QStringLiteral("manuvo_group"));
}

void update_Smerka_Properties(SensorPropertyTree &)
{
}

} // namespace sensorprops
