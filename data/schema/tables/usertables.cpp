#include "data/schema/tables/usertables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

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

#include "moc_usertables.cpp"

#endif
