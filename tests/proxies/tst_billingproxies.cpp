// The proxies over stays, bills, receipts and shop orders: filter and order tables, then the
// rules of their criteria.

#include "proxyscenes.h"
#include "proxytesthelpers.h"

#include "proxies/billing/billingproxies.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;
using ProxyTests::Fixture;
using ProxyTests::make;
using ProxyTests::RowList;
using ProxyTests::shownKeys;
using ProxyScenes::resaOptions;
using ProxyScenes::resaRooms;
using ProxyScenes::bills;
using ProxyScenes::receipts;
using ProxyScenes::orders;
using ProxyScenes::stays;

// Lets QVariant hold TimeRange::Type values, which a QSignalSpy needs in order to record and
// compare arguments of that type.
Q_DECLARE_METATYPE(TimeRange::Type)

namespace {

// Maps a table's kind name to a proxy type and the item class its list holds, so one data table
// can drive several proxies. An unknown kind aborts the run through qFatal, so the empty return
// after it is never reached.
Fixture makeFixture(const QString &kind, const QByteArray &rows)
{
    // The pointer is only valid while `rows` lives. This is enough because make() parses the text
    // at once in RowList::load and keeps no pointer to it.
    const char *r = rows.constData();
    if (kind == "Resa") return make<ResaModelProxy, ResaModeldataLite>(r);
    if (kind == "CheckInOut") return make<CheckInCheckOutModelProxy, ResaModeldataLite>(r);
    if (kind == "ResaOpt") return make<ResaOptModelProxy, ResaOptionModeldata>(r);
    if (kind == "ResaRoom") return make<ResaRoomModelProxy, ResaRoomModeldata>(r);
    if (kind == "Bill") return make<BillModelProxy, BillModeldataLite>(r);
    if (kind == "Receipt") return make<ReceiptModelProxy, ReceiptModeldataLite>(r);
    if (kind == "Order") return make<OrderModelProxy, OrderModeldataLite>(r);
    qFatal("unknown proxy kind %s", qPrintable(kind));
    return {};
}

} // namespace

// Each test builds its own list and proxy on the stack or through a Fixture, so no state carries
// from one test to the next.
class TestBillingProxies : public QObject
{
    Q_OBJECT

private slots:
    void filtersAndOrders_data();
    void filtersAndOrders();
    void billRemainLeadingAmount_data();
    void billRemainLeadingAmount();
    void slotCriteriaReturnTrueThenFalse();
    void dayCriteriaReadBackTheDay();
    void fromModuleIsValidated();
    void editedTitlesOrderOptions();
};

