// Animal sheets and animal records: display texts, the second `insured` of the full forms, the
// merge rule per kind of value, which reloads refresh list rows, and the record's contacts.

#include "data/lists/listwrapper.h"
#include "data/objects/clients/petinfomodeldata.h"
#include "data/objects/clients/petmodeldata.h"
#include "support/deferreddelete.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

using namespace Ombrel;

// Exercises the animal sheet model (PetModeldataLite/Full), the animal-record model
// (PetInfoModeldataLite/Full) and the record's contact rows (PetInfoContactModeldata). Each record
// field is an own/portal wrapper pair whose *Merged property names the wrapper that stands. The
// full forms each declare a second insured wrapper that hides the lite one, so both are checked
// through a base-class reference as well as through the full class. createThenEdit drives the
// create, reply, edit and Annuler cycle against both full forms through the typeInto
// specialisations. Other slots check display text, merge rules per value kind, signals on reload,
// column counts and the contacts sub-list.
class TestPetModeldata : public QObject
{
    Q_OBJECT

private slots:
    void sheetDisplay_data();
    void sheetDisplay();
    void sheetDisplayFollowsLoadedValuesOnly();
    void sheetChangedDrivers();
    void sheetInsuredTwice();
    void createdInsuredStaysCreated_data();
    void createdInsuredStaysCreated();

    void recordMerge_data();
    void recordMerge();
    void recordMergeIgnoresEdits();
    void recordDisplay_data();
    void recordDisplay();
    void recordReloadSignals();
    void recordInsuredTwice();
    void recordColumns();

    void contactKeyAndDeletionMark();
    void contactsSubList();
};

void TestPetModeldata::sheetDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    const QJsonObject rex{{"pet_name", "Rex"}, {"parent_lastname", "Dupont"}};
    // Copies the Rex base and lays the extra keys over it; a key already in the base is
    // overwritten.
    auto with = [&rex](const QJsonObject &more) {
        QJsonObject json = rex;
        for (auto it = more.begin(); it != more.end(); ++it)
            json.insert(it.key(), it.value());
        return json;
    };
    QTest::newRow("fresh") << QJsonObject() << " ()";
    // Species and sex give one word, "chien", and the breed follows it.
    QTest::newRow("dog, male, breed") << with({{"pet_type", "DOG"}, {"pet_gender", "MALE"}, {"pet_race", "Labrador"}})
                                      << "Rex (DUPONT) - chien Labrador";
    QTest::newRow("dog, male") << with({{"pet_type", "DOG"}, {"pet_gender", "MALE"}}) << "Rex (DUPONT) - chien";
    // A dog of unknown sex gets no species word at all.
    QTest::newRow("dog of unknown sex") << with({{"pet_type", "DOG"}}) << "Rex (DUPONT)";
    // OTHER shows "N.A.C" even when the sex is unknown.
    QTest::newRow("other, unknown sex") << with({{"pet_type", "OTHER"}}) << "Rex (DUPONT) - N.A.C";
    // With an unknown species, the breed alone follows the dash.
    QTest::newRow("unknown species, breed") << with({{"pet_race", "Siamois"}}) << "Rex (DUPONT) - Siamois";
    QTest::newRow("mare") << with({{"pet_type", "HORSE"}, {"pet_gender", "FEMALE"}}) << "Rex (DUPONT) - jument";
    // A HUMAN type adds no species part, even with a known sex.
    QTest::newRow("human") << with({{"pet_type", "HUMAN"}, {"pet_gender", "MALE"}}) << "Rex (DUPONT)";
    QTest::newRow("placeholders") << QJsonObject{{"pet_name", "%2"}, {"parent_lastname", "%1"}} << "%2 (%1)";
}

void TestPetModeldata::sheetDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    PetModeldataLite lite(nullptr);
    lite.updateFromJson(json);
    QCOMPARE(lite.getGenericDisplay(), display);
    PetModeldataFull full(nullptr);
    full.updateFromJson(json);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestPetModeldata::sheetDisplayFollowsLoadedValuesOnly()
{
    PetModeldataLite pet(nullptr);
    // A fresh sheet has an empty guid.
    QCOMPARE(pet.getGuid(), QString());
    pet.updateFromJson({{"pet_name", "Rex"}, {"parent_lastname", "Dupont"}});
    QSignalSpy changed(&pet, &AbstractModeldata::changed);
    // Editing the name changes neither the display nor changed().
    QVERIFY(pet.name.setProperty("newValue", QStringLiteral("Max")));
    QCOMPARE(pet.getGenericDisplay(), QStringLiteral("Rex (DUPONT)"));
    QCOMPARE(changed.count(), 0);
    // The breed and the owner's name show without refreshing the list row.
    pet.updateFromJson({{"pet_race", "Labrador"}, {"parent_lastname", "Martin"}});
    QCOMPARE(pet.getGenericDisplay(), QStringLiteral("Rex (MARTIN) - Labrador"));
    QCOMPARE(changed.count(), 0);
}

