#pragma once
// Display texts shared by the client, animal and document records, and the loaded value that
// stands for an own/portal pair. Display texts read loaded values only: an edit shows once the
// row is saved and loaded again.

#include <QString>

namespace Ombrel {

// The loaded value of an own/portal pair: the own one wherever it is set, else the portal one,
// whatever that holds. The same rule as the pair's "...Merged" view.
template <typename Wrapper>
const typename Wrapper::Value &mergedOldValue(const Wrapper &own, const Wrapper &portal)
{
    return own.isDefault() ? portal.oldValue() : own.oldValue();
}

namespace ClientTexts {

// "label (detail)", both filled in one pass: a "%1" or "%2" inside either stays as typed.
QString withDetail(const QString &label, const QString &detail);

// "Rex (DUPONT) - chien Labrador": the name and the owner's last name in upper case, then the
// animal word of the species and sex and the breed, each left out when empty.
QString animalDisplay(const QString &name, const QString &ownerLastname, int animalType, int gender,
                      const QString &race);

// The file kind shown for a MIME type: the part after the last "/" in upper case ("PDF",
// "SVG+XML"); empty for an empty type or one ending in "/".
QString fileKind(const QString &mimeType);

// "Carnet (PDF, 2048 octets) - ARCHIVÉ": title, file kind, size in bytes, then the state suffix.
QString documentDisplay(const QString &title, const QString &mimeType, int size, const QString &stateSuffix);

} // namespace ClientTexts

} // namespace Ombrel
