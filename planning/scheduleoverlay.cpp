/*
 * Builds the day-by-day schedule. First it fills a seven-day table from the regular rows, then it
 * copies that table across the window, then it lays the exceptional rows over the days they share
 * with the window. The readers turn a list wrapper into plain rows by trying each known wrapper
 * class in turn; the first class that matches fills the rows.
 */
#include "planning/scheduleoverlay.h"

#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/services/servicemodeldata.h"

#include <array>

namespace Ombrel {

namespace ScheduleOverlay {

namespace {

// The rows of a list wrapper of class List, whose rows name their columns by the given members.
template <typename List, auto weekday, auto spans>
bool readRegular(AbstractListModelWrapper *list, QVector<RegularRow> &rows)
{
    // qobject_cast gives null for a wrapper of another class. Returning false then leaves rows
    // untouched and lets the caller try the next reader.
    auto *typed = qobject_cast<List *>(list);
    if (!typed)
        return false;
    // Appends to rows, so anything the caller already put in rows stays ahead of these.
    for (const auto *row : typed->items().items())
        rows.append({static_cast<int>((row->*weekday).oldValue()), (row->*spans).oldValue()});
    return true;
}

template <typename List, auto firstDay, auto lastDay, auto spans>
bool readExtra(AbstractListModelWrapper *list, QVector<ExtraRow> &rows)
{
    auto *typed = qobject_cast<List *>(list);
    if (!typed)
        return false;
    for (const auto *row : typed->items().items())
        rows.append({(row->*firstDay).oldValue(), (row->*lastDay).oldValue(), (row->*spans).oldValue()});
    return true;
}

using RegularReader = bool (*)(AbstractListModelWrapper *, QVector<RegularRow> &);
using ExtraReader = bool (*)(AbstractListModelWrapper *, QVector<ExtraRow> &);

// The two regular and the two exceptional wrapper classes that can be recognised. regularRowsOf
// and extraRowsOf try them in this order.
const RegularReader regularReaders[] = {
    &readRegular<ScheduleModeldataLiteListWrapper, &ScheduleModeldataLite::weekday, &ScheduleModeldataLite::timespans>,
    &readRegular<ServiceScheduleModeldataLiteListWrapper, &ServiceScheduleModeldataLite::weekday,
                 &ServiceScheduleModeldataLite::timespans>,
};
const ExtraReader extraReaders[] = {
    &readExtra<ExtraScheduleModeldataLiteListWrapper, &ExtraScheduleModeldataLite::dateBegin,
               &ExtraScheduleModeldataLite::dateEnd, &ExtraScheduleModeldataLite::timespans>,
    &readExtra<ServiceExtraScheduleModeldataLiteListWrapper, &ServiceExtraScheduleModeldataLite::firstDay,
               &ServiceExtraScheduleModeldataLite::lastDay, &ServiceExtraScheduleModeldataLite::timespans>,
};

} // namespace

bool isUsable(const ExtraRow &row)
{
    return row.firstDay.isValid() && row.lastDay.isValid() && row.firstDay <= row.lastDay;
}

QVector<Day> overlay(const QDate &first, const QDate &last, const QVector<RegularRow> &regular,
                     const QVector<ExtraRow> &extra)
{
    if (!first.isValid() || !last.isValid() || last < first)
        return {};
    // A weekday that no row names keeps an empty array, which means closed. A later row for the
    // same weekday overwrites an earlier one.
    std::array<QJsonArray, 7> week;
    for (const RegularRow &row : regular) {
        if (row.weekday >= 0 && row.weekday < 7)
            week[std::size_t(row.weekday)] = row.spans;
    }
    // Both ends are included: a first date two days before last gives daysTo 2, so 3 days.
    const qint64 length = first.daysTo(last) + 1;
    QVector<Day> days(static_cast<int>(length));
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and subtracting 1 matches RegularRow's 0 to 6.
    // For example, when first is a Thursday (3), offset 5 gives (3 + 5) % 7 = 1, a Tuesday.
    const int firstWeekday = first.dayOfWeek() - 1;
    for (int offset = 0; offset < days.size(); ++offset)
        days[offset].spans = week[std::size_t((firstWeekday + offset) % 7)];
    for (const ExtraRow &row : extra) {
        if (!isUsable(row) || row.lastDay < first || last < row.firstDay)
            continue;
        // Both offsets are clipped to the window. For a row starting 3 days before first and
        // ending 4 days after it, from is 0 and to is 4.
        const qint64 from = first.daysTo(qMax(row.firstDay, first));
        const qint64 to = first.daysTo(qMin(row.lastDay, last));
        // Later rows simply overwrite earlier ones, which is how the last covering row wins, even
        // when its spans are empty.
        for (qint64 offset = from; offset <= to; ++offset)
            days[int(offset)] = Day{row.spans, true};
    }
    return days;
}

Day dayOf(const QDate &date, const QVector<RegularRow> &regular, const QVector<ExtraRow> &extra)
{
    // A one-day window: an invalid date makes overlay return nothing, which gives a default Day
    // with empty spans that is not exceptional.
    const QVector<Day> days = overlay(date, date, regular, extra);
    return days.isEmpty() ? Day() : days.first();
}

bool regularRowsOf(AbstractListModelWrapper *list, QVector<RegularRow> &rows)
{
    for (const RegularReader read : regularReaders) {
        if (read(list, rows))
            return true;
    }
    return false;
}

bool extraRowsOf(AbstractListModelWrapper *list, QVector<ExtraRow> &rows)
{
    for (const ExtraReader read : extraReaders) {
        if (read(list, rows))
            return true;
    }
    return false;
}

} // namespace ScheduleOverlay

} // namespace Ombrel
