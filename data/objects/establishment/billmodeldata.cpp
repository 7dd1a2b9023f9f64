/*
 * Keeps the bill row's two display numbers in step with its date and number. Each of their
 * oldValueChanged signals calls recomputeBillIds, which rebuilds both strings with yearNumberLabel
 * and emits a notify signal only for a string that changed. The display text prepends "Facture n°"
 * to the short number.
 */
#include "data/objects/establishment/billmodeldata.h"

#include "core/formats.h"
#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// The numbers are recomputed before the date reaches changed(); the sorting number's move
// reaches it too. Nothing is computed here.
BillModeldataLite::BillModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    connect(&billDate, &WrapperDef::oldValueChanged, this, &BillModeldataLite::recomputeBillIds);
    connect(&billNumber, &WrapperDef::oldValueChanged, this, &BillModeldataLite::recomputeBillIds);
    connectToChanged(this, { &billModule, &billCredit, &billDate, &clientGuid, &billCanceled, &billRemain, &resaGuid,
                             &orderGuid, &contractGuid, &trainingContractGuid, &parentTrainingPackGuid });
    connect(this, &BillModeldataLite::billFullIdChanged, this, &AbstractModeldata::changed);
}

BillModeldataLite::~BillModeldataLite() = default;

QString BillModeldataLite::getGenericDisplay() const
{
    // Before the first recompute m_billLiteId is empty, since the constructor computes nothing,
    // and the label then reads just "Facture n°".
    return BillingTexts::documentDisplay(QStringLiteral("Facture n°") + m_billLiteId, clientLastname.oldValue(),
                                         billReplaces.oldValue(), billCanceled.oldValue());
}

void BillModeldataLite::recomputeBillIds()
{
    // Each string is compared and stored on its own, so a date change that leaves the labels equal
    // emits nothing; the false call gives the short label, the true call the padded one.
    if (BillingTexts::storeIfChanged(m_billLiteId, yearNumberLabel(billDate.oldValue(), billNumber.oldValue(), false)))
        Q_EMIT billLiteIdChanged();
    if (BillingTexts::storeIfChanged(m_billFullId, yearNumberLabel(billDate.oldValue(), billNumber.oldValue(), true)))
        Q_EMIT billFullIdChanged();
}

OMBREL_MODELDATA_DEFINITION(BillModeldataFull)
OMBREL_MODELDATA_DEFINITION(BillLineModeldata)
OMBREL_MODELDATA_DEFINITION(BillPayModeldata)

OMBREL_TYPES_MODULE_MEMBER(BillLineModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(BillModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(BillPayModeldataListWrapper)

} // namespace Ombrel
