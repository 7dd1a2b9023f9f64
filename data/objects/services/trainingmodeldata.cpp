/*
 * Defines the display texts of the catalogue rows and the pack's change wiring, and registers the
 * five catalogue list wrappers in the types module.
 */
#include "data/objects/services/trainingmodeldata.h"

#include "data/objects/establishment/establishmentenums.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(TrainingModeldataLite)
OMBREL_MODELDATA_DEFINITION(TrainingModeldataFull)
OMBREL_MODELDATA_DEFINITION(TrainingPackTrainingModeldata)
OMBREL_MODELDATA_DEFINITION(TrainingDiscountModeldata)
OMBREL_MODELDATA_DEFINITION(TrainingOptionModeldata)

QString TrainingModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

// A pack's row shows what it includes: any change of an included training refreshes it.
TrainingPackModeldata::TrainingPackModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    connectToChanged(this, { &title, &module });
    // Connected once, in the constructor, to the list object behind items. It forwards straight to
    // the pack's changed(), alongside the title and module wired above.
    connect(&items.items(), &ObjectListModelBase::changed, this, &AbstractModeldata::changed);
}

TrainingPackModeldata::~TrainingPackModeldata() = default;

QString TrainingPackModeldata::getGenericDisplay() const
{
    return title.oldValue();
}

QString TrainingDiscountModeldata::getGenericDisplay() const
{
    // A percentage shows one decimal and " %", any other unit two decimals and "/s". For example,
    // an amount of 7.5 shows "-7.50/s".
    const bool percent = unit.oldValue() == Unit::PERCENT;
    // One pass: a "%1" typed into a title stays as it is.
    return QStringLiteral("≥ %1 participants (%2) : -%3%4")
        .arg(QString::number(participantsCount.oldValue()), trainingTitle.oldValue(),
             QString::number(value.oldValue(), 'f', percent ? 1 : 2),
             percent ? QStringLiteral(" %") : QStringLiteral("/s"));
}

QString TrainingOptionModeldata::getGenericDisplay() const
{
    return title.oldValue();
}

OMBREL_TYPES_MODULE_MEMBER(TrainingModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingPackModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingPackTrainingModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingDiscountModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TrainingOptionModeldataListWrapper)

} // namespace Ombrel
