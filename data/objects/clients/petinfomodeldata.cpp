#include "data/objects/clients/petinfomodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// Marking a contact for deletion, or unmarking it, refreshes its row in the animal's contact list.
PetInfoContactModeldata::PetInfoContactModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    connect(this, &AbstractModeldata::delChanged, this, &AbstractModeldata::changed);
}

PetInfoContactModeldata::~PetInfoContactModeldata() = default;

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
