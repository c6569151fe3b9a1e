#pragma once

#include "partition.h"
#include "sensor.h"

#include <QAbstractListModel>
#include <memory>
#include <vector>

class SensorListViewItem;

// The device list of one partition page: one row per device of the
// partition (radio devices, the wired loop, the local outputs), each backed
// by a SensorListViewItem that answers the roles. It follows the partition's
// sensorAdded and sensorRemoved, keeps one row per serial number, orders the
// rows by device number or by device type and repaints a row when its device
// reports. Role 256 of itemData carries the device object's address as an
// unsigned 64-bit number, so that a drag of tiles ("application/
// x-qabstractitemmodeldatalist") names its devices; the number means
// something only inside the running program.
class SensorItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum SortType
    {
        ById = 0,
        ByType = 1, // offered as "By name"
    };

    explicit SensorItemModel(Partition::SPtr partition, QObject *parent = nullptr);
    ~SensorItemModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    // On a real partition, takes the devices of the rows out of the partition
    // (and so of the registry); a virtual partition keeps them. Always true.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The row's device; empty out of range.
    Sensor::SPtr sensor(unsigned row) const;
    Sensor::SPtr sensor(const QModelIndex &index) const;
    // The row of the device object; invalid when it is not listed.
    QModelIndex indexOf(const Sensor::SPtr &sensor) const;
    QModelIndex indexOf(const Sensor *sensor) const;
    Partition::SPtr partition() const { return m_partition; }

    int getSortType() const { return m_sort_type; }
    // 0: by device number, 1: by device type; any other value keeps the
    // order (later insertions then go by type). The views keep their
    // selection on the same devices.
    void sortSensors(int sortType);

public slots:
    void addSensor(Sensor::SPtr sensor);
    void removeSensor(Sensor::SPtr sensor);
    // A listed device reported: its row is repainted.
    void sensorUpdated();

private:
    using ItemPtr = std::shared_ptr<SensorListViewItem>;
    void watch(Sensor *sensor);

    int m_sort_type = ById;
    Partition::SPtr m_partition;
    std::vector<ItemPtr> m_items;
};

// The orderings: by device number, and by device type code.
bool sortById(const std::shared_ptr<SensorListViewItem> &a, const std::shared_ptr<SensorListViewItem> &b);
bool sortByName(const std::shared_ptr<SensorListViewItem> &a, const std::shared_ptr<SensorListViewItem> &b);
