// Display texts of the establishment records: exact blanks, signs and decimals, fresh objects,
// placeholders in loaded texts kept as typed, and edits that show only once saved and reloaded.

#include "data/objects/establishment/adjustmentmodeldata.h"
#include "data/objects/establishment/hotelmodeldata.h"
#include "data/objects/establishment/pricemodeldata.h"
#include "data/objects/establishment/roommodeldata.h"
#include "data/objects/establishment/schedulemodeldata.h"
#include "data/objects/establishment/shopmodeldata.h"
#include "data/objects/establishment/taskmodeldata.h"
#include "support/deferreddelete.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopedPointer>
#include <QtTest>

using namespace Ombrel;

namespace {

// A family's classes (Lite and Full share one display text; a one-class family names it twice).
struct Family
{
    // Creator of the Lite class: each call returns a new object with no QObject parent, and the
    // caller deletes it.
    AbstractModeldata *(*lite)();
    // Creator of the Full class. For a one-class family it points to the same instantiation as
    // lite, so every row runs twice on that class.
    AbstractModeldata *(*full)();
};

// One instantiation per class gives Family a plain function pointer, so no object exists until the
// test loop calls it.
template <typename T>
AbstractModeldata *make()
{
    // A null parent leaves deletion to the QScopedPointer in display().
    return new T(nullptr);
}

// Full defaults to Lite, so family<StockModeldata>() yields two pointers to make<StockModeldata>.
template <typename Lite, typename Full = Lite>
Family family()
{
    return {&make<Lite>, &make<Full>};
}

} // namespace

// QTest::addColumn<Family> and QFETCH keep each row in a QVariant, which needs Family declared as
// a metatype.
Q_DECLARE_METATYPE(Family)

class TestEstablishmentDisplays : public QObject
{
    Q_OBJECT

private slots:
    void display_data();
    // Runs once per row of display_data(), on both classes of the row's family.
    void display();
};

