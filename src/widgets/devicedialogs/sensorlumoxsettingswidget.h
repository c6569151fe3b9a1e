#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;
class QComboBox;

// Page of the passive-infrared detectors with near and far zones (types 27,
// 28): each zone on or off with its sensitivity (one zone stays on),
// energy saving and test mode.
class SensorLumoxSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorLumoxSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;

private:
    QCheckBox *cbNearZone;
    QComboBox *cbNearSensitivity;
    QCheckBox *cbFarZone;
    QComboBox *cbFarSensitivity;
    QCheckBox *cbPowersave;
    QCheckBox *cbTest;
};
