// The establishment records beyond their columns: the establishment's total tax rate, the
// establishment columns the rows leave alone, the product's stock batches, enumeration keys, which
// reloads refresh list rows, and the typed list wrappers.

#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/hotelmodeldata.h"
#include "data/objects/establishment/pricemodeldata.h"
#include "data/objects/establishment/roommodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/establishment/shopmodeldata.h"
#include "data/objects/establishment/taskmodeldata.h"
#include "launcher/typesmodule.h"
#include "support/deferreddelete.h"
#include "support/listwrappercheck.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

#include <type_traits>

using namespace Ombrel;

using ListWrapperCheck::infoOf;

namespace {

using Make = AbstractModeldata *(*)();

// Same creator pattern as the displays test: a parentless object owned by the caller.
template <typename T>
AbstractModeldata *make()
{
    return new T(nullptr);
}

// Column names of the hotels table as listed by the DatabaseDef singleton, in the order fields()
// returns them. Used to count the table's columns and to check that a name exists.
QStringList hotelColumnNames()
{
    QStringList names;
    for (const FieldDef *field : DatabaseDef::instance()->hotels.fields())
        names << field->name();
    return names;
}

} // namespace

// Lets a creator function pointer be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(Make)

class TestEstablishmentModeldata : public QObject
{
    Q_OBJECT

private slots:
    void totalTaxRate();
    void totalTaxRateFollowsLoadsOnly();
    void uncarriedColumns_data();
    void uncarriedColumns();
    void signatureColumn();
    void productStocks();
    void enumerationKeys_data();
    void enumerationKeys();
    void reloadRefreshesListRow_data();
    void reloadRefreshesListRow();
    void listWrappers_data();
    void listWrappers();
    void qmlSeesListWrappersAsTypes();
};

// The total is the sum of the three loaded rates, and 0 on a fresh object.
void TestEstablishmentModeldata::totalTaxRate()
{
    HotelModeldataFull hotel(nullptr);
    QCOMPARE(hotel.totalTaxRate(), 0.0);
    QCOMPARE(hotel.property("totalTaxRate").toDouble(), 0.0);
    QSignalSpy spy(&hotel, &HotelModeldataFull::totalTaxRateChanged);
    hotel.updateFromJson({{"hotel_tax_1_rate", 20}, {"hotel_tax_2_rate", 5.5}, {"hotel_tax_3_rate", 0}});
    QCOMPARE(hotel.totalTaxRate(), 25.5);
    // Two signals, not three: the third rate loads as 0, the same as its fresh value, so only the
    // two rates that change are announced.
    QCOMPARE(spy.count(), 2);
    // A load that changes all three rates announces each.
    hotel.updateFromJson({{"hotel_tax_1_rate", 10}, {"hotel_tax_2_rate", 2.1}, {"hotel_tax_3_rate", 1}});
    QCOMPARE(spy.count(), 5);
    // 10 + 2.1 + 1 → 13.1; three more signals bring the count from 2 to 5.
    QCOMPARE(hotel.totalTaxRate(), 10 + 2.1 + 1.0);
    // The same rates again: nothing moves.
    hotel.updateFromJson({{"hotel_tax_1_rate", 10}, {"hotel_tax_2_rate", 2.1}, {"hotel_tax_3_rate", 1}});
    QCOMPARE(spy.count(), 5);
    // Looked up by name so the checks below read the declared property rather than the C++ getter.
    const QMetaProperty property = hotel.metaObject()->property(hotel.metaObject()->indexOfProperty("totalTaxRate"));
    QVERIFY(!property.isWritable());
    QCOMPARE(property.notifySignal().name(), QByteArray("totalTaxRateChanged"));
    // Computed values come after every column.
    QCOMPARE(property.propertyIndex(), hotel.metaObject()->propertyCount() - 1);
}

