// The radio keyboard (type 73).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildKeyboardPartitionSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Keyboard_Partition_group"), QStringLiteral("Keyboard_Partition_group"));
}

SensorProperty buildKeyboardSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Keyboard_group"), QStringLiteral("Keyboard_group"));
}

} // namespace sensorprops
