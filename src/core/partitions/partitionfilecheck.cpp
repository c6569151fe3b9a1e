// The checks a file's partitions and devices pass before any reader of the
// model changes something: every slot a file names exists on this panel and
// is taken once, every device has its serial number (each once), names fit
// their fields.
#include "partitionmodel.h"

#include "jsonread.h"
#include "logger.h"

#include <QHash>
#include <QJsonArray>
#include <QSet>

#include <cmath>
#include <functional>

namespace {

// The limit counts UTF-8 bytes, not characters, because bytes are what the 64-byte name fields
// store: 64 Latin letters fit, but only 32 Cyrillic ones, which take two bytes each.
constexpr int kCheckedNameBytes = 64;
// Files number the executive-devices partition 17.
constexpr int kCheckedExecutiveSlot = 17;
// The serial limits are doubles because JSON numbers arrive as doubles and are compared before any
// cast. 4294967295 is 2^32 - 1, which a double holds exactly.
constexpr double kSerialMax = 4294967295.0;
// This is -2^31, the lowest value a signed 32-bit serial number can have. Only the 1.02 reading
// accepts negative serial numbers.
constexpr double kSignedSerialMin = -2147483648.0;

// Tests the kind of number, not its range: 5 and 5.0 pass, 5.5 and the text "5" do not. Callers
// still have to compare the double with their limits before casting it, since casting a double
// that is out of range for the integer type is undefined.
bool isWholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // isfinite() is needed beside the trunc() test, because an infinity equals its own truncation
    // and would pass as whole.
    return std::isfinite(d) && std::trunc(d) == d;
}

// Fault messages locate a value with these paths: "Sensors[3]" and "id" give "Sensors[3]/id".
QString memberPath(const QString &path, const char *key)
{
    return path + QLatin1Char('/') + QLatin1String(key);
}

