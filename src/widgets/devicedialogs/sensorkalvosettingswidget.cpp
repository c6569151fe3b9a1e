/*
 * Translates between the mode stored for a detector and the entry picked in a combo box whose
 * length depends on the hardware version. With three entries index and mode are the same number,
 * with two they are not, so updateUI and saveSettings both ask threeModes before converting.
 * Saving changes a copy of the stored union and puts it back whole.
 */
#include "sensorkalvosettingswidget.h"

#include "sensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

SensorKalvoSettingsWidget::SensorKalvoSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorKalvoSettingsWidget"));
    cbSabotage = new QCheckBox(tr("Enable sabotage protection"), this);
    cbSabotage->setObjectName(QStringLiteral("cbSabotage"));
    cbKalvoMode = new QComboBox(this);
    cbKalvoMode->setObjectName(QStringLiteral("cbKalvoMode"));
    auto *form = new QFormLayout(this);
    form->addRow(cbSabotage);
    form->addRow(tr("Enable modules:"), cbKalvoMode);
}

bool SensorKalvoSettingsWidget::threeModes() const
{
    return m_sensor && m_sensor->hwVersion() >= QVersionNumber(2, 0);
}

void SensorKalvoSettingsWidget::updateUI()
{
    const s_Quella_Kalvo_Settings stored = storedSettings().KALVO;
    cbSabotage->setChecked(s_Quella_Kalvo_Settings::EnableSabotage::get(stored.flags) != 0);
    cbKalvoMode->clear();
    cbKalvoMode->addItem(tr("Dry reed switch"));
    if (threeModes())
        cbKalvoMode->addItem(tr("Loop"));
    cbKalvoMode->addItem(tr("Dry reed switch and loop"));
    if (threeModes())
        setIndex(cbKalvoMode, int(stored.Mode));
    else
        cbKalvoMode->setCurrentIndex(stored.Mode != 0 ? 1 : 0);
}

void SensorKalvoSettingsWidget::saveSettings()
{
    u_RFDevPrivateSettings settings = storedSettings();
    s_Quella_Kalvo_Settings &kalvo = settings.KALVO;
    kalvo.flags = s_Quella_Kalvo_Settings::EnableSabotage::set(kalvo.flags, cbSabotage->isChecked());
    const int index = cbKalvoMode->currentIndex();
    // A stored mode that matched no entry leaves the box blank, and the mode is then kept.
    if (index >= 0) {
        // With two entries the second one means mode 2, so index 1 is written as 2.
        const int mode = threeModes() ? index : (index != 0 ? 2 : 0);
        kalvo.Mode = static_cast<decltype(kalvo.Mode)>(mode);
    }
    storeSettings(settings);
}
