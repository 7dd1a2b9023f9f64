#include "core/validation.h"

#include <QRegularExpression>

namespace Ombrel {

namespace ValidationDetail {

// "$" also matches before a final line feed: the whole text must be the match, so a value with a
// trailing line break is not accepted and stored as it is.
bool matchesWhole(const QRegularExpression &expression, const QString &text)
{
    const QRegularExpressionMatch match = expression.match(text);
    return match.hasMatch() && match.capturedStart() == 0 && match.capturedLength() == text.size();
}

} // namespace ValidationDetail

bool isValidEmail(const QString &text)
{
    // The apostrophe is legal before the "@" and common in French and Irish names ("o'neil",
    // "d'arc"); refusing it would hide the send action of real addresses.
    static const QRegularExpression email(QStringLiteral("^[A-Za-z0-9_\\-\\+\\.']+@[A-Za-z0-9_\\-\\.]+\\.[A-Za-z0-9]+$"));
    return text.isEmpty() || ValidationDetail::matchesWhole(email, text);
}

bool isValidPhone(const QString &text)
{
    static const QRegularExpression international(QStringLiteral("^\\+\\d{1,4} ?\\d{6,25}$"));
    static const QRegularExpression national(QStringLiteral("^\\d{6,25}$"));
    if (text.isEmpty())
        return true;
    return ValidationDetail::matchesWhole(text.startsWith(QLatin1Char('+')) ? international : national, text);
}

} // namespace Ombrel
