/*
 * Builds French display texts for training records and meeting durations, and stores a string only
 * when it differs; the three functions share no state.
 */
#include "data/objects/services/trainingtexts.h"

namespace Ombrel {

namespace TrainingTexts {

QString recordDisplay(const QString &label, const QString &lastname, bool canceled)
{
    QString text = label + QStringLiteral(" (") + lastname.toUpper() + QLatin1Char(')');
    if (canceled)
        text += QStringLiteral(" - annulé");
    return text;
}

QString durationText(int minutes)
{
    QString text;
    // Trace 61: 61 > 59 gives "1h", then 61 % 60 = 1 adds " 1min". A negative count fails both
    // tests, because its remainder is not above zero.
    if (minutes > 59)
        text = QString::number(minutes / 60) + QLatin1Char('h');
    if (minutes % 60 > 0) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QString::number(minutes % 60) + QStringLiteral("min");
    }
    return text;
}

bool storeIfChanged(QString &stored, const QString &value)
{
    if (stored == value)
        return false;
    stored = value;
    return true;
}

} // namespace TrainingTexts

} // namespace Ombrel
