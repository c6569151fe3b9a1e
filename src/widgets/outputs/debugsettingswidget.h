#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class DebugSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The debug settings page: the panel's test-server flag and its MAC address,
// which is saved into the Ethernet settings.
class DebugSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DebugSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DebugSettings *settings);
    DebugSettings *settings() const;

    bool checkChanges() override;
    void saveChangedSettings() override;
    void cancelChangedSettings() override;

public slots:
    void saveSettings();
    void settingsUpdated();
    void onResetSettings();
    void connected();
    void disconnected();
    // Puts the panel's default MAC address into the field and saves, once the
    // user has confirmed.
    void onResetMac();

private:
    QPointer<DebugSettings> m_settings;
    QCheckBox *cbTestServer;
    QLineEdit *leMacAddress;
    QPushButton *pbResetMac;
    QPushButton *pbSave;
    QPushButton *pbReset;
};
