// The shop basket: an order's JSON form projected into a header and product groups, the value
// rules of each member, the signals of a clear and of a re-sync, deferred deletion of the rows a
// re-sync drops, and a sync called from QML.

#include "baskets/basketmodeldata.h"
#include "launcher/commonmodule.h"
#include "support/deferreddelete.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtTest>

using namespace Ombrel;

namespace {

// Each case feeds BasketModeldata::sync a parsed JSON object and flattens the result into strings:
// headerText for the header members, groupsText for every group with its entries, so one QCOMPARE
// covers a whole basket. The data-driven rows fix how each member reads its JSON value: wrong JSON
// types, fractions, date formats and unit spelling. Other cases watch signals with SignalRecorder
// and QSignalSpy, and hold rows in QPointer to see when dropped rows are destroyed, around
// flushDeferredDeletes. The last case drives the same sync through a QML component.
const char *const fullOrder = R"({
    "order_guid": "o-1", "order_started": "2024-03-05 14:30:15", "order_rebate_value": 10,
    "order_rebate_label": "Fidélité", "order_rebate_unit": "PERCENT", "order_delivery": 4.5,
    "order_total": 52.25, "order_number": 17, "order_currency": "EUR", "order_client": "c-1",
    "parentinfo_firstname": "Léa", "parentinfo_lastname": "Martin",
    "order_lines": [
        {"product_guid": "p-1", "orderline_title": "Croquettes", "supplier_guid": "s-1",
         "supplier_social_res": "Nourrir SA", "orderline_stock": "k-1", "orderline_promocode": "PROMO",
         "orderline_quantity": 2, "orderline_price": 1.5, "stock_tracking": "LOT-A"},
        {"product_guid": "p-2", "orderline_title": "Laisse", "orderline_stock": "k-2",
         "orderline_quantity": 1, "orderline_price": 12},
        {"product_guid": "p-1", "orderline_title": "Autre titre", "supplier_guid": "s-9",
         "orderline_stock": "k-3", "orderline_quantity": 3, "orderline_price": 4}
    ]})";

// The header in property order.
QString headerText(const BasketModeldata &basket)
{
    // QString::arg only reaches %9, so the last four header fields are joined with "|" into one
    // argument, giving twelve fields. The rebate unit is printed as an int, which is -1 on a
    // basket that has read no unit.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
        .arg(basket.orderGuid(), basket.orderDateStarted())
        .arg(basket.orderRebateValue())
        .arg(basket.orderRebateLabel())
        .arg(int(basket.orderRebateUnit()))
        .arg(basket.orderPriceDelivery())
        .arg(basket.orderPriceTotal())
        .arg(basket.orderNumber())
        .arg(basket.orderCurrency() + "|" + basket.clientGuid() + "|" + basket.clientFirstname() + "|"
             + basket.clientLastname());
}

// Groups in list order: "product:title:supplier:social:quantity:subtotal[stock:promo:quantity:price:tracking ...]".
QString groupsText(const BasketModeldata &basket)
{
    QStringList groups;
    for (const BasketGroupModeldata *group : basket.groupList().items()) {
        QStringList entries;
        for (const BasketEntryModeldata *entry : group->entryList().items()) {
            // Missing strings print as nothing between the colons. An entry without promo code or
            // tracking therefore reads like "k-2::1:12:".
            entries << QStringLiteral("%1:%2:%3:%4:%5")
                           .arg(entry->stockGuid(), entry->stockPromoCode())
                           .arg(entry->stockQuantity())
                           .arg(entry->stockPrice())
                           .arg(entry->stockTracking());
        }
        // The entries are bracketed after their group's totals, blank-separated, so a group's
        // lines stay in list order.
        groups << QStringLiteral("%1:%2:%3:%4:%5:%6[%7]")
                      .arg(group->productGuid(), group->productTitle(), group->supplierGuid(),
                           group->supplierSocialRes())
                      .arg(group->productQuantity())
                      .arg(group->productSubTotal())
                      .arg(entries.join(QLatin1Char(' ')));
    }
    return groups.join(QLatin1String(" / "));
}

} // namespace

