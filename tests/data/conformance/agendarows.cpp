// Conformance rows of the agenda's rows: an event of the virtual table "events", its clients and
// their animals, transcribed from the classes' property tables.

#include "conformanceharness.h"

#include "planning/agendamodeldata.h"

namespace Conformance {

namespace {

// Builds the three agenda rows from literals only. Nothing is read from the model classes here, so
// each table must be kept in step with its class by hand. The event row's parentsList names the
// child table parent_infos, which is the parent row's own table. That row's petsList names
// pet_infos, the first row's table, so the rows chain down from event to clients to animals.
QVector<Row> agendaRows()
{
    // Rows are listed child first: pet, then parent, then event. Each properties table is a raw
    // string literal, so pipes, backticks and line breaks pass through untouched. A cell must
    // never contain the two characters )" in a row, since they close the literal early. The #
    // column counts up from 0: to 3 in the pet row and to 24 in the event row. The event row gives
    // firstValue -1 only to eventModule, assigneePalette and locationCountry, whose wrappers are
    // ModuleWrapper, PaletteWrapper and CountryWrapper.
    return {
        rowOf<Ombrel::AgendaPetModeldata>("AgendaPetModeldata", "AbstractModeldata")
            .table("pet_infos")
            .properties(R"(
                | # | Property | Column | Wrapper |
                |---|---|---|---|
                | 0 | `petGuid` | `petinfo_guid` (key) | `PetInfoGuidWrapper` |
                | 1 | `petName` | `petinfo_name` | `StringWrapper` |
                | 2 | `petType` | `petinfo_type` | `AnimalWrapper` |
                | 3 | `petGender` | `petinfo_gender` | `GenderWrapper` |
            )")
            .firstValue("petType", -1)
            .firstValue("petGender", -1),

        rowOf<Ombrel::AgendaParentModeldata>("AgendaParentModeldata", "AbstractModeldata")
            .table("parent_infos")
            .properties(R"(
                | # | Property | Kind | Column or child table | Wrapper or list class |
                |---|---|---|---|---|
                | 0 | `parentGuid` | column | `parentinfo_guid` (key) | `ParentInfoGuidWrapper` |
                | 1 | `parentFirstname` | column | `parentinfo_firstname` | `StringWrapper` |
                | 2 | `parentLastname` | column | `parentinfo_lastname` | `StringWrapper` |
                | 3 | `petsList` | sub-list | `pet_infos` | `AgendaPetModeldataListWrapper` |
            )"),

        rowOf<Ombrel::AgendaModeldata>("AgendaModeldata", "AbstractModeldata")
            .table("events")
            .properties(R"(
                | # | Property | Kind | Column or child table | Wrapper or list class |
                |---|---|---|---|---|
                | 0 | `eventGuid` | column | `event_guid` (key) | `EventGuidWrapper` |
                | 1 | `eventModule` | column | `event_module` | `ModuleWrapper` |
                | 2 | `eventDate` | column | `event_date` | `DateWrapper` |
                | 3 | `eventTimeBegin` | column | `event_time_begin` | `TimeWrapper` |
                | 4 | `eventTimeEnd` | column | `event_time_end` | `TimeWrapper` |
                | 5 | `eventTitle` | column | `event_title` | `StringWrapper` |
                | 6 | `eventDescription` | column | `event_description` | `StringWrapper` |
                | 7 | `eventDone` | column | `event_done` | `BooleanWrapper` |
                | 8 | `eventCapacity` | column | `event_capacity` | `IntegerWrapper` |
                | 9 | `eventFilling` | column | `event_filling` | `IntegerWrapper` |
                | 10 | `eventPrivate` | column | `event_private` | `BooleanWrapper` |
                | 11 | `assigneeGuid` | column | `event_assignee_guid` | `UserGuidWrapper` |
                | 12 | `assigneeFirstname` | column | `event_assignee_firstname` | `StringWrapper` |
                | 13 | `assigneeLastname` | column | `event_assignee_lastname` | `StringWrapper` |
                | 14 | `assigneePalette` | column | `event_assignee_palette` | `PaletteWrapper` |
                | 15 | `linkedGuid` | column | `event_linked_guid` | `StringWrapper` |
                | 16 | `linkedNumber` | column | `event_linked_number` | `IntegerWrapper` |
                | 17 | `linkedLabel` | column | `event_linked_label` | `StringWrapper` |
                | 18 | `locationLabel` | column | `event_location_label` | `StringWrapper` |
                | 19 | `locationAddr` | column | `event_location_addr` | `StringWrapper` |
                | 20 | `locationAddrCompl` | column | `event_location_addrcompl` | `StringWrapper` |
                | 21 | `locationZipCode` | column | `event_location_zipcode` | `StringWrapper` |
                | 22 | `locationCity` | column | `event_location_city` | `StringWrapper` |
                | 23 | `locationCountry` | column | `event_location_country` | `CountryWrapper` |
                | 24 | `parentsList` | sub-list | `parent_infos` | `AgendaParentModeldataListWrapper` |
            )")
            .changedBy({"eventDate", "eventTimeBegin", "eventTimeEnd", "assigneeGuid", "eventModule", "linkedNumber"})
            .firstValue("eventModule", -1)
            .firstValue("assigneePalette", -1)
            .firstValue("locationCountry", -1)
            .sample("assigneePalette", QStringLiteral("COLOR_05")),
    };
}

// A namespace-scope object with static storage duration, initialised with the group name "agenda"
// and the address of agendaRows rather than a built list. Both sit in the anonymous namespace, so
// they have internal linkage. Another file can therefore define its own function and group object
// under other or equal names without a link clash.
const RowGroup agendaRowGroup("agenda", &agendaRows);

} // namespace

} // namespace Conformance
