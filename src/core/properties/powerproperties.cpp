// The power group of every device ("pwrGroup"): the default group and the
// variants of the keyfob, the relay modules, the repeater and the light and
// sound display boards.

#include "familyproperties.h"

namespace powerprops {

using sensorprops::reported;
using MainState = Sensor::MainPowerState;
using ReserveState = Sensor::ReservePowerState;

// Tag of the group itself, and also of the first row inside it in the default and keyfob variants.
// A search by this tag alone can therefore meet two properties.
const QString kPowerGroup = QStringLiteral("pwrGroup");
const QString kVoltage = QStringLiteral("main_voltage");
const QString kReserve = QStringLiteral("reserve_power_state");
const QString kMainState = QStringLiteral("main_power_stat");

bool lost(const Sensor &s)
{
    return !s.online();
}

// The voltage is kept in millivolts and compared in volts: 2099 counts as absent, 2100 does not.
bool mainAbsent(const Sensor &s)
{
    return s.mainVoltage() / 1000.0 < 2.1;
}

// Only the OK state stays without colour; failure and absence both become yellow through
// reported().
QColor mainStateColor(Sensor &s)
{
    return s.mainPowerState() == MainState::OK ? QColor(Qt::transparent)
                                               : reported(s, Sensor::s_ColorSettings::yellow);
}

// "0 V" while the device is lost or its supply is absent, else the voltage.
SensorProperty voltageRow(Sensor *s, const QString &name)
{
    // The connection is checked first, so a stored voltage from a device that is now lost is not
    // shown as if it were current. Both checks run on each read, and the row recovers by itself
    // when the device returns.
    return SensorProperty::StringRO(kVoltage, name, [s] {
        if (lost(*s) || mainAbsent(*s))
            return Sensor::tr("0 V");
        return s->mainVoltage_s();
    });
}

// The reserve state's number picks the name, so the order here must follow the numeric values of
// the state: 0 is "Fail", 1 is "Ok", 2 is "Unsupported".
QStringList failOkUnsupported()
{
    return {Sensor::tr("Fail"), Sensor::tr("Ok"), Sensor::tr("Unsupported")};
}

// Indexed by the battery state number a device reports. Two device variants share this list, so
// inserting or moving a name changes the text for both.
QStringList accumNames()
{
    return {Sensor::tr("Not found"), Sensor::tr("Low voltage"),           Sensor::tr("Charging"),
            Sensor::tr("Norm voltage"), Sensor::tr("Charging norm voltage"), Sensor::tr("Fail")};
}

// Indexed by the reported external power state, and likewise shared by the Juvro and Wemba groups.
QStringList extPowerNames()
{
    return {Sensor::tr("Power undefined"), Sensor::tr("Power norm"), Sensor::tr("Power low"),
            Sensor::tr("Power high"), Sensor::tr("Power error")};
}

// Fixed notation with two decimals: 12.6 gives "12.60 V". Translations must keep the %1 marker, or
// the number has no place to go.
QString voltsText(double volts)
{
    return Sensor::tr("%1 V").arg(volts, 0, 'f', 2);
}

} // namespace powerprops

namespace sensorprops {

using namespace powerprops;

// Builds the default group row by row and not from a fixed list, because the reserve row depends
// on the device.
SensorProperty buildPowerProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty group = SensorProperty::Group(kPowerGroup, Sensor::tr("Power"));
    group.append(SensorProperty::StringRO(kPowerGroup, Sensor::tr("Power"),
                                          [s] {
                                              // A lost device reads as "Absence" whatever main
                                              // state was last stored, so this test has to come
                                              // before the switch.
                                              if (lost(*s))
                                                  return Sensor::tr("Absence");
                                              switch (s->mainPowerState()) {
                                              case MainState::OK:
                                                  return Sensor::tr("Ok");
                                              case MainState::FAIL:
                                                  return Sensor::tr("Fail");
                                              case MainState::ABSENCE:
                                                  // Leaves the switch for the shared return below,
                                                  // which also covers a value outside the three named
                                                  // states.
                                                  break;
                                              }
                                              return Sensor::tr("Absence");
                                          })
                     .setColorCb([s] { return mainStateColor(*s); }));
    group.append(voltageRow(s, Sensor::tr("Main voltage")));
    // Decided once, while the group is built. If the reserve state later changes to or from
    // NOT_SUPPORTED, the row appears or goes away only when the group is built again.
    if (s->reservePowerState() != ReserveState::NOT_SUPPORTED) {
        group.append(SensorProperty::EnumRO(kReserve, Sensor::tr("Reserve power state"),
                                            [s] { return int(s->reservePowerState()); }, failOkUnsupported)
                         .setColorCb([s] {
                             return s->reservePowerState() == ReserveState::FAIL
                                        ? reported(*s, Sensor::s_ColorSettings::yellow)
                                        : QColor(Qt::transparent);
                         }));
    }
    return group;
}

