/*
 * Holds the filter and order rules behind both proxies. The basket proxy keeps a valid period when
 * one is set; otherwise it keeps sessions from the current day on when asked, or else every
 * session. The planning proxy keeps one trainer's sessions of one day. Both sort through one
 * comparison: the loaded date first, then the start time, with unset values first.
 */
#include "baskets/trainerproxies.h"

namespace Ombrel {

namespace {

// An unset date or time is invalid and comes before every set one.
template <typename T>
bool unsetFirstBefore(const T &left, const T &right)
{
    // When either side is unset, only an unset left before a set right counts as before, so two
    // unset values tie.
    if (!left.isValid() || !right.isValid())
        return !left.isValid() && right.isValid();
    return left < right;
}

// Date first, then start time.
bool trainerSessionBefore(const MeetingModeldata *left, const MeetingModeldata *right)
{
    const QDate &leftDate = left->date.oldValue();
    const QDate &rightDate = right->date.oldValue();
    // Start times only break a tie of dates, so two undated sessions still order by their start
    // time.
    if (leftDate != rightDate)
        return unsetFirstBefore(leftDate, rightDate);
    return unsetFirstBefore(left->timeBegin.oldValue(), right->timeBegin.oldValue());
}

} // namespace

TrainerBasketMeetingModelProxy::TrainerBasketMeetingModelProxy(QObject *parent)
    : ModelProxyBase<TrainerBasketMeetingModeldata>(parent)
{
}

bool TrainerBasketMeetingModelProxy::isAcceptable(TrainerBasketMeetingModeldata *item) const
{
    const QDate &day = item->date.oldValue();
    // A period with one bound only, or ending before it begins, is no period.
    if (m_filterDateBegin.isValid() && m_filterDateEnd.isValid() && m_filterDateBegin <= m_filterDateEnd)
        return day.isValid() && m_filterDateBegin <= day && day <= m_filterDateEnd;
    // Reached only without a valid period. An undated session counts as before any set current day
    // and is dropped. With no current day set, every session passes.
    if (m_onlyIncoming)
        return !unsetFirstBefore(day, m_currentDate);
    return true;
}

bool TrainerBasketMeetingModelProxy::isLessThan(TrainerBasketMeetingModeldata *left,
                                                TrainerBasketMeetingModeldata *right) const
{
    return trainerSessionBefore(left, right);
}

TrainerPlanningSessionsModelProxy::TrainerPlanningSessionsModelProxy(QObject *parent)
    : ModelProxyBase<MeetingModeldata>(parent)
{
}

bool TrainerPlanningSessionsModelProxy::isAcceptable(MeetingModeldata *item) const
{
    const QDate &day = item->date.oldValue();
    // An empty trainer guid matches only rows whose trainer guid is empty too.
    const bool sameDay = m_filterDate.isValid() ? day == m_filterDate : !day.isValid();
    return sameDay && item->trainerGuid.oldValue() == m_trainerGuid;
}

bool TrainerPlanningSessionsModelProxy::isLessThan(MeetingModeldata *left, MeetingModeldata *right) const
{
    return trainerSessionBefore(left, right);
}

} // namespace Ombrel
