#pragma once

#include "directionrecords.h"

#include <QPointer>
#include <QWidget>

class ChannelSettingsWidget;
class ContentAwareLineEdit;
class DirectionSettings;
class PartitionModel;
class Protocol;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The child of a group item of the event tree that stands for an event code;
// null for a null group or an unknown code.
QTreeWidgetItem *getChildByEvent(QTreeWidgetItem *parent, int event);

// Edits one event delivery direction in the working copy of the direction
// model: its name, the events it delivers (the event tree), the partitions
// whose events it delivers, and its three channels (main, reserve 1, reserve
// 2). A reserve can only have a type while the channel before it has one.
// Saving goes through the model (the panel, or the open file when viewing).
class DirectionSettingsWidget : public QWidget
{
    Q_OBJECT
public:
    enum EventGroup
    {
        PartitionEvents,
        SensorEvents,
        PowerEvents,
        SystemEvents,
        OutEvents,
        EventGroupCount
    };

    // makingLogged: the log lines of its making (logMaking()) were written
    // already, by a page that makes its editor later than itself.
    explicit DirectionSettingsWidget(QWidget *parent = nullptr, bool makingLogged = false);
    static void logMaking();

    // Loads the model's working copy; null unloads.
    void setChannel(DirectionSettings *settings);
    // Unloads as setChannel(nullptr) does, without its log lines;
    // logUnloaded() writes them.
    void unload();
    static void logUnloaded();
    // Whether the edited direction may be saved as it stands (the name fits
    // and repeats no other; or every channel is disabled). False while
    // nothing is loaded.
    bool canSave() const;
    QString currDirectionName() const;
    void setMessage(const QString &text);
    void hideNewTypes(bool hide);

    ChannelSettingsWidget *channelEditor(int channel) const;
    QTreeWidgetItem *groupItem(EventGroup group) const { return m_groups[group]; }

public slots:
    void onInitWidget();
    void createEventFilter();
    void onReadyLoading();
    void filterChanged(QTreeWidgetItem *item, int column);
    void partitionsChanged(QListWidgetItem *item);
    void gsmChannelTypeChanged(channelGSMType_t type);
    void gsmReserve1ChannelTypeChanged(channelGSMType_t type);
    void onBlockDC09ItemsInBothReserves();
    void onBlockDC09ItemsInOtherReserves();
    void saveSettings();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    bool checkName(const QString &text);
    void setHeaderColor(const bool &enabled);
    void updateEventFilter(channelGSMType_t type);
    bool eventAvailable(int group, int code) const;
    int partitionCount() const;
    void showFilter(const eventFilter_t &filter);
    // The partitions and events of the loaded direction, the events its
    // channel types cannot carry hidden.
    void showEvents(channelGSMType_t mainType);
    // "<number>. <name>" of the partition model's partition `id`; empty
    // while the model has none.
    QString partitionLabel(int id) const;
    // Every row's text from the partition model (row 0 the executive
    // devices); a row the model has no partition for keeps its text.
    void labelPartitionRows();
    void onReset();

    QPointer<DirectionSettings> m_settings;
    QPointer<PartitionModel> m_partitionModel;
    // The protocol whose partition records relabel the list, connected once
    // (the names are read again on every record).
    QPointer<Protocol> m_partitionRecords;
    bool shortMode = false;
    const bool m_makingLogged;
    QTreeWidgetItem *m_groups[EventGroupCount] = {};

public:
    ContentAwareLineEdit *leDirName;
    QPushButton *pbSettings;
    QPushButton *pbEvents;
    QTabWidget *twSettings;
    ChannelSettingsWidget *mainTab;
    ChannelSettingsWidget *reserve1Tab;
    ChannelSettingsWidget *reserve2Tab;
    QGroupBox *gbPartitions;
    QListWidget *lwPartitions;
    QGroupBox *gbEventList;
    QTreeWidget *twEvents;
    QPushButton *pbSaveSettings;
    QPushButton *pbReset;
    QLabel *lblMessage;
};
