// The sitter's working day: the tour plan (its rows' addresses, the proxy's filter and order, the
// addresses handed to the map) and the task lists with their entries.

#include "proxies/proxytesthelpers.h"

#include "baskets/sittertasklist.h"
#include "baskets/sittertourplan.h"

#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;
using ProxyTests::Fixture;
using ProxyTests::RowList;
using ProxyTests::shownKeys;

namespace {

// Builds the proxy fixture for the shared table checks from the rows text alone; the first
// argument is not read.
Fixture makeTourFixture(const QString &, const QByteArray &rows)
{
    return ProxyTests::make<SitterTourPlanModelProxy, SitterTourPlanModeldata>(rows.constData());
}

// Two sitters and an unassigned visit over two days; r3 has only a requested begin time.
const char *const tour = "["
    "{'inter_guid':'r1','inter_date':'2024-06-11','inter_sitter':'u1','inter_estimated_begin_time':'09:00',"
    "'parentinfo_firstname':'Élodie','parentinfo_lastname':'Durand'},"
    "{'inter_guid':'r2','inter_date':'2024-06-10','inter_sitter':'u1','inter_estimated_begin_time':'14:00',"
    "'inter_requested_begin_time':'07:00','parentinfo_firstname':'Jean','parentinfo_lastname':'Martin'},"
    "{'inter_guid':'r3','inter_date':'2024-06-10','inter_sitter':'u2','inter_requested_begin_time':'08:00',"
    "'parentinfo_firstname':'Zoé','parentinfo_lastname':'Lefèvre'},"
    "{'inter_guid':'r4','inter_date':'2024-06-10','inter_estimated_begin_time':'08:15',"
    "'parentinfo_firstname':'Anne','parentinfo_lastname':'Dupont'},"
    "{'inter_guid':'r5','inter_sitter':'u2','parentinfo_lastname':'Sansdate'}]";

// Single quotes are turned into double quotes so row literals need no escaping. Text that fails to
// parse yields an empty object, which loads as an empty row. The row has no parent, so the caller
// owns it; fullAddress wraps it in a QScopedPointer.
SitterTourPlanModeldata *tourRow(const char *json)
{
    QByteArray text(json);
    text.replace('\'', '"');
    auto *row = new SitterTourPlanModeldata(nullptr);
    row->updateFromJson(QJsonDocument::fromJson(text).object(), true);
    return row;
}

} // namespace

// Covers the tour plan row and proxy first, then the task list with its entries.
class TestSitterTour : public QObject
{
    Q_OBJECT

private slots:
    void tourFiltersAndOrders_data();
    void tourFiltersAndOrders();
    void fullAddress_data();
    void fullAddress();
    void fullAddressSignalsOnlyChanges();
    void tourAddressesInShownOrder();
    void criteriaWritesCompareParsedValues();
    void reloadReSortsOnTheColumnsItReads();

    void tasklistLoadsItsEntries();
    void tasklistWithoutEntriesKeyEmptiesTheList();
    void entryServiceCategory_data();
    void entryServiceCategory();
    void entrySelectionIsARowUpdate();
    void tasklistWritesItsEntries();
};

