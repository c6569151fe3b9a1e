#include "crc.h"

#include <cstring>

namespace {

constexpr uint8_t reverseBits(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r |= uint8_t(0x80u >> i);
    return r;
}

struct ReverseTable
{
    uint8_t v[256];
    constexpr ReverseTable() : v()
    {
        for (int i = 0; i < 256; ++i)
            v[i] = reverseBits(uint8_t(i));
    }
};
constexpr ReverseTable kReverse;

// CRC-16 of one bit-reversed byte, for the byte-at-a-time form of the
// bitwise computation (same results, about eight times faster).
struct Crc16Table
{
    uint16_t v[256];
    constexpr Crc16Table() : v()
    {
        for (int i = 0; i < 256; ++i) {
            uint16_t crc = uint16_t(i << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000u) ? uint16_t((crc << 1) ^ 0x1021u) : uint16_t(crc << 1);
            v[i] = crc;
        }
    }
};
constexpr Crc16Table kCrc16;

// CRC-32 of one word, taken a byte at a time from its most significant end.
struct Crc32Table
{
    uint32_t v[256];
    constexpr Crc32Table() : v()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
            v[i] = crc;
        }
    }
};
constexpr Crc32Table kCrc32;

// The same for a whole word at once: slice k holds what a byte in position k
// of the word (0 lowest) contributes once all four bytes are shifted through,
// so the four bytes are looked up independently.
struct Crc32Slices
{
    uint32_t v[4][256];
    constexpr Crc32Slices() : v()
    {
        for (uint32_t i = 0; i < 256; ++i) {
            v[0][i] = kCrc32.v[i];
            for (int k = 1; k < 4; ++k)
                v[k][i] = (v[k - 1][i] << 8) ^ kCrc32.v[v[k - 1][i] >> 24];
        }
    }
};
constexpr Crc32Slices kCrc32Slices;

uint32_t crc32Word(uint32_t crc, uint32_t word)
{
    const uint32_t x = crc ^ word;
    return kCrc32Slices.v[3][x >> 24] ^ kCrc32Slices.v[2][(x >> 16) & 0xFF] ^ kCrc32Slices.v[1][(x >> 8) & 0xFF]
           ^ kCrc32Slices.v[0][x & 0xFF];
}

} // namespace

uint16_t crc16(const QByteArray &data)
{
    uint16_t crc = 0xFFFF;
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    for (int i = 0, n = data.size(); i < n; ++i)
        crc = uint16_t(crc << 8) ^ kCrc16.v[uint8_t(crc >> 8) ^ kReverse.v[p[i]]];
    return crc;
}

void addCrc16(QByteArray &data)
{
    const uint16_t crc = crc16(data);
    data.append(char(crc & 0xFF));
    data.append(char(crc >> 8));
}

uint32_t getCRC32sw_word(uint32_t accum, const uint32_t *word)
{
    return crc32Word(accum, *word);
}

uint32_t CalculateCRC32Sw(const void *pBuffer, uint32_t BufferLength)
{
    uint32_t crc = 0xFFFFFFFFu;
    const auto *p = static_cast<const uint8_t *>(pBuffer);
    uint32_t offset = 0;
    for (; offset + 4 <= BufferLength; offset += 4) {
        const uint32_t word = uint32_t(p[offset]) | uint32_t(p[offset + 1]) << 8
                              | uint32_t(p[offset + 2]) << 16 | uint32_t(p[offset + 3]) << 24;
        crc = crc32Word(crc, word);
    }
    if (offset < BufferLength) {
        uint32_t word = 0;
        for (uint32_t i = 0; offset + i < BufferLength; ++i)
            word |= uint32_t(p[offset + i]) << (8 * i);
        crc = crc32Word(crc, word);
    }
    return crc;
}

uint32_t crc32(const void *data, uint64_t length)
{
    return CalculateCRC32Sw(data, uint32_t(length));
}
