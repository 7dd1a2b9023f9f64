// The sitter basket: its empty state, starting it for a client, the replies it reads, the
// recomputation of visits, price and validity, pets, routines, options and tasks, the slots of a
// date, and the two helpers that count its tasks.

#include "baskets/sitterbasketcounters.h"
#include "baskets/sitterbaskethelper.h"
#include "sitterbasketfixture.h"
#include "support/deferreddelete.h"
#include "support/signalrecorder.h"

#include <QPointer>
#include <QQmlEngine>
#include <QtTest>

using namespace Ombrel;
using SitterFixture::slot;

namespace {

// Four services at base prices 3, 2, 4 and 1. The walk takes dogs, the meal takes dogs and cats,
// and the home care and the last service take no animal. The last service also has no category.
const char services[] = R"([
    {"service_guid": "walk", "service_title": "Promenade", "service_category": "WALK", "service_base_price": 3,
     "service_accept_dog": true},
    {"service_guid": "meal", "service_title": "Repas", "service_category": "MEAL", "service_base_price": 2,
     "service_accept_dog": true, "service_accept_cat": true},
    {"service_guid": "home", "service_title": "Plantes", "service_category": "HOMECARE", "service_base_price": 4},
    {"service_guid": "none", "service_title": "Sans catégorie", "service_base_price": 1}
])";

// Three pets belong to client c-1 and one belongs to c-2. Albert is blacklisted, and Mia has
// neither a name nor a kind in the petinfo columns, only a pet_name and a pet_type.
const char pets[] = R"([
    {"petinfo_guid": "p-rex", "petinfo_parent_owner": "c-1", "petinfo_name": "Rex", "petinfo_type": "DOG"},
    {"petinfo_guid": "p-black", "petinfo_parent_owner": "c-1", "petinfo_name": "Albert", "petinfo_type": "DOG",
     "petinfo_blacklist": true},
    {"petinfo_guid": "p-mia", "petinfo_parent_owner": "c-1", "petinfo_type": "UNKNOWN", "pet_name": "Mia",
     "pet_type": "CAT"},
    {"petinfo_guid": "p-other", "petinfo_parent_owner": "c-2", "petinfo_name": "Autre", "petinfo_type": "DOG"}
])";

// Monday to Friday 09:00-10:00 and 14:00-15:00 (Tuesday: 09:00-10:00 and 14:00-15:00 with its own
// titles), Sunday closed.
const char schedules[] = R"([
    {"servsched_guid": "s-0", "servsched_weekday": "MONDAY",
     "servsched_timespans": [["09:00", "10:00", "Matin lundi"], ["11:00", "12:00", "Midi"]]},
    {"servsched_guid": "s-1", "servsched_weekday": "TUESDAY",
     "servsched_timespans": [["09:00", "10:00", "Matin mardi"], ["09:00", "11:00", "Long"], ["14:00", "15:00", "Après-midi"]]},
    {"servsched_guid": "s-6", "servsched_weekday": "SUNDAY", "servsched_timespans": []}
])";

// 2024-05-06 falls on a Monday and 2024-05-07 on a Tuesday, which ties them to the MONDAY and
// TUESDAY schedules above.
const QString monday = QStringLiteral("2024-05-06");
const QString tuesday = QStringLiteral("2024-05-07");

// Members are destroyed in reverse order, so the helper goes before the catalogue it was made
// from.
struct Basket
{
    SitterFixture::Catalogue catalogue;
    QScopedPointer<SitterBasketHelper> helper;

    // Every catalogue list is loaded before makeBasket builds the helper.
    Basket()
    {
        catalogue.services.load(services);
        catalogue.petInfos.load(pets);
        catalogue.schedules.load(schedules);
        catalogue.parentInfos.load(R"([{"parentinfo_guid": "c-1", "parentinfo_firstname": "Léa"}])");
        // Category v-1 has a base price of 10 and a common rate: one pet is included and each
        // further pet costs 5. The total rows below add these up.
        catalogue.visitCategories.load(R"([
            {"visitcat_guid": "v-1", "visitcat_title": "Visite", "visitcat_base_price": 10, "visitcat_use_common": true,
             "visitcat_incl_all": 1, "visitcat_suppl_all": 5}])");
        // This row bundles the home care into v-1, which is why choosing v-1 puts a bundled
        // home-care routine into the basket.
        catalogue.visitServices.load(R"([
            {"visitserv_guid": "vs-1", "visitserv_visitcat": "v-1", "visitserv_service": "home"}])");
        helper.reset(catalogue.makeBasket());
    }

    ServiceModeldataLite *service(const QString &guid)
    {
        return qobject_cast<ServiceModeldataLite *>(catalogue.services.items().find(guid));
    }
    SitterBasketPetModeldata *pet(const QString &guid) { return helper->pets().keyIndex().value(guid); }

    // The client's pets listed, the ones given selected.
    void start(const QStringList &selected = {})
    {
        // Starting with client c-1 sends one GET_PARENTINFO request and lists c-1's pets with none
        // selected; addAnimal then selects the given ones.
        helper->initialize(qobject_cast<ParentInfoModeldataLite *>(catalogue.parentInfos.items().find("c-1")));
        for (const QString &guid : selected)
            helper->addAnimal(pet(guid));
    }

    // A stored routine of a service for some pets, through the draft.
    SitterBasketRoutineModeldata *routine(const QString &service, const QStringList &petGuids)
    {
        // The draft is filled and then saved. Saving may store it as a new routine or fold it into
        // a twin, so the stored routine is read back through currentRoutine rather than kept as
        // the draft.
        helper->initRoutine(helper->draft(), this->service(service));
        for (const QString &guid : petGuids)
            helper->selectPet(helper->draft(), pet(guid));
        helper->saveRoutine(helper->draft());
        return helper->currentRoutine();
    }
};

// A visit category of base price 10 without any supplement, and no bundled service.
VisitCategoryModeldataLite *plainCategory(QObject *owner)
{
    // The category is parented to owner, which deletes it. With no included pet and no supplement,
    // the visit costs a flat 10 whatever the pets.
    auto *category = new VisitCategoryModeldataLite(owner);
    category->updateFromJson({{"visitcat_guid", "v-plain"}, {"visitcat_base_price", 10}}, true);
    return category;
}

// A pet the client just created, selected in the basket.
SitterBasketPetModeldata *quickPet(SitterBasketHelper &helper, const QString &guid, const QString &name,
                                   const QString &type)
{
    // The new pet is read back afterwards from the helper's pet index by its guid.
    helper.handleQuickAddedPet(nullptr, {{"petinfo_guid", guid}, {"petinfo_parent_owner", "c-1"},
                                         {"petinfo_name", name}, {"petinfo_type", type}});
    return helper.pets().keyIndex().value(guid);
}

// The guid is forced to c-1, the client the basket was started for; the replies case shows that a
// reply for another guid is ignored.
Frame parentInfoReply(const QJsonObject &columns)
{
    QJsonObject payload = columns;
    payload.insert("parentinfo_guid", "c-1");
    return Frame(FrameType::REPLY, CommandType::GET_PARENTINFO, payload, QJsonValue());
}

// One text per task: the routine guid, or "-" when there is no routine, then the date, begin-end
// and slot title. An untitled slot leaves a trailing space.
QStringList taskTexts(const SitterBasketHelper &helper)
{
    QStringList texts;
    for (const SitterBasketTaskModeldata *task : helper.tasks().items())
        texts << QStringLiteral("%1 %2 %3-%4 %5")
                     .arg(task->routine() ? task->routine()->getGuid() : QStringLiteral("-"), task->tourDate(),
                          task->timeBegin(), task->timeEnd(), task->slotTitle());
    return texts;
}

// Each schedule or trash slot as begin-end followed by its title.
QStringList slotTexts(const ObjectListModel<SitterBasketTimeslotModeldata> &list)
{
    QStringList texts;
    for (const SitterBasketTimeslotModeldata *row : list.items())
        texts << QStringLiteral("%1-%2 %3").arg(row->timeBegin(), row->timeEnd(), row->slotTitle());
    return texts;
}

