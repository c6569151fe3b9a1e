/*
 * Holds the partitions, radio devices, loop and local outputs of one panel and keeps them in step
 * with panel records and configuration files. Signals of the protocol end in the set... methods;
 * file readers build the same records from JSON and, for partitions and radio devices, send them
 * through those methods too. A listed radio device stands in m_sensors, in its partition and in
 * the all-devices partition, so these lists have to change together. A file section is checked as
 * a whole before it changes anything. In viewing mode the results go to the file's sections,
 * otherwise to the panel.
 */
#include "partitionmodel.h"

#include "jsonread.h"
#include "logger.h"
#include "outputprogramjson.h"
#include "panelsession.h"
#include "privatesettingsjson.h"
#include "protocol.h"
#include "recordfields.h"
#include "timersource.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// Configuration files number the executive-devices partition 17.
constexpr unsigned kFileExecutivePartition = 17;

// The logger may be absent, in which case the text is dropped.
void logTrace(const QObject *sender, const QString &text)
{
    if (logg)
        logg->trace(sender, text);
}

void logWarning(const QObject *sender, const QString &text)
{
    if (logg)
        logg->warning(sender, text);
}

// Stores a file's name in a 64-byte field (the text may fill it) and returns
// the field's CRC.
uint32_t fileName(uint8_t (&field)[records::kNameSize], const QString &text)
{
    records::setFixedText(field, text, records::TextEnd::MayFillField);
    // The CRC is taken from the field, not from the text, so it matches what is stored even when a
    // long name was cut.
    return records::nameCrc(field);
}

// A name as a file lists it, without the list number ("12. Kitchen") that
// readableName() puts in front.
QString withoutListNumber(const QString &name)
{
    // Only one or two digits count as a list number: "7. Hall" becomes "Hall", while "123. Hall"
    // stays whole. The expression is static, so it is compiled once.
    static const QRegularExpression listNumber(QStringLiteral("^\\d{1,2}\\.\\s*"));
    QString plain = name;
    return plain.remove(listNumber);
}

// Gives a 2.00 file's version as a 16-bit word that is never 0. The test follows the cut, so
// 65536, whose low 16 bits are 0, gives 1 as well.
uint16_t fileVersionWord(int value)
{
    const uint16_t word = uint16_t(value);
    return word == 0 ? 1 : word;
}

// Whether a record is nothing but zero bytes: the protocol's stand-in for a
// partition record that failed its CRC test.
bool allZero(const s_ExtMemDataPartition &record)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(&record);
    // One byte that is not zero is enough for a record to count as real.
    return std::all_of(bytes, bytes + sizeof record, [](uint8_t b) { return b == 0; });
}

// A partition record as a file describes it.
s_ExtMemDataPartition filePartition(const QString &name, bool autoTakeFromAlarm, bool autoTakeFromNotTake,
                                    bool takeDelay, int controlPartitions, int number)
{
    s_ExtMemDataPartition record;
    // Clearing the whole record gives fields the file does not describe, and any padding, a
    // defined value of zero.
    std::memset(&record, 0, sizeof record);
    record.crc32Name = fileName(record.name, name);
    uint8_t flags = 0;
    // set() returns the changed byte, so each result has to be passed on to the next call;
    // otherwise only the last flag would remain.
    flags = s_PartitionSett::AutoTakeFromAlarmEn::set(flags, autoTakeFromAlarm);
    flags = s_PartitionSett::AutoTakeFromNotTakeEn::set(flags, autoTakeFromNotTake);
    flags = s_PartitionSett::TakeDelayEn::set(flags, takeDelay);
    record.sett.flags = flags;
    // The mask travels as an int, and a mask with bit 31 set is negative on the way. The cast back
    // to 32 unsigned bits restores it.
    record.sett.ControlPartitions = uint32_t(controlPartitions);
    record.sett.PartExtNumber = uint16_t(number);
    return record;
}

// A full loop record as a file describes the loop.
s_FullLoopData fileLoop(const QString &name, bool bell, bool enable, int partition, int zoneType)
{
    s_FullLoopData full;
    // Everything outside the name and the settings stays zero. No CRC is sealed, because
    // setFullLoopData() takes its record without a CRC test.
    std::memset(&full, 0, sizeof full);
    fileName(full.name, name);
    uint8_t flags = 0;
    flags = s_LoopSettings::BellEnable::set(flags, bell);
    flags = s_LoopSettings::Enable::set(flags, enable);
    full.data.Settings.flags = flags;
    full.data.Settings.Partition = uint16_t(partition);
    full.data.Settings.ZoneType = e_ZoneType(uint16_t(zoneType));
    return full;
}

// A local output record as a file describes it.
s_ExtMemDataOutput fileOutput(const QString &name, const QJsonObject &program, outputProgramJson::Keys keys)
{
    s_ExtMemDataOutput record;
    std::memset(&record, 0, sizeof record);
    fileName(record.name, name);
    // `keys` selects the key names of the file generation; the record is the same for both, so
    // setOutData() needs no knowledge of the file.
    outputProgramJson::apply(record.sett, program, keys);
    return record;
}

// The common flags byte of a device: the chime and the enable bit.
uint8_t deviceFlags(bool bell, bool enable)
{
    uint8_t flags = 0;
    flags = s_SensorCommonSettings::BellEnable::set(flags, bell);
    flags = s_SensorCommonSettings::Enable::set(flags, enable);
    return flags;
}

// An all-zero full device record with the name a file lists the device by:
// escaped as a device keeps its names (the file holds the name without its
// escapes), then as every name of a file: up to the field's 64 bytes,
// zero-filled.
s_FullSensorData fileDevice(const QString &listedName)
{
    s_FullSensorData full;
    std::memset(&full, 0, sizeof full);
    // The list number is stripped before the escaping, so the pattern sees the name as the file
    // has it. The name CRC has to be in place before sealFullSensorData() computes the CRC of the
    // whole record.
    full.crc32Name = fileName(full.name, Sensor::setBackslashes(withoutListNumber(listedName)));
    return full;
}

