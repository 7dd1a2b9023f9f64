/*
 * Checks the JsonObject and JsonArray wrappers, the walkers over QJson containers, parsing from
 * text and bytes, the refusal of repeated keys and raw control characters, the text forms, and the
 * string-list helpers. Each `_data` slot fills rows that QFETCH hands to the slot of the same
 * name, run once per row. No state is shared between cases, so each builds its own values.
 */
#include "core/json.h"

#include <QtTest>

using namespace Ombrel;

class TestJson : public QObject
{
    Q_OBJECT

private slots:
    void pairListsFollowTheInsertRule_data();
    void pairListsFollowTheInsertRule();
    void keyValListAndInsert();
    void valueOfAnAbsentKeyIsUndefined();
    void assignmentAndIteration();

    void arrayContainsAndNesting();
    void arrayRemovalsOutOfRange();
    void arrayElementAccess();
    void appendAllToItselfDoubles();
    void arrayFromObjects();

    void rowWalkers();

    void parsing_data();
    void parsing();
    void jsonToTextForms();
    void repeatedKeys_data();
    void repeatedKeys();
    void rawControlCharacters_data();
    void rawControlCharacters();
    void stringLists();
};

// Each row builds a JsonObject from pairs applied in order, so a later pair decides a key's fate.
// In row one, a=1 is stored, b (undefined) is skipped, and a=2 replaces a=1, giving {a:2}.
void TestJson::pairListsFollowTheInsertRule_data()
{
    QTest::addColumn<JsonObject>("object");
    QTest::addColumn<QJsonObject>("expected");

    QTest::newRow("later pair replaces, undefined is left out")
        << JsonObject { { "a", 1 }, { "b", QJsonValue(QJsonValue::Undefined) }, { "a", 2 } } << QJsonObject { { "a", 2 } };
    QTest::newRow("undefined removes an earlier pair")
        << JsonObject { { "a", 1 }, { "a", QJsonValue(QJsonValue::Undefined) } } << QJsonObject();
    QTest::newRow("null is a value")
        << JsonObject { { "a", QJsonValue(QJsonValue::Null) } } << QJsonObject { { "a", QJsonValue(QJsonValue::Null) } };
    QTest::newRow("empty text is a value") << JsonObject { { "a", "" } } << QJsonObject { { "a", "" } };
}

void TestJson::pairListsFollowTheInsertRule()
{
    QFETCH(JsonObject, object);
    QFETCH(QJsonObject, expected);
    // size() and isEmpty() must follow the stored object, not the pair count. The first row lists
    // three pairs but has size 1.
    QCOMPARE(object.object(), expected);
    QCOMPARE(object.size(), expected.size());
    QCOMPARE(object.isEmpty(), expected.isEmpty());
}

void TestJson::keyValListAndInsert()
{
    // A KeyVal with an undefined value is left out, as with plain pairs: only x and z remain.
    JsonObject object {
        JsonObject::KeyVal(QStringLiteral("x"), 1),
        JsonObject::KeyVal(QStringLiteral("y"), QJsonValue(QJsonValue::Undefined)),
        JsonObject::KeyVal(QStringLiteral("z"), QStringLiteral("text")),
    };
    QCOMPARE(object.toObject(), (QJsonObject { { "x", 1 }, { "z", "text" } }));

    // Inserting undefined under an existing key removes it, the same rule the pair lists follow.
    object.insert(QStringLiteral("x"), QJsonValue(QJsonValue::Undefined));
    QCOMPARE(object.toObject(), (QJsonObject { { "z", "text" } }));
    object.insert(JsonObject::KeyVal(QStringLiteral("w"), true));
    QCOMPARE(object.value(QStringLiteral("w")), QJsonValue(true));
    object.clear();
    QVERIFY(object.isEmpty());

    const JsonObject::KeyVal copy = JsonObject::KeyVal(QStringLiteral("k"), 3);
    // A copied KeyVal keeps both its key and its value.
    const JsonObject::KeyVal again(copy);
    QCOMPARE(again.key(), QStringLiteral("k"));
    QCOMPARE(again.value(), QJsonValue(3));
}

void TestJson::valueOfAnAbsentKeyIsUndefined()
{
    const JsonObject object { { "a", 1 } };
    // A missing key reads as Undefined, not Null, so callers can tell absence from an explicit
    // null.
    QVERIFY(object.value(QStringLiteral("b")).isUndefined());
    QCOMPARE(object.value(QStringLiteral("a")), QJsonValue(1));
}

