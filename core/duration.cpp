/*
 * Reads and writes a Duration as an amount, one blank and one unit letter, and moves a date-time
 * by it. One letter table serves both directions of the conversion. Every date shift goes through
 * addTo, which refuses counts that would overflow.
 */
#include "core/duration.h"

#include "core/formats.h"

#include <limits>

namespace Ombrel {
namespace {

struct DurationUnitText
{
    DurationUnit::Type unit;
    char letter;
};

// Upper- and lower-case "m" are different units (months and minutes).
constexpr DurationUnitText kDurationUnitLetters[] = {
    { DurationUnit::SECONDS, 's' }, { DurationUnit::MINUTES, 'm' }, { DurationUnit::HOURS, 'h' },
    { DurationUnit::DAYS, 'D' },    { DurationUnit::WEEKS, 'W' },   { DurationUnit::MONTHS, 'M' },
    { DurationUnit::YEARS, 'Y' },
};

// The match is case-sensitive, so 'M' gives months and 'm' minutes. On no match `*unit` is left as
// the caller set it.
bool durationUnitOfLetter(QChar letter, DurationUnit::Type *unit)
{
    for (const DurationUnitText &entry : kDurationUnitLetters) {
        if (letter == QLatin1Char(entry.letter)) {
            *unit = entry.unit;
            return true;
        }
    }
    return false;
}

// DEFAULT and UNDEFINED have no letter and give 0. DISABLED shares UNDEFINED's value.
char durationLetterOfUnit(DurationUnit::Type unit)
{
    for (const DurationUnitText &entry : kDurationUnitLetters) {
        if (entry.unit == unit)
            return entry.letter;
    }
    return 0;
}

bool fitsInt(qint64 value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Negation as a 32-bit integer: the most negative amount stays itself instead of overflowing.
int negatedAmount(int amount)
{
    return static_cast<int>(0u - static_cast<unsigned int>(amount));
}

} // namespace

Duration Duration::fromString(const QString &text)
{
    if (text.isEmpty() || text == durationDisabledText)
        return Duration();
    if (text == durationDefaultText)
        return Duration(DurationUnit::DEFAULT, -1);

    const int blank = text.indexOf(QLatin1Char(' '));
    // A result of -1 means there is no blank, and 0 means the text starts with one. Both give the
    // invalid duration.
    if (blank <= 0)
        return Duration();
    bool ok = false;
    // A sign is accepted, so "-2 h" parses with amount -2, which isValid then rejects.
    const int amount = text.leftRef(blank).toInt(&ok, 10);
    if (!ok)
        return Duration();
    // Exactly one unit letter must follow the blank: nothing, or more than one character, is no
    // duration.
    if (text.size() - blank - 1 != 1)
        return Duration();
    DurationUnit::Type unit = DurationUnit::UNDEFINED;
    if (!durationUnitOfLetter(text.at(blank + 1), &unit))
        return Duration();
    return Duration(unit, amount);
}

QString Duration::toString() const
{
    if (m_type == DurationUnit::DEFAULT)
        return durationDefaultText;
    const char letter = durationLetterOfUnit(m_type);
    // UNDEFINED, and any value outside the table, is written as the disabled text.
    if (!letter)
        return durationDisabledText;
    QString text = QString::number(m_amount);
    text += QLatin1Char(' ');
    text += QLatin1Char(letter);
    return text;
}

QDateTime Duration::addTo(const QDateTime &base, DurationUnit::Type unit, qint64 n)
{
    qint64 factor = 0;
    switch (unit) {
    case DurationUnit::SECONDS: factor = 1; break;
    case DurationUnit::MINUTES: factor = 60; break;
    case DurationUnit::HOURS: factor = 3600; break;
    // The factor counts calendar days for addDays, not seconds, so a week is 7 days.
    case DurationUnit::DAYS: factor = 1; break;
    case DurationUnit::WEEKS: factor = 7; break;
    case DurationUnit::MONTHS:
        // addMonths and addYears take an int. A larger count gives the invalid date-time.
        return fitsInt(n) ? base.addMonths(static_cast<int>(n)) : QDateTime();
    case DurationUnit::YEARS:
        return fitsInt(n) ? base.addYears(static_cast<int>(n)) : QDateTime();
    default:
        // DEFAULT and UNDEFINED leave the base unchanged.
        return base;
    }
    // The bounds are checked before multiplying, so the product cannot overflow. For example,
    // hours fail once n exceeds INT64_MAX / 3600.
    if (n > std::numeric_limits<qint64>::max() / factor || n < std::numeric_limits<qint64>::min() / factor)
        return QDateTime();
    const qint64 scaled = n * factor;
    return (unit == DurationUnit::DAYS || unit == DurationUnit::WEEKS) ? base.addDays(scaled) : base.addSecs(scaled);
}

QDateTime Duration::after(const QDateTime &base) const
{
    return addTo(base, m_type, m_amount);
}

QDateTime Duration::before(const QDateTime &base) const
{
    return addTo(base, m_type, negatedAmount(m_amount));
}

QDateTime Duration::afterOrNull(const QDateTime &base) const
{
    // Unlike after and before, these give the invalid date-time instead of the base unchanged.
    if (m_type == DurationUnit::UNDEFINED || m_type == DurationUnit::DEFAULT)
        return QDateTime();
    return after(base);
}

QDateTime Duration::beforeOrNull(const QDateTime &base) const
{
    if (m_type == DurationUnit::UNDEFINED || m_type == DurationUnit::DEFAULT)
        return QDateTime();
    return before(base);
}

} // namespace Ombrel
