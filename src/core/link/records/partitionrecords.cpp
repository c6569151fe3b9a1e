/*
 * Turns a partition mask into an ascending list of partition numbers.
 */
#include "partitionrecords.h"

namespace records {

QVector<int> partitionsInMask(partitions_t mask, unsigned first, unsigned last)
{
    QVector<int> partitions;
    // partitionBit wraps at 32, so without the second test n = 32 would read bit 0 again.
    for (unsigned n = first; n < last && n < 32; ++n) {
        if (mask & partitionBit(n))
            partitions.append(int(n));
    }
    return partitions;
}

} // namespace records
