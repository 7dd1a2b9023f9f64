// The day dashboard and its rows: every row value read from JSON by its reading rule, the
// signature state, the sorting of reservations and shop orders into stages, the counters, and the
// blank state after an empty update or a clear.

#include "planning/dashboard.h"

#include "support/deferreddelete.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"

#include <QtTest>

#include <memory>

using namespace Ombrel;
using TestJson::parse;

namespace {

// A row of the named class built from a JSON text, as the dashboard builds it.
std::unique_ptr<QObject> makeRow(const QString &kind, const QJsonObject &json)
{
    // Each kind names one row class, and each row takes the whole JSON object in its constructor.
    if (kind == QLatin1String("resa"))
        return std::make_unique<DashboardResa>(json);
    if (kind == QLatin1String("checkinout"))
        return std::make_unique<DashboardCheckInOut>(json);
    if (kind == QLatin1String("pet"))
        return std::make_unique<DashboardCheckInOutPet>(json);
    if (kind == QLatin1String("service"))
        return std::make_unique<DashboardService>(json);
    if (kind == QLatin1String("promo"))
        return std::make_unique<DashboardPromo>(json);
    if (kind == QLatin1String("order"))
        return std::make_unique<DashboardShopOrder>(json);
    if (kind == QLatin1String("stock"))
        return std::make_unique<DashboardShopStock>(json);
    if (kind == QLatin1String("shoppromo"))
        return std::make_unique<DashboardShopPromo>(json);
    // An unknown kind aborts the run; the return after it only satisfies the return type.
    qFatal("unknown row kind");
    return nullptr;
}

// Guids come in list order, so comparisons also check the order rows were sorted into.
QStringList guidsOf(const ObjectListModel<DashboardResa> &list)
{
    QStringList guids;
    for (const DashboardResa *row : list.items())
        guids << row->guid();
    return guids;
}

// Order guids in list order, for the same order check on the shop stages.
QStringList ordersOf(const ObjectListModel<DashboardShopOrder> &list)
{
    QStringList guids;
    for (const DashboardShopOrder *row : list.items())
        guids << row->orderGuid();
    return guids;
}

// One payload that fills every list and counter. Each of the four resas and three orders lands in
// a stage chosen by which timestamps it carries, and the stock array ends with a bare number.
const char *const fullDashboard = R"({
    "capacity": 12, "capacityCat": 3, "capacityDog": 7, "capacityOther": 1, "capacityHorse": 1,
    "filling_am": 9, "filling_pm": 8, "filling_am_dog": 5, "filling_pm_dog": 4,
    "filling_am_cat": 2, "filling_pm_cat": 2, "filling_am_horse": 1, "filling_pm_horse": 1,
    "filling_am_other": 1, "filling_pm_other": 1,
    "total_rooms_dog": 6, "total_rooms_cat": 2, "total_rooms_horse": 1, "total_rooms_other": 1,
    "occupied_rooms_dog": 4, "occupied_rooms_cat": 1, "occupied_rooms_horse": 1, "occupied_rooms_other": 0,
    "arrivals": [{"guid": "a1", "done": true}, {"guid": "a2", "done": true}, {"guid": "a3"}],
    "departures": [{"guid": "d1", "done": true}],
    "services": [{"guid": "s1"}, {"guid": "s2", "done": true}],
    "resas": [
        {"resa_guid": "draft", "resa_confirm": "2024-05-01 10:00:00"},
        {"resa_guid": "unconfirmed", "resa_create": "2024-05-01 10:00:00"},
        {"resa_guid": "incoming", "resa_create": "2024-05-01 10:00:00", "resa_confirm": "2024-05-02 10:00:00"},
        {"resa_guid": "bad", "resa_create": "not a date"}
    ],
    "promos": [{"offer_guid": "p1"}],
    "shop_orders": [
        {"order_guid": "basket", "order_prepared": "2024-05-01 10:00:00"},
        {"order_guid": "placed", "order_placed": "2024-05-01 10:00:00"},
        {"order_guid": "prepared", "order_placed": "2024-05-01 10:00:00", "order_prepared": "2024-05-01 11:00:00"}
    ],
    "shop_stocks": [{"stock_guid": "st1"}, 4],
    "shop_promos": [{"stock_guid": "sp1"}]
})";