void TestEstablishmentDisplays::display_data()
{
    QTest::addColumn<Family>("family");
    // Loaded in full; an empty row leaves the object fresh.
    QTest::addColumn<QJsonObject>("row");
    // Compared exactly, so every blank, sign, decimal and line break in these strings matters.
    QTest::addColumn<QString>("display");
    // A property whose edited value then changes, without changing the text.
    QTest::addColumn<QString>("edited");
    // Written to the wrapper's newValue. Rows with an empty "edited" never read it, so they pass
    // an invalid QVariant.
    QTest::addColumn<QVariant>("edit");

    const Family hotel = family<HotelModeldataLite, HotelModeldataFull>();
    // The title is edited to "Les Chênes" after loading, and the text must still read "Les Pins".
    QTest::newRow("establishment") << hotel << QJsonObject{{"hotel_title", "Les Pins"}} << "Les Pins" << "title" << QVariant("Les Chênes");
    // An empty row skips loading entirely, so this checks the text of a freshly built object: here
    // an empty string.
    QTest::newRow("establishment, fresh") << hotel << QJsonObject() << "" << "" << QVariant();

    const Family klass = family<ClassModeldataLite, ClassModeldataFull>();
    QTest::newRow("class") << klass << QJsonObject{{"class_title", "Chenil"}} << "Chenil" << "title" << QVariant("Chatterie");

    const Family room = family<RoomModeldataLite, RoomModeldataFull>();
    const QJsonObject box3{{"room_title", "Box 3"}, {"class_title", "Chenil"}};
    // Room text is "title (class title)"; the class title comes from the room's own row.
    QTest::newRow("room") << room << box3 << "Box 3 (Chenil)" << "title" << QVariant("Box 4");
    // A missing class title leaves empty parentheses; no fallback text is used.
    QTest::newRow("room, no class title") << room << QJsonObject{{"room_title", "Box 3"}} << "Box 3 ()" << "" << QVariant();
    // The "%1" and "%2" typed in the titles must come out literally. Any formatting that
    // substitutes one loaded value into another's placeholders would fail this row.
    QTest::newRow("room, placeholders") << room << QJsonObject{{"room_title", "Box %1"}, {"class_title", "%2"}} << "Box %1 (%2)"
                                        << "" << QVariant();

    const Family roomPeriod = family<CalendarRoomModeldataLite, CalendarRoomModeldataFull>();
    // Equal start and end give the one-day form "le dd/MM/yyyy", converted from the ISO date.
    // Editing the end to 2024-07-20 must not switch the text to the range form.
    QTest::newRow("room closing, one day") << roomPeriod
                                           << QJsonObject{{"roomcal_start", "2024-07-14"}, {"roomcal_end", "2024-07-14"}, {"room_title", "Box 3"}}
                                           << "le 14/07/2024 (Box 3)" << "end" << QVariant("2024-07-20");
    // Different days give the range form "du start au end".
    QTest::newRow("room closing, days") << roomPeriod
                                        << QJsonObject{{"roomcal_start", "2024-08-01"}, {"roomcal_end", "2024-08-15"}, {"room_title", "Box 3"}}
                                        << "du 01/08/2024 au 15/08/2024 (Box 3)" << "" << QVariant();
    // Both dates are blank and therefore equal, so even a fresh object uses the one-day form:
    // "le", two blanks, then "()".
    QTest::newRow("room closing, fresh") << roomPeriod << QJsonObject() << "le  ()" << "" << QVariant();
    // A start with no end counts as two different days, so the range form shows a blank after
    // "au".
    QTest::newRow("room closing, no end") << roomPeriod << QJsonObject{{"roomcal_start", "2024-08-01"}, {"room_title", "Box 3"}}
                                          << "du 01/08/2024 au  (Box 3)" << "" << QVariant();
    // An end before the start is printed as loaded, with no reordering or rejection.
    QTest::newRow("room closing, end first") << roomPeriod
                                             << QJsonObject{{"roomcal_start", "2024-08-15"}, {"roomcal_end", "2024-08-01"}, {"room_title", "Box 3"}}
                                             << "du 15/08/2024 au 01/08/2024 (Box 3)" << "" << QVariant();
    const Family classPeriod = family<CalendarClassModeldataLite, CalendarClassModeldataFull>();
    QTest::newRow("class closing") << classPeriod
                                   << QJsonObject{{"classcal_start", "2024-07-14"}, {"classcal_end", "2024-07-14"}, {"class_title", "Chenil"}}
                                   << "le 14/07/2024 (Chenil)" << "" << QVariant();
    // Class closings follow the same shape as room closings, with the class title in the
    // parentheses.
    QTest::newRow("class closing, fresh") << classPeriod << QJsonObject() << "le  ()" << "" << QVariant();

    const Family week = family<ScheduleModeldataLite, ScheduleModeldataFull>();
    // "SUNDAY" maps to "Dimanche", and a non-empty span list reads "ouvert". The edit empties the
    // list without changing the text.
    QTest::newRow("weekday open") << week << QJsonObject{{"sched_weekday", "SUNDAY"}, {"sched_timespans", QJsonArray{QJsonArray{"09:00", "12:00"}}}}
                                  << "Dimanche : ouvert" << "timespans" << QVariant(QJsonArray());
    // An empty span list reads "fermé"; the edit adds a span.
    QTest::newRow("weekday closed") << week << QJsonObject{{"sched_weekday", "MONDAY"}, {"sched_timespans", QJsonArray()}}
                                    << "Lundi : fermé" << "timespans" << QVariant(QJsonArray{QJsonArray{"09:00", "12:00"}});
    // A fresh object has a blank day name and no spans, so it reads " : fermé".
    QTest::newRow("weekday, fresh") << week << QJsonObject() << " : fermé" << "" << QVariant();

    const Family extra = family<ExtraScheduleModeldataLite, ExtraScheduleModeldataFull>();
    // A three-day range with forbid true and no spans reads "fermé". The title goes on a second
    // line in parentheses.
    QTest::newRow("exceptional days") << extra
                                      << QJsonObject{{"extrasched_first_day", "2024-12-24"}, {"extrasched_last_day", "2024-12-26"},
                                                     {"extrasched_title", "Noël"}, {"extrasched_forbid", true}}
                                      << "du 24/12/2024 au 26/12/2024 : fermé\n(Noël)" << "timespans" << QVariant(QJsonArray{QJsonArray()});
    // One inner empty array still makes the outer list non-empty, so the day reads "ouvert". The
    // "%1" title stays as typed.
    QTest::newRow("exceptional day, empty spans count as open")
        << extra << QJsonObject{{"extrasched_first_day", "2024-12-31"}, {"extrasched_last_day", "2024-12-31"},
                                {"extrasched_title", "%1"}, {"extrasched_timespans", QJsonArray{QJsonArray()}}}
        << "le 31/12/2024 : ouvert\n(%1)" << "" << QVariant();
    // The fresh form combines the one-day form with a blank date, "fermé", and "()" on the second
    // line.
    QTest::newRow("exceptional, fresh") << extra << QJsonObject() << "le  : fermé\n()" << "" << QVariant();

    const Family basePrice = family<BasePriceModeldata>();
    // The class title is wrapped in single quotes and the year is printed as a plain integer.
    QTest::newRow("base price") << basePrice << QJsonObject{{"class_title", "Chenil"}, {"bp_year", 2024}} << "'Chenil' en 2024"
                                << "baseYear" << QVariant(2025);
    // A fresh year prints as 0.
    QTest::newRow("base price, fresh") << basePrice << QJsonObject() << "'' en 0" << "" << QVariant();
    // A negative year is printed with its minus sign, without validation.
    QTest::newRow("base price, negative year") << basePrice << QJsonObject{{"class_title", "%1"}, {"bp_year", -12}} << "'%1' en -12"
                                               << "" << QVariant();
    const Family price = family<PriceModeldataLite, PriceModeldataFull>();
    QTest::newRow("price period") << price << QJsonObject{{"price_title", "Haute saison"}, {"class_title", "Chenil"}}
                                  << "Haute saison (Chenil)" << "title" << QVariant("Basse saison");
    QTest::newRow("price period, fresh") << price << QJsonObject() << " ()" << "" << QVariant();

    const Family discount = family<DiscountModeldataLite, DiscountModeldataFull>();
    // Shared base for the three discount rows; each variant below is a copy, so the inserts don't
    // leak between rows.
    const QJsonObject dogs{{"discount_number", 3}, {"class_pet_type", "DOG"}, {"class_title", "Chenil"}};
    QJsonObject percent = dogs;
    percent.insert("discount_value", 10);
    percent.insert("discount_unit", "PERCENT");
    QJsonObject amount = dogs;
    amount.insert("discount_value", 2.5);
    amount.insert("discount_unit", "AMOUNT");
    // Copied from amount, so the only difference from the amount row is the pet type.
    QJsonObject human = amount;
    human.insert("class_pet_type", "HUMAN");
    // The PERCENT unit prints the value with one decimal and " %": 10 → "-10.0 %". "DOG" becomes
    // "chien" after the count "≥ 3".
    QTest::newRow("discount, percent") << discount << percent << "≥ 3 chien (Chenil) : -10.0 %" << "value" << QVariant(20.0);
    // The AMOUNT unit prints two decimals and "/j": 2.5 → "-2.50/j". The unit is edited through
    // its int enum value.
    QTest::newRow("discount, amount") << discount << amount << "≥ 3 chien (Chenil) : -2.50/j" << "unit" << QVariant(int(Unit::PERCENT));
    // HUMAN has no animal word, which leaves two blanks between the count and the parentheses.
    QTest::newRow("discount, human class") << discount << human << "≥ 3  (Chenil) : -2.50/j" << "" << QVariant();
    // A fresh discount uses the amount form, with count 0 and value "-0.00".
    QTest::newRow("discount, fresh") << discount << QJsonObject() << "≥ 0  () : -0.00/j" << "" << QVariant();

    const Family fee = family<FeeModeldataLite, FeeModeldataFull>();
    // The weight and the price both get two decimals: 30 → "30.00" and 4 → "+4.00/j".
    QTest::newRow("weight supplement") << fee << QJsonObject{{"fee_animal", "DOG"}, {"fee_weight", 30}, {"fee_price", 4}}
                                       << "poids chien ≥ 30.00 : +4.00/j" << "value" << QVariant(5.0);
    // "OTHER" prints as "N.A.C"; 0.5 → "+0.50".
    QTest::newRow("weight supplement, other animal") << fee << QJsonObject{{"fee_animal", "OTHER"}, {"fee_weight", 2.25}, {"fee_price", 0.5}}
                                                     << "poids N.A.C ≥ 2.25 : +0.50/j" << "" << QVariant();
    // A fresh supplement has a blank animal name and zero values in the same two-decimal form.
    QTest::newRow("weight supplement, fresh") << fee << QJsonObject() << "poids  ≥ 0.00 : +0.00/j" << "" << QVariant();

    const Family rebate = family<RebateModeldataLite, RebateModeldataFull>();
    // reduc_for_dogs doesn't appear in the text. The percent form uses one decimal, as discounts
    // do: 15 → "-15.0 %".
    QTest::newRow("rebate, percent") << rebate << QJsonObject{{"reduc_duration", 7}, {"reduc_value", 15}, {"reduc_unit", "PERCENT"}, {"reduc_for_dogs", true}}
                                     << "séjour ≥ 7 jours : -15.0 %" << "duration" << QVariant(8);
    QTest::newRow("rebate, amount") << rebate << QJsonObject{{"reduc_duration", 7}, {"reduc_value", 15}, {"reduc_unit", "AMOUNT"}}
                                    << "séjour ≥ 7 jours : -15.00/j" << "" << QVariant();
    // A fresh rebate falls back to the amount form with 0 days.
    QTest::newRow("rebate, fresh") << rebate << QJsonObject() << "séjour ≥ 0 jours : -0.00/j" << "" << QVariant();

    // Only the title is shown; opt_price doesn't appear, and "%1" stays literal.
    QTest::newRow("option") << family<OptionModeldataLite, OptionModeldataFull>() << QJsonObject{{"opt_title", "Toilettage %1"}, {"opt_price", 12}}
                            << "Toilettage %1" << "title" << QVariant("Bain");
    QTest::newRow("promotion") << family<PromoModeldataLite, PromoModeldataFull>() << QJsonObject{{"offer_title", "Été"}}
                               << "Été" << "title" << QVariant("Hiver");

    QTest::newRow("category") << family<CategoryModeldataLite, CategoryModeldataFull>() << QJsonObject{{"cat_title", "Alimentation"}}
                              << "Alimentation" << "title" << QVariant("Jouets");
    const Family product = family<ProductModeldataLite, ProductModeldataFull>();
    // A product reads "title (supplier name)", both taken from the product's row.
    QTest::newRow("product") << product << QJsonObject{{"product_title", "Croquettes"}, {"supplier_social_res", "Canin SA"}}
                             << "Croquettes (Canin SA)" << "title" << QVariant("Pâtée");
    QTest::newRow("product, no supplier name") << product << QJsonObject{{"product_title", "Croquettes"}} << "Croquettes ()" << "" << QVariant();
    QTest::newRow("product, fresh") << product << QJsonObject() << " ()" << "" << QVariant();
    const Family stock = family<StockModeldata>();
    // A batch reads "tracking (product title)"; the edited property is named "tracking".
    QTest::newRow("stock batch") << stock << QJsonObject{{"stock_tracking", "L42"}, {"product_title", "Croquettes"}} << "L42 (Croquettes)"
                                 << "tracking" << QVariant("L43");
    QTest::newRow("stock batch, fresh") << stock << QJsonObject() << " ()" << "" << QVariant();
    // The supplier name column is exposed under the property name "socialReason".
    QTest::newRow("supplier") << family<SupplierModeldataLite, SupplierModeldataFull>() << QJsonObject{{"supplier_social_res", "Canin SA"}}
                              << "Canin SA" << "socialReason" << QVariant("Félin SARL");

    const Family task = family<TaskModeldataLite, TaskModeldataFull>();
    // Base row; the task rows below copy it and remove or replace single columns.
    const QJsonObject cleaning{{"task_date", "2024-03-05"}, {"task_time_begin", "09:00"}, {"task_time_end", "10:30"}, {"task_details", "Nettoyage"}};
    // With both times present, the text adds "de begin à end" between the date and the details.
    QTest::newRow("task") << task << cleaning << "le 05/03/2024 de 09:00 à 10:30 : Nettoyage" << "details" << QVariant("Rangement");
    QJsonObject untimed = cleaning;
    untimed.remove("task_time_begin");
    untimed.remove("task_time_end");
    // Without times the clause disappears; editing timeBegin afterwards must not bring it back.
    QTest::newRow("task, no times") << task << untimed << "le 05/03/2024 : Nettoyage" << "timeBegin" << QVariant("08:00");
    QJsonObject beginOnly = cleaning;
    beginOnly.remove("task_time_end");
    // A start time alone isn't enough: the whole time clause is dropped.
    QTest::newRow("task, start only") << task << beginOnly << "le 05/03/2024 : Nettoyage" << "" << QVariant();
    QJsonObject endOnly = cleaning;
    endOnly.remove("task_time_begin");
    // Likewise, an end time alone drops the clause.
    QTest::newRow("task, end only") << task << endOnly << "le 05/03/2024 : Nettoyage" << "" << QVariant();
    QJsonObject midnight = cleaning;
    midnight.insert("task_time_begin", "00:00");
    // "00:00" counts as a set time and is not mistaken for a blank.
    QTest::newRow("task, from midnight") << task << midnight << "le 05/03/2024 de 00:00 à 10:30 : Nettoyage" << "" << QVariant();
    QJsonObject undated = cleaning;
    undated.remove("task_date");
    // A missing date leaves "le" followed by two blanks, while the time clause still prints.
    QTest::newRow("task, no date") << task << undated << "le  de 09:00 à 10:30 : Nettoyage" << "" << QVariant();
    QJsonObject typed = untimed;
    typed.insert("task_details", "%1 et %2\nensuite");
    // Line breaks and placeholders in the details are copied into the text unchanged.
    QTest::newRow("task, details as typed") << task << typed << "le 05/03/2024 : %1 et %2\nensuite" << "" << QVariant();
    // A fresh task keeps only the fixed words: "le  : ".
    QTest::newRow("task, fresh") << task << QJsonObject() << "le  : " << "" << QVariant();
}

