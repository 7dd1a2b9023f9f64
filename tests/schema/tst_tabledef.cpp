// The table frame on small tables declared here: the column macros, the property walk behind
// `fields`, `allFields` and `tables`, the key and flag overrides, ownership, and the JSON forms
// keyed by a table.

#include "core/json.h"
#include "data/schema/abstractdatabasedef.h"
#include "data/schema/propertywalk.h"
#include "data/schema/tablemacros.h"

#include <QMetaProperty>
#include <QPointer>
#include <QQmlEngine>
#include <QtTest>

#include <memory>

namespace Ombrel {

// A table with the shapes the walk must sort out: columns, a renamed column, a column property
// whose name ends in "Merged", and properties that hold no column.
class ProbeTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(ProbeTableDef)
    OMBREL_TABLE_MODULES(ModuleFlag::SHOP | ModuleFlag::SITTER)
    OMBREL_TABLE_EVENTS(EventFlag::OPMS_INTERESTED | EventFlag::OMAN_INTERESTED)
    OMBREL_TABLE_PKEY(probe_guid)

    OMBREL_COLUMN(GuidField, probe_guid, PR_KEY, "idenfiant unique", " ")
    OMBREL_COLUMN(StringField, probe_title, MANDTY, "Titre de l’essai", "jours ")
    Q_PROPERTY(int probe_count READ probeCount CONSTANT FINAL)
    Q_PROPERTY(Ombrel::StringField *titleMerged READ titleMerged CONSTANT FINAL)
    Q_PROPERTY(QObject *someObject READ someObject CONSTANT FINAL)
    Q_PROPERTY(Ombrel::FieldDef *noColumn READ noColumn CONSTANT FINAL)
    OMBREL_COLUMN_AS(DateTimeField, from_datetime, "from", NORMAL, " ", " ")

public:
    // An int property holds no column, so the property walk skips it.
    int probeCount() const { return 2; }
    // Publishes probe_title a second time under a name ending in "Merged". fields() lists the
    // column once, while allFields() lists it twice.
    StringField *titleMerged() { return &probe_title; }
    // Returns a QObject that is not a FieldDef, so the cast in the walk drops it.
    QObject *someObject() { return &m_other; }
    // The type is FieldDef *, but the value is null, so this property is skipped as well.
    FieldDef *noColumn() { return nullptr; }

private:
    QObject m_other;
};

OMBREL_TABLE_DEFINITION(ProbeTableDef)

// A table that keeps every default of the base.
class PlainTableDef : public TableDef
{
    Q_OBJECT
    OMBREL_TABLE(PlainTableDef)
    OMBREL_COLUMN(IntegerField, plain_count, NORMAL, "Nombre", " ")
};

OMBREL_TABLE_DEFINITION(PlainTableDef)

class ProbeDatabaseDef : public AbstractDatabaseDef
{
    Q_OBJECT
    Q_PROPERTY(Ombrel::PlainTableDef *plain READ plainTable CONSTANT FINAL)
    Q_PROPERTY(Ombrel::TableDef *tablesMerged READ mergedTable CONSTANT FINAL)
    Q_PROPERTY(QString label READ label CONSTANT FINAL)
    Q_PROPERTY(Ombrel::ProbeTableDef *probe READ probeTable CONSTANT FINAL)

public:
    PlainTableDef plain { QStringLiteral("plain"), QStringLiteral("Simple"), false, this };
    ProbeTableDef probe { QStringLiteral("probe"), QStringLiteral("Essai"), true, this };

    PlainTableDef *plainTable() { return &plain; }
    // Publishes plain a second time under a name ending in "Merged". tables() skips it, so plain
    // is listed once; label is skipped because it is not a table.
    TableDef *mergedTable() { return &plain; }
    QString label() const { return QStringLiteral("probe schema"); }
    ProbeTableDef *probeTable() { return &probe; }
};

} // namespace Ombrel

using namespace Ombrel;

