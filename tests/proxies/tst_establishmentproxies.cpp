// The proxies over the establishment's settings and the shop catalogue: filter and order tables,
// then the rules of their criteria.

#include "proxyscenes.h"
#include "proxytesthelpers.h"

#include "proxies/establishment/establishmentproxies.h"
#include "proxies/shop/shopproxies.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;
using ProxyTests::Fixture;
using ProxyTests::make;
using ProxyTests::RowList;
using ProxyTests::shownKeys;
using namespace ProxyScenes;

// Declared so the enum can travel in a QVariant, which value<TimeRange::Type>() in
// rangeSlotReturnsTrueThenFalse needs.
Q_DECLARE_METATYPE(TimeRange::Type)

namespace {

// Maps a table row's kind column to a proxy and its row type; BasePrice and Stock use full row
// types where the others use Lite ones. An unknown kind stops the run with qFatal, and the return
// after it only satisfies the compiler.
Fixture makeFixture(const QString &kind, const QByteArray &rows)
{
    const char *r = rows.constData();
    if (kind == "Rebate") return make<RebateModelProxy, RebateModeldataLite>(r);
    if (kind == "Fee") return make<FeeModelProxy, FeeModeldataLite>(r);
    if (kind == "Class") return make<ClassModelProxy, ClassModeldataLite>(r);
    if (kind == "Room") return make<RoomModelProxy, RoomModeldataLite>(r);
    if (kind == "BasePrice") return make<BasePriceModelProxy, BasePriceModeldata>(r);
    if (kind == "Price") return make<PriceModelProxy, PriceModeldataLite>(r);
    if (kind == "Discount") return make<DiscountModelProxy, DiscountModeldataLite>(r);
    if (kind == "Option") return make<OptionModelProxy, OptionModeldataLite>(r);
    if (kind == "Promo") return make<PromoModelProxy, PromoModeldataLite>(r);
    if (kind == "Schedule") return make<ScheduleModelProxy, ScheduleModeldataLite>(r);
    if (kind == "ExtraSchedule") return make<ExtraScheduleModelProxy, ExtraScheduleModeldataLite>(r);
    if (kind == "CalendarRoom") return make<CalendarRoomModelProxy, CalendarRoomModeldataLite>(r);
    if (kind == "CalendarClass") return make<CalendarClassModelProxy, CalendarClassModeldataLite>(r);
    if (kind == "Supplier") return make<SupplierModelProxy, SupplierModeldataLite>(r);
    if (kind == "Product") return make<ProductModelProxy, ProductModeldataLite>(r);
    if (kind == "Stock") return make<StockModelProxy, StockModeldata>(r);
    if (kind == "Category") return make<CategoryModelProxy, CategoryModeldataLite>(r);
    qFatal("unknown proxy kind %s", qPrintable(kind));
    return {};
}

// Priorities are a 1, b 1, c 5 and d 0. d's title has two spaces and d is the buffer room. c is
// disabled and has no room_usable.
const char *const rooms = "["
    "{'room_guid':'a','room_title':'Box 1','room_class':'k1','class_title':'Écurie','room_priority':1,'room_usable':true},"
    "{'room_guid':'b','room_title':'alpha','room_class':'k2','class_title':'Suite','room_priority':1,'room_usable':true},"
    "{'room_guid':'c','room_title':'Zen','room_class':'k2','class_title':'Suite','room_priority':5,'room_disable':true},"
    "{'room_guid':'d','room_title':'Box  1','room_class':'k1','class_title':'Écurie','room_priority':0,"
    "'room_buffer':true,'room_usable':true}]";

// One schedule has no weekday, to show where such a row sorts.
const char *const schedules = "["
    "{'sched_guid':'sun','sched_weekday':'SUNDAY'},{'sched_guid':'mon','sched_weekday':'MONDAY'},"
    "{'sched_guid':'none'},{'sched_guid':'wed','sched_weekday':'WEDNESDAY'}]";

// The stored class guids differ in case and hyphen from the text searched for below.
const char *const classClosings = "["
    "{'classcal_guid':'cc2','classcal_class':'KK-99','classcal_start':'2024-05-01'},"
    "{'classcal_guid':'cc1','classcal_class':'zz','classcal_start':'2024-01-01'}]";

// The names start with mixed case, so the expected order shows how case is treated.
const char *const suppliers = "["
    "{'supplier_guid':'s1','supplier_social_res':'croquettes & Co'},"
    "{'supplier_guid':'s2','supplier_social_res':'Alimentation Animale'},"
    "{'supplier_guid':'s3','supplier_social_res':'Canin Express'}]";

// p4 has no category and p2 is not available; p1 and p3 come from supplier s1.
const char *const products = "["
    "{'product_guid':'p1','product_title':'Laisse','product_category':'leads','product_supplier':'s1','product_available':true},"
    "{'product_guid':'p2','product_title':'collier','product_category':'collars','product_supplier':'s2'},"
    "{'product_guid':'p3','product_title':'Balle','product_category':'toys','product_supplier':'s1','product_available':true},"
    "{'product_guid':'p4','product_title':'Divers','product_supplier':'s2','product_available':true}]";

// Four stocks belong to p1: s4 is not selling, s2 has none left, and s1 and s3 share an expiry but
// differ by receipt; s5 belongs to p2.
const char *const stocks = "["
    "{'stock_guid':'s1','stock_product':'p1','stock_selling':true,'stock_available':3,'stock_expiry':'2025-01-01',"
    "'stock_receipt':'2024-01-10'},"
    "{'stock_guid':'s2','stock_product':'p1','stock_selling':true,'stock_available':0,'stock_expiry':'2024-06-01',"
    "'stock_receipt':'2024-02-10'},"
    "{'stock_guid':'s3','stock_product':'p1','stock_selling':true,'stock_available':2,'stock_expiry':'2025-01-01',"
    "'stock_receipt':'2023-12-01'},"
    "{'stock_guid':'s4','stock_product':'p1','stock_available':9,'stock_receipt':'2024-03-01'},"
    "{'stock_guid':'s5','stock_product':'p2','stock_selling':true,'stock_available':1,'stock_receipt':'2024-04-01'}]";

// Top-level categories have no cat_nested; leads and collars are nested under dogs.
const char *const categories = "["
    "{'cat_guid':'dogs','cat_title':'Chiens'},{'cat_guid':'cats','cat_title':'chats'},"
    "{'cat_guid':'leads','cat_title':'Laisses','cat_nested':'dogs'},"
    "{'cat_guid':'collars','cat_title':'Colliers','cat_nested':'dogs'}]";

} // namespace

