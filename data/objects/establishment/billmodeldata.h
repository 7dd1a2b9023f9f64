#pragma once
// A bill, through which every module bills: the list row (BillModeldataLite) with the numbers of
// what it bills and its two display numbers, and the full form (BillModeldataFull) with the texts
// printed on it, its lines and its payment movements. Only the totals including taxes reach the
// client; the other amount columns are no columns of these records.

#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

class BillModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(BillModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(BillGuidWrapper, guid, bills, bill_guid)
    OMBREL_MODELDATA_COLUMN(DateWrapper, billDate, bills, bill_date)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, billNumber, bills, bill_number)
    OMBREL_MODELDATA_COLUMN(ModuleWrapper, billModule, bills, bill_module)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, billCredit, bills, bill_crediting)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, billCanceled, bills, bill_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, billReplaces, bills, bill_replaces)
    OMBREL_MODELDATA_COLUMN(StringWrapper, billTotal, bills, bill_total_ttc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, billRemain, bills, bill_remain_ttc)
    OMBREL_MODELDATA_COLUMN(ReservationGuidWrapper, resaGuid, bills, bill_resa)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, resaNumber, reservations, resa_number)
    OMBREL_MODELDATA_COLUMN(OrderGuidWrapper, orderGuid, bills, bill_order)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, orderNumber, orders, order_number)
    OMBREL_MODELDATA_COLUMN(ContractGuidWrapper, contractGuid, bills, bill_contract)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, contractNumber, contracts, contract_number)
    OMBREL_MODELDATA_COLUMN(ParentVisitPackGuidWrapper, parentVisitPackGuid, bills, bill_parent_visit_pack)
    OMBREL_MODELDATA_COLUMN(ParentServicePackGuidWrapper, parentServicePackGuid, bills, bill_parent_service_pack)
    OMBREL_MODELDATA_COLUMN(ParentTrainingPackGuidWrapper, parentTrainingPackGuid, bills, bill_parent_training_pack)
    OMBREL_MODELDATA_COLUMN(TrainingContractGuidWrapper, trainingContractGuid, bills, bill_training_contract)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, trainingContractNumber, training_contracts, tc_number)
    OMBREL_MODELDATA_JOINED(ModuleWrapper, trainingContractModule, training_contracts, tc_module)
    // The client's key travels under the reservation's column name.
    OMBREL_MODELDATA_JOINED(ParentInfoGuidWrapper, clientGuid, reservations, resa_parent)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientLastname, parent_infos, parentinfo_lastname)
    // "2024-17", shown to users, and "2024-000000017", by which lists sort as text; both empty
    // without a valid date and a number of 1 or more.
    Q_PROPERTY(QString billLiteId READ billLiteId NOTIFY billLiteIdChanged FINAL)
    Q_PROPERTY(QString billFullId READ billFullId NOTIFY billFullIdChanged FINAL)

public:
    const QString &billLiteId() const { return m_billLiteId; }
    const QString &billFullId() const { return m_billFullId; }

    // "Facture n°2024-17 (MARTIN) - remplace X - annulée", from the loaded values.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    void billLiteIdChanged();
    void billFullIdChanged();

protected Q_SLOTS:
    void recomputeBillIds();

private:
    QString m_billLiteId;
    QString m_billFullId;
};

// Lines and movements are reached through their bill only: neither carries the bill's key.
class BillLineModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(BillLineModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(BillLineGuidWrapper, guid, bill_lines, billline_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, lineOrder, bill_lines, billline_number)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, lineLabel, bill_lines, billline_label)
    OMBREL_MODELDATA_COLUMN(StringWrapper, linePriceHT, bill_lines, billline_price_ht)
    OMBREL_MODELDATA_COLUMN(StringWrapper, linePriceTTC, bill_lines, billline_price_ttc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineQuantity, bill_lines, billline_quantity)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalHT, bill_lines, billline_total_ht)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTax1, bill_lines, billline_total_tax_1)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTax2, bill_lines, billline_total_tax_2)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTax3, bill_lines, billline_total_tax_3)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTTC, bill_lines, billline_total_ttc)
    // A list of lines refreshes a row whose number changes.
    OMBREL_MODELDATA_CHANGED_BY(&lineOrder)
};

class BillPayModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(BillPayModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(BillPayGuidWrapper, guid, bill_pays, billpay_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, payOrder, bill_pays, billpay_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payLabel, bill_pays, billpay_type)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payPrice, bill_pays, billpay_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isDeposit, bill_pays, billpay_deposit)
    OMBREL_MODELDATA_COLUMN(DateWrapper, payDate, bill_pays, billpay_date)
    OMBREL_MODELDATA_COLUMN(DateWrapper, payCanceled, bill_pays, billpay_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payReason, bill_pays, billpay_reason)
    OMBREL_MODELDATA_CHANGED_BY(&payOrder)
};

class BillModeldataLiteListWrapper : public ListModelWrapper<BillModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(BillModeldataLiteListWrapper, BillModeldataLite)
};

class BillLineModeldataListWrapper : public ListModelWrapper<BillLineModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(BillLineModeldataListWrapper, BillLineModeldata)
};

class BillPayModeldataListWrapper : public ListModelWrapper<BillPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(BillPayModeldataListWrapper, BillPayModeldata)
};

class BillModeldataFull : public BillModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(BillModeldataFull, BillModeldataLite)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, billHotel, bills, bill_hotel)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, billClient, bills, bill_client)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, billLegal, bills, bill_legal)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, billSpan, bills, bill_span)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, billAnimals, bills, bill_animals)
    OMBREL_MODELDATA_SUBLIST(Ombrel::BillLineModeldataListWrapper, BillLineSublist, billLines, bill_lines)
    OMBREL_MODELDATA_SUBLIST(Ombrel::BillPayModeldataListWrapper, BillPaySublist, billPays, bill_pays)
};

} // namespace Ombrel
