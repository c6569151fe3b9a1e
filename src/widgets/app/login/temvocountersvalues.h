#pragma once

#include "counterconversion.h"
#include "sensorprivaterecords.h"

#include <QDialog>
#include <cstdint>

namespace Ui {
class TemvoCountersValues;
}

// The meter adapter's counters (device type 13: two water inputs and an
// electricity input; type 56: one input) as readings: input i shows
// factor_i · count_i / 1000, with LToPulse1 and LToPulse2 litres per pulse for
// the water inputs (cubic metres shown) and PulsesToKWh for the electricity
// input. Type 13 shows inputs 1 and 2, or only input 3 in the electricity
// configuration; other types show input 1 only.
//
// OK emits updateValues with the three counts and accepts: a reading the
// user did not change gives its count back exactly, an entered one the
// nearest whole pulse, and a zero factor 0. Cancel and the close button
// reject without updateValues. The dialog sends nothing; the coordinator
// runs it modally and sends the counts.
class TemvoCountersValues : public QDialog
{
    Q_OBJECT
public:
    TemvoCountersValues(int temvoType, const s_SetTemvoCounterValue &values, uint32_t LToPulse1,
                        uint32_t LToPulse2, uint32_t PulsesToKWh, e_TemvoSensConfig temvoConf,
                        QWidget *parent = nullptr);
    ~TemvoCountersValues() override;

    // The device type with all three inputs.
    static constexpr int threeInputType = 13;

    void accept() override;

signals:
    void updateValues(uint32_t val1, uint32_t val2, uint32_t val3);

private:
    struct Counter
    {
        CounterConversion::Reading reading;
        uint32_t count = 0;
        uint32_t factor = 0;

        uint32_t result() const;
    };

    Ui::TemvoCountersValues *ui;
    Counter m_counters[3];
};
