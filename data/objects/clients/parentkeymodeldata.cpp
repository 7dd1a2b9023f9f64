/*
 * Defines the key and key-use types and the key's display text.
 */
#include "data/objects/clients/parentkeymodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ParentKeyUseModeldata)
OMBREL_MODELDATA_DEFINITION(ParentKeyModeldataLite)
OMBREL_MODELDATA_DEFINITION(ParentKeyModeldataFull)

QString ParentKeyModeldataLite::getGenericDisplay() const
{
    // Only the joined owner last name is upper-cased; the label passes through as read, and both
    // come from oldValue().
    return ClientTexts::withDetail(label.oldValue(), parentLastname.oldValue().toUpper());
}

OMBREL_TYPES_MODULE_MEMBER(ParentKeyModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ParentKeyUseModeldataListWrapper)

} // namespace Ombrel
