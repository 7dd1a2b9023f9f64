/*
 * Filters and orders the trainer's lists for the views. Each proxy keeps a row when its
 * isAcceptable override passes and orders the kept rows with its isLessThan override. Both read
 * the criteria members that the header's macros declare. Most checks read a field's oldValue, but
 * the participant proxy reads listedValue. Contracts pass their remaining criteria to
 * ServiceProxyRules together with a text matcher bound to this proxy. Meeting order also depends
 * on the range and tasklist criteria, not only on the two rows compared.
 */
#include "proxies/services/trainingproxies.h"

#include "proxies/services/contractrules.h"

#include <algorithm>
#include <utility>

namespace Ombrel {

namespace {

// Times of day by milliseconds since midnight, a missing time before every time.
int meetingTimeNumber(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() : -1;
}

// UNKNOWN lets every row through; YES keeps rows where `actual` is true, and any other value keeps
// rows where it is false.
bool passesTriState(int wanted, bool actual)
{
    return wanted == TriState::UNKNOWN || actual == (wanted == TriState::YES);
}

} // namespace

TrainingContractModelProxy::TrainingContractModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TrainingContractModelProxy::isAcceptable(TrainingContractModeldataLite *item) const
{
    // A deleted contract is dropped before any criterion is read.
    if (item->deleted.oldValue())
        return false;
    if (m_module == Module::UNKNOWN || m_module != item->module.oldValue())
        return false;
    // The criteria are copied into one bundle for the shared contract rules. The lambda captures
    // this, so text matching still goes through this proxy's matchText with m_filter.
    return ServiceProxyRules::acceptsContract(
        item, {m_state, m_signState, m_onlyValid, m_onlyUnbilled, m_onlyUnpaid, m_clientGuid, m_filter},
        [this](const QString &text) { return matchText(text, m_filter); });
}

bool TrainingContractModelProxy::isLessThan(TrainingContractModeldataLite *left,
                                            TrainingContractModeldataLite *right) const
{
    // Descending: a contract numbered 12 is listed above one numbered 7.
    return left->number.oldValue() > right->number.oldValue();
}

TrainingContractParticipantModelProxy::TrainingContractParticipantModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TrainingContractParticipantModelProxy::isAcceptable(TrainingContractParticipantModeldata *item) const
{
    // An empty meeting guid shows the participants of every meeting.
    return m_trainingContractMeetingGuid.isEmpty()
        || m_trainingContractMeetingGuid == item->participantMeetingGuid.listedValue();
}

bool TrainingContractParticipantModelProxy::isLessThan(TrainingContractParticipantModeldata *left,
                                                       TrainingContractParticipantModeldata *right) const
{
    // Ordering by guid gives the participants a fixed order, though not a meaningful one.
    return left->guid.listedValue() < right->guid.listedValue();
}

MeetingModelProxy::MeetingModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

QStringList MeetingModelProxy::getTourAddresses() const
{
    QStringList addresses;
    for (int row = 0; row < length(); ++row) {
        // Rows that do not cast to MeetingModeldata give null and are skipped like rows without an
        // address.
        const auto *meeting = qobject_cast<const MeetingModeldata *>(get(row));
        if (meeting && !meeting->fullAddress().isEmpty())
            addresses << meeting->fullAddress();
    }
    return addresses;
}

bool MeetingModelProxy::isAcceptable(MeetingModeldata *item) const
{
    if (m_module == Module::UNKNOWN || m_module != item->module.oldValue())
        return false;
    // A valid canceled value marks the meeting as canceled.
    if (m_onlyValid && item->canceled.oldValue().isValid())
        return false;
    // The module and validity checks above still apply. Here the trainer and the day must both be
    // equal, so an empty m_who only matches meetings without a trainer, and filter, what and range
    // are not read.
    if (m_tasklistMode)
        return item->trainerGuid.oldValue() == m_who && item->date.oldValue() == m_when;
    if (!m_who.isEmpty() && m_who != item->trainerGuid.oldValue())
        return false;
    if (!m_what.isEmpty() && m_what != item->trainingGuid.oldValue())
        return false;
    if (!matchDate(item->date.oldValue(), m_when, m_range))
        return false;
    return m_filter.isEmpty() || matchText(item->trainingTitle.oldValue(), m_filter);
}

bool MeetingModelProxy::isLessThan(MeetingModeldata *left, MeetingModeldata *right) const
{
    MeetingModeldata *first = left;
    MeetingModeldata *second = right;
    // Swapping the operands reverses both the day and the time comparison, so past meetings list
    // the latest day first and, within a day, the latest start first.
    if (m_range == TimeRange::PAST && !m_tasklistMode)
        std::swap(first, second);
    const qint64 firstDay = ServiceProxyRules::dayNumber(first->date.oldValue());
    const qint64 secondDay = ServiceProxyRules::dayNumber(second->date.oldValue());
    // Meetings on different days are ordered by day alone; begin times only settle ties within one
    // day.
    if (firstDay != secondDay)
        return firstDay < secondDay;
    return meetingTimeNumber(first->timeBegin.oldValue()) < meetingTimeNumber(second->timeBegin.oldValue());
}

ParentTrainingPackModelProxy::ParentTrainingPackModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ParentTrainingPackModelProxy::isAcceptable(ParentTrainingPackModeldataLite *item) const
{
    if (item->deleted.oldValue())
        return false;
    if (m_module == Module::UNKNOWN || m_module != item->packModule.oldValue())
        return false;
    if (!m_clientGuid.isEmpty() && m_clientGuid != item->parentGuid.oldValue())
        return false;
    // Only packs with something left to pay pass; a remaining price of 0 or below is hidden.
    if (m_onlyUnpaid && !(item->remainPrice.oldValue() > 0))
        return false;
    // The filter hides a pack only when none of its title, the parent's last name and the parent's
    // first name match.
    if (!m_filter.isEmpty() && !matchText(item->packTitle.oldValue(), m_filter)
        && !matchText(item->parentLastname.oldValue(), m_filter)
        && !matchText(item->parentFirstname.oldValue(), m_filter))
        return false;
    if (m_hideCanceled && item->canceled.oldValue().isValid())
        return false;
    const QDate expires = item->expirationDate.oldValue();
    if (m_matchExpired != TriState::UNKNOWN) {
        // A pack counts as expired only when both dates are valid and expiry is strictly before
        // now. A pack expiring on the `now` day itself, or with no expiry date, is not expired.
        const bool expired = expires.isValid() && m_now.isValid() && expires < m_now;
        if (!passesTriState(m_matchExpired, expired))
            return false;
    }
    if (m_matchEmpty != TriState::UNKNOWN) {
        const auto &trainings = item->trainings.items().items();
        // A pack is empty when no training has a remaining quantity above 0. A pack with no
        // trainings at all counts as empty, since none_of holds on an empty range.
        const bool empty = std::none_of(trainings.cbegin(), trainings.cend(), [](ParentTrainingPackTrainingModeldata *t) {
            return t->remainQuantity.oldValue() > 0;
        });
        if (!passesTriState(m_matchEmpty, empty))
            return false;
    }
    // Only the year and month are compared, so any day of a month selects every pack expiring in
    // that month; packs without an expiry date are then hidden.
    if (!m_onlyExpiring.isValid())
        return true;
    return expires.isValid() && expires.year() == m_onlyExpiring.year() && expires.month() == m_onlyExpiring.month();
}

bool ParentTrainingPackModelProxy::isLessThan(ParentTrainingPackModeldataLite *left,
                                              ParentTrainingPackModeldataLite *right) const
{
    // Reversed operands: the most recently requested pack comes first.
    return right->requested.oldValue() < left->requested.oldValue();
}

TrainingModelProxy::TrainingModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TrainingModelProxy::isAcceptable(TrainingModeldataLite *item) const
{
    // Restricting to the app hides trainings marked internal.
    if (m_onlyOApp && item->internal.oldValue())
        return false;
    if (m_module == Module::UNKNOWN || m_module != item->module.oldValue())
        return false;
    // An UNKNOWN pet type leaves trainings of every pet type.
    if (m_petType != AnimalType::UNKNOWN && m_petType != item->petType.oldValue())
        return false;
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool TrainingModelProxy::isLessThan(TrainingModeldataLite *left, TrainingModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

TrainingDiscountModelProxy::TrainingDiscountModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TrainingDiscountModelProxy::isAcceptable(TrainingDiscountModeldata *item) const
{
    return !m_trainingGuid.isEmpty() && m_trainingGuid == item->trainingGuid.oldValue();
}

bool TrainingDiscountModelProxy::isLessThan(TrainingDiscountModeldata *left, TrainingDiscountModeldata *right) const
{
    // Ascending, so the discount for the fewest participants comes first.
    return left->participantsCount.oldValue() < right->participantsCount.oldValue();
}

TrainingPackModelProxy::TrainingPackModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TrainingPackModelProxy::isAcceptable(TrainingPackModeldata *item) const
{
    if (m_module == Module::UNKNOWN || m_module != item->module.oldValue())
        return false;
    // Without a training guid every pack of the module is kept. Otherwise a pack must contain a
    // line for that training, and a pack with no lines is hidden.
    if (m_trainingGuid.isEmpty())
        return true;
    const auto &trainings = item->items.items().items();
    return std::any_of(trainings.cbegin(), trainings.cend(), [this](TrainingPackTrainingModeldata *t) {
        return t->trainingGuid.oldValue() == m_trainingGuid;
    });
}

bool TrainingPackModelProxy::isLessThan(TrainingPackModeldata *left, TrainingPackModeldata *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

TrainingOptionModelProxy::TrainingOptionModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool TrainingOptionModelProxy::isAcceptable(TrainingOptionModeldata *item) const
{
    return m_module != Module::UNKNOWN && m_module == item->module.oldValue();
}

bool TrainingOptionModelProxy::isLessThan(TrainingOptionModeldata *left, TrainingOptionModeldata *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

} // namespace Ombrel
