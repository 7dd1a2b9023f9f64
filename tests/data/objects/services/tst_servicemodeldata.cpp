// The sitter's catalogue and the packs clients bought: display texts, the bill's display number
// of a pack and when it moves, the columns whose reload refreshes a list row, and what the joined
// columns load.

#include "data/objects/services/parentpackmodeldata.h"
#include "data/objects/services/servicemodeldata.h"
#include "data/objects/services/visitmodeldata.h"

#include "support/signalrecorder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <functional>
#include <memory>

using namespace Ombrel;

// Registers the factory type with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to store a std::function in a data column and read it back.
Q_DECLARE_METATYPE(std::function<Ombrel::AbstractModeldata *()>)

namespace {

using Maker = std::function<AbstractModeldata *()>;

// Returns a factory for the class T. Each call builds a new parentless T, and the test slots take
// ownership at once through std::unique_ptr, so every data row starts from a fresh object and
// nothing leaks when a QCOMPARE returns early.
template <typename T>
Maker maker()
{
    return [] { return new T(nullptr); };
}

} // namespace

// Each _data slot fills a table, and QTest runs the slot of the same name once per row, fetching
// the columns by name. The QFETCH calls must therefore read the columns with the types they were
// added with.
class TestServiceModeldata : public QObject
{
    Q_OBJECT

private slots:
    void displays_data();
    void displays();
    void displayReadsLoadedValuesOnly();
    void reloadDrivers_data();
    void reloadDrivers();
    void billId_data();
    void billId();
    void billIdSignals_data();
    void billIdSignals();
    void joinedColumns();
};

// Each row gives a class through its factory, a JSON row to load and the exact getGenericDisplay
// text expected. Columns missing from the row leave their slot empty while the fixed separators
// stay, so the nearly empty rows pin down the format itself, e.g. " / " for a visit service and
// "Noël\n(du  au )" for a period without days.
void TestServiceModeldata::displays_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("text");

    QTest::newRow("service") << maker<ServiceModeldataFull>() << QJsonObject{{"service_title", "Promenade"}}
                             << QStringLiteral("Promenade");
    QTest::newRow("service pack") << maker<ServicePackModeldataLite>()
                                  << QJsonObject{{"servpack_guid", "p1"}, {"service_title", "Promenade"}}
                                  << QStringLiteral("Promenade");
    // A fresh schedule has no weekday and no spans, so the day name is empty and the text ends in
    // "fermé". The Sunday row's single span from 08:00 to 12:00 turns it into "ouvert", with the
    // weekday key shown in French.
    QTest::newRow("new schedule") << maker<ServiceScheduleModeldataLite>() << QJsonObject() << QStringLiteral(" : fermé");
    QTest::newRow("sunday, open") << maker<ServiceScheduleModeldataFull>()
                                  << QJsonObject{{"servsched_weekday", "SUNDAY"}, {"servsched_timespans", QJsonArray{QJsonArray{"08:00", "12:00"}}}}
                                  << QStringLiteral("Dimanche : ouvert");
    // The days arrive as ISO dates and show as dd/MM/yyyy: "2024-12-20" becomes "20/12/2024".
    QTest::newRow("extra schedule") << maker<ServiceExtraScheduleModeldataLite>()
                                    << QJsonObject{{"servextrasched_title", "Noël"}, {"servextrasched_first_day", "2024-12-20"},
                                                   {"servextrasched_last_day", "2025-01-05"}}
                                    << QStringLiteral("Noël\n(du 20/12/2024 au 05/01/2025)");
    QTest::newRow("extra schedule without days") << maker<ServiceExtraScheduleModeldataLite>()
                                                 << QJsonObject{{"servextrasched_title", "Noël"}}
                                                 << QStringLiteral("Noël\n(du  au )");
    // The title's "%2" must come out literally and not be replaced by a date, while the missing
    // last day still leaves an empty slot after "au".
    QTest::newRow("extra schedule, placeholder in the title")
        << maker<ServiceExtraScheduleModeldataFull>()
        << QJsonObject{{"servextrasched_title", "Pâques %2"}, {"servextrasched_first_day", "2024-04-01"}}
        << QStringLiteral("Pâques %2\n(du 01/04/2024 au )");
    QTest::newRow("visit category") << maker<VisitCategoryModeldataLite>() << QJsonObject{{"visitcat_title", "Visite courte"}}
                                    << QStringLiteral("Visite courte");
    QTest::newRow("visit option") << maker<VisitOptionModeldataFull>() << QJsonObject{{"visitopt_title", "Courrier"}}
                                  << QStringLiteral("Courrier");
    QTest::newRow("visit pack") << maker<VisitPackModeldataLite>() << QJsonObject{{"visitcat_title", "Visite longue"}}
                                << QStringLiteral("Visite longue");
    // Without a category title the pack shows nothing, not its key "vp1".
    QTest::newRow("visit pack without category title") << maker<VisitPackModeldataLite>()
                                                       << QJsonObject{{"visitpack_guid", "vp1"}} << QString();
    QTest::newRow("visit service") << maker<VisitServiceModeldataLite>()
                                   << QJsonObject{{"visitcat_title", "Visite courte"}, {"service_title", "Repas"}}
                                   << QStringLiteral("Visite courte / Repas");
    QTest::newRow("visit service, nothing loaded") << maker<VisitServiceModeldataFull>() << QJsonObject()
                                                   << QStringLiteral(" / ");
    // The client's last name is shown upper-cased in parentheses after the service title.
    QTest::newRow("client service pack") << maker<ParentServicePackModeldataLite>()
                                         << QJsonObject{{"service_title", "Promenade"}, {"parentinfo_lastname", "Durand"}}
                                         << QStringLiteral("Promenade (DURAND)");
    // The visit pack shows the client's first name as loaded instead of the last name, and empty
    // parentheses when no client column was loaded.
    QTest::newRow("client visit pack") << maker<ParentVisitPackModeldataFull>()
                                       << QJsonObject{{"visitcat_title", "Visite courte"}, {"parentinfo_firstname", "Léa"},
                                                      {"parentinfo_lastname", "Durand"}}
                                       << QStringLiteral("Visite courte (Léa)");
    QTest::newRow("client visit pack without client") << maker<ParentVisitPackModeldataLite>()
                                                      << QJsonObject{{"visitcat_title", "Visite courte"}}
                                                      << QStringLiteral("Visite courte ()");
}