// Each row names the proxy kind, the scene JSON, a "name=value;..." string written through the
// property system, and the keys expected on screen in order. An empty expected string means no row
// is shown.
void TestBillingProxies::filtersAndOrders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    // With no criteria the stay proxy leaves out r4, which the check-in and check-out rows below
    // still show. The two proxies therefore do not share that rule.
    QTest::newRow("stays: not deleted, highest first") << "Resa" << QByteArray(stays) << "" << "r5 r3 r2 r1";
    QTest::newRow("stays: covering a day") << "Resa" << QByteArray(stays) << "when=2024-06-15" << "r3 r1";
    // Same day as the row above, but with range PAST: r3 stays and r2 appears, while r1 is
    // dropped. The range criterion changes which stays match the day rather than only narrowing
    // them.
    QTest::newRow("stays: past, no end included") << "Resa" << QByteArray(stays) << "when=2024-06-16;range=PAST"
                                                  << "r3 r2";
    QTest::newRow("stays: future") << "Resa" << QByteArray(stays) << "when=2024-06-16;range=FUTURE" << "r5";
    QTest::newRow("stays: valid") << "Resa" << QByteArray(stays) << "onlyValid=true" << "r5 r2 r1";
    QTest::newRow("stays: unpaid") << "Resa" << QByteArray(stays) << "onlyUnpaid=true" << "r1";
    QTest::newRow("stays: unbilled") << "Resa" << QByteArray(stays) << "onlyUnbilled=true" << "r5 r1";
    QTest::newRow("stays: client") << "Resa" << QByteArray(stays) << "client=c1" << "r3 r1";
    QTest::newRow("stays: name") << "Resa" << QByteArray(stays) << "filter=mar" << "r2";
    QTest::newRow("stays: first name") << "Resa" << QByteArray(stays) << "filter=zoe" << "r5";

    // filterMode alone shows nothing: without a filterDate no arrival can match, so the list is
    // empty rather than complete.
    QTest::newRow("check-in: no day, empty") << "CheckInOut" << QByteArray(stays) << "filterMode=true" << "";
    QTest::newRow("check-in: arrivals by hour") << "CheckInOut" << QByteArray(stays)
                                                << "filterMode=true;filterDate=2024-06-15" << "r4 r2";
    // Without filterMode the proxy lists departures of the day. Here only r4 leaves on 2024-06-15,
    // even though r2 arrives that day.
    QTest::newRow("check-out: departures, cancelled left out") << "CheckInOut" << QByteArray(stays)
                                                               << "filterDate=2024-06-15" << "r4";
    QTest::newRow("check-out: departures") << "CheckInOut" << QByteArray(stays) << "filterDate=2024-06-20" << "r1";

    QTest::newRow("options: titles descending") << "ResaOpt" << QByteArray(resaOptions) << "" << "o3 o2 o1";
    QTest::newRow("options: one pet") << "ResaOpt" << QByteArray(resaOptions) << "pet=rex" << "o3 o1";

    QTest::newRow("rooms: by first day") << "ResaRoom" << QByteArray(resaRooms) << "" << "m0 m1 m2";

    // Bills sort by id, highest first, and b4 has no id, so it comes after every numbered bill.
    QTest::newRow("bills: highest id first, no id last") << "Bill" << QByteArray(bills) << "" << "b3 b5 b2 b1 b4";
    QTest::newRow("bills: unpaid") << "Bill" << QByteArray(bills) << "onlyUnpaid=true" << "b5 b1";
    QTest::newRow("bills: valid") << "Bill" << QByteArray(bills) << "onlyValid=true" << "b5 b2 b1 b4";
    QTest::newRow("bills: module") << "Bill" << QByteArray(bills) << "fromModule=0" << "b3 b1";
    // The second write, 12, is not a declared module. It resets the criterion to -1, which matches
    // every bill, so the result equals the unfiltered list (see fromModuleIsValidated).
    QTest::newRow("bills: undeclared module is any") << "Bill" << QByteArray(bills) << "fromModule=0;fromModule=12"
                                                     << "b3 b5 b2 b1 b4";
    // Month 13 and month 0 give the same three bills, a superset of march's b5 b1. A month outside
    // 1 to 12 therefore does not narrow the year.
    QTest::newRow("bills: year, month 13") << "Bill" << QByteArray(bills) << "year=2021;month=13" << "b5 b2 b1";
    QTest::newRow("bills: year, month 0") << "Bill" << QByteArray(bills) << "year=2021;month=0" << "b5 b2 b1";
    QTest::newRow("bills: march 2021") << "Bill" << QByteArray(bills) << "year=2021;month=3" << "b5 b1";
    QTest::newRow("bills: client") << "Bill" << QByteArray(bills) << "clientGuid=c1" << "b1";
    QTest::newRow("bills: stay") << "Bill" << QByteArray(bills) << "resaGuid=r1" << "b1";
    QTest::newRow("bills: order") << "Bill" << QByteArray(bills) << "orderGuid=o1" << "b2";
    // Two criteria combine as an AND: only b5 carries both the contract and the pack.
    QTest::newRow("bills: contract and pack") << "Bill" << QByteArray(bills)
                                              << "contractGuid=k;parentTrainingPackGuid=tp" << "b5";
    QTest::newRow("bills: training contract") << "Bill" << QByteArray(bills) << "trainerContractGuid=tc" << "b4";

    QTest::newRow("receipts: highest id first") << "Receipt" << QByteArray(receipts) << "" << "t2 t1 t3";
    QTest::newRow("receipts: valid of a client") << "Receipt" << QByteArray(receipts) << "onlyValid=true;client=c1"
                                                 << "t1 t3";
    QTest::newRow("receipts: order") << "Receipt" << QByteArray(receipts) << "order=o3" << "t3";
    // Once a year is set, a receipt without a date (t3) can no longer match, even though it shows
    // with no criteria.
    QTest::newRow("receipts: year drops no date") << "Receipt" << QByteArray(receipts) << "year=2023" << "t2 t1";
    QTest::newRow("receipts: month") << "Receipt" << QByteArray(receipts) << "year=2023;month=6" << "t2";

    // The basket row has no higher number, so it sorts after o1. hideBaskets on the next row
    // removes it without changing the others' order.
    QTest::newRow("orders: highest first") << "Order" << QByteArray(orders) << "" << "o4 o3 o2 o1 basket";
    QTest::newRow("orders: no baskets") << "Order" << QByteArray(orders) << "hideBaskets=true" << "o4 o3 o2 o1";
    QTest::newRow("orders: client") << "Order" << QByteArray(orders) << "client=c2" << "o3 o2";
    QTest::newRow("orders: valid") << "Order" << QByteArray(orders) << "onlyValid=true" << "o4 o2 o1 basket";
    QTest::newRow("orders: unpaid") << "Order" << QByteArray(orders) << "onlyUnpaid=true" << "o2 o1";
    QTest::newRow("orders: withdrawn not billed") << "Order" << QByteArray(orders) << "onlyWithdrawnNotBilled=true"
                                                  << "o1";
    QTest::newRow("orders: billed not withdrawn") << "Order" << QByteArray(orders) << "onlyBilledNotWithdrawn=true"
                                                  << "o2";
    QTest::newRow("orders: name") << "Order" << QByteArray(orders) << "filter=dup" << "o1";
}

