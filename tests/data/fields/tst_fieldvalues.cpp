/*
 * Checks how each field type reads a JSON row member into its wrapper, how a field converts
 * between QVariant, JSON and typed text, and how wrappers react to QML writes and value
 * comparisons. makeColumn builds a field by class name through FieldTest::makeField and gives it a
 * parentless wrapper, and rowWith places a member under "col" beside an unrelated key. Each family
 * data function declares the shared columns through addReadColumns and feeds the common checkRead
 * body. checkRead loads seedFor's value before the case's own member. The comparable helper turns
 * every variant into tagged text, so QCOMPARE can check gadget and JSON values.
 */
#include "core/json.h"
#include "data/fields/fields.h"
#include "fieldfactory.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace Ombrel;

namespace {

// Passed to rowWith, this leaves "col" out of the row altogether, which is a different input from
// kNull, where the key is present with a JSON null.
const QJsonValue kAbsent(QJsonValue::Undefined);
const QJsonValue kNull(QJsonValue::Null);

// The wrapper is declared after the field, so it is destroyed first; members are destroyed in
// reverse order, and the wrapper keeps a pointer back to its field through field().
struct Column
{
    std::unique_ptr<FieldDef> field;
    std::unique_ptr<WrapperDef> wrapper;
};

Column makeColumn(const QString &className)
{
    Column column;
    // The field is named "col" to match the key rowWith inserts, and the wrapper gets no QObject
    // parent, so the unique_ptr is its only owner.
    column.field.reset(FieldTest::makeField(className, QStringLiteral("col")));
    column.wrapper.reset(column.field->createWrapper(nullptr));
    return column;
}

QJsonObject rowWith(const QJsonValue &member)
{
    // The extra "other" key keeps the row non-empty, so a missing "col" is tested inside a
    // populated object rather than an empty one.
    QJsonObject row { { "other", 1 } };
    // Only undefined is left out; null and values of the wrong JSON kind are inserted as they are,
    // so each read test can tell absent from present-but-invalid.
    if (!member.isUndefined())
        row.insert(QStringLiteral("col"), member);
    return row;
}

// QVariant cannot compare the duration gadgets by itself.
QString comparable(const QVariant &value)
{
    // Each kind gets its own prefix, so the text "[]" and an empty array never compare equal; for
    // example QVariant(42) becomes "int:42" and a null QString becomes "QString:".
    if (value.userType() == qMetaTypeId<Duration>())
        return QStringLiteral("Duration:") + value.value<Duration>().toString();
    if (value.userType() == qMetaTypeId<NotificationPref>())
        return QStringLiteral("NotificationPref:") + value.value<NotificationPref>().toString();
    if (value.userType() == QMetaType::QJsonArray)
        return QStringLiteral("array:") + jsonToText(value.toJsonArray(), false);
    if (value.userType() == QMetaType::QJsonObject)
        return QStringLiteral("object:") + jsonToText(value.toJsonObject(), false);
    // The type name keeps an int and a string with the same text apart, but a null QString and an
    // empty one both give "QString:", so read tests cannot tell those two apart.
    return QString::fromLatin1(value.typeName()) + ':' + value.toString();
}

// A valid, non-default member for each type.
QJsonValue seedFor(const QString &className)
{
    // Each seed differs from what its type reads for an absent member, so a reload that fails to
    // reset the wrapper shows in checkRead; SecretField is seeded in its encoded form because that
    // is how it is stored.
    static const QHash<QString, QJsonValue> seeds {
        { "SecretField", encodeSecret(QStringLiteral("seed")) },
        { "BooleanField", true },
        { "IntegerField", 9 },
        { "DateField", "2000-01-01" },
        { "TimeField", "01:01" },
        { "DateTimeField", "2000-01-01 01:01:01" },
        { "DurationField", "9 s" },
        { "NotifPrefField", "9 s" },
        { "ArrayField", QJsonArray { 9 } },
        { "ObjectField", QJsonObject { { "s", 9 } } },
    };
    if (seeds.contains(className))
        return seeds.value(className);
    // The decimal-like types get a number, and every class not named here, the text types
    // included, gets the text "seed".
    static const QStringList decimals { "DecimalField", "PriceField", "WeightField", "PercentField" };
    return decimals.contains(className) ? QJsonValue(9.5) : QJsonValue("seed");
}

} // namespace

// Each family slot runs the shared checkRead over its own table; every other slot tests one
// FieldDef conversion or one wrapper behaviour.
class TestFieldValues : public QObject
{
    Q_OBJECT

private slots:
    void textFamily_data();
    // The six family slots share one body; QtTest pairs each slot with the _data function of the
    // same name to pick its rows.
    void textFamily() { checkRead(); }
    void secretFamily_data();
    void secretFamily() { checkRead(); }
    void numberFamily_data();
    void numberFamily() { checkRead(); }
    void dateFamily_data();
    void dateFamily() { checkRead(); }
    void durationFamily_data();
    void durationFamily() { checkRead(); }
    void structFamily_data();
    void structFamily() { checkRead(); }

    void defaults_data();
    void defaults();
    void variantToJson_data();
    void variantToJson();
    void jsonToVariant_data();
    void jsonToVariant();
    void textToJson_data();
    void textToJson();

