// The groups every device shares: general (identity, route, name) and main
// (enabled, zone type, case, indication, bell), and the bell row's refresh.

#include "familyproperties.h"

#include "devicedialogs.h"
#include "devicepartitions.h"
#include "logger.h"
#include "panelsession.h"
#include "patterns.h"
#include "recordfields.h"

#include <memory>

namespace generalprops {

// A linear search through a short list written at the call. An empty list matches nothing and
// gives false.
bool isOneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

// The route as eight hexadecimal digits, lowest hop first.
QString routeText(uint32_t route)
{
    // Each pass shifts the route by one more hexadecimal digit and appends it, so the text reads
    // in the reverse order of the usual notation: route 0x21 becomes "12000000". Unused hops stay
    // as zeros, which keeps the length at eight.
    QString text;
    for (int hop = 0; hop < 8; ++hop)
        text += QString::number((route >> (4 * hop)) & 0xF, 16);
    return text;
}

// The type is checked against the table size before it is used as an index, so an unknown or
// negative type is simply allowed nothing. The zone is not checked here, so callers have to pass a
// valid e_ZoneType.
bool allows(int type, e_ZoneType zone)
{
    return type >= 0 && type < RFDEV_TYPE_COUNT && Sensor::AllowedZoneType[std::size_t(type)][zone];
}

// The zone type that is set now decides this, not what the device type could be set to;
// hasBellProperty answers that second question. A device switched from Enter to Fire therefore
// keeps its bell row but may no longer write it.
bool bellWritable(e_ZoneType zone)
{
    return zone == SecurityZoneType || zone == EnterZoneType;
}

// buildMainGroup and updateBellProperty both take the callback from here, so a row refreshed later
// writes in the same way as a freshly built one. The callback holds the bare sensor pointer, so
// the sensor has to outlive the row.
SensorProperty::WriteCb bellWrite(Sensor *s)
{
    return [s](const QVariant &value) {
        s->setBellMode(value.toBool());
        s->sendToDevice();
    };
}

// The display board's case and wall rows exist for type 69, and for type 20
// from hardware 3.0 on.
bool hasWallRows(const Sensor &s)
{
    // Type 69 passes without a look at its hardware version. Type 20 with hardware 2.9 gets no
    // such rows, with 3.1 it does.
    return s.type() == RFDEV_WEMBA_2 || (s.type() == RFDEV_WEMBA && s.hwVersion() >= QVersionNumber(3, 0));
}

// The display boards are left out here because hasWallRows may give them a combined wall and case
// status instead. The indication row is nested under this same test in buildMainGroup, so a type
// added to this list loses that row as well.
bool hasHullRow(int type)
{
    return !isOneOf(type, {RFDEV_RUVAN, RFDEV_GESKO, RFDEV_WEMBA, RFDEV_RUVAN_ISP01, RFDEV_TEMVO1_ISP01, RFDEV_WEMBA_2});
}

const QVersionNumber kCaseCheckAfter(1, 28);

// The case-open check of the heat or smoke detector: the bit in its settings.
SensorProperty caseOpenCheckRow(Sensor *s, uint8_t &(*flagsOf)(s_ExtMemDataSensor &))
{
    // Both detector types share this row; flagsOf is a plain function pointer that picks the
    // settings byte of the right type. The row is built whatever the firmware, and only its state
    // depends on the version, so a later refresh can find it by its tag and change that state.
    return SensorProperty::BoolRW(
               QStringLiteral("min_case_Open_Check"), Sensor::tr("Case open check"),
               [s, flagsOf] {
                   // The accessor takes a changeable record because the write below needs a
                   // reference into it, so reading goes through editableData too.
                   return records::Flag<0>::get(flagsOf(s->editableData())) != 0;
               },
               [s, flagsOf](const QVariant &value) {
                   // The reference points into the sensor's own record, so assigning the new byte
                   // changes the record before it is sent. Building the new byte from the old one
                   // is what lets the other flags be carried over.
                   uint8_t &flags = flagsOf(s->editableData());
                   flags = records::Flag<0>::set(flags, value.toBool());
                   s->sendToDevice();
               },
               {Sensor::tr("Off"), Sensor::tr("On")})
        .setState(s->fwVersion() > kCaseCheckAfter);
}

// Handed to caseOpenCheckRow as a function pointer, so the signature has to stay the same as that
// of hektoFlags.
uint8_t &smerkaFlags(s_ExtMemDataSensor &d)
{
    return d.sett.PrivateSettings.SMERKA.flags;
}

uint8_t &hektoFlags(s_ExtMemDataSensor &d)
{
    return d.sett.PrivateSettings.HEKTO.flags;
}

} // namespace generalprops

