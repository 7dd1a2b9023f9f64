/*
 * Defines the dashboard row constructors and the signature-state helper. DashboardCheckInOut's
 * constructor also builds one pet row for each element of resa_pets.
 */
#include "planning/dashboardrows.h"

#include <QJsonArray>

namespace Ombrel {

// A signature wins first; otherwise a checkout or a missing creation date makes the row
// unsignable, and only then does an invitation mean signing. For example, a row that is created
// and invited but neither signed nor checked out gives SIGNING.
SignatureState::Type dashboardSignState(const QDateTime &signature, const QDateTime &checkout,
                                        const QDateTime &created, const QDateTime &invited)
{
    if (signature.isValid())
        return SignatureState::SIGNED;
    if (checkout.isValid() || !created.isValid())
        return SignatureState::UNSIGNABLE;
    return invited.isValid() ? SignatureState::SIGNING : SignatureState::UNSIGNED;
}

OMBREL_DASHBOARD_ROW_DEFINITION(DashboardResa)
OMBREL_DASHBOARD_ROW_DEFINITION(DashboardCheckInOutPet)
OMBREL_DASHBOARD_ROW_DEFINITION(DashboardService)
OMBREL_DASHBOARD_ROW_DEFINITION(DashboardPromo)
OMBREL_DASHBOARD_ROW_DEFINITION(DashboardShopOrder)
OMBREL_DASHBOARD_ROW_DEFINITION(DashboardShopStock)
OMBREL_DASHBOARD_ROW_DEFINITION(DashboardShopPromo)

DashboardCheckInOut::DashboardCheckInOut(const JsonObject &json, QObject *parent)
    : QObject(parent)
    , m_source(&json.object())
{
    // m_source is cleared before the body runs, so the pets are read from json directly.
    m_source = nullptr;
    const QJsonArray pets = json.value(QStringLiteral("resa_pets")).toArray();
    for (const QJsonValue &pet : pets)
        m_pets.append(new DashboardCheckInOutPet(pet.toObject()));
}

} // namespace Ombrel