    void qmlWrites_data();
    void qmlWrites();
    void nullTextEqualsEmptyText();
    void nanIsNeverEqual();
    void structuresCompareDeeply();
    void dateTimesCompareByWallClock();
    void notifPrefReadsAbsentAsDisabled();
    void dateWrapperFromString();

private:
    // Every family _data function must call this first, since checkRead fetches these five columns
    // by name and type.
    void addReadColumns();
    void checkRead();
};

void TestFieldValues::addReadColumns()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("member");
    QTest::addColumn<QVariant>("value");  // oldValue and newValue, as QML reads them
    QTest::addColumn<QJsonValue>("json"); // toJson
    QTest::addColumn<bool>("isDefault");
}

// Loads a row into a wrapper that already held another value, so an absent or unreadable member
// visibly brings it back to the default.
void TestFieldValues::checkRead()
{
    QFETCH(QString, className);
    QFETCH(QJsonValue, member);
    QFETCH(QVariant, value);
    QFETCH(QJsonValue, json);
    QFETCH(bool, isDefault);

    Column column = makeColumn(className);
    WrapperDef *wrapper = column.wrapper.get();
    wrapper->update(rowWith(seedFor(className)));
    // Only NotifPrefField is allowed to still report default after its seed is loaded.
    QVERIFY(!wrapper->isDefault() || className == QLatin1String("NotifPrefField"));
    wrapper->update(rowWith(member));
    // A load sets oldValue and newValue to the same read value, which is why hasChanged must be
    // false a few lines down.
    QCOMPARE(comparable(wrapper->property("oldValue")), comparable(value));
    QCOMPARE(comparable(wrapper->property("newValue")), comparable(value));
    QCOMPARE(wrapper->toJson(), json);
    // After any load, even of an absent or invalid member, toJson gives a concrete value, unlike
    // variantToJson, which returns undefined for defaults.
    QVERIFY(!wrapper->toJson().isUndefined());
    QCOMPARE(wrapper->isDefault(), isDefault);
    QVERIFY(!wrapper->hasChanged());

    // Reading the same row a second time changes nothing and emits nothing.
    QSignalSpy oldSpy(wrapper, &WrapperDef::oldValueChanged);
    QSignalSpy newSpy(wrapper, &WrapperDef::newValueChanged);
    wrapper->update(rowWith(member));
    // The sum means an emission from either signal fails the case.
    QCOMPARE(oldSpy.count() + newSpy.count(), 0);
}

void TestFieldValues::textFamily_data()
{
    addReadColumns();
    // For these text types, any member that is not a string, and the empty string, read as the
    // null QString, while surrounding and inner spaces are kept on read, unlike textToJson, which
    // simplifies them.
    for (const char *cls : { "StringField", "EmailField", "GuidField", "CardIdField", "TextBlkField" }) {
        const QByteArray c(cls);
        QTest::newRow(c + " absent") << cls << kAbsent << QVariant(QString()) << QJsonValue("") << true;
        QTest::newRow(c + " null") << cls << kNull << QVariant(QString()) << QJsonValue("") << true;
        QTest::newRow(c + " number") << cls << QJsonValue(5) << QVariant(QString()) << QJsonValue("") << true;
        QTest::newRow(c + " text") << cls << QJsonValue("  a b ") << QVariant(QStringLiteral("  a b ")) << QJsonValue("  a b ")
                                   << false;
        QTest::newRow(c + " empty text") << cls << QJsonValue("") << QVariant(QString()) << QJsonValue("") << true;
    }
}

void TestFieldValues::secretFamily_data()
{
    addReadColumns();
    // The member holds the encoded form: QML sees the decoded text while toJson gives back the
    // same encoded form.
    const QString encoded = encodeSecret(QStringLiteral("p\u00e2ss"));
    QTest::newRow("absent") << "SecretField" << kAbsent << QVariant(QString()) << QJsonValue("") << true;
    QTest::newRow("null") << "SecretField" << kNull << QVariant(QString()) << QJsonValue("") << true;
    QTest::newRow("number") << "SecretField" << QJsonValue(5) << QVariant(QString()) << QJsonValue("") << true;
    QTest::newRow("encoded") << "SecretField" << QJsonValue(encoded) << QVariant(QStringLiteral("p\u00e2ss"))
                             << QJsonValue(encoded) << false;
}

