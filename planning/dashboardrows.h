/*
 * Declares one QObject class per kind of dashboard row, each exposing fields that the OMBREL_ROW_*
 * macros read from a JSON object under fixed key names. Beyond those macro fields, the reservation
 * and check-in/out rows add a signature state worked out once from their dates by
 * dashboardSignState. The check-in/out row also owns a list model of its pet rows, and the service
 * row keeps its done flag as a plain member with a notify signal. Of the Q_PROPERTY lines written
 * out here, all are CONSTANT except done.
 */
#pragma once
// The rows of the day dashboard: small read-only objects, each built once from one JSON object of
// the dashboard and never changed. Reservations, arrivals and departures (with their animals),
// services, promotions, shop orders, stock alerts and stock promotions.

#include "core/enums.h"
#include "data/lists/objectlistmodel.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"
#include "planning/dashboardrowfields.h"

namespace Ombrel {

// The state of a stay's contract signature, from its dates: signed wins; a checked-out or
// uncreated stay can no longer be signed; an invitation means the signing is under way.
SignatureState::Type dashboardSignState(const QDateTime &signature, const QDateTime &checkout,
                                        const QDateTime &created, const QDateTime &invited);

// A reservation row, read from resa_* keys plus the parent's names from parentinfo_* keys. It
// carries both whole dates (begin, end) and separate start and end times (beginHour, endHour). Its
// signState comes from its own signature, checkout, create and invited datetimes.
class DashboardResa : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardResa)
    OMBREL_ROW_TEXT(guid, "resa_guid")
    OMBREL_ROW_TEXT(firstname, "parentinfo_firstname")
    OMBREL_ROW_TEXT(lastname, "parentinfo_lastname")
    OMBREL_ROW_DATETIME(request, "resa_request")
    OMBREL_ROW_DATETIME(create, "resa_create")
    OMBREL_ROW_DATETIME(confirm, "resa_confirm")
    OMBREL_ROW_DATETIME(invited, "resa_invited")
    OMBREL_ROW_DATETIME(signature, "resa_signed")
    OMBREL_ROW_DATETIME(checkin, "resa_checkin")
    OMBREL_ROW_DATETIME(checkout, "resa_checkout")
    OMBREL_ROW_DATE(begin, "resa_start")
    OMBREL_ROW_DATE(end, "resa_end")
    OMBREL_ROW_TIME(beginHour, "resa_start_time")
    OMBREL_ROW_TIME(endHour, "resa_end_time")
    OMBREL_ROW_TEXT(currency, "resa_currency")
    OMBREL_ROW_TEXT(notes, "resa_notes")
    OMBREL_ROW_NUMBER(total, "resa_total")
    OMBREL_ROW_NUMBER(remain, "resa_remain")
    OMBREL_ROW_INT(number, "resa_number")
    OMBREL_ROW_ENUM(Application, origin, "resa_origin")
    Q_PROPERTY(SignatureState::Type signState READ signState CONSTANT FINAL)

public:
    // Gives back the value worked out when the row was built; it is never recomputed, which is why
    // the property is CONSTANT.
    SignatureState::Type signState() const { return m_signState; }

private:
    // Default member initializers run in declaration order, so this line must stay below the
    // datetime fields it reads; placed above them, it would read those fields before they are set.
    // Note that create is passed as the created argument.
    SignatureState::Type m_signState = dashboardSignState(m_signature, m_checkout, m_create, m_invited);
};

// One animal under an arrival or departure row. Its keys mix resapet_* values of the stay with
// petinfo_* values of the animal itself.
class DashboardCheckInOutPet : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardCheckInOutPet)
    OMBREL_ROW_TEXT(guid, "resapet_guid")
    OMBREL_ROW_TEXT(name, "petinfo_name")
    OMBREL_ROW_ENUM(AnimalType, type, "resapet_type")
    OMBREL_ROW_ENUM(Gender, gender, "resapet_gender")
    OMBREL_ROW_DATE(birthday, "petinfo_birthday")
    OMBREL_ROW_BOOL(isolate, "resapet_isolate")
    OMBREL_ROW_BOOL(sterilized, "resapet_sterilized")
    OMBREL_ROW_PLAIN_(bool, note, !DashboardJson::text(*m_source, "petinfo_add_details").isEmpty())
};

