// The table definition base as a member of the QML module "OmbrelTypes": every column names its
// table through it.

#include "data/schema/tabledef.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_TYPES_MODULE_MEMBER(TableDef)

} // namespace Ombrel
