// The list wrappers and sub-lists: a parent whose kids have toys, through nested JSON loads and
// saves, the list operations (readJson, writeJson, appendNew, resetAll, clearAll, fields), the
// sub-list classes and their registration for QML.

#include "modeldatafixtures.h"

#include "data/lists/modeldataregistration.h"
#include "support/signalrecorder.h"

#include "support/jsontext.h"
#include "support/deferreddelete.h"

#include <QJsonDocument>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QtTest>

using namespace ModeldataFixtures;
using Ombrel::AbstractListModelWrapper;
using Ombrel::AbstractModeldata;
using Ombrel::FieldDef;
using Ombrel::WrapperDef;

namespace {

// Every column of every level set, in the full form.
const char *const fullTree = R"({
    "owner_guid": "o-1", "owner_label": "Dupont", "owner_count": 2, "owner_active": true,
    "owner_since": "2019-05-06", "owner_balance": 12.5, "owner_note": "fidèle",
    "kids": [
        {"kid_guid": "k-1", "kid_owner": "o-1", "kid_firstname": "Léa", "owner_firstname": "Lea",
         "kid_name": "Dupont", "kid_age": 7, "kid_gender": "FEMALE", "owner_label": "Dupont",
         "toys": [{"toy_guid": "t-1", "toy_name": "Balle", "toy_price": 3.5},
                  {"toy_guid": "t-2", "toy_name": "Corde", "toy_price": 4}]},
        {"kid_guid": "k-2", "kid_owner": "o-1", "kid_firstname": "", "owner_firstname": "Tom",
         "kid_name": "Dupont", "kid_age": 9, "kid_gender": "MALE", "owner_label": "Dupont", "toys": []}
    ]
})";

// The signals that one model reset produces, as SignalRecorder lists them. Every rebuild of a
// sub-list is expected to match it.
const QStringList oneReset = {"modelAboutToBeReset", "changed", "modelReset", "lengthChanged"};

// Casts a row of the owner's kids sub-list to its row type. The row number must be within the
// list.
KidModeldata *kidAt(OwnerModeldataFull &owner, int row)
{
    return static_cast<KidModeldata *>(owner.kids.model()->at(row));
}

// Casts a row of a kid's toys sub-list to its row type. The row number must be within the list.
ToyModeldata *toyAt(KidModeldata *kid, int row)
{
    return static_cast<ToyModeldata *>(kid->toys.model()->at(row));
}

// A list of toys on its own, under the table "toys".
using ToyList = StandaloneList<ToyModeldataListWrapper>;
// A list builds its rows with the first load of a data object.
static_assert(Ombrel::LoadsNewRows<ToyModeldata>::value, "data objects load their first row with loadNewRow");
using namespace TestJson;

// Builds one toy from JSON text with no QObject parent. The caller owns it until it is put in a
// list or given a parent.
ToyModeldata *loadedToy(const char *json)
{
    return Ombrel::createFromJson<ToyModeldata>(parse(json), nullptr);
}

} // namespace

class TestListWrappers : public QObject
{
    Q_OBJECT

private slots:
    // Deferred deletes are flushed after each test, so rows replaced or removed in one test are
    // gone before the next test starts.
    void cleanup() { flushDeferredDeletes(); }

    void nestedRoundTrip();
    void changeFormAtEveryLevel();
    void itemsLoadInChangeForm();

    void readJsonEmptiesOnAnythingButAnArray_data();
    void readJsonEmptiesOnAnythingButAnArray();
    void readJsonMakesDefaultRowsOfNonObjects();
    void reloadReplacesObjectsAndDeletesOldOnesLater();
    void writeJsonAlwaysWritesTheKey();
    void writeJsonKeepsDeletedRows();

    void appendNew();
    void appendNewTwiceKeepsOneEmptyKeyEntry();
    void resetAllRemovesUnsavedRowsOneByOne();
    void resetAllOnEmptyAndAllSavedLists();
    void resetAllReadsTheLoadedKey();
    void resetAllBringsBackSavedRowsTakenOut_data();
    void resetAllBringsBackSavedRowsTakenOut();
    void resetBringsBackRowsWithoutTheirMarks_data();
    void resetBringsBackRowsWithoutTheirMarks();
    void resetBringsBackRowsSavedSince_data();
    void resetBringsBackRowsSavedSince();
    void rowsSavedSinceGoWithTheNextLoad_data();
    void rowsSavedSinceGoWithTheNextLoad();
    void rowSavedSinceListedAgainSignalsOnce();
    void rowSavedSinceReplacedByItsKeyGoes();
    void resetMatchesRowsToTheirElements_data();
    void resetMatchesRowsToTheirElements();
    void ownerClearForgetsTheLoadedRows();
    void resetAllSparesForeignParents();
    void resetAllDropsRowsListedTwice();
    void resetAllGoesDepthFirst();
    void clearAll();

    void fieldsOnEmptyEqualFieldsOnFull();
    void fieldsLeaveTemporariesForTheEventLoop();

    void subListIdentity();
    void subListFindAndTriggers();
    void destroyingTheOwnerDeletesAdoptedRows();
    void listWrapperMetaObject();
    void qmlRegistrationAndUse();
};

// A full load followed by a full write must give back exactly the input: every column of the
// owner, its kids and their toys.
void TestListWrappers::nestedRoundTrip()
{
    const QJsonObject input = parse(fullTree);
    OwnerModeldataFull owner;
    owner.updateFromJson(input, true);
    QCOMPARE(owner.kids.model()->length(), 2);
    QCOMPARE(kidAt(owner, 0)->toys.model()->length(), 2);
    // oldValue holds the value as it was loaded.
    QCOMPARE(toyAt(kidAt(owner, 0), 1)->name.oldValue(), QStringLiteral("Corde"));
    QCOMPARE(owner.toJson(true), input);

    // And again through a second object: the full form loads back into the same tree.
    OwnerModeldataFull copy;
    copy.updateFromJson(owner.toJson(true), true);
    QCOMPARE(copy.toJson(true), input);
    // Nothing edited: the change form is the keys and the sub-lists.
    QCOMPARE(compact(copy.toJson()),
             QStringLiteral(R"({"kids":[{"kid_guid":"k-1","toys":[{"toy_guid":"t-1"},{"toy_guid":"t-2"}]},)"
                            R"({"kid_guid":"k-2","toys":[]}],"owner_guid":"o-1"})"));
}