void TestPetModeldata::sheetChangedDrivers()
{
    PetModeldataFull pet(nullptr);
    QSignalSpy changed(&pet, &AbstractModeldata::changed);
    // These are four separate loads of the four driving columns, one emission each.
    pet.updateFromJson({{"pet_name", "Rex"}});
    pet.updateFromJson({{"pet_parent_owner", "p1"}});
    pet.updateFromJson({{"pet_type", "CAT"}});
    pet.updateFromJson({{"pet_disabled", "YES"}});
    QCOMPARE(changed.count(), 4);
    // Sex, weight, colour, insured, owner's first name and vaccine date are loaded together and
    // drive nothing, so the count stays at 4.
    pet.updateFromJson({{"pet_gender", "MALE"}, {"pet_weight", 4.5}, {"pet_color", "noir"}, {"pet_insured", "YES"},
                        {"parent_firstname", "Jean"}, {"pet_vax_rage", "2021-02-03"}});
    QCOMPARE(changed.count(), 4);
}

void TestPetModeldata::sheetInsuredTwice()
{
    PetModeldataFull pet(nullptr);
    // Through a reference to the lite type, insured means the base member, which is a different
    // object from the full form's insured.
    PetModeldataLite &asLite = pet;
    QVERIFY(&asLite.insured != &pet.insured);
    // The insured property resolves to the full form's wrapper, not to the hidden base one.
    QCOMPARE(pet.property("insured").value<WrapperDef *>(), &pet.insured);
    // One load fills both copies.
    pet.updateFromJson({{"pet_insured", "YES"}});
    QCOMPARE(asLite.insured.oldValue(), int(TriState::YES));
    QCOMPARE(pet.insured.oldValue(), int(TriState::YES));
    // The full form's edit is the value written.
    QVERIFY(pet.insured.setProperty("newValue", int(TriState::NO)));
    // Both the partial and the full JSON write the full form's edit, NO, although the hidden copy
    // still holds YES.
    QCOMPARE(pet.toJson().value("pet_insured").toString(), QStringLiteral("NO"));
    QCOMPARE(pet.toJson(true).value("pet_insured").toString(), QStringLiteral("NO"));
    // Both wrappers are columns: 17 + 36 in all, pet_insured twice.
    QStringList names;
    for (const WrapperDef *column : pet.wrappersList())
        names << column->fieldName();
    QCOMPARE(names.size(), 53);
    QCOMPARE(names.count("pet_insured"), 2);
    // There are 53 names but only 52 distinct ones, because pet_insured appears twice.
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 52);
    QCOMPARE(fieldsOf<PetModeldataFull>().size(), 53);
    flushDeferredDeletes();
}

namespace {

// Types "assuré : oui" into the form's own copy of the insured column (the sheet's, or the record's
// pair of columns), or, with `colour`, the colour: what a form does in each row below.
template <typename Form>
void typeInto(Form &form, const QString &what);

template <>
void typeInto(PetModeldataFull &form, const QString &what)
{
    // Any word other than "insured" types the colour "tigré" instead.
    if (what == QLatin1String("insured"))
        form.insured.setNewValue(int(TriState::YES));
    else
        form.color.setNewValue(QStringLiteral("tigré"));
}

template <>
void typeInto(PetInfoModeldataFull &form, const QString &what)
{
    // The record's insured field is a pair, so both the own and the portal wrapper are typed.
    if (what == QLatin1String("insured")) {
        form.insured.setNewValue(int(TriState::YES));
        form.insuredAlt.setNewValue(int(TriState::YES));
    } else {
        // On the record, the other column is the health description.
        form.healthDesc.setNewValue(QStringLiteral("en forme"));
    }
}

// Returns the partial save after the edit, plus the insured columns shown after Annuler, stored
// under "shown " keys.
template <typename Form>
QJsonObject createThenEdit(const QString &key, bool cancelBeforeAnswer)
{
    Form form(nullptr);
    typeInto(form, QStringLiteral("insured"));
    // The ticket from markCreation must be handed back with the reply so that the reply is matched
    // to this creation.
    const int ticket = form.markCreation();
    // Annuler between the creation and its answer must not drop what the creation sent.
    if (cancelBeforeAnswer)
        form.reset();
    // A reply that fails to apply returns an error object, which makes the comparison in the test
    // fail visibly.
    if (!form.applyCreationReply(QJsonObject{{key, QStringLiteral("pet-N1")}}, ticket))
        return QJsonObject{{"error", "the answer did not apply"}};
    typeInto(form, QStringLiteral("other"));
    // The expected rows show only the guid and the newly typed column here, because insured is
    // already held and is not resent.
    QJsonObject saved = form.toJson();
    // What "Annuler" then shows of the insured columns, as the next save would write them.
    form.reset();
    const QJsonObject shown = form.toJson(true);
    // Only the keys present are copied, so the sheet yields pet_insured alone.
    for (const char *name : {"pet_insured", "petinfo_insured"}) {
        if (shown.contains(QLatin1String(name)))
            saved.insert(QStringLiteral("shown ") + QLatin1String(name), shown.value(QLatin1String(name)));
    }
    return saved;
}

} // namespace

