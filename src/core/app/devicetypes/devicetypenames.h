#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// Display names of the radio device types, indexed by the one-byte type code
// of a device record (bType, 0 to 73). The names are shown as stored and never
// translated. A type without a product keeps an empty name.
class DeviceTypeNameTable
{
public:
    static constexpr int Count = 74;

    // The name of device type `type`. Any number may be asked for: a code
    // outside 0..73 (a broken record, a negative or huge value) reads as an
    // empty name, like a type without a product.
    const QString &operator[](qint64 type) const;

    static constexpr int size() { return Count; }

private:
    friend void initNames();

    std::array<QString, Count> m_names;
};

// The one table of the program. Empty until initNames() has run.
extern DeviceTypeNameTable DeviceTypeNames;

// Fills DeviceTypeNames. main() calls it once at start-up, before anything
// reads the table; calling it again changes nothing.
void initNames();
