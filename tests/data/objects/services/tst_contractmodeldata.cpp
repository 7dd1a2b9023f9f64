// Sitter contracts and their child rows: the state and the sign state across the clock's days,
// the order in which a tick and a validation move them, the last bill's number, the animal
// supplements of a visit and of each service, the display texts, and the columns a visit and a
// visit task never carry.

#include "data/objects/services/contractmodeldata.h"
#include "launcher/commonmodule.h"

#include "support/signalrecorder.h"
#include "support/testclock.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace Ombrel;

namespace {

// The fixed day every dated row is judged against; the rows below put the last visit one day
// before it, on it, or four days after it.
const QDate today(2026, 3, 14);
// The test clock starts here, and most tests then tick one or two seconds, so no day boundary is
// crossed except in the midnight test.
const QDateTime noon(today, QTime(12, 0, 0));
// The one value written into every stamped date-time column; the tests vary which columns carry
// it, never the value itself.
const QString stamp = QStringLiteral("2026-01-10 09:30:00");

QString dayText(const QDate &date)
{
    // The last-visit column is written as a plain day in this form.
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A contract row: the key, the given date-time columns stamped, the last visit on `lastVisit`
// (none when invalid), recurring or not.
QJsonObject contractRow(const QStringList &stamps, const QDate &lastVisit, bool recurring = false)
{
    // Every row from this helper has the key "c1" and always carries the recurring flag, which is
    // false unless asked.
    QJsonObject row{{"contract_guid", "c1"}, {"contract_reccuring", recurring}};
    // Each named column gets the same stamp, so a row differs from another only by which columns
    // are present.
    for (const QString &column : stamps)
        row.insert(column, stamp);
    // An invalid date leaves the column out altogether, rather than writing an empty text.
    if (lastVisit.isValid())
        row.insert("contract_last_inter_date", dayText(lastVisit));
    return row;
}

QJsonObject pet(const QString &petGuid, const QString &type)
{
    // The row key joins the portal key and the kind, so the same animal given two kinds gets two
    // distinct rows, for example "cp-p1DOG" and "cp-p1CAT".
    return {{"contractpet_guid", "cp-" + petGuid + type}, {"pet_guid", petGuid}, {"contractpet_type", type}};
}

// An animal of the contract by its own record, with or without a portal account.
QJsonObject recordPet(const QString &record, const QString &type, const QString &portal = QString())
{
    // The animal is named by its record in contractpet_pet; a portal key is added only when one is
    // given.
    QJsonObject row{{"contractpet_guid", "cp-" + record + type}, {"contractpet_pet", record}, {"contractpet_type", type}};
    if (!portal.isEmpty())
        row.insert("pet_guid", portal);
    return row;
}

// Two dogs, a cat and a horse.
QJsonArray fourPets()
{
    // The ids d1, d2, c1 and h1 are the ones the service lists below refer to.
    return {pet("d1", "DOG"), pet("d2", "DOG"), pet("c1", "CAT"), pet("h1", "HORSE")};
}

// One included count and one rate apply to all kinds; with (2, 5.0) and four animals the
// supplement is (4 − 2) × 5.0 = 10.0.
QJsonObject commonPricing(int inclAll, double supplAll)
{
    return {{"contract_visit_use_common", true}, {"contract_visit_incl_all", inclAll},
            {"contract_visit_suppl_all", supplAll}};
}

QJsonObject withPets(QJsonObject row, const QJsonArray &pets)
{
    // The key is forced back to "c1" and the pets list is replaced, whatever the pricing object
    // held.
    row.insert("contract_guid", "c1");
    row.insert("contract_pets", pets);
    return row;
}

QJsonObject service(const QString &guid, const QJsonArray &pets, const QJsonObject &pricing)
{
    // The pricing columns are copied first, and then the key and the animal list are added on top
    // of them.
    QJsonObject row = pricing;
    row.insert("contractserv_guid", guid);
    row.insert("contractserv_pets", pets);
    return row;
}

} // namespace

// QtTest runs these slots in the order they are declared; each slot ending in _data fills the
// table for the slot of the same name without that ending.
class TestContractModeldata : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void states_data();
    void states();
    void constructorComputesNothing();
    void midnightAfterTheLastVisit();
    void validationMovesStateThenChangedThenSignState();
    void reloadingTheSameRowIsSilent();
    void lastBillId_data();
    void lastBillId();
    void contractDisplay_data();
    void contractDisplay();

    void visitSupplement_data();
    void visitSupplement();
    void serviceSupplement_data();
    void serviceSupplement();
    void serviceSupplementByRecord_data();
    void serviceSupplementByRecord();
    void supplementsStayOutOfJson();
    void serviceOwnPricingAloneMovesNothing();
    void serviceSupplSetter();