// checkBothWays runs each row twice: settings before attach (as QML does) and after it. The second
// run proves that every setter re-filters and re-sorts on its own.
void TestBillingProxies::filtersAndOrders()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    ProxyTests::checkBothWays(makeFixture, kind, rows, settings, expected);
}

// Each row gives a bill's remain text and whether leadingAmount makes it count as unpaid, i.e.
// strictly greater than zero.
void TestBillingProxies::billRemainLeadingAmount_data()
{
    QTest::addColumn<QString>("remain");
    QTest::addColumn<bool>("unpaid");
    QTest::newRow("amount and currency") << "12.50 EUR" << true;
    QTest::newRow("zero") << "0.00 EUR" << false;
    QTest::newRow("empty") << "" << false;
    // "12,50" does not yield a positive amount: the comma is not taken as a decimal separator, and
    // the row expects "not unpaid".
    QTest::newRow("decimal comma") << "12,50 EUR" << false;
    QTest::newRow("amount alone") << "3" << true;
    QTest::newRow("negative") << "-4.00 EUR" << false;
    // A leading blank also stops the amount from being read as positive, so the text must begin
    // with the number itself.
    QTest::newRow("leading blank") << " 12.50" << false;
}

void TestBillingProxies::billRemainLeadingAmount()
{
    QFETCH(QString, remain);
    QFETCH(bool, unpaid);
    // Only the sign matters here: a zero, a negative or an unreadable amount all count as paid.
    QCOMPARE(BillModelProxy::leadingAmount(remain) > 0, unpaid);
}

