/*
 * Holds and prices a sitter basket: a client, a visit category, pets, routines (services booked
 * for some pets), tasks that place routines at a date and slot, and options, next to the reference
 * lists given at construction. Edits that would change what carried-out visits cost are refused
 * through changeRefused with one of the messages below. After each structural change, recompute
 * derives the pet count, the total, validity and the task index from the lists. Replies to
 * GET_PARENTINFO and GET_VISIT_CATEGORY come back through onRecvFrame. Closing days are computed
 * on a timer that coalesces schedule changes.
 */
#include "baskets/sitterbaskethelper.h"

#include "baskets/sitterbasketpets.h"
#include "core/cents.h"
#include "core/datetimetext.h"
#include "core/enums.h"

#include <QHash>
#include <QQmlEngine>
#include <QSet>

#include <algorithm>

namespace Ombrel {

// User-facing messages in French, each with one %1 that refuse fills with the name concerned.
const QString SitterBasketHelper::refusalPetCarriedOut =
    QStringLiteral("%1 compte dans une visite déjà effectuée : l’animal reste au contrat.");
const QString SitterBasketHelper::refusalDoneVisitsRepriced =
    QStringLiteral("Le contrat compte les mêmes animaux à chaque visite : avec %1, les visites déjà effectuées "
                   "changeraient de prix.");
const QString SitterBasketHelper::refusalSupplementEdited =
    QStringLiteral("Les suppléments par animal de %1 sont ceux du contrat ou du catalogue : ils ne se modifient "
                   "pas ici.");
const QString SitterBasketHelper::refusalRoutineDone =
    QStringLiteral("Toutes les visites de %1 ont été effectuées : ce service ne change plus.");
const QString SitterBasketHelper::refusalServiceGone =
    QStringLiteral("%1 n’est plus au catalogue : ses prochaines visites ne peuvent pas devenir un nouveau service "
                   "du contrat.");
const QString SitterBasketHelper::refusalCategoryOfDoneVisits =
    QStringLiteral("Des visites du contrat ont été effectuées au tarif de %1 : la catégorie de visite ne change "
                   "plus.");
const QString SitterBasketHelper::refusalOptionAdded =
    QStringLiteral("Le contrat compte les mêmes options à chaque visite : avec %1, les visites déjà effectuées "
                   "changeraient de prix.");
const QString SitterBasketHelper::refusalOptionRemoved =
    QStringLiteral("Le contrat compte les mêmes options à chaque visite : sans %1, les visites déjà effectuées "
                   "changeraient de prix.");

// The reference lists are kept as given; everything the basket owns is created with the helper as
// parent. Pets and options are keyed by guid, which countPets relies on through keyIndex.
SitterBasketHelper::SitterBasketHelper(ParentInfoModeldataLiteListWrapper *allParentInfos,
                                       PetInfoModeldataLiteListWrapper *allPetInfos,
                                       VisitCategoryModeldataLiteListWrapper *allVisitCategories,
                                       VisitServiceModeldataLiteListWrapper *allVisitServices,
                                       VisitOptionModeldataLiteListWrapper *allVisitOptions,
                                       ServiceModeldataLiteListWrapper *allServices,
                                       ServiceScheduleModeldataLiteListWrapper *allServiceSchedules,
                                       ServiceExtraScheduleModeldataLiteListWrapper *allServiceExtraSchedules,
                                       QObject *parent)
    : QObject(parent)
    , m_allParentInfos(allParentInfos)
    , m_allPetInfos(allPetInfos)
    , m_allVisitCategories(allVisitCategories)
    , m_allVisitServices(allVisitServices)
    , m_allVisitOptions(allVisitOptions)
    , m_allServices(allServices)
    , m_allServiceSchedules(allServiceSchedules)
    , m_allServiceExtraSchedules(allServiceExtraSchedules)
    , m_client(new ParentInfoModeldataFull(this))
    , m_visitCategory(new VisitCategoryModeldataFull(this))
    , m_pets(new ObjectListModel<SitterBasketPetModeldata>(this, &AbstractModeldata::getGuid))
    , m_routines(new ObjectListModel<SitterBasketRoutineModeldata>(this))
    , m_slotsSched(new ObjectListModel<SitterBasketTimeslotModeldata>(this))
    , m_slotsTrash(new ObjectListModel<SitterBasketTimeslotModeldata>(this))
    , m_tasks(new ObjectListModel<SitterBasketTaskModeldata>(this))
    , m_options(new ObjectListModel<SitterBasketOptionModeldata>(this, &AbstractModeldata::getGuid))
    , m_draft(new SitterBasketRoutineModeldata(this))
    , m_draftOption(new SitterBasketOptionModeldata(this))
{
    m_pets->addTriggerSignal(&AbstractModeldata::changed);
    m_routines->addTriggerSignal(&SitterBasketRoutineModeldata::changed);
    m_tasks->addTriggerSignal(&SitterBasketTaskModeldata::changed);
    m_options->addTriggerSignal(&AbstractModeldata::changed);
    // Keeps the QML engine from deleting the helper once it is handed to QML.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    // A reload of a schedule list signals once per row: one computation follows the burst.
    m_closingDaysTimer.setSingleShot(true);
    // Each restart stops the timer and starts it again, so changes less than a second apart give
    // one computeClosingDays, a second after the last change.
    m_closingDaysTimer.setInterval(1000);
    connect(this, &SitterBasketHelper::limitDateBeginChanged, this, &SitterBasketHelper::restartClosingDaysTimer);
    connect(this, &SitterBasketHelper::limitDateEndChanged, this, &SitterBasketHelper::restartClosingDaysTimer);
    // Both schedule lists must be non-null, since their models are connected here.
    connect(m_allServiceSchedules->model(), &ObjectListModelBase::changed, this,
            &SitterBasketHelper::restartClosingDaysTimer);
    connect(m_allServiceExtraSchedules->model(), &ObjectListModelBase::changed, this,
            &SitterBasketHelper::restartClosingDaysTimer);
    connect(&m_closingDaysTimer, &QTimer::timeout, this, &SitterBasketHelper::computeClosingDays);
    // The first computation is scheduled too, so closing days are computed a second after
    // construction even with no change.
    restartClosingDaysTimer();
}

SitterBasketHelper::~SitterBasketHelper() = default;

// Identifies a routine by service and pets. The pets are sorted, so their order does not matter:
// service S booked for b then a gives S:a+b. A null routine gives an empty key.
QString SitterBasketHelper::routineKey(const SitterBasketRoutineModeldata *routine)
{
    if (!routine)
        return QString();
    QStringList pets = routine->petsGuidList();
    std::sort(pets.begin(), pets.end());
    return QStringLiteral("%1:%2").arg(routine->getGuid(), pets.join(QLatin1Char('+')));
}

QString SitterBasketHelper::taskKey(const SitterBasketRoutineModeldata *routine, const QString &date,
                                    const QString &begin, const QString &end)
{
    if (!routine)
        return QString();
    // Extends the routine key with the date and slot; recompute indexes tasks by this key.
    return QStringLiteral("%1:%2:%3:%4").arg(routineKey(routine), date, begin, end);
}

QString SitterBasketHelper::visitKey(const SitterBasketTaskModeldata *task)
{
    // All tasks of one date and slot form one visit, whatever their routine; recompute charges the
    // visit price once per distinct key.
    return QStringLiteral("%1:%2:%3").arg(task->tourDate(), task->timeBegin(), task->timeEnd());
}

bool SitterBasketHelper::set_contract(ContractModeldataFull *contract)
{
    // Compared by pointer; a different object for the same contract still emits.
    if (m_contract == contract)
        return false;
    m_contract = contract;
    Q_EMIT contractChanged(contract);
    return true;
}

bool SitterBasketHelper::set_limitDateBegin(const QString &limitDateBegin)
{
    if (m_limitDateBegin == limitDateBegin)
        return false;
    m_limitDateBegin = limitDateBegin;
    Q_EMIT limitDateBeginChanged(m_limitDateBegin);
    return true;
}

bool SitterBasketHelper::set_limitDateEnd(const QString &limitDateEnd)
{
    if (m_limitDateEnd == limitDateEnd)
        return false;
    m_limitDateEnd = limitDateEnd;
    Q_EMIT limitDateEndChanged(m_limitDateEnd);
    return true;
}

bool SitterBasketHelper::setCurrentRoutine(SitterBasketRoutineModeldata *routine)
{
    if (m_currentRoutine == routine)
        return false;
    // A routine left without saveRoutine keeps the prices it was saved with: what the form wrote
    // into it was never charged nor sent.
    if (m_currentRoutine && m_routines->items().contains(m_currentRoutine))
        m_currentRoutine->dropPriceEdits();
    m_currentRoutine = routine;
    Q_EMIT currentRoutineChanged(routine);
    return true;
}

void SitterBasketHelper::refuse(const QString &reason, const QString &name)
{
    // QString::arg fills the message's %1 with the name.
    Q_EMIT changeRefused(reason.arg(name));
}

void SitterBasketHelper::restartClosingDaysTimer()
{
    m_closingDaysTimer.stop();
    m_closingDaysTimer.start();
}

template <typename T>
void SitterBasketHelper::detach(ObjectListModel<T> *list, T *row)
{
    // Once the helper is the parent, the list leaves the row's deletion to the helper.
    row->setParent(this);
    list->remove(row);
}

// Used by the routine and task halves of the helper, which live in their own sources.
template void SitterBasketHelper::detach(ObjectListModel<SitterBasketTaskModeldata> *, SitterBasketTaskModeldata *);
template void SitterBasketHelper::detach(ObjectListModel<SitterBasketRoutineModeldata> *, SitterBasketRoutineModeldata *);

// Matches by service guid, so it finds tasks of any routine of that service, whatever pets they
// are booked for.
bool SitterBasketHelper::hasTasksOf(const QString &serviceGuid) const
{
    const QVector<SitterBasketTaskModeldata *> &tasks = m_tasks->items();
    return std::any_of(tasks.cbegin(), tasks.cend(), [&serviceGuid](const SitterBasketTaskModeldata *task) {
        return task->routine() && task->routine()->getGuid() == serviceGuid;
    });
}

// Matches this one routine object only.
bool SitterBasketHelper::hasTasksOf(const SitterBasketRoutineModeldata *routine) const
{
    const QVector<SitterBasketTaskModeldata *> &tasks = m_tasks->items();
    return std::any_of(tasks.cbegin(), tasks.cend(),
                       [routine](const SitterBasketTaskModeldata *task) { return task->routine() == routine; });
}

// Empties the basket back to no contract and no client. The current routine is cleared while it is
// still in the list, so its unsaved price edits are dropped before the lists are emptied.
// recompute then sets every derived figure from the empty lists before cleared is emitted.
void SitterBasketHelper::abort()
{
    set_contract(nullptr);
    setCurrentRoutine(nullptr);
    set_totalPrice(0.0);
    set_nbTasks(0);
    set_nbPets(0);
    m_draft->clear();
    m_options->clear();
    m_tasks->clear();
    m_routines->clear();
    m_pets->clear();
    m_visitCategory->clear();
    m_client->clear();
    recompute();
    Q_EMIT cleared();
}

void SitterBasketHelper::initialize(ParentInfoModeldataLite *parentInfo)
{
    // A null client leaves the basket empty.
    abort();
    if (!parentInfo)
        return;
    m_client->clear();
    m_client->setGuid(parentInfo->getGuid());
    const QString clientGuid = m_client->getGuid();
    // Asks for the full client record, with its standing discount; onRecvFrame applies the reply
    // only while the basket still has this client.
    Q_EMIT sendFrameRequested(
        Frame::request(CommandType::GET_PARENTINFO).setPayload(QJsonObject{{QStringLiteral("parentinfo_guid"), clientGuid}}));

    QVector<SitterBasketPetModeldata *> pets;
    // The client's pets are picked from the reference list by owner guid, each copy built from its
    // row's JSON.
    for (PetInfoModeldataLite *row : m_allPetInfos->items().items()) {
        if (row->ownerGuid.oldValue() != clientGuid)
            continue;
        auto *pet = new SitterBasketPetModeldata(nullptr);
        pet->updateFromJson(row->toJson(true), true);
        pets.append(pet);
    }
    // Pets that may be booked first, each group by display name.
    std::sort(pets.begin(), pets.end(), [](const SitterBasketPetModeldata *a, const SitterBasketPetModeldata *b) {
        if (a->blacklist.oldValue() != b->blacklist.oldValue())
            return !a->blacklist.oldValue();
        return SitterBasketPets::loadedDisplayName(a) < SitterBasketPets::loadedDisplayName(b);
    });
    m_pets->setItems(pets);
}

void SitterBasketHelper::handleQuickAddedParent(ParentInfoModeldataLite *parentInfoEntry, const QJsonObject &fullInfo)
{
    // initialize still sends its request; applying fullInfo at once prices the basket without
    // waiting for the reply.
    initialize(parentInfoEntry);
    m_client->updateFromJson(fullInfo, true);
    recompute();
}

void SitterBasketHelper::onRecvFrame(const Frame &frame)
{
    // Only replies are handled; other frame types and commands are ignored.
    if (frame.type() != FrameType::REPLY)
        return;
    const QJsonObject payload = frame.payload().toObject();
    if (frame.command() == CommandType::GET_PARENTINFO) {
        // The client's standing discount prices the basket.
        if (payload.value(QStringLiteral("parentinfo_guid")).toString() == m_client->getGuid()) {
            m_client->updateFromJson(payload, true);
            recompute();
        }
    } else if (frame.command() == CommandType::GET_VISIT_CATEGORY) {
        if (payload.value(QStringLiteral("visitcat_guid")).toString() != m_visitCategory->getGuid())
            return;
        // A reply is matched by the category alone: it may answer the previous basket of this
        // helper. A contract keeps the visit prices it was made with, its visits carried out
        // included, so it takes of the category what opening it takes; a new basket takes the
        // category whole.
        if (m_contract) {
            VisitCategoryModeldataLite category;
            category.updateFromJson(payload, true);
            takeAnimalRulesOf(category);
        } else {
            m_visitCategory->updateFromJson(payload, true);
        }
        recompute();
    }
}

void SitterBasketHelper::takeAnimalRulesOf(const VisitCategoryModeldataLite &category)
{
    // Copies each field's loaded value and resets that field alone, leaving the category's prices
    // and other fields untouched.
    const auto take = [](auto &to, const auto &from) {
        to.setOldValue(from.oldValue());
        to.reset();
    };
    VisitCategoryModeldataFull &own = *m_visitCategory;
    take(own.acceptDog, category.acceptDog);
    take(own.acceptCat, category.acceptCat);
    take(own.acceptHorse, category.acceptHorse);
    take(own.acceptOther, category.acceptOther);
    take(own.maxDogs, category.maxDogs);
    take(own.maxCats, category.maxCats);
    take(own.maxHorses, category.maxHorses);
    take(own.maxOthers, category.maxOthers);
}

// Switches the basket to another visit category. It adds routines for the services the category
// includes and drops bundled routines the category no longer includes, then recomputes and asks
// the server for the category's full record. A null category is ignored.
void SitterBasketHelper::setVisitCategory(VisitCategoryModeldataLite *visitcategory)
{
    if (!visitcategory)
        return;
    const bool chosenAgain = visitcategory->getGuid() == m_visitCategory->getGuid();
    // The visits carried out were charged at the contract's category, and the request has one
    // category for every visit: the contract keeps it. Choosing it again changes nothing.
    if (hasCarriedOutVisits()) {
        // Choosing the current category again is accepted silently; any other choice is refused,
        // naming the current category's title.
        if (!chosenAgain)
            refuse(refusalCategoryOfDoneVisits, m_visitCategory->title.oldValue());
        return;
    }
    // A saved contract's request names its category alone, and the server charges it at the
    // contract's own copy of that category's prices, whatever the catalogue says now: that
    // category chosen again changes nothing, and chosen back gives those prices back.
    const QString ownCategory =
        m_contract && !m_contract->getGuid().isEmpty() ? m_contract->visitGuid.oldValue() : QString();
    if (chosenAgain && !ownCategory.isEmpty() && visitcategory->getGuid() == ownCategory)
        return;
    // The catalogue entry replaces the basket's category, prices included.
    m_visitCategory->updateFromJson(visitcategory->toJson(true), true);
    const QString categoryGuid = m_visitCategory->getGuid();
    if (!ownCategory.isEmpty() && categoryGuid == ownCategory) {
        // Back at the contract's category, the contract's copies of the prices replace the
        // catalogue prices just loaded.
        takeVisitPricesOf(*m_contract);
        m_visitCategory->reset();
    }

    QSet<QString> included;
    // The category's services are taken from the link list. Each one not yet booked under any
    // routine becomes a bundled routine for the selected pets it accepts. A service missing from
    // the catalogue is still marked as included but gets no routine.
    for (VisitServiceModeldataLite *link : m_allVisitServices->items().items()) {
        if (link->visitCategoryGuid.newValue() != categoryGuid)
            continue;
        const QString serviceGuid = link->serviceGuid.newValue();
        included.insert(serviceGuid);
        const QVector<SitterBasketRoutineModeldata *> &routines = m_routines->items();
        const bool booked = std::any_of(routines.cbegin(), routines.cend(),
                                        [&serviceGuid](const SitterBasketRoutineModeldata *routine) {
                                            return routine->getGuid() == serviceGuid;
                                        });
        if (booked)
            continue;
        auto *service = qobject_cast<ServiceModeldataLite *>(m_allServices->items().find(serviceGuid));
        if (!service)
            continue;
        auto *routine = new SitterBasketRoutineModeldata(nullptr);
        routine->sync(service);
        routine->set_bundled(true);
        QStringList guids;
        QStringList names;
        for (SitterBasketPetModeldata *pet : m_pets->items()) {
            if (pet->sel() && SitterBasketPets::accepts(routine, pet)) {
                guids << pet->getGuid();
                names << SitterBasketPets::editedDisplayName(pet);
            }
        }
        routine->set_petsGuidList(guids);
        routine->set_petsNameList(names);
        m_routines->append(routine);
    }

    // A copy, because routines may leave the list inside the loop.
    const QVector<SitterBasketRoutineModeldata *> snapshot = m_routines->items();
    for (SitterBasketRoutineModeldata *routine : snapshot) {
        // A routine of an included service becomes bundled, so its base price is no longer charged
        // per task. A routine outside the category that still has tasks stays, unbundled. A
        // bundled routine without tasks is dropped. A routine never bundled and without tasks
        // stays.
        if (included.contains(routine->getGuid())) {
            routine->set_bundled(true);
        } else if (hasTasksOf(routine->getGuid())) {
            routine->set_bundled(false);
        } else if (routine->bundled()) {
            // A bundled routine leaves with the category that brought it. The views learn it from
            // the list, except the one editing it, which is told.
            if (routine == m_currentRoutine) {
                setCurrentRoutine(nullptr);
                detach(m_routines, routine);
                Q_EMIT routineRemoved(routine);
                routine->deleteLater();
            } else {
                m_routines->remove(routine);
            }
        }
    }
    recompute();
    // onRecvFrame receives the reply; with a contract open, it takes only the animal rules.
    Q_EMIT sendFrameRequested(Frame::request(CommandType::GET_VISIT_CATEGORY)
                                  .setPayload(QJsonObject{{QStringLiteral("visitcat_guid"), categoryGuid}}));
}

namespace {

struct PetCounts
{
    // Counts every pet; the four kinds below count only pets of their kind, so a pet of no kind is
    // counted in all alone.
    int all = 0;
    int dogs = 0;
    int cats = 0;
    int horses = 0;
    int others = 0;