// Must be the last step in building a device record: a field changed afterwards no longer matches
// the trailing CRC, and setFullSensorData() would drop the record.
void sealFullSensorData(s_FullSensorData &full)
{
    // A device read from a file has not reported yet, so it starts with the lost bit set.
    full.data.IntData.WebIndicationInBits.all =
        u_WebIndicationInBits::Lost::set(full.data.IntData.WebIndicationInBits.all, 1);
    // setFullSensorData() rejects a record whose SerialNumber is 0, so the serial number from the
    // settings is copied into the status part as well.
    full.data.IntData.SerialNumber = full.data.Settings.CoordData.dwSerial;
    full.crc32 = records::computedTrailingCrc(full);
}

} // namespace

// Base classes are initialised before members, so ensure() has already run when m_session takes
// its value.
PartitionModel::PartitionModel(PanelSession *session, QObject *parent)
    : QObject(parent), Storable(*PanelSession::ensure(session, this)), m_session(session),
      m_timers(TimerSource::system())
{
    // The partitions have to exist before the model is registered, since partitionFacts() and
    // watchPartitionStatus() look them up.
    build();
    // The devices it makes ask it about their partitions.
    m_registeredWith = m_session;
    m_session->setDevicePartitions(this);
}

PartitionModel::~PartitionModel()
{
    // The session would otherwise go on holding a pointer to a destroyed model.
    if (m_registeredWith)
        m_registeredWith->forgetDevicePartitions(this);
}

// Runs once, from the constructor. The two limits read here bound the lookups and the file checks
// from then on.
void PartitionModel::build()
{
    const KestrinCompatProxy &limits = m_session->compatProxy();
    m_partition_sz = limits.maxPartitions();
    m_maxRadioDevices = limits.maxRadioDevices();

    // Without a protocol no panel signals are connected, and the model is filled through its
    // methods alone.
    if (Protocol *p = m_protocol) {
        connect(p, &Protocol::partitionData, this, &PartitionModel::setPartitionData);
        connect(p, &Protocol::partitionStatus, this, &PartitionModel::setPartitionStatus);
        connect(p, &Protocol::sensorData, this, &PartitionModel::setSensorData);
        connect(p, &Protocol::sensorFullData, this, &PartitionModel::setFullSensorData);
        connect(p, &Protocol::sensorStatus, this, &PartitionModel::setSensorStatus);
        connect(p, &Protocol::loopFullData, this, &PartitionModel::setFullLoopData);
        connect(p, &Protocol::loopData, this, &PartitionModel::setLoopData);
        connect(p, &Protocol::loopStatus, this, &PartitionModel::setLoopStatus);
        connect(p, &Protocol::outputData, this, &PartitionModel::setOutData);
        connect(p, &Protocol::outputTactic, this, &PartitionModel::setOutTactic);
        connect(p, &Protocol::outputStatus, this, &PartitionModel::setOutStatus);
        connect(p, &Protocol::sensorDelete, this, &PartitionModel::onSensorDeletedExternally);
        connect(p, &Protocol::receivedFullVantorDevData, this, &PartitionModel::setFullVantorDevData);
    }
    for (unsigned id = 0; id < m_partition_sz; ++id) {
        const bool executive = id == 0;
        // No QObject parent is passed, because the shared pointer owns the partition; a parent
        // would delete it a second time.
        Partition::SPtr p(new Partition(m_session, id, executive ? Partition::No : Partition::Yes,
                                        Partition::Real));
        m_partitions.append(p);
        // A removal announced by a partition comes back to the model, which takes the device out
        // of the other lists and the registry. removeSensor() can therefore be entered again while
        // it is still running.
        connect(p.data(), &Partition::sensorRemoved, this, &PartitionModel::removeSensor);
    }
    // The virtual partitions take the two ids after the real ones: with 32 partitions the real ids
    // are 0 to 31, and the virtual ones 32 and 33. They are kept outside m_partitions, so
    // partition() does not return them.
    m_allDevicesPartition.reset(
        new Partition(m_session, m_partition_sz, Partition::No, Partition::Virtual));
    connect(m_allDevicesPartition.data(), &Partition::sensorRemoved, this, &PartitionModel::removeSensor);
    m_vantorPartition.reset(new Partition(m_session, m_partition_sz + 1, Partition::No, Partition::Virtual));
}

// The step shared by radio devices, the loop and local outputs after their creation: it connects
// the device to the protocol and to move requests, then announces it.
void PartitionModel::adopt(Sensor *device)
{
    device->setProtocol(m_protocol);
    // The raw pointer in the lambda is valid whenever it runs, because the device is the sender
    // and its connections end with it. Capturing a shared pointer would keep the device alive
    // through its own connection.
    connect(device, &Sensor::moveRequested, this, [this, device](uchar partId) { moveSensor(partId, device); });
    emit deviceAdopted(device);
}

// A null source brings back the system timers. The source is not owned, so it has to outlive its
// use here and in the partitions it is passed on to.
void PartitionModel::setTimerSource(TimerSource *timers)
{
    m_timers = timers ? timers : TimerSource::system();
    for (const Partition::SPtr &p : qAsConst(m_partitions))
        p->setTimerSource(m_timers);
}

QString PartitionModel::name() const
{
    // Names the section and is also the root of the paths in partition fault messages.
    return QStringLiteral("Partition");
}

// The model has no record of its own to send; its partitions and devices write theirs.
void PartitionModel::sendToDevice() {}

// ---------------------------------------------------------------------------
// What devices ask

DevicePartitions::PartitionFacts PartitionModel::partitionFacts(uint8_t number) const
{
    // For a number without a partition the facts stay at their defaults, so callers should look at
    // `exists` first.
    PartitionFacts facts;
    if (const Partition::SPtr p = partition(number)) {
        facts.exists = true;
        facts.status = p->status();
        facts.configAllowed = p->configAllowed();
        facts.takeDelayEnabled = p->takeDelayEnabled();
    }
    return facts;
}

