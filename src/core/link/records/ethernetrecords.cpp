/*
 * Swaps the octets of each IPv6 pair, so a second call restores the address.
 */
#include "ethernetrecords.h"

adr_ipv6 getReversed(adr_ipv6 adr)
{
    adr_ipv6 out;
    for (int i = 0; i < 16; i += 2) {
        out.octs[i] = adr.octs[i + 1];
        out.octs[i + 1] = adr.octs[i];
    }
    return out;
}
