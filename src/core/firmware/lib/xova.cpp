/*
 * Converts firmware between Intel HEX images and a line-based text container, and computes
 * checksums and names for it. Both readers fill one object: the header, the address-ordered or
 * file-ordered blocks, their raw encodings and a flat image running from the lowest to the highest
 * address. A container is taken apart line by line, with one key position running through all
 * block lines; a HEX image is searched for its embedded header and then cut into blocks. The
 * writers work from the blocks and the flat image, so these two must describe the same bytes.
 * Input that cannot be used ends in an exception rather than a partly filled object.
 */
#include "xova.h"

#include "block_v1.h"
#include "block_v2.h"
#include "crc.h"
#include "firmwareconstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstring>

namespace FC = FirmwareConst;

namespace {

// One past the last 32-bit address, held in 64 bits because block ends may equal it.
constexpr uint64_t kAddressSpace = uint64_t(1) << 32;

// Splits text into lines as a file reads them line by line: each line keeps
// its line feed; a last line without one is returned too.
class TextLines
{
public:
    // Only a reference to the text is kept, so the byte array must outlive this object and stay
    // unchanged meanwhile.
    explicit TextLines(const QByteArray &text) : m_text(text) {}
    bool next(QByteArray &line)
    {
        if (m_pos >= m_text.size())
            return false;
        // The line feed belongs to the line: "a\nb" comes out as "a\n" and then "b". When the text
        // is used up, next() returns false and leaves the caller's line as it was.
        const int lf = m_text.indexOf('\n', m_pos);
        const int stop = lf < 0 ? m_text.size() : lf + 1;
        line = m_text.mid(m_pos, stop - m_pos);
        m_pos = stop;
        return true;
    }

private:
    const QByteArray &m_text;
    int m_pos = 0;
};

// Text of a fixed-width character field up to its NUL, never past the field.
QByteArray fieldText(const char *field, int width)
{
    const void *nul = std::memchr(field, '\0', size_t(width));
    return QByteArray(field, nul ? int(static_cast<const char *>(nul) - field) : width);
}

// Pads to at least two digits but does not cut: 3 gives "03", 15 gives "15" and 200 gives "200".
QString twoDigits(unsigned value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString buildSuffix(const XOVA::Header &h)
{
    return h.options.hasBuildNumber() ? QStringLiteral(" (%1)").arg(h.buildNumber) : QString();
}

[[noreturn]] void throwCrcError(const QString &title)
{
    throw bad_format_exception(QString::fromLatin1(FC::Text::crcCheck).arg(title));
}

// The result is true only when the file opened and took the full byte count; a short write counts
// as failure.
bool writeFile(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(bytes) == bytes.size();
}

} // namespace

// --- Options -------------------------------------------------------------------

XOVAOptions::XOVAOptions(const QString &filename)
    : filename(filename), binSize(FC::kDefaultBinSize), fillChar(FC::kDefaultBinFill)
{
}

XOVAOptions::XOVAOptions(const QString &filename, const QString &checksum, bool xorEncryption,
                         bool gostEncryption)
    : filename(filename), checksum(checksum), xorEncryption(xorEncryption),
      gostEncryption(gostEncryption), binSize(FC::kDefaultBinSize), fillChar(FC::kDefaultBinFill)
{
}

// --- Building blocks -----------------------------------------------------------

XOVA::XOVA() = default;

// Adds the bytes as unsigned values modulo 65536, so FF 02 gives 0x0101. Without the cast to
// uint8_t a platform with signed char would add bytes from 0x80 up as negative numbers. The order
// of the bytes does not affect the result, and empty input gives 0.
uint16_t XOVA::cs(const QByteArray &bytes)
{
    uint16_t sum = 0;
    for (char c : bytes)
        sum = uint16_t(sum + uint8_t(c));
    return sum;
}

// XORs each byte with the next key byte and leaves the key position in index for the following
// call. XOR is its own inverse, so containerText() uses the same method to encode. Blocks must
// pass through in file order, starting from index 0, or every later byte meets the wrong key byte.
QByteArray XOVA::decrypt(const QByteArray &bytes, int &index)
{
    QByteArray out(bytes);
    char *p = out.data();
    for (int i = 0, n = out.size(); i < n; ++i) {
        // An index outside the key restarts at its first byte, so the table access below stays in
        // range whatever the caller passes in.
        if (index < 0 || index >= FC::kEncrKeySize)
            index = 0;
        p[i] = char(uint8_t(p[i]) ^ FC::encrKey[index]);
        index = index + 1 > FC::kEncrKeySize - 1 ? 0 : index + 1;
    }
    return out;
}

// The class must follow the header's address flag, because fromXOVAText() picks the class for
// decoding from that same flag.
std::shared_ptr<Block> XOVA::blockFactory(FormatOptions_t options)
{
    if (options.use32bitAddress())
        return std::make_shared<BlockV2>();
    return std::make_shared<BlockV1>();
}

Lomvi32BootSectionHeader_t XOVA::makeBootHeader(const QByteArray &line)
{
    // The length test comes first: the indexing from the end and the memcpy below both rely on the
    // bytes being there.
    if (line.size() < FC::kBootHeaderSize)
        throw bad_format_exception(FC::Text::headerCrc);
    const auto *p = reinterpret_cast<const uint8_t *>(line.constData());
    const int n = line.size();
    // The last two bytes hold the sum, low byte first: 34 12 reads as 0x1234. It covers all bytes
    // before them, however long the line is.
    const uint16_t stored = uint16_t(p[n - 2] | p[n - 1] << 8);
    if (cs(line.left(n - 2)) != stored)
        throw bad_format_exception(FC::Text::headerCrc);
    Lomvi32BootSectionHeader_t header;
    std::memcpy(&header, p, sizeof header);
    // A longer line must still carry a valid header of its own.
    if (cs(line.left(FC::kBootHeaderSummedBytes)) != header.headerCheckSum)
        throw bad_format_exception(FC::Text::headerCrc);
    return header;
}

// Returns the address of the last byte of the magic, not of its first; readHeader() counts back
// from there. When nothing matches, the result is the highest address, which fromHexImage()
// rejects because it accepts only positions below it.
uint32_t XOVA::findHeader(const IntelHexNS::IntelHex &image)
{
    const uint32_t lowest = image.minAddress();
    const uint32_t highest = image.maxAddress();
    // The count lives outside the loops, so a magic that spans two neighbouring stretches, set or
    // unset, is still recognised.
    int matched = 0;
    // Feeds one byte; true when it completes the magic.
    auto feed = [&matched](uint8_t v) {
        if (v == uint8_t(FC::kMagic[matched])) {
            if (++matched == FC::kMagicLength)
                return true;
        } else {
            // The byte that breaks a match may begin a new one. With a magic of "ABCD", the input
            // "ABABCD" falls back to 1 at the second A and then completes; a reset to 0 would miss
            // it.
            matched = v == uint8_t(FC::kMagic[0]) ? 1 : 0;
        }
        return false;
    };
    // A run of unset addresses reads as the fill byte: after a few equal
    // bytes the match state no longer changes, so the rest is skipped.
    auto feedGap = [&](uint64_t from, uint64_t to, uint32_t &found) {
        const uint64_t n = std::min<uint64_t>(to - from, FC::kMagicLength);
        for (uint64_t i = 0; i < n; ++i)
            if (feed(image.fillValue())) {
                found = uint32_t(from + i);
                return true;
            }
        return false;
    };
    uint64_t a = lowest;
    uint32_t found = 0;
    for (const auto &range : image.setRanges()) {
        if (a >= highest)
            break;
        if (range.first > a) {
            if (feedGap(a, std::min<uint64_t>(range.first, highest), found))
                return found;
            a = range.first;
        }
        // The search stops before the highest address, so the byte there is never fed and the
        // value returned for "not found" cannot also be a hit.
        const uint64_t stop = std::min<uint64_t>(range.second, highest);
        for (; a < stop; ++a)
            if (feed(image.get(uint32_t(a))))
                return uint32_t(a);
        // Moves past the whole range even when the scan was cut short at the highest address,
        // which lets the loop test and the final gap test end the search.
        a = std::max<uint64_t>(a, range.second);
    }
    if (a < highest && feedGap(a, highest, found))
        return found;
    return highest;
}

// Copies the embedded header out of the image byte by byte, since it may cross block borders.
// Bytes that no block holds come from the image's current fill value, so a later change of that
// value would change what is read here.
XOVA::Header XOVA::readHeader(const IntelHexNS::IntelHex &image, uint32_t position)
{
    hexHeader_t raw;
    auto *bytes = reinterpret_cast<uint8_t *>(&raw);
    // The position names the last byte of the magic as found by findHeader(), and the record is
    // taken to begin three bytes earlier: position 0x1003 gives start 0x1000. A caller passing an
    // explicit address to fromHex() has to follow the same convention.
    const uint32_t start = position - 3;
    for (uint32_t i = 0; i < sizeof raw; ++i)
        bytes[i] = image.get(start + i);

    Header h;
    h.desc = QString::fromLocal8Bit(fieldText(raw.desc, sizeof raw.desc));
    // The description field can contain the magic itself, which must not show up in titles and
    // file names.
    h.desc.remove(QLatin1String(FC::kMagic));
    h.type = raw.type;
    h.hwver = raw.hwVer;
    h.fwver = raw.swVer;
    h.options = raw.options;
    // Without the flag the field's content has no meaning, so it is forced to 0 here.
    h.buildNumber = raw.options.hasBuildNumber() ? raw.buildNumber : 0;
    h.size = image.size();
    h.crc = 0;

    QString dateText = QString::fromLatin1(fieldText(raw.date, sizeof raw.date));
    // A one-digit day may be padded with a blank: "Jan  5 2024" becomes "Jan 5 2024" before
    // parsing.
    dateText.replace(QLatin1String("  "), QLatin1String(" "));
    const QString timeText = QString::fromLatin1(fieldText(raw.time, sizeof raw.time));
    // The locale is fixed, so month names parse the same way whatever language the system runs in.
    const QDate date = QLocale(QLatin1String(FC::kHeaderDateLocale))
                           .toDate(dateText, QLatin1String(FC::kHeaderDateFormat));
    const QTime time = QTime::fromString(timeText, QLatin1String(FC::kHeaderTimeFormat));
    h.date = QDateTime(date, time);
    if (!date.isValid() || !time.isValid() || !h.date.isValid())
        throw bad_format_exception(QString::fromLatin1(FC::Text::headerInvalid).arg(dateText));
    return h;
}

// --- Readers -------------------------------------------------------------------

std::shared_ptr<XOVA> XOVA::load(const QString &fileName, int blockSize)
{
    if (!QFile::exists(fileName))
        throw not_exists_exception(FC::Text::notExists);
    const QString suffix = QFileInfo(fileName).suffix();
    // Only the part after the last dot decides, in either letter case. Containers keep their raw
    // blocks as stored; HEX files are searched for the header, since address 0 asks for that.
    if (suffix.compare(QLatin1String("xova"), Qt::CaseInsensitive) == 0)
        return fromXOVA(fileName, false);
    if (suffix.compare(QLatin1String("hex"), Qt::CaseInsensitive) == 0)
        return fromHex(fileName, 0, blockSize, FC::kHexFillByte, GostEncryptionOptions());
    throw unknown_format_exception(FC::Text::unknownFormat);
}

void XOVA::checkFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    // A missing file is left to the reader's own test, a folder to the
    // opening, which fails at once.
    if (!info.exists() || info.isDir())
        return;
    // What remains here exists but is neither a file nor a folder, for example a pipe, whose
    // reported size would say nothing about how much it delivers.
    if (!info.isFile())
        throw xova_exception(FC::Text::notRegular);
    if (info.size() > FC::kMaxFileBytes)
        throw xova_exception(QString::fromLatin1(FC::Text::fileTooLarge).arg(FC::kMaxFileBytes));
}

