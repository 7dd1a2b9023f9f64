/*
 * Defines the two task-list row types and registers both of their list wrappers with the types
 * module.
 */
#include "baskets/sittertasklist.h"

#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(SitterTasklistEntryModeldata)
OMBREL_MODELDATA_DEFINITION(SitterTasklistModeldata)

OMBREL_TYPES_MODULE_MEMBER(SitterTasklistEntryModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(SitterTasklistModeldataListWrapper)

} // namespace Ombrel
