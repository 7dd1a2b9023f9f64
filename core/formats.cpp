/*
 * Provides a shared French locale and year-prefixed number labels.
 */
#include "core/formats.h"

namespace Ombrel {

const QLocale &frenchLocale()
{
    static const QLocale locale(QStringLiteral("fr"));
    return locale;
}

QString yearNumberLabel(const QDate &date, int number, bool padded)
{
    if (!date.isValid() || number < 1)
        return QString();
    static const QString pattern = QStringLiteral("%1-%2");
    // Padded, number 5 in 2024 gives "2024-000000005"; unpadded, it gives "2024-5".
    return pattern.arg(date.year()).arg(number, padded ? 9 : 0, 10, QLatin1Char('0'));
}

} // namespace Ombrel
