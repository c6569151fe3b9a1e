/*
 * Maps the type code of a radio device to the name shown for it, through one global table of
 * strings. initNames() writes the names at start-up, and the subscript operator then looks them up
 * without a lock, so the filling must be over before another thread reads. A code without a name
 * and a code outside the table both give an empty string, so callers need no range check of their
 * own.
 */
#include "devicetypenames.h"

#include "sensorrecords.h"

// Count is a plain number in the header, so this ties it to the list of type codes: when
// RFDEV_TYPE_COUNT changes, the build stops until Count follows. Only the totals are compared; a
// new code without a line in initNames() still compiles and shows an empty name.
static_assert(DeviceTypeNameTable::Count == RFDEV_TYPE_COUNT,
              "one name per radio device type code");

DeviceTypeNameTable DeviceTypeNames;

const QString &DeviceTypeNameTable::operator[](qint64 type) const
{
    // The operator returns a reference, so the empty answer must outlive the call; a temporary
    // here would leave the caller with a dangling reference.
    static const QString none;
    // Tested on the full 64-bit value before the cast: -1 would turn into a huge index, and 74 is
    // one past the last slot, 73.
    if (type < 0 || type >= Count)
        return none;
    return m_names[std::size_t(type)];
}

void initNames()
{
    // Must be a reference: plain auto would fill a copy and leave the table empty.
    auto &names = DeviceTypeNames.m_names;
    // Clearing first makes the result depend on the lines below alone. They are placed by code, so
    // their order is free, but std::array does not check the index: each constant must stay below
    // Count.
    names.fill(QString());
    names[RFDEV_KESTRIN_GSM_RADIO_MODULE] = QStringLiteral("Kestrin GSM - радиоканальный модуль");
    names[RFDEV_LOMVI32_DORVA] = QStringLiteral("Quella-Lomvi32 - модуль DORVA");
    names[RFDEV_HEKTO] = QStringLiteral("Quella-Hekto");
    names[RFDEV_MANUVO] = QStringLiteral("Quella-Manuvo");
    names[RFDEV_KALVO] = QStringLiteral("Quella-Kalvo");
    names[RFDEV_SMERKA] = QStringLiteral("Quella-Smerka");
    names[RFDEV_VAROK] = QStringLiteral("Quella-Varok");
    names[RFDEV_HOOLAN] = QStringLiteral("Quella-Hoolan");
    names[RFDEV_KESTRIN_GSM_R_ISP0_MAIN] = QStringLiteral("Kestrin GSM Р исп. 0 Основной модуль");
    names[RFDEV_KESTRIN_GSM_LOOP] = QStringLiteral("Kestrin GSM КЦ");
    names[RFDEV_RUVAN] = QStringLiteral("Quella-Ruvan");
    names[RFDEV_GESKO] = QStringLiteral("Quella-Gesko");
    names[RFDEV_TEST_DEV] = QStringLiteral("Quella_TEST_DEV");
    names[RFDEV_TEMVO2] = QStringLiteral("Quella-Temvo2");
    names[RFDEV_TISKA] = QStringLiteral("Quella-Tiska");
    names[RFDEV_TISKA_ISP01] = QStringLiteral("Quella-Tiska исп. 01");
    names[RFDEV_ROLVEK] = QStringLiteral("Quella-Rolvek");
    names[RFDEV_PRANTO] = QStringLiteral("Quella-Pranto");
    names[RFDEV_PELKA1] = QStringLiteral("Quella-Pelka1");
    names[RFDEV_WEMBA] = QStringLiteral("Quella-Wemba");
    names[RFDEV_FLAREX_207] = QStringLiteral("Quella-Flarex-207");
    names[RFDEV_FLAREX_609_EXD] = QStringLiteral("Quella-Flarex-609-Exd");
    names[RFDEV_ORRIN] = QStringLiteral("Quella-Orrin");
    names[RFDEV_ROLVEK_ISP01] = QStringLiteral("Quella-Rolvek исп. 01");
    names[RFDEV_ROLVEK_ISP02] = QStringLiteral("Quella-Rolvek исп. 02");
    names[RFDEV_VAROK_ISP02] = QStringLiteral("Quella-Varok исп. 02");
    names[RFDEV_LUMOX] = QStringLiteral("Quella-Lumox");
    names[RFDEV_LUMOX_SH] = QStringLiteral("Quella-Lumox-Ш");
    names[RFDEV_FOLTO] = QStringLiteral("Quella-Folto");
    names[RFDEV_JUVRO] = QStringLiteral("Quella-Juvro");
    names[RFDEV_RUVAN_ISP01] = QStringLiteral("Quella-Ruvan исп. 01");
    names[RFDEV_NUSKA] = QStringLiteral("Quella-Nuska");
    names[RFDEV_FESKEL_ISP01] = QStringLiteral("Quella-Feskel исп. 01");
    names[RFDEV_KESTRIN_GSM_R_ISP1_MAIN] = QStringLiteral("Kestrin GSM Р исп. 1 Основной модуль");
    names[RFDEV_KESTRIN_LTE_ISP0_MAIN] = QStringLiteral("Kestrin LTE исп. 0 Основной модуль");
    names[RFDEV_KESTRIN_GSM_R_ISP0_RADIO] = QStringLiteral("Kestrin GSM Р исп. 0 Радиомодуль");
    names[RFDEV_KESTRIN_GSM_R_ISP1_RADIO] = QStringLiteral("Kestrin GSM Р исп. 1 Радиомодуль");
    names[RFDEV_KESTRIN_LTE_ISP0_RADIO_CC1310] = QStringLiteral("Kestrin LTE исп. 0 Радиоканальный модуль СС1310");
    names[RFDEV_WEMBA220] = QStringLiteral("Quella-Wemba220");
    names[RFDEV_WEMBA24] = QStringLiteral("Quella-Wemba24");
    names[RFDEV_FOLTO_SER01] = QStringLiteral("Quella-Folto сер. 01");
    names[RFDEV_FOLTO_ISP01] = QStringLiteral("Quella-Folto исп. 01");
    names[RFDEV_TEMVO1_ISP01] = QStringLiteral("Quella-Temvo1 исп 01");
    names[RFDEV_PLINTA] = QStringLiteral("Quella-Plinta");
    // One unit can take several codes, here for its flash memory and next for its web data, so the
    // name has to tell the part as well.
    names[RFDEV_KESTRIN_GSM_R_ISP0_FLASH] = QStringLiteral("Kestrin GSM Р исп. 0 Flash память");
    names[RFDEV_KESTRIN_GSM_R_ISP0_WEB] = QStringLiteral("Kestrin GSM Р исп. 0 Данные WEB");
    names[RFDEV_KESTRIN_LTE_ISP0_FULL_FLASH] = QStringLiteral("Kestrin LTE исп. 0 Полный образ Flash");
    names[RFDEV_KESTRIN_LTE_ISP1_FULL_FLASH] = QStringLiteral("Kestrin LTE исп. 1 Полный образ Flash");
    names[RFDEV_GLIMO] = QStringLiteral("Quella-Glimo");
    names[RFDEV_GLIMO_ISP02] = QStringLiteral("Quella-Glimo исп.02");
    names[RFDEV_DRAVO] = QStringLiteral("Quella-Dravo");
    names[RFDEV_BROVA] = QStringLiteral("Quella-Brova");
    names[RFDEV_MANUVO_4] = QStringLiteral("Quella-Manuvo-4");
    names[RFDEV_KESTRIN_LTE_ISP01_RADIO_CC1310] = QStringLiteral("Kestrin LTE исп. 01 Радиоканальный модуль СС1310");
    names[RFDEV_WEMBA_2] = QStringLiteral("Quella-Wemba-2");
    names[RFDEV_YARREL] = QStringLiteral("Quella-Yarrel");
    names[RFDEV_JUVRO_ISP02] = QStringLiteral("Quella-Juvro исп.02");
    names[RFDEV_KALVO_ISP01] = QStringLiteral("Quella-Kalvo исп.01");
    names[RFDEV_ZELK] = QStringLiteral("Quella-Zelk");
}
