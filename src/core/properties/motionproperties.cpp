// Motion detectors: the passive-infrared detector with a near and two far
// sensors (types 27, 28) and the infrared detector (6, 18, 26). Both have a
// test mode and an energy-saving switch that lock each other out.

#include "familyproperties.h"

#include "panelsession.h"

namespace motionprops {

using sensorprops::reported;

const QString kLumoxGroup = QStringLiteral("Lumox_group");
const QString kVarokGroup = QStringLiteral("varok_group");
// Both detector groups use this tag and the next one for their rows, so the update functions pass
// the group tag along with the row tag to say whose row is meant.
const QString kTest = QStringLiteral("testModeSwitch");
const QString kEnergy = QStringLiteral("energy_saving");
// The stored sensitivity values in the order of the names shown for them, from the strongest to
// the weakest. Both detectors turn a stored value into a row position through this list, so its
// order must match the name lists: a stored 3 sits at position 2, "Low".
const QVector<int> kSensitivities{1, 2, 3, 4};

// Gives a reference into the editable copy of the settings. A change made through it reaches the
// device with the sendToDevice() call that follows in each setter, while plain readers go through
// data() instead.
s_Quella_Lumox_Settings &lumox(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.LUMOX;
}

s_Quella_Varok_DevSett &varok(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.VAROK.devSett;
}

// The energy-saving switch is one field inside the packed flags, so it is taken out with the
// field's own accessor and not by comparing the whole of flags.
bool lumoxSaving(const Sensor &s)
{
    return s_Quella_Lumox_Settings::EnergySaveMode::get(s.data().sett.PrivateSettings.LUMOX.flags) != 0;
}

// A sensor state: 0 off (blue, no flag), 1 normal, 2 alarm (red), 3 failure
// (yellow).
QColor stateColor(Sensor &s, int state)
{
    // State 1 and any value outside 0 to 3 end in the default branch and get no colour. Only the
    // alarm and failure colours pass through reported(); the blue of a sensor that is off is
    // returned as it is.
    switch (state) {
    case 0:
        return Sensor::s_ColorSettings::blue;
    case 2:
        return reported(s, Sensor::s_ColorSettings::red);
    case 3:
        return reported(s, Sensor::s_ColorSettings::yellow);
    default:
        return QColor(Qt::transparent);
    }
}

// The test button's text: "Enable" while off, "Disable" while on, none for
// any other stored value.
QString testCaption(int test)
{
    if (test == 0)
        return Sensor::tr("Enable", "test mode");
    if (test == 1)
        return Sensor::tr("Disable", "test mode");
    return QString();
}

// Switching energy saving on asks first (the answer is stored); switching
// it off recomputes the panel's minimum take delay. The record goes out
// either way.
bool energySavingAnswer(Sensor &s, bool on)
{
    // The return value is what the caller must store, not what the user clicked: a declined
    // question gives false, and the setter then writes energy saving as off.
    if (on)
        return s.confirmEnergySavingMode();
    s.session()->requestMinimumTakeDelayReset();
    return false;
}

// Builds one read-only row for one of the three sensors; index 0 is the near sensor, 1 and 2 are
// the far ones. The lambdas keep the Sensor pointer, so the sensor must outlive the row.
SensorProperty sensorState(Sensor *s, const QString &tag, const QString &name, int index)
{
    const auto state = [s, index] {
        // One status byte carries the states of all three sensors, and each case takes its own
        // field out of it. The byte is fetched anew on each call, so the row follows later status
        // changes.
        const uint8_t bits = s->status().DevPrivateData.LUMOX.sensorStatus;
        switch (index) {
        case 0:
            return int(s_Lumox::Status_Sensor0::get(bits));
        case 1:
            return int(s_Lumox::Status_Sensor1::get(bits));
        default:
            return int(s_Lumox::Status_Sensor2::get(bits));
        }
    };
    // The name list follows the numbering that stateColor uses, so state 2 reads "Alarm" and is
    // red. Text and colour share the same state lambda and cannot disagree about the source;
    // reorder the names and the colours would no longer fit them.
    return SensorProperty::EnumRO(tag, name, state,
                                  [] {
                                      return QStringList{Sensor::tr("Off"), Sensor::tr("OK"), Sensor::tr("Alarm"),
                                                         Sensor::tr("Failure")};
                                  })
        .setColorCb([s, state] { return stateColor(*s, state()); });
}

// A zone switch: a zone switched off turns the other one on when it is off
// too, so that the detector always watches one.
SensorProperty zoneSwitch(Sensor *s, const QString &tag, const QString &name, bool near)
{
    // The near flag picks which zone this row owns, so both zones share one implementation, and
    // the rule that one zone stays on holds from either side.
    return SensorProperty::BoolRW(
        tag, name,
        [s, near] {
            const s_Quella_Lumox_Settings &l = s->data().sett.PrivateSettings.LUMOX;
            return (near ? l.NEAR_ZONE_ENABLE : l.FAR_ZONE_ENABLE) != 0;
        },
        [s, near](const QVariant &value) {
            s_Quella_Lumox_Settings &l = lumox(*s);
            // Both names are references into the editable record, so the assignments below change
            // the settings themselves and not local copies.
            uint8_t &own = near ? l.NEAR_ZONE_ENABLE : l.FAR_ZONE_ENABLE;
            uint8_t &other = near ? l.FAR_ZONE_ENABLE : l.NEAR_ZONE_ENABLE;
            own = value.toBool() ? 1 : 0;
            // Example: near is 1 and far is 0. Switching near off makes own 0 while other is
            // already 0, so far becomes 1. With both at 1, switching near off leaves far alone.
            // The test has to come after own is written, and both changes leave in one send.
            if (own == 0 && other == 0)
                other = 1;
            s->sendToDevice();
        },
        {Sensor::tr("Off"), Sensor::tr("On")});
}

// Builds the sensitivity row of one zone. The row is enabled while its zone is switched on; that
// state is worked out once here and refreshed later by updateLumoxProperties.
SensorProperty sensitivity(Sensor *s, const QString &tag, const QString &name, bool near)
{
    // Returns a reference to the level of the chosen zone, so the same lambda serves for reading
    // the row and for assigning to it in the setter.
    const auto level = [s, near]() -> e_LumoxSensitivity & {
        s_Quella_Lumox_Settings &l = lumox(*s);
        return near ? l.LEVEL_NEAR_ZONE : l.LEVEL_FAR_ZONE;
    };
    const auto enabled = [s, near] {
        const s_Quella_Lumox_Settings &l = s->data().sett.PrivateSettings.LUMOX;
        return (near ? l.NEAR_ZONE_ENABLE : l.FAR_ZONE_ENABLE) == 1;
    };
    return SensorProperty::EnumRW(
               tag, name, [level] { return sensorprops::positionOf(kSensitivities, int(level())); },
               [s, level](const QVariant &value) {
                   // This row is given kSensitivities as its values, so the setter receives the
                   // stored value itself and not a position: choosing "Low" brings 3, and 3 is
                   // written. Anything outside 1 to 4 is dropped with no change and no send.
                   if (!kSensitivities.contains(value.toInt()))
                       return;
                   level() = e_LumoxSensitivity(value.toInt());
                   s->sendToDevice();
               },
               [] {
                   return QStringList{Sensor::tr("Max"), Sensor::tr("High"), Sensor::tr("Low"), Sensor::tr("Min")};
               },
               [] { return kSensitivities; })
        .setState(enabled());
}

} // namespace motionprops