    void add(const PetInfoModeldataLite *pet)
    {
        ++all;
        switch (SitterBasketPets::kindOf(pet)) {
        case AnimalType::DOG: ++dogs; break;
        case AnimalType::CAT: ++cats; break;
        case AnimalType::HORSE: ++horses; break;
        case AnimalType::OTHER: ++others; break;
        default: break;
        }
    }
    // Leaves out pets of no kind, unlike all.
    int ofTheFourKinds() const { return dogs + cats + horses + others; }
};

// The supplement of a priced row (a visit category or a service), in cents: one rate for every
// pet beyond those included (`commonCount` pets), or one rate per kind. The loaded values are the
// ones the contract charges.
template <typename Priced>
double supplementCents(const Priced &row, int commonCount, const PetCounts &counts)
{
    // A visit category passes all its pets as commonCount, while a routine passes only those of
    // the four kinds (see visitCents and recompute).
    if (row.useCommon.oldValue())
        return Cents::perUnitBeyond(row.supplAll.oldValue(), commonCount, row.inclAll.oldValue());
    return Cents::perUnitBeyond(row.supplDog.oldValue(), counts.dogs, row.inclDog.oldValue())
           + Cents::perUnitBeyond(row.supplCat.oldValue(), counts.cats, row.inclCat.oldValue())
           + Cents::perUnitBeyond(row.supplHorse.oldValue(), counts.horses, row.inclHorse.oldValue())
           + Cents::perUnitBeyond(row.supplOther.oldValue(), counts.others, row.inclOther.oldValue());
}

PetCounts countPets(const ObjectListModel<SitterBasketPetModeldata> &pets, const QStringList &guids)
{
    PetCounts counts;
    for (const QString &guid : guids) {
        // Guids of pets no longer in the basket are skipped.
        if (const SitterBasketPetModeldata *pet = pets.keyIndex().value(guid, nullptr))
            counts.add(pet);
    }
    return counts;
}

bool acceptsAnyAnimal(const SitterBasketRoutineModeldata *routine)
{
    // Reads the edited accept flags; a routine that accepts no animal needs no pets to be valid.
    return routine->acceptDog.newValue() || routine->acceptCat.newValue() || routine->acceptHorse.newValue()
           || routine->acceptOther.newValue();
}

// One visit of the sitter: a date and a slot. A visit carried out counts the pets it was carried
// out with.
struct Visit
{
    // Stays false for a visit whose tasks are all open; such a visit is priced with the contract's
    // pets.
    bool carriedOut = false;
    // The pets of its locked tasks, each once, in first-seen order.
    QStringList pets;
};

} // namespace

double SitterBasketHelper::serviceDiscount() const
{
    // A saved contract keeps the discount it was made with, none included. A basket without one
    // takes the client's standing discount, as does a contract not yet saved that gives none.
    if (m_contract && (!m_contract->getGuid().isEmpty() || m_contract->parentDiscountValue.oldValue() > 0))
        return m_contract->parentDiscountValue.oldValue();
    return m_client->discountServiceValue.oldValue();
}

QSet<QString> SitterBasketHelper::carriedOutPets() const
{
    QSet<QString> guids;
    // Only locked tasks count: the visit pets stored on them and the pets of their routine.
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (!task->locked())
            continue;
        for (const QString &guid : task->visitPets())
            guids.insert(guid);
        if (task->routine()) {
            for (const QString &guid : task->routine()->petsGuidList())
                guids.insert(guid);
        }
    }
    return guids;
}