    void petKindKeysInExactCase_data();
    void petKindKeysInExactCase();
    void childRowsDisplayTheirKey();
    void interventionDisplay_data();
    void interventionDisplay();
    void uncarriedColumns_data();
    void uncarriedColumns();
};

void TestContractModeldata::initTestCase()
{
    // The enumeration meta-types of the state signals.
    registerCommonModule();
    // Fails the run at once if registration left the state enumeration unknown to the meta-type
    // system, which the state signals' arguments rely on.
    QVERIFY(QMetaType::type("ContractStates::Type") != QMetaType::UnknownType);
}

void TestContractModeldata::states_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("signState");

    const QDate yesterday = today.addDays(-1);
    const QDate later = today.addDays(4);
    const QString validated = QStringLiteral("contract_validated");
    // Cancellation outweighs both validation and a later visit, and it makes an invited contract
    // unsignable.
    QTest::newRow("cancelled") << contractRow({validated, "contract_canceled", "contract_invited"}, later)
                               << int(ContractStates::CANCELED) << int(SignatureState::UNSIGNABLE);
    // A signature survives cancellation, so the sign state stays SIGNED.
    QTest::newRow("cancelled, signed") << contractRow({validated, "contract_canceled", "contract_signed"}, later)
                                       << int(ContractStates::CANCELED) << int(SignatureState::SIGNED);
    QTest::newRow("cancelled, recurring, closed") << contractRow({validated, "contract_canceled", "contract_finished"}, later, true)
                                                  << int(ContractStates::CANCELED) << int(SignatureState::UNSIGNABLE);
    // For a one-off contract, a last visit before today is enough to read as FINISHED.
    QTest::newRow("validated, last visit yesterday") << contractRow({validated}, yesterday)
                                                     << int(ContractStates::FINISHED) << int(SignatureState::UNSIGNABLE);
    QTest::newRow("validated, last visit yesterday, closed too")
        << contractRow({validated, "contract_finished"}, yesterday) << int(ContractStates::FINISHED)
        << int(SignatureState::UNSIGNABLE);
    // A last visit today still counts as running; validated but not invited reads UNSIGNED.
    QTest::newRow("validated, last visit today") << contractRow({validated}, today)
                                                 << int(ContractStates::VALIDATED) << int(SignatureState::UNSIGNED);
    // The invitation stamp alone moves the sign state from UNSIGNED to SIGNING.
    QTest::newRow("validated, last visit today, invited") << contractRow({validated, "contract_invited"}, today)
                                                          << int(ContractStates::VALIDATED) << int(SignatureState::SIGNING);
    QTest::newRow("validated, closed, one-off: the closing plays no part")
        << contractRow({validated, "contract_finished", "contract_confirmed"}, later) << int(ContractStates::VALIDATED)
        << int(SignatureState::UNSIGNED);
    QTest::newRow("signed, past") << contractRow({validated, "contract_signed"}, yesterday)
                                  << int(ContractStates::FINISHED) << int(SignatureState::SIGNED);
    // A signature without validation leaves the state at REQUESTED but still reports SIGNED.
    QTest::newRow("signed, never validated") << contractRow({"contract_requested", "contract_signed"}, later)
                                             << int(ContractStates::REQUESTED) << int(SignatureState::SIGNED);
    // A recurring contract ignores a past last visit; only the finished stamp ends it, as the next
    // row shows.
    QTest::newRow("recurring, validated, last visit yesterday")
        << contractRow({validated}, yesterday, true) << int(ContractStates::VALIDATED) << int(SignatureState::UNSIGNABLE);
    QTest::newRow("recurring, validated, last visit yesterday, closed")
        << contractRow({validated, "contract_finished"}, yesterday, true) << int(ContractStates::FINISHED)
        << int(SignatureState::UNSIGNABLE);
    // In every recurring row of this table the sign state is UNSIGNABLE, whether or not the
    // contract is invited.
    QTest::newRow("recurring, validated, last visit absent") << contractRow({validated, "contract_invited"}, QDate(), true)
                                                             << int(ContractStates::VALIDATED) << int(SignatureState::UNSIGNABLE);
    // A one-off contract with no last visit counts as FINISHED even while only requested.
    QTest::newRow("requested, last visit absent") << contractRow({"contract_requested"}, QDate())
                                                  << int(ContractStates::FINISHED) << int(SignatureState::UNSIGNABLE);
    QTest::newRow("requested, recurring") << contractRow({"contract_requested"}, QDate(), true)
                                          << int(ContractStates::REQUESTED) << int(SignatureState::UNSIGNABLE);
    QTest::newRow("requested, last visit later") << contractRow({"contract_requested", "contract_invited"}, later)
                                                 << int(ContractStates::REQUESTED) << int(SignatureState::UNSIGNABLE);
    // With no stamp at all, a recurring contract is UNKNOWN while a one-off contract is FINISHED.
    QTest::newRow("no date, recurring") << contractRow({}, QDate(), true) << int(ContractStates::UNKNOWN)
                                        << int(SignatureState::UNSIGNABLE);
    QTest::newRow("no date, one-off") << contractRow({}, QDate()) << int(ContractStates::FINISHED)
                                      << int(SignatureState::UNSIGNABLE);
}

