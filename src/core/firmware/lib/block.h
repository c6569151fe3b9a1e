#pragma once

// One block of a firmware image inside a container file: a run of consecutive
// image bytes with its start address. BlockV1 stores a 16-bit address,
// BlockV2 a 32-bit one; the container's use32bitAddress flag picks the form.
// Stored form (little-endian): address, one length byte (number of data bytes
// modulo 256), data. Blocks know nothing of files, scrambling or check sums.

#include <QByteArray>
#include <cstdint>

class Block
{
public:
    virtual ~Block();

    // Sum of the given bytes modulo 256.
    virtual uint8_t cs(const QByteArray &bytes) const = 0;
    // Add one byte at the end / at the front of the data; the address stays.
    virtual void append(uint8_t byte);
    virtual void prepend(uint8_t byte);
    virtual const QByteArray &data() const;
    virtual uint32_t address() const;
    // The number of data bytes (not the stored length byte).
    virtual uint32_t length() const;
    // True once built from a complete stored form.
    virtual bool ok() const;
    // The stored form made from the current address and data.
    virtual QByteArray raw() const;
    virtual void setAddress(uint32_t address);
    // 0 for the 16-bit form, 1 for the 32-bit form.
    virtual unsigned version() const;

protected:
    Block() = default;
    // Takes the data that follows a fixed part of fixedPart bytes. A stored
    // form shorter than its fixed part leaves the block empty and not ok.
    bool takeStored(const QByteArray &stored, int fixedPart);
    static uint8_t byteSum(const QByteArray &bytes);

    QByteArray m_data;
    uint16_t m_address = 0xFFFF;
    uint8_t m_length = 0;   // the stored length byte; informative only
    bool m_ok = false;
};
