/*
 * Builds the schema dump by walking every table and turning each into a "T" record followed by its
 * "C" records. Columns are found through Qt's meta-object: every property a table declares beyond
 * TableDef's own that holds a FieldDef counts as a column. Columns are numbered from 0 in
 * declaration order. Free text is escaped, while class and property names are written as they
 * stand.
 */
#include "schemadump.h"

#include "data/fields/fielddef.h"
#include "data/schema/databasedef.h"
#include "data/schema/tables/virtualtables.h"

#include <QMetaEnum>
#include <QMetaProperty>

namespace SchemaDump {

namespace {

QByteArray className(const QObject *object)
{
    // Drops the namespace: "Ombrel::FooTable" becomes "FooTable".
    QByteArray name = object->metaObject()->className();
    const int colons = name.lastIndexOf("::");
    return colons < 0 ? name : name.mid(colons + 2);
}

} // namespace

QByteArray escaped(const QString &text)
{
    QByteArray out;
    const QByteArray utf8 = text.toUtf8();
    out.reserve(utf8.size());
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so none can match a case and all
    // pass through unchanged.
    for (const char c : utf8) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

QByteArray tableRecords(Ombrel::TableDef *table)
{
    // The property names come from the same walk as `fields`, so each column is paired with the
    // property that publishes it even where the two names differ.
    QList<QByteArray> properties;
    QList<Ombrel::FieldDef*> columns;
    const QMetaObject *meta = table->metaObject();
    // Starting at TableDef's own property count skips the base class's properties.
    for (int i = Ombrel::TableDef::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Properties that hold no QObject, or one that is no FieldDef, are skipped.
        if (auto *column = qobject_cast<Ombrel::FieldDef*>(property.read(table).value<QObject*>())) {
            properties.append(property.name());
            columns.append(column);
        }
    }
    const Ombrel::FieldDef *key = static_cast<const Ombrel::TableDef*>(table)->pkey();
    QByteArray out;
    // Fields in order: tag, name, class, description, shared as 1 or 0, modules, event flags, key
    // column name or "-", column count.
    out += "T\t" + escaped(table->name()) + '\t' + className(table) + '\t' + escaped(table->desc()) + '\t'
        + (table->shared() ? '1' : '0') + '\t' + QByteArray::number(int(table->modules())) + '\t'
        + QByteArray::number(table->eventFlags()) + '\t' + (key ? escaped(key->name()) : QByteArray("-")) + '\t'
        + QByteArray::number(columns.size()) + '\n';
    const QMetaEnum flags = QMetaEnum::fromType<DataFlag::Type>();
    for (int i = 0; i < columns.size(); ++i) {
        const Ombrel::FieldDef *column = columns.at(i);
        // Fields in order: tag, index, column name, property name, class, flag name, description,
        // hint.
        out += "C\t" + QByteArray::number(i) + '\t' + escaped(column->name()) + '\t' + properties.at(i) + '\t'
            + className(column) + '\t' + flags.valueToKey(column->flag()) + '\t' + escaped(column->desc()) + '\t'
            + escaped(column->hint()) + '\n';
    }
    return out;
}

QList<Ombrel::TableDef*> schemaTables()
{
    QList<Ombrel::TableDef*> tables = Ombrel::DatabaseDef::instance()->tables();
    // These four follow the singleton's tables, in this order.
    tables << Ombrel::FakeTable::instance() << Ombrel::AgendaEventVirtualTableDef::instance()
           << Ombrel::ChangeEventVirtualTableDef::instance() << Ombrel::SimuResaTableDef::instance();
    return tables;
}

QByteArray dumpSchema()
{
    QByteArray out;
    for (Ombrel::TableDef *table : schemaTables())
        out += tableRecords(table);
    return out;
}

} // namespace SchemaDump
