#include "data/objects/clients/petinfomodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// Its base relays the deletion mark: its row in the animal's contact list follows it.
OMBREL_MODELDATA_DEFINITION(PetInfoContactModeldata)
OMBREL_MODELDATA_DEFINITION(PetInfoModeldataLite)
OMBREL_MODELDATA_DEFINITION(PetInfoModeldataFull)

QString PetInfoModeldataLite::getGenericDisplay() const
{
    return ClientTexts::animalDisplay(mergedOldValue(name, nameAlt), mergedOldValue(ownerLastname, ownerLastnameAlt),
                                      mergedOldValue(type, typeAlt), mergedOldValue(gender, genderAlt),
                                      mergedOldValue(race, raceAlt));
}

OMBREL_TYPES_MODULE_MEMBER(PetInfoContactModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(PetInfoModeldataLiteListWrapper)

} // namespace Ombrel
