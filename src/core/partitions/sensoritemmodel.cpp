/*
 * Presents the devices of one partition as a flat list that Qt views can show, sort and drag. The
 * constructor fills the rows from the partition and subscribes to its additions and removals. From
 * then on rows are inserted only in addSensor and erased only in removeSensor, inside the
 * begin/end calls that views depend on. Signals of a listed device lead to sensorUpdated, which
 * finds the row by object address and announces it as changed. Texts and colours come from the
 * row's item, not from the model.
 */
#include "sensoritemmodel.h"

#include "sensorlistviewitem.h"

#include <algorithm>

namespace {

// The local outputs (type 0) and the wired loop (type 9) carry no serial
// number.
bool hasSerial(int type)
{
    return type != 0 && type != 9;
}

// The role that carries the device's address in itemData.
constexpr int deviceAddressRole = Qt::UserRole;

} // namespace

bool sortById(const std::shared_ptr<SensorListViewItem> &a, const std::shared_ptr<SensorListViewItem> &b)
{
    return a->sensor()->id() < b->sensor()->id();
}

bool sortByName(const std::shared_ptr<SensorListViewItem> &a, const std::shared_ptr<SensorListViewItem> &b)
{
    return a->sensor()->type() < b->sensor()->type();
}

SensorItemModel::SensorItemModel(Partition::SPtr partition, QObject *parent)
    : QAbstractListModel(parent)
    , m_partition(std::move(partition))
{
    // Without a partition the model stays empty and nothing is connected.
    if (!m_partition)
        return;
    connect(m_partition.data(), &Partition::sensorAdded, this, &SensorItemModel::addSensor);
    connect(m_partition.data(), &Partition::sensorRemoved, this, &SensorItemModel::removeSensor);
    const QList<Sensor::SPtr> devices = m_partition->sensors();
    m_items.reserve(std::size_t(devices.size()));
    for (const Sensor::SPtr &device : devices) {
        // Null entries are dropped here and in addSensor, so a row's item has a device; the
        // comparators and the serial check dereference it without testing.
        if (!device)
            continue;
        m_items.push_back(std::make_shared<SensorListViewItem>(device));
        watch(device.data());
    }
}

SensorItemModel::~SensorItemModel() = default;

void SensorItemModel::watch(Sensor *sensor)
{
    // UniqueConnection makes a repeated call harmless: a second connection would announce each
    // report twice. removeSensor undoes exactly these two connections.
    connect(sensor, &Sensor::statusUpdated, this, &SensorItemModel::sensorUpdated, Qt::UniqueConnection);
    connect(sensor, &Sensor::dataUpdated, this, &SensorItemModel::sensorUpdated, Qt::UniqueConnection);
}

int SensorItemModel::rowCount(const QModelIndex &parent) const
{
    // Rows have no children, so a valid parent has zero rows.
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant SensorItemModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || std::size_t(index.row()) >= m_items.size())
        return QVariant();
    return m_items[std::size_t(index.row())]->data(role);
}

QMap<int, QVariant> SensorItemModel::itemData(const QModelIndex &index) const
{
    QMap<int, QVariant> roles = QAbstractListModel::itemData(index);
    const Sensor::SPtr device = sensor(index);
    // The base class collects only roles below Qt::UserRole, so this one is added by hand. It is a
    // plain integer because the drag data is streamed, which an object pointer in a QVariant does
    // not support. A row without a device gives 0.
    roles.insert(deviceAddressRole, QVariant::fromValue<qulonglong>(quintptr(device.data())));
    return roles;
}

Qt::ItemFlags SensorItemModel::flags(const QModelIndex &index) const
{
    if (index.row() < 0 || std::size_t(index.row()) >= m_items.size())
        return Qt::NoItemFlags;
    return SensorListViewItem::flags();
}

bool SensorItemModel::removeRows(int row, int count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (!m_partition || m_partition->partitionType() == Partition::Virtual || count < 1)
        return true;
    // Goes from the last row up, so that a row vanishing during the call does not shift those
    // still to come: row 2, count 3 visits 4, 3, 2. Rows out of range give no device and are
    // skipped.
    for (int r = row + count - 1; r >= row; --r) {
        const Sensor::SPtr device = sensor(index(r, 0));
        if (device)
            m_partition->removeSensor(device, false);
    }
    return true;
}

