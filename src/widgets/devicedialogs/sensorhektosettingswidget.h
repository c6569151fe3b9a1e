#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// Page of the heat detector (type 2): temperature events with their
// thresholds and hysteresis, and the case-open check. The detector class and
// fire temperature are edited elsewhere and kept as stored.
class SensorHektoSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorHektoSettingsWidget(QWidget *parent = nullptr);

    // Shows the live temperature.
    void updateRealtime();

public slots:
    void saveSettings() override;
    void updateUI() override;
    void onEvtModeChanged(int index);

private:
    QLineEdit *leTemp;
    QComboBox *cbEvtMode;
    QDoubleSpinBox *dsbMaxTempTh;
    QDoubleSpinBox *dsbMinTempTh;
    QDoubleSpinBox *dsbTempHyst;
    QCheckBox *cbCaseOpenCheck;
};
