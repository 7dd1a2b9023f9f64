/*
 * Tests EnumHelper, which converts between a holder's keys and its int values: strict reading from
 * strings and JSON, validation of ints, and writing ints back as keys. Most rows use AnimalType
 * and AgendaPalette, whose first keys differ. everyHolder expands the shared type-list macro to
 * check every holder's meta-enumeration in one data table. Each case calls static helpers, with
 * nothing to set up.
 */
#include "data/fields/enumfields.h"

#include <QtTest>

using namespace Ombrel;

class TestEnumHelper : public QObject
{
    Q_OBJECT

private slots:
    void fromString_data();
    void fromString();
    void fromJson_data();
    void fromJson();
    void validate_data();
    void validate();
    void toString_data();
    void toString();
    void everyHolder_data();
    void everyHolder();
};

void TestEnumHelper::fromString_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("value");

    // Keys match only exactly. Another case, blanks, a qualifying prefix, an embedded NUL or a
    // non-Latin-1 character all give -1, and so does the first key, whose value is -1.
    QTest::newRow("DOG") << "AnimalType" << "DOG" << 0;
    QTest::newRow("HUMAN") << "AnimalType" << "HUMAN" << 4;
    QTest::newRow("first key") << "AnimalType" << "UNKNOWN" << -1;
    QTest::newRow("lower case") << "AnimalType" << "dog" << -1;
    QTest::newRow("mixed case") << "AnimalType" << "Dog" << -1;
    QTest::newRow("leading blank") << "AnimalType" << " DOG" << -1;
    QTest::newRow("trailing blank") << "AnimalType" << "DOG " << -1;
    QTest::newRow("empty") << "AnimalType" << "" << -1;
    QTest::newRow("null") << "AnimalType" << QString() << -1;
    QTest::newRow("qualified key") << "AnimalType" << "AnimalType::DOG" << -1;
    // The length of 5 keeps the NUL and the trailing X, so the string is not just DOG.
    QTest::newRow("embedded zero") << "AnimalType" << QString::fromLatin1("DOG\0X", 5) << -1;
    QTest::newRow("not Latin-1") << "AnimalType" << QString::fromUtf8("DOG\u20AC") << -1;
    // AgendaPalette values are not small consecutive numbers: COLOR_00 is 10000536 and COLOR_12 is
    // 16604687.
    QTest::newRow("palette colour") << "AgendaPalette" << "COLOR_00" << 10000536;
    QTest::newRow("palette last") << "AgendaPalette" << "COLOR_12" << 16604687;
    QTest::newRow("palette first") << "AgendaPalette" << "UNDEFINED" << -1;
    QTest::newRow("palette lower") << "AgendaPalette" << "color_00" << -1;
    QTest::newRow("palette empty") << "AgendaPalette" << "" << -1;
}

void TestEnumHelper::fromString()
{
    QFETCH(QString, holder);
    QFETCH(QString, key);
    QFETCH(int, value);
    QCOMPARE(holder == "AnimalType" ? EnumHelper<AnimalType>::fromString(key) : EnumHelper<AgendaPalette>::fromString(key),
             value);
}

void TestEnumHelper::fromJson_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("value");

    // Only a JSON string holding an exact key is read. The number 2 reads as -1 even though it is
    // HORSE's value, as do booleans, null, undefined, containers and a missing member.
    QTest::newRow("string") << QJsonValue("HORSE") << 2;
    QTest::newRow("lower-case string") << QJsonValue("horse") << -1;
    QTest::newRow("number of a value") << QJsonValue(2) << -1;
    QTest::newRow("boolean") << QJsonValue(true) << -1;
    QTest::newRow("null") << QJsonValue(QJsonValue::Null) << -1;
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << -1;
    // Looking up an absent member yields an Undefined QJsonValue.
    QTest::newRow("missing member") << QJsonObject().value("pet_type") << -1;
    QTest::newRow("array") << QJsonValue(QJsonArray { "DOG" }) << -1;
    QTest::newRow("object") << QJsonValue(QJsonObject { { "DOG", 0 } }) << -1;
}

void TestEnumHelper::fromJson()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, value);
    QCOMPARE(EnumHelper<AnimalType>::fromJson(json), value);
}

void TestEnumHelper::validate_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("value");

    // validate returns the input if it is a declared value and -1 otherwise. For AnimalType, 7
    // lies above the declared values and -5 below, and int max must also give -1.
    QTest::newRow("declared") << "AnimalType" << 2 << 2;
    QTest::newRow("zero") << "AnimalType" << 0 << 0;
    QTest::newRow("first") << "AnimalType" << -1 << -1;
    QTest::newRow("above the range") << "AnimalType" << 7 << -1;
    QTest::newRow("below the range") << "AnimalType" << -5 << -1;
    QTest::newRow("int max") << "AnimalType" << std::numeric_limits<int>::max() << -1;
    QTest::newRow("palette colour") << "AgendaPalette" << 10000536 << 10000536;
    // 0 is DOG's value in AnimalType but no AgendaPalette value, and 10000537, one past COLOR_00,
    // is rejected too, so only declared values pass.
    QTest::newRow("palette zero is no colour") << "AgendaPalette" << 0 << -1;
    QTest::newRow("palette near a colour") << "AgendaPalette" << 10000537 << -1;
}

