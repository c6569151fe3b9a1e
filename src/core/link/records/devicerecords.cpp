/*
 * Readies the general options record for sending through the shared reserved-array helper.
 */
#include "devicerecords.h"

#include "recordfields.h"

namespace records {

void prepareToSend(s_ExtMemDataDevice &rec)
{
    prepareReservedArraysToSend(rec);
}

} // namespace records