Sensor::SPtr SensorItemModel::sensor(unsigned row) const
{
    return row < m_items.size() ? m_items[row]->sensor() : Sensor::SPtr();
}

Sensor::SPtr SensorItemModel::sensor(const QModelIndex &index) const
{
    return index.row() < 0 ? Sensor::SPtr() : sensor(unsigned(index.row()));
}

QModelIndex SensorItemModel::indexOf(const Sensor::SPtr &sensor) const
{
    return indexOf(sensor.data());
}

QModelIndex SensorItemModel::indexOf(const Sensor *sensor) const
{
    if (!sensor)
        return QModelIndex();
    for (std::size_t row = 0; row < m_items.size(); ++row) {
        if (m_items[row]->sensor().data() == sensor)
            return index(int(row), 0);
    }
    return QModelIndex();
}

void SensorItemModel::sortSensors(int sortType)
{
    m_sort_type = sortType;
    if (sortType == ById || sortType == ByType) {
        // Must come before the persistent indexes are read, as views may create some in response.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QModelIndexList before = persistentIndexList();
        // Pairs each item with its old row, which is needed after sorting.
        std::vector<std::pair<ItemPtr, int>> rows;
        rows.reserve(m_items.size());
        for (std::size_t row = 0; row < m_items.size(); ++row)
            rows.emplace_back(m_items[row], int(row));
        const auto less = sortType == ById ? sortById : sortByName;
        std::sort(rows.begin(), rows.end(), [less](const auto &a, const auto &b) { return less(a.first, b.first); });
        // Maps old row to new row. Device numbers 7, 3, 5 sort to 3, 5, 7 and give {2, 0, 1}, so a
        // selection on old row 0 moves to row 2.
        std::vector<int> newRowOf(rows.size());
        for (std::size_t row = 0; row < rows.size(); ++row) {
            m_items[row] = rows[row].first;
            newRowOf[std::size_t(rows[row].second)] = int(row);
        }
        // The selection (and every other persistent index) follows its device.
        QModelIndexList after;
        after.reserve(before.size());
        for (const QModelIndex &old : before) {
            const bool listed = old.row() >= 0 && std::size_t(old.row()) < newRowOf.size();
            after.append(listed ? index(newRowOf[std::size_t(old.row())], old.column()) : QModelIndex());
        }
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    if (!m_items.empty())
        emit dataChanged(index(0, 0), index(int(m_items.size()) - 1, 0), {});
}

void SensorItemModel::addSensor(Sensor::SPtr sensor)
{
    if (!sensor)
        return;
    if (hasSerial(sensor->type())) {
        // One row per serial number.
        const uint32_t serial = sensor->serial();
        for (const ItemPtr &item : m_items) {
            if (item->sensor()->serial() == serial)
                return;
        }
    }
    auto item = std::make_shared<SensorListViewItem>(sensor);
    const auto less = m_sort_type != ById ? sortByName : sortById;
    // Goes behind equal keys: a new type 6 among types 4, 6, 6, 9 lands in row 3. The binary
    // search expects rows already in this order.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), item, less);
    const int row = int(at - m_items.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(at, std::move(item));
    endInsertRows();
    watch(sensor.data());
}

void SensorItemModel::removeSensor(Sensor::SPtr sensor)
{
    if (!sensor)
        return;
    // Done before the lookup, so even a device without a row stops reporting here.
    disconnect(sensor.data(), &Sensor::statusUpdated, this, &SensorItemModel::sensorUpdated);
    disconnect(sensor.data(), &Sensor::dataUpdated, this, &SensorItemModel::sensorUpdated);
    const QModelIndex at = indexOf(sensor);
    if (!at.isValid())
        return;
    beginRemoveRows(QModelIndex(), at.row(), at.row());
    m_items.erase(m_items.begin() + at.row());
    endRemoveRows();
}

void SensorItemModel::sensorUpdated()
{
    // sender() is set only during a signal, so a direct call does nothing.
    const auto *device = qobject_cast<const Sensor *>(sender());
    if (!device)
        return;
    const QModelIndex at = indexOf(device);
    if (at.isValid())
        emit dataChanged(at, at, {});
}
