// Pets, routines and options of the sitter basket.

#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterbasketpets.h"

#include "core/enums.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace Ombrel {

namespace {

// The columns that price a routine's tasks (base price, supplement per pet beyond those
// included), as the form writes them.
QJsonObject priceColumns(const ServiceModeldataLite &routine)
{
    const WrapperDef *const columns[] = {
        &routine.basePrice, &routine.useCommon,
        &routine.inclAll,   &routine.inclDog,   &routine.inclCat,  &routine.inclHorse,  &routine.inclOther,
        &routine.supplAll,  &routine.supplDog,  &routine.supplCat, &routine.supplHorse, &routine.supplOther,
    };
    QJsonObject json;
    for (const WrapperDef *column : columns)
        json.insert(column->fieldName(), column->toJson());
    return json;
}

} // namespace

void SitterBasketHelper::addAnimal(SitterBasketPetModeldata *pet)
{
    if (!pet || pet->sel() || pet->blacklist.oldValue() || pet->disabled.oldValue() == TriState::YES)
        return;
    pet->set_sel(true);
    const QString guid = pet->getGuid();
    const QVector<SitterBasketRoutineModeldata *> routines = m_routines->items();
    for (SitterBasketRoutineModeldata *routine : routines) {
        // A pet is listed once in a routine, whatever listed it before.
        if (!SitterBasketPets::accepts(routine, pet) || routine->petsGuidList().contains(guid) || !openForChange(routine))
            continue;
        routine->set_petsGuidList(routine->petsGuidList() + QStringList{guid});
        routine->set_petsNameList(routine->petsNameList() + QStringList{SitterBasketPets::editedDisplayName(pet)});
    }
    mergeTwins();
    recompute();
}

void SitterBasketHelper::delAnimal(SitterBasketPetModeldata *pet)
{
    if (pet && pet->sel())
        releasePet(pet);
}

void SitterBasketHelper::releasePet(SitterBasketPetModeldata *pet)
{
    pet->set_sel(false);
    const QVector<SitterBasketRoutineModeldata *> routines = m_routines->items();
    for (SitterBasketRoutineModeldata *routine : routines)
        unselectPet(routine, pet);
    mergeTwins();
    recompute();
}

void SitterBasketHelper::selectAllAnimals()
{
    const QVector<SitterBasketPetModeldata *> pets = m_pets->items();
    for (SitterBasketPetModeldata *pet : pets)
        addAnimal(pet);
}

void SitterBasketHelper::unselectAllAnimals()
{
    const QVector<SitterBasketPetModeldata *> pets = m_pets->items();
    for (SitterBasketPetModeldata *pet : pets) {
        if (pet->sel())
            releasePet(pet);
    }
}

void SitterBasketHelper::handleQuickAddedPet(PetInfoModeldataLite *petInfoEntry, const QJsonObject &fullInfo)
{
    Q_UNUSED(petInfoEntry)
    auto *pet = new SitterBasketPetModeldata(nullptr);
    pet->updateFromJson(fullInfo, true);
    m_pets->append(pet);
    addAnimal(pet);
}

void SitterBasketHelper::selectPet(SitterBasketRoutineModeldata *routine, PetInfoModeldataLite *petInfo)
{
    if (!routine || !petInfo || routine->petsGuidList().contains(petInfo->getGuid()) || !openForChange(routine))
        return;
    routine->set_petsGuidList(routine->petsGuidList() + QStringList{petInfo->guid.oldValue()});
    routine->set_petsNameList(routine->petsNameList() + QStringList{SitterBasketPets::loadedDisplayName(petInfo)});
    // A pet that a routine is charged for takes part in the basket, so that the contract lists it.
    if (SitterBasketPetModeldata *pet = m_pets->keyIndex().value(petInfo->getGuid(), nullptr))
        pet->set_sel(true);
    recompute();
}

void SitterBasketHelper::unselectPet(SitterBasketRoutineModeldata *routine, PetInfoModeldataLite *petInfo)
{
    if (!routine || !petInfo)
        return;
    const int position = routine->petsGuidList().indexOf(petInfo->getGuid());
    if (position < 0 || !openForChange(routine))
        return;
    QStringList guids = routine->petsGuidList();
    QStringList names = routine->petsNameList();
    guids.removeAt(position);
    if (position < names.size())
        names.removeAt(position);
    routine->set_petsGuidList(guids);
    routine->set_petsNameList(names);
    recompute();
}

bool SitterBasketHelper::isPetSelected(SitterBasketRoutineModeldata *routine, PetInfoModeldataLite *petInfo) const
{
    return routine && petInfo && routine->petsGuidList().contains(petInfo->getGuid());
}

