#pragma once

// iButton key records shared with the panel firmware: one key with its access
// law and owner, and the indication settings of the key reader.

#include "partitionrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

// What touching a key to the reader does.
enum e_KeyAccessLaw : uint16_t
{
    KeyLawNotSet = 1,    // no right
    KeyLawTakeOnOff = 2, // arm and disarm the controlled partitions
    KeyLawTakeOn = 3,    // arm only
    KeyLawTakeOff = 4,   // disarm only
    KeyLawCOP = 5,       // guard patrol check-in mark
    KeyAccessLawEnd = 65535,
};
static_assert(sizeof(e_KeyAccessLaw) == 2);

// How the reader's LEDs show partition states and react to keys.
enum e_iButtonLedMode : uint8_t
{
    ibutt1Led1p1Mode = 0, // 1 LED; first touch status, every further touch arms/disarms
    ibutt1Led2Mode = 1,   // 1 LED; first touch status, second touch arms/disarms
    ibutt2Led1p1Mode = 2, // 2 LEDs; otherwise as ibutt1Led1p1Mode
    ibutt2Led2Mode = 3,   // 2 LEDs; otherwise as ibutt1Led2Mode
    ibutt2Led1Mode = 4,   // 2 LEDs; status always shown, every touch arms/disarms
    ibuttMaxLedMode = 5,  // number of modes
};
static_assert(sizeof(e_iButtonLedMode) == 1);

// Partition set of the key reader's indication (bit n: partition n).
typedef partitions_t s_partitions;

#pragma pack(push, 1)

// Settings of one key (32 bytes at offset 16 of its record).
struct s_iButtonSett
{
    uint64_t id_hex;             // the identifier as a number; carried unchanged
    partitions_t control_p_mask; // controlled partitions 1..N-1; bit 0 unused
    uint32_t reserved32[2];
    e_KeyAccessLaw AccessLaw;
    uint16_t reserved16[4];
    uint8_t UserID; // owning user; 255: no owner
    uint8_t Dummy;
};
CHECK_RECORD_SIZE(s_iButtonSett, 32);

// Settings record of one key.
union s_ExtMemDataIButton
{
    struct
    {
        uint8_t id_hex_ascii[13]; // up to 12 hexadecimal ASCII characters, zero-terminated
        uint8_t reserved[3];
        s_iButtonSett sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataIButton, 256);
static_assert(offsetof(s_ExtMemDataIButton, reserved) == 13);
static_assert(offsetof(s_ExtMemDataIButton, sett) == 16);
static_assert(offsetof(s_ExtMemDataIButton, sett.control_p_mask) == 24);
static_assert(offsetof(s_ExtMemDataIButton, sett.reserved32) == 28);
static_assert(offsetof(s_ExtMemDataIButton, sett.AccessLaw) == 36);
static_assert(offsetof(s_ExtMemDataIButton, sett.reserved16) == 38);
static_assert(offsetof(s_ExtMemDataIButton, sett.UserID) == 46);
static_assert(offsetof(s_ExtMemDataIButton, sett.Dummy) == 47);
static_assert(offsetof(s_ExtMemDataIButton, end) == 48);

// Indication settings of the key reader (8 bytes).
struct s_iButtonConfig
{
    s_partitions IndicationPartitions; // partitions whose state the reader shows; bit 0 unused
    e_iButtonLedMode iButtonLedMode;
    uint8_t flags;
    uint8_t reserved[2];

    // Bits of `flags`.
    using iButtLedInversion = records::Flag<0>; // the LED indication is inverted
    using reservedBit = records::Bits<1, 7>;     // cleared on send
};
CHECK_RECORD_SIZE(s_iButtonConfig, 8);

// Settings record of the key reader's indication.
union s_ExtMemDataIButtonConfig
{
    struct
    {
        s_iButtonConfig sett;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(256);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataIButtonConfig, 256);
static_assert(offsetof(s_ExtMemDataIButtonConfig, sett.iButtonLedMode) == 4);
static_assert(offsetof(s_ExtMemDataIButtonConfig, sett.flags) == 5);
static_assert(offsetof(s_ExtMemDataIButtonConfig, sett.reserved) == 6);
static_assert(offsetof(s_ExtMemDataIButtonConfig, end) == 8);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataIButton)
Q_DECLARE_METATYPE(s_ExtMemDataIButtonConfig)

namespace records {

// Makes a key record ready to send: reserved, reserved32, reserved16 and `end`
// zeroed, version 1/1 and the CRC-32. id_hex, Dummy and the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataIButton &rec)
{
    std::memset(rec.reserved, 0, sizeof rec.reserved);
    std::memset(rec.sett.reserved32, 0, sizeof rec.sett.reserved32);
    std::memset(rec.sett.reserved16, 0, sizeof rec.sett.reserved16);
    rec.end = 0;
    sealSettings(rec);
}

// Makes the key reader's record ready to send: the reserved bits of the flags
// byte and `end` cleared, version 1/1 and the CRC-32. The reserved bytes and
// the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataIButtonConfig &rec)
{
    rec.sett.flags = s_iButtonConfig::reservedBit::set(rec.sett.flags, 0);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
