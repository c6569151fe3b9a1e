#pragma once

#include <QByteArray>
#include <QString>

// "50 00 00 5d 0b": bytes as lower-case hexadecimal pairs separated by blanks.
QString hexDump(const QByteArray &bytes);
QString hexDump(const char *data, int size);
