/*
 * Builds a read-only basket from an order's JSON. sync clears the basket, reads the header fields,
 * then walks the order's line array. Each line becomes an entry filed under the group of its
 * product, and the first line naming a product creates that group. Groups are keyed by product
 * guid and entries by stock guid. A group's quantity and sub-total grow only through addEntry, so
 * entries must be added that way.
 */
#include "baskets/basketmodeldata.h"

#include "core/cents.h"
#include "core/datetimetext.h"
#include "data/schema/databasedef.h"

namespace Ombrel {

namespace {

// Every column definition read here comes from this one schema object.
const DatabaseDef &schema()
{
    return *DatabaseDef::instance();
}

} // namespace

BasketEntryModeldata::BasketEntryModeldata(QObject *parent)
    : QObject(parent)
{
}

// One line object carries columns of several tables, here the order lines and the stocks.
void BasketEntryModeldata::load(const JsonObject &line)
{
    const OrderLineTableDef &lines = schema().order_lines;
    set_stockGuid(line.get(&lines.orderline_stock));
    set_stockPromoCode(line.get(&lines.orderline_promocode));
    set_stockQuantity(line.get(&lines.orderline_quantity));
    set_stockPrice(line.get(&lines.orderline_price));
    set_stockTracking(line.get(&schema().stocks.stock_tracking));
}

BasketGroupModeldata::BasketGroupModeldata(QObject *parent)
    : QObject(parent)
    , m_entries(new ObjectListModel<BasketEntryModeldata>(this, &BasketEntryModeldata::stockGuid))
{
}

void BasketGroupModeldata::loadProduct(const QString &productGuid, const JsonObject &line)
{
    set_productGuid(productGuid);
    set_productTitle(line.get(&schema().order_lines.orderline_title));
    set_supplierGuid(line.get(&schema().suppliers.supplier_guid));
    set_supplierSocialRes(line.get(&schema().suppliers.supplier_social_res));
}

void BasketGroupModeldata::addEntry(BasketEntryModeldata *entry)
{
    // Two lines with quantities 2 and 3 give the group a quantity of 5.
    set_productQuantity(m_productQuantity + entry->stockQuantity());
    // Summed in whole cents, so that the sub-total is the exact sum of the lines shown.
    const double line = Cents::times(Cents::fromAmount(entry->stockPrice()), entry->stockQuantity());
    // For example, lines at 1.10 × 3 and 0.25 × 2 bring the sub-total to 3.30, then to 3.80.
    set_productSubTotal(Cents::toAmount(Cents::fromAmount(m_productSubTotal) + line));
    // The sums are set before the entry is listed.
    m_entries->append(entry);
}

BasketModeldata::BasketModeldata(QObject *parent)
    : QObject(parent)
    , m_groups(new ObjectListModel<BasketGroupModeldata>(this, &BasketGroupModeldata::productGuid))
{
}

void BasketModeldata::clear()
{
    m_groups->clear();
    set_orderGuid(QString());
    set_orderDateStarted(QString());
    set_orderRebateValue(0.0);
    set_orderRebateLabel(QString());
    set_orderRebateUnit(Unit::AMOUNT);
    set_orderPriceDelivery(0.0);
    set_orderPriceTotal(0.0);
    set_orderCurrency(QString());
    set_orderNumber(0);
    set_clientGuid(QString());
    set_clientFirstname(QString());
    set_clientLastname(QString());
}

void BasketModeldata::sync(JsonObject json)
{
    // Returning before clear() keeps the previous order on show.
    if (json.isEmpty())
        return;
    // Clearing must come first: loadLine reuses any group already keyed by the product guid, so
    // old groups would otherwise keep adding to their sums.
    clear();
    loadHeader(json);
    for (const JsonObject &line : jsonObjectWrappersOf(json.array(&schema().order_lines).array()))
        loadLine(line);
}

void BasketModeldata::loadHeader(const JsonObject &order)
{
    const OrderTableDef &orders = schema().orders;
    set_orderGuid(order.get(&orders.order_guid));
    // Read as a date-time so that a longer text loses its tail and an unreadable one reads empty.
    set_orderDateStarted(formatStorageDateTime(order.get(&orders.order_started)));
    set_orderRebateValue(order.get(&orders.order_rebate_value));
    set_orderRebateLabel(order.get(&orders.order_rebate_label));
    // The rebate unit arrives as an integer and is cast to the enum as it stands.
    set_orderRebateUnit(static_cast<Unit::Type>(order.get(&orders.order_rebate_unit)));
    set_orderPriceDelivery(order.get(&orders.order_delivery));
    set_orderPriceTotal(order.get(&orders.order_total));
    set_orderCurrency(order.get(&orders.order_currency));
    set_orderNumber(order.get(&orders.order_number));
    set_clientGuid(order.get(&orders.order_client));
    // The client's names are read from parent-info columns of the same order object.
    set_clientFirstname(order.get(&schema().parent_infos.parentinfo_firstname));
    set_clientLastname(order.get(&schema().parent_infos.parentinfo_lastname));
}

void BasketModeldata::loadLine(const JsonObject &line)
{
    const QString productGuid = line.get(&schema().products.product_guid);
    // A product's later lines find its group here; title and supplier stay those of the first
    // line.
    BasketGroupModeldata *group = m_groups->keyIndex().value(productGuid, nullptr);
    if (group == nullptr) {
        // The group is created without a parent and handed to the list.
        group = new BasketGroupModeldata();
        group->loadProduct(productGuid, line);
        m_groups->append(group);
    }
    auto *entry = new BasketEntryModeldata();
    entry->load(line);
    group->addEntry(entry);
}

} // namespace Ombrel
