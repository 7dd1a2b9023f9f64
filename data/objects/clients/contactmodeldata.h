#pragma once
// Two small records that others build on: an outside professional who looks after animals (a
// veterinarian, ...) and a typed postal address with a lower-case search form of itself.

#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

class ContactModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ContactModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(contactGuid)
    OMBREL_MODELDATA_COLUMN(ContactGuidWrapper, contactGuid, contacts, contact_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactFirstname, contacts, contact_firstname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactLastname, contacts, contact_lastname)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactCompany, contacts, contact_company)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, contactEmail, contacts, contact_email)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, contactPhone, contacts, contact_phone)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactAddress, contacts, contact_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactAddressCompl, contacts, contact_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactZipcode, contacts, contact_zipcode)
    OMBREL_MODELDATA_COLUMN(StringWrapper, contactCity, contacts, contact_city)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, contactCountry, contacts, contact_country)
    OMBREL_MODELDATA_COLUMN(ContactWrapper, contactType, contacts, contact_type)
    // What the contact lists filter by type and text and sort by; the deletion mark, which they
    // filter by too, is relayed by the constructor.
    OMBREL_MODELDATA_CHANGED_BY(&contactType, &contactLastname, &contactFirstname, &contactCompany)
};

class AddressModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(AddressModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(addrGuid)
    OMBREL_MODELDATA_COLUMN(AddressGuidWrapper, addrGuid, addresses, address_guid)
    OMBREL_MODELDATA_COLUMN(AddressWrapper, addrType, addresses, address_type)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addrStreet, addresses, address_street)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addrCompl, addresses, address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addrCity, addresses, address_city)
    OMBREL_MODELDATA_COLUMN(StringWrapper, addrZipCode, addresses, address_zipcode)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, addrCountry, addresses, address_country)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, addrComment, addresses, address_comment)
    // "12 rue des lilas 75001 paris france": street, postal code, city and country name, lower
    // case, single blanks. Empty until one of those four loaded values first changes.
    Q_PROPERTY(QString fullAddress READ fullAddress NOTIFY fullAddressChanged)

public:
    const QString &fullAddress() const { return m_fullAddress; }
    // The street, the postal code and the city as loaded, joined by blanks, empty ones left out.
    QString getGenericDisplay() const override;
    // Follows the loaded street, postal code, city and country; signals only a real change.
    void recomputeFullAddress();

Q_SIGNALS:
    void fullAddressChanged();

private:
    QString m_fullAddress;
};

class AddressModeldataListWrapper : public ListModelWrapper<AddressModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(AddressModeldataListWrapper, AddressModeldata)
};

class ContactModeldataListWrapper : public ListModelWrapper<ContactModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ContactModeldataListWrapper, ContactModeldata)
};

} // namespace Ombrel
