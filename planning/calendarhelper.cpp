/*
 * Builds the day rows of a month grid, padded to whole Monday-first weeks, from the helper's year
 * and month.
 */
#include "planning/calendarhelper.h"

#include "core/globalclock.h"

#include <QCalendar>

namespace Ombrel {
namespace {

// Built once on first use and shared by every call.
const QCalendar &gregorian()
{
    static const QCalendar calendar(QCalendar::System::Gregorian);
    return calendar;
}

} // namespace

CalendarModeldata::CalendarModeldata(const QDate &date, bool usable, QObject *parent)
    : QObject(parent)
    , m_date(date)
    , m_usable(usable)
{
}

CalendarHelper::CalendarHelper(QObject *parent)
    : QObject(parent)
    , m_year(GlobalClock::instance()->dateTime().date().year())
    , m_month(GlobalClock::instance()->dateTime().date().month())
{
}

// Returns whether the year changed; it does not rebuild the days, which waits for populate().
bool CalendarHelper::set_year(int year)
{
    if (m_year == year)
        return false;
    m_year = year;
    emit yearChanged();
    return true;
}

bool CalendarHelper::set_month(int month)
{
    if (m_month == month)
        return false;
    m_month = month;
    emit monthChanged();
    return true;
}

void CalendarHelper::populate()
{
    QVector<CalendarModeldata *> rows;
    // A month outside 1-12, or a year without Gregorian dates (0), has no grid.
    const int length = (m_month >= 1 && m_month <= 12) ? gregorian().daysInMonth(m_month, m_year) : 0;
    const QDate first = length > 0 ? QDate(m_year, m_month, 1, gregorian()) : QDate();
    const QDate last = length > 0 ? QDate(m_year, m_month, length, gregorian()) : QDate();
    if (first.isValid() && last.isValid()) {
        // Monday is 1, so a month starting on a Wednesday (3) gets 2 leading days of the previous
        // month.
        const int leading = first.dayOfWeek() - 1;
        // A 31-day month starting on a Wednesday ends on a Friday (5), giving 2 trailing days and
        // 2 + 31 + 2 = 35 rows.
        const int trailing = 7 - last.dayOfWeek();
        rows.reserve(leading + length + trailing);
        for (int k = leading; k >= 1; --k)
            rows.append(new CalendarModeldata(first.addDays(-k), false));
        for (int day = 0; day < length; ++day)
            rows.append(new CalendarModeldata(first.addDays(day), true));
        for (int k = 1; k <= trailing; ++k)
            rows.append(new CalendarModeldata(last.addDays(k), false));
        store_firstDay(first);
        store_lastDay(last);
    }
    // An invalid month sets an empty list, while firstDay and lastDay keep their previous values.
    m_days.setItems(rows);
}

} // namespace Ombrel
