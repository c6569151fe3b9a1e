#pragma once

#include "basesettingswidget.h"
#include "outputrecords.h"

#include <QWidget>

class MaskEditWidget;
class QCheckBox;
class QComboBox;
class QListWidget;
class QListWidgetItem;

// The six standard events an output can follow, in list order; the list row
// is the event's index, its bit in EnableEvents and its mask in OutMask.
namespace outputevents {
constexpr int eventCount = 6;
// The mask of event `index` (0 to 5) of a standard-events block.
u_OutputsMaskExtend &eventMask(s_EventsOutMode &block, int index);
} // namespace outputevents

// The events page of the output editor: the six standard events, each with
// an enable box and its own mask in one shared mask editor, and the
// partitions whose events count. Only the Norm block of its program is used.
class OutputSettingsWidgetEvents : public QWidget
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetEvents(QWidget *parent = nullptr);

    void setSettings(const s_OutputModeSett &settings);
    // The page's program with the mask being edited stored under its event.
    s_OutputModeSett settings() const;
    void setTactic(const s_EventsOutMode &tactic);
    void enableVolumeControl(bool visible);
    void setReadOnlyMode(bool readOnly);

    QListWidget *eventList() const { return lwEvents; }
    MaskEditWidget *maskEditor() const { return maskWidget; }
    // The partition selection shown on the page: bit k for partition k.
    quint32 partitions() const;
    void setPartitions(quint32 partitions);

public slots:
    void updateWidget(QListWidgetItem *current, QListWidgetItem *previous);
    void enableToggled(QListWidgetItem *item);

private:
    void attachList();
    void detachList();
    void storeMask(int row);

    mutable s_OutputModeSett m_settings{};
    bool m_readonly = false;
    QWidget *partition;
    QListWidget *lwEvents;
    MaskEditWidget *maskWidget;
};

// The external-control page: output group, three permissions, and the masks
// played when a command switches the output on or off.
class OutputSettingsWidgetControlled : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit OutputSettingsWidgetControlled(QWidget *parent = nullptr);

    void setSettings(const s_OutputModeSett &settings);
    s_OutputModeSett settings();
    void setVisibleVolumeControl(bool visible);

    QComboBox *groupBox() const { return cbOutGroupNumber; }
    QCheckBox *smsBox() const { return cbAllowSMSControl; }
    QCheckBox *callBox() const { return cbAllowCallControl; }
    QCheckBox *keychainBox() const { return cbAllowKeychainControl; }
    MaskEditWidget *enableMask() const { return EnableMask; }
    MaskEditWidget *disableMask() const { return DisableMask; }

private:
    s_OutputModeSett m_settings{};
    MaskEditWidget *EnableMask;
    MaskEditWidget *DisableMask;
    QComboBox *cbOutGroupNumber;
    QCheckBox *cbAllowSMSControl;
    QCheckBox *cbAllowCallControl;
    QCheckBox *cbAllowKeychainControl;
};