void TestContractModeldata::states()
{
    QFETCH(QJsonObject, row);
    QFETCH(int, state);
    QFETCH(int, signState);
    // Pins the time at noon, so that "today" is the fixed day for both contracts below.
    TestClock clock(noon);
    ContractModeldataLite contract(nullptr);
    contract.updateFromJson(row);
    // A row that moves no date the state reads is evaluated at the next tick.
    clock.advanceTo(noon.addSecs(1));
    QCOMPARE(int(contract.state()), state);
    QCOMPARE(int(contract.signState()), signState);
    // The property system must report the same integer that the getter returns.
    QCOMPARE(contract.property("state").toInt(), state);
    // A full contract evaluates the same on its load alone when a date moves.
    ContractModeldataFull full(nullptr);
    full.updateFromJson(row, true);
    clock.advanceTo(noon.addSecs(2));
    QCOMPARE(int(full.state()), state);
    QCOMPARE(int(full.signState()), signState);
}

void TestContractModeldata::constructorComputesNothing()
{
    TestClock clock(noon);
    ContractModeldataFull contract(nullptr);
    // Before any tick, the getters return the defaults: UNKNOWN, an empty bill id and no
    // supplement.
    QCOMPARE(contract.state(), ContractStates::UNKNOWN);
    QCOMPARE(contract.signState(), SignatureState::UNKNOWN);
    QCOMPARE(contract.lastBillId(), QString());
    QCOMPARE(contract.visitSuppl(), 0.0);
    // The first tick evaluates both, the sign state first.
    SignalRecorder recorder;
    recorder.watch(&contract, "stateChanged");
    recorder.watch(&contract, "signStateChanged");
    clock.advanceTo(noon.addSecs(1));
    // A tick emits the sign state first and the state second.
    QCOMPARE(recorder.names(), (QStringList{"signStateChanged", "stateChanged"}));
    // An empty contract evaluates like the "no date, one-off" row: FINISHED and UNSIGNABLE.
    QCOMPARE(contract.state(), ContractStates::FINISHED);
    QCOMPARE(contract.signState(), SignatureState::UNSIGNABLE);
    // A tick that moves nothing emits nothing.
    recorder.clear();
    clock.advanceTo(noon.addSecs(2));
    // Both values are unchanged, so neither signal fires again.
    QVERIFY(recorder.names().isEmpty());
}

void TestContractModeldata::midnightAfterTheLastVisit()
{
    // The clock starts two seconds before midnight of the last visit's day.
    TestClock clock(QDateTime(today, QTime(23, 59, 58)));
    ContractModeldataLite contract(nullptr);
    contract.updateFromJson(contractRow({"contract_validated"}, today));
    // Read before any tick: this load moved a date, so the load itself evaluated the state.
    QCOMPARE(contract.state(), ContractStates::VALIDATED);
    QCOMPARE(contract.signState(), SignatureState::UNSIGNED);

    // The recorder hears a signal after the object's relay to changed().
    SignalRecorder recorder;
    for (const char *name : {"signStateChanged", "stateChanged", "changed", "lastBillIdChanged"})
        recorder.watch(&contract, name);
    // A tick within the same day moves nothing, so nothing is heard.
    clock.advanceTo(QDateTime(today, QTime(23, 59, 59)));
    QVERIFY(recorder.names().isEmpty());
    // At midnight the last visit lies in the past; each property signal arrives after its relayed
    // changed(), and the sign state comes first, as on any tick.
    clock.advanceTo(QDateTime(today.addDays(1), QTime(0, 0, 0)));
    QCOMPARE(recorder.names(), (QStringList{"changed", "signStateChanged", "changed", "stateChanged"}));
    // Entries 1 and 3 are signStateChanged and stateChanged; their first arguments hold the new
    // values.
    QCOMPARE(recorder.arguments().at(1).value(0).toInt(), int(SignatureState::UNSIGNABLE));
    QCOMPARE(recorder.arguments().at(3).value(0).toInt(), int(ContractStates::FINISHED));
    recorder.clear();
    // The following second is still the same day, and lastBillIdChanged never fires on a tick.
    clock.advanceTo(QDateTime(today.addDays(1), QTime(0, 0, 1)));
    QVERIFY(recorder.names().isEmpty());
}

