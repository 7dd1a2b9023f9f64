#pragma once
// Classes (kinds of lodging) and their rooms; a room row carries its class's title, joined by the
// server. Closing periods of a room or of a whole class, each with the title of what it closes.

#include "data/objects/modeldata.h"

namespace Ombrel {

class ClassModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(ClassModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(ClassGuidWrapper, guid, classes, class_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, classes, class_title)
    OMBREL_MODELDATA_COLUMN(TextBlkWrapper, desc, classes, class_desc)
    OMBREL_MODELDATA_COLUMN(AnimalWrapper, petType, classes, class_pet_type)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isDisable, classes, class_is_disable)
    // What the class lists filter and sort by.
    OMBREL_MODELDATA_CHANGED_BY(&title, &petType, &isDisable)

public:
    // The title as last loaded.
    QString getGenericDisplay() const override;
};

class ClassModeldataFull : public ClassModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(ClassModeldataFull, ClassModeldataLite)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, petSuppl, classes, class_pet_suppl)
    OMBREL_MODELDATA_COLUMN(PriceWrapper, privSuppl, classes, class_priv_suppl)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, places, classes, class_places)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, overflow, classes, class_overflow)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, usePetSuppl, classes, class_use_suppl)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, canPriv, classes, class_can_priv)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isGrouped, classes, class_is_grouped)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isDaycare, classes, class_is_daycare)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isInternal, classes, class_is_internal)
};

class ClassModeldataLiteListWrapper : public ListModelWrapper<ClassModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(ClassModeldataLiteListWrapper, ClassModeldataLite)
};

class RoomModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(RoomModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(RoomGuidWrapper, guid, rooms, room_guid)
    OMBREL_MODELDATA_COLUMN(StringWrapper, title, rooms, room_title)
    OMBREL_MODELDATA_COLUMN(ClassGuidWrapper, classGuid, rooms, room_class)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isUsable, rooms, room_usable)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isDisable, rooms, room_disable)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isBuffer, rooms, room_buffer)
    OMBREL_MODELDATA_COLUMN(BooleanWrapper, isVisible, rooms, room_visible)
    OMBREL_MODELDATA_COLUMN(IntegerWrapper, priority, rooms, room_priority)
    // What the room lists filter, search and sort by; nothing filters on the portal visibility.
    OMBREL_MODELDATA_CHANGED_BY(&title, &classGuid, &classTitle, &isUsable, &isDisable, &isBuffer, &priority)

public:
    // "Box 3 (Chenil)": the room's title and its class's, as last loaded.
    QString getGenericDisplay() const override;
};

class RoomModeldataFull : public RoomModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(RoomModeldataFull, RoomModeldataLite)
};

class RoomModeldataLiteListWrapper : public ListModelWrapper<RoomModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(RoomModeldataLiteListWrapper, RoomModeldataLite)
};

class CalendarRoomModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(CalendarRoomModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(CalendarRoomGuidWrapper, guid, calendar_room, roomcal_guid)
    OMBREL_MODELDATA_COLUMN(RoomGuidWrapper, roomGuid, calendar_room, roomcal_room)
    OMBREL_MODELDATA_JOINED(StringWrapper, roomTitle, rooms, room_title)
    OMBREL_MODELDATA_COLUMN(DateWrapper, start, calendar_room, roomcal_start)
    OMBREL_MODELDATA_COLUMN(DateWrapper, end, calendar_room, roomcal_end)
    // What the closing-period lists filter and sort by; they sort by the start as edited.
    OMBREL_MODELDATA_CHANGED_BY(&roomGuid, &start, &end)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&start)

public:
    // "le 14/07/2024 (Box 3)" or "du 01/08/2024 au 15/08/2024 (Box 3)".
    QString getGenericDisplay() const override;
};

class CalendarRoomModeldataFull : public CalendarRoomModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(CalendarRoomModeldataFull, CalendarRoomModeldataLite)
};

class CalendarRoomModeldataLiteListWrapper : public ListModelWrapper<CalendarRoomModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(CalendarRoomModeldataLiteListWrapper, CalendarRoomModeldataLite)
};

class CalendarClassModeldataLite : public AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(CalendarClassModeldataLite, AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(CalendarClassGuidWrapper, guid, calendar_class, classcal_guid)
    OMBREL_MODELDATA_COLUMN(ClassGuidWrapper, classGuid, calendar_class, classcal_class)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_COLUMN(DateWrapper, start, calendar_class, classcal_start)
    OMBREL_MODELDATA_COLUMN(DateWrapper, end, calendar_class, classcal_end)
    // What the closing-period lists filter and sort by; they sort by the start as edited.
    OMBREL_MODELDATA_CHANGED_BY(&classGuid, &start, &end)
    OMBREL_MODELDATA_EDITS_CHANGED_BY(&start)

public:
    // As a room's closing period, with the class's title.
    QString getGenericDisplay() const override;
};

class CalendarClassModeldataFull : public CalendarClassModeldataLite
{
    Q_OBJECT
    OMBREL_MODELDATA(CalendarClassModeldataFull, CalendarClassModeldataLite)
};

class CalendarClassModeldataLiteListWrapper : public ListModelWrapper<CalendarClassModeldataLite>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(CalendarClassModeldataLiteListWrapper, CalendarClassModeldataLite)
};

} // namespace Ombrel