class TestEstablishmentProxies : public QObject
{
    Q_OBJECT

private slots:
    void filtersAndOrders_data();
    void filtersAndOrders();
    void animalTypeIsValidated();
    void whenReadsBackTheDay_data();
    void whenReadsBackTheDay();
    void rangeSlotReturnsTrueThenFalse();
    void editedValuesOrderSomeLists();
    void roomGivenAtConstructionIsFilteredByTheRoomTests();
    void disabledRoomsComeBackAtOnce();
    void categoryPathPrefix_data();
    void categoryPathPrefix();
    void equalPathsDoNotRebuild();
};

void TestEstablishmentProxies::filtersAndOrders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    QTest::newRow("rebates: all by duration") << "Rebate" << QByteArray(rebates) << "" << "r3 r5 r7";
    QTest::newRow("rebates: dogs") << "Rebate" << QByteArray(rebates) << "type=0" << "r5 r7";
    QTest::newRow("rebates: horses") << "Rebate" << QByteArray(rebates) << "type=2" << "r3";
    QTest::newRow("rebates: others") << "Rebate" << QByteArray(rebates) << "type=3" << "r5";
    QTest::newRow("rebates: humans none") << "Rebate" << QByteArray(rebates) << "type=4" << "";
    // type=4 followed by type=9 ends on 9, which animalTypeIsValidated shows is stored as -1, so
    // no animal type filters and all three rebates remain.
    QTest::newRow("rebates: undeclared shows all") << "Rebate" << QByteArray(rebates) << "type=4;type=9" << "r3 r5 r7";

    QTest::newRow("fees: by weight") << "Fee" << QByteArray(fees) << "" << "f3 f1 f2";
    QTest::newRow("fees: dogs") << "Fee" << QByteArray(fees) << "type=0" << "f1 f2";

    QTest::newRow("classes: by title") << "Class" << QByteArray(classes) << "" << "c2 c3 c1";
    QTest::newRow("classes: type and filter") << "Class" << QByteArray(classes) << "type=0;filter=SUI" << "c1";

    // c (priority 5) leads and d (0) ends, so higher priority comes first; among the priority-1
    // rows 'alpha' precedes 'Box 1', so titles are not ordered by raw character codes.
    QTest::newRow("rooms: priority then title") << "Room" << QByteArray(rooms) << "" << "c b a d";
    // 'ecurie' matches the class title 'Écurie', so the class title is compared without accents or
    // case.
    QTest::newRow("rooms: by class title") << "Room" << QByteArray(rooms) << "filter=ecurie" << "a d";
    // Only a is kept: the lower-cased title must equal the text exactly, and d's double space
    // breaks the match; the upper-case text below finds nothing because the text itself is not
    // lowered.
    QTest::newRow("rooms: match title lower-cased") << "Room" << QByteArray(rooms) << "matchTitle=box 1" << "a";
    QTest::newRow("rooms: match title upper-case") << "Room" << QByteArray(rooms) << "matchTitle=Box 1" << "";
    QTest::newRow("rooms: class") << "Room" << QByteArray(rooms) << "classGuid=k2" << "c b";
    QTest::newRow("rooms: class excluded") << "Room" << QByteArray(rooms) << "excludeClass=k2" << "a d";
    // Asking for a class and excluding the same class leaves nothing.
    QTest::newRow("rooms: same class both") << "Room" << QByteArray(rooms) << "classGuid=k2;excludeClass=k2" << "";
    // c has no room_usable and is the only room dropped.
    QTest::newRow("rooms: usable") << "Room" << QByteArray(rooms) << "onlyUsable=true" << "b a d";
    // d is the buffer room and c the disabled one, so both go.
    QTest::newRow("rooms: no buffer, no disabled") << "Room" << QByteArray(rooms) << "noBuffer=true;noDisable=true"
                                                   << "b a";

    QTest::newRow("base prices: by year") << "BasePrice" << QByteArray(basePrices) << "" << "b22 b23 b24";
    QTest::newRow("base prices: class") << "BasePrice" << QByteArray(basePrices) << "classGuid=k1" << "b23 b24";

    QTest::newRow("prices: by title") << "Price" << QByteArray(prices) << "" << "p2 p1 p3";
    QTest::newRow("prices: class and filter") << "Price" << QByteArray(prices) << "classGuid=k1;filter=nuit" << "p1";

    QTest::newRow("discounts: by count") << "Discount" << QByteArray(discounts) << "" << "d2 d3 d5";
    QTest::newRow("discounts: class") << "Discount" << QByteArray(discounts) << "classGuid=k1" << "d3 d5";

    QTest::newRow("options: by title") << "Option" << QByteArray(options) << "" << "o3 o2 o1";
    QTest::newRow("options: available") << "Option" << QByteArray(options) << "onlyAvailable=true" << "o3 o1";
    QTest::newRow("options: filter") << "Option" << QByteArray(options) << "filter=ba" << "o3 o2";

    QTest::newRow("promos: no day, all") << "Promo" << QByteArray(promos) << "" << "fall old june open";
    // The default range is PRESENT, so a day on its own keeps the promos valid on that day.
    QTest::newRow("promos: valid on a day") << "Promo" << QByteArray(promos) << "when=2024-06-15" << "june";
    // The time part is dropped, so a day with a time selects the same promos as the day alone.
    QTest::newRow("promos: day with a time") << "Promo" << QByteArray(promos) << "when=2024-06-30 23:59:00" << "june";
    QTest::newRow("promos: past") << "Promo" << QByteArray(promos) << "when=2024-06-15;range=PAST" << "old open";
    QTest::newRow("promos: future") << "Promo" << QByteArray(promos) << "when=2024-06-15;range=FUTURE" << "fall";
    QTest::newRow("promos: unknown range") << "Promo" << QByteArray(promos) << "when=2024-06-15;range=UNKNOWN;filter=n"
                                           << "fall june";
    // A day not written in the 2024-06-15 form is read as no day, and every promo stays.
    QTest::newRow("promos: other day form is no day") << "Promo" << QByteArray(promos) << "when=15/06/2024"
                                                      << "fall old june open";

    // The schedule without a weekday sorts first, then the days run from Monday to Sunday.
    QTest::newRow("schedule: week order") << "Schedule" << QByteArray(schedules) << "" << "none mon wed sun";

    QTest::newRow("extra schedules: by first day") << "ExtraSchedule" << QByteArray(extraSchedules) << "" << "x0 x1 x2";
    QTest::newRow("extra schedules: filter") << "ExtraSchedule" << QByteArray(extraSchedules) << "filter=paques" << "x1";

    QTest::newRow("room closings: by start") << "CalendarRoom" << QByteArray(roomClosings) << "" << "rc1 rc3 rc2";
    QTest::newRow("room closings: guid as text") << "CalendarRoom" << QByteArray(roomClosings) << "roomGuid=bb11"
                                                 << "rc1 rc2";
    // With the hyphen in the searched text, no closing is kept.
    QTest::newRow("room closings: hyphen matches nothing") << "CalendarRoom" << QByteArray(roomClosings)
                                                           << "roomGuid=aa-bb11" << "";
    // kk99 keeps the closing of class KK-99, so neither the case nor the hyphen in the row's guid
    // blocks the match.
    QTest::newRow("class closings: case-blind guid") << "CalendarClass" << QByteArray(classClosings) << "classGuid=kk99"
                                                     << "cc2";

    // Alimentation, Canin, croquettes: the lower-case name is not pushed to the end, so case is
    // ignored.
    QTest::newRow("suppliers: by name") << "Supplier" << QByteArray(suppliers) << "" << "s2 s3 s1";
    // 'C' keeps both Canin Express and croquettes & Co.
    QTest::newRow("suppliers: section either case") << "Supplier" << QByteArray(suppliers) << "section=C" << "s3 s1";
    QTest::newRow("suppliers: filter") << "Supplier" << QByteArray(suppliers) << "filter=express" << "s3";

    // Balle, collier, Divers, Laisse: case is ignored in the title order.
    QTest::newRow("products: by title") << "Product" << QByteArray(products) << "" << "p3 p2 p4 p1";
    // Being on sale and from s1 leaves p3 and p1; p2 is unavailable and p4 comes from s2.
    QTest::newRow("products: on sale from a supplier") << "Product" << QByteArray(products)
                                                       << "onSaleOnly=true;supplier=s1" << "p3 p1";
    // In strict mode an empty category keeps only the product that has none, p4.
    QTest::newRow("products: strict without category") << "Product" << QByteArray(products) << "strictMode=true" << "p4";
    QTest::newRow("products: strict category") << "Product" << QByteArray(products) << "strictMode=true;category=toys"
                                               << "p3";
    // Outside strict mode, with no path table set, a category keeps every product.
    QTest::newRow("products: category without paths") << "Product" << QByteArray(products) << "category=leads"
                                                      << "p3 p2 p4 p1";

    // Receipts 2024-03-01, 02-10, 01-10 and 2023-12-01 give s4 s2 s1 s3; s5 is left out because it
    // belongs to p2.
    QTest::newRow("stock: latest receipt first") << "Stock" << QByteArray(stocks) << "productGuid=p1"
                                                 << "s4 s2 s1 s3";
    // s4 is not selling and s2 has none available; s1 and s3 share an expiry, so the older
    // receipt, s3, comes first.
    QTest::newRow("stock: sellable by expiry then receipt") << "Stock" << QByteArray(stocks)
                                                            << "productGuid=p1;onlySellable=true" << "s3 s1";

    // Only rows without cat_nested are shown, and 'chats' before 'Chiens' shows that case is
    // ignored.
    QTest::newRow("categories: top level") << "Category" << QByteArray(categories) << "" << "cats dogs";
    QTest::newRow("categories: children") << "Category" << QByteArray(categories) << "category=dogs" << "collars leads";
}