void TestEstablishmentDisplays::display()
{
    QFETCH(Family, family);
    QFETCH(QJsonObject, row);
    QFETCH(QString, display);
    QFETCH(QString, edited);
    QFETCH(QVariant, edit);
    // Checks each class of the family in turn, so a Lite and a Full that format differently fail
    // the same row.
    for (AbstractModeldata *(*make)() : {family.lite, family.full}) {
        // Deletes the object at the end of each pass.
        QScopedPointer<AbstractModeldata> object(make());
        // The fresh rows skip loading so they test the constructor's defaults.
        if (!row.isEmpty())
            object->updateFromJson(row, true);
        QCOMPARE(object->getGenericDisplay(), display);
        // Rows without an edited property stop after the text check.
        if (edited.isEmpty())
            continue;
        // Reads the property by name through the meta-object. A missing property or one of another
        // type yields a null pointer, which the next check reports with the name.
        WrapperDef *wrapper = object->property(qPrintable(edited)).value<WrapperDef *>();
        QVERIFY2(wrapper, qPrintable(edited));
        // setProperty returns false when the wrapper has no writable newValue or the value can't
        // be stored, so a mistyped edit fails here rather than silently.
        QVERIFY(wrapper->setProperty("newValue", edit));
        // Makes sure the edit really differs from the loaded value; otherwise the unchanged text
        // below would prove nothing.
        QVERIFY(wrapper->hasChanged());
        // The text must still equal the loaded one: it follows loaded values, not pending edits.
        QCOMPARE(object->getGenericDisplay(), display);
    }
    flushDeferredDeletes();
}

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestEstablishmentDisplays)
#include "tst_establishmentdisplays.moc"
