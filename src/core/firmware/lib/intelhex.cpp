/*
 * Reads Intel HEX text into a list of address blocks, gives byte access by address and writes the
 * blocks back as records. The readers pass each line through readRecord, which checks it and takes
 * it apart, and applyRecord, which acts on it; handleData grows the block under construction in
 * the Cursor and storeBlock moves it to m_blocks. Lookups search a sorted index that is rebuilt on
 * demand, so a change to the list or to the range of a listed block must be followed by
 * invalidateIndex. The block last used is cached to spare runs of nearby accesses the search.
 */
#include "intelhex.h"

#include "firmwareconstants.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <istream>
#include <new>
#include <string>

namespace IntelHexNS {

namespace {

// One past the highest 32-bit address, hence the 64-bit type; block ends are compared in 64 bits
// for the same reason.
constexpr uint64_t kAddressSpace = uint64_t(1) << 32;

enum RecordType : uint8_t {
    REC_DATA = 0x00,
    REC_EOF = 0x01,
    REC_EXT_SEGMENT = 0x02,
    REC_START_SEGMENT = 0x03,
    REC_EXT_LINEAR = 0x04,
    REC_START_LINEAR = 0x05,
};

// Value of one hexadecimal digit; any other character counts as 0.
struct HexDigits
{
    uint8_t v[256];
    constexpr HexDigits() : v()
    {
        for (int c = '0'; c <= '9'; ++c)
            v[c] = uint8_t(c - '0');
        for (int c = 'A'; c <= 'F'; ++c)
            v[c] = uint8_t(c - 'A' + 10);
        for (int c = 'a'; c <= 'f'; ++c)
            v[c] = uint8_t(c - 'a' + 10);
    }
};
constexpr HexDigits kHexDigits;

// The high digit comes first: "3A" gives 3 << 4 | 10 = 58. The cast to unsigned keeps characters
// above 127 inside the table.
inline uint8_t hexPair(const char *p)
{
    return uint8_t(kHexDigits.v[uint8_t(p[0])] << 4 | kHexDigits.v[uint8_t(p[1])]);
}

constexpr char kUpperHex[] = "0123456789ABCDEF";

void putHexByte(std::vector<uint8_t> &out, uint8_t b)
{
    out.push_back(uint8_t(kUpperHex[b >> 4]));
    out.push_back(uint8_t(kUpperHex[b & 0xF]));
}

// count must fit one byte, because it is written as one; data may be null when count is 0.
void putRecord(std::vector<uint8_t> &out, uint8_t type, uint16_t address, const uint8_t *data, int count)
{
    out.push_back(':');
    uint8_t sum = uint8_t(count + (address >> 8) + (address & 0xFF) + type);
    putHexByte(out, uint8_t(count));
    putHexByte(out, uint8_t(address >> 8));
    putHexByte(out, uint8_t(address & 0xFF));
    putHexByte(out, type);
    for (int i = 0; i < count; ++i) {
        putHexByte(out, data[i]);
        sum = uint8_t(sum + data[i]);
    }
    // The negated sum makes all bytes of the record add up to 0 modulo 256, which is what
    // readRecord tests: the end record 00 00 00 01 sums to 1 and gets FF.
    putHexByte(out, uint8_t(-sum));
    out.push_back('\n');
}

// Splits a byte buffer into lines at line feeds, like reading a text stream
// line by line: a last line without a line feed is returned too when it is
// not empty.
class BufferLines
{
public:
    // Keeps pointers only, so the buffer must outlive this object and the lines it hands out.
    BufferLines(const char *data, size_t size) : m_p(data), m_end(data + size) {}
    bool operator()(const char *&line, size_t &length)
    {
        if (m_p >= m_end)
            return false;
        const void *lf = std::memchr(m_p, '\n', size_t(m_end - m_p));
        const char *stop = lf ? static_cast<const char *>(lf) : m_end;
        line = m_p;
        length = size_t(stop - m_p);
        m_p = lf ? stop + 1 : m_end;
        return true;
    }

private:
    const char *m_p;
    const char *m_end;
};

} // namespace

// --- Block -------------------------------------------------------------------

Block::Block(uint32_t start)
{
    setStart(start);
}

void Block::append(const uint8_t *bytes, size_t count)
{
    m_data.insert(m_data.end(), bytes, bytes + count);
}

void Block::appendOne(uint8_t byte)
{
    m_data.push_back(byte);
}

// The start is kept as two halves so that handleData can compare the upper one with the cursor's:
// 0x08001234 becomes 0x0800 and 0x1234.
void Block::setStart(uint32_t start)
{
    m_base_address = uint16_t(start & 0xFFFF);
    m_extended_address = uint16_t(start >> 16);
}

// Keeps the bytes from offset from up to, but not including, offset to; needs from <= to <=
// length. The tail is erased first, since erasing the front would shift the offset to. The start
// address stays, so a caller that cuts the front must also call setStart.
void Block::keep(uint32_t from, uint32_t to)
{
    m_data.erase(m_data.begin() + to, m_data.end());
    m_data.erase(m_data.begin(), m_data.begin() + from);
}

// --- IntelHex ----------------------------------------------------------------

// Reading state of one parse: the upper address half of the last extended
// linear address record and the block under construction.
struct IntelHex::Cursor
{
    // Zero until the first extended linear address record, so a file without one lands in the
    // lowest 64 KiB.
    uint16_t upper = 0;
    std::shared_ptr<Block> current;
};

// One record line taken apart. Only the line's own characters are read.
struct IntelHex::Record
{
    enum Status { SKIPPED, NO_COLON, TOO_SHORT, BAD_CHECKSUM, OK };
    Status status = SKIPPED;
    uint8_t count = 0;
    uint16_t address = 0;
    uint8_t type = 0;
    // Large enough for every record, as the count is a single byte.
    uint8_t data[255];
};

void IntelHex::readRecord(const char *line, size_t length, Record &rec)
{
    if (length <= size_t(FirmwareConst::kHexShortestRecord)) {
        rec.status = Record::SKIPPED;
        return;
    }
    if (line[0] != ':') {
        rec.status = Record::NO_COLON;
        return;
    }
    rec.count = hexPair(line + 1);
    // The 11 characters are the colon, count, address, type and check sum; each data byte adds
    // two, so a count of 16 needs 43. The count comes from the line itself, so this test must
    // precede the reading of any data digits.
    if (length < 11 + 2 * size_t(rec.count)) {
        rec.status = Record::TOO_SHORT;
        return;
    }
    // Every hex pair that starts before the last character counts: count,
    // address, type, data and check sum, whether or not a carriage return
    // ends the line.
    uint8_t sum = 0;
    // The end record :00000001FF has 11 characters, or 12 with a carriage return; in both cases
    // the last pair read starts at position 9, the check sum.
    for (size_t pos = 1; pos < length - 1; pos += 2)
        sum = uint8_t(sum + hexPair(line + pos));
    if (sum != 0) {
        rec.status = Record::BAD_CHECKSUM;
        return;
    }
    rec.address = uint16_t(hexPair(line + 3) << 8 | hexPair(line + 5));
    rec.type = hexPair(line + 7);
    for (int i = 0; i < rec.count; ++i)
        rec.data[i] = hexPair(line + 9 + 2 * i);
    rec.status = Record::OK;
}

IntelHex::IntelHex()
    : m_fillChar(FirmwareConst::kHexFillByte), m_lineWidth(FirmwareConst::kHexDefaultLineWidth)
{
}

// A constructor has no result to return, so the outcome of the load is left in m_state.
IntelHex::IntelHex(const QString &fileName) : IntelHex()
{
    m_filename = fileName;
    load(fileName);
}

IntelHex::IntelHex(IntelHex &&) noexcept = default;
IntelHex &IntelHex::operator=(IntelHex &&) noexcept = default;
IntelHex::~IntelHex() = default;

void IntelHex::clear()
{
    m_blocks.clear();
    // The cache shares ownership of its block, so without this reset it would go on answering
    // reads for a block that has left the list.
    m_cachedBlock.reset();
    invalidateIndex();
}

IntelHex::Result IntelHex::load(const QString &fileName)
{
    // The old blocks go before the file is opened, so a file that cannot be opened leaves the
    // object empty.
    clear();
    m_state = UNKNOWN;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state = FILE_NOT_FOUND;
        return m_state;
    }
    const QByteArray text = file.readAll();
    BufferLines lines(text.constData(), size_t(text.size()));
    m_state = parseLines(lines);
    return m_state;
}

