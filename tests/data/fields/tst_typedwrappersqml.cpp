/*
 * Loads QML text through an engine whose root context exposes one wrapper for each column of a
 * pets table, and checks what that QML sees. It covers the JavaScript types of oldValue and
 * newValue, writes that are converted or refused, property types taken from the OmbrelTypes
 * module, and which module types cannot be created. init builds the table, its columns and their
 * wrappers, loads a few row values and creates the engine. load compiles a body behind the imports
 * and keeps both the component and the root object. cleanup destroys everything in the reverse
 * order, and because init and cleanup run around every slot, each test starts from the same
 * values.
 */
#include "data/fields/fields.h"

#include "support/signalrecorder.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

#include <limits>
#include <memory>

using namespace Ombrel;

// The typed wrappers as QML files see them through the module "OmbrelTypes" alone: wrapper types
// as property types, typed reads, and writes converted to the held type.
class TestTypedWrappersQml : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedReads();
    void enumerationWrites();
    void dateWrites();
    void dateTimeRewriteIsNoChange();
    void integerWrites_data();
    void integerWrites();
    void wrapperPropertiesAreTyped();
    void membersCannotBeCreated_data();
    void membersCannotBeCreated();
    void importWithoutTypes();

private:
    QObject *load(const QByteArray &body);

    std::unique_ptr<TableDef> m_table;
    // Wrappers by column name. Each is a child of the table held in m_table and is deleted with
    // it, so the hash only borrows the pointers.
    QHash<QString, WrapperDef *> m_values;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQmlComponent> m_component;
    // Root object of the last load; it is created by m_component in m_engine and reads the
    // wrappers through context properties.
    std::unique_ptr<QObject> m_root;
};

void TestTypedWrappersQml::init()
{
    m_table = std::make_unique<TableDef>(QStringLiteral("pets"), QStringLiteral("Animaux"), true, nullptr);
    TableDef *t = m_table.get();
    const QList<FieldDef *> columns {
        new AnimalField(QStringLiteral("pet_type"), DataFlag::MANDTY, QStringLiteral("Esp\u00e8ce"), QString(), t),
        new PaletteField(QStringLiteral("pet_palette"), DataFlag::NORMAL, QString(), QString(), t),
        new DateField(QStringLiteral("pet_birthday"), DataFlag::NORMAL, QString(), QString(), t),
        new DateTimeField(QStringLiteral("pet_seen"), DataFlag::NORMAL, QString(), QString(), t),
        new StringField(QStringLiteral("pet_name"), DataFlag::NORMAL, QString(), QString(), t),
        new PriceField(QStringLiteral("pet_price"), DataFlag::NORMAL, QString(), QString(), t),
        new BooleanField(QStringLiteral("pet_dead"), DataFlag::NORMAL, QString(), QString(), t),
        new PetGuidField(QStringLiteral("pet_guid"), DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QString(), t),
        new CardIdField(QStringLiteral("pet_card"), DataFlag::NORMAL, QString(), QString(), t),
        new CountryField(QStringLiteral("pet_veto_country"), DataFlag::NORMAL, QString(), QString(), t),
        new IntegerField(QStringLiteral("pet_age"), DataFlag::NORMAL, QString(), QString(), t),
    };
    // The wrappers are children of their table here, standing in for a data object.
    for (FieldDef *column : columns)
        m_values.insert(column->name(), column->createWrapper(t));
    // Only these five columns get a row value. The others keep their type's default, which
    // typedReads relies on, for example the empty birthday text.
    m_values.value("pet_type")->update(QJsonObject { { "pet_type", "CAT" } });
    m_values.value("pet_seen")->update(QJsonObject { { "pet_seen", "2024-03-31 02:30:00" } });
    m_values.value("pet_guid")->update(QJsonObject { { "pet_guid", "9c1f" } });
    m_values.value("pet_price")->update(QJsonObject { { "pet_price", 12.5 } });
    m_values.value("pet_age")->update(QJsonObject { { "pet_age", 5 } });

    m_engine = std::make_unique<QQmlEngine>();
    // Each wrapper becomes a context property named after its column, so QML refers to it as
    // pet_type, pet_age and so on.
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        m_engine->rootContext()->setContextProperty(it.key(), it.value());
}

void TestTypedWrappersQml::cleanup()
{
    // The root goes first, then the component and then the engine, while the table still keeps the
    // wrappers they refer to alive.
    m_root.reset();
    m_component.reset();
    m_engine.reset();
    m_values.clear();
    m_table.reset();
}

