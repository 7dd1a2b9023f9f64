/*
 * Defines the state suffixes and the display lines of the internal and external document records.
 * It also expands the definition and types-module macros of the tag and document records. The
 * suffixes are function-local statics: each is built on its first call and then returned by
 * reference.
 */
#include "data/objects/clients/documentmodeldata.h"

#include "data/objects/clients/clienttexts.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

namespace DocumentTexts {

// Built once on first use, with thread-safe initialisation since C++11. Callers get a reference to
// that one string.
const QString &deletedSuffix()
{
    static const QString text = QStringLiteral(" - SUPPRIMÉ");
    return text;
}

const QString &archivedSuffix()
{
    static const QString text = QStringLiteral(" - ARCHIVÉ");
    return text;
}

} // namespace DocumentTexts

OMBREL_MODELDATA_DEFINITION(TagModeldata)
OMBREL_MODELDATA_DEFINITION(DocumentTagModeldata)
OMBREL_MODELDATA_DEFINITION(InternalDocModeldata)
OMBREL_MODELDATA_DEFINITION(ExternalDocModeldata)

QString InternalDocModeldata::getGenericDisplay() const
{
    // Deletion wins over the archive mark.
    const QString suffix = docDeletedWhen.oldValue().isValid() ? DocumentTexts::deletedSuffix()
                           : docArchived.oldValue()            ? DocumentTexts::archivedSuffix()
                                                               : QString();
    return ClientTexts::documentDisplay(docTitle.oldValue(), docFileType.oldValue(), docFileSize.oldValue(), suffix);
}

// Only the deletion date picks a suffix here: an external document is never shown as archived.
QString ExternalDocModeldata::getGenericDisplay() const
{
    const QString suffix = docDeletedWhen.oldValue().isValid() ? DocumentTexts::deletedSuffix() : QString();
    return ClientTexts::documentDisplay(docTitle.oldValue(), docFileType.oldValue(), docFileSize.oldValue(), suffix);
}

OMBREL_TYPES_MODULE_MEMBER(DocumentTagModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ExternalDocModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(InternalDocModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(TagModeldataListWrapper)

} // namespace Ombrel
