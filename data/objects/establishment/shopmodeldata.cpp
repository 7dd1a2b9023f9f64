/*
 * Gives each catalogue type its list text from the values as last loaded. A row with a supplier or
 * product joined shows that name as a detail. Categories and suppliers show one column alone.
 */
#include "data/objects/establishment/shopmodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(CategoryModeldataLite)
OMBREL_MODELDATA_DEFINITION(CategoryModeldataFull)
OMBREL_MODELDATA_DEFINITION(StockModeldata)
OMBREL_MODELDATA_DEFINITION(ProductModeldataLite)
OMBREL_MODELDATA_DEFINITION(ProductModeldataFull)
OMBREL_MODELDATA_DEFINITION(SupplierModeldataLite)
OMBREL_MODELDATA_DEFINITION(SupplierModeldataFull)

QString CategoryModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

QString StockModeldata::getGenericDisplay() const
{
    // The tracking text comes first and the joined product title is passed as the detail, so a
    // batch can be told apart from other batches of the same product.
    return ClientTexts::withDetail(tracking.oldValue(), productTitle.oldValue());
}

QString ProductModeldataLite::getGenericDisplay() const
{
    // The supplier name is the joined copy of the supplier's company name held on the product row,
    // not a lookup of the supplier object.
    return ClientTexts::withDetail(title.oldValue(), supplierName.oldValue());
}

QString SupplierModeldataLite::getGenericDisplay() const
{
    // The company name alone; the contact's first and last names exist only on the Full type.
    return socialReason.oldValue();
}

// Full types get definitions above but no list wrapper here; every list holds Lite rows, stock
// being the one type without a Lite/Full split.
OMBREL_TYPES_MODULE_MEMBER(CategoryModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(StockModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ProductModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(SupplierModeldataLiteListWrapper)

} // namespace Ombrel