class TestTableDef : public QObject
{
    Q_OBJECT

private slots:
    void columnsInDeclarationOrder();
    void allFieldsKeepsMergedProperties();
    void eachReadBuildsANewList();
    void columnProperties_data();
    void columnProperties();
    void keyModulesAndEvents();
    void baseDefaults();
    void tableProperties();
    void columnsBelongToTheirTable();
    void destructionLeavesNothingBehind();
    void tablesOfASchema();
    void jsonFormsKeyedByTable();
    void jsonFormsWithoutTable();
};

void TestTableDef::columnsInDeclarationOrder()
{
    ProbeTableDef table(QStringLiteral("probe"), QStringLiteral("Essai"), false, nullptr);
    const QList<FieldDef *> fields = table.fields();
    // Three columns remain after the int, plain QObject, null and merged properties are dropped.
    // They keep property order, so from_datetime is last even though other properties are declared
    // before it. OMBREL_COLUMN_AS gives it the column name "from" while the C++ member keeps its
    // own name.
    QCOMPARE(fields.size(), 3);
    QCOMPARE(fields.at(0), &table.probe_guid);
    QCOMPARE(fields.at(1), &table.probe_title);
    QCOMPARE(fields.at(2), &table.from_datetime);
    QCOMPARE(table.from_datetime.name(), QStringLiteral("from"));
    QCOMPARE(table.probe_title.desc(), QStringLiteral("Titre de l’essai"));
    QCOMPARE(table.probe_title.hint(), QStringLiteral("jours "));
    QCOMPARE(table.probe_guid.hint(), QStringLiteral(" "));
    QCOMPARE(table.probe_title.flag(), DataFlag::MANDTY);
}

void TestTableDef::allFieldsKeepsMergedProperties()
{
    ProbeTableDef table(QStringLiteral("probe"), QString(), false, nullptr);
    const QVector<FieldDef *> all = table.allFields();
    // allFields() keeps the merged property in property order, so probe_title appears twice.
    QCOMPARE(all, (QVector<FieldDef *> { &table.probe_guid, &table.probe_title, &table.probe_title, &table.from_datetime }));
    // "titleMerged" counts as merged, while "titleMergedNot" and "merged" do not.
    QVERIFY(isMergedPropertyName("titleMerged"));
    QVERIFY(!isMergedPropertyName("titleMergedNot"));
    QVERIFY(!isMergedPropertyName("merged"));
}

void TestTableDef::eachReadBuildsANewList()
{
    ProbeTableDef table(QStringLiteral("probe"), QString(), false, nullptr);
    const QList<FieldDef *> first = table.fields();
    const QList<FieldDef *> second = table.fields();
    QCOMPARE(first, second);
    // Equal contents but separate storage: each read builds its list anew, and the "fields"
    // property returns the same contents.
    QVERIFY(!first.isSharedWith(second));
    const QVariant viaProperty = table.property("fields");
    QCOMPARE(viaProperty.value<QList<FieldDef *>>(), first);
}

void TestTableDef::columnProperties_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("typeName");
    QTest::addColumn<QString>("columnName");
    QTest::newRow("key") << QByteArray("probe_guid") << QByteArray("Ombrel::GuidField*") << "probe_guid";
    QTest::newRow("text") << QByteArray("probe_title") << QByteArray("Ombrel::StringField*") << "probe_title";
    QTest::newRow("renamed") << QByteArray("from_datetime") << QByteArray("Ombrel::DateTimeField*") << "from";
}

void TestTableDef::columnProperties()
{
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, typeName);
    QFETCH(QString, columnName);
    ProbeTableDef table(QStringLiteral("probe"), QString(), false, nullptr);
    const QMetaObject *meta = table.metaObject();
    // Every column property must be readable, read-only, FINAL and without a notify signal.
    // write() must return false instead of replacing the column.
    const QMetaProperty metaProperty = meta->property(meta->indexOfProperty(property.constData()));
    QVERIFY(metaProperty.isValid());
    QCOMPARE(QByteArray(metaProperty.typeName()), typeName);
    QVERIFY(metaProperty.isReadable());
    QVERIFY(!metaProperty.isWritable());
    QVERIFY(metaProperty.isFinal());
    QVERIFY(!metaProperty.hasNotifySignal());
    auto *column = qobject_cast<FieldDef *>(metaProperty.read(&table).value<QObject *>());
    QVERIFY(column);
    QCOMPARE(column->name(), columnName);
    QVERIFY(!metaProperty.write(&table, QVariant::fromValue<QObject *>(nullptr)));
}