void TestEstablishmentProxies::filtersAndOrders()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    ProxyTests::checkBothWays(makeFixture, kind, rows, settings, expected);
}

void TestEstablishmentProxies::animalTypeIsValidated()
{
    // The three proxies that take an animal type share one validation rule.
    for (const char *kind : {"Rebate", "Fee", "Class"}) {
        // An empty list is enough, because only the type property is checked.
        Fixture fixture = makeFixture(QString::fromLatin1(kind), "[]");
        QObject *proxy = fixture.proxy.get();
        QSignalSpy types(proxy, SIGNAL(typeChanged()));
        // Type 2 is accepted and emits.
        QVERIFY(proxy->setProperty("type", 2));
        // 9 is outside the known types and is stored as -1, which still emits because the previous
        // value was 2.
        QVERIFY(proxy->setProperty("type", 9));
        QCOMPARE(proxy->property("type").toInt(), -1);
        // Writing 9 again yields -1 again, an equal value, so no third signal follows.
        QVERIFY(proxy->setProperty("type", 9));
        QCOMPARE(types.count(), 2);
    }
}

void TestEstablishmentProxies::whenReadsBackTheDay_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("day") << "2024-06-15" << "2024-06-15";
    // Only the day is kept from a day and time.
    QTest::newRow("day and time") << "2024-06-15 10:30:00" << "2024-06-15";
    // A day in another form reads back empty, as does an empty write.
    QTest::newRow("other form") << "15/06/2024" << "";
    QTest::newRow("empty") << "" << "";
}

