/*
 * Implements the cell filter's two hooks: acceptance compares each task's parsed date and times
 * with the criteria, and ordering compares the loaded titles of the routines.
 */
#include "baskets/sitterbasketfilter.h"

namespace Ombrel {

SitterBasketFilter::SitterBasketFilter(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool SitterBasketFilter::isAcceptable(SitterBasketTaskModeldata *task) const
{
    if (!m_date.isValid() || m_date != task->tourDateValue())
        return false;
    if (!m_timeBegin.isValid() || m_timeBegin != task->timeBeginValue())
        return false;
    return m_timeEnd.isValid() && m_timeEnd == task->timeEndValue();
}

bool SitterBasketFilter::isLessThan(SitterBasketTaskModeldata *left, SitterBasketTaskModeldata *right) const
{
    const SitterBasketRoutineModeldata *leftRoutine = left->routine();
    const SitterBasketRoutineModeldata *rightRoutine = right->routine();
    // Two tasks without routine compare equal; when only one has a routine, that task comes first.
    if (!leftRoutine || !rightRoutine)
        return leftRoutine && !rightRoutine;
    return leftRoutine->title.oldValue() < rightRoutine->title.oldValue();
}

} // namespace Ombrel