void TestJson::assignmentAndIteration()
{
    JsonObject object;
    object = QJsonObject { { "b", 2 }, { "a", 1 } };
    QStringList keys;
    // Iteration follows QJsonObject's key order, not assignment order: b then a is visited as a,
    // b.
    for (auto it = object.begin(); it != object.end(); ++it)
        keys << it.key();
    QCOMPARE(keys, (QStringList { "a", "b" }));

    // Inserting into the copy must leave the original at two members.
    JsonObject other(object);
    other.insert(QStringLiteral("c"), 3);
    QCOMPARE(object.size(), 2); // copies are independent
    QCOMPARE(other.size(), 3);
}

void TestJson::arrayContainsAndNesting()
{
    JsonArray array;
    array.append(1);
    array.append(JsonObject { { "a", 1 } });
    array.append(JsonArray(QJsonArray { 1, 2 }));
    array.prepend(QStringLiteral("first"));
    // Inserting at index 1 gives the order "first", [3], 1, {a:1}, [1,2], five elements in all.
    array.insert(1, JsonArray(QJsonArray { 3 }));

    QCOMPARE(array.size(), 5);
    QVERIFY(array.contains(QJsonValue(1)));
    QVERIFY(array.contains(JsonObject { { "a", 1 } }));
    QVERIFY(!array.contains(JsonObject { { "a", 2 } }));
    QVERIFY(array.contains(JsonArray(QJsonArray { 1, 2 })));
    QVERIFY(array.contains(JsonArray(QJsonArray { 3 })));
    // A nested array is one element, never spliced in.
    QVERIFY(!array.contains(QJsonValue(2)));
    // Each appended JsonArray is stored as one nested array element.
    QCOMPARE(array.at(1), QJsonValue(QJsonArray { 3 }));
    QCOMPARE(array.first(), QJsonValue(QStringLiteral("first")));
}

void TestJson::arrayRemovalsOutOfRange()
{
    JsonArray empty;
    // Removing from an empty array does nothing rather than failing.
    empty.removeLast();
    empty.removeFirst();
    empty.removeAt(0);
    QVERIFY(empty.isEmpty());
    // firstObject and lastObject of an empty array give an empty object.
    QVERIFY(empty.firstObject().isEmpty());
    QVERIFY(empty.lastObject().isEmpty());

    JsonArray array(QJsonArray { 1, 2, 3 });
    // Indices 3 and -1 fall outside a three-element array and are ignored, leaving it unchanged.
    array.removeAt(3);
    array.removeAt(-1);
    QCOMPARE(array.array(), (QJsonArray { 1, 2, 3 }));
    array.removeAt(1);
    QCOMPARE(array.array(), (QJsonArray { 1, 3 }));
    array.removeFirst();
    array.removeLast();
    QVERIFY(array.isEmpty());
}

void TestJson::arrayElementAccess()
{
    const JsonArray array(QJsonArray { QJsonObject { { "a", 1 } }, 5, QJsonObject { { "z", 26 } } });
    // Out-of-range reads give Undefined rather than failing.
    QVERIFY(array.at(3).isUndefined());
    QVERIFY(array.at(-1).isUndefined());
    QCOMPARE(array.firstObject().value(QStringLiteral("a")), QJsonValue(1));
    QCOMPARE(array.lastObject().value(QStringLiteral("z")), QJsonValue(26));
    // When the first element is not an object, firstObject gives an empty object.
    QVERIFY(JsonArray(QJsonArray { 5 }).firstObject().isEmpty());
    int count = 0;
    for (const QJsonValue &value : array) {
        Q_UNUSED(value)
        ++count;
    }
    QCOMPARE(count, 3);
}

void TestJson::appendAllToItselfDoubles()
{
    JsonArray array(QJsonArray { 1, 2 });
    // Appending an array to itself adds its two original elements once, giving four rather than
    // growing without end.
    array.appendAll(array);
    QCOMPARE(array.array(), (QJsonArray { 1, 2, 1, 2 }));
    JsonArray other(QJsonArray { 3 });
    // The argument's elements are appended one by one, but a nested array among them stays a
    // single element.
    other.appendAll(JsonArray(QJsonArray { QJsonArray { 4 }, 5 }));
    QCOMPARE(other.array(), (QJsonArray { 3, QJsonArray { 4 }, 5 }));
}