// The index counts from 0, as in the file's array. The chained arg() calls suit paths because
// these hold only fixed keys and indexes; a place marker inside the first text would be replaced
// by the second call.
QString elementPath(const QString &path, int index)
{
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

// The serial number of a 2.00 device: a number or its decimal text; 0 when
// there is none.
uint32_t serialOf200(const QJsonValue &value)
{
    if (value.isString()) {
        bool ok = false;
        // Base 10 is given explicitly, so "010" is ten and "0x10" is refused. The 64-bit parse
        // lets "4294967296" be read and then rejected by the limit instead of wrapping to a small
        // serial number.
        const qulonglong n = value.toString().trimmed().toULongLong(&ok, 10);
        return ok && n <= qulonglong(kSerialMax) ? uint32_t(n) : 0;
    }
    // Fractions, negative numbers and values above 32 bits give 0 as well, which device() reports
    // as a missing serial number.
    if (!isWholeNumber(value) || value.toDouble() < 0 || value.toDouble() > kSerialMax)
        return 0;
    return uint32_t(value.toDouble());
}

// The serial number of a 1.02 device, written signed or unsigned; 0 when
// there is none.
uint32_t serialOf102(const QJsonValue &value)
{
    // A serial number of 2^31 or more may stand in the file as a negative number, for example
    // 4294967295 as -1, so the range reaches down to -2^31. Taking the low 32 bits gives both
    // spellings one value, which the duplicate test and the match with held devices depend on.
    if (!isWholeNumber(value) || value.toDouble() < kSignedSerialMin || value.toDouble() > kSerialMax)
        return 0;
    return jsonRead::low32(value.toDouble());
}

// Whether an entry of a 2.00 "Sensors" array stands for a device: the
// reader skips the two entries of the panel's own and slots marked empty.
bool isDevice200(const QJsonObject &object)
{
    const int type = jsonRead::integer(object, "bType");
    if (type == 0 || type == RFDEV_KESTRIN_GSM_LOOP)
        return false;
    // For a RFDEV_TISKA device, parseCommonSettings() replaces the zone type with "kcMode" from
    // the nested object, so the empty-slot mark has to be looked for there and not in "ZoneType".
    const int zoneType = type == RFDEV_TISKA
                             ? jsonRead::integer(object.value(QStringLiteral("sensor")).toObject(), "kcMode")
                             : jsonRead::integer(object, "ZoneType");
    // The value is cut to 16 bits just as the reader cuts it, so both agree on which entries are
    // empty slots.
    return uint16_t(zoneType) != ZoneTypeSize;
}

// Kinds of 1.02 entries by their "Type".
constexpr int kEntryOutputs = 0;

// Must pick the same entries that parseJsonObjV102() turns into radio devices: the loop and the
// outputs have branches of their own there, and setFullSensorData() makes no new device from a
// record whose zone type is ZoneTypeSize.
bool isDevice102(const QJsonObject &object)
{
    const int type = jsonRead::integer(object, "Type");
    return type != kEntryOutputs && type != RFDEV_KESTRIN_GSM_LOOP
           && uint16_t(jsonRead::integer(object, "ZoneType")) != ZoneTypeSize;
}

// Calls `visit` with each device entry of a 1.02 section.
void forEachDevice102(const QJsonValue &section, const std::function<void(const QJsonObject &)> &visit)
{
    // Missing or mistyped members turn into empty objects and arrays in Qt, so a malformed section
    // simply yields no visits. This walk reports nothing; partitionsFault() does that.
    for (const QJsonValue &partition : section.toObject().value(QStringLiteral("Partition")).toArray()) {
        for (const QJsonValue &entry : partition.toObject().value(QStringLiteral("Sensors")).toArray()) {
            if (entry.isObject() && isDevice102(entry.toObject()))
                visit(entry.toObject());
        }
    }
}

// One walk over a file's values: the slots and serial numbers taken so far.
class RegistryFileCheck
{
public:
    // The counts become signed, so that they compare cleanly with slots read from the file. Use
    // one object per section: the sets of taken slots fill up during the walk, and a reused object
    // would report duplicates between unrelated walks.
    RegistryFileCheck(unsigned partitions, unsigned deviceSlots)
        : m_partitions(int(partitions)), m_deviceSlots(int(deviceSlots))
    {
    }

    // As in the other checks of this class, an empty string means success and anything else is the
    // message to show. `out` is written only on success. A missing key arrives as an undefined
    // value and is refused too.
    static QString array(const QString &path, const QJsonValue &value, QJsonArray *out)
    {
        if (!value.isArray())
            return PartitionModel::tr("%1: a JSON array is expected.").arg(path);
        *out = value.toArray();
        return QString();
    }

    static QString object(const QString &path, const QJsonValue &value, QJsonObject *out)
    {
        if (!value.isObject())
            return PartitionModel::tr("%1: a JSON object is expected.").arg(path);
        *out = value.toObject();
        return QString();
    }

    // A name, when the object has one: a text that fits its field.
    static QString name(const QString &path, const QJsonObject &object, const char *key)
    {
        // An absent key is accepted, while a key that is present with null or a number is a fault.
        // That is why the key is searched for instead of reading a value that would be undefined.
        const auto it = object.constFind(QLatin1String(key));
        if (it == object.constEnd())
            return QString();
        if (!it.value().isString() || it.value().toString().toUtf8().size() > kCheckedNameBytes)
            return PartitionModel::tr("%1: a text of at most %2 bytes is expected.")
                .arg(memberPath(path, key))
                .arg(kCheckedNameBytes);
        return QString();
    }

    // A partition object: its slot is "id" when it has one, else its number.
    // A number that names no partition is passed over, as the reader does;
    // an "id" must name one.
    QString partition(const QString &path, const QJsonObject &object, const char *idKey, const char *numberKey,
                      const char *nameKey)
    {
        QString fault = name(path, object, nameKey);
        if (!fault.isEmpty())
            return fault;
        // contains() is also true for "id": null, so such an object is refused by the whole-number
        // test and does not fall back to its number.
        const bool hasId = object.contains(QLatin1String(idKey));
        int index = -1;
        if (hasId) {
            const QJsonValue value = object.value(QLatin1String(idKey));
            if (!isWholeNumber(value))
                return PartitionModel::tr("%1: a whole number is expected.").arg(memberPath(path, idKey));
            // The slot stays a double until its range is known. 17 is tested first, so it means
            // the executive devices even on a panel that has an ordinary index 17;
            // setDataPartitionForIsp() uses the same order.
            const double slot = value.toDouble();
            if (slot == kCheckedExecutiveSlot)
                index = 0;
            else if (slot >= 0 && slot < m_partitions)
                index = int(slot);
            else
                return PartitionModel::tr("%1: partition %2 does not exist (17, or 0 to %3).")
                    .arg(memberPath(path, idKey))
                    .arg(slot)
                    .arg(m_partitions - 1);
        } else {
            // The reader takes the low 16 bits of the number.
            const int slot = uint16_t(jsonRead::integer(object, numberKey));
            // Here -1 has become 65535, which names no partition. Such an object is passed over
            // without being marked as taken, so several of them may stand in one file.
            if (slot == kCheckedExecutiveSlot)
                index = 0;
            else if (slot < m_partitions)
                index = slot;
            else
                return QString();
        }
        // The message points at the key that decided the slot.
        const char *slotKey = hasId ? idKey : numberKey;
        // The set holds indexes after 17 has been mapped to 0, so a file that describes both 17
        // and 0 is refused: both would write partition 0.
        if (m_partitionsTaken.contains(index))
            return PartitionModel::tr("%1: partition %2 is described twice.")
                .arg(memberPath(path, slotKey))
                .arg(index);
        m_partitionsTaken.insert(index);
        return QString();
    }

    // A radio device: a slot of this panel that no other device of the file
    // takes, and a serial number no other device has.
    QString device(const QString &path, const QJsonObject &object, const char *slotKey, const char *serialKey,
                   uint32_t serial)
    {
        const QJsonValue slotValue = object.value(QLatin1String(slotKey));
        if (!isWholeNumber(slotValue))
            return PartitionModel::tr("%1: a whole number is expected.").arg(memberPath(path, slotKey));
        // The upper limit matters beyond the array size: sensor() answers slots from
        // m_maxRadioDevices up with the loop, so a record for such a slot would be applied to the
        // loop.
        const double slot = slotValue.toDouble();
        if (slot < 0 || slot >= m_deviceSlots)
            return PartitionModel::tr("%1: device slot %2 does not exist (0 to %3).")
                .arg(memberPath(path, slotKey))
                .arg(slot)
                .arg(m_deviceSlots - 1);
        if (m_slotsTaken.contains(int(slot)))
            return PartitionModel::tr("%1: device slot %2 is taken by another device of the file.")
                .arg(memberPath(path, slotKey))
                .arg(slot);
        // The slot is marked before the serial number is tested. This has no later effect, because
        // the callers stop at the first fault.
        m_slotsTaken.insert(int(slot));
        if (serial == 0)
            return PartitionModel::tr("%1: a serial number from 1 to 4294967295 is expected.")
                .arg(memberPath(path, serialKey));
        // A serial number identifies one device, and sensorBySerial() returns the first match
        // only, so a second device with the same number could not be found by it.
        if (m_serials.contains(serial))
            return PartitionModel::tr("%1: serial number %2 belongs to another device of the file.")
                .arg(memberPath(path, serialKey))
                .arg(serial);
        m_serials.insert(serial);
        return QString();
    }

    // A local output: output 0 or 1, each described once.
    QString output(const QString &path, const QJsonObject &object, const char *indexKey)
    {
        // A missing key gives an undefined value, which fails the whole-number test, so the index
        // is required here although a name is not.
        const QJsonValue value = object.value(QLatin1String(indexKey));
        if (!isWholeNumber(value) || (value.toDouble() != 0 && value.toDouble() != 1))
            return PartitionModel::tr("%1: local output 0 or 1 is expected.").arg(memberPath(path, indexKey));
        const int index = int(value.toDouble());
        if (m_outputsTaken.contains(index))
            return PartitionModel::tr("%1: local output %2 is described twice.")
                .arg(memberPath(path, indexKey))
                .arg(index);
        m_outputsTaken.insert(index);
        return QString();
    }

private:
    int m_partitions;
    int m_deviceSlots;
    // Panel indexes, with the file's 17 already stored as 0.
    QSet<int> m_partitionsTaken;
    QSet<int> m_slotsTaken;
    QSet<uint32_t> m_serials;
    // Shared by all output entries of the walk, so output 0 described in two different partitions
    // of a 1.02 file counts as a duplicate.
    QSet<int> m_outputsTaken;
};

// The entries of a 1.02 partition: the loop, the local outputs and the
// radio devices.
QString entries102Fault(RegistryFileCheck &check, const QString &path, const QJsonObject &partition)
{
    // A partition without "Sensors" is accepted; one where the key holds something other than an
    // array is not.
    const auto sensors = partition.constFind(QStringLiteral("Sensors"));
    if (sensors == partition.constEnd())
        return QString();
    const QString sensorsPath = memberPath(path, "Sensors");
    QJsonArray entries;
    QString fault = RegistryFileCheck::array(sensorsPath, sensors.value(), &entries);
    // The loop condition ends the walk at the first fault, and that message is what the function
    // returns. Every inner step keeps this rule by leaving `fault` empty on success.
    for (int i = 0; fault.isEmpty() && i < entries.size(); ++i) {
        const QString entryPath = elementPath(sensorsPath, i);
        QJsonObject entry;
        fault = RegistryFileCheck::object(entryPath, entries.at(i), &entry);
        if (!fault.isEmpty())
            break;
        // The kinds are told apart by the same "Type" key that parseJsonObjV102() branches on. An
        // entry marked as an empty slot matches no branch and passes unchecked.
        const int type = jsonRead::integer(entry, "Type");
        if (type == RFDEV_KESTRIN_GSM_LOOP) {
            fault = RegistryFileCheck::name(entryPath, entry, "Name");
        } else if (type == kEntryOutputs) {
            // Output entries without "Outs" describe nothing. `fault` is still empty at this
            // point, so `continue` moves on to the next entry.
            const auto outs = entry.constFind(QStringLiteral("Outs"));
            if (outs == entry.constEnd())
                continue;
            const QString outsPath = memberPath(entryPath, "Outs");
            QJsonArray outputs;
            fault = RegistryFileCheck::array(outsPath, outs.value(), &outputs);
            for (int k = 0; fault.isEmpty() && k < outputs.size(); ++k) {
                QJsonObject out;
                fault = RegistryFileCheck::object(elementPath(outsPath, k), outputs.at(k), &out);
                if (fault.isEmpty())
                    fault = RegistryFileCheck::name(elementPath(outsPath, k), out, "Name");
                if (fault.isEmpty())
                    fault = check.output(elementPath(outsPath, k), out, "index");
            }
        } else if (isDevice102(entry)) {
            // `check` comes from the caller and lives for the whole section, so an "Id" used in
            // partition 1 conflicts with the same "Id" in partition 3.
            fault = RegistryFileCheck::name(entryPath, entry, "Label");
            if (fault.isEmpty())
                fault = check.device(entryPath, entry, "Id", "CoordDatabdwSerial",
                                     serialOf102(entry.value(QStringLiteral("CoordDatabdwSerial"))));
        }
    }
    return fault;
}

} // namespace