void TestContractModeldata::validationMovesStateThenChangedThenSignState()
{
    TestClock clock(noon);
    ContractModeldataLite contract(nullptr);
    // The last visit is three days ahead, so the contract is REQUESTED and UNSIGNABLE.
    contract.updateFromJson(contractRow({"contract_requested"}, today.addDays(3)));
    QCOMPARE(contract.state(), ContractStates::REQUESTED);
    QCOMPARE(contract.signState(), SignatureState::UNSIGNABLE);
    SignalRecorder recorder;
    for (const char *name : {"signStateChanged", "stateChanged", "changed"})
        recorder.watch(&contract, name);
    // A partial load that carries only the validation stamp.
    contract.updateFromJson(QJsonObject{{"contract_validated", stamp}});
    // Unlike a tick, this load moves the state before the sign state; each property signal follows
    // its relayed changed(), with one more changed() between the two.
    QCOMPARE(recorder.names(),
             (QStringList{"changed", "stateChanged", "changed", "changed", "signStateChanged"}));
    QCOMPARE(contract.state(), ContractStates::VALIDATED);
    QCOMPARE(contract.signState(), SignatureState::UNSIGNED);
}

void TestContractModeldata::reloadingTheSameRowIsSilent()
{
    TestClock clock(noon);
    // Two included at 5.0 with four animals gives (4 − 2) × 5.0 = 10.0.
    QJsonObject row = withPets(commonPricing(2, 5.0), fourPets());
    const QJsonObject dates = contractRow({"contract_validated", "contract_invited"}, today);
    for (auto it = dates.constBegin(); it != dates.constEnd(); ++it)
        row.insert(it.key(), it.value());
    // The bill id joins the year of the bill date and the number: 2024 and 17 give "2024-17".
    row.insert("bill_date", "2024-03-03");
    row.insert("bill_number", 17);
    ContractModeldataFull contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(contract.visitSuppl(), 10.0);
    QCOMPARE(contract.lastBillId(), QStringLiteral("2024-17"));
    // Validated, last visit today and invited reads SIGNING, as in the states table.
    QCOMPARE(contract.signState(), SignatureState::SIGNING);
    SignalRecorder recorder;
    for (const char *name : {"signStateChanged", "stateChanged", "lastBillIdChanged", "visitSupplChanged"})
        recorder.watch(&contract, name);
    // An identical reload must emit nothing, and the supplement must come out the same again.
    contract.updateFromJson(row);
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(contract.visitSuppl(), 10.0);
}

void TestContractModeldata::lastBillId_data()
{
    QTest::addColumn<QJsonValue>("date");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("id");
    // The id is the date's year and the number, joined by a hyphen.
    QTest::newRow("bill 17") << QJsonValue("2024-03-03") << 17 << "2024-17";
    // A number of 0 gives an empty id even when a date is present.
    QTest::newRow("number 0") << QJsonValue("2024-03-03") << 0 << "";
    // Undefined marks that the bill date column is to be left out of the row.
    QTest::newRow("no date") << QJsonValue(QJsonValue::Undefined) << 17 << "";
}

void TestContractModeldata::lastBillId()
{
    QFETCH(QJsonValue, date);
    QFETCH(int, number);
    QFETCH(QString, id);
    ContractModeldataLite contract(nullptr);
    QJsonObject row{{"contract_guid", "c1"}, {"bill_number", number}};
    if (!date.isUndefined())
        row.insert("bill_date", date);
    contract.updateFromJson(row);
    QCOMPARE(contract.lastBillId(), id);
}

void TestContractModeldata::contractDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("text");
    // The number comes first, the last name is upper-cased in parentheses, and a cancellation
    // stamp adds the " - annulé" suffix.
    QTest::newRow("cancelled") << QJsonObject{{"contract_number", 42}, {"parentinfo_lastname", "Martin"}, {"contract_canceled", stamp}}
                               << QStringLiteral("Contrat n°42 (MARTIN) - annulé");
    QTest::newRow("running") << QJsonObject{{"contract_number", 42}, {"parentinfo_lastname", "Martin"}}
                             << QStringLiteral("Contrat n°42 (MARTIN)");
    // With nothing loaded, the number reads 0 and the parentheses stay empty.
    QTest::newRow("nothing loaded") << QJsonObject() << QStringLiteral("Contrat n°0 ()");
    // The "%1" in the name stays literal and is only upper-cased, never filled in.
    QTest::newRow("placeholder in the name") << QJsonObject{{"contract_number", 7}, {"parentinfo_lastname", "a%1b"}}
                                             << QStringLiteral("Contrat n°7 (A%1B)");
}

void TestContractModeldata::contractDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, text);
    ContractModeldataLite contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(contract.getGenericDisplay(), text);
    // Edits show nothing until loaded.
    contract.parentLastname.setNewValue(QStringLiteral("Autre"));
    QCOMPARE(contract.getGenericDisplay(), text);
}

