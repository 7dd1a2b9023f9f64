/*
 * Supplies the establishment row's display name and its total tax rate, and wires the three tax
 * rates to the total's change signal.
 */
#include "data/objects/establishment/hotelmodeldata.h"

#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(HotelModeldataLite)

QString HotelModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

HotelModeldataFull::HotelModeldataFull(QObject *parent)
    : ModeldataBase(parent)
{
    // A fourth rate added to totalTaxRate() needs its own connection here, or bindings on the
    // total miss its changes.
    for (WrapperDef *rate : std::initializer_list<WrapperDef *>{ &tax1Rate, &tax2Rate, &tax3Rate })
        connect(rate, &WrapperDef::oldValueChanged, this, &HotelModeldataFull::totalTaxRateChanged);
}

HotelModeldataFull::~HotelModeldataFull() = default;

double HotelModeldataFull::totalTaxRate() const
{
    return tax1Rate.oldValue() + tax2Rate.oldValue() + tax3Rate.oldValue();
}

OMBREL_TYPES_MODULE_MEMBER(HotelModeldataLiteListWrapper)

} // namespace Ombrel