// A new animal created "assuré : oui" and keyed by the answer, then another column typed: the
// server holds "YES", so the next save sends only the new column, and "Annuler" shows "YES" in
// every copy of the column, the list row's copy never typed into included. "Annuler" between the
// creation and its answer drops nothing the server holds either.
void TestPetModeldata::createdInsuredStaysCreated_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("cancelBeforeAnswer");
    QTest::addColumn<QJsonObject>("saved");

    // For the sheet, the guid comes from the reply, the colour is the only change, and Annuler
    // shows YES.
    const QJsonObject sheet{{"pet_guid", "pet-N1"}, {"pet_color", "tigré"}, {"shown pet_insured", "YES"}};
    QTest::newRow("sheet") << "sheet" << false << sheet;
    QTest::newRow("sheet, Annuler before the answer") << "sheet" << true << sheet;
    // For the record, both insured columns must show YES after Annuler, although only
    // petinfo_insured was typed on the own side.
    const QJsonObject record{{"petinfo_guid", "pet-N1"},
                             {"petinfo_health_desc", "en forme"},
                             {"shown pet_insured", "YES"},
                             {"shown petinfo_insured", "YES"}};
    QTest::newRow("animal record") << "record" << false << record;
    QTest::newRow("animal record, Annuler before the answer") << "record" << true << record;
}

void TestPetModeldata::createdInsuredStaysCreated()
{
    QFETCH(QString, form);
    QFETCH(bool, cancelBeforeAnswer);
    QFETCH(QJsonObject, saved);

    // The row's form string chooses which full form and which guid key to use.
    const QJsonObject actual = form == QLatin1String("sheet")
        ? createThenEdit<PetModeldataFull>(QStringLiteral("pet_guid"), cancelBeforeAnswer)
        : createThenEdit<PetInfoModeldataFull>(QStringLiteral("petinfo_guid"), cancelBeforeAnswer);
    QJsonObject columns;
    // Array values such as sub-lists are dropped, so only scalar columns are compared.
    for (auto it = actual.constBegin(); it != actual.constEnd(); ++it) {
        if (!it.value().isArray())
            columns.insert(it.key(), it.value());
    }
    // Both sides are compared as compact JSON text.
    QCOMPARE(TestJson::compact(columns), TestJson::compact(saved));
    flushDeferredDeletes();
}

