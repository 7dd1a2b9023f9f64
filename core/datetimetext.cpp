/*
 * Reads and writes the fixed-width zone-less date/time texts character by character. Each public
 * parser checks the length first, then helpers read digit groups and separators at fixed offsets.
 * A non-digit gives -1, which the date and time builders turn into invalid values. Writers fill a
 * QString of exact width with zero-padded digits, and fall back to Qt's toString for years outside
 * 1 to 9999. Every date-time made here carries Qt::UTC, so no daylight-saving rule can shift or
 * void it.
 */
#include "core/datetimetext.h"

#include "core/formats.h"

namespace Ombrel {
namespace {

// The value of `count` ASCII digits at `pos`, or -1.
int zonelessDigits(QStringView text, int pos, int count)
{
    // There is no bounds check: callers guarantee that pos + count is within the text. For
    // example, "2024" gives 2024 and "20a4" gives -1.
    int value = 0;
    for (int i = pos; i < pos + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

bool zonelessSeparator(QStringView text, int pos, char16_t separator)
{
    return text.at(pos).unicode() == separator;
}

QDate zonelessDate(int year, int month, int day)
{
    // A negative value can only be the -1 marker for a non-digit group.
    if (year < 0 || month < 0 || day < 0)
        return QDate();
    return QDate(year, month, day); // invalid when the day does not exist
}

QTime zonelessTime(int hour, int minute, int second)
{
    // This rejects the -1 marker and out-of-range parts such as "24:00" or "12:60".
    if (!QTime::isValid(hour, minute, second))
        return QTime();
    return QTime(hour, minute, second);
}

// "yyyy-MM-dd" at `pos`; the caller checked the length.
QDate zonelessIsoDateAt(QStringView text, int pos)
{
    if (!zonelessSeparator(text, pos + 4, u'-') || !zonelessSeparator(text, pos + 7, u'-'))
        return QDate();
    // For example, "2024-02-30" yields 2024, 2 and 30, for which QDate gives an invalid date.
    return zonelessDate(zonelessDigits(text, pos, 4), zonelessDigits(text, pos + 5, 2), zonelessDigits(text, pos + 8, 2));
}

// "hh:mm" at `pos`, and ":ss" after it when `withSeconds`.
QTime zonelessTimeAt(QStringView text, int pos, bool withSeconds)
{
    if (!zonelessSeparator(text, pos + 2, u':'))
        return QTime();
    // Without seconds the second is 0, so "14:05" reads as 14:05:00.
    int second = 0;
    if (withSeconds) {
        if (!zonelessSeparator(text, pos + 5, u':'))
            return QTime();
        second = zonelessDigits(text, pos + 6, 2);
    }
    return zonelessTime(zonelessDigits(text, pos, 2), zonelessDigits(text, pos + 3, 2), second);
}

// "dd/MM/yyyy" at `pos`.
QDate zonelessFrenchDateAt(QStringView text, int pos)
{
    if (!zonelessSeparator(text, pos + 2, u'/') || !zonelessSeparator(text, pos + 5, u'/'))
        return QDate();
    // The order is day first: "31/12/2023" takes the year at pos+6, the month at pos+3 and the day
    // at pos.
    return zonelessDate(zonelessDigits(text, pos + 6, 4), zonelessDigits(text, pos + 3, 2), zonelessDigits(text, pos, 2));
}

QDateTime zonelessCombine(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::UTC);
}

void zonelessWriteDigits(QChar *out, int value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        // Digits are written right to left, one value % 10 at a time, so 7 with a count of 2
        // becomes "07". High digits that do not fit are dropped, which the year check prevents for
        // dates.
        out[i] = QLatin1Char(static_cast<char>('0' + value % 10));
        value /= 10;
    }
}

// The fixed-width writer covers the years 1 to 9999; others keep Qt's own rendering of the format.
bool zonelessWritableYear(const QDate &date)
{
    // Year 0, negative years and years past 9999 do not fit four digits.
    return date.year() >= 1 && date.year() <= 9999;
}

void zonelessWriteIsoDate(QChar *out, const QDate &date)
{
    zonelessWriteDigits(out, date.year(), 4);
    out[4] = QLatin1Char('-');
    zonelessWriteDigits(out + 5, date.month(), 2);
    out[7] = QLatin1Char('-');
    zonelessWriteDigits(out + 8, date.day(), 2);
}

void zonelessWriteTime(QChar *out, const QTime &time, bool withSeconds)
{
    zonelessWriteDigits(out, time.hour(), 2);
    out[2] = QLatin1Char(':');
    zonelessWriteDigits(out + 3, time.minute(), 2);
    if (withSeconds) {
        out[5] = QLatin1Char(':');
        zonelessWriteDigits(out + 6, time.second(), 2);
    }
}

} // namespace

QDate parseStorageDate(QStringView text)
{
    // Characters after the tenth are ignored, so "2024-03-31 02:30:00" reads as a date.
    return text.size() < 10 ? QDate() : zonelessIsoDateAt(text, 0);
}

QTime parseStorageTime(QStringView text)
{
    return text.size() < 5 ? QTime() : zonelessTimeAt(text, 0, false);
}

QDateTime parseStorageDateTime(QStringView text)
{
    // Index 10 must be a blank, so "2024-03-31T02:30:00" gives the invalid value.
    if (text.size() < 19 || !zonelessSeparator(text, 10, u' '))
        return QDateTime();
    return zonelessCombine(zonelessIsoDateAt(text, 0), zonelessTimeAt(text, 11, true));
}

QDate parseDisplayDate(QStringView text)
{
    return text.size() < 10 ? QDate() : zonelessFrenchDateAt(text, 0);
}

QDateTime parseDisplayDateTime(QStringView text)
{
    // The display form has no seconds: "dd/MM/yyyy hh:mm" is 16 characters and reads at :00.
    if (text.size() < 16 || !zonelessSeparator(text, 10, u' '))
        return QDateTime();
    return zonelessCombine(zonelessFrenchDateAt(text, 0), zonelessTimeAt(text, 11, false));
}

QString formatStorageDate(const QDate &date)
{
    if (!date.isValid())
        return QString();
    if (!zonelessWritableYear(date))
        return date.toString(isoDateFormat);
    // The buffer is left uninitialized because the writer overwrites all 10 characters.
    QString text(10, Qt::Uninitialized);
    zonelessWriteIsoDate(text.data(), date);
    return text;
}

QString formatStorageTime(const QTime &time)
{
    if (!time.isValid())
        return QString();
    QString text(5, Qt::Uninitialized);
    zonelessWriteTime(text.data(), time, false);
    return text;
}

QString formatStorageDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    if (!zonelessWritableYear(date))
        return zonelessCombine(date, time).toString(isoDateTimeFormat);
    QString text(19, Qt::Uninitialized);
    QChar *out = text.data();
    zonelessWriteIsoDate(out, date);
    out[10] = QLatin1Char(' ');
    // The time with seconds fills indexes 11 to 18, which gives 19 characters in all.
    zonelessWriteTime(out + 11, time, true);
    return text;
}

QDateTime toZoneless(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QDateTime();
    // A value already tagged Qt::UTC is returned as it is. Any other value keeps its own date()
    // and time(), so a local 03:30 becomes 03:30 with no shift.
    if (dateTime.timeSpec() == Qt::UTC)
        return dateTime;
    return QDateTime(dateTime.date(), dateTime.time(), Qt::UTC);
}

QDateTime zonelessDateTime(const QDate &date, const QTime &time)
{
    return zonelessCombine(date, time);
}

bool sameWallClock(const QDateTime &a, const QDateTime &b)
{
    const bool aValid = a.isValid();
    if (aValid != b.isValid())
        return false;
    // A difference in validity gives false and two invalid values give true. Otherwise only the
    // date and time parts are compared, whatever the time specs.
    return !aValid || (a.date() == b.date() && a.time() == b.time());
}

} // namespace Ombrel
