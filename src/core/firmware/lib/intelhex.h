#pragma once

// A sparse byte image of the 32-bit address space, read from and written to
// Intel HEX text (data, end-of-file, extended linear address and start linear
// address records). Bytes live in blocks, each a run of consecutive
// addresses, kept in creation order; a lookup takes the first block in that
// order holding the address. Reading never throws: state() tells the outcome.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <utility>
#include <vector>

namespace IntelHexNS {

// A run of consecutive image bytes.
class Block
{
public:
    explicit Block(uint32_t start);

    uint32_t start() const { return uint32_t(m_extended_address) << 16 | m_base_address; }
    // One past the last address; may be 2^32.
    uint64_t end() const { return uint64_t(start()) + m_data.size(); }
    uint32_t length() const { return uint32_t(m_data.size()); }
    bool holds(uint64_t address) const { return address >= start() && address < end(); }

    const uint8_t *data() const { return m_data.data(); }
    uint8_t &at(uint32_t address) { return m_data[address - start()]; }
    uint8_t valueAt(uint32_t address) const { return m_data[address - start()]; }

    void append(const uint8_t *bytes, size_t count);
    void appendOne(uint8_t byte);
    void setStart(uint32_t start);
    // Keeps the bytes [from, to) of the block (offsets within it).
    void keep(uint32_t from, uint32_t to);

private:
    friend class IntelHex;
    std::vector<uint8_t> m_data;       // size = m_length, capacity = m_allocated_length
    uint16_t m_base_address = 0;       // low 16 bits of the start
    uint16_t m_extended_address = 0;   // high 16 bits of the start
    bool m_valid = true;               // cleared while erase marks blocks for removal
};

class IntelHex
{
public:
    using Address = uint32_t;
    using Value = uint8_t;

    enum Result : int {
        UNKNOWN = 0,             // input ended without end-of-file record; nothing saved
        SUCCESS = 1,             // end-of-file record read; at least one block saved
        FILE_NOT_FOUND = 2,      // the file cannot be opened for reading
        INCORRECT_FILE = 3,      // a malformed record; also the state of a new image
        UNSUPPORTED_FORMAT = 4,  // an extended or start segment address record
    };

    IntelHex();
    // Loads the file at once; state() gives the outcome.
    explicit IntelHex(const QString &fileName);
    IntelHex(const IntelHex &) = delete;
    IntelHex &operator=(const IntelHex &) = delete;
    IntelHex(IntelHex &&) noexcept;
    IntelHex &operator=(IntelHex &&) noexcept;
    ~IntelHex();

    // Empties the image and reads the file.
    Result load(const QString &fileName);
    // Reads records from text; blocks already present stay.
    Result loads(const QByteArray &text);
    // Empties the image and reads records with the stricter line rules of a
    // byte vector: lines end at line feeds; a last line without one is not
    // read; reading goes on after the end-of-file record.
    Result loadFromVector(const std::vector<uint8_t> &bytes);
    // Reads records until the stream ends or a record decides the state.
    Result parse(std::istream &stream);

    Result save();
    Result save(const QString &fileName);
    // Appends the Intel HEX text of the image.
    Result saveToVector(std::vector<uint8_t> &out);

    Value get(Address address) const;
    bool isSet(Address address, Value &value) const;
    // The byte at the address, created with the fill byte when no block holds it.
    Value &operator[](Address address);

    IntelHex &operator<<(Value value);      // writes at the write position, advances it
    IntelHex &operator<<(Address address);  // sets the write position
    IntelHex &operator>>(Value &value);     // reads at the read position, advances it
    IntelHex &operator>>(Address address);  // sets the read position

    // Removes the bytes address .. address + count - 1.
    void erase(Address address, Address count);

    Address minAddress() const;   // 0xFFFFFFFF without blocks
    Address maxAddress() const;   // 0 without blocks
    Address size() const;         // maxAddress - minAddress, 0 when not above

    void fill(Value value) { m_fillChar = value; }
    Value fillValue() const { return m_fillChar; }
    // Data bytes per record when saving, limited to 1 .. 250.
    void setLineWidth(int width);
    int lineWidth() const { return m_lineWidth; }
    Result state() const { return m_state; }

    // The blocks in creation order.
    const std::vector<std::shared_ptr<Block>> &blocks() const { return m_blocks; }
    // The addresses some block holds, as sorted, disjoint, non-adjacent
    // ranges [first, second).
    std::vector<std::pair<uint64_t, uint64_t>> setRanges() const;

private:
    struct Cursor;
    struct Record;
    struct IndexEntry
    {
        uint64_t start;
        uint64_t end;
        size_t pos;   // position in m_blocks
    };

    void clear();
    template <typename NextLine>
    Result parseLines(NextLine nextLine);
    static void readRecord(const char *line, size_t length, Record &rec);
    // Applies one well-formed record; the state changes when it decides it.
    void applyRecord(Cursor &cursor, const Record &rec);
    bool handleData(Cursor &cursor, uint16_t address, const uint8_t *data, int count);
    void storeBlock(Cursor &cursor);

    void invalidateIndex() { m_indexDirty = true; }
    void rebuildIndex() const;
    // Position in m_blocks of the first block that holds the address; -1
    // when none does.
    long findHolder(uint64_t address) const;
    // Position in m_blocks of the first block that holds the address or ends
    // just before it within the same 64 KiB page; -1 when none.
    long findWritable(uint64_t address) const;

    std::vector<std::shared_ptr<Block>> m_blocks;
    mutable std::shared_ptr<Block> m_cachedBlock;
    Result m_state = INCORRECT_FILE;
    QString m_filename;
    Address m_readAddress = 0;
    Address m_writeAddress = 0;
    Value m_fillChar;
    int m_lineWidth;

    // Lookup index over m_blocks, sorted by start; rebuilt after changes.
    mutable std::vector<IndexEntry> m_index;
    mutable bool m_indexDirty = true;
    mutable bool m_overlap = false;
};

} // namespace IntelHexNS
