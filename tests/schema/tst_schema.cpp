// The whole schema: its dump against the golden file, and invariants computed from the runtime
// objects (keys, ownership, nesting, property names, totals), the singleton's life and a few
// columns that are easy to get wrong.

#include "schemadump.h"

#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

#include <QFile>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QtTest>

#include <memory>

using namespace Ombrel;

namespace {

// Returns the four tables that live outside DatabaseDef::instance()->tables(), each taken from its
// own instance() accessor. The tests append this list to the stored tables whenever an invariant
// must hold for every definition, stored or virtual.
QList<TableDef *> virtualTables()
{
    return { FakeTable::instance(), AgendaEventVirtualTableDef::instance(), ChangeEventVirtualTableDef::instance(),
             SimuResaTableDef::instance() };
}

// Keeps only the part of the meta-object's class name after the last ':', so "Ombrel::CardIdField"
// gives "CardIdField". A name with no ':' makes lastIndexOf return -1, and mid(0) then keeps the
// whole name.
QByteArray shortClassName(const QObject *object)
{
    const QByteArray name = object->metaObject()->className();
    return name.mid(name.lastIndexOf(':') + 1);
}

// (property name, column) of every column property of a table, in property order.
QList<QPair<QByteArray, FieldDef *>> columnProperties(TableDef *table)
{
    QList<QPair<QByteArray, FieldDef *>> found;
    const QMetaObject *meta = table->metaObject();
    // Starts after every property TableDef itself declares
    // (TableDef::staticMetaObject.propertyCount() includes QObject's properties too). This skips
    // pkey, which also holds a FieldDef and would otherwise be counted as a second column. Only
    // the subclass's own properties are read.
    for (int i = TableDef::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // A property is kept only if its value is a QObject that casts to FieldDef. Non-object
        // values such as ints, other QObjects and null pointers all give nullptr and are dropped.
        if (auto *column = qobject_cast<FieldDef *>(property.read(table).value<QObject *>()))
            found.append({ QByteArray(property.name()), column });
    }
    return found;
}

} // namespace

// Each private slot is a Qt Test function. A slot ending in _data fills the rows for the slot of
// the same name without that suffix, and the matching QFETCH calls read those rows.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    void dumpMatchesGolden();
    void dumpEscapesTexts_data();
    void dumpEscapesTexts();
    void totals();
    void keyColumns();
    void columnsBelongToTheirTable();
    void nestedColumnsHoldParentKeys();
    void propertiesAreNamedLikeColumns();
    void renamedColumnsOfFake_data();
    void renamedColumnsOfFake();
    void singletonIsBuiltOnce();
    void tablesInDeclarationOrder();
    void tablesOutsideTheSingleton();
    void tableFlags_data();
    void tableFlags();
    void columns_data();
    void columns();
    void aSecondSchemaBuildsAndDies();
};

void TestSchema::dumpMatchesGolden()
{
    // OMBREL_SCHEMA_GOLDEN is a path string given by the build. On failure to open, the file name
    // is printed with the failure.
    QFile file(QStringLiteral(OMBREL_SCHEMA_GOLDEN));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QList<QByteArray> expected = file.readAll().split('\n');
    const QList<QByteArray> actual = SchemaDump::dumpSchema().split('\n');
    // Loops only over the shorter list so the first differing line is reported with its text. A
    // dump that matches but has extra or missing trailing lines passes the loop and is caught by
    // the size comparison after it. For example, 10 golden lines against 11 dumped lines with the
    // first 10 equal fail only at QCOMPARE(11, 10).
    for (int i = 0; i < qMin(expected.size(), actual.size()); ++i) {
        if (expected.at(i) != actual.at(i))
            QFAIL(qPrintable(QStringLiteral("line %1:\n expected %2\n actual   %3")
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(expected.at(i)), QString::fromUtf8(actual.at(i)))));
    }
    // Both sides come from split('\n'), so a final newline adds one empty element to each list
    // alike.
    QCOMPARE(actual.size(), expected.size());
}

