#pragma once

#include "sensorprivatesettingswidget.h"

class QComboBox;

// Page of device type 33: a sensitivity choice the device's settings do not
// hold; the page loads and stores nothing.
class SensorTamselSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorTamselSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override {}
    void updateUI() override {}

private:
    QComboBox *cbSensitivity;
};
