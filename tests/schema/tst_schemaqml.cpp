// The schema as QML sees it through the application root's `tables`: tables, columns and keys can
// be read, nothing can be written, and the engine never takes ownership of a definition.

#include "data/schema/databasedef.h"
#include "launcher/commonmodule.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

using namespace Ombrel;

// Each test builds its own QQmlEngine. create() wraps a QML body in a QtObject with the singleton
// exposed as the context property "tables", and the tests then read, write or import through it.
class TestSchemaQml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsTablesAndColumns_data();
    void readsTablesAndColumns();
    void nothingIsWritable();
    void engineLeavesTheSchemaAlive();
    void registeredUncreatable_data();
    void registeredUncreatable();
    void unregisteredTables_data();
    void unregisteredTables();

private:
    std::unique_ptr<QObject> create(QQmlEngine &engine, const QByteArray &body);
};

void TestSchemaQml::initTestCase()
{
    // Runs once before the first test. The import-based tests below depend on the types this call
    // registers.
    registerCommonModule();
}

void TestSchemaQml::init()
{
    // Runs before every test, so each one starts with the singleton owned by C++ whatever an
    // earlier engine did with it.
    QQmlEngine::setObjectOwnership(DatabaseDef::instance(), QQmlEngine::CppOwnership);
}

std::unique_ptr<QObject> TestSchemaQml::create(QQmlEngine &engine, const QByteArray &body)
{
    // Set on each engine passed in, because every test creates a fresh engine with an empty root
    // context.
    engine.rootContext()->setContextProperty(QStringLiteral("tables"), DatabaseDef::instance());
    QQmlComponent component(&engine);
    // The body is placed between the braces of a QtObject. The URL gives the component a location
    // that appears in its errors.
    component.setData("import QtQml 2.15\nQtObject {\n" + body + "\n}\n", QUrl(QStringLiteral("qrc:/schema.qml")));
    std::unique_ptr<QObject> object(component.create());
    // On failure the QML errors are printed and a null object is returned, which the callers check
    // with QVERIFY.
    if (!object)
        qWarning() << component.errors();
    return object;
}

void TestSchemaQml::readsTablesAndColumns_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("column count") << QByteArray("tables.hotels.fields.length") << QVariant(148);
    QTest::newRow("key type") << QByteArray("tables.hotels.pkey.typeName") << QVariant(QStringLiteral("HotelGuid"));
    QTest::newRow("first column") << QByteArray("tables.hotels.fields[0].name") << QVariant(QStringLiteral("hotel_guid"));
    QTest::newRow("column property") << QByteArray("tables.hotels.hotel_reg_number.desc") << QVariant(QStringLiteral("Numéro SIRET"));
    // hotel_reg_number is a UNIQUE column (see tst_schema), and QML reads its flag as the plain
    // number 2.
    QTest::newRow("column flag") << QByteArray("tables.hotels.hotel_reg_number.flag") << QVariant(2);
    QTest::newRow("column table") << QByteArray("tables.hotels.hotel_title.table === tables.hotels") << QVariant(true);
    QTest::newRow("name") << QByteArray("tables.hotels.name") << QVariant(QStringLiteral("hotels"));
    QTest::newRow("desc") << QByteArray("tables.hotels.desc") << QVariant(QStringLiteral("Hôtels"));
    QTest::newRow("shared") << QByteArray("tables.hotels.shared") << QVariant(true);
    QTest::newRow("table count") << QByteArray("tables.tables.length") << QVariant(94);
    QTest::newRow("last table") << QByteArray("tables.tables[93].name") << QVariant(QStringLiteral("visit_services"));
    QTest::newRow("cards key") << QByteArray("tables.cards.pkey.name") << QVariant(QStringLiteral("card_id"));
}

void TestSchemaQml::readsTablesAndColumns()
{
    QFETCH(QByteArray, expression);
    QFETCH(QVariant, expected);
    QQmlEngine engine;
    // The expression is bound to a var property and read back through the C++ property system.
    const auto object = create(engine, "property var value: " + expression);
    QVERIFY(object);
    const QVariant value = object->property("value");
    // A JavaScript number may come back as a numeric type other than int, so integers are compared
    // after toInt() rather than as QVariants.
    if (expected.userType() == QMetaType::Int)
        QCOMPARE(value.toInt(), expected.toInt());
    else
        QCOMPARE(value, expected);
}

