/*
 * Builds the page that edits how the card reader's LEDs behave and moves values between its
 * controls and one IButtonConfig. The constructor leaves the page disabled until the coordinator
 * reports ready, and setSettings binds the object to edit; either may come first, because
 * settingsUpdated returns while nothing is bound. Values come in through settingsUpdated and go
 * out through saveSettings, while checkChanges compares the two sides without writing. The
 * partitions list is replaced on each connect, so reach it through the cbPartitions member and
 * keep no other pointer to it.
 */
#include "ibuttonconfigwidget.h"

#include "coordinatorcore.h"
#include "hinttables.h"
#include "ibuttonconfig.h"
#include "resourceicon.h"
#include "settingspagelayout.h"
#include "userpageservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The accessible name is passed apart from the object name because the two differ:
// lblPartitionsIbuttonLedHint carries the accessible name ibuttonSettingsComboPartitionsHint.
QLabel *readerHintLabel(QWidget *parent, const char *object, const QString &accessible, const QString &hint)
{
    QLabel *label = settingspage::hintLabel(parent, QLatin1String(object), hint);
    label->setAccessibleName(accessible);
    return label;
}

} // namespace

IButtonConfigWidget::IButtonConfigWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("IButtonConfigWidget"));
    resize(700, 200);
    auto *layout = new QVBoxLayout(this);
    groupBox = new QGroupBox(tr("Card reader LEDs"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setMouseTracking(true);
    auto *grid = new QGridLayout(groupBox);
    cbIButtonLedMode = new QComboBox(groupBox);
    cbIButtonLedMode->setObjectName(QStringLiteral("cbIButtonLedMode"));
    cbIButtonLedMode->setAccessibleName(QStringLiteral("ibuttonSettingsComboLEDmode"));
    cbIButtonLedMode->setMinimumWidth(400);
    // The order matters: an entry's position is the number cast to e_iButtonLedMode on saving and
    // matched with iButtonLedMode() on loading, so the third entry is mode 2. Moving or inserting
    // entries would change the mode that gets written.
    cbIButtonLedMode->addItems({tr("1 LED, First touch - status, next - arm/disarm"),
                                tr("1 LED, First touch - status, second - arm/disarm"),
                                tr("2 LED, First touch - status, next - arm/disarm"),
                                tr("2 LED, First touch - status, second - arm/disarm"),
                                tr("2 LEDs, Show status always, on touch - arm/disarm")});
    cbInvertIbuttonLed = new QCheckBox(groupBox);
    cbInvertIbuttonLed->setObjectName(QStringLiteral("cbInvertIbuttonLed"));
    cbInvertIbuttonLed->setAccessibleName(QStringLiteral("ibuttonSettingsCheckInvert"));
    // connected() swaps this box for a fresh one in the same grid cell, so the object name and
    // item limit set here are repeated there and must be changed in both places.
    cbPartitions = new QComboBox(groupBox);
    cbPartitions->setObjectName(QStringLiteral("cbPartitions"));
    cbPartitions->setMaxVisibleItems(20);
    grid->addWidget(new QLabel(tr("Card reader LED Mode"), groupBox), 0, 0);
    grid->addWidget(cbIButtonLedMode, 0, 1);
    grid->addWidget(readerHintLabel(groupBox, "lblIButtonLedModeHint", QStringLiteral("ibuttonSettingsComboLEDmodeHint"),
                              s_LedSettings_comment.iButtLed1Mode),
                    0, 2);
    grid->addWidget(new QLabel(tr("Invert card reader led"), groupBox), 1, 0);
    grid->addWidget(cbInvertIbuttonLed, 1, 1);
    grid->addWidget(readerHintLabel(groupBox, "lblInvertIbuttonLedHint", QStringLiteral("ibuttonSettingsCheckInvertHint"),
                              s_LedSettings_comment.iButtLedInversion),
                    1, 2);
    grid->addWidget(new QLabel(tr("Partitions for displaying status"), groupBox), 2, 0);
    grid->addWidget(cbPartitions, 2, 1);
    grid->addWidget(readerHintLabel(groupBox, "lblPartitionsIbuttonLedHint",
                              QStringLiteral("ibuttonSettingsComboPartitionsHint"),
                              s_LedSettings_comment.iButtonLedIndicationPartitions),
                    2, 2);
    auto *buttons = new QHBoxLayout();
    pbSave = new QPushButton(resourceIcon(QStringLiteral(":/images/save2D.svg")), tr("Save"), groupBox);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    pbSave->setAccessibleName(QStringLiteral("ibuttonSettingsComboPartitionsBtnSave"));
    pbSave->setMinimumWidth(200);
    pbReset = new QPushButton(resourceIcon(QStringLiteral(":/images/reset.svg")), tr("Reset"), groupBox);
    pbReset->setObjectName(QStringLiteral("pbReset"));
    pbReset->setAccessibleName(QStringLiteral("ibuttonSettingsComboPartitionsBtnReset"));
    pbReset->setMinimumWidth(200);
    buttons->addStretch();
    buttons->addWidget(pbSave);
    buttons->addWidget(pbReset);
    grid->addLayout(buttons, 3, 0, 1, 3);
    layout->addWidget(groupBox);
    layout->addStretch();

    // Only Save is connected here. Reset acts on the settings object itself, so setSettings
    // connects it for each object.
    connect(pbSave, &QPushButton::clicked, this, &IButtonConfigWidget::saveSettings);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::ready, this, &IButtonConfigWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &IButtonConfigWidget::disconnected);
    }
    // Runs last so that nothing can be edited until the ready signal leads to connected().
    disconnected();
}