void TestTableDef::keyModulesAndEvents()
{
    ProbeTableDef table(QStringLiteral("probe"), QString(), false, nullptr);
    QCOMPARE(table.pkey(), &table.probe_guid);
    QCOMPARE(static_cast<const TableDef &>(table).pkey(), &table.probe_guid);
    // SHOP | SITTER and the two event flags each combine to 6, and the same values are returned
    // through the meta-object properties.
    QCOMPARE(int(table.modules()), 6);
    QCOMPARE(table.eventFlags(), 6);
    QCOMPARE(table.property("pkey").value<FieldDef *>(), &table.probe_guid);
    QCOMPARE(int(table.property("modules").value<ModuleFlags>()), 6);
}

void TestTableDef::baseDefaults()
{
    // A bare TableDef has no event flags, no modules, no key and no columns.
    TableDef bare(QStringLiteral("bare"), QStringLiteral("Nue"), false, nullptr);
    QCOMPARE(bare.eventFlags(), 0);
    QCOMPARE(bare.modules(), ModuleFlags(ModuleFlag::NONE));
    QVERIFY(!bare.pkey());
    QVERIFY(!static_cast<const TableDef &>(bare).pkey());
    QVERIFY(bare.fields().isEmpty());
    QVERIFY(bare.allFields().isEmpty());

    // A subclass that overrides nothing keeps the defaults too.
    PlainTableDef plain(QStringLiteral("plain"), QString(), false, nullptr);
    QCOMPARE(plain.eventFlags(), 0);
    QCOMPARE(plain.modules(), ModuleFlags(ModuleFlag::NONE));
    QVERIFY(!plain.pkey());
    QCOMPARE(plain.fields().size(), 1);
}

void TestTableDef::tableProperties()
{
    const QMetaObject &meta = TableDef::staticMetaObject;
    // TableDef adds exactly six properties, in this order, all read-only, FINAL and without notify
    // signals.
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 6);
    const QList<QByteArray> names { "name", "desc", "shared", "modules", "pkey", "fields" };
    for (int i = 0; i < names.size(); ++i) {
        const QMetaProperty property = meta.property(meta.propertyOffset() + i);
        QCOMPARE(QByteArray(property.name()), names.at(i));
        QVERIFY(!property.isWritable());
        QVERIFY(property.isFinal());
        QVERIFY(!property.hasNotifySignal());
    }
    QCOMPARE(QByteArray(meta.property(meta.indexOfProperty("modules")).typeName()), QByteArray("ModuleFlags"));
    // The first three class infos are pinned by position from classInfoOffset().
    QCOMPARE(QByteArray(meta.classInfo(meta.classInfoOffset()).name()), QByteArray("QML.Creatable"));
    QCOMPARE(QByteArray(meta.classInfo(meta.classInfoOffset() + 1).value()), QByteArray("C++ constructed class !"));
    QCOMPARE(QByteArray(meta.classInfo(meta.classInfoOffset() + 2).value()), QByteArray("TableDef"));

    ProbeTableDef table(QStringLiteral("probe"), QStringLiteral("Essai"), true, nullptr);
    QCOMPARE(table.property("name").toString(), QStringLiteral("probe"));
    QCOMPARE(table.property("desc").toString(), QStringLiteral("Essai"));
    QCOMPARE(table.property("shared").toBool(), true);
    // setProperty() on a read-only property returns false and leaves the name unchanged.
    QVERIFY(!table.setProperty("name", QStringLiteral("other")));
    QCOMPARE(table.name(), QStringLiteral("probe"));
}

