#pragma once

#include "sensorprivatesettingswidget.h"

class PartitionSelectionWidget;
class QCheckBox;
class QComboBox;
class QLabel;

// Page of the radio keyfob (type 11): the partitions it controls, the panel
// user it acts for, the silent-alarm gesture, the output groups of its two
// buttons in their second mode, and its arming, disarming and siren rights.
class SensorKeychainSettingsWidget : public SensorPrivateSettingsWidget
{
    Q_OBJECT
public:
    explicit SensorKeychainSettingsWidget(QWidget *parent = nullptr);

    // True when a user is chosen; the dialog saves nothing before.
    bool canSave() const;

public slots:
    void saveSettings() override;
    void updateUI() override;

private:
    PartitionSelectionWidget *partitions;
    QComboBox *cbUser;
    QComboBox *cbSilentAlarmMode;
    QComboBox *cbButton1OutputGroup;
    QComboBox *cbButton2OutputGroup;
    QCheckBox *cbTakeOff;
    QCheckBox *cbTakeOn;
    QCheckBox *cbDisableSiren;
};
