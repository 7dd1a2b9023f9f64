/*
 * Provides one process-wide object to QML that holds the palette, the zoom-scaled font and spacing
 * sizes, the current client base, and formatting and validation helpers that forward to core
 * functions. A change of dark mode recomputes the palette, and a change of zoom recomputes the
 * sizes. Both run inside the emit, and the constructor runs both once, so every value is set
 * before a view reads it. The country pick-lists are built lazily, once, and shared by every
 * caller. The date helpers parse ISO text and return an empty string for malformed input, or the
 * fallback for empty input.
 */
#include "qml/theme.h"

#include "core/countries.h"
#include "core/formats.h"
#include "core/formatting.h"
#include "core/platform.h"
#include "core/validation.h"

#include <QDate>
#include <QJsonObject>
#include <QLocale>
#include <QQmlEngine>
#include <QTime>

#include <climits>
#include <cmath>

namespace Ombrel {

namespace {

// The order of the pick-lists: France and its overseas territories first, then the
// French-speaking countries, the rest of Europe and beyond, UNKNOWN last.
const Country::Type themeCountryDisplayOrder[] = {
    Country::FRANCE, Country::MARTINIQUE, Country::GUADELOUPE, Country::REUNION, Country::MAYOTTE,
    Country::ST_BARTHELEMY, Country::ST_MARTIN, Country::GUYANE, Country::ST_PIERRE_MIQUELON,
    Country::NEW_CALEDONIA, Country::BELGIUM, Country::LUXEMBOURG, Country::SWITZERLAND, Country::MOROCCO,
    Country::ALGERIA, Country::TUNISIA, Country::COTE_D_IVOIRE, Country::CAMEROUN, Country::SENEGAL,
    Country::MONACO, Country::ANDORRA, Country::LIECHTENSTEIN, Country::CANADA, Country::ITALY,
    Country::SPAIN, Country::PORTUGAL, Country::IRELAND, Country::UNITED_KINGDOM, Country::GERMANY,
    Country::AUSTRIA, Country::NETHERLAND, Country::SWEDEN, Country::NORWAY, Country::POLAND,
    Country::TURKEY, Country::LEBANON, Country::ISRAEL, Country::UNKNOWN};

const QString &themeNotCommunicated()
{
    // Built once and returned by reference, so callers do not rebuild the label.
    static const QString text = QStringLiteral("N/C");
    return text;
}

// The value is the enum as an int. The flag image comes from the country code, and an empty code
// falls back to the UNKNOWN file.
QJsonObject themeCountryEntry(Country::Type country, const QString &label)
{
    const QString code = countryCode(country);
    return QJsonObject{
        {QStringLiteral("value"), int(country)},
        {QStringLiteral("label"), label},
        {QStringLiteral("image"), QStringLiteral("qrc:///flags/%1.svg").arg(code.isEmpty() ? QStringLiteral("UNKNOWN") : code)},
    };
}

// The country pick-lists, built the first time a view reads one: they are the same for every
// theme, and most windows (the launcher's among them) never show one.
struct ThemeCountryLists
{
    QJsonArray names;
    // Same order as names, but each label also carries the country's indicator in parentheses.
    QJsonArray indicators;

