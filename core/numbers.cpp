#include "core/numbers.h"

#include <cmath>
#include <limits>

namespace Ombrel {

int boundInt(int value, int low, int high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

double roundTwoDecimals(double value)
{
    const double hundredfold = value * 100;
    // From 2^53 on every double is a whole number, so there is nothing left to round; NaN and the
    // infinities have no integer at all and stay as they are.
    constexpr double wholeNumbersOnly = 9007199254740992.0; // 2^53
    if (!std::isfinite(hundredfold) || std::fabs(hundredfold) >= wholeNumbersOnly)
        return value;
    return double(qRound64(hundredfold)) / 100;
}

Interval intersectIntervals(const Interval &first, const Interval &second)
{
    if (first.second >= second.first && second.second >= first.first)
        return { qMax(first.first, second.first), qMin(first.second, second.second) };
    constexpr qint64 none = std::numeric_limits<qint64>::min();
    return { none, none };
}

} // namespace Ombrel
