#include "gsmrecords.h"

#include "recordfields.h"

namespace records {

void prepareToSend(s_ExtMemDataGSM &rec)
{
    s_GSMSettings &s = rec.sett;
    s.flags = s_GSMSettings::reserved2::set(s.flags, 0);
    s.flags = s_GSMSettings::reserved3::set(s.flags, 0);
    s.reserved4 = 0;
    s.reserved = 0;
    s.reserved1 = 0;
    rec.end = 0;
    sealSettings(rec);
}

s_SimcardControl makeSimControl(e_SimcardControlCommand command, e_NumberSIM sim, const QString &pin,
                                const QString &puk)
{
    s_SimcardControl control{};
    control.command = command;
    control.NumberSIM = sim;
    setFixedText(control.PIN, pin);
    setFixedText(control.PUK, puk);
    return control;
}

} // namespace records