QObject *TestTypedWrappersQml::load(const QByteArray &body)
{
    m_component = std::make_unique<QQmlComponent>(m_engine.get());
    // The imports are put in front, so a body holds only its root object; the file URL gives the
    // errors a source name.
    m_component->setData("import QtQml 2.15\nimport OmbrelTypes 1.0\n" + body, QUrl(QStringLiteral("file:///typed.qml")));
    m_root.reset(m_component->create());
    // On failure the errors are logged and a null pointer is returned, so every caller checks the
    // result with QVERIFY.
    if (!m_root)
        qWarning() << m_component->errorString();
    return m_root.get();
}

void TestTypedWrappersQml::typedReads()
{
    // Enumerations and prices read as JS numbers; dates, guids and card ids read as strings;
    // booleans read as booleans. The birthday was never loaded, so it reads as empty text.
    // typeLine lists the column's type names from base to most derived, for example
    // String/Guid/PetGuid for the key.
    QObject *root = load(R"(
        QtObject {
            property AnimalWrapper animal: pet_type
            property string animalType: typeof animal.newValue
            property int animalValue: animal.oldValue
            property string dayType: typeof pet_birthday.newValue
            property string dayText: pet_birthday.newValue
            property string seenText: pet_seen.oldValue
            property string priceType: typeof pet_price.newValue
            property real price: pet_price.oldValue
            property string guidType: typeof pet_guid.newValue
            property string guid: pet_guid.newValue
            property string cardType: typeof pet_card.newValue
            property string deadType: typeof pet_dead.newValue
            property string columnLine: animal.field.typeLine.join("/")
            property string columnTable: animal.field.table.name
            property string keyLine: pet_guid.field.typeLine.join("/")
        })");
    QVERIFY(root);
    QCOMPARE(root->property("animalType").toString(), QStringLiteral("number"));
    QCOMPARE(root->property("animalValue").toInt(), int(AnimalType::CAT));
    QCOMPARE(root->property("dayType").toString(), QStringLiteral("string"));
    QCOMPARE(root->property("dayText").toString(), QString());
    QCOMPARE(root->property("seenText").toString(), QStringLiteral("2024-03-31 02:30:00"));
    QCOMPARE(root->property("priceType").toString(), QStringLiteral("number"));
    QCOMPARE(root->property("price").toDouble(), 12.5);
    QCOMPARE(root->property("guidType").toString(), QStringLiteral("string"));
    QCOMPARE(root->property("guid").toString(), QStringLiteral("9c1f"));
    QCOMPARE(root->property("cardType").toString(), QStringLiteral("string"));
    QCOMPARE(root->property("deadType").toString(), QStringLiteral("boolean"));
    QCOMPARE(root->property("columnLine").toString(), QStringLiteral("Animal"));
    QCOMPARE(root->property("columnTable").toString(), QStringLiteral("pets"));
    QCOMPARE(root->property("keyLine").toString(), QStringLiteral("String/Guid/PetGuid"));
}

void TestTypedWrappersQml::enumerationWrites()
{
    QObject *root = load(R"(
        QtObject {
            property int bound: pet_type.newValue
            function write(value) { pet_type.newValue = value; return pet_type.newValue }
            function writePalette(value) { pet_palette.newValue = value; return pet_palette.newValue }
            function writeCountry(value) { pet_veto_country.newValue = value; return pet_veto_country.newValue }
        })");
    QVERIFY(root);
    auto *animal = qobject_cast<AnimalWrapper *>(m_values.value("pet_type"));
    SignalRecorder recorder;
    recorder.watch(animal);

    // Calls one of the QML functions with the value wrapped in a QVariant and returns, as an int,
    // what newValue reads after the write.
    const auto write = [root](const char *function, int value) {
        QVariant result;
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, value));
        return result.toInt();
    };
    // 99 is no animal, so the write stores -1. The bound property and the C++ getter both read -1,
    // while the old value stays CAT, so the wrapper has changed.
    QCOMPARE(write("write", 99), -1);
    QCOMPARE(animal->newValue(), -1);
    QCOMPARE(animal->oldValue(), int(AnimalType::CAT));
    QVERIFY(animal->hasChanged());
    QCOMPARE(root->property("bound").toInt(), -1);
    // Already UNKNOWN: nothing to announce.
    QCOMPARE(write("write", 99), -1);
    QCOMPARE(write("write", -7), -1);
    QCOMPARE(write("write", int(AnimalType::HORSE)), int(AnimalType::HORSE));
    // The second 99 and the -7 find -1 already stored, so of the four writes only the first one
    // and the HORSE write emit newValueChanged.
    QCOMPARE(recorder.names(), (QStringList { "newValueChanged", "newValueChanged" }));
    QCOMPARE(animal->toJson(), QJsonValue("HORSE"));

    // The palette takes 0x1FC500 and serialises it by name. The next value up is refused as -1 and
    // serialises as UNDEFINED. For the country, 36 is accepted and 37 is refused.
    QCOMPARE(write("writePalette", 0x1FC500), 0x1FC500);
    QCOMPARE(m_values.value("pet_palette")->toJson(), QJsonValue("COLOR_08"));
    QCOMPARE(write("writePalette", 0x1FC501), -1);
    QCOMPARE(m_values.value("pet_palette")->toJson(), QJsonValue("UNDEFINED"));
    QCOMPARE(write("writeCountry", int(Country::NEW_CALEDONIA)), 36);
    QCOMPARE(write("writeCountry", 37), -1);
}

