#include "settingsrecord.h"

namespace records {

uint32_t setName(uint8_t (&name)[kNameSize], const QString &text)
{
    std::memset(name, 0, kNameSize);
    QByteArray utf8 = text.toUtf8();
    int len = utf8.size();
    if (len > int(kNameSize) - 1) {
        len = int(kNameSize) - 1;
        // Step back over continuation bytes so no character is cut in half.
        while (len > 0 && (uint8_t(utf8[len]) & 0xC0) == 0x80)
            --len;
    }
    std::memcpy(name, utf8.constData(), std::size_t(len));
    return nameCrc(name);
}

} // namespace records