// Loads the row with updateFromJson and reads the display through the AbstractModeldata base, so
// the text comes from each class's own override.
void TestServiceModeldata::displays()
{
    QFETCH(Maker, make);
    QFETCH(QJsonObject, row);
    QFETCH(QString, text);
    std::unique_ptr<AbstractModeldata> object(make());
    object->updateFromJson(row);
    QCOMPARE(object->getGenericDisplay(), text);
}

// The display reads loaded values only: editing the title to "Repas" with setNewValue leaves
// "Promenade" shown. Clearing the key afterwards must emit no changed(), so the key is not a
// column that refreshes a list row.
void TestServiceModeldata::displayReadsLoadedValuesOnly()
{
    ServiceModeldataLite service(nullptr);
    service.updateFromJson(QJsonObject{{"service_title", "Promenade"}});
    service.title.setNewValue(QStringLiteral("Repas"));
    QCOMPARE(service.getGenericDisplay(), QStringLiteral("Promenade"));
    // The recorder watches the signal by name, and an empty list of names means it was never
    // emitted.
    SignalRecorder recorder;
    recorder.watch(&service, "changed");
    service.setGuid(QString());
    QVERIFY(recorder.names().isEmpty());
}

// Each reload changes one column (or none); how many changed() it emits.
void TestServiceModeldata::reloadDrivers_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QJsonObject>("first");
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<int>("changes");

    // Shared by the two schedule rows. Loading it twice changes nothing (0), while the Wednesday
    // row differs in both the weekday and the spans, which gives one changed() for each (2).
    const QJsonObject schedule{{"servsched_weekday", "TUESDAY"}, {"servsched_timespans", QJsonArray{1}}};
    QTest::newRow("schedule, same") << maker<ServiceScheduleModeldataLite>() << schedule << schedule << 0;
    QTest::newRow("schedule, both") << maker<ServiceScheduleModeldataLite>() << schedule
                                    << QJsonObject{{"servsched_weekday", "WEDNESDAY"}, {"servsched_timespans", QJsonArray()}} << 2;
    const QJsonObject extra{{"servextrasched_title", "Noël"}, {"servextrasched_first_day", "2024-12-20"}};
    // The second row has only a title, and the first day it leaves out is not touched, so only the
    // title counts (1).
    QTest::newRow("extra schedule, title") << maker<ServiceExtraScheduleModeldataLite>() << extra
                                           << QJsonObject{{"servextrasched_title", "Pâques"}} << 1;
    // The first day twice: loaded, then the edited value the period lists sort by follows it.
    QTest::newRow("extra schedule, days and spans")
        << maker<ServiceExtraScheduleModeldataFull>() << extra
        << QJsonObject{{"servextrasched_first_day", "2024-12-21"}, {"servextrasched_last_day", "2024-12-22"},
                       {"servextrasched_timespans", QJsonArray{1}}}
        << 4;
    // Starting from an empty service, the title drives one changed() while the base price loaded
    // beside it drives none. The next row shows that the price and the maximum dog count drive
    // none at all.
    QTest::newRow("service, title") << maker<ServiceModeldataLite>() << QJsonObject()
                                    << QJsonObject{{"service_title", "Promenade"}, {"service_base_price", 3.0}} << 1;
    QTest::newRow("service, price") << maker<ServiceModeldataLite>() << QJsonObject()
                                    << QJsonObject{{"service_base_price", 3.0}, {"service_max_dog", 2}} << 0;
    // The same rule holds for a visit category: its title drives changed() and its base price does
    // not.
    QTest::newRow("visit category") << maker<VisitCategoryModeldataLite>() << QJsonObject()
                                    << QJsonObject{{"visitcat_title", "Visite"}} << 1;
    QTest::newRow("visit category, price") << maker<VisitCategoryModeldataLite>() << QJsonObject()
                                           << QJsonObject{{"visitcat_base_price", 8.0}} << 0;
    // Both the remaining quantity and the joined service title drive the client pack's row, so
    // changing either one alone gives one changed().
    const QJsonObject servicePack{{"parentservpack_remain_qty", 3}, {"service_title", "Promenade"}};
    QTest::newRow("client service pack, remaining") << maker<ParentServicePackModeldataLite>() << servicePack
                                                    << QJsonObject{{"parentservpack_remain_qty", 2}} << 1;
    QTest::newRow("client service pack, service title") << maker<ParentServicePackModeldataLite>() << servicePack
                                                        << QJsonObject{{"service_title", "Repas"}} << 1;
    QTest::newRow("client visit pack, category title") << maker<ParentVisitPackModeldataLite>()
                                                       << QJsonObject{{"visitcat_title", "Visite"}}
                                                       << QJsonObject{{"visitcat_title", "Visite longue"}} << 1;
}

