// The sitter basket and the contract: a contract opened in the basket (client, category, options,
// pets, routines, tasks and their visits), the request that makes or synchronises a contract with
// its exact keys, and a contract whose catalogue entries are gone.

#include "baskets/sitterbasketcounters.h"
#include "baskets/sitterbaskethelper.h"
#include "sitterbasketfixture.h"
#include "support/signalrecorder.h"

#include <QtTest>

using namespace Ombrel;
using SitterFixture::slot;

namespace {

const char contractJson[] = R"({
    "contract_guid": "k-1", "contract_parent": "c-1",
    "parentinfo_firstname": "Léa", "parentinfo_lastname": "Martin",
    "contract_visit_guid": "v-1", "contract_visit_title": "Visite", "contract_visit_base_price": 10,
    "contract_visit_use_common": true, "contract_visit_incl_all": 1, "contract_visit_suppl_all": 5,
    "contract_pets": [
        {"contractpet_guid": "cp-1", "contractpet_pet": "p-2", "contractpet_type": "DOG", "petinfo_name": "Zorro"},
        {"contractpet_guid": "cp-2", "contractpet_pet": "p-1", "contractpet_type": "CAT", "petinfo_name": "Alba"}
    ],
    "contract_services": [
        {"contractserv_guid": "cs-1", "contractserv_service": "walk", "service_category": "WALK",
         "contractserv_title": "Promenade", "contractserv_pets": ["p-2"], "contractserv_base_price": 3},
        {"contractserv_guid": "cs-2", "contractserv_service": "home", "service_category": "HOMECARE",
         "contractserv_title": "Plantes", "contractserv_pets": [], "contractserv_base_price": 4,
         "contractserv_included_in_visit": true}
    ],
    "contract_options": [
        {"contractopt_guid": "co-1", "contractopt_title": "Clés", "contractopt_price": 2, "contractopt_coef": 2.7,
         "contractopt_repeat": false}
    ],
    "interventions": [
        {"inter_guid": "i-1", "inter_date": "2024-05-06", "inter_requested_begin_time": "09:00",
         "inter_requested_end_time": "10:00", "inter_checkout_datetime": "2024-05-06 10:02:00"},
        {"inter_guid": "i-2", "inter_date": "2024-05-07", "inter_requested_begin_time": "09:15",
         "inter_requested_end_time": "10:00"}
    ],
    "intervention_tasks": [
        {"intertask_guid": "t-1", "intertask_inter": "i-1", "intertask_contractserv": "cs-1"},
        {"intertask_guid": "t-2", "intertask_inter": "i-2", "intertask_contractserv": "cs-1"},
        {"intertask_guid": "t-3", "intertask_inter": "i-9", "intertask_contractserv": "cs-2"},
        {"intertask_guid": "t-4", "intertask_inter": "i-2", "intertask_contractserv": "cs-9"}
    ]
})";

struct Basket
{
    SitterFixture::Catalogue catalogue;
    ContractModeldataFull contract;
    QScopedPointer<SitterBasketHelper> helper;

    explicit Basket(bool withCatalogue = true)
    {
        if (withCatalogue) {
            catalogue.parentInfos.load(R"([{"parentinfo_guid": "c-1", "parentinfo_firstname": "Autre"}])");
            catalogue.visitCategories.load(R"([{"visitcat_guid": "v-1", "visitcat_accept_dog": true,
                                               "visitcat_max_dog": 3}])");
            catalogue.services.load(R"([
                {"service_guid": "walk", "service_accept_dog": true, "service_max_dog": 2},
                {"service_guid": "home"}])");
        }
        catalogue.schedules.load(R"([
            {"servsched_guid": "s-0", "servsched_weekday": "MONDAY", "servsched_timespans": [["09:00", "10:00", "Matin"]]},
            {"servsched_guid": "s-1", "servsched_weekday": "TUESDAY", "servsched_timespans": [["09:00", "10:00", "Matin"]]}
        ])");
        contract.updateFromJson(QJsonDocument::fromJson(contractJson).object(), true);
        helper.reset(catalogue.makeBasket());
    }
};

QStringList taskTexts(const SitterBasketHelper &helper)
{
    QStringList texts;
    for (const SitterBasketTaskModeldata *task : helper.tasks().items())
        texts << QStringLiteral("%1|%2|%3-%4|%5|%6")
                     .arg(task->routine() ? task->routine()->contractServGuid() : QStringLiteral("-"), task->tourDate(),
                          task->timeBegin(), task->timeEnd(), task->slotTitle(),
                          task->locked() ? QStringLiteral("locked") : QString());
    return texts;
}

