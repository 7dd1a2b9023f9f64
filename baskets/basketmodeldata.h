#pragma once
// A read-only view of one shop order as the server sends it: the order's header and its lines
// grouped by product, one entry per line. Only the per-product quantity and sub-total are computed
// here; every other amount is the server's. Each sync rebuilds everything, so that a view never
// shows a mix of two versions of the order.

#include "baskets/basketproperty.h"
#include "core/json.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/establishment/establishmentenums.h"

#include <QObject>
#include <QString>

namespace Ombrel {

class BasketModeldata;

// One order line.
class BasketEntryModeldata : public QObject
{
    Q_OBJECT
    OMBREL_BASKET_PROPERTY(QString, stockGuid)
    OMBREL_BASKET_PROPERTY(QString, stockTracking)
    OMBREL_BASKET_PROPERTY(QString, stockPromoCode)
    OMBREL_BASKET_PROPERTY(int, stockQuantity, 0)
    OMBREL_BASKET_PROPERTY(double, stockPrice, 0.0)

public:
    explicit BasketEntryModeldata(QObject *parent = nullptr);

private:
    friend class BasketModeldata;
    void load(const JsonObject &line);
};

// One product of the order, with the lines that order it.
class BasketGroupModeldata : public QObject
{
    Q_OBJECT
    OMBREL_BASKET_PROPERTY(QString, productGuid)
    OMBREL_BASKET_PROPERTY(QString, productTitle)
    OMBREL_BASKET_PROPERTY(int, productQuantity, 0)
    OMBREL_BASKET_PROPERTY(double, productSubTotal, 0.0)
    OMBREL_BASKET_PROPERTY(QString, supplierGuid)
    OMBREL_BASKET_PROPERTY(QString, supplierSocialRes)
    // The list object itself never changes, only its rows.
    Q_PROPERTY(ObjectListModelBase *entries READ entries CONSTANT FINAL)

public:
    explicit BasketGroupModeldata(QObject *parent = nullptr);

    ObjectListModelBase *entries() const { return m_entries; }
    const ObjectListModel<BasketEntryModeldata> &entryList() const { return *m_entries; }

private:
    friend class BasketModeldata;
    // The product's own values, from the first line that orders it.
    void loadProduct(const QString &productGuid, const JsonObject &line);
    // Adds the entry's amounts to the sums, then lists it (the group adopts it).
    void addEntry(BasketEntryModeldata *entry);

    ObjectListModel<BasketEntryModeldata> *const m_entries;
};

// The order.
class BasketModeldata : public QObject
{
    Q_OBJECT
    OMBREL_BASKET_PROPERTY(QString, orderGuid)
    OMBREL_BASKET_PROPERTY(QString, orderDateStarted)
    OMBREL_BASKET_PROPERTY(double, orderRebateValue, 0.0)
    OMBREL_BASKET_PROPERTY(QString, orderRebateLabel)
    OMBREL_BASKET_PROPERTY(Unit::Type, orderRebateUnit, Unit::UNKNOWN)
    OMBREL_BASKET_PROPERTY(double, orderPriceDelivery, 0.0)
    OMBREL_BASKET_PROPERTY(double, orderPriceTotal, 0.0)
    OMBREL_BASKET_PROPERTY(int, orderNumber, 0)
    OMBREL_BASKET_PROPERTY(QString, orderCurrency)
    OMBREL_BASKET_PROPERTY(QString, clientGuid)
    OMBREL_BASKET_PROPERTY(QString, clientFirstname)
    OMBREL_BASKET_PROPERTY(QString, clientLastname)
    Q_PROPERTY(ObjectListModelBase *groups READ groups CONSTANT FINAL)

public:
    explicit BasketModeldata(QObject *parent = nullptr);

    ObjectListModelBase *groups() const { return m_groups; }
    const ObjectListModel<BasketGroupModeldata> &groupList() const { return *m_groups; }

    // Replaces the whole content with the order's JSON form; an empty object changes nothing.
    Q_INVOKABLE void sync(Ombrel::JsonObject json);
    // Empties the basket. The rebate unit becomes AMOUNT, the unit of an order without rebate.
    Q_INVOKABLE void clear();

private:
    void loadHeader(const JsonObject &order);
    void loadLine(const JsonObject &line);

    ObjectListModel<BasketGroupModeldata> *const m_groups;
};

} // namespace Ombrel
