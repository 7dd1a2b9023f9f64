/*
 * Turns plain values into the French display texts: each function works only on its arguments, and
 * one with nothing to show mostly returns the null text. Joining and unquoting go through the
 * FormattingDetail templates, shared by the QString and QChar separators and by the QString,
 * QStringView and QByteArray texts. Numbers use QString::number, and dates with names use the
 * fixed French locale. Composed names and addresses trim the blanks a missing part leaves.
 */
#include "core/formatting.h"

#include "core/formats.h"

namespace Ombrel {

namespace FormattingDetail {

// Every "nothing to show" result is the null text, so callers may test either isNull or isEmpty.
inline QString nullIfEmpty(const QString &text)
{
    return text.isEmpty() ? QString() : text;
}

// A separator goes only between kept items: {"a", "", "b"} with ", " gives "a, b", and a list of
// only empty items gives the null text.
template <typename Separator>
QString joinKept(const QStringList &list, const Separator &separator)
{
    QString joined;
    bool first = true;
    for (const QString &item : list) {
        if (item.isEmpty())
            continue;
        if (!first)
            joined += separator;
        joined += item;
        first = false;
    }
    return nullIfEmpty(joined);
}

// Only a text quoted at both ends loses its quotes: "\"abc\"" gives abc, "\"abc" stays as it is,
// and a lone quote, being both first and last, gives the empty text.
template <typename Text, typename Quote>
Text unquoted(const Text &text, Quote quote)
{
    const int size = int(text.size());
    if (size == 0 || text.front() != quote || text.back() != quote)
        return text;
    return size == 1 ? Text() : text.mid(1, size - 2);
}

} // namespace FormattingDetail

// Replaces, in its own copy, only the six accented letters listed; every other character passes
// unchanged.
QString htmlEntities(QString text)
{
    return text.replace(QChar(0x00E9), QLatin1String("&eacute;"))
        .replace(QChar(0x00E8), QLatin1String("&egrave;"))
        .replace(QChar(0x00EA), QLatin1String("&ecirc;"))
        .replace(QChar(0x00E0), QLatin1String("&agrave;"))
        .replace(QChar(0x00E2), QLatin1String("&acirc;"))
        .replace(QChar(0x00EE), QLatin1String("&icirc;"));
}

QString newlinesToBr(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
}

QString blanksToNbsp(QString text)
{
    return text.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
}

QString unquote(QString text)
{
    return FormattingDetail::unquoted(text, QLatin1Char('"'));
}

// The result is a view into the caller's text and lives only as long as that text.
QStringView unquote(QStringView text)
{
    return FormattingDetail::unquoted(text, QLatin1Char('"'));
}

QByteArray unquote(QByteArray bytes)
{
    return FormattingDetail::unquoted(bytes, '"');
}

QString joinNonEmpty(const QStringList &list, const QString &separator)
{
    return FormattingDetail::joinKept(list, separator);
}

QString joinNonEmpty(const QStringList &list, QChar separator)
{
    return FormattingDetail::joinKept(list, separator);
}

// The list is a copy, so takeLast can remove the last item before the others are joined: {"a",
// "b", "c"} gives "a, b, et c".
QString formatPrettyList(QStringList list, const QString &prefix)
{
    switch (list.size()) {
    case 0:
        return QString();
    case 1:
        return prefix + list.first();
    case 2:
        return prefix + list.first() + QLatin1String(" et ") + list.last();
    default: {
        const QString last = list.takeLast();
        return prefix + list.join(QLatin1String(", ")) + QLatin1String(", et ") + last;
    }
    }
}

QString formatInteger(int value)
{
    return QString::number(value);
}

// QString::number ignores the locale: 3.14159 with 2 decimals gives "3.14".
QString formatNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

QString formatDecimal(double value, int decimals)
{
    return formatNumber(value, decimals);
}

QString formatTwoDecimals(double value)
{
    return formatNumber(value, 2);
}

QString formatTwoDecimalsWithUnit(double value, const QString &unit)
{
    return formatNumber(value, 2) + QLatin1Char(' ') + unit;
}

QString formatPercent(double value, int decimals)
{
    return formatNumber(value, decimals) + QLatin1String(" %");
}

QString formatPercentShort(double value)
{
    // Also false for NaN, which therefore shows nothing.
    if (!(value > 0))
        return QString();
    // Six significant digits, with trailing zeros dropped: 12.5 gives "12.5 %", and 0.1234567
    // gives "0.123457 %".
    return QString::number(value, 'g', 6) + QLatin1String(" %");
}

// Counts below 2, zero and negatives included, take the singular.
QString formatQuantity(int count, const QString &singular, const QString &plural)
{
    // One multi-argument call, so a "%1" inside a word is never substituted again.
    return QStringLiteral("%1 %2").arg(QString::number(count), count < 2 ? singular : plural);
}

QString formatChunked(const QString &text, int chunkSize)
{
    // The length is divided by the chunk size: a size below 1 has no chunks at all.
    if (chunkSize < 1)
        return QString();
    // Whole chunks only: "ABCDEFGHIJ" with a size of 4 gives 2 chunks, "ABCD EFGH"; a text shorter
    // than one chunk gives the null text.
    const int count = text.size() / chunkSize;
    QString chunked;
    chunked.reserve(count * (chunkSize + 1));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            chunked += QLatin1Char(' ');
        chunked += text.midRef(i * chunkSize, chunkSize);
    }
    return FormattingDetail::nullIfEmpty(chunked);
}

QString formatLocaleDate(const QDate &date)
{
    return date.isValid() ? frenchLocale().toString(date, frDateFormat) : QString();
}

QString formatLocaleLongDate(const QDate &date)
{
    // Weekday and month names come from the French locale, whatever the system's locale is.
    return date.isValid() ? frenchLocale().toString(date, longWeekdayDateFormat) : QString();
}

