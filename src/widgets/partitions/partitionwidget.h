#pragma once

#include "linkrecords.h"
#include "partition.h"

#include <QFrame>
#include <QItemSelection>
#include <QList>
#include <QPointer>

class AddSensorsList;
class CustomLineEdit;
class CustomSpinBox;
class LocalOut;
class OutSettingsWidget;
class PartitionCommandLinkButton;
class PartitionSelectionWidget;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class SensorItemDelegate;
class SensorItemModel;
class SensorListView;
class SensorPropertiesWidget;

// The page of one partition on the Devices tab: its arming state with the
// arm/disarm button, its number and name, its parent partitions and arming
// options with Save and Reset, and beside them the partition's devices as
// tiles with the property tree of the selected one. The main window creates
// one per partition (and one for "All Devices"), each with the partition's
// button, and shows the page whose button is checked.
//
// The tiles, their model and the property tree, the control partition
// selector, the arming options with Save and Reset, the sort type and the
// tiles' menus are made when the page is first shown or asked for: of the
// pages made at every login most are never shown. Until then the page keeps
// what they would show and runs its logic (trace lines, warnings, the
// settings lock, numbering, the enrolment button) as before.
class PartitionWidget : public QFrame
{
    Q_OBJECT
public:
    PartitionWidget(Partition::SPtr partition, PartitionCommandLinkButton *button, QWidget *parent = nullptr);
    ~PartitionWidget() override;

    // The device property tree beside the tiles is as wide as the user last
    // made it on any partition page (kept in the application settings under
    // this key); until then wide enough for its captions and values (at
    // least defaultPropertiesWidth), leaving the tiles one column of tiles or
    // half the page where that is more.
    static const char *const propertiesWidthKey;
    static constexpr int defaultPropertiesWidth = 400;

    // Asked before the page is left; false keeps the user on it. Unsaved
    // edits are offered for saving (Yes, No, Cancel). Sets
    // skipPartitionToggle when the page refused to be left over an entry
    // that cannot be saved.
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
    // The tiles of the partition's devices, their model and the property
    // browser that shows the selected one (each made on first use).
    SensorListView *deviceList();
    SensorItemModel *deviceModel();
    SensorPropertiesWidget *propertiesWidget();
    // The control partition selector, made when the page first shows or
    // when first asked for: until then the page keeps what it would show.
    PartitionSelectionWidget *controlPartitionSelector();

    // Opens the settings window of the device in the property tree.
    void openSensorSettings();
    // Opens the settings window of a device of this page, as a double click
    // on its tile does; false when the page does not list it.
    bool openSettingsOf(const Sensor &device);
    // Shows the one selected device in the property tree; false unless
    // exactly one tile is selected.
    bool updatePropertyList();
    // The enrolment window, made on first use.
    AddSensorsList *enrolmentWindow();
    // The window opened last for a device, while it exists.
    QWidget *openedSettingsWindow() const { return settingsWidget; }

