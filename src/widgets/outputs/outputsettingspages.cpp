/*
 * Builds two pages of the output editor and moves an output program between its record and their
 * inputs. On the events page one mask editor serves six events: selecting a row stores the
 * editor's mask under the row left and loads the mask of the new one. The constructor leaves the
 * list signals unconnected; setTactic and setReadOnlyMode connect them once their own changes to
 * the list are done. The external-control page is simpler: setSettings fills the inputs from a
 * kept copy, and settings writes them back over it.
 */
#include "outputsettingspages.h"

#include "coordinatorcore.h"
#include "hinttables.h"
#include "maskeditwidget.h"
#include "settingspagelayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>

namespace outputevents {

// The reference points into the caller's block, so writing through it changes that block, and it
// must not outlive it. An index out of range is clamped, not rejected: -1 gives TakeOnMask and 9
// gives WaterLeakage.
u_OutputsMaskExtend &eventMask(s_EventsOutMode &block, int index)
{
    s_OutputsMasks &m = block.OutMask;
    // The order must match the texts in the events page constructor and the bits of EnableEvents;
    // swapping two entries would show one event's mask under another's name.
    u_OutputsMaskExtend *masks[eventCount] = {&m.TakeOnMask, &m.TakeOffMask, &m.NotTakeMask,
                                              &m.FireMask,   &m.AlarmMask,   &m.WaterLeakage};
    return *masks[qBound(0, index, eventCount - 1)];
}

} // namespace outputevents

// --- Events page ---------------------------------------------------------------

