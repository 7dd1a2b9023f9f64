/*
 * Tests the JsonObject helpers that take a field definition in place of a string key. The key is
 * the field's name, and the typed get picks its conversion from the field's class. A stored value
 * of the wrong type or shape reads as an empty, zero or invalid value rather than a coerced one.
 * Typed KeyVal entries build rows and drop any entry flagged absent, and a null field has no key
 * at all. The fixture's eight fields hang off one table member, so they are freed with it.
 */
#include "core/json.h"
#include "data/fields/fields.h"

#include <QtTest>

using namespace Ombrel;

// The JSON helpers' forms keyed by a column.
class TestFieldJson : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void getText_data();
    void getText();
    void getInteger_data();
    void getInteger();
    void getDateTime_data();
    void getDateTime();
    void getDate_data();
    void getDate();
    void getOtherTypes();
    void arrayByColumn();
    void insertArrayByColumn();
    void keyValWithArray();
    void keyValTemplate();
    void keyValListBuildsARow();
    void noColumn();

private:
    // m_table is declared before the fields, so it is built first. Each field takes it as parent
    // and is deleted by its destructor, never by the test.
    TableDef m_table { QStringLiteral("resa"), QString(), false, nullptr };
    StringField *m_name = new StringField(QStringLiteral("name"), DataFlag::NORMAL, QString(), QString(), &m_table);
    GuidField *m_guid = new GuidField(QStringLiteral("guid"), DataFlag::PR_KEY, QString(), QString(), &m_table);
    IntegerField *m_count = new IntegerField(QStringLiteral("count"), DataFlag::NORMAL, QString(), QString(), &m_table);
    DateTimeField *m_start = new DateTimeField(QStringLiteral("start"), DataFlag::NORMAL, QString(), QString(), &m_table);
    DateField *m_day = new DateField(QStringLiteral("day"), DataFlag::NORMAL, QString(), QString(), &m_table);
    TimeField *m_time = new TimeField(QStringLiteral("time"), DataFlag::NORMAL, QString(), QString(), &m_table);
    ArrayField *m_pets = new ArrayField(QStringLiteral("pets"), DataFlag::NORMAL, QString(), QString(), &m_table);
    DurationField *m_delay = new DurationField(QStringLiteral("delay"), DataFlag::NORMAL, QString(), QString(), &m_table);
};

void TestFieldJson::initTestCase()
{
    // Counts the eight fields created by the member initializers, confirming each one became a
    // child of m_table.
    QCOMPARE(m_table.children().size(), 8);
}

void TestFieldJson::getText_data()
{
    QTest::addColumn<JsonObject>("row");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << JsonObject { { "name", "Rex" } } << "Rex";
    QTest::newRow("absent") << JsonObject() << "";
    // A number or a null under a text column reads as an empty string, the same as an absent key.
    QTest::newRow("number") << JsonObject { { "name", 4 } } << "";
    QTest::newRow("null") << JsonObject { { "name", QJsonValue::Null } } << "";
}

void TestFieldJson::getText()
{
    QFETCH(JsonObject, row);
    QFETCH(QString, text);
    QCOMPARE(row.get(m_name), text);
    // Lookup goes by the field's own name, so the guid column reads empty even when name holds
    // text.
    QCOMPARE(row.get(m_guid), QString()); // another column
}

void TestFieldJson::getInteger_data()
{
    QTest::addColumn<JsonObject>("row");
    QTest::addColumn<int>("value");
    QTest::newRow("whole number") << JsonObject { { "count", 3 } } << 3;
    // Only whole numbers that fit in an int are read. The value 2.5, the text 5, and 1e12, which
    // exceeds the int maximum of 2147483647, all give 0.
    QTest::newRow("fraction") << JsonObject { { "count", 2.5 } } << 0;
    QTest::newRow("text") << JsonObject { { "count", "5" } } << 0;
    QTest::newRow("absent") << JsonObject() << 0;
    QTest::newRow("beyond int") << JsonObject { { "count", 1e12 } } << 0;
}