// Each counter row as the integer value of its service type and its task count, for example "1:2".
QStringList counterTexts(const SitterBasketCounterHelper &counter)
{
    QStringList texts;
    for (const SitterBasketCounterModeldata *row : counter.counters().items())
        texts << QStringLiteral("%1:%2").arg(int(row->serviceType())).arg(row->servicesNb());
    return texts;
}

} // namespace

// Private slots run in declaration order, and each _data slot feeds the rows of its namesake.
class TestSitterBasketHelper : public QObject
{
    Q_OBJECT

private slots:
    void freshBasket();
    void abortOnEmptyBasket();
    void initializeNull();
    void initializeListsClientPets();
    void replies();
    void total_data();
    void total();
    void contractDiscounts_data();
    void contractDiscounts();
    void commonRateCountsTheRoutinesPets_data();
    void commonRateCountsTheRoutinesPets();
    void portalTypedPetPaysItsKind();
    void clientStandingDiscount_data();
    void clientStandingDiscount();
    void amountsToTheCent_data();
    void amountsToTheCent();
    void noAmountACentLow();
    void sentAsShown();
    void validity_data();
    void validity();
    void addAnimal_data();
    void addAnimal();
    void addAnimalListsAPetOnce();
    void delAnimal();
    void selectPetTwice();
    void saveDraftTwin();
    void saveDraftNewCombination();
    void saveEditedRoutineMerges();
    void twinRoutinesBookASlotOnce_data();
    void twinRoutinesBookASlotOnce();
    void quotedAsSent_data();
    void quotedAsSent();
    void delRoutineKeepsLockedTasks();
    void delRoutineGuards();
    void removingCurrentRoutine_data();
    void removingCurrentRoutine();
    void options();
    void tasks();
    void cleanupDateKeepsLockedTasks();
    void duplicateTasks();
    void slotsForDate();
    void computeHelper();
    void counterHelper();
};

// An unstarted basket lists nothing, counts and charges nothing, is invalid, and keeps its draft
// option at coefficient 1.
void TestSitterBasketHelper::freshBasket()
{
    Basket basket;
    SitterBasketHelper &helper = *basket.helper;
    QCOMPARE(helper.nbTasks(), 0);
    QCOMPARE(helper.nbPets(), 0);
    QCOMPARE(helper.totalPrice(), 0.0);
    QCOMPARE(helper.valid(), false);
    QCOMPARE(helper.tasks().length() + helper.routines().length() + helper.pets().length() + helper.options().length(), 0);
    QCOMPARE(helper.draftOption()->coef(), 1.0);
    // The closing-days timer is already running from construction, as a single shot of 1000 ms.
    QVERIFY(helper.closingDaysTimer().isActive());
    QVERIFY(helper.closingDaysTimer().isSingleShot());
    QCOMPARE(helper.closingDaysTimer().interval(), 1000);
    // CppOwnership keeps a QML engine from deleting the helper when JavaScript drops its
    // references.
    QCOMPARE(QQmlEngine::objectOwnership(&helper), QQmlEngine::CppOwnership);
    QStringList signalNames;
    const QMetaObject &meta = SitterBasketHelper::staticMetaObject;
    // Starting at methodOffset visits only the helper's own methods. The expected list fixes both
    // the names and the declaration order of its signals, so any new signal must be added to it.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (meta.method(i).methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(meta.method(i).name());
    }
    QCOMPARE(signalNames, QStringList({"contractChanged", "currentRoutineChanged", "totalPriceChanged", "validChanged",
                                       "nbTasksChanged", "nbPetsChanged", "limitDateBeginChanged", "limitDateEndChanged",
                                       "closingDaysChanged", "sendFrameRequested", "cleared", "routineAdded",
                                       "routineRemoved", "taskAdded", "taskRemoved", "filledFromContract",
                                       "changeRefused"}));
}

void TestSitterBasketHelper::abortOnEmptyBasket()
{
    Basket basket;
    SignalRecorder recorder;
    recorder.watch(basket.helper.data());
    // Aborting an empty basket still emits cleared, and nothing else.
    basket.helper->abort();
    QCOMPARE(recorder.names(), QStringList({"cleared"}));
}

void TestSitterBasketHelper::initializeNull()
{
    Basket basket;
    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    // A null client sends no request and leaves the client without a guid.
    basket.helper->initialize(nullptr);
    QCOMPARE(sent.count(), 0);
    QVERIFY(basket.helper->client()->getGuid().isEmpty());
}

void TestSitterBasketHelper::initializeListsClientPets()
{
    Basket basket;
    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    basket.start();
    QCOMPARE(sent.count(), 1);
    // The request carries only the client's guid.
    const Frame frame = sent.at(0).at(0).value<Frame>();
    QCOMPARE(frame.type(), int(FrameType::REQUEST));
    QCOMPARE(frame.command(), int(CommandType::GET_PARENTINFO));
    QCOMPARE(frame.payload().toObject(), QJsonObject({{"parentinfo_guid", "c-1"}}));
    QStringList order;
    // Pets are collected in list order; p-other belongs to c-2 and is not listed.
    for (const SitterBasketPetModeldata *pet : basket.helper->pets().items())
        order << pet->getGuid();
    // Mia has no name of her own and sorts by her portal name; the blacklisted pet comes last.
    QCOMPARE(order, QStringList({"p-mia", "p-rex", "p-black"}));
    // Listing the pets selects none of them, since nbPets counts selected pets only.
    QCOMPARE(basket.helper->nbPets(), 0);
}

void TestSitterBasketHelper::replies()
{
    Basket basket;
    basket.start();
    // The client object is kept across the replies, so its fields are read after being updated in
    // place.
    ParentInfoModeldataFull *client = basket.helper->client();
    // A reply for c-9 and an event for c-1 are both ignored; only a REPLY for the started client's
    // guid is read.
    basket.helper->onRecvFrame(
        Frame(FrameType::REPLY, CommandType::GET_PARENTINFO,
              QJsonObject{{"parentinfo_guid", "c-9"}, {"parentinfo_firstname", "Autre"}}, QJsonValue()));
    basket.helper->onRecvFrame(
        Frame(FrameType::EVENT, CommandType::GET_PARENTINFO,
              QJsonObject{{"parentinfo_guid", "c-1"}, {"parentinfo_firstname", "Événement"}}, QJsonValue()));
    QVERIFY(client->firstname.oldValue().isEmpty());
    // The matching reply fills the first name.
    basket.helper->onRecvFrame(
        Frame(FrameType::REPLY, CommandType::GET_PARENTINFO,
              QJsonObject{{"parentinfo_guid", "c-1"}, {"parentinfo_firstname", "Léa"}}, QJsonValue()));
    QCOMPARE(client->firstname.oldValue(), QStringLiteral("Léa"));
}

// A category of base price 10 with one pet included and 5 per further pet; two dogs selected.
void TestSitterBasketHelper::total_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QStringList>("dates");
    QTest::addColumn<bool>("bundled");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("visits");

    // The visit costs 10, plus 5 for Mia beyond the one included pet, making 15. The walk adds 3,
    // so one date costs 18 and two dates cost 36. Bundled, the walk is not charged: 15 per date,
    // 30 in all.
    QTest::newRow("two dates") << "walk" << QStringList({monday, tuesday}) << false << 36.0 << 2;
    QTest::newRow("one date, one slot") << "walk" << QStringList({monday}) << false << 18.0 << 1;
    // Included in the visit: the base price is not charged per task.
    QTest::newRow("bundled") << "walk" << QStringList({monday, tuesday}) << true << 30.0 << 2;
}

