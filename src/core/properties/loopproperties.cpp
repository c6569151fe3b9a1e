// The property trees of the panel's wired loop and of its two local outputs.

#include "familyproperties.h"

#include "devicedialogs.h"
#include "localout.h"
#include "loop.h"
#include "panelsession.h"
#include "patterns.h"

namespace loopprops {

// Only security and entrance zones let the bell be switched; for other types the row is built
// without a write.
bool loopBellWritable(e_ZoneType zone)
{
    return zone == SecurityZoneType || zone == EnterZoneType;
}

// Opens the device's settings dialog; nothing in viewing mode.
SensorProperty::WriteCb openSettings(Sensor *s)
{
    // The value is ignored, since the row is a button. Viewing mode is checked at each press and
    // not when the row is built.
    return [s](const QVariant &) {
        if (!s->session()->isViewingMode())
            s->session()->deviceDialogs().openDeviceSettings(*s);
    };
}

} // namespace loopprops

namespace sensorprops {

using namespace loopprops;

// Gives code outside this namespace the same callback. It keeps the address of the sensor, which
// must therefore outlive it.
SensorProperty::WriteCb openDeviceSettings(Sensor &sensor)
{
    return openSettings(&sensor);
}

// Appends two groups to the root, general data first and then the main settings. The rows read the
// sensor when asked, but the zone list and the bell's access are settled once, during the build.
void buildLoopProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty &root = tree.root();
    root.append(SensorProperty::Group(
        QStringLiteral("general"), Sensor::tr("General"),
        {
            SensorProperty::IntRO(QStringLiteral("partition"), Sensor::tr("Partition"), QString(),
                                  [s] { return int(s->partition()); }),
            SensorProperty::StringRO(QStringLiteral("type"), Sensor::tr("Type"), [s] { return s->typeName(); }),
            SensorProperty::StringRW(QStringLiteral("name"), Sensor::tr("Name"), [s] { return s->name(); },
                                     [s](const QVariant &value) {
                                         // The limit of 63 counts QString's UTF-16 units, not
                                         // bytes. An empty name or one of 64 units skips
                                         // setName(), and the send below still happens.
                                         const QString name = value.toString();
                                         // A name the loop refuses leaves the record as it is,
                                         // which goes out all the same.
                                         if (!name.isEmpty() && name.size() <= 63)
                                             s->setName(name);
                                         s->sendToDevice();
                                     }),
        }));

    // Both lists are filled together, so index i names the same zone type in each.
    QVector<int> zones;
    QStringList zoneNames;
    // Indexed by the zone type itself, so the list has to reach at least to WaterLeakage; at()
    // does not tolerate an index past the end.
    const QStringList allNames = zoneTypeNames();
    for (int zone = SecurityZoneType; zone <= WaterLeakage; ++zone) {
        // The table is asked under the wired loop's own device type, so types meant for other
        // devices do not appear.
        if (Sensor::AllowedZoneType[RFDEV_KESTRIN_GSM_LOOP][std::size_t(zone)]) {
            zones.append(zone);
            zoneNames.append(allNames.at(zone));
        }
    }
    // The row offers positions instead of zone types, which is why its write has to translate them
    // back.
    QVector<int> positions;
    for (int i = 0; i < zones.size(); ++i)
        positions.append(i);
    SensorProperty main = SensorProperty::Group(QStringLiteral("main"), Sensor::tr("Main"));
    main.append(SensorProperty::BoolRW(QStringLiteral("sensor_enabled"), Sensor::tr("Enabled"),
                                       [s] { return s->enabled(); },
                                       [s](const QVariant &value) {
                                           // The record is changed first and sent afterwards, as
                                           // in every write of this group.
                                           s->enable(value.toBool());
                                           s->sendToDevice();
                                       },
                                       {Sensor::tr("No"), Sensor::tr("Yes")}));
    main.append(SensorProperty::EnumRW(
        QStringLiteral("zone_type"), Sensor::tr("Zone type"),
        [s, zones] { return positionOf(zones, int(s->zoneType())); },
        [s, zones](const QVariant &value) {
            // The value is a position in the filtered list. If the allowed types were 1, 3 and 4,
            // choosing position 2 would store type 4. A position outside the list is dropped, and
            // nothing is stored or sent.
            const int position = value.toInt();
            if (position < 0 || position >= zones.size())
                return;
            s->setZoneType(e_ZoneType(zones.at(position)));
            s->sendToDevice();
        },
        [zoneNames] { return zoneNames; }, [positions] { return positions; }));
    // The write is chosen from the zone type at build time and the callback does not look at the
    // type again, so after a change of type the row needs a new build to match it.
    main.append(SensorProperty::BoolRW(QStringLiteral("bell_mode"), Sensor::tr("Bell"), [s] { return s->bellMode(); },
                                       loopBellWritable(s->zoneType())
                                           ? SensorProperty::WriteCb([s](const QVariant &value) {
                                                 s->setBellMode(value.toBool());
                                                 s->sendToDevice();
                                             })
                                           : SensorProperty::WriteCb(),
                                       {Sensor::tr("Disabled"), Sensor::tr("Enabled")}));
    // The cast gives null for a sensor that is no Loop. The resistance row is still added then and
    // reads as an empty text.
    auto *loop = qobject_cast<Loop *>(s);
    main.append(SensorProperty::StringRO(QStringLiteral("resistance"), Sensor::tr("Resistance"),
                                         [loop] { return loop ? loop->resistance_s() : QString(); }));
    // Moved into the root, so main must not be used after this line.
    root.append(std::move(main));
}

// Works on outputs only: for any other sensor the cast fails and the root stays as it was. The
// first group holds just the button that opens the settings dialog; the second shows the output's
// name, mode and state.
void buildLocalOutProperties(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    auto *out = qobject_cast<LocalOut *>(s);
    if (!out)
        return;
    SensorProperty &root = tree.root();
    root.append(SensorProperty::Group(QStringLiteral("Outputs_settings"), LocalOut::tr("Outputs settings"),
                                      {SensorProperty::CommandNamed(QStringLiteral("output_settings"),
                                                                    LocalOut::tr("Outputs settings"),
                                                                    LocalOut::tr("To configure"), openSettings(s))}));
    root.append(SensorProperty::Group(
        QStringLiteral("localOut"), LocalOut::tr("Out"),
        {
            SensorProperty::StringRW(QStringLiteral("name"), LocalOut::tr("Name"), [out] { return out->name(); },
                                     [out](const QVariant &value) {
                                         // Unlike the loop's name row there is no length test in
                                         // the callback; the limit is the pattern set on the row
                                         // below. The mode is read-only here and is changed
                                         // through the dialog.
                                         out->setName(value.toString());
                                         out->sendToDevice();
                                     })
                .setRegExp(regExpName63bytes.pattern()),
            SensorProperty::EnumRO(QStringLiteral("mode"), LocalOut::tr("Mode"),
                                   [out] { return int(out->data().sett.Mode); }, [] { return LocalOut::modeNames(); }),
            SensorProperty::StringRO(QStringLiteral("outState"), LocalOut::tr("Out state"),
                                     [out] { return out->outStateText(); }),
            SensorProperty::StringRO(QStringLiteral("currentOutputEvent"), LocalOut::tr("Current output event"),
                                     [out] { return out->currentOutputEventText(); }),
            SensorProperty::StringRO(QStringLiteral("outFaultState"), LocalOut::tr("Out fault state"),
                                     [out] { return out->outFaultStateText(); }),
        }));
}

} // namespace sensorprops
