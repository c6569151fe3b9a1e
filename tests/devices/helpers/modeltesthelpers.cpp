/*
 * Builds ready-made device records for the model tests. Each builder clears its struct, fills in
 * the fields the tests read and computes the checksum last, because a later change would no longer
 * match it.
 */
#include "modeltesthelpers.h"

#include "logger.h"
#include "recordfields.h"

void ensureLogger()
{
    if (!logg)
        new Logger; // lives as long as the process
}

namespace testRecords {

s_FullSensorData fullSensor(uint8_t type, uint8_t partition, const QString &name, uint32_t serial)
{
    s_FullSensorData full;
    // Clearing the whole struct also zeroes padding, which matters because the CRC is taken over
    // raw bytes.
    std::memset(&full, 0, sizeof full);
    records::setName(full.name, name);
    full.data.Settings.CoordData.bType = type;
    full.data.Settings.CoordData.dwSerial = serial;
    full.data.Settings.Common.Partition = partition;
    full.data.Settings.Common.ZoneType = SecurityZoneType;
    full.data.IntData.SerialNumber = serial;
    full.crc32 = records::computedTrailingCrc(full);
    return full;
}

s_ExtMemDataPartition partitionRecord(const QString &name, uint8_t flags)
{
    s_ExtMemDataPartition record;
    std::memset(&record, 0, sizeof record);
    // setName fills the field and returns the CRC of the name.
    record.crc32Name = records::setName(record.name, name);
    record.sett.flags = flags;
    return sealed(record);
}

s_ExtMemDataUser userRecord(const QString &name, const QString &login)
{
    s_ExtMemDataUser record;
    std::memset(&record, 0, sizeof record);
    records::setFixedText(record.user.userName, name);
    records::setFixedText(record.user.userLogin, login);
    record.user.userPhonePassword = s_user::noPhonePassword;
    return sealed(record);
}

} // namespace testRecords
