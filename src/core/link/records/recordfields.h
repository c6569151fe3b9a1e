#pragma once

// Field helpers for the panel records beside recordbits.h: event masks
// indexed by event number and fixed-width text fields.

#include "settingsrecord.h"

#include <QByteArray>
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

// How a fixed-width text field ends.
enum class TextEnd
{
    ZeroTerminated, // at most width - 1 bytes of text, then at least one zero byte
    MayFillField,   // the text may use every byte; only a shorter one is followed by zeros
};

// The number of leading bytes of `utf8` that fit `room` bytes without cutting
// a character in two.
std::size_t utf8FittingLength(const QByteArray &utf8, std::size_t room);

// Zero-fills the field, then copies the UTF-8 bytes that fit it (width - 1
// bytes for a zero-terminated field, width bytes for one the text may fill),
// cut at a character boundary. Returns whether the whole text was stored.
bool setFixedUtf8(uint8_t *field, std::size_t width, const QByteArray &utf8, TextEnd end);

// setFixedUtf8 with the UTF-8 form of `text`.
bool setFixedText(uint8_t *field, std::size_t width, const QString &text,
                  TextEnd end = TextEnd::ZeroTerminated);

template <std::size_t N>
QString fixedText(const uint8_t (&field)[N])
{
    return fixedText(field, N);
}
template <std::size_t N>
bool setFixedText(uint8_t (&field)[N], const QString &text, TextEnd end = TextEnd::ZeroTerminated)
{
    return setFixedText(field, N, text, end);
}

} // namespace records
