#pragma once

// The protected object (site): number, name, arming delays and arming rules
// (read 42, write 116).

#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

#pragma pack(push, 1)

struct s_ObjectSettings
{
    uint32_t Number;          // object number, used in SMS reports
    uint32_t reseved32[8];
    uint16_t TimeForEnterSec; // entry (alarm) delay
    uint16_t TimeForExitSec;  // exit (take) delay
    uint16_t reserved;
    uint16_t TimeForAutoTake; // auto-take period
    uint16_t reserved16[8];
    uint8_t flags;            // arming rules; bits 5 to 7 have no name
    uint8_t Reserved8[11];

    // Bits of `flags`. The four arming permissions do not apply to automatic
    // arming.
    using AlarmIfTakedSensorLostEn = records::Flag<0>;
    using TakeIfSensorLostEn = records::Flag<1>;
    using TakeIfSensorInAlarmEn = records::Flag<2>;
    using TakeIfSensorInFailEn = records::Flag<3>;
    using ForceTakeIfSensorInAlarmEn = records::Flag<4>;
};
CHECK_RECORD_SIZE(s_ObjectSettings, 72);

union s_ExtMemDataObject
{
    struct
    {
        uint8_t name[64];
        uint32_t crc32Name;
        uint8_t reserved[4];
        s_ObjectSettings sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataObject, 256);
static_assert(offsetof(s_ExtMemDataObject, crc32Name) == 64);
static_assert(offsetof(s_ExtMemDataObject, reserved) == 68);
static_assert(offsetof(s_ExtMemDataObject, sett) == 72);
static_assert(offsetof(s_ExtMemDataObject, sett.reseved32) == 76);
static_assert(offsetof(s_ExtMemDataObject, sett.TimeForEnterSec) == 108);
static_assert(offsetof(s_ExtMemDataObject, sett.TimeForExitSec) == 110);
static_assert(offsetof(s_ExtMemDataObject, sett.reserved) == 112);
static_assert(offsetof(s_ExtMemDataObject, sett.TimeForAutoTake) == 114);
static_assert(offsetof(s_ExtMemDataObject, sett.reserved16) == 116);
static_assert(offsetof(s_ExtMemDataObject, sett.flags) == 132);
static_assert(offsetof(s_ExtMemDataObject, sett.Reserved8) == 133);
static_assert(offsetof(s_ExtMemDataObject, end) == 144);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataObject)

namespace records {

// Makes the object record ready to send: `reserved` (bytes 68 to 71) and `end`
// zeroed, version 1/1 and the CRC-32. The other reserved fields travel as they
// are held.
inline void prepareToSend(s_ExtMemDataObject &rec)
{
    prepareReservedToSend(rec);
}

} // namespace records
