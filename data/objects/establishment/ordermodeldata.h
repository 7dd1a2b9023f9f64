/*
 * Declares the order rows. OrderModeldataLite reads orders, joins in the client's names from
 * parent_infos and the last bill and receipt fields, and keeps three derived values in private
 * members. The slots in ordermodeldata.cpp refresh those members, and each has its own notify
 * signal. OrderModeldataFull inherits all of that and adds two sublists whose rows are
 * OrderLineModeldata and OrderPayModeldata. Each listed row type gets a list wrapper.
 */
#pragma once
// A shop order: the list row (OrderModeldataLite), which follows the order's state from its time
// stamps and shows the numbers of its last bill and last delivery note as the server joins them
// in, and the edit form (OrderModeldataFull) with the rebate, the note, the delivery charge, the
// lines and the payments.

#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/modeldata.h"

#include <QString>

namespace Ombrel {

// The joined members come from parent_infos, bills and receipts and are not columns of orders. The
// derived members start empty or UNKNOWN and change only when a connected wrapper reports a loaded
// value.
class OrderModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(OrderModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(OrderGuidWrapper, guid, orders, order_guid)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, number, orders, order_number)
    OMBREL_MODELDATA_COLUMN(ApplicationWrapper, origin, orders, order_origin)
    OMBREL_MODELDATA_COLUMN(ParentInfoGuidWrapper, clientGuid, orders, order_client)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientFirstname, parent_infos, parentinfo_firstname)
    OMBREL_MODELDATA_JOINED(StringWrapper, clientLastname, parent_infos, parentinfo_lastname)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateStarted, orders, order_started)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, datePlaced, orders, order_placed)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, datePrepared, orders, order_prepared)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateWithdrawn, orders, order_withdrawn)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, dateCanceled, orders, order_canceled)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, totalPrice, orders, order_total)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, remainPrice, orders, order_remain)
    OMBREL_MODELDATA_COLUMN(StringWrapper, currencyCode, orders, order_currency)
    OMBREL_MODELDATA_JOINED(BillGuidWrapper, lastBillGuid, bills, bill_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, lastBillDate, bills, bill_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, lastBillNumber, bills, bill_number)
    OMBREL_MODELDATA_JOINED(BooleanWrapper, lastBillCredit, bills, bill_crediting)
    OMBREL_MODELDATA_JOINED(ReceiptGuidWrapper, lastReceiptGuid, receipts, receipt_guid)
    OMBREL_MODELDATA_JOINED(DateWrapper, lastReceiptDate, receipts, receipt_date)
    OMBREL_MODELDATA_JOINED(IntegerWrapper, lastReceiptNumber, receipts, receipt_number)
    // "2024-17" for the last bill and the last delivery note; empty without a valid date and a
    // number of 1 or more.
    Q_PROPERTY(QString lastBillId READ lastBillId NOTIFY lastBillIdChanged FINAL)
    Q_PROPERTY(QString lastReceiptId READ lastReceiptId NOTIFY lastReceiptIdChanged FINAL)
    // From the loaded time stamps, whatever their order: UNKNOWN until one of them first changes.
    Q_PROPERTY(OrderStates::Type state READ state NOTIFY stateChanged FINAL)

public:
    // Cached by recomputeLastBillId. It stays empty until the last bill's date or number first
    // changes.
    const QString &lastBillId() const { return m_lastBillId; }
    const QString &lastReceiptId() const { return m_lastReceiptId; }
    // Read-only from outside: only recomputeState writes it.
    OrderStates::Type state() const { return m_state; }

    // "Commande n°42 (MARTIN) - annulée", from the loaded values.
    QString getGenericDisplay() const override;

Q_SIGNALS:
    void lastBillIdChanged();
    void lastReceiptIdChanged();
    // Passes the new state. The constructor also forwards this signal to changed().
    void stateChanged(OrderStates::Type state);

protected Q_SLOTS:
    // Each slot rebuilds its result from all of its inputs, whichever input fired. It emits
    // nothing when the result is unchanged.
    void recomputeState();
    void recomputeLastBillId();
    void recomputeLastReceiptId();

