// The reservation simulation: the parameters' write rules, clear and request form, the proposal's
// columns declared again over its base's, both roads of picking a client with the kind flags they
// compute, the chosen animals, the proposals answered and picked, the opening time spans of a day,
// and calls from QML.

#include "baskets/simuresa.h"
#include "launcher/commonmodule.h"
#include "support/deferreddelete.h"
#include "support/jsontext.h"
#include "support/signalrecorder.h"
#include "support/standalonelist.h"

#include <QMetaMethod>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QtTest>

using namespace Ombrel;
using namespace TestJson;

namespace {

// Rows are given as JSON text; "null" stands for a null argument.
bool isNull(const QByteArray &json)
{
    // Only the exact four bytes count as null; any other text, even null padded with spaces, is
    // parsed as JSON.
    return json == "null";
}

// Builds one row of type T from JSON object text and parents it to parent. Callers pass either a
// null parent and hold the row in a QScopedPointer, or an owner QObject that outlives the call.
template <typename T>
T *rowFrom(const QByteArray &json, QObject *parent)
{
    // QJsonDocument::object() gives an empty object when the text is not a JSON object, so text
    // holding an array or malformed JSON still yields a row.
    return isNull(json) ? nullptr : createFromJson<T>(QJsonDocument::fromJson(json).object(), parent);
}

// A list wrapper holding the rows of a JSON array, or null for "null".
template <typename Wrapper>
Wrapper *listFrom(const QByteArray &json, QObject *parent)
{
    // Returns null only for the exact "null" text. An empty JSON array gives a wrapper with no
    // rows, which the tests treat as a different case from a missing list.
    if (isNull(json))
        return nullptr;
    // The wrapper itself is parented to parent. Each row below is created with no parent and
    // appended to the wrapper's items.
    Wrapper *wrapper = new StandaloneList<Wrapper>(nullptr, parent);
    // Rows are appended in array order, so an index used in a test matches the row's position in
    // the JSON. An element that is not an object becomes an empty row.
    for (const QJsonValue &row : QJsonDocument::fromJson(json).array())
        wrapper->items().append(createFromJson<typename Wrapper::Item>(row.toObject(), nullptr));
    return wrapper;
}

// The four kind flags as "dog cat horse other" digits.
QString flagsOf(const SimuResaParams &params)
{
    // Each flag is printed as 0 or 1 in the fixed order dog, cat, horse, other. For example, a
    // client with only a cat reads "0100", and one with a dog, a horse and another kind reads
    // "1011".
    return QStringLiteral("%1%2%3%4")
        .arg(int(params.clientHasDog()))
        .arg(int(params.clientHasCat()))
        .arg(int(params.clientHasHorse()))
        .arg(int(params.clientHasOther()));
}

// Joins guid, first name and last name with '|'. A simulator with no client selected reads "||",
// which is what the rows without a client record expect.
QString clientOf(const SimuResaParams &params)
{
    return params.clientGuid() + QLatin1Char('|') + params.clientFirstname() + QLatin1Char('|') + params.clientLastname();
}

// Accepts all four kinds. Rows that should count every usable animal use this establishment, so no
// animal is dropped because of what the establishment accepts.
const QByteArray everyKindHotel = R"({"hotel_guid": "h-1", "hotel_title": "Les Pins", "hotel_accept_dogs": true,
    "hotel_accept_cats": true, "hotel_accept_horses": true, "hotel_accept_others": true})";
// Sets only the cat flag. The dog, horse and other flags are simply absent, and the cats-only row
// expects a dog left uncounted with this establishment.
const QByteArray catsOnlyHotel = R"({"hotel_guid": "h-2", "hotel_title": "Chatterie", "hotel_accept_cats": true})";
// Its parentinfo_guid matches the petinfo_parent_owner of most animal rows below. Those rows count
// as this client's animals only through that match.
const QByteArray client = R"({"parentinfo_guid": "c-1", "parentinfo_firstname": "Léa", "parentinfo_lastname": "Martin"})";

// Two proposals: one with a room, one without.
const char *const proposals = R"([
    {"resa_guid": "", "hotel_guid": "h-1", "hotel_title": "Les Pins", "class_guid": "k-1", "class_title": "Suite",
     "class_desc": "Grande", "oapp_deposit": 30, "oapp_deposit_parent_fees": 1.5, "oapp_deposit_total": 31.5,
     "resa_total": 120, "resa_rooms": [{"resaroom_guid": "rr-1", "resaroom_room": "r-1", "room_title": "Box 1"}]},
    {"hotel_guid": "h-1", "class_guid": "k-2", "oapp_deposit": 10, "resa_rooms": []}
])";

} // namespace

// QtTest runs the private slots in declaration order. Each slot with the _data suffix supplies the
// rows for the slot of the same name without it.
class TestSimuResa : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every other slot, so each test, the QML one included, sees what
    // registerCommonModule sets up.
    void initTestCase();

    // Parameters.
    void qmlWrites_data();
    void qmlWrites();
    void clearEmitsOnlyWhatChanges();
    void toJson_data();
    void toJson();

    // Proposal.
    void proposalLoadsBothWrappersOfAColumn();
    void nonFullLoadKeepsMissingColumns();

    // Simulator.
    void freshSimulator();
    void invokablesInOrder();
    void selectParentInfo_data();
    void selectParentInfo();
    void refreshPetInfoFilters_data();
    void refreshPetInfoFilters();
    void selectParent_data();
    void selectParent();
    void chosenAnimals();
    void handleQuickAddedPet_data();
    void handleQuickAddedPet();
    void selectHotelAndClosings();
    void fillResults();
    void selectResult_data();
    void selectResult();
    void resetEmptiesEverything();
    void computeAvailableTimeSpans_data();
    void computeAvailableTimeSpans();
    void closedDaysOfferNoTimeSpan_data();
    void closedDaysOfferNoTimeSpan();
    void fromQml();
};

void TestSimuResa::initTestCase()
{
    // Called a single time for the whole run, not once per test.
    registerCommonModule();
}