void TestTypedWrappersQml::dateWrites()
{
    QObject *root = load(R"(
        QtObject {
            function write(text) { pet_birthday.newValue = text; return pet_birthday.newValue }
        })");
    QVERIFY(root);
    const auto write = [root](const QString &text) {
        QVariant result;
        QMetaObject::invokeMethod(root, "write", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, text));
        return result.toString();
    };
    auto *day = qobject_cast<DateWrapper *>(m_values.value("pet_birthday"));
    SignalRecorder recorder;
    recorder.watch(day);

    // 2024-02-30 is no calendar date, so an invalid date is stored. The unloaded birthday already
    // held an invalid date, so no signal fires.
    QCOMPARE(write(QStringLiteral("2024-02-30")), QString());
    QVERIFY(recorder.names().isEmpty()); // still the invalid date
    // A date-time text keeps only its date part.
    QCOMPARE(write(QStringLiteral("2024-03-01 10:00:00")), QStringLiteral("2024-03-01"));
    QCOMPARE(day->newValue(), QDate(2024, 3, 1));
    QCOMPARE(write(QStringLiteral("2024-02-30")), QString());
    QVERIFY(!day->newValue().isValid());
    QCOMPARE(recorder.names(), (QStringList { "newValueChanged", "newValueChanged" }));
    // An invalid date serialises to an empty string.
    QCOMPARE(day->toJson(), QJsonValue(""));
}

// "2024-03-31 02:30:00" does not exist in Paris (the clocks jump from 02:00 to 03:00); the
// column's text is a wall clock without a zone and must come back unchanged.
void TestTypedWrappersQml::dateTimeRewriteIsNoChange()
{
    QObject *root = load(R"(
        QtObject {
            property bool changed: true
            property string read
            Component.onCompleted: {
                pet_seen.newValue = "2024-03-31 02:30:00";
                changed = pet_seen.hasChanged();
                read = pet_seen.newValue;
            }
        })");
    QVERIFY(root);
    // Writing back the exact text loaded in init must leave the wrapper unchanged, both as QML
    // sees it and as C++ sees it.
    QVERIFY(!root->property("changed").toBool());
    QCOMPARE(root->property("read").toString(), QStringLiteral("2024-03-31 02:30:00"));
    QCOMPARE(m_values.value("pet_seen")->toJson(), QJsonValue("2024-03-31 02:30:00"));
    QVERIFY(!m_values.value("pet_seen")->hasChanged());
}

// An integer column takes the whole part of a number written from QML, as an int property does;
// what is no number within the int range is refused with one log line and the column keeps 5.
void TestTypedWrappersQml::integerWrites_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<int>("held");

    // 5 is the age loaded in init, so a refused row expects the value and the unchanged state it
    // had before the write.
    const int refused = 5;
    QTest::newRow("NaN") << QByteArray("NaN") << refused;
    QTest::newRow("0/0") << QByteArray("0 / 0") << refused;
    QTest::newRow("Infinity") << QByteArray("Infinity") << refused;
    QTest::newRow("-Infinity") << QByteArray("-Infinity") << refused;
    QTest::newRow("3e9") << QByteArray("3e9") << refused;
    QTest::newRow("-3e9") << QByteArray("-3e9") << refused;
    QTest::newRow("int max + 1") << QByteArray("2147483648") << refused;
    QTest::newRow("int min - 1") << QByteArray("-2147483649") << refused;
    QTest::newRow("a text of no number") << QByteArray("'abc'") << refused;
    QTest::newRow("undefined") << QByteArray("undefined") << refused;
    QTest::newRow("42") << QByteArray("42") << 42;
    QTest::newRow("int max") << QByteArray("2147483647") << 2147483647;
    QTest::newRow("int min") << QByteArray("-2147483648") << std::numeric_limits<int>::min();
    // Fractions are cut toward zero, so 2.7 gives 2 and -2.7 gives -2; the text '7' and true
    // convert as JavaScript numbers do.
    QTest::newRow("2.7") << QByteArray("2.7") << 2;
    QTest::newRow("-2.7") << QByteArray("-2.7") << -2;
    QTest::newRow("a text of a number") << QByteArray("'7'") << 7;
    QTest::newRow("true") << QByteArray("true") << 1;
}

