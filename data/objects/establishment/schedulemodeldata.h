#pragma once
// Opening hours: one weekly row per day of the week and exceptional periods that replace them.
// Time spans are a JSON array of [begin, end, title?] elements that only the time-span editor reads;
// here an empty array means closed.

#include "data/objects/modeldata.h"

namespace Ombrel {

class ScheduleModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ScheduleModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ScheduleGuidWrapper, guid, schedule, sched_guid)
    OMBREL_MODELDATA_COLUMN(WeekdayWrapper, weekday, schedule, sched_weekday)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, timespans, schedule, sched_timespans)
    // What the weekly view and the booking simulation read.
    OMBREL_MODELDATA_CHANGED_BY(&weekday, &timespans)

public:
    // "Dimanche : ouvert" or "… : fermé".
    QString getGenericDisplay() const override;
};

class ScheduleModeldataFull : public ScheduleModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ScheduleModeldataFull, ScheduleModeldataLite)
};

class ScheduleModeldataLiteListWrapper : public ListModelWrapper<ScheduleModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ScheduleModeldataLiteListWrapper, ScheduleModeldataLite)
};

class ExtraScheduleModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ExtraScheduleModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ExtraScheduleGuidWrapper, guid, extra_schedule, extrasched_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, extra_schedule, extrasched_title)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dateBegin, extra_schedule, extrasched_first_day)
    OMBREL_MODELDATA_COLUMN(DateWrapper, dateEnd, extra_schedule, extrasched_last_day)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, timespans, extra_schedule, extrasched_timespans)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, petsForbidden, extra_schedule, extrasched_forbid)
    // What the exceptional-schedule lists filter and sort by; they sort by the first day as edited.
    OMBREL_MODELDATA_CHANGED_BY(&title, &dateBegin, &dateEnd, &timespans)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&dateBegin)

public:
    // "du 24/12/2024 au 26/12/2024 : fermé", then "(Noël)" on a second line.
    QString getGenericDisplay() const override;
};

class ExtraScheduleModeldataFull : public ExtraScheduleModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ExtraScheduleModeldataFull, ExtraScheduleModeldataLite)
};

class ExtraScheduleModeldataLiteListWrapper : public ListModelWrapper<ExtraScheduleModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ExtraScheduleModeldataLiteListWrapper, ExtraScheduleModeldataLite)
};

} // namespace Ombrel
