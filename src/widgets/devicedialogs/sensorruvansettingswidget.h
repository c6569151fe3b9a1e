#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// Page of the temperature and humidity meter (type 10) and of its edition
// that also measures CO (type 31): live readings, the reference values that
// regulated outputs work against, and the event thresholds with their
// hysteresis and switches. A hint beside each value is shown below the page
// while the pointer rests on it.
class SensorRuvanSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorRuvanSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;
    void onSensorStatusUpdated() override;
    void onEnDisChanged(int state = 0);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void updateRealtime();
    QLabel *hintIcon(const char *name, const QString &hint);

    QLineEdit *leTemperature;
    QLineEdit *leHumidity;
    QLineEdit *leCO;
    QDoubleSpinBox *dsbSupportingTemp;
    QDoubleSpinBox *dsbSupportingHumidity;
    QDoubleSpinBox *dsbSupportingCO;
    QCheckBox *cbMaxTempEvent;
    QDoubleSpinBox *dsbMaxTempEvent;
    QCheckBox *cbMinTempEvent;
    QDoubleSpinBox *dsbMinTempEvent;
    QDoubleSpinBox *dsbTempEventHysteresis;
    QCheckBox *cbMaxHumidityEvent;
    QDoubleSpinBox *dsbMaxHumidityEvent;
    QCheckBox *cbMinHumidityEvent;
    QDoubleSpinBox *dsbMinHumidityEvent;
    QDoubleSpinBox *dsbHumidityEventHysteresis;
    QCheckBox *cbMaxCOEvent;
    QDoubleSpinBox *dsbMaxCOEvent;
    QDoubleSpinBox *dsbCOEventHysteresis;
    QLabel *lbContextHelp;
    // The CO rows, hidden for the meter without CO.
    QList<QWidget *> m_coWidgets;
};
