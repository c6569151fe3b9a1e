/*
 * Turns a version into text; a third segment is dropped, so 1.3.7 gives "1.03".
 */
#include "mversionnumber.h"

QString toString(const QVersionNumber &version)
{
    return QStringLiteral("%1.%2").arg(version.majorVersion()).arg(version.minorVersion(), 2, 10, QLatin1Char('0'));
}