QString formatDateTime(const QDateTime &dateTime)
{
    // The format holds only digits, so the date-time's own conversion gives the same text under
    // any locale.
    return dateTime.isValid() ? dateTime.toString(frDateTimeFormat) : QString();
}

QString formatLongDateTime(const QDateTime &dateTime)
{
    // Deliberately the date-time's own conversion: names follow the system locale.
    return dateTime.isValid() ? dateTime.toString(longWeekdayDateTimeFormat) : QString();
}

QString formatTime(const QTime &time)
{
    return time.isValid() ? time.toString(timeFormat) : QString();
}

QString formatYearNumber(const QDate &date, int number)
{
    return yearNumberLabel(date, number, false);
}

// Any other gender gives the null text, so formatCivilName then shows no civility.
QString civilityLabel(Gender::Type gender)
{
    switch (gender) {
    case Gender::MALE:
        return QStringLiteral("M.");
    case Gender::FEMALE:
        return QStringLiteral("Mme");
    default:
        return QString();
    }
}

QString animalTypeLabel(AnimalType::Type type, Gender::Type gender)
{
    // Checked before the gender, so this label shows even when the gender is unknown.
    if (type == AnimalType::OTHER)
        return QStringLiteral("N.A.C");
    if (gender != Gender::MALE && gender != Gender::FEMALE)
        return QString();
    const bool male = gender == Gender::MALE;
    switch (type) {
    case AnimalType::DOG:
        return male ? QStringLiteral("chien") : QStringLiteral("chienne");
    case AnimalType::CAT:
        return male ? QStringLiteral("chat") : QStringLiteral("chatte");
    case AnimalType::HORSE:
        return male ? QStringLiteral("cheval") : QStringLiteral("jument");
    default:
        return QString();
    }
}

QString paymentLabel(Payment::Type payment)
{
    switch (payment) {
    case Payment::CASH:
        return QStringLiteral("ESPECES");
    case Payment::CHECK:
        return QStringLiteral("CHEQUE");
    case Payment::TRANSFER:
        return QStringLiteral("VIREMENT");
    case Payment::CARD:
        return QStringLiteral("CB");
    case Payment::CREDIT:
        return QStringLiteral("AVOIR");
    case Payment::MANGOPAY:
        return QStringLiteral("EN LIGNE");
    case Payment::OTHER:
        return QStringLiteral("AUTRE");
    default:
        return QString();
    }
}

QString weekdayLabel(Weekday::Type day)
{
    switch (day) {
    case Weekday::MONDAY:
        return QStringLiteral("Lundi");
    case Weekday::TUESDAY:
        return QStringLiteral("Mardi");
    case Weekday::WEDNESDAY:
        return QStringLiteral("Mercredi");
    case Weekday::THURSDAY:
        return QStringLiteral("Jeudi");
    case Weekday::FRIDAY:
        return QStringLiteral("Vendredi");
    case Weekday::SATURDAY:
        return QStringLiteral("Samedi");
    case Weekday::SUNDAY:
        return QStringLiteral("Dimanche");
    default:
        return QString();
    }
}

QString formatPersonName(const QString &first, const QString &last, bool requireBoth)
{
    if (requireBoth && (first.isEmpty() || last.isEmpty()))
        return QString();
    // simplified() drops the blanks a missing part leaves: an empty first name with "ab" gives
    // "AB", and two empty parts give the null text.
    return FormattingDetail::nullIfEmpty((first + QLatin1Char(' ') + last.toUpper()).simplified());
}

QString formatCivilName(const QString &first, const QString &last, Gender::Type gender, bool requireAll)
{
    // With requireAll, the last name is needed, and so is either a first name or a gender other
    // than UNKNOWN.
    if (requireAll && (last.isEmpty() || (first.isEmpty() && gender == Gender::UNKNOWN)))
        return QString();
    // A civility only goes before a last name: FEMALE, no first name and "ab" give "Mme AB".
    const QString civility = last.isEmpty() ? QString() : civilityLabel(gender);
    return FormattingDetail::nullIfEmpty(
        (civility + QLatin1Char(' ') + first + QLatin1Char(' ') + last.toUpper()).simplified());
}

QString formatAddress(const QString &street, const QString &complement, const QString &zipCode, const QString &city,
                      const QString &comment, bool multiLine)
{
    // Zip code and city are joined first, so that when both are missing the whole line drops
    // instead of leaving " - ": street "s", zip "z" and city "c" give "s, z - c".
    const QString line = joinNonEmpty({ zipCode, city }, QStringLiteral(" - "));
    return joinNonEmpty({ street, complement, line, comment }, multiLine ? QStringLiteral("\n") : QStringLiteral(", "));
}

QString formatNumberedLabel(const QString &number, const QString &label)
{
    if (number.isEmpty() || label.isEmpty())
        return QString();
    return QStringLiteral("N\u00B0 %1 %2").arg(number, label);
}

QString argIfBoth(const QString &pattern, const QString &value)
{
    if (pattern.isEmpty() || value.isEmpty())
        return QString();
    // arg() fills the lowest-numbered marker of the pattern.
    return pattern.arg(value);
}

QString phoneDigits(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    // Keeps ASCII digits and every '+', wherever it stands: "+33 (0)1 23" gives "+330123".
    for (const QChar c : text) {
        if (c == QLatin1Char('+') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            digits += c;
    }
    return FormattingDetail::nullIfEmpty(digits);
}

QString hostAddressText(const QHostAddress &address)
{
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    // toIPv4Address also accepts an IPv4-mapped IPv6 address, which is then shown in dotted IPv4
    // form.
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

} // namespace Ombrel
