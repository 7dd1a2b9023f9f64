/*
 * Formats a task as one line for its lists from its values as last loaded.
 */
#include "data/objects/establishment/taskmodeldata.h"

#include "core/formatting.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(TaskModeldataLite)
OMBREL_MODELDATA_DEFINITION(TaskModeldataFull)

QString TaskModeldataLite::getGenericDisplay() const
{
    // The date goes through the locale formatter. A task's date is always shown, and the times are
    // added only after it.
    QString text = QStringLiteral("le %1").arg(formatLocaleDate(date.oldValue()));
    const QTime &begin = timeBegin.oldValue();
    const QTime &end = timeEnd.oldValue();
    // A task with only one of the two times set shows no time at all, rather than a half-open
    // range.
    if (begin.isValid() && end.isValid())
        text += QStringLiteral(" de %1 à %2").arg(formatTime(begin), formatTime(end));
    // The details as typed: appended, never used as a pattern.
    return text + QStringLiteral(" : ") + details.oldValue();
}

OMBREL_TYPES_MODULE_MEMBER(TaskModeldataLiteListWrapper)

} // namespace Ombrel