Frame lastFrame(const QSignalSpy &spy)
{
    return spy.last().at(0).value<Frame>();
}

QStringList keysOf(const QJsonValue &value)
{
    QStringList keys = value.toObject().keys();
    keys.sort();
    return keys;
}

} // namespace

class TestSitterBasketContract : public QObject
{
    Q_OBJECT

private slots:
    void fillFromNull();
    void fillFromContract();
    void lockedTaskStays();
    void countersFollowTheContract();
    void servicePetsByPortalKey();
    void requests_data();
    void requests();
    void payloadOfFilledBasket();
    void missingCatalogueEntries();
};

void TestSitterBasketContract::fillFromNull()
{
    Basket basket;
    basket.helper->addOption(QStringLiteral("Clés"), 2, 1, false);
    SignalRecorder recorder;
    recorder.watch(basket.helper.data(), "cleared");
    basket.helper->fillFromContract(nullptr);
    QCOMPARE(recorder.names(), QStringList({"cleared"}));
    QCOMPARE(basket.helper->options().length(), 0);
    QCOMPARE(basket.helper->contract(), nullptr);
}

void TestSitterBasketContract::fillFromContract()
{
    Basket basket;
    SitterBasketHelper &helper = *basket.helper;
    helper.fillFromContract(&basket.contract);
    QCOMPARE(helper.contract(), &basket.contract);
    QCOMPARE(helper.client()->getGuid(), QStringLiteral("c-1"));
    QCOMPARE(helper.client()->firstname.newValue(), QStringLiteral("Léa"));
    QCOMPARE(helper.visitCategory()->basePrice.newValue(), 10.0);
    QCOMPARE(helper.visitCategory()->acceptDog.newValue(), true);
    QCOMPARE(helper.visitCategory()->maxDogs.newValue(), 3);

    // Pets by name, all selected.
    QStringList pets;
    for (const SitterBasketPetModeldata *pet : helper.pets().items())
        pets << pet->getGuid() + ":" + pet->name.newValue() + (pet->sel() ? "+" : "");
    QCOMPARE(pets, QStringList({"p-1:Alba+", "p-2:Zorro+"}));
    QCOMPARE(helper.nbPets(), 2);

    // The coefficient is kept as the contract has it.
    QCOMPARE(helper.options().length(), 1);
    QCOMPARE(helper.options().items().at(0)->coef(), 2.7);
    QCOMPARE(helper.options().items().at(0)->title.newValue(), QStringLiteral("Clés"));

    QCOMPARE(helper.routines().length(), 2);
    SitterBasketRoutineModeldata *walk = helper.routines().items().at(0);
    SitterBasketRoutineModeldata *home = helper.routines().items().at(1);
    QCOMPARE(walk->getGuid(), QStringLiteral("walk"));
    QCOMPARE(walk->contractServGuid(), QStringLiteral("cs-1"));
    QCOMPARE(walk->petsNameList(), QStringList({"Zorro"}));
    QCOMPARE(walk->acceptDog.newValue(), true);
    QCOMPARE(walk->maxDogs.newValue(), 2);
    QCOMPARE(walk->bundled(), false);
    QCOMPARE(home->bundled(), true);

    QCOMPARE(taskTexts(helper), QStringList({
                                    "cs-1|2024-05-06|09:00-10:00|Matin|locked",
                                    "cs-1|2024-05-07|09:15-10:00||",
                                    "cs-2||-||",
                                    "-|2024-05-07|09:15-10:00||",
                                }));
    QCOMPARE(helper.nbTasks(), 4);
    // Visits: Monday, Tuesday 09:15 and the task without visit: 3 x (10 + 5) = 45; the walk's
    // base price twice; the bundled home care nothing; the option 2.7 x 2 once.
    QCOMPARE(helper.totalPrice(), 45.0 + 6.0 + 2.7 * 2);
}

void TestSitterBasketContract::lockedTaskStays()
{
    Basket basket;
    basket.helper->fillFromContract(&basket.contract);
    SitterBasketRoutineModeldata *walk = basket.helper->routines().items().at(0);
    basket.helper->delTask(walk, "2024-05-06", slot("09:00", "10:00"));
    QCOMPARE(basket.helper->nbTasks(), 4);
    basket.helper->delTask(walk, "2024-05-07", slot("09:15", "10:00"));
    QCOMPARE(basket.helper->nbTasks(), 3);
}

