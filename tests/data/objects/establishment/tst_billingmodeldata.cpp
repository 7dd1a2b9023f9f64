// Orders, bills and delivery notes: the order's state, the display numbers of the documents and
// of an order's or a reservation's last documents, the display texts, and the order of the
// signals a reload emits.

#include "data/objects/establishment/billmodeldata.h"
#include "data/objects/establishment/ordermodeldata.h"
#include "data/objects/establishment/receiptmodeldata.h"
#include "data/objects/establishment/resamodeldata.h"
#include "launcher/commonmodule.h"

#include "support/deferreddelete.h"
#include "support/signalrecorder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Ombrel;

namespace {

// The same timestamp goes into every stamped order column, so the expected states depend only on
// which columns are filled, not on their times.
const QString stamp = QStringLiteral("2024-05-02 10:00:00");

// Where a kind of record keeps a display number: the columns it is made of and the property.
struct NumberSource
{
    // Returns a new heap object owned by the caller; displayNumbers wraps it in a unique_ptr.
    std::function<AbstractModeldata *()> make;
    QString dateColumn;
    QString numberColumn;
    // Name of the QObject property holding the display number; it is read through property(), and
    // its notify signal is spied.
    QByteArray property;
};

// Maps a row's source name to the record and columns that feed one display number. Any
// unrecognised name falls through to a full reservation, which takes its last bill number from
// bill_date and bill_number. The order bill case uses the Lite order and the order receipt case
// the Full one, so both order variants are covered.
NumberSource numberSource(const QString &name)
{
    if (name == QLatin1String("bill lite"))
        return {[] { return new BillModeldataLite(nullptr); }, "bill_date", "bill_number", "billLiteId"};
    if (name == QLatin1String("bill full"))
        return {[] { return new BillModeldataFull(nullptr); }, "bill_date", "bill_number", "billFullId"};
    if (name == QLatin1String("receipt lite"))
        return {[] { return new ReceiptModeldataLite(nullptr); }, "receipt_date", "receipt_number", "receiptLiteId"};
    if (name == QLatin1String("receipt full"))
        return {[] { return new ReceiptModeldataFull(nullptr); }, "receipt_date", "receipt_number", "receiptFullId"};
    if (name == QLatin1String("order bill"))
        return {[] { return new OrderModeldataLite(nullptr); }, "bill_date", "bill_number", "lastBillId"};
    if (name == QLatin1String("order receipt"))
        return {[] { return new OrderModeldataFull(nullptr); }, "receipt_date", "receipt_number", "lastReceiptId"};
    return {[] { return new ResaModeldataFull(nullptr); }, "bill_date", "bill_number", "lastBillId"};
}

} // namespace

class TestBillingModeldata : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void displayNumbers_data();
    void displayNumbers();
    void fullNumbersSortAsText();

    void orderStates_data();
    void orderStates();
    void orderPlacingReachesChangedBeforeState();
    void orderDrivers();
    void orderDisplay_data();
    void orderDisplay();
    void orderFullSubLists();

    void billRecomputesBeforeChanged();
    void billDrivers();
    void documentDisplay_data();
    void documentDisplay();
    void documentLinesRefreshTheirRows();
};

void TestBillingModeldata::initTestCase()
{
    // The spies and recorders below hold stateChanged arguments of OrderStates::Type, and the
    // state is read as a QVariant, which needs the type registered with the meta-type system.
    registerCommonModule();
    QVERIFY(QMetaType::type("OrderStates::Type") != QMetaType::UnknownType);
}

