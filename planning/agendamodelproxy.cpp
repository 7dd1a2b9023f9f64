/*
 * Implements the agenda proxy's two hooks: isAcceptable decides for each event whether it belongs
 * to the shown day and view, and isLessThan orders the accepted events. Both read each field's
 * oldValue().
 */
#include "planning/agendamodelproxy.h"

#include "planning/moduleusage.h"

namespace Ombrel {
namespace {

// Gives milliseconds since midnight, or -1 for a null or invalid time, so untimed events sort
// before 00:00; for example 08:30 gives 30600000.
int msOf(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

} // namespace

AgendaModelProxy::AgendaModelProxy(QObject *parent)
    : ModelProxyBase<AgendaModeldata>(parent)
{
}

bool AgendaModelProxy::isAcceptable(AgendaModeldata *event) const
{
    const int module = event->eventModule.oldValue();
    const ModuleUsage usage{m_loggedUserUsingHotel, m_loggedUserUsingShop, m_loggedUserUsingSitter,
                            m_loggedUserUsingTrainer};
    // Without a day set, nothing is shown at all.
    if (!usage.allows(module) || m_eventDate.isEmpty())
        return false;
    // Compares storage texts, so m_eventDate must be written in the same storage date format.
    if (formatStorageDate(event->eventDate.oldValue()) != m_eventDate)
        return false;
    if (!m_excludedModuleIds.isEmpty() && m_excludedModuleIds.contains(QJsonValue(module)))
        return false;
    // Task-list mode returns here, so untimed events pass and the assignee exclusions are not
    // applied.
    if (m_tasklistMode)
        return m_mergedMode || event->assigneeGuid.oldValue() == m_assigneeGuid;
    if (!event->eventTimeBegin.oldValue().isValid() || !event->eventTimeEnd.oldValue().isValid())
        return false;
    return m_excludedAssigneeGuids.isEmpty()
           || !m_excludedAssigneeGuids.contains(QJsonValue(event->assigneeGuid.oldValue()));
}

bool AgendaModelProxy::isLessThan(AgendaModeldata *left, AgendaModeldata *right) const
{
    const int leftBegin = msOf(left->eventTimeBegin.oldValue());
    const int rightBegin = msOf(right->eventTimeBegin.oldValue());
    if (leftBegin != rightBegin)
        return leftBegin < rightBegin;
    const int leftEnd = msOf(left->eventTimeEnd.oldValue());
    const int rightEnd = msOf(right->eventTimeEnd.oldValue());
    // For equal begins of 09:00, an event ending at 11:00 comes before one ending at 10:00.
    if (leftEnd != rightEnd)
        return leftEnd > rightEnd;
    return left->linkedNumber.oldValue() < right->linkedNumber.oldValue();
}

} // namespace Ombrel
