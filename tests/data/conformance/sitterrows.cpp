// Conformance rows of the sitter's catalogue (services, service packs, opening hours, visit
// categories, options, packs and services), the packs clients bought, and the sitter contracts with
// their animals, services, options, payments, visits and visit tasks: one row per class, its
// property tables as they are written, every primary-key column marked, joined keys of other tables
// included. A Lite and a Full class that adds nothing read the same table, kept once.

#include "conformanceharness.h"

#include "data/objects/services/contractmodeldata.h"
#include "data/objects/services/parentpackmodeldata.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/visitmodeldata.h"

namespace Conformance {

namespace {

// Property table of the catalogue service, read by the ServiceModeldataLite row: 27 rows, with
// only guid marked as key and no joined column, and every column under the service_ prefix. Names
// cannot be derived from columns. maxDogs, maxCats, maxHorses and maxOthers are plural while their
// columns end in the singular (maxDogs reads service_max_dog), so a renamed property or column
// must be changed here by hand. The category row holds a ServiceCategory::Type, the table's one
// enum, which is why its row in sitterRows also gives firstValue("category", -1).
const char serviceTable[] = R"(
    | Property | Wrapper | Column | Meaning (from the column's description) |
    |---|---|---|---|
    | `guid` | `ServiceGuidWrapper` | `service_guid` (key) | key |
    | `title` | `StringWrapper` | `service_title` | title |
    | `description` | `StringWrapper` | `service_description` | description |
    | `category` | `ServiceCategoryWrapper` | `service_category` | category (`ServiceCategory::Type`) |
    | `internal` | `BooleanWrapper` | `service_internal` | shown only in the management application |
    | `available` | `BooleanWrapper` | `service_available` | available for sale |
    | `basePrice` | `PriceWrapper` | `service_base_price` | base price per visit, tax included |
    | `useCommon` | `BooleanWrapper` | `service_use_common` | single pricing for all animals |
    | `acceptDog` | `BooleanWrapper` | `service_accept_dog` | accepts dogs |
    | `acceptCat` | `BooleanWrapper` | `service_accept_cat` | accepts cats |
    | `acceptHorse` | `BooleanWrapper` | `service_accept_horse` | accepts horses |
    | `acceptOther` | `BooleanWrapper` | `service_accept_other` | accepts other animals |
    | `inclAll` | `IntegerWrapper` | `service_incl_all` | animals included in the base price |
    | `inclDog` | `IntegerWrapper` | `service_incl_dog` | dogs included in the base price |
    | `inclCat` | `IntegerWrapper` | `service_incl_cat` | cats included in the base price |
    | `inclHorse` | `IntegerWrapper` | `service_incl_horse` | horses included in the base price |
    | `inclOther` | `IntegerWrapper` | `service_incl_other` | other animals included in the base price |
    | `maxAll` | `IntegerWrapper` | `service_max_all` | maximum number of animals in total |
    | `maxDogs` | `IntegerWrapper` | `service_max_dog` | maximum number of dogs |
    | `maxCats` | `IntegerWrapper` | `service_max_cat` | maximum number of cats |
    | `maxHorses` | `IntegerWrapper` | `service_max_horse` | maximum number of horses |
    | `maxOthers` | `IntegerWrapper` | `service_max_other` | maximum number of other animals |
    | `supplAll` | `PriceWrapper` | `service_suppl_all` | supplement per animal, tax included |
    | `supplDog` | `PriceWrapper` | `service_suppl_dog` | supplement per dog, tax included |
    | `supplCat` | `PriceWrapper` | `service_suppl_cat` | supplement per cat, tax included |
    | `supplHorse` | `PriceWrapper` | `service_suppl_horse` | supplement per horse, tax included |
    | `supplOther` | `PriceWrapper` | `service_suppl_other` | supplement per other animal, tax included |
)";

// Six rows for a service pack, two of them joined. servpack_service stores the ServiceGuidWrapper
// of the service sold, and serviceTitle and serviceType are read from service_title and
// service_category of the services table, written without the servpack_ prefix and with the table
// named in brackets. The joined category is exposed as serviceType here, while visitServiceTable
// exposes the same column as serviceCategory, so the property name alone does not tell which
// column is read. Its enum is what the row's firstValue("serviceType", -1) refers to.
const char servicePackTable[] = R"(
    | Property | Wrapper | Column | Meaning |
    |---|---|---|---|
    | `guid` | `ServicePackGuidWrapper` | `servpack_guid` (key) | key |
    | `serviceGuid` | `ServiceGuidWrapper` | `servpack_service` | the service sold |
    | `serviceTitle` | `StringWrapper` | `service_title` (table `services`) | joined: the service's title |
    | `serviceType` | `ServiceCategoryWrapper` | `service_category` (table `services`) | joined: the service's category |
    | `quantity` | `IntegerWrapper` | `servpack_quantity` | number of times the service may be performed |
    | `price` | `PriceWrapper` | `servpack_price` | sale price, tax included |
)";

// Three rows for one weekly opening day. The weekday meaning spells out its enum range, UNKNOWN as
// -1 then MONDAY as 0 up to SUNDAY as 6, and the row's firstValue("weekday", -1) is that UNKNOWN
// value; by the same range a Thursday carries 3. timespans is an ArrayWrapper whose meaning is a
// list of pairs of times, one pair per span of the day.
const char serviceScheduleTable[] = R"(
    | Property | Wrapper | Column | Meaning |
    |---|---|---|---|
    | `guid` | `ServiceScheduleGuidWrapper` | `servsched_guid` (key) | key |
    | `weekday` | `WeekdayWrapper` | `servsched_weekday` | day of the week (`Weekday::Type`: `UNKNOWN` = -1, `MONDAY` = 0 to `SUNDAY` = 6) |
    | `timespans` | `ArrayWrapper` | `servsched_timespans` | the day's time spans, a list of pairs of times |
)";