QByteArray XOVA::readFile(const QString &fileName)
{
    checkFile(fileName);
    QFile file(fileName);
    // Text mode turns CR LF into LF on reading, so the lines split later end in a plain line feed.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw xova_exception(FC::Text::cannotOpen);
    // Bounded also when the file grows while it is read.
    const QByteArray text = file.read(FC::kMaxFileBytes + 1);
    if (text.size() > FC::kMaxFileBytes)
        throw xova_exception(QString::fromLatin1(FC::Text::fileTooLarge).arg(FC::kMaxFileBytes));
    return text;
}

// With decryptRaw set, rawBlocks() later returns the lines after the key was applied; otherwise it
// returns them as stored. The decoded blocks are the same in both cases.
std::shared_ptr<XOVA> XOVA::fromXOVA(const QString &fileName, bool decryptRaw)
{
    if (!QFile::exists(fileName))
        throw not_exists_exception(FC::Text::notExists);
    return fromXOVAText(readFile(fileName), decryptRaw);
}

// Reads the title line, the boot header line and then one block per line. The order is fixed: the
// header's type and address flag decide how the remaining lines are decoded.
std::shared_ptr<XOVA> XOVA::fromXOVAText(const QByteArray &content, bool decryptRaw)
{
    auto x = std::make_shared<XOVA>();
    TextLines lines(content);
    QByteArray line;

    // Title, as read, up to its first NUL.
    lines.next(line);
    const int nul = line.indexOf('\0');
    const QString title = QString::fromLatin1(nul < 0 ? line : line.left(nul));

    // Boot header.
    QByteArray headerLine;
    lines.next(headerLine);
    // The Base64 decoder skips characters outside its alphabet, so the line feed at the end does
    // no harm. An absent second line decodes to nothing and fails the length test in
    // makeBootHeader().
    x->m_rawHeader = QByteArray::fromBase64(headerLine);
    const Lomvi32BootSectionHeader_t boot = makeBootHeader(x->m_rawHeader);

    Header &h = x->m_header;
    h.date = QDateTime::fromSecsSinceEpoch(qint64(boot.timestamp));
    const QString device = QStringLiteral("Device: ");
    // Cuts the device name out of the title. In "Device: Box, HW: 1.03" the name starts at 8 and
    // ", HW:" stands at 11, so three characters are taken. Using the last "Device: " drops any
    // earlier one when a title has been wrapped in another. Without the marker the name starts at
    // 0, and without ", HW:" it runs to the end.
    const int devicePos = title.lastIndexOf(device);
    const int descStart = devicePos < 0 ? 0 : devicePos + device.size();
    const int hwPos = title.indexOf(QLatin1String(", HW:"), descStart);
    h.desc = title.mid(descStart, hwPos < 0 ? -1 : hwPos - descStart);
    h.options = boot.options;
    h.type = boot.type;
    h.hwver = boot.hwver;
    h.fwver = boot.fwver;
    h.buildNumber = boot.buildNumber;
    h.size = boot.bootSectionSize;
    h.crc = boot.headerCheckSum;

    const bool webData = boot.type == FC::kWebDataType;
    const bool wide = boot.options.use32bitAddress();
    // Shared by all lines of the file; resetting it per line would decode only the first one
    // correctly.
    int keyIndex = 0;
    uint16_t lineSum = 0;
    bool anyBytes = false;
    uint32_t lowest = 0xFFFFFFFF;
    uint32_t highest = 0;
    while (lines.next(line)) {
        const QByteArray stored = webData ? line : QByteArray::fromBase64(line);
        // The sum is taken over the bytes before the key is applied, matching the storedSum that
        // containerText() writes to CRCSumXor.
        lineSum = uint16_t(lineSum + cs(stored));
        if (stored.isEmpty())
            continue;
        if (!decryptRaw)
            x->m_rawBlocks.append(stored);
        const QByteArray plain = decrypt(stored, keyIndex);
        if (decryptRaw)
            x->m_rawBlocks.append(plain);
        if (webData)
            continue;
        std::shared_ptr<Block> block;
        if (wide)
            block = std::make_shared<BlockV2>(plain);
        else
            block = std::make_shared<BlockV1>(plain);
        if (!block->ok())
            throw bad_format_exception(FC::Text::blockBroken);
        // Computed in 64 bits because the end may be 2^32 itself: a block of 16 bytes at
        // 0xFFFFFFF0 is accepted, one of 17 is not. In 32 bits the end would wrap to 0 and pass.
        const uint64_t end = uint64_t(block->address()) + block->length();
        if (end > kAddressSpace)
            throw bad_format_exception(FC::Text::blockBroken);
        // An empty block carries an address but no bytes; letting it count would stretch the flat
        // image to a place that holds nothing. It also keeps end - 1 meaningful.
        if (block->length() > 0) {
            anyBytes = true;
            lowest = std::min(lowest, block->address());
            highest = std::max(highest, uint32_t(end - 1));
        }
        x->m_blocks.append(block);
    }

    // Web data consists of raw lines only, so blocks() and the flat image stay empty for it.
    if (webData) {
        x->m_minAddress = FC::kNoBlocksMinAddress;
        x->m_maxAddress = 0;
        return x;
    }
    // The sum of the stored block bytes, before the image is built. The sum
    // of the data bytes (CRCSum), the stored size and the image sum are
    // carried as they are: other tools write them differently.
    if (lineSum != boot.CRCSumXor)
        throwCrcError(title);
    x->m_minAddress = anyBytes ? lowest : FC::kNoBlocksMinAddress;
    x->m_maxAddress = anyBytes ? highest : 0;
    x->buildFlatImage();
    return x;
}

