#include "data/objects/establishment/billingtexts.h"

namespace Ombrel {

namespace BillingTexts {

QString documentDisplay(const QString &label, const QString &lastname, const QString &replaces, bool canceled)
{
    QString text = label + QLatin1String(" (") + lastname.toUpper() + QLatin1Char(')');
    if (!replaces.isEmpty())
        text += QLatin1String(" - remplace ") + replaces;
    if (canceled)
        text += QStringLiteral(" - annulée");
    return text;
}

QString portalBillDisplay(bool refund, const QDate &date, int number, const QString &lastname,
                          const QString &payInId)
{
    // One pass over the pattern: a placeholder typed inside a name or a pay-in id stays as typed
    // instead of taking the value of a later placeholder.
    static const QString pattern = QStringLiteral("%1 FS-%2-%3 (%4) - transaction %5");
    return pattern.arg(refund ? QStringLiteral("Avoir") : QStringLiteral("Facture"),
                       QString::number(date.isValid() ? date.year() : 0),
                       QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0')), lastname, payInId);
}

bool storeIfChanged(QString &stored, const QString &value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

} // namespace BillingTexts

} // namespace Ombrel
