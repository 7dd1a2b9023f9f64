#pragma once
// The sitter's catalogue of services and service packs, and the opening hours of the sitter's
// activity: a weekly row per day and titled periods of days that replace it. Time spans are a
// JSON array that only the time-span editor reads; here an empty array means closed. The Full
// classes add nothing: only the sitter basket creates them.

#include "data/objects/modeldata.h"
#include "data/objects/services/serviceenums.h"

namespace Ombrel {

class ServiceModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ServiceModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ServiceGuidWrapper, guid, services, service_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, services, service_title)
    OMBREL_MODELDATA_COLUMN(StringWrapper, description, services, service_description)
    OMBREL_MODELDATA_COLUMN(ServiceCategoryWrapper, category, services, service_category)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, internal, services, service_internal)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, available, services, service_available)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, basePrice, services, service_base_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, useCommon, services, service_use_common)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptDog, services, service_accept_dog)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptCat, services, service_accept_cat)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptHorse, services, service_accept_horse)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptOther, services, service_accept_other)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclAll, services, service_incl_all)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclDog, services, service_incl_dog)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclCat, services, service_incl_cat)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclHorse, services, service_incl_horse)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, inclOther, services, service_incl_other)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxAll, services, service_max_all)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxDogs, services, service_max_dog)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxCats, services, service_max_cat)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxHorses, services, service_max_horse)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, maxOthers, services, service_max_other)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplAll, services, service_suppl_all)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplDog, services, service_suppl_dog)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplCat, services, service_suppl_cat)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplHorse, services, service_suppl_horse)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, supplOther, services, service_suppl_other)
    // What the service lists filter, search and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &category, &available)

public:
    // The loaded title.
    QString getGenericDisplay() const override;
};

class ServiceModeldataFull : public ServiceModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ServiceModeldataFull, ServiceModeldataLite)
};

class ServiceModeldataLiteListWrapper : public ListModelWrapper<ServiceModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ServiceModeldataLiteListWrapper, ServiceModeldataLite)
};

class ServicePackModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ServicePackModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ServicePackGuidWrapper, guid, service_packs, servpack_guid)
    OMBREL_MODELDATA_COLUMN(ServiceGuidWrapper, serviceGuid, service_packs, servpack_service)
    OMBREL_MODELDATA_JOINED(StringWrapper, serviceTitle, services, service_title)
    OMBREL_MODELDATA_JOINED(ServiceCategoryWrapper, serviceType, services, service_category)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, quantity, service_packs, servpack_quantity)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, service_packs, servpack_price)
    // What the pack lists filter, search and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&serviceGuid, &serviceTitle, &quantity)

public:
    // The loaded title of the service sold.
    QString getGenericDisplay() const override;
};

class ServicePackModeldataFull : public ServicePackModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ServicePackModeldataFull, ServicePackModeldataLite)
};

class ServicePackModeldataLiteListWrapper : public ListModelWrapper<ServicePackModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ServicePackModeldataLiteListWrapper, ServicePackModeldataLite)
};

class ServiceScheduleModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ServiceScheduleModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ServiceScheduleGuidWrapper, guid, service_schedules, servsched_guid)
    OMBREL_MODELDATA_COLUMN(WeekdayWrapper, weekday, service_schedules, servsched_weekday)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, timespans, service_schedules, servsched_timespans)
    // What the weekly view reads.
    OMBREL_MODELDATA_CHANGED_BY(&weekday, &timespans)

public:
    // "Dimanche : ouvert", " : fermé" for an unknown day without time spans.
    QString getGenericDisplay() const override;
};

class ServiceScheduleModeldataFull : public ServiceScheduleModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ServiceScheduleModeldataFull, ServiceScheduleModeldataLite)
};

class ServiceScheduleModeldataLiteListWrapper : public ListModelWrapper<ServiceScheduleModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ServiceScheduleModeldataLiteListWrapper, ServiceScheduleModeldataLite)
};

class ServiceExtraScheduleModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ServiceExtraScheduleModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ServiceExtraScheduleGuidWrapper, guid, service_extra_schedules, servextrasched_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, service_extra_schedules, servextrasched_title)
    OMBREL_MODELDATA_COLUMN(DateWrapper, firstDay, service_extra_schedules, servextrasched_first_day)
    OMBREL_MODELDATA_COLUMN(DateWrapper, lastDay, service_extra_schedules, servextrasched_last_day)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, timespans, service_extra_schedules, servextrasched_timespans)
    // What the weekly view reads, and the title the period lists search; those lists sort by the
    // first day as edited.
    OMBREL_MODELDATA_CHANGED_BY(&title, &firstDay, &lastDay, &timespans)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&firstDay)

public:
    // "Noël", a line feed, then "(du 20/12/2024 au 05/01/2025)"; an unset day is written empty.
    QString getGenericDisplay() const override;
};

class ServiceExtraScheduleModeldataFull : public ServiceExtraScheduleModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ServiceExtraScheduleModeldataFull, ServiceExtraScheduleModeldataLite)
};

class ServiceExtraScheduleModeldataLiteListWrapper : public ListModelWrapper<ServiceExtraScheduleModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ServiceExtraScheduleModeldataLiteListWrapper, ServiceExtraScheduleModeldataLite)
};

} // namespace Ombrel