void TestSimuResa::qmlWrites_data()
{
    // Names the property to write. The same name plus "Changed" gives the signal the test expects
    // to see.
    QTest::addColumn<QByteArray>("property");
    // An optional value written before recording starts. An invalid QVariant means no prior write,
    // so the fresh default stays in place.
    QTest::addColumn<QVariant>("before");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("read");
    // How many times the property's change signal may fire for the recorded write; 0 asserts that
    // no signal fires at all.
    QTest::addColumn<int>("emitted");
    // The animal_type key the parameters' JSON must hold after the write. Only the petType rows
    // change it; every other row leaves the fresh UNKNOWN.
    QTest::addColumn<QString>("animalType");

    // A default-constructed QVariant is invalid. Rows that pass it skip the prior write.
    const QVariant none;
    QTest::newRow("petType: a declared kind") << QByteArray("petType") << none << QVariant(2) << QVariant(2) << 1 << "HORSE";
    QTest::newRow("petType: HUMAN is declared") << QByteArray("petType") << none << QVariant(4) << QVariant(4) << 1 << "HUMAN";
    // Fresh parameters already hold -1, so storing an out-of-range kind as UNKNOWN changes nothing
    // and emits nothing.
    QTest::newRow("petType: 7 is stored as UNKNOWN, nothing moves") << QByteArray("petType") << none << QVariant(7) << QVariant(-1) << 0 << "UNKNOWN";
    // Traced: CAT (1) is stored first. Writing 7 reads back -1, emits petTypeChanged once, and the
    // JSON gives "UNKNOWN" because the value moved from CAT to UNKNOWN.
    QTest::newRow("petType: 7 over CAT gives UNKNOWN") << QByteArray("petType") << QVariant(1) << QVariant(7) << QVariant(-1) << 1 << "UNKNOWN";
    QTest::newRow("petType: -2 gives UNKNOWN") << QByteArray("petType") << QVariant(0) << QVariant(-2) << QVariant(-1) << 1 << "UNKNOWN";
    // Only the date part before the space is kept, so the property reads back as a plain
    // yyyy-MM-dd.
    QTest::newRow("date: the time behind it is dropped") << QByteArray("resaBeginDate") << none << QVariant("2024-03-05 14:30") << QVariant("2024-03-05") << 1 << "UNKNOWN";
    // Text that is no date empties the property. Over a stored date that is a change, so one
    // signal fires; over nothing, the next row expects none.
    QTest::newRow("date: no date over a date reads empty") << QByteArray("resaBeginDate") << QVariant("2024-03-05") << QVariant("demain") << QVariant("") << 1 << "UNKNOWN";
    QTest::newRow("date: no date over nothing emits nothing") << QByteArray("resaBeginDate") << none << QVariant("demain") << QVariant("") << 0 << "UNKNOWN";
    // A day that does not exist in its month is rejected like any text that is no date, and reads
    // back empty.
    QTest::newRow("date: an impossible day") << QByteArray("resaEndDate") << QVariant("2024-03-05") << QVariant("2024-02-30") << QVariant("") << 1 << "UNKNOWN";
    // The trailing hour is dropped and the date left equals the stored one, so no signal fires.
    QTest::newRow("date: the same date again") << QByteArray("resaEndDate") << QVariant("2024-03-05") << QVariant("2024-03-05T08") << QVariant("2024-03-05") << 0 << "UNKNOWN";
    // Seconds are cut, leaving HH:mm.
    QTest::newRow("time: seconds are dropped") << QByteArray("resaEndTime") << none << QVariant("10:30:45") << QVariant("10:30") << 1 << "UNKNOWN";
    // A one-digit hour does not match the two-digit time form. It empties the earlier 08:00, which
    // counts as one change.
    QTest::newRow("time: one-digit hour is no time") << QByteArray("resaBeginTime") << QVariant("08:00") << QVariant("9:05") << QVariant("") << 1 << "UNKNOWN";
    // Hours run only to 23, so 24:00 is no time. Over an empty value it changes nothing and emits
    // nothing.
    QTest::newRow("time: 24:00 is no time") << QByteArray("resaBeginTime") << none << QVariant("24:00") << QVariant("") << 0 << "UNKNOWN";
    QTest::newRow("wantsPrivatized: stored as written") << QByteArray("wantsPrivatized") << none << QVariant(true) << QVariant(true) << 1 << "UNKNOWN";
    // False is already the fresh value, so nothing moves.
    QTest::newRow("wantsPrivatized: false again") << QByteArray("wantsPrivatized") << none << QVariant(false) << QVariant(false) << 0 << "UNKNOWN";
}

// Written as QML writes: through the property's WRITE accessor.
void TestSimuResa::qmlWrites()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, before);
    QFETCH(QVariant, written);
    QFETCH(QVariant, read);
    QFETCH(int, emitted);
    QFETCH(QString, animalType);

    SimuResaParams params;
    // The prior write happens before the recorder starts watching, so its signal is not counted in
    // the comparison.
    if (before.isValid())
        QVERIFY(params.setProperty(property.constData(), before));
    SignalRecorder recorder;
    recorder.watch(&params);
    // The test expects setProperty to report success even for values the parameters reject, since
    // only the stored value differs.
    QVERIFY(params.setProperty(property.constData(), written));
    QCOMPARE(params.property(property.constData()), read);
    // Builds emitted copies of the signal name. For example, "petType" and 1 give the single entry
    // petTypeChanged, and 0 gives an empty list, which also rules out any other signal.
    QCOMPARE(recorder.names(), QVector<QString>(emitted, QString::fromLatin1(property + "Changed")).toList());
    // Checks through toJson that a rejected kind is written out as the text UNKNOWN, not as its
    // number.
    QCOMPARE(params.toJson().value("animal_type").toString(), animalType);
}

void TestSimuResa::clearEmitsOnlyWhatChanges()
{
    SimuResa simu;
    SimuResaParams &params = *simu.params();
    QScopedPointer<HotelModeldataLite> hotel(rowFrom<HotelModeldataLite>(everyKindHotel, nullptr));
    // Selecting an establishment sets the hotel guid and title, so clear must reset both of them
    // too.
    simu.selectHotel(hotel.data());
    // The closings are set after the establishment, because selecting one empties them.
    simu.changeClosings({"2024-12-25"});
    params.setClientGuid("c-1");
    params.setClientHasCat(true);
    params.setResaEndDate("2024-03-08");
    params.setResaBeginTime("09:00");
    params.setWantsPrivatized(true);

    SignalRecorder recorder;
    recorder.watch(&params);
    params.clear();
    // The expected list follows clear's own order, not the order of the setters above. Only
    // properties that differ from their cleared value appear, so the names and the other kind
    // flags, never set here, emit nothing.
    QCOMPARE(recorder.names(), QStringList({"clientGuidChanged", "clientHasCatChanged", "hotelGuidChanged", "hotelTitleChanged",
                                            "closingDaysListChanged", "resaEndDateChanged", "resaBeginTimeChanged",
                                            "wantsPrivatizedChanged"}));
    recorder.clear();
    // A second clear finds every property already at its cleared value, so no signal fires.
    params.clear();
    QVERIFY(recorder.names().isEmpty());
}

void TestSimuResa::toJson_data()
{
    QTest::addColumn<bool>("fill");
    QTest::addColumn<bool>("clearAfter");
    QTest::addColumn<QString>("json");

    // The cleared form has nine keys. Empty strings and an empty array stand in for unset values,
    // and the kind is the text UNKNOWN.
    const QString cleared = compact(parse(R"({"hotel_guid": "", "animal_type": "UNKNOWN", "client_guid": "",
        "date_arrival": "", "date_departure": "", "wants_privatized": false, "animals_guids_list": [],
        "time_arrival": "", "time_departure": ""})"));
    QTest::newRow("new parameters") << false << false << cleared;
    QTest::newRow("cleared parameters") << true << true << cleared;
    // The client's names, the establishment's title, the closings and the four kind flags are set
    // in fill but never written out. The departure time loses its seconds.
    QTest::newRow("filled parameters: nine keys, names and flags left out")
        << true << false
        << compact(parse(R"({"hotel_guid": "h-1", "animal_type": "CAT", "client_guid": "c-1",
            "date_arrival": "2024-03-05", "date_departure": "2024-03-08", "wants_privatized": true,
            "animals_guids_list": ["p-1", "p-2"], "time_arrival": "09:00", "time_departure": "18:30"})"));
}

void TestSimuResa::toJson()
{
    QFETCH(bool, fill);
    QFETCH(bool, clearAfter);
    QFETCH(QString, json);

    SimuResaParams params;
    if (fill) {
        // Every setter is called, even for properties the JSON leaves out, so the filled row can
        // show that they are omitted.
        params.setClientGuid("c-1");
        params.setClientFirstname("Léa");
        params.setClientLastname("Martin");
        params.setClientHasCat(true);
        params.setAnimalsGuidList(QJsonArray{"p-1", "p-2"});
        params.setHotelGuid("h-1");
        params.setHotelTitle("Les Pins");
        params.setClosingDaysList(QJsonArray{"2024-12-25"});
        params.setPetType(AnimalType::CAT);
        params.setResaBeginDate("2024-03-05");
        params.setResaEndDate("2024-03-08");
        params.setResaBeginTime("09:00");
        params.setResaEndTime("18:30:59");
        params.setWantsPrivatized(true);
    }
    // Clearing after filling must give exactly the same JSON as fresh parameters.
    if (clearAfter)
        params.clear();
    // Every row, fresh, cleared or filled, keeps the same nine keys.
    QCOMPARE(params.toJson().size(), 9);
    QCOMPARE(compact(params.toJson()), json);
}

