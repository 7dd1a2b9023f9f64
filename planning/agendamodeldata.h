/*
 * Declares the three nested levels of an agenda row and a list wrapper for each level. An event
 * holds the sublist parentsList of clients, and each client holds the sublist petsList of animals.
 * Each level is keyed by its own guid: eventGuid, parentGuid and petGuid. Client and animal fields
 * name a stored table and column, while every event field is bound to a member of the
 * AgendaEventVirtualTableDef instance. AgendaModelProxy reads these event fields through
 * oldValue() to filter and order events.
 */
#pragma once
// The agenda's rows: one event of any module of the suite (a row of the virtual table "events",
// which belongs to no stored table), with the clients it concerns and each client's animals. The
// event's location comment stays on the server: it is never loaded or written.

#include "data/objects/modeldata.h"

namespace Ombrel {

// One animal under a client of an agenda row, keyed by petGuid. Its four fields map onto the guid,
// name, type and gender columns of pet_infos, the same table the parent's petsList sublist is tied
// to.
class AgendaPetModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(AgendaPetModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(petGuid)
    OMBREL_MODELDATA_COLUMN(PetInfoGuidWrapper, petGuid, pet_infos, petinfo_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, petName, pet_infos, petinfo_name)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, petType, pet_infos, petinfo_type)
    OMBREL_MODELDATA_COLUMN(GenderWrapper, petGender, pet_infos, petinfo_gender)
};

// The list type that a parent row's petsList sublist is declared with; it holds AgendaPetModeldata
// rows.
class AgendaPetModeldataListWrapper : public ListModelWrapper<AgendaPetModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(AgendaPetModeldataListWrapper, AgendaPetModeldata)
};

// One client concerned by an event, keyed by parentGuid. It carries first and last name from
// parent_infos and its animals as the petsList sublist of AgendaPetModeldata rows.
class AgendaParentModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(AgendaParentModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(parentGuid)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, parent_infos, parentinfo_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_SUBLIST(Ombrel::AgendaPetModeldataListWrapper, AgendaPetSublist, petsList, pet_infos)
};

// The list type of an event's parentsList sublist; it holds AgendaParentModeldata rows.
class AgendaParentModeldataListWrapper : public ListModelWrapper<AgendaParentModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(AgendaParentModeldataListWrapper, AgendaParentModeldata)
};

// One agenda event. Every field is bound to a member of the single AgendaEventVirtualTableDef
// instance rather than to a stored column, in four groups: the event itself, its assignee, the
// linked record and the location. The six fields in the changed-by list are exactly the ones
// AgendaModelProxy reads in isAcceptable and isLessThan. A new filter or sort key in the proxy
// therefore belongs in that list too.
class AgendaModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(AgendaModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(eventGuid)
    OMBREL_MODELDATA_BOUND(EventGuidWrapper, eventGuid, &AgendaEventVirtualTableDef::instance()->event_guid)
    OMBREL_MODELDATA_BOUND(ModuleWrapper, eventModule, &AgendaEventVirtualTableDef::instance()->event_module)
    OMBREL_MODELDATA_BOUND(DateWrapper, eventDate, &AgendaEventVirtualTableDef::instance()->event_date)
    OMBREL_MODELDATA_BOUND(TimeWrapper, eventTimeBegin, &AgendaEventVirtualTableDef::instance()->event_time_begin)
    OMBREL_MODELDATA_BOUND(TimeWrapper, eventTimeEnd, &AgendaEventVirtualTableDef::instance()->event_time_end)
    OMBREL_MODELDATA_BOUND(StringWrapper, eventTitle, &AgendaEventVirtualTableDef::instance()->event_title)
    OMBREL_MODELDATA_BOUND(StringWrapper, eventDescription, &AgendaEventVirtualTableDef::instance()->event_description)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, eventDone, &AgendaEventVirtualTableDef::instance()->event_done)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, eventCapacity, &AgendaEventVirtualTableDef::instance()->event_capacity)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, eventFilling, &AgendaEventVirtualTableDef::instance()->event_filling)
    OMBREL_MODELDATA_BOUND(BooleanWrapper, eventPrivate, &AgendaEventVirtualTableDef::instance()->event_private)
    OMBREL_MODELDATA_BOUND(UserGuidWrapper, assigneeGuid, &AgendaEventVirtualTableDef::instance()->event_assignee_guid)
    OMBREL_MODELDATA_BOUND(StringWrapper, assigneeFirstname, &AgendaEventVirtualTableDef::instance()->event_assignee_firstname)
    OMBREL_MODELDATA_BOUND(StringWrapper, assigneeLastname, &AgendaEventVirtualTableDef::instance()->event_assignee_lastname)
    OMBREL_MODELDATA_BOUND(PaletteWrapper, assigneePalette, &AgendaEventVirtualTableDef::instance()->event_assignee_palette)
    OMBREL_MODELDATA_BOUND(StringWrapper, linkedGuid, &AgendaEventVirtualTableDef::instance()->event_linked_guid)
    OMBREL_MODELDATA_BOUND(IntegerWrapper, linkedNumber, &AgendaEventVirtualTableDef::instance()->event_linked_number)
    OMBREL_MODELDATA_BOUND(StringWrapper, linkedLabel, &AgendaEventVirtualTableDef::instance()->event_linked_label)
    OMBREL_MODELDATA_BOUND(StringWrapper, locationLabel, &AgendaEventVirtualTableDef::instance()->event_location_label)
    OMBREL_MODELDATA_BOUND(StringWrapper, locationAddr, &AgendaEventVirtualTableDef::instance()->event_location_addr)
    OMBREL_MODELDATA_BOUND(StringWrapper, locationAddrCompl, &AgendaEventVirtualTableDef::instance()->event_location_addrcompl)
    OMBREL_MODELDATA_BOUND(StringWrapper, locationZipCode, &AgendaEventVirtualTableDef::instance()->event_location_zipcode)
    OMBREL_MODELDATA_BOUND(StringWrapper, locationCity, &AgendaEventVirtualTableDef::instance()->event_location_city)
    OMBREL_MODELDATA_BOUND(CountryWrapper, locationCountry, &AgendaEventVirtualTableDef::instance()->event_location_country)
    OMBREL_MODELDATA_SUBLIST(Ombrel::AgendaParentModeldataListWrapper, AgendaParentSublist, parentsList, parent_infos)
    // What the agenda filters and sorts events by.
    OMBREL_MODELDATA_CHANGED_BY(&eventDate, &eventTimeBegin, &eventTimeEnd, &assigneeGuid, &eventModule, &linkedNumber)
};

// List wrapper for AgendaModeldata rows, registered in agendamodeldata.cpp together with the two
// nested wrappers.
class AgendaModeldataListWrapper : public ListModelWrapper<AgendaModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(AgendaModeldataListWrapper, AgendaModeldata)
};

} // namespace Ombrel