// Edits are made at each level: an owner column, a kid column, a toy column, a new toy and a kid's
// deletion mark.
void TestListWrappers::changeFormAtEveryLevel()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(fullTree));
    owner.note.setNewValue(QStringLiteral("VIP"));
    kidAt(owner, 1)->age.setNewValue(10);
    toyAt(kidAt(owner, 0), 1)->price.setNewValue(5.0);
    // The new toy is appended after the two loaded toys, so it is row 2 of the first kid's list.
    kidAt(owner, 0)->toys.appendNew();
    toyAt(kidAt(owner, 0), 2)->name.setNewValue(QStringLiteral("Os"));
    kidAt(owner, 1)->set_del(true);
    // The change form carries the keys, the sub-lists, only the edited columns and the DELETE
    // mark. The new toy is written with its empty key and its one edited column.
    QCOMPARE(compact(owner.toJson()),
             QStringLiteral(R"({"kids":[{"kid_guid":"k-1","toys":[{"toy_guid":"t-1"},{"toy_guid":"t-2","toy_price":5},)"
                            R"({"toy_guid":"","toy_name":"Os"}]},{"DELETE":true,"kid_age":10,"kid_guid":"k-2","toys":[]}],)"
                            R"("owner_guid":"o-1","owner_note":"VIP"})"));
    // One full flag for the whole tree.
    const QJsonObject full = owner.toJson(true);
    const QJsonObject newToy = full.value("kids").toArray().at(0).toObject().value("toys").toArray().at(2).toObject();
    // The full flag given to the owner reaches the new toy, which then also writes its unedited
    // price of 0.
    QCOMPARE(compact(newToy), QStringLiteral(R"({"toy_guid":"","toy_name":"Os","toy_price":0})"));
}

void TestListWrappers::itemsLoadInChangeForm()
{
    OwnerModeldataFull owner;
    // The first kid has a key, a mark and a toy with no key. The second kid has only an age. The
    // columns that are absent are expected to stay at their defaults.
    owner.updateFromJson(parse(R"({"kids":[{"kid_guid":"k-1","DELETE":true,"toys":[{"toy_name":"Balle"}]},)"
                               R"({"kid_age":4}]})"));
    KidModeldata *first = kidAt(owner, 0);
    QVERIFY(first->del());
    QCOMPARE(first->name.oldValue(), QString());
    QCOMPARE(toyAt(first, 0)->name.oldValue(), QStringLiteral("Balle"));
    // A toy loaded without a key column gets an empty key.
    QCOMPARE(toyAt(first, 0)->getGuid(), QString());
    QCOMPARE(kidAt(owner, 1)->age.oldValue(), 4);
    QCOMPARE(kidAt(owner, 1)->getGuid(), QString());
    // Rows loaded from JSON are parented to the sub-list model.
    QCOMPARE(first->parent(), owner.kids.model());
}

// Each value of "kids" that is not an array, plus the case of a missing key and an empty array,
// must empty the list.
void TestListWrappers::readJsonEmptiesOnAnythingButAnArray_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("missing") << QByteArray(R"({"owner_guid":"o-1"})");
    QTest::newRow("text") << QByteArray(R"({"kids":"[]"})");
    QTest::newRow("number") << QByteArray(R"({"kids":3})");
    QTest::newRow("object") << QByteArray(R"({"kids":{"kid_guid":"k-1"}})");
    QTest::newRow("null") << QByteArray(R"({"kids":null})");
    QTest::newRow("true") << QByteArray(R"({"kids":true})");
    QTest::newRow("empty array") << QByteArray(R"({"kids":[]})");
}

void TestListWrappers::readJsonEmptiesOnAnythingButAnArray()
{
    QFETCH(QByteArray, json);
    // Each case is run in both forms, and the test expects one reset each time. The old kid must
    // stay alive until deferred deletes run.
    for (bool full : {false, true}) {
        OwnerModeldataFull owner;
        owner.updateFromJson(parse(fullTree));
        QPointer<QObject> old = owner.kids.model()->at(0);
        SignalRecorder recorder;
        recorder.watch(owner.kids.model());
        owner.updateFromJson(parse(json.constData()), full);
        QCOMPARE(recorder.names(), oneReset);
        QCOMPARE(owner.kids.model()->length(), 0);
        QVERIFY(old);
        flushDeferredDeletes();
        QVERIFY(!old);
        // The same through the list itself.
        recorder.clear();
        // readJson on the wrapper resets the list again, even though the list is already empty.
        owner.kids.readJson(parse(json.constData()));
        QCOMPARE(recorder.names(), oneReset);
    }
}

// Elements that are not objects still become rows: every wrapper is at its default and unchanged,
// there is no deletion mark, the toys list is empty, and the row is parented to the kids model.
void TestListWrappers::readJsonMakesDefaultRowsOfNonObjects()
{
    OwnerModeldataFull owner;
    SignalRecorder recorder;
    recorder.watch(owner.kids.model());
    owner.kids.readJson(parse(R"({"kids":[1,"x",null,{}]})"));
    QCOMPARE(recorder.names(), oneReset);
    QCOMPARE(owner.kids.model()->length(), 4);
    for (int row = 0; row < 4; ++row) {
        KidModeldata *kid = kidAt(owner, row);
        for (WrapperDef *wrapper : kid->wrappersList())
            QVERIFY(wrapper->isDefault() && !wrapper->hasChanged());
        QVERIFY(!kid->del());
        QCOMPARE(kid->toys.model()->length(), 0);
        QCOMPARE(kid->parent(), owner.kids.model());
    }
}

// Reloading the same data builds new objects, even for keys that are already listed. The old rows
// stay readable until the event loop runs.
void TestListWrappers::reloadReplacesObjectsAndDeletesOldOnesLater()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(fullTree));
    QPointer<KidModeldata> oldKid = kidAt(owner, 0);
    QPointer<ToyModeldata> oldToy = toyAt(oldKid, 0);
    // alive counts the ToyModeldata objects that exist. Here it counts the first kid's two toys
    // after the first load.
    const int toysBefore = ToyModeldata::alive;

    owner.updateFromJson(parse(fullTree));
    QVERIFY(kidAt(owner, 0) != oldKid);
    QVERIFY(toyAt(kidAt(owner, 0), 0) != oldToy);
    QCOMPARE(kidAt(owner, 0)->getGuid(), QStringLiteral("k-1"));
    // The old rows stay readable until the event loop runs again.
    QVERIFY(oldKid && oldToy);
    QCOMPARE(oldKid->getGuid(), QStringLiteral("k-1"));
    // After the reload, the two old toys and the two new ones are alive at once, which is
    // toysBefore + 2. Flushing brings the count back.
    QCOMPARE(ToyModeldata::alive, toysBefore + 2);
    flushDeferredDeletes();
    QVERIFY(!oldKid);
    QVERIFY(!oldToy);
    QCOMPARE(ToyModeldata::alive, toysBefore);
}