void TestSitterBasketHelper::total()
{
    QFETCH(QString, service);
    QFETCH(QStringList, dates);
    QFETCH(bool, bundled);
    QFETCH(double, total);
    Basket basket;
    basket.start();
    // v-1 also brings in its bundled home-care routine, but that routine has no task and adds
    // nothing.
    basket.helper->setVisitCategory(qobject_cast<VisitCategoryModeldataLite *>(basket.catalogue.visitCategories.items().find("v-1")));
    // Two selected pets: Rex and Mia (a cat: the walk does not take her).
    basket.helper->addAnimal(basket.pet("p-rex"));
    basket.helper->addAnimal(basket.pet("p-mia"));
    QCOMPARE(basket.helper->nbPets(), 2);
    // The routine walks Rex alone, so its own supplement stays 0; the 5 for the second pet is
    // charged on the visit.
    SitterBasketRoutineModeldata *routine = basket.routine(service, {"p-rex"});
    QVERIFY(routine);
    routine->set_bundled(bundled);
    for (const QString &date : dates)
        basket.helper->addTask(routine, date, slot("09:00", "10:00"));
    QCOMPARE(basket.helper->totalPrice(), total);
    QCOMPARE(routine->suppl(), 0.0);
}

// A sum of 100 (a single option), then a parent discount of 10 % and a voucher of 5.
void TestSitterBasketHelper::contractDiscounts_data()
{
    QTest::addColumn<QString>("voucherUnit");
    QTest::addColumn<double>("total");

    // 100 less the parent's 10 % is 90. A voucher of 5 in AMOUNT leaves 85; a voucher of 5 % in
    // PERCENT takes 4.50 off the 90 and leaves 85.50; an unknown unit applies no voucher, leaving
    // 90.
    QTest::newRow("amount") << "AMOUNT" << 85.0;
    QTest::newRow("percent") << "PERCENT" << 85.5;
    QTest::newRow("unknown unit") << "UNKNOWN" << 90.0;
}

void TestSitterBasketHelper::contractDiscounts()
{
    QFETCH(QString, voucherUnit);
    QFETCH(double, total);
    Basket basket;
    ContractModeldataFull contract;
    contract.updateFromJson({{"contract_parent_discount_value", 10}, {"contract_voucher_value", 5},
                             {"contract_voucher_unit", voucherUnit}},
                            true);
    basket.helper->set_contract(&contract);
    // There is no visit or routine, so this single option, at coefficient 1 and not repeated, is
    // the whole sum of 100.
    basket.helper->addOption(QStringLiteral("Clés"), 100, 1, false);
    QCOMPARE(basket.helper->totalPrice(), total);
}

// A common rate counts the pets the routine is booked for, not every pet of the basket: Rex, Mia
// and Tom are selected; the walk (base 3, one pet included, 5 per further pet) is booked once.
void TestSitterBasketHelper::commonRateCountsTheRoutinesPets_data()
{
    QTest::addColumn<QStringList>("routinePets");
    QTest::addColumn<double>("suppl");
    QTest::addColumn<double>("total");

    // Rex alone is the one included pet, so the supplement is 0 and the total is 10 + 3 = 13. Rex
    // and Max make one pet beyond, so the supplement is 5 and the total 18. Mia and Tom add
    // nothing, because the plain category has no supplement.
    QTest::newRow("walk for Rex") << QStringList({"p-rex"}) << 0.0 << 13.0;
    QTest::newRow("walk for Rex and Max") << QStringList({"p-rex", "p-max"}) << 5.0 << 18.0;
}

void TestSitterBasketHelper::commonRateCountsTheRoutinesPets()
{
    QFETCH(QStringList, routinePets);
    QFETCH(double, suppl);
    QFETCH(double, total);
    Basket basket;
    basket.start({"p-rex", "p-mia"});
    // Quick-added pets come in selected, so Tom and Max both join the basket.
    quickPet(*basket.helper, "p-tom", "Tom", "CAT");
    quickPet(*basket.helper, "p-max", "Max", "DOG");
    // Max stays selected only when the routine walks him, which makes nbPets 3 or 4.
    if (!routinePets.contains("p-max"))
        basket.helper->delAnimal(basket.pet("p-max"));
    QCOMPARE(basket.helper->nbPets(), 2 + routinePets.size());
    basket.helper->setVisitCategory(plainCategory(basket.helper.data()));
    // A service built here with the common-rate columns, separate from the catalogue's walk.
    ServiceModeldataLite walk;
    walk.updateFromJson({{"service_guid", "walk"}, {"service_base_price", 3}, {"service_accept_dog", true},
                         {"service_use_common", true}, {"service_incl_all", 1}, {"service_suppl_all", 5}},
                        true);
    basket.helper->initRoutine(basket.helper->draft(), &walk);
    for (const QString &guid : routinePets)
        basket.helper->selectPet(basket.helper->draft(), basket.pet(guid));
    basket.helper->saveRoutine(basket.helper->draft());
    SitterBasketRoutineModeldata *routine = basket.helper->currentRoutine();
    basket.helper->addTask(routine, monday, slot("09:00", "10:00"));
    QCOMPARE(routine->suppl(), suppl);
    QCOMPARE(basket.helper->totalPrice(), total);
}

// Mia has no kind of her own, only her portal account's (a cat): routines take her as a cat, and
// the prices charge her as one.
void TestSitterBasketHelper::portalTypedPetPaysItsKind()
{
    Basket basket;
    basket.start({"p-mia"});
    VisitCategoryModeldataLite category;
    category.updateFromJson({{"visitcat_guid", "v-kind"}, {"visitcat_base_price", 10}, {"visitcat_suppl_cat", 2}}, true);
    basket.helper->setVisitCategory(&category);
    ServiceModeldataLite meal;
    meal.updateFromJson({{"service_guid", "meal"}, {"service_base_price", 2}, {"service_accept_cat", true},
                         {"service_suppl_cat", 4}},
                        true);
    basket.helper->initRoutine(basket.helper->draft(), &meal);
    basket.helper->selectPet(basket.helper->draft(), basket.pet("p-mia"));
    basket.helper->saveRoutine(basket.helper->draft());
    SitterBasketRoutineModeldata *routine = basket.helper->currentRoutine();
    basket.helper->addTask(routine, monday, slot("09:00", "10:00"));
    // 4 is the meal's cat supplement, so Mia is priced by her pet_type.
    QCOMPARE(routine->suppl(), 4.0);
    // The visit 10 + 2 for the cat, the meal 2 + 4 for the cat.
    QCOMPARE(basket.helper->totalPrice(), 18.0);
}

// One option: the client's standing discount on sitter services applies to a basket without a saved
// contract; a saved contract keeps the discount it was made with, none included (the client's
// reply once turned a contract of 15.50 made without discount into 12.40).
void TestSitterBasketHelper::clientStandingDiscount_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<double>("clientDiscount");
    QTest::addColumn<double>("contractDiscount"); // negative: no contract
    QTest::addColumn<QString>("contractGuid");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("total");

    // With no contract, 100 less the client's 10 % is 90; a client quick-added with the same
    // discount gives the same total.
    QTest::newRow("new basket") << "reply" << 10.0 << -1.0 << "" << 100.0 << 90.0;
    QTest::newRow("client just created") << "quick" << 10.0 << -1.0 << "" << 100.0 << 90.0;
    QTest::newRow("no discount") << "reply" << 0.0 << -1.0 << "" << 100.0 << 100.0;
    // A contract with guid k-1 counts as saved and keeps its own 0 %, so neither the client's 10 %
    // nor 20 % applies.
    QTest::newRow("saved contract without discount") << "reply" << 10.0 << 0.0 << "k-1" << 100.0 << 100.0;
    QTest::newRow("saved contract without discount, client at 20 %") << "reply" << 20.0 << 0.0 << "k-1" << 15.5 << 15.5;
    // 15.50 less 20 % is 12.40. A contract with an empty guid counts as unsaved and takes the
    // client's discount as well.
    QTest::newRow("new basket, client at 20 %") << "reply" << 20.0 << -1.0 << "" << 15.5 << 12.4;
    QTest::newRow("unsaved contract without discount") << "reply" << 20.0 << 0.0 << "" << 15.5 << 12.4;
    // A saved contract's own 20 % applies and the client's 10 % does not, giving 80.
    QTest::newRow("the contract's discount first") << "reply" << 10.0 << 20.0 << "k-1" << 100.0 << 80.0;
}

