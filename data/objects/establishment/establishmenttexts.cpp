/*
 * Formats short French display texts from the values it is given: a day or span of days, a
 * reduction worded by its unit, and an opening state. No function keeps any state.
 */
#include "data/objects/establishment/establishmenttexts.h"

#include "core/formatting.h"

namespace Ombrel {

namespace EstablishmentTexts {

QString dayRange(const QDate &first, const QDate &last)
{
    if (first == last)
        return QStringLiteral("le %1").arg(formatLocaleDate(first));
    return QStringLiteral("du %1 au %2").arg(formatLocaleDate(first), formatLocaleDate(last));
}

QString reduction(double value, int unit)
{
    // Any unit other than PERCENT, unknown codes included, takes the per-day amount form.
    if (unit == Unit::PERCENT)
        return QStringLiteral("-%1 %").arg(formatDecimal(value, 1));
    return QStringLiteral("-%1/j").arg(formatTwoDecimals(value));
}

QString openingState(const QJsonArray &timespans)
{
    return timespans.isEmpty() ? QStringLiteral("fermé") : QStringLiteral("ouvert");
}

} // namespace EstablishmentTexts

} // namespace Ombrel
