#include "data/schema/tables/establishmenttables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(HotelsTableDef)

} // namespace Ombrel

#include "moc_establishmenttables.cpp"

#endif
