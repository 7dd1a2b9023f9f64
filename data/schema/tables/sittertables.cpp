#include "data/schema/tables/sittertables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ServicesTableDef)
OMBREL_TABLE_DEFINITION(ServicePacksTableDef)
OMBREL_TABLE_DEFINITION(ServiceSchedulesTableDef)
OMBREL_TABLE_DEFINITION(ServiceExtraSchedulesTableDef)
OMBREL_TABLE_DEFINITION(VisitCategoriesTableDef)
OMBREL_TABLE_DEFINITION(VisitOptionsTableDef)
OMBREL_TABLE_DEFINITION(VisitPacksTableDef)
OMBREL_TABLE_DEFINITION(VisitServicesTableDef)
OMBREL_TABLE_DEFINITION(ParentServicePacksTableDef)
OMBREL_TABLE_DEFINITION(ParentVisitPacksTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_sittertables.cpp"