// Every integer property the dashboard exposes, read by name through the meta-object.
const char *const integerProperties[] = {
    "globalCapacity", "catCapacity", "dogCapacity", "otherCapacity", "horseCapacity", "morningFilling",
    "eveningFilling", "morningFillingDog", "eveningFillingDog", "morningFillingCat", "eveningFillingCat",
    "morningFillingHorse", "eveningFillingHorse", "morningFillingOther", "eveningFillingOther", "totalRoomsDog",
    "totalRoomsCat", "totalRoomsHorse", "totalRoomsOther", "occupiedRoomsDog", "occupiedRoomsCat",
    "occupiedRoomsHorse", "occupiedRoomsOther", "doneCheckInNb", "totalCheckInNb", "doneCheckOutNb",
    "totalCheckOutNb", "doneServicesNb", "totalServicesNb", "unreadIncomingResasNb", "unreadUnconfirmedResasNb",
    "unreadDraftResasNb",
};

// Every list property, each one holding an ObjectListModelBase pointer.
const char *const listProperties[] = {
    "resasDrafts",      "resasUnconfirmed", "resasIncoming",    "checkInTodolist",
    "checkOutTodolist", "servicesTodolist", "promosOngoing",    "shopOrdersBasket",
    "shopOrdersPlaced", "shopOrdersPrepared", "shopStockAlerts", "shopStockPromos",
};

int lengthOf(const Dashboard &dashboard, const char *list)
{
    // Dereferences the property's value, so each name must be a list property that is never null.
    return dashboard.property(list).value<ObjectListModelBase *>()->length();
}

} // namespace

class TestDashboard : public QObject
{
    Q_OBJECT

private slots:
    void rowValues_data();
    void rowValues();
    void signState_data();
    void signState();
    void checkInOutPets();

    void emptyUpdateBlanksEverything();
    void capacityReading_data();
    void capacityReading();
    void stagesAndCounters();
    void updateReplacesRows();
    void clearKeepsSpeciesFillings();
    void dateOverride();
};

