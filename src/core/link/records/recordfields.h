#pragma once

// Field helpers for the panel records beside recordbits.h: event masks
// indexed by event number, fixed-width text fields, and the send rule shared
// by the option records.

#include "settingsrecord.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace records {

// Bit n of an event mask ("bit n set: event n"). Bits beyond the mask's width
// read as clear and are never written.
template <class M>
constexpr bool maskBit(M mask, unsigned n)
{
    static_assert(std::is_unsigned_v<M>);
    return n < sizeof(M) * 8 && ((mask >> n) & 1u) != 0;
}
template <class M>
constexpr M withMaskBit(M mask, unsigned n, bool on)
{
    static_assert(std::is_unsigned_v<M>);
    if (n >= sizeof(M) * 8)
        return mask;
    const M bit = M(M(1) << n);
    return on ? M(mask | bit) : M(mask & M(~bit));
}

// Text of a fixed-width field: UTF-8 up to the first zero byte, or the whole
// field when it holds none.
QString fixedText(const uint8_t *field, std::size_t width);

// Zero-fills the field, then copies the UTF-8 form of `text`, cut after
// `width` bytes. A text of exactly `width` bytes (or more) leaves no zero
// byte; the cut is by bytes, as the panel reads these fields.
void setFixedText(uint8_t *field, std::size_t width, const QString &text);

template <std::size_t N>
QString fixedText(const uint8_t (&field)[N])
{
    return fixedText(field, N);
}
template <std::size_t N>
void setFixedText(uint8_t (&field)[N], const QString &text)
{
    setFixedText(field, N, text);
}

// Makes an option record ready to send whose only reserved fields are the
// reserved32, reserved16 and reserved8 arrays of its `sett`: those and `end`
// zeroed, version 1/1 and the CRC-32.
template <class R>
void prepareReservedArraysToSend(R &rec)
{
    std::memset(rec.sett.reserved32, 0, sizeof rec.sett.reserved32);
    std::memset(rec.sett.reserved16, 0, sizeof rec.sett.reserved16);
    std::memset(rec.sett.reserved8, 0, sizeof rec.sett.reserved8);
    rec.end = 0;
    sealSettings(rec);
}

} // namespace records