// The keyfob variant: the main state alone decides the text, without asking whether the device is
// online, and the voltage text is shown as the sensor gives it, without the "0 V" replacement of
// voltageRow. There is no reserve row.
SensorProperty buildTrevikPowerProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        kPowerGroup, Sensor::tr("Power"),
        {
            SensorProperty::StringRO(kPowerGroup, Sensor::tr("Power"),
                                     [s] {
                                         switch (s->mainPowerState()) {
                                         case MainState::OK:
                                             return Sensor::tr("Ok");
                                         case MainState::ABSENCE:
                                             return Sensor::tr("Absent");
                                         case MainState::FAIL:
                                             // Here the shared return after the switch is "Fail",
                                             // so an unexpected value reads as a failure, while
                                             // the default group would show it as an absence.
                                             break;
                                         }
                                         return Sensor::tr("Fail");
                                     })
                .setColorCb([s] { return mainStateColor(*s); }),
            SensorProperty::StringRO(kVoltage, Sensor::tr("Main voltage"), [s] { return s->mainVoltage_s(); }),
        });
}

// Connects the two state rows to the right readings for the chosen supply. It replaces callbacks
// in rows that already exist, so it can be run again on the same rows without rebuilding the
// group.
void bindTiskaPowerRows(Sensor &sensor, SensorProperty &mainState, SensorProperty &reserve)
{
    Sensor *s = &sensor;
    // The setting is tested when this function runs and not on each read. After the supply setting
    // changes, the rows keep their old sources until the function is called again.
    const bool external =
        s->data().sett.Common.addPrivateSett.TISKA.mainPowerSupply == e_SensorPowerSource(SensorPowerExternal);
    if (external) {
        mainState.read = [s] { return int(s->mainPowerState()); };
        mainState.enumNames = [] { return QStringList{Sensor::tr("Fail"), Sensor::tr("Ok"), Sensor::tr("Absense")}; };
        mainState.color = [s] { return mainStateColor(*s); };
        reserve.read = [s] { return int(s->reservePowerState()); };
    } else {
        // On battery supply the two readings change places: the main row shows what the sensor
        // calls its reserve state, and the reserve row shows the main state. With a reserve state
        // of 1 the main row says "Not controlled", where the external branch would say "Ok" for a
        // main state of 1.
        mainState.read = [s] { return int(s->reservePowerState()); };
        mainState.enumNames = [] {
            return QStringList{Sensor::tr("Fail"), Sensor::tr("Not controlled"), Sensor::tr("Absense")};
        };
        // The colour has to change source together with the text; mainStateColor would judge the
        // main state, which this row does not show on battery supply.
        mainState.color = [s] {
            return s->reservePowerState() == ReserveState::OK ? QColor(Qt::transparent)
                                                               : reported(*s, Sensor::s_ColorSettings::yellow);
        };
        reserve.read = [s] { return int(s->mainPowerState()); };
    }
}

SensorProperty buildTiskaPowerProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // The order must match the two names below: battery first, external second. The list is local,
    // so the lambdas capture it by value and keep their own copy after this function returns.
    const QVector<int> sources{SensorPowerBattery, SensorPowerExternal};
    SensorProperty group = SensorProperty::Group(kPowerGroup, Sensor::tr("Power"));
    group.append(SensorProperty::EnumRW(
        QStringLiteral("main_power_supply"), Sensor::tr("Main power supply"),
        [s, sources] { return positionOf(sources, int(s->data().sett.Common.addPrivateSett.TISKA.mainPowerSupply)); },
        [s](const QVariant &value) {
            // The row's values are the sources themselves, so the incoming number is stored
            // directly as a power source, while the read callback has to convert the stored source
            // into a position.
            s->editableData().sett.Common.addPrivateSett.TISKA.mainPowerSupply =
                e_SensorPowerSource(uint8_t(value.toInt()));
            s->sendToDevice();
        },
        [] { return QStringList{Sensor::tr("Power battery"), Sensor::tr("Power external")}; },
        [sources] { return sources; }));
    // The reading and the names are left null here because they depend on the chosen supply;
    // bindTiskaPowerRows fills them in before the group is returned.
    SensorProperty &mainState = group.append(SensorProperty::EnumRO(
        kMainState, Sensor::tr("Main power state", "TISKA"), nullptr, nullptr));
    group.append(voltageRow(s, Sensor::tr("Main voltage", "TISKA")));
    // This row gets its names now, as they are the same for both supplies. Only its reading is
    // bound later.
    SensorProperty &reserve = group.append(SensorProperty::EnumRO(
        kReserve, Sensor::tr("Reserve power state", "TISKA"), nullptr, [] {
            return QStringList{Sensor::tr("Fail"), Sensor::tr("Ok"), Sensor::tr("Unsupported", "TISKA")};
        }));
    bindTiskaPowerRows(*s, mainState, reserve);
    return group;
}

