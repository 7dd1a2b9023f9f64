#include "core/cents.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace Ombrel {

namespace Cents {

namespace {

// Every double from 2^53 on is a whole number, and every whole number below it is exact.
constexpr double exactWholeNumbers = 9007199254740992.0;
// A percentage in ten-thousandths of a percent, so the part kept in millionths of the amount.
constexpr qint64 millionths = 1000000;

double roundHalfUp(double value)
{
    return std::floor(value + 0.5);
}

// The quotient rounded towards minus infinity, for a positive divisor.
qint64 floorDivide(qint64 numerator, qint64 divisor)
{
    const qint64 quotient = numerator / divisor;
    return (numerator % divisor != 0 && numerator < 0) ? quotient - 1 : quotient;
}

} // namespace

double fromAmount(double amount)
{
    return roundHalfUp(amount * 100);
}

double toAmount(double cents)
{
    return cents / 100;
}

double times(double cents, double factor)
{
    return roundHalfUp(cents * factor);
}

double lessPercent(double cents, double percent)
{
    if (!std::isfinite(cents) || !std::isfinite(percent))
        return cents * (100 - percent) / 100;
    const double kept = double(millionths) - roundHalfUp(percent * 10000);
    if (std::fabs(cents) < exactWholeNumbers && std::fabs(kept) < exactWholeNumbers) {
        const qint64 whole = qint64(cents);
        const qint64 factor = qint64(kept);
        // The product and the half added for rounding must stay inside 64 bits.
        constexpr qint64 room = std::numeric_limits<qint64>::max() - millionths;
        if (factor == 0 || std::llabs(whole) <= room / std::llabs(factor))
            return double(floorDivide(whole * factor + millionths / 2, millionths));
    }
    // Amounts no basket reaches: the nearest double is as good as anything.
    return roundHalfUp(cents * kept / double(millionths));
}

} // namespace Cents

} // namespace Ombrel