void TestBillingModeldata::displayNumbers_data()
{
    // An undefined date means the date column is left out of the row entirely; id is the expected
    // property text.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QJsonValue>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("id");

    const QJsonValue day(QStringLiteral("2024-03-05"));
    const QJsonValue none(QJsonValue::Undefined);
    // Every short form is the year followed by the unpadded number: 2024-03-05 with 17 gives
    // "2024-17". A number of 0 or a missing date gives an empty id.
    for (const QString source : {"bill lite", "receipt lite", "order bill", "order receipt", "resa"}) {
        const QByteArray name = source.toLatin1();
        QTest::newRow(name + ": 2024, 17") << source << day << 17 << "2024-17";
        QTest::newRow(name + ": number 0") << source << day << 0 << "";
        QTest::newRow(name + ": no date") << source << none << 17 << "";
    }
    QTest::newRow("bill lite: negative") << "bill lite" << day << -3 << "";
    // The full form pads the number to nine digits (17 becomes "2024-000000017"); a ten-digit
    // number is kept whole rather than cut.
    QTest::newRow("bill full: 2024, 17") << "bill full" << day << 17 << "2024-000000017";
    QTest::newRow("bill full: ten digits") << "bill full" << day << 1234567890 << "2024-1234567890";
    QTest::newRow("bill full: number 0") << "bill full" << day << 0 << "";
    QTest::newRow("receipt full: 2024, 8") << "receipt full" << day << 8 << "2024-000000008";
    QTest::newRow("receipt full: no date") << "receipt full" << none << 8 << "";
}

void TestBillingModeldata::displayNumbers()
{
    QFETCH(QString, source);
    QFETCH(QJsonValue, date);
    QFETCH(int, number);
    QFETCH(QString, id);
    const NumberSource where = numberSource(source);
    std::unique_ptr<AbstractModeldata> object(where.make());
    QJsonObject row{{where.numberColumn, number}};
    if (!date.isUndefined())
        row.insert(where.dateColumn, date);
    object->updateFromJson(row);
    QCOMPARE(object->property(where.property).toString(), id);

    // The same row again moves nothing; edited values change no number.
    const QMetaProperty property = object->metaObject()->property(object->metaObject()->indexOfProperty(where.property));
    QSignalSpy spy(object.get(), property.notifySignal());
    // Reloading the identical row and then editing the pending date and number must emit no notify
    // signal and leave the id unchanged: ids follow only loaded values.
    object->updateFromJson(row);
    for (WrapperDef *wrapper : object->wrappersList()) {
        if (wrapper->fieldName() == where.dateColumn)
            QVERIFY(wrapper->setProperty("newValue", QStringLiteral("2030-01-01")));
        if (wrapper->fieldName() == where.numberColumn)
            QVERIFY(wrapper->setProperty("newValue", 99));
    }
    QCOMPARE(spy.count(), 0);
    QCOMPARE(object->property(where.property).toString(), id);
}

void TestBillingModeldata::fullNumbersSortAsText()
{
    // The two bills are dated in December and January of the same year. Only the year enters the
    // ids, so the order comes from the number alone.
    BillModeldataLite nine(nullptr);
    BillModeldataLite ten(nullptr);
    nine.updateFromJson({{"bill_date", "2024-12-31"}, {"bill_number", 9}});
    ten.updateFromJson({{"bill_date", "2024-01-01"}, {"bill_number", 10}});
    QCOMPARE(nine.billFullId(), QStringLiteral("2024-000000009"));
    QCOMPARE(ten.billFullId(), QStringLiteral("2024-000000010"));
    // As text, "2024-000000009" sorts before "2024-000000010", while "2024-9" sorts after
    // "2024-10" because '9' > '1'.
    QVERIFY(nine.billFullId() < ten.billFullId());
    QVERIFY(nine.billLiteId() > ten.billLiteId()); // why the lists sort by the padded number
}

void TestBillingModeldata::orderStates_data()
{
    // Each row lists which stamp columns are filled and the expected state. Cancelled outranks
    // every other stamp, withdrawn outranks prepared, and prepared outranks placed. Placed alone
    // validates without a start stamp, started alone is a basket, and no stamps give UNKNOWN.
    QTest::addColumn<QStringList>("stamps");
    QTest::addColumn<int>("state");

    QTest::newRow("all empty") << QStringList() << int(OrderStates::UNKNOWN);
    QTest::newRow("started") << QStringList{"order_started"} << int(OrderStates::BASKET);
    QTest::newRow("placed") << QStringList{"order_started", "order_placed"} << int(OrderStates::VALIDATED);
    QTest::newRow("placed only") << QStringList{"order_placed"} << int(OrderStates::VALIDATED);
    QTest::newRow("prepared") << QStringList{"order_placed", "order_prepared"} << int(OrderStates::PREPARED);
    QTest::newRow("withdrawn") << QStringList{"order_placed", "order_prepared", "order_withdrawn"}
                               << int(OrderStates::WITHDRAWN);
    QTest::newRow("withdrawn and cancelled") << QStringList{"order_withdrawn", "order_canceled"}
                                             << int(OrderStates::CANCELED);
    QTest::newRow("cancelled basket") << QStringList{"order_started", "order_canceled"} << int(OrderStates::CANCELED);
}