void TestSimuResa::proposalLoadsBothWrappersOfAColumn()
{
    SimuResaProposalModeldata proposal;
    // Mixes columns the proposal declares again with one it only has through its base, and expects
    // one load to fill both copies of each declared column.
    proposal.updateFromJson(parse(R"({"hotel_guid": "h-1", "oapp_deposit": 30, "oapp_deposit_parent_fees": 1.5,
                                      "oapp_deposit_total": 31.5, "hotel_title": "Les Pins"})"));
    // Viewing the proposal through its base type reaches the base's own wrappers, not the ones
    // declared again.
    const ResaModeldataLite &base = proposal;
    QCOMPARE(base.hotelGuid.oldValue(), QStringLiteral("h-1"));
    QCOMPARE(proposal.hotelGuid.oldValue(), QStringLiteral("h-1"));
    QCOMPARE(base.oAppDeposit.oldValue(), 30.0);
    QCOMPARE(proposal.oAppDeposit.oldValue(), 30.0);
    QCOMPARE(base.oAppDepositParentFees.oldValue(), 1.5);
    QCOMPARE(proposal.oAppDepositParentFees.oldValue(), 1.5);
    QCOMPARE(base.oAppDepositTotal.oldValue(), 31.5);
    QCOMPARE(proposal.oAppDepositTotal.oldValue(), 31.5);
    // The two wrappers are distinct objects. Each only holds the same value because one load fills
    // both.
    QVERIFY(&base.hotelGuid != &proposal.hotelGuid);
    // QML reaches the proposal's own wrappers by name.
    QCOMPARE(proposal.property("hotelGuid").value<WrapperDef *>(), static_cast<WrapperDef *>(&proposal.hotelGuid));
    // hotelTitle is reached by name like any other column. Its oldValue is the loaded value.
    QCOMPARE(proposal.property("hotelTitle").value<WrapperDef *>()->property("oldValue").toString(), QStringLiteral("Les Pins"));
    // Each key is written once, with the value both wrappers hold.
    const QJsonObject full = proposal.toJson(true);
    QCOMPARE(full.value("hotel_guid").toString(), QStringLiteral("h-1"));
    QCOMPARE(full.value("oapp_deposit_total").toDouble(), 31.5);
}

void TestSimuResa::nonFullLoadKeepsMissingColumns()
{
    SimuResaProposalModeldata proposal;
    proposal.updateFromJson(parse(R"({"class_guid": "k-1", "class_title": "Suite", "class_desc": "Grande"})"));
    // A plain load leaves columns that are missing from the JSON untouched. The class title and
    // description from the first load stay in place.
    proposal.updateFromJson(parse(R"({"class_guid": "k-2"})"));
    QCOMPARE(proposal.classGuid.oldValue(), QStringLiteral("k-2"));
    QCOMPARE(proposal.classTitle.oldValue(), QStringLiteral("Suite"));
    QCOMPARE(proposal.classDesc.oldValue(), QStringLiteral("Grande"));
    // With the second argument true, a column missing from the JSON is reset to empty instead of
    // kept.
    proposal.updateFromJson(parse(R"({"class_guid": "k-3"})"), true);
    QCOMPARE(proposal.classTitle.oldValue(), QString());
}

void TestSimuResa::freshSimulator()
{
    SimuResa simu;
    // The parameters, the results model and the picked proposal are all children of the simulator,
    // so they are deleted with it.
    QVERIFY(simu.params()->parent() == &simu);
    QVERIFY(simu.results()->parent() == &simu);
    QVERIFY(simu.proposal()->parent() == &simu);
    QCOMPARE(simu.results()->length(), 0);
    // A fresh simulator holds the UNKNOWN kind, -1, which the qmlWrites rows rely on.
    QCOMPARE(simu.params()->petType(), -1);
    QCOMPARE(simu.proposal()->getGuid(), QString());
    // params and proposal are exposed as QObject properties, which is how the QML test reaches
    // them.
    QCOMPARE(simu.property("params").value<QObject *>(), simu.params());
    QCOMPARE(simu.property("proposal").value<QObject *>(), simu.proposal());
    // The simulator's own meta-object declares exactly the 16 methods listed in invokablesInOrder.
    // There are no signals or slots of its own beyond them.
    QCOMPARE(simu.metaObject()->methodCount() - simu.metaObject()->methodOffset(), 16);
}

void TestSimuResa::invokablesInOrder()
{
    // Uses the static meta-object, so no instance is needed to read the declared methods.
    const QMetaObject &meta = SimuResa::staticMetaObject;
    const QStringList names = {"reset", "selectParentInfo", "refreshPetInfoFilters", "addPetInfo", "removePetInfo",
                               "handleQuickAddedParent", "handleQuickAddedPet", "selectParent", "refreshPetFilters",
                               "addPet", "removePet", "selectHotel", "changeClosings", "fillResults", "selectResult",
                               "computeAvailableTimeSpans"};
    for (int i = 0; i < names.size(); ++i) {
        // Methods follow the order of declaration, so the index past the offset walks the
        // simulator's own methods one by one.
        const QMetaMethod method = meta.method(meta.methodOffset() + i);
        QCOMPARE(QString::fromLatin1(method.name()), names.at(i));
        // Method, not Signal or Slot, means each entry is a plain invokable.
        QCOMPARE(method.methodType(), QMetaMethod::Method);
    }
}

void TestSimuResa::selectParentInfo_data()
{
    QTest::addColumn<QByteArray>("parentInfo");
    QTest::addColumn<QString>("client");

    // The client's own names are used when present.
    QTest::newRow("own names") << client << "c-1|Léa|Martin";
    // The parent_ names from the portal replace the own names only where those are empty.
    QTest::newRow("portal names stand in for empty ones")
        << QByteArray(R"({"parentinfo_guid": "c-2", "parent_firstname": "Jo", "parent_lastname": "Durand"})") << "c-2|Jo|Durand";
    // The choice is made name by name. An own first name is kept while the missing own last name
    // falls back to the portal one.
    QTest::newRow("own first name, portal last name")
        << QByteArray(R"({"parentinfo_guid": "c-3", "parentinfo_firstname": "Ana", "parent_firstname": "Jo",
                          "parent_lastname": "Durand"})")
        << "c-3|Ana|Durand";
    // No record leaves guid and names empty.
    QTest::newRow("no client record") << QByteArray("null") << "||";
}

