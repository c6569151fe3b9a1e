// The siren (7) and the light and sound display boards (20, 49, 50, 69): how
// their output programs stand (the programs themselves are edited in the
// device's settings dialog), and the brightness and wall lift-off control of
// the boards with an external supply (49, 50).

#include "familyproperties.h"

#include "journal.h"

namespace sirenboardprops {

// The order is fixed by the stored mode, which is used directly as the position: mode 2 reads "Ext
// Control". Inserting a text in the middle would rename the modes after it.
QStringList sirenModeNames()
{
    return {Sensor::tr("Disable", "siren alarm"), Sensor::tr("Standard Events Handle", "siren alarm"),
            Sensor::tr("Ext Control", "siren alarm"), Sensor::tr("Temp Control", "siren alarm")};
}

QString sirenOutStateText(e_OutState state)
{
    // Just OUT_OFF reads as off; any other state, including one added later, is shown as "On".
    return state == OUT_OFF ? Sensor::tr("Off") : Sensor::tr("On");
}

// The display board names the two ends of the fault list too.
QString wembaFaultText(unsigned fault)
{
    // The two ends are handled before the shared texts, because outputFaultText has no text for
    // them and would return an empty string.
    if (fault == OUT_FAULT_EVENT_NONE)
        return Sensor::tr("Fault none");
    // The parameter is unsigned, so this one comparison catches everything from the count upwards.
    if (fault >= OutFaultStateCount)
        return Sensor::tr("Fault unknown");
    return sensorprops::outputFaultText(fault);
}

// The mode of one of the siren's two output programs (the position of its
// text is the mode itself; modes 4 and up have no text).
SensorProperty sirenMode(Sensor *s, const QString &tag, const QString &name, int output)
{
    // The mode is read from the settings record at each call, so the row follows a program edited
    // elsewhere without being rebuilt.
    return SensorProperty::EnumRO(
        tag, name, [s, output] { return int(s->data().sett.PrivateSettings.Siren.Out[output].Mode); },
        sirenModeNames);
}

SensorProperty sirenOutState(Sensor *s, const QString &name, int output)
{
    // Unlike the mode, this comes from the live status: it shows what the output does now, not how
    // it is set up.
    return SensorProperty::StringRO(QStringLiteral("outState"), name, [s, output] {
        return sirenOutStateText(s->status().DevPrivateData.Siren.Out[output].OutState);
    });
}

} // namespace sirenboardprops

namespace sensorprops {

using namespace sirenboardprops;

QString outputFaultText(unsigned fault)
{
    switch (fault) {
    case OUT_NO_FAULT:
        return Sensor::tr("No fault");
    case OUT_FAULT_OVERLOAD:
        return Sensor::tr("Fault overload");
    case OUT_FAULT_SHORT_CIRCUIT:
        return Sensor::tr("Fault short circuit");
    case OUT_FAULT_LOW_VOLTAGE:
        return Sensor::tr("Fault low voltage");
    case OUT_FAULT_OPEN_CIRCUIT:
        return Sensor::tr("Fault open circuit");
    default:
        // An empty text tells the caller that the fault has no name here; wembaFaultText filters
        // the two ends of the list before it calls.
        return QString();
    }
}

// Output 0 is the light and output 1 the sound, in the settings and in the status alike. Nothing
// is written from this group: the modes are read-only and the command opens the settings dialog.
SensorProperty buildSirenSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("siren_group"), Sensor::tr("Siren"),
        {
            SensorProperty::CommandNamed(QStringLiteral("output_settings"), Sensor::tr("Output"),
                                         Sensor::tr("To configure"), openDeviceSettings(*s)),
            sirenMode(s, QStringLiteral("Light"), Sensor::tr("Light"), 0),
            sirenOutState(s, Sensor::tr("Out state 1"), 0),
            sirenMode(s, QStringLiteral("Sound"), Sensor::tr("Sound"), 1),
            sirenOutState(s, Sensor::tr("Out state 2"), 1),
        });
}

// Used for the plain display boards and also for the 24 and 220 types, where
// buildWemba_24_220Settings adds its own group after this one.
SensorProperty buildWembaSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("wemba_group"), Sensor::tr("Wemba"),
        {
            SensorProperty::CommandNamed(QStringLiteral("output_setting"), Sensor::tr("Outputs setting"),
                                         Sensor::tr("To configure"), openDeviceSettings(*s)),
            SensorProperty::StringRO(QStringLiteral("current_output_event"), Sensor::tr("Current output event"),
                                     [s] {
                                         // A copy: the status record is packed.
                                         const e_p_event event =
                                             s->status().DevPrivateData.WEMBA.Out.CurrentOutputEvent;
                                         return Journal::getPEventDescription(event);
                                     }),
            SensorProperty::StringRO(QStringLiteral("Fault_state"), Sensor::tr("Fault state"), [s] {
                return wembaFaultText(s->status().DevPrivateData.WEMBA.Out.OutFaultState);
            }),
        });
}

SensorProperty buildWemba_24_220Settings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // The order must match the texts Min, Medium and Max below. The list is local, so the
    // callbacks capture copies of it, which outlive this function.
    const QVector<int> brightness{Wemba_BrightnessState_MIN, Wemba_BrightnessState_MEDIUM,
                                  Wemba_BrightnessState_MAX};
    return SensorProperty::Group(
        QStringLiteral("wemba24_group"), Sensor::tr("Wemba 24 220"),
        {
            SensorProperty::EnumRW(
                QStringLiteral("Brightness"), Sensor::tr("Brightness"),
                [s, brightness] {
                    // Reading gives a position in the list, while writing below receives the value
                    // itself: a stored Wemba_BrightnessState_MEDIUM is read as position 1 but
                    // written as the enumerator.
                    return positionOf(brightness, int(s->data().sett.PrivateSettings.WEMBA.brightness));
                },
                [s](const QVariant &value) {
                    // The number is cast without a range check, so the value passed in has to be
                    // one of those in the brightness list.
                    s->editableData().sett.PrivateSettings.WEMBA.brightness = e_WembaBrightnessState(value.toInt());
                    s->sendToDevice();
                },
                [] {
                    return QStringList{Sensor::tr("Min", "brightness"), Sensor::tr("Medium", "brightness"),
                                       Sensor::tr("Max", "brightness")};
                },
                [brightness] { return brightness; }),
            SensorProperty::BoolRW(
                QStringLiteral("lift_off_state"), Sensor::tr("Lift off state"),
                [s] { return s->data().sett.PrivateSettings.WEMBA.liftOffProtectEnable != 0; },
                [s](const QVariant &value) {
                    // Stored strictly as 1 or 0, while the read above accepts any value other than
                    // zero as on.
                    s->editableData().sett.PrivateSettings.WEMBA.liftOffProtectEnable = value.toBool() ? 1 : 0;
                    s->sendToDevice();
                },
                {Sensor::tr("Off", "wall sense"), Sensor::tr("On", "wall sense")}),
        });
}

} // namespace sensorprops
