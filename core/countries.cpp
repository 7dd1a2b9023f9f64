/*
 * Keeps one static table of country rows and builds three lookups from it, each once, on first
 * call, through a function-local static that a lambda fills. The three are a hash by country, a
 * list of prefixes with the longest first, and a map from prefix to country. The name, code and
 * indicator lookups read the hash. guessCountryForPhoneNumber reads the list and then the map, so
 * a change to a row has to be made in countryRows, where all three lookups pick it up.
 */
#include "core/countries.h"

#include <algorithm>

namespace Ombrel {

namespace CountryTableDetail {

// One constexpr row of the table. The name may hold accented UTF-8 text, while the code and the
// prefix are plain ASCII.
struct CountryRow
{
    Country::Type country;
    const char *name;
    const char *code;
    const char *prefix;
};

// Kept exactly as the suite has always shown them: "GY" for Guyane, "St-Barthelemy" without its
// accent, "+590" and "+262" shared by several territories.
constexpr CountryRow countryRows[] = {
    { Country::UNKNOWN, "N/C", "", "" },
    { Country::FRANCE, "France", "FR", "+33" },
    { Country::BELGIUM, "Belgique", "BE", "+32" },
    { Country::SWITZERLAND, "Suisse", "CH", "+41" },
    { Country::LUXEMBOURG, "Luxembourg", "LU", "+352" },
    { Country::CANADA, "Canada", "CA", "+1" },
    { Country::GUADELOUPE, "Guadeloupe", "GP", "+590" },
    { Country::GUYANE, "Guyane", "GY", "+594" },
    { Country::MARTINIQUE, "Martinique", "MQ", "+596" },
    { Country::REUNION, "Réunion", "RE", "+262" },
    { Country::MAYOTTE, "Mayotte", "YT", "+262" },
    { Country::ST_BARTHELEMY, "St-Barthelemy", "BL", "+590" },
    { Country::ST_MARTIN, "St-Martin", "MF", "+590" },
    { Country::ST_PIERRE_MIQUELON, "St-Pierre-et-Miquelon", "PM", "+508" },
    { Country::GERMANY, "Allemagne", "DE", "+49" },
    { Country::AUSTRIA, "Autriche", "AT", "+43" },
    { Country::SPAIN, "Espagne", "ES", "+34" },
    { Country::IRELAND, "Irlande", "IE", "+353" },
    { Country::ITALY, "Italie", "IT", "+39" },
    { Country::LIECHTENSTEIN, "Liechtenstein", "LI", "+423" },
    { Country::MONACO, "Monaco", "MC", "+377" },
    { Country::NORWAY, "Norvège", "NO", "+47" },
    { Country::NETHERLAND, "Pays-Bas", "NL", "+31" },
    { Country::POLAND, "Pologne", "PL", "+48" },
    { Country::PORTUGAL, "Portugal", "PT", "+351" },
    { Country::UNITED_KINGDOM, "Royaume-Uni", "GB", "+44" },
    { Country::SWEDEN, "Suède", "SE", "+46" },
    { Country::TURKEY, "Turquie", "TR", "+90" },
    { Country::ALGERIA, "Algérie", "DZ", "+213" },
    { Country::MOROCCO, "Maroc", "MA", "+212" },
    { Country::TUNISIA, "Tunisie", "TN", "+216" },
    { Country::CAMEROUN, "Cameroun", "CM", "+237" },
    { Country::COTE_D_IVOIRE, "Côte d'Ivoire", "CI", "+225" },
    { Country::SENEGAL, "Sénégal", "SN", "+221" },
    { Country::LEBANON, "Liban", "LB", "+961" },
    { Country::ISRAEL, "Israël", "IL", "+972" },
    { Country::ANDORRA, "Andorre", "AD", "+376" },
    { Country::NEW_CALEDONIA, "Nouvelle-Calédonie", "NC", "+687" },
};

} // namespace CountryTableDetail

const QHash<Country::Type, CountryRecord> &countryTable()
{
    static const QHash<Country::Type, CountryRecord> table = [] {
        QHash<Country::Type, CountryRecord> rows;
        for (const auto &row : CountryTableDetail::countryRows)
            rows.insert(row.country, { QString::fromUtf8(row.name), QString::fromUtf8(row.code), QString::fromUtf8(row.prefix) });
        return rows;
    }();
    return table;
}

const QStringList &countryPrefixList()
{
    static const QStringList prefixes = [] {
        QStringList list;
        for (const auto &row : CountryTableDetail::countryRows) {
            // UNKNOWN and empty prefixes are skipped. Shared prefixes are kept once per row, so
            // "+590" is listed three times (Guadeloupe, St-Barthelemy, St-Martin).
            if (row.country != Country::UNKNOWN && row.prefix[0] != '\0')
                list.append(QString::fromLatin1(row.prefix));
        }
        // Longest first, so that "+352" is tried before "+3..." ones it begins with.
        std::stable_sort(list.begin(), list.end(), [](const QString &a, const QString &b) {
            // Ties in length fall back to text order, so "+32" comes before "+33", and the lone
            // two-character "+1" comes last. Equal strings stay in table order.
            return a.size() != b.size() ? a.size() > b.size() : a < b;
        });
        return list;
    }();
    return prefixes;
}

const QHash<QString, Country::Type> &countryPrefixMap()
{
    static const QHash<QString, Country::Type> map = [] {
        QHash<QString, Country::Type> prefixes;
        for (const auto &row : CountryTableDetail::countryRows) {
            const QString prefix = QString::fromLatin1(row.prefix);
            // The contains check makes the first row win, so "+590" maps to GUADELOUPE and "+262"
            // maps to REUNION.
            if (row.country != Country::UNKNOWN && !prefix.isEmpty() && !prefixes.contains(prefix))
                prefixes.insert(prefix, row.country);
        }
        return prefixes;
    }();
    return map;
}

QString countryDisplayName(Country::Type country)
{
    const auto it = countryTable().constFind(country);
    // UNKNOWN has a row and yields "N/C". A value with no row yields the null text.
    return it == countryTable().constEnd() ? QString() : it->name;
}

QString countryCode(Country::Type country)
{
    const auto it = countryTable().constFind(country);
    // UNKNOWN's code is the empty text, and it is turned into the null text here.
    return it == countryTable().constEnd() || it->code.isEmpty() ? QString() : it->code;
}

QString countryIndicator(Country::Type country)
{
    const auto it = countryTable().constFind(country);
    return it == countryTable().constEnd() || it->prefix.isEmpty() ? QString() : it->prefix;
}

Country::Type guessCountryForPhoneNumber(const QString &number)
{
    // Only the international form starting with '+' can be guessed. A national form such as
    // "06..." gives UNKNOWN.
    if (!number.startsWith(QLatin1Char('+')))
        return Country::UNKNOWN;
    const int blank = number.indexOf(QLatin1Char(' '));
    // A blank at index 2 to 5 sets apart a prefix of "+d" up to "+dddd". For example, "+33 6 12"
    // has its blank at 3, "+33" is looked up, and the result is FRANCE. A blank at index 1 or past
    // 5 falls through to the prefix scan.
    if (blank >= 2 && blank <= 5) {
        // A prefix set apart by a blank is looked up as a whole; an unknown one falls back to
        // France, the suite's home country.
        return countryPrefixMap().value(number.left(blank), Country::FRANCE);
    }
    // Because the list runs longest first, the first match is the longest one, so "+590690..."
    // matches "+590". When no prefix matches, the result is UNKNOWN.
    for (const QString &prefix : countryPrefixList()) {
        if (number.startsWith(prefix))
            return countryPrefixMap().value(prefix);
    }
    return Country::UNKNOWN;
}

} // namespace Ombrel