void TestFieldValues::numberFamily_data()
{
    addReadColumns();
    // Four members of the wrong JSON kind each fall back to the type's zero and count as default,
    // so text such as "5.5" is never parsed on read.
    const auto rows = [](const char *cls, const QVariant &zero, const QJsonValue &zeroJson) {
        const QByteArray c(cls);
        QTest::newRow(c + " absent") << cls << kAbsent << zero << zeroJson << true;
        QTest::newRow(c + " null") << cls << kNull << zero << zeroJson << true;
        QTest::newRow(c + " text") << cls << QJsonValue("5.5") << zero << zeroJson << true;
        QTest::newRow(c + " array") << cls << QJsonValue(QJsonArray { 1 }) << zero << zeroJson << true;
    };
    rows("BooleanField", QVariant(false), QJsonValue(false));
    QTest::newRow("BooleanField true") << "BooleanField" << QJsonValue(true) << QVariant(true) << QJsonValue(true) << false;
    // Booleans only take a JSON true: the number 1 and the text "true" both read as false and
    // default.
    QTest::newRow("BooleanField 1") << "BooleanField" << QJsonValue(1) << QVariant(false) << QJsonValue(false) << true;
    QTest::newRow("BooleanField 'true'") << "BooleanField" << QJsonValue("true") << QVariant(false) << QJsonValue(false) << true;

    rows("IntegerField", QVariant(0), QJsonValue(0));
    QTest::newRow("IntegerField 42") << "IntegerField" << QJsonValue(42) << QVariant(42) << QJsonValue(42) << false;
    QTest::newRow("IntegerField -7") << "IntegerField" << QJsonValue(-7) << QVariant(-7) << QJsonValue(-7) << false;
    // IntegerField only keeps whole numbers that fit an int: 2.5 and 3000000000 read as 0, while
    // 2147483647.0, exactly the int maximum, is kept.
    QTest::newRow("IntegerField 2.5") << "IntegerField" << QJsonValue(2.5) << QVariant(0) << QJsonValue(0) << true;
    QTest::newRow("IntegerField '5'") << "IntegerField" << QJsonValue("5") << QVariant(0) << QJsonValue(0) << true;
    QTest::newRow("IntegerField true") << "IntegerField" << QJsonValue(true) << QVariant(0) << QJsonValue(0) << true;
    QTest::newRow("IntegerField 3e9") << "IntegerField" << QJsonValue(3000000000.0) << QVariant(0) << QJsonValue(0) << true;
    QTest::newRow("IntegerField int max") << "IntegerField" << QJsonValue(2147483647.0) << QVariant(2147483647)
                                          << QJsonValue(2147483647) << false;

    for (const char *cls : { "DecimalField", "PriceField", "PercentField", "WeightField" })
        rows(cls, QVariant(0.0), QJsonValue(0.0));
    QTest::newRow("PercentField 5.5") << "PercentField" << QJsonValue(5.5) << QVariant(5.5) << QJsonValue(5.5) << false;
    // A whole JSON number reads into a decimal type as a double, so the expected variant is 12.0
    // and comparable gives "double:12".
    QTest::newRow("PriceField 12") << "PriceField" << QJsonValue(12) << QVariant(12.0) << QJsonValue(12.0) << false;
}

void TestFieldValues::dateFamily_data()
{
    addReadColumns();
    // Every date type rejects these four, a number whose digits look like a date included, and
    // reads them as the null text.
    const auto rows = [](const char *cls) {
        const QByteArray c(cls);
        QTest::newRow(c + " absent") << cls << kAbsent << QVariant(QString()) << QJsonValue("") << true;
        QTest::newRow(c + " null") << cls << kNull << QVariant(QString()) << QJsonValue("") << true;
        QTest::newRow(c + " number") << cls << QJsonValue(20240506) << QVariant(QString()) << QJsonValue("") << true;
        QTest::newRow(c + " not a date") << cls << QJsonValue("not a date") << QVariant(QString()) << QJsonValue("") << true;
    };
    const auto valid = [](const char *name, const char *cls, const char *member, const char *text) {
        QTest::newRow(name) << cls << QJsonValue(member) << QVariant(QString::fromLatin1(text)) << QJsonValue(text) << false;
    };
    rows("DateField");
    valid("date", "DateField", "2024-05-06", "2024-05-06");
    // DateField keeps only the date part of a date-time, whether the separator is a space or a T.
    valid("date from a date-time", "DateField", "2024-05-06 10:30:00", "2024-05-06");
    valid("date from an ISO T text", "DateField", "2024-05-06T10:30:00", "2024-05-06");
    // An impossible day of the month is rejected rather than rolled over into the next month.
    QTest::newRow("date 30 February") << "DateField" << QJsonValue("2024-02-30") << QVariant(QString()) << QJsonValue("") << true;
    rows("TimeField");
    valid("time", "TimeField", "08:30", "08:30");
    // TimeField keeps hours and minutes only, so "08:30:59" reads as "08:30", and "24:00" below is
    // refused.
    valid("time with seconds", "TimeField", "08:30:59", "08:30");
    QTest::newRow("time 24:00") << "TimeField" << QJsonValue("24:00") << QVariant(QString()) << QJsonValue("") << true;
    rows("DateTimeField");
    valid("date-time", "DateTimeField", "2024-05-06 10:30:00", "2024-05-06 10:30:00");
    // Fractional seconds are dropped and toJson writes whole seconds.
    valid("date-time with fraction", "DateTimeField", "2024-05-06 10:30:00.250", "2024-05-06 10:30:00");
    // These two rows check that the wall-clock text comes back unchanged at hours local clocks
    // skip or repeat; dateTimesCompareByWallClock shows the wrapper holds the value in UTC.
    valid("date-time in the spring gap", "DateTimeField", "2024-03-31 02:30:00", "2024-03-31 02:30:00");
    valid("date-time in the autumn overlap", "DateTimeField", "2024-10-27 02:30:00", "2024-10-27 02:30:00");
    // DateTimeField is stricter than DateField: it needs a space separator and explicit seconds.
    QTest::newRow("date-time with T") << "DateTimeField" << QJsonValue("2024-05-06T10:30:00") << QVariant(QString())
                                      << QJsonValue("") << true;
    QTest::newRow("date-time without seconds") << "DateTimeField" << QJsonValue("2024-05-06 10:30") << QVariant(QString())
                                               << QJsonValue("") << true;
}

