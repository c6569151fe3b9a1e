/*
 * Keeps the address in a 32-bit field of its own, which hides the base class's 16-bit m_address;
 * address, raw and setAddress are overridden so that none of them falls back on the narrower
 * field.
 */
#include "block_v2.h"

#include "firmwareconstants.h"

BlockV2::BlockV2(const QByteArray &stored)
{
    if (takeStored(stored, FirmwareConst::kBlockV2FixedPart)) {
        const auto *p = reinterpret_cast<const uint8_t *>(stored.constData());
        // Low byte first: 78 56 34 12 gives 0x12345678.
        m_address = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

BlockV2::~BlockV2() = default;

uint8_t BlockV2::cs(const QByteArray &bytes) const
{
    return byteSum(bytes);
}

uint32_t BlockV2::address() const
{
    return m_address;
}

QByteArray BlockV2::raw() const
{
    QByteArray out;
    out.reserve(5 + m_data.size());
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((m_address >> shift) & 0xFF));
    out.append(char(m_data.size() & 0xFF));
    out.append(m_data);
    return out;
}

void BlockV2::setAddress(uint32_t address)
{
    m_address = address;
}

unsigned BlockV2::version() const
{
    return 1;
}
