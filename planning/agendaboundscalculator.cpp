/*
 * Computes the hours an agenda shows. Changes of the period, of either exclusion list or of the
 * event list each restart a single-shot timer, and its timeout runs recompute. recompute scans the
 * events that pass takes, finds the earliest begin and the latest shown end, and turns them into
 * whole hours, the two output times and the label list. The AgendaBounds functions do the hour
 * arithmetic and the formatting.
 */
#include "planning/agendaboundscalculator.h"

#include "planning/agendalayout.h"

#include <QtMath>

namespace Ombrel {

namespace AgendaBounds {

Hours hoursFor(int earliestMs, int latestMs)
{
    Hours hours;
    // If either value is negative, the hours stay at the defaults of 9 to 17.
    if (earliestMs < 0 || latestMs < 0)
        return hours;
    constexpr int MsPerHour = 3600000;
    // The first hour is rounded down and the last is rounded up. For example, an earliest of 07:30
    // (27000000 ms) gives min(7, 9) = 7. A latest of 18:15 (65700000 ms) gives (65700000 +
    // 3599999) / 3600000 = 19, and then max(19, 17) = 19.
    hours.first = qMin(earliestMs / MsPerHour, DefaultFirstHour);
    hours.last = qMax((latestMs + MsPerHour - 1) / MsPerHour, DefaultLastHour);
    return hours;
}

QTime timeOfHour(int hour)
{
    // Hour 24 cannot be built as a QTime, so it wraps to 00:00.
    return QTime(hour % 24, 0);
}

QStringList labels(const Hours &hours)
{
    QStringList texts;
    // Hours 7 to 19 give 13 labels.
    for (int hour = hours.first; hour <= hours.last; ++hour)
        texts << formatStorageTime(timeOfHour(hour));
    return texts;
}

} // namespace AgendaBounds

AgendaBoundsCalculator::AgendaBoundsCalculator(QObject *parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &AgendaBoundsCalculator::recompute);
    for (auto changed : {&AgendaBoundsCalculator::dateBeginChanged, &AgendaBoundsCalculator::dateEndChanged,
                         &AgendaBoundsCalculator::excludedAssigneeGuidsChanged,
                         &AgendaBoundsCalculator::excludedModuleIdsChanged})
        connect(this, changed, this, &AgendaBoundsCalculator::scheduleRecompute);
}

bool AgendaBoundsCalculator::set_allEvents(AgendaModeldataListWrapper *allEvents)
{
    // Setting the same list again emits nothing and does not recompute.
    if (m_allEvents.data() == allEvents)
        return false;
    // Only the list shown is listened to.
    disconnect(m_eventsConnection);
    m_allEvents = allEvents;
    if (allEvents) {
        m_eventsConnection = connect(allEvents->model(), &ObjectListModelBase::changed, this,
                                     &AgendaBoundsCalculator::scheduleRecompute);
    }
    emit allEventsChanged(allEvents);
    scheduleRecompute();
    return true;
}

void AgendaBoundsCalculator::scheduleRecompute()
{
    // Each request restarts the timer, so any number of requests in one turn of the event loop
    // give one recompute.
    m_timer.stop();
    m_timer.start(1);
}

bool AgendaBoundsCalculator::takes(const AgendaModeldata &event) const
{
    const QDate &date = event.eventDate.oldValue();
    // The period includes both ends, and a date that is not valid never passes. The module and the
    // assignee are compared as JSON values with the entries of the exclusion arrays.
    return date.isValid() && m_dateBegin <= date && date <= m_dateEnd
           && !m_excludedModuleIds.contains(QJsonValue(event.eventModule.oldValue()))
           && !m_excludedAssigneeGuids.contains(QJsonValue(event.assigneeGuid.oldValue()));
}

void AgendaBoundsCalculator::recompute()
{
    int earliest = -1;
    int latest = -1;
    AgendaModeldataListWrapper *events = m_allEvents.data();
    // With no list, or with a period that is missing or reversed, both values stay at -1 and the
    // default hours are used.
    if (events && m_dateBegin.isValid() && m_dateEnd.isValid() && m_dateBegin <= m_dateEnd) {
        for (const AgendaModeldata *event : events->items().items()) {
            if (!takes(*event))
                continue;
            const QTime &begin = event->eventTimeBegin.oldValue();
            // Where the agenda draws the end: an event running past midnight reaches 24:00.
            const int end = AgendaLayout::shownEndMs(begin, event->eventTimeEnd.oldValue());
            // A begin that is not valid leaves earliest unchanged, but the event's end can still
            // raise latest.
            if (begin.isValid() && (earliest < 0 || begin.msecsSinceStartOfDay() < earliest))
                earliest = begin.msecsSinceStartOfDay();
            // A null end gives -1, which never raises latest.
            latest = qMax(latest, end);
        }
    }
    const AgendaBounds::Hours hours = AgendaBounds::hoursFor(earliest, latest);
    store_earliestTime(AgendaBounds::timeOfHour(hours.first));
    store_latestTime(AgendaBounds::timeOfHour(hours.last));
    const QStringList scale = AgendaBounds::labels(hours);
    // The label list is compared first, so timeScaleChanged is emitted only when the labels
    // actually differ.
    if (scale != m_timeScale) {
        m_timeScale = scale;
        emit timeScaleChanged(m_timeScale);
    }
}

} // namespace Ombrel
