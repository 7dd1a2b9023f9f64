#pragma once
// The trainer's sessions for QML: the basket's sessions of a period or from a day on, and one
// trainer's sessions of one day. Both order by date, then start time; rows are read by their
// loaded values.

#include "baskets/trainerbasketrows.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

class TrainerBasketMeetingModelProxy : public ModelProxyBase<TrainerBasketMeetingModeldata>
{
    Q_OBJECT
    // The day "incoming" starts from; written by the view, never taken from the clock.
    OMBREL_PROXY_DAY_CRITERION(currentDate, setCurrentDate)
    OMBREL_PROXY_DAY_CRITERION(filterDateBegin, setFilterDateBegin)
    OMBREL_PROXY_DAY_CRITERION(filterDateEnd, setFilterDateEnd)
    OMBREL_PROXY_CRITERION(bool, onlyIncoming, setOnlyIncoming, false)

public:
    explicit TrainerBasketMeetingModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(TrainerBasketMeetingModeldata *item) const override;
    bool isLessThan(TrainerBasketMeetingModeldata *left, TrainerBasketMeetingModeldata *right) const override;
};

class TrainerPlanningSessionsModelProxy : public ModelProxyBase<MeetingModeldata>
{
    Q_OBJECT
    // No day shows only the sessions that have no date.
    OMBREL_PROXY_DAY_CRITERION(filterDate, setFilterDate)
    OMBREL_PROXY_CRITERION(QString, trainerGuid, setTrainerGuid, QString())

public:
    explicit TrainerPlanningSessionsModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(MeetingModeldata *item) const override;
    bool isLessThan(MeetingModeldata *left, MeetingModeldata *right) const override;
};

} // namespace Ombrel
