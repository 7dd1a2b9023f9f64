#include "baskets/sitterclosingdays.h"

#include "core/datetimetext.h"

#include <QMap>

namespace Ombrel {

namespace SitterClosingDays {

QJsonArray compute(const QVector<WeekdayOpening> &weekdays, const QVector<RangeOpening> &ranges, const QDate &begin,
                   const QDate &end)
{
    if (!begin.isValid() || !end.isValid() || begin > end)
        return QJsonArray();
    // Days of the period by offset; days that ranges add outside it in an ordered map.
    bool weekdayOpen[7] = {false, false, false, false, false, false, false};
    for (const WeekdayOpening &opening : weekdays) {
        if (opening.weekday >= 0 && opening.weekday < 7)
            weekdayOpen[opening.weekday] = opening.open;
    }
    const qint64 length = begin.daysTo(end) + 1;
    QVector<bool> open(static_cast<int>(length));
    const int firstWeekday = begin.dayOfWeek() - 1;
    for (int offset = 0; offset < length; ++offset)
        open[offset] = weekdayOpen[(firstWeekday + offset) % 7];

    QMap<QDate, bool> outside;
    for (const RangeOpening &range : ranges) {
        if (!range.firstDay.isValid() || !range.lastDay.isValid() || range.firstDay > range.lastDay)
            continue;
        for (QDate day = range.firstDay; day <= range.lastDay; day = day.addDays(1)) {
            if (day >= begin && day <= end) {
                // Jump over the part inside the period in one go.
                const QDate stop = qMin(range.lastDay, end);
                const qint64 from = begin.daysTo(day);
                const qint64 to = begin.daysTo(stop);
                for (qint64 offset = from; offset <= to; ++offset)
                    open[int(offset)] = range.open;
                day = stop;
            } else {
                outside.insert(day, range.open);
            }
        }
    }

    QJsonArray closed;
    auto it = outside.cbegin();
    for (; it != outside.cend() && it.key() < begin; ++it) {
        if (!it.value())
            closed.append(formatStorageDate(it.key()));
    }
    for (int offset = 0; offset < length; ++offset) {
        if (!open.at(offset))
            closed.append(formatStorageDate(begin.addDays(offset)));
    }
    for (; it != outside.cend(); ++it) {
        if (!it.value())
            closed.append(formatStorageDate(it.key()));
    }
    return closed;
}

} // namespace SitterClosingDays

} // namespace Ombrel
