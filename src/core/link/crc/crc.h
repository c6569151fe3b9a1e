#pragma once

#include <QByteArray>
#include <cstdint>

// The two checksums the panel firmware uses, bit for bit.

// Both are table-driven forms of the panel's bitwise computations.

// CRC-16 of a USB message: polynomial 0x1021, start 0xFFFF, every input byte
// bit-reversed, no final reflection or XOR. Empty input gives 0xFFFF.
uint16_t crc16(const QByteArray &data);
// Appends crc16(data) to data, low byte first.
void addCrc16(QByteArray &data);

// CRC-32 of a record as the STM32 CRC unit computes it: 32-bit little-endian
// words, polynomial 0x04C11DB7, start 0xFFFFFFFF, no reflection or final XOR.
// A length of 0 gives 0xFFFFFFFF; a trailing partial word is padded with zero
// bytes (no caller passes one, and nothing past the length is read).
uint32_t crc32(const void *data, uint64_t length);
uint32_t CalculateCRC32Sw(const void *pBuffer, uint32_t BufferLength);
uint32_t getCRC32sw_word(uint32_t input_crc32_accum, const uint32_t *word);
