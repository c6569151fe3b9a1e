#pragma once

#include "gsmrecords.h"

#include <QString>

// SIM control commands (operation 212) and the care their codes need.
namespace simcontrol {

// A command for SIM card `sim` (0 or 1): every byte zero but the command,
// the card and the codes given, each copied as UTF-8, at most 10 bytes (a
// 10-digit PUK fills its field without a zero byte).
s_SimcardControl make(e_SimcardControlCommand command, int sim, const QString &pin = QString(),
                      const QString &puk = QString());

// Overwrites the PIN and PUK of a command that has been sent.
void wipe(s_SimcardControl &control);

// Overwrites the characters of a text that held a code, then empties it.
void wipe(QString &text);

} // namespace simcontrol