// The contract's rows arrive without routineAdded or taskAdded: the end of the mapping is
// announced, and the counters rebuild on it.
void TestSitterBasketContract::countersFollowTheContract()
{
    Basket basket;
    SitterBasketCounterHelper counter;
    counter.setDate("2024-05-06");
    counter.set_basket(basket.helper.data());
    QCOMPARE(counter.counters().length(), 0);
    QSignalSpy filled(basket.helper.data(), &SitterBasketHelper::filledFromContract);
    basket.helper->fillFromContract(&basket.contract);
    QCOMPARE(filled.count(), 1);
    QCOMPARE(counter.counters().length(), 1);
    QCOMPARE(int(counter.counters().items().at(0)->serviceType()), int(ServiceCategory::WALK));
    QCOMPARE(counter.counters().items().at(0)->servicesNb(), 1);
}

// A contract stored with the pets' portal keys in its services' lists: the routines still list
// the pets by record, so that the basket prices and sends them as its own.
void TestSitterBasketContract::servicePetsByPortalKey()
{
    Basket basket;
    QJsonObject row = QJsonDocument::fromJson(contractJson).object();
    QJsonArray pets = row.value("contract_pets").toArray();
    QJsonObject zorro = pets.at(0).toObject();
    zorro.insert("pet_guid", "acc-2");
    pets.replace(0, zorro);
    row.insert("contract_pets", pets);
    QJsonArray services = row.value("contract_services").toArray();
    QJsonObject walkRow = services.at(0).toObject();
    walkRow.insert("contractserv_pets", QJsonArray{"acc-2", "p-1"});
    services.replace(0, walkRow);
    row.insert("contract_services", services);
    basket.contract.updateFromJson(row, true);
    basket.helper->fillFromContract(&basket.contract);
    SitterBasketRoutineModeldata *walk = basket.helper->routines().items().at(0);
    QCOMPARE(walk->petsGuidList(), QStringList({"p-2", "p-1"}));
    QCOMPARE(walk->petsNameList(), QStringList({"Zorro", "Alba"}));
}

void TestSitterBasketContract::requests_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("contractGuid");

    QTest::newRow("new basket") << "initialize" << 337 << "";
    QTest::newRow("contract with a guid") << "contract" << 338 << "k-1";
    QTest::newRow("contract without guid") << "unsaved contract" << 337 << "";
}

void TestSitterBasketContract::requests()
{
    QFETCH(QString, start);
    QFETCH(int, command);
    QFETCH(QString, contractGuid);
    Basket basket;
    if (start == "initialize") {
        ParentInfoModeldataLite client;
        client.updateFromJson({{"parentinfo_guid", "c-1"}}, true);
        basket.helper->initialize(&client);
    } else {
        if (start == "unsaved contract")
            basket.contract.guid.setNewValue(QString());
        basket.helper->fillFromContract(&basket.contract);
    }
    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    basket.helper->makeContractFromBasket();
    QCOMPARE(sent.count(), 1);
    const Frame frame = lastFrame(sent);
    QCOMPARE(frame.type(), int(FrameType::REQUEST));
    QCOMPARE(frame.command(), command);
    QVERIFY(frame.metadata().isNull());
    QVERIFY(frame.attachments().isEmpty());
    QCOMPARE(keysOf(frame.payload()), QStringList({"contract_guid", "contract_options", "contract_parent",
                                                   "contract_pets", "contract_visit_guid", "intervention_tasks"}));
    QCOMPARE(frame.payload().toObject().value("contract_guid"), QJsonValue(contractGuid));
    QCOMPARE(frame.payload().toObject().value("contract_parent"), QJsonValue("c-1"));
}