void TestDashboard::rowValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // Adds one data row: kind picks the row class, property is the name read back, and expected is
    // compared as text.
    auto row = [](const char *tag, const char *kind, const char *json, const char *property, QVariant expected) {
        QTest::newRow(tag) << kind << json << property << expected;
    };
    // Texts.
    row("resa guid", "resa", R"({"resa_guid": "r-1"})", "guid", "r-1");
    // Texts must be JSON strings; a number reads as empty.
    row("resa guid not a text", "resa", R"({"resa_guid": 12})", "guid", "");
    row("resa names", "resa", R"({"parentinfo_lastname": "Durand"})", "lastname", "Durand");
    row("resa notes missing", "resa", "{}", "notes", "");
    // Date-times, dates, times.
    row("resa create", "resa", R"({"resa_create": "2024-05-01 10:11:12"})", "create", "2024-05-01 10:11:12");
    row("resa create long", "resa", R"({"resa_create": "2024-05-01 10:11:12.345"})", "create", "2024-05-01 10:11:12");
    row("resa create without seconds", "resa", R"({"resa_create": "2024-05-01 10:11"})", "create", "");
    row("resa create T form", "resa", R"({"resa_create": "2024-05-01T10:11:12"})", "create", "");
    // A date read from a date-time keeps its date part, and an impossible day such as 30 February
    // gives an empty text.
    row("resa begin from date-time", "resa", R"({"resa_start": "2024-05-01 10:11:12"})", "begin", "2024-05-01");
    row("resa begin impossible", "resa", R"({"resa_start": "2024-02-30"})", "begin", "");
    // Times keep hours and minutes and drop the seconds.
    row("resa start time with seconds", "resa", R"({"resa_start_time": "08:30:45"})", "beginHour", "08:30");
    row("resa end time", "resa", R"({"resa_end_time": "18:00"})", "endHour", "18:00");
    // Numbers, integers, enumerations.
    row("resa total", "resa", R"({"resa_total": 12.5})", "total", 12.5);
    row("resa total as text", "resa", R"({"resa_total": "12.5"})", "total", 0.0);
    row("resa number", "resa", R"({"resa_number": 42})", "number", 42);
    row("resa number as text", "resa", R"({"resa_number": "42"})", "number", 0);
    // Enumerations take the exact key, and an unknown key gives -1.
    row("resa origin", "resa", R"({"resa_origin": "OMBREL_APP"})", "origin", int(Application::OMBREL_APP));
    row("resa origin unknown", "resa", R"({"resa_origin": "APP"})", "origin", -1);
    // Check-ins and check-outs.
    row("checkin arrival", "checkinout", R"({"arrival": "09:15"})", "arrival", "09:15");
    row("checkin arrival empty", "checkinout", R"({"arrival": ""})", "arrival", "");
    row("checkin departure", "checkinout", R"({"departure": "17:45:00"})", "departure", "17:45");
    row("checkin end", "checkinout", R"({"end": "2024-05-03"})", "resaEnd", "2024-05-03");
    row("checkin done", "checkinout", R"({"done": true})", "done", true);
    // Booleans must be JSON booleans, so the text "true" reads false.
    row("checkin done as text", "checkinout", R"({"done": "true"})", "done", false);
    row("checkin type", "checkinout", R"({"type": "CAT"})", "type", int(AnimalType::CAT));
    row("checkin created", "checkinout", R"({"resa_create": "2024-05-01 10:00:00"})", "created",
        "2024-05-01 10:00:00");
    // The room comes from its own key even when a class name sits beside it.
    row("checkin room", "checkinout", R"({"room": "B2", "classname": "Suite"})", "room", "B2");
    // Pets.
    row("pet name", "pet", R"({"petinfo_name": "Rex"})", "name", "Rex");
    row("pet gender", "pet", R"({"resapet_gender": "FEMALE"})", "gender", int(Gender::FEMALE));
    row("pet birthday", "pet", R"({"petinfo_birthday": "2020-01-31"})", "birthday", "2020-01-31");
    row("pet isolate", "pet", R"({"resapet_isolate": true})", "isolate", true);
    // note is a flag: true only for non-empty details, false for an empty or missing text.
    row("pet note empty", "pet", R"({"petinfo_add_details": ""})", "note", false);
    row("pet note", "pet", R"({"petinfo_add_details": "x"})", "note", true);
    row("pet note missing", "pet", "{}", "note", false);
    // Services.
    row("service type lower case", "service", R"({"type": "dog"})", "type", -1);
    row("service type", "service", R"({"type": "DOG"})", "type", int(AnimalType::DOG));
    row("service coef", "service", R"({"coef": 1.5})", "coef", 1.5);
    row("service date", "service", R"({"date": "2024-05-01"})", "date", "2024-05-01");
    row("service done", "service", R"({"done": true})", "done", true);
    // Promotions, orders, stocks.
    row("promo type", "promo", R"({"offer_type": "PERCENT"})", "type", int(Gift::PERCENT));
    row("promo value", "promo", R"({"offer_amount": 10})", "value", 10.0);
    row("promo end", "promo", R"({"offer_valid_end": "2024-06-30"})", "end", "2024-06-30");
    row("order origin", "order", R"({"order_origin": "OMBREL_BO"})", "orderOrigin", int(Application::OMBREL_BO));
    row("order placed", "order", R"({"order_placed": "2024-05-01 09:00:00"})", "orderPlaced",
        "2024-05-01 09:00:00");
    row("order parent", "order", R"({"parentinfo_firstname": "Ana"})", "parentFirstname", "Ana");
    row("stock expiry", "stock", R"({"stock_expiry": "2025-01-01"})", "stockExpiry", "2025-01-01");
    row("stock threshold", "stock", R"({"product_stock_threshold": 3})", "productStockThreshold", 3);
    row("shop promo unit", "shoppromo", R"({"stock_promo_unit": "PERCENT"})", "stockPromoUnit",
        int(Unit::PERCENT));
    row("shop promo sold", "shoppromo", R"({"stock_sold": 7})", "stockSold", 7);
}