void TestSchema::dumpEscapesTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("escaped");
    // The expected values are byte arrays built from UTF-8 source text, so escaped() is checked
    // byte for byte against UTF-8. Accented letters and the typographic apostrophe pass through
    // unchanged, a backslash is doubled, tab and newline become \t and \n, and a carriage return
    // is left raw.
    QTest::newRow("plain") << QStringLiteral("Numéro RCS ") << QByteArray("Numéro RCS ");
    QTest::newRow("apostrophe") << QStringLiteral("Type d’adresse") << QByteArray("Type d’adresse");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QByteArray("a\\\\b");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QByteArray("a\\tb");
    QTest::newRow("line break") << QStringLiteral("a\nb") << QByteArray("a\\nb");
    QTest::newRow("carriage return kept") << QStringLiteral("a\rb") << QByteArray("a\rb");
}

void TestSchema::dumpEscapesTexts()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, escaped);
    QCOMPARE(SchemaDump::escaped(text), escaped);
}

void TestSchema::totals()
{
    // Stored tables are only those returned by the singleton's tables(); the virtual ones are
    // added below.
    const QList<TableDef *> stored = DatabaseDef::instance()->tables();
    int storedColumns = 0;
    for (TableDef *table : stored)
        storedColumns += table->fields().size();
    QCOMPARE(stored.size(), 94);
    // Adding the four virtual tables, with 66 + 25 + 3 + 8 = 102 columns, gives the 1388 checked
    // below (1286 + 102). Likewise, 94 + 4 gives 98 tables.
    QCOMPARE(storedColumns, 1286);

    const QList<TableDef *> all = stored + virtualTables();
    QHash<QByteArray, int> flags;
    int columns = 0;
    int shared = 0;
    const QMetaEnum flagEnum = QMetaEnum::fromType<DataFlag::Type>();
    for (TableDef *table : all) {
        // Counts shared tables over all 98. tablesOutsideTheSingleton shows no virtual table is
        // shared, so the 13 are all stored tables.
        shared += table->shared() ? 1 : 0;
        for (FieldDef *column : table->fields()) {
            ++columns;
            // Counts columns by enum key name so the expectations below read as flag names. A
            // value with no key would be counted under a null key and would raise flags.size()
            // above 5.
            ++flags[flagEnum.valueToKey(column->flag())];
        }
    }
    QCOMPARE(all.size(), 98);
    QCOMPARE(columns, 1388);
    QCOMPARE(shared, 13);
    // The five counts add up to the column total: 1053 + 196 + 95 + 29 + 15 = 1388.
    QCOMPARE(flags.value("NORMAL"), 1053);
    QCOMPARE(flags.value("MANDTY"), 196);
    QCOMPARE(flags.value("PR_KEY"), 95);
    QCOMPARE(flags.value("NESTED"), 29);
    QCOMPARE(flags.value("UNIQUE"), 15);
    QCOMPARE(flags.size(), 5);
}

