// Relay modules (types 14, 15) and the two-output device (23): the modes and
// live states of their two outputs, and the relay module's input (off, button
// or controlled line) with the partition and zone type of the controlled-line
// mode.

#include "familyproperties.h"

#include "devicepartitions.h"
#include "panelsession.h"

namespace relayprops {

// A relay module whose input watches a controlled line belongs to a real
// partition; in every other mode it belongs to partition 0.
constexpr int kKcMode = Tiska_InputModeKC;

// Takes a plain int so that the relay modules and the two-output device can share one table. A
// mode outside the five listed gives an empty text, which leaves the row blank instead of naming a
// wrong mode.
QString modeText(int mode)
{
    switch (mode) {
    case OutModeDisable:
        return Sensor::tr("Disable");
    case OutModeStandardEventsHandle:
        return Sensor::tr("Standard Events Handle");
    case OutModeExtControl:
        return Sensor::tr("Ext Control");
    case OutModeTempControl:
        return Sensor::tr("Temp Control");
    case OutModeHumidityControl:
        return Sensor::tr("Humidity Control");
    case OutModeCoControl:
        return Sensor::tr("CO Control");
    default:
        return QString();
    }
}

// Only 1 reads as on; 0 and every other number read as off.
QString onOffText(int state)
{
    return state == 1 ? Sensor::tr("On") : Sensor::tr("Off");
}

int inputMode(const Sensor &s)
{
    return s.data().sett.Common.addPrivateSett.TISKA.inputOperatingMode;
}

// Changes the held record only. The caller has to send it afterwards, as writeMode does through
// moveOrSend, and has to keep the number in range, because the cast to the enum checks nothing.
void setInputMode(Sensor &s, int mode)
{
    s.editableData().sett.Common.addPrivateSett.TISKA.inputOperatingMode = e_Tiska_InputOperatingMode(mode);
}

int trainState(const Sensor &s)
{
    return s.status().DevPrivateData.TISKA.Loop.TrainState;
}

// The mode is tested before the line state, so a state left in the status record is not shown
// while the input is off or serves a button. For modes of 2 and up the text follows the state, and
// a state outside the five listed gives "Unknown".
QString lineText(const Sensor &s)
{
    if (inputMode(s) < 2)
        return Sensor::tr("Not active");
    switch (trainState(s)) {
    case SHORT_CIRCUIT_CABLE_STATE:
        return Sensor::tr("Short circuit");
    case SMALL_RESISTANCE_CABLE_STATE:
        return Sensor::tr("Small resistance");
    case NORMAL_CABLE_STATE:
        return Sensor::tr("Normal", "kalvo");
    case HIGH_RESISTANCE_CABLE_STATE:
        return Sensor::tr("High resistnace");
    case BREAK_CABLE_STATE:
        return Sensor::tr("Break cable");
    default:
        return Sensor::tr("Unknown");
    }
}

// QVersionNumber compares segment by segment as numbers, so 1.9 is legacy while 2.0 and 10.0 are
// not. A null version number also sorts below 2.0 and therefore counts as legacy.
bool legacyHardware(const Sensor &s)
{
    return s.hwVersion() < QVersionNumber(2, 0);
}

// The legacy text of the input mode.
QString legacyModeText(const Sensor &s)
{
    switch (inputMode(s)) {
    case kKcMode:
        return Sensor::tr("Kc mode", "Tiska_kc");
    case Tiska_InputModeButton:
        return Sensor::tr("Button mode", "Tiska_kc");
    case Tiska_InputModeDisable:
        return Sensor::tr("Off", "Tiska_kc");
    default:
        return Sensor::tr("Unknown", "Tiska_kc");
    }
}

// Moves the device into `target` (saving it once) and lists it there; only
// sends the record when it is there already.
void moveOrSend(Sensor &s, uint8_t target)
{
    if (s.partition() == target) {
        s.sendToDevice();
        return;
    }
    // The move comes first and the listing second, and the listing is skipped when the session has
    // no registry; the device has been moved by then all the same.
    s.moveToPartition(target);
    if (DevicePartitions *registry = s.session()->devicePartitions())
        registry->relistDevice(&s, target);
}

// A module of the first hardware cannot choose its mode here; an edit of its
// input rows first brings its partition in line with the mode it has.
void repairLegacy(Sensor &s)
{
    if (!legacyHardware(s))
        return;
    // Only a mismatch is repaired: controlled-line mode in partition 0, or another mode in a real
    // partition. Where mode and partition already agree, nothing is written or sent.
    const bool kc = inputMode(s) == kKcMode;
    if (kc && s.partition() == 0) {
        // Set before the move, so that the save made inside initMoveKcTiska carries the new zone
        // type together with partition 1.
        s.editableData().sett.Common.ZoneType = SecurityZoneType;
        sensorprops::initMoveKcTiska(s);
    } else if (!kc && s.partition() != 0) {
        sensorprops::initMoveKcTiska(s);
    }
}

// Stores the chosen input mode, then lets moveOrSend choose the partition that goes with it. For
// example, with the module in button mode and partition 0, the value 2 stores kKcMode and the
// security zone type and moves the module to partition 1. Going from off to button in partition 0
// needs no move, so the record is just sent. Choosing the stored mode again returns early and
// sends nothing.
void writeMode(Sensor &s, const QVariant &value)
{
    const int stored = inputMode(s);
    bool ok = false;
    const int chosen = value.toInt(&ok);
    // Text that is not a number, a negative number or one above 255 switches the input off. With
    // the input off already, there is nothing to change and nothing is sent.
    if (!ok || chosen < 0 || chosen > 0xFF) {
        if (stored == Tiska_InputModeDisable)
            return;
        setInputMode(s, Tiska_InputModeDisable);
    } else if (chosen == 2) {
        // The third entry stands for the controlled-line mode.
        if (stored == kKcMode)
            return;
        setInputMode(s, kKcMode);
        s.editableData().sett.Common.ZoneType = SecurityZoneType;
    } else {
        // A caller may also pass the number of kKcMode itself instead of the menu's 2; it then
        // gets the same zone type preset as the branch above.
        if (chosen == stored)
            return;
        setInputMode(s, chosen);
        if (chosen == kKcMode)
            s.editableData().sett.Common.ZoneType = SecurityZoneType;
    }
    // The mode is read back from the record, so one test covers all three branches. Entering the
    // controlled-line mode leads to partition 1 whatever partition the module was in before; any
    // other mode leads to 0.
    moveOrSend(s, inputMode(s) == kKcMode ? 1 : 0);
}

// The partitions a module may be put in: 1 and up in the controlled-line
// mode, else all (of which only 0 is taken).
QVector<int> partitionValues(const Sensor &s)
{
    QVector<int> values;
    for (int number : s.session()->compatProxy().partitionsList())
        values.append(number);
    // Counts on the session listing partition 0 first. From 0, 1, 2 the controlled-line mode
    // offers 1, 2, and the other modes offer all three.
    if (inputMode(s) == kKcMode && !values.isEmpty())
        values.removeFirst();
    return values;
}

// Built from partitionValues so that texts and values stay the same length and in the same order,
// which the enumeration row needs to match a position with a number. For 0, 1, 2 outside the
// controlled-line mode the texts are "Executive devices", "1", "2".
QStringList partitionNames(const Sensor &s)
{
    QStringList names;
    for (int number : partitionValues(s))
        names.append(QString::number(number));
    if (inputMode(s) != kKcMode && !names.isEmpty())
        names.first() = Sensor::tr("Executive devices");
    return names;
}

// The order must match the texts of the kcZoneType row below, since a value is shown by its
// position here. The list also limits what that row accepts.
const QVector<int> kZoneTypes{SecurityZoneType, AlarmingZoneType, EnterZoneType, FireZoneType, WaterLeakage};

// These tags are shared by buildTiska_kc and updateTiska_properties; a tag changed in only one
// place would make the update pass over the row silently. The kcMode row is left out of kKcRows on
// purpose of use: it must stay enabled in every mode so that the mode can be changed.
const QString kKcGroup = QStringLiteral("Tiska_kc");
const QStringList kKcRows{QStringLiteral("kc_status"), QStringLiteral("kcPartition"), QStringLiteral("kcZoneType")};

} // namespace relayprops