void TestFieldValues::durationFamily_data()
{
    addReadColumns();
    // A default-constructed Duration is the disabled value, which toJson writes as "disabled".
    const QVariant disabled = QVariant::fromValue(Duration());
    const QVariant disabledPref = QVariant::fromValue(NotificationPref(Duration()));
    QTest::newRow("duration absent") << "DurationField" << kAbsent << disabled << QJsonValue("disabled") << true;
    QTest::newRow("duration null") << "DurationField" << kNull << disabled << QJsonValue("disabled") << true;
    QTest::newRow("duration number") << "DurationField" << QJsonValue(5) << disabled << QJsonValue("disabled") << true;
    QTest::newRow("duration 3 D") << "DurationField" << QJsonValue("3 D") << QVariant::fromValue(Duration(DurationUnit::DAYS, 3))
                                  << QJsonValue("3 D") << false;
    // The "default" text reads as Duration(DEFAULT, -1), which is not the default for
    // DurationField, whose default is disabled.
    QTest::newRow("duration default") << "DurationField" << QJsonValue("default")
                                      << QVariant::fromValue(Duration(DurationUnit::DEFAULT, -1)) << QJsonValue("default") << false;
    // A notification preference that finds nothing holds the disabled value, not its default.
    QTest::newRow("notif absent") << "NotifPrefField" << kAbsent << disabledPref << QJsonValue("disabled") << false;
    QTest::newRow("notif null") << "NotifPrefField" << kNull << disabledPref << QJsonValue("disabled") << false;
    QTest::newRow("notif number") << "NotifPrefField" << QJsonValue(5) << disabledPref << QJsonValue("disabled") << false;
    QTest::newRow("notif 2 h") << "NotifPrefField" << QJsonValue("2 h")
                               << QVariant::fromValue(NotificationPref(Duration(DurationUnit::HOURS, 2))) << QJsonValue("2 h")
                               << false;
    // For NotifPrefField the roles swap: "default" reads as a default-constructed NotificationPref
    // and counts as default.
    QTest::newRow("notif default") << "NotifPrefField" << QJsonValue("default") << QVariant::fromValue(NotificationPref())
                                   << QJsonValue("default") << true;
}

void TestFieldValues::structFamily_data()
{
    addReadColumns();
    // The array nests an object and the object nests an array, so a read must keep structures
    // whole.
    const QJsonArray array { 1, QJsonObject { { "a", 2 } } };
    const QJsonObject object { { "jobs", QJsonArray { "x" } } };
    // The text "[1]" is not parsed on read, and otherKind feeds an object to ArrayField or an
    // array to ObjectField; all four fall back to the empty structure.
    const auto rows = [](const char *cls, const QVariant &empty, const QJsonValue &emptyJson, const QJsonValue &otherKind) {
        const QByteArray c(cls);
        QTest::newRow(c + " absent") << cls << kAbsent << empty << emptyJson << true;
        QTest::newRow(c + " null") << cls << kNull << empty << emptyJson << true;
        QTest::newRow(c + " text") << cls << QJsonValue("[1]") << empty << emptyJson << true;
        QTest::newRow(c + " other kind") << cls << otherKind << empty << emptyJson << true;
    };
    rows("ArrayField", QVariant(QJsonArray()), QJsonValue(QJsonArray()), QJsonValue(object));
    QTest::newRow("ArrayField array") << "ArrayField" << QJsonValue(array) << QVariant(array) << QJsonValue(array) << false;
    rows("ObjectField", QVariant(QJsonObject()), QJsonValue(QJsonObject()), QJsonValue(array));
    QTest::newRow("ObjectField object") << "ObjectField" << QJsonValue(object) << QVariant(object) << QJsonValue(object) << false;
}

void TestFieldValues::defaults_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("json");

    // Text, secret and date types all share the empty string as their default JSON.
    for (const char *cls : { "StringField", "PhoneField", "SecretField", "DateField", "TimeField", "DateTimeField" })
        QTest::newRow(cls) << cls << QJsonValue("");
    QTest::newRow("BooleanField") << "BooleanField" << QJsonValue(false);
    QTest::newRow("IntegerField") << "IntegerField" << QJsonValue(0);
    QTest::newRow("WeightField") << "WeightField" << QJsonValue(0.0);
    QTest::newRow("DurationField") << "DurationField" << QJsonValue("disabled");
    // The declared default here is "default", while a read that finds no member gives "disabled",
    // as durationFamily shows.
    QTest::newRow("NotifPrefField") << "NotifPrefField" << QJsonValue("default");
    QTest::newRow("ArrayField") << "ArrayField" << QJsonValue(QJsonArray());
    QTest::newRow("ObjectField") << "ObjectField" << QJsonValue(QJsonObject());
}

// The default JSON value, a fresh wrapper's JSON and a cleared wrapper's JSON are the same.
void TestFieldValues::defaults()
{
    QFETCH(QString, className);
    QFETCH(QJsonValue, json);

    Column column = makeColumn(className);
    QCOMPARE(column.field->defaultJsonValue(), json);
    QCOMPARE(column.wrapper->toJson(), json);
    // Whatever these two loads leave behind, clear() must restore the same JSON a fresh wrapper
    // gives.
    column.wrapper->update(rowWith(QJsonValue("1 h")));
    column.wrapper->update(rowWith(QJsonValue(7)));
    column.wrapper->clear();
    QCOMPARE(column.wrapper->toJson(), json);
    QVERIFY(column.wrapper->isDefault());
}

