// The relay module (type 14) belongs to a real partition while its input
// watches a controlled line, and to partition 0 (executive devices) in every
// other input mode.

#include "familyproperties.h"

#include "devicepartitions.h"
#include "panelsession.h"

namespace relaypartitionprops {

// Lists the device in partition `target` instead of `current`, when the
// registry knows `current`. Taking the device in, the partition moves it
// there: the device stores the number and saves itself.
void relistTiska(Sensor &s, uint8_t current, uint8_t target)
{
    DevicePartitions *registry = s.session()->devicePartitions();
    if (registry && registry->partitionFacts(current).exists)
        registry->relistDevice(&s, target);
}

// Puts the module into partition `target` and saves it once.
void moveTiska(Sensor &s, uint8_t target, bool relist)
{
    const uint16_t before = s.data().sett.Common.Partition;
    if (relist)
        relistTiska(s, s.partition(), target);
    if (s.data().sett.Common.Partition != before)
        return; // the move saved it
    s.editableData().sett.Common.Partition = target;
    s.sendToDevice();
}

} // namespace relaypartitionprops

namespace sensorprops {

using namespace relaypartitionprops;

void initMoveKcTiska(Sensor &sensor)
{
    if (sensor.data().sett.Common.addPrivateSett.TISKA.inputOperatingMode == Tiska_InputModeKC) {
        // A partition chosen already is kept.
        if (sensor.data().sett.Common.Partition != 0)
            return;
        moveTiska(sensor, 1, true);
        return;
    }
    // Saved also when the module is in partition 0 already.
    moveTiska(sensor, 0, sensor.partition() != 0);
}

} // namespace sensorprops
