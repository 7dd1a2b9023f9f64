/*
 * Declares the row types that carry a task list to the view. Each SitterTasklistModeldata is keyed
 * by interventions.inter_guid and holds, through its taskslist sublist drawn from
 * intervention_tasks, SitterTasklistEntryModeldata rows keyed by intertask_guid. Plain columns
 * come from the interventions and intervention_tasks tables. Joined fields come from contracts,
 * users, parent_infos, contract_services and services. Two fields, serviceTypesList and
 * petsCountByType, are bound to members of FakeTable's instance rather than to a column. Each row
 * type has a list wrapper, and sittertasklist.cpp defines both row types and registers both
 * wrappers.
 */
#pragma once
// A sitter's task list: one intervention as the sitter works through it (requested and planned
// times, check-in and check-out with position and notes, the contract's notes, the client and how
// to enter the home) with its tasks, each a contract service for some of the pets, with a done
// mark. The server joins the intervention with its contract, sitter and client into one row.

#include "data/objects/modeldata.h"

namespace Ombrel {

// One task of an intervention. Its guid, the contract service it performs and its done flag are
// columns of intervention_tasks. The service's title and its pet list are joined from
// contract_services, while its category is joined from services.
class SitterTasklistEntryModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(SitterTasklistEntryModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(InterventionTaskGuidWrapper, guid, intervention_tasks, intertask_guid)
    OMBREL_MODELDATA_COLUMN(ContractServiceGuidWrapper, contractServiceGuid, intervention_tasks, intertask_contractserv)
    OMBREL_MODELDATA_JOINED(StringWrapper, contractServiceTitle, contract_services, contractserv_title)
    OMBREL_MODELDATA_JOINED(ServiceCategoryWrapper, contractServiceType, services, service_category)
    OMBREL_MODELDATA_JOINED(ArrayWrapper, contractServicePets, contract_services, contractserv_pets)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, done, intervention_tasks, intertask_done)
};

// Holds entry rows as a list model; it is the type named in the intervention row's taskslist
// sublist.
class SitterTasklistEntryModeldataListWrapper : public ListModelWrapper<SitterTasklistEntryModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(SitterTasklistEntryModeldataListWrapper, SitterTasklistEntryModeldata)
};

// One intervention as one row. Requested and estimated times are separate columns, so both stay
// available. Check-in and check-out each carry their own time stamp, latitude, longitude and
// sitter notes. The client's guid is joined from parent_infos, while the sitter's guid is the
// intervention's own inter_sitter column.
class SitterTasklistModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(SitterTasklistModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(InterventionGuidWrapper, guid, interventions, inter_guid)
    OMBREL_MODELDATA_COLUMN(DateWrapper, date, interventions, inter_date)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, requestedBeginTime, interventions, inter_requested_begin_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, requestedEndTime, interventions, inter_requested_end_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, estimatedBeginTime, interventions, inter_estimated_begin_time)
    OMBREL_MODELDATA_COLUMN(TimeWrapper, estimatedEndTime, interventions, inter_estimated_end_time)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, checkinDatetime, interventions, inter_checkin_datetime)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkinGpsLat, interventions, inter_checkin_gps_lat)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkinGpsLon, interventions, inter_checkin_gps_lon)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, checkinSitterNotes, interventions, inter_checkin_sitter_notes)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, checkoutDatetime, interventions, inter_checkout_datetime)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkoutGpsLat, interventions, inter_checkout_gps_lat)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, checkoutGpsLon, interventions, inter_checkout_gps_lon)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, checkoutSitterNotes, interventions, inter_checkout_sitter_notes)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, interventions, inter_contract)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, contractNumber, contracts, contract_number)
    OMBREL_MODELDATA_JOINED(StringWrapper, contractNotesParent, contracts, contract_parent_notes)
    OMBREL_MODELDATA_JOINED(StringWrapper, contractNotesSitter, contracts, contract_sitter_notes)
    OMBREL_MODELDATA_JOINED(StringWrapper, contractVisitTitle, contracts, contract_visit_title)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, sitterGuid, interventions, inter_sitter)
    OMBREL_MODELDATA_JOINED(StringWrapper, sitterFirstname, users, user_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, sitterLastname, users, user_lastname)
    OMBREL_MODELDATA_JOINED(ParentInfoGuidWrapper, clientGuid, parent_infos, parentinfo_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_JOINED(GenderWrapper, clientGender, parent_infos, parentinfo_gender)
    OMBREL_MODELDATA_JOINED(EmailWrapper, clientEmail, parent_infos, parentinfo_email)
    OMBREL_MODELDATA_JOINED(PhoneWrapper, clientPhoneMob, parent_infos, parentinfo_phone_mob)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientAddress, parent_infos, parentinfo_address)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientAddressCompl, parent_infos, parentinfo_address_compl)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientZipcode, parent_infos, parentinfo_zipcode)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientCity, parent_infos, parentinfo_city)
    OMBREL_MODELDATA_JOINED(CountryWrapper, clientCountry, parent_infos, parentinfo_country)
    OMBREL_MODELDATA_JOINED(TextBlkWrapper, clientHomeAccessInfo, parent_infos, parentinfo_home_access_info)
    OMBREL_MODELDATA_JOINED(TextBlkWrapper, clientHomeSecuInfo, parent_infos, parentinfo_home_secu_info)
    OMBREL_MODELDATA_JOINED(TextBlkWrapper, clientHomeHints, parent_infos, parentinfo_home_hints)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, clientHomeHasAlarm, parent_infos, parentinfo_home_has_alarm)
    OMBREL_MODELDATA_BOUND(ArrayWrapper, serviceTypesList, &FakeTable::instance()->service_types_list)
    OMBREL_MODELDATA_BOUND(ObjectWrapper, petsCountByType, &FakeTable::instance()->pet_types)
    OMBREL_MODELDATA_SUBLIST(Ombrel::SitterTasklistEntryModeldataListWrapper, SitterTasklistEntrySublist, taskslist,
                             intervention_tasks)
};

// List model of intervention rows, registered with the types module in sittertasklist.cpp.
class SitterTasklistModeldataListWrapper : public ListModelWrapper<SitterTasklistModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(SitterTasklistModeldataListWrapper, SitterTasklistModeldata)
};

} // namespace Ombrel
