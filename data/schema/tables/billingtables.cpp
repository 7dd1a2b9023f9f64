#include "data/schema/tables/billingtables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(BillsTableDef)
OMBREL_TABLE_DEFINITION(BillLinesTableDef)
OMBREL_TABLE_DEFINITION(BillExtraLinesTableDef)
OMBREL_TABLE_DEFINITION(BillPayTableDef)
OMBREL_TABLE_DEFINITION(PaymentsTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_billingtables.cpp"