void XOVA::buildFlatImage()
{
    m_rawData.clear();
    // A lowest address above the highest marks an object without bytes, and its image stays empty.
    if (m_minAddress > m_maxAddress)
        return;
    // Both ends are included: 0x1000 to 0x10FF gives 256. The sum needs 64 bits, as the full
    // address range would give 2^32. The limit is tested before the allocation because two small
    // blocks far apart are enough to ask for a huge image.
    const uint64_t span = uint64_t(m_maxAddress) - m_minAddress + 1;
    if (span > FC::kMaxImageSpan)
        throw bad_format_exception(QString::fromLatin1(FC::Text::tooLarge)
                                       .arg(QString::number(span), QString::number(m_minAddress),
                                            QString::number(m_maxAddress),
                                            QString::number(FC::kMaxImageSpan)));
    // Each block stands at its own address; where blocks overlap, the later
    // one in the file wins, as it would when written in file order.
    m_rawData = QByteArray(int(span), char(FC::kFlatImageGap));
    for (const auto &block : m_blocks)
        if (block->length() > 0)
            std::memcpy(m_rawData.data() + (block->address() - m_minAddress), block->data().constData(),
                        block->length());
}

std::shared_ptr<XOVA> XOVA::fromHex(const QString &fileName, uint32_t XovaAddr, int blockSize,
                                    uint8_t fillByte, const GostEncryptionOptions &gost)
{
    if (!QFile::exists(fileName))
        throw not_exists_exception(FC::Text::notExists);
    // The image class opens the file itself and does not pass through readFile(), so the size and
    // file type are tested here first.
    checkFile(fileName);
    IntelHexNS::IntelHex image;
    image.load(fileName);
    return fromHexImage(image, fileName, XovaAddr, blockSize, fillByte, gost);
}

