#include "data/schema/tables/reservationtables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(ReservationsTableDef)
OMBREL_TABLE_DEFINITION(ResaRoomsTableDef)
OMBREL_TABLE_DEFINITION(ResaPetsTableDef)
OMBREL_TABLE_DEFINITION(ResaPricesTableDef)
OMBREL_TABLE_DEFINITION(ResaOffersTableDef)
OMBREL_TABLE_DEFINITION(ResaOptionsTableDef)
OMBREL_TABLE_DEFINITION(ResaPaysTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_reservationtables.cpp"