// writeJson always sets the list's key. It replaces the value that was there, and on an empty list
// it writes an empty array, in either form.
void TestListWrappers::writeJsonAlwaysWritesTheKey()
{
    ToyList toys(&ombrelSchema()->toys);
    for (bool full : {false, true}) {
        QJsonObject json{{QStringLiteral("toys"), QStringLiteral("replaced")}};
        toys.writeJson(json, full);
        QCOMPARE(compact(json), QStringLiteral(R"({"toys":[]})"));
    }
    toys.readJson(parse(R"({"toys":[{"toy_guid":"t-1","toy_name":"Balle"},{"toy_guid":"t-2"}]})"));
    QJsonObject json;
    // Rows that are loaded but not edited are written as their keys alone in change form.
    toys.writeJson(json, false);
    QCOMPARE(compact(json), QStringLiteral(R"({"toys":[{"toy_guid":"t-1"},{"toy_guid":"t-2"}]})"));
    SignalRecorder recorder;
    recorder.watch(toys.model());
    recorder.watch(&toys);
    // Writing in full form emits nothing from the wrapper or its model, and it includes every
    // column, defaults included.
    toys.writeJson(json, true);
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(compact(json),
             QStringLiteral(R"({"toys":[{"toy_guid":"t-1","toy_name":"Balle","toy_price":0},)"
                            R"({"toy_guid":"t-2","toy_name":"","toy_price":0}]})"));
}

// A row marked for deletion stays in the written array, in its place, carrying DELETE.
void TestListWrappers::writeJsonKeepsDeletedRows()
{
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"t-1"},{"toy_guid":"t-2"},{"toy_guid":"t-3"}]})"));
    static_cast<ToyModeldata *>(toys.model()->at(1))->set_del(true);
    QJsonObject json;
    toys.writeJson(json, false);
    QCOMPARE(compact(json), QStringLiteral(R"({"toys":[{"toy_guid":"t-1"},{"DELETE":true,"toy_guid":"t-2"},{"toy_guid":"t-3"}]})"));
}

// appendNew inserts a single row at position 0 of an empty list. The recorded arguments after the
// parent index are the first and last row, both 0.
void TestListWrappers::appendNew()
{
    ToyList toys(&ombrelSchema()->toys);
    SignalRecorder recorder;
    recorder.watch(toys.model());
    toys.appendNew();
    QCOMPARE(recorder.names(), (QStringList{"rowsAboutToBeInserted", "changed", "rowsInserted", "lengthChanged"}));
    QCOMPARE(recorder.arguments().at(0).mid(1), (QVariantList{0, 0}));
    QCOMPARE(toys.model()->length(), 1);
    auto *toy = static_cast<ToyModeldata *>(toys.model()->at(0));
    QCOMPARE(toy->getGuid(), QString());
    QVERIFY(!toy->del());
    QCOMPARE(toy->parent(), toys.model());
    QCOMPARE(toys.model()->find(QString()), toy);
    // The new row is found under the empty key, and the index holds that single entry.
    QCOMPARE(toys.items().keyIndex().size(), 1);
    // A new row in a loaded list comes last and is written with its empty key.
    QJsonObject json;
    toys.writeJson(json, false);
    QCOMPARE(compact(json), QStringLiteral(R"({"toys":[{"toy_guid":""}]})"));
    // Its change() reaches the list.
    recorder.clear();
    // A column update on the row is forwarded to the list as changed followed by dataChanged.
    toy->name.update(parse(R"({"toy_name":"Os"})"));
    QCOMPARE(recorder.names(), (QStringList{"changed", "dataChanged"}));
}

// Two new rows share the empty key. The index keeps one entry, which points at the later row.
void TestListWrappers::appendNewTwiceKeepsOneEmptyKeyEntry()
{
    ToyList toys(&ombrelSchema()->toys);
    toys.appendNew();
    toys.appendNew();
    QCOMPARE(toys.model()->length(), 2);
    QCOMPARE(toys.items().keyIndex().size(), 1);
    QCOMPARE(toys.model()->find(QString()), toys.model()->at(1));
}

// A and D were loaded with keys, so they are saved. B and C have none, so they are unsaved. The
// edits and the selection mark are set so the reset has something to undo.
void TestListWrappers::resetAllRemovesUnsavedRowsOneByOne()
{
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A","toy_name":"a"},{"toy_name":"b"},{"toy_name":"c"},)"
                        R"({"toy_guid":"D","toy_name":"d"}]})"));
    auto *a = static_cast<ToyModeldata *>(toys.model()->at(0));
    QPointer<ToyModeldata> b = static_cast<ToyModeldata *>(toys.model()->at(1));
    QPointer<ToyModeldata> c = static_cast<ToyModeldata *>(toys.model()->at(2));
    auto *d = static_cast<ToyModeldata *>(toys.model()->at(3));
    a->name.setNewValue(QStringLiteral("A!"));
    d->price.setNewValue(2.0);
    a->set_sel(true);
    b->name.setNewValue(QStringLiteral("B!"));

    SignalRecorder recorder;
    recorder.watch(toys.model(), QStringLiteral("list."));
    recorder.watch(a, QStringLiteral("A."));
    recorder.watch(&a->name, QStringLiteral("A.name."));
    recorder.watch(&d->price, QStringLiteral("D.price."));
    recorder.watch(b, QStringLiteral("B."));
    recorder.watch(&b->name, QStringLiteral("B.name."));
    // Saved rows are reset in place first. After that, each unsaved row is removed on its own.
    // After B goes, C moves up to row 1, so both removals are at row 1. Entries 6 and 10 are the
    // two rowsAboutToBeRemoved.
    toys.resetAll();
    QCOMPARE(recorder.names(),
             (QStringList{// A then D are reset (a kept row's own signals reach the list through its changed())
                          "A.selChanged", "list.changed", "list.dataChanged", "A.changed", "A.name.newValueChanged",
                          "D.price.newValueChanged",
                          // B then C leave, each at row 1, one removal at a time
                          "list.rowsAboutToBeRemoved", "list.changed", "list.rowsRemoved", "list.lengthChanged",
                          "list.rowsAboutToBeRemoved", "list.changed", "list.rowsRemoved", "list.lengthChanged"}));
    QCOMPARE(recorder.arguments().at(6).mid(1), (QVariantList{1, 1}));
    QCOMPARE(recorder.arguments().at(10).mid(1), (QVariantList{1, 1}));
    QCOMPARE(toys.model()->length(), 2);
    QCOMPARE(toys.model()->at(0), a);
    QCOMPARE(toys.model()->at(1), d);
    QCOMPARE(a->name.newValue(), QStringLiteral("a"));
    QCOMPARE(d->price.newValue(), 0.0);
    QVERIFY(!a->sel());
    QVERIFY(b->name.hasChanged()); // B left without being reset
    // No index entry survives for the empty key of the removed rows.
    QCOMPARE(toys.model()->find(QString()), nullptr);
    QCOMPARE(toys.model()->find(QStringLiteral("A")), a);
    QVERIFY(b && c);
    flushDeferredDeletes();
    QVERIFY(!b && !c);
}

// A reset that has nothing to undo emits nothing, whether the list is empty or holds only saved
// rows that are not edited.
void TestListWrappers::resetAllOnEmptyAndAllSavedLists()
{
    ToyList toys(&ombrelSchema()->toys);
    SignalRecorder recorder;
    recorder.watch(toys.model());
    toys.resetAll();
    QVERIFY(recorder.names().isEmpty());

    toys.readJson(parse(R"({"toys":[{"toy_guid":"A"},{"toy_guid":"B"}]})"));
    recorder.clear();
    toys.resetAll();
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(toys.model()->length(), 2);
}