namespace sensorprops {

using namespace motionprops;

// Builds the whole group for the first detector. Display callbacks read the sensor each time they
// run, but the enabled states are fixed at build time, so updateLumoxProperties has to be called
// when settings change.
SensorProperty buildLumoxSensorProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // Used while the group is being built, for the starting enabled states. The callbacks capture
    // s instead and fetch the settings themselves.
    const s_Quella_Lumox_Settings &l = s->data().sett.PrivateSettings.LUMOX;
    const auto testOf = [s] { return int(s->data().sett.PrivateSettings.LUMOX.TEST_IK); };
    return SensorProperty::Group(
        kLumoxGroup, Sensor::tr("Lumox sensor"),
        {
            SensorProperty::Group(QStringLiteral("lumox_sensors"), Sensor::tr("Sensors state"),
                                  {
                                      sensorState(s, QStringLiteral("near_state"), Sensor::tr("Near"), 0),
                                      sensorState(s, QStringLiteral("far1_state"), Sensor::tr("Far 1"), 1),
                                      sensorState(s, QStringLiteral("far2_state"), Sensor::tr("Far 2"), 2),
                                  })
                .setCollapsed(true),
            zoneSwitch(s, QStringLiteral("near_zone"), Sensor::tr("Near zone"), true),
            sensitivity(s, QStringLiteral("near_sensitivity"), Sensor::tr("Near sensitivity"), true),
            zoneSwitch(s, QStringLiteral("far_zone"), Sensor::tr("Far zone"), false),
            sensitivity(s, QStringLiteral("far_sensitivity"), Sensor::tr("Far sensitivity"), false),
            SensorProperty::BoolRW(
                kEnergy, Sensor::tr("Powersave mode"), [s] { return lumoxSaving(*s); },
                [s](const QVariant &value) {
                    // The question comes first, because its answer and not the requested value
                    // decides what is written to the flags below.
                    const bool on = energySavingAnswer(*s, value.toBool());
                    s_Quella_Lumox_Settings &settings = lumox(*s);
                    // The set accessor takes the present flags and returns them with the
                    // energy-saving field changed, so the result must be assigned back.
                    settings.flags = s_Quella_Lumox_Settings::EnergySaveMode::set(settings.flags, on);
                    s->sendToDevice();
                },
                {Sensor::tr("Off"), Sensor::tr("On")})
                .setState(l.TEST_IK == 0),
            SensorProperty::CommandNamed(kTest, Sensor::tr("test mode switch"), Sensor::tr("Enable", "test mode"),
                                         [s](const QVariant &) {
                                             // In viewing mode the command ends before the
                                             // settings are touched, so nothing is changed and
                                             // nothing is sent.
                                             if (s->session()->isViewingMode())
                                                 return;
                                             uint8_t &test = lumox(*s).TEST_IK;
                                             // The command carries no value and works as a toggle:
                                             // 0 becomes 1, and any other stored number goes back
                                             // to 0.
                                             test = test == 0 ? 1 : 0;
                                             s->sendToDevice();
                                         })
                .setCaption([testOf] { return testCaption(testOf()); })
                .setState(!s_Quella_Lumox_Settings::EnergySaveMode::get(l.flags)),
        });
}