// Each private slot is one QtTest case, run in declaration order; a slot ending in _data feeds the
// slot of the same name.
class TestShopBasket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshBasket();
    void sync_data();
    void sync();
    void subTotalsAreCountedInCents_data();
    void subTotalsAreCountedInCents();
    void duplicateStockKeepsBothLines();
    void emptyObjectChangesNothing();
    void clearOnNewBasketMovesTheUnitToAmount();
    void resyncEmitsTwiceAndDropsRowsLater();
    void destroyingTheBasketDestroysItsRows();
    void syncFromQml();
};

// Runs once before every other case.
void TestShopBasket::initTestCase()
{
    registerCommonModule();
}

// "||0||-1|0|0|0||||" is the default of every header field: empty strings, zero numbers and unit
// -1. The groups list is parented to the basket.
void TestShopBasket::freshBasket()
{
    BasketModeldata basket;
    QCOMPARE(headerText(basket), QStringLiteral("||0||-1|0|0|0||||"));
    QCOMPARE(basket.groups()->length(), 0);
    QCOMPARE(basket.groups()->parent(), &basket);
}

// Each row pairs an order's JSON with the expected headerText and groupsText.
void TestShopBasket::sync_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("groups");

    // Both p-1 lines fall in one group that keeps the first line's title and supplier, so "Autre
    // titre" and s-9 never show. Quantity is 2 + 3 = 5 and the subtotal is 2 × 1.5 + 3 × 4 = 15. A
    // line without supplier shows empty supplier fields.
    QTest::newRow("full order, lines of one product in one group")
        << QByteArray(fullOrder)
        << "o-1|2024-03-05 14:30:15|10|Fidélité|1|4.5|52.25|17|EUR|c-1|Léa|Martin"
        << "p-1:Croquettes:s-1:Nourrir SA:5:15[k-1:PROMO:2:1.5:LOT-A k-3::3:4:] / p-2:Laisse:::1:12[k-2::1:12:]";
    QTest::newRow("no lines: header without groups")
        << QByteArray(R"({"order_guid": "o-2", "order_number": 3})") << "o-2||0||-1|0|0|3||||" << "";
    // An object where an array is expected yields no group at all, not one group.
    QTest::newRow("lines as no array: no groups")
        << QByteArray(R"({"order_guid": "o-2", "order_lines": {"product_guid": "p"}})") << "o-2||0||-1|0|0|0||||"
        << "";
    // The empty product guid is a key like any other. Quantity is 1 + 2 = 3, the subtotal 1 × 2 +
    // 2 × 3 = 8, and the title comes from the first line, "A".
    QTest::newRow("lines without product share one group")
        << QByteArray(R"({"order_guid": "o-3", "order_lines": [
               {"orderline_title": "A", "orderline_stock": "k-1", "orderline_quantity": 1, "orderline_price": 2},
               {"orderline_title": "B", "orderline_stock": "k-2", "orderline_quantity": 2, "orderline_price": 3}]})")
        << "o-3||0||-1|0|0|0||||" << ":A:::3:8[k-1::1:2: k-2::2:3:]";
    // The 7 still makes a line, with every field at its default, in a group of its own.
    QTest::newRow("an element that is no object is an empty line")
        << QByteArray(R"({"order_guid": "o-4", "order_lines": [7]})") << "o-4||0||-1|0|0|0||||" << "::::0:0[::0:0:]";
    // Only "yyyy-MM-dd hh:mm:ss" reads: a fraction is cut, while a bare date or a T separator
    // reads as empty.
    QTest::newRow("date with a fraction loses it")
        << QByteArray(R"({"order_started": "2024-03-05 14:30:15.250"})") << "|2024-03-05 14:30:15|0||-1|0|0|0||||"
        << "";
    QTest::newRow("bare date reads empty")
        << QByteArray(R"({"order_started": "2024-03-05"})") << "||0||-1|0|0|0||||" << "";
    QTest::newRow("T separator reads empty")
        << QByteArray(R"({"order_started": "2024-03-05T14:30:15"})") << "||0||-1|0|0|0||||" << "";
    // The unit string is matched case-sensitively. "PERCENT" reads as 1, while "percent" or a
    // number leaves -1.
    QTest::newRow("unit in lower case is unknown")
        << QByteArray(R"({"order_rebate_unit": "percent"})") << "||0||-1|0|0|0||||" << "";
    QTest::newRow("unit as written")
        << QByteArray(R"({"order_rebate_unit": "PERCENT"})") << "||0||1|0|0|0||||" << "";
    QTest::newRow("unit as a number is unknown")
        << QByteArray(R"({"order_rebate_unit": 1})") << "||0||-1|0|0|0||||" << "";
    // Values are not converted across JSON types: "12" as a string, null, or 5 where a string is
    // expected all read as defaults.
    QTest::newRow("numbers of the wrong JSON type read 0")
        << QByteArray(R"({"order_number": "12", "order_total": "9.5", "order_delivery": null, "order_guid": 5})")
        << "||0||-1|0|0|0||||" << "";
    QTest::newRow("fractional order number reads 0")
        << QByteArray(R"({"order_number": 2.5})") << "||0||-1|0|0|0||||" << "";
    // The 2.5 line is kept with quantity 0, so it adds nothing. The group then totals quantity 1
    // and subtotal 1 × 4 = 4.
    QTest::newRow("fractional quantity reads 0 and adds nothing")
        << QByteArray(R"({"order_lines": [
               {"product_guid": "p", "orderline_stock": "k-1", "orderline_quantity": 2.5, "orderline_price": 4},
               {"product_guid": "p", "orderline_stock": "k-2", "orderline_quantity": 1, "orderline_price": 4}]})")
        << "||0||-1|0|0|0||||" << "p::::1:4[k-1::0:4: k-2::1:4:]";
}

