/*
 * Shows three pulse counts as readings and turns them back into counts. The constructor fills all
 * three boxes and then hides those the device type does not have. accept() reports all three
 * counters all the same: a hidden one cannot be edited, so it gives back its count, or 0 when its
 * factor is zero.
 */
#include "temvocountersvalues.h"
#include "ui_temvocountersvalues.h"

TemvoCountersValues::TemvoCountersValues(int temvoType, const s_SetTemvoCounterValue &values,
                                         uint32_t LToPulse1, uint32_t LToPulse2, uint32_t PulsesToKWh,
                                         e_TemvoSensConfig temvoConf, QWidget *parent)
    : QDialog(parent), ui(new Ui::TemvoCountersValues)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QDoubleSpinBox *const boxes[3] = {ui->sbValue1, ui->sbValue2, ui->sbValue3};
    const uint32_t counts[3] = {values.counter1Value, values.counter2Value, values.counter3Value};
    const uint32_t factors[3] = {LToPulse1, LToPulse2, PulsesToKWh};
    for (int i = 0; i < 3; ++i) {
        Counter &c = m_counters[i];
        c.count = counts[i];
        c.factor = factors[i];
        // Multiplied as doubles, because a product of two 32-bit values may not fit into 32 bits.
        // A count of 1234 at factor 10 shows 12.340.
        c.reading = CounterConversion::Reading(boxes[i], double(c.factor) * double(c.count) / 1000.0);
    }

    const bool allInputs = temvoType == threeInputType;
    // The configuration matters for type 13 only; for another type input 1 is shown whatever
    // temvoConf says.
    const bool electricity = allInputs && temvoConf == TemvoElectroCtr;
    const bool shown[3] = {!electricity, allInputs && !electricity, electricity};
    QWidget *const labels[3] = {ui->lblC1, ui->lblC2, ui->lblC3};
    for (int i = 0; i < 3; ++i) {
        labels[i]->setVisible(shown[i]);
        boxes[i]->setVisible(shown[i]);
    }
}

TemvoCountersValues::~TemvoCountersValues()
{
    delete ui;
}

uint32_t TemvoCountersValues::Counter::result() const
{
    // Tested before changed(): with a zero factor the result is 0 even if the user left the box
    // alone.
    if (factor == 0)
        return 0;
    if (!reading.changed())
        return count;
    // With factor 10, an entered 12.350 becomes 12350 thousandths and then 1235 pulses.
    return CounterConversion::pulses(CounterConversion::thousandths(reading.value()), factor);
}

void TemvoCountersValues::accept()
{
    emit updateValues(m_counters[0].result(), m_counters[1].result(), m_counters[2].result());
    QDialog::accept();
}
