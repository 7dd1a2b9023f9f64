// The sitter basket and the contract: a contract opened in the basket (client, category, options,
// pets, routines, tasks and their visits), the request that makes or synchronises a contract with
// its exact keys, a contract whose catalogue entries are gone, and what a contract with visits
// carried out charges once the basket is saved and the contract opened again.

#include "baskets/sitterbasketcounters.h"
#include "baskets/sitterbaskethelper.h"
#include "sittercontractstore.h"
#include "sitterbasketfixture.h"
#include "support/signalrecorder.h"

#include <QtTest>

#include <memory>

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

// Today's catalogue: a walk costs 3.60 and 3.00 for each dog beyond the first; a visit 12.50, 2.50
// for each dog beyond the first and 1.75 for each cat.
const char catalogueServices[] = R"([
    {"service_guid": "walk", "service_title": "Promenade", "service_category": "WALK", "service_accept_dog": true,
     "service_max_dog": 2, "service_base_price": 3.6, "service_incl_dog": 1, "service_suppl_dog": 3},
    {"service_guid": "home"}])";
// Two more categories: v-2 at 14.00 a visit, v-3 at the price of v-1 with the walk included.
const char catalogueCategories[] = R"([
    {"visitcat_guid": "v-1", "visitcat_title": "Visite", "visitcat_accept_dog": true, "visitcat_max_dog": 3,
     "visitcat_base_price": 12.5, "visitcat_incl_dog": 1, "visitcat_suppl_dog": 2.5, "visitcat_suppl_cat": 1.75},
    {"visitcat_guid": "v-2", "visitcat_title": "Visite longue", "visitcat_accept_dog": true, "visitcat_max_dog": 3,
     "visitcat_base_price": 14, "visitcat_incl_dog": 1, "visitcat_suppl_dog": 2.5, "visitcat_suppl_cat": 1.75},
    {"visitcat_guid": "v-3", "visitcat_title": "Visite et promenade", "visitcat_accept_dog": true, "visitcat_max_dog": 3,
     "visitcat_base_price": 12.5, "visitcat_incl_dog": 1, "visitcat_suppl_dog": 2.5, "visitcat_suppl_cat": 1.75}])";
const char categoryLinks[] = R"([{"visitserv_guid": "vs-3", "visitserv_visitcat": "v-3", "visitserv_service": "walk"}])";
// The same catalogue once v-1 went up to 14.00 a visit, after the host loaded its lists.
const char categoriesOnceV1WentUp[] = R"([
    {"visitcat_guid": "v-1", "visitcat_title": "Visite", "visitcat_accept_dog": true, "visitcat_max_dog": 3,
     "visitcat_base_price": 14, "visitcat_incl_dog": 1, "visitcat_suppl_dog": 2.5, "visitcat_suppl_cat": 1.75},
    {"visitcat_guid": "v-2", "visitcat_title": "Visite longue", "visitcat_accept_dog": true, "visitcat_max_dog": 3,
     "visitcat_base_price": 14, "visitcat_incl_dog": 1, "visitcat_suppl_dog": 2.5, "visitcat_suppl_cat": 1.75},
    {"visitcat_guid": "v-3", "visitcat_title": "Visite et promenade", "visitcat_accept_dog": true, "visitcat_max_dog": 3,
     "visitcat_base_price": 12.5, "visitcat_incl_dog": 1, "visitcat_suppl_dog": 2.5, "visitcat_suppl_cat": 1.75}])";
// The client's pets: two dogs, a cat, a horse, a blacklisted dog and a disabled one.
const char clientPets[] = R"([
    {"petinfo_guid": "p-rex", "petinfo_parent_owner": "c-1", "petinfo_name": "Rex", "petinfo_type": "DOG"},
    {"petinfo_guid": "p-max", "petinfo_parent_owner": "c-1", "petinfo_name": "Max", "petinfo_type": "DOG"},
    {"petinfo_guid": "p-felix", "petinfo_parent_owner": "c-1", "petinfo_name": "Félix", "petinfo_type": "CAT"},
    {"petinfo_guid": "p-eclair", "petinfo_parent_owner": "c-1", "petinfo_name": "Éclair", "petinfo_type": "HORSE"},
    {"petinfo_guid": "p-albert", "petinfo_parent_owner": "c-1", "petinfo_name": "Albert", "petinfo_type": "DOG",
     "petinfo_blacklist": true},
    {"petinfo_guid": "p-bella", "petinfo_parent_owner": "c-1", "petinfo_name": "Bella", "petinfo_type": "DOG",
     "petinfo_disabled": "YES"}])";

// Two walks booked for Rex and Max's client: cs-1 walks Rex (3.00), cs-2 walks Rex and Max (3.50 and
// 2.00 per dog beyond the first); a visit costs 12.50, 2.50 per dog beyond the first and 1.75 per
// cat. Monday's
// visits at 09:00 (cs-1) and 18:00 (cs-2) were carried out, Tuesday's at 18:00 (cs-2) is booked.
const char carriedOutJson[] = R"({
    "contract_guid": "k-2", "contract_parent": "c-1", "contract_visit_guid": "v-1", "contract_visit_title": "Visite",
    "contract_visit_base_price": 12.5,
    "contract_visit_incl_dog": 1, "contract_visit_suppl_dog": 2.5, "contract_visit_suppl_cat": 1.75,
    "contract_pets": [
        {"contractpet_guid": "cp-1", "contractpet_pet": "p-rex", "contractpet_type": "DOG", "petinfo_name": "Rex"},
        {"contractpet_guid": "cp-2", "contractpet_pet": "p-max", "contractpet_type": "DOG", "petinfo_name": "Max"}
    ],
    "contract_services": [
        {"contractserv_guid": "cs-1", "contractserv_service": "walk", "service_category": "WALK",
         "contractserv_title": "Promenade", "contractserv_pets": ["p-rex"], "contractserv_base_price": 3},
        {"contractserv_guid": "cs-2", "contractserv_service": "walk", "service_category": "WALK",
         "contractserv_title": "Promenade", "contractserv_pets": ["p-rex", "p-max"], "contractserv_base_price": 3.5,
         "contractserv_incl_dog": 1, "contractserv_suppl_dog": 2}
    ],
    "interventions": [
        {"inter_guid": "i-1", "inter_date": "2024-05-06", "inter_requested_begin_time": "09:00",
         "inter_requested_end_time": "10:00", "inter_checkout_datetime": "2024-05-06 10:05:00"},
        {"inter_guid": "i-2", "inter_date": "2024-05-06", "inter_requested_begin_time": "18:00",
         "inter_requested_end_time": "19:00", "inter_checkout_datetime": "2024-05-06 19:05:00"},
        {"inter_guid": "i-3", "inter_date": "2024-05-07", "inter_requested_begin_time": "18:00",
         "inter_requested_end_time": "19:00"}
    ],
    "intervention_tasks": [
        {"intertask_guid": "t-1", "intertask_inter": "i-1", "intertask_contractserv": "cs-1"},
        {"intertask_guid": "t-2", "intertask_inter": "i-2", "intertask_contractserv": "cs-2"},
        {"intertask_guid": "t-3", "intertask_inter": "i-3", "intertask_contractserv": "cs-2"}
    ]
})";

