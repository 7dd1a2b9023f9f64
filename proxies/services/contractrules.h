#pragma once
// Rules that the sitter and training proxies share: day ordering and the contract tests, which
// read the same columns under the same names in both kinds of contract.

#include "data/objects/establishment/establishmentenums.h"
#include "data/objects/services/serviceenums.h"

#include <QDate>
#include <QString>

#include <limits>

namespace Ombrel::ServiceProxyRules {

// Days compared signed, a missing day before every day.
inline qint64 dayNumber(const QDate &day)
{
    return day.isValid() ? day.toJulianDay() : std::numeric_limits<qint64>::min();
}

struct ContractCriteria
{
    ContractStates::Type state;
    SignatureState::Type signState;
    bool onlyValid;
    bool onlyUnbilled;
    bool onlyUnpaid;
    const QString &clientGuid;
    const QString &filter;
};

// `matchText(text)` is the proxy's own text test against its filter.
template <typename Contract, typename TextTest>
bool acceptsContract(const Contract *item, const ContractCriteria &criteria, TextTest matchText)
{
    if (criteria.state != ContractStates::UNKNOWN && criteria.state != item->state())
        return false;
    if (criteria.signState != SignatureState::UNKNOWN && criteria.signState != item->signState())
        return false;
    if (criteria.onlyValid && item->canceled.oldValue().isValid())
        return false;
    // A contract whose last bill is a credit note is to be billed again.
    if (criteria.onlyUnbilled
        && ((!item->lastBillGuid.oldValue().isEmpty() && !item->lastBillCredit.oldValue())
            || !(item->totalPrice.oldValue() > 0)))
        return false;
    if (criteria.onlyUnpaid && (!(item->remainPrice.oldValue() > 0) || !item->validated.oldValue().isValid()))
        return false;
    if (!criteria.clientGuid.isEmpty() && criteria.clientGuid != item->parentGuid.oldValue())
        return false;
    return criteria.filter.isEmpty() || matchText(item->parentFirstname.oldValue())
        || matchText(item->parentLastname.oldValue());
}

} // namespace Ombrel::ServiceProxyRules