void TestSitterBasketContract::payloadOfFilledBasket()
{
    Basket basket;
    SitterBasketHelper &helper = *basket.helper;
    helper.fillFromContract(&basket.contract);
    // A routine created in the basket has no contract service.
    ServiceModeldataLite meal;
    meal.updateFromJson({{"service_guid", "meal"}, {"service_base_price", 2}}, true);
    helper.initRoutine(helper.draft(), &meal);
    helper.selectPet(helper.draft(), helper.pets().keyIndex().value("p-1"));
    helper.saveRoutine(helper.draft());
    helper.addTask(helper.currentRoutine(), "2024-05-08", slot("09:00", "10:00"));
    helper.pets().keyIndex().value("p-2")->set_sel(false);

    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    helper.makeContractFromBasket();
    const QJsonObject payload = lastFrame(sent).payload().toObject();
    QCOMPARE(payload.value("contract_visit_guid"), QJsonValue("v-1"));
    QCOMPARE(payload.value("contract_pets"), QJsonValue(QJsonArray{"p-1"}));
    const QJsonArray options = payload.value("contract_options").toArray();
    QCOMPARE(options.size(), 1);
    QCOMPARE(keysOf(options.at(0)),
             QStringList({"contractopt_coef", "contractopt_price", "contractopt_repeat", "contractopt_title"}));
    QCOMPARE(options.at(0).toObject().value("contractopt_coef"), QJsonValue(2.7));
    QCOMPARE(options.at(0).toObject().value("contractopt_repeat"), QJsonValue(false));

    // Tasks with a routine, in order; the walk's values repeated in each of its two tasks.
    const QJsonArray tasks = payload.value("intervention_tasks").toArray();
    QCOMPARE(tasks.size(), 4);
    for (const QJsonValue &task : tasks)
        QCOMPARE(keysOf(task), QStringList({"contractserv_base_price", "contractserv_guid", "contractserv_pets",
                                            "contractserv_service", "inter_date", "inter_requested_begin_time",
                                            "inter_requested_end_time"}));
    const QJsonObject first = tasks.at(0).toObject();
    const QJsonObject second = tasks.at(1).toObject();
    QCOMPARE(first.value("contractserv_guid"), QJsonValue("cs-1"));
    QCOMPARE(first.value("contractserv_service"), QJsonValue("walk"));
    QCOMPARE(first.value("contractserv_base_price"), QJsonValue(3));
    QCOMPARE(first.value("contractserv_pets"), QJsonValue(QJsonArray{"p-2"}));
    QCOMPARE(first.value("inter_date"), QJsonValue("2024-05-06"));
    QCOMPARE(first.value("inter_requested_begin_time"), QJsonValue("09:00"));
    for (const char *key : {"contractserv_guid", "contractserv_service", "contractserv_base_price", "contractserv_pets"})
        QCOMPARE(second.value(key), first.value(key));
    // The task without visit writes its invalid date and times as empty texts.
    QCOMPARE(tasks.at(2).toObject().value("inter_date"), QJsonValue(""));
    QCOMPARE(tasks.at(2).toObject().value("inter_requested_begin_time"), QJsonValue(""));
    QCOMPARE(tasks.at(3).toObject().value("contractserv_guid"), QJsonValue(""));
    QCOMPARE(tasks.at(3).toObject().value("contractserv_service"), QJsonValue("meal"));
}

// The client, the category and both services are gone from the reference lists: the contract's
// own copies stand in, so that the sync sends the contract as it is rather than blanking it.
void TestSitterBasketContract::missingCatalogueEntries()
{
    Basket basket(false);
    SitterBasketHelper &helper = *basket.helper;
    helper.fillFromContract(&basket.contract);
    QCOMPARE(helper.client()->getGuid(), QStringLiteral("c-1"));
    QCOMPARE(helper.client()->lastname.newValue(), QStringLiteral("Martin"));
    QCOMPARE(helper.visitCategory()->getGuid(), QStringLiteral("v-1"));
    QCOMPARE(helper.visitCategory()->acceptDog.newValue(), false);
    QCOMPARE(helper.visitCategory()->maxDogs.newValue(), 0);
    QCOMPARE(helper.routines().length(), 2);
    SitterBasketRoutineModeldata *walk = helper.routines().items().at(0);
    QCOMPARE(walk->getGuid(), QStringLiteral("walk"));
    QCOMPARE(walk->title.newValue(), QStringLiteral("Promenade"));
    QCOMPARE(walk->acceptDog.newValue(), false);

    QSignalSpy sent(basket.helper.data(), &SitterBasketHelper::sendFrameRequested);
    helper.makeContractFromBasket();
    const Frame frame = lastFrame(sent);
    QCOMPARE(frame.command(), int(CommandType::SYNC_CONTRACT_WITH_BASKET));
    const QJsonObject payload = frame.payload().toObject();
    QCOMPARE(payload.value("contract_parent"), QJsonValue("c-1"));
    QCOMPARE(payload.value("contract_visit_guid"), QJsonValue("v-1"));
    const QJsonArray tasks = payload.value("intervention_tasks").toArray();
    QCOMPARE(tasks.size(), 3);
    QCOMPARE(tasks.at(0).toObject().value("contractserv_service"), QJsonValue("walk"));
    QCOMPARE(tasks.at(2).toObject().value("contractserv_guid"), QJsonValue("cs-2"));
}

QTEST_GUILESS_MAIN(TestSitterBasketContract)
#include "tst_sitterbasketcontract.moc"