// The row with none of its visits carried out.
QJsonObject withoutCheckOuts(QJsonObject row)
{
    QJsonArray visits = row.value("interventions").toArray();
    for (int i = 0; i < visits.size(); ++i) {
        QJsonObject visit = visits.at(i).toObject();
        visit.remove("inter_checkout_datetime");
        visits.replace(i, visit);
    }
    row.insert("interventions", visits);
    return row;
}

struct Basket
{
    SitterFixture::Catalogue catalogue;
    ContractModeldataFull contract;
    QScopedPointer<SitterBasketHelper> helper;

    explicit Basket(bool withCatalogue = true)
    {
        if (withCatalogue) {
            catalogue.parentInfos.load(R"([{"parentinfo_guid": "c-1", "parentinfo_firstname": "Autre"}])");
            catalogue.visitCategories.load(catalogueCategories);
            catalogue.services.load(catalogueServices);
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

// Each task as sent: "<contract service>|<service>|<pets>|<base price>|<date> <begin>".
QStringList sentTasks(SitterBasketHelper &helper)
{
    QSignalSpy sent(&helper, &SitterBasketHelper::sendFrameRequested);
    helper.makeContractFromBasket();
    QStringList texts;
    for (const QJsonValue &value : lastFrame(sent).payload().toObject().value("intervention_tasks").toArray()) {
        const QJsonObject task = value.toObject();
        QStringList pets;
        for (const QJsonValue &pet : task.value("contractserv_pets").toArray())
            pets << pet.toString();
        texts << QStringLiteral("%1|%2|%3|%4|%5 %6")
                     .arg(task.value("contractserv_guid").toString(), task.value("contractserv_service").toString(),
                          pets.join('+'), QString::number(task.value("contractserv_base_price").toDouble()),
                          task.value("inter_date").toString(), task.value("inter_requested_begin_time").toString());
    }
    return texts;
}

QStringList keysOf(const QJsonValue &value)
{
    QStringList keys = value.toObject().keys();
    keys.sort();
    return keys;
}

// A basket over today's catalogue, changed step by step, saved through the contract store and
// opened again from the row stored. Steps, separated by "; ":
//   "open R", "save R", "init R" (reset to today's walk), "delRoutine R", "book R" (Wednesday
//   09:00, or the date given after R), "R base 4", "R dog 3" (the form writes the column), "R takes
//   Max", "R drops Max", "R base is 3.5" (what the form shows), "draft walk" (the draft reset to
//   today's walk), "new walk Rex+Max" (the draft for these pets, saved: routine "new"), "delAnimal
//   Max", "addAnimal Max", "quick Félix" (a pet just created), "quote 77", "reopen" (saved and
//   opened again: the routines are named by their contract service), "start Rex+Max" (a new basket
//   in the same helper), "reload" (the row stored opened again, unsaved), "category v-2", "v-1
//   replied at 14" (the server's reply for the category, at that price), "v-1 listed at 14" (the
//   host's category list now has it at that price), "option Clés 2 1 once" or
//   "... repeated" (title, price, coef), "delOption Clés", "stored option Médicament 2 repeated" (the
//   row stored with that option, opened again).
// R is "draft", "new" or a contract service, as the routine was named when the contract was opened.
struct Session
{
    SitterFixture::Catalogue catalogue;
    SitterFixture::ContractStore store;
    QJsonObject row;
    std::unique_ptr<ContractModeldataFull> contract;
    QScopedPointer<SitterBasketHelper> helper;
    QHash<QString, QPointer<SitterBasketRoutineModeldata>> routines;
    QStringList refusals;

    // The store prices new contracts from the server's categories, which the host's list may lag.
    explicit Session(const char *serverCategories = catalogueCategories)
        : store(catalogueServices, clientPets, serverCategories, categoryLinks)
    {
        catalogue.parentInfos.load(R"([{"parentinfo_guid": "c-1", "parentinfo_firstname": "Léa"}])");
        catalogue.petInfos.load(clientPets);
        catalogue.visitCategories.load(catalogueCategories);
        catalogue.visitServices.load(categoryLinks);
        catalogue.services.load(catalogueServices);
        helper.reset(catalogue.makeBasket());
        QObject::connect(helper.data(), &SitterBasketHelper::changeRefused,
                         [this](const QString &message) { refusals << message; });
    }

    // A new basket in v-1 for these pets (Rex and Max when none are named).
    void start(const QStringList &names = {"Rex", "Max"})
    {
        helper->initialize(qobject_cast<ParentInfoModeldataLite *>(catalogue.parentInfos.items().find("c-1")));
        helper->setVisitCategory(category("v-1"));
        for (const QString &name : names)
            helper->addAnimal(pet(name));
    }

    VisitCategoryModeldataLite *category(const QString &guid) const
    {
        return qobject_cast<VisitCategoryModeldataLite *>(catalogue.visitCategories.items().find(guid));
    }

    void open(const QJsonObject &stored)
    {
        row = stored;
        auto next = std::make_unique<ContractModeldataFull>();
        next->updateFromJson(row, true);
        helper->fillFromContract(next.get());
        contract = std::move(next);
        routines.clear();
        for (SitterBasketRoutineModeldata *routine : helper->routines().items())
            routines.insert(routine->contractServGuid(), routine);
    }

    QJsonObject payload()
    {
        QSignalSpy sent(helper.data(), &SitterBasketHelper::sendFrameRequested);
        helper->makeContractFromBasket();
        return lastFrame(sent).payload().toObject();
    }

    // Saved through the store, then opened from what it stored. The visits carried out are charged
    // as they were.
    void reopen()
    {
        const QMap<QString, qint64> carriedOut = SitterFixture::ContractStore::charges(row, true);
        const QJsonObject stored = store.save(row, payload());
        QCOMPARE(store.faults(), QStringList());
        QCOMPARE(SitterFixture::ContractStore::charges(stored, true), carriedOut);
        open(stored);
    }

    // Stored and opened again, twice: each time the basket shows `total` (and is valid, when asked)
    // and the store charges it.
    void reopenTwiceAt(double total, bool valid = false)
    {
        for (int round = 1; round <= 2; ++round) {
            reopen();
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(helper->totalPrice() == total,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(helper->totalPrice())));
            QCOMPARE(SitterFixture::ContractStore::total(row), qRound64(total * 100));
            if (valid)
                QVERIFY(helper->valid());
        }
    }

    SitterBasketPetModeldata *pet(const QString &name) const
    {
        for (SitterBasketPetModeldata *pet : helper->pets().items()) {
            if (pet->name.oldValue() == name)
                return pet;
        }
        return nullptr;
    }

    SitterBasketRoutineModeldata *routine(const QString &name) const
    {
        return name == "draft" ? helper->draft() : routines.value(name).data();
    }

    ServiceModeldataLite *walk() const
    {
        return qobject_cast<ServiceModeldataLite *>(catalogue.services.items().find("walk"));
    }

    void step(const QString &text)
    {
        const QStringList words = text.split(' ');
        const QString verb = words.value(0);
        const QString object = words.value(1);
        if (text == "reopen") {
            reopen();
        } else if (verb == "open") {
            helper->editRoutine(routine(object));
        } else if (verb == "save") {
            helper->saveRoutine(routine(object));
            if (object == "draft")
                routines.insert("new", helper->currentRoutine());
        } else if (verb == "init") {
            helper->initRoutine(routine(object), walk());
        } else if (verb == "delRoutine") {
            helper->delRoutine(routine(object));
        } else if (verb == "book") {
            helper->addTask(routine(object), words.value(2, "2024-05-08"), slot("09:00", "10:00"));
        } else if (verb == "start") {
            start(object.split('+'));
        } else if (text == "reload") {
            open(row);
        } else if (verb == "category") {
            helper->setVisitCategory(category(object));
        } else if (object == "replied") {
            QJsonObject reply = category(verb)->toJson(true);
            reply.insert("visitcat_base_price", words.value(3).toDouble());
            helper->onRecvFrame(Frame(FrameType::REPLY, CommandType::GET_VISIT_CATEGORY, reply, QJsonValue()));
        } else if (object == "listed") {
            QJsonObject listed = category(verb)->toJson(true);
            listed.insert("visitcat_base_price", words.value(3).toDouble());
            category(verb)->updateFromJson(listed, true);
        } else if (verb == "option") {
            helper->addOption(object, words.value(2).toDouble(), words.value(3).toInt(), words.value(4) == "repeated");
        } else if (verb == "delOption") {
            const QVector<SitterBasketOptionModeldata *> options = helper->options().items();
            for (SitterBasketOptionModeldata *option : options) {
                if (option->title.newValue() == object)
                    helper->delOption(option);
            }
        } else if (verb == "stored" && object == "option") {
            QJsonArray options = row.value("contract_options").toArray();
            options.append(QJsonObject{{"contractopt_guid", "co-stored"}, {"contractopt_title", words.value(2)},
                                       {"contractopt_price", words.value(3).toDouble()}, {"contractopt_coef", 1},
                                       {"contractopt_repeat", words.value(4) == "repeated"}});
            row.insert("contract_options", options);
            open(row);
        } else if (verb == "delAnimal") {
            helper->delAnimal(pet(object));
        } else if (verb == "addAnimal") {
            helper->addAnimal(pet(object));
        } else if (verb == "quick") {
            for (const QJsonValue &record : QJsonDocument::fromJson(clientPets).array()) {
                if (record["petinfo_name"].toString() == object)
                    helper->handleQuickAddedPet(nullptr, record.toObject());
            }
        } else if (verb == "quote") {
            QCOMPARE(helper->totalPrice(), object.toDouble());
        } else if (verb == "new") {
            helper->initRoutine(helper->draft(), walk());
            for (const QString &name : words.value(2).split('+'))
                helper->selectPet(helper->draft(), pet(name));
            step("save draft");
        } else if (verb == "draft" && object == "walk") {
            helper->initRoutine(helper->draft(), walk());
        } else if (object == "takes") {
            helper->selectPet(routine(verb), pet(words.value(2)));
        } else if (object == "drops") {
            helper->unselectPet(routine(verb), pet(words.value(2)));
        } else if (object == "base" && words.value(2) == "is") {
            QCOMPARE(routine(verb)->basePrice.newValue(), words.value(3).toDouble());
        } else if (object == "base") {
            // The form writes the columns it shows straight into the routine it opened.
            routine(verb)->basePrice.setNewValue(words.value(2).toDouble());
        } else if (object == "dog") {
            routine(verb)->supplDog.setNewValue(words.value(2).toDouble());
        } else {
            QFAIL(qPrintable("unknown step " + text));
        }
    }

    void run(const QString &steps)
    {
        for (const QString &step : steps.split("; ", Qt::SkipEmptyParts)) {
            this->step(step);
            if (QTest::currentTestFailed())
                return;
        }
    }
};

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
    void carriedOutTasksKeepTheirRoutine_data();
    void carriedOutTasksKeepTheirRoutine();
    void noRoutineMergesIntoACarriedOutCopy_data();
    void noRoutineMergesIntoACarriedOutCopy();
    void savedContractKeepsItsCategoryPrices_data();
    void savedContractKeepsItsCategoryPrices();
    void newBasketQuotesWhatIsStored_data();
    void newBasketQuotesWhatIsStored();
    void newBasketTakesTheCategory_data();
    void newBasketTakesTheCategory();
    void optionCoefficientToTheCent_data();
    void optionCoefficientToTheCent();
    void basketAndContractAgree();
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
    // Zorro, unticked, stays a pet of the contract: Monday's visit, carried out, charged him.
    QCOMPARE(payload.value("contract_pets"), QJsonValue(QJsonArray{"p-1", "p-2"}));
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

// A visit carried out keeps the pets, the contract service and the prices it was carried out with,
// and the quote is what the stored contract charges once saved and opened again, to the cent, twice
// over. What the request cannot carry without charging the visits carried out otherwise is refused,
// the quote and the contract left as they were: a pet taken off or added (the request has one pet
// list for every visit, so the visits carried out would be charged again), a supplement written in
// the form (the request has no supplement column), a price edit of a routine carried out in full.
// A price edit of a routine with visits carried out makes its booked visits a new service with
// today's catalogue supplements; a price left in the form without saveRoutine counts for nothing;
// initRoutine sets the visits carried out apart first; and a routine holding only visits carried
// out stays apart once opened again, never taking in its twins.
void TestSitterBasketContract::carriedOutTasksKeepTheirRoutine_data()
{
    QTest::addColumn<QString>("change"); // Session steps
    QTest::addColumn<double>("total");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("carriedOut");
    QTest::addColumn<QStringList>("refusals");

    const QString monday09 = "cs-1|walk|p-rex|3|2024-05-06 09:00";
    const QString monday18 = "cs-2|walk|p-rex+p-max|3.5|2024-05-06 18:00";
    const QString tuesday18 = "cs-2|walk|p-rex+p-max|3.5|2024-05-07 18:00";
    const QStringList asLoaded{monday09, monday18, tuesday18};
    const QString maxStays = "Max compte dans une visite déjà effectuée : l’animal reste au contrat.";
    const QString catRepricesDoneVisits =
        "Le contrat compte les mêmes animaux à chaque visite : avec Félix, les visites déjà effectuées changeraient de "
        "prix.";
    const QString supplementRefused =
        "Les suppléments par animal de Promenade sont ceux du contrat ou du catalogue : ils ne se modifient pas ici.";
    const QString walkDone = "Toutes les visites de Promenade ont été effectuées : ce service ne change plus.";

    QTest::newRow("as loaded") << "" << 59.0 << asLoaded << true << QStringList();
    // The contract has one pet list for every visit: Max, counted by Monday's visits and walked by
    // cs-2 on Monday, stays.
    QTest::newRow("delAnimal(Max)") << "delAnimal Max" << 59.0 << asLoaded << true << QStringList({maxStays});
    // A cat would cost 1.75 more on each visit, the two carried out included.
    QTest::newRow("a cat added") << "quick Félix" << 59.0 << asLoaded << true << QStringList({catRepricesDoneVisits});
    QTest::newRow("a cat ticked in the list") << "quick Félix; addAnimal Félix" << 59.0 << asLoaded << true
                                              << QStringList({catRepricesDoneVisits, catRepricesDoneVisits});
    QTest::newRow("a cat picked in Tuesday's walk") << "quick Félix; cs-2 takes Félix" << 59.0 << asLoaded << true
                                                    << QStringList({catRepricesDoneVisits, catRepricesDoneVisits});
    // A horse costs no visit anything: the contract lists him, and every visit costs what it did.
    QTest::newRow("a horse added") << "quick Éclair" << 59.0 << asLoaded << true << QStringList();
    // Max stays in the basket (Tuesday's visit counts him); the walk saved for Rex alone is a new
    // service at 3.50: cs-1 stays with the walk it carried out.
    QTest::newRow("Max taken off cs-2 in the form") << "open cs-2; cs-2 drops Max; save cs-2" << 57.0
                                                    << QStringList({monday09, monday18, "|walk|p-rex|3.5|2024-05-07 18:00"})
                                                    << true << QStringList();
    // Today's catalogue walk costs 3.60: the walk carried out keeps 3.00, the next one costs 3.60.
    QTest::newRow("a new walk for Rex at 3.60")
        << "new walk Rex; quote 59; book new" << 77.6
        << QStringList({monday09, monday18, tuesday18, "|walk|p-rex|3.6|2024-05-08 09:00"}) << true << QStringList();

    // Wednesday's walk booked for cs-1 (a visit of 15.00 and a walk of 3.00: 77.00), then cs-1 at
    // 4.00 in the form: the walk carried out stays 3.00 under cs-1, Wednesday's is a new service at
    // 4.00.
    const QString wednesdayAt4 = "|walk|p-rex|4|2024-05-08 09:00";
    QTest::newRow("cs-1 at 4.00") << "book cs-1; quote 77; open cs-1; cs-1 base 4; save cs-1" << 78.0
                                  << QStringList({monday09, monday18, tuesday18, wednesdayAt4}) << true << QStringList();
    QTest::newRow("cs-1 at 4.00, opened twice")
        << "book cs-1; quote 77; open cs-1; cs-1 base 4; open cs-1; save cs-1" << 78.0
        << QStringList({monday09, monday18, tuesday18, wednesdayAt4}) << true << QStringList();
    // Nothing was carried out: no copy, both walks of cs-1 at 4.00 (the visits count both dogs).
    QTest::newRow("cs-1 at 4.00, nothing carried out")
        << "book cs-1; quote 77; open cs-1; cs-1 base 4; save cs-1" << 79.0
        << QStringList({"cs-1|walk|p-rex|4|2024-05-06 09:00", monday18, tuesday18, "cs-1|walk|p-rex|4|2024-05-08 09:00"})
        << false << QStringList();
    // Every walk of cs-1 was carried out: its price stays, and so does the basket (valid, cs-1 still
    // holding its walk).
    QTest::newRow("cs-1 at 4.00, nothing booked") << "open cs-1; cs-1 base 4; save cs-1; cs-1 base is 3" << 59.0
                                                  << asLoaded << true << QStringList({walkDone});
    QTest::newRow("cs-1 reset to today's walk") << "init cs-1" << 59.0 << asLoaded << true << QStringList({walkDone});
    // The request carries no supplement: the one written in the form is refused, charged nowhere.
    QTest::newRow("cs-2's second dog at 3.00") << "open cs-2; cs-2 dog 3; save cs-2" << 59.0 << asLoaded << true
                                               << QStringList({supplementRefused});
    QTest::newRow("cs-2's second dog at 3.00, saved again")
        << "open cs-2; cs-2 dog 3; save cs-2; open cs-2; save cs-2" << 59.0 << asLoaded << true
        << QStringList({supplementRefused});
    // Tuesday's walk goes on as a new service at 4.00, which the server gives today's supplement
    // (3.00 for Max): 45.00 + 3.00 + 5.50 + 7.00.
    const QStringList tuesdayAt4{monday09, monday18, "|walk|p-rex+p-max|4|2024-05-07 18:00"};
    QTest::newRow("cs-2 at 4.00") << "open cs-2; cs-2 base 4; save cs-2" << 60.5 << tuesdayAt4 << true << QStringList();
    // The prices are cs-2's as it was saved, not those of the routine opened before it.
    QTest::newRow("cs-2 at 4.00 after cs-1 was opened") << "open cs-1; open cs-2; cs-2 base 4; save cs-2" << 60.5
                                                        << tuesdayAt4 << true << QStringList();
    // The price written before Max is taken off: Monday's walk keeps 3.50 + 2.00; Tuesday's, for Rex
    // alone, is a new service at 4.00, cs-1 keeping the walk it carried out at 3.00.
    QTest::newRow("cs-2 at 4.00 for Rex alone") << "open cs-2; cs-2 base 4; cs-2 drops Max; save cs-2" << 57.5
                                                << QStringList({monday09, monday18, "|walk|p-rex|4|2024-05-07 18:00"})
                                                << true << QStringList();
    // A price the form wrote and no saveRoutine followed is charged and sent nowhere, and the form
    // shows the saved one again once another routine is opened.
    QTest::newRow("cs-2 at 4.00 not saved") << "open cs-2; cs-2 base 4" << 59.0 << asLoaded << true << QStringList();
    QTest::newRow("cs-2 at 4.00 left for cs-1") << "open cs-2; cs-2 base 4; open cs-1; cs-2 base is 3.5" << 59.0
                                                << asLoaded << true << QStringList();
    // Reset to today's walk, cs-2 is a new service for the walk still booked (3.60 and 3.00 for
    // Max once both dogs are picked again); Monday's walk stays cs-2's.
    QTest::newRow("cs-2 reset to today's walk") << "init cs-2; quote 57.1; cs-2 takes Rex; cs-2 takes Max" << 60.1
                                                << QStringList({monday09, monday18,
                                                                "|walk|p-rex+p-max|3.6|2024-05-07 18:00"})
                                                << true << QStringList();

    // Opened again, a routine whose walks were all carried out is frozen as it was in the session
    // that set it apart. Tuesday's walk, a new service for Rex and Max at 3.50 and 3.00, stays so
    // when saved unchanged, rather than go back under cs-2 at 2.00.
    QTest::newRow("Tuesday's walk saved unchanged, opened again")
        << "open cs-2; cs-2 drops Max; save cs-2; cs-2 takes Max; quote 60; reopen; open cs-new-1; save cs-new-1"
        << 60.0 << QStringList({monday09, monday18, "cs-new-1|walk|p-rex+p-max|3.5|2024-05-07 18:00"}) << true
        << QStringList();
    // Éclair taken off Wednesday's new walk leaves it for Rex alone, the key of cs-1 (Monday's walk,
    // carried out): it stays a new service at 3.60.
    QTest::newRow("a new walk for Rex once Éclair is taken off, opened again")
        << "reopen; quick Éclair; new walk Rex+Éclair; book new; delAnimal Éclair" << 77.6
        << QStringList({monday09, monday18, tuesday18, "|walk|p-rex|3.6|2024-05-08 09:00"}) << true << QStringList();
    // A new walk for Rex and Max is cs-2's twin: cs-2 takes today's price for the walks still
    // booked, as a new service (3.60 and 3.00 for Max), Monday's walk staying cs-2's at 3.50 and 2.00.
    const QString tuesdayToday = "|walk|p-rex+p-max|3.6|2024-05-07 18:00";
    QTest::newRow("a new walk for Rex and Max") << "new walk Rex+Max; book new" << 81.7
                                                << QStringList({monday09, monday18, tuesdayToday,
                                                                "|walk|p-rex+p-max|3.6|2024-05-08 09:00"})
                                                << true << QStringList();
    // Opened again, Max taken off those walks in the form: for Rex alone they have the key of cs-1,
    // carried out, and stay a service of their own.
    QTest::newRow("Max taken off the new walks, opened again")
        << "new walk Rex+Max; book new; quote 81.7; reopen; open cs-new-1; cs-new-1 drops Max; save cs-new-1"
        << 75.7
        << QStringList({monday09, monday18, "cs-new-1|walk|p-rex|3.6|2024-05-07 18:00",
                        "cs-new-1|walk|p-rex|3.6|2024-05-08 09:00"})
        << true << QStringList();

    // A routine carried out in full, saved, changes nothing: it gave its twin its old price (77.60
    // went to 77.00 with Wednesday's walk sent at 3.00; 60.50 to 60.00 with Tuesday's sent at
    // 3.50, the refused price edit included).
    QTest::newRow("cs-1 saved unchanged after a new walk for Rex")
        << "new walk Rex; book new; quote 77.6; open cs-1; save cs-1" << 77.6
        << QStringList({monday09, monday18, tuesday18, "|walk|p-rex|3.6|2024-05-08 09:00"}) << true << QStringList();
    const QStringList tuesdayStoredAt4{monday09, monday18, "cs-new-1|walk|p-rex+p-max|4|2024-05-07 18:00"};
    QTest::newRow("Monday 18:00's routine saved unchanged, opened again")
        << "open cs-2; cs-2 base 4; save cs-2; quote 60.5; reopen; open cs-2; save cs-2" << 60.5 << tuesdayStoredAt4
        << true << QStringList();
    QTest::newRow("Monday 18:00's routine at 5.00, opened again")
        << "open cs-2; cs-2 base 4; save cs-2; reopen; open cs-2; cs-2 base 5; save cs-2; cs-2 base is 3.5" << 60.5
        << tuesdayStoredAt4 << true << QStringList({walkDone});

    // The visits carried out were charged at the contract's category, and the request has one
    // category for every visit: the contract keeps v-1, where v-2 (14.00 a visit) would quote 63.50
    // and v-3 (the walk included) 49.00, the visits carried out charged anew.
    const QString categoryStays =
        "Des visites du contrat ont été effectuées au tarif de Visite : la catégorie de visite ne change plus.";
    QTest::newRow("category v-2") << "category v-2" << 59.0 << asLoaded << true << QStringList({categoryStays});
    QTest::newRow("category v-3, the walk included")
        << "category v-3" << 59.0 << asLoaded << true << QStringList({categoryStays});
    QTest::newRow("its own category chosen again") << "category v-1" << 59.0 << asLoaded << true << QStringList();
    // The category asked for by the previous basket of the same helper answers once the contract is
    // opened: the contract keeps its visit prices, where the reply's 14.00 a visit would quote 85.50.
    QTest::newRow("the previous basket's category reply")
        << "start Rex+Max; reload; v-1 replied at 14; book cs-2" << 79.5
        << QStringList({monday09, monday18, tuesday18, "cs-2|walk|p-rex+p-max|3.5|2024-05-08 09:00"}) << true
        << QStringList();

    // One option list for every visit: a repeated option would be charged on the visits carried
    // out too (65.00 quoted and stored), and so would one taken off.
    const QString medicine =
        "Le contrat compte les mêmes options à chaque visite : avec Médicament, les visites déjà effectuées "
        "changeraient de prix.";
    QTest::newRow("a repeated option added") << "option Médicament 2 1 repeated" << 59.0 << asLoaded << true
                                             << QStringList({medicine});
    QTest::newRow("an option charged once") << "option Clés 2 1 once" << 61.0 << asLoaded << true << QStringList();
    QTest::newRow("the contract's repeated option taken off")
        << "stored option Médicament 2 repeated; quote 65; delOption Médicament" << 65.0 << asLoaded << true
        << QStringList({"Le contrat compte les mêmes options à chaque visite : sans Médicament, les visites déjà "
                        "effectuées changeraient de prix."});
}

void TestSitterBasketContract::carriedOutTasksKeepTheirRoutine()
{
    QFETCH(QString, change);
    QFETCH(double, total);
    QFETCH(QStringList, sent);
    QFETCH(bool, carriedOut);
    QFETCH(QStringList, refusals);
    QJsonObject row = QJsonDocument::fromJson(carriedOutJson).object();
    if (!carriedOut)
        row = withoutCheckOuts(row);
    Session session;
    session.open(row);
    SitterBasketHelper &helper = *session.helper;
    QCOMPARE(helper.totalPrice(), 59.0);
    session.run(change);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(helper.totalPrice() == total, qPrintable(QString::number(helper.totalPrice())));
    QVERIFY(helper.valid());
    QCOMPARE(sentTasks(helper), sent);
    QCOMPARE(session.refusals, refusals);
    // Max stays a pet of the contract: the visits carried out charged him.
    const QJsonArray pets = session.payload().value("contract_pets").toArray();
    QVERIFY(pets.contains("p-max") && pets.contains("p-rex"));

    // What the contract charges once stored, opened again, then stored and opened once more.
    session.reopenTwiceAt(total, true);
    if (QTest::currentTestFailed())
        return;

    // The tasks carried out cannot be cancelled, whichever routine now holds them.
    for (SitterBasketTaskModeldata *task : helper.tasks().items()) {
        if (task->locked())
            helper.delTask(task->routine(), task->tourDate(), slot(task->timeBegin(), task->timeEnd()));
    }
    QCOMPARE(helper.nbTasks(), sent.size());
}

// A copy that holds a walk carried out, set apart in this session (cs-1's, once cs-1 is at 4.00) or
// loaded so (cs-1 as the contract opens), is listed before a new walk that taking Éclair off the
// basket leaves for Rex alone: the new walk keeps its own price and service rather than merge into
// the copy (which sent Wednesday's walk under cs-1 at 3.00).
void TestSitterBasketContract::noRoutineMergesIntoACarriedOutCopy_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("sent");

    const QString monday09 = "cs-1|walk|p-rex|3|2024-05-06 09:00";
    const QString monday18 = "cs-2|walk|p-rex+p-max|3.5|2024-05-06 18:00";
    const QString tuesday18 = "cs-2|walk|p-rex+p-max|3.5|2024-05-07 18:00";
    const QString wednesday = "|walk|p-rex|3.6|2024-05-08 09:00";
    QTest::newRow("set apart in this session")
        << "book cs-1; open cs-1; cs-1 base 4; save cs-1; delRoutine cs-1; quick Éclair; new walk Rex+Éclair; book new; "
           "delAnimal Éclair"
        << QStringList({monday09, monday18, tuesday18, wednesday});
    QTest::newRow("loaded so")
        << "open cs-2; cs-2 drops Max; save cs-2; delRoutine cs-2; quick Éclair; new walk Rex+Éclair; book new; "
           "delAnimal Éclair"
        << QStringList({monday09, monday18, wednesday});
}

void TestSitterBasketContract::noRoutineMergesIntoACarriedOutCopy()
{
    QFETCH(QString, change);
    QFETCH(QStringList, sent);
    Session session;
    session.open(QJsonDocument::fromJson(carriedOutJson).object());
    session.run(change);
    QCOMPARE(sentTasks(*session.helper), sent);
    QCOMPARE(session.refusals, QStringList());
}

// A saved contract with no visit carried out, made at 12.50 a visit (59.00), charges its visits at
// its own copy of its category's prices, whatever the host's category list says since. The rows
// list v-1 at 14.00 or at 11.00 and choose it again, or choose v-2 or v-3 and then v-1 back: each
// quotes 59.00 and sends the request the contract was opened with, opened again twice at that
// total. Another category (v-2) is quoted at today's catalogue prices, 63.50, and a new basket in
// v-1 at the list's 14.00: their requests name that category and make the contract anew.
void TestSitterBasketContract::savedContractKeepsItsCategoryPrices_data()
{
    QTest::addColumn<QString>("change"); // Session steps
    QTest::addColumn<double>("total");
    QTest::addColumn<QString>("category"); // the category the request names
    QTest::addColumn<bool>("asOpened");    // the request is the untouched contract's, and charges the same stored

    QTest::newRow("v-1 again, listed at 14.00") << "v-1 listed at 14; category v-1" << 59.0 << "v-1" << true;
    QTest::newRow("v-1 again, listed at 11.00") << "v-1 listed at 11; category v-1" << 59.0 << "v-1" << true;
    QTest::newRow("v-2, then v-1 back, listed at 14.00")
        << "v-1 listed at 14; category v-2; quote 63.5; category v-1" << 59.0 << "v-1" << true;
    QTest::newRow("v-2, then v-1 back, listed at 11.00")
        << "v-1 listed at 11; category v-2; category v-1; category v-1" << 59.0 << "v-1" << true;
    QTest::newRow("v-3 including the walk, then v-1 back") << "category v-3; quote 49; category v-1" << 59.0 << "v-1"
                                                           << true;
    QTest::newRow("v-2, at today's catalogue prices") << "v-1 listed at 14; category v-2" << 63.5 << "v-2" << false;
    QTest::newRow("a new basket in v-1, listed at 14.00")
        << "start Rex+Max; new walk Rex+Max; book new; v-1 listed at 14; category v-1" << 23.1 << "v-1" << false;
}

void TestSitterBasketContract::savedContractKeepsItsCategoryPrices()
{
    QFETCH(QString, change);
    QFETCH(double, total);
    QFETCH(QString, category);
    QFETCH(bool, asOpened);
    Session session;
    session.open(withoutCheckOuts(QJsonDocument::fromJson(carriedOutJson).object()));
    SitterBasketHelper &helper = *session.helper;
    QCOMPARE(helper.totalPrice(), 59.0);
    const QJsonObject opened = session.payload();
    session.run(change);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(helper.totalPrice() == total, qPrintable(QString::number(helper.totalPrice())));
    QVERIFY(helper.valid());
    QCOMPARE(session.refusals, QStringList());
    const QJsonObject payload = session.payload();
    QCOMPARE(payload.value("contract_visit_guid").toString(), category);
    if (!asOpened)
        return;
    QCOMPARE(payload, opened);
    session.reopenTwiceAt(total);
}

// A new basket for Rex and Max with today's walk for both on one visit: 15.00 and 6.60. What the
// form or the pet list would add beyond what the request carries is refused, so the quote is what
// is stored: a supplement written in the form (the request has no supplement column), a
// blacklisted or disabled dog picked in the walk.
void TestSitterBasketContract::newBasketQuotesWhatIsStored_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("refusals");