// Five rows for a period bounded by two DateWrapper days, firstDay and lastDay, with a title and
// the same ArrayWrapper of time spans as the weekly table, under the servextrasched_ prefix. No
// column holds an enum, so the row sets no firstValue. Its changedBy names all four non-key
// properties, while editsChangedBy names firstDay alone; no other row in this file calls
// editsChangedBy.
const char serviceExtraScheduleTable[] = R"(
    | Property | Wrapper | Column | Meaning |
    |---|---|---|---|
    | `guid` | `ServiceExtraScheduleGuidWrapper` | `servextrasched_guid` (key) | key |
    | `title` | `StringWrapper` | `servextrasched_title` | title of the period |
    | `firstDay` | `DateWrapper` | `servextrasched_first_day` | first day of the period |
    | `lastDay` | `DateWrapper` | `servextrasched_last_day` | last day of the period |
    | `timespans` | `ArrayWrapper` | `servextrasched_timespans` | the time spans that apply in the period |
)";

// Visit category table with the same pricing block as serviceTable: base price, common-rate flag,
// and the accept, incl, max and suppl columns for all, dog, cat, horse and other, under the
// visitcat_ prefix. It keeps the same plural max property names over singular columns. It has 24
// rows because it lacks category, internal and available, and its description is a TextBlkWrapper
// instead of a StringWrapper. With no enum column its row gives no firstValue, and its changedBy
// names title and the four accept flags.
const char visitCategoryTable[] = R"(
    | Property | Wrapper | Column | Meaning (from the column's description) |
    |---|---|---|---|
    | `guid` | `VisitCategoryGuidWrapper` | `visitcat_guid` (key) | key |
    | `title` | `StringWrapper` | `visitcat_title` | title of the category |
    | `description` | `TextBlkWrapper` | `visitcat_description` | description of the category, a text block |
    | `basePrice` | `PriceWrapper` | `visitcat_base_price` | base price per visit, tax included |
    | `useCommon` | `BooleanWrapper` | `visitcat_use_common` | single pricing for all animals |
    | `acceptDog` | `BooleanWrapper` | `visitcat_accept_dog` | accepts dogs |
    | `acceptCat` | `BooleanWrapper` | `visitcat_accept_cat` | accepts cats |
    | `acceptHorse` | `BooleanWrapper` | `visitcat_accept_horse` | accepts horses |
    | `acceptOther` | `BooleanWrapper` | `visitcat_accept_other` | accepts other animals |
    | `inclAll` | `IntegerWrapper` | `visitcat_incl_all` | animals included in the base price |
    | `inclDog` | `IntegerWrapper` | `visitcat_incl_dog` | dogs included in the base price |
    | `inclCat` | `IntegerWrapper` | `visitcat_incl_cat` | cats included in the base price |
    | `inclHorse` | `IntegerWrapper` | `visitcat_incl_horse` | horses included in the base price |
    | `inclOther` | `IntegerWrapper` | `visitcat_incl_other` | other animals included in the base price |
    | `maxAll` | `IntegerWrapper` | `visitcat_max_all` | maximum number of animals in total |
    | `maxDogs` | `IntegerWrapper` | `visitcat_max_dog` | maximum number of dogs |
    | `maxCats` | `IntegerWrapper` | `visitcat_max_cat` | maximum number of cats |
    | `maxHorses` | `IntegerWrapper` | `visitcat_max_horse` | maximum number of horses |
    | `maxOthers` | `IntegerWrapper` | `visitcat_max_other` | maximum number of other animals |
    | `supplAll` | `PriceWrapper` | `visitcat_suppl_all` | supplement per animal, tax included |
    | `supplDog` | `PriceWrapper` | `visitcat_suppl_dog` | supplement per dog, tax included |
    | `supplCat` | `PriceWrapper` | `visitcat_suppl_cat` | supplement per cat, tax included |
    | `supplHorse` | `PriceWrapper` | `visitcat_suppl_horse` | supplement per horse, tax included |
    | `supplOther` | `PriceWrapper` | `visitcat_suppl_other` | supplement per other animal, tax included |
)";

