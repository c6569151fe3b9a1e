#pragma once

// What every settings record shares with the panel firmware: the version word
// and CRC-32 in its last six bytes, and the 64-byte name with its own CRC-32.
//
// The style of every record header in this folder:
// - records are packed (`#pragma pack(push, 1)` ... `pop`), little-endian byte
//   images of fixed-width types, copied verbatim, with the firmware's names;
// - a settings record is `union { struct { ...fields...; uint32_t end; };
//   SETTINGS_RECORD_TAIL(N); }` followed by CHECK_SETTINGS_RECORD, other
//   records are followed by CHECK_RECORD_SIZE, and every offset the layout
//   fixes is checked by a static_assert;
// - bit fields are read and written with the masks and shifts of
//   records::Bits and records::Flag (recordbits.h), never compiler bit-fields;
// - the tail and the name CRC are handled here only; the header of each
//   settings record defines records::prepareToSend(rec), which zeroes `end`
//   and the record's reserved fields and ends with records::sealSettings.

#include "crc.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "panel records are little-endian byte images");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559,
              "the panel's floats are 32-bit IEEE 754 numbers");

#pragma pack(push, 1)

// Layout version of a settings record.
union u_settVersion
{
    uint16_t all;
    struct
    {
        uint8_t compatible;
        uint8_t critical;
    };
};
static_assert(sizeof(u_settVersion) == 2);

// The raw view of an N-byte settings record.
template <std::size_t N>
struct s_SettingsRaw
{
    uint8_t not_use_me[N - 6];
    u_settVersion settingsVersion;
    uint32_t crc32;
};

#pragma pack(pop)

// The raw view of an N-byte settings record, as the second anonymous member of
// the record's union (the first holds the fields, ending with `end`):
//
//   union s_ExtMemDataBeeper {
//       struct { ...fields...; uint32_t end; };
//       SETTINGS_RECORD_TAIL(256);
//   };
//   CHECK_SETTINGS_RECORD(s_ExtMemDataBeeper, 256);
#define SETTINGS_RECORD_TAIL(N)                                                                    \
    struct                                                                                         \
    {                                                                                              \
        uint8_t not_use_me[(N) - 6];                                                               \
        u_settVersion settingsVersion;                                                             \
        uint32_t crc32;                                                                            \
    }