namespace sensorprops {

using namespace generalprops;

// Lets a colour callback tell the sensor about a warning colour and return it to the row in one
// expression. The callbacks return transparent without going through here, so a row with nothing
// to show does not report a colour to the sensor.
QColor reported(Sensor &sensor, const QColor &color)
{
    sensor.setSensorColor(color);
    return color;
}

// Enum rows show a list position while the record holds a value, and the two differ as soon as the
// list has gaps or starts above 0. Getters of the enum rows use this to go from value to position.
int positionOf(const QVector<int> &values, int value)
{
    return Sensor::returnEnumPropIndex(values, value);
}

// The list is indexed by the zone type's numeric value in buildMainGroup, so its order has to
// follow e_ZoneType, including the first two names, which the zone row never offers.
QStringList zoneTypeNames()
{
    return {Sensor::tr("Not set", "zone type"), Sensor::tr("Not sensor", "zone type"),
            Sensor::tr("Security", "zone type"), Sensor::tr("Alarm", "zone type"),
            Sensor::tr("Enter", "zone type"), Sensor::tr("Fire", "zone type"),
            Sensor::tr("Water", "zone type")};
}

// Asks what the type may be set to, so the row exists even while another zone type is chosen;
// bellWritable then decides whether it can be edited. RFDEV_NUSKA has no bell row whatever its
// zones.
bool hasBellProperty(int type)
{
    return (allows(type, SecurityZoneType) || allows(type, EnterZoneType)) && type != RFDEV_NUSKA;
}

// A parent is found by comparing routes: the first repeater in slot order that has the same route
// as this device is its parent. Each case without a match, including a sensor with no session or
// no device registry, falls back to the panel's name.
QString searchParentSensor(const Sensor &sensor)
{
    const uint32_t route = sensor.getRetransWay();
    const QString panel = Sensor::tr("0.KestrinGSMR");
    // An empty route means no repeater lies in between, so the search can be skipped.
    if (route == 0)
        return panel;
    const PanelSession *session = sensor.session();
    const DevicePartitions *registry = session ? session->devicePartitions() : nullptr;
    if (!registry)
        return panel;
    const unsigned count = session->compatProxy().maxRadioDevices();
    // The slot is narrowed to a byte for the lookup. Without the 0xFF limit a count of 300 would
    // wrap slot 256 round to 0 and go through the first devices again.
    for (unsigned slot = 0; slot < count && slot <= 0xFF; ++slot) {
        const Sensor *other = registry->device(uint8_t(slot));
        // Empty slots are skipped first. The serial comparison comes last and keeps a repeater,
        // whose own route naturally matches, from being named as its own parent.
        if (other && Sensor::retranslatorList.contains(other->type()) && other->getRetransWay() == route
            && other->serial() != sensor.serial())
            return other->readableName();
    }
    return panel;
}

SensorProperty buildGeneralGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    // The route is logged when it is first read and whenever it changes, not
    // at every redraw.
    auto loggedRoute = std::make_shared<qint64>(-1);
    // The getters run later, when the rows are drawn, so they capture the sensor pointer and not
    // values. The last logged route sits behind a shared pointer because callbacks may be copied,
    // and all copies have to remember the same route.
    return SensorProperty::Group(
        QStringLiteral("general"), Sensor::tr("General"),
        {
            SensorProperty::IntRO(QStringLiteral("partition"), Sensor::tr("Partition"), QString(),
                                  [s] { return int(s->partition()); }),
            SensorProperty::StringRO(QStringLiteral("parent"), Sensor::tr("Parent"),
                                     [s, loggedRoute] {
                                         const uint32_t route = s->getRetransWay();
                                         // The remembered route starts at -1, which no 32-bit
                                         // route widened to qint64 can equal, so the first read
                                         // counts as a change. While there is no logger the
                                         // remembered value stays untouched, and the route is
                                         // logged once a logger exists.
                                         if (*loggedRoute != qint64(route) && logg) {
                                             *loggedRoute = qint64(route);
                                             // The form of arg with three strings fills all places
                                             // in one pass, so a "%2" inside a device name stays
                                             // plain text.
                                             logg->info(s, QStringLiteral("%1 %2 %3")
                                                               .arg(s->readableName(), QStringLiteral("hierarchy ="),
                                                                    routeText(route)));
                                         }
                                         return searchParentSensor(*s);
                                     }),
            SensorProperty::CommandNamed(QStringLiteral("setRetranslator"), Sensor::tr("Set retranslator"),
                                         Sensor::tr("To configure"),
                                         [s](const QVariant &) {
                                             s->session()->deviceDialogs().setRetranslatorfordevicewidget(s->id());
                                         }),
            SensorProperty::StringRO(QStringLiteral("serial"), Sensor::tr("Serial"), [s] { return s->serial_s(); }),
            SensorProperty::StringRO(QStringLiteral("type"), Sensor::tr("Type"), [s] { return s->typeName(); }),
            SensorProperty::StringRW(QStringLiteral("name"), Sensor::tr("Name"), [s] { return s->name(); },
                                     [s](const QVariant &value) {
                                         s->setName(value.toString());
                                         s->sendToDevice();
                                     })
                .setRegExp(regExpName63bytes.pattern()),
            SensorProperty::StringRO(QStringLiteral("rssi"), Sensor::tr("RSSI"), [s] { return s->rssi_s(); }),
        });
}