// Four rows for an option sold with visits. price is a unit price, and repeated says it is
// multiplied by the number of visits: an option priced 5 over 4 visits counts 20, while a
// non-repeated one counts 5 once. The column's hint rules the flag out for a percentage. The same
// flag is named repeat in the contract option row further down. This table's row declares neither
// changedBy nor firstValue.
const char visitOptionTable[] = R"(
    | Property | Wrapper | Column | Meaning |
    |---|---|---|---|
    | `guid` | `VisitOptionGuidWrapper` | `visitopt_guid` (key) | key |
    | `title` | `StringWrapper` | `visitopt_title` | title of the option |
    | `price` | `PriceWrapper` | `visitopt_price` | unit price of the option |
    | `repeated` | `BooleanWrapper` | `visitopt_repeated` | the price is multiplied by the number of visits (the column's hint: impossible for a percentage) |
)";

// Five rows for a pack of visits of one category. visitpack_visitcat stores the category's key,
// and visitCategoryTitle, the only joined row, is read from visitcat_title of visit_categories.
// price is the price of the whole pack and quantity the number of visits in it, so a pack priced
// 100 with quantity 10 comes to 10 a visit. Its row's changedBy names the joined title alongside
// the key and the quantity.
const char visitPackTable[] = R"(
    | Property | Wrapper | Column | Meaning |
    |---|---|---|---|
    | `guid` | `VisitPackGuidWrapper` | `visitpack_guid` (key) | key |
    | `visitCategoryGuid` | `VisitCategoryGuidWrapper` | `visitpack_visitcat` | the visit category sold |
    | `visitCategoryTitle` | `StringWrapper` | `visitcat_title` (table `visit_categories`) | joined: the category's title |
    | `price` | `PriceWrapper` | `visitpack_price` | price of the pack |
    | `quantity` | `IntegerWrapper` | `visitpack_quantity` | quantity of visits in the pack |
)";

// Six rows linking a visit category to a service. Each of the two stored keys, visitserv_visitcat
// and visitserv_service, brings joined columns: one from visit_categories and two from services.
// Three of the six rows are therefore not columns of visit_services. The joined service_category
// appears as serviceCategory here, not serviceType as in the pack tables, and its enum is what
// firstValue("serviceCategory", -1) in the row refers to.
const char visitServiceTable[] = R"(
    | Property | Wrapper | Column | Meaning |
    |---|---|---|---|
    | `guid` | `VisitServiceGuidWrapper` | `visitserv_guid` (key) | key |
    | `visitCategoryGuid` | `VisitCategoryGuidWrapper` | `visitserv_visitcat` | the visit category |
    | `visitCategoryTitle` | `StringWrapper` | `visitcat_title` (table `visit_categories`) | joined: the category's title |
    | `serviceGuid` | `ServiceGuidWrapper` | `visitserv_service` | the service |
    | `serviceTitle` | `StringWrapper` | `service_title` (table `services`) | joined: the service's title |
    | `serviceCategory` | `ServiceCategoryWrapper` | `service_category` (table `services`) | joined: the service's category (`ServiceCategory::Type`) |
)";

// Seventeen rows for a service pack a client bought, joining three tables: parent_infos for the
// names, services for the title and category, and bills for the bill's key, date and number. The
// header says Wrapper or type because billId is no wrapper but a read-only QString with a NOTIFY
// signal and no column, computed for display. totalQty keeps the quantity bought and remainQty
// what is left, so a pack of 10 with 3 used holds 10 and 7. Both enum rows, serviceType and
// payType, get a firstValue of -1 in the row.
const char parentServicePackTable[] = R"(
    | Property | Wrapper or type | Column | Meaning (from the column's description) |
    |---|---|---|---|
    | `guid` | `ParentServicePackGuidWrapper` | `parentservpack_guid` (key) | key |
    | `parentGuid` | `ParentInfoGuidWrapper` | `parentservpack_parent` | the buying client |
    | `parentFirstname` | `StringWrapper` | `parentinfo_firstname` (table `parent_infos`) | joined: the client's first name |
    | `parentLastname` | `StringWrapper` | `parentinfo_lastname` (table `parent_infos`) | joined: the client's last name |
    | `serviceGuid` | `ServiceGuidWrapper` | `parentservpack_service` | the service bought |
    | `serviceTitle` | `StringWrapper` | `service_title` (table `services`) | joined: the service's title |
    | `serviceType` | `ServiceCategoryWrapper` | `service_category` (table `services`) | joined: the service's category (`ServiceCategory::Type`) |
    | `totalQty` | `IntegerWrapper` | `parentservpack_total_qty` | total quantity, as bought |
    | `remainQty` | `IntegerWrapper` | `parentservpack_remain_qty` | quantity that remains now |
    | `payAmount` | `PriceWrapper` | `parentservpack_pay_amount` | amount paid |
    | `payType` | `PaymentWrapper` | `parentservpack_pay_type` | means of payment (`Payment::Type`) |
    | `payDone` | `DateTimeWrapper` | `parentservpack_pay_done` | time stamp of the payment |
    | `payComment` | `StringWrapper` | `parentservpack_pay_comment` | details of the payment |
    | `billGuid` | `BillGuidWrapper` | `bill_guid` (key of `bills`) | joined: the bill |
    | `billDate` | `DateWrapper` | `bill_date` (table `bills`) | joined: the bill's date |
    | `billNumber` | `IntegerWrapper` | `bill_number` (table `bills`) | joined: the bill's number |
    | `billId` | QString, read-only, NOTIFY `billIdChanged` | none | computed display number of the bill |
)";

