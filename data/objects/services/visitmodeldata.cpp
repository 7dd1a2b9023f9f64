/*
 * Defines the macro-declared members of the visit catalogue classes and builds each Lite row's
 * display text from its loaded values. It also enters the four Lite list wrappers into the types
 * module, so QML lists hold the Lite form.
 */
#include "data/objects/services/visitmodeldata.h"

#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(VisitCategoryModeldataLite)
OMBREL_MODELDATA_DEFINITION(VisitCategoryModeldataFull)
OMBREL_MODELDATA_DEFINITION(VisitOptionModeldataLite)
OMBREL_MODELDATA_DEFINITION(VisitOptionModeldataFull)
OMBREL_MODELDATA_DEFINITION(VisitPackModeldataLite)
OMBREL_MODELDATA_DEFINITION(VisitPackModeldataFull)
OMBREL_MODELDATA_DEFINITION(VisitServiceModeldataLite)
OMBREL_MODELDATA_DEFINITION(VisitServiceModeldataFull)

QString VisitCategoryModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

QString VisitOptionModeldataLite::getGenericDisplay() const
{
    return title.oldValue();
}

QString VisitPackModeldataLite::getGenericDisplay() const
{
    return visitCategoryTitle.oldValue();
}

QString VisitServiceModeldataLite::getGenericDisplay() const
{
    // Both parts come from joined columns, so the text shows the titles as they were loaded with
    // the row. The two-string arg substitutes in one pass, so a title that contains "%1" or "%2"
    // is not expanded again.
    return QStringLiteral("%1 / %2").arg(visitCategoryTitle.oldValue(), serviceTitle.oldValue());
}

OMBREL_TYPES_MODULE_MEMBER(VisitCategoryModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(VisitOptionModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(VisitPackModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(VisitServiceModeldataLiteListWrapper)

} // namespace Ombrel