// Accepts two shapes: a 1.02 section is an object with a "Partition" array that nests the devices,
// a 2.00 section is the array itself. Returns the first fault or an empty string, and changes
// nothing in the model.
QString PartitionModel::partitionsFault(const QJsonValue &json, ConfigVersion version) const
{
    RegistryFileCheck check(m_partition_sz, m_maxRadioDevices);
    const QString root = name();
    QJsonArray partitions;
    QString fault;
    if (version == ConfigVersion::V102) {
        QJsonObject section;
        fault = RegistryFileCheck::object(root, json, &section);
        if (fault.isEmpty())
            fault = RegistryFileCheck::array(memberPath(root, "Partition"), section.value(QStringLiteral("Partition")),
                                             &partitions);
    } else if (json.isObject()) {
        // The registry's own nested form: the reader takes no partition
        // from it.
        return QString();
    } else {
        fault = RegistryFileCheck::array(root, json, &partitions);
    }
    // Gives paths such as "Partition/Partition[0]" for a 1.02 file and "Partition[0]" for a 2.00
    // file.
    const QString arrayPath = version == ConfigVersion::V102 ? memberPath(root, "Partition") : root;
    for (int i = 0; fault.isEmpty() && i < partitions.size(); ++i) {
        const QString path = elementPath(arrayPath, i);
        QJsonObject object;
        fault = RegistryFileCheck::object(path, partitions.at(i), &object);
        if (!fault.isEmpty())
            break;
        if (version == ConfigVersion::V102) {
            fault = check.partition(path, object, "id", "Number", "Name");
            if (fault.isEmpty())
                fault = entries102Fault(check, path, object);
        } else {
            fault = check.partition(path, object, "id", "num", "name");
        }
    }
    return fault;
}