void TestTypedWrappersQml::integerWrites()
{
    QFETCH(QByteArray, written);
    QFETCH(int, held);
    auto *age = qobject_cast<IntegerWrapper *>(m_values.value("pet_age"));
    QVERIFY(age);
    // A held value of 5 marks a refused row. The warning must be expected before the load, because
    // the write runs in Component.onCompleted during create.
    if (held == 5)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
            "^>>> \\[ERROR\\] Integer column pet_age refused a value that is no number within the int range: ")));
    QObject *root = load("QtObject {\n"
                         "    property int bound: pet_age.newValue\n"
                         "    Component.onCompleted: pet_age.newValue = " + written + "\n"
                         "}");
    QVERIFY(root);
    QCOMPARE(age->newValue(), held);
    QCOMPARE(root->property("bound").toInt(), held);
    // Every accepted value in the table differs from 5, so hasChanged is true exactly for accepted
    // writes; toJson and the C++ property give the same int.
    QCOMPARE(age->hasChanged(), held != 5);
    QCOMPARE(age->toJson(), QJsonValue(held));
    QCOMPARE(age->property("newValue"), QVariant(held));
}

// A property typed with a module type accepts that class and its subclasses only.
void TestTypedWrappersQml::wrapperPropertiesAreTyped()
{
    // pet_card fits a GuidWrapper property and pet_guid fits StringWrapper and PetGuidWrapper
    // properties. Assigning the animal wrapper to a DecimalWrapper property throws, the catch
    // records this, and the property stays null.
    QObject *root = load(R"(
        QtObject {
            property StringWrapper text: pet_guid
            property GuidWrapper key: pet_card
            property PetGuidWrapper petKey: pet_guid
            property WrapperDef any: pet_type
            property FieldDef column: pet_guid.field
            property GuidField keyColumn: pet_guid.field
            property DecimalWrapper decimal
            property bool refused: false
            Component.onCompleted: {
                try { decimal = pet_type } catch (e) { refused = true }
            }
        })");
    QVERIFY(root);
    QCOMPARE(qvariant_cast<QObject *>(root->property("text")), m_values.value("pet_guid"));
    QCOMPARE(qvariant_cast<QObject *>(root->property("key")), m_values.value("pet_card"));
    QCOMPARE(qvariant_cast<QObject *>(root->property("petKey")), m_values.value("pet_guid"));
    QCOMPARE(qvariant_cast<QObject *>(root->property("any")), m_values.value("pet_type"));
    QCOMPARE(qvariant_cast<QObject *>(root->property("keyColumn")), m_values.value("pet_guid")->field());
    QVERIFY(root->property("refused").toBool());
    QCOMPARE(qvariant_cast<QObject *>(root->property("decimal")), nullptr);
}

void TestTypedWrappersQml::membersCannotBeCreated_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("reason");

    // FieldDef, WrapperDef and TableDef each register a reason text of their own, and the error
    // string must contain it.
    QTest::newRow("FieldDef") << QByteArray("FieldDef") << "Abstract base class !";
    QTest::newRow("WrapperDef") << QByteArray("WrapperDef") << "Abstract base class !";
    QTest::newRow("TableDef") << QByteArray("TableDef") << "C++ constructed class !";
    // Without a default constructor a type has no creation function, and no reason of its own.
    QTest::newRow("StringWrapper") << QByteArray("StringWrapper") << "Element is not creatable.";
    QTest::newRow("AnimalField") << QByteArray("AnimalField") << "Element is not creatable.";
    QTest::newRow("BillGuidWrapper") << QByteArray("BillGuidWrapper") << "Element is not creatable.";
}

// Only the module is imported: the type is found there and its creation refused.
void TestTypedWrappersQml::membersCannotBeCreated()
{
    QFETCH(QByteArray, type);
    QFETCH(QString, reason);
    QQmlComponent component(m_engine.get());
    // There is no QtQml import, so the type can only come from OmbrelTypes. isError is checked
    // right after setData, without create, so the refusal is found when the text is compiled.
    component.setData("import OmbrelTypes 1.0\n" + type + " {}\n", QUrl(QStringLiteral("file:///create.qml")));
    QVERIFY(component.isError());
    const QString errors = component.errorString();
    QVERIFY2(errors.contains(reason), qPrintable(errors));
}

void TestTypedWrappersQml::importWithoutTypes()
{
    // A body that uses no module type still loads with the OmbrelTypes import in place.
    QVERIFY(load("QtObject { property int answer: 42 }"));
    QCOMPARE(m_root->property("answer").toInt(), 42);
}

QTEST_GUILESS_MAIN(TestTypedWrappersQml)
#include "tst_typedwrappersqml.moc"
