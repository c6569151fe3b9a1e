#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;
class QSlider;

// Page of the infrared detectors (types 6, 18, 26): test mode, energy saving
// and sensitivity.
class SensorVarokSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorVarokSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;

private:
    QCheckBox *chbTestVarok;
    QCheckBox *chbEnergySavingMode;
    QSlider *hsSensitivity;
};
