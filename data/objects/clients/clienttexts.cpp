/*
 * Builds the display strings of the client, animal and document records from plain loaded values,
 * with no record object involved.
 */
#include "data/objects/clients/clienttexts.h"

#include "core/formatting.h"
#include "data/objects/clients/clientenums.h"

#include <QStringList>

namespace Ombrel {

namespace ClientTexts {

QString withDetail(const QString &label, const QString &detail)
{
    return QStringLiteral("%1 (%2)").arg(label, detail);
}

QString animalDisplay(const QString &name, const QString &ownerLastname, int animalType, int gender,
                      const QString &race)
{
    const QString identity = withDetail(name, ownerLastname.toUpper());
    const QString kind = joinNonEmpty(
        { animalTypeLabel(static_cast<AnimalType::Type>(animalType), static_cast<Gender::Type>(gender)), race },
        QLatin1Char(' '));
    return joinNonEmpty({ identity, kind }, QStringLiteral(" - "));
}

QString fileKind(const QString &mimeType)
{
    const int slash = mimeType.lastIndexOf(QLatin1Char('/'));
    // lastIndexOf gives -1 when there is no slash, so mid(0) keeps the whole type: "image/svg+xml"
    // has its slash at 5 and gives "SVG+XML", while "pdf" gives "PDF".
    return mimeType.mid(slash + 1).toUpper();
}

QString documentDisplay(const QString &title, const QString &mimeType, int size, const QString &stateSuffix)
{
    // All four parts are filled in one arg() pass. An empty state suffix leaves nothing after the
    // closing parenthesis.
    return QStringLiteral("%1 (%2, %3 octets)%4").arg(title, fileKind(mimeType), formatInteger(size), stateSuffix);
}

} // namespace ClientTexts

} // namespace Ombrel
