#include "data/schema/tables/trainingtables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(TrainingsTableDef)
OMBREL_TABLE_DEFINITION(TrainingPacksTableDef)
OMBREL_TABLE_DEFINITION(TrainingPackTrainingsTableDef)
OMBREL_TABLE_DEFINITION(TrainingDiscountsTableDef)
OMBREL_TABLE_DEFINITION(TrainingOptionsTableDef)
OMBREL_TABLE_DEFINITION(MeetingsTableDef)
OMBREL_TABLE_DEFINITION(ParentTrainingPacksTableDef)
OMBREL_TABLE_DEFINITION(ParentTrainingPackOptionsTableDef)
OMBREL_TABLE_DEFINITION(ParentTrainingPacksPaysTableDef)
OMBREL_TABLE_DEFINITION(ParentTrainingPacksTrainingsTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_trainingtables.cpp"