void SitterBasketHelper::initRoutine(SitterBasketRoutineModeldata *routine, ServiceModeldataLite *service)
{
    if (!routine)
        return;
    routine->clear();
    routine->sync(service);
    recompute();
}

void SitterBasketHelper::editRoutine(SitterBasketRoutineModeldata *routine)
{
    setCurrentRoutine(routine);
    // Opened again while still edited, it keeps the prices it was first opened with.
    if (m_openedPrices.isEmpty() && routine && m_routines->items().contains(routine))
        m_openedPrices = priceColumns(*routine);
}

QJsonObject SitterBasketHelper::pricesOpenedWith(const SitterBasketRoutineModeldata *routine) const
{
    return routine && routine == m_currentRoutine ? m_openedPrices : QJsonObject();
}

bool SitterBasketHelper::isFrozenCopy(const SitterBasketRoutineModeldata *routine) const
{
    return std::find(m_frozenCopies.cbegin(), m_frozenCopies.cend(), routine) != m_frozenCopies.cend();
}

SitterBasketRoutineModeldata *SitterBasketHelper::twinOf(const SitterBasketRoutineModeldata *routine) const
{
    const QString key = routineKey(routine);
    const QVector<SitterBasketRoutineModeldata *> &routines = m_routines->items();
    const auto twin = std::find_if(routines.cbegin(), routines.cend(), [&](const SitterBasketRoutineModeldata *other) {
        return other != routine && routineKey(other) == key && !isFrozenCopy(other);
    });
    return twin == routines.cend() ? nullptr : *twin;
}

void SitterBasketHelper::saveRoutine(SitterBasketRoutineModeldata *routine)
{
    const QJsonObject openedPrices = pricesOpenedWith(routine);
    setCurrentRoutine(nullptr);
    if (!routine) {
        recompute();
        return;
    }
    SitterBasketRoutineModeldata *const twin = twinOf(routine);
    if (!openedPrices.isEmpty() && priceColumns(*routine) != openedPrices)
        setCarriedOutApart(routine, openedPrices);
    if (twin) {
        // The price is the twin's from now on: the tasks it carried out keep theirs.
        if (twin->basePrice.newValue() != routine->basePrice.newValue()) {
            setCarriedOutApart(twin);
            twin->basePrice.setNewValue(routine->basePrice.newValue());
        }
        mergeTasks(routine, twin);
        setCurrentRoutine(twin);
        if (routine == m_draft)
            m_draft->clear();
        else if (!hasTasksOf(routine))
            dropRoutine(routine);
        recompute();
        return;
    }
    if (routine != m_draft) {
        recompute();
        return;
    }
    auto *stored = new SitterBasketRoutineModeldata(nullptr);
    stored->sync(m_draft);
    const QString categoryGuid = m_visitCategory->getGuid();
    for (const VisitServiceModeldataLite *link : m_allVisitServices->items().items()) {
        if (link->visitCategoryGuid.newValue() == categoryGuid && link->serviceGuid.newValue() == stored->getGuid()) {
            stored->set_bundled(true);
            break;
        }
    }
    m_routines->append(stored);
    recompute();
    Q_EMIT routineAdded(stored);
    setCurrentRoutine(stored);
    m_draft->clear();
}

bool SitterBasketHelper::isCarriedOut(const SitterBasketRoutineModeldata *routine) const
{
    bool booked = false;
    for (const SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (task->routine() != routine)
            continue;
        if (!task->locked())
            return false;
        booked = true;
    }
    return booked;
}

bool SitterBasketHelper::openForChange(SitterBasketRoutineModeldata *routine)
{
    if (isCarriedOut(routine))
        return false;
    setCarriedOutApart(routine, pricesOpenedWith(routine));
    return true;
}

void SitterBasketHelper::setCarriedOutApart(SitterBasketRoutineModeldata *routine, const QJsonObject &prices)
{
    QVector<SitterBasketTaskModeldata *> carriedOut;
    for (SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (task->routine() == routine && task->locked())
            carriedOut.append(task);
    }
    if (carriedOut.isEmpty())
        return;
    // The copy keeps the contract's service; the routine goes on as a new service of the contract.
    auto *frozen = new SitterBasketRoutineModeldata(nullptr);
    frozen->sync(routine);
    frozen->updateFromJson(prices);
    frozen->set_bundled(routine->bundled());
    frozen->set_contractServGuid(routine->contractServGuid());
    routine->set_contractServGuid(QString());
    for (SitterBasketTaskModeldata *task : qAsConst(carriedOut))
        task->set_routine(frozen);
    m_frozenCopies.append(frozen);
    m_routines->append(frozen);
    Q_EMIT routineAdded(frozen);
}

