/*
 * Expands the definition macro for each of the three agenda modeldata classes, and the
 * types-module member macro for each of their three list wrappers.
 */
#include "planning/agendamodeldata.h"

#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(AgendaPetModeldata)
OMBREL_MODELDATA_DEFINITION(AgendaParentModeldata)
OMBREL_MODELDATA_DEFINITION(AgendaModeldata)

OMBREL_TYPES_MODULE_MEMBER(AgendaModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(AgendaParentModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(AgendaPetModeldataListWrapper)

} // namespace Ombrel
