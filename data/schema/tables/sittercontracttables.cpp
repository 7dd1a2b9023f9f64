#include "data/schema/tables/sittercontracttables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ContractsTableDef)
OMBREL_TABLE_DEFINITION(ContractOptionsTableDef)
OMBREL_TABLE_DEFINITION(ContractPaysTableDef)
OMBREL_TABLE_DEFINITION(ContractPetsTableDef)
OMBREL_TABLE_DEFINITION(ContractServicesTableDef)
OMBREL_TABLE_DEFINITION(InterventionsTableDef)
OMBREL_TABLE_DEFINITION(InterventionTasksTableDef)
OMBREL_TABLE_DEFINITION(TaskTableDef)

} // namespace Ombrel

#include "moc_sittercontracttables.cpp"

#endif