// The loaded key decides: a saved row whose key was edited away stays and gets its key back; a new
// row given a key in place was still never loaded, and goes.
void TestListWrappers::resetAllReadsTheLoadedKey()
{
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A","toy_price":5},{"toy_name":"b"}]})"));
    auto *a = static_cast<ToyModeldata *>(toys.model()->at(0));
    QPointer<ToyModeldata> b = static_cast<ToyModeldata *>(toys.model()->at(1));
    // Only the key each row was loaded with decides whether it is kept. Keys set after the load do
    // not count.
    a->setGuid(QString());               // a loaded row whose key was edited away
    b->setGuid(QStringLiteral("typed")); // a new row given its key in place
    toys.appendNew();
    QPointer<ToyModeldata> c = static_cast<ToyModeldata *>(toys.model()->at(2));
    c->price.setNewValue(30);
    c->setGuid(QStringLiteral("t-9"));
    // Only A survives, with its loaded key "A" back, and its price goes back to the loaded 5.
    toys.resetAll();
    QCOMPARE(toys.model()->length(), 1);
    QCOMPARE(toys.model()->at(0), a);
    QCOMPARE(a->getGuid(), QStringLiteral("A"));
    QCOMPARE(compact(toys.items().items().first()->toJson()), QStringLiteral(R"({"toy_guid":"A"})"));
    // No index entry outlives a removed row, whatever key it was entered under.
    QCOMPARE(toys.model()->find(QStringLiteral("A")), a);
    QCOMPARE(toys.model()->find(QString()), nullptr);
    QCOMPARE(toys.model()->find(QStringLiteral("typed")), nullptr);
    QCOMPARE(toys.model()->find(QStringLiteral("t-9")), nullptr);
    flushDeferredDeletes();
    QVERIFY(!b && !c);
}

// Rows taken out of the list since the load come back on a reset, in their loaded order and
// state; rows still listed are kept (and reset); unsaved rows go. One reset of the model.
void TestListWrappers::resetAllBringsBackSavedRowsTakenOut_data()
{
    QTest::addColumn<QString>("takeOut");
    QTest::newRow("clearAll") << "clearAll";
    QTest::newRow("the model's clear from QML") << "model clear";
    QTest::newRow("one row removed") << "remove C";
    QTest::newRow("rows set again without A") << "set without A";
}

// A and C are loaded and edited, a second row is loaded without a key, and a new row is appended.
// Each data row takes rows out in its own way before the reset.
void TestListWrappers::resetAllBringsBackSavedRowsTakenOut()
{
    QFETCH(QString, takeOut);
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A","toy_name":"a","toy_price":1},{"toy_name":"unsaved"},)"
                        R"({"toy_guid":"C","toy_name":"c","toy_price":3}]})"));
    QPointer<ToyModeldata> a = toys.items().items().at(0);
    QPointer<ToyModeldata> c = toys.items().items().at(2);
    a->name.setNewValue(QStringLiteral("a!"));
    c->price.setNewValue(30);
    toys.appendNew();
    if (takeOut == QLatin1String("clearAll"))
        toys.clearAll();
    else if (takeOut == QLatin1String("model clear"))
        QVERIFY(QMetaObject::invokeMethod(toys.model(), "clear"));
    else if (takeOut == QLatin1String("remove C"))
        toys.items().remove(c);
    else
        toys.items().setItems({c.data(), toys.items().items().at(1), toys.items().items().at(3)});

    SignalRecorder recorder;
    recorder.watch(toys.model(), "modelReset");
    recorder.watch(toys.model(), "rowsRemoved");
    // The reset must happen as one model reset with no row removals. A and C come back in their
    // loaded order, with their loaded values and no edits.
    toys.resetAll();
    QCOMPARE(recorder.names(), QStringList{"modelReset"});
    QCOMPARE(compact(Ombrel::listToJsonArray(toys.items(), false)), QStringLiteral(R"([{"toy_guid":"A"},{"toy_guid":"C"}])"));
    QCOMPARE(compact(Ombrel::listToJsonArray(toys.items(), true)),
             QStringLiteral(R"([{"toy_guid":"A","toy_name":"a","toy_price":1},{"toy_guid":"C","toy_name":"c","toy_price":3}])"));
    QCOMPARE(toys.model()->find(QStringLiteral("C")), toys.model()->at(1));
    // A row still listed is the same object, reset in place.
    if (takeOut == QLatin1String("remove C"))
        QCOMPARE(toys.model()->at(0), a.data());
    if (takeOut == QLatin1String("set without A"))
        QCOMPARE(toys.model()->at(1), c.data());
    flushDeferredDeletes();
    // The rows brought back are not deleted when deferred deletes run, even though they were taken
    // out of the list.
    QCOMPARE(toys.model()->length(), 2);
    // Nothing is left to bring back: a second reset changes nothing.
    recorder.clear();
    toys.resetAll();
    QVERIFY(recorder.names().isEmpty());
}

// Rows loaded with their deletion mark (a copy of an object being edited carries the user's
// marks) come back from a reset as the rows still listed end: no mark, at any depth.
void TestListWrappers::resetBringsBackRowsWithoutTheirMarks_data()
{
    QTest::addColumn<QString>("takeOut");
    QTest::newRow("clearAll") << "clearAll";
    QTest::newRow("the marked kid removed") << "remove k-1";
}

void TestListWrappers::resetBringsBackRowsWithoutTheirMarks()
{
    QFETCH(QString, takeOut);
    OwnerModeldataFull source;
    source.updateFromJson(parse(fullTree));
    kidAt(source, 0)->set_del(true);
    toyAt(kidAt(source, 0), 1)->set_del(true);
    kidAt(source, 1)->set_sel(true);
    OwnerModeldataFull editor;
    // The editor is loaded from a full copy of the source, so it starts with the source's deletion
    // marks on a kid and a toy, and a selected kid.
    editor.updateFromJson(source.toJson(true), true);
    QVERIFY(kidAt(editor, 0)->del());
    if (takeOut == QLatin1String("clearAll"))
        editor.kids.clearAll();
    else
        editor.kids.items().remove(kidAt(editor, 0));
    // The owner's reset goes down into the kids and their toys. Full and change forms then match
    // the unmarked, unedited tree.
    editor.reset();
    QCOMPARE(editor.toJson(true), parse(fullTree));
    QCOMPARE(compact(editor.toJson()),
             QStringLiteral(R"({"kids":[{"kid_guid":"k-1","toys":[{"toy_guid":"t-1"},{"toy_guid":"t-2"}]},)"
                            R"({"kid_guid":"k-2","toys":[]}],"owner_guid":"o-1"})"));
}

