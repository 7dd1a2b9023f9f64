#include "data/schema/tables/animaltables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(PetsTableDef)
OMBREL_TABLE_DEFINITION(PetInfoTableDef)
OMBREL_TABLE_DEFINITION(PetTagsTableDef)
OMBREL_TABLE_DEFINITION(PetTagsPetsTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_animaltables.cpp"
