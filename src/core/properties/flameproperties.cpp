// The flame detector (type 22): the six options of its one settings byte,
// each edited on its own bit. The detector of type 21 keeps the same byte
// but edits it in its settings dialog only.

#include "familyproperties.h"

namespace flameprops {

using FlarexSett = s_Quella_Flarex_Settings;

uint8_t &flarexByte(Sensor &s)
{
    return s.editableData().sett.PrivateSettings.Flarex.flags;
}

template <class Bit>
bool flarexBit(const Sensor &s)
{
    return Bit::get(s.data().sett.PrivateSettings.Flarex.flags) != 0;
}

// Stores one bit and sends the whole record, also when the bit did not
// change.
template <class Bit>
void storeFlarexBit(Sensor &s, bool on)
{
    uint8_t &flags = flarexByte(s);
    flags = Bit::set(flags, on ? 1u : 0u);
    s.sendToDevice();
}

// A bit offered as the list 0, 1 with a text for each value. The value the
// browser hands over is taken as a byte and its lowest bit stored; one that
// cannot be converted stores 0.
template <class Bit>
SensorProperty flarexChoice(Sensor *s, const QString &tag, const QString &name, const QStringList &names)
{
    const QVector<int> values{0, 1};
    return SensorProperty::EnumRW(
        tag, name, [s, values] { return sensorprops::positionOf(values, int(flarexBit<Bit>(*s))); },
        [s](const QVariant &value) {
            bool ok = false;
            const uint value8 = value.toUInt(&ok);
            storeFlarexBit<Bit>(*s, ok && (uint8_t(value8) & 1u));
        },
        [names] { return names; }, [values] { return values; });
}

template <class Bit>
SensorProperty flarexSwitch(Sensor *s, const QString &tag, const QString &name)
{
    return SensorProperty::BoolRW(
        tag, name, [s] { return flarexBit<Bit>(*s); },
        [s](const QVariant &value) { storeFlarexBit<Bit>(*s, value.toBool()); },
        {Sensor::tr("Off"), Sensor::tr("On")});
}

} // namespace flameprops

namespace sensorprops {

using namespace flameprops;

SensorProperty buildFlarexSettings(SensorPropertyTree &tree)
{
    Sensor *s = &tree.sensor();
    return SensorProperty::Group(
        QStringLiteral("flarex_group"), Sensor::tr("Flarex609"),
        {
            flarexChoice<FlarexSett::DetectionRange>(s, QStringLiteral("detection_range"), Sensor::tr("Detection range"),
                                                 {Sensor::tr("25m"), Sensor::tr("12m")}),
            flarexChoice<FlarexSett::DetectionTime>(
                s, QStringLiteral("detection_time"), Sensor::tr("Detection time "),
                {Sensor::tr("Detection time from 10 seconds"), Sensor::tr("Detection time from 5 seconds")}),
            flarexSwitch<FlarexSett::BlackBodyModFilter>(s, QStringLiteral("black_body_mod_filter"),
                                                     Sensor::tr("Black body mod filter")),
            flarexSwitch<FlarexSett::ActiveMode>(s, QStringLiteral("active_mode"), Sensor::tr("Active mode")),
            flarexSwitch<FlarexSett::Attention_1>(s, QStringLiteral("Attention_1"), Sensor::tr("Attention UV")),
            flarexSwitch<FlarexSett::Attention_2>(s, QStringLiteral("Attention_2"), Sensor::tr("Attention IK")),
        });
}

} // namespace sensorprops