void TestEstablishmentProxies::whenReadsBackTheDay()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    PromoModelProxy proxy;
    proxy.setWhen(written);
    QCOMPARE(proxy.when(), read);
}

void TestEstablishmentProxies::rangeSlotReturnsTrueThenFalse()
{
    PromoModelProxy proxy;
    // A new promo proxy starts at PRESENT.
    QCOMPARE(proxy.range(), TimeRange::PRESENT);
    // The signal's argument is recorded through its meta-type.
    qRegisterMetaType<TimeRange::Type>("TimeRange::Type");
    QSignalSpy ranges(&proxy, &PromoModelProxy::rangeChanged);
    QSignalSpy whens(&proxy, &PromoModelProxy::whenChanged);
    QVERIFY(proxy.set_range(TimeRange::FUTURE));
    QVERIFY(!proxy.set_range(TimeRange::FUTURE));
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(ranges.at(0).at(0).value<TimeRange::Type>(), TimeRange::FUTURE);
    // The first day emits whenChanged; the same day with a time adds nothing because the stored
    // day is unchanged.
    proxy.setWhen(QStringLiteral("2024-06-15"));
    proxy.setWhen(QStringLiteral("2024-06-15 08:00:00"));
    QCOMPARE(whens.count(), 1);
}

void TestEstablishmentProxies::editedValuesOrderSomeLists()
{
    RowList<FeeModeldataLite> list;
    list.load(fees);
    FeeModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    // The fees start in their saved weight order.
    QCOMPARE(shownKeys(proxy), QStringLiteral("f3 f1 f2"));
    // A weight typed in a form and not saved orders the fees at the next sort.
    list.row(0)->weight.setNewValue(1);
    // invalidate() forces the next sort, and the order that follows reflects the edited weight
    // rather than the saved one.
    proxy.invalidate();
    QCOMPARE(shownKeys(proxy), QStringLiteral("f2 f3 f1"));
}

