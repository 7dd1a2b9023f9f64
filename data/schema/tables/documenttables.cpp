#include "data/schema/tables/documenttables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(InternalDocumentsTableDef)
OMBREL_TABLE_DEFINITION(ExternalDocumentsTableDef)
OMBREL_TABLE_DEFINITION(TagsTableDef)
OMBREL_TABLE_DEFINITION(DocumentTagsTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_documenttables.cpp"