void TestSitterBasketHelper::clientStandingDiscount()
{
    QFETCH(QString, start);
    QFETCH(double, clientDiscount);
    QFETCH(double, contractDiscount);
    QFETCH(QString, contractGuid);
    QFETCH(double, price);
    QFETCH(double, total);
    Basket basket;
    auto *client = qobject_cast<ParentInfoModeldataLite *>(basket.catalogue.parentInfos.items().find("c-1"));
    const QJsonObject columns{{"parentinfo_guid", "c-1"}, {"parentinfo_service_discount", clientDiscount}};
    // The client's data arrives either from a quick add or from initialize followed by its reply.
    if (start == "quick") {
        basket.helper->handleQuickAddedParent(client, columns);
    } else {
        basket.helper->initialize(client);
        basket.helper->onRecvFrame(parentInfoReply(columns));
    }
    ContractModeldataFull contract;
    // A negative discount leaves the basket without a contract.
    if (contractDiscount >= 0) {
        contract.updateFromJson({{"contract_guid", contractGuid}, {"contract_parent_discount_value", contractDiscount}},
                                true);
        basket.helper->set_contract(&contract);
    }
    basket.helper->addOption(QStringLiteral("Clés"), price, 1, false);
    QCOMPARE(basket.helper->totalPrice(), total);
    // The reply comes again after the contract was opened: nothing moves.
    basket.helper->onRecvFrame(parentInfoReply(columns));
    QCOMPARE(basket.helper->totalPrice(), total);
}

// Every discounted amount and total is the exact decimal result rounded half up to the cent;
// computed in doubles, 55.55 less 10 % showed 49.99. A discount may still leave less than nothing.
void TestSitterBasketHelper::amountsToTheCent_data()
{
    QTest::addColumn<QString>("discount"); // client, contract, voucher, rebate
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("total");

    // 55.55 x 0.9 is exactly 49.995, which rounds half up to 50.00. Likewise 1.15 x 0.9 = 1.035
    // gives 1.04, and 35.55 x 0.9 = 31.995 gives 32.00.
    QTest::newRow("55.55 less a client's 10 %") << "client" << 10.0 << "PERCENT" << 55.55 << 50.0;
    QTest::newRow("1.15 less a client's 10 %") << "client" << 10.0 << "PERCENT" << 1.15 << 1.04;
    QTest::newRow("35.55 less a client's 10 %") << "client" << 10.0 << "PERCENT" << 35.55 << 32.0;
    QTest::newRow("55.55 less a contract's 10 %") << "contract" << 10.0 << "PERCENT" << 55.55 << 50.0;
    QTest::newRow("55.55 less a voucher of 10 %") << "voucher" << 10.0 << "PERCENT" << 55.55 << 50.0;
    // An AMOUNT voucher is subtracted as it stands: 55.55 - 0.10 = 55.45.
    QTest::newRow("55.55 less a voucher of 0.1") << "voucher" << 0.1 << "AMOUNT" << 55.55 << 55.45;
    QTest::newRow("a visit of 55.55 less a 10 % rebate") << "rebate" << 10.0 << "PERCENT" << 55.55 << 50.0;
    // A voucher of 150 on a sum of 100 leaves -50; the total is not raised to 0.
    QTest::newRow("a voucher above the sum") << "voucher" << 150.0 << "AMOUNT" << 100.0 << -50.0;
}

void TestSitterBasketHelper::amountsToTheCent()
{
    QFETCH(QString, discount);
    QFETCH(double, value);
    QFETCH(QString, unit);
    QFETCH(double, price);
    QFETCH(double, total);
    Basket basket;
    ContractModeldataFull contract;
    if (discount == "client") {
        basket.helper->initialize(qobject_cast<ParentInfoModeldataLite *>(basket.catalogue.parentInfos.items().find("c-1")));
        basket.helper->onRecvFrame(parentInfoReply({{"parentinfo_service_discount", value}}));
    } else {
        // The contract row is either a guid with the parent discount, or, for a voucher or a
        // rebate, only those two columns without a guid.
        QJsonObject row{{"contract_guid", "k-1"}};
        if (discount == "contract")
            row.insert("contract_parent_discount_value", value);
        else if (discount == "voucher")
            row = {{"contract_voucher_value", value}, {"contract_voucher_unit", unit}};
        else
            row = {{"contract_visit_rebate_value", value}, {"contract_visit_rebate_unit", unit}};
        contract.updateFromJson(row, true);
        basket.helper->set_contract(&contract);
    }
    // Only a visit takes the rebate, so the whole price becomes the category's base price, and the
    // home care is bundled so that it adds nothing.
    if (discount == "rebate") {
        // One visit of 55.55 for a task of a service included in it.
        VisitCategoryModeldataLite category;
        category.updateFromJson({{"visitcat_guid", "v-9"}, {"visitcat_base_price", price}}, true);
        basket.helper->setVisitCategory(&category);
        SitterBasketRoutineModeldata *home = basket.routine("home", {});
        home->set_bundled(true);
        basket.helper->addTask(home, monday, slot("09:00", "10:00"));
    } else {
        basket.helper->addOption(QStringLiteral("Clés"), price, 1, false);
    }
    QCOMPARE(basket.helper->totalPrice(), total);
    // Exactly the amount of the cents shown (QCOMPARE on doubles would let 49.99499… pass as 49.995).
    QVERIFY(basket.helper->totalPrice() == total);
}

// Over every amount from 1.00 to 49.99, a client's 10 % shows no total a cent low.
void TestSitterBasketHelper::noAmountACentLow()
{
    Basket basket;
    basket.helper->initialize(qobject_cast<ParentInfoModeldataLite *>(basket.catalogue.parentInfos.items().find("c-1")));
    basket.helper->onRecvFrame(parentInfoReply({{"parentinfo_service_discount", 10}}));
    basket.helper->addOption(QStringLiteral("Clés"), 1, 1, false);
    SitterBasketOptionModeldata *option = basket.helper->options().items().at(0);
    // low counts every amount whose total differs from the expected cents, whether above or below.
    int low = 0;
    for (int cents = 100; cents <= 4999; ++cents) {
        // The price is written directly, so recompute() is called before the total is read.
        option->price.setNewValue(cents / 100.0);
        basket.helper->recompute();
        // Integer cents times 90, plus 50, divided by 100 is 10 % off rounded half up: 3555 gives
        // 319950 + 50 = 320000, then 3200, which is 32.00.
        const int expected = (cents * 90 + 50) / 100;
        if (basket.helper->totalPrice() != expected / 100.0)
            ++low;
    }
    QCOMPARE(low, 0);
}

// A price typed with more than two decimals is charged at its cent and sent at that cent, once the
// routine is saved.
void TestSitterBasketHelper::sentAsShown()
{
    Basket basket;
    basket.start({"p-rex"});
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    // A price with three decimals is written on the stored routine and saved again.
    walk->basePrice.setNewValue(3.333);
    basket.helper->saveRoutine(walk);
    basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
    // The option of 1.234 at coefficient 2 is charged as 2 x 1.23 = 2.46; with 3.33 for the walk,
    // the total is 5.79.
    basket.helper->addOption(QStringLiteral("Clés"), 1.234, 2, false);
    // No category: the visit costs nothing; 3.33 and 2 x 1.23.
    QCOMPARE(basket.helper->totalPrice(), 5.79);
    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    // The contract request carries the same cent values: 3.33 as the task's base price and 1.23 as
    // the option's price.
    basket.helper->makeContractFromBasket();
    const QJsonObject payload = sent.last().at(0).value<Frame>().payload().toObject();
    QCOMPARE(payload.value("intervention_tasks").toArray().at(0).toObject().value("contractserv_base_price"),
             QJsonValue(3.33));
    QCOMPARE(payload.value("contract_options").toArray().at(0).toObject().value("contractopt_price"), QJsonValue(1.23));
}

void TestSitterBasketHelper::validity_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QStringList>("pets");
    QTest::addColumn<bool>("task");
    QTest::addColumn<bool>("valid");

    // A basket is valid when it has a task and, for a service that takes animals, at least one
    // pet.
    QTest::newRow("routine with pet and task") << "walk" << QStringList({"p-rex"}) << true << true;
    QTest::newRow("routine without task") << "walk" << QStringList({"p-rex"}) << false << false;
    QTest::newRow("routine for dogs without pet") << "walk" << QStringList() << true << false;
    // The home care takes no animal, so it needs no pet to be valid.
    QTest::newRow("routine for no animal needs no pet") << "home" << QStringList() << true << true;
}