// The visit counterpart of parentServicePackTable, with 16 rows. The item bought is a visit
// category joined from visit_categories, not a service, so there is no serviceType and the row
// gives a firstValue only for payType. The payment, quantity, joined bill and read-only billId
// rows keep the same shape and meaning under the parentvisitpack_ prefix. bill_guid is again
// marked as the key of bills, a joined key rather than this table's own.
const char parentVisitPackTable[] = R"(
    | Property | Wrapper or type | Column | Meaning |
    |---|---|---|---|
    | `guid` | `ParentVisitPackGuidWrapper` | `parentvisitpack_guid` (key) | key |
    | `visitCategoryGuid` | `VisitCategoryGuidWrapper` | `parentvisitpack_visitcat` | the visit category bought |
    | `visitCategoryTitle` | `StringWrapper` | `visitcat_title` (table `visit_categories`) | joined: the category's title |
    | `parentGuid` | `ParentInfoGuidWrapper` | `parentvisitpack_parent` | the buying client |
    | `parentFirstname` | `StringWrapper` | `parentinfo_firstname` (table `parent_infos`) | joined: the client's first name |
    | `parentLastname` | `StringWrapper` | `parentinfo_lastname` (table `parent_infos`) | joined: the client's last name |
    | `totalQty` | `IntegerWrapper` | `parentvisitpack_total_qty` | total quantity, as bought |
    | `remainQty` | `IntegerWrapper` | `parentvisitpack_remain_qty` | quantity that remains now |
    | `payAmount` | `PriceWrapper` | `parentvisitpack_pay_amount` | amount paid |
    | `payType` | `PaymentWrapper` | `parentvisitpack_pay_type` | means of payment (`Payment::Type`) |
    | `payDone` | `DateTimeWrapper` | `parentvisitpack_pay_done` | time stamp of the payment |
    | `payComment` | `StringWrapper` | `parentvisitpack_pay_comment` | details of the payment |
    | `billGuid` | `BillGuidWrapper` | `bill_guid` (key of `bills`) | joined: the bill |
    | `billDate` | `DateWrapper` | `bill_date` (table `bills`) | joined: the bill's date |
    | `billNumber` | `IntegerWrapper` | `bill_number` (table `bills`) | joined: the bill's number |
    | `billId` | QString, read-only, NOTIFY `billIdChanged` | none | computed display number of the bill |
)";

