// Closing days and the slots offered per date.

#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterclosingdays.h"

#include "core/datetimetext.h"
#include "planning/scheduleoverlay.h"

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

// A weekday without a schedule row is closed, by the rule that gives it no slot, so the dates are
// computed whatever rows there are; a period of one day is a period. An emptied period, and a
// period refused as a typing slip, show no closed date rather than another period's.
void SitterBasketHelper::computeClosingDays()
{
    QJsonArray result;
    const QDate begin = parseStorageDate(m_limitDateBegin);
    const QDate end = parseStorageDate(m_limitDateEnd);
    if (begin.isValid() && end.isValid() && begin <= end) {
        if (!SitterClosingDays::isComputable(begin, end)) {
            qWarning().noquote() << QStringLiteral(">>> [ERROR] Sitter booking period refused:") << begin.daysTo(end) + 1
                                 << QStringLiteral("days, more than") << SitterClosingDays::maxPeriodDays;
        } else {
            timingClock().restart();
            QVector<ScheduleOverlay::RegularRow> regular;
            QVector<ScheduleOverlay::ExtraRow> extra;
            readSchedules(regular, extra);
            result = SitterClosingDays::compute(regular, extra, begin, end);
            qInfo().noquote() << QStringLiteral(">>> [BENCH]") << QStringLiteral("Closing Sitter dates computation done in")
                              << timingClock().elapsed() << QStringLiteral("ms");
        }
    }
    set_closingDays(result);
}

void SitterBasketHelper::readSchedules(QVector<ScheduleOverlay::RegularRow> &regular,
                                       QVector<ScheduleOverlay::ExtraRow> &extra) const
{
    ScheduleOverlay::regularRowsOf(m_allServiceSchedules, regular);
    ScheduleOverlay::extraRowsOf(m_allServiceExtraSchedules, extra);
}

QJsonArray SitterBasketHelper::getRoutineSlotsByDate(const QString &date) const
{
    // The rule that closes dates decides the slots too: a closed date offers none.
    QVector<ScheduleOverlay::RegularRow> regular;
    QVector<ScheduleOverlay::ExtraRow> extra;
    readSchedules(regular, extra);
    return ScheduleOverlay::dayOf(parseStorageDate(date), regular, extra).spans;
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
