#pragma once
// Money counted in whole cents. Prices are decimal amounts, and binary floating point does not hold
// them exactly: 55.55 less 10 % computed as doubles is 49.99499…, which shows a cent low. Counted in
// whole cents, sums and products by counts are exact, and a percentage taken in integers gives the
// exact decimal result, rounded half up to the cent, so that what is shown is what is charged and
// sent. Cents are held in a double: whole numbers are exact in it up to 2^53 cents (90 thousand
// billion), and NaN or an infinity from a broken input passes through instead of turning into an
// arbitrary integer.

namespace Ombrel {

namespace Cents {

// The whole number of cents nearest to an amount, halves up (0.125 gives 13, -0.125 gives -12).
double fromAmount(double amount);
// The amount of a number of cents.
double toAmount(double cents);
// `cents` taken `factor` times, rounded half up to the cent (exact for a whole factor).
double times(double cents, double factor);
// What is left of `cents` once `percent` % of it is taken off: the exact decimal result, rounded
// half up to the cent. The percentage is read to four decimals (12.5 and 33.3333 are exact); a
// percentage above 100 leaves a negative amount, as a discount may.
double lessPercent(double cents, double percent);

} // namespace Cents

} // namespace Ombrel
