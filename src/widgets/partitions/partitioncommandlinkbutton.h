#pragma once

#include "partition.h"

#include <QPushButton>

class PartitionModel;
class QMimeData;
class SensorItemModel;

// The button that stands for one partition in the main window's partition
// list: auto-exclusive with its siblings, its icon showing the partition's
// state. It accepts dropped devices only while its partition may take them
// (configurable, and disarmed or not used once the panel reported a state).
class PartitionCommandLinkButton : public QPushButton
{
    Q_OBJECT
public:
    PartitionCommandLinkButton(Partition::SPtr partition, PartitionModel *in_pModel,
                               QWidget *parent = nullptr);
    ~PartitionCommandLinkButton() override;

    Partition::SPtr partition() const { return m_partition; }

    // The picture of a partition state.
    static QString getStatusImage(e_p_event status);

    // The device list model of a drag's source when it is a device list of
    // this program, else null.
    static const SensorItemModel *sourceModel(const QObject *source);
    // Moves the devices a drag of tiles names into this button's partition:
    // each is taken out of its partition and written with the new partition
    // number. Addresses that name none of the model's devices, and devices
    // already in this partition, are skipped. False (nothing done) when the
    // drag does not come from a device list.
    bool acceptDevices(const QMimeData *mime, const QObject *source);

public slots:
    // Redraws the state icon and renews drop acceptance.
    void statusUpdated();

signals:
    void deviceDroppedIn(Sensor *device);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    Partition::SPtr m_partition;
    PartitionModel *m_model;
};
