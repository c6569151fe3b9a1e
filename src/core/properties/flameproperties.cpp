// The flame detector (type 22): the six options of its one settings byte,
// each edited on its own bit. The detector of type 21 keeps the same byte
// but edits it in its settings dialog only.

#include "privateflags.h"

namespace flameprops {

using FlarexSett = s_Quella_Flarex_Settings;

template <class Bit>
using FlarexFlag = privateflags::PrivateFlag<&u_RFDevPrivateSettings::Flarex, Bit>;

// A bit offered as the list 0, 1 with a text for each value. The value the
// browser hands over is taken as a byte and its lowest bit stored; one that
// cannot be converted stores 0. The record is sent also when the bit did not
// change.
template <class Bit>
SensorProperty flarexChoice(Sensor *s, const QString &tag, const QString &name, const QStringList &names)
{
    const QVector<int> values{0, 1};
    return SensorProperty::EnumRW(
        tag, name, [s, values] { return sensorprops::positionOf(values, int(FlarexFlag<Bit>::get(*s))); },
        [s](const QVariant &value) {
            bool ok = false;
            const uint value8 = value.toUInt(&ok);
            FlarexFlag<Bit>::set(*s, ok && (uint8_t(value8) & 1u));
            s->sendToDevice();
        },
        [names] { return names; }, [values] { return values; });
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
            flarexChoice<FlarexSett::DetectionRange>(s, QStringLiteral("detection_range"),
                                                     Sensor::tr("Detection range"),
                                                     {Sensor::tr("25m"), Sensor::tr("12m")}),
            flarexChoice<FlarexSett::DetectionTime>(
                s, QStringLiteral("detection_time"), Sensor::tr("Detection time "),
                {Sensor::tr("Detection time from 10 seconds"), Sensor::tr("Detection time from 5 seconds")}),
            FlarexFlag<FlarexSett::BlackBodyModFilter>::row(s, QStringLiteral("black_body_mod_filter"),
                                                            Sensor::tr("Black body mod filter")),
            FlarexFlag<FlarexSett::ActiveMode>::row(s, QStringLiteral("active_mode"), Sensor::tr("Active mode")),
            FlarexFlag<FlarexSett::Attention_1>::row(s, QStringLiteral("Attention_1"), Sensor::tr("Attention UV")),
            FlarexFlag<FlarexSett::Attention_2>::row(s, QStringLiteral("Attention_2"), Sensor::tr("Attention IK")),
        });
}

} // namespace sensorprops
