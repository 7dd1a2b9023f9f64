#include "baskets/sitterclosingdays.h"

#include "core/datetimetext.h"

namespace Ombrel {

namespace SitterClosingDays {

bool isComputable(const QDate &begin, const QDate &end)
{
    return begin.isValid() && end.isValid() && begin <= end && begin.daysTo(end) < maxPeriodDays;
}

QJsonArray compute(const QVector<ScheduleOverlay::RegularRow> &regular, const QVector<ScheduleOverlay::ExtraRow> &extra,
                   const QDate &begin, const QDate &end)
{
    if (!isComputable(begin, end))
        return QJsonArray();
    // The period, widened only as far as exceptional rows reach around it, within the margin.
    QDate first = begin;
    QDate last = end;
    for (const ScheduleOverlay::ExtraRow &row : extra) {
        if (!ScheduleOverlay::isUsable(row))
            continue;
        first = qMin(first, qMax(row.firstDay, begin.addDays(-marginDays)));
        last = qMax(last, qMin(row.lastDay, end.addDays(marginDays)));
    }
    const QVector<ScheduleOverlay::Day> days = ScheduleOverlay::overlay(first, last, regular, extra);
    const qint64 periodFrom = first.daysTo(begin);
    const qint64 periodTo = first.daysTo(end);
    QJsonArray closed;
    for (int offset = 0; offset < days.size(); ++offset) {
        const ScheduleOverlay::Day &day = days.at(offset);
        // Around the period only the exceptional rows speak: the weekdays there are not booked.
        const bool inPeriod = offset >= periodFrom && offset <= periodTo;
        if (day.spans.isEmpty() && (inPeriod || day.exceptional))
            closed.append(formatStorageDate(first.addDays(offset)));
    }
    return closed;
}

} // namespace SitterClosingDays

} // namespace Ombrel
