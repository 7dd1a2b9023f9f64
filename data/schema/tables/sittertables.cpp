#include "data/schema/tables/sittertables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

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

#include "moc_sittertables.cpp"

#endif
