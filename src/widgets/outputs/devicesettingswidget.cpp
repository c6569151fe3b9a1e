/*
 * Runs a page of check boxes for the panel's device options, three of which unlock a second,
 * dependent box. Stored values enter through settingsUpdated and leave through saveSettings, while
 * checkChanges compares the two sides without writing. Toggling a master box clears its dependent,
 * so code that loads values has to set the master first. The page starts disabled and follows the
 * coordinator's login and disconnection signals. The low power box exists but is hidden.
 */
#include "devicesettingswidget.h"

#include "coordinatorcore.h"
#include "devicesettings.h"
#include "hinttables.h"
#include "logger.h"
#include "settingspagelayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// A dependent box follows its master: enabled while the master is checked,
// unchecked whenever the master changes.
void makeDependent(QObject *owner, QCheckBox *master, QCheckBox *dependent)
{
    // The owner is the context of the connection, so it ends with the page. toggled fires for
    // changes made by code as well as by the user, but not when the state stays the same. Code
    // that loads stored values has to allow for both.
    QObject::connect(master, &QCheckBox::toggled, owner, [dependent](bool on) {
        dependent->setEnabled(on);
        dependent->setChecked(false);
    });
}

} // namespace

DeviceSettingsWidget::DeviceSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("DeviceSettingsWidget"));
    setWindowTitle(tr("GroupBox"));
    settingspage::Form form(this);
    const s_DeviceSettings_comment_t &hints = s_DeviceSettings_comment;
    cbLowPowerMode = form.addCheck(tr("Enable low power mode"), "cbLowPowerMode", "lblLowPowerModeHint",
                                   hints.LowPowerMode);
    // addCheck has moved form.row on, so row - 1 is the low power row, with its caption in column
    // 0 and its hint in column 2. Both have to be fetched before the next addCheck moves the row
    // again. They are hidden together with the box at the end of the constructor.
    QLabel *lowPowerText = qobject_cast<QLabel *>(form.grid->itemAtPosition(form.row - 1, 0)->widget());
    QWidget *lowPowerHint = form.grid->itemAtPosition(form.row - 1, 2)->widget();
    cbAllowConfigWithClosedCase =
        form.addCheck(tr("Allow configuration with closed case"), "cbAllowConfigWithClosedCase",
                      "lblAllowConfigWithClosedCaseHint", hints.AllowConfigurationWithCloseCase);
    cbRepeatAlarmForPartition =
        form.addCheck(tr("Send repeated alarms for same partition"), "cbRepeatAlarmForPartition",
                      "lblRepeatAlarmForPartitionHint", hints.EnDuplicateAlarmFromSamePartEvt);
    cbRepeatAlarm = form.addCheck(tr("Send repeated alarms for same sensor"), "cbRepeatAlarm", "lblRepeatAlarmHint",
                                  hints.EnDuplicateAlarmFromSameSensEvt);
    cbRepeatFireAlarmForPartition =
        form.addCheck(tr("Send repeated fire alarms for same partition"), "cbRepeatFireAlarmForPartition",
                      "lblRepeatFireAlarmForPartitionHint", hints.EnDuplicateFireFromSamePartEvt);
    cbRepeatFireAlarm = form.addCheck(tr("Send repeated fire alarms for same sensor"), "cbRepeatFireAlarm",
                                      "lblRepeatFireAlarmHint", hints.EnDuplicateFireFromSameSensEvt);
    cbRepeatTakeEvents = form.addCheck(tr("Send repeated event for every take on and take off"),
                                       "cbRepeatTakeEvents", "lblRepeatTakeEventsHint", hints.EnDuplicateTakeEvt);
    cbRepeatTakeEventsForOutput =
        form.addCheck(tr("Send repeated event for every take on and take off to outputs"),
                      "cbRepeatTakeEventsForOutput", "lblRepeatTakeEventsForOutputHint",
                      hints.EnDuplicateTakeEvtForOutDev);
    // addButtons fills in the two button pointers, so the tab order and the click connections have
    // to come after it.
    form.addButtons(&pbSave, &pbReset);
    form.addStretch();

    // Each call puts its second widget right after its first, so the chain runs from the top of
    // the page down. A box added in the middle needs a link on both sides.
    setTabOrder(cbAllowConfigWithClosedCase, cbRepeatAlarmForPartition);
    setTabOrder(cbRepeatAlarmForPartition, cbRepeatAlarm);
    setTabOrder(cbRepeatAlarm, cbRepeatFireAlarmForPartition);
    setTabOrder(cbRepeatFireAlarmForPartition, cbRepeatFireAlarm);
    setTabOrder(cbRepeatFireAlarm, cbRepeatTakeEvents);
    setTabOrder(cbRepeatTakeEvents, cbRepeatTakeEventsForOutput);
    setTabOrder(cbRepeatTakeEventsForOutput, pbSave);
    setTabOrder(pbSave, pbReset);

    setAccessibleNames();
    connect(pbReset, &QPushButton::clicked, this, &DeviceSettingsWidget::onResetSettings);
    connect(pbSave, &QPushButton::clicked, this, &DeviceSettingsWidget::saveSettings);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &DeviceSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &DeviceSettingsWidget::disconnected);
    }
    // Ticking the partition box makes the sensor box available but leaves it clear; unticking it
    // disables and clears the sensor box.
    makeDependent(this, cbRepeatAlarmForPartition, cbRepeatAlarm);
    makeDependent(this, cbRepeatFireAlarmForPartition, cbRepeatFireAlarm);
    makeDependent(this, cbRepeatTakeEvents, cbRepeatTakeEventsForOutput);
    // The page stays disabled until connected() runs, which without a coordinator no signal
    // triggers.
    disconnected();
    if (lowPowerText)
        lowPowerText->hide();
    cbLowPowerMode->hide();
    lowPowerHint->hide();
    setFocusWidget(cbAllowConfigWithClosedCase);
}

