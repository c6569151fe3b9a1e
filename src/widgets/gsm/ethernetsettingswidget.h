#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class EthernetSettings;
class QLabel;

// The Ethernet settings page; it shows the MAC address of the panel's
// Ethernet record and follows every record the panel sends.
class EthernetSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit EthernetSettingsWidget(QWidget *parent = nullptr);

    void setSettings(EthernetSettings *settings);
    EthernetSettings *settings() const;

public slots:
    void settingsUpdated();

private:
    QPointer<EthernetSettings> m_settings;
    QLabel *lblMacAddress;
};