void TestSimuResa::selectParentInfo()
{
    QFETCH(QByteArray, parentInfo);
    QFETCH(QString, client);

    SimuResa simu;
    SimuResaParams &params = *simu.params();
    // The guid, the chosen animals and the kind are set beforehand so the test can see that
    // selecting a client replaces or resets each of them.
    params.setClientGuid("old");
    params.setAnimalsGuidList(QJsonArray{"p-0"});
    params.setPetType(AnimalType::HORSE);
    QScopedPointer<ParentInfoModeldataLite> parent(rowFrom<ParentInfoModeldataLite>(parentInfo, nullptr));
    // Edited values are not read.
    if (parent)
        parent->firstname.setNewValue("Edited");
    QScopedPointer<PetInfoModeldataLiteListWrapper> pets(listFrom<PetInfoModeldataLiteListWrapper>(
        R"([{"petinfo_guid": "p-1", "petinfo_parent_owner": "c-1", "petinfo_type": "DOG"}])", nullptr));
    QScopedPointer<HotelModeldataFull> hotel(rowFrom<HotelModeldataFull>(everyKindHotel, nullptr));

    simu.selectParentInfo(parent.data(), pets.data(), hotel.data());
    QCOMPARE(clientOf(params), client);
    QCOMPARE(params.animalsGuidList(), QJsonArray());
    // Only the row with the own names carries the dog owner's guid. That row expects "1000" and
    // DOG, and the others expect "0000" and UNKNOWN.
    const bool ownsTheDog = params.clientGuid() == QLatin1String("c-1");
    QCOMPARE(flagsOf(params), QString::fromLatin1(ownsTheDog ? "1000" : "0000"));
    // The HORSE set beforehand is gone in every row. Selecting a client starts the kind again from
    // UNKNOWN, whereas a plain refresh keeps a chosen kind.
    QCOMPARE(params.petType(), ownsTheDog ? int(AnimalType::DOG) : int(AnimalType::UNKNOWN));

    // The quick-added client takes the same road.
    SimuResa quick;
    // A client added on the spot is expected to produce the same names, flags and kind as a
    // selected one.
    quick.handleQuickAddedParent(parent.data(), pets.data(), hotel.data());
    QCOMPARE(clientOf(*quick.params()), client);
    QCOMPARE(flagsOf(*quick.params()), flagsOf(params));
    QCOMPARE(quick.params()->petType(), params.petType());
}

void TestSimuResa::refreshPetInfoFilters_data()
{
    QTest::addColumn<QByteArray>("parentInfo");
    QTest::addColumn<QByteArray>("hotel");
    QTest::addColumn<QByteArray>("pets");
    QTest::addColumn<int>("petTypeBefore");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("petType");

    // UNKNOWN as a plain int, so it can be streamed into the int columns.
    const int unknown = AnimalType::UNKNOWN;
    // The dog is not counted because this establishment takes only cats. The cat sets its flag
    // and, from UNKNOWN, becomes the kind.
    QTest::newRow("cat-only establishment: the cat alone, and the kind")
        << client << catsOnlyHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "DOG"},
                          {"petinfo_parent_owner": "c-1", "petinfo_type": "CAT"}])")
        << unknown << "0100" << int(AnimalType::CAT);
    // The rows list other, horse, then cat, giving "0111". The kind is CAT because the flags are
    // tried in dog, cat, horse, other order, not in row order.
    QTest::newRow("the first flag in kind order gives the kind")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "OTHER"},
                          {"petinfo_parent_owner": "c-1", "petinfo_type": "HORSE"},
                          {"petinfo_parent_owner": "c-1", "petinfo_type": "CAT"}])")
        << unknown << "0111" << int(AnimalType::CAT);
    // A row without an own type falls back to the portal pet_type.
    QTest::newRow("the portal kind stands in for an unknown kind")
        << client << everyKindHotel << QByteArray(R"([{"petinfo_parent_owner": "c-1", "pet_type": "HORSE"}])")
        << unknown << "0010" << int(AnimalType::HORSE);
    // With both types given, the own type is used and the portal one is ignored.
    QTest::newRow("the own kind wins over the portal kind")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "DOG", "pet_type": "CAT"}])")
        << unknown << "1000" << int(AnimalType::DOG);
    // A portal disabled state of YES excludes the animal when there is no own state.
    QTest::newRow("disabled through the portal state")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "DOG", "pet_disabled": "YES"}])")
        << unknown << "0000" << unknown;
    // An own NO overrides the portal YES, so the dog still counts.
    QTest::newRow("the own state wins over the portal state")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "DOG", "petinfo_disabled": "NO",
                           "pet_disabled": "YES"}])")
        << unknown << "1000" << int(AnimalType::DOG);
    QTest::newRow("disabled record")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "DOG", "petinfo_disabled": "YES"}])")
        << unknown << "0000" << unknown;
    // A blacklisted animal marks no flag even though its kind and owner match.
    QTest::newRow("blacklisted record")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "CAT", "petinfo_blacklist": true}])")
        << unknown << "0000" << unknown;
    // An animal whose owner guid differs from the selected client marks nothing.
    QTest::newRow("another client's animal")
        << client << everyKindHotel << QByteArray(R"([{"petinfo_parent_owner": "c-9", "petinfo_type": "CAT"}])")
        << unknown << "0000" << unknown;
    // HUMAN is declared but is none of the four flags. A row without any type is UNKNOWN and
    // likewise marks nothing.
    QTest::newRow("human and unknown kinds mark nothing")
        << client << everyKindHotel
        << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "HUMAN"}, {"petinfo_parent_owner": "c-1"}])")
        << unknown << "0000" << unknown;
    // The kind already chosen, DOG, is kept even though the refresh clears the dog flag and sets
    // only the cat one.
    QTest::newRow("a chosen kind stays when its flag falls")
        << client << everyKindHotel << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "CAT"}])")
        << int(AnimalType::DOG) << "0100" << int(AnimalType::DOG);
    // Without an establishment every flag is cleared, while the chosen CAT stays.
    QTest::newRow("no establishment: flags off, kind kept")
        << client << QByteArray("null") << QByteArray(R"([{"petinfo_parent_owner": "c-1", "petinfo_type": "CAT"}])")
        << int(AnimalType::CAT) << "0000" << int(AnimalType::CAT);
    QTest::newRow("no animal list: flags off")
        << client << everyKindHotel << QByteArray("null") << unknown << "0000" << unknown;
    // No client leaves the guid empty. An animal whose owner is also empty is still not counted.
    QTest::newRow("no client: flags off")
        << QByteArray("null") << everyKindHotel << QByteArray(R"([{"petinfo_parent_owner": "", "petinfo_type": "CAT"}])")
        << unknown << "0000" << unknown;
}

void TestSimuResa::refreshPetInfoFilters()
{
    QFETCH(QByteArray, parentInfo);
    QFETCH(QByteArray, hotel);
    QFETCH(QByteArray, pets);
    QFETCH(int, petTypeBefore);
    QFETCH(QString, flags);
    QFETCH(int, petType);

    QObject owner;
    SimuResa simu;
    SimuResaParams &params = *simu.params();
    // The client is selected with no animals and no establishment, which fixes the guid used to
    // match owners before the refresh under test.
    simu.selectParentInfo(rowFrom<ParentInfoModeldataLite>(parentInfo, &owner), nullptr, nullptr);
    // Every flag set, to see each one computed.
    params.setClientHasDog(true);
    params.setClientHasCat(true);
    params.setClientHasHorse(true);
    params.setClientHasOther(true);
    // The starting kind is also set after the selection, because selecting a client resets it to
    // UNKNOWN.
    params.setPetType(petTypeBefore);

    // All rows built here are parented to owner and are deleted with it at the end of the test.
    simu.refreshPetInfoFilters(listFrom<PetInfoModeldataLiteListWrapper>(pets, &owner), rowFrom<HotelModeldataFull>(hotel, &owner));
    QCOMPARE(flagsOf(params), flags);
    QCOMPARE(params.petType(), petType);
}

