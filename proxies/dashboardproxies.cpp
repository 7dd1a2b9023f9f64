/*
 * Filters and orders the dashboard's reservation, service and arrival or departure rows through
 * their typed accessors. Two helpers fix how invalid values sort: movementMs maps an invalid time
 * to -1, which comes before midnight's 0, and laterThan puts valid date-times before invalid ones,
 * latest first.
 */
#include "proxies/dashboardproxies.h"

namespace Ombrel {
namespace {

// Invalid times come before every valid time.
int movementMs(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

// Latest first; an invalid date-time counts as earlier than every valid one.
bool laterThan(const QDateTime &left, const QDateTime &right)
{
    if (left.isValid() != right.isValid())
        return left.isValid();
    return left > right;
}

} // namespace

ResaStateProxy::ResaStateProxy(QObject *parent)
    : ModelProxyBase<DashboardResa>(parent)
{
}

bool ResaStateProxy::isAcceptable(DashboardResa *row) const
{
    // The filter is matched on either name; an empty filter keeps every row.
    return m_filter.isEmpty() || matchText(row->firstname(), m_filter) || matchText(row->lastname(), m_filter);
}

bool ResaStateProxy::isLessThan(DashboardResa *left, DashboardResa *right) const
{
    // Any stage other than DRAFT, UNCONFIRMED or INCOMING, the UNKNOWN default included, makes
    // every pair compare equal, so no order is imposed.
    switch (m_state) {
    case ResaStates::DRAFT:
        // Highest number first: 42 comes before 17.
        return left->number() > right->number();
    case ResaStates::UNCONFIRMED:
        return laterThan(left->createValue(), right->createValue());
    case ResaStates::INCOMING:
        return laterThan(left->confirmValue(), right->confirmValue());
    default:
        return false;
    }
}

DashboardServiceProxy::DashboardServiceProxy(QObject *parent)
    : ModelProxyBase<DashboardService>(parent)
{
}

bool DashboardServiceProxy::isAcceptable(DashboardService *) const
{
    return true;
}

bool DashboardServiceProxy::isLessThan(DashboardService *left, DashboardService *right) const
{
    if (left->done() != right->done())
        return !left->done();
    return left->number() < right->number();
}

DashboardCheckInOutProxy::DashboardCheckInOutProxy(QObject *parent)
    : ModelProxyBase<DashboardCheckInOut>(parent)
{
}

bool DashboardCheckInOutProxy::isAcceptable(DashboardCheckInOut *row) const
{
    if (m_filter.isEmpty())
        return true;
    if (matchTextCaseSensitive(row->lastname(), m_filter) || matchTextCaseSensitive(row->firstname(), m_filter))
        return true;
    for (const DashboardCheckInOutPet *pet : row->petRows().items()) {
        if (matchTextCaseSensitive(pet->name(), m_filter))
            return true;
    }
    return false;
}

bool DashboardCheckInOutProxy::isLessThan(DashboardCheckInOut *left, DashboardCheckInOut *right) const
{
    if (left->done() != right->done())
        return !left->done();
    // Example: an arrival at 08:00 gives 28800000 ms, while a row with no valid arrival gives -1
    // and so comes before it among rows not done.
    const int leftTime = movementMs(m_checkin ? left->arrivalValue() : left->departureValue());
    const int rightTime = movementMs(m_checkin ? right->arrivalValue() : right->departureValue());
    if (leftTime != rightTime)
        return leftTime < rightTime;
    return left->number() < right->number();
}

} // namespace Ombrel
