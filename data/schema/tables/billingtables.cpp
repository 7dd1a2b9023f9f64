#include "data/schema/tables/billingtables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(BillsTableDef)
OMBREL_TABLE_DEFINITION(BillLinesTableDef)
OMBREL_TABLE_DEFINITION(BillExtraLinesTableDef)
OMBREL_TABLE_DEFINITION(BillPayTableDef)
OMBREL_TABLE_DEFINITION(PaymentsTableDef)

} // namespace Ombrel

#include "moc_billingtables.cpp"

#endif
