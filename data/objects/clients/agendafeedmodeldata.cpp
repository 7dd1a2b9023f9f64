/*
 * Expands the agenda feed record's definition and its list wrapper's types-module membership.
 */
#include "data/objects/clients/agendafeedmodeldata.h"

#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(AgendaFeedModeldata)

OMBREL_TYPES_MODULE_MEMBER(AgendaFeedModeldataListWrapper)

} // namespace Ombrel
