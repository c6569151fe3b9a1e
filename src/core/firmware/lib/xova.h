#pragma once

// A firmware container (.xova): a title line, a 24-byte boot header and the
// firmware image as address blocks, each line Base64-encoded and the block
// bytes scrambled. XOVA reads container files, builds containers from Intel
// HEX images carrying an embedded firmware header, writes container, HEX and
// raw binary files and offers the header, blocks and stored lines.
//
// Readers check everything the file carries before they return: the boot
// header's sum, every block line, the sum of all stored bytes and the sum of
// all data bytes; addresses are checked against the image's limits. Every
// failure throws an xova_exception (xova_exception.h); no partly read
// container is ever returned.

#include "block.h"
#include "intelhex.h"
#include "structs.h"
#include "xova_exception.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVersionNumber>
#include <cstdint>
#include <memory>

// Options of the container writer.
struct XOVAOptions
{
    explicit XOVAOptions(const QString &filename);
    XOVAOptions(const QString &filename, const QString &checksum, bool xorEncryption, bool gostEncryption);

    QString filename;             // output file path
    QString checksum;             // when not empty: hexadecimal value written as CRCAll
    bool overrideCRC = false;     // multi-image writer: keep each image's own CRCAll
    bool xorEncryption = true;    // scramble the block lines
    bool gostEncryption = false;  // carried, without effect
    bool generateBin = false;     // also write <filename>.bin and <filename>.encr.bin
    int binSize;                  // minimum size of the .bin file
    uint8_t fillChar;             // padding byte of the .bin file
    int XovaAddr = 0;             // carried, without effect on writing
};

// Options of an encryption step that the library carries but does not perform.
struct GostEncryptionOptions
{
    bool enable = false;
    uint32_t IV[8] = {};
    uint32_t IVAddr = 0;
    uint32_t encryptStart = 0;
    uint32_t encryptEnd = 0;
    uint32_t encryptCRC32Addr = 0;
};

class XOVA
{
public:
    // The container's header fields.
    struct Header
    {
        QString desc;
        FormatOptions_t options{};
        uint16_t type = 0;
        uint16_t hwver = 0;
        uint16_t fwver = 0;
        uint16_t buildNumber = 0;
        QDateTime date;
        uint32_t size = 0;
        uint16_t crc = 0;
    };

    XOVA();

    // --- Readers (throw xova_exception and its subclasses) -----------------

    // The text of a firmware file, read only when the path names a regular
    // file of at most FirmwareConst::kMaxFileBytes (checked before it is
    // opened: a pipe or a device could block the open or the read for good);
    // otherwise xova_exception saying why ("Cannot open file" for a path that
    // cannot be opened: a missing file, a folder).
    static QByteArray readFile(const QString &fileName);
    // The same checks alone, for readers that open the file themselves; a
    // missing file and a folder pass (opening them fails at once).
    static void checkFile(const QString &fileName);

    // By suffix: "xova" → fromXOVA, "hex" → fromHex with the given block size.
    static std::shared_ptr<XOVA> load(const QString &fileName, int blockSize);
    // Reads a container file. decryptRaw false keeps the stored lines
    // scrambled in rawBlocks(), true keeps them descrambled.
    static std::shared_ptr<XOVA> fromXOVA(const QString &fileName, bool decryptRaw);
    // The same over the text of a container file already in memory.
    static std::shared_ptr<XOVA> fromXOVAText(const QByteArray &content, bool decryptRaw);
    // Builds a container from an Intel HEX file. XovaAddr 0: the embedded
    // header is searched; else it is the address of its fourth magic byte.
    // blockSize 0 (or less): blocks of any length.
    static std::shared_ptr<XOVA> fromHex(const QString &fileName, uint32_t XovaAddr, int blockSize,
                                         uint8_t fillByte, const GostEncryptionOptions &gost);
    // The same over an image already read; fileName only names it in texts.
    static std::shared_ptr<XOVA> fromHexImage(IntelHexNS::IntelHex &image, const QString &fileName,
                                              uint32_t XovaAddr, int blockSize, uint8_t fillByte,
                                              const GostEncryptionOptions &gost);

    // --- Writers (report nothing; a file that cannot be created is not written)

    void writeXOVA(const XOVAOptions &options) const;
    // The text of the container file writeXOVA writes; binary, when given,
    // receives the boot header followed by all stored block bytes, padded
    // to the options' binSize.
    QByteArray containerText(const XOVAOptions &options, QByteArray *binary = nullptr) const;
    void writeHex(const QString &fileName) const;
    void toHex(IntelHexNS::IntelHex &image) const;
    void writeRawBin(const QString &fileName) const;
    void encrypt(const XOVAOptions &options);
    static void encrypt(IntelHexNS::IntelHex &image, const GostEncryptionOptions &options);

    // --- Contents ------------------------------------------------------------

    uint8_t type() const;              // low byte of the header's type
    QVersionNumber hwVer() const;      // major.minor of hwver
    QVersionNumber fwVer() const;      // major.minor of fwver
    QDate date() const;
    QTime time() const;
    QByteArray rawHeader() const;      // boot header line as read; empty for HEX imports
    QByteArray getRawHeader() const;
    Lomvi32BootSectionHeader_t bootHeader() const;   // all zero without a raw header
    QList<QByteArray> rawBlocks() const;
    QList<std::shared_ptr<Block>> blocks() const;
    Header header() const;
    QByteArray getRawData() const;     // the flat image, gaps filled
    uint32_t minAddress() const { return m_minAddress; }
    uint32_t maxAddress() const { return m_maxAddress; }

    QString description() const;
    QString genFilename() const;
    QString genSimpleFilename() const;
    // Length of the image in a compact segment form.
    uint32_t compressedXovaLength() const;

    // --- Building blocks of the readers and writers --------------------------

    // Address of the fourth magic byte of the first "XOVA" at or above the
    // image's lowest address; maxAddress() of the image when there is none.
    static uint32_t findHeader(const IntelHexNS::IntelHex &image);
    // The embedded header whose fourth magic byte is at position.
    static Header readHeader(const IntelHexNS::IntelHex &image, uint32_t position);
    // Checks the sum of a decoded boot header line and takes its first 24 bytes.
    static Lomvi32BootSectionHeader_t makeBootHeader(const QByteArray &line);
    // 16-bit sum of the bytes.
    static uint16_t cs(const QByteArray &bytes);
    // Descrambles (or scrambles) bytes from table index i; i runs on.
    static QByteArray decrypt(const QByteArray &bytes, int &index);
    static std::shared_ptr<Block> blockFactory(FormatOptions_t options);

private:
    void buildFlatImage();

    Header m_header;
    QList<std::shared_ptr<Block>> m_blocks;
    QList<QByteArray> m_rawBlocks;
    QByteArray m_rawHeader;
    QByteArray m_rawData;
    uint32_t m_minAddress = 0xFFFFFFFF;
    uint32_t m_maxAddress = 0;
};

// CRC-32 of the image's words from `from` (rounded down to a word) up to the
// last word starting at or below `to`, unset bytes reading 0xFF; the same
// computation as the panel's CRC unit. Sets the image's fill byte to 0xFF.
uint32_t crc32(IntelHexNS::IntelHex &image, uint32_t from, uint32_t to);
// The CRC word step applied to count consecutive words.
uint32_t getCRC32sw_block(uint32_t accumulator, const uint32_t *words, uint16_t count);