void TestFieldJson::getInteger()
{
    QFETCH(JsonObject, row);
    QFETCH(int, value);
    QCOMPARE(row.get(m_count), value);
}

void TestFieldJson::getDateTime_data()
{
    QTest::addColumn<JsonObject>("row");
    QTest::addColumn<QString>("written");
    QTest::newRow("date-time") << JsonObject { { "start", "2024-05-06 10:30:00" } } << "2024-05-06 10:30:00";
    // The row named gap must come back with the same wall-clock hour it was written with.
    QTest::newRow("gap") << JsonObject { { "start", "2024-03-31 02:30:00" } } << "2024-03-31 02:30:00";
    // The storage form puts a space between date and time. The T separator gives an invalid value
    // and an empty string, while a string with milliseconds still parses and formats back to whole
    // seconds.
    QTest::newRow("T separator") << JsonObject { { "start", "2024-05-06T10:30:00" } } << "";
    QTest::newRow("longer") << JsonObject { { "start", "2024-05-06 10:30:00.000" } } << "2024-05-06 10:30:00";
    QTest::newRow("absent") << JsonObject() << "";
}

void TestFieldJson::getDateTime()
{
    QFETCH(JsonObject, row);
    QFETCH(QString, written);
    const QDateTime value = row.get(m_start);
    // An empty expected string stands for an invalid value, so validity and formatted text are
    // checked together.
    QCOMPARE(value.isValid(), !written.isEmpty());
    QCOMPARE(formatStorageDateTime(value), written);
}

void TestFieldJson::getDate_data()
{
    QTest::addColumn<JsonObject>("row");
    QTest::addColumn<QDate>("date");
    QTest::newRow("date") << JsonObject { { "day", "2024-05-06" } } << QDate(2024, 5, 6);
    // A date column takes the leading date of a date-time string but rejects the day/month/year
    // display form.
    QTest::newRow("head of a date-time") << JsonObject { { "day", "2024-05-06 23:59:59" } } << QDate(2024, 5, 6);
    QTest::newRow("display form") << JsonObject { { "day", "06/05/2024" } } << QDate();
    QTest::newRow("absent") << JsonObject() << QDate();
}

void TestFieldJson::getDate()
{
    QFETCH(JsonObject, row);
    QFETCH(QDate, date);
    QCOMPARE(row.get(m_day), date);
}

void TestFieldJson::getOtherTypes()
{
    const JsonObject row { { "time", "08:30:59" }, { "delay", "3 D" }, { "pets", QJsonArray { 1 } } };
    // A time keeps only hours and minutes, so the 59 seconds are dropped. The delay text 3 D reads
    // as a Duration of three days.
    QCOMPARE(row.get(m_time), QTime(8, 30));
    QCOMPARE(row.get(m_delay), Duration(DurationUnit::DAYS, 3));
    QCOMPARE(row.get(m_pets), (QJsonArray { 1 }));
}

void TestFieldJson::arrayByColumn()
{
    const JsonObject withArray { { "pets", QJsonArray { 1, 2 } } };
    // array() returns the value only when it really is a JSON array. An object, text that looks
    // like an array, or an absent key all give an empty array.
    QCOMPARE(withArray.array(m_pets).array(), (QJsonArray { 1, 2 }));
    const JsonObject withObject { { "pets", QJsonObject { { "a", 1 } } } };
    QVERIFY(withObject.array(m_pets).isEmpty());
    const JsonObject withText { { "pets", "[1]" } };
    QVERIFY(withText.array(m_pets).isEmpty());
    QVERIFY(JsonObject().array(m_pets).isEmpty());
}