// The 2.00 device list is flat and is checked with a fresh RegistryFileCheck, so its slots and
// serial numbers are compared only with each other.
QString PartitionModel::sensorsFault(const QJsonValue &json) const
{
    RegistryFileCheck check(m_partition_sz, m_maxRadioDevices);
    const QString root = QStringLiteral("Sensors");
    QJsonArray devices;
    QString fault = RegistryFileCheck::array(root, json, &devices);
    for (int i = 0; fault.isEmpty() && i < devices.size(); ++i) {
        const QString path = elementPath(root, i);
        QJsonObject object;
        fault = RegistryFileCheck::object(path, devices.at(i), &object);
        // Covers two cases with one `continue`: after a fault the loop condition ends the walk,
        // and an entry that stands for no device is skipped.
        if (!fault.isEmpty() || !isDevice200(object))
            continue;
        fault = RegistryFileCheck::name(path, object, "name");
        if (fault.isEmpty())
            fault = check.device(path, object, "id", "dwSerial", serialOf200(object.value(QStringLiteral("dwSerial"))));
    }
    return fault;
}

// Looks at the first element only. An empty array is no fault here; loopFromJSON() turns it down
// by itself.
QString PartitionModel::loopFault(const QJsonValue &json) const
{
    const QString root = QStringLiteral("Loop");
    QJsonArray loops;
    QString fault = RegistryFileCheck::array(root, json, &loops);
    if (!fault.isEmpty() || loops.isEmpty())
        return fault;
    QJsonObject loop;
    fault = RegistryFileCheck::object(elementPath(root, 0), loops.first(), &loop);
    return fault.isEmpty() ? RegistryFileCheck::name(elementPath(root, 0), loop, "name") : fault;
}