QStringList SitterBasketHelper::contractPets() const
{
    const QSet<QString> carriedOut = carriedOutPets();
    QStringList guids;
    // Follows the basket's pet order; a pet of a carried-out visit stays even when unselected.
    for (const SitterBasketPetModeldata *pet : m_pets->items()) {
        if (pet->sel() || carriedOut.contains(pet->getGuid()))
            guids << pet->getGuid();
    }
    return guids;
}

double SitterBasketHelper::visitCents(const QStringList &pets) const
{
    const PetCounts counts = countPets(*m_pets, pets);
    // Base price plus supplement in cents, with the supplement counting every listed pet; the
    // contract's visit rebate comes off only when there is a contract.
    const double price = Cents::fromAmount(m_visitCategory->basePrice.oldValue())
                         + supplementCents(*m_visitCategory, counts.all, counts);
    if (!m_contract)
        return price;
    return Cents::lessDiscount(price, m_contract->visitRebateValue.oldValue(), m_contract->visitRebateUnit.oldValue());
}

bool SitterBasketHelper::hasCarriedOutVisits() const
{
    const QVector<SitterBasketTaskModeldata *> &tasks = m_tasks->items();
    // fillFromContract locks the tasks of visits that have a checkout time.
    return std::any_of(tasks.cbegin(), tasks.cend(), [](const SitterBasketTaskModeldata *task) { return task->locked(); });
}