void TestDashboard::rowValues()
{
    QFETCH(QString, kind);
    QFETCH(QString, json);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    const auto row = makeRow(kind, parse(json.toUtf8().constData()));
    const QVariant value = row->property(property.toLatin1().constData());
    QVERIFY2(value.isValid(), qPrintable(property));
    // Both sides go through QVariant::toString(): 12.5 reads "12.5", 10.0 reads "10", true reads
    // "true", and enumerations compare as integers.
    QCOMPARE(value.toString(), expected.toString());
}

void TestDashboard::signState_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("expected");
    // A signature wins over everything, including a later checkout.
    QTest::newRow("signed and checked out")
        << R"({"resa_signed": "2024-05-01 10:00:00", "resa_checkout": "2024-05-02 10:00:00"})"
        << int(SignatureState::SIGNED);
    // A created row that is invited and not checked out is being signed.
    QTest::newRow("created and invited")
        << R"({"resa_create": "2024-05-01 10:00:00", "resa_invited": "2024-05-01 11:00:00"})"
        << int(SignatureState::SIGNING);
    QTest::newRow("created, not invited") << R"({"resa_create": "2024-05-01 10:00:00"})"
                                          << int(SignatureState::UNSIGNED);
    // Once checked out without a signature, the row can no longer be signed, invited or not.
    QTest::newRow("checked out unsigned")
        << R"({"resa_create": "2024-05-01 10:00:00", "resa_invited": "2024-05-01 11:00:00",
               "resa_checkout": "2024-05-02 10:00:00"})"
        << int(SignatureState::UNSIGNABLE);
    // Without a creation date nothing can be signed.
    QTest::newRow("invited, not created") << R"({"resa_invited": "2024-05-01 11:00:00"})"
                                          << int(SignatureState::UNSIGNABLE);
    QTest::newRow("empty row") << "{}" << int(SignatureState::UNSIGNABLE);
}

void TestDashboard::signState()
{
    QFETCH(QString, json);
    QFETCH(int, expected);
    const QJsonObject object = parse(json.toUtf8().constData());
    QCOMPARE(int(DashboardResa(object).signState()), expected);
    // A check-in reads the same dates under the same keys.
    QCOMPARE(int(DashboardCheckInOut(object).signState()), expected);
}

void TestDashboard::checkInOutPets()
{
    // The third element is not an object, yet it still becomes a pet row, with an empty name.
    DashboardCheckInOut row(parse(R"({"resa_pets": [{"petinfo_name": "Rex", "resapet_type": "DOG"},
                                                    {"petinfo_name": "Mia", "petinfo_add_details": "shy"},
                                                    "not an object"]})"));
    const auto &pets = row.petRows().items();
    QCOMPARE(pets.size(), 3);
    QCOMPARE(pets.at(0)->name(), QStringLiteral("Rex"));
    QCOMPARE(pets.at(0)->type(), int(AnimalType::DOG));
    // Rex has no details key, so its note is false, while Mia's "shy" makes hers true.
    QVERIFY(!pets.at(0)->note());
    QVERIFY(pets.at(1)->note());
    QCOMPARE(pets.at(2)->name(), QString());
    // Each pet row is owned by the pets model.
    QCOMPARE(pets.at(0)->parent(), row.pets());
    QCOMPARE(row.pets()->length(), 3);
    // With no "resa_pets" key the model is empty.
    QCOMPARE(DashboardCheckInOut(JsonObject()).pets()->length(), 0);
}

void TestDashboard::emptyUpdateBlanksEverything()
{
    Dashboard dashboard;
    // The full payload must first fill every list, so the empty update below can be seen to clear
    // each one.
    dashboard.update(parse(fullDashboard));
    for (const char *list : listProperties)
        QVERIFY2(lengthOf(dashboard, list) > 0, list);
    // An empty object resets every list and every integer to zero, keeping nothing from the last
    // update.
    dashboard.update(JsonObject());
    for (const char *list : listProperties)
        QCOMPARE(lengthOf(dashboard, list), 0);
    for (const char *integer : integerProperties)
        QCOMPARE(dashboard.property(integer).toInt(), 0);
    // Replaced rows are only scheduled for deletion, and the flush runs those deletions before the
    // test ends.
    flushDeferredDeletes();
}

