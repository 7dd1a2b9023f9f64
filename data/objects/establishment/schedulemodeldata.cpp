/*
 * Formats a weekly schedule row and an exceptional period as text for lists, using only the values
 * as last loaded; the time spans reach this code only through openingState.
 */
#include "data/objects/establishment/schedulemodeldata.h"

#include "core/formatting.h"
#include "data/objects/establishment/establishmenttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ScheduleModeldataLite)
OMBREL_MODELDATA_DEFINITION(ScheduleModeldataFull)
OMBREL_MODELDATA_DEFINITION(ExtraScheduleModeldataLite)
OMBREL_MODELDATA_DEFINITION(ExtraScheduleModeldataFull)

QString ScheduleModeldataLite::getGenericDisplay() const
{
    // The stored weekday is cast to Weekday::Type for weekdayLabel, so a value outside that enum
    // is passed through unchecked.
    return QStringLiteral("%1 : %2")
        .arg(weekdayLabel(static_cast<Weekday::Type>(weekday.oldValue())),
             EstablishmentTexts::openingState(timespans.oldValue()));
}

QString ExtraScheduleModeldataLite::getGenericDisplay() const
{
    // The multi-argument arg fills all three markers in one pass, so a "%1" typed in the title is
    // not substituted. An empty title still leaves "()" on the second line.
    return QStringLiteral("%1 : %2\n(%3)")
        .arg(EstablishmentTexts::dayRange(dateBegin.oldValue(), dateEnd.oldValue()),
             EstablishmentTexts::openingState(timespans.oldValue()), title.oldValue());
}

OMBREL_TYPES_MODULE_MEMBER(ScheduleModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ExtraScheduleModeldataLiteListWrapper)

} // namespace Ombrel