OutputSettingsWidgetEvents::OutputSettingsWidgetEvents(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EventsMode"));
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    partition = new QWidget(this);
    partition->setObjectName(QStringLiteral("partition"));
    grid->addWidget(partition, 0, 0, 1, 2);

    lwEvents = new QListWidget(this);
    lwEvents->setObjectName(QStringLiteral("lwEvents"));
    lwEvents->setAccessibleName(QStringLiteral("lwEvents"));
    lwEvents->setFrameShape(QFrame::NoFrame);
    lwEvents->setStyleSheet(QStringLiteral(
        "QListWidget { background: rgb(241, 241, 241); padding: 10px 0px 10px 10px; font-size: 10pt; outline: 0; }"
        "QListWidget::item { background: rgb(241, 241, 241); color: rgb(66, 66, 66); padding: 3px 3px 3px 8px;"
        " border: 1px solid rgb(241, 241, 241); }"
        "QListWidget::item:hover { background: rgb(249, 249, 249); border: 1px solid grey; }"
        "QListWidget::item:selected { background: white; color: black; border: 1px solid grey; }"));
    grid->addWidget(lwEvents, 1, 0, 2, 1);
    maskWidget = new MaskEditWidget(this);
    maskWidget->setObjectName(QStringLiteral("maskWidget"));
    grid->addWidget(maskWidget, 1, 1);
    // The list spans this row and the one above, so the expanding spacer takes the spare height
    // and keeps the editor at the top.
    grid->addItem(new QSpacerItem(10, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    grid->setColumnStretch(1, 1);

    // QT_TR_NOOP only marks the strings for translation; tr() looks each one up when its item is
    // made.
    static const char *const texts[outputevents::eventCount] = {
        QT_TR_NOOP("Take on"), QT_TR_NOOP("Take off"), QT_TR_NOOP("Not taken"),
        QT_TR_NOOP("Fire"),    QT_TR_NOOP("Alarm"),    QT_TR_NOOP("Leak")};
    for (const char *text : texts) {
        auto *item = new QListWidgetItem(tr(text), lwEvents);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // This is just a starting state. No slot is connected yet, so EnableEvents does not
        // change, and setTactic later sets each box from the loaded bits.
        item->setCheckState(Qt::Checked);
    }
}

quint32 OutputSettingsWidgetEvents::partitions() const
{
    return m_settings.Norm.SelectedPartitions;
}

void OutputSettingsWidgetEvents::setPartitions(quint32 partitions)
{
    m_settings.Norm.SelectedPartitions = partitions;
}

// The whole program is kept, so the blocks this page has no inputs for come back from settings()
// as they were loaded.
void OutputSettingsWidgetEvents::setSettings(const s_OutputModeSett &settings)
{
    m_settings = settings;
    setTactic(settings.Norm);
}

// Qt::UniqueConnection refuses a second identical connection, so attaching a list that is already
// attached does not make its slots run twice.
void OutputSettingsWidgetEvents::attachList()
{
    connect(lwEvents, &QListWidget::itemChanged, this, &OutputSettingsWidgetEvents::enableToggled,
            Qt::UniqueConnection);
    connect(lwEvents, &QListWidget::currentItemChanged, this, &OutputSettingsWidgetEvents::updateWidget,
            Qt::UniqueConnection);
}

void OutputSettingsWidgetEvents::detachList()
{
    disconnect(lwEvents, &QListWidget::itemChanged, this, &OutputSettingsWidgetEvents::enableToggled);
    disconnect(lwEvents, &QListWidget::currentItemChanged, this, &OutputSettingsWidgetEvents::updateWidget);
}

// The list signals are cut during the load. Otherwise setCheckState would run enableToggled, and
// setCurrentRow would make updateWidget store the editor's old mask: with row 3 current, the
// previous program's fire mask would replace the one just loaded.
void OutputSettingsWidgetEvents::setTactic(const s_EventsOutMode &tactic)
{
    m_settings.Norm = tactic;
    setPartitions(tactic.SelectedPartitions);
    detachList();
    for (int row = 0; row < outputevents::eventCount; ++row) {
        // Bit n belongs to row n: a value of 5 (binary 000101) checks rows 0 and 2 and clears the
        // other four.
        const bool on = (tactic.EnableEvents.all >> row) & 1u;
        lwEvents->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    lwEvents->setCurrentRow(0);
    // With the signal cut, the editor has to be filled by a direct call. The null previous item
    // keeps updateWidget from storing what the editor still shows.
    updateWidget(lwEvents->currentItem(), nullptr);
    attachList();
}

// Rows outside the list are ignored here, because eventMask would clamp -1 to 0 and the first
// event's mask would be overwritten.
void OutputSettingsWidgetEvents::storeMask(int row)
{
    if (row >= 0 && row < outputevents::eventCount)
        outputevents::eventMask(m_settings.Norm, row) = maskWidget->mask();
}

// The old mask must be stored before the new one is loaded, since the editor holds one mask at a
// time. A null previous item means there is nothing to store.
void OutputSettingsWidgetEvents::updateWidget(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (previous)
        storeMask(lwEvents->row(previous));
    if (!current)
        return;
    maskWidget->setEnabled(current->checkState() == Qt::Checked && !m_readonly);
    maskWidget->setMask(outputevents::eventMask(m_settings.Norm, lwEvents->row(current)));
    m_settings.Norm.SelectedPartitions = partitions();
}

// Copies one check box into its bit of EnableEvents: checking row 3 turns 5 into 13, and clearing
// it turns 13 back into 5.
void OutputSettingsWidgetEvents::enableToggled(QListWidgetItem *item)
{
    const int row = lwEvents->row(item);
    if (row < 0 || row >= outputevents::eventCount)
        return;
    const uint32_t bit = 1u << row;
    if (item->checkState() == Qt::Checked)
        m_settings.Norm.EnableEvents.all |= bit;
    else
        m_settings.Norm.EnableEvents.all &= ~bit;
    // The current row gives no currentItemChanged, so updateWidget is called directly to enable or
    // disable the editor. Another row is made current instead, and the signal then runs
    // updateWidget with both items.
    if (item == lwEvents->currentItem())
        updateWidget(item, nullptr);
    else
        lwEvents->setCurrentRow(row);
}

// Edits in the mask editor otherwise reach m_settings when another row is selected, so the current
// one is written here first. This is why a const method writes and m_settings is mutable.
s_OutputModeSett OutputSettingsWidgetEvents::settings() const
{
    if (lwEvents->currentRow() >= 0)
        outputevents::eventMask(m_settings.Norm, lwEvents->currentRow()) = maskWidget->mask();
    return m_settings;
}

void OutputSettingsWidgetEvents::enableVolumeControl(bool visible)
{
    maskWidget->setVisibleVolumeControl(visible);
}

void OutputSettingsWidgetEvents::setReadOnlyMode(bool readOnly)
{
    m_readonly = readOnly;
    // The editor is usable only on a writable page with the current event enabled. updateWidget
    // applies the same rule from m_readonly when the row changes later.
    maskWidget->setEnabled(!readOnly && lwEvents->currentItem()
                           && lwEvents->currentItem()->checkState() == Qt::Checked);
    partition->setEnabled(!readOnly);
    if (readOnly) {
        // Changing an item's flags also makes the list emit itemChanged, which enableToggled would
        // take for a user's toggle and answer by moving the selection. The rows stay selectable,
        // so the masks can still be viewed.
        detachList();
        for (int row = 0; row < lwEvents->count(); ++row) {
            QListWidgetItem *item = lwEvents->item(row);
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
        }
        attachList();
    }
}

// --- External-control page -----------------------------------------------------

namespace {

// One name stem gives all three object names: "AllowCallControl" makes lblAllowCallControl,
// cbAllowCallControl and lbAllowCallControlHint. The widgets belong to the page, and the caller
// keeps just the returned check box.
QCheckBox *addPermissionRow(QGridLayout *grid, QWidget *page, int row, const QString &text, const QString &name,
                            const QString &hint)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(QStringLiteral("lbl") + name);
    auto *box = new QCheckBox(page);
    box->setObjectName(QStringLiteral("cb") + name);
    box->setAccessibleName(QStringLiteral("cb") + name);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(settingspage::hintLabel(page, QStringLiteral("lb") + name + QStringLiteral("Hint"), hint), row, 2);
    return box;
}

} // namespace

OutputSettingsWidgetControlled::OutputSettingsWidgetControlled(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("ControlledMode"));
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);

    auto *groupBox = new QGroupBox(tr("Enable mask"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    EnableMask = new MaskEditWidget(groupBox);
    EnableMask->setObjectName(QStringLiteral("EnableMask"));
    (new QVBoxLayout(groupBox))->addWidget(EnableMask);
    grid->addWidget(groupBox, 0, 0, 1, 3);

    auto *groupBox2 = new QGroupBox(tr("Disable mask"), this);
    groupBox2->setObjectName(QStringLiteral("groupBox_2"));
    DisableMask = new MaskEditWidget(groupBox2);
    DisableMask->setObjectName(QStringLiteral("DisableMask"));
    (new QVBoxLayout(groupBox2))->addWidget(DisableMask);
    grid->addWidget(groupBox2, 1, 0, 1, 3);

    auto *lblGroup = new QLabel(tr("Out group number"), this);
    lblGroup->setObjectName(QStringLiteral("lblOutGroupNumber"));
    cbOutGroupNumber = new QComboBox(this);
    cbOutGroupNumber->setObjectName(QStringLiteral("cbOutGroupNumber"));
    cbOutGroupNumber->setAccessibleName(QStringLiteral("cbOutGroupNumber"));
    // The shown number is one above the stored one: group 0 appears as "1. " followed by its name,
    // and group 15 as "16. ". Without a coordinator the name part is empty.
    for (int i = 1; i <= 16; ++i) {
        const QString name = pCoordinator ? pCoordinator->getGroupOutputsName(i - 1) : QString();
        cbOutGroupNumber->addItem(QStringLiteral("%1. %2").arg(i).arg(name));
    }
    // Has to follow the loop, as it takes the number of items to let the open list show them
    // without scrolling.
    cbOutGroupNumber->setMaxVisibleItems(cbOutGroupNumber->count());
    grid->addWidget(lblGroup, 2, 0);
    grid->addWidget(cbOutGroupNumber, 2, 1);
    grid->addWidget(settingspage::hintLabel(this, QStringLiteral("lbOutGroupNumberHint"),
                                            s_SoundLightExtCtrlSett_comment.GroupNumber),
                    2, 2);

    cbAllowSMSControl = addPermissionRow(grid, this, 4, tr("Allow SMS and WEB control "),
                                         QStringLiteral("AllowSMSControl"),
                                         s_SoundLightExtCtrlSett_comment.AllowSmsControl);
    cbAllowCallControl = addPermissionRow(grid, this, 5, tr("Allow call control"), QStringLiteral("AllowCallControl"),
                                          s_SoundLightExtCtrlSett_comment.AllowCallControl);
    cbAllowKeychainControl =
        addPermissionRow(grid, this, 6, tr("Allow keychain control"), QStringLiteral("AllowKeychainControl"),
                         s_SoundLightExtCtrlSett_comment.AllowKeychainControl);
    grid->setColumnStretch(1, 1);

    setTabOrder(cbOutGroupNumber, cbAllowSMSControl);
    setTabOrder(cbAllowSMSControl, cbAllowCallControl);
    setTabOrder(cbAllowCallControl, cbAllowKeychainControl);

    // The volume controls start hidden, until setVisibleVolumeControl is called with true.
    EnableMask->setVisibleVolumeControl(false);
    DisableMask->setVisibleVolumeControl(false);
}

void OutputSettingsWidgetControlled::setSettings(const s_OutputModeSett &settings)
{
    using E = s_OutExtCtrlSett;
    m_settings = settings;
    s_OutExtCtrlSett &ext = m_settings.ExtCtrl;
    cbAllowCallControl->setChecked(E::AllowCallControl::get(ext.flags) != 0);
    cbAllowKeychainControl->setChecked(E::AllowKeychainControl::get(ext.flags) != 0);
    cbAllowSMSControl->setChecked(E::AllowSmsControl::get(ext.flags) != 0);
    DisableMask->setMask(ext.Disable);
    EnableMask->setMask(ext.Enable);
    // The list has entries for 0 to 15. A larger number is replaced in the kept copy as well, so
    // 20 shows the first group and goes back as 0.
    if (ext.OutGroupNumber > 15)
        ext.OutGroupNumber = 0;
    cbOutGroupNumber->setCurrentIndex(ext.OutGroupNumber);
}

s_OutputModeSett OutputSettingsWidgetControlled::settings()
{
    // The bits and bytes the page has no input for (the wired device system's
    // permission, the reserved ones) go back as they were loaded.
    using E = s_OutExtCtrlSett;
    s_OutExtCtrlSett &ext = m_settings.ExtCtrl;
    ext.flags = E::AllowCallControl::set(ext.flags, cbAllowCallControl->isChecked() ? 1u : 0u);
    ext.flags = E::AllowKeychainControl::set(ext.flags, cbAllowKeychainControl->isChecked() ? 1u : 0u);
    ext.flags = E::AllowSmsControl::set(ext.flags, cbAllowSMSControl->isChecked() ? 1u : 0u);
    ext.Disable = DisableMask->mask();
    ext.Enable = EnableMask->mask();
    // currentIndex() is -1 when nothing is selected, which the cast would turn into 255; qMax
    // makes it group 0.
    ext.OutGroupNumber = uint8_t(qMax(0, cbOutGroupNumber->currentIndex()));
    return m_settings;
}

void OutputSettingsWidgetControlled::setVisibleVolumeControl(bool visible)
{
    EnableMask->setVisibleVolumeControl(visible);
    DisableMask->setVisibleVolumeControl(visible);
}
