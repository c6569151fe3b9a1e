/*
 * Translates between the expander's stored numbers and a column of combo boxes. updateUI() reads
 * the stored union into the boxes and ends in onModeChanged(), which enables the boxes that apply
 * to the chosen mode. saveSettings() starts from the stored union again and overwrites the fields
 * the boxes stand for. Stored values outside the offered lists are shown as extra items or as edit
 * text. For input types and sampling rate the box index is itself the stored number, so the order
 * of those items must not change.
 */
#include "sensortemvosettingswidget.h"

#include "sensor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include <cmath>

namespace {

// Position of the high frequency entry in cbMode; it must follow the order in which the
// constructor lists the modes.
constexpr int highFrequencyIndex = 2;
// Items of the sampling rate box: 300 and 500 pulses per hour.
constexpr int listedPollPeriods = 2;

} // namespace

SensorTemvoSettingsWidget::SensorTemvoSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("SensorTemvoSettingsWidget"));
    auto box = [this](const char *name, const QStringList &items) {
        auto *b = new QComboBox(this);
        b->setObjectName(QLatin1String(name));
        b->addItems(items);
        // Texts put into an editable box are shown, never added as items.
        b->setInsertPolicy(QComboBox::NoInsert);
        return b;
    };
    cbMode = box("cbMode", {tr("Low frequency (water meters)"), tr("Low frequency meter and leak detector"),
                            tr("High frequency")});
    cbFreq = box("cbFreq", {tr("300 pph"), tr("500 pph")});
    const QStringList types = {tr("Relay"), tr("NAMUR")};
    cbType1 = box("cbType1", types);
    cbType2 = box("cbType2", types);
    const QStringList litres = {tr("1 l/pulse"), tr("10 l/pulse"), tr("100 l/pulse"), tr("1000 l/pulse")};
    cbScaleFactor1 = box("cbScaleFactor1", litres);
    cbScaleFactor2 = box("cbScaleFactor2", litres);
    cbScaleFactor3 = box("cbScaleFactor3", {QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.01"),
                                            QStringLiteral("0.001")});
    auto *grid = new QGridLayout(this);
    const QList<QPair<QString, QComboBox *>> rows = {
        {tr("Mode:"), cbMode},
        {tr("Measure frequency:"), cbFreq},
        {tr("Water sensor 1 type:"), cbType1},
        {tr("Water sensor 2 type:"), cbType2},
        {tr("Water sensor 1 liter per impulse:"), cbScaleFactor1},
        {tr("Water sensor 2 liter per impulse:"), cbScaleFactor2},
        {tr("High frequency pulse price"), cbScaleFactor3},
    };
    for (int row = 0; row < rows.size(); ++row) {
        grid->addWidget(new QLabel(rows.at(row).first, this), row, 0);
        grid->addWidget(rows.at(row).second, row, 1);
        if (row > 0)
            setTabOrder(rows.at(row - 1).second, rows.at(row).second);
    }
    connect(cbMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &SensorTemvoSettingsWidget::onModeChanged);
}