void TestSimuResa::selectParent_data()
{
    QTest::addColumn<QByteArray>("parent");
    QTest::addColumn<QByteArray>("pets");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("petType");

    // The portal road matches pet_parent_owner against parent_guid.
    const QByteArray account = R"({"parent_guid": "a-1", "parent_firstname": "Jo", "parent_lastname": "Durand"})";
    // selectParent takes no establishment, so a cat counts whatever a hotel would accept.
    QTest::newRow("a cat counts whatever the establishment accepts")
        << account << QByteArray(R"([{"pet_guid": "q-1", "pet_parent_owner": "a-1", "pet_type": "CAT"}])")
        << "a-1|Jo|Durand" << "0100" << int(AnimalType::CAT);
    // Dog, horse and other give "1011". DOG becomes the kind as the first in kind order, even
    // though it is listed last.
    QTest::newRow("every kind, the dog first")
        << account
        << QByteArray(R"([{"pet_parent_owner": "a-1", "pet_type": "OTHER"}, {"pet_parent_owner": "a-1", "pet_type": "HORSE"},
                          {"pet_parent_owner": "a-1", "pet_type": "DOG"}])")
        << "a-1|Jo|Durand" << "1011" << int(AnimalType::DOG);
    QTest::newRow("disabled animal")
        << account << QByteArray(R"([{"pet_parent_owner": "a-1", "pet_type": "CAT", "pet_disabled": "YES"}])")
        << "a-1|Jo|Durand" << "0000" << int(AnimalType::UNKNOWN);
    // Only YES disables an animal. An UNKNOWN state leaves it usable.
    QTest::newRow("an unknown state is usable")
        << account << QByteArray(R"([{"pet_parent_owner": "a-1", "pet_type": "HORSE", "pet_disabled": "UNKNOWN"}])")
        << "a-1|Jo|Durand" << "0010" << int(AnimalType::HORSE);
    QTest::newRow("another account's animal")
        << account << QByteArray(R"([{"pet_parent_owner": "a-2", "pet_type": "CAT"}])") << "a-1|Jo|Durand" << "0000"
        << int(AnimalType::UNKNOWN);
    // No account leaves guid and names empty, and an owner that is also empty matches nothing.
    QTest::newRow("no account") << QByteArray("null") << QByteArray(R"([{"pet_parent_owner": "", "pet_type": "CAT"}])")
                                << "||" << "0000" << int(AnimalType::UNKNOWN);
    QTest::newRow("no animal list") << account << QByteArray("null") << "a-1|Jo|Durand" << "0000" << int(AnimalType::UNKNOWN);
}

void TestSimuResa::selectParent()
{
    QFETCH(QByteArray, parent);
    QFETCH(QByteArray, pets);
    QFETCH(QString, client);
    QFETCH(QString, flags);
    QFETCH(int, petType);

    QObject owner;
    SimuResa simu;
    SimuResaParams &params = *simu.params();
    // The earlier animal, kind and horse flag are set up so each row can show that the selection
    // replaces them: the list is emptied, the kind is reset, and the horse flag is recomputed.
    params.setAnimalsGuidList(QJsonArray{"q-0"});
    params.setPetType(AnimalType::OTHER);
    params.setClientHasHorse(true);
    simu.selectParent(rowFrom<ParentModeldataLite>(parent, &owner), listFrom<PetModeldataLiteListWrapper>(pets, &owner));
    QCOMPARE(clientOf(params), client);
    QCOMPARE(params.animalsGuidList(), QJsonArray());
    QCOMPARE(flagsOf(params), flags);
    QCOMPARE(params.petType(), petType);
}

void TestSimuResa::chosenAnimals()
{
    QObject owner;
    SimuResa simu;
    SimuResaParams &params = *simu.params();
    // Both animals are loaded with guids only. Adding and removing are expected to read nothing
    // but the guid.
    PetInfoModeldataLite *rex = rowFrom<PetInfoModeldataLite>(R"({"petinfo_guid": "p-1"})", &owner);
    PetInfoModeldataLite *tom = rowFrom<PetInfoModeldataLite>(R"({"petinfo_guid": "p-2"})", &owner);
    PetModeldataLite *portal = rowFrom<PetModeldataLite>(R"({"pet_guid": "q-1"})", &owner);
    SignalRecorder recorder;
    recorder.watch(&params);

    // The second add of the same animal and the second add of the portal animal are expected to
    // change nothing, as are the null adds below.
    simu.addPetInfo(rex);
    simu.addPetInfo(rex);
    simu.addPetInfo(tom);
    simu.addPet(portal);
    simu.addPet(portal);
    simu.addPetInfo(nullptr);
    simu.addPet(nullptr);
    QCOMPARE(params.animalsGuidList(), (QJsonArray{"p-1", "p-2", "q-1"}));
    // Three signals, one for each distinct guid that joined the list.
    QCOMPARE(recorder.names().size(), 3);

    recorder.clear();
    PetInfoModeldataLite *absent = rowFrom<PetInfoModeldataLite>(R"({"petinfo_guid": "p-9"})", &owner);
    // Removing a guid that is not in the list, or a null record, emits nothing.
    simu.removePetInfo(absent);
    simu.removePetInfo(nullptr);
    simu.removePet(nullptr);
    QVERIFY(recorder.names().isEmpty());

    // The loaded guid is the one listed.
    rex->guid.setNewValue("edited");
    // Removal goes by the loaded guid, so the animal edited to a new guid still leaves the list.
    simu.removePetInfo(rex);
    simu.removePet(portal);
    QCOMPARE(params.animalsGuidList(), QJsonArray{"p-2"});
    // One signal for each removal that took an animal out.
    QCOMPARE(recorder.names(), QStringList({"animalsGuidListChanged", "animalsGuidListChanged"}));
}

void TestSimuResa::handleQuickAddedPet_data()
{
    QTest::addColumn<QByteArray>("chosenBefore");
    QTest::addColumn<bool>("withPet");
    QTest::addColumn<bool>("withHotel");
    QTest::addColumn<QString>("animals");
    QTest::addColumn<int>("petType");
    QTest::addColumn<QString>("flags");

    // Traced: the typed HORSE becomes the kind and p-new is listed. The flags read "0110": cat
    // from p-new's loaded CAT and horse from p-h, so the flags use loaded kinds while the kind
    // uses the typed one.
    QTest::newRow("the first animal: the kind as typed, flags, listed")
        << QByteArray("[]") << true << true << R"(["p-new"])" << int(AnimalType::HORSE) << "0110";
    // Once any animal is chosen, a quick-added one changes neither the list, the kind nor the
    // flags.
    QTest::newRow("an animal already chosen: nothing at all")
        << QByteArray(R"(["p-1"])") << true << true << R"(["p-1"])" << int(AnimalType::UNKNOWN) << "0000";
    // A missing record or a missing establishment each leaves everything unchanged.
    QTest::newRow("no record: nothing") << QByteArray("[]") << false << true << "[]" << int(AnimalType::UNKNOWN) << "0000";
    QTest::newRow("no establishment: nothing") << QByteArray("[]") << true << false << "[]" << int(AnimalType::UNKNOWN) << "0000";
}

