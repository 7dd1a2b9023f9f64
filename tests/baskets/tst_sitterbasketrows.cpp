// The rows of the pet-sitter basket: typed storage behind text properties, the write rule (a
// signal only on change), which signals feed each row's changed(), the clear and copy operations
// of the routine and the option, and their JSON forms, which stay those of their catalogue rows.

#include "baskets/sitterbasketrows.h"
#include "support/signalrecorder.h"

#include <QtTest>

using namespace Ombrel;

// Qt Test runs each private slot as a test function, and a slot with a matching _data slot runs
// once per row of that table, fetching its columns with QFETCH.
class TestSitterBasketRows : public QObject
{
    Q_OBJECT

private slots:
    void freshTask();
    void taskTexts_data();
    void taskTexts();
    void taskSameTimeTwice();
    void taskChangedFeeds_data();
    void taskChangedFeeds();
    void taskRoutineIsGuarded();
    void taskFollowsItsRoutineTitle();
    void timeslotChangedFeeds();
    void counterDefaults();
    void routineOwnValuesStayOutOfJson();
    void routineChangedOnPetsOnly();
    void routineClear();
    void routineSyncService();
    void routineSyncOther();
    void optionCoef();
    void optionClear_data();
    void optionClear();
    void petAddsNothing();
};

// A default-constructed task reads empty text for its date, times and slot title, is unlocked and
// points at no routine.
void TestSitterBasketRows::freshTask()
{
    SitterBasketTaskModeldata task;
    QCOMPARE(task.tourDate(), QString());
    QCOMPARE(task.timeBegin(), QString());
    QCOMPARE(task.timeEnd(), QString());
    QCOMPARE(task.slotTitle(), QString());
    QCOMPARE(task.locked(), false);
    QCOMPARE(task.routine(), nullptr);
}

// Each row pairs the texts written with the texts read back. A date with a time of day keeps only
// its date. A time with seconds reads back to the minute, so "08:15:30" gives "08:15". Text that
// does not parse, or that names no real day or hour such as "2024-02-30" or "25:00", reads back
// empty.
void TestSitterBasketRows::taskTexts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateRead");
    QTest::addColumn<QString>("timeRead");

    QTest::newRow("plain") << "2024-05-06" << "08:15" << "2024-05-06" << "08:15";
    QTest::newRow("date with a time of day, time with seconds")
        << "2024-05-06 10:11:12" << "08:15:30" << "2024-05-06" << "08:15";
    QTest::newRow("unparsable") << "06/05/2024" << "8h15" << "" << "";
    QTest::newRow("impossible") << "2024-02-30" << "25:00" << "" << "";
}

// The same time text goes to both begin and end, so both getters must read back the same result.
void TestSitterBasketRows::taskTexts()
{
    QFETCH(QString, date);
    QFETCH(QString, time);
    QFETCH(QString, dateRead);
    QFETCH(QString, timeRead);
    SitterBasketTaskModeldata task;
    task.set_tourDate(date);
    task.set_timeBegin(time);
    task.set_timeEnd(time);
    QCOMPARE(task.tourDate(), dateRead);
    QCOMPARE(task.timeBegin(), timeRead);
    QCOMPARE(task.timeEnd(), timeRead);
}

void TestSitterBasketRows::taskSameTimeTwice()
{
    SitterBasketTaskModeldata task;
    // The row's own connection to changed() was made first, so changed() is recorded first.
    SignalRecorder recorder;
    recorder.watch(&task);
    // A setter returns true only when the stored value changes, and only then does it emit.
    QVERIFY(task.set_timeBegin(QStringLiteral("09:00")));
    QVERIFY(!task.set_timeBegin(QStringLiteral("09:00")));
    // The same value written in another text is no change either.
    QVERIFY(!task.set_timeBegin(QStringLiteral("09:00:59")));
    // Of the three writes, only the first is recorded: two names in total.
    QCOMPARE(recorder.names(), QStringList({"changed", "timeBeginChanged"}));
}

// Routine, tour date, begin and end emit changed() before their own signal. Slot title and lock
// emit only their own signal, so they do not count as a change of the row.
void TestSitterBasketRows::taskChangedFeeds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("routine") << "routine" << QStringList({"changed", "routineChanged"});
    QTest::newRow("tour date") << "tourDate" << QStringList({"changed", "tourDateChanged"});
    QTest::newRow("begin") << "timeBegin" << QStringList({"changed", "timeBeginChanged"});
    QTest::newRow("end") << "timeEnd" << QStringList({"changed", "timeEndChanged"});
    QTest::newRow("slot title") << "slotTitle" << QStringList({"slotTitleChanged"});
    QTest::newRow("lock") << "locked" << QStringList({"lockedChanged"});
}

