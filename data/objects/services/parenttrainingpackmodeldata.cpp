/*
 * Defines the training pack row and its child types. The Lite row re-emits changed for its own
 * listed fields and for any change in its trainings sublist, so pack lists re-filter when a
 * training's remaining quantity moves. It also caches lastBillId from the loaded last bill date
 * and number, and signals only when that text differs.
 */
#include "data/objects/services/parenttrainingpackmodeldata.h"

#include "core/formats.h"
#include "data/objects/services/trainingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ParentTrainingPackTrainingModeldata)
OMBREL_MODELDATA_DEFINITION(ParentTrainingPackOptionModeldata)
OMBREL_MODELDATA_DEFINITION(ParentTrainingPackPayModeldata)
OMBREL_MODELDATA_DEFINITION(ParentTrainingPackModeldataFull)

// The row follows its trainings' quantities and what the pack lists filter and sort by.
ParentTrainingPackModeldataLite::ParentTrainingPackModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    // Any change that the trainings list signals reaches the pack's own changed signal.
    connect(&trainings.items(), &ObjectListModelBase::changed, this, &AbstractModeldata::changed);
    connectToChanged(this, { &packModule, &packTitle, &parentGuid, &requested, &remainPrice, &canceled, &deleted,
                             &expirationDate, &parentLastname, &parentFirstname });
    // As with the other packs, either value triggers a full recompute.
    connect(&lastBillDate, &WrapperDef::oldValueChanged, this, &ParentTrainingPackModeldataLite::recomputeLastBillId);
    connect(&lastBillNumber, &WrapperDef::oldValueChanged, this, &ParentTrainingPackModeldataLite::recomputeLastBillId);
}

ParentTrainingPackModeldataLite::~ParentTrainingPackModeldataLite() = default;

QString ParentTrainingPackModeldataLite::getGenericDisplay() const
{
    // A valid cancellation date is what marks the pack as cancelled in the text.
    return TrainingTexts::recordDisplay(packTitle.oldValue(), parentLastname.oldValue(), canceled.oldValue().isValid());
}

void ParentTrainingPackModeldataLite::recomputeLastBillId()
{
    if (TrainingTexts::storeIfChanged(m_lastBillId,
                                      yearNumberLabel(lastBillDate.oldValue(), lastBillNumber.oldValue(), false)))
        Q_EMIT lastBillIdChanged();
}

OMBREL_TYPES_MODULE_MEMBER(ParentTrainingPackModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ParentTrainingPackOptionModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ParentTrainingPackPayModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ParentTrainingPackTrainingModeldataListWrapper)

} // namespace Ombrel