IntelHex::Result IntelHex::loads(const QByteArray &text)
{
    m_state = UNKNOWN;
    BufferLines lines(text.constData(), size_t(text.size()));
    return parseLines(lines);
}

IntelHex::Result IntelHex::parse(std::istream &stream)
{
    std::string line;
    // The pointer handed out leads into line, which the next call overwrites; parseLines finishes
    // with one line before it asks for another.
    auto next = [&](const char *&p, size_t &length) {
        if (!std::getline(stream, line))
            return false;
        p = line.data();
        length = line.size();
        return true;
    };
    return parseLines(next);
}

// Reading goes on only while m_state is UNKNOWN: the end record or the first error stops it, so
// text after the end record is ignored. Input that runs out without an end record leaves the state
// UNKNOWN and the block under construction unstored.
template <typename NextLine>
IntelHex::Result IntelHex::parseLines(NextLine nextLine)
{
    Cursor cursor;
    Record rec;
    const char *line = nullptr;
    size_t length = 0;
    while (nextLine(line, length)) {
        readRecord(line, length, rec);
        switch (rec.status) {
        case Record::SKIPPED:
            break;
        case Record::NO_COLON:
        case Record::TOO_SHORT:
        case Record::BAD_CHECKSUM:
            m_state = INCORRECT_FILE;
            break;
        case Record::OK:
            applyRecord(cursor, rec);
            break;
        }
        if (m_state != UNKNOWN)
            break;
    }
    return m_state;
}

