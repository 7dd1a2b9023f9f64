#include "data/schema/tables/sittercontracttables.h"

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

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_sittercontracttables.cpp"
