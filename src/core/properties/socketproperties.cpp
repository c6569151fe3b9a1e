// The radio socket (type 57).
//
// Still to be built: every group below is empty for now.

#include "familyproperties.h"

namespace sensorprops {

SensorProperty buildPlintaSettings(SensorPropertyTree &)
{
    return SensorProperty::Group(QStringLiteral("plinta_group"), QStringLiteral("plinta_group"));
}

} // namespace sensorprops
