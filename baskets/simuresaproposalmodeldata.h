#pragma once
// One stay the server proposes for a simulation: a reservation with the establishment, the class
// of room and the deposit it would ask. The establishment and the deposit amounts are declared
// again over the reservation's own columns, as the simulator's views name them: both wrappers
// load and write the same key.

#include "data/objects/establishment/resamodeldata.h"

namespace Ombrel {

class SimuResaProposalModeldata : public ResaModeldataFull
{
    Q_OBJECT
    OMBREL_MODELDATA(SimuResaProposalModeldata, ResaModeldataFull)
    OMBREL_MODELDATA_JOINED(HotelGuidWrapper, hotelGuid, hotels, hotel_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, hotelTitle, hotels, hotel_title)
    OMBREL_MODELDATA_JOINED(ClassGuidWrapper, classGuid, classes, class_guid)
    OMBREL_MODELDATA_JOINED(StringWrapper, classTitle, classes, class_title)
    OMBREL_MODELDATA_JOINED(TextBlkWrapper, classDesc, classes, class_desc)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDeposit, &FakeTable::instance()->oapp_deposit)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDepositParentFees, &FakeTable::instance()->oapp_deposit_parent_fees)
    OMBREL_MODELDATA_BOUND(PriceWrapper, oAppDepositTotal, &FakeTable::instance()->oapp_deposit_total)
};

} // namespace Ombrel
