#pragma once
// Slugs and text splitting.

#include <QChar>
#include <QString>
#include <QStringList>

namespace Ombrel {

// Letters and digits kept (case and accents included), every run of anything else one "_",
// none at either end: "Hôtel du Parc !" gives "Hôtel_du_Parc".
QString slugify(const QString &text);

// The parts between separators. No trailing empty part after a final separator; with skipShort,
// parts of fewer than two characters followed by a separator are dropped, the last part is
// always kept. The empty text gives one empty part.
QStringList splitText(const QString &text, const QString &separator, bool skipShort);
QStringList splitText(const QString &text, QChar separator, bool skipShort);

} // namespace Ombrel
