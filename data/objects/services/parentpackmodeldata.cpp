/*
 * Gives the service pack and visit pack rows their display text and their bill label. Each row
 * caches billId as a string, rebuilds it from the loaded bill date and number whenever either of
 * them changes, and emits billIdChanged only when the text really differs. The Full types are
 * defined and the list wrappers registered through the project's macros.
 */
#include "data/objects/services/parentpackmodeldata.h"

#include "core/formats.h"
#include "data/objects/establishment/billingtexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

// The bill's number follows the loaded bill date and number only; nothing is computed here.
ParentServicePackModeldataLite::ParentServicePackModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    // Either wrapper triggers the same slot, which rereads both values, so the label is right
    // whichever value arrives first.
    connect(&billDate, &WrapperDef::oldValueChanged, this, &ParentServicePackModeldataLite::recomputeBillId);
    connect(&billNumber, &WrapperDef::oldValueChanged, this, &ParentServicePackModeldataLite::recomputeBillId);
}

ParentServicePackModeldataLite::~ParentServicePackModeldataLite() = default;

QString ParentServicePackModeldataLite::getGenericDisplay() const
{
    // Both values go in one arg pass, so a "%2" inside the title is not replaced.
    return QStringLiteral("%1 (%2)").arg(serviceTitle.oldValue(), parentLastname.oldValue().toUpper());
}

void ParentServicePackModeldataLite::recomputeBillId()
{
    // storeIfChanged decides whether to signal; an unchanged label emits nothing.
    if (BillingTexts::storeIfChanged(m_billId, yearNumberLabel(billDate.oldValue(), billNumber.oldValue(), false)))
        Q_EMIT billIdChanged();
}

ParentVisitPackModeldataLite::ParentVisitPackModeldataLite(QObject *parent)
    : ModeldataBase(parent)
{
    connect(&billDate, &WrapperDef::oldValueChanged, this, &ParentVisitPackModeldataLite::recomputeBillId);
    connect(&billNumber, &WrapperDef::oldValueChanged, this, &ParentVisitPackModeldataLite::recomputeBillId);
}

ParentVisitPackModeldataLite::~ParentVisitPackModeldataLite() = default;

QString ParentVisitPackModeldataLite::getGenericDisplay() const
{
    return QStringLiteral("%1 (%2)").arg(visitCategoryTitle.oldValue(), parentFirstname.oldValue());
}

void ParentVisitPackModeldataLite::recomputeBillId()
{
    if (BillingTexts::storeIfChanged(m_billId, yearNumberLabel(billDate.oldValue(), billNumber.oldValue(), false)))
        Q_EMIT billIdChanged();
}

OMBREL_MODELDATA_DEFINITION(ParentServicePackModeldataFull)
OMBREL_MODELDATA_DEFINITION(ParentVisitPackModeldataFull)

OMBREL_TYPES_MODULE_MEMBER(ParentServicePackModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ParentVisitPackModeldataLiteListWrapper)

} // namespace Ombrel
