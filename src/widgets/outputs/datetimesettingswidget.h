#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class DateTimeSettings;
class DeviceSettings;
class QLabel;

// The date and time page. It is bound to two objects: the panel clock
// (always UTC on the wire) and the device settings, whose time-zone offset
// turns the clock into the panel's local time.
class DateTimeSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DateTimeSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DateTimeSettings *settings);
    void setDeviceSettings(DeviceSettings *settings);
    DateTimeSettings *settings() const;
    DeviceSettings *deviceSettings() const;

public slots:
    // Shows the panel clock in the panel's local time.
    void settingsUpdated();

private:
    QPointer<DateTimeSettings> m_settings;
    QPointer<DeviceSettings> m_deviceSettings;
    QLabel *lblPanelTime;
};
