#pragma once

#include "partition.h"

#include <QPushButton>

class PartitionModel;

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

public slots:
    // Redraws the state icon and renews drop acceptance.
    void statusUpdated();

private:
    Partition::SPtr m_partition;
    PartitionModel *m_model;
};