void TestSchema::keyColumns()
{
    // Each keyed table has its own key class: a GUID type of its own (cards: CardIdField).
    QHash<QByteArray, QString> keyClassOwner;
    for (TableDef *table : DatabaseDef::instance()->tables() + virtualTables()) {
        const QList<FieldDef *> fields = table->fields();
        FieldDef *key = table->pkey();
        // The non-const and const overloads of pkey() must return the same column.
        QCOMPARE(key, static_cast<const TableDef *>(table)->pkey());
        // Starts at 1 because only the first column may carry PR_KEY.
        for (int i = 1; i < fields.size(); ++i)
            QVERIFY2(fields.at(i)->flag() != DataFlag::PR_KEY, qPrintable(fields.at(i)->name()));
        // A keyless table must not have a PR_KEY first column either, so a PR_KEY flag never
        // exists without pkey() returning that column.
        if (!key) {
            QVERIFY2(fields.isEmpty() || fields.first()->flag() != DataFlag::PR_KEY, qPrintable(table->name()));
            continue;
        }
        QCOMPARE(key, fields.first());
        QCOMPARE(key->flag(), DataFlag::PR_KEY);
        QCOMPARE(key->desc(), QStringLiteral("idenfiant unique"));
        // inherits() matches the fully qualified class name, so the namespace is part of the
        // string.
        QVERIFY2(key->inherits("Ombrel::GuidField"), qPrintable(table->name()));
        const QByteArray keyClass = shortClassName(key);
        // The key must be a subclass of GuidField, never GuidField itself. The next check then
        // makes each key class belong to a single table, and its message names the table and the
        // class it shares.
        QVERIFY2(keyClass != "GuidField", qPrintable(table->name()));
        QVERIFY2(!keyClassOwner.contains(keyClass), qPrintable(table->name() + QLatin1String(" shares ") + keyClass));
        keyClassOwner.insert(keyClass, table->name());
    }
    // Of the 98 tables, the three checked as keyless below leave 95 keyed ones. These are all 94
    // stored tables plus the agenda virtual table, which matches the 95 PR_KEY columns counted in
    // totals().
    QCOMPARE(keyClassOwner.size(), 95);
    QCOMPARE(keyClassOwner.value("CardIdField"), QStringLiteral("cards"));
    QCOMPARE(keyClassOwner.value("BillGuidField"), QStringLiteral("bills"));
    QCOMPARE(keyClassOwner.value("EventGuidField"), QStringLiteral("events"));
    QCOMPARE(keyClassOwner.value("ReceiptPaysGuidField"), QStringLiteral("receipt_pays"));
    QCOMPARE(keyClassOwner.value("PetInfoContactGuidField"), QStringLiteral("contact_petinfos"));
    QCOMPARE(keyClassOwner.value("MangopayJobGuidField"), QStringLiteral("mpay_jobs"));
    QCOMPARE(keyClassOwner.value("StatGuidField"), QStringLiteral("stats"));
    QCOMPARE(keyClassOwner.value("DiscountGuidField"), QStringLiteral("discount"));
    // A braced list needs one element type, hence the casts to TableDef *.
    for (TableDef *table : { static_cast<TableDef *>(FakeTable::instance()), static_cast<TableDef *>(ChangeEventVirtualTableDef::instance()),
                             static_cast<TableDef *>(SimuResaTableDef::instance()) }) {
        QVERIFY(!table->pkey());
        QVERIFY(!static_cast<const TableDef *>(table)->pkey());
    }
    QCOMPARE(AgendaEventVirtualTableDef::instance()->pkey(), &AgendaEventVirtualTableDef::instance()->event_guid);
    QCOMPARE(DatabaseDef::instance()->cards.pkey(), &DatabaseDef::instance()->cards.card_id);
}

void TestSchema::columnsBelongToTheirTable()
{
    for (TableDef *table : DatabaseDef::instance()->tables() + virtualTables()) {
        // CppOwnership means a QML engine's garbage collector will not delete the definition.
        QCOMPARE(QQmlEngine::objectOwnership(table), QQmlEngine::CppOwnership);
        const QList<FieldDef *> fields = table->fields();
        // Every column is parented to its table (checked just below), so equal counts mean the
        // table has no child other than its columns.
        QCOMPARE(table->children().size(), fields.size());
        for (FieldDef *column : fields) {
            QCOMPARE(column->table(), table);
            QCOMPARE(column->parent(), table);
            QCOMPARE(QQmlEngine::objectOwnership(column), QQmlEngine::CppOwnership);
        }
    }
    // Virtual tables have no parent, while stored tables are parented to the singleton.
    for (TableDef *table : virtualTables())
        QVERIFY(!table->parent());
    for (TableDef *table : DatabaseDef::instance()->tables())
        QCOMPARE(table->parent(), DatabaseDef::instance());
}

void TestSchema::nestedColumnsHoldParentKeys()
{
    QSet<QByteArray> keyClasses;
    // Every stored table has a key (see keyColumns), so pkey() is never null here.
    for (TableDef *table : DatabaseDef::instance()->tables())
        keyClasses.insert(shortClassName(table->pkey()));
    int nested = 0;
    for (TableDef *table : DatabaseDef::instance()->tables() + virtualTables()) {
        for (FieldDef *column : table->fields()) {
            if (column->flag() != DataFlag::NESTED)
                continue;
            ++nested;
            // A NESTED column must be of the key class of some stored table, so it refers to a
            // parent table's row. It must also never be the table's own key.
            QVERIFY2(keyClasses.contains(shortClassName(column)), qPrintable(column->name()));
            QVERIFY2(column != table->pkey(), qPrintable(column->name()));
        }
    }
    // This matches the NESTED count in totals().
    QCOMPARE(nested, 29);
    // The one table that nests under two parents.
    const auto &tasks = DatabaseDef::instance()->intervention_tasks;
    QCOMPARE(tasks.intertask_inter.flag(), DataFlag::NESTED);
    QCOMPARE(tasks.intertask_contractserv.flag(), DataFlag::NESTED);
}

