#include "data/objects/clients/contactmodeldata.h"

#include "core/countries.h"
#include "core/formatting.h"
#include "launcher/typesmodule.h"

#include <QStringList>

namespace Ombrel {

// The contact lists hide a contact marked for deletion: marking it, unmarking it or a reload that
// drops the mark refreshes its rows (an animal's contacts too).
ContactModeldata::ContactModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    connect(this, &AbstractModeldata::delChanged, this, &AbstractModeldata::changed);
}

ContactModeldata::~ContactModeldata() = default;

AddressModeldata::AddressModeldata(QObject *parent)
    : ModeldataBase(parent)
{
    for (WrapperDef *part : std::initializer_list<WrapperDef *>{ &addrStreet, &addrZipCode, &addrCity, &addrCountry })
        connect(part, &WrapperDef::oldValueChanged, this, &AddressModeldata::recomputeFullAddress);
}

AddressModeldata::~AddressModeldata() = default;

QString AddressModeldata::getGenericDisplay() const
{
    return joinNonEmpty({ addrStreet.oldValue(), addrZipCode.oldValue(), addrCity.oldValue() }, QLatin1Char(' '));
}

void AddressModeldata::recomputeFullAddress()
{
    // Every part takes its place, empty or not: simplifying removes the blanks of the empty ones.
    // An unknown country still has a display name ("N/C").
    const QString text = QStringList{ addrStreet.oldValue(), addrZipCode.oldValue(), addrCity.oldValue(),
                                      countryDisplayName(static_cast<Country::Type>(addrCountry.oldValue())) }
                             .join(QLatin1Char(' '))
                             .simplified()
                             .toLower();
    if (text == m_fullAddress)
        return;
    m_fullAddress = text;
    Q_EMIT fullAddressChanged();
}

OMBREL_TYPES_MODULE_MEMBER(AddressModeldataListWrapper)
OMBREL_TYPES_MODULE_MEMBER(ContactModeldataListWrapper)

} // namespace Ombrel
