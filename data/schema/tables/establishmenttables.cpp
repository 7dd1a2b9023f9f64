#include "data/schema/tables/establishmenttables.h"

namespace Ombrel {

OMBREL_TABLE_DEFINITION(HotelsTableDef)

} // namespace Ombrel

// Compiled with its tables rather than in the one unit that gathers every other moc output.
#include "moc_establishmenttables.cpp"
