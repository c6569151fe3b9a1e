#pragma once

#include "basesettingswidget.h"

#include <QPointer>

class ObjectSettings;
class WirelessSettings;

// The settings page of the object (the protected site). Besides the object
// settings it is bound to the radio settings, whose take delay limits the
// object's arm delay. Both objects belong to the coordinator.
class ObjectSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit ObjectSettingsWidget(QWidget *parent = nullptr);

    void setObjectSettings(ObjectSettings *settings);
    void setWirelessSettings(WirelessSettings *settings);
    ObjectSettings *objectSettings() const;
    WirelessSettings *wirelessSettings() const;

private:
    QPointer<ObjectSettings> m_objectSettings;
    QPointer<WirelessSettings> m_wirelessSettings;
};