void TestEstablishmentProxies::roomGivenAtConstructionIsFilteredByTheRoomTests()
{
    RowList<RoomModeldataLite> list;
    list.load(rooms);
    // Passing the list to the constructor makes it the source at once, with no attach step, and
    // criteria set afterwards still filter.
    RoomModelProxy proxy(&list);
    QCOMPARE(proxy.sourceModel(), &list);
    QCOMPARE(shownKeys(proxy), QStringLiteral("c b a d"));
    // c, the disabled room, leaves.
    proxy.setNoDisable(true);
    QCOMPARE(shownKeys(proxy), QStringLiteral("b a d"));
}

void TestEstablishmentProxies::disabledRoomsComeBackAtOnce()
{
    RowList<RoomModeldataLite> list;
    list.load(rooms);
    RoomModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    // Hiding disabled rooms leaves 3 of the 4; clearing the flag brings back all 4 without any
    // invalidate call.
    proxy.setNoDisable(true);
    QCOMPARE(proxy.length(), 3);
    proxy.setNoDisable(false);
    QCOMPARE(proxy.length(), 4);
}

void TestEstablishmentProxies::categoryPathPrefix_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("kept");
    // A selected category that has no path keeps every product.
    QTest::newRow("selected without path") << "unknown" << "leads" << true;
    QTest::newRow("same category") << "dogs" << "dogs" << true;
    QTest::newRow("sub-category") << "dogs" << "leads" << true;
    QTest::newRow("sibling") << "cats" << "leads" << false;
    // 'Animaux/Chiens de garde' begins with 'Animaux/Chiens', so the match is a plain text prefix,
    // not a whole path segment.
    QTest::newRow("plain prefix") << "dogs" << "dogsitter" << true;
    // A product with no path is dropped once the selected category has one.
    QTest::newRow("product without path") << "dogs" << "nowhere" << false;
    // A path that is not a string counts as no path: on the selected side the product is kept, on
    // the product side it is dropped.
    QTest::newRow("path not a string, selected") << "broken" << "leads" << true;
    QTest::newRow("path not a string, product") << "dogs" << "broken" << false;
    // 'ANIMAUX/CHIENS/X' does not start with 'Animaux/Chiens', so case counts.
    QTest::newRow("case-sensitive") << "dogs" << "upper" << false;
}

