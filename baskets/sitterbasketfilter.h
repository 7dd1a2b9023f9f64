#pragma once
// The tasks of a sitter basket booked in one time slot of one date, ordered by the title of their
// routine's service: what a cell of the basket's week view lists.

#include "baskets/sitterbasketrows.h"
#include "proxies/proxytimecriterion.h"

namespace Ombrel {

class SitterBasketFilter : public ModelProxyBase<SitterBasketTaskModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_DAY_CRITERION(date, setDate)
    OMBREL_PROXY_TIME_CRITERION(timeBegin, setTimeBegin)
    OMBREL_PROXY_TIME_CRITERION(timeEnd, setTimeEnd)

public:
    explicit SitterBasketFilter(QObject *parent = nullptr);

protected:
    // Only a task of the date, begin and end set here: a filter missing one of them shows nothing.
    bool isAcceptable(SitterBasketTaskModeldata *task) const override;
    // By the loaded service title of the routines, code unit by code unit (case-sensitive, not by
    // locale). A task without routine has no title: such tasks come last.
    bool isLessThan(SitterBasketTaskModeldata *left, SitterBasketTaskModeldata *right) const override;
};

} // namespace Ombrel
