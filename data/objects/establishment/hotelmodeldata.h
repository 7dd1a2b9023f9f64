/*
 * Describes the establishment as two row types over the hotels table, both keyed by guid.
 * HotelModeldataLite serves the lists, and HotelModeldataFull inherits every Lite column and adds
 * the rest. Each OMBREL_MODELDATA_COLUMN line gives the wrapper type, the property name, the table
 * and the column. Property names often differ from their column names, so trace a value by its
 * column. Both rows read values through oldValue(), so their display name and tax total follow
 * loaded data. HotelModeldataLiteListWrapper holds Lite rows for the lists.
 */
#pragma once
// The establishment: its identity, premises, accepted animals and booking switches (the list row),
// then its legal, tax, deposit, commission, SMS and e-mail settings. A dozen columns of the table
// (groomer texts among them) have no property: the row neither reads nor writes them.

#include "data/objects/modeldata.h"

namespace Ombrel {

// The list row. Every column comes from hotels, and nothing is joined in. Names and columns do not
// always match: mobileResaAllowed is hotel_oapp_resa, webSockPort is hotel_websock_port and
// freeOptAC is hotel_free_opt_ac. Only the members named in OMBREL_MODELDATA_CHANGED_BY are listed
// for the list filters and sorts. City, phone and the free options are not among them. A new
// filter or sort key therefore needs both a column line and a place in that list.
class HotelModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(HotelModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(HotelGuidWrapper, guid, hotels, hotel_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, hotels, hotel_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, details, hotels, hotel_details)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, webSockPort, hotels, hotel_websock_port)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, phone, hotels, hotel_phone)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, email, hotels, hotel_email)
    OMBREL_MODELDATA_COLUMN(StringWrapper, address, hotels, hotel_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addressCompl, hotels, hotel_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, city, hotels, hotel_city)
    OMBREL_MODELDATA_COLUMN(StringWrapper, zipCode, hotels, hotel_zipcode)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, country, hotels, hotel_country)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptDogs, hotels, hotel_accept_dogs)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptCats, hotels, hotel_accept_cats)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptHorses, hotels, hotel_accept_horses)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, acceptOthers, hotels, hotel_accept_others)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, trainerAcceptsDogs, hotels, hotel_trainer_accept_dogs)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, trainerAcceptsCats, hotels, hotel_trainer_accept_cats)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, trainerAcceptsHorses, hotels, hotel_trainer_accept_horses)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, trainerAcceptsOthers, hotels, hotel_trainer_accept_others)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, trainerAcceptsHumans, hotels, hotel_trainer_accept_humans)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptHeat, hotels, hotel_free_opt_heat)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptAC, hotels, hotel_free_opt_ac)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptPlayground, hotels, hotel_free_opt_playground)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptPool, hotels, hotel_free_opt_pool)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptWebcam, hotels, hotel_free_opt_webcam)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptTerrace, hotels, hotel_free_opt_terrace)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptTV, hotels, hotel_free_opt_tv)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptMusic, hotels, hotel_free_opt_music)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptFountain, hotels, hotel_free_opt_fountain)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptWalk, hotels, hotel_free_opt_walk)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptToys, hotels, hotel_free_opt_toys)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, freeOptFeeding, hotels, hotel_free_opt_feeding)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, mobileResaAllowed, hotels, hotel_oapp_resa)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, mobileResaDepositRequired, hotels, hotel_oapp_resa_deposit)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, mobileResaTrainerAllowed, hotels, hotel_oapp_resa_trainer)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, mobileResaTrainerDepositRequired, hotels, hotel_oapp_resa_trainer_deposit)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, signature, hotels, hotel_signature)
    // What the establishment lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &zipCode, &acceptDogs, &acceptCats, &acceptHorses, &acceptOthers, &trainerAcceptsDogs, &trainerAcceptsCats, &trainerAcceptsHorses, &trainerAcceptsOthers, &trainerAcceptsHumans, &mobileResaAllowed, &mobileResaTrainerAllowed, &mobileResaTrainerDepositRequired, &signature)

public:
    // The trade name as last loaded.
    QString getGenericDisplay() const override;
};