// The index is checked under "id" here, where the 1.02 form uses "index".
QString PartitionModel::outputsFault(const QJsonValue &json) const
{
    RegistryFileCheck check(m_partition_sz, m_maxRadioDevices);
    const QString root = QStringLiteral("Output");
    QJsonArray outputs;
    QString fault = RegistryFileCheck::array(root, json, &outputs);
    for (int i = 0; fault.isEmpty() && i < outputs.size(); ++i) {
        const QString path = elementPath(root, i);
        QJsonObject object;
        fault = RegistryFileCheck::object(path, outputs.at(i), &object);
        if (fault.isEmpty())
            fault = RegistryFileCheck::name(path, object, "name");
        if (fault.isEmpty())
            fault = check.output(path, object, "id");
    }
    return fault;
}

QString PartitionModel::panelFault(const QJsonValue &json, ConfigVersion version) const
{
    return partitionsFault(json, version);
}

// Finds a device whose type is unknown, or differs from the type the model holds for the same
// serial number. Devices are matched by serial number, so a changed slot does not matter, and a
// device the model does not hold only needs a known type.
QString PartitionModel::deviceTypesFault(const QJsonValue &json, ConfigVersion version) const
{
    // Taken from the registry as it stands, so call this before a reader runs:
    // deleteListedSensors() empties m_sensors, and after that there is nothing to compare with.
    QHash<uint32_t, int> heldTypes;
    for (const Sensor::SPtr &s : m_sensors)
        heldTypes.insert(s->serial(), s->type());
    const bool v102 = version == ConfigVersion::V102;
    // A 1.02 entry has two type keys: "Type" tells what kind of entry it is, "CoordDatabType" is
    // the value that goes into the device record. The second one is compared here.
    const char *typeKey = v102 ? "CoordDatabType" : "bType";
    const auto fault = [&](const QString &path, const QJsonObject &object, const char *nameKey, uint32_t serial) {
        const int type = jsonRead::integer(object, typeKey);
        const QString device = PartitionModel::tr("device \"%1\" (serial number %2)")
                                   .arg(jsonRead::text(object, nameKey))
                                   .arg(serial);
        // Compared at full width, because the readers store the type in 8 bits: a type of 257
        // would become 1 there.
        if (type < 0 || type >= RFDEV_TYPE_COUNT)
            return PartitionModel::tr("%1: %2 has type %3, which is not a device type this program knows.")
                .arg(memberPath(path, typeKey), device)
                .arg(type);
        const auto held = heldTypes.constFind(serial);
        if (held != heldTypes.constEnd() && held.value() != type)
            return PartitionModel::tr("%1: %2 has type %3 in the file, but the device holds it as type %4.")
                .arg(memberPath(path, typeKey), device)
                .arg(type)
                .arg(held.value());
        return QString();
    };
    QString found;
    if (v102) {
        const QJsonArray partitions = json.toObject().value(QStringLiteral("Partition")).toArray();
        // Walks by index instead of using forEachDevice102(), because the message needs the
        // position of the partition and of the entry.
        for (int p = 0; found.isEmpty() && p < partitions.size(); ++p) {
            const QString partitionPath = elementPath(memberPath(name(), "Partition"), p);
            const QJsonArray entries = partitions.at(p).toObject().value(QStringLiteral("Sensors")).toArray();
            for (int i = 0; found.isEmpty() && i < entries.size(); ++i) {
                const QJsonObject entry = entries.at(i).toObject();
                if (entries.at(i).isObject() && isDevice102(entry))
                    found = fault(elementPath(memberPath(partitionPath, "Sensors"), i), entry, "Label",
                                  serialOf102(entry.value(QStringLiteral("CoordDatabdwSerial"))));
            }
        }
        return found;
    }
    const QJsonArray devices = json.toArray();
    for (int i = 0; found.isEmpty() && i < devices.size(); ++i) {
        const QJsonObject object = devices.at(i).toObject();
        if (devices.at(i).isObject() && isDevice200(object))
            found = fault(elementPath(QStringLiteral("Sensors"), i), object, "name",
                          serialOf200(object.value(QStringLiteral("dwSerial"))));
    }
    return found;
}