// An arrival or departure row. Most keys have no prefix, but the signature dates use the same
// resa_* keys as a reservation, so both kinds of row get their signState by the same rule.
class DashboardCheckInOut : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardCheckInOut)
    OMBREL_ROW_TEXT(guid, "guid")
    OMBREL_ROW_TEXT(firstname, "firstname")
    OMBREL_ROW_TEXT(lastname, "lastname")
    OMBREL_ROW_TEXT(currency, "currency")
    OMBREL_ROW_TEXT(room, "room")
    OMBREL_ROW_TEXT(classname, "classname")
    OMBREL_ROW_TEXT(notes, "notes")
    OMBREL_ROW_TIME(arrival, "arrival")
    OMBREL_ROW_TIME(departure, "departure")
    OMBREL_ROW_DATE(resaEnd, "end")
    OMBREL_ROW_NUMBER(total, "total")
    OMBREL_ROW_NUMBER(remain, "remain")
    OMBREL_ROW_INT(number, "number")
    OMBREL_ROW_BOOL(done, "done")
    OMBREL_ROW_ENUM(AnimalType, type, "type")
    OMBREL_ROW_DATETIME(created, "resa_create")
    OMBREL_ROW_DATETIME(checkin, "resa_checkin")
    OMBREL_ROW_DATETIME(checkout, "resa_checkout")
    OMBREL_ROW_DATETIME(invited, "resa_invited")
    OMBREL_ROW_DATETIME(signature, "resa_signed")
    Q_PROPERTY(SignatureState::Type signState READ signState CONSTANT FINAL)
    Q_PROPERTY(ObjectListModelBase *pets READ pets CONSTANT FINAL)

public:
    // Holds the value fixed at construction, as for DashboardResa.
    SignatureState::Type signState() const { return m_signState; }
    // Non-const because the QML property hands out the model object itself. C++ code that only
    // reads should use petRows, which keeps the element type.
    ObjectListModelBase *pets() { return &m_pets; }
    // A typed, read-only view of the same model that pets exposes.
    const ObjectListModel<DashboardCheckInOutPet> &petRows() const { return m_pets; }

private:
    // Stays below the datetime fields it reads, because members initialize in declaration order.
    // Unlike DashboardResa, the creation date here is the field named created.
    SignatureState::Type m_signState = dashboardSignState(m_signature, m_checkout, m_created, m_invited);
    // Owns its pet rows; dies with the row.
    ObjectListModel<DashboardCheckInOutPet> m_pets{this};
};

// A service row for one pet on one date: resa and pet hold identifying texts, and number and coef
// are copied as the JSON gives them.
class DashboardService : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardService)
    OMBREL_ROW_TEXT(guid, "guid")
    OMBREL_ROW_TEXT(resa, "resa")
    OMBREL_ROW_TEXT(pet, "pet")
    OMBREL_ROW_ENUM(AnimalType, type, "type")
    OMBREL_ROW_TEXT(service, "service")
    OMBREL_ROW_TEXT(room, "room")
    OMBREL_ROW_TEXT(classname, "classname")
    OMBREL_ROW_DATE(date, "date")
    OMBREL_ROW_INT(number, "number")
    OMBREL_ROW_NUMBER(coef, "coef")
    // The only row value with a notify signal; nothing in the library changes it.
    Q_PROPERTY(bool done READ done NOTIFY doneChanged FINAL)

public:
    // Returns the value read at construction, unless something later stores a new one into m_done.
    bool done() const { return m_done; }

Q_SIGNALS:
    void doneChanged();

private:
    // Read once from the "done" key through the same source object as the macro fields. As a
    // member initializer it runs after every member declared above it.
    bool m_done = DashboardJson::boolean(*m_source, "done");
};

