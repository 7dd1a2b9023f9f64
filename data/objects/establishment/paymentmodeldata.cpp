/*
 * Holds the out-of-line definitions for the payment and portal bill records, registers their list
 * wrappers with the types module, and builds the portal bill's display text from its loaded
 * columns.
 */
#include "data/objects/establishment/paymentmodeldata.h"

#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(PaymentModeldata)
OMBREL_MODELDATA_DEFINITION(MyOmbrelBillModeldataLite)
OMBREL_MODELDATA_DEFINITION(MyOmbrelBillModeldataFull)

QString MyOmbrelBillModeldataLite::getGenericDisplay() const
{
    return BillingTexts::portalBillDisplay(refund.oldValue(), date.oldValue(), number.oldValue(),
                                           parentLastname.oldValue(), payInId.oldValue());
}

// Only the payment and the lite bill get a registered list wrapper; the full bill has none.
OMBREL_TYPES_MODULE_MEMBER(MyOmbrelBillModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(PaymentModeldataListWrapper)

} // namespace Ombrel
