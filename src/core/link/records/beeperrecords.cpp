/*
 * Readies the sounder record for sending through the shared reserved-array helper.
 */
#include "beeperrecords.h"

#include "recordfields.h"

namespace records {

void prepareToSend(s_ExtMemDataBeeper &rec)
{
    prepareReservedArraysToSend(rec);
}

} // namespace records
