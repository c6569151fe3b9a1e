#pragma once

// Whether the logged-in user may arm (locked false: the partition is not
// armed now) or disarm (locked true) partition `id`: the matching right and
// the partition in the user's partitions. False without a user model or a
// logged-in user. Viewing mode is the caller's to check.
bool userMayLock(unsigned id, bool locked);
// Whether the coordinator has a user model.
bool usersKnown();