void TestDashboard::capacityReading_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("expected");
    // Only a JSON number is read; digits as text, a boolean or a missing key all give 0.
    QTest::newRow("number") << R"({"capacity": 12})" << 12;
    QTest::newRow("text of digits") << R"({"capacity": "12"})" << 0;
    QTest::newRow("boolean") << R"({"capacity": true})" << 0;
    QTest::newRow("missing") << "{}" << 0;
}

void TestDashboard::capacityReading()
{
    QFETCH(QString, json);
    QFETCH(int, expected);
    Dashboard dashboard;
    SignalRecorder recorder;
    recorder.watch(&dashboard, "globalCapacityChanged");
    dashboard.update(parse(json.toUtf8().constData()));
    QCOMPARE(dashboard.globalCapacity(), expected);
    // The signal fires only on a change from the initial 0, so a result of 0 emits nothing.
    QCOMPARE(recorder.names().size(), expected ? 1 : 0);
}

void TestDashboard::stagesAndCounters()
{
    Dashboard dashboard;
    dashboard.update(parse(fullDashboard));
    // "draft" has a confirm date but no creation date, and "bad" has a creation date that does not
    // parse; both count as drafts, in payload order. A creation date alone means unconfirmed, and
    // both dates mean incoming.
    QCOMPARE(guidsOf(dashboard.resasDraftsRows()), (QStringList{"draft", "bad"}));
    QCOMPARE(guidsOf(dashboard.resasUnconfirmedRows()), QStringList{"unconfirmed"});
    QCOMPARE(guidsOf(dashboard.resasIncomingRows()), QStringList{"incoming"});
    // Orders are staged the same way: prepared without placed is still a basket, placed alone is
    // placed, and both means prepared.
    QCOMPARE(ordersOf(dashboard.shopOrdersBasketRows()), QStringList{"basket"});
    QCOMPARE(ordersOf(dashboard.shopOrdersPlacedRows()), QStringList{"placed"});
    QCOMPARE(ordersOf(dashboard.shopOrdersPreparedRows()), QStringList{"prepared"});
    // A non-object element is an empty row.
    QCOMPARE(dashboard.shopStockAlertsRows().items().size(), 2);
    QCOMPARE(dashboard.shopStockAlertsRows().items().at(1)->stockGuid(), QString());
    // Done counts rows whose done flag is true, and the totals count every row of each array:
    // three arrivals, two of them done.
    QCOMPARE(dashboard.doneCheckInNb(), 2);
    QCOMPARE(dashboard.totalCheckInNb(), 3);
    QCOMPARE(dashboard.doneCheckOutNb(), 1);
    QCOMPARE(dashboard.totalCheckOutNb(), 1);
    QCOMPARE(dashboard.doneServicesNb(), 1);
    QCOMPARE(dashboard.totalServicesNb(), 2);
    // The payload carries no unread data, so these counters stay 0.
    QCOMPARE(dashboard.unreadIncomingResasNb(), 0);
    QCOMPARE(dashboard.unreadUnconfirmedResasNb(), 0);
    QCOMPARE(dashboard.unreadDraftResasNb(), 0);
    QCOMPARE(dashboard.globalCapacity(), 12);
    QCOMPARE(dashboard.occupiedRoomsDog(), 4);
    // Rows are owned by their list model.
    QCOMPARE(dashboard.resasDraftsRows().items().at(0)->parent(), dashboard.resasDrafts());
}

void TestDashboard::updateReplacesRows()
{
    Dashboard dashboard;
    dashboard.update(parse(fullDashboard));
    QPointer<DashboardResa> old = dashboard.resasDraftsRows().items().at(0);
    SignalRecorder recorder;
    recorder.watch(&dashboard);
    // An identical second update emits no dashboard signal, since every value is the same, yet all
    // rows are rebuilt as new objects.
    dashboard.update(parse(fullDashboard));
    // Same values: no integer signal at all.
    QCOMPARE(recorder.names(), QStringList());
    QVERIFY(dashboard.resasDraftsRows().items().at(0) != old.data());
    // The old row survives until the deferred deletes are flushed.
    flushDeferredDeletes();
    QVERIFY(old.isNull());
}