IntelHex::Result IntelHex::loadFromVector(const std::vector<uint8_t> &bytes)
{
    clear();
    m_state = UNKNOWN;
    Cursor cursor;
    Record rec;
    const char *text = reinterpret_cast<const char *>(bytes.data());
    int position = 0;   // read position, reset by each call
    const size_t total = bytes.size();
    while (size_t(position) < total) {
        const void *lf = std::memchr(text + position, '\n', total - size_t(position));
        if (!lf)
            break;   // a last line without a line feed is not read
        const size_t length = size_t(static_cast<const char *>(lf) - (text + position));
        const char *line = text + position;
        // position is an int, so a step that would take it past INT32_MAX ends the reading instead
        // of overflowing; the extra 1 is the line feed.
        if (length + 1 > size_t(INT32_MAX - position))
            break;
        position += int(length + 1);
        readRecord(line, length, rec);
        if (rec.status == Record::SKIPPED)
            continue;
        if (rec.status != Record::OK) {
            m_state = INCORRECT_FILE;
            return m_state;
        }
        applyRecord(cursor, rec);
    }
    return m_state;
}

// Touches m_state only when the record settles the outcome; an accepted data or address record
// leaves it alone, which keeps parseLines going.
void IntelHex::applyRecord(Cursor &cursor, const Record &rec)
{
    switch (rec.type) {
    case REC_DATA:
        if (!handleData(cursor, rec.address, rec.data, rec.count))
            m_state = INCORRECT_FILE;
        break;
    case REC_EOF:
        // The last block is still in the cursor at this point, because otherwise only a break in
        // the addresses moves a block to the list.
        storeBlock(cursor);
        m_state = SUCCESS;
        break;
    case REC_EXT_SEGMENT:
    case REC_START_SEGMENT:
        m_state = UNSUPPORTED_FORMAT;
        break;
    // The two bytes become the upper address half of the data records that follow: after 08 00,
    // address 0x1234 means 0x08001234. The block under construction is not closed here; handleData
    // notices the change when the next data arrives.
    case REC_EXT_LINEAR:
        if (rec.count == 2)
            cursor.upper = uint16_t(rec.data[0] << 8 | rec.data[1]);
        else
            m_state = INCORRECT_FILE;
        break;
    // Carries an entry point and no image bytes, so it is accepted without effect.
    case REC_START_LINEAR:
        break;
    default:
        m_state = INCORRECT_FILE;
        break;
    }
}

bool IntelHex::handleData(Cursor &cursor, uint16_t address, const uint8_t *data, int count)
{
    // Computed in 64 bits so that a record running past the top shows as a larger number instead
    // of wrapping: 16 bytes at 0xFFFFFFF8 would reach 0x100000008 and are refused.
    const uint64_t full = uint64_t(cursor.upper) << 16 | address;
    // A record must not run past the top of the address space.
    if (full + uint64_t(count) > kAddressSpace)
        return false;
    Block *cur = cursor.current.get();
    // The record must start exactly where the block ends and have the same upper half. A block
    // filled up to 0xFFFF ends at 0x10000, the first address of the next page, yet the differing
    // upper half still starts a new block there.
    const bool continues = cur && cur->length() > 0 && cur->m_extended_address == cursor.upper
                           && cur->end() == full;
    if (!continues) {
        storeBlock(cursor);
        // storeBlock has taken a filled block away and left the pointer null; a block that was
        // still empty remains and only needs the new start.
        if (!cursor.current)
            cursor.current = std::make_shared<Block>(uint32_t(full));
        else
            cursor.current->setStart(uint32_t(full));
    }
    try {
        cursor.current->append(data, size_t(count));
    } catch (const std::bad_alloc &) {
        // The block cannot grow: this record's data is dropped.
    }
    return true;
}

