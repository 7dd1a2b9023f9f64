#pragma once
// An establishment's own record of a client. Every value it shares with the client's portal
// account is held twice, as a triple: the establishment's own value (`x`), the linked account's
// value sent in the same row under the account's column name (`xAlt`), and `xMerged`, the one of
// the two that stands for the client: the own value wherever it is loaded, else the portal value.

#include "data/objects/modeldata.h"

namespace Ombrel {

class ParentInfoModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentInfoModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, guid, parent_infos, parentinfo_guid)
    OMBREL_MODELDATA_COLUMN(ParentGuidWrapper, linkedParent, parent_infos, parentinfo_parent)
    OMBREL_MODELDATA_TRIPLE(GenderWrapper, gender, parent_infos, parentinfo_gender, parents, parent_gender)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, firstname, parent_infos, parentinfo_firstname, parents, parent_firstname)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, lastname, parent_infos, parentinfo_lastname, parents, parent_lastname)
    OMBREL_MODELDATA_TRIPLE(EmailWrapper, email, parent_infos, parentinfo_email, parents, parent_email)
    OMBREL_MODELDATA_TRIPLE(PhoneWrapper, phoneMob, parent_infos, parentinfo_phone_mob, parents, parent_phone_mob)
    OMBREL_MODELDATA_TRIPLE(PhoneWrapper, phoneHome, parent_infos, parentinfo_phone_home, parents, parent_phone_home)
    OMBREL_MODELDATA_TRIPLE(PhoneWrapper, phoneOther, parent_infos, parentinfo_phone_other, parents, parent_phone_other)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, blacklist, parent_infos, parentinfo_blacklist)
    OMBREL_MODELDATA_COLUMN(StringWrapper, blacklistReason, parent_infos, parentinfo_blacklist_reason)
    OMBREL_MODELDATA_COLUMN(TriStateWrapper, disabled, parent_infos, parentinfo_disabled)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, credit, parent_infos, parentinfo_credit)
    // The values the client lists filter and sort by; each triple's merged signal is connected
    // first, so it comes before changed().
    OMBREL_MODELDATA_CHANGED_BY(&firstname, &firstnameAlt, &lastname, &lastnameAlt, &email, &emailAlt, &phoneHome,
                                &phoneHomeAlt, &phoneMob, &phoneMobAlt, &phoneOther, &phoneOtherAlt, &blacklist)

public:
    // "Mme Jeanne DUPONT" from the merged first name, last name and civility, each chosen by
    // itself; no civility without a last name.
    QString getGenericDisplay() const override;
};

// The groomer discount (parentinfo_groomer_discount and its title) is no column of the record: it
// is never loaded or written.
class ParentInfoModeldataFull : public ParentInfoModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentInfoModeldataFull, ParentInfoModeldataLite)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, address, parent_infos, parentinfo_address, parents, parent_address)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, addressCompl, parent_infos, parentinfo_address_compl, parents,
                            parent_address_compl)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, city, parent_infos, parentinfo_city, parents, parent_city)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, zipcode, parent_infos, parentinfo_zipcode, parents, parent_zipcode)
    OMBREL_MODELDATA_TRIPLE(CountryWrapper, country, parent_infos, parentinfo_country, parents, parent_country)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyFirstname, parent_infos, parentinfo_emcy_firstname, parents,
                            parent_emcy_firstname)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyLastname, parent_infos, parentinfo_emcy_lastname, parents,
                            parent_emcy_lastname)
    OMBREL_MODELDATA_TRIPLE(PhoneWrapper, emcyPhone, parent_infos, parentinfo_emcy_phone, parents, parent_emcy_phone)
    OMBREL_MODELDATA_TRIPLE(EmailWrapper, emcyEmail, parent_infos, parentinfo_emcy_email, parents, parent_emcy_email)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyAddress, parent_infos, parentinfo_emcy_address, parents,
                            parent_emcy_address)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyAddressCompl, parent_infos, parentinfo_emcy_address_compl, parents,
                            parent_emcy_address_compl)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyCity, parent_infos, parentinfo_emcy_city, parents, parent_emcy_city)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyZipcode, parent_infos, parentinfo_emcy_zipcode, parents,
                            parent_emcy_zipcode)
    OMBREL_MODELDATA_TRIPLE(CountryWrapper, emcyCountry, parent_infos, parentinfo_emcy_country, parents,
                            parent_emcy_country)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, emcyNote, parent_infos, parentinfo_emcy_note, parents, parent_emcy_note)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, socialReason, parent_infos, parentinfo_social_res, parents,
                            parent_social_res)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, tax1Name, parent_infos, parentinfo_tax_1_name, parents, parent_tax_1_name)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, tax1Number, parent_infos, parentinfo_tax_1_number, parents,
                            parent_tax_1_number)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, tax2Name, parent_infos, parentinfo_tax_2_name, parents, parent_tax_2_name)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, tax2Number, parent_infos, parentinfo_tax_2_number, parents,
                            parent_tax_2_number)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, tax3Name, parent_infos, parentinfo_tax_3_name, parents, parent_tax_3_name)
    OMBREL_MODELDATA_TRIPLE(StringWrapper, tax3Number, parent_infos, parentinfo_tax_3_number, parents,
                            parent_tax_3_number)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, homeAccessInfo, parent_infos, parentinfo_home_access_info)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, homeHasAlarm, parent_infos, parentinfo_home_has_alarm)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, homeSecuInfo, parent_infos, parentinfo_home_secu_info)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, homeHints, parent_infos, parentinfo_home_hints)
    // Each discount: its name first, then its value.
    OMBREL_MODELDATA_COLUMN(StringWrapper, discountResaName, parent_infos, parentinfo_resa_discount_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, discountResaValue, parent_infos, parentinfo_resa_discount)
    OMBREL_MODELDATA_COLUMN(StringWrapper, discountOptName, parent_infos, parentinfo_opt_discount_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, discountOptValue, parent_infos, parentinfo_opt_discount)
    OMBREL_MODELDATA_COLUMN(StringWrapper, discountServiceName, parent_infos, parentinfo_service_discount_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, discountServiceValue, parent_infos, parentinfo_service_discount)
    OMBREL_MODELDATA_COLUMN(StringWrapper, discountTrainerName, parent_infos, parentinfo_trainer_discount_title)
    OMBREL_MODELDATA_COLUMN(PercentWrapper, discountTrainerValue, parent_infos, parentinfo_trainer_discount)
    OMBREL_MODELDATA_COLUMN(DateWrapper, registered, parent_infos, parentinfo_register)
    OMBREL_MODELDATA_COLUMN(OriginWrapper, discover, parent_infos, parentinfo_discover)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, notes, parent_infos, parentinfo_notes)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, noSms, parent_infos, parentinfo_no_sms)
};

class ParentInfoModeldataLiteListWrapper : public ListModelWrapper<ParentInfoModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentInfoModeldataLiteListWrapper, ParentInfoModeldataLite)
};

} // namespace Ombrel
