#include "modeltesthelpers.h"

#include "logger.h"
#include "recordfields.h"

CapturingProtocol::CapturingProtocol()
    : m_protocol(std::make_unique<Protocol>([this](const QByteArray &m) { sent.append(m); }))
{
}

QList<int> CapturingProtocol::operations() const
{
    QList<int> ops;
    for (const QByteArray &m : sent)
        ops.append(m.isEmpty() ? -1 : int(uint8_t(m.at(0))));
    return ops;
}

QList<QByteArray> CapturingProtocol::withOperation(e_ID_OPER op) const
{
    QList<QByteArray> found;
    for (const QByteArray &m : sent) {
        if (!m.isEmpty() && uint8_t(m.at(0)) == op)
            found.append(m);
    }
    return found;
}

int CapturingProtocol::indexOf(const QByteArray &message)
{
    if (message.size() < 3)
        return -1;
    return int(uint8_t(message.at(1))) | int(uint8_t(message.at(2))) << 8;
}

QByteArray CapturingProtocol::payload(const QByteArray &message)
{
    return message.mid(3);
}

ModelsCoordinator::ModelsCoordinator(Protocol *protocol)
{
    m_protocol = protocol;
    m_compatProxy.toISP0();
}

ModelsCoordinator::~ModelsCoordinator()
{
    m_protocol = nullptr;
    m_partitionModel = nullptr;
    m_userModel = nullptr;
    m_ibuttonModel = nullptr;
}

void ensureLogger()
{
    if (!logg)
        new Logger; // lives as long as the process
}

namespace testRecords {

s_FullSensorData fullSensor(uint8_t type, uint8_t partition, const QString &name, uint32_t serial)
{
    s_FullSensorData full;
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
