#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class IButtonConfig;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The settings page of the iButton key reader's indication: LED mode,
// inversion and the partitions whose state the reader shows.
class IButtonConfigWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit IButtonConfigWidget(QWidget *parent = nullptr);

    void setSettings(IButtonConfig *settings);
    IButtonConfig *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

public slots:
    void connected();
    void disconnected();
    void settingsUpdated();
    void saveSettings();

private:
    QPointer<IButtonConfig> m_settings;
    QGroupBox *groupBox;
    QComboBox *cbIButtonLedMode;
    QCheckBox *cbInvertIbuttonLed;
    QComboBox *cbPartitions;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