    // Set by checkChanges when the page must not be left; the main window
    // then checks the previous partition button again.
    bool skipPartitionToggle = false;
    // The partition's button; the main window remembers it as the previously
    // shown page's button.
    PartitionCommandLinkButton *m_button;

public slots:
    // Deletes the selected radio devices after asking; with no deletable
    // device selected it opens the delete-by-number window when the
    // developer features are on, and does nothing otherwise. A device leaves
    // the list when the panel confirms its deletion.
    void deleteSelectedSensors();
    // The panel reports whether its enrolment mode is open.
    void onSetStatus(bool in_flag);
    void onSortTypeChange(int index);
    // Moves the selected devices to the partition of the triggering "Move
    // to ..." entry.
    void changePartition();
    void sensorDoubleClicked(const QModelIndex &current);
    void onSensorCountUpdate();
    void onUpdateControlPartitions(unsigned senderId, uint32_t mask);
    void onPbSaveClicked();

signals:
    // The partition's status changed: whether it may be configured now.
    void allowConfig(bool allowed);
    // Emitted by the page of partition 1 when it locks (true) or unlocks
    // (false) its partition.
    void enableAllSensorsAllowAddButton(bool enable);
    void visibilityChanded(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    // Gives the property tree its width beside the tiles (see
    // propertiesWidthKey); the tiles take what is left.
    void sizePropertiesPane();
    void hideEvent(QHideEvent *event) override;

private slots:
    void onPartitionUpdated();
    void onPartitionStatusUpdated();
    // Redraws the lock button from the partition's state and enables it only
    // for a user allowed to arm or disarm this partition.
    void updateLockLabel();
    void updateControlPartitions();
    void emitUpdateControlPartitions();
    void enableControlSelector(bool enabled);
    // Checks exactly the rows of mask in the selector.
    void showControlPartitions(uint32_t mask);
    // The lock button was clicked: arms (true) or disarms the partition.
    void onLockClicked(bool locked);
    void onReset();
    void onInitWidget();
    void currentSensorChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void selectionChanged();
    void onSensorRemoved(const Sensor::SPtr &device);
    void listViewContextMenuRequested(const QPoint &pos);
    void refreshMoveEntries();

private:
    void buildForm();
    // The "Move to ..." entries, one per other partition of the edition.
    void makeMoveEntries();
    // The device list's context menu and its "Move to ..." menu, made on
    // first use.
    QMenu *moveMenu();
    // The sort type and its label, made when the page first shows.
    QComboBox *sortSelector();
    // The arming option check boxes with Save and Reset, made when the page
    // first shows or is asked for its entries (Save, leaving the page).
    void optionBoxes();
    // Checks the arming options as the partition has them.
    void showOptions(bool autoTakeFromAlarm, bool autoTakeFromNotTake, bool takeDelay);
    void setButtonName();
    // Stores the inputs in the partition and sends it.
    void setParametrs();
    // The first other partition with this name, or -1.
    int isNameExist(const QString &name) const;
    // False (after warning and reloading) when another partition has the
    // entered name or number.
    bool indexRepeatCheck();
    // Whether the device registry is full.
    bool isMaxSensors() const;
    bool isVantorPartition() const;
    bool isConfigurable() const;
    // The number the number box shows for the stored partition.
    int storedNumber() const;
    // The devices of the selected tiles, in selection order.
    QList<Sensor::SPtr> selectedDevices() const;
    // Switches energy saving off in every device of the partition that has it
    // and saves them.
    void disableEnergySaving();

    Partition::SPtr m_partition;
    int currRow = -1;
    Sensor::SPtr currSensor;
    uint8_t currPartitionId = 0;
    QList<QAction *> m_actions;
    // The entries are made when the page shows: only a shown page's device
    // list has the menu that holds them.
    bool m_moveEntriesDue = false;
    unsigned m_partition_sz = 0;
    QString lastPartitionName;
    bool enableControlPartitions = true;
    int controlPartitionId = -1;
    // The enrolment request of this page's lock button waits for its answer.
    bool m_lockRequested = false;
    int m_sortType = 0;
    // The status trace lines of this page's partition: configAllowed 0, 1.
    QString m_statusLines[2];
    // Whether the enrolment button says the device registry is full.
    bool m_fullShown = false;

    QPushButton *pbLock;
    QLabel *lblStatus;
    CustomSpinBox *sbNumber;
    CustomLineEdit *leName;
    QPushButton *pbAllowAddSensors;
    QPushButton *pbDeleteSelectedSensors;
    PartitionSelectionWidget *partitions = nullptr;
    // What the control partition selector shows, kept while it is not made:
    // the rows last checked (none since the edition was last announced
    // while m_controlRowsSet is false) and whether it is enabled.
    uint32_t m_controlRows = 0;
    bool m_controlRowsSet = false;
    // A mask checking no row was set since then.
    bool m_controlRowsCleared = false;
    bool m_controlSelectorEnabled = true;
    QCheckBox *cbAutoTakeFromNotTake = nullptr;
    QCheckBox *cbAutoTakeFromAlarm = nullptr;
    QCheckBox *cbTakeDelay = nullptr;
    // What the arming option boxes, Save and Reset show, kept while they are
    // not made.
    struct
    {
        bool autoTakeFromAlarm = false;
        bool autoTakeFromNotTake = false;
        bool takeDelay = false;
        bool enabled = true;
        bool saveEnabled = true;
    } m_optionsShown;
    QLabel *lblSort = nullptr;
    QComboBox *cbSortType = nullptr;
    QPushButton *pbSave = nullptr;
    QPushButton *pbReset = nullptr;
    QLabel *lblTakedInfo;
    QMenu *m_contextMenu = nullptr;
    QMenu *cmMoveTo = nullptr;
    QVBoxLayout *m_layout;
    QHBoxLayout *m_buttonsRow;
    QHBoxLayout *m_actionsRow;
    QHBoxLayout *m_optionsRow;
    QSplitter *m_devicesSplitter = nullptr;
    SensorListView *lvDevices = nullptr;
    SensorItemModel *m_sensorModel = nullptr;
    SensorItemDelegate *m_delegate = nullptr;
    SensorPropertiesWidget *m_properties = nullptr;

    // The enrolment window, made without a parent when first needed.
    AddSensorsList *addSensorsList = nullptr;
    QPointer<QWidget> settingsWidget;
    // The output window, while it exists.
    QPointer<QWidget> outSettingsWidget;
    QSharedPointer<LocalOut> localOut;
};