// Only filled blocks pass. No block in the list may be empty, since maxAddress takes end() - 1 of
// each one.
void IntelHex::storeBlock(Cursor &cursor)
{
    if (cursor.current && cursor.current->length() > 0) {
        m_blocks.push_back(std::move(cursor.current));
        cursor.current.reset();
        invalidateIndex();
    }
}

IntelHex::Result IntelHex::save()
{
    m_state = save(m_filename);
    return m_state;
}

IntelHex::Result IntelHex::save(const QString &fileName)
{
    std::vector<uint8_t> out;
    saveToVector(out);
    QFile file(fileName);
    // A short write counts as a failure, just like a file that does not open.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(out.data()), qint64(out.size())) != qint64(out.size())) {
        m_state = UNKNOWN;   // nothing was saved
    }
    return m_state;
}

// Appends to out without clearing it and writes the blocks in list order, not by address. An
// extended linear address record goes out whenever the upper half differs from the one last
// written, in either direction. The comparison starts at 0, as readers do, so an image within the
// lowest 64 KiB gets no such record.
IntelHex::Result IntelHex::saveToVector(std::vector<uint8_t> &out)
{
    m_state = UNKNOWN;
    uint16_t upper = 0;
    for (const auto &block : m_blocks) {
        const uint64_t start = block->start();
        const uint32_t length = block->length();
        uint32_t offset = 0;
        while (offset < length) {
            const uint64_t address = start + offset;
            const uint16_t high = uint16_t(address >> 16);
            if (high != upper) {
                const uint8_t ext[2] = {uint8_t(high >> 8), uint8_t(high & 0xFF)};
                putRecord(out, REC_EXT_LINEAR, 0, ext, 2);
                upper = high;
            }
            // A record ends at the line width, the block's end or the end of
            // the 64 KiB page, so that every record reads back where it was.
            const uint32_t toPageEnd = uint32_t(0x10000 - (address & 0xFFFF));
            // With a width of 16, data starting at 0xFFFA is cut after 6 bytes; the rest continues
            // at offset 0 of the next page, behind a new extended linear address record.
            const uint32_t count = std::min({uint32_t(m_lineWidth), length - offset, toPageEnd});
            putRecord(out, REC_DATA, uint16_t(address & 0xFFFF), block->data() + offset, int(count));
            offset += count;
        }
        m_state = SUCCESS;
    }
    putRecord(out, REC_EOF, 0, nullptr, 0);
    return m_state;
}

// A width of 0 would keep the loop in saveToVector from advancing, and a record's count must fit
// one byte: 0 becomes 1 and 300 becomes 250.
void IntelHex::setLineWidth(int width)
{
    m_lineWidth = std::clamp(width, FirmwareConst::kHexMinLineWidth, FirmwareConst::kHexMaxLineWidth);
}

// --- Lookup ------------------------------------------------------------------

void IntelHex::rebuildIndex() const
{
    // The block list keeps its own order, and pos leads from an index entry back to it. The const
    // lookups come through here and write to the object, so threads sharing one object need a lock
    // even for reading.
    m_index.clear();
    m_index.reserve(m_blocks.size());
    for (size_t i = 0; i < m_blocks.size(); ++i)
        m_index.push_back({m_blocks[i]->start(), m_blocks[i]->end(), i});
    std::sort(m_index.begin(), m_index.end(),
              [](const IndexEntry &a, const IndexEntry &b) { return a.start < b.start; });
    m_overlap = false;
    // Comparing neighbours is enough once the entries are sorted by start: with 0 to 99, 10 to 19
    // and 50 to 59, the second entry already reveals the overlap, although the third begins after
    // the second ends.
    for (size_t i = 1; i < m_index.size(); ++i)
        if (m_index[i].start < m_index[i - 1].end)
            m_overlap = true;
    m_indexDirty = false;
}

