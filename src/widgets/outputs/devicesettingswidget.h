#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class DeviceSettings;
class QLabel;

// The settings page of the panel's device options. It shows the panel's
// time zone from the device record and follows every new record.
class DeviceSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DeviceSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DeviceSettings *settings);
    DeviceSettings *settings() const;

    // "UTC+hh:mm" (or "UTC-hh:mm") for an offset in seconds.
    static QString timeZoneText(int offsetSec);

public slots:
    // Shows the bound object's values.
    void settingsUpdated();

private:
    QPointer<DeviceSettings> m_settings;
    QLabel *lblTimeZone;
};
