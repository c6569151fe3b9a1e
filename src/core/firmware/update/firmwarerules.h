#pragma once

// The rules of the update page that need no widget: which firmware type is
// which kind of image, how each kind is written into the panel, which files
// a panel of an edition accepts, which master row and which radio device a
// file fits, and the record form of web data.
//
// Type codes are the `type` of a firmware header; every rule looks at its low
// 8 bits only.

#include "fwupdaterecords.h"
#include "kestrincompatproxy.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVersionNumber>

#include <optional>

namespace FirmwareRules {

enum class ImageKind {
    Core,       // 8, 35, 36: main firmware
    Radio,      // 37, 38, 39: radio module firmware
    Bootloader, // 46, 47, 48
    Flash,      // 58, 61, 62: a full external-flash image
    Web,        // 59: web data
    Other,      // 68: a panel image without a kind of its own
    Expander,   // 0, 1, 40 to 45: never offered
    Device,     // every other type: radio device firmware
};

ImageKind imageKind(int type);

// The panel image types, in the order the page lists them.
QList<int> kestrinFirmwaresList();
// The radio expander types.
QList<int> lomviFirmwaresList();
// A type that goes to the panel's own images (master rows): the list above
// and 68, which the panels of types 47 and 48 take as well.
bool isMasterType(int type);
bool isExpanderType(int type);

// The image id (e_FwId) that erases and writes an image of this type:
// 0 main firmware, 2 radio module, 19 bootloader, 20 web data, 21 full
// external flash, 3 radio device firmware (every other type).
int getWriteCommand(int type);
// Images of these types (59, 61, 62) are written without an erase when the
// user starts them; started by the chaining of several images they are
// erased first like every other image.
bool uploadsWithoutErase(int type);

// Panel image types a panel in this state accepts; nothing when the panel's
// edition is unknown (the page tells the user).
struct PanelState
{
    bool bootloaderMode = false;
    int panelType = 0; // type of the panel's firmware header; 47 and 48 are LTE panels
    KestrinIsp edition = isp_none;
};
std::optional<QList<int>> acceptedMasterTypes(const PanelState &panel);

// Major and minor of a version number; a missing part counts as 0.
int versionMajor(const QVersionNumber &version);
int versionMinor(const QVersionNumber &version);
QVersionNumber versionFromWord(uint16_t word); // major in the high byte

// Whether a panel image of containerType and hardware containerHw fits the
// master row whose image header is row. Every match requires the row's
// hardware version (major and minor) from the file; the type rule is: a row
// of type 36 takes any accepted panel image, a row of type 47 takes types 8
// and 47, a row of type 0 takes web data (59), every other row its own type.
bool masterRowMatches(const hexHeader_t &row, int containerType, const QVersionNumber &containerHw);

// Whether a radio device firmware fits a device. The types must be equal;
// then for type 13 a hardware 2.6 on either side needs 2.6 on both, else the
// hardware majors must be equal; for type 30 a device hardware of 1.2 or
// above takes every firmware from 1.3 on, below 1.2 the majors must be
// equal; every other type needs equal hardware majors.
bool sensorFits(int deviceType, const QVersionNumber &deviceHw, int containerType,
                const QVersionNumber &containerHw, const QVersionNumber &containerFw);

// Whether the radio device image the panel holds in its external flash
// (header) is the image chosen for the next device: a valid header of the
// same type, hardware and firmware version as the chosen file.
bool loadedImageIs(const s_fw_info &loaded, int containerType, const QVersionNumber &containerHw,
                   const QVersionNumber &containerFw);
// The header carries the container magic ("XOVA", or "xova" where allowed).
bool hasMagic(const s_fw_info &header, bool lowerCaseToo);

// Web data as the panel takes it: one 256-byte record per stored line, the
// line's bytes, one byte with its length, then zero bytes. A line of 256
// bytes or more does not fit its record: nothing is returned and badLine is
// its index (0-based); without any line nothing is returned either.
constexpr int kWebRecordSize = 256;
std::optional<QByteArray> prepareWebData(const QList<QByteArray> &lines, int *badLine = nullptr);

} // namespace FirmwareRules
