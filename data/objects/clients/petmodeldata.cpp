/*
 * Builds the pet row's display text from the oldValue() of name, ownerLastname, type, gender and
 * race, worded by ClientTexts::animalDisplay, so an unsaved edit does not show in it.
 */
#include "data/objects/clients/petmodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(PetModeldataLite)
OMBREL_MODELDATA_DEFINITION(PetModeldataFull)

QString PetModeldataLite::getGenericDisplay() const
{
    return ClientTexts::animalDisplay(name.oldValue(), ownerLastname.oldValue(), type.oldValue(), gender.oldValue(),
                                      race.oldValue());
}

OMBREL_TYPES_MODULE_MEMBER(PetModeldataLiteListWrapper)

} // namespace Ombrel
