// Conformance rows of the training catalogue, the client training packs, the training contracts
// with their sub-records and the meetings: one row per class, transcribed from the classes'
// property tables. Joined columns that are their own table's key are marked "(key of `table`)":
// the change form carries them beside the row's own key.

#include "conformanceharness.h"

#include "data/objects/services/meetingmodeldata.h"
#include "data/objects/services/parenttrainingpackmodeldata.h"
#include "data/objects/services/trainingcontractmodeldata.h"
#include "data/objects/services/trainingmodeldata.h"

namespace Conformance {

namespace {

// Builds the vector afresh on each call; the row group below holds only the function's address, so
// nothing here runs until that group calls it. Each entry is one rowOf chain naming the class,
// then its base class by name, then the table, a Markdown property table and the per-row options.
// A class with nothing beyond its base, such as TrainingModeldataFull, gives only its table and
// adds no properties.
QVector<Row> trainingRows()
{
    // The property tables do not share one layout: some put Wrapper before the column, and some
    // add a "#" or a Kind column, so each header row must match its own rows when one is edited.
    // Every changedBy name appears in that row's own table. Every firstValue call passes -1, each
    // time on a Module, Animal, Unit, Application, Country, ParticipantState, Gender or Palette
    // wrapper. Only MeetingModeldata sets a sample, and only the contract participant row sets
    // editsChangedBy. Some tables back several rows, such as
    // `training_contract_meetings_participants`.
    return {
        rowOf<Ombrel::TrainingModeldataLite>("TrainingModeldataLite", "AbstractModeldata")
            .table("trainings")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `TrainingGuidWrapper` | `training_guid` (key) | primary key |
                | `title` | `StringWrapper` | `training_title` | label of the course or treatment |
                | `description` | `TextBlkWrapper` | `training_description` | description (multi-line text) |
                | `module` | `ModuleWrapper` | `training_module` | `TRAINER` for a course, `GROOMER` for a treatment |
                | `petType` | `AnimalWrapper` | `training_pet_type` | kind of animal accepted |
                | `participantsNb` | `IntegerWrapper` | `training_nb_participants` | total number of animals or persons accepted |
                | `internal` | `BooleanWrapper` | `training_internal` | shown only in the desktop management edition |
                | `available` | `BooleanWrapper` | `training_available` | open for sale |
                | `duration` | `IntegerWrapper` | `training_duration` | duration in minutes |
                | `priceBase` | `PriceWrapper` | `training_single_price` | base price for one animal |
            )")
            .changedBy({"title", "module", "petType", "internal"})
            .firstValue("module", -1)
            .firstValue("petType", -1),

        rowOf<Ombrel::TrainingModeldataFull>("TrainingModeldataFull", "TrainingModeldataLite")
            .table("trainings"),

        rowOf<Ombrel::TrainingPackModeldata>("TrainingPackModeldata", "AbstractModeldata")
            .table("training_packs")
            .properties(R"(
                | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|
                | `guid` | column | `tp_guid` (key) | `TrainingPackGuidWrapper` | primary key |
                | `title` | column | `tp_title` | `StringWrapper` | name of the pack |
                | `price` | column | `tp_price` | `PriceWrapper` | sale price |
                | `module` | column | `tp_module` | `ModuleWrapper` | `TRAINER` or `GROOMER` |
                | `validity` | column | `tp_duration` | `DurationWrapper` | time after which a bought pack expires |
                | `items` | sub-list | `training_pack_trainings` | `TrainingPackTrainingModeldataListWrapper` | the trainings the pack includes |
            )")
            .changedBy({"title", "module"})
            .firstValue("module", -1),

        rowOf<Ombrel::TrainingPackTrainingModeldata>("TrainingPackTrainingModeldata", "AbstractModeldata")
            .table("training_pack_trainings")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `TrainingPackTrainingGuidWrapper` | `tpt_guid` (key) | primary key |
                | `trainingGuid` | `TrainingGuidWrapper` | `tpt_training` | the included training |
                | `trainingTitle` | `StringWrapper` | `training_title` (`trainings`) | its label |
                | `trainingPetType` | `AnimalWrapper` | `training_pet_type` (`trainings`) | its kind of animal |
                | `quantity` | `IntegerWrapper` | `tpt_quantity` | number of courses or treatments of this training included |
            )")
            .firstValue("trainingPetType", -1)
            .changedBy({"trainingGuid"}),

