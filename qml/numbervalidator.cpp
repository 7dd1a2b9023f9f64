#include "qml/numbervalidator.h"

#include <QLocale>

namespace Ombrel {

NumberValidator::NumberValidator(QObject *parent)
    : QDoubleValidator(parent)
{
    setLocale(QLocale(QLocale::C, QLocale::AnyCountry));
    setNotation(QDoubleValidator::StandardNotation);
}

QValidator::State NumberValidator::validate(QString &input, int &pos) const
{
    if (input.isEmpty())
        return (bottom() <= 0.0 && top() >= 0.0) ? Acceptable : Intermediate;
    QString pointed = input;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    // QDoubleValidator lets a separator with no digit after it through even with 0 decimals.
    if (decimals() <= 0 && pointed.contains(QLatin1Char('.')))
        return Invalid;
    return QDoubleValidator::validate(pointed, pos);
}

} // namespace Ombrel