// The recorder is attached only after the first load, so only the signals of the second load are
// counted, one per recorded name.
void TestServiceModeldata::reloadDrivers()
{
    QFETCH(Maker, make);
    QFETCH(QJsonObject, first);
    QFETCH(QJsonObject, second);
    QFETCH(int, changes);
    std::unique_ptr<AbstractModeldata> object(make());
    object->updateFromJson(first);
    SignalRecorder recorder;
    recorder.watch(object.get(), "changed");
    object->updateFromJson(second);
    QCOMPARE(recorder.names().size(), changes);
}

// Both pack kinds build the bill's display number from the bill date's year, a dash and the
// number: "2024-03-05" with 17 gives "2024-17". A zero number, a missing date or a date QDate
// cannot accept, such as 30 February, each give an empty id.
void TestServiceModeldata::billId_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("id");

    for (const auto &kind : {std::make_pair("service pack", maker<ParentServicePackModeldataLite>()),
                             std::make_pair("visit pack", maker<ParentVisitPackModeldataFull>())}) {
        // QTest::newRow takes a const char *, and the QByteArray lets the kind's name be joined
        // with each case's suffix.
        const QByteArray name(kind.first);
        QTest::newRow(name + ", bill 17") << kind.second << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 17}}
                                         << QStringLiteral("2024-17");
        QTest::newRow(name + ", number 0") << kind.second << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 0}}
                                          << QString();
        QTest::newRow(name + ", no date") << kind.second << QJsonObject{{"bill_number", 17}} << QString();
        QTest::newRow(name + ", invalid date") << kind.second
                                              << QJsonObject{{"bill_date", "2024-02-30"}, {"bill_number", 17}} << QString();
    }
}

// The id is read through the Qt property system, so "billId" must also be declared as a property.
// toJson(true) must not carry it, since the id is derived from the bill columns.
void TestServiceModeldata::billId()
{
    QFETCH(Maker, make);
    QFETCH(QJsonObject, row);
    QFETCH(QString, id);
    std::unique_ptr<AbstractModeldata> object(make());
    object->updateFromJson(row);
    QCOMPARE(object->property("billId").toString(), id);
    QVERIFY(!object->toJson(true).contains("billId"));
}