void TestPetModeldata::recordMerge_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QByteArray>("triple");
    QTest::addColumn<bool>("own");

    // triple is the property base name. own says whether the merged property must point to the own
    // wrapper or to its Alt twin.
    QTest::newRow("text: own empty") << QJsonObject{{"pet_name", "Rex"}} << QByteArray("name") << false;
    QTest::newRow("text: both empty") << QJsonObject() << QByteArray("name") << false;
    QTest::newRow("text: own set") << QJsonObject{{"petinfo_name", "Max"}, {"pet_name", "Rex"}} << QByteArray("name")
                                   << true;
    // A number of 0.0 counts as unset, so the portal's 12.5 stands.
    QTest::newRow("number: own 0.0") << QJsonObject{{"petinfo_weight", 0.0}, {"pet_weight", 12.5}}
                                     << QByteArray("weight") << false;
    QTest::newRow("number: own set") << QJsonObject{{"petinfo_weight", 12.5}, {"pet_weight", 0.0}}
                                     << QByteArray("weight") << true;
    // For a tri-state, only unknown falls back, so an own NO beats the portal's YES.
    QTest::newRow("tri-state: own NO beats portal YES")
        << QJsonObject{{"petinfo_isolated", "NO"}, {"pet_isolated", "YES"}} << QByteArray("isolated") << true;
    QTest::newRow("tri-state: own unknown") << QJsonObject{{"pet_isolated", "YES"}} << QByteArray("isolated") << false;
    QTest::newRow("enumeration: own unknown") << QJsonObject{{"pet_type", "DOG"}} << QByteArray("type") << false;
    QTest::newRow("enumeration: own set") << QJsonObject{{"petinfo_type", "CAT"}, {"pet_type", "DOG"}}
                                          << QByteArray("type") << true;
    // An unset own date falls back to the portal's date.
    QTest::newRow("date: own null") << QJsonObject{{"pet_birthday", "2020-01-02"}} << QByteArray("birthday") << false;
    QTest::newRow("date: own set") << QJsonObject{{"petinfo_birthday", "2020-01-02"}} << QByteArray("birthday") << true;
    // The owner's last name merges the owner-record columns: parentinfo_ against parent_.
    QTest::newRow("owner's name from the client records")
        << QJsonObject{{"parentinfo_lastname", "Martin"}, {"parent_lastname", "Dupont"}} << QByteArray("ownerLastname")
        << true;
    // These pairs exist only on the full form.
    QTest::newRow("full: veterinarian's country") << QJsonObject{{"pet_veto_country", "FRANCE"}}
                                                  << QByteArray("vetoCountry") << false;
    QTest::newRow("full: last farrier visit") << QJsonObject{{"petinfo_marechal_last_passage", "2021-05-06"}}
                                              << QByteArray("marechal_last_passage") << true;
}

void TestPetModeldata::recordMerge()
{
    QFETCH(QJsonObject, json);
    QFETCH(QByteArray, triple);
    QFETCH(bool, own);
    PetInfoModeldataFull record(nullptr);
    record.updateFromJson(json);
    // A missing property gives a null pointer on both sides. QVERIFY(merged) keeps such a case
    // from passing as null == null.
    const auto merged = record.property(triple + "Merged").value<WrapperDef *>();
    const auto expected = record.property(own ? triple : triple + "Alt").value<WrapperDef *>();
    QVERIFY(merged);
    QCOMPARE(merged, expected);
}

void TestPetModeldata::recordMergeIgnoresEdits()
{
    PetInfoModeldataLite record(nullptr);
    // The portal name, the own species and sex, and the owner record's last name make "Rex
    // (MARTIN) - chien".
    record.updateFromJson({{"pet_name", "Rex"}, {"parentinfo_lastname", "Martin"}, {"petinfo_type", "DOG"},
                           {"petinfo_gender", "MALE"}});
    QCOMPARE(record.nameMerged(), &record.nameAlt);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Rex (MARTIN) - chien"));
    QSignalSpy merged(&record, &PetInfoModeldataLite::nameMergedChanged);
    // Typing an own name keeps the merge on the portal wrapper and does not fire
    // nameMergedChanged.
    QVERIFY(record.name.setProperty("newValue", QStringLiteral("Max")));
    QCOMPARE(record.nameMerged(), &record.nameAlt);
    QCOMPARE(record.getGenericDisplay(), QStringLiteral("Rex (MARTIN) - chien"));
    QCOMPARE(merged.count(), 0);
}

void TestPetModeldata::recordDisplay_data()
{
    QTest::addColumn<QJsonObject>("json");
    QTest::addColumn<QString>("display");

    // A fresh record shows " ()", unlike a fresh owner record's "".
    QTest::newRow("fresh") << QJsonObject() << " ()";
    QTest::newRow("own species, own sex")
        << QJsonObject{{"petinfo_name", "Rex"}, {"parentinfo_lastname", "Dupont"}, {"petinfo_type", "DOG"},
                       {"petinfo_gender", "MALE"}, {"petinfo_race", "Labrador"}}
        << "Rex (DUPONT) - chien Labrador";
    // A portal species and an own sex combine into one word: DOG and FEMALE give "chienne".
    QTest::newRow("portal species, own sex")
        << QJsonObject{{"petinfo_name", "Rex"}, {"parent_lastname", "Dupont"}, {"pet_type", "DOG"},
                       {"petinfo_gender", "FEMALE"}}
        << "Rex (DUPONT) - chienne";
    QTest::newRow("portal values only")
        << QJsonObject{{"pet_name", "Mistigri"}, {"parent_lastname", "Durand"}, {"pet_type", "CAT"},
                       {"pet_gender", "FEMALE"}, {"pet_race", "Siamois"}}
        << "Mistigri (DURAND) - chatte Siamois";
    // Without any owner name the brackets stay empty. OTHER shows "N.A.C".
    QTest::newRow("other") << QJsonObject{{"petinfo_name", "Coco"}, {"petinfo_type", "OTHER"}} << "Coco () - N.A.C";
}

