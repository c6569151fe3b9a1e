// The acoustic glass-break detector (type 34): its acoustic state and
// sensitivity, its energy-saving mode and its test mode, which exclude each
// other: energy saving changes only while test mode is off, and test mode
// is not offered while the detector saves energy.

#include "familyproperties.h"

#include "panelsession.h"
#include "protocol.h"

#include <QDebug>

namespace glassbreakprops {

// These tags are used twice, to build the rows in group() and to look them up again in refresh(),
// so both must take them from here.
const QString kGroup = QStringLiteral("Feskel_group");
const QString kTestMode = QStringLiteral("testModeSwitch");
const QString kEnergySaving = QStringLiteral("energy_saving");

// What the detector reports about itself, as opposed to its settings record. Energy saving exists
// in both places: the row shows and edits the setting, while the locks below go by the reported
// mode.
const s_Feskel &live(const Sensor &s)
{
    return s.status().DevPrivateData.FESKEL;
}

// The caption names what pressing the button will do, not the present state, so a detector whose
// test mode is off shows "Enable". A state outside the known three gives an empty caption.
QString testModeText(int state)
{
    switch (state) {
    case FESKEL_TEST_MODE_DISABLE:
        return Sensor::tr("Enable", "button");
    case FESKEL_TEST_MODE_ENABLE:
        return Sensor::tr("Disable", "test mode button");
    case FESKEL_TEST_MODE_WAIT:
        return Sensor::tr("Wait", "test mode button");
    default:
        return QString();
    }
}

// Goes by the reported mode, so a setting just written does not count until the status says the
// same.
bool savingEnergy(const Sensor &s)
{
    return live(s).energySavingMode == FESKEL_ENERGY_SAVING_MODE_ENABLE;
}

// Waiting counts as not off, so energy saving stays locked while a switch of the test mode is
// still pending.
bool testModeOff(const Sensor &s)
{
    return live(s).TestModeEnabled == FESKEL_TEST_MODE_DISABLE;
}

// Switching on stores what the take-delay question allows; switching off
// lets the object settings recompute their minimum take delay. The record is
// sent either way.
void setEnergySaving(Sensor *s, bool on)
{
    // A reference into the record, so each assignment below already changes what sendToDevice
    // sends.
    e_FeskelEnergySavingMode &mode = s->editableData().sett.PrivateSettings.FESKEL.energySavingMode;
    if (on) {
        // A refused question stores the disabled mode explicitly and does not keep whatever was
        // there before.
        mode = s->confirmEnergySavingMode() ? FESKEL_ENERGY_SAVING_MODE_ENABLE : FESKEL_ENERGY_SAVING_MODE_DISABLE;
    } else {
        mode = FESKEL_ENERGY_SAVING_MODE_DISABLE;
        s->session()->requestMinimumTakeDelayReset();
    }
    s->sendToDevice();
}

// Asks the detector to switch its test mode over (operation 220, no payload).
void switchTestMode(Sensor *s)
{
    // A session that only views must not send commands to a device, so the press is ignored.
    if (s->session()->isViewingMode())
        return;
    qDebug() << "testModeSwitch id = " << int(s->id());
    // Without a protocol nothing is sent. No state is changed here either; the caption and the
    // locks follow the detector's reported test mode.
    if (Protocol *p = s->session()->protocol())
        p->sendToDevice(_MenuConfigFeskelSendCommandTestMode, s->id());
}

SensorProperty group(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // Read once, while the group is built. The caption callback further down reads the status anew
    // each time, and refresh() sets the states later on.
    const bool testModePending = live(*s).TestModeEnabled == FESKEL_TEST_MODE_WAIT;
    return SensorProperty::Group(
        kGroup, Sensor::tr("Sensor", "group"),
        {
            SensorProperty::StringRO(QStringLiteral("acoustic_state"), Sensor::tr(" Acoustic state"),
                                     [s] {
                                         // The cases return directly, so a value outside them
                                         // reaches the empty text after the switch.
                                         switch (live(*s).StateAcoustic) {
                                         case FESKEL_ACOUSTIC_STATE_NORM:
                                             return Sensor::tr("Normal", "device state");
                                         case FESKEL_ACOUSTIC_STATE_ALARM:
                                             return Sensor::tr("Alarm", "device state");
                                         case FESKEL_ACOUSTIC_STATE_DISABLE:
                                             return Sensor::tr("Disable", "off state");
                                         }
                                         return QString();
                                     })
                .setColorCb([s] {
                    // Only the alarm is coloured and reported to the sensor; a disabled or unknown
                    // acoustic state looks the same as a normal one.
                    return live(*s).StateAcoustic == FESKEL_ACOUSTIC_STATE_ALARM
                        ? sensorprops::reported(*s, Sensor::s_ColorSettings::red)
                        : QColor(Qt::transparent);
                }),
            SensorProperty::EnumRO(
                QStringLiteral("sensitivity"), Sensor::tr("Sensitivity"), [s] { return int(live(*s).Sensitivity); },
                [] {
                    return QStringList{Sensor::tr("Maximum", "sensitivity"), Sensor::tr("-12 dB"), Sensor::tr("-6 dB"),
                                       Sensor::tr("Minimum", "sensitivity")};
                }),
            SensorProperty::BoolRW(
                kEnergySaving, Sensor::tr("Energy saving"),
                [s] { return s->data().sett.PrivateSettings.FESKEL.energySavingMode != 0; },
                [s](const QVariant &value) { setEnergySaving(s, value.toBool()); },
                {Sensor::tr("Disable", "off state"), Sensor::tr("Enable", "on state")})
                .setState(testModeOff(*s)),
            SensorProperty::CommandNamed(kTestMode, Sensor::tr("test mode switch"), Sensor::tr("Enable", "button"),
                                         [s](const QVariant &) { switchTestMode(s); })
                .setCaption([s] { return testModeText(live(*s).TestModeEnabled); })
                .setState(!testModePending || live(*s).energySavingMode == FESKEL_ENERGY_SAVING_MODE_DISABLE),
        });
}

// Changes the existing rows and does not rebuild them. It has to run after the status has been
// updated, since the caption and both locks are worked out from it.
void refresh(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty &root = tree.root();
    SensorProperty::updateProperty(root, kTestMode, kGroup, [s](SensorProperty *row) {
        // The caption is pushed out by a signal that carries the row's tag, so a button already on
        // screen can change its text.
        emit s->buttonTextUpdate(row->name, testModeText(live(*s).TestModeEnabled));
    });
    // The two locks cross over: reported energy saving switches off the test mode row, and a test
    // mode that is enabled or waiting switches off the energy saving row. With both modes off,
    // both rows are available.
    SensorProperty::setStateToProperty(root, kTestMode, kGroup, !savingEnergy(*s));
    SensorProperty::setStateToProperty(root, kEnergySaving, kGroup, testModeOff(*s));
}

} // namespace glassbreakprops

namespace sensorprops {

SensorProperty buildFeskel_isp1_Settings(SensorPropertyTree &tree)
{
    return glassbreakprops::group(tree);
}

// Needs the group built by buildFeskel_isp1_Settings, because refresh() finds its rows by their
// tags.
void updateFeskel_isp1_properties(SensorPropertyTree &tree)
{
    glassbreakprops::refresh(tree);
}

} // namespace sensorprops