// Which rows exist is settled here from the type, the firmware or hardware version and the allowed
// zones, while their values are read on demand by the callbacks. The bell is the exception to
// watch: whether it can be written depends on the zone type at build time and has to be refreshed
// by updateBellProperty.
SensorProperty buildMainGroup(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    const int type = s->type();
    SensorProperty main = SensorProperty::Group(QStringLiteral("main"), Sensor::tr("Main"));

    main.append(SensorProperty::BoolRW(QStringLiteral("sensorEnabled"), Sensor::tr("Enabled"),
                                       [s] { return s->enabled(); },
                                       [s](const QVariant &value) {
                                           s->enable(value.toBool());
                                           s->sendToDevice();
                                       },
                                       {Sensor::tr("No"), Sensor::tr("Yes")}));

    // The two lists grow together, so one position names the same zone in both. For a type that
    // allows only Security and Fire, position 0 is Security and position 1 is Fire, whatever their
    // enum values.
    QVector<int> zones;
    QStringList zoneNames;
    const QStringList allNames = zoneTypeNames();
    // Starting at SecurityZoneType leaves out "Not set" and "Not sensor", which a user cannot
    // choose.
    for (int zone = SecurityZoneType; zone <= WaterLeakage; ++zone) {
        if (allows(type, e_ZoneType(zone))) {
            zones.append(zone);
            zoneNames.append(allNames.at(zone));
        }
    }
    // With a single allowed zone there is nothing to choose, so no row is added.
    if (zones.size() > 1) {
        // The browser is given positions, not zone values, so the write callback has to translate
        // back through zones.
        QVector<int> positions;
        for (int i = 0; i < zones.size(); ++i)
            positions.append(i);
        main.append(SensorProperty::EnumRW(
            QStringLiteral("zone_type"), Sensor::tr("Zone type"),
            [s, zones] { return positionOf(zones, int(s->zoneType())); },
            [s, zones](const QVariant &value) {
                const int position = value.toInt();
                // A position outside the list is dropped before anything is stored or sent, which
                // also keeps the lookup below within bounds.
                if (position < 0 || position >= zones.size())
                    return;
                s->setZoneType(e_ZoneType(zones.at(position)));
                s->sendToDevice();
            },
            [zoneNames] { return zoneNames; }, [positions] { return positions; }));
    }

    if (type == RFDEV_SMERKA)
        main.append(caseOpenCheckRow(s, smerkaFlags));
    if (type == RFDEV_HEKTO)
        main.append(caseOpenCheckRow(s, hektoFlags));

    if (hasWallRows(*s)) {
        main.append(SensorProperty::BoolRW(
            QStringLiteral("wallControl"), Sensor::tr("Wall control"),
            [s] { return s->data().sett.PrivateSettings.WEMBA.liftOffProtectEnable != 0; },
            [s](const QVariant &value) {
                s->editableData().sett.PrivateSettings.WEMBA.liftOffProtectEnable = value.toBool() ? 1 : 0;
                s->sendToDevice();
            },
            {Sensor::tr("Off"), Sensor::tr("On")}));
        // The reported state is used directly as the position in the four texts. State 0, closed
        // and still on the wall, is the only one without a colour; 1 to 3 are shown in yellow and
        // reported to the sensor.
        main.append(SensorProperty::EnumRO(QStringLiteral("wallCase_status"), Sensor::tr("Wall and case status"),
                                           [s] { return int(s->status().DevPrivateData.WEMBA.liftOffState); },
                                           [] {
                                               return QStringList{Sensor::tr("Case closed, no detach"),
                                                                  Sensor::tr("Case opened, no detach"),
                                                                  Sensor::tr("Wall detached, case closed"),
                                                                  Sensor::tr("Wall detached, case opened")};
                                           })
                        .setColorCb([s] {
                            return s->status().DevPrivateData.WEMBA.liftOffState != 0
                                       ? reported(*s, Sensor::s_ColorSettings::yellow)
                                       : QColor(Qt::transparent);
                        }));
    }

    if (hasHullRow(type)) {
        main.append(SensorProperty::EnumRO(QStringLiteral("Hull_status"), Sensor::tr("Hull status"),
                                           [s] { return s->caseOpen() ? 1 : 0; },
                                           [] {
                                               return QStringList{Sensor::tr("Case is close"),
                                                                  Sensor::tr("Case is open")};
                                           })
                        .setColorCb([s, type] {
                            if (!s->caseOpen())
                                return QColor(Qt::transparent);
                            // Red goes to types that may be used for security, even if another
                            // zone is set at the moment. Other types show yellow, except the three
                            // listed below, which show no colour at all when they cannot be
                            // security devices.
                            const bool security = allows(type, SecurityZoneType);
                            if (isOneOf(type, {RFDEV_FOLTO, RFDEV_FOLTO_SER01, RFDEV_FOLTO_ISP01}))
                                return security ? reported(*s, Sensor::s_ColorSettings::red) : QColor(Qt::transparent);
                            return reported(*s, security ? Sensor::s_ColorSettings::red
                                                         : Sensor::s_ColorSettings::yellow);
                        }));
        if (type != RFDEV_NUSKA && type != RFDEV_BROVA) {
            const QVector<int> ledModes{CM_IND_GLOBAL, CM_IND_ON, CM_IND_OFF};
            // The chosen number is a position in ledModes, so choosing the third text stores
            // CM_IND_OFF. The texts therefore have to keep the order of that list.
            main.append(SensorProperty::EnumRW(
                QStringLiteral("indication"), Sensor::tr("Indication"),
                [s, ledModes] { return positionOf(ledModes, int(s->ledMode())); },
                [s, ledModes](const QVariant &value) {
                    const int position = value.toInt();
                    if (position < 0 || position >= ledModes.size())
                        return;
                    s->setLedMode(e_PT_IND(ledModes.at(position)));
                    s->sendToDevice();
                },
                [] { return QStringList{Sensor::tr("Global"), Sensor::tr("On"), Sensor::tr("Off")}; },
                [] { return QVector<int>{0, 1, 2, 3}; }));
        }
    }

    // An empty write callback is how the row is made read-only while the zone type does not permit
    // the bell.
    if (hasBellProperty(type)) {
        main.append(SensorProperty::BoolRW(QStringLiteral("bell_mode"), Sensor::tr("Bell"),
                                           [s] { return s->bellMode(); },
                                           bellWritable(s->zoneType()) ? bellWrite(s) : SensorProperty::WriteCb(),
                                           {Sensor::tr("Disabled"), Sensor::tr("Enabled")}));
    }
    return main;
}

void updateBellProperty(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    SensorProperty *bell = tree.findProperty(QStringLiteral("bell_mode"));
    if (!bell || !bell->isEditable())
        return;
    // Removing the callback and clearing the bell mode belong together: otherwise a bell switched
    // on earlier would stay on with no way left to switch it off in this row.
    if (!bellWritable(s->zoneType())) {
        bell->write = nullptr;
        s->setBellMode(false);
        return;
    }
    bell->write = bellWrite(s);
}

} // namespace sensorprops
