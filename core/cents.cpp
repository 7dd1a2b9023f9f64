#include "core/cents.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace Ombrel {

namespace Cents {

namespace {

// Every double from 2^53 on is a whole number, and every whole number below it is exact.
constexpr double exactWholeNumbers = 9007199254740992.0;
// Factors are read in millionths: a percentage in ten-thousandths of a percent gives the part kept
// in millionths of the amount.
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

// `cents` times a factor given in millionths, rounded half up to the cent: exact in 64-bit
// integers wherever the product fits in them.
double timesMillionths(double cents, double factor)
{
    if (std::fabs(cents) < exactWholeNumbers && std::fabs(factor) < exactWholeNumbers) {
        const qint64 whole = qint64(cents);
        const qint64 scaled = qint64(factor);
        // The product and the half added for rounding must stay inside 64 bits.
        constexpr qint64 room = std::numeric_limits<qint64>::max() - millionths;
        if (scaled == 0 || std::llabs(whole) <= room / std::llabs(scaled))
            return double(floorDivide(whole * scaled + millionths / 2, millionths));
    }
    // Amounts no basket reaches: the nearest double is as good as anything.
    return roundHalfUp(cents * factor / double(millionths));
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
    if (!std::isfinite(cents) || !std::isfinite(factor))
        return cents * factor;
    return timesMillionths(cents, roundHalfUp(factor * double(millionths)));
}

double lessPercent(double cents, double percent)
{
    if (!std::isfinite(cents) || !std::isfinite(percent))
        return cents * (100 - percent) / 100;
    return timesMillionths(cents, double(millionths) - roundHalfUp(percent * 10000));
}

double perUnitBeyond(double rate, qint64 count, qint64 included)
{
    return count > included ? double(count - included) * fromAmount(rate) : 0.0;
}

double lessDiscount(double cents, double value, int unit)
{
    if (!(value > 0))
        return cents;
    if (unit == AmountOff)
        return cents - fromAmount(value);
    if (unit == PercentOff)
        return lessPercent(cents, value);
    return cents;
}

} // namespace Cents

} // namespace Ombrel