// Compile-time check of a settings record's size and tail.
#define CHECK_SETTINGS_RECORD(T, N)                                                                \
    static_assert(sizeof(T) == (N), #T " size");                                                   \
    static_assert(offsetof(T, settingsVersion) == (N) - 6, #T " settingsVersion offset");          \
    static_assert(offsetof(T, crc32) == (N) - 4, #T " crc32 offset");                              \
    static_assert(std::is_trivially_copyable_v<T>, #T " must be a plain byte image")

// Compile-time check of a record's size.
#define CHECK_RECORD_SIZE(T, N)                                                                    \
    static_assert(sizeof(T) == (N), #T " size");                                                   \
    static_assert(std::is_trivially_copyable_v<T>, #T " must be a plain byte image")

namespace records {

constexpr std::size_t kNameSize = 64;

constexpr bool isSettingsRecordSize(std::size_t n)
{
    return n == 256 || n == 512 || n == 1024 || n == 1536;
}

// Byte offsets of the tail of an N-byte settings record.
constexpr std::size_t versionOffset(std::size_t n) { return n - 6; }
constexpr std::size_t crcOffset(std::size_t n) { return n - 4; }

inline uint32_t readLe32(const uint8_t *p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void writeLe32(uint8_t *p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// Stored and computed CRC-32 of a record whose CRC sits in its last four bytes
// (settings records and the read-only records with a trailing CRC).
template <class R>
uint32_t storedTrailingCrc(const R &rec)
{
    static_assert(std::is_trivially_copyable_v<R> && sizeof(R) >= 4);
    return readLe32(reinterpret_cast<const uint8_t *>(&rec) + sizeof(R) - 4);
}
template <class R>
uint32_t computedTrailingCrc(const R &rec)
{
    static_assert(std::is_trivially_copyable_v<R> && sizeof(R) >= 4);
    return crc32(&rec, sizeof(R) - 4);
}
template <class R>
bool trailingCrcOk(const R &rec)
{
    return storedTrailingCrc(rec) == computedTrailingCrc(rec);
}

// Bytes of a fixed-width text field before its first zero byte, or the whole
// width when it holds none; never looks past the field.
inline std::size_t textLength(const void *field, std::size_t width)
{
    const void *zero = std::memchr(field, 0, width);
    return zero ? std::size_t(static_cast<const uint8_t *>(zero) - static_cast<const uint8_t *>(field))
                : width;
}

// Version word of a settings record.
template <class R>
u_settVersion settingsVersion(const R &rec)
{
    static_assert(isSettingsRecordSize(sizeof(R)), "not a settings record");
    u_settVersion v;
    std::memcpy(&v, reinterpret_cast<const uint8_t *>(&rec) + versionOffset(sizeof(R)), sizeof v);
    return v;
}

// Renews the CRC-32 of a record whose CRC sits in its last four bytes; no
// other byte changes.
template <class R>
void storeTrailingCrc(R &rec)
{
    static_assert(std::is_trivially_copyable_v<R> && sizeof(R) >= 4);
    auto *bytes = reinterpret_cast<uint8_t *>(&rec);
    writeLe32(bytes + sizeof(R) - 4, crc32(bytes, sizeof(R) - 4));
}

// Makes a settings record ready to send: version 1/1 and the CRC-32 of every
// byte before the CRC field. Zeroing `end` and reserved fields is the record
// owner's job, since only it knows where they are.
template <class R>
void sealSettings(R &rec)
{
    static_assert(std::is_trivially_copyable_v<R>);
    static_assert(isSettingsRecordSize(sizeof(R)), "not a settings record");
    auto *bytes = reinterpret_cast<uint8_t *>(&rec);
    bytes[versionOffset(sizeof(R))] = 1;
    bytes[versionOffset(sizeof(R)) + 1] = 1;
    writeLe32(bytes + crcOffset(sizeof(R)), crc32(bytes, sizeof(R) - 4));
}

// The send rules that several records share; the prepareToSend of each
// settings record applies one of them or lists its own fields.

// Records whose only reserved field is the `reserved` array at their top
// level: `reserved` and `end` zeroed, version 1/1 and the CRC-32.
template <class R>
void prepareReservedToSend(R &rec)
{
    std::memset(rec.reserved, 0, sizeof rec.reserved);
    rec.end = 0;
    sealSettings(rec);
}

// Option records whose only reserved fields are the reserved32, reserved16
// and reserved8 arrays of their `sett`: those and `end` zeroed, version 1/1
// and the CRC-32.
template <class R>
void prepareReservedArraysToSend(R &rec)
{
    std::memset(rec.sett.reserved32, 0, sizeof rec.sett.reserved32);
    std::memset(rec.sett.reserved16, 0, sizeof rec.sett.reserved16);
    std::memset(rec.sett.reserved8, 0, sizeof rec.sett.reserved8);
    rec.end = 0;
    sealSettings(rec);
}

// The payload of the writes that carry a settings record together with
// whether it was read from a configuration file (users, directions): the
// record, the flag as a 32-bit word (1: from a file), then four zero bytes.
template <class Payload, class R>
Payload fileFlaggedPayload(const R &rec, bool fromFile)
{
    static_assert(std::is_trivially_copyable_v<Payload> && std::is_trivially_copyable_v<R>);
    static_assert(sizeof(Payload) == sizeof(R) + 8, "record, 32-bit flag, 4 zero bytes");
    Payload payload;
    auto *bytes = reinterpret_cast<uint8_t *>(&payload);
    std::memset(bytes, 0, sizeof payload);
    std::memcpy(bytes, &rec, sizeof rec);
    writeLe32(bytes + sizeof rec, fromFile ? 1u : 0u);
    return payload;
}

// The 64-byte UTF-8 name field, zero-filled, and its CRC-32.
inline uint32_t nameCrc(const uint8_t (&name)[kNameSize])
{
    return crc32(name, kNameSize);
}

// Text of a name field: UTF-8 up to the first zero byte (or all 64 bytes).
inline QString nameText(const uint8_t (&name)[kNameSize])
{
    return QString::fromUtf8(reinterpret_cast<const char *>(name), int(textLength(name, kNameSize)));
}

// Writes text into a name field (UTF-8, zero-filled, cut at a character
// boundary so that at most 63 bytes are used and a zero byte always ends it)
// and returns the CRC-32 of the field for its crc32Name.
uint32_t setName(uint8_t (&name)[kNameSize], const QString &text);

} // namespace records
