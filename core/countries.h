#pragma once
// The country table: each country's French display name, two-letter code and dialling prefix,
// and the guess of a country from a phone number written in international form.

#include "core/enums.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace Ombrel {

struct CountryRecord
{
    QString name;
    QString code;
    QString prefix; // "+" followed by digits; empty for UNKNOWN
};

// Built on first use and never changed: one row per Country::Type key, UNKNOWN included.
const QHash<Country::Type, CountryRecord> &countryTable();

// The dialling prefixes of the known countries, longest first, equal lengths in text order; a
// prefix shared by several countries is listed once per country.
const QStringList &countryPrefixList();
// One country per distinct prefix; of the countries sharing one, the first in the table wins.
const QHash<QString, Country::Type> &countryPrefixMap();

// "N/C" for UNKNOWN; the null text for a value without a row.
QString countryDisplayName(Country::Type country);
// The null text for UNKNOWN and for a value without a row.
QString countryCode(Country::Type country);
QString countryIndicator(Country::Type country);

Country::Type guessCountryForPhoneNumber(const QString &number);

} // namespace Ombrel