void TestContractModeldata::visitSupplement_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<double>("suppl");

    const QJsonArray four = fourPets();
    // (4 − 2) × 5.0 = 10.0.
    QTest::newRow("common, 4 animals") << withPets(commonPricing(2, 5.0), four) << 10.0;
    // The dog, cat and horse give (3 − 2) × 5.0 = 5.0.
    QTest::newRow("common, 3 animals") << withPets(commonPricing(2, 5.0), {four[0], four[2], four[3]}) << 5.0;
    // Two animals with two included gives 0, never a negative amount.
    QTest::newRow("common, 2 animals") << withPets(commonPricing(2, 5.0), {four[0], four[3]}) << 0.0;
    // With use_common false, the per-kind columns apply and the "all" pair (0 at 100.0) is
    // ignored.
    const QJsonObject perKind{{"contract_visit_use_common", false},
                              {"contract_visit_incl_dog", 1}, {"contract_visit_suppl_dog", 3.0},
                              {"contract_visit_incl_cat", 0}, {"contract_visit_suppl_cat", 2.0},
                              {"contract_visit_incl_horse", 0}, {"contract_visit_suppl_horse", 10.0},
                              {"contract_visit_incl_all", 0}, {"contract_visit_suppl_all", 100.0}};
    // Dogs (2 − 1) × 3.0 = 3.0, cat 1 × 2.0, horse 1 × 10.0; the total is 15.0.
    QTest::newRow("per kind, 2 dogs, cat, horse") << withPets(perKind, four) << 15.0;
    // Only the DOG counts, because "horse" in lower case and HUMAN match no kind: 1 × 1.0 = 1.0.
    QTest::newRow("unknown and human count nowhere")
        << withPets(commonPricing(0, 1.0), {pet("d1", "DOG"), pet("u1", "horse"), pet("x1", "HUMAN")}) << 1.0;
    // p1 is counted once, as a CAT: 1 × 2.0 = 2.0.
    QTest::newRow("same animal twice: once, the later kind")
        << withPets(perKind, {pet("p1", "DOG"), pet("p1", "CAT")}) << 2.0;
    // An empty list gives 0 even though no animal is included.
    QTest::newRow("no animal") << withPets(commonPricing(0, 4.0), {}) << 0.0;
    // Each animal is its own record: animals without a portal account are not one animal.
    QTest::newRow("three animals without portal account, one included at 5")
        << withPets(commonPricing(1, 5.0), {recordPet("i1", "DOG"), recordPet("i2", "CAT"), recordPet("i3", "CAT")})
        << 10.0;
    QTest::newRow("same record twice: once, the later kind")
        << withPets(perKind, {recordPet("i1", "DOG", "p1"), recordPet("i1", "CAT", "p1")}) << 2.0;
    QTest::newRow("two records behind one portal account: two animals")
        << withPets(commonPricing(0, 1.0), {recordPet("i1", "DOG", "p1"), recordPet("i2", "DOG", "p1")}) << 2.0;
    // Rates count in whole cents, as the basket charges them: three at 2.10 are 6.30 exactly.
    QTest::newRow("three at 2.10") << withPets(commonPricing(1, 2.1), fourPets()) << 6.3;
    // Extreme counts from a row are compared in 64 bits: the amount keeps its sign (it wrapped to
    // minus 2,147,483,647).
    const int lowest = std::numeric_limits<int>::min();
    QTest::newRow("common, included count of the lowest integer")
        << withPets(commonPricing(lowest, 1.0), {pet("d1", "DOG")}) << 2147483649.0;
    QTest::newRow("per kind, included dogs of the lowest integer")
        << withPets({{"contract_visit_incl_dog", lowest}, {"contract_visit_suppl_dog", 1.0}}, {pet("d1", "DOG")})
        << 2147483649.0;
    QTest::newRow("included count of the highest integer")
        << withPets(commonPricing(std::numeric_limits<int>::max(), 1.0), fourPets()) << 0.0;
}

void TestContractModeldata::visitSupplement()
{
    QFETCH(QJsonObject, row);
    QFETCH(double, suppl);
    ContractModeldataFull contract(nullptr);
    contract.updateFromJson(row);
    QCOMPARE(contract.visitSuppl(), suppl);
    // The QML property must give the same amount as the getter.
    QCOMPARE(contract.property("visitSuppl").toDouble(), suppl);
}

