#pragma once

#include "sensorprivatesettingswidget.h"

class QCheckBox;

// Page of the smoke detector (type 5): whether it reports an opened case.
class SensorSmerkaSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorSmerkaSettingsWidget(QWidget *parent = nullptr);

public slots:
    void saveSettings() override;
    void updateUI() override;

private:
    QCheckBox *cbCaseOpenCheck;
};