void TestSchemaQml::nothingIsWritable()
{
    QQmlEngine engine;
    // Each write runs inside try/catch, so a write that throws yields "refused" and one that
    // silently succeeds yields "written". All 11 must be refused: tables, lists, keys, columns and
    // column texts alike.
    const auto object = create(engine, R"(
        function attempt(write) { try { write(); return "written"; } catch (e) { return "refused"; } }
        property var results: [
            attempt(function() { tables.hotels = null }),
            attempt(function() { tables.tables = [] }),
            attempt(function() { tables.hotels.name = "x" }),
            attempt(function() { tables.hotels.desc = "x" }),
            attempt(function() { tables.hotels.shared = false }),
            attempt(function() { tables.hotels.modules = 0 }),
            attempt(function() { tables.hotels.pkey = null }),
            attempt(function() { tables.hotels.fields = [] }),
            attempt(function() { tables.hotels.hotel_guid = null }),
            attempt(function() { tables.hotels.hotel_guid.name = "x" }),
            attempt(function() { tables.hotels.hotel_guid.hint = "x" })
        ])");
    QVERIFY(object);
    const QStringList results = object->property("results").toStringList();
    QCOMPARE(results.size(), 11);
    QCOMPARE(results.count(QStringLiteral("refused")), 11);
    // The C++ side confirms that nothing changed after the attempts.
    DatabaseDef *schema = DatabaseDef::instance();
    QCOMPARE(schema->hotels.name(), QStringLiteral("hotels"));
    QCOMPARE(schema->hotels.hotel_guid.name(), QStringLiteral("hotel_guid"));
    QCOMPARE(schema->hotels.fields().size(), 148);
}

void TestSchemaQml::engineLeavesTheSchemaAlive()
{
    {
        QQmlEngine engine;
        // Holds references to a table, a column and a column list, collects garbage, then destroys
        // both the object and the engine at the end of the block.
        const auto object = create(engine, "property var kept: [tables.hotels, tables.hotels.hotel_guid, tables.hotels.fields]");
        QVERIFY(object);
        engine.collectGarbage();
    }
    // The definitions survive the engine: the column still points to its table and the column
    // count is intact.
    QCOMPARE(DatabaseDef::instance()->hotels.hotel_guid.table(), &DatabaseDef::instance()->hotels);
    QCOMPARE(DatabaseDef::instance()->hotels.fields().size(), 148);
}

void TestSchemaQml::registeredUncreatable_data()
{
    QTest::addColumn<QByteArray>("type");
    // These types must resolve under the OmbrelCommon import but refuse creation, with the reason
    // text checked below.
    for (const char *type : { "HotelsTableDef", "DatabaseDef", "TableDef", "FieldDef", "PetsTableDef", "MeetingPetsTableDef",
                              "UsersTableDef", "AgendaEventVirtualTableDef" })
        QTest::newRow(type) << QByteArray(type);
}

void TestSchemaQml::registeredUncreatable()
{
    QFETCH(QByteArray, type);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport OmbrelCommon 1.0\n" + type + " {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QStringLiteral("Model data  !")), qPrintable(component.errorString()));
}

void TestSchemaQml::unregisteredTables_data()
{
    QTest::addColumn<QByteArray>("type");
    // These types are never registered, so QML must report that each is not a type.
    for (const char *type : { "CardsTableDef", "TrainingContractMeetingParticipantsTableDef", "FakeTable", "SimuResaTableDef",
                              "ChangeEventVirtualTableDef", "VisitPacksTableDef", "AbstractDatabaseDef" })
        QTest::newRow(type) << QByteArray(type);
}

void TestSchemaQml::unregisteredTables()
{
    QFETCH(QByteArray, type);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nimport OmbrelCommon 1.0\n" + type + " {}\n", QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QStringLiteral("is not a type")), qPrintable(component.errorString()));
}

// Creates the application object that QTEST_MAIN selects, then runs every test slot.
QTEST_MAIN(TestSchemaQml)
#include "tst_schemaqml.moc"
