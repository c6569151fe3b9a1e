#pragma once

// Every fixed value of the firmware file library in one place: the scramble
// table of container files, the magic and separators of the file formats, the
// limits the readers check and the texts of the library's exceptions.

#include <cstdint>

namespace FirmwareConst {

// --- Container files (.xova) -----------------------------------------------

// Scramble table of the stored block bytes. Every stored byte is combined by
// exclusive or with one entry; the index runs across all block lines of a
// file and wraps after the last entry. Writer, reader and panel share it.
constexpr int kEncrKeySize = 31;
constexpr uint8_t encrKey[kEncrKeySize] = {
    0xB7, 0xD2, 0xF1, 0xAA, 0x95, 0x0D, 0x53, 0x21, 0x68, 0xFC, 0xDF,
    0x44, 0x1C, 0xBE, 0xCF, 0x0B, 0x07, 0x45, 0xC3, 0xAA, 0xF0, 0x6E,
    0x99, 0xE3, 0xF1, 0xB1, 0x5A, 0x49, 0xFD, 0x11, 0xBD,
};

// Magic at the start of the firmware header embedded in an image.
constexpr char kMagic[] = "XOVA";
constexpr int kMagicLength = 4;

// Size of the boot header (line 2 of a container file).
constexpr int kBootHeaderSize = 24;
// Bytes of the boot header covered by its own check sum.
constexpr int kBootHeaderSummedBytes = 22;
// Size of the firmware header embedded in an image.
constexpr int kHexHeaderSize = 66;

// Firmware type whose block lines are stored as they stand (web data).
constexpr uint16_t kWebDataType = 59;

// Fixed part of a block's stored form: address and length byte.
constexpr int kBlockV1FixedPart = 3;
constexpr int kBlockV2FixedPart = 5;

// Byte that stands for addresses no block holds in a flat image read from a
// container file.
constexpr uint8_t kFlatImageGap = 0xFF;

// Value of m_minAddress of a container read from a file without blocks.
constexpr uint32_t kNoBlocksMinAddress = 0x7FFFFFFF;

// The compact segment form of an image (compressedXovaLength): fixed part and
// the cost of a new segment, for 16-bit and 32-bit addresses.
constexpr uint32_t kCompactFixed16 = 12;
constexpr uint32_t kCompactFixed32 = 18;
constexpr uint32_t kCompactSegment16 = 4;
constexpr uint32_t kCompactSegment32 = 6;

// Build date and time inside the embedded header.
constexpr char kHeaderDateLocale[] = "en_EN";
constexpr char kHeaderDateFormat[] = "MMM d yyyy";
constexpr char kHeaderTimeFormat[] = "HH:mm:ss";

// --- Limits of the readers ---------------------------------------------------

// An Intel HEX import must span at least this many addresses and its image
// size must reach the embedded header's size.
constexpr uint32_t kHexMinSpan = 4096;
constexpr uint32_t kHexMinSize = kHexHeaderSize;
// Highest address an imported image may reach; above lies stamp data.
constexpr uint32_t kStampDataAddress = 0x40000000;
// Largest flat image (lowest to highest address) a reader builds. Every
// reader checks the span of an image against it before allocating the flat
// image, so no address in a file can make the library allocate more.
constexpr uint32_t kMaxImageSpan = 64u * 1024u * 1024u;

// Largest firmware file a reader opens. A path that is no regular file (a
// pipe, a device) is not opened at all: its open or read could block for good.
constexpr int64_t kMaxFileBytes = 16 * 1024 * 1024;

// --- Intel HEX ----------------------------------------------------------------

constexpr uint8_t kHexFillByte = 0xFF;
constexpr int kHexDefaultLineWidth = 16;
constexpr int kHexMinLineWidth = 1;
constexpr int kHexMaxLineWidth = 250;
// Lines of this many characters or fewer carry no record and are skipped.
constexpr int kHexShortestRecord = 10;

// --- Multi-image files ---------------------------------------------------------

constexpr char kMultiXovaSeparator[] = "\n---END_OF_XOVA---\n";

// --- Writer options --------------------------------------------------------------

constexpr int kDefaultBinSize = 1;
constexpr uint8_t kDefaultBinFill = 0xFF;
constexpr char kBinSuffix[] = ".bin";
constexpr char kEncrBinSuffix[] = ".encr.bin";

// --- Texts of the exceptions -------------------------------------------------------

namespace Text {
constexpr char notExists[] = "file does not exists";
constexpr char unknownFormat[] = "xova format is not supported";
constexpr char cannotOpen[] = "Cannot open file";
constexpr char headerCrc[] = "Header crc is broken";
constexpr char blockBroken[] = "Block is broken";
constexpr char crcCheck[] = "CRC Check error for firmware: %1";
constexpr char hexBroken[] = "file is broken and can't be loaded";
constexpr char tooSmall[] = "File is too small: %1\nsize: %2 min: %3 max: %4";
constexpr char headerOutside[] = "Header is outside of address [%1 : %2] header: %3";
constexpr char headerInvalid[] = "header data is invalid: %1";
constexpr char stampData[] = "stamp data was detected";
constexpr char fwType[] = "xova fwtype is incorrect";
// A path that is no regular file, and a file above kMaxFileBytes.
constexpr char notRegular[] = "not a regular file";
constexpr char fileTooLarge[] = "file is larger than %1 bytes";
// An image whose span exceeds kMaxImageSpan.
constexpr char tooLarge[] = "Image is too large: %1 bytes from %2 to %3, max: %4";
} // namespace Text

} // namespace FirmwareConst
