#pragma once

#include <QString>
#include <QVersionNumber>

// "major.minor" with the minor number in at least two digits: 1.3 gives
// "1.03", 2.15 "2.15", 4 "4.00". A missing segment counts as 0.
QString toString(const QVersionNumber &version);
