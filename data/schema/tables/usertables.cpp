#include "data/schema/tables/usertables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(UsersTableDef)
OMBREL_TABLE_DEFINITION(AgentsTableDef)
OMBREL_TABLE_DEFINITION(DeviceRegistrationsTableDef)
OMBREL_TABLE_DEFINITION(MigrationsTableDef)
OMBREL_TABLE_DEFINITION(StatsTableDef)
OMBREL_TABLE_DEFINITION(CardsTableDef)
OMBREL_TABLE_DEFINITION(MangopayJobsTableDef)
OMBREL_TABLE_DEFINITION(MyOmbrelBillsTableDef)
OMBREL_TABLE_DEFINITION(AgendaFeedsTableDef)
OMBREL_TABLE_DEFINITION(AgendaEntriesTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_usertables.cpp"
