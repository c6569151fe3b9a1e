#include "ethernetsettingswidget.h"

#include "ethernetsettings.h"

#include "settingspagelayout.h"

#include <QLabel>

EthernetSettingsWidget::EthernetSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("EthernetSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("Ethernet"));
    lblMacAddress = settingspage::addValueRow(layout, tr("MAC address:"), "lblMacAddress");
}

void EthernetSettingsWidget::setSettings(EthernetSettings *settings)
{
    m_settings = settings;
    if (settings)
        connect(settings, &EthernetSettings::settingsUpdated, this, &EthernetSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    settingsUpdated();
}

void EthernetSettingsWidget::settingsUpdated()
{
    lblMacAddress->setText(m_settings ? m_settings->getMACadrress() : QString());
}

EthernetSettings *EthernetSettingsWidget::settings() const
{
    return m_settings;
}
