#include "baskets/trainerbaskethelper.h"

#include "core/cents.h"
#include "core/enums.h"
#include "data/objects/clients/clientenums.h"
#include "data/objects/clients/clienttexts.h"
#include "data/objects/establishment/establishmentenums.h"
#include "data/schema/databasedef.h"
#include "data/schema/schemaenums.h"

#include <QDebug>
#include <QQmlEngine>

#include <algorithm>

namespace Ombrel {

namespace {

DatabaseDef &trainerSchema()
{
    return *DatabaseDef::instance();
}

// Rows that are not blacklisted first, then by name; names compare by UTF-16 code units.
bool desktopParticipantOrder(const TrainerBasketParticipantModeldata *left, const TrainerBasketParticipantModeldata *right)
{
    if (left->blacklist() != right->blacklist())
        return !left->blacklist();
    return left->name() < right->name();
}

bool appParticipantOrder(const TrainerBasketParticipantModeldata *left, const TrainerBasketParticipantModeldata *right)
{
    return left->name() < right->name();
}

} // namespace

TrainerBasketHelper::TrainerBasketHelper(ParentInfoModeldataLiteListWrapper *allParentInfos,
                                         PetInfoModeldataLiteListWrapper *allPetInfos,
                                         TrainingModeldataLiteListWrapper *allTrainings,
                                         TrainingOptionModeldataListWrapper *allTrainerOptions, QObject *parent)
    : TrainerBasketHelper(false, allParentInfos, nullptr, allPetInfos, nullptr, allTrainings, allTrainerOptions, parent)
{
}

TrainerBasketHelper::TrainerBasketHelper(ParentModeldataLiteListWrapper *allParents, PetModeldataLiteListWrapper *allPets,
                                         TrainingModeldataLiteListWrapper *allTrainings, QObject *parent)
    : TrainerBasketHelper(true, nullptr, allParents, nullptr, allPets, allTrainings, nullptr, parent)
{
}

TrainerBasketHelper::TrainerBasketHelper(bool oapp, ParentInfoModeldataLiteListWrapper *allParentInfos,
                                         ParentModeldataLiteListWrapper *allParents,
                                         PetInfoModeldataLiteListWrapper *allPetInfos, PetModeldataLiteListWrapper *allPets,
                                         TrainingModeldataLiteListWrapper *allTrainings,
                                         TrainingOptionModeldataListWrapper *allTrainerOptions, QObject *parent)
    : QObject(parent)
    , m_oapp(oapp)
    , m_allParentInfos(allParentInfos)
    , m_allParents(allParents)
    , m_allPetInfos(allPetInfos)
    , m_allPets(allPets)
    , m_allTrainings(allTrainings)
    , m_allTrainerOptions(allTrainerOptions)
    , m_client(new ParentInfoModeldataFull(this))
    , m_clientApp(new ParentModeldataFull(this))
    , m_training(new TrainingModeldataFull(this))
    , m_hotelTrainer(new HotelModeldataFull(this))
    , m_proposal(new TrainingContractModeldataFull(this))
    , m_options(new ObjectListModel<TrainerBasketOptionModeldata>(this))
    , m_participants(new ObjectListModel<TrainerBasketParticipantModeldata>(this))
    , m_availableMeetings(new ObjectListModel<TrainerBasketMeetingModeldata>(this))
    , m_bookedMeetings(new ObjectListModel<TrainerBasketMeetingModeldata>(this, &AbstractModeldata::getGuid))
{
    // The application builds the basket and keeps it; QML must never delete it.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    connect(m_bookedMeetings, &ObjectListModelBase::changed, this, &TrainerBasketHelper::recomputeTotals);
}

bool TrainerBasketHelper::set_notes(const QString &notes)
{
    if (notes == m_notes)
        return false;
    m_notes = notes;
    Q_EMIT notesChanged();
    return true;
}

void TrainerBasketHelper::abort()
{
    setValid(false);
    set_notes(QString());
    setTotalPrice(0);
    setNbParticipants(0);
    m_meetingsAskedFor = -1;
    m_meetingsUnanswered = false;
    m_simulationAskedFor = -1;
    m_simulationToAskAgain = false;
    m_simulationLost = false;
    m_simulationOfClearedBasket = m_simulationOfClearedBasket || m_simulationAsked;
    m_simulationAsked = false;
    if (m_availableMeetings->length() > 0)
        m_availableMeetings->clear();
    if (m_bookedMeetings->length() > 0)
        m_bookedMeetings->clear();
    if (m_participants->length() > 0)
        m_participants->clear();
    if (m_options->length() > 0)
        m_options->clear();
    m_training->clear();
    m_client->clear();
    m_clientApp->clear();
    m_hotelTrainer->clear();
    m_proposal->clear();
    recomputeTotals();
    Q_EMIT cleared();
}

void TrainerBasketHelper::initialize(ParentInfoModeldataLite *parentInfo)
{
    abort();
    if (parentInfo == nullptr)
        return;
    m_client->clear();
    m_client->setGuid(parentInfo->getGuid());
    recomputeTotals();
    request(CommandType::GET_PARENTINFO, JsonObject{{&trainerSchema().parent_infos.parentinfo_guid, m_client->getGuid(), true}});
}

void TrainerBasketHelper::handleQuickAddedParent(ParentInfoModeldataLite *parentInfoEntry)
{
    initialize(parentInfoEntry);
}

void TrainerBasketHelper::initializeApp(ParentModeldataFull *parent)
{
    abort();
    if (parent == nullptr)
        return;
    m_clientApp->clear();
    m_clientApp->updateFromJson(parent->toJson(true), true);
    recomputeTotals();
    request(CommandType::GET_PARENT, JsonObject{{&trainerSchema().parents.parent_guid, m_clientApp->getGuid(), true}});
}

void TrainerBasketHelper::selectBusinessApp(HotelModeldataLite *hotel)
{
    m_hotelTrainer->clear();
    if (hotel == nullptr) {
        recomputeTotals();
        return;
    }
    m_hotelTrainer->updateFromJson(hotel->toJson(true), true);
    const JsonObject payload{{&trainerSchema().hotels.hotel_guid, m_hotelTrainer->getGuid(), true}};
    const QJsonObject metadata{{ProtocolKeys::callback, enumKeyName<Callbacks>(Callbacks::SYNC_MODEL)}};
    request(CommandType::GET_HOTEL, payload, metadata);
    request(CommandType::LIST_TRAININGS, payload, metadata);
}

void TrainerBasketHelper::selectCourse(TrainingModeldataLite *training)
{
    if (training == nullptr)
        return;
    m_training->updateFromJson(training->toJson(true), true);
    QVector<TrainerBasketParticipantModeldata *> rows = desktopParticipants();
    std::sort(rows.begin(), rows.end(), desktopParticipantOrder);
    m_participants->setItems(rows);
    recomputeTotals();
    refreshMeetings();
    request(CommandType::GET_TRAINING, JsonObject{{&trainerSchema().trainings.training_guid, m_training->getGuid(), true}});
}

void TrainerBasketHelper::selectCourseApp(TrainingModeldataLite *training)
{
    m_training->clear();
    if (training == nullptr) {
        recomputeTotals();
        return;
    }
    m_training->updateFromJson(training->toJson(true), true);
    QVector<TrainerBasketParticipantModeldata *> rows = appParticipants();
    std::sort(rows.begin(), rows.end(), appParticipantOrder);
    m_participants->setItems(rows);
    // The count follows the new participants, so that the sessions are asked for (and priced for)
    // those who take part.
    recomputeTotals();
    request(CommandType::GET_TRAINING, JsonObject{
                                           {&trainerSchema().hotels.hotel_guid, m_hotelTrainer->getGuid(), true},
                                           {&trainerSchema().trainings.training_guid, m_training->getGuid(), true},
                                       });
}

void TrainerBasketHelper::toggleParticipant(TrainerBasketParticipantModeldata *participant)
{
    if (participant == nullptr || participant->type() == AnimalType::HUMAN)
        return;
    selectParticipant(participant);
}

void TrainerBasketHelper::handleQuickAddedPet(PetInfoModeldataLite *petInfoEntry)
{
    if (petInfoEntry == nullptr)
        return;
    // Whatever the course's kind or the record's owner: the user just created it for this basket.
    // Its kind is merged as for the listed animals (the portal account's when the record has none),
    // so that the animal counted and charged is also sent.
    auto *participant = new TrainerBasketParticipantModeldata(
        petInfoEntry->guid.oldValue(), petInfoEntry->linkedPet.oldValue(),
        mergedOldValue(petInfoEntry->name, petInfoEntry->nameAlt), petInfoEntry->blacklist.oldValue(),
        petInfoEntry->blacklistReason.oldValue(), petInfoEntry->disabled.oldValue(),
        mergedOldValue(petInfoEntry->type, petInfoEntry->typeAlt),
        mergedOldValue(petInfoEntry->gender, petInfoEntry->genderAlt), false);
    m_participants->append(participant);
    if (participant->type() != AnimalType::HUMAN)
        selectParticipant(participant);
}

void TrainerBasketHelper::refreshMeetings()
{
    if (m_training->getGuid().isEmpty())
        return;
    const DatabaseDef &db = trainerSchema();
    m_meetingsAskedFor = m_nbParticipants;
    // Until its reply comes, a request whose connection goes down is asked again once it is back:
    // without the reply the booked sessions never answer the participants counted now.
    m_meetingsUnanswered = true;
    if (!m_connected)
        return;
    request(CommandType::LIST_BOOKABLE_MEETINGS,
            JsonObject{
                {&db.hotels.hotel_guid, m_hotelTrainer->getGuid(), m_oapp},
                {&db.meetings.meeting_module, int(Module::TRAINER), true},
                {&db.meetings.meeting_training, m_training->getGuid(), true},
                {&db.meetings.meeting_nb_participants, m_nbParticipants, true},
            });
}

void TrainerBasketHelper::addOption(QString title, double price, double coef, bool repeated)
{
    // A coef below 1 would be sent but never charged in the total: refused, as the sitter basket
    // does, so that what is shown is what is sent. Written as "not 1 or more" so that a NaN coef
    // adds nothing either.
    if (title.isEmpty() || !(coef >= 1))
        return;
    // Only the edited values: the option is new, so every value given counts as a change. The
    // price is kept to the cent, as the total charges it.
    auto *option = new TrainerBasketOptionModeldata();
    option->title.setNewValue(title);
    option->price.setNewValue(Cents::toAmount(Cents::fromAmount(price)));
    option->coef.setNewValue(coef);
    option->repeat.setNewValue(repeated);
    m_options->append(option);
    recomputeTotals();
}

void TrainerBasketHelper::delOption(TrainerBasketOptionModeldata *option)
{
    if (option == nullptr)
        return;
    if (m_options->items().contains(option))
        m_options->remove(option);
    recomputeTotals();
}

void TrainerBasketHelper::addSubscription(TrainerBasketMeetingModeldata *meeting, bool overbook)
{
    if (meeting == nullptr || isSubscribed(meeting))
        return;
    auto *booked = new TrainerBasketMeetingModeldata();
    booked->updateFromJson(meeting->toJson(true), true);
    booked->setComputedPriceSubTotal(meeting->computedPriceSubTotal());
    booked->recomputeTimes();
    booked->setOverbooked(overbook);
    // The discount is that of the participants the offer was asked for; a session that no reply
    // offered is taken as priced for those taking part now.
    booked->setDiscountFor(meeting->discountFor() >= 0 ? meeting->discountFor() : countParticipants());
    // The list's change recomputes the totals.
    m_bookedMeetings->append(booked);
}

void TrainerBasketHelper::delSubscription(TrainerBasketMeetingModeldata *meeting)
{
    if (meeting == nullptr)
        return;
    if (TrainerBasketMeetingModeldata *booked = bookedRowOf(meeting->getGuid()))
        m_bookedMeetings->remove(booked);
}

void TrainerBasketHelper::delSubscriptionFromSimu(TrainingContractMeetingModeldata *tcm)
{
    if (tcm == nullptr)
        return;
    if (TrainerBasketMeetingModeldata *booked = bookedRowOf(tcm->meetingGuid.newValue()))
        m_bookedMeetings->remove(booked);
    if (m_oapp)
        makeProposalAppFromBasket();
}

bool TrainerBasketHelper::isSubscribed(TrainerBasketMeetingModeldata *meeting)
{
    return meeting != nullptr && bookedRowOf(meeting->getGuid()) != nullptr;
}

void TrainerBasketHelper::makeProposalAppFromBasket()
{
    m_simulationToAskAgain = false;
    // Set before the request leaves, so that an answer given at once finds it. While the
    // connection is down nothing is sent: the basket asks once it is back. A frame written on a
    // line that is opening again would reach the server, and its answer, coming after the session
    // opens, would be taken for the answer to the simulation asked then.
    m_simulationLost = !m_connected;
    m_simulationAskedFor = m_connected ? countParticipants() : -1;
    if (m_connected) {
        m_simulationAsked = true;
        m_simulationOfClearedBasket = false;
        request(CommandType::SIMU_TRAINER_SUBSCRIPTION, basketPayload());
    }
    recomputeTotals();
}

void TrainerBasketHelper::onConnectedChanged(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    if (connected) {
        if (m_meetingsUnanswered)
            refreshMeetings();
        if (m_simulationLost)
            makeProposalAppFromBasket();
        return;
    }
    // The answer to the simulation on its way would come on the connection gone: the wait ends.
    if (m_simulationAskedFor < 0)
        return;
    qInfo().noquote() << QStringLiteral(">>> [NET] Trainer simulation unanswered when the connection went down, "
                                        "asked again once it is back");
    m_simulationLost = true;
    m_simulationToAskAgain = false;
    m_simulationAskedFor = -1;
    recomputeTotals();
}

void TrainerBasketHelper::makeContractFromBasket()
{
    if (m_valid)
        request(CommandType::CREATE_TRAINING_CONTRACT_FROM_BASKET, basketPayload());
}

void TrainerBasketHelper::selectParticipant(TrainerBasketParticipantModeldata *participant)
{
    participant->toggleSelected();
    recomputeTotals();
    // The sessions' prices depend on the number of participants.
    if (!m_oapp)
        refreshMeetings();
    // A simulation made for other participants no longer tells the discounts and the pack units:
    // the basket waits for a new one, as it does after a session is taken off the simulation. With
    // one on its way already, the new one is asked once that one has answered.
    if (m_simulationAskedFor >= 0)
        m_simulationToAskAgain = m_simulationAskedFor != m_nbParticipants && !heldSimulationAnswers(m_nbParticipants);
    else if (holdsSimulation() && !heldSimulationAnswers(m_nbParticipants))
        makeProposalAppFromBasket();
}

bool TrainerBasketHelper::holdsSimulation() const
{
    const QVector<TrainerBasketMeetingModeldata *> &booked = m_bookedMeetings->items();
    return std::any_of(booked.cbegin(), booked.cend(),
                       [](const TrainerBasketMeetingModeldata *meeting) { return meeting->simulated(); });
}

bool TrainerBasketHelper::heldSimulationAnswers(int participants) const
{
    const QVector<TrainerBasketMeetingModeldata *> &booked = m_bookedMeetings->items();
    return holdsSimulation()
           && std::all_of(booked.cbegin(), booked.cend(), [participants](const TrainerBasketMeetingModeldata *meeting) {
                  return meeting->answers(participants);
              });
}

QVector<TrainerBasketParticipantModeldata *> TrainerBasketHelper::desktopParticipants() const
{
    QVector<TrainerBasketParticipantModeldata *> rows;
    const int kind = m_training->petType.oldValue();
    if (kind == AnimalType::HUMAN) {
        const ParentInfoModeldataFull &client = *m_client;
        const QString name = QStringLiteral("%1 %2").arg(mergedOldValue(client.firstname, client.firstnameAlt),
                                                         mergedOldValue(client.lastname, client.lastnameAlt));
        rows.append(new TrainerBasketParticipantModeldata(
            client.guid.oldValue(), client.linkedParent.oldValue(), name, client.blacklist.oldValue(),
            client.blacklistReason.oldValue(), client.disabled.oldValue(), AnimalType::HUMAN,
            mergedOldValue(client.gender, client.genderAlt), true));
        return rows;
    }
    if (!TrainerBasketParticipantModeldata::isParticipantKind(kind) || m_allPetInfos.isNull())
        return rows;
    const QString &owner = m_client->guid.oldValue();
    for (const PetInfoModeldataLite *pet : m_allPetInfos->items().items()) {
        if (pet->ownerGuid.oldValue() != owner || mergedOldValue(pet->type, pet->typeAlt) != kind)
            continue;
        rows.append(new TrainerBasketParticipantModeldata(
            pet->guid.oldValue(), pet->linkedPet.oldValue(), mergedOldValue(pet->name, pet->nameAlt),
            pet->blacklist.oldValue(), pet->blacklistReason.oldValue(), pet->disabled.oldValue(), kind,
            mergedOldValue(pet->gender, pet->genderAlt), true));
    }
    return rows;
}

QVector<TrainerBasketParticipantModeldata *> TrainerBasketHelper::appParticipants() const
{
    QVector<TrainerBasketParticipantModeldata *> rows;
    const int kind = m_training->petType.oldValue();
    if (kind == AnimalType::HUMAN) {
        const ParentModeldataFull &client = *m_clientApp;
        rows.append(new TrainerBasketParticipantModeldata(
            QString(), client.guid.oldValue(),
            QStringLiteral("%1 %2").arg(client.firstname.oldValue(), client.lastname.oldValue()), false, QString(),
            TriState::NO, AnimalType::HUMAN, client.gender.oldValue(), true));
        return rows;
    }
    if (!TrainerBasketParticipantModeldata::isParticipantKind(kind) || m_allPets.isNull())
        return rows;
    for (const PetModeldataLite *pet : m_allPets->items().items()) {
        if (pet->type.oldValue() != kind)
            continue;
        rows.append(new TrainerBasketParticipantModeldata(QString(), pet->guid.oldValue(), pet->name.oldValue(), false,
                                                          QString(), pet->disabled.oldValue(), kind,
                                                          pet->gender.oldValue(), true));
    }
    return rows;
}

TrainerBasketMeetingModeldata *TrainerBasketHelper::bookedRowOf(const QString &meetingGuid) const
{
    for (TrainerBasketMeetingModeldata *booked : m_bookedMeetings->items()) {
        if (booked->getGuid() == meetingGuid)
            return booked;
    }
    return nullptr;
}

void TrainerBasketHelper::request(int command, const JsonObject &payload, const QJsonValue &metadata)
{
    Frame frame = Frame::request(command);
    frame.setPayload(payload);
    if (!metadata.isNull())
        frame.setMetadata(metadata);
    Q_EMIT sendFrameRequested(frame);
}

bool TrainerBasketHelper::setTotalPrice(double value)
{
    // Exact comparison: NaN differs from everything, itself included.
    if (value == m_totalPrice)
        return false;
    m_totalPrice = value;
    Q_EMIT totalPriceChanged();
    return true;
}

bool TrainerBasketHelper::setNbParticipants(int value)
{
    if (value == m_nbParticipants)
        return false;
    m_nbParticipants = value;
    Q_EMIT nbParticipantsChanged();
    return true;
}

bool TrainerBasketHelper::setValid(bool value)
{
    if (value == m_valid)
        return false;
    m_valid = value;
    Q_EMIT validChanged();
    return true;
}

} // namespace Ombrel
