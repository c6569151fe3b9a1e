#pragma once

#include "block.h"

// A block with a 32-bit start address: stored as address (4 bytes), length
// byte, data. Every address operation uses the 32-bit field.
class BlockV2 : public Block
{
public:
    BlockV2() = default;
    explicit BlockV2(const QByteArray &stored);
    ~BlockV2() override;

    uint8_t cs(const QByteArray &bytes) const override;
    uint32_t address() const override;
    QByteArray raw() const override;
    void setAddress(uint32_t address) override;
    unsigned version() const override;

private:
    uint32_t m_address = 0;
};
