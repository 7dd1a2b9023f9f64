// Owners and owner records: display texts, the merged view of own and portal values, which
// reloads refresh list rows, and the JSON forms.

#include "data/lists/listwrapper.h"
#include "data/objects/clients/parentinfomodeldata.h"
#include "data/objects/clients/parentmodeldata.h"
#include "support/deferreddelete.h"
#include "support/signalrecorder.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

// Exercises the owner model (ParentModeldataLite/Full) and the owner-record model
// (ParentInfoModeldataLite/Full). Each record field is a pair: an own wrapper (parentinfo_
// columns) and a portal wrapper (its Alt twin, parent_ columns). A *Merged accessor returns a
// pointer to whichever of the two currently stands. The tests load JSON and check several things:
// which wrapper the merge picks, the display text built from the merged values, and which loads
// fire the merged signals and changed(). They also check the full JSON keys and the column lists.
// SignalRecorder records signal names in the order they fire, so both order and absence can be
// checked.
class TestParentModeldata : public QObject
{
    Q_OBJECT

private slots:
    void ownerDisplay_data();
    void ownerDisplay();
    void ownerDisplayFollowsLoadedValuesOnly();
    void ownerChangedByNamesOnly();
    void ownerJsonLeavesOutCreationDate();

    void recordMergedFollowsOwnLoadedValue();
    void recordMergedIgnoresEdits();
    void recordMergedOwnBlankCounts();
    void recordMergedEnumeration();
    void recordMergedSignalsOnEveryReload();
    void recordDisplay_data();
    void recordDisplay();
    void recordChangedDrivers();
    void recordFullJsonKeys();
    void recordColumnLists();
};

void TestParentModeldata::ownerDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    // With nothing loaded, the owner still shows " ()": the e-mail first, then the names in
    // brackets.
    QTest::newRow("fresh") << QJsonObject() << " ()";
    QTest::newRow("e-mail only") << QJsonObject{{"parent_email", "a@b.fr"}} << "a@b.fr ()";
    // The first name stays as typed while the last name is upper-cased: "Dupont" becomes "DUPONT".
    QTest::newRow("names only") << QJsonObject{{"parent_firstname", "Jean"}, {"parent_lastname", "Dupont"}}
                                << " (Jean DUPONT)";
    QTest::newRow("all") << QJsonObject{{"parent_email", "a@b.fr"}, {"parent_firstname", "Jean"},
                                        {"parent_lastname", "Dupont"}}
                         << "a@b.fr (Jean DUPONT)";
    // Outer blanks are trimmed and inner runs are collapsed to one space, so "de  la Tour" becomes
    // "DE LA TOUR".
    QTest::newRow("blanks collapsed, first name keeps its case")
        << QJsonObject{{"parent_email", "a@b.fr"}, {"parent_firstname", "  jEAN  "}, {"parent_lastname", "de  la Tour"}}
        << "a@b.fr (jEAN DE LA TOUR)";
    // With only a last name, no stray space appears inside the brackets.
    QTest::newRow("last name only") << QJsonObject{{"parent_lastname", "Dupont"}} << " (DUPONT)";
    // User text holding %1 or %2 must come out literally and not be taken as QString::arg markers.
    QTest::newRow("placeholders stay as typed")
        << QJsonObject{{"parent_email", "%2@b.fr"}, {"parent_firstname", "%1"}} << "%2@b.fr (%1)";
}

void TestParentModeldata::ownerDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    // Lite and full run on the same row and must agree.
    ParentModeldataLite lite(nullptr);
    lite.updateFromJson(json);
    QCOMPARE(lite.getGenericDisplay(), display);
    ParentModeldataFull full(nullptr);
    full.updateFromJson(json);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestParentModeldata::ownerDisplayFollowsLoadedValuesOnly()
{
    ParentModeldataLite owner(nullptr);
    owner.updateFromJson({{"parent_email", "a@b.fr"}, {"parent_firstname", "Jean"}, {"parent_lastname", "Dupont"}});
    QSignalSpy changed(&owner, &AbstractModeldata::changed);
    // An edit to newValue leaves both the display and changed() untouched.
    QVERIFY(owner.firstname.setProperty("newValue", QStringLiteral("Paul")));
    QCOMPARE(owner.getGenericDisplay(), QStringLiteral("a@b.fr (Jean DUPONT)"));
    QCOMPARE(changed.count(), 0);
    // A reload with a new first name changes the display and refreshes the row once.
    owner.updateFromJson({{"parent_firstname", "Paul"}});
    QCOMPARE(owner.getGenericDisplay(), QStringLiteral("a@b.fr (Paul DUPONT)"));
    QCOMPARE(changed.count(), 1);
}