// Gives the position in m_blocks, or -1. When blocks overlap, the first holder in list order wins;
// the index is sorted by address and cannot tell which that is, so the list is scanned instead.
long IntelHex::findHolder(uint64_t address) const
{
    if (m_indexDirty)
        rebuildIndex();
    if (m_overlap) {
        for (size_t i = 0; i < m_blocks.size(); ++i)
            if (m_blocks[i]->holds(address))
                return long(i);
        return -1;
    }
    // upper_bound finds the first block that starts after the address, so only the one before it
    // can hold the address. With blocks 0x100 to 0x1FF and 0x300 to 0x3FF, address 0x250 leads to
    // the first, whose end 0x200 is not above it: -1.
    auto it = std::upper_bound(m_index.begin(), m_index.end(), address,
                               [](uint64_t a, const IndexEntry &e) { return a < e.start; });
    if (it == m_index.begin())
        return -1;
    --it;
    return address < it->end ? long(it->pos) : -1;
}

// Like findHolder, but also accepts a block that ends right at the address, which operator[] can
// then grow by one byte. Growth stays in the 64 KiB page where the block starts: a block from
// 0xFFF0 to 0xFFFF is not extended to 0x10000.
long IntelHex::findWritable(uint64_t address) const
{
    auto endsHere = [address](const Block &b) {
        return b.end() == address && (address >> 16) == (b.start() >> 16);
    };
    if (m_indexDirty)
        rebuildIndex();
    if (m_overlap) {
        for (size_t i = 0; i < m_blocks.size(); ++i)
            if (m_blocks[i]->holds(address) || endsHere(*m_blocks[i]))
                return long(i);
        return -1;
    }
    // Without overlaps at most one block holds the address and at most one
    // ends just before it; the earlier one in creation order wins.
    long best = -1;
    auto it = std::upper_bound(m_index.begin(), m_index.end(), address,
                               [](uint64_t a, const IndexEntry &e) { return a < e.start; });
    if (it != m_index.begin()) {
        const IndexEntry &e = *(it - 1);
        if (address < e.end || endsHere(*m_blocks[e.pos]))
            best = long(e.pos);
        // The block before the holder may end exactly at the address only
        // when the holder starts there.
        if (address < e.end && e.start == address && it - 1 != m_index.begin()) {
            const IndexEntry &prev = *(it - 2);
            if (endsHere(*m_blocks[prev.pos]) && long(prev.pos) < best)
                best = long(prev.pos);
        }
    }
    return best;
}

IntelHex::Value IntelHex::get(Address address) const
{
    Value value;
    isSet(address, value);
    return value;
}

// Sets value in both cases: to the stored byte, or to the fill byte when no block holds the
// address. Unlike operator[], it creates nothing. The block found is cached, so further reads
// inside it skip the search.
bool IntelHex::isSet(Address address, Value &value) const
{
    if (m_cachedBlock && m_cachedBlock->holds(address)) {
        value = m_cachedBlock->valueAt(address);
        return true;
    }
    const long pos = findHolder(address);
    if (pos < 0) {
        value = m_fillChar;
        return false;
    }
    m_cachedBlock = m_blocks[size_t(pos)];
    value = m_cachedBlock->valueAt(address);
    return true;
}

// Creates the byte when the address is unset, with the fill byte as its first value, so even a
// read through it extends the image; get and isSet do not. The reference leads into the block's
// data and may dangle once that block grows or is cut.
IntelHex::Value &IntelHex::operator[](Address address)
{
    const auto samePage = [address](const Block &b) { return (address >> 16) == (b.start() >> 16); };
    if (m_cachedBlock) {
        if (m_cachedBlock->holds(address))
            return m_cachedBlock->at(address);
        // Sequential writing takes this path: each byte extends the cached block without a search,
        // and the stale index is not rebuilt until a search needs it.
        if (m_cachedBlock->end() == address && samePage(*m_cachedBlock)) {
            m_cachedBlock->appendOne(m_fillChar);
            invalidateIndex();
            return m_cachedBlock->at(address);
        }
    }
    const long pos = findWritable(address);
    if (pos >= 0) {
        m_cachedBlock = m_blocks[size_t(pos)];
        if (!m_cachedBlock->holds(address)) {
            m_cachedBlock->appendOne(m_fillChar);
            invalidateIndex();
        }
        return m_cachedBlock->at(address);
    }
    auto block = std::make_shared<Block>(address);
    block->appendOne(m_fillChar);
    m_blocks.push_back(block);
    m_cachedBlock = block;
    invalidateIndex();
    return block->at(address);
}

