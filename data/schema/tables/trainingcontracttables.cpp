#include "data/schema/tables/trainingcontracttables.h"

#if OMBREL_SCHEMA_HAS_COLUMN_TYPES

namespace Ombrel {

OMBREL_TABLE_DEFINITION(TrainingContractsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractMeetingsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractMeetingParticipantsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractOptionsTableDef)
OMBREL_TABLE_DEFINITION(TrainingContractPaysTableDef)

} // namespace Ombrel

#include "moc_trainingcontracttables.cpp"

#endif
