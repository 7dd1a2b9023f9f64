#pragma once
// The day summary of one establishment, as the server delivers it in one JSON object: capacities
// and fillings per species, rooms in use, the day's arrivals, departures and services with how
// many are done, the reservations waiting for attention, ongoing promotions, and the shop's orders,
// stock alerts and stock promotions. The application hands it every object it receives (`update`)
// and blanks it (`clear`); QML only reads.

#include "planning/dashboardrows.h"

namespace Ombrel {

// A read-only integer of the dashboard, notified with its new value.
#define OMBREL_DASHBOARD_INT(name) \
    Q_PROPERTY(int name READ name NOTIFY name##Changed FINAL) \
public: \
    int name() const { return m_##name; } \
    Q_SIGNAL void name##Changed(int name); \
\
private: \
    int m_##name = 0;

// One of the twelve lists: a fixed model embedded in the dashboard, which owns its rows.
#define OMBREL_DASHBOARD_LIST(Row, name) \
    Q_PROPERTY(ObjectListModelBase *name READ name CONSTANT FINAL) \
public: \
    ObjectListModelBase *name() { return &m_##name; } \
    const ObjectListModel<Row> &name##Rows() const { return m_##name; } \
\
private: \
    ObjectListModel<Row> m_##name{this};

class Dashboard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString dateOverride READ dateOverride WRITE set_dateOverride NOTIFY dateOverrideChanged FINAL)
    OMBREL_DASHBOARD_INT(globalCapacity)
    OMBREL_DASHBOARD_INT(catCapacity)
    OMBREL_DASHBOARD_INT(dogCapacity)
    OMBREL_DASHBOARD_INT(otherCapacity)
    OMBREL_DASHBOARD_INT(horseCapacity)
    OMBREL_DASHBOARD_INT(morningFilling)
    OMBREL_DASHBOARD_INT(eveningFilling)
    OMBREL_DASHBOARD_INT(morningFillingDog)
    OMBREL_DASHBOARD_INT(eveningFillingDog)
    OMBREL_DASHBOARD_INT(morningFillingCat)
    OMBREL_DASHBOARD_INT(eveningFillingCat)
    OMBREL_DASHBOARD_INT(morningFillingHorse)
    OMBREL_DASHBOARD_INT(eveningFillingHorse)
    OMBREL_DASHBOARD_INT(morningFillingOther)
    OMBREL_DASHBOARD_INT(eveningFillingOther)
    OMBREL_DASHBOARD_INT(totalRoomsDog)
    OMBREL_DASHBOARD_INT(totalRoomsCat)
    OMBREL_DASHBOARD_INT(totalRoomsHorse)
    OMBREL_DASHBOARD_INT(totalRoomsOther)
    OMBREL_DASHBOARD_INT(occupiedRoomsDog)
    OMBREL_DASHBOARD_INT(occupiedRoomsCat)
    OMBREL_DASHBOARD_INT(occupiedRoomsHorse)
    OMBREL_DASHBOARD_INT(occupiedRoomsOther)
    OMBREL_DASHBOARD_INT(doneCheckInNb)
    OMBREL_DASHBOARD_INT(totalCheckInNb)
    OMBREL_DASHBOARD_INT(doneCheckOutNb)
    OMBREL_DASHBOARD_INT(totalCheckOutNb)
    OMBREL_DASHBOARD_INT(doneServicesNb)
    OMBREL_DASHBOARD_INT(totalServicesNb)
    OMBREL_DASHBOARD_INT(unreadIncomingResasNb)
    OMBREL_DASHBOARD_INT(unreadUnconfirmedResasNb)
    OMBREL_DASHBOARD_INT(unreadDraftResasNb)
    OMBREL_DASHBOARD_LIST(DashboardResa, resasDrafts)
    OMBREL_DASHBOARD_LIST(DashboardResa, resasUnconfirmed)
    OMBREL_DASHBOARD_LIST(DashboardResa, resasIncoming)
    OMBREL_DASHBOARD_LIST(DashboardCheckInOut, checkInTodolist)
    OMBREL_DASHBOARD_LIST(DashboardCheckInOut, checkOutTodolist)
    OMBREL_DASHBOARD_LIST(DashboardService, servicesTodolist)
    OMBREL_DASHBOARD_LIST(DashboardPromo, promosOngoing)
    OMBREL_DASHBOARD_LIST(DashboardShopOrder, shopOrdersBasket)
    OMBREL_DASHBOARD_LIST(DashboardShopOrder, shopOrdersPlaced)
    OMBREL_DASHBOARD_LIST(DashboardShopOrder, shopOrdersPrepared)
    OMBREL_DASHBOARD_LIST(DashboardShopStock, shopStockAlerts)
    OMBREL_DASHBOARD_LIST(DashboardShopPromo, shopStockPromos)

public:
    explicit Dashboard(QObject *parent = nullptr);

    QString dateOverride() const { return m_dateOverride; }

    // Replaces the whole content from the server's dashboard object.
    void update(const JsonObject &json);
    // Back to the blank state, except for the per-species fillings.
    void clear();

public Q_SLOTS:
    bool set_dateOverride(const QString &dateOverride);

Q_SIGNALS:
    void dateOverrideChanged(const QString &dateOverride);

private:
    // An integer property: its member and its signal.
    struct IntProperty
    {
        int Dashboard::*member;
        void (Dashboard::*notify)(int);
    };
    bool assign(const IntProperty &property, int value);
    void updateCounters();

    QString m_dateOverride;
};

#undef OMBREL_DASHBOARD_INT
#undef OMBREL_DASHBOARD_LIST

} // namespace Ombrel
