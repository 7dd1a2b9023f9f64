#pragma once
// The closed dates of a sitter's booking period, from the regular opening per weekday and the
// exceptional periods that override it. A plain computation over plain records, so that it can
// be measured and tested without the reference lists.

#include <QDate>
#include <QJsonArray>
#include <QVector>

namespace Ombrel {

namespace SitterClosingDays {

// Weekday: Monday 0 ... Sunday 6; a day without slots is closed.
struct WeekdayOpening
{
    int weekday = -1;
    bool open = false;
};

// First and last day both included.
struct RangeOpening
{
    QDate firstDay;
    QDate lastDay;
    bool open = false;
};

// Every closed date, ascending, as "yyyy-MM-dd" texts: the days of [begin, end] whose weekday is
// closed or has no opening (a later opening of a weekday replaces an earlier one), then every
// range laid over them in order, its days outside the period included. Invalid limits, or a begin
// after the end, give no date; a range with a missing or reversed day is skipped, so the walk
// always ends.
QJsonArray compute(const QVector<WeekdayOpening> &weekdays, const QVector<RangeOpening> &ranges, const QDate &begin,
                   const QDate &end);

} // namespace SitterClosingDays

} // namespace Ombrel