void TestSitterBasketHelper::validity()
{
    QFETCH(QString, service);
    QFETCH(QStringList, pets);
    QFETCH(bool, task);
    QFETCH(bool, valid);
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *routine = basket.routine(service, pets);
    if (task)
        basket.helper->addTask(routine, monday, slot("09:00", "10:00"));
    QCOMPARE(basket.helper->valid(), valid);
}

void TestSitterBasketHelper::addAnimal_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("walkPets");
    QTest::addColumn<QStringList>("mealPets");

    // Each row completes this head, giving a pet with guid q named Quick.
    const QString head = R"({"petinfo_guid": "q", "petinfo_name": "Quick", )";
    // A selected dog joins both routines: the walk takes dogs, and the meal takes dogs and cats.
    QTest::newRow("dog") << head + R"("petinfo_type": "DOG"})" << true << QStringList({"q"}) << QStringList({"q"});
    // A cat joins the meal only; a portal cat, known only by its pet_type, does the same.
    QTest::newRow("cat: the meal only") << head + R"("petinfo_type": "CAT"})" << true << QStringList() << QStringList({"q"});
    QTest::newRow("portal cat") << head + R"("petinfo_type": "UNKNOWN", "pet_type": "CAT"})" << true << QStringList()
                                << QStringList({"q"});
    // Pets that are blacklisted or disabled "YES" come in unselected and join no routine, while
    // "NO" counts as not disabled.
    QTest::newRow("blacklisted") << head + R"("petinfo_type": "DOG", "petinfo_blacklist": true})" << false
                                 << QStringList() << QStringList();
    QTest::newRow("disabled") << head + R"("petinfo_type": "DOG", "petinfo_disabled": "YES"})" << false
                              << QStringList() << QStringList();
    QTest::newRow("not disabled") << head + R"("petinfo_type": "DOG", "petinfo_disabled": "NO"})" << true
                                  << QStringList({"q"}) << QStringList({"q"});
}

void TestSitterBasketHelper::addAnimal()
{
    QFETCH(QString, json);
    QFETCH(bool, selected);
    QFETCH(QStringList, walkPets);
    QFETCH(QStringList, mealPets);
    Basket basket;
    basket.start();
    // Both routines are saved with no pet, so only the new pet can appear in them.
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {});
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {});
    basket.helper->handleQuickAddedPet(nullptr, QJsonDocument::fromJson(json.toUtf8()).object());
    SitterBasketPetModeldata *pet = basket.pet("q");
    QVERIFY(pet);
    QCOMPARE(pet->sel(), selected);
    QCOMPARE(basket.helper->nbPets(), selected ? 1 : 0);
    QCOMPARE(walk->petsGuidList(), walkPets);
    QCOMPARE(meal->petsGuidList(), mealPets);
    // The name list is kept the same length as the guid list.
    QCOMPARE(meal->petsNameList().size(), mealPets.size());
}

// A pet that a routine already lists (selected there by hand) is not listed again.
void TestSitterBasketHelper::addAnimalListsAPetOnce()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    QCOMPARE(walk->petsGuidList(), QStringList({"p-rex"}));
    basket.helper->addAnimal(basket.pet("p-rex"));
    QCOMPARE(walk->petsGuidList(), QStringList({"p-rex"}));
    QCOMPARE(walk->petsNameList(), QStringList({"Rex"}));
}

void TestSitterBasketHelper::delAnimal()
{
    Basket basket;
    basket.start({"p-rex", "p-mia"});
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {"p-rex", "p-mia"});
    // Removing a pet takes it out of each routine's guid and name lists and out of the selected
    // count.
    basket.helper->delAnimal(basket.pet("p-rex"));
    QCOMPARE(meal->petsGuidList(), QStringList({"p-mia"}));
    QCOMPARE(meal->petsNameList(), QStringList({"Mia"}));
    QCOMPARE(basket.helper->nbPets(), 1);
    basket.helper->delAnimal(basket.pet("p-mia"));
    // The routine stays without pets.
    QCOMPARE(basket.helper->routines().length(), 1);
    QVERIFY(meal->petsGuidList().isEmpty());
}

void TestSitterBasketHelper::selectPetTwice()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *draft = basket.helper->draft();
    // Selecting the same pet twice lists Rex only once.
    basket.helper->selectPet(draft, basket.pet("p-rex"));
    basket.helper->selectPet(draft, basket.pet("p-rex"));
    QCOMPARE(draft->petsGuidList(), QStringList({"p-rex"}));
    QVERIFY(basket.helper->isPetSelected(draft, basket.pet("p-rex")));
    QSignalSpy changed(draft, &SitterBasketRoutineModeldata::petsGuidListChanged);
    // Unselecting a pet that the draft does not list changes nothing, so no signal is emitted.
    basket.helper->unselectPet(draft, basket.pet("p-mia"));
    QCOMPARE(changed.count(), 0);
    // With no routine given, no pet counts as selected.
    QVERIFY(!basket.helper->isPetSelected(nullptr, basket.pet("p-rex")));
}

void TestSitterBasketHelper::saveDraftTwin()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {"p-rex", "p-mia"});
    // With no routine being edited, the next save goes through the draft.
    basket.helper->editRoutine(nullptr);
    QSignalSpy added(basket.helper.data(), &SitterBasketHelper::routineAdded);
    basket.helper->initRoutine(basket.helper->draft(), basket.service("meal"));
    // The same service with the same pets in another order makes the draft a twin of meal.
    basket.helper->selectPet(basket.helper->draft(), basket.pet("p-mia"));
    basket.helper->selectPet(basket.helper->draft(), basket.pet("p-rex"));
    basket.helper->draft()->basePrice.setNewValue(7);
    // Saving a twin adds no routine. Instead its price goes to meal, meal becomes current, and the
    // draft is emptied of its guid and its pets.
    basket.helper->saveRoutine(basket.helper->draft());
    QCOMPARE(added.count(), 0);
    QCOMPARE(basket.helper->routines().length(), 1);
    QCOMPARE(meal->basePrice.newValue(), 7.0);
    QCOMPARE(basket.helper->currentRoutine(), meal);
    QVERIFY(basket.helper->draft()->getGuid().isEmpty());
    QVERIFY(basket.helper->draft()->petsGuidList().isEmpty());
}

void TestSitterBasketHelper::saveDraftNewCombination()
{
    Basket basket;
    basket.start();
    basket.helper->setVisitCategory(qobject_cast<VisitCategoryModeldataLite *>(basket.catalogue.visitCategories.items().find("v-1")));
    // The category includes the home care: it came in bundled; a walk is not included.
    QCOMPARE(basket.helper->routines().length(), 1);
    // Index 0 is the bundled routine that v-1 brought in.
    QVERIFY(basket.helper->routines().items().at(0)->bundled());
    QSignalSpy added(basket.helper.data(), &SitterBasketHelper::routineAdded);
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    // routineAdded carries the newly stored routine.
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).value<SitterBasketRoutineModeldata *>(), walk);
    QVERIFY(!walk->bundled());
    QCOMPARE(basket.helper->currentRoutine(), walk);
    // The same service for other pets is another routine.
    SitterBasketRoutineModeldata *walkBoth = basket.routine("walk", {"p-rex", "p-mia"});
    QVERIFY(walkBoth != walk);
    QCOMPARE(basket.helper->routines().length(), 3);
}

