#include "ledssettingswidget.h"

#include "ledssettings.h"
#include "settingspagelayout.h"

LedsSettingsWidget::LedsSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("LedsSettingsWidget"));
    settingspage::makeLayout(this, tr("Light Indication"));
}

void LedsSettingsWidget::setSettings(LedsSettings *settings)
{
    m_settings = settings;
}

LedsSettings *LedsSettingsWidget::settings() const
{
    return m_settings;
}