void TestParentModeldata::ownerChangedByNamesOnly()
{
    ParentModeldataFull owner(nullptr);
    owner.updateFromJson({{"parent_guid", "p1"}, {"parent_email", "a@b.fr"}, {"parent_firstname", "Jean"}});
    QSignalSpy changed(&owner, &AbstractModeldata::changed);
    // The e-mail shows in the display text yet does not drive changed(); nor do the phones, the
    // city or the gender.
    owner.updateFromJson({{"parent_email", "c@d.fr"}, {"parent_phone_mob", "0600000000"}, {"parent_city", "Lyon"},
                          {"parent_gender", "MALE"}});
    QCOMPARE(changed.count(), 0);
    // Each name column that changes emits once, giving 2.
    owner.updateFromJson({{"parent_firstname", "Paul"}, {"parent_lastname", "Martin"}});
    QCOMPARE(changed.count(), 2);
    // The same values again: nothing moves.
    owner.updateFromJson({{"parent_firstname", "Paul"}, {"parent_lastname", "Martin"}});
    QCOMPARE(changed.count(), 2);
}

void TestParentModeldata::ownerJsonLeavesOutCreationDate()
{
    ParentModeldataFull owner(nullptr);
    // The creation date is loaded but left out of the full JSON. The favourite-hotels array goes
    // back unchanged.
    owner.updateFromJson({{"parent_guid", "p1"}, {"parent_created", "2021-02-03 04:05:06"},
                          {"parent_fav_hotels", QJsonArray{"h1", "h2"}}});
    const QJsonObject full = owner.toJson(true);
    QVERIFY(!full.contains("parent_created"));
    QCOMPARE(full.value("parent_fav_hotels").toArray(), (QJsonArray{"h1", "h2"}));
    QCOMPARE(full.value("parent_guid").toString(), QStringLiteral("p1"));
    // Favourite establishments come before the favourite card, unlike in the table.
    const QList<WrapperDef *> columns = owner.wrappersList();
    QCOMPARE(columns.at(columns.size() - 2)->fieldName(), QStringLiteral("parent_fav_hotels"));
    QCOMPARE(columns.last()->fieldName(), QStringLiteral("parent_fav_card_id"));
    QCOMPARE(columns.size(), 8 + 28);
}

void TestParentModeldata::recordMergedFollowsOwnLoadedValue()
{
    ParentInfoModeldataFull record(nullptr);
    // No own first name is loaded, so the merge falls back to the portal wrapper. Without a gender
    // there is no civility, so the display is just "Jeanne MARTIN".
    record.updateFromJson({{"parent_firstname", "Jeanne"}, {"parent_lastname", "Martin"}});
    QCOMPARE(record.firstnameMerged(), &record.firstnameAlt);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Jeanne MARTIN"));
    // Once an own first name is loaded, it wins over the portal's "Jeanne", which is still loaded.
    record.updateFromJson({{"parentinfo_firstname", "Jeannette"}});
    QCOMPARE(record.firstnameMerged(), &record.firstname);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Jeannette MARTIN"));
    // An own value of the portal's kind with nothing on either side still stands for the portal.
    QCOMPARE(record.cityMerged(), &record.cityAlt);
    // Own country unknown: the portal's; any own country: the own one, even when the portal has
    // another.
    record.updateFromJson({{"parent_country", "BELGIUM"}});
    // The enumeration is loaded by its name and stored as its int value.
    QCOMPARE(record.countryAlt.oldValue(), int(Country::BELGIUM));
    // The own country is still unknown, so the portal's BELGIUM stands.
    QCOMPARE(record.countryMerged(), &record.countryAlt);
    record.updateFromJson({{"parentinfo_country", "FRANCE"}});
    // A known own country wins even though the portal holds another one.
    QCOMPARE(record.countryMerged(), &record.country);
}

void TestParentModeldata::recordMergedIgnoresEdits()
{
    ParentInfoModeldataLite record(nullptr);
    record.updateFromJson({{"parentinfo_guid", "r1"}, {"parent_firstname", "Jeanne"}, {"parent_lastname", "Martin"}});
    // The "record." prefix is put in front of each recorded name, as the expected list below
    // shows.
    SignalRecorder recorder;
    recorder.watch(&record, "firstnameMergedChanged", "record.");
    recorder.watch(&record, "changed", "record.");
    // Typing an own first name neither moves the merge nor fires any signal, because only loaded
    // values count.
    QVERIFY(record.firstname.setProperty("newValue", QStringLiteral("Paule")));
    QCOMPARE(record.firstnameMerged(), &record.firstnameAlt);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Jeanne MARTIN"));
    QVERIFY(recorder.names().isEmpty());
    // The reload brings the own value: the merged signal, then changed().
    record.updateFromJson({{"parentinfo_firstname", "Paule"}});
    // The merged signal comes before changed(), and the recorded order must match exactly.
    QCOMPARE(recorder.names(), (QStringList{"record.firstnameMergedChanged", "record.changed"}));
    QCOMPARE(record.firstnameMerged(), &record.firstname);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Paule MARTIN"));
}

