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

} // namespace

uint16_t crc16(const QByteArray &data)
{
    uint16_t crc = 0xFFFF;
    const auto *p = reinterpret_cast<const uint8_t *>(data.constData());
    for (int i = 0, n = data.size(); i < n; ++i) {
        crc ^= uint16_t(kReverse.v[p[i]]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? uint16_t((crc << 1) ^ 0x1021u) : uint16_t(crc << 1);
    }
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
    accum ^= *word;
    for (int bit = 0; bit < 32; ++bit)
        accum = (accum & 0x80000000u) ? (accum << 1) ^ 0x04C11DB7u : (accum << 1);
    return accum;
}

uint32_t CalculateCRC32Sw(const void *pBuffer, uint32_t BufferLength)
{
    uint32_t crc = 0xFFFFFFFFu;
    const auto *p = static_cast<const uint8_t *>(pBuffer);
    uint32_t offset = 0;
    for (; offset + 4 <= BufferLength; offset += 4) {
        const uint32_t word = uint32_t(p[offset]) | uint32_t(p[offset + 1]) << 8
                              | uint32_t(p[offset + 2]) << 16 | uint32_t(p[offset + 3]) << 24;
        crc = getCRC32sw_word(crc, &word);
    }
    if (offset < BufferLength) {
        uint32_t word = 0;
        for (uint32_t i = 0; offset + i < BufferLength; ++i)
            word |= uint32_t(p[offset + i]) << (8 * i);
        crc = getCRC32sw_word(crc, &word);
    }
    return crc;
}

uint32_t crc32(const void *data, uint64_t length)
{
    return CalculateCRC32Sw(data, uint32_t(length));
}
