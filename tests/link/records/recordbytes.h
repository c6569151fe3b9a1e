#pragma once

// Byte views of panel records for the record tests.

#include "crc.h"

#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace recordtest {

template <class R>
QByteArray bytesOf(const R &rec)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return QByteArray(reinterpret_cast<const char *>(&rec), int(sizeof rec));
}

// The bytes of a record in place.
template <class R>
const uint8_t *raw(const R &rec)
{
    static_assert(std::is_trivially_copyable_v<R>);
    return reinterpret_cast<const uint8_t *>(&rec);
}

// A record whose every byte is `pattern`.
template <class R>
R filled(uint8_t pattern)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R rec;
    std::memset(&rec, pattern, sizeof rec);
    return rec;
}

// A record holding `bytes` from its start, the rest zero.
template <class R>
R fromBytes(const QByteArray &bytes)
{
    static_assert(std::is_trivially_copyable_v<R>);
    R rec;
    std::memset(&rec, 0, sizeof rec);
    std::memcpy(&rec, bytes.constData(), std::min(sizeof rec, std::size_t(bytes.size())));
    return rec;
}

// Whether bytes [from, to) of two images are equal.
inline bool sameRange(const QByteArray &a, const QByteArray &b, int from, int to)
{
    return a.mid(from, to - from) == b.mid(from, to - from);
}

// Whether bytes [from, to) are all zero.
inline bool zeroRange(const QByteArray &a, int from, int to)
{
    return a.mid(from, to - from) == QByteArray(to - from, '\0');
}

// Whether a settings record image ends as sent: version 1/1, then the
// CRC-32 of every byte before the CRC, lowest byte first.
inline bool sealedForSending(const QByteArray &image)
{
    const int n = image.size();
    if (n < 6 || image[n - 6] != 1 || image[n - 5] != 1)
        return false;
    const uint32_t crc = crc32(image.constData(), uint64_t(n - 4));
    const auto *tail = reinterpret_cast<const uint8_t *>(image.constData()) + n - 4;
    return (uint32_t(tail[0]) | uint32_t(tail[1]) << 8 | uint32_t(tail[2]) << 16 | uint32_t(tail[3]) << 24) == crc;
}

} // namespace recordtest