void TestFieldValues::variantToJson_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QJsonValue>("json");

    // Undefined is the result both when the value equals the type's default (empty, false, 0,
    // disabled, empty structure) and when it cannot be converted, such as NaN, infinity or an int
    // out of range.
    const QJsonValue undefined(QJsonValue::Undefined);
    QTest::newRow("string empty") << "StringField" << QVariant(QString()) << undefined;
    // UrlField turns a numeric variant into its text rather than rejecting it.
    QTest::newRow("string number") << "UrlField" << QVariant(12) << QJsonValue("12");
    QTest::newRow("string kept as is") << "StringField" << QVariant(QStringLiteral(" a ")) << QJsonValue(" a ");
    QTest::newRow("boolean true") << "BooleanField" << QVariant(true) << QJsonValue(true);
    // Booleans take the int 1 as true, but 2 is neither true nor false and gives undefined.
    QTest::newRow("boolean int 1") << "BooleanField" << QVariant(1) << QJsonValue(true);
    QTest::newRow("boolean int 2") << "BooleanField" << QVariant(2) << undefined;
    QTest::newRow("boolean false") << "BooleanField" << QVariant(false) << undefined;
    QTest::newRow("integer 0") << "IntegerField" << QVariant(0) << undefined;
    QTest::newRow("integer 42") << "IntegerField" << QVariant(42) << QJsonValue(42);
    // IntegerField parses digit text here, though a JSON string member reads as 0.
    QTest::newRow("integer text") << "IntegerField" << QVariant(QStringLiteral("17")) << QJsonValue(17);
    QTest::newRow("integer NaN") << "IntegerField" << QVariant(std::numeric_limits<double>::quiet_NaN()) << undefined;
    QTest::newRow("integer beyond int") << "IntegerField" << QVariant(qlonglong(3000000000LL)) << undefined;
    QTest::newRow("decimal 0") << "DecimalField" << QVariant(0.0) << undefined;
    QTest::newRow("decimal 2.5") << "PriceField" << QVariant(2.5) << QJsonValue(2.5);
    QTest::newRow("decimal infinity") << "DecimalField" << QVariant(std::numeric_limits<double>::infinity()) << undefined;
    QTest::newRow("date empty") << "DateField" << QVariant(QString()) << undefined;
    // The day/month/year display form is rejected here, though textToJson accepts it.
    QTest::newRow("date display form") << "DateField" << QVariant(QStringLiteral("31/12/2024")) << undefined;
    QTest::newRow("date") << "DateField" << QVariant(QStringLiteral("2024-12-31 08:00:00")) << QJsonValue("2024-12-31");
    QTest::newRow("time") << "TimeField" << QVariant(QStringLiteral("08:30:59")) << QJsonValue("08:30");
    QTest::newRow("date-time") << "DateTimeField" << QVariant(QStringLiteral("2024-03-31 02:30:00"))
                               << QJsonValue("2024-03-31 02:30:00");
    // DateTimeField refuses a date with no time part.
    QTest::newRow("date-time invalid") << "DateTimeField" << QVariant(QStringLiteral("2024-03-31")) << undefined;
    QTest::newRow("duration empty") << "DurationField" << QVariant(QString()) << undefined;
    QTest::newRow("duration disabled") << "DurationField" << QVariant(QStringLiteral("disabled")) << undefined;
    QTest::newRow("duration default") << "DurationField" << QVariant(QStringLiteral("default")) << QJsonValue("default");
    QTest::newRow("duration 5 m") << "DurationField" << QVariant(QStringLiteral("5 m")) << QJsonValue("5 m");
    // NotifPrefField inverts DurationField: "disabled" and empty text are written out as
    // "disabled", and "default" gives undefined because it is this type's default.
    QTest::newRow("notif disabled") << "NotifPrefField" << QVariant(QStringLiteral("disabled")) << QJsonValue("disabled");
    QTest::newRow("notif empty") << "NotifPrefField" << QVariant(QString()) << QJsonValue("disabled");
    QTest::newRow("notif default") << "NotifPrefField" << QVariant(QStringLiteral("default")) << undefined;
    QTest::newRow("array empty text") << "ArrayField" << QVariant(QString()) << undefined;
    QTest::newRow("array []") << "ArrayField" << QVariant(QStringLiteral("[]")) << undefined;
    QTest::newRow("array [1]") << "ArrayField" << QVariant(QStringLiteral("[1]")) << QJsonValue(QJsonArray { 1 });
    QTest::newRow("array from object text") << "ArrayField" << QVariant(QStringLiteral("{\"a\":1}")) << undefined;
    QTest::newRow("object") << "ObjectField" << QVariant(QStringLiteral("{\"a\":1}")) << QJsonValue(QJsonObject { { "a", 1 } });
    QTest::newRow("object {}") << "ObjectField" << QVariant(QStringLiteral("{}")) << undefined;
}

void TestFieldValues::variantToJson()
{
    QFETCH(QString, className);
    QFETCH(QVariant, value);
    QFETCH(QJsonValue, json);

    std::unique_ptr<FieldDef> field(FieldTest::makeField(className));
    QCOMPARE(field->variantToJson(value), json);
}