void TestBillingModeldata::orderStates()
{
    QFETCH(QStringList, stamps);
    QFETCH(int, state);
    QJsonObject row{{"order_guid", "o1"}, {"order_number", 12}, {"order_total", 30.0}};
    for (const QString &column : stamps)
        row.insert(column, stamp);
    // Both the Lite and the Full order run the same checks. Each unique_ptr owns one object and
    // deletes it at the end of its iteration.
    for (OrderModeldataLite *order :
         std::initializer_list<OrderModeldataLite *>{new OrderModeldataLite(nullptr), new OrderModeldataFull(nullptr)}) {
        std::unique_ptr<OrderModeldataLite> owner(order);
        QSignalSpy spy(order, &OrderModeldataLite::stateChanged);
        order->updateFromJson(row);
        QCOMPARE(int(order->state()), state);
        QCOMPARE(order->property("state").toInt(), state);
        // After the first load, reloading the same row, with or without the second argument set to
        // true, must add no further stateChanged.
        const int moves = spy.count();
        order->updateFromJson(row);
        QCOMPARE(spy.count(), moves);
        order->updateFromJson(row, true);
        QCOMPARE(spy.count(), moves);
    }
}

void TestBillingModeldata::orderPlacingReachesChangedBeforeState()
{
    OrderModeldataLite order(nullptr);
    // Loading a start stamp first puts the order in BASKET before any signal is watched.
    order.updateFromJson({{"order_guid", "o1"}, {"order_started", stamp}});
    QCOMPARE(order.state(), OrderStates::BASKET);
    SignalRecorder recorder;
    recorder.watch(&order, "stateChanged");
    recorder.watch(&order, "changed");
    // The placing date's changed() comes with the old state, the state's own with the new one.
    // (The recorder hears a signal after the slots the object connected to it, so the state's
    // changed() is heard before stateChanged itself.)
    QList<OrderStates::Type> seen;
    // The lambda records the state as each changed() handler sees it.
    connect(&order, &AbstractModeldata::changed, this, [&] { seen << order.state(); });
    order.updateFromJson({{"order_placed", stamp}});
    QCOMPARE(recorder.names(), (QStringList{"changed", "changed", "stateChanged"}));
    // The third recorded signal, stateChanged, carries VALIDATED as its first argument.
    QCOMPARE(recorder.arguments().at(2).value(0).toInt(), int(OrderStates::VALIDATED));
    QCOMPARE(seen, (QList<OrderStates::Type>{OrderStates::BASKET, OrderStates::VALIDATED}));

    // Editing the placing date moves nothing until a reload.
    recorder.clear();
    // Setting the pending date to an empty string marks the wrapper changed, yet emits nothing and
    // leaves the state as loaded.
    QVERIFY(order.datePlaced.setProperty("newValue", QString()));
    QVERIFY(order.datePlaced.hasChanged());
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(order.state(), OrderStates::VALIDATED);
    // Clearing returns every stamp to empty through the same signals.
    order.clear();
    QCOMPARE(order.state(), OrderStates::BASKET);
}

void TestBillingModeldata::orderDrivers()
{
    OrderModeldataLite order(nullptr);
    // The initial load happens before the spy is attached, so its signals are not counted.
    order.updateFromJson({{"order_guid", "o1"}, {"order_started", stamp}});
    QSignalSpy changed(&order, &AbstractModeldata::changed);
    SignalRecorder recorder;
    recorder.watch(&order, "lastBillIdChanged");
    recorder.watch(&order, "lastReceiptIdChanged");
    // Total, bill and receipt dates and numbers, and the receipt guid emit no changed(). They do
    // move lastBillId, then lastReceiptId, once each, giving "2024-3" and "2024-4".
    order.updateFromJson({{"order_total", 9.5}, {"bill_date", "2024-02-01"}, {"bill_number", 3},
                          {"receipt_date", "2024-02-02"}, {"receipt_number", 4}, {"receipt_guid", "rc1"}});
    QCOMPARE(changed.count(), 0);
    QCOMPARE(recorder.names(), (QStringList{"lastBillIdChanged", "lastReceiptIdChanged"}));
    QCOMPARE(order.lastBillId(), QStringLiteral("2024-3"));
    QCOMPARE(order.lastReceiptId(), QStringLiteral("2024-4"));
    // Bill guid, crediting and remaining amount each emit changed() once: 3 in total.
    order.updateFromJson({{"bill_guid", "b1"}, {"bill_crediting", true}, {"order_remain", 1.5}});
    QCOMPARE(changed.count(), 3);
    // The number, the client and the client's names, which the order lists sort, filter and search by.
    order.updateFromJson({{"order_number", 5}, {"order_client", "pi1"}, {"parentinfo_lastname", "Martin"}});
    // Three more columns bring the running count to 6.
    QCOMPARE(changed.count(), 6);
}