void DeviceSettingsWidget::setAccessibleNames()
{
    settingspage::setAccessibleNames(this, QStringLiteral("deviceSettingsCheck"), QStringLiteral("deviceSettings"),
                                     QStringLiteral("deviceSettingsBtn"), QString());
}

void DeviceSettingsWidget::setSettings(DeviceSettings *settings)
{
    m_settings = settings;
    if (settings)
        connect(settings, &DeviceSettings::settingsUpdated, this, &DeviceSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    // Called for null too: it then returns at once and the boxes keep their last state.
    settingsUpdated();
}

DeviceSettings *DeviceSettingsWidget::settings() const
{
    return m_settings;
}

void DeviceSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    if (logg)
        logg->debug(this, QStringLiteral("Updating widget"));
    DeviceSettings *s = m_settings;
    cbAllowConfigWithClosedCase->setChecked(s->configurationWithClosedCaseAllowed());
    // Masters are set before their dependents because a master that changes clears its dependent.
    // With both values stored as true and both boxes clear, ticking the master unticks the
    // dependent and the later setChecked(true) restores it. In the opposite order the dependent
    // would end up clear, and the next save would store false.
    cbRepeatTakeEvents->setChecked(s->repeatTakeEvent());
    // Set directly, since a master that already has the stored state sends no toggled signal to do
    // it.
    cbRepeatTakeEventsForOutput->setEnabled(s->repeatTakeEvent());
    cbRepeatTakeEventsForOutput->setChecked(s->repeatTakeEventForOutput());
    cbRepeatAlarmForPartition->setChecked(s->repeatAlarmForPartition());
    cbRepeatFireAlarmForPartition->setChecked(s->repeatFireAlarmForPartition());
    cbRepeatAlarm->setChecked(s->repeatAlarm());
    cbRepeatFireAlarm->setChecked(s->repeatFireAlarm());
    cbRepeatAlarm->setEnabled(s->repeatAlarmForPartition());
    cbRepeatFireAlarm->setEnabled(s->repeatFireAlarmForPartition());
    if (!settingspage::writeAccess()) {
        cbRepeatTakeEventsForOutput->setEnabled(false);
    }
}

void DeviceSettingsWidget::saveSettings()
{
    if (!m_settings || !settingspage::canSave())
        return;
    if (logg)
        logg->debug(this, QStringLiteral("Writing settings"));
    DeviceSettings *s = m_settings;
    s->allowConfigurationWithClosedCase(cbAllowConfigWithClosedCase->isChecked());
    // The low power box is hidden, so its state is not read: each save stores the mode as off.
    s->enableLowPowerMode(false);
    s->setRepeatAlarm(cbRepeatAlarm->isChecked());
    s->setRepeatAlarmForPartition(cbRepeatAlarmForPartition->isChecked());
    s->setRepeatFireAlarm(cbRepeatFireAlarm->isChecked());
    s->setRepeatFireAlarmForPartition(cbRepeatFireAlarmForPartition->isChecked());
    s->setRepeatTakeEvent(cbRepeatTakeEvents->isChecked());
    s->setRepeatTakeEventForOutput(cbRepeatTakeEventsForOutput->isChecked());
    s->saveSettings();
}

bool DeviceSettingsWidget::checkChanges()
{
    if (!m_settings)
        return false;
    DeviceSettings *s = m_settings;
    return cbAllowConfigWithClosedCase->isChecked() != s->configurationWithClosedCaseAllowed()
        || cbRepeatAlarm->isChecked() != s->repeatAlarm()
        || cbRepeatAlarmForPartition->isChecked() != s->repeatAlarmForPartition()
        || cbRepeatFireAlarm->isChecked() != s->repeatFireAlarm()
        || cbRepeatFireAlarmForPartition->isChecked() != s->repeatFireAlarmForPartition()
        || cbRepeatTakeEvents->isChecked() != s->repeatTakeEvent()
        || cbRepeatTakeEventsForOutput->isChecked() != s->repeatTakeEventForOutput();
}

void DeviceSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

void DeviceSettingsWidget::cancelChangedSettings()
{
    // Reloading the stored values is what discards the edits.
    settingsUpdated();
}

void DeviceSettingsWidget::connected()
{
    setEnabled(true);
    const bool write = settingspage::writeAccess();
    cbAllowConfigWithClosedCase->setEnabled(write);
    cbRepeatTakeEvents->setEnabled(write);
    // Write access alone is not enough here: makeDependent acts only on a toggle, so without the
    // second test this box would open under an unticked master.
    cbRepeatTakeEventsForOutput->setEnabled(write && cbRepeatTakeEvents->isChecked());
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

void DeviceSettingsWidget::disconnected()
{
    // Only disables the page. The boxes keep their state, unsaved edits included, until the next
    // settingsUpdated.
    setEnabled(false);
}

void DeviceSettingsWidget::onResetSettings()
{
    settingspage::resetAfterQuestion(m_settings.data());
}