    ThemeCountryLists()
    {
        for (const Country::Type country : themeCountryDisplayOrder) {
            const QString name = countryDisplayName(country);
            const QString prefix = countryIndicator(country);
            // A country with no display name is labelled with themeNotCommunicated in both lists.
            names.append(themeCountryEntry(country, name.isEmpty() ? themeNotCommunicated() : name));
            indicators.append(themeCountryEntry(
                country, name.isEmpty() || prefix.isEmpty() ? themeNotCommunicated() : QStringLiteral("%1 (%2)").arg(name, prefix)));
        }
    }
};

const ThemeCountryLists &themeCountryLists()
{
    // As a function-local static it is built on the first call, and C++ guarantees that
    // initialisation runs once.
    static const ThemeCountryLists lists;
    return lists;
}

// Halves go up; a product beyond the int range is clamped rather than converted (the zoom is
// always finite, so no NaN can come here).
int themeScaledSize(double base, double zoom)
{
    // Base 14 at zoom 1.25 gives 17.5, plus 0.5 is 18, floored to 18; base 2 at zoom 1.25 gives 3.
    const double rounded = std::floor(base * zoom + 0.5);
    if (!(rounded > double(INT_MIN)))
        return INT_MIN;
    if (!(rounded < double(INT_MAX)))
        return INT_MAX;
    return int(rounded);
}

// The date of the first ten characters, read as "yyyy-MM-dd".
QDate themeIsoDate(const QString &str)
{
    // Taking the first ten characters lets a "yyyy-MM-dd hh:mm:ss" text yield its date; shorter or
    // malformed text gives an invalid date.
    return QDate::fromString(str.left(10), isoDateFormat);
}

} // namespace

Theme *Theme::instance()
{
    static Theme theme;
    return &theme;
}

Theme::Theme()
    : QObject(nullptr)
{
    // The static instance must never be deleted by the QML engine once it is handed to JavaScript.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    // The direct connections run the recomputation inside the emit, so the new sizes or colours
    // are in place when the setter returns.
    connect(this, &Theme::darkModeChanged, this, &Theme::doRecomputePalette, Qt::DirectConnection);
    connect(this, &Theme::zoomRatioChanged, this, &Theme::doRecomputeDimensions, Qt::DirectConnection);
    // The change signals fire only on a change, so the initial values have to be computed here.
    doRecomputePalette();
    doRecomputeDimensions();

}

Theme::~Theme() = default;

QJsonArray Theme::countryNamesModel() const
{
    // Returns a copy of the shared array built on the first read.
    return themeCountryLists().names;
}

QJsonArray Theme::countryIndicatorsModel() const
{
    return themeCountryLists().indicators;
}

bool Theme::set_zoomRatio(double zoomRatio)
{
    // Rejecting non-finite values keeps NaN and infinity out of themeScaledSize. An equal value
    // returns false and emits nothing.
    if (!std::isfinite(zoomRatio) || m_zoomRatio == zoomRatio)
        return false;
    m_zoomRatio = zoomRatio;
    Q_EMIT zoomRatioChanged(m_zoomRatio);
    return true;
}

bool Theme::setClientBase(ClientBase *clientBase)
{
    if (m_clientBase == clientBase)
        return false;
    // Drops the watch on the previous client base, so its later destruction cannot clear the new
    // one.
    disconnect(m_clientBaseDestroyed);
    m_clientBase = clientBase;
    if (clientBase) {
        // QML bindings on Theme.clientBase must not keep reading a dead object.
        m_clientBaseDestroyed = connect(clientBase, &QObject::destroyed, this, [this] {
            m_clientBase.clear();
            Q_EMIT clientBaseChanged(nullptr);
        });
    }
    Q_EMIT clientBaseChanged(clientBase);
    return true;
}

void Theme::doRecomputePalette()
{
// Each palette entry gives a name with light and dark colour literals. The entry's update_ setter
// receives the literal that matches m_darkMode.
#define OMBREL_THEME_APPLY_COLOUR(name, light, dark) update_##name(QColor(QLatin1String(m_darkMode ? dark : light)));
    OMBREL_THEME_PALETTE(OMBREL_THEME_APPLY_COLOUR)
#undef OMBREL_THEME_APPLY_COLOUR
}

void Theme::doRecomputeDimensions()
{
    // Largest first within each family: the order in which the views see the sizes change.
    static const struct
    {
        // Setter for one size, and that size in pixels at zoom 1.
        bool (Theme::*update)(int);
        double base;
    } dimensions[] = {
        {&Theme::update_fontL, 20}, {&Theme::update_fontM, 16}, {&Theme::update_fontS, 14}, {&Theme::update_fontXS, 12},
        {&Theme::update_spaceL, 16}, {&Theme::update_spaceM, 8}, {&Theme::update_spaceS, 4}, {&Theme::update_spaceXS, 2},
    };
    // Every size is rescaled from its base by the current zoom: at 1.5, fontL becomes 30 and
    // spaceXS becomes 3.
    for (const auto &dimension : dimensions)
        (this->*dimension.update)(themeScaledSize(dimension.base, m_zoomRatio));
}

Country::Type Theme::guessCountryForPhoneNumber(const QString &str) const
{
    return Ombrel::guessCountryForPhoneNumber(str);
}

QColor Theme::colorFromPalette(AgendaPalette::Type code) const
{
    // The enum value packs red, green and blue into bits 16, 8 and 0, so 0x336699 gives (0x33,
    // 0x66, 0x99). A negative value means no colour.
    const int value = int(code);
    if (value < 0)
        return QColor(Qt::transparent);
    return QColor((value >> 16) & 0xff, (value >> 8) & 0xff, value & 0xff);
}

QColor Theme::contrasted(const QColor &other) const
{
    // An unweighted mean of the channels, each 0..1. Yellow (1, 1, 0) has a mean of 0.667, above
    // 0.5, so black text goes on it.
    const double mean = (other.redF() + other.greenF() + other.blueF()) / 3.0;
    return mean > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

QString Theme::canonized(const QString &str) const
{
    return canonize(str);
}

QString Theme::formatChunked(const QString &str, int chunkSize) const
{
    return Ombrel::formatChunked(str, chunkSize);
}

QString Theme::formatPrettyList(const QStringList &list, const QString &prefix) const
{
    return Ombrel::formatPrettyList(list, prefix);
}

QString Theme::formatCountryCode(Country::Type country) const
{
    return countryCode(country);
}

QString Theme::formatCountryDisplayName(Country::Type country) const
{
    return countryDisplayName(country);
}

QString Theme::formatCountryIndicator(Country::Type country) const
{
    return countryIndicator(country);
}

QString Theme::formatQuantity(int nb, const QString &singular, const QString &plural) const
{
    return Ombrel::formatQuantity(nb, singular, plural);
}

QString Theme::conditionQuantity(int nb, const QString &singular, const QString &plural) const
{
    // Both 0 and 1 take the singular form.
    return nb < 2 ? singular : plural;
}

QString Theme::isoDate(int year, int month, int day) const
{
    // An impossible date, such as month 13 or day 31 in a 30-day month, gives an empty string.
    const QDate date(year, month, day);
    return date.isValid() ? date.toString(isoDateFormat) : QString();
}

QString Theme::isoDateTimeToLocaleDateTime(const QString &str, const QString &fallback) const
{
    // Empty input gives the fallback and malformed input an empty string, so a caller can tell a
    // missing value from a bad one.
    if (str.isEmpty())
        return fallback;
    // Read as a wall-clock text, with no time zone: a local-time parse would lose the hour that
    // a daylight-saving change skips.
    if (str.size() != 19 || str.at(10) != QLatin1Char(' '))
        return QString();
    // The length of 19 and the space at index 10 were checked above, so the date and time parts
    // are parsed separately.
    const QDate date = QDate::fromString(str.left(10), isoDateFormat);
    const QTime time = QTime::fromString(str.mid(11), QStringLiteral("hh:mm:ss"));
    if (!date.isValid() || !time.isValid())
        return QString();
    return date.toString(frDateFormat) + QLatin1Char(' ') + time.toString(timeFormat);
}

QString Theme::isoDateToCustomDate(const QString &str, const QString &format, const QString &fallback) const
{
    if (str.isEmpty())
        return fallback;
    const QDate date = themeIsoDate(str);
    if (!date.isValid())
        return QString();
    // Month and day names in the user's own language.
    return QLocale::system().toString(date, format);
}

QString Theme::isoDateToLocaleDate(const QString &str, const QString &fallback) const
{
    // Cutting the text to its date part lets a full date-time text be accepted.
    return isoDateToCustomDate(str.left(10), frDateFormat, fallback);
}

QString Theme::isoDateToLongTextDate(const QString &str, const QString &fallback) const
{
    return isoDateToCustomDate(str.left(10), longDateFormat, fallback);
}

bool Theme::isEmailAddressValid(const QString &str) const
{
    return isValidEmail(str);
}

bool Theme::isPhoneNumberValid(const QString &str) const
{
    return isValidPhone(str);
}

bool Theme::isSame(QObject *left, QObject *right) const
{
    // Compares the two objects by identity, not by content.
    return left == right;
}

int Theme::isoDateToFullYear(const QString &str) const
{
    const QDate date = themeIsoDate(str);
    // Text without a valid date gives 0, not a year.
    return date.isValid() ? date.year() : 0;
}

int Theme::isoDateToMonthNum(const QString &str) const
{
    const QDate date = themeIsoDate(str);
    return date.isValid() ? date.month() : 0;
}

} // namespace Ombrel