bool SitterBasketHelper::doneVisitsKeepTheirPrice(const QStringList &pets) const
{
    // A pet change passes when no visit is carried out, or when the new pet list prices a visit
    // exactly as the contract's current pets do.
    return !hasCarriedOutVisits() || visitCents(pets) == visitCents(contractPets());
}

bool SitterBasketHelper::repricesDoneVisits(double price, bool repeated) const
{
    // A repeated option is charged once per visit, carried-out visits included (see recompute), so
    // a non-zero one reprices them. A one-off option, or one that rounds to zero cents, does not.
    return repeated && Cents::fromAmount(price) != 0 && hasCarriedOutVisits();
}

// Every amount is counted in whole cents and every percentage taken exactly (core/cents.h), so
// each figure shown is the exact decimal result rounded half up to the cent, and the total is the
// sum of what is shown. A visit is charged for the pets the contract lists, as the contract charges
// every visit, but one carried out, which counts those it was carried out with (the basket refuses
// a change of pets that would charge them otherwise).
void SitterBasketHelper::recompute()
{
    // nbPets counts selected pets only, not the pets kept by carried-out visits.
    int selected = 0;
    for (const SitterBasketPetModeldata *pet : m_pets->items()) {
        if (pet->sel())
            ++selected;
    }
    set_nbPets(selected);

    QHash<QString, Visit> visits;
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        // operator[] inserts an empty visit for every key, so open visits are counted too.
        Visit &visit = visits[visitKey(task)];
        if (!task->locked())
            continue;
        visit.carriedOut = true;
        for (const QString &guid : task->visitPets()) {
            if (!visit.pets.contains(guid))
                visit.pets << guid;
        }
    }
    // Example: tasks of routines A and B on Monday 9–10 and of A on Tuesday 9–10 make two visits.
    const int nbVisits = visits.size();
    double sum = 0.0;
    if (nbVisits > 0) {
        // Priced once, since every open visit costs the same.
        const double openVisitPrice = visitCents(contractPets());
        for (const Visit &visit : qAsConst(visits))
            sum += visit.carriedOut ? visitCents(visit.pets) : openVisitPrice;
    }

    // A routine's supplement counts the pets it is booked for, whatever else the basket holds.
    QHash<const SitterBasketRoutineModeldata *, double> supplements;
    for (SitterBasketRoutineModeldata *routine : m_routines->items()) {
        const PetCounts counts = countPets(*m_pets, routine->petsGuidList());
        const double supplement = supplementCents(*routine, counts.ofTheFourKinds(), counts);
        supplements.insert(routine, supplement);
        // suppl is the per-task supplement shown for the routine.
        routine->set_suppl(Cents::toAmount(supplement));
    }

    QHash<QString, SitterBasketTaskModeldata *> index;
    QHash<const SitterBasketRoutineModeldata *, int> tasksPerRoutine;
    // Each task charges its routine's supplement, plus the base price when the routine is not
    // bundled, so a routine on three tasks is charged three times. Tasks without a routine charge
    // nothing here and stay out of the index; of two tasks with one key, the later one is indexed.
    for (SitterBasketTaskModeldata *task : m_tasks->items()) {
        const SitterBasketRoutineModeldata *routine = task->routine();
        if (!routine)
            continue;
        ++tasksPerRoutine[routine];
        index.insert(taskKey(routine, task->tourDate(), task->timeBegin(), task->timeEnd()), task);
        if (!routine->bundled())
            sum += Cents::fromAmount(routine->basePrice.oldValue());
        sum += supplements.value(routine);
    }
    m_taskIndex = index;

    for (const SitterBasketOptionModeldata *option : m_options->items()) {
        const double amount = Cents::times(Cents::fromAmount(option->price.newValue()), option->coef());
        // Price times coefficient; a repeated option is counted once per visit, so with 3 visits
        // it is counted three times.
        sum += option->repeated.newValue() ? amount * nbVisits : amount;
    }

    // The percentage comes off the whole sum first, then the contract's voucher.
    const double discount = serviceDiscount();
    if (discount > 0)
        sum = Cents::lessPercent(sum, discount);
    if (m_contract)
        sum = Cents::lessDiscount(sum, m_contract->voucherValue.oldValue(), m_contract->voucherUnit.oldValue());

    // Validity needs at least one routine and one task, every routine booked on some task, and
    // every routine that accepts any animal booked for at least one pet.
    bool valid = !m_routines->items().isEmpty() && !m_tasks->items().isEmpty();
    for (const SitterBasketRoutineModeldata *routine : m_routines->items()) {
        if (!valid)
            break;
        valid = tasksPerRoutine.value(routine) > 0 && (!acceptsAnyAnimal(routine) || !routine->petsGuidList().isEmpty());
    }
    set_valid(valid);
    // Converted from cents back to an amount only at the very end.
    set_totalPrice(Cents::toAmount(sum));
    set_nbTasks(m_tasks->items().size());
}

} // namespace Ombrel