void TestPetModeldata::recordDisplay()
{
    QFETCH(QJsonObject, json);
    QFETCH(QString, display);
    PetInfoModeldataLite lite(nullptr);
    lite.updateFromJson(json);
    QCOMPARE(lite.getGenericDisplay(), display);
    PetInfoModeldataFull full(nullptr);
    full.updateFromJson(json);
    QCOMPARE(full.getGenericDisplay(), display);
}

void TestPetModeldata::recordReloadSignals()
{
    PetInfoModeldataFull record(nullptr);
    SignalRecorder recorder;
    recorder.watch(&record, "nameMergedChanged");
    recorder.watch(&record, "raceMergedChanged");
    recorder.watch(&record, "disabledMergedChanged");
    recorder.watch(&record, "changed");
    // A portal name moves the merged name and refreshes the row.
    record.updateFromJson({{"pet_name", "Rex"}});
    QCOMPARE(recorder.names(), (QStringList{"nameMergedChanged", "changed"}));
    recorder.clear();
    // An own breed moves the merged breed but does not refresh the row.
    record.updateFromJson({{"petinfo_race", "Labrador"}});
    QCOMPARE(recorder.names(), QStringList{"raceMergedChanged"});
    recorder.clear();
    // The portal disabled flag both moves the merge and refreshes the row.
    record.updateFromJson({{"pet_disabled", "YES"}});
    QCOMPARE(recorder.names(), (QStringList{"disabledMergedChanged", "changed"}));
    recorder.clear();
    // Blacklist, own owner, portal type and own type each refresh the row once, giving 4.
    record.updateFromJson({{"petinfo_blacklist", true}, {"petinfo_parent_owner", "r1"}, {"pet_type", "DOG"},
                           {"petinfo_type", "CAT"}});
    QCOMPARE(recorder.names().count("changed"), 4);
    recorder.clear();
    // Nothing of the full form, nor the portal owner, drives the list row.
    record.updateFromJson({{"petinfo_color", "noir"}, {"pet_parent_owner", "p1"}, {"petinfo_weight", 3.5},
                           {"petinfo_health_desc", "bien"}, {"contact_petinfos", QJsonArray{QJsonObject{}}}});
    QCOMPARE(recorder.names().count("changed"), 0);
}

void TestPetModeldata::recordInsuredTwice()
{
    PetInfoModeldataFull record(nullptr);
    PetInfoModeldataLite &asLite = record;
    QVERIFY(&asLite.insured != &record.insured);
    // Both spies watch the same object, one through each class's signal.
    QSignalSpy fullSignal(&record, &PetInfoModeldataFull::insuredMergedChanged);
    QSignalSpy liteSignal(&record, &PetInfoModeldataLite::insuredMergedChanged);
    // One load carrying both insured columns fires each signal twice.
    record.updateFromJson({{"petinfo_insured", "NO"}, {"pet_insured", "YES"}});
    QCOMPARE(fullSignal.count(), 2);
    QCOMPARE(liteSignal.count(), 2);
    // The own NO stands, and it does so in both views of the field.
    QCOMPARE(record.property("insuredMerged").value<WrapperDef *>(), &record.insured);
    QCOMPARE(asLite.insuredMerged(), &asLite.insured);
    QVERIFY(record.insuredAlt.setProperty("newValue", int(TriState::NO)));
    // The full form's portal wrapper is the one written as pet_insured.
    QCOMPARE(record.toJson().value("pet_insured").toString(), QStringLiteral("NO"));
}

