// The relay module (type 14) belongs to a real partition while its input
// watches a controlled line, and to partition 0 (executive devices) in every
// other input mode.

#include "familyproperties.h"

#include "devicepartitions.h"
#include "panelsession.h"

namespace relaypartitionprops {

// Lists the device in partition `target` instead of `current`, when the
// registry knows `current`.
void relistTiskaFrom(Sensor &s, uint8_t current, uint8_t target)
{
    DevicePartitions *registry = s.session()->devicePartitions();
    if (registry && registry->partitionFacts(current).exists)
        registry->relistDevice(&s, target);
}

} // namespace relaypartitionprops

namespace sensorprops {

using namespace relaypartitionprops;

void initMoveKcTiska(Sensor &sensor)
{
    s_SensorCommonSettings &common = sensor.editableData().sett.Common;
    const uint8_t current = sensor.partition();
    if (common.addPrivateSett.TISKA.inputOperatingMode == Tiska_InputModeKC) {
        // A partition chosen already is kept.
        if (common.Partition != 0)
            return;
        relistTiskaFrom(sensor, current, 1);
        common.Partition = 1;
    } else {
        if (current != 0)
            relistTiskaFrom(sensor, current, 0);
        // Sent also when the module was in partition 0 already.
        common.Partition = 0;
    }
    sensor.sendToDevice();
}

} // namespace sensorprops
