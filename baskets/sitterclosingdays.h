#pragma once
// The closed dates of a sitter's booking period, by the shared schedule rule
// (planning/scheduleoverlay.h). A plain computation over plain records, so that it can be measured
// and tested without the reference lists.

#include "planning/scheduleoverlay.h"

#include <QDate>
#include <QJsonArray>
#include <QVector>

namespace Ombrel {

namespace SitterClosingDays {

// Closed dates outside the period are listed up to this many days before its first day and after
// its last: a closed range typed far too wide (0001-01-01 to 9999-12-31, a year 9024 for 2024) costs
// what the period costs, not millions of dates.
constexpr int marginDays = 366;
// The longest period computed, in days (ten years); a longer one is refused, a typing slip in a
// limit rather than a booking.
constexpr qint64 maxPeriodDays = 3660;

// Whether [begin, end] is a period computed: two dates in order, at most maxPeriodDays long.
bool isComputable(const QDate &begin, const QDate &end);

// Every closed date, ascending, as "yyyy-MM-dd" texts: the days of [begin, end] without slots,
// and the days within marginDays around it that an exceptional row closes. Nothing for a period
// that is not computable.
QJsonArray compute(const QVector<ScheduleOverlay::RegularRow> &regular, const QVector<ScheduleOverlay::ExtraRow> &extra,
                   const QDate &begin, const QDate &end);

} // namespace SitterClosingDays

} // namespace Ombrel