void TestSimuResa::handleQuickAddedPet()
{
    QFETCH(QByteArray, chosenBefore);
    QFETCH(bool, withPet);
    QFETCH(bool, withHotel);
    QFETCH(QString, animals);
    QFETCH(int, petType);
    QFETCH(QString, flags);

    QObject owner;
    SimuResa simu;
    SimuResaParams &params = *simu.params();
    params.setClientGuid("c-1");
    // chosenBefore is the list of animals already chosen, so the second row starts with one animal
    // in it.
    params.setAnimalsGuidList(parseArray(chosenBefore.constData()));
    // Loaded as a cat, typed as a horse: the typed kind is the stay's.
    PetInfoModeldataLite *pet = rowFrom<PetInfoModeldataLite>(
        R"({"petinfo_guid": "p-new", "petinfo_parent_owner": "c-1", "petinfo_type": "CAT"})", &owner);
    // Only the new value changes. The oldValue stays CAT, which is what the flags read.
    pet->type.setNewValue(AnimalType::HORSE);
    auto *pets = listFrom<PetInfoModeldataLiteListWrapper>(
        R"([{"petinfo_guid": "p-h", "petinfo_parent_owner": "c-1", "petinfo_type": "HORSE"}])", &owner);
    // The quick-added animal must be in the list for the flag computation to see its loaded kind.
    pets->items().append(pet);
    HotelModeldataFull *hotel = rowFrom<HotelModeldataFull>(everyKindHotel, &owner);

    SignalRecorder recorder;
    recorder.watch(&params);
    simu.handleQuickAddedPet(withPet ? pet : nullptr, pets, withHotel ? hotel : nullptr);
    QCOMPARE(compact(params.animalsGuidList()), animals);
    QCOMPARE(params.petType(), petType);
    QCOMPARE(flagsOf(params), flags);
    // In the rows where nothing happens the kind stays UNKNOWN, and these rows also assert that no
    // signal fires.
    if (petType == AnimalType::UNKNOWN)
        QVERIFY(recorder.names().isEmpty());
    else
        QCOMPARE(recorder.names(), QStringList({"petTypeChanged", "clientHasCatChanged", "clientHasHorseChanged",
                                                "animalsGuidListChanged"}));
}

void TestSimuResa::selectHotelAndClosings()
{
    SimuResa simu;
    SimuResaParams &params = *simu.params();
    QScopedPointer<HotelModeldataFull> hotel(rowFrom<HotelModeldataFull>(catsOnlyHotel, nullptr));
    params.setClientHasDog(true);
    // Closings set before any establishment are kept until one is selected.
    simu.changeClosings({"2024-12-24", "2024-12-25"});
    QCOMPARE(params.closingDaysList(), (QJsonArray{"2024-12-24", "2024-12-25"}));
    // Selecting an establishment copies its guid and title and empties the closings. The closings
    // must be set again after each selection.
    simu.selectHotel(hotel.data());
    QCOMPARE(params.hotelGuid(), QStringLiteral("h-2"));
    QCOMPARE(params.hotelTitle(), QStringLiteral("Chatterie"));
    QCOMPARE(params.closingDaysList(), QJsonArray());
    // Flags wait for the next refresh.
    QVERIFY(params.clientHasDog());
    simu.changeClosings({"2025-01-01"});
    // A null establishment clears guid and title and again empties the closings.
    simu.selectHotel(nullptr);
    QCOMPARE(params.hotelGuid(), QString());
    QCOMPARE(params.hotelTitle(), QString());
    QCOMPARE(params.closingDaysList(), QJsonArray());
}

void TestSimuResa::fillResults()
{
    SimuResa simu;
    simu.fillResults(parseArray(proposals));
    QCOMPARE(simu.results()->length(), 2);
    // resultList() gives the list wrapper behind the results model. Each row is parented to that
    // model.
    SimuResaProposalModeldata *first = simu.resultList().items().at(0);
    QVERIFY(first->parent() == simu.results());
    QCOMPARE(first->classTitle.oldValue(), QStringLiteral("Suite"));
    QCOMPARE(first->hotelTitle.oldValue(), QStringLiteral("Les Pins"));
    QCOMPARE(first->oAppDepositTotal.oldValue(), 31.5);
    // resa_total is loaded into totalPrice.
    QCOMPARE(first->totalPrice.oldValue(), 120.0);
    // The nested resa_rooms array fills the proposal's own room list.
    QCOMPARE(first->resaRooms.items().length(), 1);
    QCOMPARE(simu.resultList().items().at(1)->classTitle.oldValue(), QString());
    // No key index: two proposals without a reservation key are both found by place only.
    QVERIFY(simu.resultList().keyIndex().isEmpty());

    // The first proposal is picked before the refill so the test can check that the pick outlives
    // its row.
    simu.selectResult(first);
    // QPointer becomes null when the row is deleted, which shows whether the refill dropped it.
    QPointer<SimuResaProposalModeldata> dropped = first;
    QSignalSpy length(simu.results(), &ObjectListModelBase::lengthChanged);
    // Traced: the object becomes a row with class k-9. The number 42 is not an object and becomes
    // an empty row, so the length stays 2.
    simu.fillResults(parseArray(R"([{"class_guid": "k-9"}, 42])"));
    // lengthChanged fires once for the refill even though the length is 2 both before and after.
    QCOMPARE(length.count(), 1);
    QCOMPARE(simu.results()->length(), 2);
    QCOMPARE(simu.resultList().items().at(0)->classGuid.oldValue(), QStringLiteral("k-9"));
    QCOMPARE(simu.resultList().items().at(1)->classGuid.oldValue(), QString());
    // The old rows are not deleted at once. They survive until deferred deletes are processed.
    QVERIFY(!dropped.isNull());
    flushDeferredDeletes();
    QVERIFY(dropped.isNull());
    // The picked proposal is a copy and stays.
    QCOMPARE(simu.proposal()->classTitle.oldValue(), QStringLiteral("Suite"));

    simu.fillResults(QJsonArray());
    QCOMPARE(simu.results()->length(), 0);
    // Processes the deletions left by the empty refill before the simulator goes out of scope.
    flushDeferredDeletes();
}

void TestSimuResa::selectResult_data()
{
    QTest::addColumn<int>("pick");
    QTest::addColumn<QString>("classTitle");
    QTest::addColumn<int>("rooms");

    // Row 0 has one room, so it replaces the pick, title and rooms alike.
    QTest::newRow("a proposal with a room is copied") << 0 << "Suite" << 1;
    // Row 1 has an empty room list, so the preloaded pick stays: the title "Chambre" and its one
    // room.
    QTest::newRow("a proposal without a room leaves the pick") << 1 << "Chambre" << 1;
    // A null pick empties both the title and the rooms.
    QTest::newRow("null clears the pick") << -1 << "" << 0;
}

void TestSimuResa::selectResult()
{
    QFETCH(int, pick);
    QFETCH(QString, classTitle);
    QFETCH(int, rooms);

    SimuResa simu;
    SimuResaProposalModeldata &proposal = *simu.proposal();
    // The proposal is preloaded so each row can show whether the pick replaced it.
    proposal.updateFromJson(parse(R"({"class_title": "Chambre", "resa_rooms": [{"resaroom_guid": "rr-0"}]})"));
    simu.fillResults(parseArray(proposals));
    simu.selectResult(pick < 0 ? nullptr : simu.resultList().items().at(pick));
    QCOMPARE(proposal.classTitle.oldValue(), classTitle);
    QCOMPARE(proposal.resaRooms.items().length(), rooms);
    if (pick == 0) {
        SimuResaProposalModeldata *picked = simu.resultList().items().at(0);
        // The picked proposal is a separate object that holds a copy, not the row itself.
        QVERIFY(&proposal != picked);
        QCOMPARE(proposal.toJson(true), picked->toJson(true));
        // The copied rooms belong to the proposal's own room model, not to the row's.
        QVERIFY(proposal.resaRooms.items().at(0)->parent() == proposal.resaRooms.model());
    }
}

