/*
 * Forwards each call to the global coordinator, testing the pointer anew every time and keeping no
 * copy of it, so the answers follow a coordinator that appears or goes between calls. Without one,
 * getters return a neutral value and setters drop the change silently.
 */
#include "coordinatorlinks.h"

#include "coordinatorcore.h"
#include "kestrincompatproxy.h"

namespace coordinatorLinks {

Protocol *protocol()
{
    return pCoordinator ? pCoordinator->protocol() : nullptr;
}

const KestrinCompatProxy &limits()
{
    if (pCoordinator)
        return pCoordinator->compatProxy();
    // Built on the first call without a coordinator and kept until the program ends, so the
    // returned reference stays valid; the edition is set once, inside the initialiser.
    static const KestrinCompatProxy isp0Limits = [] {
        KestrinCompatProxy proxy;
        proxy.toISP0();
        return proxy;
    }();
    return isp0Limits;
}

bool isViewingMode()
{
    return pCoordinator && pCoordinator->isViewingMode();
}

int currentUser()
{
    return pCoordinator ? pCoordinator->currentUser() : -1;
}

PartitionModel *partitionModel()
{
    return pCoordinator ? pCoordinator->partitionModel() : nullptr;
}

bool isSkipDialog()
{
    return pCoordinator && pCoordinator->isSkipDialog();
}

void setSkipDialog(bool skip)
{
    if (pCoordinator)
        pCoordinator->setSkipDialog(skip);
}

quint16 workInterval()
{
    return pCoordinator ? pCoordinator->getWorkInterval() : 0;
}

quint16 takeDelay()
{
    return pCoordinator ? pCoordinator->getTakeDelay() : 0;
}

void setTakeDelay(quint16 delay)
{
    if (pCoordinator)
        pCoordinator->setTakeDelay(delay);
}

void setMinimumTakeDelay()
{
    if (pCoordinator)
        pCoordinator->setMinimumTakeDelay();
}

void resetMinimumTakeDelay()
{
    if (pCoordinator)
        pCoordinator->resetMinimumTakeDelay();
}

} // namespace coordinatorLinks