namespace sensorprops {

using namespace relayprops;

// Builds the output rows for either relay module; `tiska220` picks which member of the settings
// and status records is read. The callbacks hold copies of the device pointer and the flag, not
// references to locals, so they stay usable after this function returns and read the record anew
// at each call. They must not outlive the device.
SensorProperty buildTiskaOut(SensorPropertyTree &tree, bool tiska220)
{
    Sensor *s = &tree.sensor();
    // Both relay modules keep their two programs and output states at the
    // same places.
    const auto program = [s, tiska220](int out) -> const s_OutputModeSett & {
        const u_RFDevPrivateSettings &p = s->data().sett.PrivateSettings;
        return tiska220 ? p.TISKA220.Out[out] : p.TISKA.Out[out];
    };
    const auto state = [s, tiska220](int out) -> const s_OutputStatus & {
        const u_RFDevPrivateData &d = s->status().DevPrivateData;
        return tiska220 ? d.TISKA220.Out[out] : d.TISKA.Out[out];
    };
    return SensorProperty::Group(
        QStringLiteral("Tiska_out"), Sensor::tr("Outs"),
        {
            SensorProperty::CommandNamed(QStringLiteral("output_settings"), Sensor::tr("Output"),
                                         Sensor::tr("To configure"), openDeviceSettings(*s)),
            SensorProperty::StringRO(QStringLiteral("mode1"), Sensor::tr("Mode 1"),
                                     [program] { return modeText(program(0).Mode); }),
            SensorProperty::StringRO(QStringLiteral("outState1"), Sensor::tr("Out state 1"),
                                     [state] { return onOffText(state(0).OutState); }),
            SensorProperty::StringRO(QStringLiteral("mode2"), Sensor::tr("Mode 2"),
                                     [program] { return modeText(program(1).Mode); }),
            SensorProperty::StringRO(QStringLiteral("outState2"), Sensor::tr("Out state 2"),
                                     [state] { return onOffText(state(1).OutState); }),
        });
}

SensorProperty buildTiska220Out(SensorPropertyTree &tree)
{
    return buildTiskaOut(tree, true);
}

// The tags differ in meaning from those of buildTiskaOut: here outStatus and outStatus2 show
// whether an output is on, while outState and outState2 show its fault state.
SensorProperty buildOrrinOut(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const auto program = [s](int out) { return int(s->data().sett.PrivateSettings.ORRIN.Out[out].Mode); };
    const auto state = [s](int out) -> const s_OutputStatus & { return s->status().DevPrivateData.ORRIN.Out[out]; };
    return SensorProperty::Group(
        QStringLiteral("Orrin_out"), Sensor::tr("Outs"),
        {
            SensorProperty::StringRO(QStringLiteral("mode1"), Sensor::tr("Mode 1"),
                                     [program] { return modeText(program(0)); }),
            SensorProperty::StringRO(QStringLiteral("outStatus"), Sensor::tr("Out status 1"),
                                     [state] { return onOffText(state(0).OutState); }),
            SensorProperty::StringRO(QStringLiteral("outState"), Sensor::tr("Out state 1"),
                                     [state] { return sensorprops::outputFaultText(state(0).OutFaultState); }),
            SensorProperty::StringRO(QStringLiteral("mode2"), Sensor::tr("Mode 2"),
                                     [program] { return modeText(program(1)); }),
            SensorProperty::StringRO(QStringLiteral("outStatus2"), Sensor::tr("Out status 2"),
                                     [state] { return onOffText(state(1).OutState); }),
            SensorProperty::StringRO(QStringLiteral("outState2"), Sensor::tr("Out state 2"),
                                     [state] { return sensorprops::outputFaultText(state(1).OutFaultState); }),
        });
}

// The choice between a read-only and an editable mode row is made once, when the group is built.
// The other three rows exist in every mode and are only switched on or off, so a later mode change
// needs updateTiska_properties and no new rows.
SensorProperty buildTiska_kc(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const bool kc = inputMode(*s) == kKcMode;
    SensorProperty group = SensorProperty::Group(kKcGroup, Sensor::tr("Kc"));

    if (legacyHardware(*s)) {
        group.append(SensorProperty::StringRO(QStringLiteral("kcMode"), Sensor::tr("Kc mode"),
                                              [s] { return legacyModeText(*s); }));
    } else {
        // These values stand in the same order as the texts below, and the value at the chosen
        // position is what writeMode receives. The 2 stands for the controlled-line mode.
        const QVector<int> modes{Tiska_InputModeDisable, Tiska_InputModeButton, 2};
        group.append(SensorProperty::EnumRW(
            QStringLiteral("kcMode"), Sensor::tr("Kc mode"),
            [s, modes] {
                const int mode = inputMode(*s);
                // The list holds 2 in place of kKcMode, so the stored mode is translated before
                // its position is looked up.
                return positionOf(modes, mode == kKcMode ? 2 : mode);
            },
            [s](const QVariant &value) { writeMode(*s, value); },
            [] {
                return QStringList{Sensor::tr("Off", "Tiska_kc"), Sensor::tr("Button mode", "Tiska_kc"),
                                   Sensor::tr("Kc mode", "Tiska_kc")};
            },
            [modes] { return modes; }));
    }

    group.append(SensorProperty::StringRO(QStringLiteral("kc_status"), Sensor::tr("KC status"),
                                          [s] { return lineText(*s); })
                     .setColorCb([s] {
                         // The input mode is not tested here. Outside the controlled-line mode the
                         // row's state is off, and currentColor then returns transparent without
                         // calling this. The normal state and unknown states get no highlight.
                         switch (trainState(*s)) {
                         case SHORT_CIRCUIT_CABLE_STATE:
                         case SMALL_RESISTANCE_CABLE_STATE:
                         case HIGH_RESISTANCE_CABLE_STATE:
                         case BREAK_CABLE_STATE:
                             return Sensor::s_ColorSettings::red;
                         default:
                             return QColor(Qt::transparent);
                         }
                     })
                     .setState(kc));

    group.append(SensorProperty::EnumRW(
                     QStringLiteral("kcPartition"), Sensor::tr("Kc partition"),
                     [s] { return positionOf(partitionValues(*s), s->partition()); },
                     [s](const QVariant &value) {
                         // The repair runs before the checks, which then see the corrected
                         // partition. If a legacy module in controlled-line mode sits in partition
                         // 0 and 1 is chosen, the repair moves it to 1 and the edit ends at the
                         // comparison below; if 3 is chosen, it goes to 1 and then on to 3.
                         repairLegacy(*s);
                         const int number = value.toInt();
                         if (inputMode(*s) != kKcMode || number < 0 || number > 0xFF || number == s->partition())
                             return;
                         moveOrSend(*s, uint8_t(number));
                     },
                     [s] { return partitionNames(*s); }, [s] { return partitionValues(*s); })
                     .setState(kc));

    group.append(SensorProperty::EnumRW(
                     QStringLiteral("kcZoneType"), Sensor::tr("Zone type"),
                     [s] { return positionOf(kZoneTypes, int(s->zoneType())); },
                     [s](const QVariant &value) {
                         repairLegacy(*s);
                         // Tested after the repair, which may have moved the module even when the
                         // edit itself is then dropped. A value from the list is stored and sent
                         // even if it equals the present zone type.
                         if (inputMode(*s) != kKcMode || !kZoneTypes.contains(value.toInt()))
                             return;
                         s->setZoneType(e_ZoneType(value.toInt()));
                         s->sendToDevice();
                     },
                     [] {
                         return QStringList{Sensor::tr("SecurityZoneType"), Sensor::tr("AlarmingZoneType"),
                                            Sensor::tr("EnterZoneType"), Sensor::tr("FireZoneType"),
                                            Sensor::tr("WaterLeakage")};
                     },
                     [] { return kZoneTypes; })
                     .setState(kc));
    return group;
}

// Brings an already built tree in line with the device, changing the rows in place so that nodes
// held elsewhere stay valid.
void updateTiska_properties(SensorPropertyTree &tree)
{
    Sensor &s = tree.sensor();
    SensorProperty &root = tree.root();
    SensorProperty *mainState = SensorProperty::findInGroup(root, QStringLiteral("main_power_stat"),
                                                            QStringLiteral("pwrGroup"));
    SensorProperty *reserve = SensorProperty::findInGroup(root, QStringLiteral("reserve_power_state"),
                                                          QStringLiteral("pwrGroup"));
    // The two power rows are bound as a pair; if either is missing from the tree, both are left as
    // they are.
    if (mainState && reserve)
        bindTiskaPowerRows(s, *mainState, *reserve);
    // The rows of the controlled-line mode follow the mode the module has now.
    const bool kc = inputMode(s) == kKcMode;
    for (const QString &tag : kKcRows)
        SensorProperty::setStateToProperty(root, tag, kKcGroup, kc);
}

} // namespace sensorprops