// A row the server keyed after the list was loaded is a saved row too: taken out by mistake, it
// comes back on a reset (the same object, reset), after the loaded rows, in one reset.
void TestListWrappers::resetBringsBackRowsSavedSince_data()
{
    QTest::addColumn<QString>("takeOut");
    QTest::addColumn<bool>("keyedInPlace");
    QTest::addColumn<QString>("answer");
    // The reply gives the new row the key t-9 and the same price of 30 that the row held when its
    // creation was marked.
    const QString answer = QStringLiteral(R"({"toy_guid":"t-9","toy_price":30})");
    QTest::newRow("removed") << "remove" << true << answer;
    QTest::newRow("clearAll") << "clearAll" << true << answer;
    QTest::newRow("the model's clear from QML") << "model clear" << true << answer;
    QTest::newRow("the list set again without it") << "set without" << true << answer;
    QTest::newRow("a saved row added, then removed") << "remove" << false << answer;
    // The price the creation carried is what the server holds.
    QTest::newRow("keyed by an answer without the price, removed") << "remove" << true << R"({"toy_guid":"t-9"})";
}

void TestListWrappers::resetBringsBackRowsSavedSince()
{
    QFETCH(QString, takeOut);
    QFETCH(bool, keyedInPlace);
    QFETCH(QString, answer);
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A","toy_name":"a","toy_price":1}]})"));
    QPointer<ToyModeldata> saved;
    // The row becomes saved in one of two ways: a new row gets its key from a creation reply, or
    // an already-loaded row is appended.
    if (keyedInPlace) {
        toys.appendNew();
        saved = toys.items().items().at(1);
        saved->price.setNewValue(30);
        QVERIFY(saved->applyCreationReply(parse(answer.toUtf8().constData()), saved->markCreation()));
    } else {
        saved = loadedToy(R"({"toy_guid":"t-9","toy_price":30})");
        toys.items().append(saved);
    }
    // These edits and the mark, made after the row was saved, are what the reset must undo.
    saved->name.setNewValue(QStringLiteral("typed after"));
    saved->set_del(true);
    toys.appendNew();
    if (takeOut == QLatin1String("remove"))
        toys.items().remove(saved);
    else if (takeOut == QLatin1String("clearAll"))
        toys.clearAll();
    else if (takeOut == QLatin1String("model clear"))
        QVERIFY(QMetaObject::invokeMethod(toys.model(), "clear"));
    else
        toys.items().setItems({toys.items().items().at(0), toys.items().items().at(2)});
    // The row that was taken out must survive the event loop, so that the reset can list it again.
    flushDeferredDeletes();
    QVERIFY(saved);

    SignalRecorder recorder;
    recorder.watch(toys.model(), "modelReset");
    recorder.watch(toys.model(), "rowsRemoved");
    // The row comes back after A, with an empty name, no mark and a price of 30. That includes the
    // case where the reply gave no price, because the price set before markCreation is kept.
    toys.resetAll();
    QCOMPARE(recorder.names(), QStringList{"modelReset"});
    QCOMPARE(compact(Ombrel::listToJsonArray(toys.items(), true)),
             QStringLiteral(R"([{"toy_guid":"A","toy_name":"a","toy_price":1},{"toy_guid":"t-9","toy_name":"","toy_price":30}])"));
    QCOMPARE(toys.model()->at(1), saved.data());
    QCOMPARE(toys.model()->find(QStringLiteral("t-9")), saved.data());
    // Re-entering it by hand is no longer needed; a second reset changes nothing.
    recorder.clear();
    toys.resetAll();
    QVERIFY(recorder.names().isEmpty());
    // It reports its edits to the list once, as any row.
    QSignalSpy dataChanged(toys.model(), &QAbstractItemModel::dataChanged);
    // Once listed again, the row forwards each change once, as a single dataChanged.
    saved->set_sel(true);
    QCOMPARE(dataChanged.count(), 1);
    flushDeferredDeletes();
    QVERIFY(saved);
}

// The rows kept for a reset belong to the load: the next load, or the owner's clear(), lets them
// go (deleted with the event loop) and no reset brings them back.
void TestListWrappers::rowsSavedSinceGoWithTheNextLoad_data()
{
    QTest::addColumn<bool>("reload");
    QTest::newRow("the next load") << true;
    QTest::newRow("the owner's clear()") << false;
}

// A new kid is keyed by a creation reply, then taken out by clearAll. It survives the flush, so it
// is still held for a reset.
void TestListWrappers::rowsSavedSinceGoWithTheNextLoad()
{
    QFETCH(bool, reload);
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(R"({"owner_guid":"o-1","kids":[{"kid_guid":"k-1"}]})"));
    owner.kids.appendNew();
    QPointer<KidModeldata> saved = kidAt(owner, 1);
    QVERIFY(saved->applyCreationReply(parse(R"({"kid_guid":"k-9"})"), saved->markCreation()));
    owner.kids.clearAll();
    flushDeferredDeletes();
    QVERIFY(saved);
    if (reload)
        owner.updateFromJson(parse(R"({"owner_guid":"o-1","kids":[{"kid_guid":"k-1"}]})"));
    else
        owner.clear();
    // After the reload or clear(), the next flush deletes it. A reset then lists only what the
    // last load held: k-1, or nothing.
    flushDeferredDeletes();
    QVERIFY(!saved);
    owner.reset();
    QCOMPARE(owner.kids.model()->length(), reload ? 1 : 0);
}

// A row saved since that stays in a list set again (a re-sort) stays the model's, and still
// reports each change once.
void TestListWrappers::rowSavedSinceListedAgainSignalsOnce()
{
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A"}]})"));
    toys.appendNew();
    QPointer<ToyModeldata> saved = toys.items().items().at(1);
    QVERIFY(saved->applyCreationReply(parse(R"({"toy_guid":"t-9"})"), saved->markCreation()));
    // The re-sort places the row saved since the load first and the loaded row second.
    toys.items().setItems({saved.data(), toys.items().items().at(0)});
    flushDeferredDeletes();
    QVERIFY(saved);
    QCOMPARE(saved->parent(), toys.model());
    QSignalSpy dataChanged(toys.model(), &QAbstractItemModel::dataChanged);
    saved->set_sel(true);
    QCOMPARE(dataChanged.count(), 1);
    // The change is reported once, at the row's new position, 0.
    QCOMPARE(dataChanged.at(0).at(0).value<QModelIndex>().row(), 0);
    // No saved row is missing: the reset keeps the order.
    saved->name.setNewValue(QStringLiteral("x"));
    toys.resetAll();
    QCOMPARE(toys.model()->at(0), saved.data());
    // The reset keeps both rows in their current order and empties the edited name.
    QCOMPARE(saved->name.newValue(), QString());
}

