#pragma once
// Custom tasks of the establishment's users: a day, optional times, an optional assignee. No column
// refreshes a task's list row on reload.

#include "data/objects/modeldata.h"

namespace Ombrel {

class TaskModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(TaskModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(TaskGuidWrapper, guid, tasks, task_guid)
    OMBREL_MODELDATA_COLUMN(DateWrapper, date, tasks, task_date)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, timeBegin, tasks, task_time_begin)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, timeEnd, tasks, task_time_end)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, details, tasks, task_details)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, assigneeGuid, tasks, task_assignee)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isPrivate, tasks, task_private)

public:
    // "le 05/03/2024 de 09:00 à 10:30 : Nettoyage"; the times only when both are set.
    QString getGenericDisplay() const override;
};

class TaskModeldataFull : public TaskModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(TaskModeldataFull, TaskModeldataLite)
    OMBREL_MODELDATA_COLUMN(DurationWrapper, notifPref, tasks, task_notif_pref)
};

class TaskModeldataLiteListWrapper : public ListModelWrapper<TaskModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(TaskModeldataLiteListWrapper, TaskModeldataLite)
};

} // namespace Ombrel