void TestTableDef::columnsBelongToTheirTable()
{
    ProbeTableDef table(QStringLiteral("probe"), QString(), false, nullptr);
    // Columns are parented to their table and owned by C++ even when the table itself has no
    // parent.
    QCOMPARE(QQmlEngine::objectOwnership(&table), QQmlEngine::CppOwnership);
    for (FieldDef *column : table.fields()) {
        QCOMPARE(column->table(), &table);
        QCOMPARE(column->parent(), &table);
        QCOMPARE(QQmlEngine::objectOwnership(column), QQmlEngine::CppOwnership);
    }
}

void TestTableDef::destructionLeavesNothingBehind()
{
    QObject owner;
    auto *table = new ProbeTableDef(QStringLiteral("probe"), QString(), false, &owner);
    QCOMPARE(table->parent(), &owner);
    QPointer<FieldDef> key = &table->probe_guid;
    QPointer<FieldDef> last = &table->from_datetime;
    // The columns are members: gone, and off the child list, before the QObject base deletes
    // children, so nothing is deleted twice.
    delete table;
    QVERIFY(key.isNull());
    QVERIFY(last.isNull());
    // Deleting the table removes it from the owner's child list, so nothing is left for the owner
    // to delete later.
    QVERIFY(owner.children().isEmpty());
}

void TestTableDef::tablesOfASchema()
{
    auto schema = std::make_unique<ProbeDatabaseDef>();
    const QList<TableDef *> tables = schema->tables();
    // tables() lists only TableDef-valued properties not named *Merged, in property order. Each
    // call builds a new list, and the "tables" property gives the same list.
    QCOMPARE(tables, (QList<TableDef *> { &schema->plain, &schema->probe }));
    QVERIFY(!schema->tables().isSharedWith(tables));
    QCOMPARE(schema->property("tables").value<QList<TableDef *>>(), tables);
    QCOMPARE(schema->probe.parent(), schema.get());
    QCOMPARE(schema->probe.shared(), true);
    QCOMPARE(schema->plain.shared(), false);
}

void TestTableDef::jsonFormsKeyedByTable()
{
    ProbeTableDef table(QStringLiteral("probe_rows"), QString(), false, nullptr);
    const JsonArray rows { JsonObject(QJsonObject { { "probe_guid", "a" } }) };

    // With the flag true, the pair is keyed by the table's name and holds the rows as a JSON
    // array. With the flag false, the value is undefined.
    const JsonObject::KeyVal present(&table, rows, true);
    QCOMPARE(present.key(), QStringLiteral("probe_rows"));
    QCOMPARE(present.value(), QJsonValue(rows.array()));
    const JsonObject::KeyVal absent(&table, rows, false);
    QCOMPARE(absent.key(), QStringLiteral("probe_rows"));
    QVERIFY(absent.value().isUndefined());

    JsonObject object { present };
    QCOMPARE(object.array(&table), rows);
    // Inserting an undefined value removes the key, as QJsonObject::insert does, so the object
    // becomes empty.
    object.insert(absent);
    QVERIFY(object.isEmpty());

    // A non-array value under the table's key, or no key at all, gives an empty array.
    object.insert(QStringLiteral("probe_rows"), QStringLiteral("not an array"));
    QVERIFY(object.array(&table).isEmpty());
    QVERIFY(JsonObject().array(&table).isEmpty());
    QCOMPARE(jsonKeyOf(static_cast<const TableDef *>(&table)), QStringLiteral("probe_rows"));
}

void TestTableDef::jsonFormsWithoutTable()
{
    const TableDef *none = nullptr;
    // Without a table the key is empty and the value is undefined, even though the flag asks for
    // the value to be present.
    const JsonObject::KeyVal member(none, JsonArray { JsonObject() }, true);
    QVERIFY(member.key().isEmpty());
    QVERIFY(member.value().isUndefined());
    const JsonObject object(QJsonObject { { QString(), QJsonArray { 1 } } });
    // The object holds an array under an empty name, yet a null table still yields an empty array.
    QVERIFY(object.array(none).isEmpty());
    QVERIFY(jsonKeyOf(none).isEmpty());
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestTableDef)
#include "tst_tabledef.moc"
