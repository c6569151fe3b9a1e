/*
 * Runs the page that edits the panel's test-server flag and its MAC address. The bound settings
 * object fills the fields through settingsUpdated, and saveSettings writes them back, passing an
 * entered MAC address to the coordinator as well. The Save button and the confirmed MAC reset both
 * end in saveSettings. Login and disconnection signals from the coordinator decide what is
 * enabled. The settings pointer turns null when its object is destroyed, so it is tested before
 * its values are read.
 */
#include "debugsettingswidget.h"

#include "coordinatorcore.h"
#include "debugsettings.h"
#include "hinttables.h"
#include "logger.h"
#include "messageboxu.h"
#include "settingspagelayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DebugSettingsWidget::DebugSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("DebugSettingsWidget"));
    setWindowTitle(tr("Debug settings"));
    setMouseTracking(true);
    settingspage::Form form(this);
    const QString hint = s_DebugSettings_comment.TestServer;
    cbTestServer = new QCheckBox(this);
    cbTestServer->setObjectName(QStringLiteral("cbTestServer"));
    cbTestServer->setMinimumWidth(20);
    cbTestServer->setAccessibleName(QStringLiteral("debugSettingsCheckTestServer"));
    form.addRow(tr("Test server"), cbTestServer, QStringLiteral("lblTestServer"), hint)
        ->setObjectName(QStringLiteral("label"));

    leMacAddress = new QLineEdit(this);
    leMacAddress->setObjectName(QStringLiteral("leMacAddress"));
    leMacAddress->setAccessibleName(QStringLiteral("debugSettingsMacAddress"));
    // The mask takes six pairs of hex digits and supplies the colons itself, so text() returns
    // them even when nothing has been typed.
    leMacAddress->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH"));
    form.addRow(tr("MAC address"), leMacAddress, QStringLiteral("lblMacAddress"), hint)
        ->setObjectName(QStringLiteral("label_2"));
    pbResetMac = new QPushButton(tr("Reset MAC to default"), this);
    pbResetMac->setObjectName(QStringLiteral("pbResetMac"));
    pbResetMac->setAccessibleName(QStringLiteral("debugSettingsBtnResetMac"));
    // At most 200 wide, unless the caption needs more in the desktop's font
    // and the program's language.
    pbResetMac->setMaximumWidth(qMax(200, pbResetMac->sizeHint().width()));
    auto *macRow = new QHBoxLayout;
    macRow->addWidget(pbResetMac);
    macRow->addWidget(settingspage::hintLabel(this, QStringLiteral("lblResetMac"), hint));
    macRow->addStretch();
    // addRow has already moved form.row on, so row - 1 is the MAC address row and the button lands
    // beside its field. This has to stay ahead of addButtons.
    form.grid->addLayout(macRow, form.row - 1, 3);
    form.addButtons(&pbSave, &pbReset);
    pbSave->setMinimumWidth(200);
    pbReset->setMinimumWidth(200);
    pbSave->setAccessibleName(QStringLiteral("debugSettingsBtnSave"));
    pbReset->setAccessibleName(QStringLiteral("debugSettingsBtnReset"));
    form.addStretch();

    connect(pbReset, &QPushButton::clicked, this, &DebugSettingsWidget::onResetSettings);
    connect(pbSave, &QPushButton::clicked, this, &DebugSettingsWidget::saveSettings);
    connect(pbResetMac, &QPushButton::clicked, this, &DebugSettingsWidget::onResetMac);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &DebugSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &DebugSettingsWidget::disconnected);
    }
    setFocusWidget(cbTestServer);
}

void DebugSettingsWidget::setSettings(DebugSettings *settings)
{
    if (logg)
        logg->debug(this, QStringLiteral("Settings binded"));
    m_settings = settings;
    // A null argument only unbinds: the fields keep what they last showed and later saves do
    // nothing. The unique connection keeps a second bind of the same object from refreshing the
    // page twice per signal.
    if (settings) {
        connect(settings, &DebugSettings::settingsUpdated, this, &DebugSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
        settingsUpdated();
    }
}

DebugSettings *DebugSettingsWidget::settings() const
{
    return m_settings;
}

void DebugSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    cbTestServer->setChecked(m_settings->testServer());
    leMacAddress->setText(m_settings->getMacAddress());
}

void DebugSettingsWidget::saveSettings()
{
    if (!m_settings || !settingspage::canSave())
        return;
    if (logg)
        logg->debug(this, QStringLiteral("Writing settings"));
    // Read once before the setters run, so the settings object and the coordinator get the same
    // text even if a settingsUpdated signal refreshes the field in between. text() leaves blanks
    // out, so an untouched field yields just the five colons compared below.
    const QString mac = leMacAddress->text();
    m_settings->enableTestServer(cbTestServer->isChecked());
    m_settings->setMacAddress(mac);
    m_settings->saveSettings();
    // The inputs mask leaves the separators in an empty field.
    if (pCoordinator && mac != QLatin1String(":::::"))
        pCoordinator->saveMacAddress(mac);
}

bool DebugSettingsWidget::checkChanges()
{
    return m_settings && cbTestServer->isChecked() != m_settings->testServer();
}

void DebugSettingsWidget::saveChangedSettings()
{
    saveSettings();
}

void DebugSettingsWidget::cancelChangedSettings()
{
    settingsUpdated();
}

void DebugSettingsWidget::connected()
{
    setEnabled(true);
    // The page as a whole is enabled even without write access, and the inputs are then switched
    // off one by one.
    const bool write = settingspage::writeAccess();
    cbTestServer->setEnabled(write);
    leMacAddress->setEnabled(write);
    // Resetting the MAC address writes at once: like Save, never while a
    // file is viewed.
    pbResetMac->setEnabled(settingspage::canSave());
    pbSave->setEnabled(settingspage::canSave());
    pbReset->setEnabled(settingspage::canSave());
}

void DebugSettingsWidget::disconnected()
{
    setEnabled(false);
}

void DebugSettingsWidget::onResetSettings()
{
    settingspage::resetAfterQuestion(m_settings.data());
}

void DebugSettingsWidget::onResetMac()
{
    if (!m_settings || !settingspage::canSave())
        return;
    if (MessageBoxU::makeQuestion(tr("Reset the MAC address to the panel's default and save it?"),
                                  tr("Reset MAC to default"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // saveSettings writes the whole page, so a pending change of the test-server box is saved
    // along with the MAC address. It also tests the binding and canSave() again, which covers a
    // change while the question was open.
    leMacAddress->setText(pCoordinator ? pCoordinator->getDefaultMacAddress() : QString());
    saveSettings();
}
