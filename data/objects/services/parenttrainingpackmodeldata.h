#pragma once
// A training pack bought by a client: the offer's module, title and price copied at purchase, the
// trainings it holds with the quantities bought and left, and its last bill; in full form its
// exceptional discount, options and payments.

#include "data/objects/establishment/paymentmodeldata.h"
#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

class ParentTrainingPackTrainingModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentTrainingPackTrainingModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentTrainingPackTrainingGuidWrapper, guid, parent_training_packs_trainings, ptpt_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, initialQuantity, parent_training_packs_trainings, ptpt_initial_qty)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, remainQuantity, parent_training_packs_trainings, ptpt_remain_qty)
    OMBREL_MODELDATA_COLUMN(TrainingGuidWrapper, trainingGuid, parent_training_packs_trainings, ptpt_training)
    OMBREL_MODELDATA_JOINED(StringWrapper, trainingTitle, trainings, training_title)
    OMBREL_MODELDATA_JOINED(AnimalWrapper, trainingPetType, trainings, training_pet_type)
    // What the pack lists test a pack's trainings by.
    OMBREL_MODELDATA_CHANGED_BY(&remainQuantity)
};

class ParentTrainingPackOptionModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentTrainingPackOptionModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentTrainingPackOptionGuidWrapper, guid, parent_training_packs_options, ptpo_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, parent_training_packs_options, ptpo_title)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, repeat, parent_training_packs_options, ptpo_repeat)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, parent_training_packs_options, ptpo_price)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, coef, parent_training_packs_options, ptpo_coef)
};

// The payment's columns, then the link row's key, which keys the object: a pack's payments are
// found by their link rows.
class ParentTrainingPackPayModeldata : public PaymentModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentTrainingPackPayModeldata, PaymentModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentTrainingPackPayGuidWrapper, guid, parent_training_packs_pays, ptpp_guid)
};

class ParentTrainingPackTrainingModeldataListWrapper : public ListModelWrapper<ParentTrainingPackTrainingModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentTrainingPackTrainingModeldataListWrapper, ParentTrainingPackTrainingModeldata)
};

class ParentTrainingPackOptionModeldataListWrapper : public ListModelWrapper<ParentTrainingPackOptionModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentTrainingPackOptionModeldataListWrapper, ParentTrainingPackOptionModeldata)
};

class ParentTrainingPackPayModeldataListWrapper : public ListModelWrapper<ParentTrainingPackPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentTrainingPackPayModeldataListWrapper, ParentTrainingPackPayModeldata)
};

// The trainings belong to the list row, so a list of packs shows the quantities left.
class ParentTrainingPackModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentTrainingPackModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ParentTrainingPackGuidWrapper, guid, parent_training_packs, ptp_guid)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalPrice, parent_training_packs, ptp_total_price)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, remainPrice, parent_training_packs, ptp_remain_price)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currency, parent_training_packs, ptp_currency)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, requested, parent_training_packs, ptp_requested)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, parent_training_packs, ptp_canceled)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, deleted, parent_training_packs, ptp_deleted)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, packModule, parent_training_packs, ptp_trainingpack_module)
    OMBREL_MODELDATA_COLUMN(StringWrapper, packTitle, parent_training_packs, ptp_trainingpack_title)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, packPrice, parent_training_packs, ptp_trainingpack_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, externallyBilled, parent_training_packs, ptp_ext_billed)
    OMBREL_MODELDATA_COLUMN(DateWrapper, expirationDate, parent_training_packs, ptp_expires)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, parentGuid, parent_training_packs, ptp_parent)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, parentLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, lastBillGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, lastBillDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, lastBillNumber, bills, bill_number)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, lastBillCredit, bills, bill_crediting)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ParentTrainingPackTrainingModeldataListWrapper, ParentTrainingPackTrainingSublist,
                             trainings, parent_training_packs_trainings)
    // "2024-17": the last bill's year and number; empty without a valid date and a number of 1 or more.
    Q_PROPERTY(QString lastBillId READ lastBillId NOTIFY lastBillIdChanged FINAL)

public:
    const QString &lastBillId() const { return m_lastBillId; }

    // "Agility 10 (MARIN)", then " - annulé" once cancelled, from the loaded values.
    QString getGenericDisplay() const override;

    // Follows the loaded date and number of the last bill; signals only a real change.
    void recomputeLastBillId();

Q_SIGNALS:
    void lastBillIdChanged();

private:
    QString m_lastBillId;
};

// Options and payments change nothing in a list row.
class ParentTrainingPackModeldataFull : public ParentTrainingPackModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ParentTrainingPackModeldataFull, ParentTrainingPackModeldataLite)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, voucherValue, parent_training_packs, ptp_voucher_value)
    OMBREL_MODELDATA_COLUMN(StringWrapper, voucherLabel, parent_training_packs, ptp_voucher_label)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, voucherUnit, parent_training_packs, ptp_voucher_unit)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ParentTrainingPackOptionModeldataListWrapper, ParentTrainingPackOptionSublist,
                             options, parent_training_packs_options)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ParentTrainingPackPayModeldataListWrapper, ParentTrainingPackPaySublist, payments,
                             parent_training_packs_pays)
};

class ParentTrainingPackModeldataLiteListWrapper : public ListModelWrapper<ParentTrainingPackModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ParentTrainingPackModeldataLiteListWrapper, ParentTrainingPackModeldataLite)
};

} // namespace Ombrel
