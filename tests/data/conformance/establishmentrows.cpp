// Conformance rows of the establishment, its classes, rooms and closing periods, opening schedules,
// stay prices, price adjustments, shop catalogue and tasks: one row per class, its property tables
// pasted as they are written. A table that mixes a Lite and a Full class's lines is kept once and
// read by both rows.

#include "conformanceharness.h"

#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/hotelmodeldata.h"
#include "data/objects/establishment/pricemodeldata.h"
#include "data/objects/establishment/roommodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/establishment/shopmodeldata.h"
#include "data/objects/establishment/taskmodeldata.h"

namespace Conformance {

namespace {

// Price-period lines shared by the PriceModeldataLite and PriceModeldataFull rows. By the Class
// column, guid, title, classGuid, classTitle and isEnabled are Lite lines, and the four date,
// value and day-count lines are Full lines. classTitle names a column of the classes table rather
// than a prices column, the same join the base-price, discount, room and class-closing rows list.
// The Lite row's changedBy names only title and classGuid, both Lite lines. The Full row passes
// this same table and adds no changedBy of its own.
const char priceTable[] = R"(
    | Class | Property | Column (JSON key) | Wrapper | Meaning |
    |---|---|---|---|---|
    | Lite | `guid` | `price_guid` (key) | `PriceGuidWrapper` | identity of the row |
    | Lite | `title` | `price_title` | `StringWrapper` | title of the price period |
    | Lite | `classGuid` | `price_class` | `ClassGuidWrapper` | the class the period applies to |
    | Lite | `classTitle` | `class_title` of the table `classes` | `StringWrapper` | the class's title (joined, as above) |
    | Lite | `isEnabled` | `price_enabled` | `BooleanWrapper` | the period is active |
    | Full | `dateBegin` | `price_start` | `DateWrapper` | first day of the period |
    | Full | `dateEnd` | `price_end` | `DateWrapper` | last day of the period |
    | Full | `value` | `price_value` | `PriceWrapper` | the price over the period |
    | Full | `minDays` | `price_min_days` | `IntegerWrapper` | minimum number of days |
)";

// Offer lines shared by the PromoModeldataLite and PromoModeldataFull rows: five Lite lines
// (identity, title, description, validity dates) and six Full lines. Because type is a Full line,
// the firstValue("type", -1) call sits on the Full row, while the Lite row's changedBy lists only
// Lite lines. The Meaning cell of amount reads its value as an amount, a percentage or days or
// nights depending on type, so the two lines belong together in any change to either.
const char promoTable[] = R"(
    | Class | Property | Column (JSON key) | Wrapper | Meaning |
    |---|---|---|---|---|
    | Lite | `guid` | `offer_guid` (key) | `OfferGuidWrapper` | identity of the row |
    | Lite | `title` | `offer_title` | `StringWrapper` | title of the offer |
    | Lite | `description` | `offer_description` | `TextBlkWrapper` | description |
    | Lite | `validBegin` | `offer_valid_start` | `DateWrapper` | first day of validity |
    | Lite | `validEnd` | `offer_valid_end` | `DateWrapper` | last day of validity |
    | Full | `type` | `offer_type` | `GiftWrapper` | the kind of promotion (`Gift`) |
    | Full | `broadcast` | `offer_broadcast` | `DateWrapper` | broadcast date of the offer |
    | Full | `resaMin` | `offer_resa_min` | `DateWrapper` | start of the reservation date range |
    | Full | `resaMax` | `offer_resa_max` | `DateWrapper` | end of the reservation date range |
    | Full | `resaFull` | `offer_resa_full` | `BooleanWrapper` | flag qualifying the reservation date range as complete |
    | Full | `amount` | `offer_amount` | `DecimalWrapper` | the reduction: an amount, a percentage or days or nights, according to `type` |
)";

