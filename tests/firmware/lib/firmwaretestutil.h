/*
 * Builds firmware test data in memory, from single headers up to whole container files. A header
 * is made from HeaderFields and laid over a pattern that cannot be mistaken for the magic, which
 * gives a contiguous image. Such bytes can be put into an IntelHex image and turned into HEX text.
 * For containers, a boot header starts with its size and sums at zero, and containerText fills
 * them in from the blocks it is given. The file helpers move the results to and from disk.
 */
#pragma once

// Builders shared by the firmware library tests: embedded firmware headers,
// images and their Intel HEX text.

#include "intelhex.h"
#include "structs.h"
#include "xova.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstring>
#include <vector>

namespace FwTest {

// The defaults describe one valid header. A test changes the field it is about and leaves the
// rest, including the magic, which headerBytes puts in front of desc.
struct HeaderFields
{
    QByteArray desc = "Alpha";
    QByteArray date = "Dec 16 2026";
    QByteArray time = "10:20:30";
    uint8_t options = 0;
    uint16_t type = 8;
    uint16_t hwVer = 0x0102;
    uint16_t swVer = 0x0305;
    uint16_t buildNumber = 17;
    QByteArray magic = "XOVA";
};

// The 66 bytes of an embedded firmware header.
inline QByteArray headerBytes(const HeaderFields &s = HeaderFields())
{
    hexHeader_t h;
    std::memset(&h, 0, sizeof h);
    const QByteArray desc = s.magic + s.desc;
    // The copy stops one byte short of the field, and the memset above leaves that byte zero, so
    // an overlong text is cut but still terminated. The same holds for date and time.
    std::memcpy(h.desc, desc.constData(), size_t(qMin(desc.size(), int(sizeof h.desc) - 1)));
    std::memcpy(h.date, s.date.constData(), size_t(qMin(s.date.size(), int(sizeof h.date) - 1)));
    std::memcpy(h.time, s.time.constData(), size_t(qMin(s.time.size(), int(sizeof h.time) - 1)));
    h.options.all = s.options;
    h.type = s.type;
    h.hwVer = s.hwVer;
    h.swVer = s.swVer;
    h.buildNumber = s.buildNumber;
    return QByteArray(reinterpret_cast<const char *>(&h), sizeof h);
}

// n bytes of a repeatable pattern that never contains the magic.
inline QByteArray pattern(int n, int seed = 0)
{
    // The mask keeps each byte at 0x3F or below, while the letter X is 0x58. The i >> 8 term
    // shifts the sequence every 256 bytes: with seed 0, byte 0 is 0 and byte 256 is 1.
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
        out[i] = char((i * 7 + seed * 13 + (i >> 8)) & 0x3F);
    return out;
}

inline void put(IntelHexNS::IntelHex &image, uint32_t address, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        image[address + uint32_t(i)] = uint8_t(bytes.at(i));
}

inline QByteArray hexText(IntelHexNS::IntelHex &image)
{
    std::vector<uint8_t> out;
    image.saveToVector(out);
    return QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size()));
}

// A contiguous firmware image: the header at headerOffset inside n bytes.
inline QByteArray firmware(int n, int headerOffset, const HeaderFields &s = HeaderFields())
{
    QByteArray image = pattern(n);
    // The image keeps its length of n only if headerOffset + 66 does not exceed n.
    image.replace(headerOffset, 66, headerBytes(s));
    return image;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A partial write counts as failure, so a test cannot go on with a truncated file.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives the same empty result as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The size and sum fields stay zero until containerText sets them. The versions 0x0100 and 0x0207
// match the 1.00 and 2.07 of its default title.
inline Lomvi32BootSectionHeader_t bootHeader(uint16_t type = 8, uint8_t options = 0)
{
    Lomvi32BootSectionHeader_t boot;
    std::memset(&boot, 0, sizeof boot);
    boot.type = type;
    boot.hwver = 0x0100;
    boot.fwver = 0x0207;
    boot.options.all = options;
    boot.timestamp = 1767225600;   // 2026-01-01 00:00:00 UTC
    return boot;
}

inline QByteArray bootBytes(const Lomvi32BootSectionHeader_t &boot)
{
    return QByteArray(reinterpret_cast<const char *>(&boot), sizeof boot);
}

// Text of a container file holding the given stored block forms (before
// scrambling), with every sum of the boot header filled in.
inline QByteArray containerText(Lomvi32BootSectionHeader_t boot, const QList<QByteArray> &storedBlocks,
                                const QByteArray &title = "Device: Beta, HW: 1.00, FW: 2.07   01.01.2026 00:00:00")
{
    // Length of the part in front of the data: a 4-byte or 2-byte address plus one length byte.
    const int fixed = boot.options.use32bitAddress() ? 5 : 3;
    int index = 0;
    uint16_t stored = 0;
    uint16_t data = 0;
    uint32_t size = 0;
    QByteArray lines;
    for (const QByteArray &raw : storedBlocks) {
        const QByteArray scrambled = XOVA::decrypt(raw, index);
        // Two sums are kept: one over the scrambled block as a whole, one over the plain data
        // without address and length.
        stored = uint16_t(stored + XOVA::cs(scrambled));
        data = uint16_t(data + XOVA::cs(raw.mid(fixed)));
        size += uint32_t(raw.size());
        lines += scrambled.toBase64() + '\n';
    }
    boot.bootSectionSize = size;
    boot.CRCSum = data;
    boot.CRCSumXor = stored;
    // Computed last, so that whatever the first 22 bytes hold of the fields set above is already
    // final.
    boot.headerCheckSum = XOVA::cs(bootBytes(boot).left(22));
    return title + '\n' + bootBytes(boot).toBase64() + '\n' + lines;
}

} // namespace FwTest