void TestContractModeldata::serviceSupplement_data()
{
    QTest::addColumn<QJsonArray>("servicePets");
    QTest::addColumn<QJsonObject>("pricing");
    QTest::addColumn<double>("suppl");

    const QJsonObject commonOne{{"contractserv_use_common", true}, {"contractserv_incl_all", 1},
                                {"contractserv_suppl_all", 4.0}};
    const QJsonObject commonNone{{"contractserv_use_common", true}, {"contractserv_incl_all", 0},
                                 {"contractserv_suppl_all", 1.0}};
    // The service names three of the contract's four animals, with one included: (3 − 1) × 4.0 =
    // 8.0.
    QTest::newRow("dog, cat, horse, one included at 4.0") << QJsonArray{"d1", "c1", "h1"} << commonOne << 8.0;
    // Unlike the contract's own animal list, a service list counts a repeated id each time: 2 ×
    // 1.0.
    QTest::newRow("one pet listed twice counts twice") << QJsonArray{"d1", "d1"} << commonNone << 2.0;
    // Ids that match none of the contract's animals add nothing.
    QTest::newRow("unknown ids count nowhere") << QJsonArray{"zz", "yy"} << commonNone << 0.0;
    QTest::newRow("empty array") << QJsonArray() << commonNone << 0.0;
    // The number 1 names nobody, and only d1 counts: 1 × 1.0.
    QTest::newRow("a non-text element reads as an empty text") << QJsonArray{1, "d1"} << commonNone << 1.0;
    // Dogs d1 and d2 with one included give 3.0, and the horse with no included count gives 6.0;
    // the total is 9.0.
    QTest::newRow("per kind") << QJsonArray{"d1", "d2", "h1"}
                              << QJsonObject{{"contractserv_use_common", false}, {"contractserv_incl_dog", 1},
                                             {"contractserv_suppl_dog", 3.0}, {"contractserv_suppl_horse", 6.0}}
                              << 9.0;
    // (1 − (−2147483648)) × 2.0 = 4294967298.0, worked out in 64 bits.
    QTest::newRow("per kind, included horses of the lowest integer")
        << QJsonArray{"h1"}
        << QJsonObject{{"contractserv_incl_horse", std::numeric_limits<int>::min()}, {"contractserv_suppl_horse", 2.0}}
        << 4294967298.0;
}

void TestContractModeldata::serviceSupplement()
{
    QFETCH(QJsonArray, servicePets);
    QFETCH(QJsonObject, pricing);
    QFETCH(double, suppl);
    ContractModeldataFull contract(nullptr);
    // The contract's own pricing is zero; its four animals give the ids that the service list
    // resolves against.
    QJsonObject row = withPets(commonPricing(0, 0.0), fourPets());
    row.insert("contract_services", QJsonArray{service("s1", servicePets, pricing)});
    contract.updateFromJson(row);
    QCOMPARE(contract.services.items().length(), 1);
    // The only service row, created by the load.
    ContractServiceModeldata *item = contract.services.items().items().first();
    QCOMPARE(item->serviceSuppl(), suppl);
    QCOMPARE(item->property("serviceSuppl").toDouble(), suppl);
}

// The basket names a service's animals by their records; rows stored earlier name them by portal
// key: either counts. A dog with an account, a cat and a horse without; one included at 4.
void TestContractModeldata::serviceSupplementByRecord_data()
{
    QTest::addColumn<QJsonArray>("servicePets");
    QTest::addColumn<double>("suppl");

    QTest::newRow("by records") << QJsonArray{"i1", "i2", "i3"} << 8.0;
    // acc-1 resolves to the dog's record i1, so the result matches the all-records row.
    QTest::newRow("the dog by its portal key") << QJsonArray{"acc-1", "i2", "i3"} << 8.0;
    // One animal with one included gives (1 − 1) × 4.0 = 0.
    QTest::newRow("one animal") << QJsonArray{"i2"} << 0.0;
    // The empty text does not match the cat and horse records, which have no portal key, so only
    // i2 counts.
    QTest::newRow("an empty text names nobody") << QJsonArray{"", "i2"} << 0.0;
}

void TestContractModeldata::serviceSupplementByRecord()
{
    QFETCH(QJsonArray, servicePets);
    QFETCH(double, suppl);
    ContractModeldataFull contract(nullptr);
    // The contract's own supplement here is (3 − 1) × 5.0 = 10.0.
    QJsonObject row = withPets(commonPricing(1, 5.0),
                               {recordPet("i1", "DOG", "acc-1"), recordPet("i2", "CAT"), recordPet("i3", "HORSE")});
    row.insert("contract_services",
               QJsonArray{service("s1", servicePets,
                                  {{"contractserv_use_common", true}, {"contractserv_incl_all", 1}, {"contractserv_suppl_all", 4.0}})});
    contract.updateFromJson(row);
    QCOMPARE(contract.visitSuppl(), 10.0);
    QCOMPARE(contract.services.items().items().first()->serviceSuppl(), suppl);
}

