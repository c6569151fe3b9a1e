#pragma once

#include "coordinatorcore.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>
#include <memory>

// A protocol whose messages are collected instead of sent.
class CapturingProtocol
{
public:
    CapturingProtocol();

    Protocol *get() { return m_protocol.get(); }
    Protocol *operator->() { return m_protocol.get(); }

    QList<QByteArray> sent;

    // Operation codes of the collected messages, in order.
    QList<int> operations() const;
    // The collected messages of one operation.
    QList<QByteArray> withOperation(e_ID_OPER op) const;
    // Index (bytes 1 and 2, little-endian) of a message.
    static int indexOf(const QByteArray &message);
    // The payload after operation and index.
    static QByteArray payload(const QByteArray &message);

    // Hands a record reply to the protocol as the panel link would.
    template <class R>
    void receive(e_ID_OPER op, uint16_t index, const R &record)
    {
        m_protocol->onMessageReceived(records::makeRecordMessage(op, index, record));
    }

private:
    std::unique_ptr<Protocol> m_protocol;
};

// The coordinator as the models see it, with state a test sets. It owns none
// of the models it points to.
class ModelsCoordinator : public CoordinatorCore
{
public:
    explicit ModelsCoordinator(Protocol *protocol);
    ~ModelsCoordinator() override;

    void setViewingMode(bool on) { configViewMode = on; }
    void setCurrentUser(int user) { m_currentUser = user; }
    void setPartitionModel(PartitionModel *model) { m_partitionModel = model; }
    void setUserModel(UserModel *model) { m_userModel = model; }
    void setIButtonModel(IButtonModel *model) { m_ibuttonModel = model; }
};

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
