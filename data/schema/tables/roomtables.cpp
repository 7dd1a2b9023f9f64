#include "data/schema/tables/roomtables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ClassesTableDef)
OMBREL_TABLE_DEFINITION(RoomsTableDef)
OMBREL_TABLE_DEFINITION(CalendarClassTableDef)
OMBREL_TABLE_DEFINITION(CalendarRoomTableDef)
OMBREL_TABLE_DEFINITION(ScheduleTableDef)
OMBREL_TABLE_DEFINITION(ExtraScheduleTableDef)
OMBREL_TABLE_DEFINITION(BasePricesTableDef)
OMBREL_TABLE_DEFINITION(PricesTableDef)
OMBREL_TABLE_DEFINITION(DiscountsTableDef)
OMBREL_TABLE_DEFINITION(FeesTableDef)
OMBREL_TABLE_DEFINITION(OptionsTableDef)
OMBREL_TABLE_DEFINITION(RebatesTableDef)
OMBREL_TABLE_DEFINITION(OffersTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_roomtables.cpp"
