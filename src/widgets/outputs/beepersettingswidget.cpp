#include "beepersettingswidget.h"

#include "beepersettings.h"
#include "settingspagelayout.h"

BeeperSettingsWidget::BeeperSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("BeeperSettingsWidget"));
    settingspage::makeLayout(this, tr("Sound Indication"));
}

void BeeperSettingsWidget::setSettings(BeeperSettings *settings)
{
    m_settings = settings;
}

BeeperSettings *BeeperSettingsWidget::settings() const
{
    return m_settings;
}