// An offer valid from begin to end. type is read as a Gift value from offer_type and value as a
// number from offer_amount; the two are not combined here.
class DashboardPromo : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardPromo)
    OMBREL_ROW_TEXT(guid, "offer_guid")
    OMBREL_ROW_TEXT(title, "offer_title")
    OMBREL_ROW_TEXT(description, "offer_description")
    OMBREL_ROW_DATE(begin, "offer_valid_start")
    OMBREL_ROW_DATE(end, "offer_valid_end")
    OMBREL_ROW_ENUM(Gift, type, "offer_type")
    OMBREL_ROW_NUMBER(value, "offer_amount")
};

// A shop order with four datetimes: started, placed, prepared and withdrawn. Each is read
// independently; nothing here relates one to another.
class DashboardShopOrder : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardShopOrder)
    OMBREL_ROW_TEXT(orderGuid, "order_guid")
    OMBREL_ROW_INT(orderNumber, "order_number")
    OMBREL_ROW_ENUM(Application, orderOrigin, "order_origin")
    OMBREL_ROW_DATETIME(orderStarted, "order_started")
    OMBREL_ROW_DATETIME(orderPlaced, "order_placed")
    OMBREL_ROW_DATETIME(orderPrepared, "order_prepared")
    OMBREL_ROW_DATETIME(orderWithdrawn, "order_withdrawn")
    OMBREL_ROW_NUMBER(orderTotal, "order_total")
    OMBREL_ROW_NUMBER(orderRemain, "order_remain")
    OMBREL_ROW_TEXT(orderCurrency, "order_currency")
    OMBREL_ROW_TEXT(parentFirstname, "parentinfo_firstname")
    OMBREL_ROW_TEXT(parentLastname, "parentinfo_lastname")
};

// A stock alert row, carrying the lot's own expiry date and counts next to the product's
// stock_expiry and stock_threshold settings. No comparison between them is made here.
class DashboardShopStock : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardShopStock)
    OMBREL_ROW_TEXT(stockGuid, "stock_guid")
    OMBREL_ROW_TEXT(stockTracking, "stock_tracking")
    OMBREL_ROW_DATE(stockExpiry, "stock_expiry")
    OMBREL_ROW_INT(stockAvailable, "stock_available")
    OMBREL_ROW_INT(stockPending, "stock_pending")
    OMBREL_ROW_TEXT(stockProduct, "stock_product")
    OMBREL_ROW_TEXT(productTitle, "product_title")
    OMBREL_ROW_INT(productStockExpiry, "product_stock_expiry")
    OMBREL_ROW_INT(productStockThreshold, "product_stock_threshold")
    OMBREL_ROW_TEXT(supplierSocialRes, "supplier_social_res")
};

// A promotion on a stock lot: a value in a Unit, an optional code, and the lot's available,
// pending and sold counts.
class DashboardShopPromo : public QObject
{
    Q_OBJECT
    OMBREL_DASHBOARD_ROW(DashboardShopPromo)
    OMBREL_ROW_TEXT(stockGuid, "stock_guid")
    OMBREL_ROW_TEXT(stockTracking, "stock_tracking")
    OMBREL_ROW_NUMBER(stockPromoValue, "stock_promo_value")
    OMBREL_ROW_ENUM(Unit, stockPromoUnit, "stock_promo_unit")
    OMBREL_ROW_TEXT(stockPromoCode, "stock_promo_code")
    OMBREL_ROW_INT(stockAvailable, "stock_available")
    OMBREL_ROW_INT(stockPending, "stock_pending")
    OMBREL_ROW_INT(stockSold, "stock_sold")
    OMBREL_ROW_TEXT(stockProduct, "stock_product")
    OMBREL_ROW_TEXT(productTitle, "product_title")
    OMBREL_ROW_TEXT(supplierSocialRes, "supplier_social_res")
};

} // namespace Ombrel
