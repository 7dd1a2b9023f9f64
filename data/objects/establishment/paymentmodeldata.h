#pragma once
// Money records not tied to one reservation's form: a payment, on which the training side builds
// its own payment rows, and the customer portal's bills, paid online.

#include "data/objects/modeldata.h"

namespace Ombrel {

// Keyed on `payGuid`. A derived payment row may add a `guid` on its own link table and key
// itself on it by overriding getGuid / setGuid.
class PaymentModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(PaymentModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(payGuid)
    OMBREL_MODELDATA_COLUMN(PaymentGuidWrapper, payGuid, payments, payment_guid)
    OMBREL_MODELDATA_COLUMN(PaymentWrapper, payType, payments, payment_type)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, payDone, payments, payment_done)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payComment, payments, payment_comment)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, payAmount, payments, payment_amount)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, payCanceled, payments, payment_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payCancelReason, payments, payment_cancel_reason)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, payDeposit, payments, payment_deposit)
};

class MyOmbrelBillModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(MyOmbrelBillModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(MyOmbrelBillGuidWrapper, guid, myombrel_bills, mybill_guid)
    OMBREL_MODELDATA_COLUMN(DateWrapper, date, myombrel_bills, mybill_date)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, number, myombrel_bills, mybill_number)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, refund, myombrel_bills, mybill_refund)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payInId, myombrel_bills, mybill_payin_id)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentLastname, myombrel_bills, mybill_parent_lastname)

public:
    // "Facture FS-2024-000042 (Dupont) - transaction 1234", from the loaded values.
    QString getGenericDisplay() const override;
};

// The owner's identity and address are the bill's own copies; its owner is the portal account.
class MyOmbrelBillModeldataFull : public MyOmbrelBillModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(MyOmbrelBillModeldataFull, MyOmbrelBillModeldataLite)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, module, myombrel_bills, mybill_module)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentUserId, myombrel_bills, mybill_parent_userid)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, label, myombrel_bills, mybill_label)
    OMBREL_MODELDATA_COLUMN(ParentGuidWrapper, parentGuid, myombrel_bills, mybill_parent)
    OMBREL_MODELDATA_COLUMN(GenderWrapper, parentGender, myombrel_bills, mybill_parent_gender)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentFirstname, myombrel_bills, mybill_parent_firstname)
    OMBREL_MODELDATA_COLUMN(EmailWrapper, parentEmail, myombrel_bills, mybill_parent_email)
    OMBREL_MODELDATA_COLUMN(PhoneWrapper, parentPhone, myombrel_bills, mybill_parent_phone)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentAddress, myombrel_bills, mybill_parent_address)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentAddress_compl, myombrel_bills, mybill_parent_address_compl)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentCity, myombrel_bills, mybill_parent_city)
    OMBREL_MODELDATA_COLUMN(StringWrapper, parentZipcode, myombrel_bills, mybill_parent_zipcode)
    OMBREL_MODELDATA_COLUMN(CountryWrapper, parentCountry, myombrel_bills, mybill_parent_country)
    OMBREL_MODELDATA_COLUMN(HotelGuidWrapper, hotelGuid, myombrel_bills, mybill_hotel)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, resaNum, myombrel_bills, mybill_resa_number)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalHt, myombrel_bills, mybill_total_ht)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalTax, myombrel_bills, mybill_total_tax)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalTtc, myombrel_bills, mybill_total_ttc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currency, myombrel_bills, mybill_currency)
};

class PaymentModeldataListWrapper : public ListModelWrapper<PaymentModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(PaymentModeldataListWrapper, PaymentModeldata)
};

class MyOmbrelBillModeldataLiteListWrapper : public ListModelWrapper<MyOmbrelBillModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(MyOmbrelBillModeldataLiteListWrapper, MyOmbrelBillModeldataLite)
};

} // namespace Ombrel
