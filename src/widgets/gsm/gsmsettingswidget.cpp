#include "gsmsettingswidget.h"

#include "coordinatorcore.h"
#include "gsmsettings.h"
#include "settingspagelayout.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

GSMSettingsWidget::GSMSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("GSMSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("GSM"));
    pbSave = new QPushButton(tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbSave);
    layout->addLayout(buttons);

    connect(pbSave, &QPushButton::clicked, this, &GSMSettingsWidget::saveSettings);
    if (pCoordinator) {
        connect(pCoordinator, &CoordinatorCore::loginSuccessful, this, &GSMSettingsWidget::connected);
        connect(pCoordinator, &CoordinatorCore::disconnected, this, &GSMSettingsWidget::disconnected);
    }
    pbSave->setEnabled(false);
}

bool GSMSettingsWidget::mayWrite()
{
    return pCoordinator && pCoordinator->writeAccess() && !pCoordinator->isViewingMode();
}

void GSMSettingsWidget::setSettings(GSMSettings *settings)
{
    m_settings = settings;
}

bool GSMSettingsWidget::blockChanges()
{
    return mayWrite() && !pbSave->isEnabled();
}

void GSMSettingsWidget::saveChangedSettings()
{
    if (pbSave->isEnabled())
        saveSettings();
}

void GSMSettingsWidget::connected()
{
    setEnabled(true);
    pbSave->setEnabled(mayWrite());
}

void GSMSettingsWidget::disconnected()
{
    setEnabled(false);
}

void GSMSettingsWidget::saveSettings()
{
    if (!m_settings || !pCoordinator || !pCoordinator->writeAccess())
        return;
    m_settings->saveSettings();
}

GSMSettings *GSMSettingsWidget::settings() const
{
    return m_settings;
}
