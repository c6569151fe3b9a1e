/*
 * Holds the byte run and 16-bit address common to both block forms; a subclass constructor passes
 * its stored bytes to takeStored for the data and then decodes the address itself.
 */
#include "block.h"

Block::~Block() = default;

void Block::append(uint8_t byte)
{
    m_data.append(char(byte));
}

void Block::prepend(uint8_t byte)
{
    m_data.prepend(char(byte));
}

const QByteArray &Block::data() const
{
    return m_data;
}

uint32_t Block::address() const
{
    return m_address;
}

uint32_t Block::length() const
{
    return uint32_t(m_data.size());
}

bool Block::ok() const
{
    return m_ok;
}

QByteArray Block::raw() const
{
    QByteArray out;
    out.reserve(3 + m_data.size());
    out.append(char(m_address & 0xFF));
    out.append(char(m_address >> 8));
    // The length byte wraps: 256 data bytes are stored as 0.
    out.append(char(m_data.size() & 0xFF));
    out.append(m_data);
    return out;
}

void Block::setAddress(uint32_t address)
{
    m_address = uint16_t(address & 0xFFFF);
}

unsigned Block::version() const
{
    return 0;
}

bool Block::takeStored(const QByteArray &stored, int fixedPart)
{
    if (stored.size() < fixedPart)
        return false;
    // The length byte is the last of the fixed part; it is not compared with the data that
    // follows.
    m_length = uint8_t(stored.at(fixedPart - 1));
    m_data = stored.mid(fixedPart);
    m_ok = true;
    return true;
}

uint8_t Block::byteSum(const QByteArray &bytes)
{
    uint8_t sum = 0;
    for (char c : bytes)
        sum = uint8_t(sum + uint8_t(c));
    return sum;
}
