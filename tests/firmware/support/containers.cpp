#include "containers.h"

#include "firmwaretestutil.h"

namespace TestContainers {

Spec of(uint16_t type, uint16_t hw, uint16_t fw)
{
    Spec spec;
    spec.type = type;
    spec.hw = hw;
    spec.fw = fw;
    return spec;
}

QByteArray text(const Spec &spec)
{
    Lomvi32BootSectionHeader_t boot = FwTest::bootHeader(spec.type);
    boot.hwver = spec.hw;
    boot.fwver = spec.fw;
    boot.timestamp = spec.timestamp;
    QList<QByteArray> blocks;
    const QByteArray data = FwTest::pattern(spec.bytes, spec.type);
    for (int at = 0; at < data.size(); at += 16) {
        const QByteArray chunk = data.mid(at, 16);
        QByteArray stored;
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
    boot.headerCheckSum = XOVA::cs(FwTest::bootBytes(boot).left(22));
    return "Device: Web, HW: 1.00, FW: 1.02\n" + FwTest::bootBytes(boot).toBase64() + '\n' + body;
}

std::shared_ptr<XOVA> read(const QByteArray &containerText)
{
    return XOVA::fromXOVAText(containerText, false);
}

std::shared_ptr<XOVA> make(const Spec &spec)
{
    return read(text(spec));
}

} // namespace TestContainers
