#include "counterconversion.h"

#include <QDoubleSpinBox>

#include <algorithm>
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
    // Whole pulses only: a part of a pulse is not counted. A quotient that is
    // a whole number but for the binary error of the division (1234 / 0.1)
    // is taken as that number.
    const double quotient = double(thousandths) / perPulse;
    const double nearest = std::nearbyint(quotient);
    const double count =
        std::fabs(quotient - nearest) <= 1e-9 * std::max(1.0, nearest) ? nearest : std::floor(quotient);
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
