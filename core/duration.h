#pragma once
// A length of time as it crosses JSON and user-editable text ("3 D", "12 h", "disabled",
// "default"), shown to QML as a two-property gadget, and added to date-times with calendar
// arithmetic.

#include "core/enums.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

namespace Ombrel {

class Duration
{
    Q_GADGET
    Q_PROPERTY(int amount READ amount WRITE setAmount)
    Q_PROPERTY(DurationUnit::Type type READ type WRITE setType)

public:
    constexpr Duration() = default;
    constexpr Duration(DurationUnit::Type type, int amount) : m_type(type), m_amount(amount) {}

    constexpr DurationUnit::Type type() const { return m_type; }
    constexpr int amount() const { return m_amount; }
    void setType(DurationUnit::Type type) { if (m_type != type) m_type = type; }
    void setAmount(int amount) { if (m_amount != amount) m_amount = amount; }

    constexpr bool isValid() const { return m_type != DurationUnit::UNDEFINED && m_amount >= 0; }

    static Duration fromString(const QString &text);
    QString toString() const;

    // Calendar arithmetic: seconds to hours move the instant, days and weeks the calendar day,
    // months and years the calendar month. A count that cannot be represented gives the invalid
    // date-time rather than a wrapped-around one.
    static QDateTime addTo(const QDateTime &base, DurationUnit::Type unit, qint64 n);
    QDateTime after(const QDateTime &base) const;
    QDateTime before(const QDateTime &base) const;
    // The invalid date-time when the duration carries no count of units (disabled or default).
    QDateTime afterOrNull(const QDateTime &base) const;
    QDateTime beforeOrNull(const QDateTime &base) const;

    friend constexpr bool operator==(const Duration &a, const Duration &b)
    {
        return a.m_type == b.m_type && a.m_amount == b.m_amount;
    }
    friend constexpr bool operator!=(const Duration &a, const Duration &b) { return !(a == b); }

private:
    DurationUnit::Type m_type = DurationUnit::UNDEFINED;
    int m_amount = -1;
};

// The notification preference: a duration whose "nothing chosen" state means "use the default".
class NotificationPref : public Duration
{
    Q_GADGET

public:
    constexpr NotificationPref() : Duration(DurationUnit::DEFAULT, -1) {}
    constexpr NotificationPref(const Duration &other) : Duration(other) {} // NOLINT: a preference is a duration
};

} // namespace Ombrel

Q_DECLARE_METATYPE(Ombrel::Duration)
Q_DECLARE_METATYPE(Ombrel::NotificationPref)
