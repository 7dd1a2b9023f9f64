#include "data/schema/tables/animaltables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(PetsTableDef)
OMBREL_TABLE_DEFINITION(PetInfoTableDef)
OMBREL_TABLE_DEFINITION(PetTagsTableDef)
OMBREL_TABLE_DEFINITION(PetTagsPetsTableDef)

} // namespace Ombrel

#include "moc_animaltables.cpp"

#endif