void TestJson::arrayFromObjects()
{
    const JsonArray array { JsonObject { { "a", 1 } }, JsonObject { { "b", 2 } } };
    QCOMPARE(array.toArray(), (QJsonArray { QJsonObject { { "a", 1 } }, QJsonObject { { "b", 2 } } }));
    JsonArray assigned;
    assigned = QJsonArray { 7 };
    QCOMPARE(assigned.last(), QJsonValue(7));
}

void TestJson::rowWalkers()
{
    const QJsonArray rows { QJsonObject { { "id", "a" } }, 12, QJsonObject { { "id", "c" } } };
    QStringList ids;
    // The number 12 is walked as an empty object rather than skipped, so its id is a null QString
    // and the positions line up.
    for (const QJsonObject &row : jsonObjectsOf(rows))
        ids << row.value(QStringLiteral("id")).toString();
    QCOMPARE(ids, (QStringList { "a", QString(), "c" }));

    int objects = 0;
    for (const JsonObject &row : jsonObjectWrappersOf(rows))
        objects += row.isEmpty() ? 0 : 1;
    QCOMPARE(objects, 2);

    QStringList texts;
    // A non-string element yields an empty string in its place.
    for (const QString &text : jsonStringsOf(QJsonArray { "x", 1, "y" }))
        texts << text;
    QCOMPARE(texts, (QStringList { "x", "", "y" }));

    QStringList members;
    // Members come as key/value pairs in key order.
    for (const auto &member : jsonMembersOf(QJsonObject { { "k", 1 }, { "l", 2 } }))
        members << member.first + QString::number(member.second.toInt());
    QCOMPARE(members, (QStringList { "k1", "l2" }));

    int visited = 0;
    // An empty array yields no iteration at all.
    for (const QJsonObject &row : jsonObjectsOf(QJsonArray())) {
        Q_UNUSED(row)
        ++visited;
    }
    QCOMPARE(visited, 0);
}

void TestJson::parsing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QJsonObject>("object");
    QTest::addColumn<QJsonArray>("array");

    // Each row gives both expected results. The parser of the other kind returns an empty
    // container, so "[1, 2]" yields an empty object.
    QTest::newRow("object") << R"({"a": 1})" << QJsonObject { { "a", 1 } } << QJsonArray();
    QTest::newRow("array") << "[1, 2]" << QJsonObject() << QJsonArray { 1, 2 };
    QTest::newRow("not JSON") << "not json" << QJsonObject() << QJsonArray();
    // Cut, empty or non-JSON text yields empty containers, not an error value.
    QTest::newRow("truncated") << R"({"a": )" << QJsonObject() << QJsonArray();
    QTest::newRow("empty") << "" << QJsonObject() << QJsonArray();
    QTest::newRow("unicode") << QStringLiteral("{\"n\": \"Zo\u00e9\"}") << QJsonObject { { "n", QStringLiteral("Zo\u00e9") } }
                             << QJsonArray();
}

void TestJson::parsing()
{
    QFETCH(QString, text);
    QFETCH(QJsonObject, object);
    QFETCH(QJsonArray, array);

    // The text and bytes forms must agree. The bytes are UTF-8, so the accented row also checks
    // decoding.
    QCOMPARE(jsonObjectFromText(text), object);
    QCOMPARE(jsonObjectFromBytes(text.toUtf8()), object);
    QCOMPARE(jsonArrayFromText(text), array);
    QCOMPARE(jsonArrayFromBytes(text.toUtf8()), array);
}

void TestJson::repeatedKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("repeated");
    // The same key at different nesting levels, or in sibling objects, is no repeat; only keys
    // within one object count.
    QTest::newRow("distinct keys") << QByteArray(R"({"a":1,"b":{"a":2},"c":[{"a":3},{"a":4}]})") << false;
    QTest::newRow("same key in sibling objects") << QByteArray(R"([{"a":[1]},{"a":[2]}])") << false;
    QTest::newRow("key as a value") << QByteArray(R"({"a":"a","b":"a"})") << false;
    // Braces and escaped quotes inside strings must not be taken for structure.
    QTest::newRow("braces and quotes in strings") << QByteArray(R"({"a":"}{\"a\":","b":1})") << false;
    // Qt 5's parser leaks the container a repeated key replaces (found by fuzzing the rows).
    QTest::newRow("repeated array") << QByteArray(R"({"a":[1],"a":[2]})") << true;
    QTest::newRow("repeated object, nested") << QByteArray(R"([{"x":{"a":{"b":1},"a":2}}])") << true;
    // The escaped key decodes to the same name, so keys are compared after unescaping.
    QTest::newRow("repeated through an escape") << QByteArray(R"({"a":[1],"\u0061":[2]})") << true;
    QTest::newRow("repeated with escapes both") << QByteArray(R"({"\"q\n":1,"\"q\u000a":2})") << true;
    QTest::newRow("repeated plain values") << QByteArray(R"({"a":1,"a":2})") << true;
    // A repeat is found even in an object that never closes.
    QTest::newRow("repeated in an unclosed object") << QByteArray(R"({"a":[1],"a":[2])") << true;
    QTest::newRow("not JSON") << QByteArray("garbage ]]} {") << false;
}

