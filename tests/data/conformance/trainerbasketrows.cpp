// Conformance rows of the trainer basket's data objects: the session row (a meetings row with the
// discount the server grants and the basket's own computed values) and the basket's option (a
// contract option under its own type).

#include "conformanceharness.h"

#include "baskets/trainerbasketrows.h"

namespace Conformance {

namespace {

QVector<Row> trainerBasketRows()
{
    return {
        rowOf<Ombrel::TrainerBasketMeetingModeldata>("TrainerBasketMeetingModeldata", "MeetingModeldata")
            .table("meetings")
            .properties(R"(
                | # | Property | Kind | Column (JSON key) | Wrapper | Meaning |
                |---|---|---|---|---|---|
                | 0 | `trainingDiscountValue` | joined | `td_value` (`training_discounts`) | `DecimalWrapper` | discount granted for the number of participants asked about |
                | 1 | `trainingDiscountUnit` | joined | `td_unit` (`training_discounts`) | `UnitWrapper` | the discount as an amount or a percentage |
                | 2 | `computedPriceSubTotal` | computed | – | `double` | READ, NOTIFY `computedPriceSubTotalChanged()` |
                | 3 | `overbooked` | computed | – | `bool` | READ, NOTIFY `overbookedChanged()` |
            )")
            .firstValue("trainingDiscountUnit", -1),

        rowOf<Ombrel::TrainerBasketOptionModeldata>("TrainerBasketOptionModeldata", "TrainingContractOptionModeldata")
            .table("training_contract_options"),
    };
}

const RowGroup trainerBasketRowGroup("trainer basket", &trainerBasketRows);

} // namespace

} // namespace Conformance