void TestContractModeldata::supplementsStayOutOfJson()
{
    ContractModeldataFull contract(nullptr);
    QJsonObject row = withPets(commonPricing(0, 2.0), fourPets());
    // The service lists d1 at 3.0 with no included count: 1 × 3.0 = 3.0.
    row.insert("contract_services", QJsonArray{service("s1", {"d1"}, {{"contractserv_use_common", true}, {"contractserv_suppl_all", 3.0}})});
    contract.updateFromJson(row);
    // None of the four animals is included: 4 × 2.0 = 8.0.
    QCOMPARE(contract.visitSuppl(), 8.0);
    // Neither the full nor the partial serialisation writes either supplement.
    for (bool full : {true, false}) {
        const QJsonObject json = contract.toJson(full);
        QVERIFY(!json.contains("visitSuppl"));
        const QJsonObject serviceJson = contract.services.items().items().first()->toJson(full);
        QVERIFY(!serviceJson.contains("serviceSuppl"));
        QVERIFY(!serviceJson.contains("service_suppl"));
    }
    // Serialising leaves the computed amount in place.
    QCOMPARE(contract.services.items().items().first()->serviceSuppl(), 3.0);
}

void TestContractModeldata::serviceOwnPricingAloneMovesNothing()
{
    ContractModeldataFull contract(nullptr);
    QJsonObject row = withPets(commonPricing(0, 0.0), fourPets());
    row.insert("contract_services", QJsonArray{service("s1", {"d1", "c1"}, {{"contractserv_use_common", true}, {"contractserv_suppl_all", 1.0}})});
    contract.updateFromJson(row);
    ContractServiceModeldata *item = contract.services.items().items().first();
    // Two animals, none included, at 1.0 each give 2.0.
    QCOMPARE(item->serviceSuppl(), 2.0);
    // A partial load of the service's own pricing: its list does not change.
    item->updateFromJson(QJsonObject{{"contractserv_suppl_all", 5.0}});
    // The amount stays at 2.0 even though the new rate would give 10.0.
    QCOMPARE(item->serviceSuppl(), 2.0);
    // A selection change is a change of the list: the contract computes again.
    item->setProperty("sel", true);
    // (2 − 0) × 5.0 = 10.0 shows that the partial load did store the rate; it was simply not
    // applied.
    QCOMPARE(item->serviceSuppl(), 10.0);
}

void TestContractModeldata::serviceSupplSetter()
{
    ContractServiceModeldata item(nullptr);
    // A service that has never been computed reads 0.
    QCOMPARE(item.serviceSuppl(), 0.0);
    // Not writable from QML.
    const QMetaProperty property = item.metaObject()->property(item.metaObject()->indexOfProperty("serviceSuppl"));
    QVERIFY(!property.isWritable());
    QVERIFY(property.isFinal());

    SignalRecorder recorder;
    recorder.watch(&item, "serviceSupplChanged");
    recorder.watch(&item, "changed");
    // The setter returns whether the value moved: the same value returns false and emits nothing.
    QVERIFY(!item.setServiceSuppl(0.0));
    QVERIFY(item.setServiceSuppl(2.5));
    QVERIFY(!item.setServiceSuppl(2.5));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QVERIFY(item.setServiceSuppl(nan));
    QVERIFY(std::isnan(item.serviceSuppl()));
    // Unordered: NaN against NaN counts as a change.
    QVERIFY(item.setServiceSuppl(nan));
    QVERIFY(item.setServiceSuppl(0.0));
    // Four real changes give four signals, and changed() is never heard, so this setter does not
    // relay to it.
    QCOMPARE(recorder.names(), (QStringList{"serviceSupplChanged", "serviceSupplChanged", "serviceSupplChanged", "serviceSupplChanged"}));
}

void TestContractModeldata::petKindKeysInExactCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    // Keys load only in their exact case.
    QTest::newRow("HORSE") << "HORSE" << 2;
    QTest::newRow("horse") << "horse" << -1;
    QTest::newRow("unknown key") << "UNICORN" << -1;
}

void TestContractModeldata::petKindKeysInExactCase()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    ContractPetModeldata item(nullptr);
    item.updateFromJson(QJsonObject{{"contractpet_guid", "p1"}, {"contractpet_type", key}});
    // oldValue() is the value as loaded, not a pending edit.
    QCOMPARE(item.petType.oldValue(), kind);
}

