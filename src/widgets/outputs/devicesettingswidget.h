#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class DeviceSettings;
class QCheckBox;
class QPushButton;

// The settings page of the panel's device options: configuration with the
// case closed and the repetition of alarm, fire and arming events. The time
// fields of the same record belong to the date and time page.
class DeviceSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DeviceSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DeviceSettings *settings);
    DeviceSettings *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

public slots:
    // Shows the bound object's values.
    void settingsUpdated();
    void saveSettings();
    void connected();
    void disconnected();
    void onResetSettings();

private:
    void setAccessibleNames();

    QPointer<DeviceSettings> m_settings;
    QCheckBox *cbLowPowerMode;
    QCheckBox *cbAllowConfigWithClosedCase;
    QCheckBox *cbRepeatAlarmForPartition;
    QCheckBox *cbRepeatAlarm;
    QCheckBox *cbRepeatFireAlarmForPartition;
    QCheckBox *cbRepeatFireAlarm;
    QCheckBox *cbRepeatTakeEvents;
    QCheckBox *cbRepeatTakeEventsForOutput;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