    QTest::newRow("today's walk") << "draft walk; draft takes Rex; draft takes Max; save draft" << QStringList();
    QTest::newRow("the second dog at 1.00 in the form")
        << "draft walk; draft takes Rex; draft takes Max; draft dog 1; save draft"
        << QStringList({"Les suppléments par animal de Promenade sont ceux du contrat ou du catalogue : ils ne se "
                        "modifient pas ici."});
    QTest::newRow("Albert, blacklisted, picked in the walk")
        << "draft walk; draft takes Rex; draft takes Max; draft takes Albert; save draft" << QStringList();
    QTest::newRow("Bella, disabled, picked in the walk")
        << "draft walk; draft takes Rex; draft takes Bella; draft takes Max; save draft" << QStringList();
}

void TestSitterBasketContract::newBasketQuotesWhatIsStored()
{
    QFETCH(QString, change);
    QFETCH(QStringList, refusals);
    Session session;
    session.start();
    session.run(change + "; book new");
    SitterBasketHelper &helper = *session.helper;
    QVERIFY(helper.totalPrice() == 21.6);
    QCOMPARE(session.refusals, refusals);
    QCOMPARE(sentTasks(helper), QStringList({"|walk|p-rex+p-max|3.6|2024-05-08 09:00"}));
    QCOMPARE(session.payload().value("contract_pets"), QJsonValue(QJsonArray{"p-max", "p-rex"}));
    session.reopenTwiceAt(21.6);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(sentTasks(helper), QStringList({"cs-new-1|walk|p-rex+p-max|3.6|2024-05-08 09:00"}));
}