// Binds the page to another settings object or, with null, to none. The old links are cut first,
// so passing the same object twice does not leave the slot connected twice. After null the
// controls keep what they last showed, but saving and checking for changes do nothing.
void IButtonConfigWidget::setSettings(IButtonConfig *settings)
{
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    // The reset lambda has the settings object as its receiver, not this page, so the disconnect
    // above does not reach it. This form drops each connection of the button's clicked signal, so
    // another listener on it would have to be connected again afterwards.
    disconnect(pbReset, &QPushButton::clicked, nullptr, nullptr);
    m_settings = settings;
    if (!settings)
        return;
    connect(settings, &IButtonConfig::settingsUpdated, this, &IButtonConfigWidget::settingsUpdated);
    // With the settings object as context the connection ends when that object is destroyed, so
    // the captured pointer is not used after that.
    connect(pbReset, &QPushButton::clicked, settings, [settings] {
        // Resetting writes: never without write access or for a viewed file.
        if (userpages::canWrite())
            settings->resetSettings();
    });
    settingsUpdated();
}

IButtonConfig *IButtonConfigWidget::settings() const
{
    return m_settings;
}

// Opens the page according to the access rights. With write access in viewing mode the controls
// are enabled, but Save and Reset are not.
void IButtonConfigWidget::connected()
{
    const bool access = userpages::writeAccess();
    setEnabled(access);
    groupBox->setEnabled(access);
    pbSave->setEnabled(access && !userpages::isViewingMode());
    pbReset->setEnabled(access && !userpages::isViewingMode());
    // Built afresh: each partition listed once however often the panel
    // connects.
    auto *fresh = new QComboBox(groupBox);
    fresh->setObjectName(QStringLiteral("cbPartitions"));
    fresh->setMaxVisibleItems(20);
    if (auto *grid = qobject_cast<QGridLayout *>(groupBox->layout()))
        grid->replaceWidget(cbPartitions, fresh);
    // replaceWidget takes the old box out of the layout but does not delete it, so it would stay
    // as a child of the group box without this call.
    cbPartitions->deleteLater();
    cbPartitions = fresh;
    userpages::setupPartitions(cbPartitions);
    // The fresh box holds no choice yet, so the stored partitions are marked only after it is
    // filled. The other controls are reloaded too, which drops unsaved edits.
    settingsUpdated();
}

// Disabling the page disables its child controls with it; they keep their values on view.
void IButtonConfigWidget::disconnected()
{
    setEnabled(false);
}

// Overwrites all three controls, so an update from the settings object discards unsaved edits.
// cancelChangedSettings relies on exactly this.
void IButtonConfigWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    cbInvertIbuttonLed->setChecked(m_settings->invertIbuttonLed());
    const int mode = int(m_settings->iButtonLedMode());
    // A mode beyond the list clears the selection: with five entries, mode 4 selects the last one
    // and mode 7 gives -1, which saveSettings and checkChanges read as no choice.
    cbIButtonLedMode->setCurrentIndex(mode < cbIButtonLedMode->count() ? mode : -1);
    userpages::setPartitionItems(cbPartitions, m_settings->partitions());
}

// Copies the controls into the settings object and saves it once at the end. Write access is
// tested here as well as on the button, because saveChangedSettings comes in without a click.
void IButtonConfigWidget::saveSettings()
{
    if (!m_settings || !userpages::canWrite())
        return;
    // A mode the panel sent outside the list is not written back.
    if (cbIButtonLedMode->currentIndex() >= 0)
        m_settings->setIButtonLedMode(e_iButtonLedMode(uint8_t(cbIButtonLedMode->currentIndex())));
    // Inversion and partitions are written even when the mode above was skipped.
    m_settings->setInvertIbuttonLed(cbInvertIbuttonLed->isChecked());
    m_settings->setPartitions(userpages::partitionItems(cbPartitions));
    m_settings->saveSettings();
}

// Returns false while no mode is selected, whatever the other two controls hold.
bool IButtonConfigWidget::checkChanges()
{
    if (!m_settings || cbIButtonLedMode->currentIndex() < 0)
        return false;
    return uint8_t(cbIButtonLedMode->currentIndex()) != uint8_t(m_settings->iButtonLedMode())
           || cbInvertIbuttonLed->isChecked() != m_settings->invertIbuttonLed()
           || userpages::partitionItems(cbPartitions) != m_settings->partitions();
}

void IButtonConfigWidget::saveChangedSettings()
{
    saveSettings();
}

void IButtonConfigWidget::cancelChangedSettings()
{
    settingsUpdated();
}
