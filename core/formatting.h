#pragma once
// The French display texts of the suite: HTML-safe text, joined lists, numbers, percentages,
// dates, labels, person names, postal addresses and phone digits. Pure functions; an input that
// cannot be formatted gives the null text.

#include "data/objects/clients/clientenums.h"
#include "data/objects/establishment/establishmentenums.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>

namespace Ombrel {

// HTML and quoting.
QString htmlEntities(QString text);
QString newlinesToBr(QString text);
QString blanksToNbsp(QString text);
QString unquote(QString text);
QStringView unquote(QStringView text);
QByteArray unquote(QByteArray bytes);

// Lists.
QString joinNonEmpty(const QStringList &list, const QString &separator);
QString joinNonEmpty(const QStringList &list, QChar separator);
// "a", "a et b", "a, b, et c", each after the prefix; nothing, not even the prefix, for no item.
QString formatPrettyList(QStringList list, const QString &prefix = QString());

// Numbers (dot as decimal point).
QString formatInteger(int value);
QString formatNumber(double value, int decimals);
QString formatDecimal(double value, int decimals);
QString formatTwoDecimals(double value);
QString formatTwoDecimalsWithUnit(double value, const QString &unit);
QString formatPercent(double value, int decimals);
QString formatPercentShort(double value);
QString formatQuantity(int count, const QString &singular, const QString &plural);
// The text cut in chunks joined by blanks; a short last piece is dropped.
QString formatChunked(const QString &text, int chunkSize);

// Dates.
QString formatLocaleDate(const QDate &date);
QString formatLocaleLongDate(const QDate &date);
QString formatDateTime(const QDateTime &dateTime);
QString formatLongDateTime(const QDateTime &dateTime);
QString formatTime(const QTime &time);
QString formatYearNumber(const QDate &date, int number);

// Labels.
QString civilityLabel(Gender::Type gender);
QString animalTypeLabel(AnimalType::Type type, Gender::Type gender);
QString paymentLabel(Payment::Type payment);
QString weekdayLabel(Weekday::Type day);

// Names, addresses and other composed texts.
QString formatPersonName(const QString &first, const QString &last, bool requireBoth);
QString formatCivilName(const QString &first, const QString &last, Gender::Type gender, bool requireAll);
QString formatAddress(const QString &street, const QString &complement, const QString &zipCode, const QString &city,
                      const QString &comment, bool multiLine);
QString formatNumberedLabel(const QString &number, const QString &label);
QString argIfBoth(const QString &pattern, const QString &value);
QString phoneDigits(const QString &text);
QString hostAddressText(const QHostAddress &address);

} // namespace Ombrel
