/*
 * Holds the out-of-line parts of the value rules: the storage type words, the guarded
 * variant-to-int conversion, secret encoding, and the longer variant and text conversions. Each
 * variantToJson here returns undefined for a default value, so such a column is left out of the
 * JSON. Each textToJson here always gives a defined value.
 */
#include "data/fields/valuerules.h"

#include "core/scrambler.h"

#include <cmath>
#include <limits>

namespace Ombrel {

const QString &sqlTextType()
{
    static const QString text = QStringLiteral("TEXT");
    return text;
}

const QString &sqlIntegerType()
{
    static const QString text = QStringLiteral("INTEGER");
    return text;
}

const QString &sqlRealType()
{
    static const QString text = QStringLiteral("REAL");
    return text;
}

int fieldVariantToInt(const QVariant &value)
{
    switch (static_cast<QMetaType::Type>(value.userType())) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Qt rounds to the nearest integer; only values that land inside the int range convert.
        const double number = value.toDouble();
        // With a 32-bit int, 2147483647.4 passes and rounds to 2147483647. 2147483647.5 would
        // round past the maximum and is refused, as are NaN and the infinities through isfinite.
        if (!std::isfinite(number) || number <= std::numeric_limits<int>::min() - 0.5
            || number >= std::numeric_limits<int>::max() + 0.5)
            return 0;
        return value.toInt();
    }
    case QMetaType::LongLong:
    case QMetaType::Long: {
        const qlonglong number = value.toLongLong();
        return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
            ? static_cast<int>(number)
            : 0;
    }
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UInt: {
        const qulonglong number = value.toULongLong();
        return number <= static_cast<qulonglong>(std::numeric_limits<int>::max()) ? static_cast<int>(number) : 0;
    }
    default:
        return value.toInt();
    }
}

QJsonValue StringRules::variantToJson(const QVariant &value)
{
    const QString text = value.toString();
    // Both the null and the empty text are left out, unlike write, which turns them into the empty
    // string.
    return text.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text);
}

QString encodeSecret(const QString &clearText)
{
    if (clearText.isEmpty())
        return QString();
    // The UTF-8 bytes are scrambled and then Base64-encoded; Base64 output is plain ASCII, so
    // reading it as Latin-1 loses nothing.
    return QString::fromLatin1(scrambleBytes(clearText.toUtf8()).toBase64());
}

QString decodeSecret(const QString &encoded)
{
    const QByteArray bytes = unscrambleBytes(QByteArray::fromBase64(encoded.toLatin1()));
    if (bytes.isNull())
        return QString();
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), zero < 0 ? bytes.size() : zero);
}

QJsonValue SecretRules::variantToJson(const QVariant &value)
{
    const QString clearText = decodeSecret(value.toString());
    // A stored form that decodes to the empty text is left out; any other is written in freshly
    // encoded form.
    return clearText.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(encodeSecret(clearText));
}

QJsonValue BooleanRules::variantToJson(const QVariant &value)
{
    // Only a variant whose int is exactly 1 is true; 2 or -1 is left out just like 0.
    return fieldVariantToInt(value) == 1 ? QJsonValue(true) : QJsonValue(QJsonValue::Undefined);
}

QJsonValue BooleanRules::textToJson(const QString &text)
{
    // "TRUE" is true, while "1" or "yes" gives false, which is written as false rather than left
    // out.
    return QJsonValue(text.toLower() == QLatin1String("true"));
}

int IntegerRules::read(const QJsonValue &json)
{
    if (!json.isDouble())
        return 0;
    const double number = json.toDouble();
    // The negated test also refuses NaN, which fails every comparison; 3.5 fails the whole-number
    // test and 3e9 the range, both reading as 0.
    if (!(number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
        || number != std::trunc(number))
        return 0;
    return static_cast<int>(number);
}

bool IntegerRules::fromQmlNumber(const QVariant &value, int *number)
{
    bool ok = false;
    // The cast truncates toward zero, so -12.7 stores -12, not -13; NaN fails both comparisons and
    // is refused.
    const double written = value.toDouble(&ok);
    // Only the whole part must fit: -2147483648.5 and 2147483647.5 still do.
    if (!ok || !(written > std::numeric_limits<int>::min() - 1.0 && written < std::numeric_limits<int>::max() + 1.0))
        return false;
    *number = static_cast<int>(written);
    return true;
}

QJsonValue IntegerRules::variantToJson(const QVariant &value)
{
    const int number = fieldVariantToInt(value);
    return number == 0 ? QJsonValue(QJsonValue::Undefined) : QJsonValue(number);
}

QJsonValue IntegerRules::textToJson(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok, 10);
    // Base 10 only: "0x10", "12abc" or "1.5" fails and gives the number 0, which is still written.
    return QJsonValue(ok ? number : 0);
}

QJsonValue DecimalRules::variantToJson(const QVariant &value)
{
    // JSON has no NaN or infinity: such a variant is left out like the default.
    const double number = value.toDouble();
    return number == 0.0 || !std::isfinite(number) ? QJsonValue(QJsonValue::Undefined) : QJsonValue(number);
}

QJsonValue DecimalRules::textToJson(const QString &text)
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    // "nan" and "inf" are numbers to the text reader, but have no JSON form.
    return QJsonValue(ok && std::isfinite(number) ? number : 0.0);
}

} // namespace Ombrel
