#pragma once

// The panel's user account record and the payload that writes it, with the
// option bits, phone and SMS-password conventions of the firmware.

#include "linkrecords.h"
#include "partitionrecords.h"
#include "recordbits.h"
#include "settingsrecord.h"

#include <QMetaType>

#pragma pack(push, 1)

// Option word of a user (8 bytes). Bit 0 is the lowest bit of the first byte.
union usersSettings_t
{
    uint64_t allSettings;
    struct
    {
        uint8_t flags;
        uint8_t ControlOutGroupByCall;  // output group 0..15 controlled by a call; 255 none
        uint16_t ControlOutGroupsBySms; // bit i: output group i controlled by SMS and web
        uint8_t reserved2[4];
    };
    // Bits of `flags` (bits 0..7 of allSettings).
    using userAdminAccess = records::Flag<0>;          // full rights
    using userPartitionTakeOn = records::Flag<1>;      // may arm the controlled partitions
    using userPartitionTakeOff = records::Flag<2>;     // may disarm the controlled partitions
    using userDTMFpassword = records::Flag<3>;         // a DTMF password is required
    using operatorMessRedirect = records::Flag<4>;     // operator messages go to the user
    using kavrel3Mode = records::Flag<5>;              // Kavrel 3 mode
    using AllowRemoteControl = records::Flag<6>;       // control over the web
    using NotificationOutOfChannel = records::Flag<7>; // notifications outside the delivery channels

    // ControlOutGroupByCall of a user who controls no group by a call.
    static constexpr uint8_t noCallControlGroup = 255;
};
CHECK_RECORD_SIZE(usersSettings_t, 8);
static_assert(offsetof(usersSettings_t, ControlOutGroupByCall) == 1);
static_assert(offsetof(usersSettings_t, ControlOutGroupsBySms) == 2);
static_assert(offsetof(usersSettings_t, reserved2) == 4);

// The fields of a user record.
struct s_user
{
    uint8_t userName[96];     // UTF-8, zero-terminated within the field
    uint8_t userLogin[64];    // UTF-8, zero-terminated within the field
    uint8_t userPassword[64]; // first byte 0: no password
    telephoneNumber_t phoneNumber;
    uint64_t userPhonePassword; // SMS password; all bits set: none
    usersSettings_t settings;
    partitions_t partitions; // controlled partitions
    uint32_t reserved32[1];
    uint8_t userSession[16]; // the panel's own; sent back as received

    // Any phone number below this means no phone number.
    static constexpr telephoneNumber_t minPhoneNumber = 100;
    // userPhonePassword of a user without an SMS password.
    static constexpr uint64_t noPhonePassword = ~uint64_t(0);
};
CHECK_RECORD_SIZE(s_user, 272);

// Settings record of one user.
union s_ExtMemDataUser
{
    struct
    {
        s_user user;
        uint32_t end;
    };
    SETTINGS_RECORD_TAIL(512);
};
CHECK_SETTINGS_RECORD(s_ExtMemDataUser, 512);
static_assert(offsetof(s_ExtMemDataUser, user.userLogin) == 96);
static_assert(offsetof(s_ExtMemDataUser, user.userPassword) == 160);
static_assert(offsetof(s_ExtMemDataUser, user.phoneNumber) == 224);
static_assert(offsetof(s_ExtMemDataUser, user.userPhonePassword) == 232);
static_assert(offsetof(s_ExtMemDataUser, user.settings) == 240);
static_assert(offsetof(s_ExtMemDataUser, user.settings.ControlOutGroupByCall) == 241);
static_assert(offsetof(s_ExtMemDataUser, user.settings.ControlOutGroupsBySms) == 242);
static_assert(offsetof(s_ExtMemDataUser, user.settings.reserved2) == 244);
static_assert(offsetof(s_ExtMemDataUser, user.partitions) == 248);
static_assert(offsetof(s_ExtMemDataUser, user.reserved32) == 252);
static_assert(offsetof(s_ExtMemDataUser, user.userSession) == 256);
static_assert(offsetof(s_ExtMemDataUser, end) == 272);

// Payload of a user write: the record and whether it came from a
// configuration file.
struct extendDataUser
{
    s_ExtMemDataUser extMemDataUser;
    uint32_t loadUserDataFromFile; // 1: the record was read from a configuration file
    uint8_t reserved[4];
};
CHECK_RECORD_SIZE(extendDataUser, 520);
static_assert(offsetof(extendDataUser, loadUserDataFromFile) == 512);
static_assert(offsetof(extendDataUser, reserved) == 516);

#pragma pack(pop)

Q_DECLARE_METATYPE(s_ExtMemDataUser)

namespace records {

// Makes a user record ready to send: `end`, reserved32 and reserved2 zeroed,
// version 1/1 and the CRC-32. userSession and the unnamed bytes stay.
inline void prepareToSend(s_ExtMemDataUser &rec)
{
    std::memset(rec.user.settings.reserved2, 0, sizeof rec.user.settings.reserved2);
    std::memset(rec.user.reserved32, 0, sizeof rec.user.reserved32);
    rec.end = 0;
    sealSettings(rec);
}

// The payload of a user write around a record already prepared to send.
inline extendDataUser userWritePayload(const s_ExtMemDataUser &rec, bool fromFile)
{
    return fileFlaggedPayload<extendDataUser>(rec, fromFile);
}

} // namespace records
