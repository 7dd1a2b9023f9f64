#include "data/schema/tables/documenttables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(InternalDocumentsTableDef)
OMBREL_TABLE_DEFINITION(ExternalDocumentsTableDef)
OMBREL_TABLE_DEFINITION(TagsTableDef)
OMBREL_TABLE_DEFINITION(DocumentTagsTableDef)

} // namespace Ombrel

#include "moc_documenttables.cpp"

#endif
