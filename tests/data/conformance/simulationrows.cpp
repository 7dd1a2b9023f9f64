// Conformance row of the reservation simulator's proposal: a reservation form with the
// establishment, the class of room and the deposit amounts. Four of its properties are declared
// again over columns its bases already carry (`hotelGuid` and the three deposit amounts): the
// column walk visits both wrappers, the base's in its place and the proposal's here.

#include "conformanceharness.h"

#include "baskets/simuresaproposalmodeldata.h"

namespace Conformance {

namespace {

QVector<Row> simulationRows()
{
    return {
        rowOf<Ombrel::SimuResaProposalModeldata>("SimuResaProposalModeldata", "ResaModeldataFull")
            .table("reservations")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper |
                |---|---|---|---|---|
                | 0 | `hotelGuid` | joined, second wrapper | `hotel_guid` (key of `hotels`) | `HotelGuidWrapper` |
                | 1 | `hotelTitle` | joined | `hotel_title` (`hotels`) | `StringWrapper` |
                | 2 | `classGuid` | joined | `class_guid` (key of `classes`) | `ClassGuidWrapper` |
                | 3 | `classTitle` | joined | `class_title` (`classes`) | `StringWrapper` |
                | 4 | `classDesc` | joined | `class_desc` (`classes`) | `TextBlkWrapper` |
                | 5 | `oAppDeposit` | computed column, second wrapper | `oapp_deposit` (`fake`) | `PriceWrapper` |
                | 6 | `oAppDepositParentFees` | computed column, second wrapper | `oapp_deposit_parent_fees` (`fake`) | `PriceWrapper` |
                | 7 | `oAppDepositTotal` | computed column, second wrapper | `oapp_deposit_total` (`fake`) | `PriceWrapper` |
            )"),
    };
}

const RowGroup simulationRowGroup("simulation", &simulationRows);

} // namespace

} // namespace Conformance
