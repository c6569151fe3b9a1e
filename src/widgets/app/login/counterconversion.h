#pragma once

#include <QtGlobal>

class QDoubleSpinBox;

// Conversions of the counter value dialogs between pulse counts and the
// readings the user sees. A reading is shown with three decimals, so it is a
// whole number of thousandths (litres for a reading in cubic metres).
namespace CounterConversion {

// The reading in thousandths of its unit: value · 1000, rounded to the
// nearest whole number (the value has three decimals; rounding removes the
// binary fraction error that truncation would turn into a lost unit).
qint64 thousandths(double value);

// The whole pulses in a reading of `thousandths`, at `perPulse` thousandths
// per pulse: thousandths / perPulse truncated toward zero, limited to
// 0 .. 2^32 − 1. A factor of zero, a negative one or one that is not a
// number gives 0.
quint32 pulses(qint64 thousandths, double perPulse);

// Remembers the value a spin box was given and tells whether the user has
// changed it since, so that an unchanged reading hands back its original
// count exactly (even where the box had to clamp or round what it shows).
class Reading
{
public:
    Reading() = default;
    Reading(QDoubleSpinBox *box, double value);

    bool changed() const;
    double value() const;

private:
    QDoubleSpinBox *m_box = nullptr;
    double m_shown = 0;
};

} // namespace CounterConversion