void SitterBasketHelper::mergeTasks(SitterBasketRoutineModeldata *from, SitterBasketRoutineModeldata *into)
{
    // Twins book the same slots under the same task key: a slot that both hold is kept once, by
    // the task already carried out when there is one. A task carried out stays with the routine it
    // was carried out with (its pets, contract service and prices); two tasks carried out both
    // stay: they happened.
    QHash<QString, SitterBasketTaskModeldata *> slotsOfInto;
    QSet<QString> slotsCarriedOutByFrom;
    for (SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (task->routine() == into)
            slotsOfInto.insert(visitKey(task), task);
        else if (task->routine() == from && task->locked())
            slotsCarriedOutByFrom.insert(visitKey(task));
    }
    QVector<SitterBasketTaskModeldata *> dropped;
    for (SitterBasketTaskModeldata *task : m_tasks->items()) {
        const QString slot = visitKey(task);
        if (task->routine() == into && !task->locked() && slotsCarriedOutByFrom.contains(slot)) {
            dropped.append(task);
            continue;
        }
        if (task->routine() != from || task->locked())
            continue;
        if (slotsOfInto.contains(slot) || slotsCarriedOutByFrom.contains(slot)) {
            dropped.append(task);
            continue;
        }
        task->set_routine(into);
        slotsOfInto.insert(slot, task);
    }
    // The merged routine stands for the contract's service if either of them did, unless the
    // service goes on with the tasks carried out.
    if (into->contractServGuid().isEmpty() && slotsCarriedOutByFrom.isEmpty())
        into->set_contractServGuid(from->contractServGuid());
    for (SitterBasketTaskModeldata *task : qAsConst(dropped)) {
        detach(m_tasks, task);
        Q_EMIT taskRemoved(task);
        task->deleteLater();
    }
}

void SitterBasketHelper::mergeTwins()
{
    QHash<QString, SitterBasketRoutineModeldata *> firstOfKey;
    const QVector<SitterBasketRoutineModeldata *> snapshot = m_routines->items();
    for (SitterBasketRoutineModeldata *routine : snapshot) {
        const QString key = routineKey(routine);
        SitterBasketRoutineModeldata *twin = firstOfKey.value(key, nullptr);
        if (!twin) {
            if (!isFrozenCopy(routine))
                firstOfKey.insert(key, routine);
            continue;
        }
        mergeTasks(routine, twin);
        // A routine left with tasks carried out stays, as they were carried out.
        if (hasTasksOf(routine))
            continue;
        if (routine == m_currentRoutine)
            setCurrentRoutine(twin);
        dropRoutine(routine);
    }
}

void SitterBasketHelper::delRoutine(SitterBasketRoutineModeldata *routine)
{
    // Only a listed routine goes; the draft belongs to the basket for good.
    if (!routine || routine == m_draft || !m_routines->items().contains(routine))
        return;
    if (routine == m_currentRoutine)
        setCurrentRoutine(nullptr);
    bool keep = false;
    const QVector<SitterBasketTaskModeldata *> snapshot = m_tasks->items();
    for (SitterBasketTaskModeldata *task : snapshot) {
        if (task->routine() != routine)
            continue;
        if (task->locked())
            keep = true;
        else
            dropTask(task);
    }
    if (!keep)
        dropRoutine(routine);
}

void SitterBasketHelper::dropRoutine(SitterBasketRoutineModeldata *routine)
{
    if (routine == m_draft || !m_routines->items().contains(routine))
        return;
    if (routine == m_currentRoutine)
        setCurrentRoutine(nullptr);
    detach(m_routines, routine);
    recompute();
    Q_EMIT routineRemoved(routine);
    routine->deleteLater();
}

void SitterBasketHelper::removeRoutine(SitterBasketRoutineModeldata *routine)
{
    if (routine)
        dropRoutine(routine);
}

void SitterBasketHelper::appendRoutine(SitterBasketRoutineModeldata *routine)
{
    if (!routine)
        return;
    m_routines->append(routine);
    recompute();
    Q_EMIT routineAdded(routine);
}

void SitterBasketHelper::addOption(const QString &title, double price, int coef, bool repeated)
{
    if (title.isEmpty() || coef < 1)
        return;
    auto *option = new SitterBasketOptionModeldata(nullptr);
    option->title.setOldValue(title);
    option->price.setOldValue(price);
    option->repeated.setOldValue(repeated);
    option->set_coef(coef);
    option->reset();
    m_options->append(option);
    recompute();
}

void SitterBasketHelper::delOption(SitterBasketOptionModeldata *option)
{
    if (!option)
        return;
    if (m_options->items().contains(option))
        m_options->remove(option);
    recompute();
}

} // namespace Ombrel