std::shared_ptr<XOVA> XOVA::fromHexImage(IntelHexNS::IntelHex &image, const QString &fileName,
                                         uint32_t XovaAddr, int blockSize, uint8_t fillByte,
                                         const GostEncryptionOptions &gost)
{
    // The success state implies at least one block, so the lowest and highest addresses below are
    // real ones.
    if (image.state() != IntelHexNS::IntelHex::SUCCESS)
        throw bad_format_exception(FC::Text::hexBroken);

    const uint32_t lowest = image.minAddress();
    const uint32_t highest = image.maxAddress();
    const uint32_t size = image.size();
    if (size < FC::kHexMinSize || highest - lowest < FC::kHexMinSpan)
        throw bad_format_exception(QString::fromLatin1(FC::Text::tooSmall)
                                       .arg(QDir::currentPath() + QLatin1Char('/') + fileName,
                                            QString::number(size), QString::number(lowest),
                                            QString::number(highest)));

    // Zero stands for "search", which means a header cannot be placed explicitly at address 0.
    const uint32_t position = XovaAddr == 0 ? findHeader(image) : XovaAddr;
    if (position < lowest || position >= highest)
        throw bad_format_exception(QString::fromLatin1(FC::Text::headerOutside)
                                       .arg(QString::number(lowest), QString::number(highest),
                                            QString::number(position)));

    auto x = std::make_shared<XOVA>();
    // The header has to be read before the fill value changes below: findHeader() and readHeader()
    // should see the same bytes in unset places.
    x->m_header = readHeader(image, position);

    image.fill(fillByte);
    if (gost.enable)
        encrypt(image, gost);

    x->m_minAddress = lowest;
    x->m_maxAddress = highest;
    if (highest > FC::kStampDataAddress)
        throw availability_of_stamp_data(FC::Text::stampData);

    // The flat image: every address from the lowest to the highest, the fill
    // byte where none is set. Where blocks overlap, the first one read wins,
    // as in every lookup of the image.
    const uint64_t span = uint64_t(highest) - lowest + 1;
    if (span > FC::kMaxImageSpan)
        throw bad_format_exception(QString::fromLatin1(FC::Text::tooLarge)
                                       .arg(QString::number(span), QString::number(lowest),
                                            QString::number(highest),
                                            QString::number(FC::kMaxImageSpan)));
    x->m_rawData = QByteArray(int(span), char(fillByte));
    const auto &imageBlocks = image.blocks();
    // Copies from the last block to the first, so the earliest block is written last and its bytes
    // remain. Going forward would let later blocks win and make the flat image disagree with
    // get().
    for (auto it = imageBlocks.rbegin(); it != imageBlocks.rend(); ++it)
        std::memcpy(x->m_rawData.data() + ((*it)->start() - lowest), (*it)->data(), (*it)->length());

    // Without the 32-bit flag the whole image must lie in one 64 KiB page. An image from
    // 0x0800FF00 to 0x080100FF has the upper halves 0x0800 and 0x0801 and is refused.
    if ((lowest >> 16) != (highest >> 16) && !x->m_header.options.use32bitAddress())
        throw incorrect_fwtype_exception(FC::Text::fwType);

    // Blocks: runs of consecutive set bytes, at most blockSize bytes each.
    const uint64_t limit = blockSize > 0 ? uint64_t(blockSize) : UINT64_MAX;
    const char *flat = x->m_rawData.constData();
    // Stores the finished block and puts a fresh one in the caller's variable. The raw form is
    // taken at this point because it must cover all bytes of the block.
    auto addBlock = [&x](std::shared_ptr<Block> &block) {
        x->m_blocks.append(block);
        x->m_rawBlocks.append(block->raw());
        block = blockFactory(x->m_header.options);
    };
    std::shared_ptr<Block> block = blockFactory(x->m_header.options);
    // The ranges are sorted and never touch, so closing the block at the end of each one keeps a
    // gap from slipping into it, and the blocks come out in ascending address order.
    for (const auto &range : image.setRanges()) {
        for (uint64_t a = range.first; a < range.second; ++a) {
            if (block->length() == 0)
                block->setAddress(uint32_t(a));
            block->append(uint8_t(flat[a - lowest]));
            if (block->length() >= limit)
                addBlock(block);
        }
        if (block->length() > 0)
            addBlock(block);
    }
    return x;
}

