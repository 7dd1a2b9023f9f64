#pragma once
// Property declarations of the layout classes (the presentation items' families), and the rounding
// every layout pass uses.

#include "qml/qmlpropertymacros.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace Ombrel {
namespace LayoutMath {

// Item sizes are reals that QML may set to anything; a layout pass works in whole units and must
// never turn a NaN or an infinity into an int.
inline int toWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(value);
}

inline int ceilToInt(double value) { return toWhole(std::ceil(value)); }
inline int floorToInt(double value) { return toWhole(std::floor(value)); }

} // namespace LayoutMath
} // namespace Ombrel
