/*
 * Maps two combo boxes to single bits of the detector's flags byte. updateUI reads the stored
 * flags into the boxes, and saveSettings builds the byte anew and stores it. The order of the
 * entries is the bit value, so it must not change.
 */
#include "sensorflarexsettingswidget.h"

#include <QComboBox>
#include <QFormLayout>

SensorFlarexSettingsWidget::SensorFlarexSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorFlarexSettingsWidget"));
    cbRange = new QComboBox(this);
    cbRange->setObjectName(QStringLiteral("cbRange"));
    cbRange->addItems({tr("Long (< 25m)"), tr("Short (< 12m)")});
    cbSpeed = new QComboBox(this);
    cbSpeed->setObjectName(QStringLiteral("cbSpeed"));
    cbSpeed->addItems({tr("Slow (> 10 s)"), tr("Fast (> 5 s)")});
    auto *form = new QFormLayout(this);
    form->addRow(tr("Range"), cbRange);
    form->addRow(tr("Speed"), cbSpeed);
}

void SensorFlarexSettingsWidget::updateUI()
{
    using F = s_Quella_Flarex_Settings;
    const uint8_t flags = storedSettings().Flarex.flags;
    cbRange->setCurrentIndex(int(F::DetectionRange::get(flags)));
    cbSpeed->setCurrentIndex(int(F::DetectionTime::get(flags)));
}

void SensorFlarexSettingsWidget::saveSettings()
{
    using F = s_Quella_Flarex_Settings;
    u_RFDevPrivateSettings settings = storedSettings();
    // The filter, active mode and both pre-alarm bits are always on.
    constexpr uint8_t alwaysOn = 0x3C;
    // The bit already stored is handed over as the fallback index, and the mask keeps the result
    // to one bit so that it cannot spill into its neighbours.
    const unsigned range = unsigned(indexOr(cbRange, int(F::DetectionRange::get(settings.Flarex.flags)))) & 1u;
    const unsigned time = unsigned(indexOr(cbSpeed, int(F::DetectionTime::get(settings.Flarex.flags)))) & 1u;
    // Range is bit 0 and speed is bit 1. Short and fast give 1 + 2 + 0x3C = 0x3F, long and slow
    // give 0x3C; bits 6 and 7 become zero.
    settings.Flarex.flags = uint8_t(range + 2 * time + alwaysOn);
    storeSettings(settings);
}
