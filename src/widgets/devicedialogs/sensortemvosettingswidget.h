#pragma once

#include "sensorprivatesettingswidget.h"

class QComboBox;

// Page of the meter and input expander (type 13): working mode, sampling
// rate and input types of the two water meters, litres per pulse, and the
// price of a high-frequency pulse. Saving also stores the device as no zone.
class SensorTemvoSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorTemvoSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;
    void onModeChanged(int index);

private:
    void showLitres(QComboBox *box, uint32_t litres);
    static uint32_t litresOf(const QComboBox *box, uint32_t stored);

    QComboBox *cbMode;
    QComboBox *cbFreq;
    QComboBox *cbType1;
    QComboBox *cbType2;
    QComboBox *cbScaleFactor1;
    QComboBox *cbScaleFactor2;
    QComboBox *cbScaleFactor3;
};
