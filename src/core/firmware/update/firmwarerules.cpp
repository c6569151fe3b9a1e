/*
 * Decides from type codes and versions how an image is handled, keeping no state between calls.
 * imageKind() sorts a type into a kind, and getWriteCommand() turns that kind into a command.
 * acceptedMasterTypes() narrows the files by panel state, then masterRowMatches() or sensorFits()
 * pairs a file with its target. prepareWebData() stands apart and packs stored lines into
 * fixed-size records.
 */
#include "firmwarerules.h"

namespace FirmwareRules {

namespace {

int low(int type)
{
    return type & 0xFF;
}

constexpr int kLteMainFirmware = 36;
constexpr int kLteBootloaderA = 47;
constexpr int kLteBootloaderB = 48;
constexpr int kGsmMainFirmware = 8;
constexpr int kWebData = 59;
constexpr int kLteExtra = 68;

bool isLtePanel(int panelType)
{
    return panelType == kLteBootloaderA || panelType == kLteBootloaderB;
}

} // namespace

ImageKind imageKind(int type)
{
    switch (low(type)) {
    case 8:
    case 35:
    case 36:
        return ImageKind::Core;
    case 37:
    case 38:
    case 39:
        return ImageKind::Radio;
    case 46:
    case 47:
    case 48:
        return ImageKind::Bootloader;
    case 58:
    case 61:
    case 62:
        return ImageKind::Flash;
    case 59:
        return ImageKind::Web;
    case kLteExtra:
        return ImageKind::Other;
    case 0:
    case 1:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
        return ImageKind::Expander;
    default:
        return ImageKind::Device;
    }
}

QList<int> kestrinFirmwaresList()
{
    return {36, 35, 8, 37, 38, 39, 46, 47, 48, 58, 61, 62, 59};
}

QList<int> lomviFirmwaresList()
{
    return {0, 1, 40, 41, 42, 43, 44, 45};
}

bool isMasterType(int type)
{
    // Type 68 is tested separately because the list leaves it out.
    return low(type) == kLteExtra || kestrinFirmwaresList().contains(low(type));
}

bool isExpanderType(int type)
{
    return lomviFirmwaresList().contains(low(type));
}

int getWriteCommand(int type)
{
    switch (imageKind(type)) {
    case ImageKind::Core:
        return WrNewFwInExtMem;
    case ImageKind::Radio:
        return WrNewCoordFw;
    case ImageKind::Bootloader:
        return WrNewBootloaderFw;
    case ImageKind::Web:
        return WrNewWebFw;
    case ImageKind::Flash:
        return WrFullExtMem;
    // Other, Expander and Device all end here, so type 68 gets the same command as a radio device.
    default:
        return WrNewSensorFw;
    }
}

bool uploadsWithoutErase(int type)
{
    const int t = low(type);
    // Tested by type and not by kind: 58 is a Flash image like 61 and 62 but is not in this set.
    return t == 59 || t == 61 || t == 62;
}

std::optional<QList<int>> acceptedMasterTypes(const PanelState &panel)
{
    // Comes before the mode and edition tests, so for these panels neither changes the list.
    if (isLtePanel(panel.panelType))
        return QList<int>{39, kLteExtra, 36, 47, 48, 61, 59};
    if (panel.bootloaderMode) {
        switch (panel.edition) {
        case isp0:
            return QList<int>{8};
        case isp2:
            return QList<int>{35};
        case LTE:
            return QList<int>{36};
        default:
            return std::nullopt;
        }
    }
    switch (panel.edition) {
    case isp0:
        return QList<int>{37, 8, 46, 58, 59};
    case isp2:
        return QList<int>{38, 35, 62};
    default:
        return std::nullopt;
    }
}

int versionMajor(const QVersionNumber &version)
{
    return version.segmentCount() > 0 ? version.majorVersion() : 0;
}

int versionMinor(const QVersionNumber &version)
{
    return version.segmentCount() > 1 ? version.minorVersion() : 0;
}

QVersionNumber versionFromWord(uint16_t word)
{
    // 0x0206 gives 2.6.
    return QVersionNumber(word >> 8, word & 0xFF);
}

bool masterRowMatches(const hexHeader_t &row, int containerType, const QVersionNumber &containerHw)
{
    const int rt = row.type;
    const int ft = low(containerType);
    bool typeFits = false;
    if (rt == kLteMainFirmware)
        typeFits = true;
    else if (rt == kLteBootloaderA)
        typeFits = ft == kGsmMainFirmware || ft == kLteBootloaderA;
    else
        typeFits = ft == rt || (rt == 0 && ft == kWebData);
    return typeFits && versionMajor(containerHw) == (row.hwVer >> 8)
           && versionMinor(containerHw) == (row.hwVer & 0xFF);
}

bool sensorFits(int deviceType, const QVersionNumber &deviceHw, int containerType,
                const QVersionNumber &containerHw, const QVersionNumber &containerFw)
{
    if (deviceType != low(containerType))
        return false;
    const bool sameMajor = versionMajor(deviceHw) == versionMajor(containerHw);
    switch (deviceType) {
    case 13: {
        const QVersionNumber special(2, 6);
        // Cuts to two segments, because QVersionNumber treats 2.6 and 2.6.0 as different.
        const auto normal = [](const QVersionNumber &v) {
            return QVersionNumber(versionMajor(v), versionMinor(v));
        };
        const bool deviceSpecial = normal(deviceHw) == special;
        const bool fileSpecial = normal(containerHw) == special;
        // Hardware 2.6 pairs only with itself: a 2.6 device refuses a 2.5 file although the majors
        // agree, while 2.4 and 2.5 fit each other.
        if (deviceSpecial || fileSpecial)
            return deviceSpecial && fileSpecial;
        return sameMajor;
    }
    case 30:
        if (QVersionNumber(versionMajor(deviceHw), versionMinor(deviceHw)) < QVersionNumber(1, 2))
            return sameMajor;
        // From device hardware 1.2 on, the file's hardware version is ignored and its firmware
        // version decides. Segments compare as numbers, so 1.10 passes and 1.2 does not.
        return QVersionNumber(versionMajor(containerFw), versionMinor(containerFw)) >= QVersionNumber(1, 3);
    default:
        return sameMajor;
    }
}

bool hasMagic(const s_fw_info &header, bool lowerCaseToo)
{
    // Takes exactly four bytes, so desc needs no terminating zero.
    const QByteArray magic = QByteArray(header.header.desc, 4);
    return magic == "XOVA" || (lowerCaseToo && magic == "xova");
}

bool loadedImageIs(const s_fw_info &loaded, int containerType, const QVersionNumber &containerHw,
                   const QVersionNumber &containerFw)
{
    const hexHeader_t &h = loaded.header;
    // The file's versions are cut to major and minor because the header words hold nothing more; a
    // file version 1.3.7 matches the word 0x0103.
    return hasMagic(loaded, false) && low(h.type) == low(containerType)
           && versionFromWord(h.hwVer)
                  == QVersionNumber(versionMajor(containerHw), versionMinor(containerHw))
           && versionFromWord(h.swVer)
                  == QVersionNumber(versionMajor(containerFw), versionMinor(containerFw));
}

std::optional<QByteArray> prepareWebData(const QList<QByteArray> &lines, int *badLine)
{
    // Stays -1 when the list is empty, which lets the caller tell that failure from an oversized
    // line.
    if (badLine)
        *badLine = -1;
    if (lines.isEmpty())
        return std::nullopt;
    QByteArray out;
    out.reserve(lines.size() * kWebRecordSize);
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines.at(i);
        // The longest line is 255 bytes: one byte must remain for the length, and 255 is also the
        // largest value that byte can hold.
        if (line.size() >= kWebRecordSize) {
            if (badLine)
                *badLine = i;
            return std::nullopt;
        }
        const int start = out.size();
        out.append(line);
        out.append(char(line.size()));
        // A 3-byte line fills bytes 0 to 2, its length goes to byte 3 and 252 zeros follow; a
        // 255-byte line gets none. Every record therefore starts at a multiple of kWebRecordSize.
        out.append(kWebRecordSize - (out.size() - start), '\0');
    }
    return out;
}

} // namespace FirmwareRules