// The total is recomputed only from loaded rates: an edited rate neither moves it nor emits a
// signal.
void TestEstablishmentModeldata::totalTaxRateFollowsLoadsOnly()
{
    HotelModeldataFull hotel(nullptr);
    hotel.updateFromJson({{"hotel_tax_1_rate", 20}, {"hotel_tax_2_rate", 5.5}});
    QSignalSpy spy(&hotel, &HotelModeldataFull::totalTaxRateChanged);
    QSignalSpy changed(&hotel, &AbstractModeldata::changed);
    // Editing tax2Rate to 7.0 leaves the total at 20 + 5.5 = 25.5, with no totalTaxRateChanged and
    // no changed signal.
    QVERIFY(hotel.tax2Rate.setProperty("newValue", 7.0));
    QCOMPARE(hotel.totalTaxRate(), 25.5);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestEstablishmentModeldata::uncarriedColumns_data()
{
    QTest::addColumn<QString>("column");
    // The twelve table columns that neither hotel class carries; signatureColumn relies on this
    // count.
    for (const char *column : {"hotel_legal_info_groomer", "hotel_oapp_trainer_packs", "hotel_email_txt_trainer_pack_bill",
                               "hotel_email_txt_trainer_modify", "hotel_email_txt_groomer_bill", "hotel_email_txt_groomer_pack_bill",
                               "hotel_email_txt_groomer_confirm", "hotel_email_txt_groomer_create", "hotel_email_txt_groomer_contract",
                               "hotel_email_txt_groomer_parent_pack_contract", "hotel_email_txt_groomer_cancel",
                               "hotel_email_txt_groomer_modify"})
        QTest::newRow(column) << QString::fromLatin1(column);
}

void TestEstablishmentModeldata::uncarriedColumns()
{
    QFETCH(QString, column);
    // Requires the column to exist in the table, so a renamed column fails here instead of passing
    // the checks below vacuously.
    QVERIFY(hotelColumnNames().contains(column));
    // Both classes must ignore the column when loading and leave it out of either JSON form.
    for (Make makeHotel : {&make<HotelModeldataLite>, &make<HotelModeldataFull>}) {
        QScopedPointer<AbstractModeldata> hotel(makeHotel());
        // The column is loaded next to a guid with a text value, as a real row would send it.
        const QJsonObject row{{"hotel_guid", "h1"}, {column, "texte"}};
        hotel->updateFromJson(row, true);
        for (const WrapperDef *wrapper : hotel->wrappersList())
            QVERIFY(wrapper->fieldName() != column);
        // toJson(true) and toJson() are both checked, so neither output form may emit the column.
        QVERIFY(!hotel->toJson(true).contains(column));
        QVERIFY(!hotel->toJson().contains(column));
    }
}

void TestEstablishmentModeldata::signatureColumn()
{
    // The twelve uncarried columns aside, the two rows carry every column of the table.
    HotelModeldataFull full(nullptr);
    // Any column added to the table without a wrapper, or added to the list of uncarried columns,
    // breaks this count.
    QCOMPARE(full.wrappersList().size() + 12, hotelColumnNames().size());
    // Pins the signature wrapper to position 36 of the Full class's list.
    QCOMPARE(full.wrappersList().at(36)->fieldName(), QStringLiteral("hotel_signature"));
    QSignalSpy changed(&full, &AbstractModeldata::changed);
    // Loading true changes the stored value, so changed fires exactly once.
    full.updateFromJson({{"hotel_signature", true}});
    QVERIFY(full.signature.oldValue());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(full.toJson(true).value("hotel_signature"), QJsonValue(true));
    // The edit to false shows up in toJson(), while the loaded value stays in the signature's
    // oldValue.
    QVERIFY(full.signature.setProperty("newValue", false));
    QCOMPARE(full.toJson().value("hotel_signature"), QJsonValue(false));
}

// Nested "stocks" rows load into a list model of StockModeldata, found by stock_guid and kept in
// load order.
void TestEstablishmentModeldata::productStocks()
{
    ProductModeldataFull product(nullptr);
    const QJsonArray batches{QJsonObject{{"stock_guid", "s1"}, {"stock_tracking", "L41"}, {"stock_quantity", 12}},
                             QJsonObject{{"stock_guid", "s2"}, {"stock_tracking", "L42"}, {"stock_promo_unit", "PERCENT"}}};
    product.updateFromJson({{"product_guid", "p1"}, {"product_title", "Croquettes"}, {"stocks", batches}});
    QCOMPARE(product.stocks.model()->length(), 2);
    auto *second = qobject_cast<StockModeldata *>(product.stocks.model()->find(QStringLiteral("s2")));
    QVERIFY(second);
    QCOMPARE(second->tracking.oldValue(), QStringLiteral("L42"));
    // The unit key "PERCENT" is stored as the int value of Unit::PERCENT.
    QCOMPARE(second->promoUnit.oldValue(), int(Unit::PERCENT));
    // find("s1") and at(0) must return the same object, so the batches keep the order of the JSON
    // array.
    QCOMPARE(product.stocks.model()->find(QStringLiteral("s1")), product.stocks.model()->at(0));
    QCOMPARE(product.toJson().value("stocks").toArray().size(), 2);
    // A batch's own change reaches its row in the list, not the product.
    QSignalSpy productChanged(&product, &AbstractModeldata::changed);
    QSignalSpy rows(product.stocks.model(), &QAbstractItemModel::dataChanged);
    // Selecting one batch yields one dataChanged on the list and no changed on the product.
    second->set_sel(true);
    QCOMPARE(rows.count(), 1);
    QCOMPARE(productChanged.count(), 0);
    // Reloading a product's title refreshes its rows: the product lists sort by it.
    QSignalSpy title(&product.title, &WrapperDef::oldValueChanged);
    // Loading a title from "Croquettes" to "Pâtée" fires oldValueChanged once on the title and
    // changed once on the product.
    product.updateFromJson({{"product_title", "Pâtée"}});
    QCOMPARE(title.count(), 1);
    QCOMPARE(productChanged.count(), 1);
    // That row had no "stocks": the batches go.
    QCOMPARE(product.stocks.model()->length(), 0);
    QCOMPARE(product.toJson().value("stocks").toArray(), QJsonArray());
    flushDeferredDeletes();
}

void TestEstablishmentModeldata::enumerationKeys_data()
{
    QTest::addColumn<QJsonValue>("key");
    QTest::addColumn<int>("value");
    // Only exact upper-case names map to their enum values.
    QTest::newRow("DOG") << QJsonValue("DOG") << int(AnimalType::DOG);
    QTest::newRow("HUMAN") << QJsonValue("HUMAN") << int(AnimalType::HUMAN);
    // Keys are case-sensitive: "dog" maps to UNKNOWN, as do unknown names and numbers.
    QTest::newRow("lower case") << QJsonValue("dog") << int(AnimalType::UNKNOWN);
    QTest::newRow("unknown key") << QJsonValue("LION") << int(AnimalType::UNKNOWN);
    QTest::newRow("number") << QJsonValue(1) << int(AnimalType::UNKNOWN);
}

void TestEstablishmentModeldata::enumerationKeys()
{
    QFETCH(QJsonValue, key);
    QFETCH(int, value);
    ClassModeldataFull klass(nullptr);
    // Loading CAT first ensures an UNKNOWN result comes from the second load overwriting CAT, not
    // from the fresh default.
    klass.updateFromJson({{"class_pet_type", "CAT"}});
    klass.updateFromJson({{"class_pet_type", key}});
    QCOMPARE(klass.petType.oldValue(), value);
}

void TestEstablishmentModeldata::reloadRefreshesListRow_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QJsonObject>("second");
    // Expected number of changed signals from the second load alone.
    QTest::addColumn<int>("changes");

    const QJsonObject hotel{{"hotel_title", "Les Pins"}, {"hotel_city", "Nantes"}, {"hotel_zipcode", "44000"}};
    // For the Full hotel, a new city emits nothing while a new postal code emits once; which
    // columns count differs from class to class.
    QTest::newRow("establishment city") << &make<HotelModeldataFull> << hotel << QJsonObject{{"hotel_city", "Rezé"}} << 0;
    QTest::newRow("establishment postal code") << &make<HotelModeldataFull> << hotel << QJsonObject{{"hotel_zipcode", "44400"}} << 1;
    QTest::newRow("establishment deposit for the app") << &make<HotelModeldataLite> << hotel
                                                       << QJsonObject{{"hotel_oapp_resa_deposit", true}} << 0;
    const QJsonObject room{{"room_title", "Box 3"}, {"class_title", "Chenil"}};
    QTest::newRow("room disabled") << &make<RoomModeldataFull> << room << QJsonObject{{"room_disable", true}} << 1;
    QTest::newRow("room class title") << &make<RoomModeldataFull> << room << QJsonObject{{"class_title", "Chatterie"}} << 1;
    QTest::newRow("room portal visibility") << &make<RoomModeldataLite> << room << QJsonObject{{"room_visible", true}} << 0;
    const QJsonObject period{{"roomcal_start", "2024-08-01"}, {"room_title", "Box 3"}};
    QTest::newRow("closing title") << &make<CalendarRoomModeldataLite> << period << QJsonObject{{"room_title", "Box 4"}} << 0;
    QTest::newRow("closing end") << &make<CalendarRoomModeldataLite> << period << QJsonObject{{"roomcal_end", "2024-08-15"}} << 1;
    const QJsonObject basePrice{{"bp_year", 2024}, {"bp_price", 20}, {"class_title", "Chenil"}};
    // Only the year refreshes a base price row: 2024 → 2025 emits once.
    QTest::newRow("base price year") << &make<BasePriceModeldata> << basePrice << QJsonObject{{"bp_year", 2025}} << 1;
    // Reloading identical values emits nothing.
    QTest::newRow("base price same values") << &make<BasePriceModeldata> << basePrice << basePrice << 0;
    // The price and class title change here, yet no signal is expected.
    QTest::newRow("base price amount and title") << &make<BasePriceModeldata> << basePrice
                                                 << QJsonObject{{"bp_price", 21}, {"class_title", "Chatterie"}} << 0;
    const QJsonObject rebate{{"reduc_duration", 7}, {"reduc_value", 15}};
    // A new rebate value emits nothing, while reduc_for_cats below emits once.
    QTest::newRow("rebate value") << &make<RebateModeldataFull> << rebate << QJsonObject{{"reduc_value", 20}} << 0;
    QTest::newRow("rebate for cats") << &make<RebateModeldataFull> << rebate << QJsonObject{{"reduc_for_cats", true}} << 1;
    const QJsonObject discount{{"discount_number", 3}, {"discount_value", 10}};
    QTest::newRow("discount value and unit") << &make<DiscountModeldataLite> << discount
                                             << QJsonObject{{"discount_value", 5}, {"discount_unit", "PERCENT"}} << 0;
    // Changing the parent category from c1 to c2 emits once.
    QTest::newRow("category parent") << &make<CategoryModeldataFull> << QJsonObject{{"cat_nested", "c1"}}
                                     << QJsonObject{{"cat_nested", "c2"}} << 1;
    QTest::newRow("stock title") << &make<StockModeldata> << QJsonObject{{"product_title", "Croquettes"}}
                                 << QJsonObject{{"product_title", "Pâtée"}, {"stock_tracking", "L1"}} << 0;
    QTest::newRow("supplier name") << &make<SupplierModeldataFull> << QJsonObject{{"supplier_social_res", "A"}}
                                   << QJsonObject{{"supplier_social_res", "B"}} << 1;
    QTest::newRow("task details") << &make<TaskModeldataFull> << QJsonObject{{"task_details", "a"}}
                                  << QJsonObject{{"task_details", "b"}, {"task_date", "2024-03-05"}} << 0;
    QTest::newRow("exceptional refusal") << &make<ExtraScheduleModeldataLite> << QJsonObject{{"extrasched_title", "Noël"}}
                                         << QJsonObject{{"extrasched_forbid", true}} << 0;
}

