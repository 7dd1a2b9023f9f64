#pragma once
// The rules by which the sitter basket reads a pet: whether it may be booked, its kind (the portal
// animal's when the record has none), whether a routine accepts it, and the name it is shown under.

#include "data/objects/clients/petinfomodeldata.h"

#include <QString>

namespace Ombrel {

class SitterBasketRoutineModeldata;

namespace SitterBasketPets {

// Blacklisted and disabled pets (loaded marks) take part in no basket.
bool bookable(const PetInfoModeldataLite *pet);
// The loaded kind, or the portal animal's when the record's own is unknown.
int kindOf(const PetInfoModeldataLite *pet);
// The routine's edited acceptance flag for the pet's kind; a kind without flag is refused.
bool accepts(const SitterBasketRoutineModeldata *routine, const PetInfoModeldataLite *pet);
// The name, or the portal animal's when the loaded name is empty.
QString loadedDisplayName(const PetInfoModeldataLite *pet);
// The same choice made on the loaded name, giving the edited value.
QString editedDisplayName(const PetInfoModeldataLite *pet);

} // namespace SitterBasketPets

} // namespace Ombrel
