// Closing days and the slots offered per date.

#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterclosingdays.h"

#include "core/datetimetext.h"

#include <QElapsedTimer>
#include <QPair>
#include <QSet>
#include <QtDebug>

namespace Ombrel {

namespace {

QElapsedTimer &timingClock()
{
    static QElapsedTimer clock;
    return clock;
}

} // namespace

void SitterBasketHelper::computeClosingDays()
{
    QJsonArray result;
    if (m_allServiceSchedules->items().length() > 0 && !m_limitDateBegin.isEmpty() && !m_limitDateEnd.isEmpty()
        && m_limitDateBegin < m_limitDateEnd) {
        timingClock().restart();
        QVector<SitterClosingDays::WeekdayOpening> weekdays;
        for (const ServiceScheduleModeldataLite *schedule : m_allServiceSchedules->items().items())
            weekdays.append({int(schedule->weekday.oldValue()), !schedule->timespans.oldValue().isEmpty()});
        QVector<SitterClosingDays::RangeOpening> ranges;
        for (const ServiceExtraScheduleModeldataLite *schedule : m_allServiceExtraSchedules->items().items())
            ranges.append({schedule->firstDay.oldValue(), schedule->lastDay.oldValue(),
                           !schedule->timespans.oldValue().isEmpty()});
        result = SitterClosingDays::compute(weekdays, ranges, parseStorageDate(m_limitDateBegin),
                                            parseStorageDate(m_limitDateEnd));
        qInfo().noquote() << QStringLiteral(">>> [BENCH]") << QStringLiteral("Closing Sitter dates computation done in")
                          << timingClock().elapsed() << QStringLiteral("ms");
    }
    set_closingDays(result);
}

QJsonArray SitterBasketHelper::getRoutineSlotsByDate(const QString &date) const
{
    const QDate day = parseStorageDate(date);
    // A text that is no date has no weekday: it must not meet a schedule of unknown weekday.
    if (!day.isValid())
        return QJsonArray();
    for (const ServiceExtraScheduleModeldataLite *schedule : m_allServiceExtraSchedules->items().items()) {
        if (schedule->firstDay.oldValue() <= day && day <= schedule->lastDay.oldValue())
            return schedule->timespans.oldValue();
    }
    for (const ServiceScheduleModeldataLite *schedule : m_allServiceSchedules->items().items()) {
        if (schedule->weekday.oldValue() + 1 == day.dayOfWeek())
            return schedule->timespans.oldValue();
    }
    return QJsonArray();
}

void SitterBasketHelper::rebuildSlotsForDate(const QString &date)
{
    if (date.isEmpty()) {
        m_slotsSched->clear();
        m_slotsTrash->clear();
        return;
    }
    QSet<QPair<QString, QString>> known;
    QVector<SitterBasketTimeslotModeldata *> offered;
    for (const QJsonValue &value : getRoutineSlotsByDate(date)) {
        const QJsonArray slot = value.toArray();
        auto *row = new SitterBasketTimeslotModeldata(nullptr);
        row->set_timeBegin(slot.at(0).toString());
        row->set_timeEnd(slot.at(1).toString());
        row->set_slotTitle(slot.at(2).toString());
        known.insert({row->timeBegin(), row->timeEnd()});
        offered.append(row);
    }
    QVector<SitterBasketTimeslotModeldata *> orphans;
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (task->tourDate() != date)
            continue;
        const QPair<QString, QString> pair{task->timeBegin(), task->timeEnd()};
        if (known.contains(pair))
            continue;
        known.insert(pair);
        auto *row = new SitterBasketTimeslotModeldata(nullptr);
        row->set_timeBegin(pair.first);
        row->set_timeEnd(pair.second);
        orphans.append(row);
    }
    m_slotsSched->setItems(offered);
    m_slotsTrash->setItems(orphans);
}

} // namespace Ombrel
