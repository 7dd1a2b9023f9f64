#pragma once
// Display texts and numbers shared by reservations, orders, bills, delivery notes and portal
// bills. They read loaded values only: an edit shows once the row is saved and loaded again.

#include <QDate>
#include <QString>

namespace Ombrel {

namespace BillingTexts {

// "<label> (<LASTNAME>)", then " - remplace <replaces>" for a non-empty replaced reference, then
// " - annulée": "Facture n°2024-17 (MARTIN) - remplace X - annulée". The brackets stay when the
// name is empty. Every part is put as it is: a "%1" in a name stays as typed.
QString documentDisplay(const QString &label, const QString &lastname, const QString &replaces, bool canceled);

// "Facture FS-2024-000042 (Dupont) - transaction 1234" ("Avoir" for a credit note): year 0 for an
// invalid date, the number on at least six digits, the name and pay-in as loaded.
QString portalBillDisplay(bool refund, const QDate &date, int number, const QString &lastname,
                          const QString &payInId);

// Stores `value` when it differs; says whether it did, for the caller to signal.
bool storeIfChanged(QString &stored, const QString &value);

} // namespace BillingTexts

} // namespace Ombrel
