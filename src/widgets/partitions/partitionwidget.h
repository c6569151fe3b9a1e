#pragma once

#include "linkrecords.h"
#include "partition.h"

#include <QFrame>

class PartitionCommandLinkButton;
class QLabel;
class QListWidget;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class SensorPropertiesWidget;

// The page of one partition on the Devices tab: its name, the radio
// enrolment switch, the delete command for its devices, the list of its
// devices and the property browser of the device selected there. The main
// window creates one per partition (and one for "All Devices"), each with
// the partition's button, and shows the page whose button is checked.
class PartitionWidget : public QFrame
{
    Q_OBJECT
public:
    PartitionWidget(Partition::SPtr partition, PartitionCommandLinkButton *button, QWidget *parent = nullptr);
    ~PartitionWidget() override;

    // Asked before the page is left; false keeps the user on it. Clears
    // skipPartitionToggle first and sets it when the page refused to be left
    // over an entry that cannot be saved.
    bool checkChanges();

    // Enrolment control: enabled only for ACTIVE, below the device limit and
    // outside viewing mode.
    void setActivePbAllowAddSensors(RadioState state);
    // Enrolment control of the "All Devices" page, following partition 1:
    // enabled outside viewing mode when allowed and below the device limit,
    // otherwise disabled and unchecked.
    void setAllowButtonEnabled(bool allowed);

    PartitionCommandLinkButton *button() const { return m_button; }
    Partition::SPtr partition() const { return m_partition; }
    // The partition's devices, in the partition's order, and the property
    // browser that shows the one selected there (each made on first use).
    QListWidget *deviceList();
    SensorPropertiesWidget *propertiesWidget();

    // Set by checkChanges when the page must not be left; the main window
    // then checks the previous partition button again.
    bool skipPartitionToggle = false;
    // The partition's button; the main window remembers it as the previously
    // shown page's button.
    PartitionCommandLinkButton *m_button;

public slots:
    // Deletes the selected radio devices after asking; with no deletable
    // device selected it opens the delete-by-number window when the
    // developer features are on, and does nothing otherwise.
    void deleteSelectedSensors();
    // The panel reports whether its enrolment mode is open.
    void onSetStatus(bool in_flag);

signals:
    // The partition's status changed: whether it may be configured now.
    void allowConfig(bool allowed);
    // Emitted by the page of partition 1 when it locks (true) or unlocks
    // (false) its partition.
    void enableAllSensorsAllowAddButton(bool enable);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onPartitionUpdated();
    void onPartitionStatusUpdated();
    // Redraws the lock button from the partition's state and enables it only
    // for a user allowed to arm or disarm this partition.
    void updateLockLabel();
    // The lock button was clicked: arms (true) or disarms the partition.
    void onLockClicked(bool locked);

private:
    void addDevice(const Sensor::SPtr &device);
    void removeDevice(const Sensor::SPtr &device);
    void showSelectedDevice();
    // Whether the device registry is full.
    bool isMaxSensors() const;
    void setButtonName();

    Partition::SPtr m_partition;
    QPushButton *pbLock;
    QLabel *lblName;
    QPushButton *pbAllowAddSensors;
    QPushButton *pbDeleteSelectedSensors;
    QVBoxLayout *m_layout;
    QSplitter *m_devicesSplitter = nullptr;
    QListWidget *lwDevices = nullptr;
    SensorPropertiesWidget *m_properties = nullptr;
};
