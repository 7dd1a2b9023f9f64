/*
 * Applies the sitter basket's rules for reading a pet. Bookability and kind come from the pet's
 * loaded values, and acceptance comes from the routine's edited flags. Display names fall back
 * from name to nameAlt.
 */
#include "baskets/sitterbasketpets.h"

#include "baskets/sitterbasketrows.h"

namespace Ombrel {

namespace SitterBasketPets {

bool bookable(const PetInfoModeldataLite *pet)
{
    // disabled is a TriState, and only YES excludes the pet, so a pet whose disabled mark is unset
    // can still be booked.
    return !pet->blacklist.oldValue() && pet->disabled.oldValue() != TriState::YES;
}

int kindOf(const PetInfoModeldataLite *pet)
{
    const int own = pet->type.oldValue();
    // For example, a record with type UNKNOWN and typeAlt CAT counts as a cat, so accepts reads
    // acceptCat; an UNKNOWN typeAlt falls to the refusing default.
    return own == AnimalType::UNKNOWN ? int(pet->typeAlt.oldValue()) : own;
}

bool accepts(const SitterBasketRoutineModeldata *routine, const PetInfoModeldataLite *pet)
{
    switch (kindOf(pet)) {
    case AnimalType::DOG: return routine->acceptDog.newValue();
    case AnimalType::CAT: return routine->acceptCat.newValue();
    case AnimalType::HORSE: return routine->acceptHorse.newValue();
    case AnimalType::OTHER: return routine->acceptOther.newValue();
    default: return false;
    }
}

QString loadedDisplayName(const PetInfoModeldataLite *pet)
{
    return pet->name.oldValue().isEmpty() ? pet->nameAlt.oldValue() : pet->name.oldValue();
}

QString editedDisplayName(const PetInfoModeldataLite *pet)
{
    return pet->name.oldValue().isEmpty() ? pet->nameAlt.newValue() : pet->name.newValue();
}

} // namespace SitterBasketPets

} // namespace Ombrel