// Builds the sitter group's rows, one per class. Each row is opened by rowOf with the class, its
// name and the name of its base, then given a table and further details through chained calls. The
// ten catalogue and bought-pack classes come in Lite and Full pairs; each Full row names its Lite
// class as base and repeats the same table with no properties, since Full adds none there. The
// contract classes differ: their Full row adds properties and sub-lists of its own.
QVector<Row> sitterRows()
{
    // 28 rows in all: 20 in Lite and Full pairs, then the contract's Lite and Full rows and six
    // element rows on AbstractModeldata. Each child table listed in the Full contract's subLists
    // is the table of one of those element rows. Each wrapper property holding an enum gets
    // firstValue -1, while the Lite contract's state and signState are plain typed properties
    // starting at UNKNOWN. Columns of the fake table, such as contract_inter_nb behind interCount,
    // are computed by the server. Names may differ: signature reads contract_signed, and a
    // contract service's pets array holds petGuid values of contract_pets rows.
    return {
        rowOf<Ombrel::ServiceModeldataLite>("ServiceModeldataLite", "AbstractModeldata")
            .table("services")
            .properties(serviceTable)
            .firstValue("category", -1)
            .changedBy({"title", "category", "available"}),

        rowOf<Ombrel::ServiceModeldataFull>("ServiceModeldataFull", "ServiceModeldataLite")
            .table("services"),

        rowOf<Ombrel::ServicePackModeldataLite>("ServicePackModeldataLite", "AbstractModeldata")
            .table("service_packs")
            .properties(servicePackTable)
            .firstValue("serviceType", -1)
            .changedBy({"serviceGuid", "serviceTitle", "quantity"}),

        rowOf<Ombrel::ServicePackModeldataFull>("ServicePackModeldataFull", "ServicePackModeldataLite")
            .table("service_packs"),

        rowOf<Ombrel::ServiceScheduleModeldataLite>("ServiceScheduleModeldataLite", "AbstractModeldata")
            .table("service_schedules")
            .properties(serviceScheduleTable)
            .changedBy({"weekday", "timespans"})
            .firstValue("weekday", -1),

        rowOf<Ombrel::ServiceScheduleModeldataFull>("ServiceScheduleModeldataFull", "ServiceScheduleModeldataLite")
            .table("service_schedules"),

        rowOf<Ombrel::ServiceExtraScheduleModeldataLite>("ServiceExtraScheduleModeldataLite", "AbstractModeldata")
            .table("service_extra_schedules")
            .properties(serviceExtraScheduleTable)
            .changedBy({"firstDay", "lastDay", "timespans", "title"})
            .editsChangedBy({"firstDay"}),

        rowOf<Ombrel::ServiceExtraScheduleModeldataFull>("ServiceExtraScheduleModeldataFull", "ServiceExtraScheduleModeldataLite")
            .table("service_extra_schedules"),

        rowOf<Ombrel::VisitCategoryModeldataLite>("VisitCategoryModeldataLite", "AbstractModeldata")
            .table("visit_categories")
            .properties(visitCategoryTable)
            .changedBy({"title", "acceptDog", "acceptCat", "acceptHorse", "acceptOther"}),

        rowOf<Ombrel::VisitCategoryModeldataFull>("VisitCategoryModeldataFull", "VisitCategoryModeldataLite")
            .table("visit_categories"),

        rowOf<Ombrel::VisitOptionModeldataLite>("VisitOptionModeldataLite", "AbstractModeldata")
            .table("visit_options")
            .properties(visitOptionTable),

        rowOf<Ombrel::VisitOptionModeldataFull>("VisitOptionModeldataFull", "VisitOptionModeldataLite")
            .table("visit_options"),

        rowOf<Ombrel::VisitPackModeldataLite>("VisitPackModeldataLite", "AbstractModeldata")
            .table("visit_packs")
            .properties(visitPackTable)
            .changedBy({"visitCategoryGuid", "visitCategoryTitle", "quantity"}),

        rowOf<Ombrel::VisitPackModeldataFull>("VisitPackModeldataFull", "VisitPackModeldataLite")
            .table("visit_packs"),

        rowOf<Ombrel::VisitServiceModeldataLite>("VisitServiceModeldataLite", "AbstractModeldata")
            .table("visit_services")
            .properties(visitServiceTable)
            .firstValue("serviceCategory", -1)
            .changedBy({"visitCategoryGuid", "serviceTitle"}),

        rowOf<Ombrel::VisitServiceModeldataFull>("VisitServiceModeldataFull", "VisitServiceModeldataLite")
            .table("visit_services"),

        rowOf<Ombrel::ParentServicePackModeldataLite>("ParentServicePackModeldataLite", "AbstractModeldata")
            .table("parent_service_packs")
            .properties(parentServicePackTable)
            .changedBy({"parentGuid", "serviceGuid", "payDone", "remainQty", "serviceTitle"})
            .firstValue("serviceType", -1)
            .firstValue("payType", -1),

        rowOf<Ombrel::ParentServicePackModeldataFull>("ParentServicePackModeldataFull", "ParentServicePackModeldataLite")
            .table("parent_service_packs"),

        rowOf<Ombrel::ParentVisitPackModeldataLite>("ParentVisitPackModeldataLite", "AbstractModeldata")
            .table("parent_visit_packs")
            .properties(parentVisitPackTable)
            .changedBy({"payDone", "remainQty", "parentGuid", "visitCategoryTitle"})
            .firstValue("payType", -1),

        rowOf<Ombrel::ParentVisitPackModeldataFull>("ParentVisitPackModeldataFull", "ParentVisitPackModeldataLite")
            .table("parent_visit_packs"),

        rowOf<Ombrel::ContractModeldataLite>("ContractModeldataLite", "AbstractModeldata")
            .table("contracts")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `ContractGuidWrapper` | `contract_guid` (key) | primary key |
                | `number` | `IntegerWrapper` | `contract_number` | contract number |
                | `parentGuid` | `ParentInfoGuidWrapper` | `contract_parent` | the client (owner record) |
                | `parentFirstname` | `StringWrapper` | `parentinfo_firstname` of `parent_infos` | client's first name (joined) |
                | `parentLastname` | `StringWrapper` | `parentinfo_lastname` of `parent_infos` | client's last name (joined) |
                | `reccuring` | `BooleanWrapper` | `contract_reccuring` | recurring contract (so spelled, in the property and the column) |
                | `origin` | `ApplicationWrapper` | `contract_origin` | `Application::Type` of the application in which the contract was made |
                | `requested` | `DateTimeWrapper` | `contract_requested` | time of the request |
                | `validated` | `DateTimeWrapper` | `contract_validated` | time of the operator's validation |
                | `invited` | `DateTimeWrapper` | `contract_invited` | time the client was invited to sign |
                | `signature` | `DateTimeWrapper` | `contract_signed` | time of signature |
                | `confirmed` | `DateTimeWrapper` | `contract_confirmed` | time of confirmation (deposit paid) |
                | `deleted` | `BooleanWrapper` | `contract_deleted` | deleted mark |
                | `finished` | `DateTimeWrapper` | `contract_finished` | time of closing |
                | `canceled` | `DateTimeWrapper` | `contract_canceled` | time of cancellation |
                | `canceledReason` | `StringWrapper` | `contract_canceled_reason` | cancellation reason |
                | `canceledReasonParent` | `StringWrapper` | `contract_canceled_reason_parent` | cancellation reason shown to the client |
                | `totalPrice` | `PriceWrapper` | `contract_total_price` | total price including tax |
                | `remainPrice` | `PriceWrapper` | `contract_remain_price` | amount still to pay |
                | `currency` | `StringWrapper` | `contract_currency` | currency of the contract |
                | `parentNotes` | `StringWrapper` | `contract_parent_notes` | client's notes |
                | `sitterNotes` | `StringWrapper` | `contract_sitter_notes` | pet sitter's notes |
                | `lastBillGuid` | `BillGuidWrapper` | `bill_guid` (key of `bills`) | last bill (joined) |
                | `lastBillDate` | `DateWrapper` | `bill_date` of `bills` | its date (joined) |
                | `lastBillNumber` | `IntegerWrapper` | `bill_number` of `bills` | its number (joined) |
                | `lastBillCredit` | `BooleanWrapper` | `bill_crediting` of `bills` | it is a credit note (joined) |
                | `interCount` | `IntegerWrapper` | `contract_inter_nb` of the `fake` table | number of visits, computed by the server |
                | `firstInterDate` | `DateWrapper` | `contract_first_inter_date` of the `fake` table | date of the first visit, computed by the server |
                | `lastInterDate` | `DateWrapper` | `contract_last_inter_date` of the `fake` table | date of the last visit, computed by the server |
            )")
            .properties(R"(
                | Property | Type | Initial value | Signal |
                |---|---|---|---|
                | `lastBillId` | QString | empty | `lastBillIdChanged()` |
                | `state` | `ContractStates::Type` | `UNKNOWN` | `stateChanged(ContractStates::Type state)` |
                | `signState` | `SignatureState::Type` | `UNKNOWN` | `signStateChanged(SignatureState::Type signState)` |
            )")
            .changedBy({"deleted", "lastBillCredit", "lastBillGuid", "totalPrice", "validated", "remainPrice", "canceled", "parentGuid", "parentFirstname", "parentLastname", "number"})
            .firstValue("origin", -1),

        rowOf<Ombrel::ContractModeldataFull>("ContractModeldataFull", "ContractModeldataLite")
            .table("contracts")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `visitGuid` | `VisitCategoryGuidWrapper` | `contract_visit_guid` | visit category, copied from the category |
                | `visitTitle` | `StringWrapper` | `contract_visit_title` | category title (copied) |
                | `visitBasePrice` | `PriceWrapper` | `contract_visit_base_price` | base price of a visit including tax (copied) |
                | `visitUseCommon` | `BooleanWrapper` | `contract_visit_use_common` | one common rate for every animal (copied) |
                | `visitInclAll` | `IntegerWrapper` | `contract_visit_incl_all` | animals included in the base price, any kind (copied) |
                | `visitInclDog` | `IntegerWrapper` | `contract_visit_incl_dog` | dogs included (copied) |
                | `visitInclCat` | `IntegerWrapper` | `contract_visit_incl_cat` | cats included (copied) |
                | `visitInclHorse` | `IntegerWrapper` | `contract_visit_incl_horse` | horses included (copied) |
                | `visitInclOther` | `IntegerWrapper` | `contract_visit_incl_other` | other animals included (copied) |
                | `visitSupplAll` | `PriceWrapper` | `contract_visit_suppl_all` | supplement per extra animal, any kind (copied) |
                | `visitSupplDog` | `PriceWrapper` | `contract_visit_suppl_dog` | supplement per extra dog (copied) |
                | `visitSupplCat` | `PriceWrapper` | `contract_visit_suppl_cat` | supplement per extra cat (copied) |
                | `visitSupplHorse` | `PriceWrapper` | `contract_visit_suppl_horse` | supplement per extra horse (copied) |
                | `visitSupplOther` | `PriceWrapper` | `contract_visit_suppl_other` | supplement per extra other animal (copied) |
                | `visitRebateValue` | `DecimalWrapper` | `contract_visit_rebate_value` | rebate per visit |
                | `visitRebateUnit` | `UnitWrapper` | `contract_visit_rebate_unit` | rebate as amount or percent (`Unit::Type`) |
                | `usedPackUnits` | `IntegerWrapper` | `contract_used_visitpack_units` | visit-pack units used |
                | `parentDiscountTitle` | `StringWrapper` | `contract_parent_discount_title` | name of the client's discount on services |
                | `parentDiscountValue` | `PercentWrapper` | `contract_parent_discount_value` | the client's discount on services |
                | `voucherValue` | `DecimalWrapper` | `contract_voucher_value` | exceptional voucher |
                | `voucherLabel` | `StringWrapper` | `contract_voucher_label` | its name |
                | `voucherUnit` | `UnitWrapper` | `contract_voucher_unit` | voucher as amount or percent (`Unit::Type`) |
                | `contractPdfSize` | `IntegerWrapper` | `contract_pdf_size` of the `fake` table | size of the contract's PDF in bytes, computed by the server |
            )")
            .subLists(R"(
                | Property | Property type | Sub-list class | Element | Child table (JSON key) |
                |---|---|---|---|---|
                | `pets` | `ContractPetModeldataListWrapper*` | `ContractModeldataFull::ContractPetSublist` | `ContractPetModeldata` | `contract_pets` |
                | `services` | `ContractServiceModeldataListWrapper*` | `ContractModeldataFull::ContractServiceSublist` | `ContractServiceModeldata` | `contract_services` |
                | `options` | `ContractOptionModeldataListWrapper*` | `ContractModeldataFull::ContractOptionSublist` | `ContractOptionModeldata` | `contract_options` |
                | `pays` | `ContractPayModeldataListWrapper*` | `ContractModeldataFull::ContractPaySublist` | `ContractPayModeldata` | `contract_pays` |
                | `interventions` | `InterventionModeldataListWrapper*` | `ContractModeldataFull::InterventionSublist` | `InterventionModeldata` | `interventions` |
                | `tasks` | `InterventionTaskModeldataListWrapper*` | `ContractModeldataFull::InterventionTaskSublist` | `InterventionTaskModeldata` | `intervention_tasks` |
            )")
            .firstValue("visitRebateUnit", -1)
            .firstValue("voucherUnit", -1),

        rowOf<Ombrel::ContractPetModeldata>("ContractPetModeldata", "AbstractModeldata")
            .table("contract_pets")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `ContractPetGuidWrapper` | `contractpet_guid` (key) | primary key |
                | `contractGuid` | `ContractGuidWrapper` | `contractpet_contract` | the contract |
                | `petInfoGuid` | `PetInfoGuidWrapper` | `contractpet_pet` | the animal's record |
                | `petType` | `AnimalWrapper` | `contractpet_type` | kind of animal (`AnimalType::Type`), copied into the contract |
                | `petName` | `StringWrapper` | `petinfo_name` of `pet_infos` | animal's name (joined) |
                | `petGender` | `GenderWrapper` | `petinfo_gender` of `pet_infos` | animal's sex (`Gender::Type`, joined) |
                | `petRace` | `StringWrapper` | `petinfo_race` of `pet_infos` | animal's breed (joined) |
                | `petGuid` | `PetGuidWrapper` | `pet_guid` (key of `pets`) | the animal's account key (joined); the identity of the animal in the contract services' `pets` arrays |
            )")
            .firstValue("petType", -1)
            .firstValue("petGender", -1),

        rowOf<Ombrel::ContractServiceModeldata>("ContractServiceModeldata", "AbstractModeldata")
            .table("contract_services")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `ContractServiceGuidWrapper` | `contractserv_guid` (key) | primary key |
                | `contractGuid` | `ContractGuidWrapper` | `contractserv_contract` | the contract |
                | `serviceGuid` | `ServiceGuidWrapper` | `contractserv_service` | the catalogue service |
                | `serviceType` | `ServiceCategoryWrapper` | `service_category` of `services` | the service's category (`ServiceCategory::Type`; joined) |
                | `title` | `StringWrapper` | `contractserv_title` | title of the service in this contract, copied from the service |
                | `pets` | `ArrayWrapper` | `contractserv_pets` | the animals concerned by the service in this contract: an array of texts, each the `petGuid` of one of the contract's animals |
                | `coef` | `DecimalWrapper` | `contractserv_coef` | coefficient |
                | `includedInVisit` | `BooleanWrapper` | `contractserv_included_in_visit` | included in the visit, computed when the contract is ordered |
                | `usedPackUnits` | `IntegerWrapper` | `contractserv_used_servpack_units` | service-pack units used |
                | `basePrice` | `PriceWrapper` | `contractserv_base_price` | base price, copied from the service |
                | `useCommon` | `BooleanWrapper` | `contractserv_use_common` | one common rate for every animal, copied |
                | `inclAll` | `IntegerWrapper` | `contractserv_incl_all` | animals included in the base price, any kind, copied |
                | `inclDog` | `IntegerWrapper` | `contractserv_incl_dog` | dogs included, copied |
                | `inclCat` | `IntegerWrapper` | `contractserv_incl_cat` | cats included, copied |
                | `inclHorse` | `IntegerWrapper` | `contractserv_incl_horse` | horses included, copied |
                | `inclOther` | `IntegerWrapper` | `contractserv_incl_other` | other animals included, copied |
                | `supplAll` | `PriceWrapper` | `contractserv_suppl_all` | supplement per extra animal including tax, any kind, copied |
                | `supplDog` | `PriceWrapper` | `contractserv_suppl_dog` | supplement per extra dog, copied |
                | `supplCat` | `PriceWrapper` | `contractserv_suppl_cat` | supplement per extra cat, copied |
                | `supplHorse` | `PriceWrapper` | `contractserv_suppl_horse` | supplement per extra horse, copied |
                | `supplOther` | `PriceWrapper` | `contractserv_suppl_other` | supplement per extra other animal, copied |
                | `tasksNb` | `IntegerWrapper` | `contractserv_task_count` of the `fake` table | number of tasks for this service, computed by the server |
            )")
            .firstValue("serviceType", -1),

        rowOf<Ombrel::ContractOptionModeldata>("ContractOptionModeldata", "AbstractModeldata")
            .table("contract_options")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `ContractOptionGuidWrapper` | `contractopt_guid` (key) | primary key |
                | `contractGuid` | `ContractGuidWrapper` | `contractopt_contract` | the contract |
                | `title` | `StringWrapper` | `contractopt_title` | title, fixed when the option is added |
                | `price` | `PriceWrapper` | `contractopt_price` | unit price, fixed when the option is added |
                | `coef` | `DecimalWrapper` | `contractopt_coef` | coefficient multiplying the price of each occurrence |
                | `repeat` | `BooleanWrapper` | `contractopt_repeat` | repeated at every visit, fixed when the option is added |
            )"),

        rowOf<Ombrel::ContractPayModeldata>("ContractPayModeldata", "AbstractModeldata")
            .table("contract_pays")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `ContractPayGuidWrapper` | `contractpay_guid` (key) | primary key |
                | `contractGuid` | `ContractGuidWrapper` | `contractpay_contract` | the contract |
                | `deposit` | `BooleanWrapper` | `contractpay_deposit` | the payment is a deposit |
                | `amount` | `PriceWrapper` | `contractpay_amount` | amount |
                | `type` | `PaymentWrapper` | `contractpay_type` | means of payment (`Payment::Type`) |
                | `done` | `DateTimeWrapper` | `contractpay_done` | time of the payment |
                | `comment` | `StringWrapper` | `contractpay_comment` | details |
                | `canceled` | `DateTimeWrapper` | `contractpay_canceled` | time of cancellation of the payment |
                | `reason` | `StringWrapper` | `contractpay_reason` | reason of the cancellation |
            )")
            .firstValue("type", -1),

        rowOf<Ombrel::InterventionModeldata>("InterventionModeldata", "AbstractModeldata")
            .table("interventions")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `InterventionGuidWrapper` | `inter_guid` (key) | primary key |
                | `contractGuid` | `ContractGuidWrapper` | `inter_contract` | the contract that governs the visit |
                | `sitterGuid` | `UserGuidWrapper` | `inter_sitter` | the pet sitter assigned, who performs the visit; empty while nobody is assigned |
                | `sitterFirstname` | `StringWrapper` | `user_firstname` of `users` | sitter's first name (joined) |
                | `sitterLastname` | `StringWrapper` | `user_lastname` of `users` | sitter's last name (joined) |
                | `parentFirstname` | `StringWrapper` | `parentinfo_firstname` of `parent_infos` | client's first name (joined) |
                | `parentLastname` | `StringWrapper` | `parentinfo_lastname` of `parent_infos` | client's last name (joined) |
                | `date` | `DateWrapper` | `inter_date` | day on which the visit is to be made |
                | `requestedBeginTime` | `TimeWrapper` | `inter_requested_begin_time` | start of the time slot requested by the client |
                | `requestedEndTime` | `TimeWrapper` | `inter_requested_end_time` | end of the time slot requested by the client |
                | `estimatedBeginTime` | `TimeWrapper` | `inter_estimated_begin_time` | start of the estimated time slot, set by the manager when the sitter's tour is built |
                | `estimatedEndTime` | `TimeWrapper` | `inter_estimated_end_time` | end of the estimated time slot, set likewise |
                | `checkinDatetime` | `DateTimeWrapper` | `inter_checkin_datetime` | time of the sitter's check-in |
                | `checkinGpsLat` | `DecimalWrapper` | `inter_checkin_gps_lat` | latitude of the check-in |
                | `checkinGpsLon` | `DecimalWrapper` | `inter_checkin_gps_lon` | longitude of the check-in |
                | `checkinSitterNotes` | `TextBlkWrapper` | `inter_checkin_sitter_notes` | sitter's notes at check-in |
                | `checkoutDatetime` | `DateTimeWrapper` | `inter_checkout_datetime` | time of the sitter's check-out |
                | `checkoutGpsLat` | `DecimalWrapper` | `inter_checkout_gps_lat` | latitude of the check-out |
                | `checkoutGpsLon` | `DecimalWrapper` | `inter_checkout_gps_lon` | longitude of the check-out |
                | `checkoutSitterNotes` | `TextBlkWrapper` | `inter_checkout_sitter_notes` | sitter's notes at check-out |
            )"),

        rowOf<Ombrel::InterventionTaskModeldata>("InterventionTaskModeldata", "AbstractModeldata")
            .table("intervention_tasks")
            .properties(R"(
                | Property | Wrapper | Column | Meaning |
                |---|---|---|---|
                | `guid` | `InterventionTaskGuidWrapper` | `intertask_guid` (key) | primary key |
                | `interventionGuid` | `InterventionGuidWrapper` | `intertask_inter` | the visit |
                | `contractServiceGuid` | `ContractServiceGuidWrapper` | `intertask_contractserv` | the contract service to perform |
            )"),
    };
}

// Names the group "sitter" and hands it a pointer to sitterRows rather than the vector, so the
// tables above become rows only when that function is called. Because it is const in an unnamed
// namespace, the object has internal linkage and is built during the file's static initialization.
// The simulation and sitterbasket groups are declared the same way in their own files.
const RowGroup sitterRowGroup("sitter", &sitterRows);

} // namespace

} // namespace Conformance
