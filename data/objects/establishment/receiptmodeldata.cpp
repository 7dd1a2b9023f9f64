/*
 * Keeps a delivery note's two display numbers in step with its loaded date and number. The
 * constructor connects the recompute slot to both columns before it passes the list-facing fields
 * to changed(), and it forwards only the full id's signal. getGenericDisplay reads the cached lite
 * id rather than recomputing it. The remaining receipt records are plain column mappings, defined
 * and registered here.
 */
#include "data/objects/establishment/receiptmodeldata.h"

#include "core/formats.h"
#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// The numbers are recomputed before the date reaches changed(); the sorting number's move
// reaches it too. Nothing is computed here.
ReceiptModeldataLite::ReceiptModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    // A change of either column reruns both labels, since each combines the date and the number.
    connect(&receiptDate, &WrapperDef::oldValueChanged, this, &ReceiptModeldataLite::recomputeReceiptIds);
    connect(&receiptNumber, &WrapperDef::oldValueChanged, this, &ReceiptModeldataLite::recomputeReceiptIds);
    connectToChanged(this, { &receiptDate, &clientGuid, &receiptCanceled, &orderGuid });
    // Only the full id is forwarded; a move of the lite id alone does not reach changed().
    connect(this, &ReceiptModeldataLite::receiptFullIdChanged, this, &AbstractModeldata::changed);
}

ReceiptModeldataLite::~ReceiptModeldataLite() = default;

QString ReceiptModeldataLite::getGenericDisplay() const
{
    // Reads the cached m_receiptLiteId, so before the first recompute the text has nothing after
    // "BL n°".
    return BillingTexts::documentDisplay(QStringLiteral("BL n°") + m_receiptLiteId, clientLastname.oldValue(),
                                         receiptReplaces.oldValue(), receiptCanceled.oldValue());
}

void ReceiptModeldataLite::recomputeReceiptIds()
{
    // Each label goes through storeIfChanged on its own, so each signal fires only when its own
    // label differs. For example, a number going from 8 to 9 in the same year changes and signals
    // both.
    if (BillingTexts::storeIfChanged(m_receiptLiteId,
                                     yearNumberLabel(receiptDate.oldValue(), receiptNumber.oldValue(), false)))
        Q_EMIT receiptLiteIdChanged();
    if (BillingTexts::storeIfChanged(m_receiptFullId,
                                     yearNumberLabel(receiptDate.oldValue(), receiptNumber.oldValue(), true)))
        Q_EMIT receiptFullIdChanged();
}

OMBREL_MODELDATA_DEFINITION(ReceiptModeldataFull)
OMBREL_MODELDATA_DEFINITION(ReceiptLineModeldata)
OMBREL_MODELDATA_DEFINITION(ReceiptPayModeldata)

OMBREL_TYPES_MODULE_MEMBER(ReceiptLineModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ReceiptModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ReceiptPayModeldataListWrapper)

} // namespace Ombrel