// Lists the registry's devices whose serial numbers the file does not mention. A device that only
// changes its slot or partition is not missing. Like deviceTypesFault(), it needs the registry as
// it was before the load.
QList<Sensor::SPtr> PartitionModel::devicesMissingFrom(const QJsonValue &json, ConfigVersion version) const
{
    QSet<uint32_t> serials;
    if (version == ConfigVersion::V102) {
        forEachDevice102(json, [&serials](const QJsonObject &entry) {
            serials.insert(serialOf102(entry.value(QStringLiteral("CoordDatabdwSerial"))));
        });
    } else {
        for (const QJsonValue &element : json.toArray()) {
            const QJsonObject object = element.toObject();
            if (isDevice200(object))
                serials.insert(serialOf200(object.value(QStringLiteral("dwSerial"))));
        }
    }
    QList<Sensor::SPtr> missing;
    // The loop and the local outputs are kept in m_loop and m_localOut, so this walk covers the
    // radio devices.
    for (const Sensor::SPtr &s : m_sensors) {
        if (!serials.contains(s->serial()))
            missing.append(s);
    }
    return missing;
}

// Gate at the start of each file reader: the reader goes on only when this returns true.
bool PartitionModel::acceptFile(const QString &fault)
{
    // Stored even when empty, so an accepted section clears the message of an earlier refusal.
    m_fileFault = fault;
    if (fault.isEmpty())
        return true;
    if (logg)
        logg->warning(this, QStringLiteral("Configuration section refused: %1").arg(fault));
    return false;
}