// Settings are "key=value" pairs separated by semicolons; expected lists the shown row keys in
// order. With nothing set, r5, which has no date, comes first. Then the 2024-06-10 rows follow by
// time: r3 at requested 08:00, r4 at 08:15, r2 at estimated 14:00. r1 on 2024-06-11 comes last.
void TestSitterTour::tourFiltersAndOrders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("expected");

    const QByteArray rows(tour);
    QTest::newRow("nothing set: every row, by date then time") << "" << rows << "" << "r5 r3 r4 r2 r1";
    // r2's estimated 14:00 is its time, not its requested 07:00.
    QTest::newRow("requested 08:00 before estimated 08:15") << "" << rows << "interDate=2024-06-10" << "r3 r4 r2";
    // Sitter u1 keeps r1 and r2. Its guid is matched exactly, so "U1" shows nothing. With
    // unassigned set, only r4, the row with no sitter, remains, whatever sitter guid is set.
    QTest::newRow("one sitter") << "" << rows << "sitterGuid=u1" << "r2 r1";
    QTest::newRow("sitter compared exactly") << "" << rows << "sitterGuid=U1" << "";
    QTest::newRow("unassigned ignores the sitter") << "" << rows << "sitterGuid=u1;unassigned=true" << "r4";
    QTest::newRow("date text with a time of day") << "" << rows << "interDate=2024-06-11 10:00:00" << "r1";
    QTest::newRow("unparsable date matches every row") << "" << rows << "interDate=11/06/2024"
                                                       << "r5 r3 r4 r2 r1";
    // The name filter matches in any case and against names with accents dropped, so "elod" finds
    // r1. The filter text itself gets no such treatment, so an accented filter finds no row.
    QTest::newRow("first name, accents dropped") << "" << rows << "filter=elod" << "r1";
    QTest::newRow("last name, any case") << "" << rows << "filter=MART" << "r2";
    QTest::newRow("accented filter never matches") << "" << rows << "filter=Élodie" << "";
    QTest::newRow("filter with sitter and date") << "" << rows << "filter=lef;sitterGuid=u2;interDate=2024-06-10"
                                                 << "r3";
}

// Hands each table row to the shared proxy helper together with the fixture factory.
void TestSitterTour::tourFiltersAndOrders()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, rows);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    ProxyTests::checkBothWays(makeTourFixture, kind, rows, settings, expected);
}

// The street, zip code, city and country are joined with single blanks and lowercased, and runs of
// blanks and the blanks at either end are dropped. The complement is left out. A known country key
// is written as its name, so "BELGIUM" gives "belgique". An unknown or absent country adds
// nothing, and with no known part the result is empty.
void TestSitterTour::fullAddress_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    QTest::newRow("street, zip code, city, country") << QByteArray(
        "{'parentinfo_address':'12  Rue  des Lilas','parentinfo_zipcode':'69003','parentinfo_city':'Lyon',"
        "'parentinfo_country':'FRANCE','parentinfo_address_compl':'Bât. B'}")
                                                     << "12 rue des lilas 69003 lyon france";
    QTest::newRow("another country") << QByteArray(
        "{'parentinfo_address':'Rue Neuve 3','parentinfo_zipcode':'1000','parentinfo_city':'Bruxelles',"
        "'parentinfo_country':'BELGIUM'}")
                                     << "rue neuve 3 1000 bruxelles belgique";
    QTest::newRow("missing parts leave no double blank") << QByteArray(
        "{'parentinfo_city':' Annecy ','parentinfo_country':'FRANCE'}")
                                                         << "annecy france";
    QTest::newRow("unknown country adds nothing") << QByteArray("{'parentinfo_city':'Lyon'}") << "lyon";
    QTest::newRow("nothing known") << QByteArray("{'parentinfo_address_compl':'Bât. B','parentinfo_country':'NOWHERE'}")
                                   << "";
}

// The getter and the QML-readable "fullAddress" property must agree.
void TestSitterTour::fullAddress()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    QScopedPointer<SitterTourPlanModeldata> row(tourRow(json.constData()));
    QCOMPARE(row->fullAddress(), expected);
    QCOMPARE(row->property("fullAddress").toString(), expected);
}