// The edit row. It derives from HotelModeldataLite, so it carries the same key and all the Lite
// columns before adding the remaining hotels columns. Rates, including the four deposit rates, use
// PercentWrapper. Money amounts such as capital and the two fee bases use PriceWrapper. Delays and
// the room limit use IntegerWrapper, and defaultSitter and defaultTrainer hold user guids. Fees
// come in pairs of a base and a rate, for hotelFee and for parentFee. Several names stray from
// their columns: socialReason reads hotel_social_res, smsDelayResaUnpaid reads
// hotel_sms_delay_deposit, nbRoomLimit reads hotel_limit_room and emailTxtTrainerPack reads
// hotel_email_txt_trainer_parent_pack_contract.
class HotelModeldataFull : public HotelModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(HotelModeldataFull, HotelModeldataLite)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, notAcceptTwoMale, hotels, hotel_not_accept_two_male)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, notAcceptTwoFemale, hotels, hotel_not_accept_two_female)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, notAcceptMaleFemale, hotels, hotel_not_accept_male_female)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, autoShareRooms, hotels, hotel_auto_share_rooms)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, overlapFullDayOnDeparture, hotels, hotel_overlap_fullday_on_departure)
    OMBREL_MODELDATA_COLUMN(StringWrapper, legalCity, hotels, hotel_legal_city)
    OMBREL_MODELDATA_COLUMN(StringWrapper, legalZipCode, hotels, hotel_legal_zipcode)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, legalCountry, hotels, hotel_legal_country)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currencyCode, hotels, hotel_currency_code)
    OMBREL_MODELDATA_COLUMN(BookingWrapper, resaMode, hotels, hotel_resa_mode)
    OMBREL_MODELDATA_COLUMN(StringWrapper, ownerFirstname, hotels, hotel_owner_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, ownerLastname, hotels, hotel_owner_lastname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, socialReason, hotels, hotel_social_res)
    OMBREL_MODELDATA_COLUMN(StringWrapper, registrationNumber, hotels, hotel_reg_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, salesTermsUrl, hotels, hotel_sale_terms_url)
    OMBREL_MODELDATA_COLUMN(UrlWrapper, annexUrl, hotels, hotel_annex_url)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, annexText, hotels, hotel_annex_text)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, capital, hotels, hotel_capital)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, infoContract, hotels, hotel_legal_info_contract)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, infoSitter, hotels, hotel_legal_info_sitter)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, infoTrainer, hotels, hotel_legal_info_trainer)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, infoApp, hotels, hotel_info_app)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, infoAppTrainer, hotels, hotel_info_app_trainer)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, infoBill, hotels, hotel_legal_info_bill)
    OMBREL_MODELDATA_COLUMN(StringWrapper, legalForm, hotels, hotel_legal_form)
    OMBREL_MODELDATA_COLUMN(StringWrapper, legalAddress, hotels, hotel_legal_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, legalAddressCompl, hotels, hotel_legal_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoFullname, hotels, hotel_veto_fullname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, vetoContact, hotels, hotel_veto_contact)
    OMBREL_MODELDATA_COLUMN(StringWrapper, rcsId, hotels, hotel_rcs_id)
    OMBREL_MODELDATA_COLUMN(StringWrapper, weightUnit, hotels, hotel_weight_unit)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax1Name, hotels, hotel_tax_1_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax1Number, hotels, hotel_tax_1_number)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, tax1Rate, hotels, hotel_tax_1_rate)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax2Name, hotels, hotel_tax_2_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax2Number, hotels, hotel_tax_2_number)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, tax2Rate, hotels, hotel_tax_2_rate)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax3Name, hotels, hotel_tax_3_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax3Number, hotels, hotel_tax_3_number)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, tax3Rate, hotels, hotel_tax_3_rate)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, depositRate, hotels, hotel_deposit_rate)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, depositRateSitter, hotels, hotel_deposit_rate_sitter)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, depositRateTrainer, hotels, hotel_deposit_rate_trainer)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, depositRateGroomer, hotels, hotel_deposit_rate_groomer)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, hotelFeeBase, hotels, hotel_mangopay_fee_base)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, hotelFeeRate, hotels, hotel_mangopay_fee_rate)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, parentFeeBase, hotels, hotel_parent_fee_base)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, parentFeeRate, hotels, hotel_parent_fee_rate)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, extraVaxRage, hotels, hotel_extra_vax_rage)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, extraVaxLeish, hotels, hotel_extra_vax_leish)
    OMBREL_MODELDATA_COLUMN(StringWrapper, mangoPayId, hotels, hotel_mangopay_id)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manualResaValid, hotels, hotel_manual_resa_valid)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, manualTrainerValid, hotels, hotel_manual_trainer_valid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, smsNotifChannelId, hotels, hotel_sms_channel_id_notif)
    OMBREL_MODELDATA_COLUMN(StringWrapper, smsMarketChannelId, hotels, hotel_sms_channel_id_market)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, allowSendSms, hotels, hotel_allow_send_sms)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseResaReminder, hotels, hotel_sms_use_resa_reminder)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtResaReminder, hotels, hotel_sms_txt_resa_reminder)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseResaThanks, hotels, hotel_sms_use_resa_thanks)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtResaThanks, hotels, hotel_sms_txt_resa_thanks)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseResaUnpaid, hotels, hotel_sms_use_resa_unpaid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, smsDelayResaUnpaid, hotels, hotel_sms_delay_deposit)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtResaUnpaid, hotels, hotel_sms_txt_resa_unpaid)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseResaUnpaidAfter, hotels, hotel_sms_use_resa_unpaid_after)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, smsDelayResaUnpaidAfter, hotels, hotel_sms_delay_deposit_after)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtResaUnpaidAfter, hotels, hotel_sms_txt_resa_unpaid_after)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUsePetBirthday, hotels, hotel_sms_use_pet_birthday)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtPetBirthday, hotels, hotel_sms_txt_pet_birthday)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseSitterCheckIn, hotels, hotel_sms_use_sitter_checkin)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtSitterCheckIn, hotels, hotel_sms_txt_sitter_checkin)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseSitterCheckOut, hotels, hotel_sms_use_sitter_checkout)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtSitterCheckOut, hotels, hotel_sms_txt_sitter_checkout)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, smsUseTrainerReminder, hotels, hotel_sms_use_trainer_reminder)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, smsTxtTrainerReminder, hotels, hotel_sms_txt_trainer_reminder)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, nbRoomLimit, hotels, hotel_limit_room)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtResaCancel, hotels, hotel_email_txt_resa_cancel)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtResaConfirm, hotels, hotel_email_txt_resa_confirm)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtSitterConfirm, hotels, hotel_email_txt_sitter_confirm)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtSitterCreate, hotels, hotel_email_txt_sitter_create)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtResaCreate, hotels, hotel_email_txt_resa_create)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtResaContract, hotels, hotel_email_txt_resa_contract)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtSitterContract, hotels, hotel_email_txt_sitter_contract)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtResaBill, hotels, hotel_email_txt_resa_bill)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtOrderBill, hotels, hotel_email_txt_order_bill)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtSitterBill, hotels, hotel_email_txt_sitter_bill)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtSitterMsg, hotels, hotel_email_txt_sitter_msg)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerBill, hotels, hotel_email_txt_trainer_bill)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerConfirm, hotels, hotel_email_txt_trainer_confirm)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerContract, hotels, hotel_email_txt_trainer_contract)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerReport, hotels, hotel_email_txt_trainer_report)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerPack, hotels, hotel_email_txt_trainer_parent_pack_contract)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerCreate, hotels, hotel_email_txt_trainer_create)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtTrainerCancel, hotels, hotel_email_txt_trainer_cancel)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, emailTxtAskSignature, hotels, hotel_email_txt_ask_signature)
    OMBREL_MODELDATA_COLUMN(UrlWrapper, website, hotels, hotel_website)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, defaultSitter, hotels, hotel_default_sitter)
    OMBREL_MODELDATA_COLUMN(UserGuidWrapper, defaultTrainer, hotels, hotel_default_trainer)
    OMBREL_MODELDATA_COLUMN(StringWrapper, timezone, hotels, hotel_timezone)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, noEmailCopy, hotels, hotel_no_email_copy)
    // The three loaded tax rates added; each reload of a rate announces it.
    Q_PROPERTY(double totalTaxRate READ totalTaxRate NOTIFY totalTaxRateChanged)

public:
    // Adds tax1Rate, tax2Rate and tax3Rate as loaded, with no rounding. The rates are added rather
    // than compounded, so 20 and 10 give 30, not 32, and 20, 5.5 and 0 give 25.5. Because only
    // oldValue() is read, a rate edited but not yet saved and reloaded is left out of the sum.
    double totalTaxRate() const;

Q_SIGNALS:
    // Carries no value, so receivers call totalTaxRate() again. The constructor forwards each
    // rate's oldValueChanged here, so a reload that changes two rates emits it twice.
    void totalTaxRateChanged();
};

// Its elements are HotelModeldataLite. A list entry therefore exposes the Lite columns and the
// trade name from getGenericDisplay(), but not the Full columns or totalTaxRate.
// hotelmodeldata.cpp names it in OMBREL_TYPES_MODULE_MEMBER.
class HotelModeldataLiteListWrapper : public ListModelWrapper<HotelModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(HotelModeldataLiteListWrapper, HotelModeldataLite)
};

} // namespace Ombrel
