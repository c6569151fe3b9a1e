#pragma once

// One bit of the `flags` byte that several device families keep in their
// private settings (the keyfob, the tilt/shift and the flame detectors):
// read from the held record, changed in place, and as a switch row that
// stores the bit and sends the record (also when the bit did not change).

#include "familyproperties.h"

namespace privateflags {

// Family: the member of u_RFDevPrivateSettings (&u_RFDevPrivateSettings::Zozir);
// Bit: one of its records::Flag names.
template <auto Family, class Bit>
struct PrivateFlag
{
    static bool get(const Sensor &s) { return Bit::get((s.data().sett.PrivateSettings.*Family).flags) != 0; }

    static void set(Sensor &s, bool on)
    {
        uint8_t &flags = (s.editableData().sett.PrivateSettings.*Family).flags;
        flags = Bit::set(flags, on ? 1u : 0u);
    }

    static SensorProperty::WriteCb storeAndSend(Sensor *s)
    {
        return [s](const QVariant &value) {
            set(*s, value.toBool());
            s->sendToDevice();
        };
    }

    // Captions "Off" and "On".
    static SensorProperty row(Sensor *s, const QString &tag, const QString &name,
                              SensorProperty::WriteCb write = nullptr)
    {
        return SensorProperty::BoolRW(
            tag, name, [s] { return get(*s); }, write ? std::move(write) : storeAndSend(s),
            {Sensor::tr("Off"), Sensor::tr("On")});
    }
};

} // namespace privateflags
