/*
 * Shows a sensor's live temperature and edits its temperature event settings. Temperatures are
 * held as whole hundredths of a degree and shown in degrees, so updateUI and updateRealtime divide
 * by 100 and saveSettings converts back. The event mode decides which threshold fields can be
 * edited.
 */
#include "sensorhektosettingswidget.h"

#include "sensor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QDoubleSpinBox *temperatureBox(QWidget *parent, const char *name, double from, double to)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    // Values outside the range are clamped by the spin box, so a stored threshold of 6000, or 60
    // degrees, shows as 55 in a box that ends there.
    box->setRange(from, to);
    return box;
}

} // namespace

SensorHektoSettingsWidget::SensorHektoSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorHektoSettingsWidget"));
    leTemp = new QLineEdit(this);
    leTemp->setObjectName(QStringLiteral("leTemp"));
    leTemp->setReadOnly(true);
    cbEvtMode = new QComboBox(this);
    cbEvtMode->setObjectName(QStringLiteral("cbEvtMode"));
    cbEvtMode->addItems({tr("no temp events"), tr("high level"), tr("low level"), tr("high & low level")});
    dsbMaxTempTh = temperatureBox(this, "dsbMaxTempTh", -30, 55);
    dsbMinTempTh = temperatureBox(this, "dsbMinTempTh", -30, 55);
    dsbTempHyst = temperatureBox(this, "dsbTempHyst", 1, 20);
    cbCaseOpenCheck = new QCheckBox(tr("Case open check"), this);
    cbCaseOpenCheck->setObjectName(QStringLiteral("cbCaseOpenCheck"));
    auto *form = new QFormLayout(this);
    form->addRow(tr("Temperature:"), leTemp);
    form->addRow(tr("Events mode:"), cbEvtMode);
    form->addRow(tr("Max evt threshold:"), dsbMaxTempTh);
    form->addRow(tr("Min evt threshold:"), dsbMinTempTh);
    form->addRow(tr("Temp hysteresis:"), dsbTempHyst);
    form->addRow(cbCaseOpenCheck);
    setTabOrder(leTemp, cbEvtMode);
    setTabOrder(cbEvtMode, dsbMaxTempTh);
    setTabOrder(dsbMaxTempTh, dsbMinTempTh);
    setTabOrder(dsbMinTempTh, dsbTempHyst);

    connect(cbEvtMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorHektoSettingsWidget::onEvtModeChanged);
    // Entry 0 became current when the items were added, before the signal was connected, so the
    // matching field states are set by hand.
    onEvtModeChanged(0);
}

// Mode 3 combines modes 1 and 2, so it enables both thresholds. The hysteresis applies to either
// one and is locked only in mode 0. An index of -1, meaning no selection, leaves the fields as
// they are.
void SensorHektoSettingsWidget::onEvtModeChanged(int index)
{
    if (index < 0 || index > 3)
        return;
    const bool high = index == 1 || index == 3;
    const bool low = index == 2 || index == 3;
    dsbMaxTempTh->setEnabled(high);
    dsbMinTempTh->setEnabled(low);
    dsbTempHyst->setEnabled(high || low);
}

void SensorHektoSettingsWidget::updateRealtime()
{
    const int16_t live = m_sensor ? m_sensor->status().DevPrivateData.HEKTO.OutData.Temperature : 0;
    // A reading of 2350 shows as "23.5", as this format drops trailing zeros. Without a sensor the
    // field shows 0.
    leTemp->setText(QString::number(live / 100.0, 'g', 6));
}

void SensorHektoSettingsWidget::updateUI()
{
    const s_Quella_Hekto_Settings stored = storedSettings().HEKTO;
    updateRealtime();
    setIndex(cbEvtMode, int(stored.tempEvtMode));
    dsbMaxTempTh->setValue(stored.maxTempThreshold / 100.0);
    dsbMinTempTh->setValue(stored.minTempThreshold / 100.0);
    dsbTempHyst->setValue(stored.tempHysteresis / 100.0);
    // Version parts compare as numbers, so 1.3 is older than 1.29. On older firmware, or without a
    // sensor, the box is hidden and unchecked.
    const bool supported = m_sensor && m_sensor->fwVersion() >= QVersionNumber(1, 29);
    cbCaseOpenCheck->setVisible(supported);
    cbCaseOpenCheck->setChecked(supported && s_Quella_Hekto_Settings::caseOpenCheck::get(stored.flags) != 0);
}

void SensorHektoSettingsWidget::saveSettings()
{
    // Starts from the stored settings, so whatever this page does not edit is carried over.
    u_RFDevPrivateSettings settings = storedSettings();
    s_Quella_Hekto_Settings &hekto = settings.HEKTO;
    // Disabled fields are saved too, so a threshold keeps its value while the event mode does not
    // use it.
    hekto.tempHysteresis = hundredths(dsbTempHyst->value());
    hekto.minTempThreshold = hundredths(dsbMinTempTh->value());
    hekto.maxTempThreshold = hundredths(dsbMaxTempTh->value());
    // The stored mode is passed as the fallback index, in the same numbering as the list entries.
    hekto.tempEvtMode = static_cast<decltype(hekto.tempEvtMode)>(indexOr(cbEvtMode, int(hekto.tempEvtMode)));
    hekto.flags = s_Quella_Hekto_Settings::caseOpenCheck::set(hekto.flags, cbCaseOpenCheck->isChecked());
    storeSettings(settings);
}