// --- Writers -------------------------------------------------------------------

QByteArray XOVA::containerText(const XOVAOptions &options, QByteArray *binary) const
{
    // Covers the flat image including the filler in its gaps, whereas dataSum covers only bytes
    // that belong to blocks.
    const uint16_t imageSum = cs(m_rawData);
    uint16_t dataSum = 0;
    uint16_t storedSum = 0;
    QByteArray lines;
    QByteArray stored;
    int keyIndex = 0;
    for (const auto &block : m_blocks) {
        dataSum = uint16_t(dataSum + cs(block->data()));
        QByteArray raw = block->raw();
        if (options.xorEncryption)
            raw = decrypt(raw, keyIndex);
        storedSum = uint16_t(storedSum + cs(raw));
        lines += raw.toBase64();
        lines += '\n';
        stored += raw;
    }

    Lomvi32BootSectionHeader_t boot;
    // Cleared first so that fields and padding not set below have a fixed value; they may enter
    // the header sum and are written to the file.
    std::memset(&boot, 0, sizeof boot);
    boot.type = m_header.type;
    boot.hwver = m_header.hwver;
    boot.fwver = m_header.fwver;
    boot.options = m_header.options;
    boot.buildNumber = uint8_t(m_header.buildNumber & 0xFF);
    boot.timestamp = uint32_t(m_header.date.toSecsSinceEpoch());
    boot.bootSectionSize = uint32_t(stored.size());
    boot.CRCSum = dataSum;
    boot.CRCSumXor = storedSum;
    if (options.checksum.isEmpty()) {
        boot.CRCAll = imageSum;
    } else {
        bool ok = false;
        // The imposed sum is read as hexadecimal: "1A2B" gives 0x1A2B. Text that does not parse or
        // exceeds 16 bits gives 0.
        const ushort imposed = options.checksum.toUShort(&ok, 16);
        boot.CRCAll = ok ? imposed : 0;
    }
    const QByteArray bootBytes(reinterpret_cast<const char *>(&boot), sizeof boot);
    // This comes after all other fields, since the sum covers them. The bytes are then copied a
    // second time, because bootBytes was taken before the sum was set.
    boot.headerCheckSum = cs(bootBytes.left(FC::kBootHeaderSummedBytes));
    const QByteArray header(reinterpret_cast<const char *>(&boot), sizeof boot);

    // The title is one line: a description read from a title without
    // ", HW:" ends in the title's line feed, and a header's description may
    // hold any byte; a line break left in it would shift every later line.
    QString title = description();
    title.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    QByteArray text = title.toUtf8();
    text += '\n';
    text += header.toBase64();
    text += '\n';
    text += lines;

    if (binary) {
        *binary = header + stored;
        // Padding only lengthens the binary: with a size of 1000 and 900 bytes present, 100 fill
        // bytes follow, while a longer one is left whole.
        if (binary->size() < options.binSize)
            binary->append(QByteArray(options.binSize - binary->size(), char(options.fillChar)));
    }
    return text;
}