void TestContractModeldata::childRowsDisplayTheirKey()
{
    ContractPetModeldata petRow(nullptr);
    ContractServiceModeldata serviceRow(nullptr);
    ContractOptionModeldata optionRow(nullptr);
    ContractPayModeldata payRow(nullptr);
    InterventionTaskModeldata taskRow(nullptr);
    // Each of the five child row types shows its key as its display text.
    for (AbstractModeldata *row : std::initializer_list<AbstractModeldata *>{&petRow, &serviceRow, &optionRow, &payRow, &taskRow}) {
        // With no key set, the text is empty.
        QCOMPARE(row->getGenericDisplay(), QString());
        row->setGuid(QStringLiteral("k-42"));
        QCOMPARE(row->getGenericDisplay(), QStringLiteral("k-42"));
    }
    // The option and payment rows as loaded.
    optionRow.updateFromJson(QJsonObject{{"contractopt_repeat", true}, {"contractopt_price", 12.5}});
    QCOMPARE(optionRow.repeat.oldValue(), true);
    QCOMPARE(optionRow.price.oldValue(), 12.5);
    // The absent coefficient column reads 0.0.
    QCOMPARE(optionRow.coef.oldValue(), 0.0);
    payRow.updateFromJson(QJsonObject{{"contractpay_type", "CARD"}});
    // The CARD key loads as 3, and the absent cancellation stays an invalid date-time.
    QCOMPARE(payRow.type.oldValue(), 3);
    QVERIFY(!payRow.canceled.oldValue().isValid());
}

void TestContractModeldata::interventionDisplay_data()
{
    QTest::addColumn<QJsonObject>("row");
    QTest::addColumn<QString>("text");
    // The display shows the date as dd/MM/yyyy and uses the estimated start time; the requested
    // 08:00 never appears.
    const QJsonObject visit{{"inter_date", "2024-03-05"}, {"inter_estimated_begin_time", "09:30"},
                            {"inter_requested_begin_time", "08:00"}, {"parentinfo_lastname", "Martin"},
                            {"user_firstname", "Julie"}};
    QJsonObject assigned = visit;
    assigned.insert("inter_sitter", "u1");
    // With a sitter set, the text shows the sitter's first name after "par".
    QTest::newRow("assigned") << assigned << QStringLiteral("le 05/03/2024 à 09:30 (chez Martin, par Julie)");
    // Without a sitter, the text says "non assigné" even though a first name is loaded.
    QTest::newRow("unassigned, first name loaded") << visit << QStringLiteral("le 05/03/2024 à 09:30 (chez Martin, non assigné)");
    QJsonObject noName = assigned;
    noName.insert("user_firstname", "");
    // An empty first name is shown as is, which leaves "par " with nothing after it.
    QTest::newRow("sitter without first name") << noName << QStringLiteral("le 05/03/2024 à 09:30 (chez Martin, par )");
    QJsonObject noTime = visit;
    noTime.remove("inter_estimated_begin_time");
    // A missing estimated time leaves nothing between "à" and the parenthesis, so two spaces
    // remain.
    QTest::newRow("no estimated time") << noTime << QStringLiteral("le 05/03/2024 à  (chez Martin, non assigné)");
    QJsonObject placeholder = assigned;
    // Placeholders in the name stay literal, and unlike the contract display the name is not
    // upper-cased.
    placeholder.insert("parentinfo_lastname", "M%1n %4");
    QTest::newRow("placeholder in a name") << placeholder << QStringLiteral("le 05/03/2024 à 09:30 (chez M%1n %4, par Julie)");
}

void TestContractModeldata::interventionDisplay()
{
    QFETCH(QJsonObject, row);
    QFETCH(QString, text);
    InterventionModeldata visit(nullptr);
    visit.updateFromJson(row);
    QCOMPARE(visit.getGenericDisplay(), text);
}

void TestContractModeldata::uncarriedColumns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("column");
    QTest::newRow("check-in SMS") << "visit" << "inter_checkin_smsid";
    QTest::newRow("check-out SMS") << "visit" << "inter_checkout_smsid";
    QTest::newRow("task done") << "task" << "intertask_done";
}

void TestContractModeldata::uncarriedColumns()
{
    QFETCH(QString, kind);
    QFETCH(QString, column);
    InterventionModeldata visit(nullptr);
    InterventionTaskModeldata task(nullptr);
    // Picks the visit or the task row, depending on the table's kind column.
    AbstractModeldata *row = kind == QLatin1String("visit") ? static_cast<AbstractModeldata *>(&visit) : &task;
    // Snapshot of the full serialisation before either load.
    const QJsonObject before = row->toJson(true);
    SignalRecorder recorder;
    recorder.watch(row);
    // The column is loaded in both forms, with true and with the default argument.
    row->updateFromJson(QJsonObject{{column, "1"}}, true);
    row->updateFromJson(QJsonObject{{column, "1"}});
    // Neither load may emit anything or change the serialisation, and the column appears in
    // neither the full nor the partial form.
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(row->toJson(true), before);
    QVERIFY(!row->toJson(true).contains(column));
    QVERIFY(!row->toJson(false).contains(column));
}

// Runs the tests under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestContractModeldata)
#include "tst_contractmodeldata.moc"
