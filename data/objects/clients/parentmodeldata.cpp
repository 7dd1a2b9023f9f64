/*
 * Defines the account types and the account's display text.
 */
#include "data/objects/clients/parentmodeldata.h"

#include "core/formatting.h"
#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ParentModeldataLite)
OMBREL_MODELDATA_DEFINITION(ParentModeldataFull)

QString ParentModeldataLite::getGenericDisplay() const
{
    // The email leads, and the first and last name, formatted together, become its detail; all
    // three come from oldValue().
    return ClientTexts::withDetail(email.oldValue(), formatPersonName(firstname.oldValue(), lastname.oldValue(), false));
}

OMBREL_TYPES_MODULE_MEMBER(ParentModeldataLiteListWrapper)

} // namespace Ombrel