void TestFieldJson::insertArrayByColumn()
{
    JsonObject row { { "pets", 1 } };
    // insert replaces whatever the key held, even a number. An empty JsonArray is stored as an
    // empty array rather than removing the key.
    row.insert(m_pets, JsonArray(QJsonArray { "a" }));
    QCOMPARE(row.value(QStringLiteral("pets")), QJsonValue(QJsonArray { "a" }));
    row.insert(m_pets, JsonArray());
    QCOMPARE(row.value(QStringLiteral("pets")), QJsonValue(QJsonArray()));
}

void TestFieldJson::keyValWithArray()
{
    // The third argument says whether the entry is present; false keeps the key but leaves the
    // value undefined.
    const JsonObject::KeyVal present(m_pets, JsonArray(QJsonArray { 1 }), true);
    QCOMPARE(present.key(), QStringLiteral("pets"));
    QCOMPARE(present.value(), QJsonValue(QJsonArray { 1 }));
    const JsonObject::KeyVal absent(m_pets, JsonArray(QJsonArray { 1 }), false);
    QCOMPARE(absent.key(), QStringLiteral("pets"));
    QVERIFY(absent.value().isUndefined());
}

void TestFieldJson::keyValTemplate()
{
    QCOMPARE(JsonObject::KeyVal(m_name, QStringLiteral("Rex"), true).value(), QJsonValue("Rex"));
    QCOMPARE(JsonObject::KeyVal(m_name, QString(), true).value(), QJsonValue(""));
    QVERIFY(JsonObject::KeyVal(m_name, QStringLiteral("Rex"), false).value().isUndefined());
    QCOMPARE(JsonObject::KeyVal(m_guid, QStringLiteral("{abc}"), true).key(), QStringLiteral("guid"));
    // A time is written as hours and minutes, so 08:05:59 gives 08:05. An invalid time gives an
    // empty string, and a default Duration gives the text disabled.
    QCOMPARE(JsonObject::KeyVal(m_time, QTime(8, 5, 59), true).value(), QJsonValue("08:05"));
    QCOMPARE(JsonObject::KeyVal(m_time, QTime(), true).value(), QJsonValue(""));
    QCOMPARE(JsonObject::KeyVal(m_start, parseStorageDateTime(QStringLiteral("2024-03-31 02:30:00")), true).value(),
             QJsonValue("2024-03-31 02:30:00"));
    QCOMPARE(JsonObject::KeyVal(m_delay, Duration(), true).value(), QJsonValue("disabled"));
}

void TestFieldJson::keyValListBuildsARow()
{
    // With hasTime false, the time entry is undefined and left out of the row, so the row holds
    // four keys. An empty name still lands as an empty string.
    const bool hasTime = false;
    const JsonObject row {
        JsonObject::KeyVal(m_guid, QStringLiteral("g1"), true),
        JsonObject::KeyVal(m_name, QString(), true),
        JsonObject::KeyVal(m_time, QTime(9, 0), hasTime),
        JsonObject::KeyVal(m_pets, JsonArray(QJsonArray { "p" }), true),
        JsonObject::KeyVal(QStringLiteral("extra"), 1),
    };
    QCOMPARE(row.object(), (QJsonObject { { "guid", "g1" }, { "name", "" }, { "pets", QJsonArray { "p" } }, { "extra", 1 } }));
}

void TestFieldJson::noColumn()
{
    const FieldDef *none = nullptr;
    // The row already holds an array under the empty key, yet a null field still reads an empty
    // array, so a null field does not stand for the empty-string key. Inserting through it leaves
    // the size at 1.
    JsonObject row { { "", QJsonArray { 1 } } };
    QVERIFY(row.array(none).isEmpty());
    row.insert(none, JsonArray(QJsonArray { 2 }));
    QCOMPARE(row.size(), 1);
    QVERIFY(JsonObject::KeyVal(none, JsonArray(QJsonArray { 2 }), true).value().isUndefined());
    QCOMPARE(jsonKeyOf(none), QString());
    QCOMPARE(jsonKeyOf(m_name), QStringLiteral("name"));
}

QTEST_GUILESS_MAIN(TestFieldJson)
#include "tst_fieldjson.moc"
