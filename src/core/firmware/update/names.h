#pragma once

#include <QString>

// The names the update server knows firmware and device types by. They are
// sent to the server as they stand and compared with its answers, so they are
// fixed texts, not translations.
class Names
{
public:
    Names() = default;

    // The server's name for a type code; "Invalid type" for a code without
    // one (8, 9, 35, 36, 60 and everything outside 0 to 65).
    static QString eng(int sensorType);
    static QString invalidType();
};
