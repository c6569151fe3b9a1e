#include "patterns.h"

#include <QString>

// Every alternative of the five-digit range is spelled out so that no typed
// text can exceed 65535 and overflow the 16-bit field it is stored in.
const QRegularExpression regExpInt16bytes(QStringLiteral(
    "^([0-9]{0,4}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])$"));
