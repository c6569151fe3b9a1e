#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class DebugSettings;
class QLabel;

// The debug settings page; it shows the panel's MAC address kept with the
// debug settings.
class DebugSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DebugSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DebugSettings *settings);
    DebugSettings *settings() const;

public slots:
    void settingsUpdated();

private:
    QPointer<DebugSettings> m_settings;
    QLabel *lblMacAddress;
};
