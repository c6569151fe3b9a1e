/*
 * Answers whether an event value may be chosen for sending: each public function picks a fixed
 * list for its event group, and a shared template does the bounded lookup.
 */
#include "eventsforsend.h"

namespace descriptions {

namespace {

template <std::size_t N>
bool forSend(const std::array<e_EventSendType, N> &list, qint64 event)
{
    // Both bounds are tested before the cast: as std::size_t, -1 would become a huge index. So -1
    // and N both give false.
    return event >= 0 && event < qint64(N) && list[std::size_t(event)] == EventForSend;
}

} // namespace

bool zEventForSend(qint64 event)
{
    return forSend(Z_eventsForSend, event);
}

bool pEventForSend(qint64 event)
{
    return forSend(P_eventsForSend, event);
}

bool sysEventForSend(qint64 event)
{
    return forSend(sysEventsForSend, event);
}

bool outputEventForSend(qint64 event)
{
    return forSend(outputsEventsForSend, event);
}

bool powerEventForSend(int edition, qint64 event)
{
    switch (edition) {
    case 0:
        return forSend(powerEventsForSend_isp0, event);
    case 1:
        return forSend(powerEventsForSend_isp1, event);
    case 2:
        return forSend(powerEventsForSend_isp2, event);
    default:
        return event >= 0 && event < PowerEventMax;
    }
}

} // namespace descriptions
