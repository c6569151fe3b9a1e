/*
 * Splits multi-image text at the separator, hands each piece to XOVA, and joins containers back
 * into such text; the file functions wrap the text ones. The writer puts a separator after the
 * last container too, and the reading loop ends there without an empty extra piece.
 */
#include "firmwarelib.h"

#include "firmwareconstants.h"
#include "xova.h"

#include <QFile>

namespace FC = FirmwareConst;

namespace Firmware {

QString versionToString(uint8_t major, uint8_t minor)
{
    return minor < 10 ? QString::asprintf("%i.0%i", major, minor) : QString::asprintf("%i.%i", major, minor);
}

QString versionToString(const hexHeader_t &header)
{
    return versionToString(uint8_t(header.swVer >> 8), uint8_t(header.swVer & 0xFF));
}

QList<std::shared_ptr<XOVA>> loadMultiXOVA(const QString &fileName, bool decryptRaw)
{
    return loadMultiXOVAText(XOVA::readFile(fileName), decryptRaw);
}

QList<std::shared_ptr<XOVA>> loadMultiXOVAText(const QByteArray &content, bool decryptRaw)
{
    QList<std::shared_ptr<XOVA>> result;
    const QByteArray separator(FC::kMultiXovaSeparator);
    int start = 0;
    while (start < content.size()) {
        const int found = content.indexOf(separator, start);
        // A length of -1 makes mid take the rest, for a last container without a separator.
        const QByteArray piece = content.mid(start, found < 0 ? -1 : found - start);
        result.append(XOVA::fromXOVAText(piece, decryptRaw));
        if (found < 0)
            break;
        start = found + separator.size();
    }
    return result;
}

QByteArray multiXOVAText(XOVAOptions options, const QList<std::shared_ptr<XOVA>> &list)
{
    QByteArray out;
    for (const auto &xova : list) {
        // options is a copy, so the check sum set here stays out of the caller's options. It is
        // set or cleared for each image; otherwise the previous image's value would carry over. A
        // CRCAll of 255 becomes "ff".
        const Lomvi32BootSectionHeader_t boot = xova->bootHeader();
        if (options.overrideCRC && boot.CRCAll != 0)
            options.checksum = QString::number(boot.CRCAll, 16);
        else
            options.checksum.clear();
        out += xova->containerText(options);
        out += FC::kMultiXovaSeparator;
    }
    return out;
}

void saveMultiXOVA(XOVAOptions options, const QList<std::shared_ptr<XOVA>> &list)
{
    const QByteArray text = multiXOVAText(options, list);
    QFile file(options.filename);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        file.write(text);
}

} // namespace Firmware