void XOVA::writeXOVA(const XOVAOptions &options) const
{
    QByteArray binary;
    writeFile(options.filename, containerText(options, &binary));
    // The extra names extend the full container name, its suffix included. The first file holds
    // the header with the stored blocks, the second the flat image.
    if (options.generateBin) {
        writeFile(options.filename + QLatin1String(FC::kBinSuffix), binary);
        writeRawBin(options.filename + QLatin1String(FC::kEncrBinSuffix));
    }
}

// Writes every address of the flat image, so gap bytes become set bytes in the result. Converting
// to HEX and back therefore yields one continuous run instead of the original separate ones.
void XOVA::toHex(IntelHexNS::IntelHex &image) const
{
    const char *p = m_rawData.constData();
    for (int i = 0, n = m_rawData.size(); i < n; ++i)
        image[m_minAddress + uint32_t(i)] = uint8_t(p[i]);
}

void XOVA::writeHex(const QString &fileName) const
{
    IntelHexNS::IntelHex image;
    image.fill(FC::kHexFillByte);
    image.setLineWidth(FC::kHexDefaultLineWidth);
    toHex(image);
    image.save(fileName);
}

// The file carries no addresses; its first byte belongs to the lowest address.
void XOVA::writeRawBin(const QString &fileName) const
{
    writeFile(fileName, m_rawData);
}