void TestParentModeldata::recordMergedOwnBlankCounts()
{
    ParentInfoModeldataLite record(nullptr);
    // An own value of a single blank counts as set and wins over the portal's number; blanks are
    // not trimmed when choosing.
    record.updateFromJson({{"parentinfo_phone_mob", " "}, {"parent_phone_mob", "0600000000"}});
    QCOMPARE(record.phoneMobMerged(), &record.phoneMob);
    // Own and portal both empty: the portal wrapper, empty as it is.
    QCOMPARE(record.phoneHomeMerged(), &record.phoneHomeAlt);
}

void TestParentModeldata::recordMergedEnumeration()
{
    ParentInfoModeldataLite record(nullptr);
    // An own UNKNOWN gender falls back to the portal's FEMALE, which gives "Mme" in front of the
    // last name.
    record.updateFromJson({{"parentinfo_gender", "UNKNOWN"}, {"parent_gender", "FEMALE"}, {"parentinfo_lastname", "Martin"}});
    QCOMPARE(record.genderMerged(), &record.genderAlt);
    QVERIFY(record.getGenericDisplay().startsWith(QStringLiteral("Mme")));
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Mme MARTIN"));
    // An own MALE gender now stands, and the civility follows it to "M.".
    record.updateFromJson({{"parentinfo_gender", "MALE"}});
    QCOMPARE(record.genderMerged(), &record.gender);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("M. MARTIN"));
}

void TestParentModeldata::recordMergedSignalsOnEveryReload()
{
    ParentInfoModeldataLite record(nullptr);
    // Both e-mails are loaded before recording starts, so the own one stands throughout.
    record.updateFromJson({{"parentinfo_email", "own@b.fr"}, {"parent_email", "portal@b.fr"}});
    SignalRecorder recorder;
    recorder.watch(&record, "genderMergedChanged");
    recorder.watch(&record, "emailMergedChanged");
    recorder.watch(&record, "changed");

    // A gender alone is no list value.
    record.updateFromJson({{"parent_gender", "MALE"}});
    QCOMPARE(recorder.names(), QStringList{"genderMergedChanged"});
    recorder.clear();
    // The portal e-mail moves while the own one stands: the merged view keeps the own wrapper
    // but still says so, and the list row refreshes.
    record.updateFromJson({{"parent_email", "other@b.fr"}});
    QCOMPARE(recorder.names(), (QStringList{"emailMergedChanged", "changed"}));
    QCOMPARE(record.emailMerged(), &record.email);
    recorder.clear();
    // The same portal e-mail again changes nothing, so nothing fires: the merged signals follow
    // real value changes only.
    record.updateFromJson({{"parent_email", "other@b.fr"}});
    QVERIFY(recorder.names().isEmpty());
}

void TestParentModeldata::recordDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    // A fresh record shows an empty string, unlike a fresh owner's " ()".
    QTest::newRow("fresh") << QJsonObject() << "";
    QTest::newRow("own values") << QJsonObject{{"parentinfo_gender", "MALE"}, {"parentinfo_firstname", "Jean"},
                                               {"parentinfo_lastname", "Dupont"}}
                                << "M. Jean DUPONT";
    // Each part merges by itself. The own first name "Jean" beats "Jo", the last name comes from
    // the portal, and the portal's FEMALE gives "Mme".
    QTest::newRow("each part merged by itself")
        << QJsonObject{{"parentinfo_firstname", "Jean"}, {"parent_firstname", "Jo"}, {"parent_lastname", "Dupont"},
                       {"parent_gender", "FEMALE"}}
        << "Mme Jean DUPONT";
    // Without any last name the civility is dropped, even though an own MALE gender is loaded.
    QTest::newRow("no last name: no civility")
        << QJsonObject{{"parentinfo_gender", "MALE"}, {"parent_gender", "FEMALE"}, {"parentinfo_firstname", "Jean"}}
        << "Jean";
    QTest::newRow("genders only") << QJsonObject{{"parentinfo_gender", "MALE"}, {"parent_gender", "FEMALE"}} << "";
    // Blanks collapse as for owners, so "le  Goff" becomes "LE GOFF".
    QTest::newRow("blanks collapsed") << QJsonObject{{"parentinfo_firstname", " Jean  Paul "},
                                                     {"parentinfo_lastname", "le  Goff"}}
                                      << "Jean Paul LE GOFF";
}

