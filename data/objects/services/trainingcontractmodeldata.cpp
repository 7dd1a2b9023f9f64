#include "data/objects/services/trainingcontractmodeldata.h"

#include "core/cents.h"
#include "core/formats.h"
#include "core/formatting.h"
#include "core/globalclock.h"
#include "data/objects/services/trainingtexts.h"
#include "launcher/typesmodule.h"

#include <cmath>

namespace Ombrel {

// The recomputations are connected before changed(), so that a row refreshed by a reload already
// shows its new values. Nothing is computed here: the first change of a value read does it.
TrainingContractMeetingModeldata::TrainingContractMeetingModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    for (WrapperDef *read : std::initializer_list<WrapperDef *>{ &nbParticipants, &usedTrainingPackUnits,
                                                                &meetingBasePrice, &trainingDiscountValue,
                                                                &trainingDiscountUnit })
        connect(read, &WrapperDef::oldValueChanged, this, &TrainingContractMeetingModeldata::recomputePrice);
    connect(&meetingTimeBegin, &WrapperDef::oldValueChanged, this, &TrainingContractMeetingModeldata::recomputeTimeEnd);
    connect(&meetingDuration, &WrapperDef::oldValueChanged, this, &TrainingContractMeetingModeldata::recomputeTimeEnd);
    connect(&meetingDuration, &WrapperDef::oldValueChanged, this, &TrainingContractMeetingModeldata::recomputeDuration);
}

TrainingContractMeetingModeldata::~TrainingContractMeetingModeldata() = default;

QString TrainingContractMeetingModeldata::computedTimeEnd() const
{
    return m_computedTimeEnd.toString(timeFormat);
}

static_assert(int(Unit::AMOUNT) == Cents::AmountOff && int(Unit::PERCENT) == Cents::PercentOff,
              "discounts are keyed by the unit column");

// Counted in whole cents and rounded where the trainer basket rounds (the discounted price of one
// participant to the cent, then times those who pay), so that a booked session shows what its
// quote showed. The paying participants are counted in 64 bits: extreme counts from a row never
// wrap into an amount of the other sign. No clamping: more used pack units than participants, or a
// discount above the base price, give a negative price, as the server computes it.
void TrainingContractMeetingModeldata::recomputePrice()
{
    const double unitCents = Cents::lessDiscount(Cents::fromAmount(meetingBasePrice.oldValue()),
                                                 trainingDiscountValue.oldValue(), trainingDiscountUnit.oldValue());
    const qint64 paying = qint64(nbParticipants.oldValue()) - qint64(usedTrainingPackUnits.oldValue());
    const double price = Cents::toAmount(unitCents * double(paying));
    if (price == m_computedPrice && !std::isnan(price) && !std::isnan(m_computedPrice))
        return;
    m_computedPrice = price;
    Q_EMIT computedPriceChanged();
}

void TrainingContractMeetingModeldata::recomputeTimeEnd()
{
    QTime end = meetingTimeBegin.oldValue();
    const int minutes = meetingDuration.oldValue();
    if (end.isValid() && minutes > 0)
        end = TrainingTexts::addMinutes(end, minutes);
    if (end == m_computedTimeEnd)
        return;
    m_computedTimeEnd = end;
    Q_EMIT computedTimeEndChanged();
}

void TrainingContractMeetingModeldata::recomputeDuration()
{
    if (TrainingTexts::storeIfChanged(m_computedDuration, TrainingTexts::durationText(meetingDuration.oldValue())))
        Q_EMIT computedDurationChanged();
}

OMBREL_MODELDATA_DEFINITION(TrainingContractParticipantModeldata)
OMBREL_MODELDATA_DEFINITION(TrainingContractOptionModeldata)
OMBREL_MODELDATA_DEFINITION(TrainingContractPayModeldata)
OMBREL_MODELDATA_DEFINITION(PetTrainingParticipationModeldata)
OMBREL_MODELDATA_DEFINITION(TrainingContractModeldataFull)

