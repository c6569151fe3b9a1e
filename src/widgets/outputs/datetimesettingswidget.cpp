#include "datetimesettingswidget.h"

#include "datetimesettings.h"
#include "devicesettings.h"
#include "devicesettingswidget.h"
#include "settingspagelayout.h"

#include <QLabel>

DateTimeSettingsWidget::DateTimeSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("DateTimeSettingsWidget"));
    auto *layout = settingspage::makeLayout(this, tr("Time"));
    lblPanelTime = settingspage::addValueRow(layout, tr("Panel time:"), "lblPanelTime");
}

void DateTimeSettingsWidget::setSettings(DateTimeSettings *settings)
{
    m_settings = settings;
    if (settings)
        connect(settings, &DateTimeSettings::dateTimeUpdated, this, &DateTimeSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    settingsUpdated();
}

void DateTimeSettingsWidget::setDeviceSettings(DeviceSettings *settings)
{
    m_deviceSettings = settings;
    if (settings)
        connect(settings, &DeviceSettings::settingsUpdated, this, &DateTimeSettingsWidget::settingsUpdated,
                Qt::UniqueConnection);
    settingsUpdated();
}

void DateTimeSettingsWidget::settingsUpdated()
{
    const QDateTime utc = m_settings ? m_settings->dateTime() : QDateTime();
    if (!utc.isValid()) {
        lblPanelTime->clear();
        return;
    }
    const int offset = m_deviceSettings ? m_deviceSettings->tzOffset() : 0;
    lblPanelTime->setText(utc.toOffsetFromUtc(offset).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char(' ')
                          + DeviceSettingsWidget::timeZoneText(offset));
}

DateTimeSettings *DateTimeSettingsWidget::settings() const
{
    return m_settings;
}

DeviceSettings *DateTimeSettingsWidget::deviceSettings() const
{
    return m_deviceSettings;
}