// fullAddressChanged fires only when the computed text changes. "Lyon" gives "lyon" (1). "LYON"
// yields the same lowercased text, so the count stays 1.
void TestSitterTour::fullAddressSignalsOnlyChanges()
{
    SitterTourPlanModeldata row;
    QSignalSpy spy(&row, &SitterTourPlanModeldata::fullAddressChanged);
    row.clientCity.setOldValue(QStringLiteral("Lyon"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(row.fullAddress(), QStringLiteral("lyon"));
    row.clientCity.setOldValue(QStringLiteral("LYON"));
    QCOMPARE(spy.count(), 1);
    // The complement is no part of the address; the edited value is not read.
    row.clientAddressCompl.setOldValue(QStringLiteral("Bât. B"));
    row.clientZipcode.setNewValue(QStringLiteral("69003"));
    QCOMPARE(spy.count(), 1);
    // clear() empties the address, which is a change: 2.
    row.clear();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(row.fullAddress(), QString());
}

// Row n has no address parts, and row x is on 2024-06-11.
void TestSitterTour::tourAddressesInShownOrder()
{
    RowList<SitterTourPlanModeldata> list;
    list.load("["
              "{'inter_guid':'b','inter_date':'2024-06-10','inter_estimated_begin_time':'11:00',"
              "'parentinfo_address':'2 rue Basse','parentinfo_city':'Lyon'},"
              "{'inter_guid':'n','inter_date':'2024-06-10','inter_estimated_begin_time':'10:00'},"
              "{'inter_guid':'a','inter_date':'2024-06-10','inter_requested_begin_time':'09:00',"
              "'parentinfo_address':'1 rue Haute','parentinfo_city':'Lyon'},"
              "{'inter_guid':'c','inter_date':'2024-06-10','inter_estimated_begin_time':'12:00',"
              "'parentinfo_address':'1 rue Haute','parentinfo_city':'Lyon'},"
              "{'inter_guid':'x','inter_date':'2024-06-11','parentinfo_city':'Paris'}]");
    SitterTourPlanModelProxy proxy;
    // A proxy with no source list yields an empty list.
    QCOMPARE(proxy.getTourAddresses(), QStringList());
    proxy.setInterDate(QStringLiteral("2024-06-10"));
    ProxyTests::attach(proxy, &list);
    // Under the 2024-06-10 date, x is filtered out. a sorts first on its requested 09:00.
    QCOMPARE(shownKeys(proxy), QStringLiteral("a n b c"));
    const QStringList expected{QStringLiteral("1 rue haute lyon"), QStringLiteral("2 rue basse lyon"),
                               QStringLiteral("1 rue haute lyon")};
    // Addresses follow the shown order. Row n, whose address is empty, is skipped, and the
    // repeated address of a and c stays twice, which gives three entries.
    QCOMPARE(proxy.getTourAddresses(), expected);
    QStringList fromQml;
    // invokeMethod succeeding shows getTourAddresses is reachable through the meta-object, as QML
    // calls it.
    QVERIFY(QMetaObject::invokeMethod(&proxy, "getTourAddresses", Q_RETURN_ARG(QStringList, fromQml)));
    QCOMPARE(fromQml, expected);
}

void TestSitterTour::criteriaWritesCompareParsedValues()
{
    RowList<SitterTourPlanModeldata> list;
    list.load(tour);
    SitterTourPlanModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    QSignalSpy dates(&proxy, &SitterTourPlanModelProxy::interDateChanged);
    QSignalSpy filters(&proxy, &SitterTourPlanModelProxy::filterChanged);
    QSignalSpy sitters(&proxy, &SitterTourPlanModelProxy::sitterGuidChanged);
    QSignalSpy unassigned(&proxy, &SitterTourPlanModelProxy::unassignedChanged);
    // layoutChanged counts the proxy's re-filterings, so a write that re-filters nothing can be
    // told apart.
    QSignalSpy resets(&proxy, &QAbstractItemModel::layoutChanged);

    proxy.setInterDate(QStringLiteral("2024-06-10"));
    QCOMPARE(dates.count(), 1);
    QCOMPARE(proxy.interDate(), QStringLiteral("2024-06-10"));
    // The date keeps r2, r3 and r4.
    QCOMPARE(proxy.length(), 3);
    // The same day written with a time of day is the same date: no signal, no new filtering.
    const int layouts = resets.count();
    proxy.setInterDate(QStringLiteral("2024-06-10 23:59:59"));
    QCOMPARE(dates.count(), 1);
    QCOMPARE(resets.count(), layouts);
    // An unparsable date is a change, reads back empty and lifts the date filter: all five rows
    // show.
    proxy.setInterDate(QStringLiteral("not a date"));
    QCOMPARE(dates.count(), 2);
    QCOMPARE(proxy.interDate(), QString());
    QCOMPARE(proxy.length(), 5);

    // Texts are stored as typed: a blank is a change, and it finds nothing.
    proxy.setFilter(QStringLiteral("durand"));
    proxy.setFilter(QStringLiteral("durand"));
    QCOMPARE(filters.count(), 1);
    // The trailing blank makes "durand " differ from "durand", so it signals a second time and no
    // name matches it.
    proxy.setFilter(QStringLiteral("durand "));
    QCOMPARE(filters.count(), 2);
    QCOMPARE(proxy.length(), 0);
    // Empties the filter so the sitter checks below see every name.
    proxy.setFilter(QString());

    // Repeated writes of the same sitter or unassigned value signal once. Sitter u2 shows r5 then
    // r3, and unassigned shows only r4.
    proxy.setSitterGuid(QStringLiteral("u2"));
    proxy.setSitterGuid(QStringLiteral("u2"));
    QCOMPARE(sitters.count(), 1);
    QCOMPARE(shownKeys(proxy), QStringLiteral("r5 r3"));
    proxy.setUnassigned(true);
    proxy.setUnassigned(true);
    QCOMPARE(unassigned.count(), 1);
    QCOMPARE(shownKeys(proxy), QStringLiteral("r4"));
}

void TestSitterTour::reloadReSortsOnTheColumnsItReads()
{
    RowList<SitterTourPlanModeldata> list;
    list.load("["
              "{'inter_guid':'a','inter_date':'2024-06-10','inter_estimated_begin_time':'08:00'},"
              "{'inter_guid':'b','inter_date':'2024-06-10','inter_estimated_begin_time':'09:00'}]");
    SitterTourPlanModelProxy proxy;
    ProxyTests::attach(proxy, &list);
    QCOMPARE(shownKeys(proxy), QStringLiteral("a b"));

    // A new begin time places the visit again at once.
    QSignalSpy rowChanges(list.row(0), &AbstractModeldata::changed);
    // Row a moves from 08:00 to 10:00, emits changed() once and is sorted after b.
    list.row(0)->updateFromJson(QJsonObject{{"inter_estimated_begin_time", "10:00"}}, false);
    QCOMPARE(rowChanges.count(), 1);
    QCOMPARE(shownKeys(proxy), QStringLiteral("b a"));
    // A column the tour does not read changes nothing.
    list.row(0)->updateFromJson(QJsonObject{{"inter_checkout_datetime", "2024-06-10 11:00:00"}}, false);
    QCOMPARE(rowChanges.count(), 1);

    // A new date is: the row is filtered and sorted again at once.
    proxy.setInterDate(QStringLiteral("2024-06-10"));
    // Row b leaves the filtered day and disappears from the view.
    list.row(1)->updateFromJson(QJsonObject{{"inter_date", "2024-06-11"}}, false);
    QCOMPARE(shownKeys(proxy), QStringLiteral("a"));
    // The last name is read by the name filter, so it feeds changed() too: count 2.
    list.row(0)->updateFromJson(QJsonObject{{"parentinfo_lastname", "Durand"}}, false);
    QCOMPARE(rowChanges.count(), 2);
}

// Loads a task list row whose "intervention_tasks" array fills the entry sub-list, one entry per
// object, keyed by intertask_guid.
void TestSitterTour::tasklistLoadsItsEntries()
{
    SitterTasklistModeldata tasklist;
    tasklist.updateFromJson(
        QJsonObject{{"inter_guid", "i1"},
                    {"inter_date", "2024-06-10"},
                    {"parentinfo_home_has_alarm", true},
                    {"parentinfo_country", "FRANCE"},
                    {"intervention_tasks",
                     QJsonArray{QJsonObject{{"intertask_guid", "t1"}, {"contractserv_title", "Promenade"},
                                            {"service_category", "WALK"}, {"intertask_done", true},
                                            {"contractserv_pets", QJsonArray{"p1", "p2"}}},
                                QJsonObject{{"intertask_guid", "t2"}, {"contractserv_title", "Repas"}}}}},
        true);
    QCOMPARE(tasklist.getGuid(), QStringLiteral("i1"));
    QCOMPARE(tasklist.clientHomeHasAlarm.oldValue(), true);
    // The country key is stored as its Country enum value held as an int.
    QCOMPARE(tasklist.clientCountry.oldValue(), int(Country::FRANCE));

    ObjectListModel<SitterTasklistEntryModeldata> &entries = tasklist.taskslist.items();
    QCOMPARE(entries.length(), 2);
    auto *walk = qobject_cast<SitterTasklistEntryModeldata *>(entries.find(QStringLiteral("t1")));
    QVERIFY(walk);
    QCOMPARE(walk->contractServiceTitle.oldValue(), QStringLiteral("Promenade"));
    // The category key becomes its ServiceCategory value, and the pets array is kept as a
    // QJsonArray.
    QCOMPARE(walk->contractServiceType.oldValue(), int(ServiceCategory::WALK));
    QCOMPARE(walk->done.oldValue(), true);
    QCOMPARE(walk->contractServicePets.oldValue(), QJsonArray({"p1", "p2"}));
    // Entries keep the array order, so t2 is at index 1. An unknown guid finds nullptr.
    QCOMPARE(entries.find(QStringLiteral("t2")), entries.at(1));
    QCOMPARE(entries.find(QStringLiteral("t9")), static_cast<QObject *>(nullptr));
    // QML reaches the entries through the sub-list's model.
    auto *model = tasklist.property("taskslist").value<SitterTasklistEntryModeldataListWrapper *>();
    QVERIFY(model);
    QCOMPARE(model->model()->at(0), static_cast<QObject *>(walk));
    // The sub-list's class is reachable under its own name, as callers write it.
    SitterTasklistModeldata::SitterTasklistEntrySublist &sublist = tasklist.taskslist;
    QCOMPARE(static_cast<SitterTasklistEntryModeldataListWrapper *>(&sublist), model);
}

// An update without the "intervention_tasks" key empties the entry list, even as a partial update,
// while loaded columns such as the guid stay.
void TestSitterTour::tasklistWithoutEntriesKeyEmptiesTheList()
{
    SitterTasklistModeldata tasklist;
    tasklist.updateFromJson(
        QJsonObject{{"inter_guid", "i1"}, {"intervention_tasks", QJsonArray{QJsonObject{{"intertask_guid", "t1"}}}}},
        true);
    QCOMPARE(tasklist.taskslist.items().length(), 1);
    tasklist.updateFromJson(QJsonObject{{"inter_sitter", "u1"}}, false);
    QCOMPARE(tasklist.taskslist.items().length(), 0);
    QCOMPARE(tasklist.getGuid(), QStringLiteral("i1"));
    QCOMPARE(tasklist.sitterGuid.oldValue(), QStringLiteral("u1"));
}

// A missing, unknown or empty category reads as -1. A known key reads as its ServiceCategory
// value.
void TestSitterTour::entryServiceCategory_data()
{
    QTest::addColumn<QJsonValue>("category");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << -1;
    QTest::newRow("unknown key") << QJsonValue("SWIMMING") << -1;
    QTest::newRow("empty") << QJsonValue("") << -1;
    QTest::newRow("meal") << QJsonValue("MEAL") << int(ServiceCategory::MEAL);
    QTest::newRow("other") << QJsonValue("OTHER") << int(ServiceCategory::OTHER);
}

// The entry is preset to WALK, so the -1 rows show that a full load overwrites the category even
// when the key is absent.
void TestSitterTour::entryServiceCategory()
{
    QFETCH(QJsonValue, category);
    QFETCH(int, expected);
    QJsonObject json{{"intertask_guid", "t1"}};
    if (!category.isUndefined())
        json.insert(QStringLiteral("service_category"), category);
    SitterTasklistEntryModeldata entry;
    entry.contractServiceType.setOldValue(ServiceCategory::WALK);
    entry.updateFromJson(json, true);
    QCOMPARE(entry.contractServiceType.oldValue(), expected);
}

// Selecting an entry emits its changed() once, and the list model reports dataChanged for that
// entry's row, index 1, only.
void TestSitterTour::entrySelectionIsARowUpdate()
{
    SitterTasklistModeldata tasklist;
    tasklist.updateFromJson(QJsonObject{{"intervention_tasks", QJsonArray{QJsonObject{{"intertask_guid", "t1"}},
                                                                          QJsonObject{{"intertask_guid", "t2"}}}}},
                            true);
    ObjectListModel<SitterTasklistEntryModeldata> &entries = tasklist.taskslist.items();
    QSignalSpy updates(&entries, &QAbstractItemModel::dataChanged);
    SitterTasklistEntryModeldata *second = entries.items().at(1);
    QSignalSpy changed(second, &AbstractModeldata::changed);
    QVERIFY(second->set_sel(true));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(updates.at(0).at(0).value<QModelIndex>().row(), 1);
}

void TestSitterTour::tasklistWritesItsEntries()
{
    SitterTasklistModeldata tasklist;
    tasklist.updateFromJson(
        QJsonObject{{"inter_guid", "i1"},
                    {"intervention_tasks", QJsonArray{QJsonObject{{"intertask_guid", "t1"}, {"intertask_done", false}},
                                                      QJsonObject{{"intertask_guid", "t2"}}}}},
        true);
    // An edited value differs from the loaded false on t1 only, which the change form below picks
    // out.
    tasklist.taskslist.items().items().at(0)->done.setNewValue(true);

    // The full form writes every column, including ones never loaded, and every entry with all its
    // columns.
    const QJsonObject full = tasklist.toJson(true);
    QCOMPARE(full.value("inter_guid").toString(), QStringLiteral("i1"));
    QVERIFY(full.contains("parentinfo_home_hints"));
    QVERIFY(full.contains("pet_types"));
    const QJsonArray fullEntries = full.value("intervention_tasks").toArray();
    QCOMPARE(fullEntries.size(), 2);
    QVERIFY(fullEntries.at(1).toObject().contains("contractserv_title"));

    // The change form: the key and what changed, in the row and in each entry.
    const QJsonObject changes = tasklist.toJson(false);
    QVERIFY(!changes.contains("parentinfo_home_hints"));
    const QJsonArray changedEntries = changes.value("intervention_tasks").toArray();
    QCOMPARE(changedEntries.size(), 2);
    // Both entries are listed in the change form, but only t1 carries intertask_done.
    QCOMPARE(changedEntries.at(0).toObject().value("intertask_done"), QJsonValue(true));
    QVERIFY(!changedEntries.at(1).toObject().contains("intertask_done"));

    // reset() brings the entry's edited value back to the loaded false. clear() then empties the
    // entries and the guid.
    tasklist.reset();
    QCOMPARE(tasklist.taskslist.items().items().at(0)->done.newValue(), false);
    tasklist.clear();
    QCOMPARE(tasklist.taskslist.items().length(), 0);
    QCOMPARE(tasklist.getGuid(), QString());
}

// Same GUI-less main() and moc include as the basket rows test.
QTEST_GUILESS_MAIN(TestSitterTour)
#include "tst_sittertour.moc"
