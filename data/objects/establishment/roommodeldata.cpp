/*
 * Builds the one-line text for each class, room and closing-period row from its values as last
 * loaded, so a pending edit does not change the text until it is saved and reloaded. Each Lite and
 * Full type gets an OMBREL_MODELDATA_DEFINITION line. Only the Lite list wrappers get an
 * OMBREL_TYPES_MODULE_MEMBER line.
 */
#include "data/objects/establishment/roommodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "data/objects/establishment/establishmenttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ClassModeldataLite)
OMBREL_MODELDATA_DEFINITION(ClassModeldataFull)
OMBREL_MODELDATA_DEFINITION(RoomModeldataLite)
OMBREL_MODELDATA_DEFINITION(RoomModeldataFull)
OMBREL_MODELDATA_DEFINITION(CalendarRoomModeldataLite)
OMBREL_MODELDATA_DEFINITION(CalendarRoomModeldataFull)
OMBREL_MODELDATA_DEFINITION(CalendarClassModeldataLite)
OMBREL_MODELDATA_DEFINITION(CalendarClassModeldataFull)

QString ClassModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

QString RoomModeldataLite::getGenericDisplay() const
{
    // The room's title comes first and its class's title is passed as the detail.
    return ClientTexts::withDetail(title.oldValue(), classTitle.oldValue());
}

QString CalendarRoomModeldataLite::getGenericDisplay() const
{
    // Both bounds go to dayRange, which picks between the single-day and the range wording, and
    // the room's title is passed as the detail.
    return ClientTexts::withDetail(EstablishmentTexts::dayRange(start.oldValue(), end.oldValue()), roomTitle.oldValue());
}

QString CalendarClassModeldataLite::getGenericDisplay() const
{
    // Uses the same text as a room's closing period, with the class's title in place of the
    // room's.
    return ClientTexts::withDetail(EstablishmentTexts::dayRange(start.oldValue(), end.oldValue()), classTitle.oldValue());
}

OMBREL_TYPES_MODULE_MEMBER(ClassModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(RoomModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(CalendarRoomModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(CalendarClassModeldataLiteListWrapper)

} // namespace Ombrel
