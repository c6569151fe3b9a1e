// Meter expanders (13) and single-input water meter expanders (19, 56).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildTemvoSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Temvo_group"), QStringLiteral("Temvo_group"));
}

SensorProperty buildTemvoGroup1Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Temvo_input_1"), QStringLiteral("Temvo_input_1"));
}

SensorProperty buildTemvoGroup2Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Temvo_input_2"), QStringLiteral("Temvo_input_2"));
}

SensorProperty buildTemvoGroup3Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Temvo_input_3"), QStringLiteral("Temvo_input_3"));
}

SensorProperty buildTemvo1Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Temvo1_group"), QStringLiteral("Temvo1_group"));
}

SensorProperty buildTemvo1Isp1Settings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Temvo_isp1_group"), QStringLiteral("Temvo_isp1_group"));
}

void updateTemvoProperties(SensorPropertyTree &)
{
}

} // namespace sensorprops
