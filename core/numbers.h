#pragma once
// Numeric rounding and bounding, and the intersection of two time intervals.

#include <QPair>
#include <QtGlobal>

namespace Ombrel {

using Interval = QPair<qint64, qint64>; // (start, end)

int boundInt(int value, int low, int high);

// Rounded to two decimals, halves going up (0.125 gives 0.13, -0.125 gives -0.12).
double roundTwoDecimals(double value);

// (the later start, the earlier end) when the intervals overlap or touch; else the pair of the
// smallest 64-bit values, which no real interval uses.
Interval intersectIntervals(const Interval &first, const Interval &second);

} // namespace Ombrel
