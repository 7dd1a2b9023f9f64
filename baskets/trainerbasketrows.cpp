/*
 * Implements the row types of the trainer basket. A session row prices itself as the base price
 * less its discount, times the participants who pay: those beyond the pack units a simulation
 * granted. The discount and the pack units each remember the participant count they were given
 * for, so answers() can tell whether the row still fits the current count. A participant row
 * starts selected only when asked to, not disabled and not blacklisted.
 */
#include "baskets/trainerbasketrows.h"

#include "core/cents.h"

#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"

#include <algorithm>

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(TrainerBasketMeetingModeldata)
OMBREL_MODELDATA_DEFINITION(TrainerBasketOptionModeldata)

double TrainerBasketMeetingModeldata::discountedPriceCents() const
{
    return Cents::lessDiscount(Cents::fromAmount(trainingBasePrice.newValue()), trainingDiscountValue.newValue(),
                               trainingDiscountUnit.newValue());
}

bool TrainerBasketMeetingModeldata::repriceFor(int participants)
{
    // In 64 bits, so that no count wraps into the other sign.
    const qint64 paying = std::max<qint64>(0, qint64(participants) - m_packUnits);
    // The price is computed in cents and turned back into an amount. For example, 5 participants
    // with 2 pack units gives 3 paying; 3 participants with 5 pack units gives 0, not -2.
    return setComputedPriceSubTotal(Cents::toAmount(discountedPriceCents() * double(paying)));
}

bool TrainerBasketMeetingModeldata::answers(int participants) const
{
    // Pack units from a simulation made for other participants may not hold any more; without a
    // simulation there are none.
    return m_discountFor == participants && (m_packUnitsFor < 0 || m_packUnitsFor == participants);
}

void TrainerBasketMeetingModeldata::takeDiscount(double value, int unit, int participants)
{
    trainingDiscountValue.setOldValue(value);
    trainingDiscountUnit.setOldValue(unit);
    trainingDiscountValue.reset();
    trainingDiscountUnit.reset();
    // Records the count this discount holds for, which answers() checks.
    m_discountFor = participants;
}

void TrainerBasketMeetingModeldata::takeSimulation(double value, int unit, int packUnits, int participants)
{
    takeDiscount(value, unit, participants);
    m_packUnits = packUnits;
    // Pack units count only for this participant count, so another count fails answers().
    m_packUnitsFor = participants;
}

bool TrainerBasketMeetingModeldata::setComputedPriceSubTotal(double value)
{
    // Exact comparison: NaN differs from everything, itself included.
    if (value == m_computedPriceSubTotal)
        return false;
    m_computedPriceSubTotal = value;
    Q_EMIT computedPriceSubTotalChanged();
    return true;
}

bool TrainerBasketMeetingModeldata::setOverbooked(bool value)
{
    if (value == m_overbooked)
        return false;
    m_overbooked = value;
    Q_EMIT overbookedChanged();
    return true;
}

TrainerBasketParticipantModeldata::TrainerBasketParticipantModeldata(const QString &guid, const QString &guidAlt,
                                                                     const QString &name, bool blacklist,
                                                                     const QString &blacklistReason, int disabled,
                                                                     int type, int gender, bool wantSelected,
                                                                     QObject *parent)
    : QObject(parent)
    , m_guid(guid)
    , m_guidAlt(guidAlt)
    , m_name(name)
    , m_blacklist(blacklist)
    , m_blacklistReason(blacklistReason)
    , m_disabled(disabled)
    , m_type(type)
    , m_gender(gender)
    , m_selected(wantSelected && disabled != TriState::YES && !blacklist)
{
}

bool TrainerBasketParticipantModeldata::isParticipantKind(int kind)
{
    // This relies on the AnimalType values from DOG to HUMAN being consecutive; both ends count.
    return kind >= AnimalType::DOG && kind <= AnimalType::HUMAN;
}

void TrainerBasketParticipantModeldata::toggleSelected()
{
    // This flips and signals on every call, with no check against the current value.
    m_selected = !m_selected;
    Q_EMIT selectedChanged();
}

} // namespace Ombrel
