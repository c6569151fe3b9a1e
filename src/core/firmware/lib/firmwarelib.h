#pragma once

// Multi-image firmware files and the firmware version text.
//
// A multi-image file is the concatenation of container files, each followed
// by the separator line "---END_OF_XOVA---"; a single container file without
// separator is a multi-image file with one image.

#include "structs.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class XOVA;
struct XOVAOptions;

namespace Firmware {

// "1.05" for (1, 5), "2.10" for (2, 10): the minor number has at least two digits.
QString versionToString(uint8_t major, uint8_t minor);
// The version text of the header's firmware version.
QString versionToString(const hexHeader_t &header);

// Reads every container of the file, in file order. Throws xova_exception
// (a missing file, no regular file, a file above its size limit: checked
// before the file is opened; "Cannot open file") or the exception of the
// first image that fails; no partial list is returned. An empty file gives
// an empty list.
QList<std::shared_ptr<XOVA>> loadMultiXOVA(const QString &fileName, bool decryptRaw);
// The same over the file's content already in memory.
QList<std::shared_ptr<XOVA>> loadMultiXOVAText(const QByteArray &content, bool decryptRaw);

// Writes the containers, in list order, to options.filename. Reports nothing.
void saveMultiXOVA(XOVAOptions options, const QList<std::shared_ptr<XOVA>> &list);
// The text saveMultiXOVA writes.
QByteArray multiXOVAText(XOVAOptions options, const QList<std::shared_ptr<XOVA>> &list);

} // namespace Firmware
