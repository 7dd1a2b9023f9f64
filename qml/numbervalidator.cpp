#include "qml/numbervalidator.h"

#include <QChar>
#include <QLatin1Char>
#include <QLocale>

#include <cmath>

namespace Ombrel {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// French writes thousands with a blank, a no-break space or a narrow no-break space.
bool isGroupBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(QChar::Nbsp) || c == QChar(0x202F);
}

// The text as the C locale writes a number: white space around it dropped, the blanks between
// groups of three digits of the whole part dropped, the typographic minus read as "-" and a comma
// as a point. False when a blank stands anywhere else ("12 5", "12,50 €"): such a text is no
// number the box may read.
bool plainNumberText(const QString &input, QString *plain)
{
    const QString text = input.trimmed();
    QString out;
    out.reserve(text.size());
    int run = 0;            // digits read since the last other character
    bool grouped = false;   // those digits follow a group blank
    bool fraction = false;  // a separator was read
    for (const QChar c : text) {
        if (isAsciiDigit(c)) {
            ++run;
            out += c;
            continue;
        }
        if (grouped && run != 3)
            return false;
        if (isGroupBlank(c)) {
            if (fraction || run == 0 || (!grouped && run > 3))
                return false;
            grouped = true;
            run = 0;
            continue;
        }
        grouped = false;
        run = 0;
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            fraction = true;
            out += QLatin1Char('.');
        } else if (c == QChar(0x2212)) {
            out += QLatin1Char('-');
        } else {
            out += c;
        }
    }
    if (grouped && run != 3)
        return false;
    *plain = out;
    return true;
}

} // namespace

NumberValidator::NumberValidator(QObject *parent)
    : QDoubleValidator(parent)
{
    setLocale(QLocale(QLocale::C, QLocale::AnyCountry));
    setNotation(QDoubleValidator::StandardNotation);
}

QValidator::State NumberValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos)
    if (input.isEmpty())
        return (bottom() <= 0.0 && top() >= 0.0) ? Acceptable : Intermediate;
    QString plain;
    if (!plainNumberText(input, &plain))
        return Intermediate;
    // QDoubleValidator lets a separator with no digit after it through even with 0 decimals.
    if (decimals() <= 0 && plain.contains(QLatin1Char('.')))
        return Intermediate;
    int plainPos = plain.size();
    const State state = QDoubleValidator::validate(plain, plainPos);
    return state == Invalid ? Intermediate : state;
}

double NumberValidator::number(const QString &text) const
{
    QString plain;
    if (!plainNumberText(text, &plain))
        return 0.0;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    return (ok && std::isfinite(value)) ? value : 0.0;
}

} // namespace Ombrel
