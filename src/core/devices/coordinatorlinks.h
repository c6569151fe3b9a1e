#pragma once

// What the device, partition, user and journal models take from the program's
// coordinator. Each lookup works without a coordinator as well (tests, tools):
// then there is no protocol, no viewing mode and no logged-in user, and the
// limits are those of the panel edition isp0.

class KestrinCompatProxy;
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

} // namespace coordinatorLinks
