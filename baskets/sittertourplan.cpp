/*
 * Keeps each tour row's lower-cased full address in step with its address parts, and lets the
 * proxy filter, order and list the addresses of the rows it shows. The constructor ties changes of
 * street, zip code, city and country to recomputeFullAddress, which notifies only when the text
 * really changes. getTourAddresses then reads fullAddress in proxy order. The address complement
 * is not part of the address.
 */
#include "baskets/sittertourplan.h"

#include "core/countries.h"
#include "core/datetimetext.h"
#include "launcher/typesmodule.h"

namespace Ombrel {

namespace {

// The country's name for an address line: nothing for an unknown country (the table's "N/C"
// would put a stray word into the address a map looks up).
QString countryForAddress(int country)
{
    if (country == Country::UNKNOWN)
        return QString();
    return countryDisplayName(static_cast<Country::Type>(country));
}

} // namespace

SitterTourPlanModeldata::SitterTourPlanModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    // Only old values are watched and read, so each of the four parts triggers a recompute when
    // its stored value changes.
    for (WrapperDef *part : {static_cast<WrapperDef *>(&clientAddress), static_cast<WrapperDef *>(&clientZipcode),
                             static_cast<WrapperDef *>(&clientCity), static_cast<WrapperDef *>(&clientCountry)})
        connect(part, &WrapperDef::oldValueChanged, this, &SitterTourPlanModeldata::recomputeFullAddress);
}

SitterTourPlanModeldata::~SitterTourPlanModeldata() = default;

void SitterTourPlanModeldata::recomputeFullAddress()
{
    const QStringList parts{clientAddress.oldValue(), clientZipcode.oldValue(), clientCity.oldValue(),
                            countryForAddress(clientCountry.oldValue())};
    // Example: "12 Rue Haute", "75001", "Paris" and an unknown country give "12 rue haute 75001
    // paris". simplified collapses the extra spaces left by empty parts and trims the trailing
    // one.
    const QString address = parts.join(QLatin1Char(' ')).simplified().toLower();
    // An unchanged result emits nothing.
    if (address == m_fullAddress)
        return;
    m_fullAddress = address;
    Q_EMIT fullAddressChanged();
}

SitterTourPlanModelProxy::SitterTourPlanModelProxy(QObject *parent)
    : ModelProxyBase(parent)
{
}

QStringList SitterTourPlanModelProxy::getTourAddresses() const
{
    QStringList addresses;
    for (int row = 0; row < length(); ++row) {
        const auto *item = qobject_cast<const SitterTourPlanModeldata *>(get(row));
        if (item && !item->fullAddress().isEmpty())
            addresses << item->fullAddress();
    }
    return addresses;
}

bool SitterTourPlanModelProxy::isAcceptable(SitterTourPlanModeldata *item) const
{
    // With unassigned set, the sitter criterion is ignored and only rows without a sitter pass.
    // Otherwise an empty sitterGuid lets every sitter through.
    if (m_unassigned) {
        if (!item->sitterGuid.oldValue().isEmpty())
            return false;
    } else if (!m_sitterGuid.isEmpty() && item->sitterGuid.oldValue() != m_sitterGuid) {
        return false;
    }
    // An invalid date criterion lets every date through.
    if (m_interDate.isValid() && item->interDate.oldValue() != m_interDate)
        return false;
    if (m_filter.isEmpty())
        return true;
    // The search looks at the first and last names only, through matchText.
    return matchText(item->clientFirstname.oldValue(), m_filter) || matchText(item->clientLastname.oldValue(), m_filter);
}

bool SitterTourPlanModelProxy::isLessThan(SitterTourPlanModeldata *left, SitterTourPlanModeldata *right) const
{
    const QDate leftDate = left->interDate.oldValue();
    const QDate rightDate = right->interDate.oldValue();
    if (leftDate != rightDate)
        return leftDate < rightDate;
    const auto timeKey = [](const SitterTourPlanModeldata *row) {
        const QTime estimated = row->interEstimatedBeginTime.oldValue();
        // Rows on the same date are compared by the formatted storage texts of their times, not by
        // QTime values.
        return formatStorageTime(estimated.isValid() ? estimated : row->interRequestedBeginTime.oldValue());
    };
    return timeKey(left) < timeKey(right);
}

OMBREL_TYPES_MODULE_MEMBER(SitterTourPlanModeldataListWrapper)

} // namespace Ombrel
