#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class QLabel;
class WirelessSettings;

// The radio channel settings page; it shows the radio work interval and
// follows every radio record. Binding it also lets the radio settings repeat
// every change of the coordinator's take delay.
class WirelessSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit WirelessSettingsWidget(QWidget *parent = nullptr);

    void setSettings(WirelessSettings *settings);
    WirelessSettings *settings() const;

public slots:
    void settingsUpdated();

private:
    QPointer<WirelessSettings> m_settings;
    QLabel *lblWorkInterval;
};
