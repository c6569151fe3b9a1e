#include "objectsettingswidget.h"

#include "objectsettings.h"
#include "settingspagelayout.h"
#include "wirelesssettings.h"

ObjectSettingsWidget::ObjectSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("ObjectSettingsWidget"));
    settingspage::makeLayout(this, tr("Object"));
}

void ObjectSettingsWidget::setObjectSettings(ObjectSettings *settings)
{
    m_objectSettings = settings;
}

void ObjectSettingsWidget::setWirelessSettings(WirelessSettings *settings)
{
    m_wirelessSettings = settings;
}

ObjectSettings *ObjectSettingsWidget::objectSettings() const
{
    return m_objectSettings;
}

WirelessSettings *ObjectSettingsWidget::wirelessSettings() const
{
    return m_wirelessSettings;
}
