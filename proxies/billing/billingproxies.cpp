/*
 * Filter and order rules of the billing proxies: each isAcceptable keeps or drops one item and
 * each isLessThan orders two. They read the items' loaded values (oldValue), except
 * ResaOptModelProxy's order, which reads the listed titles. Text, date range, month and collation
 * tests come from the shared predicates of the proxy base. Criteria left at empty text, false,
 * UNKNOWN or a module of -1 skip their test.
 */
#include "proxies/billing/billingproxies.h"

namespace Ombrel {

ResaModelProxy::ResaModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ResaModelProxy::isAcceptable(ResaModeldataLite *item) const
{
    // A deleted stay is hidden whatever the other criteria.
    if (item->deleted.oldValue())
        return false;
    if (m_signState != SignatureState::UNKNOWN && m_signState != item->signState())
        return false;
    if (m_onlyValid && item->dateCanceled.oldValue().isValid())
        return false;
    // Unpaid means a positive remaining price and a creation date: a stay with 0 left, or with no
    // creation date, is hidden.
    if (m_onlyUnpaid && (!(item->remainPrice.oldValue() > 0) || !item->dateCreated.oldValue().isValid()))
        return false;
    // Unbilled needs a checkout date and a positive total, and either no last bill or a last bill
    // that is a credit: a stay billed then credited shows again.
    if (m_onlyUnbilled
        && (!item->dateCheckout.oldValue().isValid()
            || (!item->lastBillGuid.oldValue().isEmpty() && !item->lastBillCredit.oldValue())
            || !(item->totalPrice.oldValue() > 0)))
        return false;
    if (!m_client.isEmpty() && m_client != item->clientGuid.oldValue())
        return false;
    // The filter is met by the first name or the last name.
    if (!m_filter.isEmpty() && !matchText(item->clientFirstname.oldValue(), m_filter)
        && !matchText(item->clientLastname.oldValue(), m_filter))
        return false;
    // The stay's begin and end dates are tested against m_when by the chosen range.
    return matchRange(item->dateBegin.oldValue(), item->dateEnd.oldValue(), m_when, m_range);
}

bool ResaModelProxy::isLessThan(ResaModeldataLite *left, ResaModeldataLite *right) const
{
    // Highest number first.
    return left->number.oldValue() > right->number.oldValue();
}

CheckInCheckOutModelProxy::CheckInCheckOutModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool CheckInCheckOutModelProxy::isAcceptable(ResaModeldataLite *item) const
{
    if (item->dateCanceled.oldValue().isValid())
        return false;
    // Until a day is chosen the list shows nothing.
    if (!m_filterDate.isValid())
        return false;
    // Arrivals match on the begin date, departures on the end date.
    return (m_filterMode ? item->dateBegin.oldValue() : item->dateEnd.oldValue()) == m_filterDate;
}

namespace {

// Times of day by milliseconds since midnight, an invalid time before every valid one.
bool earlierTime(const QTime &left, const QTime &right)
{
    // msecsSinceStartOfDay is at least 0, so -1 puts an unset time before midnight: unset, then
    // 08:00, then 14:30.
    const int l = left.isValid() ? left.msecsSinceStartOfDay() : -1;
    const int r = right.isValid() ? right.msecsSinceStartOfDay() : -1;
    return l < r;
}

} // namespace

bool CheckInCheckOutModelProxy::isLessThan(ResaModeldataLite *left, ResaModeldataLite *right) const
{
    // Ordered by the hour that matches the filter: arrival hour for arrivals, departure hour for
    // departures.
    return m_filterMode ? earlierTime(left->hourBegin.oldValue(), right->hourBegin.oldValue())
                        : earlierTime(left->hourEnd.oldValue(), right->hourEnd.oldValue());
}

ResaOptModelProxy::ResaOptModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ResaOptModelProxy::isAcceptable(ResaOptionModeldata *item) const
{
    // No pet chosen: every option shows.
    return m_pet.isEmpty() || m_pet == item->petGuid.oldValue();
}

bool ResaOptModelProxy::isLessThan(ResaOptionModeldata *left, ResaOptionModeldata *right) const
{
    // The titles as edited, highest first.
    return lessText(right->optTitle.listedValue(), left->optTitle.listedValue());
}

ResaRoomModelProxy::ResaRoomModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ResaRoomModelProxy::isAcceptable(ResaRoomModeldata *) const
{
    return true;
}

bool ResaRoomModelProxy::isLessThan(ResaRoomModeldata *left, ResaRoomModeldata *right) const
{
    // Earliest booking begin first.
    return left->bookBegin.oldValue() < right->bookBegin.oldValue();
}

BillModelProxy::BillModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

double BillModelProxy::leadingAmount(const QString &remain)
{
    const int blank = remain.indexOf(QLatin1Char(' '));
    return (blank < 0 ? remain : remain.left(blank)).toDouble();
}

bool BillModelProxy::isAcceptable(BillModeldataLite *item) const
{
    if (m_fromModule != -1 && m_fromModule != item->billModule.oldValue())
        return false;
    if (m_onlyValid && item->billCanceled.oldValue())
        return false;
    if (m_onlyUnpaid && !(leadingAmount(item->billRemain.oldValue()) > 0))
        return false;
    // Each pair is a criterion and the item's GUID; an empty criterion is skipped, and every other
    // one must equal the item's.
    const std::pair<const QString *, const QString *> guids[] = {
        {&m_clientGuid, &item->clientGuid.oldValue()},
        {&m_resaGuid, &item->resaGuid.oldValue()},
        {&m_orderGuid, &item->orderGuid.oldValue()},
        {&m_contractGuid, &item->contractGuid.oldValue()},
        {&m_trainerContractGuid, &item->trainingContractGuid.oldValue()},
        {&m_parentTrainingPackGuid, &item->parentTrainingPackGuid.oldValue()},
    };
    for (const auto &guid : guids) {
        if (!guid.first->isEmpty() && *guid.first != *guid.second)
            return false;
    }
    // The bill date must then fall in the chosen month and year.
    return matchMonthYear(item->billDate.oldValue(), m_year, m_month);
}

bool BillModelProxy::isLessThan(BillModeldataLite *left, BillModeldataLite *right) const
{
    // Highest full id first.
    return right->billFullId() < left->billFullId();
}

ReceiptModelProxy::ReceiptModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ReceiptModelProxy::isAcceptable(ReceiptModeldataLite *item) const
{
    if (m_onlyValid && item->receiptCanceled.oldValue())
        return false;
    // Client and order criteria act only when set, and both must match.
    if (!m_client.isEmpty() && m_client != item->clientGuid.oldValue())
        return false;
    if (!m_order.isEmpty() && m_order != item->orderGuid.oldValue())
        return false;
    return matchMonthYear(item->receiptDate.oldValue(), m_year, m_month);
}

bool ReceiptModelProxy::isLessThan(ReceiptModeldataLite *left, ReceiptModeldataLite *right) const
{
    return right->receiptFullId() < left->receiptFullId();
}

OrderModelProxy::OrderModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool OrderModelProxy::isAcceptable(OrderModeldataLite *item) const
{
    if (!m_client.isEmpty() && m_client != item->clientGuid.oldValue())
        return false;
    // Orders numbered 0 or below are hidden by hideBaskets.
    if (m_hideBaskets && item->number.oldValue() <= 0)
        return false;
    if (m_onlyValid && item->dateCanceled.oldValue().isValid())
        return false;
    if (m_onlyUnpaid && (!(item->remainPrice.oldValue() > 0) || !item->datePlaced.oldValue().isValid()))
        return false;
    // Withdrawn but not billed: a withdrawal date and no last bill.
    if (m_onlyWithdrawnNotBilled
        && (!item->dateWithdrawn.oldValue().isValid() || !item->lastBillGuid.oldValue().isEmpty()))
        return false;
    // Billed but not withdrawn: no withdrawal date and a last bill that is not a credit.
    if (m_onlyBilledNotWithdrawn
        && (item->dateWithdrawn.oldValue().isValid() || item->lastBillGuid.oldValue().isEmpty()
            || item->lastBillCredit.oldValue()))
        return false;
    if (m_state != OrderStates::UNKNOWN && m_state != item->state())
        return false;
    // With no text filter every order left is shown; otherwise the first or last name must contain
    // it.
    if (m_filter.isEmpty())
        return true;
    return matchText(item->clientFirstname.oldValue(), m_filter) || matchText(item->clientLastname.oldValue(), m_filter);
}

bool OrderModelProxy::isLessThan(OrderModeldataLite *left, OrderModeldataLite *right) const
{
    return left->number.oldValue() > right->number.oldValue();
}

} // namespace Ombrel
