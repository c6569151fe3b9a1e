#pragma once

#include "sensorprivatesettingswidget.h"

class QComboBox;

// Page of the flame detectors (types 21, 22): detection range and speed.
class SensorFlarexSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorFlarexSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;

private:
    QComboBox *cbRange;
    QComboBox *cbSpeed;
};
