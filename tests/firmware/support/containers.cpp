/*
 * Builds container texts from a boot header and data, filling in the sizes and sums the format
 * needs, and has XOVA parse them back. Ordinary images are cut into addressed blocks, while web
 * data is stored line by line.
 */
#include "containers.h"

#include "firmwaretestutil.h"

namespace TestContainers {

Recipe of(uint16_t type, uint16_t hw, uint16_t fw)
{
    Recipe recipe;
    recipe.type = type;
    recipe.hw = hw;
    recipe.fw = fw;
    return recipe;
}

QByteArray text(const Recipe &recipe)
{
    Lomvi32BootSectionHeader_t boot = FwTest::bootHeader(recipe.type);
    boot.hwver = recipe.hw;
    boot.fwver = recipe.fw;
    boot.timestamp = recipe.timestamp;
    QList<QByteArray> blocks;
    const QByteArray data = FwTest::pattern(recipe.bytes, recipe.type);
    for (int at = 0; at < data.size(); at += 16) {
        const QByteArray chunk = data.mid(at, 16);
        QByteArray stored;
        // Each block starts with its offset, low byte first, and its length: the block at 0x0120
        // begins 20 01 10. A last chunk shorter than 16 bytes carries its real length.
        stored.append(char(at & 0xFF)).append(char((at >> 8) & 0xFF)).append(char(chunk.size()));
        stored.append(chunk);
        blocks.append(stored);
    }
    return FwTest::containerText(boot, blocks);
}

QByteArray webText(const QList<QByteArray> &lines, uint16_t hw, uint16_t fw)
{
    Lomvi32BootSectionHeader_t boot = FwTest::bootHeader(59);
    boot.hwver = hw;
    boot.fwver = fw;
    QByteArray body;
    uint16_t sum = 0;
    for (const QByteArray &line : lines) {
        const QByteArray stored = line + '\n';
        body += stored;
        sum = uint16_t(sum + XOVA::cs(stored));
    }
    boot.bootSectionSize = uint32_t(body.size());
    boot.CRCSumXor = sum;
    // The sum covers the first 22 header bytes, so size and data sum must be set before it.
    boot.headerCheckSum = XOVA::cs(FwTest::bootBytes(boot).left(22));
    return "Device: Web, HW: 1.00, FW: 1.02\n" + FwTest::bootBytes(boot).toBase64() + '\n' + body;
}

std::shared_ptr<XOVA> read(const QByteArray &containerText)
{
    return XOVA::fromXOVAText(containerText, false);
}

std::shared_ptr<XOVA> make(const Recipe &recipe)
{
    return read(text(recipe));
}

} // namespace TestContainers
