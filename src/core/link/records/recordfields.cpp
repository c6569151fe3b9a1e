#include "recordfields.h"

#include <QByteArray>
#include <algorithm>
#include <cstring>

namespace records {

QString fixedText(const uint8_t *field, std::size_t width)
{
    const void *zero = std::memchr(field, 0, width);
    const std::size_t len = zero ? std::size_t(static_cast<const uint8_t *>(zero) - field) : width;
    return QString::fromUtf8(reinterpret_cast<const char *>(field), int(len));
}

void setFixedText(uint8_t *field, std::size_t width, const QString &text)
{
    std::memset(field, 0, width);
    const QByteArray utf8 = text.toUtf8();
    const std::size_t len = std::min(std::size_t(utf8.size()), width);
    std::memcpy(field, utf8.constData(), len);
}

} // namespace records
