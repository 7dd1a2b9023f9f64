#pragma once
// How each family of column values is held, read from JSON, written to JSON, compared, converted
// for the field types' variant/text interface and shown to QML. One struct per family; the field
// types (TypedFieldDef<Rules>), the wrappers (WrapperImpl<F>), the QML properties of the typed
// wrappers and JsonObject::get / KeyVal all go through the same rules.
//
// A rules struct provides:
//   Value, QmlValue                        the held type and its QML form
//   sqlType()                              storage type word
//   defaultValue()                         the type's default D
//   read(QJsonValue)                       a row's member; absent, null or wrong type reads as D
//   write(Value)                           the JSON form, never undefined (D included)
//   equal(Value, Value)                    the type's equality
//   variantToJson, jsonToVariant, textToJson   the field type's conversions
//   toQml(Value), fromQml(QmlValue)        the QML property form

#include "core/datetimetext.h"
#include "core/duration.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QTime>
#include <QVariant>

namespace Ombrel {

const QString &sqlTextType();
const QString &sqlIntegerType();
const QString &sqlRealType();

// A JSON string, the empty one for the null text.
inline QJsonValue jsonText(const QString &text)
{
    return text.isNull() ? QJsonValue(QLatin1String("")) : QJsonValue(text);
}

// The int of a variant as Qt converts it, except that a number outside the int range, NaN or an
// infinity gives 0 instead of a wrapped or undefined conversion.
int fieldVariantToInt(const QVariant &value);

// A value that QML sees as it is held.
template <typename V>
struct SameQmlValue
{
    using Value = V;
    using QmlValue = V;
    static const V &toQml(const V &value) { return value; }
    static V fromQml(const V &value) { return value; }
};

struct StringRules : SameQmlValue<QString>
{
    static const QString &sqlType() { return sqlTextType(); }
    static QString defaultValue() { return QString(); }
    static QString read(const QJsonValue &json) { return json.isString() ? json.toString() : QString(); }
    static QJsonValue write(const QString &value) { return jsonText(value); }
    // The null and the empty text are equal.
    static bool equal(const QString &a, const QString &b) { return a == b; }
    static QJsonValue variantToJson(const QVariant &value);
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(read(json)); }
    // Leading and trailing white space removed, inner runs made one blank.
    static QJsonValue textToJson(const QString &text) { return jsonText(text.simplified()); }
};

// The clear text is held; the JSON form is Base64 of the scrambled UTF-8 bytes.
QString encodeSecret(const QString &clearText);
// Lenient: characters outside the Base64 alphabet are skipped; the text stops at the first zero
// byte.
QString decodeSecret(const QString &encoded);

struct SecretRules : SameQmlValue<QString>
{
    static const QString &sqlType() { return sqlTextType(); }
    static QString defaultValue() { return QString(); }
    static QString read(const QJsonValue &json) { return decodeSecret(json.toString()); }
    static QJsonValue write(const QString &value) { return jsonText(encodeSecret(value)); }
    static bool equal(const QString &a, const QString &b) { return a == b; }
    // The variant and text forms are encoded forms: each is decoded and encoded again.
    static QJsonValue variantToJson(const QVariant &value);
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(encodeSecret(read(json))); }
    static QJsonValue textToJson(const QString &text) { return write(decodeSecret(text)); }
};

struct BooleanRules : SameQmlValue<bool>
{
    static const QString &sqlType() { return sqlIntegerType(); }
    static bool defaultValue() { return false; }
    static bool read(const QJsonValue &json) { return json.isBool() && json.toBool(); }
    static QJsonValue write(bool value) { return QJsonValue(value); }
    static bool equal(bool a, bool b) { return a == b; }
    // The variant form is the int 0 or 1.
    static QJsonValue variantToJson(const QVariant &value);
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(read(json) ? 1 : 0); }
    static QJsonValue textToJson(const QString &text);
};

struct IntegerRules : SameQmlValue<int>
{
    static const QString &sqlType() { return sqlIntegerType(); }
    static int defaultValue() { return 0; }
    // Only a whole JSON number within the int range.
    static int read(const QJsonValue &json);
    static QJsonValue write(int value) { return QJsonValue(value); }
    static bool equal(int a, int b) { return a == b; }
    // A number written from QML: its whole part, as an int property takes it; false for anything
    // that is no number within the int range (NaN, an infinity, 3e9, a text that reads as none).
    static bool fromQmlNumber(const QVariant &value, int *number);
    static QJsonValue variantToJson(const QVariant &value);
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(read(json)); }
    static QJsonValue textToJson(const QString &text);
};

struct DecimalRules : SameQmlValue<double>
{
    static const QString &sqlType() { return sqlRealType(); }
    static double defaultValue() { return 0.0; }
    static double read(const QJsonValue &json) { return json.isDouble() ? json.toDouble() : 0.0; }
    static QJsonValue write(double value) { return QJsonValue(value); }
    // IEEE equality: a NaN differs from everything, itself included.
    static bool equal(double a, double b) { return a == b; }
    static QJsonValue variantToJson(const QVariant &value);
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(read(json)); }
    // C locale: the decimal separator is '.'.
    static QJsonValue textToJson(const QString &text);
};

