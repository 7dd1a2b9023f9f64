// Pets, routines and options of the sitter basket.

#include "baskets/sitterbaskethelper.h"
#include "baskets/sitterbasketpets.h"

#include "core/cents.h"

#include <QHash>
#include <QJsonObject>
#include <QSet>

#include <algorithm>

namespace Ombrel {

namespace {

// The pets listed, and one more.
QStringList withPet(QStringList pets, const QString &guid)
{
    if (!pets.contains(guid))
        pets << guid;
    return pets;
}

QString titleOf(const SitterBasketRoutineModeldata *routine)
{
    return routine->title.oldValue();
}

} // namespace

void SitterBasketHelper::addAnimal(SitterBasketPetModeldata *pet)
{
    if (!pet || pet->sel() || !SitterBasketPets::bookable(pet))
        return;
    const QString guid = pet->getGuid();
    if (!doneVisitsKeepTheirPrice(withPet(contractPets(), guid))) {
        refuse(refusalDoneVisitsRepriced, SitterBasketPets::loadedDisplayName(pet));
        return;
    }
    // A pet is listed once in a routine, whatever listed it before; a routine carried out in full
    // is passed by. One that cannot go on without its tasks carried out refuses the whole change.
    QVector<SitterBasketRoutineModeldata *> taking;
    for (SitterBasketRoutineModeldata *routine : m_routines->items()) {
        if (SitterBasketPets::accepts(routine, pet) && !routine->petsGuidList().contains(guid) && !isCarriedOut(routine))
            taking.append(routine);
    }
    for (const SitterBasketRoutineModeldata *routine : qAsConst(taking)) {
        const QString refusal = refusalToChange(routine);
        if (!refusal.isEmpty()) {
            refuse(refusal, titleOf(routine));
            return;
        }
    }
    pet->set_sel(true);
    for (SitterBasketRoutineModeldata *routine : qAsConst(taking)) {
        openForChange(routine);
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
    // The contract counts the same pets at every visit: a pet that a visit carried out counted
    // stays, and so do the pets its price depends on.
    const QString guid = pet->getGuid();
    const QString name = SitterBasketPets::loadedDisplayName(pet);
    if (carriedOutPets().contains(guid)) {
        refuse(refusalPetCarriedOut, name);
        return;
    }
    QStringList pets = contractPets();
    pets.removeAll(guid);
    if (!doneVisitsKeepTheirPrice(pets)) {
        refuse(refusalDoneVisitsRepriced, name);
        return;
    }
    pet->set_sel(false);
    // No routine listing the pet holds a task carried out (its pets would be the ones carried out).
    const QVector<SitterBasketRoutineModeldata *> routines = m_routines->items();
    for (SitterBasketRoutineModeldata *routine : routines) {
        const int position = routine->petsGuidList().indexOf(guid);
        if (position >= 0 && openForChange(routine, false))
            removePet(routine, position);
    }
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
    if (!routine || !petInfo || routine->petsGuidList().contains(petInfo->getGuid())
        || !SitterBasketPets::bookable(petInfo))
        return;
    // A pet that a routine is charged for takes part in the basket, so that the contract lists it.
    SitterBasketPetModeldata *pet = m_pets->keyIndex().value(petInfo->getGuid(), nullptr);
    if (pet && !SitterBasketPets::bookable(pet))
        return;
    const bool joins = pet && !pet->sel();
    if (joins && !doneVisitsKeepTheirPrice(withPet(contractPets(), pet->getGuid()))) {
        refuse(refusalDoneVisitsRepriced, SitterBasketPets::loadedDisplayName(pet));
        return;
    }
    if (!openForChange(routine))
        return;
    routine->set_petsGuidList(routine->petsGuidList() + QStringList{petInfo->guid.oldValue()});
    routine->set_petsNameList(routine->petsNameList() + QStringList{SitterBasketPets::loadedDisplayName(petInfo)});
    if (joins)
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
    removePet(routine, position);
    recompute();
}

void SitterBasketHelper::removePet(SitterBasketRoutineModeldata *routine, int position)
{
    QStringList guids = routine->petsGuidList();
    QStringList names = routine->petsNameList();
    guids.removeAt(position);
    if (position < names.size())
        names.removeAt(position);
    routine->set_petsGuidList(guids);
    routine->set_petsNameList(names);
}

bool SitterBasketHelper::isPetSelected(SitterBasketRoutineModeldata *routine, PetInfoModeldataLite *petInfo) const
{
    return routine && petInfo && routine->petsGuidList().contains(petInfo->getGuid());
}

void SitterBasketHelper::initRoutine(SitterBasketRoutineModeldata *routine, ServiceModeldataLite *service)
{
    if (!routine)
        return;
    // A listed routine reset to a service is a new service of the contract, at that service's
    // prices; the tasks it carried out keep the service they were carried out with.
    const bool listed = routine != m_draft && m_routines->items().contains(routine);
    if (listed) {
        if (isCarriedOut(routine)) {
            refuse(refusalRoutineDone, titleOf(routine));
            return;
        }
        setCarriedOutApart(routine);
        routine->set_contractServGuid(QString());
    }
    routine->clear();
    routine->sync(service);
    if (listed)
        routine->set_bundled(service && bundledInCategory(service->getGuid()));
    recompute();
}

void SitterBasketHelper::editRoutine(SitterBasketRoutineModeldata *routine)
{
    setCurrentRoutine(routine);
}

bool SitterBasketHelper::bundledInCategory(const QString &serviceGuid) const
{
    const QString categoryGuid = m_visitCategory->getGuid();
    const QVector<VisitServiceModeldataLite *> &links = m_allVisitServices->items().items();
    return std::any_of(links.cbegin(), links.cend(), [&](const VisitServiceModeldataLite *link) {
        return link->visitCategoryGuid.newValue() == categoryGuid && link->serviceGuid.newValue() == serviceGuid;
    });
}

ServiceModeldataLite *SitterBasketHelper::catalogued(const SitterBasketRoutineModeldata *routine) const
{
    return qobject_cast<ServiceModeldataLite *>(m_allServices->items().find(routine->getGuid()));
}

SitterBasketRoutineModeldata *SitterBasketHelper::twinOf(const SitterBasketRoutineModeldata *routine) const
{
    const QString key = routineKey(routine);
    const QVector<SitterBasketRoutineModeldata *> &routines = m_routines->items();
    const auto twin = std::find_if(routines.cbegin(), routines.cend(), [&](const SitterBasketRoutineModeldata *other) {
        return other != routine && routineKey(other) == key && !isCarriedOut(other);
    });
    return twin == routines.cend() ? nullptr : *twin;
}

void SitterBasketHelper::saveRoutine(SitterBasketRoutineModeldata *routine)
{
    if (!routine) {
        setCurrentRoutine(nullptr);
        recompute();
        return;
    }
    // The request carries a base price and no supplement: the server keeps a contract service's
    // supplements and prices a new one from the catalogue, so an edited supplement would be quoted
    // and never charged.
    if (routine->supplementsEdited()) {
        routine->dropSupplementEdits();
        refuse(refusalSupplementEdited, titleOf(routine));
    }
    const bool listed = routine != m_draft && m_routines->items().contains(routine);
    if (listed && routine->basePriceEdited() && !openForChange(routine))
        routine->basePrice.reset();
    routine->commitBasePrice();
    setCurrentRoutine(nullptr);
    // A routine carried out in full is frozen: saved, it changes nothing, and it gives a twin
    // neither its price nor its tasks.
    if (isCarriedOut(routine)) {
        recompute();
        return;
    }
    SitterBasketRoutineModeldata *const twin = twinOf(routine);
    if (twin) {
        // The price is the twin's from now on: the tasks it carried out keep theirs.
        if (Cents::fromAmount(twin->basePrice.oldValue()) != Cents::fromAmount(routine->basePrice.oldValue())
            && openForChange(twin)) {
            twin->basePrice.setOldValue(routine->basePrice.oldValue());
            twin->basePrice.reset();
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
    if (bundledInCategory(stored->getGuid()))
        stored->set_bundled(true);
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

bool SitterBasketHelper::hasCarriedOutTasks(const SitterBasketRoutineModeldata *routine) const
{
    const QVector<SitterBasketTaskModeldata *> &tasks = m_tasks->items();
    return std::any_of(tasks.cbegin(), tasks.cend(), [routine](const SitterBasketTaskModeldata *task) {
        return task->routine() == routine && task->locked();
    });
}

QString SitterBasketHelper::refusalToChange(const SitterBasketRoutineModeldata *routine) const
{
    if (isCarriedOut(routine))
        return refusalRoutineDone;
    if (hasCarriedOutTasks(routine) && !catalogued(routine))
        return refusalServiceGone;
    return QString();
}

bool SitterBasketHelper::openForChange(SitterBasketRoutineModeldata *routine, bool tell)
{
    const QString refusal = refusalToChange(routine);
    if (!refusal.isEmpty()) {
        if (tell)
            refuse(refusal, titleOf(routine));
        return false;
    }
    if (hasCarriedOutTasks(routine)) {
        setCarriedOutApart(routine);
        goOnAsNewService(routine, *catalogued(routine));
    }
    return true;
}

void SitterBasketHelper::setCarriedOutApart(SitterBasketRoutineModeldata *routine)
{
    QVector<SitterBasketTaskModeldata *> carriedOut;
    for (SitterBasketTaskModeldata *task : m_tasks->items()) {
        if (task->routine() == routine && task->locked())
            carriedOut.append(task);
    }
    if (carriedOut.isEmpty())
        return;
    auto *frozen = new SitterBasketRoutineModeldata(nullptr);
    frozen->sync(routine);
    frozen->takePricesOf(*routine);
    frozen->set_bundled(routine->bundled());
    frozen->set_contractServGuid(routine->contractServGuid());
    routine->set_contractServGuid(QString());
    for (SitterBasketTaskModeldata *task : qAsConst(carriedOut))
        task->set_routine(frozen);
    m_routines->append(frozen);
    Q_EMIT routineAdded(frozen);
}

void SitterBasketHelper::goOnAsNewService(SitterBasketRoutineModeldata *routine, const ServiceModeldataLite &catalogued)
{
    routine->takeSupplementsOf(catalogued);
    routine->set_bundled(bundledInCategory(routine->getGuid()));
}

void SitterBasketHelper::takeContractService(SitterBasketRoutineModeldata *into, const SitterBasketRoutineModeldata *from)
{
    into->set_contractServGuid(from->contractServGuid());
    into->takeSupplementsOf(*from);
    into->set_bundled(from->bundled());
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
    if (into->contractServGuid().isEmpty() && !from->contractServGuid().isEmpty() && slotsCarriedOutByFrom.isEmpty())
        takeContractService(into, from);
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
            if (!isCarriedOut(routine))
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
    // The contract has one option list for every visit: a repeated option would be charged on the
    // visits carried out too, and the request cannot keep it to the coming ones.
    if (repricesDoneVisits(price, repeated)) {
        refuse(refusalOptionAdded, title);
        return;
    }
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
    if (m_options->items().contains(option)) {
        // The visits carried out were charged with the contract's repeated options.
        if (repricesDoneVisits(option->price.newValue(), option->repeated.newValue())) {
            refuse(refusalOptionRemoved, option->title.newValue());
            return;
        }
        m_options->remove(option);
    }
    recompute();
}

} // namespace Ombrel