// Product lines shared by the ProductModeldataLite and ProductModeldataFull rows: 17 Lite lines
// and 15 Full lines. The four sale prices appear twice, as taxes-included Lite lines and as
// before-tax price plus ratio Full lines, numbered 1 to 4 on both sides. supplierName carries
// supplier_social_res, the key that supplierTable gives its socialReason line. stocks is not a
// column but a child list of the stocks table, whose items are the StockModeldata row listed
// further down. The Lite row's changedBy names title, supplier, available and category, all Lite
// lines.
const char productTable[] = R"(
    | Class | Property | Column (JSON key) | Wrapper | Meaning |
    |---|---|---|---|---|
    | Lite | `guid` | `product_guid` (key) | `ProductGuidWrapper` | identity of the row |
    | Lite | `category` | `product_category` | `CategoryGuidWrapper` | the product's category |
    | Lite | `supplier` | `product_supplier` | `SupplierGuidWrapper` | the product's supplier |
    | Lite | `supplierName` | `supplier_social_res` of the table `suppliers` | `StringWrapper` | the supplier's company name, carried in the row's JSON under the supplier table's column name |
    | Lite | `title` | `product_title` | `StringWrapper` | label of the product |
    | Lite | `description` | `product_desc` | `TextBlkWrapper` | description |
    | Lite | `idInternal` | `product_id_in` | `StringWrapper` | the establishment's own reference |
    | Lite | `barCode` | `product_barcode` | `StringWrapper` | bar code |
    | Lite | `sellPriceTtc1` | `product_sell_1_price_ttc` | `PriceWrapper` | sale price 1, taxes included |
    | Lite | `sellPriceTtc2` | `product_sell_2_price_ttc` | `PriceWrapper` | sale price 2, taxes included |
    | Lite | `sellPriceTtc3` | `product_sell_3_price_ttc` | `PriceWrapper` | sale price 3, taxes included |
    | Lite | `sellPriceTtc4` | `product_sell_4_price_ttc` | `PriceWrapper` | sale price 4, taxes included |
    | Lite | `sellLabel1` | `product_sell_1_label` | `StringWrapper` | label of sale price 1 |
    | Lite | `sellLabel2` | `product_sell_2_label` | `StringWrapper` | label of sale price 2 |
    | Lite | `sellLabel3` | `product_sell_3_label` | `StringWrapper` | label of sale price 3 |
    | Lite | `sellLabel4` | `product_sell_4_label` | `StringWrapper` | label of sale price 4 |
    | Lite | `available` | `product_available` | `BooleanWrapper` | the product is available |
    | Full | `idExternal` | `product_id_ex` | `StringWrapper` | the supplier's reference of the product |
    | Full | `buyPriceHt` | `product_buy_price_ht` | `PriceWrapper` | purchase price before tax |
    | Full | `buyTaxRate` | `product_buy_tax_rate` | `PercentWrapper` | tax rate on purchase |
    | Full | `buyPriceTtc` | `product_buy_price_ttc` | `PriceWrapper` | purchase price, taxes included |
    | Full | `sellPriceHt1` | `product_sell_1_price_ht` | `PriceWrapper` | sale price 1 before tax |
    | Full | `sellRatio1` | `product_sell_1_ratio` | `PercentWrapper` | margin coefficient of sale price 1 |
    | Full | `sellPriceHt2` | `product_sell_2_price_ht` | `PriceWrapper` | sale price 2 before tax |
    | Full | `sellRatio2` | `product_sell_2_ratio` | `PercentWrapper` | margin coefficient of sale price 2 |
    | Full | `sellPriceHt3` | `product_sell_3_price_ht` | `PriceWrapper` | sale price 3 before tax |
    | Full | `sellRatio3` | `product_sell_3_ratio` | `PercentWrapper` | margin coefficient of sale price 3 |
    | Full | `sellPriceHt4` | `product_sell_4_price_ht` | `PriceWrapper` | sale price 4 before tax |
    | Full | `sellRatio4` | `product_sell_4_ratio` | `PercentWrapper` | margin coefficient of sale price 4 |
    | Full | `stockThreshold` | `product_stock_threshold` | `IntegerWrapper` | stock alert threshold, in units |
    | Full | `stockExpiry` | `product_stock_expiry` | `IntegerWrapper` | expiry alert delay, in days |
    | Full | `stocks` | sub-list, child table `stocks` | `StockModeldataListWrapper` | the product's stock batches (below) |
)";

// Supplier lines shared by the SupplierModeldataLite and SupplierModeldataFull rows: six Lite
// lines (identity, company name, phone, e-mail, city, country) and twelve Full lines
// (registration, three tax name and number pairs, contact person and address). supplier_social_res
// here is the same JSON key productTable borrows for supplierName, so renaming it touches both
// tables. country is a Lite line, so firstValue("country", -1) and changedBy({"socialReason"}) are
// both set on the Lite row.
const char supplierTable[] = R"(
    | Class | Property | Column (JSON key) | Wrapper | Meaning |
    |---|---|---|---|---|
    | Lite | `guid` | `supplier_guid` (key) | `SupplierGuidWrapper` | identity of the row |
    | Lite | `socialReason` | `supplier_social_res` | `StringWrapper` | company name |
    | Lite | `phone` | `supplier_phone` | `PhoneWrapper` | phone number |
    | Lite | `email` | `supplier_email` | `EmailWrapper` | e-mail address |
    | Lite | `city` | `supplier_city` | `StringWrapper` | city |
    | Lite | `country` | `supplier_country` | `CountryWrapper` | country (`Country`) |
    | Full | `regNumber` | `supplier_reg_number` | `StringWrapper` | company registration number (SIRET) |
    | Full | `tax1Name` | `supplier_tax_1_name` | `StringWrapper` | name of tax 1 |
    | Full | `tax1Number` | `supplier_tax_1_number` | `StringWrapper` | number under tax 1 |
    | Full | `tax2Name` | `supplier_tax_2_name` | `StringWrapper` | name of tax 2 |
    | Full | `tax2Number` | `supplier_tax_2_number` | `StringWrapper` | number under tax 2 |
    | Full | `tax3Name` | `supplier_tax_3_name` | `StringWrapper` | name of tax 3 |
    | Full | `tax3Number` | `supplier_tax_3_number` | `StringWrapper` | number under tax 3 |
    | Full | `firstname` | `supplier_firstname` | `StringWrapper` | first name of the contact person |
    | Full | `lastname` | `supplier_lastname` | `StringWrapper` | last name of the contact person |
    | Full | `address` | `supplier_address` | `StringWrapper` | street address |
    | Full | `addressCompl` | `supplier_address_compl` | `StringWrapper` | address complement |
    | Full | `zipCode` | `supplier_zipcode` | `StringWrapper` | postal code |
)";

// Task lines shared by the TaskModeldataLite and TaskModeldataFull rows: seven Lite lines and one
// Full line, notifPref. The two task rows set neither changedBy nor firstValue. TaskModeldataLite
// is the only Lite row in the list with no changedBy call. The Meaning cells mark timeBegin,
// timeEnd and assigneeGuid as optional, and say that isPrivate governs how other users see the
// task.
const char taskTable[] = R"(
    | Class | Property | Column (JSON key) | Wrapper | Meaning |
    |---|---|---|---|---|
    | Lite | `guid` | `task_guid` (key) | `TaskGuidWrapper` | identity of the row |
    | Lite | `date` | `task_date` | `DateWrapper` | day of the task |
    | Lite | `timeBegin` | `task_time_begin` | `TimeWrapper` | start time (optional) |
    | Lite | `timeEnd` | `task_time_end` | `TimeWrapper` | end time (optional) |
    | Lite | `details` | `task_details` | `TextBlkWrapper` | what is to be done |
    | Lite | `assigneeGuid` | `task_assignee` | `UserGuidWrapper` | the user the task is assigned to (optional) |
    | Lite | `isPrivate` | `task_private` | `BooleanWrapper` | private: shown anonymised to other users |
    | Full | `notifPref` | `task_notif_pref` | `DurationWrapper` | the notification preference for this task, as a `Duration` |
)";