void TestFieldValues::jsonToVariant_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<QVariant>("value");

    // A member that is not a string gives the null QString, not the number's text.
    QTest::newRow("string from number") << "StringField" << QJsonValue(12) << QVariant(QString());
    QTest::newRow("string") << "EmailField" << QJsonValue("a@b.fr") << QVariant(QStringLiteral("a@b.fr"));
    // A JSON true gives the int 1, and the text "true" gives 0.
    QTest::newRow("boolean true") << "BooleanField" << QJsonValue(true) << QVariant(1);
    QTest::newRow("boolean text") << "BooleanField" << QJsonValue("true") << QVariant(0);
    QTest::newRow("integer") << "IntegerField" << QJsonValue(3) << QVariant(3);
    QTest::newRow("integer fraction") << "IntegerField" << QJsonValue(3.5) << QVariant(0);
    QTest::newRow("decimal") << "PercentField" << QJsonValue(3.5) << QVariant(3.5);
    QTest::newRow("decimal text") << "DecimalField" << QJsonValue("3.5") << QVariant(0.0);
    // Date text is normalised to the date part alone, and the slash display form gives empty text.
    QTest::newRow("date normalised") << "DateField" << QJsonValue("2024-05-06T10:00:00") << QVariant(QStringLiteral("2024-05-06"));
    QTest::newRow("date invalid") << "DateField" << QJsonValue("06/05/2024") << QVariant(QStringLiteral(""));
    // Seconds are dropped: "23:59:59" becomes "23:59".
    QTest::newRow("time") << "TimeField" << QJsonValue("23:59:59") << QVariant(QStringLiteral("23:59"));
    QTest::newRow("date-time") << "DateTimeField" << QJsonValue("2024-03-31 02:30:00") << QVariant(QStringLiteral("2024-03-31 02:30:00"));
    // The leading plus sign is dropped, and "7D" with no space is not a duration, so it gives
    // "disabled".
    QTest::newRow("duration") << "DurationField" << QJsonValue("+7 D") << QVariant(QStringLiteral("7 D"));
    QTest::newRow("duration bad") << "DurationField" << QJsonValue("7D") << QVariant(QStringLiteral("disabled"));
    QTest::newRow("notif bad") << "NotifPrefField" << QJsonValue(7) << QVariant(QStringLiteral("disabled"));
    // Arrays and objects become JSON text, and a member of the wrong kind gives "[]" or "{}".
    QTest::newRow("array compact") << "ArrayField" << QJsonValue(QJsonArray { 1, 2 }) << QVariant(QStringLiteral("[1,2]"));
    QTest::newRow("array from text") << "ArrayField" << QJsonValue("abc") << QVariant(QStringLiteral("[]"));
    QTest::newRow("object compact") << "ObjectField" << QJsonValue(QJsonObject { { "a", "b" } }) << QVariant(QStringLiteral("{\"a\":\"b\"}"));
    QTest::newRow("object from array") << "ObjectField" << QJsonValue(QJsonArray { 1 }) << QVariant(QStringLiteral("{}"));
}

void TestFieldValues::jsonToVariant()
{
    QFETCH(QString, className);
    QFETCH(QJsonValue, json);
    QFETCH(QVariant, value);

    std::unique_ptr<FieldDef> field(FieldTest::makeField(className));
    QCOMPARE(field->jsonToVariant(json), value);
}

void TestFieldValues::textToJson_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonValue>("json");

    // StringField simplifies text: outer whitespace is trimmed and each inner run, newlines
    // included, becomes one space.
    QTest::newRow("name simplified") << "StringField" << "  Jean   Dupont \n" << QJsonValue("Jean Dupont");
    QTest::newRow("empty text") << "PhoneField" << "" << QJsonValue("");
    // "TRUE" and "True" both give true; "1", other words and empty text give false.
    QTest::newRow("TRUE") << "BooleanField" << "TRUE" << QJsonValue(true);
    QTest::newRow("True") << "BooleanField" << "True" << QJsonValue(true);
    QTest::newRow("1") << "BooleanField" << "1" << QJsonValue(false);
    QTest::newRow("oui") << "BooleanField" << "oui" << QJsonValue(false);
    QTest::newRow("no text") << "BooleanField" << "" << QJsonValue(false);
    QTest::newRow("42") << "IntegerField" << "42" << QJsonValue(42);
    // IntegerField refuses a decimal text and gives 0.
    QTest::newRow("4.2") << "IntegerField" << "4.2" << QJsonValue(0);
    // Only a dot is accepted as decimal separator, so "12,5" gives 0.0; "nan" and "inf" also give
    // 0.0.
    QTest::newRow("comma price") << "PriceField" << "12,5" << QJsonValue(0.0);
    QTest::newRow("dot price") << "PriceField" << "12.5" << QJsonValue(12.5);
    QTest::newRow("nan price") << "PriceField" << "nan" << QJsonValue(0.0);
    QTest::newRow("inf weight") << "WeightField" << "inf" << QJsonValue(0.0);
    // Text input for dates is in day/month/year display form; the storage form itself is refused
    // and gives "".
    QTest::newRow("display date") << "DateField" << "06/05/2024" << QJsonValue("2024-05-06");
    QTest::newRow("storage date is not display") << "DateField" << "2024-05-06" << QJsonValue("");
    // A display date-time needs hours and minutes and is written with seconds set to 00; a date
    // alone gives "".
    QTest::newRow("display date-time") << "DateTimeField" << "06/05/2024 10:30" << QJsonValue("2024-05-06 10:30:00");
    QTest::newRow("display date-time in the gap") << "DateTimeField" << "31/03/2024 02:30" << QJsonValue("2024-03-31 02:30:00");
    QTest::newRow("display date alone") << "DateTimeField" << "06/05/2024" << QJsonValue("");
    QTest::newRow("time") << "TimeField" << "08:30:59" << QJsonValue("08:30");
    // "8h30" is not in hours:minutes form and gives "".
    QTest::newRow("time bad") << "TimeField" << "8h30" << QJsonValue("");
    // A signed duration keeps its sign, and a unit written as a word gives "disabled".
    QTest::newRow("duration") << "DurationField" << "-2 M" << QJsonValue("-2 M");
    QTest::newRow("duration bad") << "DurationField" << "2 months" << QJsonValue("disabled");
    QTest::newRow("notif") << "NotifPrefField" << "default" << QJsonValue("default");
    QTest::newRow("array") << "ArrayField" << "[1, 2, 3]" << QJsonValue(QJsonArray { 1, 2, 3 });
    // Unparsable text or a structure of the other kind gives the empty structure.
    QTest::newRow("array abc") << "ArrayField" << "abc" << QJsonValue(QJsonArray());
    QTest::newRow("array from object") << "ArrayField" << "{\"a\": 1}" << QJsonValue(QJsonArray());
    QTest::newRow("object") << "ObjectField" << "{\"a\": 1}" << QJsonValue(QJsonObject { { "a", 1 } });
    QTest::newRow("object from array") << "ObjectField" << "[1]" << QJsonValue(QJsonObject());
}