void TestBillingModeldata::orderDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    // An unloaded order shows its number as 0 and empty parentheses; the last name is uppercased,
    // and a cancel stamp adds " - annulée". A first name alone is not shown.
    QTest::newRow("fresh") << QJsonObject() << QStringLiteral("Commande n°0 ()");
    QTest::newRow("cancelled") << QJsonObject{{"order_number", 42}, {"parentinfo_lastname", "Martin"}, {"order_canceled", stamp}}
                               << QStringLiteral("Commande n°42 (MARTIN) - annulée");
    QTest::newRow("no last name") << QJsonObject{{"order_number", 3}, {"parentinfo_firstname", "Léa"}}
                                  << QStringLiteral("Commande n°3 ()");
}

void TestBillingModeldata::orderDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    OrderModeldataLite lite(nullptr);
    OrderModeldataFull full(nullptr);
    lite.updateFromJson(row);
    full.updateFromJson(row);
    QCOMPARE(lite.getGenericDisplay(), display);
    QCOMPARE(full.getGenericDisplay(), display);
    // Rows without stamps leave the state UNKNOWN; only the cancel stamp moves it, to CANCELED.
    QCOMPARE(lite.state(), row.contains("order_canceled") ? OrderStates::CANCELED : OrderStates::UNKNOWN);
}

void TestBillingModeldata::orderFullSubLists()
{
    OrderModeldataFull order(nullptr);
    // The sub-lists are built from the order_lines and order_pays arrays. The second payment
    // carries only its guid and is still counted as an item.
    order.updateFromJson({{"order_guid", "o1"},
                          {"order_lines", QJsonArray{QJsonObject{{"orderline_guid", "l1"}, {"orderline_order", "o1"},
                                                                  {"product_guid", "p1"}, {"supplier_guid", "s1"}}}},
                          {"order_pays", QJsonArray{QJsonObject{{"orderpay_guid", "op1"}, {"orderpay_type", "CASH"}},
                                                    QJsonObject{{"orderpay_guid", "op2"}}}}});
    QCOMPARE(order.lines.items().length(), 1);
    QCOMPARE(order.pays.items().length(), 2);
    OrderLineModeldata *line = order.lines.items().items().at(0);
    QCOMPARE(line->orderGuid.oldValue(), QStringLiteral("o1"));
    QCOMPARE(line->productGuid.oldValue(), QStringLiteral("p1"));
    // The payment type string "CASH" is read as the Payment::CASH enum value.
    QCOMPARE(order.pays.items().items().at(0)->type.oldValue(), int(Payment::CASH));
    // The change form of a line carries its own key and the joined keys it was loaded with.
    const QJsonObject lineJson = line->toJson();
    QCOMPARE(lineJson.value("orderline_guid").toString(), QStringLiteral("l1"));
    QCOMPARE(lineJson.value("product_guid").toString(), QStringLiteral("p1"));
    // A row with an empty order_lines array empties the lines, and the test expects the payments
    // to be empty afterwards as well, although order_pays is absent from that row.
    order.updateFromJson({{"order_lines", QJsonArray()}});
    QCOMPARE(order.lines.items().length(), 0);
    QCOMPARE(order.pays.items().length(), 0);
    // Runs the pending deferred deletions queued while the sub-lists were emptied, before the
    // order goes out of scope.
    flushDeferredDeletes();
}