void XOVA::encrypt(const XOVAOptions &) {}

void XOVA::encrypt(IntelHexNS::IntelHex &, const GostEncryptionOptions &) {}

// --- Contents ------------------------------------------------------------------

uint8_t XOVA::type() const
{
    return uint8_t(m_header.type & 0xFF);
}

// The high byte is the major and the low byte the minor number: 0x0103 is 1.3 and 0x010F is 1.15.
QVersionNumber XOVA::hwVer() const
{
    return QVersionNumber(m_header.hwver >> 8, m_header.hwver & 0xFF);
}

QVersionNumber XOVA::fwVer() const
{
    return QVersionNumber(m_header.fwver >> 8, m_header.fwver & 0xFF);
}

QDate XOVA::date() const
{
    return m_header.date.date();
}

QTime XOVA::time() const
{
    return m_header.date.time();
}

QByteArray XOVA::rawHeader() const
{
    return m_rawHeader;
}

QByteArray XOVA::getRawHeader() const
{
    return m_rawHeader;
}

// Only the container reader sets the raw header, so an object made from a HEX image returns a
// header of zeros.
Lomvi32BootSectionHeader_t XOVA::bootHeader() const
{
    Lomvi32BootSectionHeader_t boot;
    std::memset(&boot, 0, sizeof boot);
    if (m_rawHeader.size() >= int(sizeof boot))
        std::memcpy(&boot, m_rawHeader.constData(), sizeof boot);
    return boot;
}

QList<QByteArray> XOVA::rawBlocks() const
{
    return m_rawBlocks;
}

QList<std::shared_ptr<Block>> XOVA::blocks() const
{
    return m_blocks;
}

XOVA::Header XOVA::header() const
{
    return m_header;
}

QByteArray XOVA::getRawData() const
{
    return m_rawData;
}

