#include "debugsettingswidget.h"

#include "debugsettings.h"
#include "settingspagelayout.h"

#include <QLabel>

DebugSettingsWidget::DebugSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("DebugSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("Debug"));
    lblMacAddress = settingspage::addValueRow(layout, tr("MAC address:"), "lblMacAddress");
}

void DebugSettingsWidget::setSettings(DebugSettings *settings)
{
    m_settings = settings;
    if (settings)
        connect(settings, &DebugSettings::settingsUpdated, this, &DebugSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    settingsUpdated();
}

void DebugSettingsWidget::settingsUpdated()
{
    lblMacAddress->setText(m_settings ? m_settings->getMacAddress() : QString());
}

DebugSettings *DebugSettingsWidget::settings() const
{
    return m_settings;
}