namespace {

// Loads a pack with a bill first (silent while no bill moves), then `second`; the bill numbers
// signalled during the second load, each as it was when signalled.
using BillIdRun = std::function<QStringList(const QJsonObject &second)>;

template <typename T>
BillIdRun billIdRun()
{
    return [](const QJsonObject &second) {
        T pack(nullptr);
        QStringList seen;
        // The lambda reads billId() inside the slot, so each entry is the id at the moment of that
        // emission and not the id after the whole load.
        QObject::connect(&pack, &T::billIdChanged, [&] { seen << pack.billId(); });
        // A load with a client name and a bill key but no date or number must not signal. If it
        // does, the run returns a marker list that no expected row matches.
        pack.updateFromJson(QJsonObject{{"parentinfo_firstname", "Léa"}, {"bill_guid", "b1"}});
        if (!seen.isEmpty())
            return QStringList{QStringLiteral("signalled before any bill")};
        // Sets the bill to 2024-17. The clear below drops whatever this load emitted, so only the
        // signals of `second` are returned.
        pack.updateFromJson(QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 17}});
        seen.clear();
        pack.updateFromJson(second);
        return seen;
    };
}

} // namespace

// Declared for the same reason as the factory type: QTest data columns can only hold registered
// meta-types.
Q_DECLARE_METATYPE(BillIdRun)

void TestServiceModeldata::billIdSignals_data()
{
    // Every row starts from a pack holding bill 2024-17. Reloading the same date and number
    // signals nothing, and changing only the bill's key leaves the number alone.
    QTest::addColumn<BillIdRun>("run");
    QTest::addColumn<QJsonObject>("second");
    QTest::addColumn<QStringList>("ids");

    for (const auto &kind : {std::make_pair("service pack", billIdRun<ParentServicePackModeldataFull>()),
                             std::make_pair("visit pack", billIdRun<ParentVisitPackModeldataLite>())}) {
        const QByteArray name(kind.first);
        QTest::newRow(name + ", same bill") << kind.second << QJsonObject{{"bill_date", "2024-03-05"}, {"bill_number", 17}}
                                           << QStringList();
        // An empty date string makes the date invalid, so the single signal carries "" rather than
        // a number.
        QTest::newRow(name + ", date cleared") << kind.second << QJsonObject{{"bill_date", ""}} << QStringList{""};
        // The date first, with the previous number; then both new values.
        QTest::newRow(name + ", both changed") << kind.second << QJsonObject{{"bill_date", "2025-01-02"}, {"bill_number", 3}}
                                              << QStringList{"2025-17", "2025-3"};
        QTest::newRow(name + ", other bill key only") << kind.second << QJsonObject{{"bill_guid", "b2"}} << QStringList();
    }
}

// run builds its own pack on each call, so rows share no state.
void TestServiceModeldata::billIdSignals()
{
    QFETCH(BillIdRun, run);
    QFETCH(QJsonObject, second);
    QFETCH(QStringList, ids);
    QCOMPARE(run(second), ids);
}

// A joined column is loaded only where the class maps it. The visit category keeps its own
// description, ignores "service_description" and does not write it back in toJson(true).
void TestServiceModeldata::joinedColumns()
{
    VisitCategoryModeldataLite category(nullptr);
    category.updateFromJson(QJsonObject{{"visitcat_description", "Une visite"}, {"service_description", "ignoré"}});
    QCOMPARE(category.description.oldValue(), QStringLiteral("Une visite"));
    QVERIFY(!category.toJson(true).contains("service_description"));

    VisitServiceModeldataLite visitService(nullptr);
    // The category is given by name and stored as the enum's integer value.
    visitService.updateFromJson(QJsonObject{{"service_category", "MEAL"}});
    QCOMPARE(visitService.serviceCategory.oldValue(), int(ServiceCategory::MEAL));

    // The pack stores the joined "service_category" as serviceType and shows the joined title.
    // toJson(true) writes the category back by name under the same key.
    ServicePackModeldataLite pack(nullptr);
    pack.updateFromJson(QJsonObject{{"service_title", "Promenade"}, {"service_category", "WALK"}});
    QCOMPARE(pack.serviceTitle.oldValue(), QStringLiteral("Promenade"));
    QCOMPARE(pack.serviceType.oldValue(), int(ServiceCategory::WALK));
    QCOMPARE(pack.getGenericDisplay(), QStringLiteral("Promenade"));
    QCOMPARE(pack.toJson(true).value("service_category").toString(), QStringLiteral("WALK"));
}

// QTEST_GUILESS_MAIN builds only a QCoreApplication, which is enough for objects and signals
// without a display.
QTEST_GUILESS_MAIN(TestServiceModeldata)
#include "tst_servicemodeldata.moc"
