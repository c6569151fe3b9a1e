/*
 * Turns bytes into readable hexadecimal text.
 */
#include "hexdump.h"

QString hexDump(const char *data, int size)
{
    if (size <= 0)
        return QString();
    static const char digits[] = "0123456789abcdef";
    // Two digits per byte and a blank between bytes: 5 bytes need 14 characters. The buffer starts
    // uninitialised, so the loop must fill it exactly.
    QString text(3 * size - 1, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < size; ++i) {
        if (i > 0)
            *out++ = QLatin1Char(' ');
        const auto byte = uchar(data[i]);
        *out++ = QLatin1Char(digits[byte >> 4]);
        *out++ = QLatin1Char(digits[byte & 0xF]);
    }
    return text;
}

QString hexDump(const QByteArray &bytes)
{
    return hexDump(bytes.constData(), bytes.size());
}