private:
    QString m_lastBillId;
    QString m_lastReceiptId;
    // Starts as UNKNOWN, a value recomputeState never produces, so the first run of recomputeState
    // always emits.
    OrderStates::Type m_state = OrderStates::UNKNOWN;
};

// An order line, tied to its order by orderGuid and to a stock by stockGuid. The stock tracking,
// product guid and supplier fields are joined in and are not columns of order_lines.
class OrderLineModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(OrderLineModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(OrderLineGuidWrapper, guid, order_lines, orderline_guid)
    OMBREL_MODELDATA_COLUMN(OrderGuidWrapper, orderGuid, order_lines, orderline_order)
    OMBREL_MODELDATA_COLUMN(StockGuidWrapper, stockGuid, order_lines, orderline_stock)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, order_lines, orderline_title)
    OMBREL_MODELDATA_COLUMN(StringWrapper, promoCode, order_lines, orderline_promocode)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, quantity, order_lines, orderline_quantity)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, price, order_lines, orderline_price)
    OMBREL_MODELDATA_JOINED(StringWrapper, stockTracking, stocks, stock_tracking)
    OMBREL_MODELDATA_JOINED(ProductGuidWrapper, productGuid, products, product_guid)
    OMBREL_MODELDATA_JOINED(SupplierGuidWrapper, supplierGuid, suppliers, supplier_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, supplierSocialRes, suppliers, supplier_social_res)
};

// A payment, tied to its order by the order column. Its done and canceled time stamps are separate
// columns of the same row.
class OrderPayModeldata : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(OrderPayModeldata, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(OrderPayGuidWrapper, guid, order_pays, orderpay_guid)
    OMBREL_MODELDATA_COLUMN(OrderGuidWrapper, order, order_pays, orderpay_order)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, amount, order_pays, orderpay_amount)
    OMBREL_MODELDATA_COLUMN(PaymentWrapper, type, order_pays, orderpay_type)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, done, order_pays, orderpay_done)
    OMBREL_MODELDATA_COLUMN(StringWrapper, comment, order_pays, orderpay_comment)
    OMBREL_MODELDATA_COLUMN(DateTimeWrapper, canceled, order_pays, orderpay_canceled)
    OMBREL_MODELDATA_COLUMN(StringWrapper, reason, order_pays, orderpay_reason)
};

// Holds Lite rows, so each entry offers state, lastBillId and lastReceiptId but none of the Full
// columns.
class OrderModeldataLiteListWrapper : public ListModelWrapper<OrderModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(OrderModeldataLiteListWrapper, OrderModeldataLite)
};

// Element type of the lines sublist of OrderModeldataFull.
class OrderLineModeldataListWrapper : public ListModelWrapper<OrderLineModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(OrderLineModeldataListWrapper, OrderLineModeldata)
};

// Element type of the pays sublist of OrderModeldataFull.
class OrderPayModeldataListWrapper : public ListModelWrapper<OrderPayModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(OrderPayModeldataListWrapper, OrderPayModeldata)
};

// Between them the list row and the form carry every column of `orders`.
class OrderModeldataFull : public OrderModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(OrderModeldataFull, OrderModeldataLite)
    OMBREL_MODELDATA_COLUMN(DecimalWrapper, rebateValue, orders, order_rebate_value)
    OMBREL_MODELDATA_COLUMN(StringWrapper, rebateLabel, orders, order_rebate_label)
    OMBREL_MODELDATA_COLUMN(UnitWrapper, rebateUnit, orders, order_rebate_unit)
    OMBREL_MODELDATA_COLUMN(StringWrapper, details, orders, order_details)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, deliveryPrice, orders, order_delivery)
    OMBREL_MODELDATA_SUBLIST(Ombrel::OrderLineModeldataListWrapper, OrderLineSublist, lines, order_lines)
    OMBREL_MODELDATA_SUBLIST(Ombrel::OrderPayModeldataListWrapper, OrderPaySublist, pays, order_pays)
};

} // namespace Ombrel
