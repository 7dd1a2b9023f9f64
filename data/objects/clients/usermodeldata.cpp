/*
 * Builds the display texts of user and agent accounts from their loaded values: a user gets a name
 * line and a detail line with the e-mail and two marks, an agent just its login e-mail.
 */
#include "data/objects/clients/usermodeldata.h"

#include "core/formatting.h"
#include "launcher/typesmodule.h"

#include <QStringList>

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(UserModeldataLite)
OMBREL_MODELDATA_DEFINITION(UserModeldataFull)
OMBREL_MODELDATA_DEFINITION(AgentModeldataLite)
OMBREL_MODELDATA_DEFINITION(AgentModeldataFull)

QString UserModeldataLite::getGenericDisplay() const
{
    const QString nameLine = joinNonEmpty({ firstname.oldValue(), lastname.oldValue() }, QLatin1Char(' '));
    // The brackets are added even around an empty e-mail, so this part is never an empty string
    // and the detail line always has at least "()".
    const QString detailLine = joinNonEmpty({ QStringLiteral("(%1)").arg(email.oldValue()),
                                              hidden.oldValue() ? QStringLiteral("INCOGNITO") : QString(),
                                              disabled.oldValue() ? QStringLiteral("- désactivé") : QString() },
                                            QLatin1Char(' '));
    return joinNonEmpty({ nameLine, detailLine }, QLatin1Char('\n'));
}

QString AgentModeldataLite::getGenericDisplay() const
{
    return email.oldValue();
}

OMBREL_TYPES_MODULE_MEMBER(AgentModeldataLiteListWrapper)
OMBREL_TYPES_MODULE_MEMBER(UserModeldataLiteListWrapper)

} // namespace Ombrel
