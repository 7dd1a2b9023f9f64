/*
 * Builds the display texts of the price adjustments from loaded values: discounts and rebates word
 * their reduction through EstablishmentTexts::reduction, fees format weight and price to two
 * decimals, and options and promotions show their title. Discounts and fees turn their animal type
 * into a word through animalWord.
 */
#include "data/objects/establishment/adjustmentmodeldata.h"

#include "core/formatting.h"
#include "data/objects/establishment/establishmenttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

namespace {

// The animal word of a type, as for a male ("chien"); empty for an unknown type or a human.
QString animalWord(int type)
{
    // Both callers pass an AnimalWrapper value read as an int, so the same male-form label serves
    // the discount's joined class type and the fee's own type.
    return animalTypeLabel(static_cast<AnimalType::Type>(type), Gender::MALE);
}

} // namespace

OMBREL_MODELDATA_DEFINITION(DiscountModeldataLite)
OMBREL_MODELDATA_DEFINITION(DiscountModeldataFull)
OMBREL_MODELDATA_DEFINITION(FeeModeldataLite)
OMBREL_MODELDATA_DEFINITION(FeeModeldataFull)
OMBREL_MODELDATA_DEFINITION(OptionModeldataLite)
OMBREL_MODELDATA_DEFINITION(OptionModeldataFull)
OMBREL_MODELDATA_DEFINITION(RebateModeldataLite)
OMBREL_MODELDATA_DEFINITION(RebateModeldataFull)
OMBREL_MODELDATA_DEFINITION(PromoModeldataLite)
OMBREL_MODELDATA_DEFINITION(PromoModeldataFull)

QString DiscountModeldataLite::getGenericDisplay() const
{
    // All four values go into one multi-argument arg() call, which fills the pattern in a single
    // pass, so a "%1" typed in the class title stays as typed.
    return QStringLiteral("≥ %1 %2 (%3) : %4")
        .arg(formatInteger(count.oldValue()), animalWord(classPetType.oldValue()), classTitle.oldValue(),
             EstablishmentTexts::reduction(value.oldValue(), unit.oldValue()));
}

QString FeeModeldataLite::getGenericDisplay() const
{
    // The "+…/j" is fixed in the pattern, so the supplement always reads as an addition per day;
    // both numbers are shown with two decimals, e.g. 30 and 4 give "30.00" and "4.00".
    return QStringLiteral("poids %1 ≥ %2 : +%3/j")
        .arg(animalWord(petType.oldValue()), formatTwoDecimals(weight.oldValue()), formatTwoDecimals(value.oldValue()));
}

QString OptionModeldataLite::getGenericDisplay() const
{
    // The title as loaded, unchanged: an empty title gives an empty display.
    return title.oldValue();
}

QString RebateModeldataLite::getGenericDisplay() const
{
    // Uses the same EstablishmentTexts::reduction call as the discount text, so a rebate and a
    // discount with equal value and unit word their reduction alike.
    return QStringLiteral("séjour ≥ %1 jours : %2")
        .arg(formatInteger(duration.oldValue()), EstablishmentTexts::reduction(value.oldValue(), unit.oldValue()));
}

QString PromoModeldataLite::getGenericDisplay() const
{
    // As for options, the loaded title only; dates and amount are left out.
    return title.oldValue();
}

OMBREL_TYPES_MODULE_MEMBER(DiscountModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(FeeModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(OptionModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(RebateModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(PromoModeldataLiteListWrapper)

} // namespace Ombrel
