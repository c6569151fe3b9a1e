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

} // namespace coordinatorLinks
