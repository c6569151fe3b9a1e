#pragma once

#include "block.h"

// A block with a 16-bit start address: stored as address (2 bytes), length
// byte, data. Only the low 16 bits of an address survive.
class BlockV1 : public Block
{
public:
    BlockV1() = default;
    explicit BlockV1(const QByteArray &stored);
    ~BlockV1() override;

    uint8_t cs(const QByteArray &bytes) const override;
};
