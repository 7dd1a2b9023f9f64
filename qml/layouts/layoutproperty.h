#pragma once
// Property declarations shared by the layout classes, and the rounding every layout pass uses.

#include <QtGlobal>

#include <cmath>
#include <limits>

// A read-write value property: getter, `set_NAME` slot and `NAMEChanged(value)` signal. The slot
// returns false and stays silent when the value is unchanged, so a QML write of an equal value
// never schedules a layout pass.
#define OMBREL_LAYOUT_RW_PROPERTY(TYPE, NAME, INITIAL)                                            \
    Q_PROPERTY(TYPE NAME READ NAME WRITE set_##NAME NOTIFY NAME##Changed)                         \
public:                                                                                           \
    TYPE NAME() const { return m_##NAME; }                                                        \
    Q_SLOT bool set_##NAME(TYPE value)                                                            \
    {                                                                                             \
        if (m_##NAME == value)                                                                    \
            return false;                                                                         \
        m_##NAME = value;                                                                         \
        emit NAME##Changed(m_##NAME);                                                             \
        return true;                                                                              \
    }                                                                                             \
    Q_SIGNAL void NAME##Changed(TYPE NAME);                                                       \
                                                                                                  \
private:                                                                                          \
    TYPE m_##NAME = INITIAL;

// A value that only the owning layout writes: QML reads and binds to it. `store_NAME` follows the
// same equal-value rule as the slots above.
#define OMBREL_LAYOUT_RO_PROPERTY(TYPE, NAME, INITIAL)                                            \
    Q_PROPERTY(TYPE NAME READ NAME NOTIFY NAME##Changed)                                          \
public:                                                                                           \
    TYPE NAME() const { return m_##NAME; }                                                        \
    Q_SIGNAL void NAME##Changed(TYPE NAME);                                                       \
    bool store_##NAME(TYPE value)                                                                 \
    {                                                                                             \
        if (m_##NAME == value)                                                                    \
            return false;                                                                         \
        m_##NAME = value;                                                                         \
        emit NAME##Changed(m_##NAME);                                                             \
        return true;                                                                              \
    }                                                                                             \
                                                                                                  \
private:                                                                                          \
    TYPE m_##NAME = INITIAL;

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