// A new basket takes the category chosen whole, and the server's reply for it at once: with v-1
// gone up to 14.00 a visit since the host loaded its list, a walk for Rex stayed quoted 16.10 after
// the reply until the next change (Thursday booked: 35.20). The contract made from it charges the
// same, opened again twice.
void TestSitterBasketContract::newBasketTakesTheCategory_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<double>("total");

    QTest::newRow("v-2") << "start Rex+Max; new walk Rex+Max; book new; quote 21.6; category v-2" << 23.1;
    QTest::newRow("v-3, the walk included") << "start Rex+Max; new walk Rex+Max; book new; category v-3" << 18.0;
    QTest::newRow("the category's reply")
        << "start Rex; new walk Rex; book new; quote 16.1; v-1 replied at 14; quote 17.6; book new 2024-05-09" << 35.2;
    // The reply for the category left comes after v-2 was chosen: v-2 keeps its prices.
    QTest::newRow("the reply for the category left")
        << "start Rex+Max; new walk Rex+Max; book new; category v-2; v-1 replied at 14" << 23.1;
}

void TestSitterBasketContract::newBasketTakesTheCategory()
{
    QFETCH(QString, change);
    QFETCH(double, total);
    Session session(categoriesOnceV1WentUp);
    session.run(change);
    if (QTest::currentTestFailed())
        return;
    SitterBasketHelper &helper = *session.helper;
    QVERIFY(helper.totalPrice() == total);
    QVERIFY(helper.valid());
    QCOMPARE(session.refusals, QStringList());
    session.reopenTwiceAt(total);
}

