#include "data/schema/tables/reservationtables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ReservationsTableDef)
OMBREL_TABLE_DEFINITION(ResaRoomsTableDef)
OMBREL_TABLE_DEFINITION(ResaPetsTableDef)
OMBREL_TABLE_DEFINITION(ResaPricesTableDef)
OMBREL_TABLE_DEFINITION(ResaOffersTableDef)
OMBREL_TABLE_DEFINITION(ResaOptionsTableDef)
OMBREL_TABLE_DEFINITION(ResaPaysTableDef)

} // namespace Ombrel

#include "moc_reservationtables.cpp"

#endif