        rowOf<Ombrel::TrainingDiscountModeldata>("TrainingDiscountModeldata", "AbstractModeldata")
            .table("training_discounts")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `TrainingDiscountGuidWrapper` | `td_guid` (key) | primary key |
                | `trainingGuid` | `TrainingGuidWrapper` | `td_training` | the training the discount applies to |
                | `trainingTitle` | `StringWrapper` | `training_title` (`trainings`) | its label |
                | `participantsCount` | `IntegerWrapper` | `td_participant_count` | smallest number of participants from which the discount applies |
                | `value` | `DecimalWrapper` | `td_value` | value of the reduction |
                | `unit` | `UnitWrapper` | `td_unit` | kind of reduction: `AMOUNT` or `PERCENT` |
            )")
            .changedBy({"trainingGuid", "participantsCount"})
            .firstValue("unit", -1),

        rowOf<Ombrel::TrainingOptionModeldata>("TrainingOptionModeldata", "AbstractModeldata")
            .table("training_options")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `TrainingOptionGuidWrapper` | `to_guid` (key) | primary key |
                | `module` | `ModuleWrapper` | `to_module` | `TRAINER` or `GROOMER` |
                | `title` | `StringWrapper` | `to_title` | label |
                | `price` | `PriceWrapper` | `to_price` | unit price |
                | `repeated` | `BooleanWrapper` | `to_repeated` | the price is multiplied by the number of courses or treatments booked |
            )")
            .changedBy({"title", "module"})
            .firstValue("module", -1),

        rowOf<Ombrel::ParentTrainingPackModeldataLite>("ParentTrainingPackModeldataLite", "AbstractModeldata")
            .table("parent_training_packs")
            .properties(R"(
                | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|
                | `guid` | column | `ptp_guid` (key) | `ParentTrainingPackGuidWrapper` | primary key |
                | `totalPrice` | column | `ptp_total_price` | `PriceWrapper` | total price, taxes included |
                | `remainPrice` | column | `ptp_remain_price` | `PriceWrapper` | amount still to pay, taxes included |
                | `currency` | column | `ptp_currency` | `StringWrapper` | currency of the pack's prices |
                | `requested` | column | `ptp_requested` | `DateTimeWrapper` | when the pack was acquired |
                | `canceled` | column | `ptp_canceled` | `DateTimeWrapper` | when the pack was cancelled |
                | `deleted` | column | `ptp_deleted` | `BooleanWrapper` | the pack is deleted |
                | `packModule` | column | `ptp_trainingpack_module` | `ModuleWrapper` | module of the pack, copied from the pack offer |
                | `packTitle` | column | `ptp_trainingpack_title` | `StringWrapper` | title of the pack, copied from the pack offer |
                | `packPrice` | column | `ptp_trainingpack_price` | `PriceWrapper` | price of the pack, copied from the pack offer |
                | `externallyBilled` | column | `ptp_ext_billed` | `BooleanWrapper` | the pack is billed outside the system |
                | `expirationDate` | column | `ptp_expires` | `DateWrapper` | expiry date |
                | `parentGuid` | column | `ptp_parent` | `ParentInfoGuidWrapper` | the client |
                | `parentFirstname` | joined | `parentinfo_firstname` (`parent_infos`) | `StringWrapper` | the client's first name |
                | `parentLastname` | joined | `parentinfo_lastname` (`parent_infos`) | `StringWrapper` | the client's last name |
                | `lastBillGuid` | joined | `bill_guid` (key of `bills`) | `BillGuidWrapper` | the last bill issued for the pack |
                | `lastBillDate` | joined | `bill_date` (`bills`) | `DateWrapper` | its date of issue |
                | `lastBillNumber` | joined | `bill_number` (`bills`) | `IntegerWrapper` | its number |
                | `lastBillCredit` | joined | `bill_crediting` (`bills`) | `BooleanWrapper` | it is a credit note |
                | `trainings` | sub-list | `parent_training_packs_trainings` | `ParentTrainingPackTrainingModeldataListWrapper` | the trainings of the pack |
                | `lastBillId` | computed | – | `QString` | display number of the last bill |
            )")
            .changedBy({"packModule", "packTitle", "parentGuid", "requested", "remainPrice", "canceled", "deleted", "expirationDate", "parentLastname", "parentFirstname"})
            .firstValue("packModule", -1),

        rowOf<Ombrel::ParentTrainingPackModeldataFull>("ParentTrainingPackModeldataFull", "ParentTrainingPackModeldataLite")
            .table("parent_training_packs")
            .properties(R"(
                | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|
                | `voucherValue` | column | `ptp_voucher_value` | `DecimalWrapper` | value of the exceptional discount |
                | `voucherLabel` | column | `ptp_voucher_label` | `StringWrapper` | name of the exceptional discount |
                | `voucherUnit` | column | `ptp_voucher_unit` | `UnitWrapper` | kind of the exceptional discount |
                | `options` | sub-list | `parent_training_packs_options` | `ParentTrainingPackOptionModeldataListWrapper` | the options added to the pack |
                | `payments` | sub-list | `parent_training_packs_pays` | `ParentTrainingPackPayModeldataListWrapper` | the payments of the pack |
            )")
            .firstValue("voucherUnit", -1),

        rowOf<Ombrel::ParentTrainingPackTrainingModeldata>("ParentTrainingPackTrainingModeldata", "AbstractModeldata")
            .table("parent_training_packs_trainings")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `ParentTrainingPackTrainingGuidWrapper` | `ptpt_guid` (key) | primary key |
                | `initialQuantity` | `IntegerWrapper` | `ptpt_initial_qty` | quantity bought |
                | `remainQuantity` | `IntegerWrapper` | `ptpt_remain_qty` | quantity left |
                | `trainingGuid` | `TrainingGuidWrapper` | `ptpt_training` | the training |
                | `trainingTitle` | `StringWrapper` | `training_title` (`trainings`) | its label |
                | `trainingPetType` | `AnimalWrapper` | `training_pet_type` (`trainings`) | its kind of animal |
            )")
            .firstValue("trainingPetType", -1)
            .changedBy({"remainQuantity"}),

        rowOf<Ombrel::ParentTrainingPackOptionModeldata>("ParentTrainingPackOptionModeldata", "AbstractModeldata")
            .table("parent_training_packs_options")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `ParentTrainingPackOptionGuidWrapper` | `ptpo_guid` (key) | primary key |
                | `title` | `StringWrapper` | `ptpo_title` | title, set when the option is added |
                | `repeat` | `BooleanWrapper` | `ptpo_repeat` | the option is repeated at each course or treatment |
                | `price` | `PriceWrapper` | `ptpo_price` | unit price, set when the option is added |
                | `coef` | `DecimalWrapper` | `ptpo_coef` | coefficient multiplying the price of each occurrence |
            )"),

        rowOf<Ombrel::ParentTrainingPackPayModeldata>("ParentTrainingPackPayModeldata", "PaymentModeldata")
            .table("parent_training_packs_pays")
            .properties(R"(
                | Property | Wrapper | Column (JSON key) | Meaning |
                |---|---|---|---|
                | `guid` | `ParentTrainingPackPayGuidWrapper` | `ptpp_guid` (key) | primary key of the link between pack and payment |
            )"),

        rowOf<Ombrel::TrainingContractModeldataLite>("TrainingContractModeldataLite", "AbstractModeldata")
            .table("training_contracts")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `tc_guid` | `TrainingContractGuidWrapper` | primary key |
                | 1 | `module` | column | `tc_module` | `ModuleWrapper` | trainer course or groomer care |
                | 2 | `number` | column | `tc_number` | `IntegerWrapper` | contract number |
                | 3 | `parentGuid` | column | `tc_parent` | `ParentInfoGuidWrapper` | owner's client record |
                | 4 | `reccuring` | column | `tc_reccuring` | `BooleanWrapper` | recurring registration |
                | 5 | `origin` | column | `tc_origin` | `ApplicationWrapper` | application the registration came from |
                | 6 | `requested` | column | `tc_requested` | `DateTimeWrapper` | time of the request |
                | 7 | `validated` | column | `tc_validated` | `DateTimeWrapper` | time of validation by the professional |
                | 8 | `invited` | column | `tc_invited` | `DateTimeWrapper` | time of the invitation to sign |
                | 9 | `signature` | column | `tc_signed` | `DateTimeWrapper` | time of signature |
                | 10 | `confirmed` | column | `tc_confirmed` | `DateTimeWrapper` | time of confirmation |
                | 11 | `canceled` | column | `tc_canceled` | `DateTimeWrapper` | time of cancellation |
                | 12 | `canceledReason` | column | `tc_canceled_reason` | `StringWrapper` | cancellation reason |
                | 13 | `canceledReasonParent` | column | `tc_canceled_reason_parent` | `StringWrapper` | cancellation reason shown to the owner |
                | 14 | `deleted` | column | `tc_deleted` | `BooleanWrapper` | contract deleted |
                | 15 | `totalPrice` | column | `tc_total_price` | `PriceWrapper` | total price including tax |
                | 16 | `remainPrice` | column | `tc_remain_price` | `PriceWrapper` | amount still to pay |
                | 17 | `currency` | column | `tc_currency` | `StringWrapper` | currency of the prices |
                | 18 | `parentFirstname` | joined | `parentinfo_firstname` (`parent_infos`) | `StringWrapper` | owner's first name |
                | 19 | `parentLastname` | joined | `parentinfo_lastname` (`parent_infos`) | `StringWrapper` | owner's last name |
                | 20 | `parentGuidAlt` | joined | `parent_guid` (key of `parents`) | `ParentGuidWrapper` | owner's account key |
                | 21 | `hotelGuid` | joined | `hotel_guid` (key of `hotels`) | `HotelGuidWrapper` | establishment key |
                | 22 | `interCount` | computed column | `contract_inter_nb` (`fake`) | `IntegerWrapper` | number of meetings |
                | 23 | `firstInterDate` | computed column | `contract_first_inter_date` (`fake`) | `DateWrapper` | date of the first meeting |
                | 24 | `lastInterDate` | computed column | `contract_last_inter_date` (`fake`) | `DateWrapper` | date of the last meeting |
                | 25 | `lastBillGuid` | joined | `bill_guid` (key of `bills`) | `BillGuidWrapper` | key of the latest bill |
                | 26 | `lastBillDate` | joined | `bill_date` (`bills`) | `DateWrapper` | date of the latest bill |
                | 27 | `lastBillNumber` | joined | `bill_number` (`bills`) | `IntegerWrapper` | number of the latest bill |
                | 28 | `lastBillCredit` | joined | `bill_crediting` (`bills`) | `BooleanWrapper` | the latest bill is a credit note |
                | 29 | `lastBillId` | computed | – | `QString` | READ, NOTIFY `lastBillIdChanged()` |
                | 30 | `state` | computed | – | `ContractStates::Type` | READ, NOTIFY `stateChanged` |
                | 31 | `signState` | computed | – | `SignatureState::Type` | READ, NOTIFY `signStateChanged` |
            )")
            .changedBy({"module", "parentGuid", "validated", "lastBillCredit", "lastBillGuid", "totalPrice", "remainPrice", "deleted", "canceled", "parentFirstname", "parentLastname", "number"})
            .firstValue("module", -1)
            .firstValue("origin", -1),

        rowOf<Ombrel::TrainingContractModeldataFull>("TrainingContractModeldataFull", "TrainingContractModeldataLite")
            .table("training_contracts")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `parentNotes` | column | `tc_parent_notes` | `StringWrapper` | owner's notes |
                | 1 | `trainerNotes` | column | `tc_trainer_notes` | `StringWrapper` | professional's overall notes |
                | 2 | `parentDiscountTitle` | column | `tc_parent_discount_title` | `StringWrapper` | name of the owner discount |
                | 3 | `parentDiscountValue` | column | `tc_parent_discount_value` | `PercentWrapper` | owner discount in percent |
                | 4 | `voucherValue` | column | `tc_voucher_value` | `DecimalWrapper` | exceptional rebate value |
                | 5 | `voucherLabel` | column | `tc_voucher_label` | `StringWrapper` | exceptional rebate name |
                | 6 | `voucherUnit` | column | `tc_voucher_unit` | `UnitWrapper` | rebate as amount or percent |
                | 7 | `mangoPayPreAuthId` | column | `tc_mangopay_preauthid` | `StringWrapper` | MangoPay pre-authorisation id |
                | 8 | `hotelTitle` | joined | `hotel_title` (`hotels`) | `StringWrapper` | establishment name |
                | 9 | `hotelPhone` | joined | `hotel_phone` (`hotels`) | `PhoneWrapper` | establishment phone |
                | 10 | `hotelEmail` | joined | `hotel_email` (`hotels`) | `EmailWrapper` | establishment e-mail |
                | 11 | `hotelCity` | joined | `hotel_city` (`hotels`) | `StringWrapper` | establishment city |
                | 12 | `hotelCountry` | joined | `hotel_country` (`hotels`) | `CountryWrapper` | establishment country |
                | 13 | `hotelZipCode` | joined | `hotel_zipcode` (`hotels`) | `StringWrapper` | establishment postcode |
                | 14 | `oAppDeposit` | computed column | `oapp_deposit` (`fake`) | `PriceWrapper` | deposit to pay in the companion app |
                | 15 | `oAppDepositParentFees` | computed column | `oapp_deposit_parent_fees` (`fake`) | `PriceWrapper` | owner fees on the deposit |
                | 16 | `oAppDepositTotal` | computed column | `oapp_deposit_total` (`fake`) | `PriceWrapper` | deposit plus its fees |
                | 17 | `oAppRemainParentFees` | computed column | `oapp_remain_parent_fees` (`fake`) | `PriceWrapper` | owner fees on the remainder |
                | 18 | `oAppRemainTotal` | computed column | `oapp_remain_total` (`fake`) | `PriceWrapper` | remainder plus its fees |
                | 19 | `contractPdfSize` | computed column | `contract_pdf_size` (`fake`) | `IntegerWrapper` | size of the contract PDF in bytes |
                | 20 | `meetings` | sub-list | `training_contract_meetings` | `TrainingContractMeetingModeldataListWrapper` | booked meetings |
                | 21 | `participants` | sub-list | `training_contract_meetings_participants` | `TrainingContractParticipantModeldataListWrapper` | animals per meeting |
                | 22 | `options` | sub-list | `training_contract_options` | `TrainingContractOptionModeldataListWrapper` | options |
                | 23 | `payments` | sub-list | `training_contract_pays` | `TrainingContractPayModeldataListWrapper` | payments |
            )")
            .firstValue("voucherUnit", -1)
            .firstValue("hotelCountry", -1),

        rowOf<Ombrel::TrainingContractMeetingModeldata>("TrainingContractMeetingModeldata", "AddressModeldata")
            .table("training_contract_meetings")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `tcm_guid` | `TrainingContractMeetingGuidWrapper` | primary key |
                | 1 | `trainingDiscountValue` | column | `tcm_training_discount_value` | `DecimalWrapper` | discount on this meeting, set by the server |
                | 2 | `trainingDiscountUnit` | column | `tcm_training_discount_unit` | `UnitWrapper` | discount as amount or percent |
                | 3 | `usedTrainingPackUnits` | column | `tcm_used_trainingpack_units` | `IntegerWrapper` | pack units consumed for this meeting |
                | 4 | `canceled` | column | `tcm_canceled` | `DateTimeWrapper` | time the contract's participation was cancelled |
                | 5 | `meetingGuid` | column | `tcm_meeting` | `MeetingGuidWrapper` | the meeting |
                | 6 | `meetingTitle` | joined | `meeting_title` (`meetings`) | `StringWrapper` | meeting title |
                | 7 | `meetingDate` | joined | `meeting_date` (`meetings`) | `DateWrapper` | meeting date |
                | 8 | `meetingTimeBegin` | joined | `meeting_start_time` (`meetings`) | `TimeWrapper` | start time |
                | 9 | `meetingDuration` | joined | `meeting_duration` (`meetings`) | `IntegerWrapper` | duration in minutes |
                | 10 | `meetingCanceled` | joined | `meeting_canceled` (`meetings`) | `DateTimeWrapper` | time the meeting itself was cancelled |
                | 11 | `meetingPetType` | joined | `meeting_pet_type` (`meetings`) | `AnimalWrapper` | kind of animal accepted |
                | 12 | `meetingBasePrice` | joined | `meeting_single_price` (`meetings`) | `PriceWrapper` | base price for one participant |
                | 13 | `meetingComplInfo` | joined | `meeting_compl` (`meetings`) | `TextBlkWrapper` | details of the meeting |
                | 14 | `trainerGuid` | joined | `meeting_trainer` (`meetings`) | `UserGuidWrapper` | professional assigned |
                | 15 | `trainerFirstname` | joined | `user_firstname` (`users`) | `StringWrapper` | professional's first name |
                | 16 | `trainerLastname` | joined | `user_lastname` (`users`) | `StringWrapper` | professional's last name |
                | 17 | `nbParticipants` | computed column | `tcm_participant_count` (`fake`) | `IntegerWrapper` | number of this contract's participants in the meeting |
                | 18 | `computedPrice` | computed | – | `double` | READ, NOTIFY `computedPriceChanged()` |
                | 19 | `computedTimeEnd` | computed | – | `QString` | READ, NOTIFY `computedTimeEndChanged()` |
                | 20 | `computedDuration` | computed | – | `QString` | READ, NOTIFY `computedDurationChanged()` |
            )")
            .firstValue("trainingDiscountUnit", -1)
            .firstValue("meetingPetType", -1),

        rowOf<Ombrel::TrainingContractParticipantModeldata>("TrainingContractParticipantModeldata", "AbstractModeldata")
            .table("training_contract_meetings_participants")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `tcmp_guid` | `TrainingContractMeetingParticipantGuidWrapper` | primary key |
                | 1 | `participantReport` | column | `tcmp_trainer_notes` | `TextBlkWrapper` | the professional's notes on the animal |
                | 2 | `participantMeetingGuid` | column | `tcmp_trainingcontractmeeting` | `TrainingContractMeetingGuidWrapper` | the booked meeting |
                | 3 | `participantPetGuid` | column | `tcmp_pet` | `PetInfoGuidWrapper` | the animal's record |
                | 4 | `participantParentGuid` | column | `tcmp_parent` | `ParentInfoGuidWrapper` | the owner's client record |
                | 5 | `participantState` | column | `tcmp_state` | `ParticipantStateWrapper` | roll call |
                | 6 | `parentFirstname` | joined | `parentinfo_firstname` (`parent_infos`) | `StringWrapper` | owner's first name |
                | 7 | `parentLastname` | joined | `parentinfo_lastname` (`parent_infos`) | `StringWrapper` | owner's last name |
                | 8 | `petName` | joined | `petinfo_name` (`pet_infos`) | `StringWrapper` | animal's name |
                | 9 | `petType` | joined | `petinfo_type` (`pet_infos`) | `AnimalWrapper` | kind of animal |
                | 10 | `petGender` | joined | `petinfo_gender` (`pet_infos`) | `GenderWrapper` | animal's sex |
                | 11 | `parentGuidAlt` | joined | `parent_guid` (key of `parents`) | `ParentGuidWrapper` | owner's account key |
                | 12 | `petGuidAlt` | joined | `pet_guid` (key of `pets`) | `PetGuidWrapper` | animal's account key |
            )")
            .changedBy({"participantMeetingGuid"})
            .firstValue("participantState", -1)
            .firstValue("petType", -1)
            .firstValue("petGender", -1)
            .editsChangedBy({"guid", "participantMeetingGuid"}),

        rowOf<Ombrel::TrainingContractOptionModeldata>("TrainingContractOptionModeldata", "AbstractModeldata")
            .table("training_contract_options")
            .properties(R"(
                | # | Property | Wrapper | Column | Meaning |
                |---|---|---|---|---|
                | 0 | `guid` | `TrainingContractOptionGuidWrapper` | `tco_guid` (key) | primary key |
                | 1 | `title` | `StringWrapper` | `tco_title` | title, fixed when the option is added |
                | 2 | `repeat` | `BooleanWrapper` | `tco_repeat` | repeated at every meeting |
                | 3 | `price` | `PriceWrapper` | `tco_price` | unit price |
                | 4 | `coef` | `DecimalWrapper` | `tco_coef` | coefficient multiplying the price of each occurrence |
            )"),

        rowOf<Ombrel::TrainingContractPayModeldata>("TrainingContractPayModeldata", "PaymentModeldata")
            .table("training_contract_pays")
            .properties(R"(
                | # | Property | Wrapper | Column | Meaning |
                |---|---|---|---|---|
                | 0 | `guid` | `TrainingContractPayGuidWrapper` | `tcp_guid` (key) | key of the contract-payment link |
            )"),

        rowOf<Ombrel::PetTrainingParticipationModeldata>("PetTrainingParticipationModeldata", "AbstractModeldata")
            .table("training_contract_meetings_participants")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `tcmp_guid` | `TrainingContractMeetingParticipantGuidWrapper` | primary key |
                | 1 | `participationState` | column | `tcmp_state` | `ParticipantStateWrapper` | roll call |
                | 2 | `participationNotes` | column | `tcmp_trainer_notes` | `TextBlkWrapper` | professional's notes |
                | 3 | `participationCancled` | joined | `tcm_canceled` (`training_contract_meetings`) | `DateTimeWrapper` | participation cancelled |
                | 4 | `contractGuid` | joined | `tc_guid` (key of `training_contracts`) | `TrainingContractGuidWrapper` | the contract |
                | 5 | `contractNum` | joined | `tc_number` (`training_contracts`) | `IntegerWrapper` | contract number |
                | 6 | `contractRequested` | joined | `tc_requested` (`training_contracts`) | `DateTimeWrapper` | time of the request |
                | 7 | `contractCanceled` | joined | `tc_canceled` (`training_contracts`) | `DateTimeWrapper` | contract cancelled |
                | 8 | `meetingGuid` | joined | `meeting_guid` (key of `meetings`) | `MeetingGuidWrapper` | the meeting |
                | 9 | `meetingTitle` | joined | `meeting_title` (`meetings`) | `StringWrapper` | meeting title |
                | 10 | `meetingDate` | joined | `meeting_date` (`meetings`) | `DateWrapper` | meeting date |
                | 11 | `meetingTime` | joined | `meeting_start_time` (`meetings`) | `TimeWrapper` | start time |
                | 12 | `meetingCanceled` | joined | `meeting_canceled` (`meetings`) | `DateTimeWrapper` | meeting cancelled |
            )")
            .firstValue("participationState", -1),

        rowOf<Ombrel::MeetingModeldata>("MeetingModeldata", "AddressModeldata")
            .table("meetings")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `meeting_guid` | `MeetingGuidWrapper` | primary key |
                | 1 | `module` | column | `meeting_module` | `ModuleWrapper` | trainer or groomer event |
                | 2 | `trainerGuid` | column | `meeting_trainer` | `UserGuidWrapper` | professional assigned |
                | 3 | `trainingGuid` | column | `meeting_training` | `TrainingGuidWrapper` | course or care delivered |
                | 4 | `trainingTitle` | column | `meeting_title` | `StringWrapper` | title, copied from the course |
                | 5 | `trainingDescription` | column | `meeting_description` | `TextBlkWrapper` | description, copied from the course |
                | 6 | `trainingPetType` | column | `meeting_pet_type` | `AnimalWrapper` | kind of animal accepted |
                | 7 | `trainingBasePrice` | column | `meeting_single_price` | `PriceWrapper` | base price for one participant |
                | 8 | `trainingMaxParticipants` | column | `meeting_nb_participants` | `IntegerWrapper` | number of participants accepted |
                | 9 | `trainingDuration` | column | `meeting_duration` | `IntegerWrapper` | duration in minutes |
                | 10 | `date` | column | `meeting_date` | `DateWrapper` | date |
                | 11 | `complInfo` | column | `meeting_compl` | `TextBlkWrapper` | details of the meeting |
                | 12 | `timeBegin` | column | `meeting_start_time` | `TimeWrapper` | start time |
                | 13 | `addressGuid` | column | `meeting_address` | `AddressGuidWrapper` | place |
                | 14 | `canceled` | column | `meeting_canceled` | `DateTimeWrapper` | time of cancellation |
                | 15 | `trainerFirstname` | joined | `user_firstname` (`users`) | `StringWrapper` | professional's first name |
                | 16 | `trainerLastname` | joined | `user_lastname` (`users`) | `StringWrapper` | professional's last name |
                | 17 | `trainerPalette` | joined | `user_palette` (`users`) | `PaletteWrapper` | professional's agenda colour |
                | 18 | `trainingCurrParticipants` | computed column | `tcm_participant_count` (`fake`) | `IntegerWrapper` | current number of participants |
                | 19 | `computedTimeEnd` | computed | – | `QString` | READ, NOTIFY `computedTimeEndChanged()` |
                | 20 | `displayedDuration` | computed | – | `QString` | READ, NOTIFY `displayedDurationChanged()` |
            )")
            .changedBy({"module", "trainerGuid", "trainingGuid", "trainingTitle", "date", "timeBegin", "canceled"})
            .firstValue("module", -1)
            .firstValue("trainingPetType", -1)
            .firstValue("trainerPalette", -1)
            .sample("trainerPalette", QStringLiteral("COLOR_01")),

        rowOf<Ombrel::MeetingModeldataFull>("MeetingModeldataFull", "MeetingModeldata")
            .table("meetings")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `sendmail` | computed column | `sendmail` (`fake`) | `BooleanWrapper` | send an e-mail |
                | 1 | `sendmailMsg` | column | `meeting_sendmail_msg` | `StringWrapper` | reason given in the cancellation e-mail |
                | 2 | `sendsms` | computed column | `sendsms` (`fake`) | `BooleanWrapper` | send an SMS |
                | 3 | `sendsmsMsg` | column | `meeting_sendsms_msg` | `StringWrapper` | reason given in the cancellation SMS |
                | 4 | `subscriptions` | sub-list | `training_contract_meetings` | `MeetingSubscriptionModeldataListWrapper` | subscriptions |
            )"),

        rowOf<Ombrel::MeetingSubscriptionModeldata>("MeetingSubscriptionModeldata", "AbstractModeldata")
            .table("training_contract_meetings")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `tcm_guid` | `TrainingContractMeetingGuidWrapper` | primary key |
                | 1 | `canceled` | column | `tcm_canceled` | `DateTimeWrapper` | time the subscription was cancelled |
                | 2 | `trainingContractGuid` | joined | `tc_guid` (key of `training_contracts`) | `TrainingContractGuidWrapper` | the contract |
                | 3 | `trainingContractCanceled` | joined | `tc_canceled` (`training_contracts`) | `DateTimeWrapper` | time the contract was cancelled |
                | 4 | `trainingContractNumber` | joined | `tc_number` (`training_contracts`) | `IntegerWrapper` | contract number |
                | 5 | `packUnitsRemainQuantity` | joined | `ptpt_remain_qty` (`parent_training_packs_trainings`) | `IntegerWrapper` | units left in the client's pack |
                | 6 | `packUnitsInitialQuantity` | joined | `ptpt_initial_qty` (`parent_training_packs_trainings`) | `IntegerWrapper` | units the pack started with |
                | 7 | `lockedBySign` | computed column | `locked_by_sign` (`fake`) | `BooleanWrapper` | contract locked by a signature |
                | 8 | `lockedByBill` | computed column | `locked_by_bill` (`fake`) | `BooleanWrapper` | contract locked by a bill |
                | 9 | `canBypass` | computed column | `can_bypass` (`fake`) | `BooleanWrapper` | the lock may be bypassed |
                | 10 | `participants` | sub-list | `training_contract_meetings_participants` | `MeetingParticipantModeldataListWrapper` | animals attending |
            )")
            .changedBy({"canceled", "trainingContractCanceled"}),

        rowOf<Ombrel::MeetingParticipantModeldata>("MeetingParticipantModeldata", "AbstractModeldata")
            .table("training_contract_meetings_participants")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `guid` | column, key | `tcmp_guid` | `TrainingContractMeetingParticipantGuidWrapper` | primary key |
                | 1 | `participantMeetingGuid` | column | `tcmp_trainingcontractmeeting` | `TrainingContractMeetingGuidWrapper` | the subscription |
                | 2 | `participantReport` | column | `tcmp_trainer_notes` | `TextBlkWrapper` | the professional's notes on the animal |
                | 3 | `participantState` | column | `tcmp_state` | `ParticipantStateWrapper` | roll call |
                | 4 | `petGuid` | joined | `petinfo_guid` (key of `pet_infos`) | `PetInfoGuidWrapper` | the animal's record |
                | 5 | `petName` | joined | `petinfo_name` (`pet_infos`) | `StringWrapper` | animal's name |
                | 6 | `petType` | joined | `petinfo_type` (`pet_infos`) | `AnimalWrapper` | kind of animal |
                | 7 | `petGender` | joined | `petinfo_gender` (`pet_infos`) | `GenderWrapper` | animal's sex |
                | 8 | `parentGuid` | joined | `parentinfo_guid` (key of `parent_infos`) | `ParentInfoGuidWrapper` | the owner's client record |
                | 9 | `parentFirstname` | joined | `parentinfo_firstname` (`parent_infos`) | `StringWrapper` | owner's first name |
                | 10 | `parentLastname` | joined | `parentinfo_lastname` (`parent_infos`) | `StringWrapper` | owner's last name |
            )")
            .firstValue("participantState", -1)
            .firstValue("petType", -1)
            .firstValue("petGender", -1),
    };
}

// The object sits in an anonymous namespace, so no other file can name it. Whatever RowGroup does
// with the "training" label and the function address must happen in its constructor, during static
// initialisation. The trainer basket file declares its own group the same way.
const RowGroup trainingRowGroup("training", &trainingRows);

} // namespace

} // namespace Conformance
