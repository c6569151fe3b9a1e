/*
 * Builds a coordinator with a partition model and a user model on a recording session, so that
 * dialog tests can feed in device records and read back the messages sent. Records enter the model
 * through enrol and leave as recorded messages, which writes and writtenSlots read in the same
 * order, so their entries pair up. confirmLastWrite closes the loop by handing the last of them
 * back to the model.
 */
#include "dialogfixture.h"

#include "modeltesthelpers.h"
#include "usermodel.h"

#include <cstring>

DialogFixture::DialogFixture()
{
    ensureLogger();
    coordinator.session()->compatProxy().toISP0();
    coordinator.setLoginAccess(USER_ACCESS_READ_WRITE);
    model = new PartitionModel(session(), nullptr);
    coordinator.setPartitionModel(model);
    coordinator.setUserModel(new UserModel(session(), nullptr));
    session()->setDeviceDialogs(&dialogs);
    setPartition(1, true);
    // The wired loop, in partition 1 as a security zone.
    s_FullLoopData loop;
    std::memset(&loop, 0, sizeof loop);
    loop.data.Settings.Partition = 1;
    loop.data.Settings.ZoneType = SecurityZoneType;
    model->setFullLoopData(loop);
}

DialogFixture::~DialogFixture()
{
    // Members are destroyed in reverse order, dialogs before coordinator, so the session must let
    // go of dialogs first.
    session()->setDeviceDialogs(nullptr);
}

Sensor::SPtr DialogFixture::enrol(int type, const std::function<void(s_FullSensorData &)> &edit, uint8_t id)
{
    s_FullSensorData full = testRecords::fullSensor(uint8_t(type), 1);
    if (edit)
        edit(full);
    // Computed after edit has run, because the checksum has to match the changed record.
    full.crc32 = records::computedTrailingCrc(full);
    model->setFullSensorData(id, full);
    return model->sensor(id);
}

void DialogFixture::setPartition(uint16_t number, bool takeDelay)
{
    model->setPartitionData(number, testRecords::partitionRecord(QStringLiteral("Partition %1").arg(number),
                                                                 takeDelay ? 4 : 0));
}

void DialogFixture::addUser(uint8_t id, const QString &name)
{
    coordinator.userModel()->userSettings(id, testRecords::userRecord(name));
}

QList<QByteArray> DialogFixture::payloads(e_ID_OPER op) const
{
    QList<QByteArray> result;
    for (const QByteArray &message : recording.withOperation(op))
        result << RecordingSession::payload(message);
    return result;
}

QList<s_ExtMemDataSensor> DialogFixture::writes() const
{
    QList<s_ExtMemDataSensor> records;
    for (const QByteArray &payload : payloads(_MenuConfigWriteSensor)) {
        s_ExtMemDataSensor record;
        std::memset(&record, 0, sizeof record);
        // The copy is limited to the record: a shorter payload leaves zeros behind it, a longer
        // one is cut.
        std::memcpy(&record, payload.constData(), std::min<std::size_t>(sizeof record, std::size_t(payload.size())));
        records.append(record);
    }
    return records;
}

QList<int> DialogFixture::writtenSlots() const
{
    QList<int> indexes;
    for (const QByteArray &message : recording.withOperation(_MenuConfigWriteSensor))
        indexes << RecordingSession::indexOf(message);
    return indexes;
}

void DialogFixture::confirmLastWrite()
{
    const QList<s_ExtMemDataSensor> records = writes();
    // Does nothing when no device record was sent.
    if (!records.isEmpty())
        model->setSensorData(quint16(writtenSlots().last()), records.last());
}

QByteArray DialogFixture::bytesOf(const s_ExtMemDataSensor &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record));
}

QByteArray DialogFixture::sealedBytes(s_ExtMemDataSensor record)
{
    // Seals the by-value copy, so the caller's record stays as it was.
    records::sealSettings(record);
    return bytesOf(record);
}