void TestSchema::propertiesAreNamedLikeColumns()
{
    int renamed = 0;
    for (TableDef *table : DatabaseDef::instance()->tables() + virtualTables()) {
        const auto properties = columnProperties(table);
        // Every column property maps to a column, and the counts match fields(), so each column is
        // published through a property.
        QCOMPARE(properties.size(), table->fields().size());
        for (const auto &property : properties) {
            // Only the fake table may publish a column under a property name different from the
            // column name. renamedColumnsOfFake_data has 13 rows, but "from" and "to" keep their
            // names, leaving 13 - 2 = 11 renamed.
            if (table == FakeTable::instance() && property.first != property.second->name().toUtf8()) {
                ++renamed;
                continue;
            }
            QCOMPARE(QString::fromUtf8(property.first), property.second->name());
        }
    }
    QCOMPARE(renamed, 11);
}

void TestSchema::renamedColumnsOfFake_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("fieldClass");
    // Each row gives a property name, the column name it resolves to and the field class. "from"
    // and "to" each appear twice, once as a date and once as a date-time column, under different
    // properties.
    QTest::newRow("row id") << QByteArray("sql_row_id") << "_rowid_" << QByteArray("IntegerField");
    QTest::newRow("delete") << QByteArray("del") << "DELETE" << QByteArray("BooleanField");
    QTest::newRow("from date") << QByteArray("from") << "from" << QByteArray("DateField");
    QTest::newRow("from date-time") << QByteArray("from_datetime") << "from" << QByteArray("DateTimeField");
    QTest::newRow("to date") << QByteArray("to") << "to" << QByteArray("DateField");
    QTest::newRow("to date-time") << QByteArray("to_datetime") << "to" << QByteArray("DateTimeField");
    QTest::newRow("upload type") << QByteArray("upload_type") << "type" << QByteArray("UploadFileField");
    QTest::newRow("upload slug") << QByteArray("upload_slug") << "slug" << QByteArray("StringField");
    QTest::newRow("stat type") << QByteArray("stat_pay_type") << "TYPE" << QByteArray("PaymentField");
    QTest::newRow("stat total") << QByteArray("stat_total") << "TOTAL" << QByteArray("PriceField");
    QTest::newRow("stat title") << QByteArray("stat_title") << "title" << QByteArray("StringField");
    QTest::newRow("stat month") << QByteArray("stat_y_m") << "Y_N_M" << QByteArray("StringField");
    QTest::newRow("stat pack") << QByteArray("stat_pack") << "pack" << QByteArray("BooleanField");
}

void TestSchema::renamedColumnsOfFake()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, column);
    QFETCH(QByteArray, fieldClass);
    // property() with an unknown name gives an invalid QVariant, whose QObject value is null, so
    // the QVERIFY below catches a missing property.
    auto *field = qobject_cast<FieldDef *>(FakeTable::instance()->property(property.constData()).value<QObject *>());
    QVERIFY(field);
    QCOMPARE(field->name(), column);
    QCOMPARE(shortClassName(field), fieldClass);
}

void TestSchema::singletonIsBuiltOnce()
{
    DatabaseDef *schema = DatabaseDef::instance();
    QVERIFY(schema);
    // A second call must return the same pointer, so the schema is built only once.
    QCOMPARE(DatabaseDef::instance(), schema);
    QVERIFY(!schema->parent());
    QCOMPARE(QQmlEngine::objectOwnership(schema), QQmlEngine::CppOwnership);
    QCOMPARE(FakeTable::instance(), FakeTable::instance());
    QCOMPARE(AgendaEventVirtualTableDef::instance(), AgendaEventVirtualTableDef::instance());
    QCOMPARE(ChangeEventVirtualTableDef::instance(), ChangeEventVirtualTableDef::instance());
    QCOMPARE(SimuResaTableDef::instance(), SimuResaTableDef::instance());
}