// Builds a fresh vector of 36 rows on each call: 17 Lite and Full pairs, plus the two single
// classes BasePriceModeldata and StockModeldata. Inline tables have no Class column, because each
// is read by one row only. The hotel Full table uses a different header, "Kind, column (JSON
// key)", with a "column" prefix in each cell. Its computed totalTaxRate line has an empty wrapper
// cell, since no column backs it. Raw strings keep their leading newline and indentation, so
// properties() receives tables indented by four spaces (shared) and by sixteen (inline).
QVector<Row> establishmentRows()
{
    // Every row is a builder chain started by rowOf<T>, whose first string repeats T's name by
    // hand and whose second names the base. Each Lite row and the two single classes name
    // AbstractModeldata, and each Full row names the Lite row placed just before it and repeats
    // that row's table name. Rows with only table(), such as RoomModeldataFull, add no properties.
    // In the shown rows, every firstValue call passes -1 and names a line with a Country, Booking,
    // Animal, Weekday, Unit or Gift wrapper. Every editsChangedBy name is also in that row's
    // changedBy list: start, dateBegin, count and weight.
    return {
        rowOf<Ombrel::HotelModeldataLite>("HotelModeldataLite", "AbstractModeldata")
            .table("hotels")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `hotel_guid` | `HotelGuidWrapper` | primary key |
                | `title` | `hotel_title` | `StringWrapper` | trade name |
                | `details` | `hotel_details` | `TextBlkWrapper` | description |
                | `webSockPort` | `hotel_websock_port` | `IntegerWrapper` | dedicated WebSocket port |
                | `phone` | `hotel_phone` | `PhoneWrapper` | front-desk phone |
                | `email` | `hotel_email` | `EmailWrapper` | front-desk e-mail |
                | `address` | `hotel_address` | `StringWrapper` | address of the premises |
                | `addressCompl` | `hotel_address_compl` | `StringWrapper` | address complement |
                | `city` | `hotel_city` | `StringWrapper` | city |
                | `zipCode` | `hotel_zipcode` | `StringWrapper` | postal code |
                | `country` | `hotel_country` | `CountryWrapper` | country |
                | `acceptDogs` | `hotel_accept_dogs` | `BooleanWrapper` | boarding accepts dogs |
                | `acceptCats` | `hotel_accept_cats` | `BooleanWrapper` | boarding accepts cats |
                | `acceptHorses` | `hotel_accept_horses` | `BooleanWrapper` | boarding accepts horses |
                | `acceptOthers` | `hotel_accept_others` | `BooleanWrapper` | boarding accepts other pets |
                | `trainerAcceptsDogs` | `hotel_trainer_accept_dogs` | `BooleanWrapper` | training accepts dogs |
                | `trainerAcceptsCats` | `hotel_trainer_accept_cats` | `BooleanWrapper` | training accepts cats |
                | `trainerAcceptsHorses` | `hotel_trainer_accept_horses` | `BooleanWrapper` | training accepts horses |
                | `trainerAcceptsOthers` | `hotel_trainer_accept_others` | `BooleanWrapper` | training accepts other pets |
                | `trainerAcceptsHumans` | `hotel_trainer_accept_humans` | `BooleanWrapper` | training accepts humans |
                | `freeOptHeat` | `hotel_free_opt_heat` | `BooleanWrapper` | free amenity: heating |
                | `freeOptAC` | `hotel_free_opt_ac` | `BooleanWrapper` | free amenity: air conditioning |
                | `freeOptPlayground` | `hotel_free_opt_playground` | `BooleanWrapper` | free amenity: playground |
                | `freeOptPool` | `hotel_free_opt_pool` | `BooleanWrapper` | free amenity: pool |
                | `freeOptWebcam` | `hotel_free_opt_webcam` | `BooleanWrapper` | free amenity: webcam |
                | `freeOptTerrace` | `hotel_free_opt_terrace` | `BooleanWrapper` | free amenity: terrace |
                | `freeOptTV` | `hotel_free_opt_tv` | `BooleanWrapper` | free amenity: TV |
                | `freeOptMusic` | `hotel_free_opt_music` | `BooleanWrapper` | free amenity: music |
                | `freeOptFountain` | `hotel_free_opt_fountain` | `BooleanWrapper` | free amenity: water fountain |
                | `freeOptWalk` | `hotel_free_opt_walk` | `BooleanWrapper` | free amenity: walk |
                | `freeOptToys` | `hotel_free_opt_toys` | `BooleanWrapper` | free amenity: toys |
                | `freeOptFeeding` | `hotel_free_opt_feeding` | `BooleanWrapper` | free amenity: meals |
                | `mobileResaAllowed` | `hotel_oapp_resa` | `BooleanWrapper` | boarding reservations allowed from the mobile app |
                | `mobileResaDepositRequired` | `hotel_oapp_resa_deposit` | `BooleanWrapper` | deposit asked for those reservations |
                | `mobileResaTrainerAllowed` | `hotel_oapp_resa_trainer` | `BooleanWrapper` | training reservations allowed from the mobile app |
                | `mobileResaTrainerDepositRequired` | `hotel_oapp_resa_trainer_deposit` | `BooleanWrapper` | deposit asked for those reservations |
                | `signature` | `hotel_signature` | `BooleanWrapper` | electronic signature of contracts allowed |
            )")
            .changedBy({"title", "zipCode", "acceptDogs", "acceptCats", "acceptHorses", "acceptOthers", "trainerAcceptsDogs", "trainerAcceptsCats", "trainerAcceptsHorses", "trainerAcceptsOthers", "trainerAcceptsHumans", "mobileResaAllowed", "mobileResaTrainerAllowed", "mobileResaTrainerDepositRequired", "signature"})
            .firstValue("country", -1),

        rowOf<Ombrel::HotelModeldataFull>("HotelModeldataFull", "HotelModeldataLite")
            .table("hotels")
            .properties(R"(
                | Property | Kind, column (JSON key) | Wrapper or type | Meaning |
                |---|---|---|---|
                | `notAcceptTwoMale` | column `hotel_not_accept_two_male` | `BooleanWrapper` | two male dogs are not accepted in the same room |
                | `notAcceptTwoFemale` | column `hotel_not_accept_two_female` | `BooleanWrapper` | two female dogs are not accepted in the same room |
                | `notAcceptMaleFemale` | column `hotel_not_accept_male_female` | `BooleanWrapper` | a male and a female dog are not accepted in the same room |
                | `autoShareRooms` | column `hotel_auto_share_rooms` | `BooleanWrapper` | automatic room sharing |
                | `overlapFullDayOnDeparture` | column `hotel_overlap_fullday_on_departure` | `BooleanWrapper` | a full day may overlap the end of a stay |
                | `legalCity` | column `hotel_legal_city` | `StringWrapper` | city of the registered office |
                | `legalZipCode` | column `hotel_legal_zipcode` | `StringWrapper` | postal code of the registered office |
                | `legalCountry` | column `hotel_legal_country` | `CountryWrapper` | country of the registered office |
                | `currencyCode` | column `hotel_currency_code` | `StringWrapper` | currency symbol |
                | `resaMode` | column `hotel_resa_mode` | `BookingWrapper` | booking mode (`BookingType`: `DAY`, `NIGHT`, `HALF`) |
                | `ownerFirstname` | column `hotel_owner_firstname` | `StringWrapper` | manager's first name |
                | `ownerLastname` | column `hotel_owner_lastname` | `StringWrapper` | manager's last name |
                | `socialReason` | column `hotel_social_res` | `StringWrapper` | registered company name |
                | `registrationNumber` | column `hotel_reg_number` | `StringWrapper` | business registration (SIRET) number |
                | `salesTermsUrl` | column `hotel_sale_terms_url` | `StringWrapper` | URL of the terms of sale |
                | `annexUrl` | column `hotel_annex_url` | `UrlWrapper` | URL of the annex file |
                | `annexText` | column `hotel_annex_text` | `TextBlkWrapper` | e-mail text that introduces the annex file |
                | `capital` | column `hotel_capital` | `PriceWrapper` | share capital |
                | `infoContract` | column `hotel_legal_info_contract` | `TextBlkWrapper` | extra text on boarding contracts |
                | `infoSitter` | column `hotel_legal_info_sitter` | `TextBlkWrapper` | extra text on sitter contracts |
                | `infoTrainer` | column `hotel_legal_info_trainer` | `TextBlkWrapper` | extra text on training contracts |
                | `infoApp` | column `hotel_info_app` | `TextBlkWrapper` | text shown in the portal's boarding simulator |
                | `infoAppTrainer` | column `hotel_info_app_trainer` | `TextBlkWrapper` | text shown in the portal's training simulator |
                | `infoBill` | column `hotel_legal_info_bill` | `TextBlkWrapper` | extra legal text on bills |
                | `legalForm` | column `hotel_legal_form` | `StringWrapper` | legal form |
                | `legalAddress` | column `hotel_legal_address` | `StringWrapper` | address of the registered office |
                | `legalAddressCompl` | column `hotel_legal_address_compl` | `StringWrapper` | its complement |
                | `vetoFullname` | column `hotel_veto_fullname` | `StringWrapper` | veterinarian's full name |
                | `vetoContact` | column `hotel_veto_contact` | `StringWrapper` | veterinarian's contact |
                | `rcsId` | column `hotel_rcs_id` | `StringWrapper` | trade-register (RCS) number |
                | `weightUnit` | column `hotel_weight_unit` | `StringWrapper` | name of the weight unit |
                | `tax1Name` | column `hotel_tax_1_name` | `StringWrapper` | name of tax 1 |
                | `tax1Number` | column `hotel_tax_1_number` | `StringWrapper` | number of tax 1 |
                | `tax1Rate` | column `hotel_tax_1_rate` | `PercentWrapper` | rate of tax 1, in percent |
                | `tax2Name` | column `hotel_tax_2_name` | `StringWrapper` | name of tax 2 |
                | `tax2Number` | column `hotel_tax_2_number` | `StringWrapper` | number of tax 2 |
                | `tax2Rate` | column `hotel_tax_2_rate` | `PercentWrapper` | rate of tax 2, in percent |
                | `tax3Name` | column `hotel_tax_3_name` | `StringWrapper` | name of tax 3 |
                | `tax3Number` | column `hotel_tax_3_number` | `StringWrapper` | number of tax 3 |
                | `tax3Rate` | column `hotel_tax_3_rate` | `PercentWrapper` | rate of tax 3, in percent |
                | `depositRate` | column `hotel_deposit_rate` | `PercentWrapper` | deposit rate, boarding |
                | `depositRateSitter` | column `hotel_deposit_rate_sitter` | `PercentWrapper` | deposit rate, sitter |
                | `depositRateTrainer` | column `hotel_deposit_rate_trainer` | `PercentWrapper` | deposit rate, trainer |
                | `depositRateGroomer` | column `hotel_deposit_rate_groomer` | `PercentWrapper` | deposit rate, groomer |
                | `hotelFeeBase` | column `hotel_mangopay_fee_base` | `PriceWrapper` | fixed commission charged to the establishment |
                | `hotelFeeRate` | column `hotel_mangopay_fee_rate` | `PercentWrapper` | commission rate charged to the establishment |
                | `parentFeeBase` | column `hotel_parent_fee_base` | `PriceWrapper` | fixed commission charged to the client |
                | `parentFeeRate` | column `hotel_parent_fee_rate` | `PercentWrapper` | commission rate charged to the client |
                | `extraVaxRage` | column `hotel_extra_vax_rage` | `BooleanWrapper` | rabies vaccination required in addition |
                | `extraVaxLeish` | column `hotel_extra_vax_leish` | `BooleanWrapper` | leishmaniasis vaccination required in addition |
                | `mangoPayId` | column `hotel_mangopay_id` | `StringWrapper` | the establishment's MangoPay identifier |
                | `manualResaValid` | column `hotel_manual_resa_valid` | `BooleanWrapper` | pending boarding reservations are accepted by hand |
                | `manualTrainerValid` | column `hotel_manual_trainer_valid` | `BooleanWrapper` | pending training reservations are accepted by hand |
                | `smsNotifChannelId` | column `hotel_sms_channel_id_notif` | `StringWrapper` | SMSmode notification channel id |
                | `smsMarketChannelId` | column `hotel_sms_channel_id_market` | `StringWrapper` | SMSmode marketing channel id |
                | `allowSendSms` | column `hotel_allow_send_sms` | `BooleanWrapper` | SMS sending enabled |
                | `smsUseResaReminder` | column `hotel_sms_use_resa_reminder` | `BooleanWrapper` | send a reservation reminder SMS the day before |
                | `smsTxtResaReminder` | column `hotel_sms_txt_resa_reminder` | `TextBlkWrapper` | its text |
                | `smsUseResaThanks` | column `hotel_sms_use_resa_thanks` | `BooleanWrapper` | send a thank-you SMS the day after |
                | `smsTxtResaThanks` | column `hotel_sms_txt_resa_thanks` | `TextBlkWrapper` | its text |
                | `smsUseResaUnpaid` | column `hotel_sms_use_resa_unpaid` | `BooleanWrapper` | send a deposit-request SMS |
                | `smsDelayResaUnpaid` | column `hotel_sms_delay_deposit` | `IntegerWrapper` | days before the stay's start at which it is sent |
                | `smsTxtResaUnpaid` | column `hotel_sms_txt_resa_unpaid` | `TextBlkWrapper` | its text |
                | `smsUseResaUnpaidAfter` | column `hotel_sms_use_resa_unpaid_after` | `BooleanWrapper` | send a deposit-request SMS after validation |
                | `smsDelayResaUnpaidAfter` | column `hotel_sms_delay_deposit_after` | `IntegerWrapper` | days after validation at which it is sent |
                | `smsTxtResaUnpaidAfter` | column `hotel_sms_txt_resa_unpaid_after` | `TextBlkWrapper` | its text |
                | `smsUsePetBirthday` | column `hotel_sms_use_pet_birthday` | `BooleanWrapper` | send an animal's birthday SMS |
                | `smsTxtPetBirthday` | column `hotel_sms_txt_pet_birthday` | `TextBlkWrapper` | its text |
                | `smsUseSitterCheckIn` | column `hotel_sms_use_sitter_checkin` | `BooleanWrapper` | send an SMS when a sitter visit starts |
                | `smsTxtSitterCheckIn` | column `hotel_sms_txt_sitter_checkin` | `TextBlkWrapper` | its text |
                | `smsUseSitterCheckOut` | column `hotel_sms_use_sitter_checkout` | `BooleanWrapper` | send an SMS when a sitter visit ends |
                | `smsTxtSitterCheckOut` | column `hotel_sms_txt_sitter_checkout` | `TextBlkWrapper` | its text |
                | `smsUseTrainerReminder` | column `hotel_sms_use_trainer_reminder` | `BooleanWrapper` | send a reminder SMS the day before a training meeting |
                | `smsTxtTrainerReminder` | column `hotel_sms_txt_trainer_reminder` | `TextBlkWrapper` | its text |
                | `nbRoomLimit` | column `hotel_limit_room` | `IntegerWrapper` | room limit |
                | `emailTxtResaCancel` | column `hotel_email_txt_resa_cancel` | `TextBlkWrapper` | e-mail text: reservation cancelled |
                | `emailTxtResaConfirm` | column `hotel_email_txt_resa_confirm` | `TextBlkWrapper` | e-mail text: reservation confirmed |
                | `emailTxtSitterConfirm` | column `hotel_email_txt_sitter_confirm` | `TextBlkWrapper` | e-mail text: sitter contract confirmed |
                | `emailTxtSitterCreate` | column `hotel_email_txt_sitter_create` | `TextBlkWrapper` | e-mail text: sitter contract created |
                | `emailTxtResaCreate` | column `hotel_email_txt_resa_create` | `TextBlkWrapper` | e-mail text: reservation created |
                | `emailTxtResaContract` | column `hotel_email_txt_resa_contract` | `TextBlkWrapper` | e-mail text: reservation contract |
                | `emailTxtSitterContract` | column `hotel_email_txt_sitter_contract` | `TextBlkWrapper` | e-mail text: sitter contract |
                | `emailTxtResaBill` | column `hotel_email_txt_resa_bill` | `TextBlkWrapper` | e-mail text: reservation bill |
                | `emailTxtOrderBill` | column `hotel_email_txt_order_bill` | `TextBlkWrapper` | e-mail text: order bill |
                | `emailTxtSitterBill` | column `hotel_email_txt_sitter_bill` | `TextBlkWrapper` | e-mail text: service contract bill |
                | `emailTxtSitterMsg` | column `hotel_email_txt_sitter_msg` | `TextBlkWrapper` | e-mail text: message from the sitter to the client |
                | `emailTxtTrainerBill` | column `hotel_email_txt_trainer_bill` | `TextBlkWrapper` | e-mail text: course contract bill |
                | `emailTxtTrainerConfirm` | column `hotel_email_txt_trainer_confirm` | `TextBlkWrapper` | e-mail text: training confirmed |
                | `emailTxtTrainerContract` | column `hotel_email_txt_trainer_contract` | `TextBlkWrapper` | e-mail text: training contract |
                | `emailTxtTrainerReport` | column `hotel_email_txt_trainer_report` | `TextBlkWrapper` | e-mail text: trainer's report |
                | `emailTxtTrainerPack` | column `hotel_email_txt_trainer_parent_pack_contract` | `TextBlkWrapper` | e-mail text: contract of a bought training pack |
                | `emailTxtTrainerCreate` | column `hotel_email_txt_trainer_create` | `TextBlkWrapper` | e-mail text: training created |
                | `emailTxtTrainerCancel` | column `hotel_email_txt_trainer_cancel` | `TextBlkWrapper` | e-mail text: training meeting cancelled |
                | `emailTxtAskSignature` | column `hotel_email_txt_ask_signature` | `TextBlkWrapper` | e-mail text: request to sign a contract |
                | `website` | column `hotel_website` | `UrlWrapper` | the establishment's web site |
                | `defaultSitter` | column `hotel_default_sitter` | `UserGuidWrapper` | user assigned to visits by default |
                | `defaultTrainer` | column `hotel_default_trainer` | `UserGuidWrapper` | user assigned to courses by default |
                | `timezone` | column `hotel_timezone` | `StringWrapper` | time zone (IANA identifier) |
                | `noEmailCopy` | column `hotel_no_email_copy` | `BooleanWrapper` | client e-mails are not copied to the establishment |
                | `totalTaxRate` | computed, `double`, NOTIFY `totalTaxRateChanged` | | sum of the three tax rates (see Algorithms) |
            )")
            .firstValue("legalCountry", -1)
            .firstValue("resaMode", -1),

        rowOf<Ombrel::ClassModeldataLite>("ClassModeldataLite", "AbstractModeldata")
            .table("classes")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `class_guid` | `ClassGuidWrapper` | primary key |
                | `title` | `class_title` | `StringWrapper` | class title |
                | `desc` | `class_desc` | `TextBlkWrapper` | description |
                | `petType` | `class_pet_type` | `AnimalWrapper` | kind of animal the class lodges (`AnimalType`: `DOG`, `CAT`, `HORSE`, `OTHER`, `HUMAN`) |
                | `isDisable` | `class_is_disable` | `BooleanWrapper` | class disabled (hidden on the portal) |
            )")
            .changedBy({"title", "petType", "isDisable"})
            .firstValue("petType", -1),

        rowOf<Ombrel::ClassModeldataFull>("ClassModeldataFull", "ClassModeldataLite")
            .table("classes")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `petSuppl` | `class_pet_suppl` | `PriceWrapper` | price per additional animal (excludes the family discount) |
                | `privSuppl` | `class_priv_suppl` | `PriceWrapper` | supplement for booking the class privately |
                | `places` | `class_places` | `IntegerWrapper` | maximum number of places |
                | `overflow` | `class_overflow` | `IntegerWrapper` | overflow allowed, for animals of the same family |
                | `usePetSuppl` | `class_use_suppl` | `BooleanWrapper` | bill per additional animal instead of the family discount |
                | `canPriv` | `class_can_priv` | `BooleanWrapper` | the class can be booked privately |
                | `isGrouped` | `class_is_grouped` | `BooleanWrapper` | grouped rate, billed per room |
                | `isDaycare` | `class_is_daycare` | `BooleanWrapper` | day-care class (one-day stays) |
                | `isInternal` | `class_is_internal` | `BooleanWrapper` | internal class (hidden on the portal) |
            )"),

        // The portal visibility drives no changed(): nothing filters on it.
        rowOf<Ombrel::RoomModeldataLite>("RoomModeldataLite", "AbstractModeldata")
            .table("rooms")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `room_guid` | `RoomGuidWrapper` | primary key |
                | `title` | `room_title` | `StringWrapper` | room name |
                | `classGuid` | `room_class` | `ClassGuidWrapper` | the room's class |
                | `classTitle` | `class_title` (column of table `classes`) | `StringWrapper` | title of the room's class, joined into the room row |
                | `isUsable` | `room_usable` | `BooleanWrapper` | room usable |
                | `isDisable` | `room_disable` | `BooleanWrapper` | room disabled |
                | `isBuffer` | `room_buffer` | `BooleanWrapper` | buffer room |
                | `isVisible` | `room_visible` | `BooleanWrapper` | room visible on the portal |
                | `priority` | `room_priority` | `IntegerWrapper` | room priority (0 means none) |
            )")
            .changedBy({"title", "classGuid", "isUsable", "isDisable", "isBuffer", "priority", "classTitle"}),

        rowOf<Ombrel::RoomModeldataFull>("RoomModeldataFull", "RoomModeldataLite")
            .table("rooms"),

        rowOf<Ombrel::CalendarRoomModeldataLite>("CalendarRoomModeldataLite", "AbstractModeldata")
            .table("calendar_room")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `roomcal_guid` | `CalendarRoomGuidWrapper` | primary key |
                | `roomGuid` | `roomcal_room` | `RoomGuidWrapper` | the closed room |
                | `roomTitle` | `room_title` (column of table `rooms`) | `StringWrapper` | title of that room, joined into the row |
                | `start` | `roomcal_start` | `DateWrapper` | first day of the closing |
                | `end` | `roomcal_end` | `DateWrapper` | last day of the closing |
            )")
            .changedBy({"roomGuid", "start", "end"})
            .editsChangedBy({"start"}),

        rowOf<Ombrel::CalendarRoomModeldataFull>("CalendarRoomModeldataFull", "CalendarRoomModeldataLite")
            .table("calendar_room"),

        rowOf<Ombrel::CalendarClassModeldataLite>("CalendarClassModeldataLite", "AbstractModeldata")
            .table("calendar_class")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `classcal_guid` | `CalendarClassGuidWrapper` | primary key |
                | `classGuid` | `classcal_class` | `ClassGuidWrapper` | the closed class |
                | `classTitle` | `class_title` (column of table `classes`) | `StringWrapper` | title of that class, joined into the row |
                | `start` | `classcal_start` | `DateWrapper` | first day of the closing |
                | `end` | `classcal_end` | `DateWrapper` | last day of the closing |
            )")
            .changedBy({"classGuid", "start", "end"})
            .editsChangedBy({"start"}),

        rowOf<Ombrel::CalendarClassModeldataFull>("CalendarClassModeldataFull", "CalendarClassModeldataLite")
            .table("calendar_class"),

        rowOf<Ombrel::ScheduleModeldataLite>("ScheduleModeldataLite", "AbstractModeldata")
            .table("schedule")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `sched_guid` | `ScheduleGuidWrapper` | primary key |
                | `weekday` | `sched_weekday` | `WeekdayWrapper` | the day of the week (`Weekday`: `MONDAY` 0 … `SUNDAY` 6) |
                | `timespans` | `sched_timespans` | `ArrayWrapper` | that day's opening time spans |
            )")
            .changedBy({"weekday", "timespans"})
            .firstValue("weekday", -1),

        rowOf<Ombrel::ScheduleModeldataFull>("ScheduleModeldataFull", "ScheduleModeldataLite")
            .table("schedule"),

        rowOf<Ombrel::ExtraScheduleModeldataLite>("ExtraScheduleModeldataLite", "AbstractModeldata")
            .table("extra_schedule")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `extrasched_guid` | `ExtraScheduleGuidWrapper` | primary key |
                | `title` | `extrasched_title` | `StringWrapper` | title of the special period |
                | `dateBegin` | `extrasched_first_day` | `DateWrapper` | first day of the period |
                | `dateEnd` | `extrasched_last_day` | `DateWrapper` | last day of the period |
                | `timespans` | `extrasched_timespans` | `ArrayWrapper` | opening time spans during the period |
                | `petsForbidden` | `extrasched_forbid` | `BooleanWrapper` | animals are refused during the period |
            )")
            .changedBy({"title", "dateBegin", "dateEnd", "timespans"})
            .editsChangedBy({"dateBegin"}),

        rowOf<Ombrel::ExtraScheduleModeldataFull>("ExtraScheduleModeldataFull", "ExtraScheduleModeldataLite")
            .table("extra_schedule"),

        rowOf<Ombrel::BasePriceModeldata>("BasePriceModeldata", "AbstractModeldata")
            .table("base_prices")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `bp_guid` (key) | `BasePriceGuidWrapper` | identity of the row |
                | `classGuid` | `bp_class` | `ClassGuidWrapper` | the class the price applies to |
                | `classTitle` | `class_title` of the table `classes` | `StringWrapper` | the class's title, carried in the row's JSON under the class table's column name |
                | `baseYear` | `bp_year` | `IntegerWrapper` | the year the price applies to |
                | `basePrice` | `bp_price` | `PriceWrapper` | the price for that year |
            )")
            .changedBy({"baseYear", "classGuid"}),

        rowOf<Ombrel::PriceModeldataLite>("PriceModeldataLite", "AbstractModeldata")
            .table("prices")
            .properties(priceTable)
            .changedBy({"title", "classGuid"}),

        rowOf<Ombrel::PriceModeldataFull>("PriceModeldataFull", "PriceModeldataLite")
            .table("prices")
            .properties(priceTable),

        rowOf<Ombrel::DiscountModeldataLite>("DiscountModeldataLite", "AbstractModeldata")
            .table("discount")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `discount_guid` (key) | `DiscountGuidWrapper` | identity of the row |
                | `classGuid` | `discount_class` | `ClassGuidWrapper` | the class the discount applies to |
                | `classTitle` | `class_title` of the table `classes` | `StringWrapper` | the class's title, carried in the row's JSON under the class table's column name |
                | `classPetType` | `class_pet_type` of the table `classes` | `AnimalWrapper` | the class's animal type (`AnimalType`), joined the same way |
                | `count` | `discount_number` | `IntegerWrapper` | number of animals from which the discount applies |
                | `value` | `discount_value` | `DecimalWrapper` | the reduction |
                | `unit` | `discount_unit` | `UnitWrapper` | `AMOUNT`: `value` is an amount per day and animal; `PERCENT`: a percentage |
            )")
            .changedBy({"classGuid", "count"})
            .firstValue("classPetType", -1)
            .firstValue("unit", -1)
            .editsChangedBy({"count"}),

        rowOf<Ombrel::DiscountModeldataFull>("DiscountModeldataFull", "DiscountModeldataLite")
            .table("discount"),

        rowOf<Ombrel::FeeModeldataLite>("FeeModeldataLite", "AbstractModeldata")
            .table("fees")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `fee_guid` (key) | `FeeGuidWrapper` | identity of the row |
                | `petType` | `fee_animal` | `AnimalWrapper` | the animal type (`AnimalType`) |
                | `weight` | `fee_weight` | `WeightWrapper` | the animal weight from which the supplement applies, in the local weight unit |
                | `value` | `fee_price` | `PriceWrapper` | the supplement per day |
            )")
            .changedBy({"weight", "petType"})
            .firstValue("petType", -1)
            .editsChangedBy({"weight"}),

        rowOf<Ombrel::FeeModeldataFull>("FeeModeldataFull", "FeeModeldataLite")
            .table("fees"),

        rowOf<Ombrel::OptionModeldataLite>("OptionModeldataLite", "AbstractModeldata")
            .table("options")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `opt_guid` (key) | `OptionGuidWrapper` | identity of the row |
                | `title` | `opt_title` | `StringWrapper` | title of the option |
                | `isUsable` | `opt_usable` | `BooleanWrapper` | the option is available |
                | `isPublic` | `opt_public` | `BooleanWrapper` | the option is shown to owners on the portal |
                | `price` | `opt_price` | `PriceWrapper` | unit price of the option |
            )")
            .changedBy({"title", "isUsable"}),

        rowOf<Ombrel::OptionModeldataFull>("OptionModeldataFull", "OptionModeldataLite")
            .table("options"),

        rowOf<Ombrel::RebateModeldataLite>("RebateModeldataLite", "AbstractModeldata")
            .table("rebates")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `reduc_guid` (key) | `RebateGuidWrapper` | identity of the row |
                | `duration` | `reduc_duration` | `IntegerWrapper` | minimum length of the stay, in days |
                | `value` | `reduc_value` | `DecimalWrapper` | the reduction |
                | `unit` | `reduc_unit` | `UnitWrapper` | `AMOUNT`: `value` is an amount per day; `PERCENT`: a percentage |
                | `forDogs` | `reduc_for_dogs` | `BooleanWrapper` | applies to dogs |
                | `forCats` | `reduc_for_cats` | `BooleanWrapper` | applies to cats |
                | `forOthers` | `reduc_for_others` | `BooleanWrapper` | applies to other animals |
                | `forHorses` | `reduc_for_horses` | `BooleanWrapper` | applies to horses |
            )")
            .changedBy({"duration", "forDogs", "forCats", "forOthers", "forHorses"})
            .firstValue("unit", -1),

        rowOf<Ombrel::RebateModeldataFull>("RebateModeldataFull", "RebateModeldataLite")
            .table("rebates"),

        rowOf<Ombrel::PromoModeldataLite>("PromoModeldataLite", "AbstractModeldata")
            .table("offers")
            .properties(promoTable)
            .changedBy({"title", "description", "validBegin", "validEnd"}),

        rowOf<Ombrel::PromoModeldataFull>("PromoModeldataFull", "PromoModeldataLite")
            .table("offers")
            .properties(promoTable)
            .firstValue("type", -1),

        rowOf<Ombrel::CategoryModeldataLite>("CategoryModeldataLite", "AbstractModeldata")
            .table("categories")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `cat_guid` (key) | `CategoryGuidWrapper` | identity of the row |
                | `title` | `cat_title` | `StringWrapper` | title of the category |
                | `nested` | `cat_nested` | `CategoryGuidWrapper` | the category this one is nested in (empty for a top-level category) |
            )")
            .changedBy({"title", "nested"}),

        rowOf<Ombrel::CategoryModeldataFull>("CategoryModeldataFull", "CategoryModeldataLite")
            .table("categories"),

        rowOf<Ombrel::ProductModeldataLite>("ProductModeldataLite", "AbstractModeldata")
            .table("products")
            .properties(productTable)
            .changedBy({"title", "supplier", "available", "category"}),

        rowOf<Ombrel::ProductModeldataFull>("ProductModeldataFull", "ProductModeldataLite")
            .table("products")
            .properties(productTable),

        rowOf<Ombrel::StockModeldata>("StockModeldata", "AbstractModeldata")
            .table("stocks")
            .properties(R"(
                | Property | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|
                | `guid` | `stock_guid` (key) | `StockGuidWrapper` | identity of the row |
                | `tracking` | `stock_tracking` | `StringWrapper` | order or batch number |
                | `receipt` | `stock_receipt` | `DateWrapper` | date of receipt |
                | `expiry` | `stock_expiry` | `DateWrapper` | expiry date |
                | `quantity` | `stock_quantity` | `IntegerWrapper` | quantity received, in units |
                | `available` | `stock_available` | `IntegerWrapper` | quantity in stock |
                | `pending` | `stock_pending` | `IntegerWrapper` | quantity in progress |
                | `sold` | `stock_sold` | `IntegerWrapper` | quantity sold |
                | `promoValue` | `stock_promo_value` | `DecimalWrapper` | markdown of the batch |
                | `promoUnit` | `stock_promo_unit` | `UnitWrapper` | unit of the markdown (`Unit`: amount or percentage) |
                | `promoCode` | `stock_promo_code` | `StringWrapper` | promotion code of the batch; when set, the markdown is a manual one |
                | `selling` | `stock_selling` | `BooleanWrapper` | the batch is on sale |
                | `productGuid` | `stock_product` | `ProductGuidWrapper` | the product of the batch |
                | `productTitle` | `product_title` of the table `products` | `StringWrapper` | the product's label, carried in the row's JSON under the product table's column name |
            )")
            .firstValue("promoUnit", -1)
            .changedBy({"productGuid", "selling", "available", "expiry", "receipt"}),

        rowOf<Ombrel::SupplierModeldataLite>("SupplierModeldataLite", "AbstractModeldata")
            .table("suppliers")
            .properties(supplierTable)
            .firstValue("country", -1)
            .changedBy({"socialReason"}),

        rowOf<Ombrel::SupplierModeldataFull>("SupplierModeldataFull", "SupplierModeldataLite")
            .table("suppliers")
            .properties(supplierTable),

        rowOf<Ombrel::TaskModeldataLite>("TaskModeldataLite", "AbstractModeldata")
            .table("tasks")
            .properties(taskTable),

        rowOf<Ombrel::TaskModeldataFull>("TaskModeldataFull", "TaskModeldataLite")
            .table("tasks")
            .properties(taskTable),
    };
}

// Built at namespace scope in the unnamed namespace, so the name has internal linkage and another
// translation unit may use the same identifier without clash. It receives the address of
// establishmentRows rather than a vector, so this declaration itself builds no row. When
// RowGroup's constructor calls the function is left to that constructor. The four const char
// tables above are constant-initialized, so their contents are in place even if establishmentRows
// runs during the dynamic initialization of this object.
const RowGroup establishmentRowGroup("establishment", &establishmentRows);

} // namespace

} // namespace Conformance
