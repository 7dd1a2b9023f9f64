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
    QString pointed = input;
    pointed.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleValidator::validate(pointed, pos);
}

} // namespace Ombrel
