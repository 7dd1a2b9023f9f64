#include "data/objects/clients/contactmodeldata.h"

#include "core/countries.h"
#include "core/formatting.h"
#include "launcher/typesmodule.h"

#include <QStringList>

namespace Ombrel {

OMBREL_MODELDATA_DEFINITION(ContactModeldata)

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