void TestParentModeldata::recordDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    ParentInfoModeldataLite lite(nullptr);
    lite.updateFromJson(json);
    QCOMPARE(lite.getGenericDisplay(), display);
    ParentInfoModeldataFull full(nullptr);
    full.updateFromJson(json);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestParentModeldata::recordChangedDrivers()
{
    ParentInfoModeldataFull record(nullptr);
    QSignalSpy changed(&record, &AbstractModeldata::changed);
    // These are the twelve columns, own and portal, whose change refreshes a record's row.
    const QStringList drivers = {"parentinfo_firstname", "parent_firstname",  "parentinfo_lastname",
                                 "parent_lastname",      "parentinfo_email",  "parent_email",
                                 "parentinfo_phone_home", "parent_phone_home", "parentinfo_phone_mob",
                                 "parent_phone_mob",     "parentinfo_phone_other", "parent_phone_other"};
    for (const QString &column : drivers) {
        // "x" differs from the fresh empty value, so each load is a real change and must emit
        // exactly once. QVERIFY2 names the column that fails.
        record.updateFromJson({{column, "x"}});
        QVERIFY2(changed.count() == 1, qPrintable(column));
        changed.clear();
    }
    record.updateFromJson({{"parentinfo_blacklist", true}});
    QCOMPARE(changed.count(), 1);
    changed.clear();
    // Genders, credit, disabled flag, cities, notes and blacklist reason are loaded together, and
    // none of them refreshes the row.
    record.updateFromJson({{"parentinfo_gender", "MALE"}, {"parent_gender", "MALE"}, {"parentinfo_credit", 12.5},
                           {"parentinfo_disabled", "YES"}, {"parentinfo_city", "Lyon"}, {"parent_city", "Paris"},
                           {"parentinfo_notes", "note"}, {"parentinfo_blacklist_reason", "why"}});
    QCOMPARE(changed.count(), 0);
}

void TestParentModeldata::recordFullJsonKeys()
{
    ParentInfoModeldataFull record(nullptr);
    // A fresh record is enough here, because the full JSON lists every column whether it is loaded
    // or not.
    const QStringList keys = record.toJson(true).keys();
    int own = 0;
    int portal = 0;
    // Every key must carry one of the two prefixes. parentinfo_ is tested first, because
    // "parentinfo_" does not start with "parent_" and would otherwise fall through to QFAIL.
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String("parentinfo_")))
            ++own;
        else if (key.startsWith(QLatin1String("parent_")))
            ++portal;
        else
            QFAIL(qPrintable(key));
    }
    // There are 29 portal keys and 51 own keys (2 + 7 + 4 + 22 + 16).
    QCOMPARE(portal, 29);
    QCOMPARE(own, 2 + 7 + 4 + 22 + 16);
    QVERIFY(!keys.contains("parentinfo_groomer_discount"));
    QVERIFY(!keys.contains("parentinfo_groomer_discount_title"));
    // Every own column but the groomer discount.
    for (const FieldDef *column : DatabaseDef::instance()->parent_infos.fields()) {
        const bool groomer = column->name().startsWith(QLatin1String("parentinfo_groomer_"));
        QVERIFY2(keys.contains(column->name()) != groomer, qPrintable(column->name()));
    }
}

void TestParentModeldata::recordColumnLists()
{
    // The lite form has 20 fields. The full form has 80 (20 + 44 + 16), which matches the 80
    // wrapper names checked below.
    QCOMPARE(fieldsOf<ParentInfoModeldataLite>().size(), 20);
    QCOMPARE(fieldsOf<ParentInfoModeldataFull>().size(), 20 + 22 * 2 + 16);
    ParentInfoModeldataFull record(nullptr);
    QStringList names;
    for (const WrapperDef *column : record.wrappersList())
        names << column->fieldName();
    // The address appears once on each side, own and portal.
    QCOMPARE(names.count("parentinfo_address"), 1);
    QCOMPARE(names.count("parent_address"), 1);
    QCOMPARE(names.size(), 80);
    // Discounts: each name before its value.
    QVERIFY(names.indexOf("parentinfo_resa_discount_title") + 1 == names.indexOf("parentinfo_resa_discount"));
    flushDeferredDeletes();
}

QTEST_MAIN(TestParentModeldata)
#include "tst_parentmodeldata.moc"
