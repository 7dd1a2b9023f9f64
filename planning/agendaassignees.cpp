/*
 * Constructors of the agenda's row objects; each stores only the values it is given, and an
 * assignee's counter list is filled afterwards through counters().
 */
#include "planning/agendaassignees.h"

namespace Ombrel {

AgendaCounterModeldata::AgendaCounterModeldata(int module, int count, QObject *parent)
    : QObject(parent)
    , m_module(module)
    , m_count(count)
{
}

AgendaAssigneeModeldata::AgendaAssigneeModeldata(const QString &userGuid, int userPalette, QObject *parent)
    : QObject(parent)
    , m_userGuid(userGuid)
    , m_userPalette(userPalette)
{
}

} // namespace Ombrel