void TestSimuResa::resetEmptiesEverything()
{
    SimuResa simu;
    simu.fillResults(parseArray(proposals));
    simu.selectResult(simu.resultList().items().at(0));
    // Parameters are set beside the results and the pick, so reset can be seen to empty all three.
    simu.params()->setHotelGuid("h-1");
    simu.params()->setResaBeginDate("2024-03-05");
    QPointer<SimuResaProposalModeldata> result = simu.resultList().items().at(0);

    simu.reset();
    QCOMPARE(simu.results()->length(), 0);
    QCOMPARE(simu.proposal()->classTitle.oldValue(), QString());
    QCOMPARE(simu.proposal()->resaRooms.items().length(), 0);
    // After reset the parameters write the same JSON as freshly constructed ones.
    QCOMPARE(compact(simu.params()->toJson()), compact(SimuResaParams().toJson()));
    flushDeferredDeletes();
    // Reset deletes the old result rows only once deferred deletes are processed.
    QVERIFY(result.isNull());
}

void TestSimuResa::computeAvailableTimeSpans_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QByteArray>("schedules");
    QTest::addColumn<QByteArray>("extras");
    QTest::addColumn<QString>("timespans");

    // Two Monday rows; the optional third entry of a span is kept as a label in the output.
    const QByteArray weekly = R"([{"sched_weekday": "SUNDAY", "sched_timespans": [["10:00", "11:00"]]},
                                  {"sched_weekday": "MONDAY", "sched_timespans": [["08:00", "12:00", "matin"], ["14:00", "18:00"]]},
                                  {"sched_weekday": "MONDAY", "sched_timespans": [["00:00", "01:00"]]}])";
    // Two Monday rows: the later one holds, as everywhere else the schedules are read.
    const QByteArray mondayOpen = R"([["00:00","01:00"]])";
    const QByteArray noExtra = "[]";
    // Traced: the Monday falls on both Monday rows and the later one holds, giving only 00:00 to
    // 01:00.
    QTest::newRow("a Monday: the last Monday schedule") << "2024-03-04" << weekly << noExtra << QString(mondayOpen);
    QTest::newRow("a Sunday") << "2024-03-10" << weekly << noExtra << R"([["10:00","11:00"]])";
    // A weekday with no row gives an empty array.
    QTest::newRow("a day without schedule") << "2024-03-05" << weekly << noExtra << "[]";
    // The time after the date is ignored when the weekday is looked up.
    QTest::newRow("a date with a time behind it") << "2024-03-04 23:59:59" << weekly << noExtra << QString(mondayOpen);
    // An extra schedule whose first and last days enclose the date replaces the weekly spans
    // entirely.
    QTest::newRow("an extra schedule covering the day replaces it")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-01", "extrasched_last_day": "2024-03-04",
                           "extrasched_timespans": [["09:00", "10:00"]]}])")
        << R"([["09:00","10:00"]])";
    QTest::newRow("even over no weekly schedule")
        << "2024-03-05" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-05", "extrasched_last_day": "2024-03-05",
                           "extrasched_timespans": [["09:00", "10:00"]]}])")
        << R"([["09:00","10:00"]])";
    // A forbidding extra schedule that covers the day leaves no span at all.
    QTest::newRow("a closed extra schedule empties the day")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-04", "extrasched_last_day": "2024-03-04",
                           "extrasched_timespans": [], "extrasched_forbid": true}])")
        << "[]";
    // The first row does not cover the day. Of the two that do, the later one gives the spans.
    QTest::newRow("the last covering extra schedule wins")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-05", "extrasched_last_day": "2024-03-09",
                           "extrasched_timespans": [["01:00", "02:00"]]},
                          {"extrasched_first_day": "2024-03-04", "extrasched_last_day": "2024-03-04",
                           "extrasched_timespans": [["03:00", "04:00"]]},
                          {"extrasched_first_day": "2024-03-04", "extrasched_last_day": "2024-03-04",
                           "extrasched_timespans": [["05:00", "06:00"]]}])")
        << R"([["05:00","06:00"]])";
    QTest::newRow("a later row not covering the day changes nothing")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-04", "extrasched_last_day": "2024-03-04",
                           "extrasched_timespans": [["03:00", "04:00"]]},
                          {"extrasched_first_day": "2024-03-05", "extrasched_last_day": "2024-03-09",
                           "extrasched_timespans": [["01:00", "02:00"]]}])")
        << R"([["03:00","04:00"]])";
    // An extra schedule needs both a first and a last day to cover any date. Missing or reversed
    // bounds leave the weekly spans in place.
    QTest::newRow("an extra schedule without a last day never applies")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-01", "extrasched_timespans": [["09:00", "10:00"]]}])")
        << QString(mondayOpen);
    QTest::newRow("an extra schedule without a first day never applies")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_last_day": "2024-03-04", "extrasched_timespans": [["09:00", "10:00"]]}])")
        << QString(mondayOpen);
    QTest::newRow("a reversed extra schedule never applies")
        << "2024-03-04" << weekly
        << QByteArray(R"([{"extrasched_first_day": "2024-03-05", "extrasched_last_day": "2024-03-03",
                           "extrasched_timespans": [["09:00", "10:00"]]}])")
        << QString(mondayOpen);
    // Any date that does not parse, including an empty one, gives an empty array rather than a
    // weekday's spans.
    QTest::newRow("an invalid date") << "2024-02-30" << weekly << noExtra << "[]";
    QTest::newRow("a text that is no date") << "lundi" << weekly << noExtra << "[]";
    QTest::newRow("an empty date") << "" << weekly << noExtra << "[]";
    // A missing list of either kind gives an empty array, even when the other list would offer
    // spans.
    QTest::newRow("no weekly list") << "2024-03-04" << QByteArray("null") << noExtra << "[]";
    QTest::newRow("no extra list") << "2024-03-04" << weekly << QByteArray("null") << "[]";
}

void TestSimuResa::computeAvailableTimeSpans()
{
    QFETCH(QString, date);
    QFETCH(QByteArray, schedules);
    QFETCH(QByteArray, extras);
    QFETCH(QString, timespans);

    QObject owner;
    SimuResa simu;
    // Both lists are parented to owner, so the null-list rows and the others clean up the same
    // way.
    const QJsonArray result = simu.computeAvailableTimeSpans(date, listFrom<ScheduleModeldataLiteListWrapper>(schedules, &owner),
                                                             listFrom<ExtraScheduleModeldataLiteListWrapper>(extras, &owner));
    QCOMPARE(compact(result), timespans);
}

