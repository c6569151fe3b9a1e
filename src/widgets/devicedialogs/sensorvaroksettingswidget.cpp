/*
 * Maps three inputs to the detector's stored settings: two check boxes to fields holding 0 or 1,
 * and a slider to the sensitivity, which runs the opposite way. updateUI() loads them and
 * saveSettings() writes them into a copy of the stored union, asking for confirmation before
 * energy saving is stored as on.
 */
#include "sensorvaroksettingswidget.h"

#include "sensor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QSlider>

SensorVarokSettingsWidget::SensorVarokSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorVarokSettingsWidget"));
    chbTestVarok = new QCheckBox(this);
    chbTestVarok->setObjectName(QStringLiteral("chbTestVarok"));
    chbEnergySavingMode = new QCheckBox(this);
    chbEnergySavingMode->setObjectName(QStringLiteral("chbEnergySavingMode"));
    hsSensitivity = new QSlider(Qt::Horizontal, this);
    hsSensitivity->setObjectName(QStringLiteral("hsSensitivity"));
    hsSensitivity->setRange(0, 3);
    hsSensitivity->setPageStep(1);
    auto *form = new QFormLayout(this);
    form->addRow(tr("VAROK test mode:"), chbTestVarok);
    form->addRow(tr("Energy saving mode:"), chbEnergySavingMode);
    form->addRow(tr("Sensitivity:"), hsSensitivity);
    setTabOrder(chbTestVarok, chbEnergySavingMode);
    setTabOrder(chbEnergySavingMode, hsSensitivity);
}

void SensorVarokSettingsWidget::updateUI()
{
    const s_Quella_Varok_DevSett stored = storedSettings().VAROK.devSett;
    chbEnergySavingMode->setChecked(stored.EnergySaveMode == 1);
    chbTestVarok->setChecked(stored.Test == 1);
    // Slider and stored value add up to 4: a stored 1 puts the slider at 3, its maximum, and a
    // stored 4 puts it at 0. saveSettings() uses the same subtraction, so both must change
    // together.
    hsSensitivity->setValue(4 - int(stored.Sensitivity));
}

void SensorVarokSettingsWidget::saveSettings()
{
    u_RFDevPrivateSettings settings = storedSettings();
    // A reference into the union, so that the assignments below reach storeSettings().
    s_Quella_Varok_DevSett &dev = settings.VAROK.devSett;
    dev.Test = chbTestVarok->isChecked() ? 1 : 0;
    dev.EnergySaveMode = chbEnergySavingMode->isChecked() ? 1 : 0;
    dev.Sensitivity = static_cast<decltype(dev.Sensitivity)>(4 - hsSensitivity->value());
    if (dev.EnergySaveMode && !energySavingConfirmed()) {
        // Declined: stored off, and shown off.
        dev.EnergySaveMode = 0;
        chbEnergySavingMode->setChecked(false);
    }
    storeSettings(settings);
}
