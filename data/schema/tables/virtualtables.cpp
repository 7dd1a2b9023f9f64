#include "data/schema/tables/virtualtables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(FakeTable)
OMBREL_TABLE_INSTANCE_DEFINITION(FakeTable, "fake", "des champs bidon pour les valeurs calculées")
OMBREL_TABLE_DEFINITION(AgendaEventVirtualTableDef)
OMBREL_TABLE_INSTANCE_DEFINITION(AgendaEventVirtualTableDef, "events", "une table virtuelle pour les events")
OMBREL_TABLE_DEFINITION(ChangeEventVirtualTableDef)
OMBREL_TABLE_INSTANCE_DEFINITION(ChangeEventVirtualTableDef, "change_events", "une table virtuelle pour les events de changement")
OMBREL_TABLE_DEFINITION(SimuResaTableDef)
OMBREL_TABLE_INSTANCE_DEFINITION(SimuResaTableDef, "simu_resa", "des champs virtuels pour la simulation de résa")

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_virtualtables.cpp"
