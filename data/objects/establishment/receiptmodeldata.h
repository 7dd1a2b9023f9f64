#pragma once
// A delivery note handed over with a shop order: the list row (ReceiptModeldataLite) with the
// order's number, the client and its two display numbers, and the full form
// (ReceiptModeldataFull) with the texts printed on it, its lines and its payment movements. It
// follows the bill column for column where both have the column; its client's key travels under
// the order's column name.

#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

class ReceiptModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ReceiptModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ReceiptGuidWrapper, guid, receipts, receipt_guid)
    OMBREL_MODELDATA_COLUMN(DateWrapper, receiptDate, receipts, receipt_date)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, receiptNumber, receipts, receipt_number)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, receiptCanceled, receipts, receipt_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, receiptReplaces, receipts, receipt_replaces)
    OMBREL_MODELDATA_COLUMN(StringWrapper, receiptTotal, receipts, receipt_total_ttc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, receiptRemain, receipts, receipt_remain_ttc)
    OMBREL_MODELDATA_COLUMN(OrderGuidWrapper, orderGuid, receipts, receipt_order)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, orderNumber, orders, order_number)
    OMBREL_MODELDATA_JOINED(ParentInfoGuidWrapper, clientGuid, orders, order_client)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientLastname, parent_infos, parentinfo_lastname)
    // "2024-8", shown to users, and "2024-000000008", by which lists sort as text; both empty
    // without a valid date and a number of 1 or more.
    Q_PROPERTY(QString receiptLiteId READ receiptLiteId NOTIFY receiptLiteIdChanged FINAL)
    Q_PROPERTY(QString receiptFullId READ receiptFullId NOTIFY receiptFullIdChanged FINAL)

public:
    const QString &receiptLiteId() const { return m_receiptLiteId; }
    const QString &receiptFullId() const { return m_receiptFullId; }

    // "BL n°2024-8 (MARTIN)", then the replaced note and the cancellation, from the loaded values.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    void receiptLiteIdChanged();
    void receiptFullIdChanged();

protected Q_SLOTS:
    void recomputeReceiptIds();

private:
    QString m_receiptLiteId;
    QString m_receiptFullId;
};

// Lines and movements are reached through their note only: neither carries the note's key.
class ReceiptLineModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ReceiptLineModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ReceiptLineGuidWrapper, guid, receipt_lines, receiptline_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, lineOrder, receipt_lines, receiptline_number)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, lineLabel, receipt_lines, receiptline_label)
    OMBREL_MODELDATA_COLUMN(StringWrapper, linePriceHT, receipt_lines, receiptline_price_ht)
    OMBREL_MODELDATA_COLUMN(StringWrapper, linePriceTTC, receipt_lines, receiptline_price_ttc)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineQuantity, receipt_lines, receiptline_quantity)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalHT, receipt_lines, receiptline_total_ht)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTax1, receipt_lines, receiptline_total_tax_1)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTax2, receipt_lines, receiptline_total_tax_2)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTax3, receipt_lines, receiptline_total_tax_3)
    OMBREL_MODELDATA_COLUMN(StringWrapper, lineTotalTTC, receipt_lines, receiptline_total_ttc)
    // A list of lines refreshes a row whose number changes.
    OMBREL_MODELDATA_CHANGED_BY(&lineOrder)
};

class ReceiptPayModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ReceiptPayModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ReceiptPaysGuidWrapper, guid, receipt_pays, receiptpay_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, payOrder, receipt_pays, receiptpay_number)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payLabel, receipt_pays, receiptpay_type)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payPrice, receipt_pays, receiptpay_price)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isDeposit, receipt_pays, receiptpay_deposit)
    OMBREL_MODELDATA_COLUMN(DateWrapper, payDate, receipt_pays, receiptpay_date)
    OMBREL_MODELDATA_COLUMN(DateWrapper, payCanceled, receipt_pays, receiptpay_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, payReason, receipt_pays, receiptpay_reason)
    OMBREL_MODELDATA_CHANGED_BY(&payOrder)
};

class ReceiptModeldataLiteListWrapper : public ListModelWrapper<ReceiptModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ReceiptModeldataLiteListWrapper, ReceiptModeldataLite)
};

class ReceiptLineModeldataListWrapper : public ListModelWrapper<ReceiptLineModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ReceiptLineModeldataListWrapper, ReceiptLineModeldata)
};

class ReceiptPayModeldataListWrapper : public ListModelWrapper<ReceiptPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ReceiptPayModeldataListWrapper, ReceiptPayModeldata)
};

class ReceiptModeldataFull : public ReceiptModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ReceiptModeldataFull, ReceiptModeldataLite)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, receiptHotel, receipts, receipt_hotel)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, receiptClient, receipts, receipt_client)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, receiptLegal, receipts, receipt_legal)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ReceiptLineModeldataListWrapper, ReceiptLineSublist, receiptLines, receipt_lines)
    OMBREL_MODELDATA_SUBLIST(Ombrel::ReceiptPayModeldataListWrapper, ReceiptPaySublist, receiptPays, receipt_pays)
};

} // namespace Ombrel