void TestFieldValues::textToJson()
{
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QJsonValue, json);

    std::unique_ptr<FieldDef> field(FieldTest::makeField(className));
    QCOMPARE(field->textToJson(text), json);
}

void TestFieldValues::qmlWrites_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QJsonValue>("loaded");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<QVariant>("readBack");
    // How many newValueChanged signals one setProperty("newValue") is expected to emit.
    QTest::addColumn<int>("emissions");

    // An impossible day is stored as "" and counts as a change from the loaded date.
    QTest::newRow("date impossible day") << "DateField" << QJsonValue("2024-05-06") << QVariant("2024-02-30") << QVariant("") << 1;
    QTest::newRow("date from date-time") << "DateField" << kAbsent << QVariant("2024-03-01 10:00:00") << QVariant("2024-03-01") << 1;
    // A date-time on the loaded day normalises to the same date, so nothing is emitted.
    QTest::newRow("date same day") << "DateField" << QJsonValue("2024-05-06") << QVariant("2024-05-06 23:00:00")
                                   << QVariant("2024-05-06") << 0;
    QTest::newRow("time cut") << "TimeField" << kAbsent << QVariant("08:30:59") << QVariant("08:30") << 1;
    QTest::newRow("time abc") << "TimeField" << QJsonValue("08:30") << QVariant("abc") << QVariant("") << 1;
    // Writing "" over an absent date-time is no change, since the loaded value was already empty.
    QTest::newRow("date-time empty on invalid") << "DateTimeField" << kAbsent << QVariant("") << QVariant("") << 0;
    // Writing back the loaded text is no change, even at an hour local clocks skip.
    QTest::newRow("date-time gap written back") << "DateTimeField" << QJsonValue("2024-03-31 02:30:00")
                                                << QVariant("2024-03-31 02:30:00") << QVariant("2024-03-31 02:30:00") << 0;
    QTest::newRow("string same") << "StringField" << QJsonValue("a") << QVariant("a") << QVariant("a") << 0;
    QTest::newRow("integer") << "IntegerField" << QJsonValue(1) << QVariant(2) << QVariant(2) << 1;
    QTest::newRow("boolean") << "BooleanField" << kAbsent << QVariant(true) << QVariant(true) << 1;
    QTest::newRow("duration gadget") << "DurationField" << kAbsent << QVariant::fromValue(Duration(DurationUnit::HOURS, 1))
                                     << QVariant::fromValue(Duration(DurationUnit::HOURS, 1)) << 1;
    // An equal array is no change, so nothing is emitted.
    QTest::newRow("array") << "ArrayField" << QJsonValue(QJsonArray { 1 }) << QVariant(QJsonArray { 1 })
                           << QVariant(QJsonArray { 1 }) << 0;
}

void TestFieldValues::qmlWrites()
{
    QFETCH(QString, className);
    QFETCH(QJsonValue, loaded);
    QFETCH(QVariant, written);
    QFETCH(QVariant, readBack);
    QFETCH(int, emissions);

    Column column = makeColumn(className);
    column.wrapper->update(rowWith(loaded));
    const QVariant oldBefore = column.wrapper->property("oldValue");
    QSignalSpy oldSpy(column.wrapper.get(), &WrapperDef::oldValueChanged);
    QSignalSpy newSpy(column.wrapper.get(), &WrapperDef::newValueChanged);
    // setProperty succeeds even when the value normalises to the current one; only the signal
    // count tells the cases apart.
    QVERIFY(column.wrapper->setProperty("newValue", written));
    QCOMPARE(comparable(column.wrapper->property("newValue")), comparable(readBack));
    QCOMPARE(newSpy.count(), emissions);
    QCOMPARE(oldSpy.count(), 0);
    // A write to newValue never touches oldValue.
    QCOMPARE(comparable(column.wrapper->property("oldValue")), comparable(oldBefore));
    // hasChanged follows exactly whether the write left newValue different from oldValue, which
    // here matches whether a signal was emitted.
    QCOMPARE(column.wrapper->hasChanged(), emissions > 0);
}