// Brings an existing tree in line with changed settings: which sensitivity rows are enabled, which
// of the two exclusive switches is open to use, and the text of the test button. It adds and
// removes no rows.
void updateLumoxProperties(SensorPropertyTree &tree, const s_ExtMemDataSensor &record)
{
    Sensor &s = tree.sensor();
    SensorProperty &root = tree.root();
    // The lookup gives null when the tree has no such group, so the sensitivity rows are touched
    // only after it and each row lookup have succeeded. The zone flags come from the record passed
    // in.
    if (SensorProperty *group = tree.findProperty(kLumoxGroup)) {
        const s_Quella_Lumox_Settings &l = record.sett.PrivateSettings.LUMOX;
        if (SensorProperty *far = SensorProperty::findProperty(group, QStringLiteral("far_sensitivity")))
            far->setState(l.FAR_ZONE_ENABLE == 1);
        if (SensorProperty *near = SensorProperty::findProperty(group, QStringLiteral("near_sensitivity")))
            near->setState(l.NEAR_ZONE_ENABLE == 1);
    }
    const int test = s.data().sett.PrivateSettings.LUMOX.TEST_IK;
    // The lock between the two modes: a running test disables the energy-saving row, and on the
    // next line active energy saving disables the test row. The same conditions set the starting
    // states in the build function, so change both places together.
    SensorProperty::setStateToProperty(root, kEnergy, kLumoxGroup, test == 0);
    SensorProperty::setStateToProperty(root, kTest, kLumoxGroup, !lumoxSaving(s));
    // The new button text is announced by signal under the name of the row that was found. The
    // test value is copied into the lambda, so the text belongs to the same reading as the lock
    // above.
    SensorProperty::updateProperty(root, kTest, kLumoxGroup,
                                   [&s, test](SensorProperty *p) { emit s.buttonTextUpdate(p->name, testCaption(test)); });
}