// Besides the strings, each group must be a child of the groups list and be found by its product
// guid. Each entry must be a child of its group's entries list.
void TestShopBasket::sync()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, header);
    QFETCH(QString, groups);

    BasketModeldata basket;
    basket.sync(TestJson::parse(json.constData()));
    QCOMPARE(headerText(basket), header);
    QCOMPARE(groupsText(basket), groups);
    // Rows belong to their lists.
    for (const BasketGroupModeldata *group : basket.groupList().items()) {
        QCOMPARE(group->parent(), basket.groups());
        // For a shared product this is the one group holding all its lines.
        QCOMPARE(basket.groups()->find(group->productGuid()), group);
        for (const BasketEntryModeldata *entry : group->entryList().items())
            QCOMPARE(entry->parent(), group->entries());
    }
}

void TestShopBasket::subTotalsAreCountedInCents_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<double>("subTotal");
    // Summed as doubles, the first and third would be 0.30000000000000004 and 3.4999999999999996.
    QTest::newRow("0.10 × 3") << QByteArray(R"([{"orderline_quantity": 3, "orderline_price": 0.1}])") << 0.3;
    QTest::newRow("19.99 × 3") << QByteArray(R"([{"orderline_quantity": 3, "orderline_price": 19.99}])") << 59.97;
    QTest::newRow("1.15 × 3 + 0.05")
        << QByteArray(R"([{"orderline_stock": "k-1", "orderline_quantity": 3, "orderline_price": 1.15},
                         {"orderline_stock": "k-2", "orderline_quantity": 1, "orderline_price": 0.05}])")
        << 3.5;
    QTest::newRow("three lines of 0.10")
        << QByteArray(R"([{"orderline_stock": "k-1", "orderline_quantity": 1, "orderline_price": 0.1},
                         {"orderline_stock": "k-2", "orderline_quantity": 1, "orderline_price": 0.1},
                         {"orderline_stock": "k-3", "orderline_quantity": 1, "orderline_price": 0.1}])")
        << 0.3;
    // The price is taken to the cent before the multiplication: 0.125 reads as 13 cents, and 2 ×
    // 13 = 26 cents, so 0.26 rather than 0.25.
    QTest::newRow("a price between cents is read to the cent")
        << QByteArray(R"([{"orderline_quantity": 2, "orderline_price": 0.125}])") << 0.26;
}

