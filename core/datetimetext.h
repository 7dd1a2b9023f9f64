#pragma once
// The one reader and writer of the zone-less date/time texts that rows, JSON and QML carry
// ("yyyy-MM-dd", "hh:mm", "yyyy-MM-dd hh:mm:ss" and the French display forms "dd/MM/yyyy",
// "dd/MM/yyyy hh:mm").
//
// The texts are wall-clock values without a zone. They are held as QDateTime with the Qt::UTC time
// spec, never as local time: a local-time reading loses every value that falls into a
// daylight-saving gap (under Europe/Paris "2024-03-31 02:30:00" would become invalid and a later
// save would erase it), and local-time conversions are costly. Text -> value -> text is therefore
// the identity in every time zone.
//
// Reading takes the head of the text (as many characters as the format has) and accepts exactly
// the format: ASCII digits at the digit positions, the separators at theirs. Anything else (a "T"
// separator, missing seconds, an impossible day) gives the invalid value.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

namespace Ombrel {

QDate parseStorageDate(QStringView text);         // "yyyy-MM-dd"
QTime parseStorageTime(QStringView text);         // "hh:mm"
QDateTime parseStorageDateTime(QStringView text); // "yyyy-MM-dd hh:mm:ss"
QDate parseDisplayDate(QStringView text);         // "dd/MM/yyyy"
QDateTime parseDisplayDateTime(QStringView text); // "dd/MM/yyyy hh:mm"

// The empty text for an invalid value. A date-time is written as its own wall clock, whatever
// its time spec: the date and time parts are written, no zone conversion takes place.
QString formatStorageDate(const QDate &date);
QString formatStorageTime(const QTime &time);
QString formatStorageDateTime(const QDateTime &dateTime);

// The zone-less value with the same wall clock as `dateTime` (date and time parts kept, time
// spec Qt::UTC); the invalid date-time stays invalid. Compare "now" with stored values through this.
QDateTime toZoneless(const QDateTime &dateTime);
QDateTime zonelessDateTime(const QDate &date, const QTime &time);
// Two date-times are the same wall clock (two invalid ones are equal).
bool sameWallClock(const QDateTime &a, const QDateTime &b);

} // namespace Ombrel