// This variant has no choice of supply, so the rows are bound directly to the main and reserve
// states and need no later rebinding.
SensorProperty buildTiska220PowerProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        kPowerGroup, Sensor::tr("Power"),
        {
            SensorProperty::EnumRO(kMainState, Sensor::tr("Main power state", "TISKA220"),
                                   [s] { return int(s->mainPowerState()); },
                                   [] { return QStringList{Sensor::tr("Fail"), Sensor::tr("Ok")}; })
                .setColorCb([s] { return mainStateColor(*s); }),
            voltageRow(s, Sensor::tr("Main voltage", "TISKA220")),
            SensorProperty::EnumRO(kReserve, Sensor::tr("Reserve power state", "TISKA220"),
                                   [s] { return int(s->reservePowerState()); }, failOkUnsupported),
        });
}

// The Juvro board reports its battery and external power in its own part of the status, so those
// rows read that part. The reserve row shows the external power state, and any state but the
// normal one is yellow.
SensorProperty buildJuvroPowerProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        kPowerGroup, Sensor::tr("Power"),
        {
            SensorProperty::EnumRO(kReserve, Sensor::tr("Reserve power state", "juvro"),
                                   [s] { return int(s->status().DevPrivateData.JUVRO.ExtPowerState); }, extPowerNames)
                .setColorCb([s] {
                    return s->status().DevPrivateData.JUVRO.ExtPowerState == JuvroExtPowerNorm
                               ? QColor(Qt::transparent)
                               : reported(*s, Sensor::s_ColorSettings::yellow);
                }),
            voltageRow(s, Sensor::tr("Main voltage", "juvro")),
            SensorProperty::EnumRO(QStringLiteral("accum_state"), Sensor::tr("Accum state"),
                                   [s] { return int(s->status().DevPrivateData.JUVRO.AccumState); }, accumNames)
                .setColorCb([s] {
                    const int state = s->status().DevPrivateData.JUVRO.AccumState;
                    // States 0 and 1 are "Not found" and "Low voltage" in accumNames. The numbers
                    // are tied to the order of that list, so a change there needs a change here.
                    return state == 0 || state == 1 ? reported(*s, Sensor::s_ColorSettings::yellow)
                                                    : QColor(Qt::transparent);
                }),
            SensorProperty::StringRO(QStringLiteral("accum_voltage"), Sensor::tr("Accum voltage"),
                                     [s] {
                                         const uint16_t mv = s->status().DevPrivateData.JUVRO.AccumVoltage;
                                         // Readings up to and including 1000 mV are shown as no
                                         // voltage. 1000 gives "0 V", 1001 gives "1.00 V", and
                                         // 12600 gives "12.60 V".
                                         return mv <= 1000 ? Sensor::tr("0 V") : voltsText(mv / 1000.0);
                                     }),
        });
}

// Uses the same name lists as the Juvro group but reads the WEMBA part of the status, so both
// devices must number their states alike. These rows set no colour callback.
SensorProperty buildWemba_24_220PowerProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        kPowerGroup, Sensor::tr("Power"),
        {
            SensorProperty::EnumRO(QStringLiteral("accum_state"), Sensor::tr("Accum state"),
                                   [s] { return int(s->status().DevPrivateData.WEMBA.AccumState); }, accumNames),
            voltageRow(s, Sensor::tr("Main voltage")),
            SensorProperty::EnumRO(kReserve, Sensor::tr("Reserve power state"),
                                   [s] { return int(s->status().DevPrivateData.WEMBA.ExtPowerState); }, extPowerNames),
        });
}

} // namespace sensorprops
