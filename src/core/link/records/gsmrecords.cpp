/*
 * Builds SIM control commands by filling in a zeroed record.
 */
#include "gsmrecords.h"

#include "recordfields.h"

namespace records {

s_SimcardControl makeSimControl(e_SimcardControlCommand command, e_NumberSIM sim, const QString &pin,
                                const QString &puk)
{
    // The empty braces zero `reserved`, which no later line sets, so no stray stack bytes go out.
    s_SimcardControl control{};
    control.command = command;
    control.NumberSIM = sim;
    setFixedText(control.PIN, pin, TextEnd::MayFillField);
    setFixedText(control.PUK, puk, TextEnd::MayFillField);
    return control;
}

} // namespace records
