/*
 * Turns the server's dashboard JSON object into the dashboard's integers and twelve row lists.
 * update reads every integer first and builds all the rows. It splits reservations and shop orders
 * into three stages each, by which of two dates are set. It then replaces each list, and only
 * afterwards assigns the integers and recomputes the done and total counters from the new lists.
 * assign writes an integer through a member pointer and signals only on change, so values that
 * stay the same emit nothing.
 */
#include "planning/dashboard.h"

#include <QJsonArray>

namespace Ombrel {
namespace {

// Each element of the array under `key` (anything but an array: none) as one row of type Row,
// built without a parent; the list model that receives it adopts it.
template <typename Row>
QVector<Row *> rowsOf(const JsonObject &json, const char *key)
{
    const QJsonArray array = json.value(QLatin1String(key)).toArray();
    QVector<Row *> rows;
    rows.reserve(array.size());
    for (const QJsonValue &element : array)
        rows.append(new Row(element.toObject()));
    return rows;
}

// Three stages by two dates: the first unset, the first set and the second unset, both set.
template <typename Row>
void sortByStage(const QVector<Row *> &rows, bool (*first)(const Row *), bool (*second)(const Row *),
                 QVector<Row *> stages[3])
{
    // Each row lands in exactly one stage; a row with the second date set but not the first still
    // falls into stage 0.
    for (Row *row : rows) {
        if (!first(row))
            stages[0].append(row);
        else if (!second(row))
            stages[1].append(row);
        else
            stages[2].append(row);
    }
}

template <typename Row>
int doneCount(const ObjectListModel<Row> &list)
{
    // Counts rows whose done() is true; an empty list gives 0.
    int done = 0;
    for (const Row *row : list.items())
        done += row->done() ? 1 : 0;
    return done;
}

template <typename Row>
void emptyList(ObjectListModel<Row> &list)
{
    // An already empty list is left alone, so neither clear() nor the changed signal runs for it.
    if (list.items().isEmpty())
        return;
    list.clear();
    // Listeners of the list's changed signal are notified once the rows are dropped.
    Q_EMIT list.changed();
}

} // namespace

// Pairs a Dashboard integer member with its notify signal: OMBREL_INT_PROPERTY(dogCapacity) gives
// {&Dashboard::m_dogCapacity, &Dashboard::dogCapacityChanged}.
#define OMBREL_INT_PROPERTY(name) IntProperty{&Dashboard::m_##name, &Dashboard::name##Changed}

Dashboard::Dashboard(QObject *parent)
    : QObject(parent)
{
}

bool Dashboard::set_dateOverride(const QString &dateOverride)
{
    // The same text returns false without a signal.
    if (m_dateOverride == dateOverride)
        return false;
    m_dateOverride = dateOverride;
    Q_EMIT dateOverrideChanged(m_dateOverride);
    return true;
}

// One setter for every IntProperty. It compares through the member pointer and emits the paired
// signal with the new value only when the value differs, returning whether it did.
bool Dashboard::assign(const IntProperty &property, int value)
{
    if (this->*property.member == value)
        return false;
    this->*property.member = value;
    Q_EMIT(this->*property.notify)(value);
    return true;
}

void Dashboard::update(const JsonObject &json)
{
    struct Read
    {
        const char *key;
        IntProperty property;
    };
    // The single table of JSON keys and properties, 23 entries. It drives both the reading loop
    // and the assigning loop, which match each other by index.
    static const Read integers[] = {
        {"capacity", OMBREL_INT_PROPERTY(globalCapacity)},
        {"capacityCat", OMBREL_INT_PROPERTY(catCapacity)},
        {"capacityDog", OMBREL_INT_PROPERTY(dogCapacity)},
        {"capacityOther", OMBREL_INT_PROPERTY(otherCapacity)},
        {"capacityHorse", OMBREL_INT_PROPERTY(horseCapacity)},
        {"filling_am", OMBREL_INT_PROPERTY(morningFilling)},
        {"filling_pm", OMBREL_INT_PROPERTY(eveningFilling)},
        {"filling_am_dog", OMBREL_INT_PROPERTY(morningFillingDog)},
        {"filling_pm_dog", OMBREL_INT_PROPERTY(eveningFillingDog)},
        {"filling_am_cat", OMBREL_INT_PROPERTY(morningFillingCat)},
        {"filling_pm_cat", OMBREL_INT_PROPERTY(eveningFillingCat)},
        {"filling_am_horse", OMBREL_INT_PROPERTY(morningFillingHorse)},
        {"filling_pm_horse", OMBREL_INT_PROPERTY(eveningFillingHorse)},
        {"filling_am_other", OMBREL_INT_PROPERTY(morningFillingOther)},
        {"filling_pm_other", OMBREL_INT_PROPERTY(eveningFillingOther)},
        {"total_rooms_dog", OMBREL_INT_PROPERTY(totalRoomsDog)},
        {"total_rooms_cat", OMBREL_INT_PROPERTY(totalRoomsCat)},
        {"total_rooms_horse", OMBREL_INT_PROPERTY(totalRoomsHorse)},
        {"total_rooms_other", OMBREL_INT_PROPERTY(totalRoomsOther)},
        {"occupied_rooms_dog", OMBREL_INT_PROPERTY(occupiedRoomsDog)},
        {"occupied_rooms_cat", OMBREL_INT_PROPERTY(occupiedRoomsCat)},
        {"occupied_rooms_horse", OMBREL_INT_PROPERTY(occupiedRoomsHorse)},
        {"occupied_rooms_other", OMBREL_INT_PROPERTY(occupiedRoomsOther)},
    };
    // The integers are read up front and assigned only after the lists are replaced, so a handler
    // of an integer's signal already sees the new lists.
    int values[sizeof integers / sizeof *integers];
    for (size_t i = 0; i < sizeof integers / sizeof *integers; ++i)
        values[i] = DashboardJson::integer(json.object(), integers[i].key);

    const auto checkIns = rowsOf<DashboardCheckInOut>(json, "arrivals");
    const auto checkOuts = rowsOf<DashboardCheckInOut>(json, "departures");
    const auto services = rowsOf<DashboardService>(json, "services");
    // Index 0 holds drafts (no creation date), 1 unconfirmed reservations (created but not
    // confirmed), and 2 incoming ones (both dates set).
    QVector<DashboardResa *> resas[3];
    sortByStage<DashboardResa>(
        rowsOf<DashboardResa>(json, "resas"), [](const DashboardResa *r) { return r->createValue().isValid(); },
        [](const DashboardResa *r) { return r->confirmValue().isValid(); }, resas);
    const auto promos = rowsOf<DashboardPromo>(json, "promos");
    // Index 0 holds the basket (not placed), 1 orders placed but not prepared, and 2 prepared
    // orders.
    QVector<DashboardShopOrder *> orders[3];
    sortByStage<DashboardShopOrder>(
        rowsOf<DashboardShopOrder>(json, "shop_orders"),
        [](const DashboardShopOrder *o) { return o->orderPlacedValue().isValid(); },
        [](const DashboardShopOrder *o) { return o->orderPreparedValue().isValid(); }, orders);
    const auto stocks = rowsOf<DashboardShopStock>(json, "shop_stocks");
    const auto stockPromos = rowsOf<DashboardShopPromo>(json, "shop_promos");

    // All twelve lists are replaced on every update, so an array missing from the object leaves
    // its list empty.
    m_resasDrafts.setItems(resas[0]);
    m_resasUnconfirmed.setItems(resas[1]);
    m_resasIncoming.setItems(resas[2]);
    m_checkInTodolist.setItems(checkIns);
    m_checkOutTodolist.setItems(checkOuts);
    m_servicesTodolist.setItems(services);
    m_promosOngoing.setItems(promos);
    m_shopOrdersBasket.setItems(orders[0]);
    m_shopOrdersPlaced.setItems(orders[1]);
    m_shopOrdersPrepared.setItems(orders[2]);
    m_shopStockAlerts.setItems(stocks);
    m_shopStockPromos.setItems(stockPromos);

    for (size_t i = 0; i < sizeof integers / sizeof *integers; ++i)
        assign(integers[i].property, values[i]);
    // Runs last because it counts done rows in the lists just replaced.
    updateCounters();
}

void Dashboard::updateCounters()
{
    assign(OMBREL_INT_PROPERTY(doneCheckInNb), doneCount(m_checkInTodolist));
    assign(OMBREL_INT_PROPERTY(totalCheckInNb), m_checkInTodolist.length());
    assign(OMBREL_INT_PROPERTY(doneCheckOutNb), doneCount(m_checkOutTodolist));
    assign(OMBREL_INT_PROPERTY(totalCheckOutNb), m_checkOutTodolist.length());
    assign(OMBREL_INT_PROPERTY(doneServicesNb), doneCount(m_servicesTodolist));
    assign(OMBREL_INT_PROPERTY(totalServicesNb), m_servicesTodolist.length());
    // The three unread reservation counts are always reset to 0, whatever the object holds.
    assign(OMBREL_INT_PROPERTY(unreadIncomingResasNb), 0);
    assign(OMBREL_INT_PROPERTY(unreadUnconfirmedResasNb), 0);
    assign(OMBREL_INT_PROPERTY(unreadDraftResasNb), 0);
}

// Each step signals only real changes: an override already empty, lists already empty and integers
// already 0 emit nothing. It zeroes 24 integers, leaving the eight per-species morning and evening
// fillings.
void Dashboard::clear()
{
    set_dateOverride(QString());
    emptyList(m_resasDrafts);
    emptyList(m_resasUnconfirmed);
    emptyList(m_resasIncoming);
    emptyList(m_checkInTodolist);
    emptyList(m_checkOutTodolist);
    emptyList(m_servicesTodolist);
    emptyList(m_promosOngoing);
    emptyList(m_shopOrdersBasket);
    emptyList(m_shopOrdersPlaced);
    emptyList(m_shopOrdersPrepared);
    emptyList(m_shopStockAlerts);
    emptyList(m_shopStockPromos);
    // The per-species fillings are not part of the blank state: they keep their values.
    for (const IntProperty &property :
         {OMBREL_INT_PROPERTY(globalCapacity), OMBREL_INT_PROPERTY(catCapacity), OMBREL_INT_PROPERTY(dogCapacity),
          OMBREL_INT_PROPERTY(otherCapacity), OMBREL_INT_PROPERTY(horseCapacity), OMBREL_INT_PROPERTY(morningFilling),
          OMBREL_INT_PROPERTY(eveningFilling), OMBREL_INT_PROPERTY(doneCheckInNb), OMBREL_INT_PROPERTY(totalCheckInNb),
          OMBREL_INT_PROPERTY(doneCheckOutNb), OMBREL_INT_PROPERTY(totalCheckOutNb),
          OMBREL_INT_PROPERTY(doneServicesNb), OMBREL_INT_PROPERTY(totalServicesNb),
          OMBREL_INT_PROPERTY(totalRoomsDog), OMBREL_INT_PROPERTY(totalRoomsCat), OMBREL_INT_PROPERTY(totalRoomsHorse),
          OMBREL_INT_PROPERTY(totalRoomsOther), OMBREL_INT_PROPERTY(occupiedRoomsDog),
          OMBREL_INT_PROPERTY(occupiedRoomsCat), OMBREL_INT_PROPERTY(occupiedRoomsHorse),
          OMBREL_INT_PROPERTY(occupiedRoomsOther), OMBREL_INT_PROPERTY(unreadIncomingResasNb),
          OMBREL_INT_PROPERTY(unreadUnconfirmedResasNb), OMBREL_INT_PROPERTY(unreadDraftResasNb)})
        assign(property, 0);
}

} // namespace Ombrel
