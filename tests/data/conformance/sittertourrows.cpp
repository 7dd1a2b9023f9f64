// Conformance rows of the sitter's working day: the tour plan's intervention rows and the task
// lists with their entries, transcribed from the classes' property tables (the wrapper of each
// column is that of its field type).

#include "conformanceharness.h"

#include "baskets/sittertasklist.h"
#include "baskets/sittertourplan.h"

namespace Conformance {

namespace {

// Builds the rows of the sitter's working day as one QVector, with one rowOf builder per model
// class. Each builder is typed on the class and also given its name and its base
// "AbstractModeldata" as strings. Column tables are raw-string Markdown tables, so a row is edited
// as text. A column marked "of `users`", "of `contracts`" and the like names a column of another
// table, not of the row's own table. A column marked `fake` is a computed column. The same pair of
// computed columns, `serviceTypesList` and `petsCountByType`, appears in both rows built on
// `interventions`.
QVector<Row> sitterTourRows()
{
    return {
        rowOf<Ombrel::SitterTourPlanModeldata>("SitterTourPlanModeldata", "AbstractModeldata")
            .table("interventions")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Field type |
                |---|---|---|---|
                | `interGuid` | `inter_guid` (key) | `InterventionGuidWrapper` | `InterventionGuidField` |
                | `contractGuid` | `inter_contract` | `ContractGuidWrapper` | `ContractGuidField` |
                | `interDate` | `inter_date` | `DateWrapper` | `DateField` |
                | `interRequestedBeginTime` | `inter_requested_begin_time` | `TimeWrapper` | `TimeField` |
                | `interRequestedEndTime` | `inter_requested_end_time` | `TimeWrapper` | `TimeField` |
                | `interEstimatedBeginTime` | `inter_estimated_begin_time` | `TimeWrapper` | `TimeField` |
                | `interEstimatedEndTime` | `inter_estimated_end_time` | `TimeWrapper` | `TimeField` |
                | `interCheckinDatetime` | `inter_checkin_datetime` | `DateTimeWrapper` | `DateTimeField` |
                | `interCheckoutDatetime` | `inter_checkout_datetime` | `DateTimeWrapper` | `DateTimeField` |
                | `sitterGuid` | `inter_sitter` | `UserGuidWrapper` | `UserGuidField` |
                | `sitterFirstname` | `user_firstname` of `users` | `StringWrapper` | `StringField` |
                | `sitterLastname` | `user_lastname` of `users` | `StringWrapper` | `StringField` |
                | `clientGuid` | `parentinfo_guid` (key of `parent_infos`) | `ParentInfoGuidWrapper` | `ParentInfoGuidField` |
                | `clientFirstname` | `parentinfo_firstname` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientLastname` | `parentinfo_lastname` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientAddress` | `parentinfo_address` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientAddressCompl` | `parentinfo_address_compl` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientZipcode` | `parentinfo_zipcode` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientCity` | `parentinfo_city` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientCountry` | `parentinfo_country` of `parent_infos` | `CountryWrapper` | `CountryField` |
                | `contractNumber` | `contract_number` of `contracts` | `IntegerWrapper` | `IntegerField` |
                | `contractVisitTitle` | `contract_visit_title` of `contracts` | `StringWrapper` | `StringField` |
                | `serviceTypesList` | `service_types_list` (`fake`) | `ArrayWrapper` | `ArrayField` (computed column of the fake table) |
                | `petsCountByType` | `pet_types` (`fake`) | `ObjectWrapper` | `ObjectField` (computed column of the fake table) |
            )")
            .properties(R"(
                | Property | Type | Initial value | Signal |
                |---|---|---|---|
                | `fullAddress` | QString | empty | `fullAddressChanged()` |
            )")
            .changedBy({"clientFirstname", "clientLastname", "sitterGuid", "interDate", "interEstimatedBeginTime", "interRequestedBeginTime"})
            .firstValue("clientCountry", -1),

        rowOf<Ombrel::SitterTasklistEntryModeldata>("SitterTasklistEntryModeldata", "AbstractModeldata")
            .table("intervention_tasks")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Field type |
                |---|---|---|---|
                | `guid` | `intertask_guid` (key) | `InterventionTaskGuidWrapper` | `InterventionTaskGuidField` |
                | `contractServiceGuid` | `intertask_contractserv` | `ContractServiceGuidWrapper` | `ContractServiceGuidField` |
                | `contractServiceTitle` | `contractserv_title` of `contract_services` | `StringWrapper` | `StringField` |
                | `contractServiceType` | `service_category` of `services` | `ServiceCategoryWrapper` | `ServiceCategoryField` (default `UNKNOWN`) |
                | `contractServicePets` | `contractserv_pets` of `contract_services` | `ArrayWrapper` | `ArrayField` |
                | `done` | `intertask_done` | `BooleanWrapper` | `BooleanField` |
            )")
            .firstValue("contractServiceType", -1),

