// The keyfob (type 11).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildKeychainPartitionSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Keychain_Partition_group"), QStringLiteral("Keychain_Partition_group"));
}

SensorProperty buildKeychainSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("Keychain_group"), QStringLiteral("Keychain_group"));
}

void updateKeychainProperties(SensorPropertyTree &)
{
}

void updateKeychainProperties(SensorPropertyTree &, const s_ExtMemDataSensor &)
{
}

} // namespace sensorprops