// A contract's option coefficient is a decimal: the product is the exact one, rounded half up to
// the cent (in doubles, 2.10 x 1.15 showed 2.41 and 0.50 x 1.15 showed 0.57).
void TestSitterBasketContract::optionCoefficientToTheCent_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("coef");
    QTest::addColumn<double>("total");

    QTest::newRow("2.10 x 1.15") << 2.1 << 1.15 << 2.42;
    QTest::newRow("0.50 x 1.15") << 0.5 << 1.15 << 0.58;
    QTest::newRow("2 x 2.7") << 2.0 << 2.7 << 5.4;
}

void TestSitterBasketContract::optionCoefficientToTheCent()
{
    QFETCH(double, price);
    QFETCH(double, coef);
    QFETCH(double, total);
    Basket basket;
    basket.contract.updateFromJson(
        {{"contract_guid", "k-3"},
         {"contract_options", QJsonArray{QJsonObject{{"contractopt_guid", "co-1"}, {"contractopt_title", "Clés"},
                                                     {"contractopt_price", price}, {"contractopt_coef", coef}}}}},
        true);
    basket.helper->fillFromContract(&basket.contract);
    QVERIFY(basket.helper->totalPrice() == total);
}

// A basket made from scratch and the contract stored from its request charge the same to the cent:
// two visits of 12.50 and 2.50 for the second dog, a walk for both dogs at 3.33 and 1.24 for the
// second, twice, keys at 43.00, less the client's 10 %: 82.14 less 10 % is 73.926, 73.93 both
// ways. The stored contract keeps its 10 % when the client's discount has changed since.
void TestSitterBasketContract::basketAndContractAgree()
{
    Basket basket;
    SitterBasketHelper &helper = *basket.helper;
    basket.catalogue.petInfos.load(R"([
        {"petinfo_guid": "p-rex", "petinfo_parent_owner": "c-1", "petinfo_name": "Rex", "petinfo_type": "DOG"},
        {"petinfo_guid": "p-max", "petinfo_parent_owner": "c-1", "petinfo_name": "Max", "petinfo_type": "DOG"}])");
    helper.initialize(qobject_cast<ParentInfoModeldataLite *>(basket.catalogue.parentInfos.items().find("c-1")));
    const auto clientReply = [&helper](double discount) {
        helper.onRecvFrame(Frame(FrameType::REPLY, CommandType::GET_PARENTINFO,
                                 QJsonObject{{"parentinfo_guid", "c-1"}, {"parentinfo_service_discount", discount}},
                                 QJsonValue()));
    };
    clientReply(10);
    VisitCategoryModeldataLite category;
    category.updateFromJson({{"visitcat_guid", "v-1"}, {"visitcat_base_price", 12.5}, {"visitcat_incl_dog", 1},
                             {"visitcat_suppl_dog", 2.5}},
                            true);
    helper.setVisitCategory(&category);
    helper.addAnimal(helper.pets().keyIndex().value("p-rex"));
    helper.addAnimal(helper.pets().keyIndex().value("p-max"));
    ServiceModeldataLite walk;
    walk.updateFromJson({{"service_guid", "walk"}, {"service_base_price", 3.33}, {"service_accept_dog", true},
                         {"service_incl_dog", 1}, {"service_suppl_dog", 1.24}},
                        true);
    helper.initRoutine(helper.draft(), &walk);
    helper.selectPet(helper.draft(), helper.pets().keyIndex().value("p-rex"));
    helper.selectPet(helper.draft(), helper.pets().keyIndex().value("p-max"));
    helper.saveRoutine(helper.draft());
    helper.addTask(helper.currentRoutine(), "2024-05-06", slot("09:00", "10:00"));
    helper.addTask(helper.currentRoutine(), "2024-05-07", slot("09:00", "10:00"));
    helper.addOption(QStringLiteral("Clés"), 43, 1, false);
    QVERIFY(helper.totalPrice() == 73.93);
    QCOMPARE(sentTasks(helper), QStringList({"|walk|p-rex+p-max|3.33|2024-05-06 09:00",
                                             "|walk|p-rex+p-max|3.33|2024-05-07 09:00"}));

    basket.contract.updateFromJson(QJsonDocument::fromJson(R"({
        "contract_guid": "k-9", "contract_parent": "c-1", "contract_parent_discount_value": 10,
        "contract_visit_guid": "v-1", "contract_visit_base_price": 12.5, "contract_visit_incl_dog": 1,
        "contract_visit_suppl_dog": 2.5,
        "contract_pets": [
            {"contractpet_guid": "cp-1", "contractpet_pet": "p-max", "contractpet_type": "DOG", "petinfo_name": "Max"},
            {"contractpet_guid": "cp-2", "contractpet_pet": "p-rex", "contractpet_type": "DOG", "petinfo_name": "Rex"}],
        "contract_services": [
            {"contractserv_guid": "cs-9", "contractserv_service": "walk", "contractserv_pets": ["p-rex", "p-max"],
             "contractserv_base_price": 3.33, "contractserv_incl_dog": 1, "contractserv_suppl_dog": 1.24}],
        "contract_options": [
            {"contractopt_guid": "co-9", "contractopt_title": "Clés", "contractopt_price": 43, "contractopt_coef": 1}],
        "interventions": [
            {"inter_guid": "i-1", "inter_date": "2024-05-06", "inter_requested_begin_time": "09:00",
             "inter_requested_end_time": "10:00"},
            {"inter_guid": "i-2", "inter_date": "2024-05-07", "inter_requested_begin_time": "09:00",
             "inter_requested_end_time": "10:00"}],
        "intervention_tasks": [
            {"intertask_guid": "t-1", "intertask_inter": "i-1", "intertask_contractserv": "cs-9"},
            {"intertask_guid": "t-2", "intertask_inter": "i-2", "intertask_contractserv": "cs-9"}]
    })").object(), true);
    QCOMPARE(basket.contract.visitSuppl(), 2.5);
    QCOMPARE(basket.contract.services.items().items().first()->serviceSuppl(), 1.24);
    helper.fillFromContract(&basket.contract);
    QVERIFY(helper.totalPrice() == 73.93);
    clientReply(20);
    QVERIFY(helper.totalPrice() == 73.93);
    QCOMPARE(sentTasks(helper), QStringList({"cs-9|walk|p-rex+p-max|3.33|2024-05-06 09:00",
                                             "cs-9|walk|p-rex+p-max|3.33|2024-05-07 09:00"}));
}

QTEST_GUILESS_MAIN(TestSitterBasketContract)
#include "tst_sitterbasketcontract.moc"
