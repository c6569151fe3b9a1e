/*
 * Turns a numeric type code into a fixed name by using the code as index into a table. Codes
 * without a name are null entries, and they end in the same invalidType() text as codes outside
 * the table, so the result does not tell the two cases apart.
 */
#include "names.h"

namespace {

// Codes 0 to 65; null where the server knows no name.
const char *const kNames[] = {
    "Quella-LOMVI32",            // 0
    "Quella-LOMVI32-MK2",        // 1
    "Quella-HEKTO",              // 2
    "Quella-MANUVO",             // 3
    "Quella-KALVO",              // 4
    "Quella-SMERKA",             // 5
    "Quella-VAROK",              // 6
    "Quella-HOOLAN",             // 7
    nullptr,                     // 8
    nullptr,                     // 9
    "Quella-RUVAN",              // 10
    "Quella-DEKLA",              // 11
    "Quella-TEST_DEV",           // 12
    "Quella-TEMVO2",             // 13
    "Quella-TISKA",              // 14
    "Quella-TISKA ISP01",        // 15
    "Quella-ROLVEK",             // 16
    "Quella-FESKEL",             // 17
    "Quella-PRANTO",             // 18
    "Water meter",               // 19
    "Quella-WEMBA",              // 20
    "Quella-Flarex-207",         // 21
    "Quella-Flarex-609-Exd",     // 22
    "Quella-ORRIN",              // 23
    "Quella-ROLVEK ISP01",       // 24
    "Quella-ROLVEK ISP02",       // 25
    "Quella-VAROK ISP02",        // 26
    "Quella-LUMOX",              // 27
    "Quella-LUMOX-SH",           // 28
    "Quella-FOLTO",              // 29
    "Quella-JUVRO",              // 30
    "Quella-RUVAN ISP01",        // 31
    "Quella-NUSKA",              // 32
    "Quella-Tamsel 53",          // 33
    "Quella-FESKEL ISP01",       // 34
    nullptr,                     // 35
    nullptr,                     // 36
    "Kestrin GSM-\xD0\xA0 ISP00", // 37, Cyrillic capital Er
    "Kestrin GSM-\xD0\xA0 ISP01", // 38
    "Kestrin LTE ISP00",         // 39
    "Quella-LOMVI125",           // 40
    "Quella-LOMVI125",           // 41
    "Astrel",                    // 42
    "Quella-MK1-Demo-CAVO13",    // 43
    "Quella-MK2-Demo-CAVO13",    // 44
    "Quella-LOMVI32-ExtFlash",   // 45
    "BOOTLOADER ISP00",          // 46
    "BOOTLOADER LTE ISP00",      // 47
    "BOOTLOADER LTE ISP01",      // 48
    "Quella-WEMBA 220",          // 49
    "Quella-WEMBA 24",           // 50
    "Quella-JUVRO",              // 51
    "Quella-Tamsel 55",          // 52
    "Quella-FOLTO SER01",        // 53
    "Quella-MOPRA",              // 54
    "Quella-FOLTO ISP01",        // 55
    "Water meter",               // 56
    "Quella-Plinta",             // 57
    "Kestrin GSM Flash",         // 58
    "Kestrin GSM WEB",           // 59
    nullptr,                     // 60
    "Kestrin LTE Flash ISP00",   // 61
    "Kestrin LTE Flash ISP01",   // 62
    "Quella-GLIMO",              // 63
    "Quella-GLIMO ISP02",        // 64
    "Quella-DRAVO",              // 65
};
constexpr int kCount = int(sizeof kNames / sizeof kNames[0]);
// The position of an entry is its code, so one added or lost in the middle would shift all names
// after it. This stops the build when the number changes; two swapped entries would still pass.
static_assert(kCount == 66, "one entry per code 0 to 65");

} // namespace

// An ordinary, non-empty text: a failed lookup is found by comparing with it, not by isEmpty().
QString Names::invalidType()
{
    return QStringLiteral("Invalid type");
}

// The way back from a name to a code is not unique: 40 and 41 share a name, as do 30 and 51, and
// 19 and 56.
QString Names::eng(int sensorType)
{
    // The range is tested before the table is read. Codes -1 and 66 stop at the bounds, 8 at its
    // null entry.
    if (sensorType < 0 || sensorType >= kCount || !kNames[sensorType])
        return invalidType();
    // Entries 37 and 38 hold a Cyrillic letter as the two UTF-8 bytes D0 A0; read as Latin-1 they
    // would become two wrong characters.
    return QString::fromUtf8(kNames[sensorType]);
}