void TestJson::repeatedKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, repeated);
    // A repeated key makes parseJson return a null document and jsonObjectFromBytes an empty
    // object. Otherwise parseJson must match Qt's own parse exactly.
    QCOMPARE(hasDuplicateKeys(text), repeated);
    if (repeated) {
        QVERIFY(parseJson(text).isNull());
        QCOMPARE(jsonObjectFromBytes(text), QJsonObject());
    } else {
        QCOMPARE(parseJson(text), QJsonDocument::fromJson(text));
    }
}

void TestJson::rawControlCharacters_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("refused");
    // Qt compares keys only up to a raw NUL: the object came out with its keys out of order.
    static const char nulKeys[] = "{\"\0\0b\":1,\"\0\1a\":2}";
    // `sizeof nulKeys - 1` drops only the terminating NUL and keeps the embedded ones. A plain
    // char pointer would stop the QByteArray at the first NUL.
    QTest::newRow("NUL in keys") << QByteArray(nulKeys, sizeof nulKeys - 1) << true;
    // A raw line break inside a string is refused; an escaped one is not.
    QTest::newRow("line break in a value") << QByteArray("{\"a\":\"x\ny\"}") << true;
    QTest::newRow("tab after a backslash") << QByteArray("{\"a\":\"x\\\ty\"}") << true;
    QTest::newRow("escaped NUL and line break") << QByteArray(R"({"\u0000a":"x\ny\u0001"})") << false;
    // Tabs and line breaks between tokens are ordinary whitespace and pass.
    QTest::newRow("control characters between tokens") << QByteArray("{\n\t\"a\" :\r\n1}") << false;
}

void TestJson::rawControlCharacters()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, refused);
    // The fault kind must match, and a refused text must also make parseJson return a null
    // document.
    QCOMPARE(jsonTextFault(text), refused ? JsonTextFault::RawControlCharacter : JsonTextFault::None);
    QCOMPARE(parseJson(text).isNull(), refused);
    if (!refused)
        QCOMPARE(parseJson(text), QJsonDocument::fromJson(text));
}

void TestJson::jsonToTextForms()
{
    const QJsonObject object { { "a", 1 }, { "n", QStringLiteral("\u00e9") } };
    QCOMPARE(jsonToText(object, false), QStringLiteral("{\"a\":1,\"n\":\"\u00e9\"}"));
    // The indented form uses four spaces per level and ends with a newline.
    QCOMPARE(jsonToText(object, true), QStringLiteral("{\n    \"a\": 1,\n    \"n\": \"\u00e9\"\n}\n"));
    QCOMPARE(jsonToText(QJsonArray { 1, 2 }, false), QStringLiteral("[1,2]"));
    QCOMPARE(jsonToText(QJsonArray(), false), QStringLiteral("[]"));
}

void TestJson::stringLists()
{
    const QStringList texts { "b", "a", "b" };
    QCOMPARE(jsonArrayFromStringList(texts), (QJsonArray { "b", "a", "b" }));
    // Non-string elements become empty strings in place, so the list keeps the array's length.
    QCOMPARE(stringListFromJsonArray(QJsonArray { "x", 3, true, "y" }), (QStringList { "x", "", "", "y" }));
    // The set collapses duplicates: "x" twice and the number's empty string leave two members.
    QCOMPARE(stringSetFromJsonArray(QJsonArray { "x", 3, "x" }), (QSet<QString> { "x", "" }));
    QCOMPARE(concatJsonArrays(QJsonArray { 1 }, QJsonArray { 2, 3 }), (QJsonArray { 1, 2, 3 }));
    // Two empty arrays concatenate to an empty array.
    QCOMPARE(concatJsonArrays(QJsonArray(), QJsonArray()), QJsonArray());
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