void TestSitterBasketHelper::saveEditedRoutineMerges()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *both = basket.routine("meal", {"p-rex", "p-mia"});
    SitterBasketRoutineModeldata *rex = basket.routine("meal", {"p-rex"});
    // The routine for Rex alone gets a task, which must survive the merge.
    basket.helper->addTask(rex, monday, slot("09:00", "10:00"));
    QPointer<SitterBasketRoutineModeldata> guard(rex);
    QSignalSpy removed(basket.helper.data(), &SitterBasketHelper::routineRemoved);
    basket.helper->editRoutine(rex);
    // Adding Mia makes this routine a twin of both.
    basket.helper->selectPet(rex, basket.pet("p-mia"));
    basket.helper->saveRoutine(rex);
    // Saving folds rex into both: one routineRemoved is emitted, its task moves to both, and both
    // becomes current.
    QCOMPARE(removed.count(), 1);
    QCOMPARE(basket.helper->routines().length(), 1);
    QCOMPARE(basket.helper->tasks().items().at(0)->routine(), both);
    QCOMPARE(basket.helper->currentRoutine(), both);
    // rex is deleted later; the QPointer is cleared only once the pending deferred deletes have
    // run.
    flushDeferredDeletes();
    QVERIFY(!guard);
}

// Routine A walks Rex, routine B walks Rex and Max, both booked on Monday 09:00-10:00. Once B walks
// Rex alone, the two are one routine booking the slot once: charged once (10 + 3), sent once, and
// freed by one delTask. A walk already carried out keeps the pets it was carried out for: B stays
// as it is, and both walks are charged and sent.
void TestSitterBasketHelper::twinRoutinesBookASlotOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("lockedInB");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<double>("total");

    // Merged, the basket pays one visit of 10 and one walk of 3, making 13. Not merged, it pays
    // one shared visit and two walks, 10 + 3 + 3 = 16, so two tasks on the same slot pay for one
    // visit.
    QTest::newRow("delAnimal") << "delAnimal" << false << true << 13.0;
    QTest::newRow("edit B, unselect Max, save") << "edit" << false << true << 13.0;
    QTest::newRow("addAnimal makes A walk Max too") << "addAnimal" << false << true << 13.0;
    QTest::newRow("B's walk was carried out") << "delAnimal" << true << false << 16.0;
}

void TestSitterBasketHelper::twinRoutinesBookASlotOnce()
{
    QFETCH(QString, how);
    QFETCH(bool, lockedInB);
    QFETCH(bool, merged);
    QFETCH(double, total);
    Basket basket;
    basket.start({"p-rex"});
    SitterBasketPetModeldata *max = quickPet(*basket.helper, "p-max", "Max", "DOG");
    basket.helper->setVisitCategory(plainCategory(basket.helper.data()));
    SitterBasketRoutineModeldata *a = basket.routine("walk", {"p-rex"});
    SitterBasketRoutineModeldata *b = basket.routine("walk", {"p-rex", "p-max"});
    QVERIFY(a != b);
    // Max unticked in the list by hand: only A has to learn of him.
    if (how == "addAnimal")
        max->set_sel(false);
    basket.helper->addTask(a, monday, slot("09:00", "10:00"));
    basket.helper->addTask(b, monday, slot("09:00", "10:00"));
    // B's task is listed second because it was added after A's.
    SitterBasketTaskModeldata *taskOfB = basket.helper->tasks().items().at(1);
    // A locked task in B keeps B from being merged.
    taskOfB->set_locked(lockedInB);

    QSignalSpy removedTask(basket.helper.data(), &SitterBasketHelper::taskRemoved);
    QSignalSpy removedRoutine(basket.helper.data(), &SitterBasketHelper::routineRemoved);
    if (how == "delAnimal") {
        basket.helper->delAnimal(max);
    } else if (how == "edit") {
        basket.helper->editRoutine(b);
        basket.helper->unselectPet(b, max);
        basket.helper->saveRoutine(b);
    } else {
        basket.helper->addAnimal(max);
    }
    // Merging removes B's task, which duplicates A's, and then B itself.
    QCOMPARE(removedTask.count(), merged ? 1 : 0);
    QCOMPARE(removedRoutine.count(), merged ? 1 : 0);
    if (merged) {
        QCOMPARE(removedRoutine.at(0).at(0).value<SitterBasketRoutineModeldata *>(), b);
        QCOMPARE(basket.helper->routines().items(), QVector<SitterBasketRoutineModeldata *>({a}));
        QCOMPARE(basket.helper->tasks().items().at(0)->routine(), a);
    } else {
        QCOMPARE(basket.helper->routines().items(), QVector<SitterBasketRoutineModeldata *>({a, b}));
        QCOMPARE(b->petsGuidList(), QStringList({"p-rex", "p-max"}));
        QCOMPARE(taskOfB->routine(), b);
    }
    QCOMPARE(basket.helper->nbTasks(), merged ? 1 : 2);
    QCOMPARE(basket.helper->totalPrice(), total);

    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    basket.helper->makeContractFromBasket();
    // The contract request sends one entry per remaining task.
    QCOMPARE(sent.last().at(0).value<Frame>().payload().toObject().value("intervention_tasks").toArray().size(),
             merged ? 1 : 2);

    if (merged) {
        // After the merge, a single delTask frees the slot entirely.
        basket.helper->delTask(a, monday, slot("09:00", "10:00"));
        QVERIFY(!basket.helper->isTaskSelected(a, monday, slot("09:00", "10:00")));
        QCOMPARE(basket.helper->nbTasks(), 0);
    }
}

// What is quoted is what is sent: a pet picked in a routine takes part in the basket (it was charged
// 1.50 as a cat in a quote of 17.00 and left out of the contract's pets, which then charged 15.50),
// and a listed routine saved at a new price is charged at it (the quote stayed 31.00 while 4.50 a
// walk was sent, 34.00).
void TestSitterBasketHelper::quotedAsSent_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<double>("total");
    QTest::addColumn<QStringList>("pets");
    QTest::addColumn<QList<double>>("prices");

    // The meal's 5.50, plus 1.50 for Mia as a cat, plus the visit's 10 make 17. Mia, picked only
    // in the routine, is sent among the contract's pets, and the task's base price is sent without
    // her supplement.
    QTest::newRow("a pet picked in a routine only") << "selectPet" << 17.0 << QStringList({"p-mia", "p-rex"})
                                                    << QList<double>({5.5});
    // Two walks at 3 with a visit of 12.50 each make 31; at 4.50 the walks make 34, and both tasks
    // are sent at 4.50.
    QTest::newRow("a listed routine saved at a new price") << "saveRoutine" << 34.0 << QStringList({"p-rex"})
                                                           << QList<double>({4.5, 4.5});
}

void TestSitterBasketHelper::quotedAsSent()
{
    QFETCH(QString, how);
    QFETCH(double, total);
    QFETCH(QStringList, pets);
    QFETCH(QList<double>, prices);
    Basket basket;
    // Only Rex is selected at the start.
    basket.start({"p-rex"});
    if (how == "selectPet") {
        basket.helper->setVisitCategory(plainCategory(basket.helper.data()));
        ServiceModeldataLite meal;
        meal.updateFromJson({{"service_guid", "meal"}, {"service_base_price", 5.5}, {"service_accept_dog", true},
                             {"service_accept_cat", true}, {"service_suppl_cat", 1.5}},
                            true);
        basket.helper->initRoutine(basket.helper->draft(), &meal);
        basket.helper->selectPet(basket.helper->draft(), basket.pet("p-rex"));
        basket.helper->selectPet(basket.helper->draft(), basket.pet("p-mia"));
        basket.helper->saveRoutine(basket.helper->draft());
        basket.helper->addTask(basket.helper->currentRoutine(), monday, slot("09:00", "10:00"));
        // Picking Mia in the routine selected her in the basket as well.
        QVERIFY(basket.pet("p-mia")->sel());
        QCOMPARE(basket.helper->nbPets(), 2);
    } else {
        VisitCategoryModeldataLite category;
        category.updateFromJson({{"visitcat_guid", "v-12"}, {"visitcat_base_price", 12.5}}, true);
        basket.helper->setVisitCategory(&category);
        SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
        basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
        basket.helper->addTask(walk, tuesday, slot("09:00", "10:00"));
        QCOMPARE(basket.helper->totalPrice(), 31.0);
        // The listed walk is edited and saved in place at 4.50.
        basket.helper->editRoutine(walk);
        walk->basePrice.setNewValue(4.5);
        basket.helper->saveRoutine(walk);
    }
    QCOMPARE(basket.helper->totalPrice(), total);

    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    basket.helper->makeContractFromBasket();
    const QJsonObject payload = sent.last().at(0).value<Frame>().payload().toObject();
    QStringList sentPets;
    // Pets are compared in the order the contract sends them, with Mia before Rex here.
    for (const QJsonValue &pet : payload.value("contract_pets").toArray())
        sentPets << pet.toString();
    QCOMPARE(sentPets, pets);
    QList<double> sentPrices;
    for (const QJsonValue &task : payload.value("intervention_tasks").toArray())
        sentPrices << task.toObject().value("contractserv_base_price").toDouble();
    QCOMPARE(sentPrices, prices);
}