// Dates, times and date-times: text in JSON and QML, parsed and written by the zone-less helper.
template <typename Kind>
struct TemporalRules
{
    using Value = typename Kind::Value;
    using QmlValue = QString;

    static const QString &sqlType() { return sqlTextType(); }
    static Value defaultValue() { return Value(); }
    static Value read(const QJsonValue &json) { return Kind::parseStorage(json.toString()); }
    static QJsonValue write(const Value &value) { return jsonText(Kind::formatStorage(value)); }
    static bool equal(const Value &a, const Value &b) { return Kind::equal(a, b); }
    static QJsonValue variantToJson(const QVariant &value)
    {
        const Value parsed = Kind::parseStorage(value.toString());
        return parsed.isValid() ? write(parsed) : QJsonValue(QJsonValue::Undefined);
    }
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(write(read(json)).toString()); }
    static QJsonValue textToJson(const QString &text) { return write(Kind::parseDisplay(text)); }
    static QString toQml(const Value &value) { return write(value).toString(); }
    static Value fromQml(const QString &text) { return Kind::parseStorage(text); }
};

struct DateKind
{
    using Value = QDate;
    static QDate parseStorage(QStringView text) { return parseStorageDate(text); }
    static QDate parseDisplay(QStringView text) { return parseDisplayDate(text); }
    static QString formatStorage(const QDate &value) { return formatStorageDate(value); }
    static bool equal(const QDate &a, const QDate &b) { return a == b; }
};

struct TimeKind
{
    using Value = QTime;
    static QTime parseStorage(QStringView text) { return parseStorageTime(text); }
    static QTime parseDisplay(QStringView text) { return parseStorageTime(text); }
    static QString formatStorage(const QTime &value) { return formatStorageTime(value); }
    static bool equal(const QTime &a, const QTime &b) { return a == b; }
};

struct DateTimeKind
{
    using Value = QDateTime;
    static QDateTime parseStorage(QStringView text) { return parseStorageDateTime(text); }
    static QDateTime parseDisplay(QStringView text) { return parseDisplayDateTime(text); }
    static QString formatStorage(const QDateTime &value) { return formatStorageDateTime(value); }
    // Zone-less values compare by wall clock, whatever time spec a caller's value carries.
    static bool equal(const QDateTime &a, const QDateTime &b) { return sameWallClock(a, b); }
};

using DateRules = TemporalRules<DateKind>;
using TimeRules = TemporalRules<TimeKind>;
using DateTimeRules = TemporalRules<DateTimeKind>;

// Durations and notification preferences (D is Duration or NotificationPref): the duration text
// in JSON, the gadget in QML. Any JSON value but a duration text reads as the disabled duration,
// for a notification preference too.
template <typename D>
struct DurationRulesOf : SameQmlValue<D>
{
    static const QString &sqlType() { return sqlTextType(); }
    static D defaultValue() { return D(); }
    static D read(const QJsonValue &json) { return D(Duration::fromString(json.toString())); }
    static QJsonValue write(const D &value) { return QJsonValue(value.toString()); }
    static bool equal(const D &a, const D &b) { return a == b; }
    static QJsonValue variantToJson(const QVariant &value)
    {
        const D parsed(Duration::fromString(value.toString()));
        return parsed == D() ? QJsonValue(QJsonValue::Undefined) : write(parsed);
    }
    static QVariant jsonToVariant(const QJsonValue &json) { return QVariant(read(json).toString()); }
    static QJsonValue textToJson(const QString &text) { return write(D(Duration::fromString(text))); }
};

using DurationRules = DurationRulesOf<Duration>;
using NotifPrefRules = DurationRulesOf<NotificationPref>;

// Free JSON structures (S is QJsonArray or QJsonObject); the text form is compact JSON.
template <typename S>
struct JsonStructRules : SameQmlValue<S>
{
    static const QString &sqlType() { return sqlTextType(); }
    static S defaultValue() { return S(); }
    static S read(const QJsonValue &json) { return fromValue(json); }
    static QJsonValue write(const S &value) { return QJsonValue(value); }
    // Deep equality.
    static bool equal(const S &a, const S &b) { return a == b; }
    static QJsonValue variantToJson(const QVariant &value)
    {
        const S parsed = parse(value.toString());
        return parsed.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(parsed);
    }
    static QVariant jsonToVariant(const QJsonValue &json)
    {
        return QVariant(QString::fromUtf8(QJsonDocument(read(json)).toJson(QJsonDocument::Compact).constData()));
    }
    static QJsonValue textToJson(const QString &text) { return QJsonValue(parse(text)); }

private:
    static S fromValue(const QJsonValue &json);
    static S parse(const QString &text);
};

template <>
inline QJsonArray JsonStructRules<QJsonArray>::fromValue(const QJsonValue &json)
{
    return json.isArray() ? json.toArray() : QJsonArray();
}
template <>
inline QJsonObject JsonStructRules<QJsonObject>::fromValue(const QJsonValue &json)
{
    return json.isObject() ? json.toObject() : QJsonObject();
}
template <>
inline QJsonArray JsonStructRules<QJsonArray>::parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).array();
}
template <>
inline QJsonObject JsonStructRules<QJsonObject>::parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

using ArrayRules = JsonStructRules<QJsonArray>;
using ObjectRules = JsonStructRules<QJsonObject>;

} // namespace Ombrel
