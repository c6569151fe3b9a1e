#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;
class QComboBox;

// Page of the magnetic contact detector (type 4): sabotage protection and
// which inputs work (reed contact, external loop or both; the loop alone
// from hardware 2.0 on).
class SensorKalvoSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorKalvoSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;

private:
    bool threeModes() const;

    QCheckBox *cbSabotage;
    QComboBox *cbKalvoMode;
};
