/*
 * Implements the sitter proxies' row tests and orders. Each isAcceptable applies its criteria in
 * turn, where an empty text or an enum at -1 means no restriction, and ends with the text filter
 * through matchText. The orders use lessText or compareText on titles, and titleThenQuantity
 * breaks ties for packs. Contracts delegate to ServiceProxyRules::acceptsContract, so sitter and
 * training contracts pass the same rules.
 */
#include "proxies/services/sitterproxies.h"

#include "proxies/services/contractrules.h"

namespace Ombrel {

namespace {

// Packs by title (`titleOrder` compares the left title with the right one), packs of one title by
// quantity, smallest first, then by the title as written.
bool titleThenQuantity(int titleOrder, const QString &leftTitle, int leftQuantity, const QString &rightTitle,
                       int rightQuantity)
{
    // Example: two packs with the same title (compareText gives 0) and quantities 5 and 10; the
    // 5-pack sorts first. Titles that compareText finds equal but that are written differently
    // fall to QString's code-unit comparison, so the order is still decided.
    if (titleOrder != 0)
        return titleOrder < 0;
    if (leftQuantity != rightQuantity)
        return leftQuantity < rightQuantity;
    return leftTitle < rightTitle;
}

} // namespace

ServiceModelProxy::ServiceModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ServiceModelProxy::isAcceptable(ServiceModeldataLite *item) const
{
    if (m_onlyAvailable && !item->available.oldValue())
        return false;
    // -1 is the enum criterion's default and lets every category through.
    if (m_category != -1 && m_category != item->category.oldValue())
        return false;
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool ServiceModelProxy::isLessThan(ServiceModeldataLite *left, ServiceModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

ServicePackModelProxy::ServicePackModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ServicePackModelProxy::isAcceptable(ServicePackModeldataLite *item) const
{
    if (!m_service.isEmpty() && m_service != item->serviceGuid.oldValue())
        return false;
    return m_filter.isEmpty() || matchText(item->serviceTitle.oldValue(), m_filter);
}

bool ServicePackModelProxy::isLessThan(ServicePackModeldataLite *left, ServicePackModeldataLite *right) const
{
    const QString &leftTitle = left->serviceTitle.oldValue();
    const QString &rightTitle = right->serviceTitle.oldValue();
    // The titles are read once by reference and used both for compareText's result and as the raw
    // tiebreak.
    return titleThenQuantity(compareText(leftTitle, rightTitle), leftTitle, left->quantity.oldValue(), rightTitle,
                             right->quantity.oldValue());
}

ServiceExtraScheduleModelProxy::ServiceExtraScheduleModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ServiceExtraScheduleModelProxy::isAcceptable(ServiceExtraScheduleModeldataLite *item) const
{
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool ServiceExtraScheduleModelProxy::isLessThan(ServiceExtraScheduleModeldataLite *left,
                                                ServiceExtraScheduleModeldataLite *right) const
{
    // The start days as edited, so the list follows a form before it is saved.
    return ServiceProxyRules::dayNumber(left->firstDay.listedValue())
        < ServiceProxyRules::dayNumber(right->firstDay.listedValue());
}

VisitCategoryModelProxy::VisitCategoryModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool VisitCategoryModelProxy::isAcceptable(VisitCategoryModeldataLite *item) const
{
    // UNKNOWN accepts every category whatever its flags. Each animal type reads its own accept
    // flag, and any other value accepts nothing.
    switch (m_petType) {
    case AnimalType::UNKNOWN:
        return true;
    case AnimalType::DOG:
        return item->acceptDog.oldValue();
    case AnimalType::CAT:
        return item->acceptCat.oldValue();
    case AnimalType::HORSE:
        return item->acceptHorse.oldValue();
    case AnimalType::OTHER:
        return item->acceptOther.oldValue();
    default:
        return false;
    }
}

bool VisitCategoryModelProxy::isLessThan(VisitCategoryModeldataLite *left, VisitCategoryModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

VisitPackModelProxy::VisitPackModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool VisitPackModelProxy::isAcceptable(VisitPackModeldataLite *item) const
{
    if (!m_visitCategoryGuid.isEmpty() && m_visitCategoryGuid != item->visitCategoryGuid.oldValue())
        return false;
    // The text filter looks at the visit category's title, not at a title of the pack itself.
    return m_filter.isEmpty() || matchText(item->visitCategoryTitle.oldValue(), m_filter);
}

bool VisitPackModelProxy::isLessThan(VisitPackModeldataLite *left, VisitPackModeldataLite *right) const
{
    const QString &leftTitle = left->visitCategoryTitle.oldValue();
    const QString &rightTitle = right->visitCategoryTitle.oldValue();
    return titleThenQuantity(compareText(leftTitle, rightTitle), leftTitle, left->quantity.oldValue(), rightTitle,
                             right->quantity.oldValue());
}

VisitServiceModelProxy::VisitServiceModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool VisitServiceModelProxy::isAcceptable(VisitServiceModeldataLite *item) const
{
    // Only the category GUID filters here; there is no text test.
    return m_visitCategoryGuid.isEmpty() || m_visitCategoryGuid == item->visitCategoryGuid.oldValue();
}

bool VisitServiceModelProxy::isLessThan(VisitServiceModeldataLite *left, VisitServiceModeldataLite *right) const
{
    return lessText(left->serviceTitle.oldValue(), right->serviceTitle.oldValue());
}

ParentServicePackModelProxy::ParentServicePackModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ParentServicePackModelProxy::isAcceptable(ParentServicePackModeldataLite *item) const
{
    // onlyValid drops packs with nothing left, that is, with a remaining quantity of zero or less.
    if (m_onlyValid && item->remainQty.oldValue() <= 0)
        return false;
    if (!m_filter.isEmpty() && !matchText(item->serviceTitle.oldValue(), m_filter))
        return false;
    return m_clientGuid.isEmpty() || m_clientGuid == item->parentGuid.oldValue();
}

bool ParentServicePackModelProxy::isLessThan(ParentServicePackModeldataLite *left,
                                             ParentServicePackModeldataLite *right) const
{
    // Comparing right against left sorts by payDone in descending order, largest value first;
    // equal values compare as not less.
    return right->payDone.oldValue() < left->payDone.oldValue();
}

ParentVisitPackModelProxy::ParentVisitPackModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ParentVisitPackModelProxy::isAcceptable(ParentVisitPackModeldataLite *item) const
{
    if (m_onlyValid && item->remainQty.oldValue() <= 0)
        return false;
    if (!m_filter.isEmpty() && !matchText(item->visitCategoryTitle.oldValue(), m_filter))
        return false;
    return m_clientGuid.isEmpty() || m_clientGuid == item->parentGuid.oldValue();
}

bool ParentVisitPackModelProxy::isLessThan(ParentVisitPackModeldataLite *left, ParentVisitPackModeldataLite *right) const
{
    return right->payDone.oldValue() < left->payDone.oldValue();
}

ContractModelProxy::ContractModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ContractModelProxy::isAcceptable(ContractModeldataLite *item) const
{
    // Deleted contracts are dropped before the shared rules, whatever the criteria.
    if (item->deleted.oldValue())
        return false;
    // The criteria are built in place with references to m_clientGuid and m_filter, which outlive
    // the call. The lambda applies this proxy's own matchText to the client's first and last
    // names.
    return ServiceProxyRules::acceptsContract(
        item, {m_state, m_signState, m_onlyValid, m_onlyUnbilled, m_onlyUnpaid, m_clientGuid, m_filter},
        [this](const QString &text) { return matchText(text, m_filter); });
}

bool ContractModelProxy::isLessThan(ContractModeldataLite *left, ContractModeldataLite *right) const
{
    // Highest number first.
    return left->number.oldValue() > right->number.oldValue();
}

} // namespace Ombrel