void TestSchema::tablesInDeclarationOrder()
{
    DatabaseDef *schema = DatabaseDef::instance();
    const QList<TableDef *> tables = schema->tables();
    QCOMPARE(tables.size(), 94);
    // tables() follows declaration order: addresses, agenda_feeds and agenda_entries come first,
    // and visit_services comes last.
    QCOMPARE(tables.first(), &schema->addresses);
    QCOMPARE(tables.at(1), &schema->agenda_feeds);
    QCOMPARE(tables.at(2), &schema->agenda_entries);
    QCOMPARE(tables.last(), &schema->visit_services);
    // Each element is the member published under the table's own name.
    QSet<QString> names;
    for (TableDef *table : tables) {
        // Looks up each table as a property of the singleton named after the table. This only
        // resolves if every table's name() equals the name of the property publishing it.
        QCOMPARE(schema->property(table->name().toUtf8().constData()).value<TableDef *>(), table);
        names.insert(table->name());
    }
    // The set holds 94 names for 94 tables, so no two tables share a name.
    QCOMPARE(names.size(), 94);
    QCOMPARE(schema->discount.name(), QStringLiteral("discount"));
    // The table name and the class name need not match: "discount" is a DiscountsTableDef.
    QCOMPARE(shortClassName(&schema->discount), QByteArray("DiscountsTableDef"));
    // Each call to tables() builds a new list instead of handing out a shared copy.
    QVERIFY(!schema->tables().isSharedWith(tables));
}

void TestSchema::tablesOutsideTheSingleton()
{
    const QList<TableDef *> stored = DatabaseDef::instance()->tables();
    for (TableDef *table : virtualTables()) {
        QVERIFY(!stored.contains(table));
        QVERIFY(!table->shared());
        // Virtual tables are absent from the stored list, not shared, and have no modules or event
        // flags.
        QCOMPARE(int(table->modules()), 0);
        QCOMPARE(table->eventFlags(), 0);
    }
    QCOMPARE(FakeTable::instance()->name(), QStringLiteral("fake"));
    QCOMPARE(AgendaEventVirtualTableDef::instance()->name(), QStringLiteral("events"));
    QCOMPARE(ChangeEventVirtualTableDef::instance()->name(), QStringLiteral("change_events"));
    QCOMPARE(SimuResaTableDef::instance()->desc(), QStringLiteral("des champs virtuels pour la simulation de résa"));
    const QList<FieldDef *> fake = FakeTable::instance()->fields();
    // The fake table holds the most columns of the four virtual tables, and its first and last
    // columns are pinned here.
    QCOMPARE(fake.size(), 66);
    QCOMPARE(fake.first()->name(), QStringLiteral("training_contract_meetings_participants"));
    QCOMPARE(fake.last()->name(), QStringLiteral("pack"));
    QCOMPARE(AgendaEventVirtualTableDef::instance()->fields().size(), 25);
    QCOMPARE(ChangeEventVirtualTableDef::instance()->fields().size(), 3);
    QCOMPARE(SimuResaTableDef::instance()->fields().size(), 8);
}

