#pragma once

// Firmware containers for the update tests: the text of a container file
// with every sum right, and the container read from it.

#include "xova.h"

#include <QByteArray>
#include <QList>
#include <memory>

namespace TestContainers {

struct Recipe
{
    uint16_t type = 13;
    uint16_t hw = 0x0205; // major in the high byte
    uint16_t fw = 0x0103;
    int bytes = 64;        // data bytes of the image, in blocks of 16
    uint32_t timestamp = 1767225600; // 2026-01-01 00:00:00 UTC
};

// A recipe of this type, hardware and firmware version.
Recipe of(uint16_t type, uint16_t hw, uint16_t fw = 0x0103);
// The text of a container file.
QByteArray text(const Recipe &recipe);
// Web data (type 59): these lines (each with its line feed) after the boot
// header, stored as they stand.
QByteArray webText(const QList<QByteArray> &lines, uint16_t hw = 0x0100, uint16_t fw = 0x0102);
// The container read from text (stored bytes kept as stored).
std::shared_ptr<XOVA> read(const QByteArray &containerText);
std::shared_ptr<XOVA> make(const Recipe &recipe);

} // namespace TestContainers
