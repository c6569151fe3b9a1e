// The magnetic contact detector (type 4): two reed switches and an optional
// external loop.

#include "familyproperties.h"

namespace contactprops {

using sensorprops::reported;

// Shared by the builder and the refresh, which finds its rows under this tag.
const QString kKalvoGroup = QStringLiteral("kalvoGroup");

// Like kalvoLive(), this does not check the device type; it is meaningful only for a device whose
// private data is the KALVO record.
const s_Quella_Kalvo_Settings &kalvoSettings(const Sensor &s)
{
    return s.data().sett.PrivateSettings.KALVO;
}

const s_KalvoOutData &kalvoLive(const Sensor &s)
{
    return s.status().DevPrivateData.KALVO.OutData;
}

// True for the loop-only mode as well as the combined one; only the pure reed mode leaves the loop
// out.
bool loopWatched(const Sensor &s)
{
    return kalvoSettings(s).Mode != kalvomDryReedOnly;
}

// Any state but the normal one is a fault, including values loopText() shows as "Unknown". The
// mode is tested first, so the loop state of a device that does not watch its loop cannot raise an
// alarm.
bool loopFault(const Sensor &s)
{
    return loopWatched(s) && kalvoLive(s).TrainState != NORMAL_CABLE_STATE;
}

bool noMagnet(const Sensor &s)
{
    return kalvoLive(s).DryReedState == SMR_DRS_ALL_OPEN;
}

bool bothReedsClosed(const Sensor &s)
{
    return kalvoLive(s).DryReedState == SMR_DRS_ALL_CLOSE;
}

bool sabotageEnabled(const Sensor &s)
{
    return s_Quella_Kalvo_Settings::EnableSabotage::get(kalvoSettings(s).flags) != 0;
}

// The values are used as positions in the status texts of the builder, so both orders must change
// together.
enum class Overall
{
    Sabotage,
    Alarm,
    Normal,
};

// Sabotage is tested first and hides an alarm: with both reeds closed and a broken loop, the
// result is Sabotage if detection is enabled and Alarm if it is not.
Overall overall(const Sensor &s)
{
    if (sabotageEnabled(s) && bothReedsClosed(s))
        return Overall::Sabotage;
    if (loopFault(s) || noMagnet(s))
        return Overall::Alarm;
    return Overall::Normal;
}

// The mode decides before the state does, so an unwatched loop reads "Off" whatever state it
// reports.
QString loopText(const Sensor &s)
{
    if (!loopWatched(s))
        return Sensor::tr("Off");
    switch (kalvoLive(s).TrainState) {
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

} // namespace contactprops

namespace sensorprops {

using namespace contactprops;

SensorProperty buildKalvoSensorProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const QStringList statusTexts{Sensor::tr("Sabotage"), Sensor::tr("Alarm"), Sensor::tr("Normal")};
    // The first hardware has no loop-only mode.
    const bool loopOnly = s->hwVersion() >= QVersionNumber(2, 0);
    // Values and names run in parallel, and the row reads its mode as a position in them. The
    // combined mode is at position 2 with the loop-only mode present and at position 1 without it,
    // so both lists must gain or lose the same entry.
    const QVector<int> modes = loopOnly ? QVector<int>{kalvomDryReedOnly, kalvomExtLoopOnly, kalvomDryReedAndExtLoop}
                                        : QVector<int>{kalvomDryReedOnly, kalvomDryReedAndExtLoop};
    const QStringList modeNames = loopOnly ? QStringList{Sensor::tr("Dry reed"), Sensor::tr("ext"),
                                                         Sensor::tr("Dry reed & ext")}
                                           : QStringList{Sensor::tr("Dry reed"), Sensor::tr("Dry reed & ext")};
    return SensorProperty::Group(
        kKalvoGroup, Sensor::tr("Sensor"),
        {
            SensorProperty::StringRO(QStringLiteral("status"), Sensor::tr("Status"),
                                     [s, statusTexts] { return statusTexts.at(int(overall(*s))); })
                .setColorCb([s] {
                    // reported() is called only for a state that is not normal, because it also
                    // passes the colour to the device's flags.
                    return overall(*s) == Overall::Normal ? QColor(Qt::transparent)
                                                          : reported(*s, Sensor::s_ColorSettings::red);
                }),
            SensorProperty::EnumRO(QStringLiteral("kalvoStatus"), Sensor::tr("Status kalvo"),
                                   [s] {
                                       const int reeds = kalvoLive(*s).DryReedState;
                                       // The reed state doubles as the position in the four texts
                                       // below; a value outside 1 to 3 falls back to the first
                                       // one, which keeps the position within the list.
                                       return reeds >= 1 && reeds <= 3 ? reeds : 0;
                                   },
                                   [] {
                                       return QStringList{Sensor::tr("No magnet"), Sensor::tr("1 gercon is closed"),
                                                          Sensor::tr("2 gercon is closed"),
                                                          Sensor::tr("1 and 2 gercon are closed")};
                                   })
                .setColorCb([s] {
                    // This row goes by the sabotage bit of the live status, whereas overall() goes
                    // by the detection switch in the settings.
                    const bool sabotage = s->status().WebIndicationInBits.test<u_WebIndicationInBits::Sabotage>();
                    return noMagnet(*s) || (sabotage && bothReedsClosed(*s)) ? reported(*s, Sensor::s_ColorSettings::red)
                                                                             : QColor(Qt::transparent);
                }),
            SensorProperty::BoolRW(QStringLiteral("sabotage_detection"), Sensor::tr("Sabotage detection"),
                                   [s] { return sabotageEnabled(*s); },
                                   [s](const QVariant &value) {
                                       uint8_t &flags = s->editableData().sett.PrivateSettings.KALVO.flags;
                                       // The whole byte is passed through set(), so that the other
                                       // flags in it are carried over.
                                       flags = s_Quella_Kalvo_Settings::EnableSabotage::set(flags, value.toBool());
                                       s->sendToDevice();
                                   },
                                   {Sensor::tr("Disabled"), Sensor::tr("Enabled")}),
            SensorProperty::EnumRW(
                QStringLiteral("kalvoMode"), Sensor::tr("Mode"),
                [s, modes] { return positionOf(modes, int(kalvoSettings(*s).Mode)); },
                [s, modes](const QVariant &value) {
                    // Reading gives a position, but writing takes the mode value itself, as
                    // supplied by the list of values at the end of this row. A mode not offered
                    // for this hardware is dropped before anything is changed or sent.
                    if (!modes.contains(value.toInt()))
                        return;
                    s->editableData().sett.PrivateSettings.KALVO.Mode = e_Kalvo_mode(value.toInt());
                    s->sendToDevice();
                },
                [modeNames] { return modeNames; }, [modes] { return modes; }),
            SensorProperty::StringRO(QStringLiteral("kc_status"), Sensor::tr("KC status"), [s] { return loopText(*s); })
                .setColorCb([s] {
                    if (!loopWatched(*s))
                        return QColor(Qt::transparent);
                    // Only a break is red; a short circuit or a wrong resistance is yellow here,
                    // although overall() counts each of them as an alarm. A normal or unknown
                    // state gets no colour and raises no flag.
                    switch (kalvoLive(*s).TrainState) {
                    case SHORT_CIRCUIT_CABLE_STATE:
                    case SMALL_RESISTANCE_CABLE_STATE:
                    case HIGH_RESISTANCE_CABLE_STATE:
                        return reported(*s, Sensor::s_ColorSettings::yellow);
                    case BREAK_CABLE_STATE:
                        return reported(*s, Sensor::s_ColorSettings::red);
                    default:
                        return QColor(Qt::transparent);
                    }
                })
                .setState(loopWatched(*s)),
        });
}

// Sets row states only; texts and colours come from callbacks that read the device themselves. The
// loop row alone depends on the mode, so this must run after a new settings record for the row to
// follow it.
void updateKalvo_properties(SensorPropertyTree &tree)
{
    SensorProperty &root = tree.root();
    SensorProperty::setStateToProperty(root, QStringLiteral("kalvoStatus"), kKalvoGroup, true);
    SensorProperty::setStateToProperty(root, QStringLiteral("sabotage_detection"), kKalvoGroup, true);
    SensorProperty::setStateToProperty(root, QStringLiteral("kc_status"), kKalvoGroup, loopWatched(tree.sensor()));
}

} // namespace sensorprops
