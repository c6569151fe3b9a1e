#include "fullpanel.h"
#include "modeltesthelpers.h"
#include "zeroed.h"

#include "beeperrecords.h"
#include "debugrecords.h"
#include "devicerecords.h"
#include "directionrecords.h"
#include "ethernetrecords.h"
#include "gsmrecords.h"
#include "ibuttonrecords.h"
#include "ledsrecords.h"
#include "looprecords.h"
#include "objectrecords.h"
#include "outputrecords.h"
#include "recordfields.h"
#include "wirelessrecords.h"

#include <cstring>

namespace fullPanel {

namespace {

using Message = ScriptedPanel::Message;

// A radio device in every slot, of the scripted panel's families in turn
// (each with its private settings and live status), named after its slot.
QList<Message> device(int id)
{
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    const QList<quint16> families = held.sensors.keys();
    const quint16 family = families.at(id % families.size());
    s_ExtMemDataSensor record = held.sensors.value(family);
    s_SensorIntData status = held.status.value(family);
    record.crc32Name = records::setName(record.name, QStringLiteral("Device %1").arg(id + 1));
    record.sett.Common.Partition = uint8_t(devicePartition(id));
    record.sett.CoordData.dwSerial = status.SerialNumber = 0x00A10000u + uint32_t(id);
    records::sealSettings(record);
    return ScriptedPanel::radioDeviceMessages(quint16(id), record, status);
}

template <class R>
Message sealedRecord(e_ID_OPER operation, quint16 index, const R &record)
{
    return ScriptedPanel::settingsRecord(operation, index, record);
}

template <class R>
QByteArray bytesOf(const R &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(R)));
}

Message user(int id)
{
    s_ExtMemDataUser record = testRecords::userRecord(QStringLiteral("User %1").arg(id + 1),
                                                      QStringLiteral("user%1").arg(id + 1));
    record.user.settings.flags = usersSettings_t::userPartitionTakeOn::set(record.user.settings.flags, 1);
    record.user.settings.flags = usersSettings_t::userPartitionTakeOff::set(record.user.settings.flags, 1);
    if (id == 0)
        record.user.settings.flags = usersSettings_t::userAdminAccess::set(record.user.settings.flags, 1);
    record.user.partitions = partitions_t(0x1FFFEu);
    return sealedRecord(_MenuConfigReadUser, quint16(id), record);
}

Message key(int id)
{
    auto record = zeroed<s_ExtMemDataIButton>();
    records::setFixedText(record.id_hex_ascii, QStringLiteral("%1").arg(0x01A2B3C400ull + quint64(id), 12, 16,
                                                                        QLatin1Char('0')).toUpper());
    record.sett.control_p_mask = partitions_t(1u << (1 + id % (partitions - 1)));
    record.sett.AccessLaw = KeyLawTakeOnOff;
    record.sett.UserID = uint8_t(id);
    return sealedRecord(_MenuConfigReadIButton, quint16(id), record);
}

template <class R>
Message named(e_ID_OPER operation, quint16 index, uint8_t (&name)[records::kNameSize], uint32_t &crc32Name,
              R &record, const QString &text)
{
    crc32Name = records::setName(name, text);
    return sealedRecord(operation, index, record);
}

} // namespace

int devicePartition(int id)
{
    return 1 + id % (partitions - 1);
}

int loopPartition()
{
    return ScriptedPanel::devices().loop.sett.Partition;
}

QList<Message> settings()
{
    QList<Message> messages;
    messages << sealedRecord(_MenuConfigReadBeeper, 0, zeroed<s_ExtMemDataBeeper>())
             << sealedRecord(_MenuConfigReadLeds, 0, zeroed<s_ExtMemDataLeds>());
    auto object = zeroed<s_ExtMemDataObject>();
    messages << named(_MenuConfigReadObject, 0, object.name, object.crc32Name, object,
                      QStringLiteral("Warehouse at the limits"));
    messages << sealedRecord(_MenuConfigReadDevice, 0, zeroed<s_ExtMemDataDevice>())
             << sealedRecord(_MenuConfigReadWireless, 0, ScriptedPanel::defaultRadioSettings())
             << sealedRecord(_MenuConfigReadLoop, 0, zeroed<s_ExtMemDataLoop>())
             << sealedRecord(_MenuConfigReadGSMSettings, 0, zeroed<s_ExtMemDataGSM>())
             << sealedRecord(_MenuConfigReadIButtonIndication, 0, zeroed<s_ExtMemDataIButtonConfig>())
             << sealedRecord(_MenuConfigReadEthSettings, 0, zeroed<s_ExtMemDataEth>())
             << sealedRecord(_MenuConfigReadDebug, 0, zeroed<s_ExtMemDataDebug>());
    for (int id = 0; id < partitions; ++id) {
        const s_ExtMemDataPartition record = testRecords::partitionRecord(QStringLiteral("Partition %1").arg(id));
        messages << Message{_MenuConfigReadPartition, quint16(id),
                            QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))};
    }
    for (int id = 0; id < radioDevices; ++id)
        messages << device(id);
    const ScriptedPanel::Devices &held = ScriptedPanel::devices();
    auto loop = zeroed<s_FullLoopData>();
    loop.data.Settings = held.loop.sett;
    loop.data.StatusData = held.loopStatus;
    std::memcpy(loop.name, held.loop.name, sizeof loop.name);
    loop.crc32 = records::computedTrailingCrc(loop);
    messages << Message{_MenuDataReadFullLoopData, 0, bytesOf(loop)}
             << Message{_MenuDataReadStatusLoop, 0, bytesOf(held.loopStatus)};
    for (int id = 0; id < outputs; ++id) {
        s_ExtMemDataOutput record = held.outputs[id];
        messages << named(_MenuConfigReadOutput, quint16(id), record.name, record.crc32Name, record,
                          QStringLiteral("Output %1").arg(id + 1))
                 << Message{_MenuDataReadStatusOutput, quint16(id), bytesOf(held.outputStatus[id])};
    }
    for (int id = 0; id < outputGroups; ++id) {
        auto record = zeroed<s_ExtMemDataOutGroup>();
        messages << named(_MenuConfigReadOutGroup, quint16(id), record.groupName, record.crc32Name, record,
                          QStringLiteral("Group %1").arg(id + 1));
    }
    for (int id = 0; id < users; ++id)
        messages << user(id);
    for (int id = 0; id < keys; ++id)
        messages << key(id);
    for (int id = 0; id < directions; ++id) {
        auto record = zeroed<s_ExtMemDataGSMDirection>();
        messages << named(_MenuConfigReadGSMDirection, quint16(id), record.directionName, record.crc32Name, record,
                          QStringLiteral("Direction %1").arg(id + 1));
    }
    return messages;
}

} // namespace fullPanel
