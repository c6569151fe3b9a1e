/*
 * Shows and stores one flag of the device's private settings, the case open check, offered from
 * firmware 1.29 on; updateUI() fills the box and saveSettings() writes it back.
 */
#include "sensorsmerkasettingswidget.h"

#include "sensor.h"

#include <QCheckBox>
#include <QGridLayout>

SensorSmerkaSettingsWidget::SensorSmerkaSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorSmerkaSettingsWidget"));
    cbCaseOpenCheck = new QCheckBox(tr("Case open check"), this);
    cbCaseOpenCheck->setObjectName(QStringLiteral("cbCaseOpenCheck"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(cbCaseOpenCheck, 0, 0);
}

void SensorSmerkaSettingsWidget::updateUI()
{
    // Versions compare segment by segment as integers, so 1.3 is older than 1.29 and hides the
    // box, as does having no sensor.
    const bool supported = m_sensor && m_sensor->fwVersion() >= QVersionNumber(1, 29);
    cbCaseOpenCheck->setVisible(supported);
    cbCaseOpenCheck->setChecked(supported
                                && s_Quella_Smerka_Settings::caseOpenCheck::get(storedSettings().SMERKA.flags) != 0);
}

void SensorSmerkaSettingsWidget::saveSettings()
{
    u_RFDevPrivateSettings settings = storedSettings();
    settings.SMERKA.flags = s_Quella_Smerka_Settings::caseOpenCheck::set(settings.SMERKA.flags,
                                                                         cbCaseOpenCheck->isChecked());
    storeSettings(settings);
}