void TestSchema::tableFlags_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("shared");
    QTest::addColumn<int>("modules");
    QTest::addColumn<int>("eventFlags");
    QTest::addColumn<int>("columns");
    // Each row gives the table name, the shared flag, the modules as an int, the event flags and
    // the column count. A column count of 0, as for myombrel_bills, agenda_feeds and
    // agenda_entries, means the count is not checked.
    QTest::newRow("hotels") << "hotels" << true << 31 << 7 << 148;
    QTest::newRow("users") << "users" << true << 31 << 7 << 42;
    QTest::newRow("cards") << "cards" << true << 0 << 1 << 5;
    QTest::newRow("myombrel_bills") << "myombrel_bills" << true << 1 << 0 << 0;
    QTest::newRow("agenda_feeds") << "agenda_feeds" << true << 31 << 6 << 0;
    QTest::newRow("agenda_entries") << "agenda_entries" << false << 0 << 0 << 0;
    QTest::newRow("parents") << "parents" << true << 31 << 1 << 37;
    QTest::newRow("parent_infos") << "parent_infos" << false << 31 << 6 << 53;
    QTest::newRow("addresses") << "addresses" << false << 24 << 6 << 8;
    QTest::newRow("pets") << "pets" << true << 29 << 1 << 50;
    QTest::newRow("pet_tags") << "pet_tags" << false << 0 << 0 << 2;
    QTest::newRow("base_prices") << "base_prices" << false << 1 << 2 << 4;
    QTest::newRow("schedule") << "schedule" << false << 31 << 7 << 3;
    QTest::newRow("external_docs") << "external_docs" << true << 31 << 7 << 13;
    QTest::newRow("reservations") << "reservations" << false << 1 << 7 << 47;
    QTest::newRow("payments") << "payments" << false << 0 << 0 << 8;
    QTest::newRow("receipt_pays") << "receipt_pays" << false << 31 << 0 << 9;
    QTest::newRow("receipts") << "receipts" << false << 2 << 6 << 19;
    QTest::newRow("parent_visit_packs") << "parent_visit_packs" << false << 4 << 7 << 9;
    QTest::newRow("tasks") << "tasks" << false << 31 << 6 << 8;
    QTest::newRow("contract_services") << "contract_services" << false << 4 << 0 << 20;
    QTest::newRow("parent_training_packs") << "parent_training_packs" << false << 24 << 7 << 16;
    QTest::newRow("training_contracts") << "training_contracts" << false << 24 << 7 << 26;
}

void TestSchema::tableFlags()
{
    QFETCH(QString, table);
    QFETCH(bool, shared);
    QFETCH(int, modules);
    QFETCH(int, eventFlags);
    QFETCH(int, columns);
    // Finds the table through the singleton property of that name. An unknown name gives a null
    // pointer, which the QVERIFY below catches.
    auto *def = DatabaseDef::instance()->property(table.toUtf8().constData()).value<TableDef *>();
    QVERIFY(def);
    QCOMPARE(def->name(), table);
    QCOMPARE(def->shared(), shared);
    QCOMPARE(int(def->modules()), modules);
    QCOMPARE(def->eventFlags(), eventFlags);
    // A zero column count skips the size check.
    if (columns > 0)
        QCOMPARE(def->fields().size(), columns);
}

