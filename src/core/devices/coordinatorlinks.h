#pragma once

// What the device, partition, user and journal models take from the program's
// coordinator. Each lookup works without a coordinator as well (tests, tools):
// then there is no protocol, no partition model, no viewing mode and no
// logged-in user, the limits are those of the panel edition isp0, the delays
// are 0 and the changes do nothing.

#include <QtGlobal>

class KestrinCompatProxy;
class PartitionModel;
class Protocol;

namespace coordinatorLinks {

// The coordinator's protocol, or null.
Protocol *protocol();
// The coordinator's edition limits; without a coordinator those of isp0.
const KestrinCompatProxy &limits();
// Whether a configuration file is being viewed without a panel.
bool isViewingMode();
// The id of the logged-in panel user, -1 when there is none.
int currentUser();

// The registry of partitions and devices of the current login or file, or
// null.
PartitionModel *partitionModel();

// Set while a confirmation question is open, so that nested ones are not asked.
bool isSkipDialog();
void setSkipDialog(bool skip);

// The radio work interval and the take delay, in seconds.
quint16 workInterval();
quint16 takeDelay();
void setTakeDelay(quint16 delay);
// The object settings' minimum take delay: the work interval, or recomputed
// from the devices that save energy.
void setMinimumTakeDelay();
void resetMinimumTakeDelay();

} // namespace coordinatorLinks