// The text doubles as the container's title, and fromXOVAText() finds the name again through
// "Device: " and ", HW:", so these two markers must stay as they are. All values go in with one
// arg() call, which keeps a "%1" inside a device name from being replaced in turn.
QString XOVA::description() const
{
    const Header &h = m_header;
    return QStringLiteral("Device: %1, HW: %2.%3, FW: %4.%5%7 %6")
        .arg(h.desc, QString::number(h.hwver >> 8), twoDigits(h.hwver & 0xFF),
             QString::number(h.fwver >> 8), twoDigits(h.fwver & 0xFF),
             h.date.toString(QStringLiteral("  dd.MM.yyyy hh:mm:ss")), buildSuffix(h));
}

// The time is written with dots because Windows does not allow colons in file names.
QString XOVA::genFilename() const
{
    const Header &h = m_header;
    const QString build = h.options.hasBuildNumber() ? QStringLiteral(".%1").arg(h.buildNumber) : QString();
    return QStringLiteral("%1 - v%2.%3%4 (%5)")
        .arg(h.desc, QString::number(h.fwver >> 8), twoDigits(h.fwver & 0xFF), build,
             h.date.toString(QStringLiteral("dd.MM.yyyy hh.mm")));
}

// The placeholders are numbered out of order, so check each against its argument. The hardware
// minor number is the fixed text "00": hardware 1.03 appears as "hw1-00".
QString XOVA::genSimpleFilename() const
{
    const Header &h = m_header;
    return QStringLiteral("%1 hw%5-%6 v%2-%3%7 %4")
        .arg(h.desc, QString::number(h.fwver >> 8), twoDigits(h.fwver & 0xFF),
             h.date.toString(QStringLiteral("dd-MM-yyyy hh-mm")), QString::number(h.hwver >> 8),
             QStringLiteral("00"), buildSuffix(h));
}

// Adds a fixed part, the data bytes and one segment header for each break in the addresses. Blocks
// of 16 bytes at 0x100 and 0x110 and of 8 bytes at 0x200 count 40 data bytes and one segment, as
// the second follows the first directly.
uint32_t XOVA::compressedXovaLength() const
{
    const bool wide = m_header.options.use32bitAddress();
    uint32_t length = wide ? FC::kCompactFixed32 : FC::kCompactFixed16;
    const uint32_t segment = wide ? FC::kCompactSegment32 : FC::kCompactSegment16;
    uint64_t previousEnd = 0;
    bool first = true;
    for (const auto &block : m_blocks) {
        length += block->length();
        if (!first && block->address() != previousEnd)
            length += segment;
        // Kept in 64 bits so that a block ending at 2^32 is not taken as continued by one at
        // address 0.
        previousEnd = uint64_t(block->address()) + block->length();
        first = false;
    }
    return length;
}

// --- Image CRC -------------------------------------------------------------------

uint32_t getCRC32sw_block(uint32_t accumulator, const uint32_t *words, uint16_t count)
{
    for (uint16_t i = 0; i < count; ++i)
        accumulator = getCRC32sw_word(accumulator, words + i);
    return accumulator;
}

// Computes the CRC over whole words, with to as the last included address. From 0x102 to 0x105 it
// reads the words at 0x100 and 0x104, thus the bytes 0x100 to 0x107. The fill value set here
// remains in the image afterwards, and later reads of unset addresses see it.
uint32_t crc32(IntelHexNS::IntelHex &image, uint32_t from, uint32_t to)
{
    image.fill(0xFF);
    from &= ~uint32_t(3);
    if (to < from)
        return 0xFFFFFFFF;
    uint32_t accumulator = 0xFFFFFFFF;
    // The counter has 64 bits because a 32-bit one would wrap to 0 after 0xFFFFFFFC and never pass
    // an end of 0xFFFFFFFF.
    for (uint64_t w = from; w <= to; w += 4) {
        const uint32_t a = uint32_t(w);
        // Assembles the word low byte first, independent of the host's byte order: 78 56 34 12
        // gives 0x12345678.
        const uint32_t word = uint32_t(image.get(a)) | uint32_t(image.get(a + 1)) << 8
                              | uint32_t(image.get(a + 2)) << 16 | uint32_t(image.get(a + 3)) << 24;
        accumulator = getCRC32sw_word(accumulator, &word);
    }
    return accumulator;
}