// Same pattern as the other detector, with one state row and one sensitivity for the whole device.
// Here test mode and energy saving are separate fields, so no flag accessors are needed.
SensorProperty buildVarokSensorProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const s_Quella_Varok_DevSett &v = s->data().sett.PrivateSettings.VAROK.devSett;
    const auto state = [s] { return int(s->status().DevPrivateData.VAROK.sensorState); };
    return SensorProperty::Group(
        kVarokGroup, Sensor::tr("IR Sensor"),
        {
            SensorProperty::EnumRO(QStringLiteral("varok_state"), Sensor::tr("State"), state,
                                   [] {
                                       return QStringList{Sensor::tr("Disabled", "IR state"), Sensor::tr("OK"),
                                                          Sensor::tr("Alarm"), Sensor::tr("Fail", "IR state")};
                                   })
                .setColorCb([s, state] { return stateColor(*s, state()); }),
            SensorProperty::CommandNamed(kTest, Sensor::tr("test mode switch"), Sensor::tr("Enable", "test mode"),
                                         [s](const QVariant &) {
                                             if (s->session()->isViewingMode())
                                                 return;
                                             uint8_t &test = varok(*s).Test;
                                             // Toggles as in the other group: from 0 to 1, and
                                             // from any other value to 0.
                                             test = test == 0 ? 1 : 0;
                                             s->sendToDevice();
                                         })
                .setCaption([s] { return testCaption(s->data().sett.PrivateSettings.VAROK.devSett.Test); })
                .setState(v.EnergySaveMode == 0),
            SensorProperty::BoolRW(
                kEnergy, Sensor::tr("Energy saving"),
                [s] { return s->data().sett.PrivateSettings.VAROK.devSett.EnergySaveMode != 0; },
                [s](const QVariant &value) {
                    // Holds the stored answer: a request to switch on that the user declines is
                    // written as 0.
                    const bool on = energySavingAnswer(*s, value.toBool());
                    varok(*s).EnergySaveMode = on ? 1 : 0;
                    s->sendToDevice();
                },
                {Sensor::tr("Off"), Sensor::tr("On")})
                .setState(v.Test == 0),
            SensorProperty::EnumRW(
                QStringLiteral("sensitivity"), Sensor::tr("Sensitivity"),
                [s] { return positionOf(kSensitivities, int(s->data().sett.PrivateSettings.VAROK.devSett.Sensitivity)); },
                [s](const QVariant &value) {
                    const int position = value.toInt();
                    // Unlike the Lumox rows, this one lists 0 to 3 as its values, so the setter
                    // gets a position and must check it before indexing. Position 2 passes and
                    // stores kSensitivities.at(2), which is 3; position 4 is ignored.
                    if (position < 0 || position >= kSensitivities.size())
                        return;
                    varok(*s).Sensitivity = e_VarokSensitivity(kSensitivities.at(position));
                    s->sendToDevice();
                },
                [] {
                    return QStringList{Sensor::tr("Max."), Sensor::tr("High"), Sensor::tr("Low"), Sensor::tr("Min.")};
                },
                [] { return QVector<int>{0, 1, 2, 3}; }),
        });
}

// Repeats the lock and the button text from the sensor's present settings. Sensitivity is not part
// of the lock, so its row is left alone here.
void updateVarokProperties(SensorPropertyTree &tree)
{
    Sensor &s = tree.sensor();
    SensorProperty &root = tree.root();
    const s_Quella_Varok_DevSett &v = s.data().sett.PrivateSettings.VAROK.devSett;
    SensorProperty::setStateToProperty(root, kEnergy, kVarokGroup, v.Test == 0);
    SensorProperty::setStateToProperty(root, kTest, kVarokGroup, v.EnergySaveMode == 0);
    const QString caption = v.Test == 1 ? Sensor::tr("Disable", "test mode") : Sensor::tr("Enable", "test mode");
    SensorProperty::updateProperty(root, kTest, kVarokGroup,
                                   [&s, caption](SensorProperty *p) { emit s.buttonTextUpdate(p->name, caption); });
}

} // namespace sensorprops
