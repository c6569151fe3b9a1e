#pragma once

// Payload of a direction write (operation 124): the direction record and
// whether it came from a configuration file. Kept apart from linkrecords.h,
// which the direction records themselves include.

#include "directionrecords.h"
#include "settingsrecord.h"

#pragma pack(push, 1)

struct extendDataGSMDirection
{
    s_ExtMemDataGSMDirection extMemDataGSMDirection;
    uint32_t loadDirectionDataFromFile; // 1: the record was read from a configuration file
    uint8_t reserved[4];
};
CHECK_RECORD_SIZE(extendDataGSMDirection, 1544);
static_assert(offsetof(extendDataGSMDirection, loadDirectionDataFromFile) == 1536);
static_assert(offsetof(extendDataGSMDirection, reserved) == 1540);

#pragma pack(pop)

namespace records {

// The payload of a direction write around a record already prepared to send.
inline extendDataGSMDirection directionWritePayload(const s_ExtMemDataGSMDirection &rec,
                                                    bool fromFile)
{
    return fileFlaggedPayload<extendDataGSMDirection>(rec, fromFile);
}

} // namespace records
