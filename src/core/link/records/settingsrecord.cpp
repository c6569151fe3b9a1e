/*
 * Writes a name field, then takes the CRC-32 over all 64 bytes, zero fill included.
 */
#include "settingsrecord.h"

#include "recordfields.h"

namespace records {

uint32_t setName(uint8_t (&name)[kNameSize], const QString &text)
{
    setFixedText(name, text, TextEnd::ZeroTerminated);
    return nameCrc(name);
}

} // namespace records