// A list set again with a new row of the same key (a refresh) has not lost that row: the old
// object goes as the model's rows do, and a reset keeps the new one.
void TestListWrappers::rowSavedSinceReplacedByItsKeyGoes()
{
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A"}]})"));
    // A row that is already saved is appended, and then the list is set again with a fresh row for
    // the same key.
    QPointer<ToyModeldata> old = loadedToy(R"({"toy_guid":"t-9","toy_price":30})");
    toys.items().append(old);
    ToyModeldata *fresh = loadedToy(R"({"toy_guid":"t-9","toy_price":31})");
    toys.items().setItems({toys.items().items().at(0), fresh});
    flushDeferredDeletes();
    // The old object is deleted with the flush like any row the model drops. The reset keeps the
    // fresh row with price 31.
    QVERIFY(!old);
    toys.resetAll();
    QCOMPARE(toys.model()->length(), 2);
    QCOMPARE(toys.model()->at(1), fresh);
    QCOMPARE(fresh->price.newValue(), 31.0);
    // The same once the old row was kept for a reset: taken out, brought back, then replaced.
    QPointer<ToyModeldata> kept = fresh;
    // The fresh row is taken out and brought back by a reset, so it is the row held for t-9.
    toys.items().remove(fresh);
    toys.resetAll();
    QCOMPARE(toys.model()->at(1), kept.data());
    // The row is replaced again, by a third object with price 32. The reset keeps that object and
    // does not restore the held one.
    toys.items().setItems({toys.items().items().at(0), loadedToy(R"({"toy_guid":"t-9","toy_price":32})")});
    toys.resetAll();
    QCOMPARE(toys.model()->length(), 2);
    QCOMPARE(static_cast<ToyModeldata *>(toys.model()->at(1))->price.newValue(), 32.0);
}

// One key loaded twice: each listed row goes back to the element it was built from, so the row
// taken out is the one that comes back.
void TestListWrappers::resetMatchesRowsToTheirElements_data()
{
    QTest::addColumn<QString>("takeOut");
    QTest::addColumn<QString>("listed");
    // The first element has price 100 and the second 50, and the second is edited to 55 before the
    // rows are taken out. The expected prices show which element each surviving row went back to.
    QTest::newRow("first removed") << "first" << R"([{"toy_guid":"A","toy_price":100},{"toy_guid":"A","toy_price":50}])";
    QTest::newRow("second removed") << "second" << R"([{"toy_guid":"A","toy_price":100},{"toy_guid":"A","toy_price":50}])";
    QTest::newRow("both removed") << "both" << R"([{"toy_guid":"A","toy_price":100},{"toy_guid":"A","toy_price":50}])";
    // A copy of a saved row set in the list stands in for the element of its key.
    QTest::newRow("first replaced by a copy") << "copy" << R"([{"toy_guid":"A","toy_price":7},{"toy_guid":"A","toy_price":50}])";
}

void TestListWrappers::resetMatchesRowsToTheirElements()
{
    QFETCH(QString, takeOut);
    QFETCH(QString, listed);
    ToyList toys(&ombrelSchema()->toys);
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A","toy_price":100},{"toy_guid":"A","toy_price":50}]})"));
    ToyModeldata *first = toys.items().items().at(0);
    ToyModeldata *second = toys.items().items().at(1);
    second->price.setNewValue(55);
    if (takeOut == QLatin1String("first")) {
        toys.items().remove(first);
    } else if (takeOut == QLatin1String("second")) {
        toys.items().remove(second);
    } else if (takeOut == QLatin1String("both")) {
        toys.clearAll();
    } else {
        // A separately loaded copy of key A, with price 7, takes the first row's place. The reset
        // keeps it as it is.
        toys.items().setItems({loadedToy(R"({"toy_guid":"A","toy_price":7})"), second});
    }
    toys.resetAll();
    QJsonArray prices;
    // The key and current price of each row are gathered in list order, for comparison as compact
    // text.
    for (const ToyModeldata *toy : toys.items().items())
        prices.append(QJsonObject{{"toy_guid", toy->getGuid()}, {"toy_price", toy->price.newValue()}});
    QCOMPARE(compact(prices), listed);
    // Rows still listed are the same objects.
    if (takeOut != QLatin1String("second") && takeOut != QLatin1String("both"))
        QCOMPARE(toys.model()->at(1), second);
}

// The owner's clear() forgets its loaded values, its sub-lists' rows included: a reset after it
// brings back nothing.
void TestListWrappers::ownerClearForgetsTheLoadedRows()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(fullTree));
    // clear() drops the loaded values, so the reset that follows gives an empty list and an empty
    // owner key.
    owner.clear();
    owner.reset();
    QCOMPARE(owner.kids.model()->length(), 0);
    QCOMPARE(compact(owner.toJson()), QStringLiteral(R"({"kids":[],"owner_guid":""})"));
    // Emptying the list alone keeps them.
    owner.updateFromJson(parse(fullTree));
    owner.kids.clearAll();
    owner.reset();
    // Emptying only the list keeps both kids, and their toys, ready for the reset.
    QCOMPARE(owner.kids.model()->length(), 2);
    QCOMPARE(kidAt(owner, 0)->toys.model()->length(), 2);
}

void TestListWrappers::resetAllSparesForeignParents()
{
    ToyList toys(&ombrelSchema()->toys);
    QObject keeper;
    // A toy without a key is given another parent, then appended. The reset removes it as an
    // unsaved row.
    auto *foreign = loadedToy(R"({"toy_name":"kept"})");
    foreign->setParent(&keeper);
    toys.items().append(foreign);
    SignalRecorder recorder;
    recorder.watch(toys.model());
    toys.resetAll();
    QCOMPARE(recorder.names(), (QStringList{"rowsAboutToBeRemoved", "changed", "rowsRemoved", "lengthChanged"}));
    flushDeferredDeletes();
    // The removed toy is not deleted and keeps its parent. Its later changes no longer reach the
    // model.
    QCOMPARE(foreign->parent(), &keeper);
    recorder.clear();
    foreign->name.update(parse(R"({"toy_name":"changed"})"));
    QVERIFY(recorder.names().isEmpty());
}

void TestListWrappers::resetAllDropsRowsListedTwice()
{
    ToyList toys(&ombrelSchema()->toys);
    auto *twice = loadedToy(R"({"toy_name":"twice"})");
    auto *saved = loadedToy(R"({"toy_guid":"S"})");
    // One unsaved object is listed twice, around a saved row. The reset removes both entries and
    // keeps only S.
    toys.items().setItems({twice, saved, twice});
    toys.resetAll();
    QCOMPARE(toys.model()->length(), 1);
    QCOMPARE(toys.model()->at(0), saved);
}

void TestListWrappers::resetAllGoesDepthFirst()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(fullTree));
    KidModeldata *first = kidAt(owner, 0);
    KidModeldata *second = kidAt(owner, 1);
    // The first kid has a new toy and a selection mark, and the second kid has a selection mark.
    first->toys.appendNew();
    first->set_sel(true);
    second->set_sel(true);
    SignalRecorder recorder;
    recorder.watch(first, "selChanged", QStringLiteral("first."));
    recorder.watch(first->toys.model(), "rowsRemoved", QStringLiteral("first.toys."));
    recorder.watch(second, "selChanged", QStringLiteral("second."));
    // The expected order is depth first: the first kid is reset, then its toys drop the new toy,
    // and only then is the second kid reset.
    owner.kids.resetAll();
    QCOMPARE(recorder.names(), (QStringList{"first.selChanged", "first.toys.rowsRemoved", "second.selChanged"}));
    QCOMPARE(first->toys.model()->length(), 2);
}