void TestShopBasket::subTotalsAreCountedInCents()
{
    QFETCH(QByteArray, lines);
    QFETCH(double, subTotal);
    BasketModeldata basket;
    basket.sync(TestJson::parse(QByteArray(R"({"order_guid": "o", "order_lines": )" + lines + "}").constData()));
    QCOMPARE(basket.groups()->length(), 1);
    // Exactly the decimal amount shown, not merely close to it.
    const double actual = basket.groupList().items().first()->productSubTotal();
    // QCOMPARE on doubles is fuzzy and would pass 0.30000000000000004. Printing 17 significant
    // digits makes only the exact double pass.
    QCOMPARE(QString::number(actual, 'g', 17), QString::number(subTotal, 'g', 17));
}

// Two lines on one stock key are not merged. Quantity is 1 + 3 = 4 and the subtotal 4 × 2 = 8.
void TestShopBasket::duplicateStockKeepsBothLines()
{
    BasketModeldata basket;
    basket.sync(TestJson::parse(R"({"order_lines": [
        {"product_guid": "p", "orderline_stock": "k", "orderline_quantity": 1, "orderline_price": 2},
        {"product_guid": "p", "orderline_stock": "k", "orderline_quantity": 3, "orderline_price": 2}]})"));
    QCOMPARE(basket.groups()->length(), 1);
    const BasketGroupModeldata *group = basket.groupList().items().first();
    QCOMPARE(group->entries()->length(), 2);
    QCOMPARE(group->productQuantity(), 4);
    QCOMPARE(group->productSubTotal(), 8.0);
    // A lookup by the shared key returns the later line, index 1.
    QCOMPARE(group->entries()->find("k"), group->entries()->at(1));
}

// Syncing an empty object must emit nothing, on the basket or on its groups list, whose signals
// are recorded under a "list." prefix. It must also keep the same group object, not rebuild it.
void TestShopBasket::emptyObjectChangesNothing()
{
    BasketModeldata basket;
    basket.sync(TestJson::parse(fullOrder));
    const QString header = headerText(basket);
    const QString groups = groupsText(basket);
    QObject *firstGroup = basket.groups()->at(0);

    SignalRecorder recorder;
    recorder.watch(&basket);
    recorder.watch(basket.groups(), QStringLiteral("list."));
    basket.sync(JsonObject());
    QCOMPARE(recorder.names(), QStringList());
    QCOMPARE(headerText(basket), header);
    QCOMPARE(groupsText(basket), groups);
    QCOMPARE(basket.groups()->at(0), firstGroup);
}

// On a fresh basket clear moves the unit from -1 to AMOUNT, the only member it changes. The second
// clear emits nothing, since the unit is already AMOUNT.
void TestShopBasket::clearOnNewBasketMovesTheUnitToAmount()
{
    BasketModeldata basket;
    QSignalSpy unitChanged(&basket, &BasketModeldata::orderRebateUnitChanged);
    SignalRecorder recorder;
    recorder.watch(&basket);
    basket.clear();
    QCOMPARE(basket.orderRebateUnit(), Unit::AMOUNT);
    QCOMPARE(recorder.names(), QStringList{"orderRebateUnitChanged"});
    QCOMPARE(unitChanged.size(), 1);
    QCOMPARE(unitChanged.first().first().value<Unit::Type>(), Unit::AMOUNT);
    basket.clear();
    QCOMPARE(unitChanged.size(), 1);
}