void TestPetModeldata::recordColumns()
{
    // Lite: 4 columns, 15 pairs, 2 columns; full: 36 pairs and 2 columns more.
    QCOMPARE(fieldsOf<PetInfoModeldataLite>().size(), 4 + 30 + 2);
    QCOMPARE(fieldsOf<PetInfoModeldataFull>().size(), 36 + 72 + 2);
    PetInfoModeldataFull record(nullptr);
    const QStringList keys = record.toJson(true).keys();
    // The smsid birthday column is left out of the full JSON, while the joined owner columns and
    // the contacts sub-list are written.
    QVERIFY(!keys.contains("petinfo_smsid_birthday"));
    QVERIFY(keys.contains("parentinfo_firstname"));
    QVERIFY(keys.contains("parent_lastname"));
    QVERIFY(keys.contains("contact_petinfos"));
    // The contacts are the record's only sub-list.
    QCOMPARE(record.subWrappersList(), (QList<AbstractListModelWrapper *>{&record.petContacts}));
    // Each pet_infos column must be present exactly when it is not the smsid birthday column.
    for (const FieldDef *column : DatabaseDef::instance()->pet_infos.fields())
        QVERIFY2(keys.contains(column->name()) != (column->name() == "petinfo_smsid_birthday"), qPrintable(column->name()));
    flushDeferredDeletes();
}

void TestPetModeldata::contactKeyAndDeletionMark()
{
    PetInfoContactModeldata contact(nullptr);
    // A fresh contact writes only its two guids, both empty.
    QCOMPARE(TestJson::compact(contact.toJson()), QStringLiteral("{\"contact_guid\":\"\",\"pic_guid\":\"\"}"));
    contact.updateFromJson({{"contact_guid", "c1"}, {"pic_guid", "l1"}, {"pic_petinfo", "a1"}, {"pic_contact", "c1"}});
    // The contact's guid is pic_guid, not contact_guid, and its display text is that same guid.
    QCOMPARE(contact.getGuid(), QStringLiteral("l1"));
    QCOMPARE(contact.getGenericDisplay(), QStringLiteral("l1"));
    // pic_contact is loaded but left out of the full JSON.
    QVERIFY(!contact.toJson(true).contains("pic_contact"));
    QSignalSpy del(&contact, &AbstractModeldata::delChanged);
    QSignalSpy changed(&contact, &AbstractModeldata::changed);
    // set_del returns true only when the mark changes. It then fires delChanged and changed() once
    // each, and setting the same mark again returns false and fires nothing.
    QVERIFY(contact.set_del(true));
    QCOMPARE(del.count(), 1);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!contact.set_del(true));
    QCOMPARE(changed.count(), 1);
    // A load that clears the mark refreshes the row as well.
    contact.updateFromJson({{"pic_guid", "l1"}});
    QCOMPARE(del.count(), 2);
    QCOMPARE(changed.count(), 2);
    // setGuid writes pic_guid's new value and leaves contact_guid at c1.
    contact.setGuid(QStringLiteral("l2"));
    QCOMPARE(contact.guid.newValue(), QStringLiteral("l2"));
    QCOMPARE(contact.contactGuid.newValue(), QStringLiteral("c1"));
}

void TestPetModeldata::contactsSubList()
{
    PetInfoModeldataFull record(nullptr);
    // The second item carries DELETE true, which sets its deletion mark.
    record.updateFromJson({{"petinfo_guid", "a1"},
                           {"contact_petinfos", QJsonArray{QJsonObject{{"pic_guid", "l1"}, {"contact_lastname", "Durand"}},
                                                           QJsonObject{{"pic_guid", "l2"}, {"DELETE", true}}}}});
    auto &contacts = record.petContacts.items();
    QCOMPARE(contacts.items().size(), 2);
    QCOMPARE(contacts.items().at(0)->contactLastname.oldValue(), QStringLiteral("Durand"));
    QVERIFY(contacts.items().at(1)->del());
    QCOMPARE(record.petContacts.table()->name(), QStringLiteral("contact_petinfos"));
    // The contacts sub-list has 14 fields.
    QCOMPARE(record.petContacts.fields().size(), 14);
    const QJsonArray saved = record.toJson().value("contact_petinfos").toArray();
    QCOMPARE(saved.size(), 2);
    // The marked item is still written, carrying DELETE true.
    QVERIFY(saved.at(1).toObject().value("DELETE").toBool());
    // A load without the key empties the list.
    record.updateFromJson({{"petinfo_name", "Rex"}});
    QCOMPARE(record.petContacts.items().items().size(), 0);
    // Run after the contacts list has been emptied, before the record goes out of scope.
    flushDeferredDeletes();
}

QTEST_MAIN(TestPetModeldata)
#include "tst_petmodeldata.moc"
