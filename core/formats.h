#pragma once
// Shared date/time formats. They are constant-initialised literals, so code that runs during
// static initialisation can use them too.

#include <QDate>
#include <QLatin1String>
#include <QLocale>
#include <QString>

namespace Ombrel {

// A literal's length from its array: clang does not run strlen at compile time, as the one-
// argument constructor would need.
template <int N>
constexpr QLatin1String latin1Literal(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

inline constexpr QLatin1String isoDateFormat = latin1Literal("yyyy-MM-dd");
inline constexpr QLatin1String isoDateTimeFormat = latin1Literal("yyyy-MM-dd hh:mm:ss");
inline constexpr QLatin1String frDateFormat = latin1Literal("dd/MM/yyyy");
inline constexpr QLatin1String frDateTimeFormat = latin1Literal("dd/MM/yyyy hh:mm");
inline constexpr QLatin1String longDateFormat = latin1Literal("d MMMM yyyy");
inline constexpr QLatin1String timeFormat = latin1Literal("hh:mm");

inline constexpr QLatin1String longWeekdayDateFormat = latin1Literal("dddd d MMMM yyyy");
inline constexpr QLatin1String longWeekdayDateTimeFormat = latin1Literal("dddd d MMMM yyyy hh:mm");

// Duration texts for "no duration" and "the establishment's default".
inline constexpr QLatin1String durationDisabledText = latin1Literal("disabled");
inline constexpr QLatin1String durationDefaultText = latin1Literal("default");

// The French locale every French text is formatted with, whatever the system locale is.
const QLocale &frenchLocale();

// "<year>-<number>", the number padded to 9 digits on request; empty for an invalid date or a
// number below 1.
QString yearNumberLabel(const QDate &date, int number, bool padded);

} // namespace Ombrel