void TestBillingModeldata::billRecomputesBeforeChanged()
{
    BillModeldataLite bill(nullptr);
    // The number is loaded without a date, so both ids start out empty.
    bill.updateFromJson({{"bill_guid", "b1"}, {"bill_number", 17}});
    SignalRecorder recorder;
    recorder.watch(&bill, "billLiteIdChanged");
    recorder.watch(&bill, "billFullIdChanged");
    recorder.watch(&bill, "changed");
    QStringList seen;
    connect(&bill, &AbstractModeldata::changed, this, [&] { seen << bill.billFullId(); });
    bill.updateFromJson({{"bill_date", "2024-03-05"}});
    // The numbers first; the sorting number's changed() (heard before billFullIdChanged itself,
    // which the object relays first), then the date's own.
    QCOMPARE(recorder.names(), (QStringList{"billLiteIdChanged", "changed", "billFullIdChanged", "changed"}));
    // Both changed() handlers already see the recomputed padded id, so the number properties are
    // updated before any changed() is emitted.
    QCOMPARE(seen, (QStringList{"2024-000000017", "2024-000000017"}));

    ReceiptModeldataLite receipt(nullptr);
    receipt.updateFromJson({{"receipt_guid", "r1"}, {"receipt_number", 8}});
    SignalRecorder notes;
    notes.watch(&receipt, "receiptLiteIdChanged");
    notes.watch(&receipt, "receiptFullIdChanged");
    notes.watch(&receipt, "changed");
    receipt.updateFromJson({{"receipt_date", "2024-03-05"}});
    QCOMPARE(notes.names(), (QStringList{"receiptLiteIdChanged", "changed", "receiptFullIdChanged", "changed"}));
    // The number alone: the sorting number's move is the only change of the row.
    notes.clear();
    // With only the number loaded, the date's own changed() is missing and three signals remain.
    receipt.updateFromJson({{"receipt_number", 9}});
    QCOMPARE(notes.names(), (QStringList{"receiptLiteIdChanged", "changed", "receiptFullIdChanged"}));
}

void TestBillingModeldata::billDrivers()
{
    BillModeldataFull bill(nullptr);
    // The initial load happens before the spy, so only the later loads are counted.
    bill.updateFromJson({{"bill_guid", "b1"}});
    QSignalSpy changed(&bill, &AbstractModeldata::changed);
    // None of these columns emits changed(), not even the lines array. tc_module "TRAINER" is read
    // as Module::TRAINER.
    bill.updateFromJson({{"bill_replaces", "X"}, {"bill_total_ttc", "12.00 €"}, {"resa_number", 4},
                         {"parentinfo_lastname", "Martin"}, {"bill_hotel", "Hôtel"}, {"tc_module", "TRAINER"},
                         {"bill_lines", QJsonArray{QJsonObject{{"billline_guid", "l1"}}}}});
    QCOMPARE(bill.trainingContractModule.oldValue(), int(Module::TRAINER));
    QCOMPARE(changed.count(), 0);
    // Module, crediting and the reservation's parent each count once: 3.
    bill.updateFromJson({{"bill_module", "SHOP"}, {"bill_crediting", true}, {"resa_parent", "pi1"}});
    QCOMPARE(changed.count(), 3);
    // The cancellation, the amount due and the links the bill lists filter by.
    bill.updateFromJson({{"bill_canceled", true}, {"bill_remain_ttc", "1.00 €"}, {"bill_resa", "r1"},
                         {"bill_order", "o1"}, {"bill_contract", "k1"}, {"bill_training_contract", "t1"},
                         {"bill_parent_training_pack", "p1"}});
    // Seven more columns bring the running count to 10.
    QCOMPARE(changed.count(), 10);
    // The client guid is read from the resa_parent column loaded above.
    QCOMPARE(bill.clientGuid.oldValue(), QStringLiteral("pi1"));
    flushDeferredDeletes();
}

