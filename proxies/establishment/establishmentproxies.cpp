/*
 * Filters and sorts the establishment's settings lists: rebates, fees, classes, rooms, prices,
 * discounts, options, promotions, schedules and calendars. Each isAcceptable checks its criteria,
 * mostly a class guid, an animal type and a title filter, and isLessThan orders the items that
 * pass by title, number or date. Most proxies read each field's oldValue, but the fee, discount,
 * extra-schedule and calendar orders read listedValue.
 */
#include "proxies/establishment/establishmentproxies.h"

namespace Ombrel {

RebateModelProxy::RebateModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool RebateModelProxy::isAcceptable(RebateModeldataLite *item) const
{
    // UNKNOWN keeps every rebate, and DOG, CAT, HORSE and OTHER each keep the rebates flagged for
    // that animal. Any other value keeps none.
    switch (m_type) {
    case AnimalType::UNKNOWN:
        return true;
    case AnimalType::DOG:
        return item->forDogs.oldValue();
    case AnimalType::CAT:
        return item->forCats.oldValue();
    case AnimalType::HORSE:
        return item->forHorses.oldValue();
    case AnimalType::OTHER:
        return item->forOthers.oldValue();
    default:
        return false;
    }
}

bool RebateModelProxy::isLessThan(RebateModeldataLite *left, RebateModeldataLite *right) const
{
    // Shortest duration first.
    return left->duration.oldValue() < right->duration.oldValue();
}

FeeModelProxy::FeeModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool FeeModelProxy::isAcceptable(FeeModeldataLite *item) const
{
    // -1 keeps the fees of every animal type.
    return m_type == -1 || m_type == item->petType.oldValue();
}

bool FeeModelProxy::isLessThan(FeeModeldataLite *left, FeeModeldataLite *right) const
{
    // The weight being edited: a form shows its fees in the order it will save them.
    return left->weight.listedValue() < right->weight.listedValue();
}

ClassModelProxy::ClassModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ClassModelProxy::isAcceptable(ClassModeldataLite *item) const
{
    if (m_type != -1 && m_type != item->petType.oldValue())
        return false;
    // The title is the only text searched.
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool ClassModelProxy::isLessThan(ClassModeldataLite *left, ClassModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

RoomModelProxy::RoomModelProxy(ObjectListModelBase *model, QObject *parent)
    : ModelProxyBase(parent, model)
{
    // A list given here was attached while only the base existed, tested and sorted by Qt's
    // default rules: test and sort it again with this proxy's own.
    if (sourceModel())
        invalidate();
}

bool RoomModelProxy::isAcceptable(RoomModeldataLite *item) const
{
    // Each test below is skipped while its criterion is empty or false.
    if (m_onlyUsable && !item->isUsable.oldValue())
        return false;
    if (!m_classGuid.isEmpty() && m_classGuid != item->classGuid.oldValue())
        return false;
    // excludeClass drops one class, the reverse of classGuid, so setting both to the same guid
    // keeps no room.
    if (!m_excludeClass.isEmpty() && m_excludeClass == item->classGuid.oldValue())
        return false;
    // The filter accepts a match on the room title or the class title.
    if (!m_filter.isEmpty() && !matchText(item->title.oldValue(), m_filter)
        && !matchText(item->classTitle.oldValue(), m_filter))
        return false;
    // Only the room title is lowered, while m_matchTitle is used as given. So "box" matches "Box"
    // and "BOX", but "Box" matches no room.
    if (!m_matchTitle.isEmpty() && item->title.oldValue().toLower() != m_matchTitle)
        return false;
    if (m_noBuffer && item->isBuffer.oldValue())
        return false;
    if (m_noDisable && item->isDisable.oldValue())
        return false;
    return true;
}

bool RoomModelProxy::isLessThan(RoomModeldataLite *left, RoomModeldataLite *right) const
{
    // Higher priority first, so priority 3 comes before priority 1; equal priorities fall through
    // to the title.
    if (left->priority.oldValue() != right->priority.oldValue())
        return left->priority.oldValue() > right->priority.oldValue();
    return lessText(left->title.oldValue(), right->title.oldValue());
}

BasePriceModelProxy::BasePriceModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool BasePriceModelProxy::isAcceptable(BasePriceModeldata *item) const
{
    // An empty class guid keeps every base price; otherwise the guids must be equal.
    return m_classGuid.isEmpty() || m_classGuid == item->classGuid.oldValue();
}

bool BasePriceModelProxy::isLessThan(BasePriceModeldata *left, BasePriceModeldata *right) const
{
    // Earliest base year first.
    return left->baseYear.oldValue() < right->baseYear.oldValue();
}

PriceModelProxy::PriceModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool PriceModelProxy::isAcceptable(PriceModeldataLite *item) const
{
    if (!m_classGuid.isEmpty() && m_classGuid != item->classGuid.oldValue())
        return false;
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool PriceModelProxy::isLessThan(PriceModeldataLite *left, PriceModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

DiscountModelProxy::DiscountModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool DiscountModelProxy::isAcceptable(DiscountModeldataLite *item) const
{
    return m_classGuid.isEmpty() || m_classGuid == item->classGuid.oldValue();
}

bool DiscountModelProxy::isLessThan(DiscountModeldataLite *left, DiscountModeldataLite *right) const
{
    // Smallest listed count first.
    return left->count.listedValue() < right->count.listedValue();
}

OptionModelProxy::OptionModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool OptionModelProxy::isAcceptable(OptionModeldataLite *item) const
{
    // onlyAvailable is tested against the isUsable flag.
    if (m_onlyAvailable && !item->isUsable.oldValue())
        return false;
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool OptionModelProxy::isLessThan(OptionModeldataLite *left, OptionModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

PromoModelProxy::PromoModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool PromoModelProxy::isAcceptable(PromoModeldataLite *item) const
{
    if (!m_filter.isEmpty() && !matchText(item->title.oldValue(), m_filter))
        return false;
    // After the title filter, matchRange decides the result from the promotion's validBegin and
    // validEnd against m_when and m_range.
    return matchRange(item->validBegin.oldValue(), item->validEnd.oldValue(), m_when, m_range);
}

bool PromoModelProxy::isLessThan(PromoModeldataLite *left, PromoModeldataLite *right) const
{
    return lessText(left->title.oldValue(), right->title.oldValue());
}

ScheduleModelProxy::ScheduleModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ScheduleModelProxy::isAcceptable(ScheduleModeldataLite *) const
{
    return true;
}

bool ScheduleModelProxy::isLessThan(ScheduleModeldataLite *left, ScheduleModeldataLite *right) const
{
    // Ordered by weekday value.
    return left->weekday.oldValue() < right->weekday.oldValue();
}

ExtraScheduleModelProxy::ExtraScheduleModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool ExtraScheduleModelProxy::isAcceptable(ExtraScheduleModeldataLite *item) const
{
    return m_filter.isEmpty() || matchText(item->title.oldValue(), m_filter);
}

bool ExtraScheduleModelProxy::isLessThan(ExtraScheduleModeldataLite *left, ExtraScheduleModeldataLite *right) const
{
    // Earliest listed begin date first.
    return left->dateBegin.listedValue() < right->dateBegin.listedValue();
}

CalendarRoomModelProxy::CalendarRoomModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool CalendarRoomModelProxy::isAcceptable(CalendarRoomModeldataLite *item) const
{
    // The guid is searched like a text: a hyphen in the proxy's guid matches nothing.
    return m_roomGuid.isEmpty() || matchText(item->roomGuid.oldValue(), m_roomGuid);
}

bool CalendarRoomModelProxy::isLessThan(CalendarRoomModeldataLite *left, CalendarRoomModeldataLite *right) const
{
    // Earliest listed start first.
    return left->start.listedValue() < right->start.listedValue();
}

CalendarClassModelProxy::CalendarClassModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

bool CalendarClassModelProxy::isAcceptable(CalendarClassModeldataLite *item) const
{
    // The class guid is searched as a text, as the room guid is above, rather than compared
    // exactly as in BasePriceModelProxy.
    return m_classGuid.isEmpty() || matchText(item->classGuid.oldValue(), m_classGuid);
}

bool CalendarClassModelProxy::isLessThan(CalendarClassModeldataLite *left, CalendarClassModeldataLite *right) const
{
    return left->start.listedValue() < right->start.listedValue();
}

} // namespace Ombrel
