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
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);

    // A reload of a schedule list signals once per row: one computation follows the burst.
    m_closingDaysTimer.setSingleShot(true);
    m_closingDaysTimer.setInterval(1000);
    connect(this, &SitterBasketHelper::limitDateBeginChanged, this, &SitterBasketHelper::restartClosingDaysTimer);
    connect(this, &SitterBasketHelper::limitDateEndChanged, this, &SitterBasketHelper::restartClosingDaysTimer);
    connect(m_allServiceSchedules->model(), &ObjectListModelBase::changed, this,
            &SitterBasketHelper::restartClosingDaysTimer);
    connect(m_allServiceExtraSchedules->model(), &ObjectListModelBase::changed, this,
            &SitterBasketHelper::restartClosingDaysTimer);
    connect(&m_closingDaysTimer, &QTimer::timeout, this, &SitterBasketHelper::computeClosingDays);
    restartClosingDaysTimer();
}

SitterBasketHelper::~SitterBasketHelper() = default;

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
    return QStringLiteral("%1:%2:%3:%4").arg(routineKey(routine), date, begin, end);
}

QString SitterBasketHelper::visitKey(const SitterBasketTaskModeldata *task)
{
    return QStringLiteral("%1:%2:%3").arg(task->tourDate(), task->timeBegin(), task->timeEnd());
}

bool SitterBasketHelper::set_contract(ContractModeldataFull *contract)
{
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
    m_currentRoutine = routine;
    m_openedPrices = QJsonObject();
    Q_EMIT currentRoutineChanged(routine);
    return true;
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

bool SitterBasketHelper::hasTasksOf(const QString &serviceGuid) const
{
    const QVector<SitterBasketTaskModeldata *> &tasks = m_tasks->items();
    return std::any_of(tasks.cbegin(), tasks.cend(), [&serviceGuid](const SitterBasketTaskModeldata *task) {
        return task->routine() && task->routine()->getGuid() == serviceGuid;
    });
}

bool SitterBasketHelper::hasTasksOf(const SitterBasketRoutineModeldata *routine) const
{
    const QVector<SitterBasketTaskModeldata *> &tasks = m_tasks->items();
    return std::any_of(tasks.cbegin(), tasks.cend(),
                       [routine](const SitterBasketTaskModeldata *task) { return task->routine() == routine; });
}

void SitterBasketHelper::abort()
{
    set_contract(nullptr);
    setCurrentRoutine(nullptr);
    m_openedPrices = QJsonObject();
    m_frozenCopies.clear();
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
    abort();
    if (!parentInfo)
        return;
    m_client->clear();
    m_client->setGuid(parentInfo->getGuid());
    const QString clientGuid = m_client->getGuid();
    Q_EMIT sendFrameRequested(
        Frame::request(CommandType::GET_PARENTINFO).setPayload(QJsonObject{{QStringLiteral("parentinfo_guid"), clientGuid}}));

    QVector<SitterBasketPetModeldata *> pets;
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
    initialize(parentInfoEntry);
    m_client->updateFromJson(fullInfo, true);
    recompute();
}

void SitterBasketHelper::onRecvFrame(const Frame &frame)
{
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
        if (payload.value(QStringLiteral("visitcat_guid")).toString() == m_visitCategory->getGuid())
            m_visitCategory->updateFromJson(payload, true);
    }
}

