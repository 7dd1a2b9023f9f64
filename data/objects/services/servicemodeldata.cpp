/*
 * Defines the service record types and gives each its display text, built from loaded values only;
 * the list wrappers are registered through the types module macro.
 */
#include "data/objects/services/servicemodeldata.h"

#include "core/formatting.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ServiceModeldataLite)
OMBREL_MODELDATA_DEFINITION(ServiceModeldataFull)
OMBREL_MODELDATA_DEFINITION(ServicePackModeldataLite)
OMBREL_MODELDATA_DEFINITION(ServicePackModeldataFull)
OMBREL_MODELDATA_DEFINITION(ServiceScheduleModeldataLite)
OMBREL_MODELDATA_DEFINITION(ServiceScheduleModeldataFull)
OMBREL_MODELDATA_DEFINITION(ServiceExtraScheduleModeldataLite)
OMBREL_MODELDATA_DEFINITION(ServiceExtraScheduleModeldataFull)

QString ServiceModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

QString ServicePackModeldataLite::getGenericDisplay() const
{
    // The joined service title, with no text of the pack's own.
    return serviceTitle.oldValue();
}

QString ServiceScheduleModeldataLite::getGenericDisplay() const
{
    // The stored weekday is cast straight to Weekday::Type, so weekdayLabel gets whatever number
    // was loaded; only the array's emptiness is tested, and any non-empty array reads as open.
    return QStringLiteral("%1 : %2")
        .arg(weekdayLabel(static_cast<Weekday::Type>(weekday.oldValue())),
             timespans.oldValue().isEmpty() ? QStringLiteral("fermé") : QStringLiteral("ouvert"));
}

QString ServiceExtraScheduleModeldataLite::getGenericDisplay() const
{
    // One pass: a "%2" in the title stays as typed.
    return QStringLiteral("%1\n(du %2 au %3)")
        .arg(title.oldValue(), formatLocaleDate(firstDay.oldValue()), formatLocaleDate(lastDay.oldValue()));
}

OMBREL_TYPES_MODULE_MEMBER(ServiceModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ServicePackModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ServiceScheduleModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ServiceExtraScheduleModeldataLiteListWrapper)

} // namespace Ombrel