// The argument's type picks the operator: an Address moves the write position, a Value is stored
// there and moves it on by one. Address 0x100 followed by two values fills 0x100 and 0x101.
IntelHex &IntelHex::operator<<(Value value)
{
    (*this)[m_writeAddress] = value;
    ++m_writeAddress;
    return *this;
}

IntelHex &IntelHex::operator<<(Address address)
{
    m_writeAddress = address;
    return *this;
}

// The read position is independent of the write position. An unset address yields the fill byte
// and still advances.
IntelHex &IntelHex::operator>>(Value &value)
{
    value = get(m_readAddress);
    ++m_readAddress;
    return *this;
}

IntelHex &IntelHex::operator>>(Address address)
{
    m_readAddress = address;
    return *this;
}

void IntelHex::erase(Address address, Address count)
{
    if (count == 0)
        return;
    const uint64_t first = address;
    // The sum is taken in 64 bits and capped: erasing 0x20 bytes from 0xFFFFFFF0 ends at
    // 0x100000000, where 32 bits would wrap to 0x10.
    const uint64_t last = std::min(uint64_t(address) + count, kAddressSpace);   // one past
    std::vector<std::shared_ptr<Block>> kept;
    kept.reserve(m_blocks.size() + 1);
    for (auto &block : m_blocks) {
        const uint64_t s = block->start();
        const uint64_t e = block->end();
        if (e <= first || s >= last) {
            kept.push_back(block);
        } else if (s >= first && e <= last) {
            // The cache may still own this block, so the mark tells the check after the loop to
            // drop it. A block that is merely cut may stay cached, as the same object remains in
            // the list.
            block->m_valid = false;   // wholly inside: removed
        } else if (s >= first) {
            // Begins inside, ends after: keeps its bytes from the range's end.
            block->keep(uint32_t(last - s), uint32_t(e - s));
            block->setStart(uint32_t(last));
            kept.push_back(block);
        } else if (e <= last) {
            // Begins before, ends inside: keeps its bytes before the range.
            block->keep(0, uint32_t(first - s));
            kept.push_back(block);
        } else {
            // Holds the whole range: split in two.
            auto tail = std::make_shared<Block>(uint32_t(last));
            // Copied before keep cuts these bytes off the block. Erasing 0x110 to 0x11F from a
            // block of 0x100 to 0x13F gives the tail 0x20 bytes from offset 0x20, and the block
            // keeps its first 0x10.
            tail->append(block->data() + (last - s), size_t(e - last));
            block->keep(0, uint32_t(first - s));
            kept.push_back(block);
            kept.push_back(std::move(tail));
        }
    }
    if (m_cachedBlock && !m_cachedBlock->m_valid)
        m_cachedBlock.reset();
    m_blocks = std::move(kept);
    invalidateIndex();
}

// Without blocks this gives 0xFFFFFFFF and maxAddress gives 0, an inverted pair that size turns
// into 0.
IntelHex::Address IntelHex::minAddress() const
{
    Address lowest = 0xFFFFFFFF;
    for (const auto &block : m_blocks)
        lowest = std::min(lowest, block->start());
    return lowest;
}

IntelHex::Address IntelHex::maxAddress() const
{
    Address highest = 0;
    // end() is one past the last byte; for a block that reaches the top it is 0x100000000, and one
    // less is 0xFFFFFFFF again.
    for (const auto &block : m_blocks)
        highest = std::max(highest, Address(block->end() - 1));
    return highest;
}

IntelHex::Address IntelHex::size() const
{
    const Address lowest = minAddress();
    const Address highest = maxAddress();
    return lowest < highest ? highest - lowest : 0;
}

// Gives disjoint ranges in ascending order, each with its end one past the last byte. Blocks that
// merely touch are joined too: 0x100 to 0x1FF and 0x200 to 0x2FF give the single pair 0x100,
// 0x300.
std::vector<std::pair<uint64_t, uint64_t>> IntelHex::setRanges() const
{
    if (m_indexDirty)
        rebuildIndex();
    std::vector<std::pair<uint64_t, uint64_t>> ranges;
    for (const IndexEntry &e : m_index) {
        // The larger end is kept because an overlapping block may lie wholly inside the range
        // before it.
        if (!ranges.empty() && e.start <= ranges.back().second)
            ranges.back().second = std::max(ranges.back().second, e.end);
        else
            ranges.emplace_back(e.start, e.end);
    }
    return ranges;
}

} // namespace IntelHexNS