void SitterBasketHelper::setVisitCategory(VisitCategoryModeldataLite *visitcategory)
{
    if (!visitcategory)
        return;
    m_visitCategory->updateFromJson(visitcategory->toJson(true), true);
    const QString categoryGuid = m_visitCategory->getGuid();

    QSet<QString> included;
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

    const QVector<SitterBasketRoutineModeldata *> snapshot = m_routines->items();
    for (SitterBasketRoutineModeldata *routine : snapshot) {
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
    Q_EMIT sendFrameRequested(Frame::request(CommandType::GET_VISIT_CATEGORY)
                                  .setPayload(QJsonObject{{QStringLiteral("visitcat_guid"), categoryGuid}}));
}

namespace {

struct PetCounts
{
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
    int ofTheFourKinds() const { return dogs + cats + horses + others; }
};

// The supplement of a priced row (a visit category or a service), in cents: one rate for every
// pet beyond those included (`commonCount` pets), or one rate per kind.
template <typename Priced>
double supplementCents(const Priced &row, int commonCount, const PetCounts &counts)
{
    if (row.useCommon.newValue())
        return Cents::perUnitBeyond(row.supplAll.newValue(), commonCount, row.inclAll.newValue());
    return Cents::perUnitBeyond(row.supplDog.newValue(), counts.dogs, row.inclDog.newValue())
           + Cents::perUnitBeyond(row.supplCat.newValue(), counts.cats, row.inclCat.newValue())
           + Cents::perUnitBeyond(row.supplHorse.newValue(), counts.horses, row.inclHorse.newValue())
           + Cents::perUnitBeyond(row.supplOther.newValue(), counts.others, row.inclOther.newValue());
}

bool acceptsAnyAnimal(const SitterBasketRoutineModeldata *routine)
{
    return routine->acceptDog.newValue() || routine->acceptCat.newValue() || routine->acceptHorse.newValue()
           || routine->acceptOther.newValue();
}

// One visit of the sitter: a date and a slot. A visit carried out counts the pets it was carried
// out with, whatever the basket now selects.
struct Visit
{
    bool carriedOut = false;
    QSet<QString> pets;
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

// Every amount is counted in whole cents and every percentage taken exactly (core/cents.h), so
// each figure shown is the exact decimal result rounded half up to the cent, and the total is the
// sum of what is shown.
void SitterBasketHelper::recompute()
{
    PetCounts selected;
    for (const SitterBasketPetModeldata *pet : m_pets->items()) {
        if (pet->sel())
            selected.add(pet);
    }
    set_nbPets(selected.all);
    const auto countPets = [this](const auto &guids) {
        PetCounts counts;
        for (const QString &guid : guids) {
            if (const SitterBasketPetModeldata *pet = m_pets->keyIndex().value(guid, nullptr))
                counts.add(pet);
        }
        return counts;
    };

    QHash<QString, Visit> visits;
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        Visit &visit = visits[visitKey(task)];
        if (!task->locked())
            continue;
        visit.carriedOut = true;
        for (const QString &guid : task->visitPets())
            visit.pets.insert(guid);
    }
    const int nbVisits = visits.size();

    const auto visitPrice = [this](const PetCounts &pets) {
        const double price =
            Cents::fromAmount(m_visitCategory->basePrice.newValue()) + supplementCents(*m_visitCategory, pets.all, pets);
        if (!m_contract)
            return price;
        return Cents::lessDiscount(price, m_contract->visitRebateValue.oldValue(), m_contract->visitRebateUnit.oldValue());
    };
    double sum = 0.0;
    const double openVisitPrice = visitPrice(selected);
    for (const Visit &visit : qAsConst(visits))
        sum += visit.carriedOut ? visitPrice(countPets(visit.pets)) : openVisitPrice;

    // A routine's supplement counts the pets it is booked for, whatever else the basket holds.
    QHash<const SitterBasketRoutineModeldata *, double> supplements;
    for (SitterBasketRoutineModeldata *routine : m_routines->items()) {
        const PetCounts counts = countPets(routine->petsGuidList());
        const double supplement = supplementCents(*routine, counts.ofTheFourKinds(), counts);
        supplements.insert(routine, supplement);
        routine->set_suppl(Cents::toAmount(supplement));
    }

    QHash<QString, SitterBasketTaskModeldata *> index;
    QHash<const SitterBasketRoutineModeldata *, int> tasksPerRoutine;
    for (SitterBasketTaskModeldata *task : m_tasks->items()) {
        const SitterBasketRoutineModeldata *routine = task->routine();
        if (!routine)
            continue;
        ++tasksPerRoutine[routine];
        index.insert(taskKey(routine, task->tourDate(), task->timeBegin(), task->timeEnd()), task);
        if (!routine->bundled())
            sum += Cents::fromAmount(routine->basePrice.newValue());
        sum += supplements.value(routine);
    }
    m_taskIndex = index;

    for (const SitterBasketOptionModeldata *option : m_options->items()) {
        const double amount = Cents::times(Cents::fromAmount(option->price.newValue()), option->coef());
        sum += option->repeated.newValue() ? amount * nbVisits : amount;
    }

    const double discount = serviceDiscount();
    if (discount > 0)
        sum = Cents::lessPercent(sum, discount);
    if (m_contract)
        sum = Cents::lessDiscount(sum, m_contract->voucherValue.oldValue(), m_contract->voucherUnit.oldValue());

    bool valid = !m_routines->items().isEmpty() && !m_tasks->items().isEmpty();
    for (const SitterBasketRoutineModeldata *routine : m_routines->items()) {
        if (!valid)
            break;
        valid = tasksPerRoutine.value(routine) > 0 && (!acceptsAnyAnimal(routine) || !routine->petsGuidList().isEmpty());
    }
    set_valid(valid);
    set_totalPrice(Cents::toAmount(sum));
    set_nbTasks(m_tasks->items().size());
}

} // namespace Ombrel
