// The bases of data objects and list wrappers as members of the QML module "OmbrelTypes". Each
// typed list wrapper joins it the same way, with a line in its own source file.

#include "data/lists/abstractlistmodelwrapper.h"
#include "data/lists/abstractmodeldata.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_TYPES_MODULE_MEMBER(AbstractListModelWrapper)
OMBREL_TYPES_MODULE_MEMBER(AbstractModeldata)

} // namespace Ombrel
