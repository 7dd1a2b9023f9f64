/*
 * Defines the client-record types and their merged-value display text.
 */
#include "data/objects/clients/parentinfomodeldata.h"

#include "core/formatting.h"
#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ParentInfoModeldataLite)
OMBREL_MODELDATA_DEFINITION(ParentInfoModeldataFull)

QString ParentInfoModeldataLite::getGenericDisplay() const
{
    // Each part merges separately, so an own first name may sit beside a portal last name; the
    // merged gender is cast to Gender::Type.
    return formatCivilName(mergedOldValue(firstname, firstnameAlt), mergedOldValue(lastname, lastnameAlt),
                           static_cast<Gender::Type>(mergedOldValue(gender, genderAlt)), false);
}

OMBREL_TYPES_MODULE_MEMBER(ParentInfoModeldataLiteListWrapper)

} // namespace Ombrel
