// Conformance rows of the pet-sitter basket's data objects: a booked service, an added option and
// a listed pet. Each keeps its base row's columns; what the basket adds is no column and never
// travels in JSON.

#include "conformanceharness.h"

#include "baskets/sitterbasketrows.h"

namespace Conformance {

namespace {

QVector<Row> sitterBasketRows()
{
    return {
        rowOf<Ombrel::SitterBasketRoutineModeldata>("SitterBasketRoutineModeldata", "ServiceModeldataLite")
            .table("services")
            .properties(R"(
                | Property | Type | Initial value | Meaning |
                |---|---|---|---|
                | `petsGuidList` | QStringList | empty | guids of the pet-information rows for which the service is booked |
                | `petsNameList` | QStringList | empty | display names of those pets, kept parallel to `petsGuidList` by its writers |
                | `bundled` | bool | false | the service is included in the visit (not charged apart) |
                | `suppl` | double | 0 | the routine's supplement price for its pets |
                | `contractServGuid` | QString | empty | guid of the contract service the routine was loaded from |
            )"),

        rowOf<Ombrel::SitterBasketOptionModeldata>("SitterBasketOptionModeldata", "VisitOptionModeldataLite")
            .table("visit_options")
            .properties(R"(
                | Property | Type | Initial value | Meaning |
                |---|---|---|---|
                | `coef` | double | 1 | the number of times the option is counted |
            )"),

        rowOf<Ombrel::SitterBasketPetModeldata>("SitterBasketPetModeldata", "PetInfoModeldataLite")
            .table("pet_infos")
            .portalTable("pets"),
    };
}

const RowGroup sitterBasketRowGroup("sitterbasket", &sitterBasketRows);

} // namespace

} // namespace Conformance