void TestDashboard::clearKeepsSpeciesFillings()
{
    Dashboard dashboard;
    // The override is set before the update so the clear can be seen to reset it too.
    dashboard.set_dateOverride(QStringLiteral("2024-05-01"));
    dashboard.update(parse(fullDashboard));
    SignalRecorder recorder;
    recorder.watch(&dashboard);
    recorder.watch(dashboard.resasDrafts(), QStringLiteral("resasDrafts."));
    recorder.watch(dashboard.shopStockPromos(), QStringLiteral("shopStockPromos."));
    // clear resets the override, every list and most counters, but the per-species fillings keep
    // the last payload's values.
    dashboard.clear();
    QCOMPARE(dashboard.dateOverride(), QString());
    QCOMPARE(dashboard.morningFillingDog(), 5);
    QCOMPARE(dashboard.eveningFillingOther(), 1);
    QCOMPARE(dashboard.morningFilling(), 0);
    QCOMPARE(dashboard.globalCapacity(), 0);
    QCOMPARE(dashboard.totalCheckInNb(), 0);
    QCOMPARE(dashboard.unreadDraftResasNb(), 0);
    for (const char *list : listProperties)
        QCOMPARE(lengthOf(dashboard, list), 0);
    // The text first, then the lists in property order, then the integers in the clearing order.
    const QStringList names = recorder.names();
    QCOMPARE(names.first(), QStringLiteral("dateOverrideChanged"));
    // Each list reports its length change before its last changed signal, and every list is done
    // before the integers start.
    QVERIFY(names.lastIndexOf("resasDrafts.changed") > names.indexOf("resasDrafts.lengthChanged"));
    QVERIFY(names.indexOf("shopStockPromos.changed") < names.indexOf("globalCapacityChanged"));
    // Only integers that were not already 0 emit. occupiedRoomsOther, the unread counters and the
    // kept species fillings emit nothing, so they are absent here.
    const QStringList expectedIntegers = {
        "globalCapacityChanged",   "catCapacityChanged",      "dogCapacityChanged",    "otherCapacityChanged",
        "horseCapacityChanged",    "morningFillingChanged",   "eveningFillingChanged", "doneCheckInNbChanged",
        "totalCheckInNbChanged",   "doneCheckOutNbChanged",   "totalCheckOutNbChanged", "doneServicesNbChanged",
        "totalServicesNbChanged",  "totalRoomsDogChanged",    "totalRoomsCatChanged",  "totalRoomsHorseChanged",
        "totalRoomsOtherChanged",  "occupiedRoomsDogChanged", "occupiedRoomsCatChanged",
        "occupiedRoomsHorseChanged",
    };
    // The integers are the last signals, in exactly this order.
    QCOMPARE(names.mid(names.indexOf("globalCapacityChanged")), expectedIntegers);
    // A second clear changes nothing.
    recorder.clear();
    // A second clear finds nothing to change and emits no signal.
    dashboard.clear();
    QCOMPARE(recorder.names(), QStringList());
    flushDeferredDeletes();
}

void TestDashboard::dateOverride()
{
    Dashboard dashboard;
    SignalRecorder recorder;
    recorder.watch(&dashboard, "dateOverrideChanged");
    QVERIFY(dashboard.set_dateOverride(QStringLiteral("2024-05-01")));
    QVERIFY(!dashboard.set_dateOverride(QStringLiteral("2024-05-01")));
    // A write through the property system takes any text, not only a date, and emits with the new
    // value.
    QVERIFY(dashboard.setProperty("dateOverride", QStringLiteral("tomorrow")));
    QCOMPARE(recorder.names().size(), 2);
    QCOMPARE(recorder.arguments().last().value(0).toString(), QStringLiteral("tomorrow"));
    // Update leaves it alone.
    dashboard.update(parse(fullDashboard));
    QCOMPARE(dashboard.dateOverride(), QStringLiteral("tomorrow"));
}

QTEST_MAIN(TestDashboard)
#include "tst_dashboard.moc"
