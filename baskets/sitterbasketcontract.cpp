// The sitter basket and the contract: opening a contract in the basket, and the request that
// makes a contract from the basket or brings one in line with it.

#include "baskets/sitterbaskethelper.h"

#include "core/datetimetext.h"
#include "core/numbers.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace Ombrel {

namespace {

// What the basket needs of one visit of the contract.
struct VisitOfContract
{
    // Date and times are storage-formatted text, the same text the tasks are given below and the
    // slot entries are compared with.
    QString date;
    QString begin;
    QString end;
    // Stays empty when no slot of the date has both the visit's begin and its end.
    QString slotTitle;
    // True once the intervention has a valid checkout time; the visit's tasks then become locked.
    bool done = false;
};

// Turns a string list into a JSON array of strings in the same order; an empty list gives an empty
// array.
QJsonArray textArray(const QStringList &texts)
{
    QJsonArray array;
    for (const QString &text : texts)
        array.append(text);
    return array;
}

} // namespace

// Replaces the basket with a contract's content: client, visit category, options, pets, routines
// and tasks, each built from the loaded values of the contract's rows. Routines are keyed by
// contract service row and visits by intervention, so the tasks, read last, can find both. It ends
// with one recompute and filledFromContract, which the counter helpers follow to rebuild.
void SitterBasketHelper::fillFromContract(ContractModeldataFull *contract)
{
    // abort empties the basket and sets the contract to null. A null contract therefore leaves an
    // empty basket, and set_contract below always sees a change and emits contractChanged.
    abort();
    if (!contract)
        return;
    set_contract(contract);

    // The contract carries its own copies of the client's names and of the category's prices:
    // they are used even when the reference lists no longer hold the client or the category, so
    // that a later sync never blanks them.
    m_client->guid.setOldValue(contract->parentGuid.oldValue());
    m_client->firstname.setOldValue(contract->parentFirstname.oldValue());
    m_client->lastname.setOldValue(contract->parentLastname.oldValue());
    m_client->reset();

    VisitCategoryModeldataFull *category = m_visitCategory;
    category->guid.setOldValue(contract->visitGuid.oldValue());
    category->title.setOldValue(contract->visitTitle.oldValue());
    // Visit prices come from the contract and not from the catalogue. The animal rules (accepted
    // kinds and maximums) come only from the catalogue entry, so with the category gone from the
    // reference list they stay as abort left them.
    takeVisitPricesOf(*contract);
    if (auto *reference =
            qobject_cast<VisitCategoryModeldataLite *>(m_allVisitCategories->items().find(contract->visitGuid.oldValue()))) {
        takeAnimalRulesOf(*reference);
    }
    category->reset();

    // Options are rebuilt from their loaded title, price, repeat flag and coefficient; none is
    // looked up in the catalogue.
    for (const ContractOptionModeldata *row : contract->options.items().items()) {
        auto *option = new SitterBasketOptionModeldata(nullptr);
        option->title.setOldValue(row->title.oldValue());
        option->price.setOldValue(row->price.oldValue());
        option->repeated.setOldValue(row->repeat.oldValue());
        option->set_coef(row->coef.oldValue());
        option->reset();
        m_options->append(option);
    }

    QHash<QString, QString> petNames;
    // A service's pet list names each pet by its record; rows stored earlier name its portal key.
    QHash<QString, QString> recordOfPortalKey;
    QVector<SitterBasketPetModeldata *> pets;
    // The pets every visit of the contract counts, as the contract prices its visits.
    QStringList contractPets;
    for (const ContractPetModeldata *row : contract->pets.items().items()) {
        // A row missing either key adds no mapping; its pet is still listed under its record key.
        if (!row->petGuid.oldValue().isEmpty() && !row->petInfoGuid.oldValue().isEmpty())
            recordOfPortalKey.insert(row->petGuid.oldValue(), row->petInfoGuid.oldValue());
        auto *pet = new SitterBasketPetModeldata(nullptr);
        pet->guid.setOldValue(row->petInfoGuid.oldValue());
        pet->name.setOldValue(row->petName.oldValue());
        pet->type.setOldValue(row->petType.oldValue());
        pet->gender.setOldValue(row->petGender.oldValue());
        pet->reset();
        // Every pet of the contract is selected, so contractPets counts it on every visit.
        pet->set_sel(true);
        petNames.insert(pet->guid.oldValue(), pet->name.oldValue());
        pets.append(pet);
        contractPets.append(pet->guid.oldValue());
    }
    // Sorted by name, code unit by code unit; contractPets keeps the contract's row order.
    std::sort(pets.begin(), pets.end(), [](const SitterBasketPetModeldata *a, const SitterBasketPetModeldata *b) {
        return a->name.oldValue() < b->name.oldValue();
    });
    m_pets->setItems(pets);

    QHash<QString, SitterBasketRoutineModeldata *> routineOfService;
    for (const ContractServiceModeldata *row : contract->services.items().items()) {
        auto *routine = new SitterBasketRoutineModeldata(nullptr);
        routine->guid.setOldValue(row->serviceGuid.oldValue());
        routine->category.setOldValue(row->serviceType.oldValue());
        routine->title.setOldValue(row->title.oldValue());
        routine->basePrice.setOldValue(row->basePrice.oldValue());
        routine->useCommon.setOldValue(row->useCommon.oldValue());
        routine->inclAll.setOldValue(row->inclAll.oldValue());
        routine->inclDog.setOldValue(row->inclDog.oldValue());
        routine->inclCat.setOldValue(row->inclCat.oldValue());
        routine->inclHorse.setOldValue(row->inclHorse.oldValue());
        routine->inclOther.setOldValue(row->inclOther.oldValue());
        routine->supplAll.setOldValue(row->supplAll.oldValue());
        routine->supplDog.setOldValue(row->supplDog.oldValue());
        routine->supplCat.setOldValue(row->supplCat.oldValue());
        routine->supplHorse.setOldValue(row->supplHorse.oldValue());
        routine->supplOther.setOldValue(row->supplOther.oldValue());
        // The catalogue's acceptance rules when the service is still offered; a service gone
        // from the catalogue still stands for the tasks that the contract booked with it.
        if (auto *service = qobject_cast<ServiceModeldataLite *>(m_allServices->items().find(row->serviceGuid.oldValue()))) {
            routine->acceptDog.setOldValue(service->acceptDog.oldValue());
            routine->acceptCat.setOldValue(service->acceptCat.oldValue());
            routine->acceptHorse.setOldValue(service->acceptHorse.oldValue());
            routine->acceptOther.setOldValue(service->acceptOther.oldValue());
            routine->maxDogs.setOldValue(service->maxDogs.oldValue());
            routine->maxCats.setOldValue(service->maxCats.oldValue());
            routine->maxHorses.setOldValue(service->maxHorses.oldValue());
            routine->maxOthers.setOldValue(service->maxOthers.oldValue());
        }
        QStringList guids;
        QStringList names;
        // Each entry is resolved to a record key. It is kept when it is a listed pet's record,
        // otherwise mapped through the portal key, otherwise kept as is. Example: entry K, where a
        // pet row has portal key K and record R, gives guid R and that pet's name.
        for (const QJsonValue &value : row->pets.oldValue()) {
            QString guid = value.toString();
            if (!petNames.contains(guid))
                guid = recordOfPortalKey.value(guid, guid);
            guids << guid;
            // An entry matching no pet gets an empty name, which keeps both lists the same length.
            names << petNames.value(guid);
        }
        routine->set_contractServGuid(row->guid.newValue());
        routine->set_bundled(row->includedInVisit.oldValue());
        routine->set_petsGuidList(guids);
        routine->set_petsNameList(names);
        routine->reset();
        // Keyed by the contract service row, which each task names in contractServiceGuid.
        routineOfService.insert(row->guid.oldValue(), routine);
        m_routines->append(routine);
    }

    QHash<QString, VisitOfContract> visits;
    for (const InterventionModeldata *row : contract->interventions.items().items()) {
        VisitOfContract visit;
        visit.date = formatStorageDate(row->date.oldValue());
        visit.begin = formatStorageTime(row->requestedBeginTime.oldValue());
        visit.end = formatStorageTime(row->requestedEndTime.oldValue());
        visit.done = row->checkoutDatetime.oldValue().isValid();
        // Slot entries are read as arrays of begin, end and title; the first entry with the
        // visit's begin and end gives the title.
        for (const QJsonValue &value : getRoutineSlotsByDate(visit.date)) {
            const QJsonArray slot = value.toArray();
            if (slot.at(0).toString() == visit.begin && slot.at(1).toString() == visit.end) {
                visit.slotTitle = slot.at(2).toString();
                break;
            }
        }
        visits.insert(row->guid.oldValue(), visit);
    }

    for (const InterventionTaskModeldata *row : contract->tasks.items().items()) {
        // A task whose intervention is not listed gets an empty visit: no date, no times, not
        // done.
        const VisitOfContract visit = visits.value(row->interventionGuid.oldValue());
        auto *task = new SitterBasketTaskModeldata(nullptr);
        // A task whose service row is not listed gets a null routine. recompute charges no service
        // for it, and makeContractFromBasket leaves it out.
        task->set_routine(routineOfService.value(row->contractServiceGuid.oldValue(), nullptr));
        task->set_tourDate(visit.date);
        task->set_timeBegin(visit.begin);
        task->set_timeEnd(visit.end);
        task->set_slotTitle(visit.slotTitle);
        task->set_locked(visit.done);
        // A carried-out visit counts the contract's pets, the list every visit was priced with, so
        // recompute prices it as it was charged.
        if (visit.done)
            task->set_visitPets(contractPets);
        m_tasks->append(task);
    }
    // Prices and counts once for the whole fill instead of once per row.
    recompute();
    Q_EMIT filledFromContract();
}