// Each row writes one field of a fresh task and compares the whole ordered list of recorded
// signals, so an extra or reordered signal fails the row.
void TestSitterBasketRows::taskChangedFeeds()
{
    QFETCH(QString, field);
    QFETCH(QStringList, expected);
    SitterBasketRoutineModeldata routine;
    SitterBasketTaskModeldata task;
    SignalRecorder recorder;
    recorder.watch(&task);
    if (field == "routine")
        task.set_routine(&routine);
    else if (field == "tourDate")
        task.set_tourDate(QStringLiteral("2024-05-06"));
    else if (field == "timeBegin")
        task.set_timeBegin(QStringLiteral("08:00"));
    else if (field == "timeEnd")
        task.set_timeEnd(QStringLiteral("09:00"));
    else if (field == "slotTitle")
        task.set_slotTitle(QStringLiteral("Matin"));
    else
        task.set_locked(true);
    QCOMPARE(recorder.names(), expected);
}

// After the routine is deleted while still set, routine() reads nullptr, so the task keeps no
// dangling address.
void TestSitterBasketRows::taskRoutineIsGuarded()
{
    SitterBasketTaskModeldata task;
    auto *routine = new SitterBasketRoutineModeldata;
    task.set_routine(routine);
    QCOMPARE(task.routine(), routine);
    delete routine;
    QCOMPARE(task.routine(), nullptr);
}

// The loaded title of the routine the task points at feeds changed(); its other columns, its
// edited title and a routine the task left do not.
void TestSitterBasketRows::taskFollowsItsRoutineTitle()
{
    // The spy is created after the first set_routine, so it counts only what follows.
    SitterBasketRoutineModeldata walk;
    SitterBasketRoutineModeldata meal;
    SitterBasketTaskModeldata task;
    task.set_routine(&walk);
    QSignalSpy changed(&task, &SitterBasketTaskModeldata::changed);
    // A loaded title written through updateFromJson reaches the task: count 1.
    walk.updateFromJson({{"service_title", "Promenade"}}, false);
    QCOMPARE(changed.count(), 1);
    walk.updateFromJson({{"service_available", true}}, false);
    // setProperty returns true here, so title has a writable "newValue" property; writing the
    // edited title, like the availability column above, leaves the count at 1.
    QVERIFY(walk.title.setProperty("newValue", QStringLiteral("Balade")));
    QCOMPARE(changed.count(), 1);
    // Switching routines is itself a change (2). From then on the old routine's title is ignored
    // and the new one's counts (3). Clearing the routine counts (4), and after that nothing from
    // the former routine does.
    task.set_routine(&meal);
    QCOMPARE(changed.count(), 2);
    walk.updateFromJson({{"service_title", "Sortie"}}, false);
    QCOMPARE(changed.count(), 2);
    meal.updateFromJson({{"service_title", "Repas"}}, false);
    QCOMPARE(changed.count(), 3);
    task.set_routine(nullptr);
    meal.updateFromJson({{"service_title", "Dîner"}}, false);
    QCOMPARE(changed.count(), 4);
}

// A timeslot follows the task's pattern: begin and end emit changed() before their own signal, the
// slot title emits only its own, and the repeated "Matin" adds nothing, which makes five names.
void TestSitterBasketRows::timeslotChangedFeeds()
{
    SitterBasketTimeslotModeldata slot;
    SignalRecorder recorder;
    recorder.watch(&slot);
    slot.set_timeBegin(QStringLiteral("08:00"));
    slot.set_timeEnd(QStringLiteral("09:00"));
    slot.set_slotTitle(QStringLiteral("Matin"));
    slot.set_slotTitle(QStringLiteral("Matin"));
    QCOMPARE(recorder.names(),
             QStringList({"changed", "timeBeginChanged", "changed", "timeEndChanged", "slotTitleChanged"}));
    // Index 1 is timeBeginChanged, whose single argument is the new text.
    QCOMPARE(recorder.arguments().at(1), QVariantList({QStringLiteral("08:00")}));
}

// A counter starts at UNKNOWN and 0. Neither setter emits changed(), and writing 2 twice signals
// once.
void TestSitterBasketRows::counterDefaults()
{
    SitterBasketCounterModeldata counter;
    QCOMPARE(counter.serviceType(), ServiceCategory::UNKNOWN);
    QCOMPARE(counter.servicesNb(), 0);
    SignalRecorder recorder;
    recorder.watch(&counter);
    counter.set_serviceType(ServiceCategory::WALK);
    counter.set_servicesNb(2);
    counter.set_servicesNb(2);
    QCOMPARE(recorder.names(), QStringList({"serviceTypeChanged", "servicesNbChanged"}));
}

