#include "devicesettingswidget.h"

#include "devicesettings.h"
#include "settingspagelayout.h"

#include <QLabel>

#include <cstdlib>

DeviceSettingsWidget::DeviceSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("DeviceSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("Device"));
    lblTimeZone = settingspage::addValueRow(layout, tr("Time zone:"), "lblTimeZone");
}

QString DeviceSettingsWidget::timeZoneText(int offsetSec)
{
    const long long magnitude = std::llabs(static_cast<long long>(offsetSec)) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(offsetSec < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(magnitude / 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

void DeviceSettingsWidget::setSettings(DeviceSettings *settings)
{
    m_settings = settings;
    if (settings)
        connect(settings, &DeviceSettings::settingsUpdated, this, &DeviceSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    settingsUpdated();
}

void DeviceSettingsWidget::settingsUpdated()
{
    lblTimeZone->setText(m_settings ? timeZoneText(m_settings->tzOffset()) : QString());
}

DeviceSettings *DeviceSettingsWidget::settings() const
{
    return m_settings;
}