// Copies the contract's own copy of the category prices into the basket's category as loaded
// values. The callers (fillFromContract, setVisitCategory) reset the category afterwards.
void SitterBasketHelper::takeVisitPricesOf(const ContractModeldataFull &contract)
{
    VisitCategoryModeldataFull &category = *m_visitCategory;
    category.basePrice.setOldValue(contract.visitBasePrice.oldValue());
    category.useCommon.setOldValue(contract.visitUseCommon.oldValue());
    category.inclAll.setOldValue(contract.visitInclAll.oldValue());
    category.inclDog.setOldValue(contract.visitInclDog.oldValue());
    category.inclCat.setOldValue(contract.visitInclCat.oldValue());
    category.inclHorse.setOldValue(contract.visitInclHorse.oldValue());
    category.inclOther.setOldValue(contract.visitInclOther.oldValue());
    category.supplAll.setOldValue(contract.visitSupplAll.oldValue());
    category.supplDog.setOldValue(contract.visitSupplDog.oldValue());
    category.supplCat.setOldValue(contract.visitSupplCat.oldValue());
    category.supplHorse.setOldValue(contract.visitSupplHorse.oldValue());
    category.supplOther.setOldValue(contract.visitSupplOther.oldValue());
}

// Prices leave at the cent the basket charged them (recompute counts in whole cents): a routine's
// loaded prices, the ones it was saved with.
void SitterBasketHelper::makeContractFromBasket()
{
    // A contract with a non-empty guid is synced. With no contract, or one not yet saved, a
    // contract is made from the basket, and the request carries an empty contract_guid.
    const bool known = m_contract && !m_contract->getGuid().isEmpty();
    const int command = known ? CommandType::SYNC_CONTRACT_WITH_BASKET : CommandType::MAKE_CONTRACT_FROM_BASKET;

    QJsonArray pets;
    // The selected pets plus the pets of carried-out visits, in the basket's pet order.
    for (const QString &guid : contractPets())
        pets.append(guid);
    QJsonArray options;
    // Options send their edited values, with prices rounded to two decimals.
    for (const SitterBasketOptionModeldata *option : m_options->items()) {
        options.append(QJsonObject{
            {QStringLiteral("contractopt_title"), option->title.newValue()},
            {QStringLiteral("contractopt_price"), roundTwoDecimals(option->price.newValue())},
            {QStringLiteral("contractopt_repeat"), option->repeated.newValue()},
            {QStringLiteral("contractopt_coef"), option->coef()},
        });
    }
    QJsonArray tasks;
    // One entry per task, each repeating its routine's service, pets and base price next to the
    // task's date and slot: a routine booked on three visits appears three times. Tasks without a
    // routine are skipped.
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        const SitterBasketRoutineModeldata *routine = task->routine();
        if (!routine)
            continue;
        tasks.append(QJsonObject{
            {QStringLiteral("contractserv_guid"), routine->contractServGuid()},
            {QStringLiteral("contractserv_service"), routine->getGuid()},
            {QStringLiteral("contractserv_base_price"), roundTwoDecimals(routine->basePrice.oldValue())},
            {QStringLiteral("contractserv_pets"), textArray(routine->petsGuidList())},
            {QStringLiteral("inter_date"), task->tourDate()},
            {QStringLiteral("inter_requested_begin_time"), task->timeBegin()},
            {QStringLiteral("inter_requested_end_time"), task->timeEnd()},
        });
    }
    // The client and the visit category are named by guid only.
    const QJsonObject payload{
        {QStringLiteral("contract_guid"), known ? m_contract->getGuid() : QString()},
        {QStringLiteral("contract_parent"), m_client->getGuid()},
        {QStringLiteral("contract_visit_guid"), m_visitCategory->getGuid()},
        {QStringLiteral("contract_pets"), pets},
        {QStringLiteral("contract_options"), options},
        {QStringLiteral("intervention_tasks"), tasks},
    };
    // The request leaves through sendFrameRequested; this method changes nothing in the basket.
    Q_EMIT sendFrameRequested(Frame::request(command).setPayload(payload));
}

} // namespace Ombrel