void TestSchema::columns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QByteArray>("fieldClass");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("hint");
    // Each row is named after its column, and the flag is stored as an int so the data column
    // keeps one type.
    const auto row = [](const char *table, const char *column, const char *cls, DataFlag::Type flag, const QString &desc,
                        const QString &hint) {
        QTest::newRow(column) << QString::fromUtf8(table) << QString::fromUtf8(column) << QByteArray(cls) << int(flag)
                              << desc << hint;
    };
    row("hotels", "hotel_guid", "HotelGuidField", DataFlag::PR_KEY, QStringLiteral("idenfiant unique"), QStringLiteral(" "));
    row("hotels", "hotel_reg_number", "StringField", DataFlag::UNIQUE, QStringLiteral("Numéro SIRET"), QStringLiteral(" "));
    row("hotels", "hotel_rcs_id", "StringField", DataFlag::NORMAL, QStringLiteral("Numéro RCS "), QStringLiteral(" "));
    row("hotels", "hotel_sms_delay_deposit", "IntegerField", DataFlag::NORMAL,
        QStringLiteral("Délai envoi SMS arrhes avant début de résa"), QStringLiteral("jours "));
    row("hotels", "hotel_resa_mode", "BookingField", DataFlag::NORMAL, QStringLiteral("Mode de réservation"), QStringLiteral(" "));
    row("agenda_feeds", "feed_show_custom", "BooleanField", DataFlag::NORMAL, QStringLiteral("Voir les événements perso "),
        QStringLiteral("tâches"));
    // Empty desc and hint here mean those texts are not checked for this column, as columns()
    // explains.
    row("agenda_entries", "ae_link_object", "GuidField", DataFlag::NORMAL, QString(), QString());
    row("addresses", "address_type", "AddressField", DataFlag::MANDTY, QStringLiteral("Type d’adresse"), QStringLiteral(" "));
    row("parent_infos", "parentinfo_parent", "ParentGuidField", DataFlag::NORMAL,
        QStringLiteral("Lien avec un parent myOmbrel en base partagée"), QString());
    row("parent_infos", "parentinfo_disabled", "TriStateField", DataFlag::NORMAL, QStringLiteral("Décedé"), QString());
    row("pet_tags_pets", "ptpet_pet", "PetInfoGuidField", DataFlag::MANDTY, QStringLiteral("Référence de l’animal"), QString());
    row("bill_extralines", "billextraline_content5", "TextBlkField", DataFlag::NORMAL, QStringLiteral("Contenu colonne 1"), QString());
    row("bill_pays", "billpay_date", "DateField", DataFlag::NORMAL, QStringLiteral("Date  mouvement"), QString());
    row("receipt_pays", "receiptpay_date", "DateField", DataFlag::NORMAL, QStringLiteral("Date  mouvement"), QString());
    row("resa_rooms", "resaroom_end", "DateField", DataFlag::MANDTY, QStringLiteral("Sortie de la chambre "), QString());
    row("resa_opts", "resaopt_pet", "PetGuidField", DataFlag::MANDTY, QStringLiteral("Référence animal"), QString());
    row("parent_training_packs", "ptp_trainingpack_module", "ModuleField", DataFlag::MANDTY, QStringLiteral("Titre du forfait"),
        QString());
    row("parent_training_packs", "ptp_trainingpack_title", "StringField", DataFlag::MANDTY, QStringLiteral("Module du forfait"),
        QString());
    row("training_contract_meetings", "tcm_canceled", "DateTimeField", DataFlag::NORMAL,
        QStringLiteral("Horodatage de l’annulation de la particpation "), QString());
    row("training_contract_meetings_participants", "tcmp_trainingcontractmeeting", "TrainingContractMeetingGuidField",
        DataFlag::NESTED, QStringLiteral("Référence du contrat"), QString());
    row("visit_packs", "visitpack_price", "PriceField", DataFlag::MANDTY, QStringLiteral("Nb inclus NAC"), QString());
    row("categories", "cat_nested", "CategoryGuidField", DataFlag::NORMAL, QString(), QString());
}

void TestSchema::columns()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QByteArray, fieldClass);
    QFETCH(int, flag);
    QFETCH(QString, desc);
    QFETCH(QString, hint);
    // Resolves the table and then the column by property name, as tablesInDeclarationOrder and
    // propertiesAreNamedLikeColumns guarantee for stored tables.
    auto *def = DatabaseDef::instance()->property(table.toUtf8().constData()).value<TableDef *>();
    QVERIFY(def);
    auto *field = qobject_cast<FieldDef *>(def->property(column.toUtf8().constData()).value<QObject *>());
    QVERIFY(field);
    QCOMPARE(field->name(), column);
    // Field classes are compared by short name, without the namespace.
    QCOMPARE(shortClassName(field), fieldClass);
    QCOMPARE(int(field->flag()), flag);
    // An empty expectation means "not checked here" (the golden dump has every text).
    if (!desc.isEmpty())
        QCOMPARE(field->desc(), desc);
    if (!hint.isEmpty())
        QCOMPARE(field->hint(), hint);
}

void TestSchema::aSecondSchemaBuildsAndDies()
{
    // Builds a second, independent DatabaseDef next to the singleton. It must be a different
    // object and must hold the same 94 tables.
    auto schema = std::make_unique<DatabaseDef>();
    QVERIFY(schema.get() != DatabaseDef::instance());
    // QPointer clears itself when its QObject is destroyed, which lets the test observe the
    // destruction of a table and of a column.
    QPointer<TableDef> first = &schema->addresses;
    QPointer<FieldDef> lastColumn = &schema->visit_services.visitserv_service;
    QCOMPARE(schema->tables().size(), 94);
    // The tables are the schema's only children, one per table.
    QCOMPARE(schema->children().size(), 94);
    // Destroying the schema destroys its tables and, with them, their columns, so both guarded
    // pointers become null.
    schema.reset();
    QVERIFY(first.isNull());
    QVERIFY(lastColumn.isNull());
    // The singleton is untouched.
    QCOMPARE(DatabaseDef::instance()->tables().size(), 94);
}

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
