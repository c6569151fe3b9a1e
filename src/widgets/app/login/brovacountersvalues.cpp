/*
 * Turns two meter readings and two serial numbers into edit fields and back again. The constructor
 * keeps each original litre count beside the value its box shows. accept() lets pulses() choose
 * between the two for each meter and emits the result before the dialog closes.
 */
#include "brovacountersvalues.h"
#include "ui_brovacountersvalues.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>

BrovaCountersValues::BrovaCountersValues(const s_SetBrovaCounterValue &values, double impulsePrice,
                                         const QString &serial1, const QString &serial2, QWidget *parent)
    : QDialog(parent), ui(new Ui::BrovaCountersValues), m_impulsePrice(impulsePrice)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    QDoubleSpinBox *const boxes[2] = {ui->sbValue1, ui->sbValue2};
    const uint32_t litres[2] = {values.counter1Value, values.counter2Value};
    for (int i = 0; i < 2; ++i) {
        // One arrow step is one pulse: at 10 litres per pulse the box moves by 0.010.
        boxes[i]->setSingleStep(impulsePrice * 0.001);
        m_counters[i].litres = litres[i];
        m_counters[i].reading = CounterConversion::Reading(boxes[i], litres[i] / 1000.0);
    }

    static const QRegularExpression serialPattern(QStringLiteral("[0-9]{0,13}"));
    for (QLineEdit *edit : {ui->leSerial1, ui->leSerial2}) {
        edit->setMaxLength(13);
        edit->setValidator(new QRegularExpressionValidator(serialPattern, edit));
    }
    ui->leSerial1->setText(serial1);
    ui->leSerial2->setText(serial2);
}

BrovaCountersValues::~BrovaCountersValues()
{
    delete ui;
}

uint32_t BrovaCountersValues::pulses(const Counter &counter) const
{
    // An untouched meter is converted from its stored litres, since the box may have rounded or
    // limited them. An edited 1.230 becomes 1230 litres and, at 10 litres per pulse, 123 pulses.
    const qint64 litres = counter.reading.changed() ? CounterConversion::thousandths(counter.reading.value())
                                                    : qint64(counter.litres);
    return CounterConversion::pulses(litres, m_impulsePrice);
}

void BrovaCountersValues::accept()
{
    emit updateValues(pulses(m_counters[0]), pulses(m_counters[1]), ui->leSerial1->text(),
                      ui->leSerial2->text());
    QDialog::accept();
}
