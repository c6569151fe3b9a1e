#pragma once

#include "counterconversion.h"
#include "sensorprivaterecords.h"

#include <QDialog>
#include <QString>
#include <cstdint>

namespace Ui {
class BrovaCountersValues;
}

// The valve controller's two water meters: their readings, given in litres
// and shown in cubic metres (stepping by one pulse, impulsePrice litres), and
// their serial numbers (up to 13 digits).
//
// OK emits updateValues with the readings converted to pulses (the nearest
// whole pulse; a reading the user did not change is converted from the
// original litres exactly; a zero price gives 0) and the two serial texts as
// entered, then accepts. Cancel and the close button reject without
// updateValues. The dialog sends nothing; the coordinator runs it modally.
class BrovaCountersValues : public QDialog
{
    Q_OBJECT
public:
    BrovaCountersValues(const s_SetBrovaCounterValue &values, double impulsePrice, const QString &serial1,
                        const QString &serial2, QWidget *parent = nullptr);
    ~BrovaCountersValues() override;

    void accept() override;

signals:
    void updateValues(uint32_t val1, uint32_t val2, QString serial1, QString serial2);

private:
    struct Counter
    {
        CounterConversion::Reading reading;
        uint32_t litres = 0;
    };
    uint32_t pulses(const Counter &counter) const;

    Ui::BrovaCountersValues *ui;
    double m_impulsePrice;
    Counter m_counters[2];
};
