/*
 * Drives the order list row's derived values. The constructor wires each time stamp to
 * recomputeState, the date and number of the last bill and of the last delivery note to their
 * label slots, and the columns the lists use to changed(). Every slot reads values through
 * oldValue(), caches its result and signals only when that result differs. The Full, line and
 * payment rows get their standard definitions and list wrappers here.
 */
#include "data/objects/establishment/ordermodeldata.h"

#include "core/formats.h"
#include "core/formatting.h"
#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// The placing date reaches changed() before the state is recomputed: a list row refreshes once
// for the new date, then once more when the state has moved. Nothing is computed here.
OrderModeldataLite::OrderModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    // Slots run in connection order. A cancel therefore first recomputes the state, then reaches
    // changed() through connectToChanged below. When the state moves, the row gets changed()
    // twice, the first time through stateChanged.
    connect(&dateCanceled, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeState);
    connect(&datePlaced, &WrapperDef::oldValueChanged, this, &AbstractModeldata::changed);
    connect(&datePlaced, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeState);
    connect(&datePrepared, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeState);
    // The starting stamp never decides the state. Its first change still moves the state off
    // UNKNOWN, to BASKET or to whatever the other stamps give.
    connect(&dateStarted, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeState);
    connect(&dateWithdrawn, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeState);
    connect(&lastBillCredit, &WrapperDef::oldValueChanged, this, &AbstractModeldata::changed);
    connect(&lastBillDate, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeLastBillId);
    connect(&lastBillGuid, &WrapperDef::oldValueChanged, this, &AbstractModeldata::changed);
    connect(&lastBillNumber, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeLastBillId);
    connect(&lastReceiptDate, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeLastReceiptId);
    connect(&lastReceiptNumber, &WrapperDef::oldValueChanged, this, &OrderModeldataLite::recomputeLastReceiptId);
    connect(&remainPrice, &WrapperDef::oldValueChanged, this, &AbstractModeldata::changed);
    connect(this, &OrderModeldataLite::stateChanged, this, &AbstractModeldata::changed);
    // The other columns the order lists filter, search and sort by.
    connectToChanged(this, { &clientGuid, &number, &dateCanceled, &dateWithdrawn, &clientFirstname, &clientLastname });
}

OrderModeldataLite::~OrderModeldataLite() = default;

QString OrderModeldataLite::getGenericDisplay() const
{
    return BillingTexts::documentDisplay(QStringLiteral("Commande n°") + formatInteger(number.oldValue()),
                                         clientLastname.oldValue(), QString(), dateCanceled.oldValue().isValid());
}

void OrderModeldataLite::recomputeState()
{
    // Only which stamps are set counts, not their order; the starting stamp takes no part.
    OrderStates::Type state = OrderStates::BASKET;
    if (dateCanceled.oldValue().isValid())
        state = OrderStates::CANCELED;
    else if (dateWithdrawn.oldValue().isValid())
        state = OrderStates::WITHDRAWN;
    else if (datePrepared.oldValue().isValid())
        state = OrderStates::PREPARED;
    else if (datePlaced.oldValue().isValid())
        state = OrderStates::VALIDATED;
    // No branch yields UNKNOWN, so the first call always stores and emits. Later calls stay silent
    // unless the deciding stamp changes. For example, clearing datePrepared while datePlaced is
    // set moves the state from PREPARED to VALIDATED.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

void OrderModeldataLite::recomputeLastBillId()
{
    // yearNumberLabel builds the text from the bill's date and number. The signal fires only when
    // storeIfChanged returns true, so a reload that rebuilds the same label emits nothing.
    if (BillingTexts::storeIfChanged(m_lastBillId, yearNumberLabel(lastBillDate.oldValue(), lastBillNumber.oldValue(), false)))
        Q_EMIT lastBillIdChanged();
}

void OrderModeldataLite::recomputeLastReceiptId()
{
    if (BillingTexts::storeIfChanged(m_lastReceiptId,
                                     yearNumberLabel(lastReceiptDate.oldValue(), lastReceiptNumber.oldValue(), false)))
        Q_EMIT lastReceiptIdChanged();
}

OMBREL_MODELDATA_DEFINITION(OrderModeldataFull)
OMBREL_MODELDATA_DEFINITION(OrderLineModeldata)
OMBREL_MODELDATA_DEFINITION(OrderPayModeldata)

OMBREL_TYPES_MODULE_MEMBER(OrderLineModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(OrderModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(OrderPayModeldataListWrapper)

} // namespace Ombrel