// The set_ slots return true only when the value changes, and they emit their signal only then. A
// second identical write returns false and adds no signal.
void TestBillingProxies::slotCriteriaReturnTrueThenFalse()
{
    ResaModelProxy resas;
    // A fresh stay proxy starts at PRESENT, so the first set_range(PAST) is a real change.
    QCOMPARE(resas.range(), TimeRange::PRESENT);
    QSignalSpy ranges(&resas, &ResaModelProxy::rangeChanged);
    QVERIFY(resas.set_range(TimeRange::PAST));
    QVERIFY(!resas.set_range(TimeRange::PAST));
    QCOMPARE(ranges.count(), 1);
    QVERIFY(resas.set_signState(SignatureState::SIGNED));
    QVERIFY(!resas.set_signState(SignatureState::SIGNED));

    ResaOptModelProxy options;
    QSignalSpy pets(&options, &ResaOptModelProxy::petChanged);
    QVERIFY(options.set_pet(QStringLiteral("rex")));
    QVERIFY(!options.set_pet(QStringLiteral("rex")));
    QCOMPARE(pets.count(), 1);
    QCOMPARE(pets.at(0).at(0).toString(), QStringLiteral("rex"));

    OrderModelProxy orders;
    QCOMPARE(orders.state(), OrderStates::UNKNOWN);
    QVERIFY(orders.set_state(OrderStates::WITHDRAWN));
    QVERIFY(!orders.set_state(OrderStates::WITHDRAWN));

    // The public setter on an attached proxy: two identical writes give one filterChanged and one
    // layoutChanged. The second write therefore does not re-sort the rows.
    RowList<ResaModeldataLite> list;
    list.load(stays);
    ResaModelProxy byName;
    ProxyTests::attach(byName, &list);
    QSignalSpy filters(&byName, &ResaModelProxy::filterChanged);
    QSignalSpy layouts(&byName, &QAbstractItemModel::layoutChanged);
    byName.setFilter(QStringLiteral("jeanne"));
    byName.setFilter(QStringLiteral("jeanne"));
    QCOMPARE(filters.count(), 1);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(shownKeys(byName), QStringLiteral("r3 r1"));
}

// setFilterDate keeps only the day. The second write, with a time on the same day, is no change
// and emits nothing, and text that is not a date clears the criterion to empty.
void TestBillingProxies::dayCriteriaReadBackTheDay()
{
    CheckInCheckOutModelProxy proxy;
    QSignalSpy days(&proxy, &CheckInCheckOutModelProxy::filterDateChanged);
    proxy.setFilterDate(QStringLiteral("2024-06-15"));
    proxy.setFilterDate(QStringLiteral("2024-06-15 10:00:00"));
    QCOMPARE(days.count(), 1);
    QCOMPARE(proxy.filterDate(), QStringLiteral("2024-06-15"));
    proxy.setFilterDate(QStringLiteral("nope"));
    QCOMPARE(proxy.filterDate(), QString());
}

// fromModule starts at -1 (any module). Writing 5 stores -1 again, so nothing is emitted. SHOP
// then 12 gives two signals: one to SHOP and one back to -1, since 12 is not declared.
void TestBillingProxies::fromModuleIsValidated()
{
    BillModelProxy proxy;
    QSignalSpy modules(&proxy, &BillModelProxy::fromModuleChanged);
    proxy.setFromModule(5);
    QCOMPARE(proxy.fromModule(), -1);
    QCOMPARE(modules.count(), 0);
    proxy.setFromModule(Module::SHOP);
    proxy.setFromModule(12);
    QCOMPARE(proxy.fromModule(), -1);
    QCOMPARE(modules.count(), 2);
}

// Titles sort descending, o3 o2 o1. Setting o1's title to "zzz" moves it to the front through the
// list's changed() trigger, giving o1 o3 o2. invalidate() then proves a full re-sort agrees with
// the live placement.
void TestBillingProxies::editedTitlesOrderOptions()
{
    RowList<ResaOptionModeldata> list;
    list.load(resaOptions);
    ResaOptModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    // The edit places the row at once.
    list.row(0)->optTitle.setNewValue(QStringLiteral("zzz"));
    QCOMPARE(shownKeys(proxy), QStringLiteral("o1 o3 o2"));
    proxy.invalidate();
    QCOMPARE(shownKeys(proxy), QStringLiteral("o1 o3 o2"));
}

// Runs the tests under a QCoreApplication: no proxy here needs a GUI.
QTEST_GUILESS_MAIN(TestBillingProxies)
#include "tst_billingproxies.moc"