// Syncing the same order again must emit each of the twelve header signals exactly twice and no
// other basket signal. The unit must end as PERCENT again.
void TestShopBasket::resyncEmitsTwiceAndDropsRowsLater()
{
    BasketModeldata basket;
    basket.sync(TestJson::parse(fullOrder));
    QPointer<QObject> oldGroup = basket.groups()->at(0);
    QPointer<QObject> oldEntry = basket.groupList().items().first()->entries()->at(0);

    SignalRecorder recorder;
    recorder.watch(&basket);
    basket.sync(TestJson::parse(fullOrder));

    const QStringList header{"orderGuidChanged", "orderDateStartedChanged", "orderRebateValueChanged",
                             "orderRebateLabelChanged", "orderRebateUnitChanged", "orderPriceDeliveryChanged",
                             "orderPriceTotalChanged", "orderNumberChanged", "orderCurrencyChanged",
                             "clientGuidChanged", "clientFirstnameChanged", "clientLastnameChanged"};
    for (const QString &name : header)
        QVERIFY2(recorder.names().count(name) == 2, qPrintable(name));
    QCOMPARE(recorder.names().size(), 2 * header.size());
    QCOMPARE(basket.orderRebateUnit(), Unit::PERCENT);

    // Views may still hold the dropped rows until the event loop turns.
    QVERIFY(!oldGroup.isNull());
    QVERIFY(!oldEntry.isNull());
    QVERIFY(basket.groups()->at(0) != oldGroup);
    flushDeferredDeletes();
    QVERIFY(oldGroup.isNull());
    QVERIFY(oldEntry.isNull());
    // Rebuilding keeps the grouping of the first sync: p-1 and p-2.
    QCOMPARE(basket.groups()->length(), 2);
}

// Unlike a re-sync, deleting the basket destroys its rows at once, with no event-loop turn,
// through the parent chain basket → groups → group → entries.
void TestShopBasket::destroyingTheBasketDestroysItsRows()
{
    auto *basket = new BasketModeldata;
    basket->sync(TestJson::parse(fullOrder));
    QPointer<QObject> group = basket->groups()->at(0);
    QPointer<QObject> entry = basket->groupList().items().first()->entries()->at(0);
    delete basket;
    QVERIFY(group.isNull());
    QVERIFY(entry.isNull());
}

// The basket is exposed as a context property, and sync takes a plain JavaScript object.
// Unit.AMOUNT is reachable through the OmbrelCommon import added by addCommonImportPath.
void TestShopBasket::syncFromQml()
{
    BasketModeldata basket;
    QQmlEngine engine;
    addCommonImportPath(&engine);
    engine.rootContext()->setContextProperty("basket", &basket);
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick 2.15
import OmbrelCommon 1.0
QtObject {
    property int count: 0
    Component.onCompleted: {
        basket.sync({ "order_guid": "o-q", "order_rebate_unit": "AMOUNT",
                      "order_lines": [ { "product_guid": "p", "orderline_quantity": 2, "orderline_price": 3 } ] });
        count = basket.groups.at(0).entries.length;
    }
    property bool amount: basket.orderRebateUnit === Unit.AMOUNT
    property real subTotal: basket.groups.length > 0 ? basket.groups.at(0).productSubTotal : -1
})", QUrl("qrc:/basket.qml"));
    // create returns null when the QML fails to compile, and errorString then explains why in the
    // failure message.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(basket.orderGuid(), QStringLiteral("o-q"));
    QCOMPARE(object->property("count").toInt(), 1);
    QCOMPARE(object->property("amount").toBool(), true);
    // The subtotal is 2 × 3 = 6.
    QCOMPARE(basket.groupList().items().first()->productSubTotal(), 6.0);
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestShopBasket)
#include "tst_shopbasket.moc"
