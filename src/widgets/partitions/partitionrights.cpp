/*
 * Grants arming or disarming only to a user who holds the right for it and also controls the
 * partition.
 */
#include "partitionrights.h"

#include "coordinatorcore.h"
#include "usermodel.h"

#include <cstdint>

namespace {

// Bits of a user's settings: may arm, may disarm.
constexpr uint64_t rightToArm = uint64_t(1) << 1;
constexpr uint64_t rightToDisarm = uint64_t(1) << 2;

} // namespace

bool usersKnown()
{
    return pCoordinator && pCoordinator->userModel();
}

bool userMayLock(unsigned id, bool locked)
{
    const UserModel *users = pCoordinator ? pCoordinator->userModel() : nullptr;
    const UserSettings *user = users && pCoordinator->currentUser() >= 0
                                   ? users->user(static_cast<uchar>(pCoordinator->currentUser()))
                                   : nullptr;
    if (!user)
        return false;
    const uint64_t right = locked ? rightToDisarm : rightToArm;
    // The shift count stays below 32 because of the remainder, so id 33 is looked up at bit 1, as
    // id 1 is.
    const bool controls = (user->controlledPartitions() >> (id % 32)) & 1u;
    return (user->allSettings() & right) && controls;
}
