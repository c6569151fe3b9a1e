// Tilt/shift detectors (16, 24, 25): the accelerometer group (tilt and shift
// control with their thresholds, the reference position, energy saving) and
// the reed-contact group.

#include "privateflags.h"

#include "panelsession.h"

namespace shiftprops {

using ShiftSett = s_Quella_SHIFT_Settings;

const QString kShiftAccelGroup = QStringLiteral("shift_group_accelerometer");
const QString kShiftAccelIsp1Group = QStringLiteral("shift_isp1_group_accelerometer");
const QString kShiftMaxAccel = QStringLiteral("Max_accel");
const QString kShiftMaxAngle = QStringLiteral("Max_angle");
// The stored values equal their positions in the list, and shiftAccelNames and shiftAngleNames
// have one text per value in the same order. A change to one of the three lists must be made in
// the others as well.
const QVector<int> kShiftThresholds{0, 1, 2, 3, 4, 5, 6, 7};

// The accelerometer is reported as disabled while energy saving is on.
constexpr int kShiftAccelDisabled = 4;

// For reading; the write callbacks go through editableShift, which takes the record from
// editableData instead.
const ShiftSett &shiftOf(const Sensor &s)
{
    return s.data().sett.PrivateSettings.Zozir;
}

ShiftSett &editableShift(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.Zozir;
}

// Fixes PrivateFlag to the Zozir settings, so that a use names just its bit. get reads the bit,
// set changes it, and row makes the property row, with a write callback of its own where one is
// passed.
template <class Bit>
using ShiftFlag = privateflags::PrivateFlag<&u_RFDevPrivateSettings::Zozir, Bit>;
using ShiftDryReed = ShiftFlag<ShiftSett::EnableDryReed>;

// The chosen threshold (0 to 7) into its byte; a value that cannot be taken
// as a byte stores 0.
uint8_t shiftThresholdOf(const QVariant &value)
{
    // The range is checked before the cast, since a cast alone would wrap: 257 would become 1.
    // Here 257, -1 and a text that is no number all give 0, the lowest threshold (50 mg or 3°).
    bool ok = false;
    const int chosen = value.toInt(&ok);
    return ok && chosen >= 0 && chosen <= 0xFF ? uint8_t(chosen) : 0;
}

// Made by a function because it is needed twice: when the group is built and again when
// shiftFollowThresholds gives the row its callback back.
SensorProperty::WriteCb shiftMaxAccelWrite(Sensor *s)
{
    // The value is put into the editable record first and the record is sent after it, so one
    // choice by the user causes one send.
    return [s](const QVariant &value) {
        editableShift(*s).MaxAccel = e_Quella_SHIFTMaxAccelIndex(shiftThresholdOf(value));
        s->sendToDevice();
    };
}

SensorProperty::WriteCb shiftMaxAngleWrite(Sensor *s)
{
    return [s](const QVariant &value) {
        editableShift(*s).MaxAngle = e_Quella_SHIFTMaxAngleIndex(shiftThresholdOf(value));
        s->sendToDevice();
    };
}

// The threshold rows are editable only while their control bit is set.
SensorProperty shiftThreshold(const QString &tag, const QString &name, SensorProperty::ReadCb read,
                              SensorProperty::WriteCb write, bool enabled, const QStringList &names)
{
    // An empty write callback is what marks the row as not editable. The flag is looked at once,
    // when the row is built; later changes of the control bit reach the row through
    // shiftFollowThresholds.
    return SensorProperty::EnumRW(tag, name, std::move(read), enabled ? std::move(write) : SensorProperty::WriteCb(),
                                  [names] { return names; }, [] { return kShiftThresholds; });
}

QStringList shiftAccelNames()
{
    // The position is the stored threshold, and the steps are not even: 5 is 300 mg, but 6 is 450
    // mg and 7 is 500 mg. The value cannot be computed as a multiple of 50.
    return {Sensor::tr("50 mg"),  Sensor::tr("100 mg"), Sensor::tr("150 mg"), Sensor::tr("200 mg"),
            Sensor::tr("250 mg"), Sensor::tr("300 mg"), Sensor::tr("450 mg"), Sensor::tr("500 mg")};
}

QStringList shiftAngleNames()
{
    // Positions match the stored angle threshold: 0 is 3°, 2 is 10° and 7 is 45°.
    return {QStringLiteral("3°"),  QStringLiteral("5°"),  QStringLiteral("10°"), QStringLiteral("15°"),
            QStringLiteral("20°"), QStringLiteral("25°"), QStringLiteral("30°"), QStringLiteral("45°")};
}

// Shared by both accelerometer builders, which differ in the group tag alone. The read callbacks
// ask the device anew at each call, so new values need no rebuild; the right to edit the two
// thresholds is the part that must be followed separately.
SensorProperty shiftAccelerometerGroup(Sensor *s, const QString &groupTag)
{
    using namespace sensorprops;
    return SensorProperty::Group(
        groupTag, Sensor::tr("Zozir isp1 accelerometer"),
        {
            SensorProperty::EnumRO(
                QStringLiteral("status_accel"), Sensor::tr("Status", "status_accel"),
                [s] {
                    // The result is a position in the five texts below. With energy saving on it
                    // is 4, "Disable", whatever state the device last reported; otherwise the
                    // reported state picks one of the first four, so 0 reads "Normal".
                    return ShiftFlag<ShiftSett::EnergySaveMode>::get(*s)
                               ? kShiftAccelDisabled
                               : int(s->status().DevPrivateData.Zozir.AccelerometerState);
                },
                [] {
                    return QStringList{Sensor::tr("Normal", "status_accel"), Sensor::tr("Tilt"), Sensor::tr("Zozir"),
                                       Sensor::tr("Tilt and shift"), Sensor::tr("Disable")};
                })
                .setColorCb([s] {
                    // Tested before the reported state, in step with the text: a tilt reported
                    // earlier must not colour the row red while the text says "Disable".
                    if (ShiftFlag<ShiftSett::EnergySaveMode>::get(*s))
                        return Sensor::s_ColorSettings::blue;
                    switch (s->status().DevPrivateData.Zozir.AccelerometerState) {
                    case SHIFT_ACCELEROMETER_STATE_TILT_DETECT:
                    case SHIFT_ACCELEROMETER_STATE_SHIFT_DETECT:
                    case SHIFT_ACCELEROMETER_STATE_TSH_DETECT:
                        return reported(*s, Sensor::s_ColorSettings::red);
                    default:
                        // Transparent stands for no highlight and also covers states without a
                        // case above.
                        return QColor(Qt::transparent);
                    }
                }),
            ShiftFlag<ShiftSett::EnableAccel>::row(s, QStringLiteral("Enable_accel"), Sensor::tr("Enable accel")),
            shiftThreshold(
                kShiftMaxAccel, Sensor::tr("Max accel"),
                [s] { return positionOf(kShiftThresholds, int(shiftOf(*s).MaxAccel)); }, shiftMaxAccelWrite(s),
                ShiftFlag<ShiftSett::EnableAccel>::get(*s), shiftAccelNames()),
            ShiftFlag<ShiftSett::EnableTilt>::row(s, QStringLiteral("Enable_tilt"), Sensor::tr("Enable tilt")),
            shiftThreshold(
                kShiftMaxAngle, Sensor::tr("Max angle"),
                [s] { return positionOf(kShiftThresholds, int(shiftOf(*s).MaxAngle)); }, shiftMaxAngleWrite(s),
                ShiftFlag<ShiftSett::EnableTilt>::get(*s), shiftAngleNames()),
            SensorProperty::CommandNamed(QStringLiteral("Fixate_current_state"), Sensor::tr("Fixate current state"),
                                         Sensor::tr("Fix"),
                                         [s](const QVariant &) {
                                             // In viewing mode the command leaves before the flag
                                             // is set, so that neither the record nor the device
                                             // is changed.
                                             if (s->session()->isViewingMode())
                                                 return;
                                             // The command travels as a bit of the settings
                                             // record. It is set here and not cleared again after
                                             // sending.
                                             ShiftFlag<ShiftSett::FixateCurrentState>::set(*s, true);
                                             s->sendToDevice();
                                         }),
            ShiftFlag<ShiftSett::EnableFix>::row(s, QStringLiteral("Fix_when_taking"), Sensor::tr("Fix when taking")),
            ShiftFlag<ShiftSett::EnergySaveMode>::row(
                s, QStringLiteral("energy_saving"), Sensor::tr("Energy save mode"), [s](const QVariant &value) {
                    // Switching on asks first and keeps the answer; switching
                    // off recomputes the partitions' minimum take delay. The
                    // record goes out either way.
                    if (value.toBool()) {
                        // The answer itself becomes the new value: if the user declines, the bit
                        // is stored as false, and the send below still takes place.
                        ShiftFlag<ShiftSett::EnergySaveMode>::set(*s, s->confirmEnergySavingMode());
                    } else {
                        // The bit is cleared before the request, so that whatever the session
                        // reads from this record while recomputing already has energy saving off.
                        ShiftFlag<ShiftSett::EnergySaveMode>::set(*s, false);
                        s->session()->requestMinimumTakeDelayReset();
                    }
                    s->sendToDevice();
                }),
        });
}

// A new settings record decides whether each threshold may be edited.
void shiftFollowThresholds(SensorPropertyTree &tree, const QString &groupTag, const s_ExtMemDataSensor &record)
{
    // Looking up the group first keeps the search for the two thresholds inside it. A tree without
    // this group is left alone.
    SensorProperty *group = tree.findProperty(groupTag);
    if (!group)
        return;
    Sensor *s = &tree.sensor();
    // The bits come from the record passed in, the one the refresh is about.
    const uint8_t flags = record.sett.PrivateSettings.Zozir.flags;
    // Just the write callback is exchanged, so the row keeps its address, its node and its read
    // callback. With EnableAccel cleared and EnableTilt set, for example, the acceleration row
    // loses its callback and the angle row gets one.
    if (SensorProperty *accel = SensorProperty::findProperty(group, kShiftMaxAccel))
        accel->write = ShiftSett::EnableAccel::get(flags) ? shiftMaxAccelWrite(s) : SensorProperty::WriteCb();
    if (SensorProperty *angle = SensorProperty::findProperty(group, kShiftMaxAngle))
        angle->write = ShiftSett::EnableTilt::get(flags) ? shiftMaxAngleWrite(s) : SensorProperty::WriteCb();
}

} // namespace shiftprops

