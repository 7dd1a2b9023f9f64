/*
 * Maps rows of the parents table onto two objects through the modeldata macros. The lighter one
 * carries the key and the identity and contact columns. The full one inherits all of those and
 * adds the address, the emergency contact, tax identifiers, nationality and birthday, the
 * password, payment fields and favourites. Every column belongs to the one table, with no joined
 * columns and no merged triples as in the establishment's records. Lists are declared for the
 * lighter object only.
 */
#pragma once
// A client's own account, shared by every establishment and kept up to date by the client on the
// portal: the list row (identity and ways of contact) and the complete account.

#include "data/objects/modeldata.h"

namespace Ombrel {

// Keyed by guid, and each column macro binds one wrapper type to one parents column. Only the
// first and last name are in the changed-by set. An edit to the email or a phone is therefore not
// among the changes it signals, even though getGenericDisplay shows the email. Adding a column
// that lists filter or sort by means adding it to that set too.
class ParentModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentGuidWrapper, guid, parents, parent_guid)
    OMBREL_MODELDATA_COLUMN(GenderWrapper, gender, parents, parent_gender)
    OMBREL_MODELDATA_COLUMN(StringWrapper, firstname, parents, parent_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lastname, parents, parent_lastname)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, phoneMob, parents, parent_phone_mob)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, phoneHome, parents, parent_phone_home)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, phoneOther, parents, parent_phone_other)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, email, parents, parent_email)
    // Lists of clients show, search and sort by the names.
    OMBREL_MODELDATA_CHANGED_BY(&firstname, &lastname)

public:
    // "a@b.fr (Jean DUPONT)": both parts always written, each possibly empty.
    QString getGenericDisplay() const override;
};

// The payment-service creation date (parent_created) is no column of the account: it is never
// loaded or written.
class ParentModeldataFull : public ParentModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentModeldataFull, ParentModeldataLite)
    OMBREL_MODELDATA_COLUMN(StringWrapper, address, parents, parent_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addressCompl, parents, parent_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, city, parents, parent_city)
    OMBREL_MODELDATA_COLUMN(StringWrapper, zipcode, parents, parent_zipcode)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, country, parents, parent_country)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyFirstname, parents, parent_emcy_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyLastname, parents, parent_emcy_lastname)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, emcyPhone, parents, parent_emcy_phone)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, emcyEmail, parents, parent_emcy_email)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyAddress, parents, parent_emcy_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyAddressCompl, parents, parent_emcy_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyCity, parents, parent_emcy_city)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyZipcode, parents, parent_emcy_zipcode)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, emcyCountry, parents, parent_emcy_country)
    OMBREL_MODELDATA_COLUMN(StringWrapper, emcyNote, parents, parent_emcy_note)
    OMBREL_MODELDATA_COLUMN(StringWrapper, socialReason, parents, parent_social_res)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax1Name, parents, parent_tax_1_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax1Number, parents, parent_tax_1_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax2Name, parents, parent_tax_2_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax2Number, parents, parent_tax_2_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax3Name, parents, parent_tax_3_name)
    OMBREL_MODELDATA_COLUMN(StringWrapper, tax3Number, parents, parent_tax_3_number)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, nationality, parents, parent_nationality)
    OMBREL_MODELDATA_COLUMN(DateWrapper, birthday, parents, parent_birthday)
    OMBREL_MODELDATA_COLUMN(SecretWrapper, password, parents, parent_password)
    OMBREL_MODELDATA_COLUMN(StringWrapper, mangopayId, parents, parent_mangopay_id)
    OMBREL_MODELDATA_COLUMN(ArrayWrapper, favHotels, parents, parent_fav_hotels)
    OMBREL_MODELDATA_COLUMN(CardIdWrapper, favCardId, parents, parent_fav_card_id)
};

// Typed on the lighter object and named in the account source as a types-module member. No list
// wrapper is declared for the full account.
class ParentModeldataLiteListWrapper : public ListModelWrapper<ParentModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentModeldataLiteListWrapper, ParentModeldataLite)
};

} // namespace Ombrel