void TestSitterBasketHelper::delRoutineKeepsLockedTasks()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, monday, slot("11:00", "12:00"));
    basket.helper->addTask(walk, tuesday, slot("09:00", "10:00"));
    // The Monday 11:00 task is the locked one.
    basket.helper->tasks().items().at(1)->set_locked(true);
    QSignalSpy removedTasks(basket.helper.data(), &SitterBasketHelper::taskRemoved);
    QSignalSpy removedRoutines(basket.helper.data(), &SitterBasketHelper::routineRemoved);
    basket.helper->delRoutine(walk);
    // The first delRoutine removes the two unlocked tasks but keeps the routine while it still has
    // a locked task.
    QCOMPARE(removedTasks.count(), 2);
    QCOMPARE(removedRoutines.count(), 0);
    QCOMPARE(basket.helper->routines().length(), 1);
    basket.helper->tasks().items().at(0)->set_locked(false);
    // Once that task is unlocked, the second call removes it together with the routine.
    basket.helper->delRoutine(walk);
    QCOMPARE(removedRoutines.count(), 1);
    QCOMPARE(basket.helper->routines().length(), 0);
    QCOMPARE(basket.helper->nbTasks(), 0);
}

// The draft stays the basket's, and a routine that the basket does not list is not its to delete.
void TestSitterBasketHelper::delRoutineGuards()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    basket.helper->initRoutine(basket.helper->draft(), basket.service("meal"));
    QPointer<SitterBasketRoutineModeldata> draft(basket.helper->draft());
    SitterBasketRoutineModeldata outsider;
    QSignalSpy removed(basket.helper.data(), &SitterBasketHelper::routineRemoved);
    // Deleting or removing the draft, or a routine the basket does not list, removes nothing and
    // emits no routineRemoved.
    basket.helper->delRoutine(basket.helper->draft());
    basket.helper->removeRoutine(basket.helper->draft());
    basket.helper->delRoutine(&outsider);
    basket.helper->removeRoutine(&outsider);
    // Pending deferred deletes are run so that any deletion of the draft would show; the draft
    // survives, keeping the guid meal it took in initRoutine.
    flushDeferredDeletes();
    QVERIFY(draft);
    QCOMPARE(draft->getGuid(), QStringLiteral("meal"));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(basket.helper->routines().items(), QVector<SitterBasketRoutineModeldata *>({walk}));
}

void TestSitterBasketHelper::removingCurrentRoutine_data()
{
    // Three ways of taking the current routine away, each expected to clear it first.
    QTest::addColumn<QString>("how");
    QTest::newRow("delRoutine") << "delRoutine";
    QTest::newRow("removeRoutine") << "removeRoutine";
    QTest::newRow("setVisitCategory") << "setVisitCategory";
}

void TestSitterBasketHelper::removingCurrentRoutine()
{
    QFETCH(QString, how);
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *routine = nullptr;
    if (how == "setVisitCategory") {
        basket.helper->setVisitCategory(qobject_cast<VisitCategoryModeldataLite *>(basket.catalogue.visitCategories.items().find("v-1")));
        // Index 0 is v-1's bundled home care.
        routine = basket.helper->routines().items().at(0);
    } else {
        routine = basket.routine("walk", {"p-rex"});
    }
    basket.helper->editRoutine(routine);
    QCOMPARE(basket.helper->currentRoutine(), routine);
    SignalRecorder recorder;
    recorder.watch(basket.helper.data(), "currentRoutineChanged");
    recorder.watch(basket.helper.data(), "routineRemoved");
    if (how == "delRoutine") {
        basket.helper->delRoutine(routine);
    } else if (how == "removeRoutine") {
        basket.helper->removeRoutine(routine);
    } else {
        // A category that includes nothing takes the bundled routine away.
        VisitCategoryModeldataLite other;
        other.updateFromJson({{"visitcat_guid", "v-2"}}, true);
        basket.helper->setVisitCategory(&other);
    }
    // Every way clears the current routine before announcing the removal.
    QCOMPARE(recorder.names(), QStringList({"currentRoutineChanged", "routineRemoved"}));
    QCOMPARE(basket.helper->currentRoutine(), nullptr);
    QCOMPARE(basket.helper->routines().length(), 0);
}

void TestSitterBasketHelper::options()
{
    Basket basket;
    // An option without a title, or with coefficient 0, is not added.
    basket.helper->addOption(QString(), 4, 2, true);
    basket.helper->addOption(QStringLiteral("Clés"), 4, 0, true);
    QCOMPARE(basket.helper->options().length(), 0);
    // A repeated option of price 4 and coefficient 2 adds 8 per visit, another one 8 once.
    basket.helper->addOption(QStringLiteral("Courrier"), 4, 2, true);
    basket.helper->addOption(QStringLiteral("Clés"), 4, 2, false);
    // The repeated option is listed first and, being unsaved, has no guid.
    SitterBasketOptionModeldata *repeated = basket.helper->options().items().at(0);
    QCOMPARE(repeated->coef(), 2.0);
    QCOMPARE(repeated->title.newValue(), QStringLiteral("Courrier"));
    QVERIFY(repeated->getGuid().isEmpty());
    // With no task yet, the repeated option is charged for no visit, and the other charges 4 x 2 =
    // 8 once.
    QCOMPARE(basket.helper->totalPrice(), 8.0);
    basket.helper->addTask(basket.routine("home", {}), monday, slot("09:00", "10:00"));
    basket.helper->addTask(basket.routine("home", {}), tuesday, slot("09:00", "10:00"));
    // No category: the visits cost nothing; two home-care tasks at 4; the options 2 x 8 + 8.
    QCOMPARE(basket.helper->totalPrice(), 8.0 + 24.0);
    SitterBasketOptionModeldata outsider;
    // From here on, the price change emits totalPriceChanged once, and deleting an unlisted option
    // emits nothing.
    QSignalSpy total(basket.helper.data(), &SitterBasketHelper::totalPriceChanged);
    repeated->price.setNewValue(5);
    basket.helper->delOption(&outsider);
    QCOMPARE(total.count(), 1);
    // Deleting a listed option leaves only the non-repeated one.
    basket.helper->delOption(repeated);
    QCOMPARE(basket.helper->options().length(), 1);
}

