#pragma once

// Bit fields of panel records at the positions the firmware fixes: a field is
// named by its lowest bit and its width, and read or written with masks and
// shifts on the unsigned word that holds it (never with compiler bit-fields,
// whose layout is the compiler's choice).

#include <cstdint>
#include <type_traits>

namespace records {

template <unsigned Shift, unsigned Width>
struct Bits
{
    static_assert(Width > 0 && Shift + Width <= 32, "field must fit a 32-bit word");

    static constexpr unsigned shift = Shift;
    static constexpr unsigned width = Width;
    static constexpr uint32_t max = Width == 32 ? 0xFFFFFFFFu : (1u << Width) - 1u;
    static constexpr uint32_t mask = max << Shift;

    // The field's value in `word`.
    template <class W>
    static constexpr uint32_t get(W word)
    {
        static_assert(std::is_unsigned_v<W>);
        return (uint32_t(word) & mask) >> Shift;
    }

    // `word` with the field set to `value`; bits of `value` beyond the field's
    // width are dropped, every other bit of `word` is kept.
    template <class W>
    static constexpr W set(W word, uint32_t value)
    {
        static_assert(std::is_unsigned_v<W>);
        static_assert(Shift + Width <= sizeof(W) * 8, "field must fit the word");
        return W((uint32_t(word) & ~mask) | ((value & max) << Shift));
    }
};

// One flag bit.
template <unsigned Bit>
using Flag = Bits<Bit, 1>;

} // namespace records