void TestBillingModeldata::documentDisplay_data()
{
    // bill chooses between a bill and a delivery note. Unlike an order, an empty number leaves
    // nothing after "n°". " - remplace …" comes before " - annulée", and the crediting flag does
    // not appear in the display.
    QTest::addColumn<bool>("bill");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("display");

    QTest::newRow("fresh bill") << true << QJsonObject() << QStringLiteral("Facture n° ()");
    QTest::newRow("bill replacing, cancelled")
        << true
        << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 17}, {"parentinfo_lastname", "Martin"},
                       {"bill_replaces", "X"}, {"bill_canceled", true}}
        << QStringLiteral("Facture n°2024-17 (MARTIN) - remplace X - annulée");
    QTest::newRow("credit note") << true
                                 << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 18}, {"bill_crediting", true}}
                                 << QStringLiteral("Facture n°2024-18 ()");
    // A blank replaced reference is kept as is, leaving two trailing spaces.
    QTest::newRow("blank replaced reference") << true << QJsonObject{{"bill_replaces", " "}}
                                              << QStringLiteral("Facture n° () - remplace  ");
    QTest::newRow("fresh note") << false << QJsonObject() << QStringLiteral("BL n° ()");
    QTest::newRow("note") << false
                          << QJsonObject{{"receipt_date", "2024-03-05"}, {"receipt_number", 8}, {"parentinfo_lastname", "Martin"}}
                          << QStringLiteral("BL n°2024-8 (MARTIN)");
    // A last name of "%1" comes through unchanged, apart from uppercasing, which leaves it as it
    // is.
    QTest::newRow("note replacing, cancelled")
        << false << QJsonObject{{"receipt_replaces", "BL 7"}, {"receipt_canceled", true}, {"parentinfo_lastname", "%1"}}
        << QStringLiteral("BL n° (%1) - remplace BL 7 - annulée");
}

void TestBillingModeldata::documentDisplay()
{
    QFETCH(bool, bill);
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    // The static_cast gives both branches of the conditional a common pointer type.
    std::unique_ptr<AbstractModeldata> lite(bill ? static_cast<AbstractModeldata *>(new BillModeldataLite(nullptr))
                                                 : new ReceiptModeldataLite(nullptr));
    std::unique_ptr<AbstractModeldata> full(bill ? static_cast<AbstractModeldata *>(new BillModeldataFull(nullptr))
                                                 : new ReceiptModeldataFull(nullptr));
    lite->updateFromJson(row);
    full->updateFromJson(row);
    QCOMPARE(lite->getGenericDisplay(), display);
    QCOMPARE(full->getGenericDisplay(), display);
}

void TestBillingModeldata::documentLinesRefreshTheirRows()
{
    BillModeldataFull bill(nullptr);
    ReceiptModeldataFull receipt(nullptr);
    bill.updateFromJson({{"bill_lines", QJsonArray{QJsonObject{{"billline_guid", "l1"}, {"billline_number", 1}}}},
                         {"bill_pays", QJsonArray{QJsonObject{{"billpay_guid", "p1"}}}}});
    receipt.updateFromJson({{"receipt_lines", QJsonArray{QJsonObject{{"receiptline_guid", "l1"}}}},
                            {"receipt_pays", QJsonArray{QJsonObject{{"receiptpay_guid", "p1"}}}}});
    // Collects the single bill line, bill payment, receipt line and receipt payment loaded above.
    const QList<AbstractModeldata *> rows{bill.billLines.items().items().at(0), bill.billPays.items().items().at(0),
                                          receipt.receiptLines.items().items().at(0),
                                          receipt.receiptPays.items().items().at(0)};
    QSignalSpy billChanged(&bill, &AbstractModeldata::changed);
    for (AbstractModeldata *row : rows) {
        QSignalSpy changed(row, &AbstractModeldata::changed);
        // Everything but the number is quiet.
        row->updateFromJson({{"billline_label", "x"}, {"billpay_type", "Espèces"}, {"receiptline_label", "x"},
                             {"receiptpay_type", "Espèces"}, {"billpay_date", "2024-01-01"}});
        QCOMPARE(changed.count(), 0);
        // Only each row's own number column emits changed(), exactly once per row.
        row->updateFromJson({{"billline_number", 2}, {"billpay_number", 2}, {"receiptline_number", 2},
                             {"receiptpay_number", 2}});
        QCOMPARE(changed.count(), 1);
    }
    // Changes in the rows do not emit changed() on the parent bill, and its line model still holds
    // its single row.
    QCOMPARE(billChanged.count(), 0);
    QCOMPARE(bill.billLines.model()->length(), 1);
    flushDeferredDeletes();
}

QTEST_MAIN(TestBillingModeldata)
#include "tst_billingmodeldata.moc"