// Calls `changed` on each status update of the partition until the receiver is gone or the
// returned connection is cut. The watch stays with the partition found now, so a device that
// changes partition needs a new one. An unknown number or null receiver gives an empty connection.
QMetaObject::Connection PartitionModel::watchPartitionStatus(uint8_t number, QObject *receiver,
                                                             std::function<void()> changed)
{
    const Partition::SPtr p = partition(number);
    if (!p || !receiver)
        return {};
    // A direct connection runs `changed` inside the signal's emission, so it has finished before
    // the code that emitted the signal goes on.
    return connect(p.data(), &Partition::statusUpdated, receiver, std::move(changed), Qt::DirectConnection);
}

void PartitionModel::enableTakeDelay(uint8_t number)
{
    if (const Partition::SPtr p = partition(number)) {
        p->setTakeDelayEnabled(true);
        // Saved at once, since the setter is followed by no other step here. An unknown number
        // changes nothing.
        p->saveSettings();
    }
}

const Sensor *PartitionModel::device(uint8_t slot) const
{
    // The caller gets a pointer without ownership. It is null for an empty slot and should not be
    // kept beyond the device's removal.
    return sensor(slot).data();
}

// ---------------------------------------------------------------------------
// Lookups

Partition::SPtr PartitionModel::partition(uint8_t id) const
{
    return id < m_partition_sz ? m_partitions.value(id) : Partition::SPtr();
}

// With in_rele_free the executive partition is left out, which shifts the list: position 0 then
// names partition 1. Without it, a position equals the partition id.
QStringList PartitionModel::getPartitionNameList(bool in_rele_free) const
{
    QStringList names;
    for (const Partition::SPtr &p : m_partitions) {
        if (in_rele_free && p->id() == 0)
            continue;
        names.append(p->name());
    }
    return names;
}

Sensor::SPtr PartitionModel::sensor(uint8_t id) const
{
    // Slots beyond the radio devices stand for the loop, whichever number is given, and the answer
    // is null while there is no loop. Code that looks up a slot should expect this instead of an
    // empty result.
    if (id >= m_maxRadioDevices)
        return m_loop;
    // A search and not an index access, because m_sensors keeps the order of arrival, not the
    // order of slots.
    for (const Sensor::SPtr &s : m_sensors) {
        if (s->id() == id)
            return s;
    }
    return {};
}

Sensor::SPtr PartitionModel::sensorBySerial(uint32_t serial) const
{
    for (const Sensor::SPtr &s : m_sensors) {
        if (s->serial() == serial)
            return s;
    }
    return {};
}

// Adds up the real partitions, so the loop and the local outputs listed there count too. The
// all-devices partition is left out, as it would count its devices a second time.
int PartitionModel::getSensorCount() const
{
    int count = 0;
    for (const Partition::SPtr &p : m_partitions)
        count += p->sensorCount();
    return count;
}

QSharedPointer<LocalOut> PartitionModel::getLocalOuts(uint16_t id) const
{
    // The pointer may be null even for a valid id: an output exists only after its first record
    // has arrived.
    return id < m_localOut.size() ? m_localOut[id] : QSharedPointer<LocalOut>();
}

// ---------------------------------------------------------------------------
// Changes

void PartitionModel::addSensor(Sensor::SPtr sensor)
{
    // contains() compares pointers, so this keeps out the same object, not a second device with
    // the same slot or serial number.
    if (sensor && !m_sensors.contains(sensor))
        m_sensors.append(sensor);
}

// Lists the device in the given partition, in the all-devices partition and in the registry.
// Listing it again is harmless, since each list refuses duplicates. relistDevice() is the variant
// that also takes it out of other partitions.
void PartitionModel::moveSensor(uint8_t index, Sensor::SPtr sensor)
{
    const Partition::SPtr target = partition(index);
    if (!sensor || !target)
        return;
    addSensor(sensor);
    target->addSensor(sensor);
    m_allDevicesPartition->addSensor(sensor);
    // A viewed file is where the model's data is kept, so the change is written there immediately.
    if (m_session->isViewingMode())
        writeConfigToFile();
}

void PartitionModel::relistDevice(Sensor *device, uint8_t number)
{
    const Partition::SPtr target = partition(number);
    if (!device || !target)
        return;
    // This copy keeps the device alive through the removals below, which drop it from the registry
    // and the partitions.
    Sensor::SPtr shared;
    for (const Sensor::SPtr &s : qAsConst(m_sensors)) {
        if (s.data() == device)
            shared = s;
    }
    // Only devices of the registry can be listed again; the loop or an output ends here.
    if (!shared)
        return;
    for (const Partition::SPtr &p : qAsConst(m_partitions)) {
        // This removal is announced, so the model's own removeSensor() runs before the next
        // partition is looked at.
        if (p && p != target && p->sensors().contains(shared))
            p->removeSensor(device);
    }
    // The announced removal took the device out of the registry and of the
    // list of all devices too: it goes back into both.
    addSensor(shared);
    m_allDevicesPartition->addSensor(shared);
    // Tested after the removals on purpose: removeSensor() also takes the device out of the
    // partition its record names, and that may be the target itself.
    if (!target->sensors().contains(shared))
        target->addSensor(shared);
}

