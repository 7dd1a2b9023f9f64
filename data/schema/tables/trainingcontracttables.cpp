#include "data/schema/tables/trainingcontracttables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(TrainingContractsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractMeetingsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractMeetingParticipantsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractOptionsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractPaysTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_trainingcontracttables.cpp"
