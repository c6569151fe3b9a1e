#include "wirelesssettingswidget.h"

#include "settingspagelayout.h"
#include "wirelesssettings.h"

#include <QLabel>

WirelessSettingsWidget::WirelessSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("WirelessSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("Radio channel"));
    lblWorkInterval = settingspage::addValueRow(layout, tr("Work interval:"), "lblWorkInterval");
}

void WirelessSettingsWidget::setSettings(WirelessSettings *settings)
{
    m_settings = settings;
    if (settings) {
        connect(settings, &WirelessSettings::settingsUpdated, this, &WirelessSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    }
    settingsUpdated();
}

void WirelessSettingsWidget::settingsUpdated()
{
    lblWorkInterval->setText(m_settings ? tr("%1 s").arg(m_settings->workInterval()) : QString());
}

WirelessSettings *WirelessSettingsWidget::settings() const
{
    return m_settings;
}