void TestEnumHelper::validate()
{
    QFETCH(QString, holder);
    QFETCH(int, input);
    QFETCH(int, value);
    QCOMPARE(holder == "AnimalType" ? EnumHelper<AnimalType>::validate(input) : EnumHelper<AgendaPalette>::validate(input),
             value);
}

void TestEnumHelper::toString_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("key");

    // -1 becomes the holder's first key, and any undeclared value becomes the empty string, not
    // the first key.
    QTest::newRow("first") << "AnimalType" << -1 << "UNKNOWN";
    QTest::newRow("CAT") << "AnimalType" << 1 << "CAT";
    QTest::newRow("undeclared") << "AnimalType" << 99 << "";
    QTest::newRow("palette first") << "AgendaPalette" << -1 << "UNDEFINED";
    QTest::newRow("palette colour") << "AgendaPalette" << 38800 << "COLOR_07";
    QTest::newRow("palette undeclared") << "AgendaPalette" << 7 << "";
}

void TestEnumHelper::toString()
{
    QFETCH(QString, holder);
    QFETCH(int, value);
    QFETCH(QString, key);
    const QString text = holder == "AnimalType" ? EnumHelper<AnimalType>::toString(value)
                                                : EnumHelper<AgendaPalette>::toString(value);
    QCOMPARE(text, key);
}

// Every holder that a column type serves: its "Type" meta-enumeration, its key count and the
// first key that unknown input falls back to.
void TestEnumHelper::everyHolder_data()
{
    QTest::addColumn<QString>("enumName");
    QTest::addColumn<int>("keyCount");
    QTest::addColumn<int>("expectedKeyCount");
    QTest::addColumn<QString>("firstKey");
    QTest::addColumn<int>("fallback");
    QTest::addColumn<bool>("cached");

    // The expected counts include the first key; for example, AgendaPalette's 14 is COLOR_00 to
    // COLOR_12 plus UNDEFINED. A holder missing from this table yields -1 and fails the count
    // check.
    const QHash<QString, int> keyCounts {
        { "AddressType", 7 }, { "AnimalType", 6 }, { "Application", 8 }, { "BookingType", 4 },
        { "ContactType", 4 }, { "Country", 38 }, { "DocCategory", 10 }, { "EventAction", 4 },
        { "FileType", 20 }, { "Gender", 3 }, { "Gift", 6 }, { "MangoPayJobType", 10 },
        { "Module", 6 }, { "OnlinePayStatus", 21 }, { "Origin", 7 }, { "AgendaPalette", 14 },
        { "ParticipantState", 3 }, { "Payment", 8 }, { "ServiceCategory", 7 }, { "TableExportFormat", 4 },
        { "TriState", 3 }, { "Unit", 3 }, { "Weekday", 8 },
    };
// Each row is tagged with the holder name. The last column compares the addresses from two
// metaEnum() calls, so it checks that one stored QMetaEnum is returned.
#define HOLDER_ROW(Name, Holder) \
    QTest::newRow(#Holder) << QString::fromLatin1(EnumHelper<Holder>::metaEnum().enumName()) \
                           << EnumHelper<Holder>::metaEnum().keyCount() \
                           << keyCounts.value(QStringLiteral(#Holder), -1) \
                           << QString::fromLatin1(EnumHelper<Holder>::metaEnum().key(0)) \
                           << EnumHelper<Holder>::fromString(QStringLiteral("no such key")) \
                           << (&EnumHelper<Holder>::metaEnum() == &EnumHelper<Holder>::metaEnum());
    OMBREL_ENUM_FIELD_TYPES(HOLDER_ROW)
#undef HOLDER_ROW
}

void TestEnumHelper::everyHolder()
{
    QFETCH(QString, enumName);
    QFETCH(int, keyCount);
    QFETCH(int, expectedKeyCount);
    QFETCH(QString, firstKey);
    QFETCH(int, fallback);
    QFETCH(bool, cached);

    // Every holder declares its keys in an enumeration named Type, and key(0) is its first key.
    QCOMPARE(enumName, QStringLiteral("Type"));
    QCOMPARE(keyCount, expectedKeyCount);
    // The data tag is the holder name, so only AgendaPalette expects UNDEFINED as key 0.
    QCOMPARE(firstKey, QString::fromLatin1(QTest::currentDataTag()) == "AgendaPalette" ? "UNDEFINED" : "UNKNOWN");
    QCOMPARE(fallback, -1);
    QVERIFY(cached);
}

QTEST_GUILESS_MAIN(TestEnumHelper)
#include "tst_enumhelper.moc"
