#pragma once

#include "protocol.h"
#include "recordingsession.h"

#include <QByteArray>
#include <QList>
#include <memory>

// Makes sure the program's logger exists (it lives as long as the process).
void ensureLogger();

namespace testRecords {

// A sealed settings record (version 1/1 and its CRC-32).
template <class R>
R sealed(R record)
{
    records::sealSettings(record);
    return record;
}

// A full device record as the panel sends it: its CRC-32 over the first 420
// bytes, a non-zero serial number.
s_FullSensorData fullSensor(uint8_t type, uint8_t partition, const QString &name = QString(),
                            uint32_t serial = 1234);
// A partition record named `name` (sealed).
s_ExtMemDataPartition partitionRecord(const QString &name, uint8_t flags = 0);
// A user record (sealed).
s_ExtMemDataUser userRecord(const QString &name, const QString &login = QString());

} // namespace testRecords
