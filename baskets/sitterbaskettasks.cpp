// Tasks per date: booking and cancelling a routine slot by slot, clearing and copying dates.

#include "baskets/sitterbaskethelper.h"

#include "core/datetimetext.h"

namespace Ombrel {

// Builds the task from a slot array read as begin, end and title at indexes 0 to 2. It does not
// check whether the same routine, date and times are already booked; duplicateTasks calls
// isTaskSelected first for that reason. taskAdded is emitted only after recompute has run.
void SitterBasketHelper::addTask(SitterBasketRoutineModeldata *routine, const QString &date, const QJsonArray &timeslot)
{
    if (!routine)
        return;
    auto *task = new SitterBasketTaskModeldata(nullptr);
    task->set_routine(routine);
    task->set_tourDate(date);
    task->set_timeBegin(timeslot.at(0).toString());
    task->set_timeEnd(timeslot.at(1).toString());
    task->set_slotTitle(timeslot.at(2).toString());
    m_tasks->append(task);
    recompute();
    Q_EMIT taskAdded(task);
}

// The lookup key is routine, date, begin and end only. The slot title plays no part, so two slots
// with the same times count as one booking.
bool SitterBasketHelper::isTaskSelected(SitterBasketRoutineModeldata *routine, const QString &date,
                                        const QJsonArray &timeslot) const
{
    if (!routine)
        return false;
    return m_taskIndex.contains(taskKey(routine, date, timeslot.at(0).toString(), timeslot.at(1).toString()));
}

void SitterBasketHelper::delTask(SitterBasketRoutineModeldata *routine, const QString &date, const QJsonArray &timeslot)
{
    if (!routine)
        return;
    SitterBasketTaskModeldata *task =
        m_taskIndex.value(taskKey(routine, date, timeslot.at(0).toString(), timeslot.at(1).toString()), nullptr);
    // A task that is not found, or one that is locked, is left in place.
    if (task && !task->locked())
        dropTask(task);
}

// The task is detached and the basket recomputed before taskRemoved is emitted. deleteLater keeps
// the object alive until control returns to the event loop, so receivers of the signal can still
// read it.
void SitterBasketHelper::dropTask(SitterBasketTaskModeldata *task)
{
    detach(m_tasks, task);
    recompute();
    Q_EMIT taskRemoved(task);
    task->deleteLater();
}

void SitterBasketHelper::appendTask(SitterBasketTaskModeldata *task)
{
    if (!task)
        return;
    m_tasks->append(task);
    recompute();
    Q_EMIT taskAdded(task);
}

void SitterBasketHelper::removeTask(SitterBasketTaskModeldata *task)
{
    if (task)
        dropTask(task);
}

void SitterBasketHelper::cleanupDate(const QString &date)
{
    // Visits already carried out stay: they happened whatever the basket now says.
    const QVector<SitterBasketTaskModeldata *> snapshot = m_tasks->items();
    // Iterates over a copy, since detach changes m_tasks while the loop runs.
    for (SitterBasketTaskModeldata *task : snapshot) {
        if (task->tourDate() != date || task->locked())
            continue;
        detach(m_tasks, task);
        Q_EMIT taskRemoved(task);
        task->deleteLater();
    }
    // A single recompute after all removals, unlike dropTask, which recomputes once per task.
    recompute();
}

void SitterBasketHelper::duplicateTasks(const QString &sourceDate, const QStringList &targetDates)
{
    duplicateTasks(sourceDate, targetDates, false);
}

void SitterBasketHelper::duplicateTasks(const QString &sourceDate, const QStringList &targetDates, bool adaptative)
{
    struct Entry
    {
        // QPointer goes null if the routine object is destroyed; such entries are skipped when
        // copying.
        QPointer<SitterBasketRoutineModeldata> routine;
        QString begin;
        QString end;
    };
    QVector<Entry> entries;
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (task->tourDate() == sourceDate)
            entries.append({task->routine(), task->timeBegin(), task->timeEnd()});
    }
    // No rule says how to fit tasks into differently timed slots: the adaptive copy adds nothing.
    if (adaptative)
        return;
    // Example: the source date holds routine R at 09:00–10:00. A target date offering 09:00–10:00
    // and 14:00–15:00 gets one task for R at 09:00–10:00. A closed target date offers no slots and
    // gets nothing.
    for (const QString &target : targetDates) {
        if (target == sourceDate)
            continue;
        for (const QJsonValue &value : getRoutineSlotsByDate(target)) {
            const QJsonArray slot = value.toArray();
            const QString begin = slot.at(0).toString();
            const QString end = slot.at(1).toString();
            // Slots with an empty begin or end time can match no copied task.
            if (begin.isEmpty() || end.isEmpty())
                continue;
            for (const Entry &entry : qAsConst(entries)) {
                if (entry.routine && entry.begin == begin && entry.end == end
                    && !isTaskSelected(entry.routine, target, slot))
                    addTask(entry.routine, target, slot);
            }
        }
    }
}

} // namespace Ombrel
