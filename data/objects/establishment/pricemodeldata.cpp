/*
 * Builds the display texts of the base price and the price period from their loaded values and
 * registers both lite list wrappers with the types module.
 */
#include "data/objects/establishment/pricemodeldata.h"

#include "core/formatting.h"
#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(BasePriceModeldata)
OMBREL_MODELDATA_DEFINITION(PriceModeldataLite)
OMBREL_MODELDATA_DEFINITION(PriceModeldataFull)

QString BasePriceModeldata::getGenericDisplay() const
{
    // Both values go into one multi-argument arg() call, so a % sign in the class title is not
    // read again as a placeholder.
    return QStringLiteral("'%1' en %2").arg(classTitle.oldValue(), formatInteger(baseYear.oldValue()));
}

QString PriceModeldataLite::getGenericDisplay() const
{
    return ClientTexts::withDetail(title.oldValue(), classTitle.oldValue());
}

OMBREL_TYPES_MODULE_MEMBER(BasePriceModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(PriceModeldataLiteListWrapper)

} // namespace Ombrel
