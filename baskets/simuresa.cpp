/*
 * Keeps the simulator's question in SimuResaParams as the user picks a client, animals and an
 * establishment, and holds the server's proposals and a copy of the picked one. Picking a client
 * drops the chosen animals and kind, then recomputes four kind flags from the client's usable
 * animals. applyKindMarks sets those flags and picks the stay's kind when none is set. Animals are
 * added and removed by guid in a JSON array that never holds a guid twice. A day's opening hours
 * come from ScheduleOverlay once the closing-day list has not ruled the day out.
 */
#include "baskets/simuresa.h"

#include "core/datetimetext.h"
#include "core/json.h"
#include "data/lists/listjson.h"
#include "data/objects/clients/clienttexts.h"
#include "planning/scheduleoverlay.h"

#include <algorithm>

namespace Ombrel {

namespace {

// The marks of the kinds that count, DOG to OTHER; UNKNOWN and HUMAN mark nothing.
constexpr int KindCount = 4;

// The kind's own value indexes the marks, so this holds only while DOG to OTHER are 0 to 3. Other
// values mark nothing.
void markKind(bool (&marks)[KindCount], int kind)
{
    if (kind >= AnimalType::DOG && kind <= AnimalType::OTHER)
        marks[kind] = true;
}

} // namespace

SimuResa::SimuResa(QObject *parent)
    : QObject(parent)
    , m_params(new SimuResaParams(this))
    , m_results(new ObjectListModel<SimuResaProposalModeldata>(this))
    , m_proposal(new SimuResaProposalModeldata(this))
{
}

void SimuResa::reset()
{
    m_proposal->clear();
    m_results->clear();
    m_params->clear();
}

void SimuResa::selectParentInfo(ParentInfoModeldataLite *parentInfoEntry,
                                PetInfoModeldataLiteListWrapper *petInfosListWrapper, HotelModeldataFull *hotelEntry)
{
    // The kind is reset before the flags are recomputed, so applyKindMarks may pick the new
    // client's first kind.
    m_params->setAnimalsGuidList(QJsonArray());
    m_params->setPetType(AnimalType::UNKNOWN);
    if (parentInfoEntry != nullptr) {
        m_params->setClientGuid(parentInfoEntry->guid.oldValue());
        m_params->setClientFirstname(mergedOldValue(parentInfoEntry->firstname, parentInfoEntry->firstnameAlt));
        m_params->setClientLastname(mergedOldValue(parentInfoEntry->lastname, parentInfoEntry->lastnameAlt));
    } else {
        m_params->setClientGuid(QString());
        m_params->setClientFirstname(QString());
        m_params->setClientLastname(QString());
    }
    refreshPetInfoFilters(petInfosListWrapper, hotelEntry);
}

void SimuResa::refreshPetInfoFilters(PetInfoModeldataLiteListWrapper *petInfosListWrapper, HotelModeldataFull *hotelEntry)
{
    // All four marks start false.
    bool marks[KindCount] = {false, false, false, false};
    // This early return clears the flags but leaves the stay's kind as it is.
    if (m_params->clientGuid().isEmpty() || petInfosListWrapper == nullptr || hotelEntry == nullptr) {
        m_params->setClientHasDog(false);
        m_params->setClientHasCat(false);
        m_params->setClientHasHorse(false);
        m_params->setClientHasOther(false);
        return;
    }
    // Animals of other owners, animals disabled as YES and blacklisted ones are skipped. A
    // disabled state other than YES still counts.
    for (const PetInfoModeldataLite *petInfo : petInfosListWrapper->items().items()) {
        if (petInfo->ownerGuid.oldValue() != m_params->clientGuid())
            continue;
        if (mergedOldValue(petInfo->disabled, petInfo->disabledAlt) == TriState::YES)
            continue;
        if (petInfo->blacklist.oldValue())
            continue;
        markKind(marks, mergedOldValue(petInfo->type, petInfo->typeAlt));
    }
    // The establishment's acceptance masks the marks. A client with a dog and a horse at an
    // establishment taking only horses gets clientHasHorse alone, and the kind becomes HORSE if it
    // was unset.
    marks[AnimalType::DOG] = marks[AnimalType::DOG] && hotelEntry->acceptDogs.oldValue();
    marks[AnimalType::CAT] = marks[AnimalType::CAT] && hotelEntry->acceptCats.oldValue();
    marks[AnimalType::HORSE] = marks[AnimalType::HORSE] && hotelEntry->acceptHorses.oldValue();
    marks[AnimalType::OTHER] = marks[AnimalType::OTHER] && hotelEntry->acceptOthers.oldValue();
    applyKindMarks(marks);
}

void SimuResa::addPetInfo(PetInfoModeldataLite *petInfoEntry)
{
    if (petInfoEntry != nullptr)
        addAnimal(petInfoEntry->guid.oldValue());
}

void SimuResa::removePetInfo(PetInfoModeldataLite *petInfoEntry)
{
    if (petInfoEntry != nullptr)
        removeAnimal(petInfoEntry->guid.oldValue());
}

void SimuResa::handleQuickAddedParent(ParentInfoModeldataLite *parentInfoEntry,
                                      PetInfoModeldataLiteListWrapper *petInfosListWrapper,
                                      HotelModeldataFull *hotelEntry)
{
    selectParentInfo(parentInfoEntry, petInfosListWrapper, hotelEntry);
}

void SimuResa::handleQuickAddedPet(PetInfoModeldataLite *petInfoEntry, PetInfoModeldataLiteListWrapper *petInfosListWrapper,
                                   HotelModeldataFull *hotelEntry)
{
    // The pet is taken only while no animal is chosen yet, so it can only become the first one.
    if (petInfoEntry == nullptr || hotelEntry == nullptr || !m_params->animalsGuidList().isEmpty())
        return;
    // The kind as just typed: the record may not be loaded back yet.
    m_params->setPetType(petInfoEntry->type.newValue());
    refreshPetInfoFilters(petInfosListWrapper, hotelEntry);
    addPetInfo(petInfoEntry);
}

void SimuResa::selectParent(ParentModeldataLite *parentEntry, PetModeldataLiteListWrapper *petsListWrapper)
{
    m_params->setAnimalsGuidList(QJsonArray());
    m_params->setPetType(AnimalType::UNKNOWN);
    m_params->setClientGuid(parentEntry != nullptr ? parentEntry->guid.oldValue() : QString());
    m_params->setClientFirstname(parentEntry != nullptr ? parentEntry->firstname.oldValue() : QString());
    m_params->setClientLastname(parentEntry != nullptr ? parentEntry->lastname.oldValue() : QString());
    refreshPetFilters(parentEntry, petsListWrapper);
}

// This path checks neither the establishment's acceptance nor a blacklist.
void SimuResa::refreshPetFilters(ParentModeldataLite *parentEntry, PetModeldataLiteListWrapper *petsListWrapper)
{
    bool marks[KindCount] = {false, false, false, false};
    if (parentEntry == nullptr || petsListWrapper == nullptr) {
        m_params->setClientHasDog(false);
        m_params->setClientHasCat(false);
        m_params->setClientHasHorse(false);
        m_params->setClientHasOther(false);
        return;
    }
    for (const PetModeldataLite *pet : petsListWrapper->items().items()) {
        if (pet->ownerGuid.oldValue() != parentEntry->guid.oldValue())
            continue;
        if (pet->disabled.oldValue() == TriState::YES)
            continue;
        markKind(marks, pet->type.oldValue());
    }
    applyKindMarks(marks);
}

void SimuResa::addPet(PetModeldataLite *petEntry)
{
    if (petEntry != nullptr)
        addAnimal(petEntry->guid.oldValue());
}

void SimuResa::removePet(PetModeldataLite *petEntry)
{
    if (petEntry != nullptr)
        removeAnimal(petEntry->guid.oldValue());
}

void SimuResa::selectHotel(HotelModeldataLite *hotelEntry)
{
    // The old establishment's closing days would otherwise block dates at the new one until
    // changeClosings runs.
    m_params->setClosingDaysList(QJsonArray());
    m_params->setHotelGuid(hotelEntry != nullptr ? hotelEntry->guid.oldValue() : QString());
    m_params->setHotelTitle(hotelEntry != nullptr ? hotelEntry->title.oldValue() : QString());
}

void SimuResa::changeClosings(QStringList list)
{
    m_params->setClosingDaysList(jsonArrayFromStringList(list));
}

void SimuResa::fillResults(QJsonArray list)
{
    // Each element becomes a new proposal without a parent. An element that is no object yields an
    // empty object.
    QVector<SimuResaProposalModeldata *> proposals;
    proposals.reserve(list.size());
    for (const QJsonValue &element : qAsConst(list))
        proposals.append(createFromJson<SimuResaProposalModeldata>(element.toObject(), nullptr));
    // setItems replaces the whole list.
    m_results->setItems(proposals);
}

void SimuResa::selectResult(SimuResaProposalModeldata *proposalEntry)
{
    if (proposalEntry == nullptr) {
        m_proposal->clear();
        return;
    }
    // A proposal without a room cannot be booked.
    if (proposalEntry->resaRooms.items().length() == 0)
        return;
    // The proposal is copied through its JSON, so refilling the results leaves the picked one
    // intact.
    m_proposal->updateFromJson(proposalEntry->toJson(true), true);
}

QJsonArray SimuResa::computeAvailableTimeSpans(QString date, ScheduleModeldataLiteListWrapper *schedules,
                                               ExtraScheduleModeldataLiteListWrapper *extraschedules)
{
    // A text that does not parse gives an invalid date, and so no spans.
    const QDate day = parseStorageDate(date);
    if (!day.isValid() || schedules == nullptr || extraschedules == nullptr || isClosingDay(day))
        return QJsonArray();
    // The rule every schedule reader shares: the last row of the weekday, then the last usable
    // exceptional row covering the day. A period that refuses animals is closed to a stay whatever
    // hours it gives, as an exceptional row without hours closes its days: a later row covering one
    // of them opens it again, as the week view shows it.
    QVector<ScheduleOverlay::RegularRow> regular;
    ScheduleOverlay::regularRowsOf(schedules, regular);
    QVector<ScheduleOverlay::ExtraRow> extra;
    // An exceptional row that refuses animals goes in with empty spans, which closes its days.
    for (const ExtraScheduleModeldataLite *row : extraschedules->items().items())
        extra.append({row->dateBegin.oldValue(), row->dateEnd.oldValue(),
                      row->petsForbidden.oldValue() ? QJsonArray() : row->timespans.oldValue()});
    return ScheduleOverlay::dayOf(day, regular, extra).spans;
}

bool SimuResa::isClosingDay(const QDate &day) const
{
    const QJsonArray &closings = m_params->closingDaysList();
    // Each stored closing day is parsed and compared, so an entry that does not parse never
    // matches.
    return std::any_of(closings.begin(), closings.end(),
                       [&day](const QJsonValue &closed) { return parseStorageDate(closed.toString()) == day; });
}

void SimuResa::applyKindMarks(const bool (&marks)[KindCount])
{
    m_params->setClientHasDog(marks[AnimalType::DOG]);
    m_params->setClientHasCat(marks[AnimalType::CAT]);
    m_params->setClientHasHorse(marks[AnimalType::HORSE]);
    m_params->setClientHasOther(marks[AnimalType::OTHER]);
    // A kind already chosen is kept.
    if (m_params->petType() != AnimalType::UNKNOWN)
        return;
    // The first marked kind in the order DOG, CAT, HORSE, OTHER wins. Marks {false, true, true,
    // false} pick CAT.
    for (int kind = AnimalType::DOG; kind <= AnimalType::OTHER; ++kind) {
        if (marks[kind]) {
            m_params->setPetType(kind);
            return;
        }
    }
}

bool SimuResa::addAnimal(const QString &guid)
{
    QJsonArray animals = m_params->animalsGuidList();
    // Adding a guid already present leaves the array as it is, so the setter reports no change.
    if (!animals.contains(QJsonValue(guid)))
        animals.append(guid);
    return m_params->setAnimalsGuidList(animals);
}

bool SimuResa::removeAnimal(const QString &guid)
{
    // The array is rebuilt without any copy of the guid.
    QJsonArray animals;
    for (const QJsonValue &animal : m_params->animalsGuidList()) {
        if (animal != QJsonValue(guid))
            animals.append(animal);
    }
    return m_params->setAnimalsGuidList(animals);
}

} // namespace Ombrel