// Move requests carry a raw pointer. It is matched with the registry's shared pointer, because
// making a new shared pointer from it would give the device two owners and delete it twice. A
// pointer the registry does not hold is ignored.
void PartitionModel::moveSensor(uint8_t index, Sensor *sensor)
{
    for (const Sensor::SPtr &s : qAsConst(m_sensors)) {
        if (s.data() == sensor) {
            moveSensor(index, Sensor::SPtr(s));
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Panel records

void PartitionModel::setPartitionData(unsigned short id, const s_ExtMemDataPartition &record)
{
    // Checked before the number is cut to 8 bits.
    if (!checkID(id)) {
        logWarning(this, QStringLiteral("Partition record %1 dropped: partitions are numbered 0 to %2")
                             .arg(id)
                             .arg(int(m_partition_sz) - 1));
        return;
    }
    // Without the test above, record 258 would be cut to 2 and overwrite partition 2.
    const uint8_t index = uint8_t(id);
    if (allZero(record)) {
        // What the protocol delivers for a record that failed its CRC test:
        // the partition keeps what it has rather than zeros.
        logWarning(this, QStringLiteral("Partition %1 record broken, kept as it was").arg(id));
        return;
    }
    m_partitions[index]->update(record);
}

void PartitionModel::setPartitionStatus(unsigned short id, const s_PartitionStatus &status)
{
    // A status with an unknown number is dropped without a message, unlike a partition record.
    if (checkID(id))
        m_partitions[uint8_t(id)]->updateStatus(status);
}

void PartitionModel::setSensorData(unsigned short id, const s_ExtMemDataSensor &record)
{
    // Updates a known device only; a settings record does not create one. Through sensor(),
    // numbers beyond the radio slots reach the loop.
    if (const Sensor::SPtr s = sensor(uint8_t(id)))
        s->updateData(record);
}

// The way in for device records from the panel and from files. A record with a valid CRC and a
// serial number updates the device in its slot, replaces it when the partition differs, or creates
// a device when the slot is free.
void PartitionModel::setFullSensorData(unsigned short id16, const s_FullSensorData &record)
{
    const uint8_t id = uint8_t(id16);
    const s_SensorSettings &settings = record.data.Settings;
    // Only the low byte of the partition field counts, so 0x0103 means partition 3. The device's
    // own number is compared with this value further down.
    const uint8_t recordPartition = uint8_t(settings.Common.Partition & 0xFF);
    logTrace(this, QStringLiteral("Full sensor data received"));
    logTrace(this, QStringLiteral("Sensor id: %1 type: %2  part: %3")
                       .arg(id)
                       .arg(settings.CoordData.bType)
                       .arg(settings.Common.Partition));
    // Tested before anything changes, so a broken record leaves the device in the slot as it was.
    if (!records::trailingCrcOk(record) || record.data.IntData.SerialNumber == 0) {
        logWarning(this, QStringLiteral("Sensor CRC is broken"));
        return;
    }

    Sensor::SPtr s = sensor(id);
    // A changed partition is handled as removal and new creation: receivers see sensorRemoved and
    // then newSensorConnected, not an update. Clearing `s` leads on to the creation branch.
    if (s && s->partition() != recordPartition) {
        removeSensor(s);
        s.reset();
        logTrace(this, QStringLiteral("Sensor's partition changed. Removing"));
    }
    // A known device is updated by splitting the full record into the settings and status records
    // that the panel also sends separately, so both routes run the same code.
    if (s) {
        s_ExtMemDataSensor data;
        std::memset(&data, 0, sizeof data);
        std::memcpy(data.name, record.name, sizeof data.name);
        // Computed from the copied name, since this record carries a CRC for the name field alone.
        data.crc32Name = records::nameCrc(data.name);
        data.sett = settings;
        setSensorData(id, data);
        // The status comes after the settings, so receivers of sensorLost or sensorGotInTouch
        // already find the new settings in the device.
        setSensorStatus(id, record.data.IntData);
        return;
    }
    if (settings.Common.ZoneType == ZoneTypeSize)
        return; // the slot holds no device

    logTrace(this, QStringLiteral("New sensor added"));
    s = Sensor::SPtr(new Sensor(m_session, id, record));
    // Before the announcement, so that receivers get a device that already has its protocol and
    // its move connection.
    adopt(s.data());
    // Receivers should use the device passed here: it is not yet in m_sensors or in a partition,
    // so sensor(id) would not find it.
    emit newSensorConnected(s);
    // A device with a partition number beyond the panel's is listed in no partition, but still
    // enters m_sensors below and can be found by its slot.
    if (const Partition::SPtr p = partition(s->partition())) {
        p->addSensor(s);
        m_allDevicesPartition->addSensor(s);
    }
    m_sensors.append(s);
    emit sensorCountUpdate();
    switch (s->type()) {
    case RFDEV_VAROK:
    case RFDEV_ROLVEK:
    case RFDEV_PRANTO:
    case RFDEV_ROLVEK_ISP01:
    case RFDEV_VAROK_ISP02:
        // Reached for newly created devices only; an update that switches the mode on returns
        // earlier.
        if (s->energySaveMode() == 1)
            emit sensorWithEnergySaveFound();
        break;
    default:
        break;
    }
}

void PartitionModel::setSensorStatus(unsigned short id, const s_SensorIntData &status)
{
    const Sensor::SPtr s = sensor(uint8_t(id));
    if (!s)
        return;
    const bool lostNow = status.WebIndicationInBits.test<u_WebIndicationInBits::Lost>();
    // The new lost bit is compared with the state the device still has, so updateStatus() has to
    // stay at the end. Called first, it would make both sides equal and no change would be
    // announced. For example, an online device with the bit set gives sensorLost once, and the
    // next such status gives nothing.
    if (s->online() && lostNow) {
        qDebug().noquote() << tr("%1. %2 lost").arg(id).arg(s->typeName());
        emit sensorLost(s);
    } else if (!s->online() && !lostNow) {
        qDebug().noquote() << tr("%1. %2 got in touch").arg(id).arg(s->typeName());
        emit sensorGotInTouch(s);
    }
    s->updateStatus(status);
}

// The pointer is taken by value on purpose: the caller may pass m_loop or a list element, and this
// copy keeps the device alive until sensorRemoved has been sent.
void PartitionModel::removeSensor(Sensor::SPtr s)
{
    if (!s)
        return;
    m_allDevicesPartition->removeSensor(s, false);
    // The number comes from the device's record and may name no partition. The loop is an example:
    // setFullLoopData() then lists it in partition 1.
    if (const Partition::SPtr p = partition(s->partition())) {
        p->removeSensor(s, false);
    } else {
        // A number beyond the partitions: take it out wherever it is shown.
        for (const Partition::SPtr &other : qAsConst(m_partitions))
            other->removeSensor(s, false);
    }
    if (s == m_loop)
        m_loop.reset();
    else
        m_sensors.removeAll(s);
    emit sensorRemoved(s);
    emit sensorCountUpdate();
}

// The panel reports a deleted slot here, both for deletions made elsewhere and for those requested
// by deleteListedSensors(). Example: a load deletes the device in slot 5 and puts a file device
// there; the count for 5 is 1, the confirmation lowers it to 0 and the new device stays. The next
// report for slot 5 removes it.
void PartitionModel::onSensorDeletedExternally(unsigned short id)
{
    const auto pending = m_pendingDeletions.find(uint8_t(id));
    if (pending != m_pendingDeletions.end()) {
        // The confirmation of a deletion a file load asked for: the device is
        // gone from the model already.
        if (--pending.value() <= 0)
            m_pendingDeletions.erase(pending);
    } else {
        removeEverywhere(uint8_t(id));
    }
    emit sensorCountUpdate();
    if (m_session->isViewingMode())
        writeConfigToFile();
}

void PartitionModel::removeEverywhere(uint8_t id)
{
    const Sensor::SPtr s = sensor(id);
    if (!s)
        return;
    // `s` keeps the device alive here. An announced removal may already have led to
    // removeSensor(), which is why the registry is tested again before that method is called
    // directly.
    for (const Partition::SPtr &p : qAsConst(m_partitions))
        p->removeSensor(s, false);
    // A device listed in no partition is still taken out of the registry.
    if (m_sensors.contains(s) || s == m_loop)
        removeSensor(s);
}

void PartitionModel::onResetSensor(unsigned int id)
{
    // Slots are 8 bits wide, so 256 would be cut to 0 and remove the wrong device.
    if (id > 0xFF)
        return;
    removeEverywhere(uint8_t(id));
    emit sensorCountUpdate();
    // The read waits for the event loop, so the removal is complete before the request is made.
    // The panel's answer then creates the device anew in setFullSensorData(). The protocol is
    // tested when the timer fires, as it may be gone by then.
    m_timers->singleShot(0, this, [this, id] {
        if (m_protocol)
            m_protocol->readSensorFullData(quint16(id));
    });
    m_timers->singleShot(100, this, [this] { emit selectionReset(); });
}

void PartitionModel::setFullLoopData(const s_FullLoopData &record)
{
    // As with radio devices, a new partition means a new object: removeSensor() clears m_loop, so
    // the code below creates the loop again.
    if (m_loop && (m_loop->partition() != uint8_t(record.data.Settings.Partition & 0xFF)))
        removeSensor(m_loop);
    if (m_loop) {
        m_loop->setFullData(record);
        emit sensorCountUpdate();
        return;
    }
    m_loop.reset(new Loop(m_session, record));
    adopt(m_loop.data());
    const unsigned number = m_loop->partition();
    // A loop with a number beyond the partitions is shown in partition 1, so that it stays visible
    // to the user.
    const Partition::SPtr p = partition(uint8_t(number < m_partition_sz ? number : 1));
    if (p)
        p->addSensor(m_loop);
    m_allDevicesPartition->addSensor(m_loop);
    emit sensorCountUpdate();
}

void PartitionModel::setLoopData(const s_ExtMemDataLoop &record)
{
    // A settings record alone does not create the loop; only the full record does.
    if (m_loop)
        m_loop->updateLoopData(record);
}

void PartitionModel::setLoopStatus(const s_LoopStatus_GSM &status)
{
    // A status that arrives before the loop's full record is dropped.
    if (!m_loop)
        return;
    const unsigned number = m_loop->partition();
    const Partition::SPtr p = partition(uint8_t(number < m_partition_sz ? number : 0));
    if (p && !p->sensors().contains(m_loop))
        p->addSensor(m_loop);
    m_loop->updateLoopStatus(status);
}

QSharedPointer<LocalOut> PartitionModel::localOutFor(unsigned short id)
{
    // A reference to the array element, so the reset below fills the slot itself. The index is not
    // checked here: callers have to pass 0 or 1.
    QSharedPointer<LocalOut> &out = m_localOut[id];
    // The settings, tactic or status record may be the first to arrive, so each of their handlers
    // can create the output through this method.
    if (!out) {
        out.reset(new LocalOut(m_session, id));
        adopt(out.data());
        if (const Partition::SPtr executive = partition(0))
            executive->addSensor(out);
        m_allDevicesPartition->addSensor(out);
    }
    return out;
}

void PartitionModel::setOutData(unsigned short id, const s_ExtMemDataOutput &record)
{
    // Tested before localOutFor(), which uses the id as an index.
    if (id > 1)
        return;
    localOutFor(id)->setData(record);
    emit sensorCountUpdate();
}

void PartitionModel::setOutTactic(unsigned short id, const s_EventsOutMode &tactic)
{
    if (id > 1) {
        qDebug() << "Illigal local out id =" << id;
        return;
    }
    localOutFor(id)->setTactic(tactic);
}

void PartitionModel::setOutStatus(unsigned short id, const s_OutputStatus &status)
{
    if (id > 1)
        return;
    localOutFor(id)->setStatus(status);
}

void PartitionModel::setFullVantorDevData(const s_FullVantorDevData &) {}

void PartitionModel::onDisconnect()
{
    // A copy, because the removals change m_sensors during the walk.
    const QList<Sensor::SPtr> devices = m_sensors;
    for (const Sensor::SPtr &s : devices) {
        if (const Partition::SPtr p = partition(s->partition()))
            p->removeSensor(s, false);
        // The partition's announced removal may have taken the device out of the registry already;
        // the test avoids a second sensorRemoved for it. Partitions and local outputs are kept
        // after a disconnect.
        if (m_sensors.contains(s))
            removeSensor(s);
    }
    if (m_loop)
        removeSensor(m_loop);
    emit sensorCountUpdate();
}

void PartitionModel::setDataPartition(unsigned index, const s_ExtMemDataPartition &record)
{
    if (!checkID(index))
        return;
    const Partition::SPtr p = m_partitions[index];
    p->update(record);
    // With a panel the record is saved and the change announced here. In viewing mode only the
    // model's copy changes.
    if (!m_session->isViewingMode()) {
        p->saveSettings();
        emit p->updated();
    }
}

void PartitionModel::setDataPartitionForIsp(const s_ExtMemDataPartition &record, unsigned id)
{
    // Tested before the range, so a file's 17 reaches index 0 also on a panel with more than 17
    // partitions. Other numbers without a partition are skipped silently.
    if (id == kFileExecutivePartition)
        setDataPartition(0, record);
    else if (checkID(id))
        setDataPartition(id, record);
}

// ---------------------------------------------------------------------------
// Configuration files

QJsonValue PartitionModel::toJSON() const
{
    // Collects the sections in one object whose keys are the section names; writeConfigToFile()
    // depends on that. "Loop" and "Output" appear only when there is something to write.
    QJsonObject section;
    QJsonArray partitions;
    for (const Partition::SPtr &p : m_partitions)
        partitions.append(p->toJSON());
    section.insert(QStringLiteral("Partition"), partitions);
    QJsonArray sensors;
    for (const Sensor::SPtr &s : m_sensors)
        sensors.append(s->toJSON());
    section.insert(QStringLiteral("Sensors"), sensors);
    if (m_loop)
        section.insert(QStringLiteral("Loop"), m_loop->toJSON());
    QJsonArray outputs;
    for (const QSharedPointer<LocalOut> &out : m_localOut) {
        if (out)
            outputs.append(out->toJSON());
    }
    if (!outputs.isEmpty())
        section.insert(QStringLiteral("Output"), outputs);
    return section;
}

bool PartitionModel::writeConfigToFile()
{
    const QJsonObject section = toJSON().toObject();
    bool written = true;
    // The call stands before `&& written`, so that a failed section does not keep the following
    // ones from being written. The result is true only if all succeeded.
    for (auto it = section.constBegin(); it != section.constEnd(); ++it)
        written = m_session->writeSection(it.key(), it.value()) && written;
    return written;
}

void PartitionModel::deleteListedSensors()
{
    // The file's devices take the slots of the old ones: the old devices leave
    // the model at once, and the panel's confirmations of their deletion must
    // not take out a file device that reuses the slot. A viewed file's
    // devices are only the model's: nothing goes to a panel.
    const bool viewing = m_session->isViewingMode();
    const QList<Sensor::SPtr> devices = m_sensors;
    for (const Sensor::SPtr &s : devices) {
        if (m_protocol && !viewing) {
            // The request goes out while the device is still in the model, and each request adds
            // one expected confirmation, which onSensorDeletedExternally() counts down.
            m_protocol->deleteSensor(s->id());
            m_pendingDeletions[s->id()] += 1;
        }
        removeSensor(s);
    }
    m_sensors.clear();
}

bool PartitionModel::fromJSON(const QJsonValue &json, ConfigVersion version)
{
    // The whole section is checked before anything changes.
    if (!acceptFile(partitionsFault(json, version)))
        return false;
    // A 2.00 section holds partitions only; devices follow through sensorsFromJSON(). An object
    // instead of an array passes the check and gives an empty array here, so nothing is read and
    // the result is true.
    if (version != ConfigVersion::V102) {
        for (const QJsonValue &element : json.toArray()) {
            const QJsonObject object = element.toObject();
            s_ExtMemDataPartition record = filePartition(
                jsonRead::text(object, "name"), jsonRead::flag(object, "AutoTakeFromAlarmEn"),
                jsonRead::flag(object, "AutoTakeFromNotTakeEn"), jsonRead::flag(object, "TakeDelayEn"),
                jsonRead::mask32(object, "ControlPartitions"), jsonRead::integer(object, "num"));
            takeSettingsVersion(object, record.settingsVersion);
            // The same choice of key and the same 16-bit cut as in the check: -1 becomes 65535 and
            // is skipped as no partition.
            const unsigned slot = uint16_t(jsonRead::integer(object, object.contains(QStringLiteral("id")) ? "id" : "num"));
            setDataPartitionForIsp(record, slot);
        }
        return true;
    }

    // The 1.02 generation: devices inside their partitions.
    deleteListedSensors();
    for (const QJsonValue &element : json.toObject().value(QStringLiteral("Partition")).toArray()) {
        const QJsonObject object = element.toObject();
        const s_ExtMemDataPartition record = filePartition(
            jsonRead::text(object, "Name"), jsonRead::boolean(object, "AutoTakeAlarm"),
            jsonRead::boolean(object, "AutoTake"), jsonRead::boolean(object, "TakeDelay"),
            jsonRead::mask32(object, "ControlPartitions"), jsonRead::integer(object, "Number"));
        // Without "id" the partition's number decides. It was already cut to 16 bits in the
        // record, which is also how the check reads it.
        const unsigned slot = object.contains(QStringLiteral("id")) ? unsigned(jsonRead::integer(object, "id"))
                                                                     : unsigned(record.sett.PartExtNumber);
        const QJsonArray entries = object.value(QStringLiteral("Sensors")).toArray();
        if (!entries.isEmpty())
            qDebug().noquote() << tr("%1 devices from JSON file in partition %2").arg(entries.size()).arg(slot);
        // A device is placed by the "Partition" value in its own entry, not by the partition
        // object that contains it.
        for (const QJsonValue &entry : entries)
            parseJsonObjV102(entry.toObject());
        setDataPartitionForIsp(record, slot);
    }
    // Devices are written once the whole section has been read, in registry order. A viewed file
    // has no panel to write to.
    if (!m_session->isViewingMode())
        saveSensors(false);
    return true;
}

void PartitionModel::saveSensors(bool deferExecutives)
{
    logTrace(this, QStringLiteral("Saving sensors"));
    for (const Sensor::SPtr &s : qAsConst(m_sensors)) {
        // With deferExecutives, devices of partition 0 and those of type RFDEV_BROVA are put aside
        // and sent after all the others. The caller has to empty the list beforehand, or devices
        // of an earlier load would be sent again.
        if (deferExecutives && (s->partition() == 0 || s->type() == RFDEV_BROVA)) {
            m_sensorsExecutablesAndBrova.append(s);
            continue;
        }
        logTrace(this, QStringLiteral("Saving sensor: %1").arg(s->readableName()));
        s->sendToDevice();
    }
    if (!deferExecutives)
        return;
    if (!m_sensors.isEmpty())
        qDebug().noquote() << tr("%1 devices from JSON file").arg(m_sensors.size());
    for (const Sensor::SPtr &s : qAsConst(m_sensorsExecutablesAndBrova)) {
        logTrace(this, QStringLiteral("Saving Executable sensor: %1").arg(s->readableName()));
        qDebug() << s->id() << "radioAddress";
        s->sendToDevice();
        qDebug().noquote() << tr("%1 Executable devices from JSON file").arg(m_sensorsExecutablesAndBrova.size());
    }
}

bool PartitionModel::sensorsFromJSON(const QJsonValue &json)
{
    // The order matters: the check comes before deleteListedSensors(), since a refused file would
    // otherwise cost the model its devices. The old devices then leave before the new ones take
    // their slots.
    if (!acceptFile(sensorsFault(json)))
        return false;
    deleteListedSensors();
    m_sensorsExecutablesAndBrova.clear();
    for (const QJsonValue &element : json.toArray())
        parseSensorJsonObj(element.toObject());
    if (!m_session->isViewingMode())
        saveSensors(true);
    return true;
}

void PartitionModel::parseSensorJsonObj(const QJsonObject &json)
{
    const int bType = jsonRead::integer(json, "bType");
    // These are types that isDevice200() leaves out too. Entries marked as empty slots go on from
    // here, and setFullSensorData() creates no device from them.
    if (bType == 0 || bType == RFDEV_KESTRIN_GSM_LOOP)
        return;
    s_FullSensorData full = fileDevice(jsonRead::text(json, "name"));

    s_SensorSettings &settings = full.data.Settings;
    s_SensorCommonSettings &common = settings.Common;
    common.flags = deviceFlags(jsonRead::flag(json, "BellEnable"), jsonRead::flag(json, "Enable"));
    common.LedMode = e_PT_IND(uint16_t(jsonRead::integer(json, "LedMode")));
    common.Partition = uint16_t(jsonRead::integer(json, "Partition"));
    common.ZoneType = e_ZoneType(uint16_t(jsonRead::integer(json, "ZoneType")));
    settings.CoordData.bType = uint8_t(bType);
    // The check allowed at most 4294967295, so the cut to 32 bits loses nothing.
    settings.CoordData.dwSerial = uint32_t(privateSettingsJson::u64(json.value(QStringLiteral("dwSerial"))));
    settings.CoordData.networkDeviceType = uint8_t(jsonRead::integer(json, "networkDeviceType"));
    const int firmware = jsonRead::integer(json, "FirmwareVersion");
    settings.CoordData.bHWVer.word16bit = fileVersionWord(jsonRead::integer(json, "HardwareVersion"));
    settings.CoordData.bSWVer.word16bit = fileVersionWord(firmware);

    const QJsonObject sensorObject = json.value(QStringLiteral("sensor")).toObject();
    parsePrivateSettings(bType, &settings.PrivateSettings, sensorObject, uint16_t(firmware));
    // Has to follow the common fields set above, because for RFDEV_TISKA it replaces their zone
    // type and partition with "kcMode" and "kcPartition".
    parseCommonSettings(bType, &common, sensorObject);
    sealFullSensorData(full);
    setFullSensorData(uint8_t(jsonRead::integer(json, "id")), full);
}

void PartitionModel::parseCommonSettings(int bType, s_SensorCommonSettings *common, const QJsonObject &json)
{
    if (bType != RFDEV_TISKA || !common)
        return;
    common->ZoneType = e_ZoneType(uint16_t(jsonRead::integer(json, "kcMode")));
    common->Partition = uint16_t(jsonRead::integer(json, "kcPartition"));
    common->addPrivateSett.TISKA.inputOperatingMode =
        e_Tiska_InputOperatingMode(uint8_t(jsonRead::integer(json, "inputOperatingMode")));
    // Any value other than 0 selects external power.
    common->addPrivateSett.TISKA.mainPowerSupply =
        jsonRead::integer(json, "mainPowerSupply") != 0 ? SensorPowerExternal : SensorPowerBattery;
}

void PartitionModel::parsePrivateSettings(int bType, u_RFDevPrivateSettings *privateSettings,
                                          const QJsonObject &json, uint16_t)
{
    // Which settings are read depends on the device type, so bType has to be the type stored in
    // the same record.
    if (privateSettings)
        privateSettingsJson::apply(bType, *privateSettings, json);
}

void PartitionModel::parseJsonObjV102(const QJsonObject &json)
{
    const bool viewing = m_session->isViewingMode();
    const int type = jsonRead::integer(json, "Type");
    if (type == RFDEV_KESTRIN_GSM_LOOP) {
        // In viewing mode the file's entry creates or replaces the loop's data. With a panel only
        // a loop the model already has is updated and saved, and the entry is skipped when there
        // is none.
        if (viewing) {
            qDebug() << "Loop creating";
            setFullLoopData(fileLoop(jsonRead::text(json, "Name"), jsonRead::boolean(json, "Bell"),
                                     jsonRead::boolean(json, "Enabled"), jsonRead::integer(json, "Partition"),
                                     jsonRead::integer(json, "ZoneType")));
        } else if (m_loop) {
            qDebug() << "Loop updating";
            m_loop->fromJSON(json, ConfigVersion::V102);
            m_loop->saveSettings();
            emit m_loop->dataUpdated();
        }
        return;
    }
    if (type == 0) {
        if (viewing) {
            qDebug() << "Local outs creating";
            // Each element describes the output its "index" names, wherever
            // it stands in the array.
            for (const QJsonValue &element : json.value(QStringLiteral("Outs")).toArray()) {
                const QJsonObject out = element.toObject();
                const int index = jsonRead::integer(out, "index");
                // Keeps the later cut to 16 bits from turning a number such as 65536 into output
                // 0.
                if (index != 0 && index != 1)
                    continue;
                setOutData(uint16_t(index),
                           fileOutput(jsonRead::text(out, "Name"), out, outputProgramJson::Keys::V102));
            }
        } else {
            qDebug() << "Local outs updating";
            // Each output takes its own element of the "Outs" array.
            for (const QSharedPointer<LocalOut> &out : m_localOut) {
                if (!out)
                    continue;
                out->fromJSON(json, ConfigVersion::V102);
                out->saveSettings();
                emit out->dataUpdated();
            }
        }
        return;
    }

    s_FullSensorData full = fileDevice(jsonRead::text(json, "Label"));
    s_SensorSettings &settings = full.data.Settings;
    settings.Common.flags = deviceFlags(jsonRead::boolean(json, "Bell"), jsonRead::boolean(json, "Enabled"));
    settings.Common.LedMode = e_PT_IND(uint16_t(jsonRead::integer(json, "LED")));
    settings.Common.Partition = uint16_t(jsonRead::integer(json, "Partition"));
    settings.Common.ZoneType = e_ZoneType(uint16_t(jsonRead::integer(json, "ZoneType")));
    const QByteArray extra = QByteArray::fromBase64(jsonRead::text(json, "ExtraData").toLatin1());
    // The smaller of the two sizes is copied: a short "ExtraData" leaves the remaining settings
    // bytes at zero, and a long one is cut at the end of the field.
    std::memcpy(settings.PrivateSettings.not_use_me, extra.constData(),
                std::min<std::size_t>(extra.size(), sizeof settings.PrivateSettings.not_use_me));
    // The stored type comes from its own key; "Type" only selected this branch.
    settings.CoordData.bType = uint8_t(jsonRead::integer(json, "CoordDatabType"));
    settings.CoordData.networkDeviceType = uint8_t(jsonRead::integer(json, "CoordDatanetworkDeviceType"));
    // The versions are taken as they stand, so 0 stays 0, while the 2.00 reader turns it into 1.
    settings.CoordData.bHWVer.word16bit = uint16_t(jsonRead::integer(json, "CoordDatabHWVer"));
    settings.CoordData.bSWVer.word16bit = uint16_t(jsonRead::integer(json, "CoordDatabSWVer"));
    // Written signed or unsigned; a serial number of 2^31 or more is whole.
    settings.CoordData.dwSerial = jsonRead::mask32(json, "CoordDatabdwSerial");
    sealFullSensorData(full);
    setFullSensorData(uint8_t(jsonRead::integer(json, "Id")), full);
}

s_OutputModeSett PartitionModel::outputSett(const QJsonObject &json) const
{
    return outputProgramJson::fromObject(json);
}

// Examines the file's JSON without loading it. It expects the 2.00 array; a 1.02 section is an
// object, gives an empty array and so the answer false.
bool PartitionModel::hasEnergySaveMode(const QJsonValue &json) const
{
    for (const QJsonValue &element : json.toArray()) {
        const QJsonObject sensorObject = element.toObject().value(QStringLiteral("sensor")).toObject();
        if (jsonRead::integer(sensorObject, "EnergySaveMode") == 1)
            return true;
    }
    return false;
}

bool PartitionModel::loopFromJSON(const QJsonValue &json)
{
    // An empty array gives false without a fault message, since loopFault() accepts it.
    // acceptFile() is called first, so an older message is cleared in that case too.
    if (!acceptFile(loopFault(json)) || json.toArray().isEmpty())
        return false;
    const QJsonArray array = json.toArray();
    if (m_session->isViewingMode()) {
        qDebug() << "Loop creating from JSON";
        const QJsonObject object = array.first().toObject();
        setFullLoopData(fileLoop(jsonRead::text(object, "name"), jsonRead::flag(object, "BellEnable"),
                                 jsonRead::flag(object, "Enable"), jsonRead::integer(object, "Partition"),
                                 jsonRead::integer(object, "ZoneType")));
        return true;
    }
    // With a panel that has not reported a loop there is nothing to update, and the section still
    // counts as read.
    if (m_loop) {
        // The array holds the 2.00 form whatever the panel's firmware.
        m_loop->fromJSON(json, ConfigVersion::V200);
        m_loop->saveSettings();
        emit m_loop->dataUpdated();
    }
    return true;
}

bool PartitionModel::outputFromJSON(const QJsonValue &json)
{
    if (!acceptFile(outputsFault(json)))
        return false;
    const QJsonArray array = json.toArray();
    if (m_session->isViewingMode()) {
        qDebug() << "Local outs creating from JSON";
        for (int i = 0; i < array.size() && i < 2; ++i) {
            const QJsonObject object = array.at(i).toObject();
            if (jsonRead::integer(object, "id") != i)
                continue;
            s_ExtMemDataOutput record = fileOutput(jsonRead::text(object, "name"), object, outputProgramJson::Keys::V200);
            takeSettingsVersion(object, record.settingsVersion);
            setOutData(uint16_t(i), record);
        }
        return true;
    }
    for (const QJsonValue &element : array) {
        if (!element.isObject())
            continue;
        const int id = jsonRead::integer(element.toObject(), "id");
        // The range is tested before the id is used as an index. An output the panel has not
        // reported yet is skipped, not created.
        if ((id != 0 && id != 1) || !m_localOut[id])
            continue;
        // The copy keeps the output alive while its signals run.
        const QSharedPointer<LocalOut> out = m_localOut[id];
        out->fromJSON(element, ConfigVersion::V200);
        out->saveSettings();
        emit out->dataUpdated();
    }
    return true;
}