void TestEstablishmentProxies::categoryPathPrefix()
{
    QFETCH(QString, selected);
    QFETCH(QString, product);
    QFETCH(bool, kept);
    CategoryPaths paths;
    paths.rebuild(QJsonObject{{"dogs", "Animaux/Chiens"},
                              {"leads", "Animaux/Chiens/Laisses"},
                              {"dogsitter", "Animaux/Chiens de garde"},
                              {"cats", "Animaux/Chats"},
                              {"upper", "ANIMAUX/CHIENS/X"},
                              {"broken", 12}});
    // contains() answers whether the product's category lies under the selected one, by the rules
    // in the table above.
    QCOMPARE(paths.contains(selected, product), kept);
}

void TestEstablishmentProxies::equalPathsDoNotRebuild()
{
    RowList<ProductModeldataLite> list;
    list.load(products);
    ProductModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    proxy.setCategory(QStringLiteral("dogs"));
    // Before any path table is set, category dogs keeps all four products.
    QCOMPARE(proxy.length(), 4);
    QSignalSpy paths(&proxy, &ProductModelProxy::fullpathsChanged);
    QSignalSpy layouts(&proxy, &QAbstractItemModel::layoutChanged);
    const QJsonObject table{{"dogs", "A/Dogs"}, {"leads", "A/Dogs/Leads"}, {"collars", "A/Dogs/Collars"},
                            {"toys", "A/Toys"}};
    // p2 (collars) and p1 (leads) fall under A/Dogs, while p3 is a toy and p4 has no category;
    // they show in title order, collier before Laisse.
    proxy.setFullpaths(table);
    QCOMPARE(shownKeys(proxy), QStringLiteral("p2 p1"));
    // Setting an equal table again emits neither fullpathsChanged nor layoutChanged, so both
    // counts stay at one.
    proxy.setFullpaths(table);
    QCOMPARE(paths.count(), 1);
    QCOMPARE(layouts.count(), 1);
}

QTEST_GUILESS_MAIN(TestEstablishmentProxies)
#include "tst_establishmentproxies.moc"
