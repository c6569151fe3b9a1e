#include "jsonread.h"

#include <cmath>
#include <limits>

namespace jsonRead {

int integer(const QJsonValue &value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (!std::isfinite(d) || std::trunc(d) != d)
        return 0;
    if (d < double(std::numeric_limits<int32_t>::min()) || d > double(std::numeric_limits<int32_t>::max()))
        return 0;
    return int(d);
}

uint32_t low32(double value)
{
    const double t = std::trunc(value);
    // The range of a signed 64-bit integer; beyond it (and NaN) nothing fits.
    if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0))
        return 0;
    return uint32_t(uint64_t(int64_t(t)));
}

} // namespace jsonRead
