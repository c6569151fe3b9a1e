#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// Page of the tilt and displacement detectors (type 16, and type 24 without
// the reed contact input): the acceleration and tilt channels with their
// sensitivities, fixing the resting position on arming, energy saving and
// the reed contact. "Fix now" makes the detector take its present position
// as the resting position at once.
class SensorShiftSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorShiftSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;
    void fixNow();

private:
    // The union with the page's inputs; energy saving as given.
    u_RFDevPrivateSettings fromInputs(bool energySaving, bool fixate) const;
    bool mayWrite() const;

    QCheckBox *cbEnableAccel;
    QComboBox *cbAccelSensitivity;
    QCheckBox *cbEnableTilt;
    QComboBox *cbTiltSensitivity;
    QCheckBox *cbEnableFix;
    QPushButton *pbFixNow;
    QCheckBox *cbEnergySavingMode;
    QCheckBox *cbEnableDryReed;
};
