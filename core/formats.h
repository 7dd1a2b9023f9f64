#pragma once
// Shared date/time formats. They are constant-initialised literals, so code that runs during
// static initialisation can use them too.

#include <QDate>
#include <QLatin1String>
#include <QLocale>
#include <QString>

namespace Ombrel {

inline constexpr QLatin1String isoDateFormat("yyyy-MM-dd");
inline constexpr QLatin1String isoDateTimeFormat("yyyy-MM-dd hh:mm:ss");
inline constexpr QLatin1String frDateFormat("dd/MM/yyyy");
inline constexpr QLatin1String frDateTimeFormat("dd/MM/yyyy hh:mm");
inline constexpr QLatin1String longDateFormat("d MMMM yyyy");
inline constexpr QLatin1String timeFormat("hh:mm");

inline constexpr QLatin1String longWeekdayDateFormat("dddd d MMMM yyyy");
inline constexpr QLatin1String longWeekdayDateTimeFormat("dddd d MMMM yyyy hh:mm");

// Duration texts for "no duration" and "the establishment's default".
inline constexpr QLatin1String durationDisabledText("disabled");
inline constexpr QLatin1String durationDefaultText("default");

// The French locale every French text is formatted with, whatever the system locale is.
const QLocale &frenchLocale();

// "<year>-<number>", the number padded to 9 digits on request; empty for an invalid date or a
// number below 1.
QString yearNumberLabel(const QDate &date, int number, bool padded);

} // namespace Ombrel
