#include "hexdump.h"

QString hexDump(const char *data, int size)
{
    return QString::fromLatin1(QByteArray(data, size).toHex(' '));
}

QString hexDump(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}
