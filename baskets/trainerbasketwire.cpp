// The trainer basket's side of the wire: the totals, the payload of the contract requests and
// what each reply changes.

#include "baskets/trainerbaskethelper.h"

#include "core/cents.h"

#include "data/fields/valuerules.h"
#include "data/lists/listjson.h"
#include "data/objects/clients/clientenums.h"
#include "data/schema/databasedef.h"
#include "data/schema/schemaenums.h"
#include "data/schema/tables/virtualtables.h"

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace Ombrel {

namespace {

// An option's line in whole cents: its price, times the booked sessions when it is repeated, times
// its coef (a coef below 1 is a fraction the total does not charge), rounded once, half up.
double optionCents(const TrainerBasketOptionModeldata &option, int sessions)
{
    double cents = Cents::fromAmount(option.price.newValue());
    if (option.repeat.newValue())
        cents *= sessions;
    const double coef = option.coef.newValue();
    return coef >= 1 ? Cents::times(cents, coef) : cents;
}

} // namespace

int TrainerBasketHelper::countParticipants() const
{
    const bool clientKnown = m_oapp ? !m_clientApp->getGuid().isEmpty() : !m_client->getGuid().isEmpty();
    if (!clientKnown || m_training->getGuid().isEmpty())
        return 0;
    const QVector<TrainerBasketParticipantModeldata *> &participants = m_participants->items();
    return int(std::count_if(participants.cbegin(), participants.cend(),
                             [](const TrainerBasketParticipantModeldata *participant) { return participant->takesPart(); }));
}

// Counted in whole cents, so that every amount shown is the exact decimal result rounded half up
// to the cent, as the contract will charge it.
void TrainerBasketHelper::recomputeTotals()
{
    const int count = countParticipants();
    // The booked sessions follow the count, so that the total is what the contract will charge
    // and a new discount from the server shows at once.
    const QVector<TrainerBasketMeetingModeldata *> &booked = m_bookedMeetings->items();
    for (TrainerBasketMeetingModeldata *meeting : booked)
        meeting->repriceFor(count);

    double totalCents = 0;
    bool valid = false;
    if (count > 0 && !booked.isEmpty()) {
        for (const TrainerBasketMeetingModeldata *meeting : booked)
            totalCents += Cents::fromAmount(meeting->computedPriceSubTotal());
        for (const TrainerBasketOptionModeldata *option : m_options->items())
            totalCents += optionCents(*option, booked.size());
        const double discount = m_client->discountTrainerValue.newValue();
        if (discount > 0)
            totalCents = Cents::lessPercent(totalCents, discount);
        // A session whose discount was given for another count would be sent with it: the basket
        // waits for the server to tell the discount of the participants counted now.
        // Nor is it valid while the simulation asked for these participants is on its way, or
        // is to be asked again once the connection is back.
        valid = m_simulationAskedFor != count && !m_simulationLost
                && std::all_of(booked.cbegin(), booked.cend(),
                               [count](const TrainerBasketMeetingModeldata *meeting) { return meeting->answers(count); });
    }
    setNbParticipants(count);
    setTotalPrice(Cents::toAmount(totalCents));
    setValid(valid);
    // Told once the figures follow it, so that a view told of the wait, or of its end, reads the
    // basket it leaves; an answer asked again at once is no end of the wait.
    if (m_waitingTold != waitingSimulation()) {
        m_waitingTold = waitingSimulation();
        Q_EMIT waitingSimulationChanged();
    }
}

JsonObject TrainerBasketHelper::basketPayload() const
{
    const DatabaseDef &db = *DatabaseDef::instance();

    JsonArray sessions;
    for (const TrainerBasketMeetingModeldata *meeting : m_bookedMeetings->items()) {
        sessions.append(JsonObject{
            {&db.meetings.meeting_training, meeting->trainingGuid.newValue(), true},
            {&db.training_contract_meetings.tcm_meeting, meeting->getGuid(), true},
            {&db.training_contract_meetings.tcm_training_discount_unit, meeting->trainingDiscountUnit.newValue(), true},
            {&db.training_contract_meetings.tcm_training_discount_value, meeting->trainingDiscountValue.newValue(), true},
            {&FakeTable::instance()->allow_overbooking, meeting->overbooked(), true},
        });
    }

    JsonArray participants;
    for (const TrainerBasketParticipantModeldata *participant : m_participants->items()) {
        if (!participant->takesPart())
            continue;
        const bool person = participant->type() == AnimalType::HUMAN;
        if (m_oapp && person)
            participants.append(JsonObject{{&db.parents.parent_guid, participant->guidAlt(), true}});
        else if (m_oapp)
            participants.append(JsonObject{{&db.pets.pet_guid, participant->guidAlt(), true}});
        else if (person)
            participants.append(
                JsonObject{{&db.training_contract_meetings_participants.tcmp_parent, participant->guid(), true}});
        else
            participants.append(
                JsonObject{{&db.training_contract_meetings_participants.tcmp_pet, participant->guid(), true}});
    }

    JsonArray options;
    for (const TrainerBasketOptionModeldata *option : m_options->items())
        options.append(QJsonValue(option->toJson(false)));

    return JsonObject{
        {&db.hotels.hotel_guid, m_hotelTrainer->getGuid(), m_oapp},
        {&db.parents.parent_guid, m_clientApp->getGuid(), m_oapp},
        {&db.training_contracts.tc_parent, m_client->getGuid(), !m_oapp},
        {&db.training_contracts.tc_parent_notes, m_notes, m_oapp},
        {&db.training_contracts.tc_module, int(Module::TRAINER), true},
        {&db.training_contract_meetings, sessions, true},
        {&db.training_contract_meetings_participants, participants, true},
        {&db.training_contract_options, options, true},
    };
}

void TrainerBasketHelper::onRecvFrame(const Frame &frame)
{
    if (frame.type() != FrameType::REPLY)
        return;
    // A failed reply carries an error text, not data: it must not wipe what the basket holds.
    // The application shows the error. A failed simulation still ends the wait for it.
    if (frame.errorCode() != ErrorCode::NONE) {
        if (frame.command() == CommandType::SIMU_TRAINER_SUBSCRIPTION)
            endSimulationWait();
        if (frame.command() == CommandType::LIST_BOOKABLE_MEETINGS)
            m_meetingsUnanswered = false;
        return;
    }
    const QJsonObject object = frame.payload().toObject();
    const DatabaseDef &db = *DatabaseDef::instance();
    const auto textOf = [&object](const FieldDef &column) { return object.value(column.name()).toString(); };

    switch (frame.command()) {
    case CommandType::GET_HOTEL:
        if (textOf(db.hotels.hotel_guid) == m_hotelTrainer->getGuid())
            m_hotelTrainer->updateFromJson(object, true);
        break;
    case CommandType::GET_PARENTINFO:
        if (textOf(db.parent_infos.parentinfo_guid) == m_client->getGuid()) {
            m_client->updateFromJson(object, true);
            recomputeTotals();
        }
        break;
    case CommandType::GET_PARENT:
        if (textOf(db.parents.parent_guid) == m_clientApp->getGuid()) {
            m_clientApp->updateFromJson(object, true);
            recomputeTotals();
        }
        break;
    case CommandType::GET_TRAINING:
        if (textOf(db.trainings.training_guid) == m_training->getGuid()) {
            m_training->updateFromJson(object, true);
            recomputeTotals();
            if (!m_oapp)
                refreshMeetings();
        }
        break;
    case CommandType::SIMU_TRAINER_SUBSCRIPTION:
        applySimulation(object);
        break;
    case CommandType::LIST_BOOKABLE_MEETINGS:
        applyBookableMeetings(frame.payload().toArray());
        break;
    default:
        break;
    }
}

void TrainerBasketHelper::applySimulation(const QJsonObject &reply)
{
    // Each simulated session may state the participants it was simulated for. A reply that
    // states none answers the simulation on the way, for the participants it was asked for, or,
    // with none on the way (a second answer, or one nobody asked for), those counted now. An
    // answer for others than those taking part now (the participants changed while it was on its
    // way) is dropped: its discounts and pack units are not theirs, and the next answer is.
    // While the connection is down, an answer comes on the connection gone: it answers a
    // simulation counted as lost, which the basket asks for again once the connection is back.
    if (!m_connected) {
        qInfo().noquote() << QStringLiteral(">>> [RECV] Trainer simulation dropped, it answers a request of a "
                                            "connection gone down");
        return;
    }
    // Until the basket asks for a simulation of its own, an answer is one the basket cleared asked for.
    if (m_simulationOfClearedBasket) {
        qInfo().noquote() << QStringLiteral(">>> [RECV] Trainer simulation dropped, it answers a basket cleared since");
        return;
    }
    const int count = countParticipants();
    const QString &countKey = FakeTable::instance()->tcm_participant_count.name();
    // A session stating other participants than those counted now decides.
    int stated = -1;
    for (const QJsonValue &session : reply.value(DatabaseDef::instance()->training_contract_meetings.name()).toArray()) {
        const QJsonValue value = session.toObject().value(countKey);
        if (!value.isUndefined() && !value.isNull() && (stated < 0 || stated == count))
            stated = IntegerRules::read(value);
    }
    const bool answersTheWait = m_simulationAskedFor >= 0 && (stated < 0 || stated == m_simulationAskedFor);
    const int simulatedFor = stated >= 0 ? stated : m_simulationAskedFor >= 0 ? m_simulationAskedFor : count;
    if (simulatedFor != count) {
        qInfo().noquote() << QStringLiteral(">>> [RECV] Trainer simulation for %1 participants dropped, the basket counts %2")
                                 .arg(simulatedFor)
                                 .arg(count);
        if (answersTheWait)
            endSimulationWait();
        return;
    }
    // The participants counted now have their answer: nothing is left to ask for them.
    m_simulationToAskAgain = false;
    if (answersTheWait)
        m_simulationAskedFor = -1;
    m_proposal->updateFromJson(reply, true);
    const QHash<QString, TrainerBasketMeetingModeldata *> &index = m_bookedMeetings->keyIndex();
    for (const TrainingContractMeetingModeldata *session : m_proposal->meetings.items().items()) {
        TrainerBasketMeetingModeldata *booked = index.value(session->meetingGuid.oldValue());
        if (booked == nullptr)
            continue;
        // The participants on a pack unit pay nothing, as the simulated session charges them.
        booked->takeSimulation(session->trainingDiscountValue.oldValue(), session->trainingDiscountUnit.oldValue(),
                               session->usedTrainingPackUnits.oldValue(), count);
    }
    // The new discounts reprice the booked sessions: the totals follow the reply at once.
    recomputeTotals();
}

void TrainerBasketHelper::endSimulationWait()
{
    if (m_simulationAskedFor < 0)
        return;
    m_simulationAskedFor = -1;
    if (m_simulationToAskAgain)
        makeProposalAppFromBasket();
    else
        recomputeTotals();
}

void TrainerBasketHelper::applyBookableMeetings(const QJsonArray &meetings)
{
    // The sessions of another course (a reply to a request made before the course changed) are
    // dropped; each reply asked for one course only.
    const QString &course = m_training->getGuid();
    const QString &courseKey = DatabaseDef::instance()->meetings.meeting_training.name();
    for (const QJsonValue &element : meetings) {
        if (element.toObject().value(courseKey).toString() != course)
            return;
    }
    m_meetingsUnanswered = false;
    QVector<TrainerBasketMeetingModeldata *> rows;
    rows.reserve(meetings.size());
    for (const QJsonValue &element : meetings)
        rows.append(createFromJson<TrainerBasketMeetingModeldata>(element.toObject(), nullptr));
    m_availableMeetings->setItems(rows);
    // The discounts offered are those of the participants the sessions were asked for.
    QHash<QString, const TrainerBasketMeetingModeldata *> offered;
    for (TrainerBasketMeetingModeldata *meeting : m_availableMeetings->items()) {
        meeting->setDiscountFor(m_meetingsAskedFor);
        meeting->repriceFor(m_nbParticipants);
        offered.insert(meeting->getGuid(), meeting);
    }
    const QVector<TrainerBasketMeetingModeldata *> &booked = m_bookedMeetings->items();
    if (booked.isEmpty())
        return;
    // A booked session takes the discount offered for it now, so that it is charged and sent as
    // offered. One the reply no longer lists (full, or overbooked) takes the discount offered on
    // the other sessions of the course: a discount belongs to a course and a participant count.
    // With no session of its course offered, its discount stays unknown for this count and the
    // basket is not valid until a reply tells it.
    const TrainerBasketMeetingModeldata *courseOffer = m_availableMeetings->items().value(0);
    for (TrainerBasketMeetingModeldata *row : booked) {
        const TrainerBasketMeetingModeldata *offer = offered.value(row->getGuid());
        if (offer == nullptr && row->trainingGuid.oldValue() == course)
            offer = courseOffer;
        if (offer != nullptr)
            row->takeDiscount(offer->trainingDiscountValue.oldValue(), offer->trainingDiscountUnit.oldValue(),
                              m_meetingsAskedFor);
    }
    recomputeTotals();
}

} // namespace Ombrel