void TestListWrappers::clearAll()
{
    ToyList toys(&ombrelSchema()->toys);
    SignalRecorder recorder;
    recorder.watch(toys.model());
    // clearAll on an empty list emits nothing.
    toys.clearAll();
    QVERIFY(recorder.names().isEmpty());
    toys.readJson(parse(R"({"toys":[{"toy_guid":"A"},{"toy_guid":"B"}]})"));
    QPointer<QObject> first = toys.model()->at(0);
    recorder.clear();
    // clearAll is called by name through the meta-object, the way QML would call it. It resets the
    // list once, and the rows go only when deferred deletes run.
    QVERIFY(QMetaObject::invokeMethod(&toys, "clearAll"));
    QCOMPARE(recorder.names(), oneReset);
    QCOMPARE(toys.model()->length(), 0);
    QVERIFY(first);
    flushDeferredDeletes();
    QVERIFY(!first);
}

void TestListWrappers::fieldsOnEmptyEqualFieldsOnFull()
{
    OwnerModeldataFull owner;
    SignalRecorder recorder;
    recorder.watch(&owner.kids);
    recorder.watch(owner.kids.model());
    // The column list must be the same whether the list is empty, loaded, edited or cleared.
    // Asking for it emits nothing, and the rows are left in place.
    const QList<FieldDef *> empty = owner.kids.fields();
    QCOMPARE(owner.kids.property("fields").value<QList<FieldDef *>>(), empty);
    owner.updateFromJson(parse(fullTree));
    kidAt(owner, 0)->name.setNewValue(QStringLiteral("x"));
    recorder.clear();
    QCOMPARE(owner.kids.fields(), empty);
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(owner.kids.model()->length(), 2);
    owner.kids.clearAll();
    QCOMPARE(owner.kids.fields(), empty);

    KidsTable &kids = ombrelSchema()->kids;
    OwnersTable &owners = ombrelSchema()->owners;
    // The kids list mixes in the owner's first-name and label columns, at the positions that its
    // row type declares.
    QCOMPARE(empty, (QList<FieldDef *>{&kids.kid_guid, &kids.kid_owner, &kids.kid_firstname, &owners.owner_firstname,
                                       &kids.kid_name, &kids.kid_age, &kids.kid_gender, &owners.owner_label}));
    // A derived row type lists its base's columns first.
    OwnerModeldataLiteListWrapper *unused = nullptr;
    Q_UNUSED(unused)
    QCOMPARE(Ombrel::fieldsOf<OwnerModeldataFull>().size(), 7);
    QCOMPARE(Ombrel::fieldsOf<OwnerModeldataFull>().mid(0, 4), Ombrel::fieldsOf<OwnerModeldataLite>());
}

void TestListWrappers::fieldsLeaveTemporariesForTheEventLoop()
{
    flushDeferredDeletes();
    ToyList toys(&ombrelSchema()->toys);
    const int before = ToyModeldata::alive;
    // Each fields() call makes a temporary toy, which raises alive by one per call. The toys are
    // deleted only when the event loop runs.
    const QList<FieldDef *> first = toys.fields();
    const QList<FieldDef *> second = toys.fields();
    QCOMPARE(first, second);
    QCOMPARE(ToyModeldata::alive, before + 2);
    flushDeferredDeletes();
    QCOMPARE(ToyModeldata::alive, before);
    // Column 1 of a toy is toy_name.
    QCOMPARE(first.at(1)->name(), QStringLiteral("toy_name"));
}

void TestListWrappers::subListIdentity()
{
    OwnerModeldataFull owner;
    KidModeldata kid;
    // The wrapper of each sub-list reports its typed class name.
    QCOMPARE(QByteArray(owner.kids.metaObject()->className()), QByteArray("ModeldataFixtures::KidModeldataListWrapper"));
    QCOMPARE(QByteArray(kid.toys.metaObject()->className()), QByteArray("ModeldataFixtures::ToyModeldataListWrapper"));
    // The owner's "kids" property returns the wrapper member itself.
    QObject *asObject = owner.property("kids").value<QObject *>();
    QCOMPARE(asObject, &owner.kids);
    QCOMPARE(qobject_cast<AbstractListModelWrapper *>(asObject), &owner.kids);
    // The wrapper has no QObject parent but is owned by C++, so the QML engine will not delete it.
    // The model is a child of the wrapper.
    QCOMPARE(owner.kids.parent(), nullptr);
    QCOMPARE(owner.kids.model()->parent(), &owner.kids);
    QCOMPARE(QQmlEngine::objectOwnership(&owner.kids), QQmlEngine::CppOwnership);
    // Both table operations and the property give the same table, whose name is the JSON key.
    const AbstractListModelWrapper &constList = owner.kids;
    QCOMPARE(constList.table(), &ombrelSchema()->kids);
    QCOMPARE(owner.kids.table(), &ombrelSchema()->kids);
    QCOMPARE(owner.kids.property("table").value<Ombrel::TableDef *>(), &ombrelSchema()->kids);
    QCOMPARE(owner.kids.property("model").value<ObjectListModelBase *>(), owner.kids.model());
    const QMetaObject *meta = owner.kids.metaObject();
    // table, model and fields are constant, read-only and without a notify signal.
    for (const char *name : {"table", "model", "fields"}) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        QVERIFY(property.isConstant());
        QVERIFY(!property.isWritable());
        QVERIFY(!property.hasNotifySignal());
    }
    // The owner's kids property is typed as the typed wrapper pointer, and it is constant and
    // final.
    const QMetaProperty kidsProperty = owner.metaObject()->property(owner.metaObject()->indexOfProperty("kids"));
    QCOMPARE(QByteArray(kidsProperty.typeName()), QByteArray("ModeldataFixtures::KidModeldataListWrapper*"));
    QVERIFY(kidsProperty.isConstant());
    QVERIFY(kidsProperty.isFinal());
    QVERIFY(!kidsProperty.hasNotifySignal());
}

void TestListWrappers::subListFindAndTriggers()
{
    OwnerModeldataFull owner;
    owner.updateFromJson(parse(fullTree));
    QCOMPARE(owner.kids.model()->find(QStringLiteral("k-2")), kidAt(owner, 1));
    SignalRecorder recorder;
    recorder.watch(owner.kids.model());
    // A change-form load on a listed kid reaches the list as changed, then dataChanged. The first
    // argument of dataChanged is the index at row 1.
    kidAt(owner, 1)->updateFromJson(parse(R"({"kid_name":"Martin"})"));
    QCOMPARE(recorder.names(), (QStringList{"changed", "dataChanged"}));
    QCOMPARE(recorder.arguments().at(1).at(0).value<QModelIndex>().row(), 1);
}