// Finds the item by its full text, so the constructor's litre items must read exactly as built
// here, in translation too: 10 gives "10 l/pulse" at index 1, while 25 matches nothing and is
// appended.
void SensorTemvoSettingsWidget::showLitres(QComboBox *box, uint32_t litres)
{
    const QString text = QString::number(litres) + tr(" l/pulse");
    int index = box->findText(text);
    if (index < 0) {
        // A value the list does not offer is shown as it is and kept.
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

uint32_t SensorTemvoSettingsWidget::litresOf(const QComboBox *box, uint32_t stored)
{
    if (box->currentIndex() < 0)
        return stored;
    bool ok = false;
    // The number is what precedes the first space: "100 l/pulse" gives 100. Text that does not
    // parse leaves the stored value in place.
    const uint32_t litres = box->currentText().split(QLatin1Char(' ')).value(0).toUInt(&ok);
    return ok ? litres : stored;
}

void SensorTemvoSettingsWidget::updateUI()
{
    const s_Quella_Temvo_Settings stored = storedSettings().TEMVO;
    // The stored mode counts from 1 and the box from 0, so a stored 3 selects index 2, high
    // frequency; saveSettings() adds the 1 back.
    setIndex(cbMode, int(stored.TemvoSensorsConfig) - 1);
    setIndex(cbType1, int(stored.WaterSensor1Type));
    setIndex(cbType2, int(stored.WaterSensor2Type));
    const int poll = int(stored.WaterSensorPollPeriod);
    if (poll < listedPollPeriods) {
        cbFreq->setEditable(false);
        cbFreq->setCurrentIndex(poll);
    } else if (poll < listedPollPeriods + 2) {
        // Rates 2 and 3 have no item, so the index is -1 and the rate appears as edit text. The
        // text is set last because changing the index of an editable box rewrites it.
        cbFreq->setCurrentIndex(-1);
        cbFreq->setEditable(true);
        cbFreq->setEditText(poll == listedPollPeriods ? tr("3000 pph") : tr("5000 pph"));
    }
    showLitres(cbScaleFactor1, stored.waterIn1VolumeLToPulse);
    showLitres(cbScaleFactor2, stored.waterIn2VolumeLToPulse);
    // The price is stored in thousandths: 10 is shown as 0.01, and saveSettings() turns 0.01 back
    // into 10 by multiplying and rounding.
    const QString priceText = QString::number(stored.electroPulsesToKWh / 1000.0, 'g', 6);
    if (cbScaleFactor3->findText(priceText) < 0)
        cbScaleFactor3->addItem(priceText); // shown as it is and kept
    cbScaleFactor3->setCurrentIndex(cbScaleFactor3->findText(priceText));
    // Called directly because the box emits no signal when its index stays the same, and the steps
    // above may have changed the other boxes.
    onModeChanged(cbMode->currentIndex());
}

void SensorTemvoSettingsWidget::onModeChanged(int index)
{
    const bool high = index == highFrequencyIndex;
    if (high) {
        // The edit text covers the type without changing the current index, so the choice survives
        // and reappears once the box is no longer editable.
        for (QComboBox *box : {cbType1, cbType2}) {
            box->setEditable(true);
            box->setEditText(tr("Not available"));
        }
        if (cbFreq->isEditable())
            cbFreq->setEditText(tr("Not available"));
    } else {
        for (QComboBox *box : {cbType1, cbType2})
            box->setEditable(false);
    }
    for (QComboBox *box : {cbFreq, cbType1, cbType2})
        box->setEnabled(!high);
    cbScaleFactor1->setEnabled(!high);
    cbScaleFactor2->setEnabled(!high);
    cbScaleFactor3->setEnabled(high);
}

void SensorTemvoSettingsWidget::saveSettings()
{
    u_RFDevPrivateSettings settings = storedSettings();
    s_Quella_Temvo_Settings &t = settings.TEMVO;
    if (cbMode->currentIndex() >= 0)
        t.TemvoSensorsConfig = static_cast<decltype(t.TemvoSensorsConfig)>(cbMode->currentIndex() + 1);
    t.WaterSensor1Type = static_cast<decltype(t.WaterSensor1Type)>(indexOr(cbType1, int(t.WaterSensor1Type)));
    t.WaterSensor2Type = static_cast<decltype(t.WaterSensor2Type)>(indexOr(cbType2, int(t.WaterSensor2Type)));
    t.WaterSensorPollPeriod =
        static_cast<decltype(t.WaterSensorPollPeriod)>(indexOr(cbFreq, int(t.WaterSensorPollPeriod)));
    t.waterIn1VolumeLToPulse = litresOf(cbScaleFactor1, t.waterIn1VolumeLToPulse);
    t.waterIn2VolumeLToPulse = litresOf(cbScaleFactor2, t.waterIn2VolumeLToPulse);
    bool ok = false;
    const double price = cbScaleFactor3->currentText().toDouble(&ok);
    if (ok && cbScaleFactor3->currentIndex() >= 0)
        t.electroPulsesToKWh = uint32_t(std::lround(price * 1000.0));
    storeSettings(settings);
    // The expander's inputs are no zone of its partition.
    if (m_sensor)
        m_sensor->setZoneType(NoSensorZoneType);
}