// The pet lists, bundled flag, supplement and contract service guid are kept out of toJson. The
// full form carries exactly the keys of a plain ServiceModeldataLite, the catalogue row.
void TestSitterBasketRows::routineOwnValuesStayOutOfJson()
{
    SitterBasketRoutineModeldata routine;
    ServiceModeldataLite service;
    routine.set_petsGuidList({"p-1"});
    routine.set_petsNameList({"Rex"});
    routine.set_bundled(true);
    routine.set_suppl(4.5);
    routine.set_contractServGuid(QStringLiteral("cs-1"));
    QCOMPARE(routine.toJson(true).keys(), service.toJson(true).keys());
}

// Of the five own values written here, only the pet guid list feeds changed(): the count stays 0
// through the other four and becomes 1 with the guids.
void TestSitterBasketRows::routineChangedOnPetsOnly()
{
    SitterBasketRoutineModeldata routine;
    QSignalSpy changed(&routine, &SitterBasketRoutineModeldata::changed);
    routine.set_petsNameList({"Rex"});
    routine.set_bundled(true);
    routine.set_suppl(2);
    routine.set_contractServGuid(QStringLiteral("cs-1"));
    QCOMPARE(changed.count(), 0);
    routine.set_petsGuidList({"p-1"});
    QCOMPARE(changed.count(), 1);
    // A NaN supplement is never equal to itself: each write is a change.
    QVERIFY(routine.set_suppl(qQNaN()));
    QVERIFY(routine.set_suppl(qQNaN()));
}

// Loads a catalogue row, sets every own value, then records only the two pet-list signals while
// clear() runs.
void TestSitterBasketRows::routineClear()
{
    SitterBasketRoutineModeldata routine;
    routine.updateFromJson({{"service_guid", "s-1"}, {"service_title", "Promenade"}}, true);
    routine.set_petsGuidList({"p-1", "p-2"});
    routine.set_petsNameList({"Rex", "Mia"});
    routine.set_bundled(true);
    routine.set_suppl(3);
    routine.set_contractServGuid(QStringLiteral("cs-1"));
    routine.set_sel(true);
    SignalRecorder recorder;
    recorder.watch(&routine, "petsGuidListChanged");
    recorder.watch(&routine, "petsNameListChanged");
    routine.clear();
    // Both pet lists are emptied, names in guid-then-name order. Guid, loaded title and selection
    // are reset too. Bundled, supplement and contract guid keep their values (true, 3, "cs-1").
    QCOMPARE(recorder.names(), QStringList({"petsGuidListChanged", "petsNameListChanged"}));
    QVERIFY(routine.petsGuidList().isEmpty());
    QVERIFY(routine.petsNameList().isEmpty());
    QVERIFY(routine.getGuid().isEmpty());
    QVERIFY(routine.title.oldValue().isEmpty());
    QVERIFY(!routine.sel());
    QCOMPARE(routine.bundled(), true);
    QCOMPARE(routine.suppl(), 3.0);
    QCOMPARE(routine.contractServGuid(), QStringLiteral("cs-1"));
    recorder.clear();
    // A second clear finds the pet lists already empty and emits nothing.
    routine.clear();
    QVERIFY(recorder.names().isEmpty());
}

// The service's loaded title differs from its edited title, which shows which of the two a sync
// copies.
void TestSitterBasketRows::routineSyncService()
{
    ServiceModeldataLite service;
    service.updateFromJson({{"service_guid", "s-1"}, {"service_title", "Promenade"}, {"service_category", "WALK"},
                            {"service_base_price", 12.5}},
                           true);
    service.title.setNewValue(QStringLiteral("Grande promenade"));
    SitterBasketRoutineModeldata routine;
    // A null service leaves the routine untouched: its guid stays empty.
    routine.sync(static_cast<ServiceModeldataLite *>(nullptr));
    QVERIFY(routine.getGuid().isEmpty());
    routine.sync(&service);
    QCOMPARE(routine.getGuid(), QStringLiteral("s-1"));
    // The routine takes the service's edited title "Grande promenade" as both its loaded and its
    // edited title. Category and base price are copied as loaded values.
    QCOMPARE(routine.title.oldValue(), QStringLiteral("Grande promenade"));
    QCOMPARE(routine.title.newValue(), QStringLiteral("Grande promenade"));
    QCOMPARE(routine.category.oldValue(), ServiceCategory::WALK);
    QCOMPARE(routine.basePrice.oldValue(), 12.5);
}

