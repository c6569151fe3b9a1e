// An 8 MiB Intel HEX firmware file imported and written as a container:
// the time from the HEX file on disk to the container file on disk.

#include "intelhex.h"
#include "structs.h"
#include "xova.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr qint64 kHexFileSize = 8 * 1024 * 1024;
constexpr uint32_t kBase = 0x08000000;
constexpr int kBlockSize = 256;
constexpr int kRuns = 5;

QByteArray embeddedHeader()
{
    // Zeroing first leaves every byte not set below at zero, padding and the unused ends of the
    // text fields included. The copy lengths count characters only, without a terminator.
    hexHeader_t h;
    std::memset(&h, 0, sizeof h);
    std::memcpy(h.desc, "XOVABench", 9);
    std::memcpy(h.date, "Dec 16 2026", 11);
    std::memcpy(h.time, "10:20:30", 8);
    h.options.setUse32bitAddress(true);
    h.options.setHasBuildNumber(true);
    h.type = 8;
    h.hwVer = 0x0102;
    h.swVer = 0x0305;
    h.buildNumber = 17;
    return QByteArray(reinterpret_cast<const char *>(&h), sizeof h);
}

// Intel HEX text of at least kHexFileSize bytes: 16-byte records (44
// characters with their line feed) over one contiguous image.
QByteArray makeHex()
{
    // The division rounds down, so one record is added to reach the size: 8388608 / 44 gives
    // 190650, and 190651 records of 44 characters make 8388644 bytes. At 16 data bytes each, the
    // image holds 3050416 bytes.
    const qint64 records = kHexFileSize / 44 + 1;
    IntelHexNS::IntelHex image;
    const QByteArray header = embeddedHeader();
    uint32_t seed = 12345;
    for (qint64 i = 0; i < records * 16; ++i) {
        // Unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same image on every
        // start, so timings stay comparable. The byte comes from bits 16 to 23 because the low
        // bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        image[kBase + uint32_t(i)] = uint8_t(seed >> 16);
    }
    // Must follow the fill, which would otherwise overwrite the header.
    for (int i = 0; i < header.size(); ++i)
        image[kBase + 0x200 + uint32_t(i)] = uint8_t(header.at(i));
    std::vector<uint8_t> out;
    image.saveToVector(out);
    return QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString hexPath = dir.filePath(QStringLiteral("firmware.hex"));
    const QString xovaPath = dir.filePath(QStringLiteral("firmware.xova"));
    {
        // The inner scope closes the file, flushing buffered data before the first import reads
        // it.
        QFile f(hexPath);
        // A failed write returns -1 and a partial one a smaller count, so one comparison catches
        // both.
        if (!f.open(QIODevice::WriteOnly) || f.write(makeHex()) < kHexFileSize) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(hexPath));
            return 1;
        }
    }

    std::vector<double> import, write, total, reread;
    int blocks = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        // The timer is never restarted within a run, so readings accumulate: at 100 ms and then
        // 160 ms, the write took 60 and the total is 160.
        t.start();
        const auto x = XOVA::load(hexPath, kBlockSize);
        const qint64 imported = t.nsecsElapsed();
        x->writeXOVA(XOVAOptions(xovaPath));
        const qint64 written = t.nsecsElapsed();
        const auto y = XOVA::load(xovaPath, 0);
        const qint64 back = t.nsecsElapsed();
        // Counted in the container read back, not in the imported object.
        blocks = y->blocks().size();
        import.push_back(imported / 1e6);
        write.push_back((written - imported) / 1e6);
        total.push_back(written / 1e6);
        reread.push_back((back - written) / 1e6);
    }
    auto best = [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); };
    // Takes a copy, since sorting reorders it. Five runs give index 2, the middle value; an even
    // count would give the upper of the two middle ones.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("Intel HEX file: %lld bytes, %d blocks of %d bytes, %d runs\n",
                QFileInfo(hexPath).size(), blocks, kBlockSize, kRuns);
    std::printf("import HEX        best %8.1f ms  median %8.1f ms\n", best(import), median(import));
    std::printf("write container   best %8.1f ms  median %8.1f ms\n", best(write), median(write));
    std::printf("HEX -> container  best %8.1f ms  median %8.1f ms  (target < 500 ms)\n", best(total), median(total));
    std::printf("read container    best %8.1f ms  median %8.1f ms\n", best(reread), median(reread));
    return 0;
}
