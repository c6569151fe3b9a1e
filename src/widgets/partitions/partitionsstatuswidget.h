#pragma once

#include "partition.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

// One row of the partition status overview: the partition's state picture,
// its number and name, and the button that arms or disarms it when the
// logged-in user may.
class PartitionStatus : public QWidget
{
    Q_OBJECT
public:
    explicit PartitionStatus(Partition::SPtr partition, QWidget *parent = nullptr);

    Partition::SPtr partition() const { return m_partition; }

public slots:
    void partitionUpdated();

private:
    Partition::SPtr m_partition;
    QLabel *lblName;
    QLabel *lblStatus;
    QPushButton *pbLock;
};

// The partition status overview on the Status tab: one row per real
// partition, rebuilt whenever the coordinator has read a panel or opened a
// file. It needs nothing from the main window.
class PartitionsStatusWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PartitionsStatusWidget(QWidget *parent = nullptr);

    // The warning that the users are not known yet, so that nobody may arm
    // from here: shown for every overview row and every partition page made
    // without them.
    static void warnUsersNotReady();

public slots:
    void rebuild();

private:
    QVBoxLayout *partitionsLayout;
    unsigned m_partition_sz = 0;
};