// Syncing from another routine copies its catalogue columns and pet lists but not its bundled
// flag, supplement or contract guid.
void TestSitterBasketRows::routineSyncOther()
{
    SitterBasketRoutineModeldata other;
    other.updateFromJson({{"service_guid", "s-1"}, {"service_title", "Repas"}}, true);
    other.set_petsGuidList({"p-1"});
    other.set_petsNameList({"Rex"});
    other.set_bundled(true);
    other.set_suppl(2);
    other.set_contractServGuid(QStringLiteral("cs-1"));

    SitterBasketRoutineModeldata routine;
    routine.set_petsGuidList({"p-1"});
    routine.set_petsNameList({"Rex"});
    SignalRecorder recorder;
    recorder.watch(&routine, "petsGuidListChanged");
    recorder.watch(&routine, "petsNameListChanged");
    routine.sync(&other);
    // The pet lists already hold the same content, so copying them emits nothing.
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(routine.getGuid(), QStringLiteral("s-1"));
    // The other routine's own values are not carried over: the target keeps its defaults false,
    // 0.0 and empty.
    QCOMPARE(routine.bundled(), false);
    QCOMPARE(routine.suppl(), 0.0);
    QVERIFY(routine.contractServGuid().isEmpty());

    other.set_petsGuidList({"p-2", "p-1"});
    other.set_petsNameList({"Mia", "Rex"});
    routine.sync(&other);
    // New list content emits both signals, and the lists are copied in the source's order, "Mia"
    // then "Rex".
    QCOMPARE(recorder.names(), QStringList({"petsGuidListChanged", "petsNameListChanged"}));
    QCOMPARE(routine.petsNameList(), QStringList({"Mia", "Rex"}));
}

// coef starts at 1.0. A repeated write returns false and does not signal. coefChanged carries the
// new value, and coef is not part of the JSON form.
void TestSitterBasketRows::optionCoef()
{
    SitterBasketOptionModeldata option;
    QCOMPARE(option.coef(), 1.0);
    QSignalSpy spy(&option, &SitterBasketOptionModeldata::coefChanged);
    QVERIFY(option.set_coef(2.7));
    QVERIFY(!option.set_coef(2.7));
    QCOMPARE(option.coef(), 2.7);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toDouble(), 2.7);
    QVERIFY(!option.toJson(true).contains(QStringLiteral("coef")));
    // QML writes the property through the same rule.
    QVERIFY(option.setProperty("coef", 1.5));
    QCOMPARE(option.coef(), 1.5);
}

void TestSitterBasketRows::optionClear_data()
{
    QTest::addColumn<double>("coef");
    QTest::addColumn<int>("expected");

    QTest::newRow("3") << 3.0 << 1;
    QTest::newRow("1") << 1.0 << 0;
    QTest::newRow("decimal") << 0.5 << 1;
}

void TestSitterBasketRows::optionClear()
{
    QFETCH(double, coef);
    QFETCH(int, expected);
    SitterBasketOptionModeldata option;
    option.updateFromJson({{"visitopt_guid", "o-1"}, {"visitopt_title", "Clés"}}, true);
    option.set_coef(coef);
    // The spy is attached after set_coef, so it counts only the signal from clear().
    QSignalSpy spy(&option, &SitterBasketOptionModeldata::coefChanged);
    option.clear();
    QCOMPARE(spy.count(), expected);
    if (expected)
        QCOMPARE(spy.at(0).at(0).toDouble(), 1.0);
    QCOMPARE(option.coef(), 1.0);
    // clear() also empties the loaded catalogue title.
    QVERIFY(option.title.oldValue().isEmpty());
}

// The pet row has exactly the meta-object property and method counts of PetInfoModeldataLite, so
// it declares nothing of its own. It loads the same guid key and writes the same JSON keys.
void TestSitterBasketRows::petAddsNothing()
{
    QCOMPARE(SitterBasketPetModeldata::staticMetaObject.propertyCount(),
             PetInfoModeldataLite::staticMetaObject.propertyCount());
    QCOMPARE(SitterBasketPetModeldata::staticMetaObject.methodCount(),
             PetInfoModeldataLite::staticMetaObject.methodCount());
    SitterBasketPetModeldata pet;
    pet.updateFromJson({{"petinfo_guid", "p-1"}, {"petinfo_name", "Rex"}}, true);
    QCOMPARE(pet.getGuid(), QStringLiteral("p-1"));
    PetInfoModeldataLite info;
    QCOMPARE(pet.toJson(true).keys(), info.toJson(true).keys());
}

// QTEST_GUILESS_MAIN provides main() with a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSitterBasketRows)
#include "tst_sitterbasketrows.moc"
