/*
 * Decodes the two address bytes, low byte first, once takeStored accepts the length: 34 12 gives
 * 0x1234.
 */
#include "block_v1.h"

#include "firmwareconstants.h"

BlockV1::BlockV1(const QByteArray &stored)
{
    if (takeStored(stored, FirmwareConst::kBlockV1FixedPart))
        m_address = uint16_t(uint8_t(stored.at(0)) | uint8_t(stored.at(1)) << 8);
}

BlockV1::~BlockV1() = default;

uint8_t BlockV1::cs(const QByteArray &bytes) const
{
    return byteSum(bytes);
}