namespace sensorprops {

using namespace shiftprops;

// The tag chosen here must be the one updateShiftAccelerometerProperties looks for; otherwise the
// thresholds would keep the editing right they were built with.
SensorProperty buildShiftAccelerometerSettings(SensorPropertyTree &tree)
{
    return shiftAccelerometerGroup(&tree.sensor(), kShiftAccelGroup);
}

SensorProperty buildShiftIsp1AccelerometerSettings(SensorPropertyTree &tree)
{
    // The separate tag pairs this group with updateShiftIsp1AccelerometerProperties.
    return shiftAccelerometerGroup(&tree.sensor(), kShiftAccelIsp1Group);
}

// Has no update function beside it: its rows read the device through callbacks, and none of them
// gains or loses its write callback when settings change.
SensorProperty buildShiftGerconSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("shift_group_gercon"), Sensor::tr("Zozir gercon"),
        {
            SensorProperty::EnumRO(QStringLiteral("gercon_status"), Sensor::tr("Gercon status"),
                                   [s] { return int(s->status().DevPrivateData.Zozir.dryReedState); },
                                   [] {
                                       // The reported state is the position: 0 is "Disabled", 1 is
                                       // "Open" and 2 is "Close".
                                       return QStringList{Sensor::tr("Disabled", "ShiftGercon"),
                                                          Sensor::tr("Open", "ShiftGercon"),
                                                          Sensor::tr("Close", "ShiftGercon")};
                                   })
                .setColorCb([s] {
                    // Just the open contact is highlighted; a closed and a disabled one both stay
                    // without colour.
                    return s->status().DevPrivateData.Zozir.dryReedState == SHIFT_DRY_REED_OPEN
                               ? reported(*s, Sensor::s_ColorSettings::red)
                               : QColor(Qt::transparent);
                }),
            ShiftDryReed::row(s, QStringLiteral("Enable_dry_reed"), Sensor::tr("Enable dry reed"),
                              [s](const QVariant &value) {
                                  // Only a change is sent.
                                  if (value.toBool() == ShiftDryReed::get(*s))
                                      return;
                                  ShiftDryReed::set(*s, value.toBool());
                                  s->sendToDevice();
                              }),
        });
}

void updateShiftAccelerometerProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record)
{
    shiftFollowThresholds(tree, kShiftAccelGroup, record);
}

void updateShiftIsp1AccelerometerProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record)
{
    shiftFollowThresholds(tree, kShiftAccelIsp1Group, record);
}

} // namespace sensorprops