// No stay begins or ends on one of the establishment's closing days, nor in a period that refuses
// animals, whatever hours the schedules give (Monday 6 May offered its morning on both).
void TestSimuResa::closedDaysOfferNoTimeSpan_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("closings");
    QTest::addColumn<QByteArray>("extras");
    QTest::addColumn<QString>("timespans");

    // A weekly label is carried into the output as the span's third entry.
    const QString morning = R"([["09:00","12:00","Matin"]])";
    const QByteArray noExtra = "[]";
    // This row forbids animals while still listing spans, and the rows that use it expect the
    // forbid to win.
    const QByteArray refusing = R"([{"extrasched_first_day": "2024-05-06", "extrasched_last_day": "2024-05-08",
                                     "extrasched_timespans": [["09:00", "12:00", "Matin"]], "extrasched_forbid": true}])";
    QTest::newRow("a closing day") << "2024-05-06" << QStringList({"2024-05-06"}) << noExtra << "[]";
    // The closing day matches on its date alone, whatever time follows.
    QTest::newRow("a closing day, the date with a time") << "2024-05-06 10:00" << QStringList({"2024-05-06"}) << noExtra
                                                         << "[]";
    QTest::newRow("another day closed") << "2024-05-06" << QStringList({"2024-05-13"}) << noExtra << morning;
    QTest::newRow("a period refusing animals") << "2024-05-06" << QStringList() << refusing << "[]";
    // A day outside the refusing period falls back to the weekly Monday morning.
    QTest::newRow("after the period refusing animals") << "2024-05-13" << QStringList() << refusing << morning;
    // A covering row with forbid false gives its own spans instead of the weekly ones.
    QTest::newRow("a period that takes animals")
        << "2024-05-06" << QStringList()
        << QByteArray(R"([{"extrasched_first_day": "2024-05-06", "extrasched_last_day": "2024-05-08",
                           "extrasched_timespans": [["14:00", "15:00"]], "extrasched_forbid": false}])")
        << R"([["14:00","15:00"]])";
    // A forbidding row without a last day covers no date, as in the schedule rows above.
    QTest::newRow("a refusing row without a last day covers nothing")
        << "2024-05-06" << QStringList()
        << QByteArray(R"([{"extrasched_first_day": "2024-05-06", "extrasched_forbid": true}])") << morning;
    // The last row covering a day wins, as the week view reads it: a later row opens Thursday 9 May
    // from 14:00 to 16:00 in a week refusing animals (the simulator offered nothing that day).
    const QByteArray refusingWeek = R"({"extrasched_first_day": "2024-05-06", "extrasched_last_day": "2024-05-10",
                                        "extrasched_timespans": [["09:00", "12:00"]], "extrasched_forbid": true})";
    const QByteArray thursdayOpen = R"({"extrasched_first_day": "2024-05-09", "extrasched_last_day": "2024-05-09",
                                        "extrasched_timespans": [["14:00", "16:00"]]})";
    // The refusing week comes first and the single-day row after it. The order decides which row
    // holds for the shared day.
    const QByteArray reopened = "[" + refusingWeek + ", " + thursdayOpen + "]";
    QTest::newRow("a later row opens a day of a period refusing animals")
        << "2024-05-09" << QStringList() << reopened << R"([["14:00","16:00"]])";
    // The remaining days of the refusing week stay empty.
    QTest::newRow("the period's other days stay closed") << "2024-05-08" << QStringList() << reopened << "[]";
    // With the order reversed, the refusing week is now the later covering row, so the day is
    // closed again.
    QTest::newRow("a later period refusing animals closes the row before it")
        << "2024-05-09" << QStringList() << QByteArray("[" + thursdayOpen + ", " + refusingWeek + "]") << "[]";
    // A closing day gives nothing even when a later extra row opens that date.
    QTest::newRow("a closing day stays closed, reopened or not")
        << "2024-05-09" << QStringList({"2024-05-09"}) << reopened << "[]";
}

void TestSimuResa::closedDaysOfferNoTimeSpan()
{
    QFETCH(QString, date);
    QFETCH(QStringList, closings);
    QFETCH(QByteArray, extras);
    QFETCH(QString, timespans);

    QObject owner;
    SimuResa simu;
    // The closings are read from the simulator's parameters, so they must be set before the spans
    // are computed.
    simu.changeClosings(closings);
    // Only Mondays are open in the weekly schedule, so the non-Monday rows depend on an extra
    // schedule to offer anything.
    const QByteArray mondays = R"([{"sched_weekday": "MONDAY", "sched_timespans": [["09:00", "12:00", "Matin"]]}])";
    const QJsonArray result = simu.computeAvailableTimeSpans(date, listFrom<ScheduleModeldataLiteListWrapper>(mondays, &owner),
                                                             listFrom<ExtraScheduleModeldataLiteListWrapper>(extras, &owner));
    QCOMPARE(compact(result), timespans);
}

void TestSimuResa::fromQml()
{
    SimuResa simu;
    QObject owner;
    auto *schedules = listFrom<ScheduleModeldataLiteListWrapper>(
        R"([{"sched_weekday": "MONDAY", "sched_timespans": [["08:00", "12:00"]]}])", &owner);
    auto *extras = listFrom<ExtraScheduleModeldataLiteListWrapper>("[]", &owner);
    HotelModeldataLite *hotel = rowFrom<HotelModeldataLite>(everyKindHotel, &owner);
    QQmlEngine engine;
    addCommonImportPath(&engine);
    // Context properties expose the simulator and the rows to the QML by name.
    engine.rootContext()->setContextProperty("simu", &simu);
    engine.rootContext()->setContextProperty("schedules", schedules);
    engine.rootContext()->setContextProperty("extras", extras);
    engine.rootContext()->setContextProperty("hotel", hotel);
    QQmlComponent component(&engine);
    // Component.onCompleted writes the parameters as QML does, passes JavaScript arrays where
    // QJsonArray is taken, and keeps what it reads in the three properties. The hotel is selected
    // before the closings are set, since selecting one empties them.
    component.setData(R"(import QtQuick 2.15
import OmbrelCommon 1.0
QtObject {
    property string spans
    property int proposals: 0
    property string title
    Component.onCompleted: {
        simu.params.petType = 7;
        simu.params.resaBeginDate = "2024-03-04 10:00";
        simu.params.resaEndTime = "18:30:00";
        simu.params.wantsPrivatized = true;
        simu.selectHotel(hotel);
        simu.changeClosings(["2024-12-25"]);
        simu.fillResults([ { "class_title": "Suite", "resa_rooms": [ { "resaroom_guid": "rr-1" } ] } ]);
        proposals = simu.results.length;
        simu.selectResult(simu.results.at(0));
        title = simu.proposal.classTitle.oldValue;
        spans = JSON.stringify(simu.computeAvailableTimeSpans(simu.params.resaBeginDate, schedules, extras));
    }
    property bool unknownKind: simu.params.petType === -1
})", QUrl("qrc:/simuresa.qml"));
    // Creating the object runs Component.onCompleted, so every call in the script has happened by
    // the time this returns.
    QScopedPointer<QObject> object(component.create());
    // component.errorString() reports why creation failed when the object is null.
    QVERIFY2(object, qPrintable(component.errorString()));
    // Writing 7 from QML is stored as UNKNOWN, -1, just as through setProperty.
    QCOMPARE(object->property("unknownKind").toBool(), true);
    QCOMPARE(object->property("proposals").toInt(), 1);
    QCOMPARE(object->property("title").toString(), QStringLiteral("Suite"));
    // The begin date was written with a time, trimmed to a Monday, and fed back in, so the Monday
    // schedule's span is returned.
    QCOMPARE(object->property("spans").toString(), QStringLiteral(R"([["08:00","12:00"]])"));
    // The parameters hold the trimmed date, the departure time without seconds, the selected
    // hotel's guid and the privatized flag. The closings do not appear here.
    QCOMPARE(compact(simu.params()->toJson()),
             compact(parse(R"({"hotel_guid": "h-1", "animal_type": "UNKNOWN", "client_guid": "", "date_arrival": "2024-03-04",
                               "date_departure": "", "wants_privatized": true, "animals_guids_list": [],
                               "time_arrival": "", "time_departure": "18:30"})")));
    // The closings survive because they were set after the establishment was selected.
    QCOMPARE(simu.params()->closingDaysList(), QJsonArray{"2024-12-25"});
}

// Creates the application object that the QML engine needs and runs every slot.
QTEST_MAIN(TestSimuResa)
#include "tst_simuresa.moc"