void TestFieldValues::nullTextEqualsEmptyText()
{
    StringField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    StringWrapper wrapper(&field, nullptr);
    QSignalSpy oldSpy(&wrapper, &WrapperDef::oldValueChanged);
    QSignalSpy newSpy(&wrapper, &WrapperDef::newValueChanged);
    // The loaded "" reads as the null string, which is what the isNull check below relies on.
    wrapper.update(QJsonObject { { "col", "" } });
    // setNewValue returns false for an equal value, and empty text counts as equal to the null
    // text.
    QVERIFY(!wrapper.setNewValue(QStringLiteral("")));
    QCOMPARE(oldSpy.count() + newSpy.count(), 0);
    QVERIFY(wrapper.isDefault());
    QVERIFY(wrapper.oldValue().isNull());
}

void TestFieldValues::nanIsNeverEqual()
{
    PriceField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    PriceWrapper wrapper(&field, nullptr);
    QSignalSpy newSpy(&wrapper, &WrapperDef::newValueChanged);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN never equals itself, so both writes emit, one signal each.
    wrapper.setProperty("newValue", nan);
    wrapper.setProperty("newValue", nan);
    QCOMPARE(newSpy.count(), 2);
    QVERIFY(wrapper.hasChanged());
    // setOldValue also reports a change when given NaN.
    QVERIFY(wrapper.setOldValue(nan));
    QVERIFY(wrapper.hasChanged()); // old and new both NaN still differ
    // NaN is not the default 0, so the wrapper is not default.
    QVERIFY(!wrapper.isDefault());
}

void TestFieldValues::structuresCompareDeeply()
{
    ArrayField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    ArrayWrapper wrapper(&field, nullptr);
    wrapper.update(QJsonObject { { "col", QJsonArray { 1, QJsonArray { 2 } } } });
    QSignalSpy newSpy(&wrapper, &WrapperDef::newValueChanged);
    // Comparison descends into nested arrays: an equal copy is no change, and changing one inner
    // element is.
    QVERIFY(!wrapper.setNewValue(QJsonArray { 1, QJsonArray { 2 } }));
    QVERIFY(!wrapper.hasChanged());
    QVERIFY(wrapper.setNewValue(QJsonArray { 1, QJsonArray { 3 } }));
    QVERIFY(wrapper.hasChanged());
    QCOMPARE(newSpy.count(), 1);
}

void TestFieldValues::dateTimesCompareByWallClock()
{
    DateTimeField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    DateTimeWrapper wrapper(&field, nullptr);
    wrapper.update(QJsonObject { { "col", "2024-05-06 10:30:00" } });
    // The loaded text is held as UTC.
    QCOMPARE(wrapper.oldValue().timeSpec(), Qt::UTC);
    // A value set by code in local time with the same wall clock is no change.
    QVERIFY(!wrapper.setNewValue(QDateTime(QDate(2024, 5, 6), QTime(10, 30), Qt::LocalTime)));
    QVERIFY(!wrapper.hasChanged());
    // One minute later is a change, and toJson writes it in storage form.
    QVERIFY(wrapper.setNewValue(QDateTime(QDate(2024, 5, 6), QTime(10, 31), Qt::LocalTime)));
    QCOMPARE(wrapper.toJson(), QJsonValue("2024-05-06 10:31:00"));
    // A null QDateTime clears the value, and toJson gives "".
    QVERIFY(wrapper.setNewValue(QDateTime()));
    QCOMPARE(wrapper.toJson(), QJsonValue(""));
}

void TestFieldValues::notifPrefReadsAbsentAsDisabled()
{
    NotifPrefField field(QStringLiteral("col"), DataFlag::NORMAL, QString(), QString(), nullptr);
    NotifPrefWrapper wrapper(&field, nullptr);
    // A fresh wrapper holds the default, which is written as "default".
    QCOMPARE(wrapper.toJson(), QJsonValue("default"));
    QVERIFY(wrapper.isDefault());
    QSignalSpy oldSpy(&wrapper, &WrapperDef::oldValueChanged);
    // An empty row still emits oldValueChanged, because the absent member reads as disabled, which
    // differs from the fresh default.
    wrapper.update(QJsonObject());
    QCOMPARE(oldSpy.count(), 1);
    // The disabled value holds a Duration whose type is UNDEFINED.
    QCOMPARE(wrapper.oldValue().type(), DurationUnit::UNDEFINED);
    QVERIFY(!wrapper.isDefault());
    QCOMPARE(wrapper.toJson(), QJsonValue("disabled"));
    // clear() goes back to the field default, not to the disabled value a read gives.
    wrapper.clear();
    QCOMPARE(wrapper.toJson(), QJsonValue("default"));
}

void TestFieldValues::dateWrapperFromString()
{
    // fromString refuses an impossible day, accepts a T-separated text with hours and minutes, and
    // gives an invalid QDate for the null text.
    QCOMPARE(DateWrapper::fromString(QStringLiteral("2024-02-30")), QDate());
    QCOMPARE(DateWrapper::fromString(QStringLiteral("2024-02-29T00:00")), QDate(2024, 2, 29));
    QCOMPARE(DateWrapper::fromString(QString()), QDate());
}

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFieldValues)
#include "tst_fieldvalues.moc"