void TestSitterBasketHelper::tasks()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex", "p-mia"});
    QSignalSpy added(basket.helper.data(), &SitterBasketHelper::taskAdded);
    basket.helper->addTask(walk, monday, slot("09:00", "10:00", "Matin"));
    QCOMPARE(added.count(), 1);
    // A task is found by routine, date and slot times; the slot title plays no part in the lookup.
    QVERIFY(basket.helper->isTaskSelected(walk, monday, slot("09:00", "10:00")));
    QVERIFY(!basket.helper->isTaskSelected(walk, tuesday, slot("09:00", "10:00")));
    // With no routine, no task is selected.
    QVERIFY(!basket.helper->isTaskSelected(nullptr, monday, slot("09:00", "10:00")));
    // The same service for the same pets in another order has the same key.
    SitterBasketRoutineModeldata twin;
    // twin copies walk and then lists its pets in reverse order, yet still finds walk's task.
    twin.sync(walk);
    twin.set_petsGuidList({"p-mia", "p-rex"});
    QVERIFY(basket.helper->isTaskSelected(&twin, monday, slot("09:00", "10:00")));
    // No duplicate check: both count, the index keeps the later.
    basket.helper->addTask(walk, monday, slot("09:00", "10:00", "Matin"));
    QCOMPARE(basket.helper->nbTasks(), 2);
    // taskKey builds the key from routine, date, begin and end, and the index maps that key to the
    // later of the two tasks.
    const QString key = SitterBasketHelper::taskKey(walk, monday, "09:00", "10:00");
    QCOMPARE(basket.helper->taskIndex().value(key), basket.helper->tasks().items().at(1));
    basket.helper->tasks().items().at(1)->set_locked(true);
    // delTask acts on the indexed, later task, which is locked, so nothing is removed.
    basket.helper->delTask(walk, monday, slot("09:00", "10:00"));
    QCOMPARE(basket.helper->nbTasks(), 2);
    basket.helper->tasks().items().at(1)->set_locked(false);
    QPointer<SitterBasketTaskModeldata> gone(basket.helper->tasks().items().at(1));
    // Once unlocked, the task leaves the list at once but is deleted only when deferred deletes
    // run.
    basket.helper->delTask(walk, monday, slot("09:00", "10:00"));
    QCOMPARE(basket.helper->nbTasks(), 1);
    QVERIFY(gone);
    flushDeferredDeletes();
    QVERIFY(!gone);
    // The earlier task stays, together with its slot title.
    QCOMPARE(taskTexts(*basket.helper), QStringList({"walk 2024-05-06 09:00-10:00 Matin"}));
}

void TestSitterBasketHelper::cleanupDateKeepsLockedTasks()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, monday, slot("11:00", "12:00"));
    basket.helper->addTask(walk, tuesday, slot("09:00", "10:00"));
    basket.helper->tasks().items().at(0)->set_locked(true);
    QSignalSpy removed(basket.helper.data(), &SitterBasketHelper::taskRemoved);
    // Only Monday's unlocked 11:00 task is removed; the locked Monday task and Tuesday's task
    // stay.
    basket.helper->cleanupDate(monday);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(taskTexts(*basket.helper),
             QStringList({"walk 2024-05-06 09:00-10:00 ", "walk 2024-05-07 09:00-10:00 "}));
    QCOMPARE(basket.helper->nbTasks(), 2);
}

void TestSitterBasketHelper::duplicateTasks()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {"p-rex"});
    basket.helper->addTask(walk, monday, slot("09:00", "10:00", "Matin lundi"));
    basket.helper->addTask(meal, monday, slot("09:00", "10:00", "Matin lundi"));
    basket.helper->addTask(meal, monday, slot("11:00", "12:00", "Midi"));
    // The meal is already booked on Tuesday morning.
    basket.helper->addTask(meal, tuesday, slot("09:00", "10:00", "Matin mardi"));
    // Monday's tasks are copied to Tuesday only where Tuesday's schedule has the same slot and the
    // routine is not already booked there. Monday as a target adds nothing.
    basket.helper->duplicateTasks(monday, {monday, tuesday});
    QCOMPARE(taskTexts(*basket.helper), QStringList({
                                            "walk 2024-05-06 09:00-10:00 Matin lundi",
                                            "meal 2024-05-06 09:00-10:00 Matin lundi",
                                            "meal 2024-05-06 11:00-12:00 Midi",
                                            "meal 2024-05-07 09:00-10:00 Matin mardi",
                                            // Tuesday's own title; 09:00-11:00 is another slot.
                                            "walk 2024-05-07 09:00-10:00 Matin mardi",
                                        }));
    // Five tasks remain, because this call adds nothing for 2024-05-14.
    basket.helper->duplicateTasks(monday, {"2024-05-14"}, true);
    QCOMPARE(basket.helper->nbTasks(), 5);
}

void TestSitterBasketHelper::slotsForDate()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {"p-rex"});
    basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
    basket.helper->addTask(meal, monday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, monday, slot("14:00", "15:00"));
    basket.helper->addTask(meal, monday, slot("14:00", "15:00"));
    basket.helper->addTask(walk, tuesday, slot("16:00", "17:00"));
    // Monday's scheduled slots go to slotsSched with their titles. Booked slots missing from the
    // schedule go to slotsTrash, once each and untitled: here 14:00-15:00, booked twice. Tuesday's
    // 16:00 task plays no part.
    basket.helper->rebuildSlotsForDate(monday);
    QCOMPARE(slotTexts(basket.helper->slotsSched()), QStringList({"09:00-10:00 Matin lundi", "11:00-12:00 Midi"}));
    QCOMPARE(slotTexts(basket.helper->slotsTrash()), QStringList({"14:00-15:00 "}));
    // An empty date empties both lists.
    basket.helper->rebuildSlotsForDate(QString());
    QCOMPARE(basket.helper->slotsSched().length() + basket.helper->slotsTrash().length(), 0);
    // A date text with a time of day: only the date part is read.
    QCOMPARE(basket.helper->getRoutineSlotsByDate("2024-05-12 08:00:00"), QJsonArray());
    // 2024-05-12 is a Sunday, which is closed; 2024-05-13 is a Monday with two slots.
    QCOMPARE(basket.helper->getRoutineSlotsByDate("2024-05-13 08:00:00").size(), 2);
}

void TestSitterBasketHelper::computeHelper()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {"p-rex"});
    basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, tuesday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, tuesday, slot("14:00", "15:00"));
    basket.helper->addTask(meal, monday, slot("09:00", "10:00"));
    SitterBasketComputeHelper compute;
    QSignalSpy counted(&compute, &SitterBasketComputeHelper::nbTasksChanged);
    compute.set_routine(walk);
    // Without a basket the helper counts 0 and emits nothing.
    QCOMPARE(compute.nbTasks(), 0);
    // set_basket returns true only when the basket changes. The first call counts the walk's three
    // tasks and signals once with 3.
    QVERIFY(compute.set_basket(basket.helper.data()));
    QVERIFY(!compute.set_basket(basket.helper.data()));
    QCOMPARE(compute.nbTasks(), 3);
    QCOMPARE(counted.count(), 1);
    QCOMPARE(counted.at(0).at(0).toInt(), 3);
    // The count follows delTask and then abort.
    basket.helper->delTask(walk, tuesday, slot("14:00", "15:00"));
    QCOMPARE(compute.nbTasks(), 2);
    basket.helper->abort();
    QCOMPARE(compute.nbTasks(), 0);
}

void TestSitterBasketHelper::counterHelper()
{
    Basket basket;
    basket.start();
    SitterBasketRoutineModeldata *walk = basket.routine("walk", {"p-rex"});
    SitterBasketRoutineModeldata *meal = basket.routine("meal", {"p-rex"});
    SitterBasketRoutineModeldata *none = basket.routine("none", {});
    basket.helper->addTask(walk, monday, slot("09:00", "10:00"));
    basket.helper->addTask(meal, monday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, monday, slot("14:00", "15:00"));
    basket.helper->addTask(none, tuesday, slot("09:00", "10:00"));
    basket.helper->addTask(walk, tuesday, slot("09:00", "10:00"));

    SitterBasketCounterHelper counter;
    counter.set_basket(basket.helper.data());
    // With no date set there are no rows.
    QVERIFY(counterTexts(counter).isEmpty());
    QSignalSpy dateChanged(&counter, &SitterBasketCounterHelper::dateChanged);
    counter.setDate(monday);
    QCOMPARE(counterTexts(counter), QStringList({"0:1", "1:2"})); // MEAL (1), WALK (2)
    // The same date with a time of day is no change, so no dateChanged is emitted.
    counter.setDate(monday + " 10:00:00");
    QCOMPARE(dateChanged.count(), 1);
    counter.setDate(tuesday);
    // A service without category counts first, as unknown.
    QCOMPARE(counterTexts(counter), QStringList({"-1:1", "1:1"}));
    counter.setDate("2024-05-08");
    QVERIFY(counterTexts(counter).isEmpty());
    counter.setDate(monday);
    // abort empties the rows.
    basket.helper->abort();
    QVERIFY(counterTexts(counter).isEmpty());
}

// QTEST_GUILESS_MAIN runs the cases under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSitterBasketHelper)
#include "tst_sitterbaskethelper.moc"