        rowOf<Ombrel::SitterTasklistModeldata>("SitterTasklistModeldata", "AbstractModeldata")
            .table("interventions")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Field type |
                |---|---|---|---|
                | `guid` | `inter_guid` (key) | `InterventionGuidWrapper` | `InterventionGuidField` |
                | `date` | `inter_date` | `DateWrapper` | `DateField` |
                | `requestedBeginTime` | `inter_requested_begin_time` | `TimeWrapper` | `TimeField` |
                | `requestedEndTime` | `inter_requested_end_time` | `TimeWrapper` | `TimeField` |
                | `estimatedBeginTime` | `inter_estimated_begin_time` | `TimeWrapper` | `TimeField` |
                | `estimatedEndTime` | `inter_estimated_end_time` | `TimeWrapper` | `TimeField` |
                | `checkinDatetime` | `inter_checkin_datetime` | `DateTimeWrapper` | `DateTimeField` |
                | `checkinGpsLat` | `inter_checkin_gps_lat` | `DecimalWrapper` | `DecimalField` |
                | `checkinGpsLon` | `inter_checkin_gps_lon` | `DecimalWrapper` | `DecimalField` |
                | `checkinSitterNotes` | `inter_checkin_sitter_notes` | `TextBlkWrapper` | `TextBlkField` |
                | `checkoutDatetime` | `inter_checkout_datetime` | `DateTimeWrapper` | `DateTimeField` |
                | `checkoutGpsLat` | `inter_checkout_gps_lat` | `DecimalWrapper` | `DecimalField` |
                | `checkoutGpsLon` | `inter_checkout_gps_lon` | `DecimalWrapper` | `DecimalField` |
                | `checkoutSitterNotes` | `inter_checkout_sitter_notes` | `TextBlkWrapper` | `TextBlkField` |
                | `contractGuid` | `inter_contract` | `ContractGuidWrapper` | `ContractGuidField` |
                | `contractNumber` | `contract_number` of `contracts` | `IntegerWrapper` | `IntegerField` |
                | `contractNotesParent` | `contract_parent_notes` of `contracts` | `StringWrapper` | `StringField` |
                | `contractNotesSitter` | `contract_sitter_notes` of `contracts` | `StringWrapper` | `StringField` |
                | `contractVisitTitle` | `contract_visit_title` of `contracts` | `StringWrapper` | `StringField` |
                | `sitterGuid` | `inter_sitter` | `UserGuidWrapper` | `UserGuidField` |
                | `sitterFirstname` | `user_firstname` of `users` | `StringWrapper` | `StringField` |
                | `sitterLastname` | `user_lastname` of `users` | `StringWrapper` | `StringField` |
                | `clientGuid` | `parentinfo_guid` (key of `parent_infos`) | `ParentInfoGuidWrapper` | `ParentInfoGuidField` |
                | `clientFirstname` | `parentinfo_firstname` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientLastname` | `parentinfo_lastname` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientGender` | `parentinfo_gender` of `parent_infos` | `GenderWrapper` | `GenderField` |
                | `clientEmail` | `parentinfo_email` of `parent_infos` | `EmailWrapper` | `EmailField` |
                | `clientPhoneMob` | `parentinfo_phone_mob` of `parent_infos` | `PhoneWrapper` | `PhoneField` |
                | `clientAddress` | `parentinfo_address` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientAddressCompl` | `parentinfo_address_compl` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientZipcode` | `parentinfo_zipcode` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientCity` | `parentinfo_city` of `parent_infos` | `StringWrapper` | `StringField` |
                | `clientCountry` | `parentinfo_country` of `parent_infos` | `CountryWrapper` | `CountryField` |
                | `clientHomeAccessInfo` | `parentinfo_home_access_info` of `parent_infos` | `TextBlkWrapper` | `TextBlkField` |
                | `clientHomeSecuInfo` | `parentinfo_home_secu_info` of `parent_infos` | `TextBlkWrapper` | `TextBlkField` |
                | `clientHomeHints` | `parentinfo_home_hints` of `parent_infos` | `TextBlkWrapper` | `TextBlkField` |
                | `clientHomeHasAlarm` | `parentinfo_home_has_alarm` of `parent_infos` | `BooleanWrapper` | `BooleanField` |
                | `serviceTypesList` | `service_types_list` (`fake`) | `ArrayWrapper` | `ArrayField` (computed column of the fake table) |
                | `petsCountByType` | `pet_types` (`fake`) | `ObjectWrapper` | `ObjectField` (computed column of the fake table) |
            )")
            .subLists(R"(
                | Property | List-wrapper class | Child table (JSON key) |
                |---|---|---|
                | `taskslist` | `SitterTasklistEntryModeldataListWrapper` | `intervention_tasks` |
            )")
            .firstValue("clientGender", -1)
            .firstValue("clientCountry", -1),
    };
}

// Passes the address of `sitterTourRows` rather than its result, so the rows are built only when
// RowGroup calls that function. The object lives in the anonymous namespace, so no other file can
// name it. Nothing else in this file refers to it, which leaves RowGroup's constructor, run during
// static initialization with the group name "sittertour", as its only effect. A second group built
// the same way needs its own name string and its own row function.
const RowGroup sitterTourRowGroup("sittertour", &sitterTourRows);

} // namespace

} // namespace Conformance