// Each live contract re-evaluates its sign state on every clock tick; a tick that moves nothing
// emits nothing. The list rows refresh on what the contract lists filter and sort by.
TrainingContractModeldataLite::TrainingContractModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    connect(GlobalClock::instance(), &GlobalClock::nowChanged, this, &TrainingContractModeldataLite::recomputeSignState);
    connectToChanged(this, { &module, &parentGuid });
    for (WrapperDef *stamp : std::initializer_list<WrapperDef *>{ &requested, &validated })
        connect(stamp, &WrapperDef::oldValueChanged, this, &TrainingContractModeldataLite::recomputeState);
    connectToChanged(this, { &validated, &lastBillCredit, &lastBillGuid, &totalPrice, &remainPrice });
    for (WrapperDef *stamp : std::initializer_list<WrapperDef *>{ &confirmed, &canceled, &deleted })
        connect(stamp, &WrapperDef::oldValueChanged, this, &TrainingContractModeldataLite::recomputeState);
    for (WrapperDef *stamp : std::initializer_list<WrapperDef *>{ &guid, &signature, &invited, &validated, &canceled,
                                                                 &lastInterDate })
        connect(stamp, &WrapperDef::oldValueChanged, this, &TrainingContractModeldataLite::recomputeSignState);
    connect(&lastBillDate, &WrapperDef::oldValueChanged, this, &TrainingContractModeldataLite::recomputeLastBillId);
    connect(&lastBillNumber, &WrapperDef::oldValueChanged, this, &TrainingContractModeldataLite::recomputeLastBillId);
    connect(this, &TrainingContractModeldataLite::lastBillIdChanged, this, &AbstractModeldata::changed);
    connect(this, &TrainingContractModeldataLite::stateChanged, this, &AbstractModeldata::changed);
    connect(this, &TrainingContractModeldataLite::signStateChanged, this, &AbstractModeldata::changed);
    // The other columns the contract lists filter, search and sort by.
    connectToChanged(this, { &deleted, &canceled, &parentFirstname, &parentLastname, &number });
}

TrainingContractModeldataLite::~TrainingContractModeldataLite() = default;

QString TrainingContractModeldataLite::getGenericDisplay() const
{
    return TrainingTexts::recordDisplay(QStringLiteral("Inscription n°") + formatInteger(number.oldValue()),
                                        parentLastname.oldValue(), canceled.oldValue().isValid());
}

void TrainingContractModeldataLite::recomputeState()
{
    // The deletion mark overrides everything; confirmation and meeting dates play no part.
    ContractStates::Type state = ContractStates::UNKNOWN;
    if (deleted.oldValue())
        state = ContractStates::UNKNOWN;
    else if (canceled.oldValue().isValid())
        state = ContractStates::CANCELED;
    else if (validated.oldValue().isValid())
        state = ContractStates::VALIDATED;
    else if (requested.oldValue().isValid())
        state = ContractStates::REQUESTED;
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

void TrainingContractModeldataLite::recomputeSignState()
{
    // A signature wins over everything; a missing last meeting date counts as past, and a last
    // meeting today is not past yet.
    SignatureState::Type state = SignatureState::UNSIGNED;
    const QDate last = lastInterDate.oldValue();
    if (signature.oldValue().isValid())
        state = SignatureState::SIGNED;
    else if (canceled.oldValue().isValid() || !validated.oldValue().isValid() || !last.isValid()
             || last < GlobalClock::instance()->dateTime().date())
        state = SignatureState::UNSIGNABLE;
    else if (invited.oldValue().isValid())
        state = SignatureState::SIGNING;
    if (state == m_signState)
        return;
    m_signState = state;
    Q_EMIT signStateChanged(m_signState);
}

void TrainingContractModeldataLite::recomputeLastBillId()
{
    if (TrainingTexts::storeIfChanged(m_lastBillId,
                                      yearNumberLabel(lastBillDate.oldValue(), lastBillNumber.oldValue(), false)))
        Q_EMIT lastBillIdChanged();
}

OMBREL_TYPES_MODULE_MEMBER(PetTrainingParticipationModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingContractMeetingModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingContractModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingContractOptionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingContractParticipantModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingContractPayModeldataListWrapper)

} // namespace Ombrel
