#include "counterconversion.h"

#include <QDoubleSpinBox>

#include <cmath>
#include <limits>

namespace CounterConversion {

qint64 thousandths(double value)
{
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return std::llround(value * 1000.0);
}

quint32 pulses(qint64 thousandths, double perPulse)
{
    if (!std::isfinite(perPulse) || perPulse <= 0 || thousandths <= 0)
        return 0;
    const double count = std::floor(double(thousandths) / perPulse + 0.5);
    constexpr double kMax = std::numeric_limits<quint32>::max();
    return count >= kMax ? std::numeric_limits<quint32>::max() : quint32(count);
}

Reading::Reading(QDoubleSpinBox *box, double value) : m_box(box)
{
    box->setValue(value);
    m_shown = box->value(); // as rounded and limited by the box
}

bool Reading::changed() const
{
    return m_box && m_box->value() != m_shown;
}

double Reading::value() const
{
    return m_box ? m_box->value() : 0.0;
}

} // namespace CounterConversion
