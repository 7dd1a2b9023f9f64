#pragma once
// The proxies over the day dashboard's rows: reservations waiting for attention by stage, the
// day's services, and the day's arrivals or departures. Rows are read by their typed values
// (date-times and times of day compared as such, never as their texts).

#include "planning/dashboardrows.h"
#include "proxies/proxycriteria.h"

namespace Ombrel {

class ResaStateProxy : public ModelProxyBase<DashboardResa>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    // Chooses the order only; it filters nothing.
    OMBREL_PROXY_SLOT_CRITERION(ResaStates::Type, state, ResaStates::UNKNOWN)

public:
    explicit ResaStateProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(DashboardResa *row) const override;
    bool isLessThan(DashboardResa *left, DashboardResa *right) const override;
};

class DashboardServiceProxy : public ModelProxyBase<DashboardService>
{
    Q_OBJECT

public:
    explicit DashboardServiceProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(DashboardService *row) const override;
    // Services still to do first, then by number.
    bool isLessThan(DashboardService *left, DashboardService *right) const override;
};

class DashboardCheckInOutProxy : public ModelProxyBase<DashboardCheckInOut>
{
    Q_OBJECT
    OMBREL_PROXY_CRITERION(QString, filter, setFilter, QString())
    // True: ordered for arrivals; false: for departures.
    OMBREL_PROXY_CRITERION(bool, checkin, setCheckin, false)

public:
    explicit DashboardCheckInOutProxy(QObject *parent = nullptr);

protected:
    // The client's names, then each animal's name, searched case-sensitively.
    bool isAcceptable(DashboardCheckInOut *row) const override;
    // Not done first, then by the time of the day's movement, then by number.
    bool isLessThan(DashboardCheckInOut *left, DashboardCheckInOut *right) const override;
};

} // namespace Ombrel
