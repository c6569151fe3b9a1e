#include "recordfields.h"

#include <cstring>

namespace records {

QString fixedText(const uint8_t *field, std::size_t width)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(field), int(textLength(field, width)));
}

std::size_t utf8FittingLength(const QByteArray &utf8, std::size_t room)
{
    std::size_t len = std::size_t(utf8.size());
    if (len <= room)
        return len;
    len = room;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the
    // character that would be cut, and leave that character out.
    while (len > 0 && (uint8_t(utf8[int(len)]) & 0xC0) == 0x80)
        --len;
    return len;
}

bool setFixedUtf8(uint8_t *field, std::size_t width, const QByteArray &utf8, TextEnd end)
{
    std::memset(field, 0, width);
    const std::size_t room = end == TextEnd::ZeroTerminated && width > 0 ? width - 1 : width;
    const std::size_t len = utf8FittingLength(utf8, room);
    std::memcpy(field, utf8.constData(), len);
    return len == std::size_t(utf8.size());
}

bool setFixedText(uint8_t *field, std::size_t width, const QString &text, TextEnd end)
{
    return setFixedUtf8(field, width, text.toUtf8(), end);
}

} // namespace records
