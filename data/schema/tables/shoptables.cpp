#include "data/schema/tables/shoptables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(CategoryTableDef)
OMBREL_TABLE_DEFINITION(ProductTableDef)
OMBREL_TABLE_DEFINITION(StockTableDef)
OMBREL_TABLE_DEFINITION(SupplierTableDef)
OMBREL_TABLE_DEFINITION(OrderTableDef)
OMBREL_TABLE_DEFINITION(OrderLineTableDef)
OMBREL_TABLE_DEFINITION(OrderPayTableDef)
OMBREL_TABLE_DEFINITION(ReceiptTableDef)
OMBREL_TABLE_DEFINITION(ReceiptLineTableDef)
OMBREL_TABLE_DEFINITION(ReceiptPayTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_shoptables.cpp"
