#pragma once
// The events of one day that the agenda shows: of the modules the logged-in user works with,
// minus excluded modules and assignees, either for the day grid (timed events) or for a task
// list (one assignee's, or everyone's when merged), ordered by time.

#include "planning/agendamodeldata.h"
#include "proxies/proxycriteria.h"

#include <QJsonArray>

namespace Ombrel {

class AgendaModelProxy : public ModelProxyBase<AgendaModeldata>
{
    Q_OBJECT
    OMBREL_PROXY_SLOT_CRITERION(bool, mergedMode, false)
    OMBREL_PROXY_SLOT_CRITERION(bool, tasklistMode, false)
    OMBREL_PROXY_SLOT_CRITERION(QString, eventDate, QString())
    OMBREL_PROXY_SLOT_CRITERION(QString, assigneeGuid, QString())
    OMBREL_PROXY_SLOT_CRITERION(QJsonArray, excludedModuleIds, QJsonArray())
    OMBREL_PROXY_SLOT_CRITERION(QJsonArray, excludedAssigneeGuids, QJsonArray())
    // Takes part in no test: writing it only filters again.
    OMBREL_PROXY_SLOT_CRITERION(QString, loggedUserGuid, QString())
    OMBREL_PROXY_SLOT_CRITERION(bool, loggedUserUsingHotel, false)
    OMBREL_PROXY_SLOT_CRITERION(bool, loggedUserUsingShop, false)
    OMBREL_PROXY_SLOT_CRITERION(bool, loggedUserUsingSitter, false)
    OMBREL_PROXY_SLOT_CRITERION(bool, loggedUserUsingTrainer, false)

public:
    explicit AgendaModelProxy(QObject *parent = nullptr);

protected:
    bool isAcceptable(AgendaModeldata *event) const override;
    // By begin, the longer event first, then by linked number; a missing time counts as -1.
    bool isLessThan(AgendaModeldata *left, AgendaModeldata *right) const override;
};

} // namespace Ombrel