void TestListWrappers::destroyingTheOwnerDeletesAdoptedRows()
{
    QObject keeper;
    QPointer<KidModeldata> adopted;
    QPointer<KidModeldata> foreign;
    QPointer<ToyModeldata> toy;
    {
        OwnerModeldataFull owner;
        owner.updateFromJson(parse(fullTree));
        adopted = kidAt(owner, 0);
        toy = toyAt(adopted, 0);
        foreign = kidAt(owner, 1);
        foreign->setParent(&keeper);
    }
    // Rows parented to the sub-list model, and their toys, are deleted together with the owner.
    // The kid reparented to keeper survives.
    QVERIFY(!adopted);
    QVERIFY(!toy);
    QVERIFY(foreign);
}

void TestListWrappers::listWrapperMetaObject()
{
    // Only the members declared by this class are counted, from the offsets past those of its
    // bases.
    const QMetaObject &base = AbstractListModelWrapper::staticMetaObject;
    QStringList methods;
    for (int i = base.methodOffset(); i < base.methodCount(); ++i)
        methods << QString::fromLatin1(base.method(i).methodSignature());
    QCOMPARE(methods, (QStringList{"clearAll()", "resetAll()", "appendNew()"}));
    QStringList properties;
    for (int i = base.propertyOffset(); i < base.propertyCount(); ++i)
        properties << QStringLiteral("%1:%2").arg(QString::fromLatin1(base.property(i).name()),
                                                 QString::fromLatin1(base.property(i).typeName()));
    QCOMPARE(properties, (QStringList{"table:Ombrel::TableDef*", "model:ObjectListModelBase*",
                                      "fields:QList<Ombrel::FieldDef*>"}));
    // The typed wrapper adds no method or property. Its only own class info is a QML.Element entry
    // that names it.
    const QMetaObject &typed = KidModeldataListWrapper::staticMetaObject;
    QCOMPARE(typed.superClass(), &base);
    QCOMPARE(typed.methodCount(), base.methodCount());
    QCOMPARE(typed.propertyCount(), base.propertyCount());
    QCOMPARE(typed.classInfoCount() - typed.classInfoOffset(), 1);
    QCOMPARE(QByteArray(typed.classInfo(typed.classInfoOffset()).name()), QByteArray("QML.Element"));
    QCOMPARE(QByteArray(typed.classInfo(typed.classInfoOffset()).value()), QByteArray("KidModeldataListWrapper"));
}

void TestListWrappers::qmlRegistrationAndUse()
{
    const char *uri = "Ombrel.ListWrappersTest";
    // As the module "OmbrelTypes" registers its members: by their "QML.Element" class infos.
    qmlRegisterTypesAndRevisions<AbstractModeldata, AbstractListModelWrapper, KidModeldataListWrapper,
                                 ToyModeldataListWrapper>(uri, 1);
    Ombrel::registerModeldataTypes<OwnerModeldataFull, KidModeldata, ToyModeldata>(uri, 1, 0);
    QCOMPARE(Ombrel::modeldataQmlName(OwnerModeldataFull::staticMetaObject), QByteArray("OwnerModeldataFull"));

    QQmlEngine engine;
    // Each type that QML must refuse to instantiate, with text its error message must contain.
    const struct {
        const char *type;
        const char *reason;
    } refused[] = {// Only its own class infos count: a typed list wrapper is refused as abstract.
                   {"KidModeldataListWrapper", "not creatable"},
                   {"AbstractListModelWrapper", "Abstract base class !"},
                   {"AbstractModeldata", "Abstract base class !"},
                   {"KidModeldata", "Model data  !"},
                   {"OwnerModeldataFull", "Model data  !"}};
    // A one-line QML document tries each type, and the test expects the component to fail with the
    // matching text.
    for (const auto &row : refused) {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQml 2.15\nimport Ombrel.ListWrappersTest 1.0\n%1 {}\n")
                              .arg(QLatin1String(row.type))
                              .toUtf8(),
                          QUrl());
        QVERIFY2(component.isError(), row.type);
        QVERIFY2(component.errorString().contains(QLatin1String(row.reason)), qPrintable(component.errorString()));
    }

    OwnerModeldataFull owner;
    owner.updateFromJson(parse(fullTree));
    // The owner is exposed to QML as a context property, so bindings can read through its kids
    // wrapper.
    engine.rootContext()->setContextProperty(QStringLiteral("owner"), &owner);
    QQmlComponent component(&engine);
    // The expected values: 2 rows, table name "kids", 8 fields with kid_guid first, and 7 of the
    // owner's own wrappers. getGuid() called from QML gives an invalid or null value, and merged
    // is the second kid's merged first name.
    component.setData(R"(
        import QtQml 2.15
        import Ombrel.ListWrappersTest 1.0
        QtObject {
            property int rows: owner.kids.model.length
            property string key: owner.kids.table.name
            property int columns: owner.kids.fields.length
            property string firstColumn: owner.kids.fields[0].name
            property int ownColumns: owner.wrappersList.length
            property var guidResult: owner.getGuid()
            property string merged: owner.kids.model.at(1).firstnameMerged.oldValue
            function add() { owner.kids.appendNew(); return owner.kids.model.length }
            function dropUnsaved() { owner.kids.resetAll(); return owner.kids.model.length }
        }
    )", QUrl());
    QScopedPointer<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("rows").toInt(), 2);
    QCOMPARE(root->property("key").toString(), QStringLiteral("kids"));
    QCOMPARE(root->property("columns").toInt(), 8);
    QCOMPARE(root->property("firstColumn").toString(), QStringLiteral("kid_guid"));
    QCOMPARE(root->property("ownColumns").toInt(), 7);
    QVERIFY(!root->property("guidResult").isValid() || root->property("guidResult").isNull());
    QCOMPARE(root->property("merged").toString(), QStringLiteral("Tom"));
    QVariant length;
    // add appends a new kid and gives 3, and the bound rows property follows. dropUnsaved resets
    // the list, which removes that kid and gives 2.
    QVERIFY(QMetaObject::invokeMethod(root.data(), "add", Q_RETURN_ARG(QVariant, length)));
    QCOMPARE(length.toInt(), 3);
    QCOMPARE(root->property("rows").toInt(), 3);
    QVERIFY(QMetaObject::invokeMethod(root.data(), "dropUnsaved", Q_RETURN_ARG(QVariant, length)));
    QCOMPARE(length.toInt(), 2);
    // After the QML root is destroyed, garbage is collected and deferred deletes run, the owner's
    // kids are still listed.
    root.reset();
    engine.collectGarbage();
    flushDeferredDeletes();
    QCOMPARE(owner.kids.model()->length(), 2);
}

QTEST_MAIN(TestListWrappers)
#include "tst_listwrappers.moc"
