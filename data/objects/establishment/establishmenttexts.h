#pragma once
// Pieces of the display texts of the establishment records. Display texts read loaded values
// only: an edit shows once the row is saved and loaded again.

#include <QDate>
#include <QJsonArray>
#include <QString>

namespace Ombrel {

namespace EstablishmentTexts {

// "le 14/07/2024" when both dates are the same day, also when both are unset; "du 01/08/2024 au
// 15/08/2024" otherwise, in their stored order. An unset date is written empty.
QString dayRange(const QDate &first, const QDate &last);

// "-10.0 %" for a percentage, "-2.50/j" (per day) for an amount or an unset unit.
QString reduction(double value, int unit);

// "ouvert" when there is any time span (even an empty one), "fermé" for none.
QString openingState(const QJsonArray &timespans);

} // namespace EstablishmentTexts

} // namespace Ombrel