void TestEstablishmentModeldata::reloadRefreshesListRow()
{
    QFETCH(Make, make);
    QFETCH(QJsonObject, first);
    QFETCH(QJsonObject, second);
    QFETCH(int, changes);
    QScopedPointer<AbstractModeldata> object(make());
    object->updateFromJson(first);
    // The spy is created after the first load, so only the second load is counted.
    QSignalSpy changed(object.data(), &AbstractModeldata::changed);
    object->updateFromJson(second);
    QCOMPARE(changed.count(), changes);
}

void TestEstablishmentModeldata::listWrappers_data()
{
    // ListWrapperCheck::Info is built by infoOf<T>() from the test support code and passed with
    // the expected column count to ListWrapperCheck::verify.
    QTest::addColumn<ListWrapperCheck::Info>("info");
    QTest::addColumn<int>("columns");

    // The hotel Lite list expects 37 columns; each count below is checked for its own wrapper
    // type.
    QTest::newRow("HotelModeldataLiteListWrapper") << infoOf<HotelModeldataLiteListWrapper>() << 37;
    QTest::newRow("ClassModeldataLiteListWrapper") << infoOf<ClassModeldataLiteListWrapper>() << 5;
    QTest::newRow("RoomModeldataLiteListWrapper") << infoOf<RoomModeldataLiteListWrapper>() << 9;
    QTest::newRow("CalendarRoomModeldataLiteListWrapper") << infoOf<CalendarRoomModeldataLiteListWrapper>() << 5;
    QTest::newRow("CalendarClassModeldataLiteListWrapper") << infoOf<CalendarClassModeldataLiteListWrapper>() << 5;
    QTest::newRow("ScheduleModeldataLiteListWrapper") << infoOf<ScheduleModeldataLiteListWrapper>() << 3;
    QTest::newRow("ExtraScheduleModeldataLiteListWrapper") << infoOf<ExtraScheduleModeldataLiteListWrapper>() << 6;
    QTest::newRow("BasePriceModeldataListWrapper") << infoOf<BasePriceModeldataListWrapper>() << 5;
    QTest::newRow("PriceModeldataLiteListWrapper") << infoOf<PriceModeldataLiteListWrapper>() << 5;
    QTest::newRow("DiscountModeldataLiteListWrapper") << infoOf<DiscountModeldataLiteListWrapper>() << 7;
    QTest::newRow("FeeModeldataLiteListWrapper") << infoOf<FeeModeldataLiteListWrapper>() << 4;
    QTest::newRow("OptionModeldataLiteListWrapper") << infoOf<OptionModeldataLiteListWrapper>() << 5;
    QTest::newRow("RebateModeldataLiteListWrapper") << infoOf<RebateModeldataLiteListWrapper>() << 8;
    QTest::newRow("PromoModeldataLiteListWrapper") << infoOf<PromoModeldataLiteListWrapper>() << 5;
    QTest::newRow("CategoryModeldataLiteListWrapper") << infoOf<CategoryModeldataLiteListWrapper>() << 3;
    QTest::newRow("ProductModeldataLiteListWrapper") << infoOf<ProductModeldataLiteListWrapper>() << 17;
    QTest::newRow("StockModeldataListWrapper") << infoOf<StockModeldataListWrapper>() << 14;
    QTest::newRow("SupplierModeldataLiteListWrapper") << infoOf<SupplierModeldataLiteListWrapper>() << 6;
    QTest::newRow("TaskModeldataLiteListWrapper") << infoOf<TaskModeldataLiteListWrapper>() << 7;
}

void TestEstablishmentModeldata::listWrappers()
{
    QFETCH(ListWrapperCheck::Info, info);
    QFETCH(int, columns);
    // verify from the test support code does the whole check on the row's wrapper type and
    // expected count.
    ListWrapperCheck::verify(info, columns);
    flushDeferredDeletes();
}

void TestEstablishmentModeldata::qmlSeesListWrappersAsTypes()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The import and the three typed properties are the whole check; the properties stay unset.
    component.setData("import QtQml 2.15\nimport OmbrelTypes 1.0\n"
                      "QtObject { property HotelModeldataLiteListWrapper hotels; property StockModeldataListWrapper stocks;"
                      " property TaskModeldataLiteListWrapper tasks }\n",
                      QUrl());
    // create() returns null if the import or any property type can't be resolved, and
    // errorString() then shows the QML errors.
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
}

QTEST_MAIN(TestEstablishmentModeldata)
#include "tst_establishmentmodeldata.moc"
