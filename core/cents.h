#pragma once
// Money counted in whole cents. Prices are decimal amounts, and binary floating point does not hold
// them exactly: 55.55 less 10 % computed as doubles is 49.99499…, which shows a cent low. Counted in
// whole cents, sums and products by counts are exact, and a percentage taken in integers gives the
// exact decimal result, rounded half up to the cent, so that what is shown is what is charged and
// sent. Cents are held in a double: whole numbers are exact in it up to 2^53 cents (90 thousand
// billion), and NaN or an infinity from a broken input passes through instead of turning into an
// arbitrary integer.

#include <QtGlobal>

namespace Ombrel {

namespace Cents {

// The whole number of cents nearest to an amount, halves up (0.125 gives 13, -0.125 gives -12).
double fromAmount(double amount);
// The amount of a number of cents.
double toAmount(double cents);
// `cents` taken `factor` times: the exact decimal result, rounded half up to the cent. The factor is
// read to six decimals (1.15 is exact), as a coefficient is typed.
double times(double cents, double factor);
// What is left of `cents` once `percent` % of it is taken off: the exact decimal result, rounded
// half up to the cent. The percentage is read to four decimals (12.5 and 33.3333 are exact); a
// percentage above 100 leaves a negative amount, as a discount may.
double lessPercent(double cents, double percent);

// `rate` (an amount) in cents for each of `count` beyond the first `included`; none when the count
// does not exceed them. Compared in 64 bits, so that no extreme count wraps into the other sign.
double perUnitBeyond(double rate, qint64 count, qint64 included);

// How a discount is given, as the unit columns key it (Unit::Type: AMOUNT 0, PERCENT 1).
enum DiscountUnit : int { AmountOff = 0, PercentOff = 1 };
// What is left of `cents` once a discount of `value` is taken off, as an amount or a percentage;
// a value not above 0, or any other unit, takes nothing off. No lower bound.
double lessDiscount(double cents, double value, int unit);

} // namespace Cents

} // namespace Ombrel
