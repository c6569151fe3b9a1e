#include "ibuttonconfigwidget.h"

#include "ibuttonconfig.h"
#include "settingspagelayout.h"

IButtonConfigWidget::IButtonConfigWidget(QWidget *parent)
    : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("IButtonConfigWidget"));
    settingspage::makeLayout(this, tr("IButtons reader"));
}

void IButtonConfigWidget::setSettings(IButtonConfig *settings)
{
    m_settings = settings;
}

IButtonConfig *IButtonConfigWidget::settings() const
{
    return m_settings;
}
