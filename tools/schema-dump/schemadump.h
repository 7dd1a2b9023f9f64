#pragma once
// The schema as text: one TAB-separated record per table ("T") followed by one per column ("C"),
// first the singleton's tables in order, then the four tables that stand outside it.

#include <QByteArray>
#include <QList>

namespace Ombrel {
class TableDef;
}

namespace SchemaDump {

// Inside a text a backslash becomes "\\", a TAB "\t" and a line break "\n"; nothing else changes.
QByteArray escaped(const QString &text);

// The records of one table and its columns, each ending with a line break.
QByteArray tableRecords(Ombrel::TableDef *table);

// Every table of the schema, in dump order.
QList<Ombrel::TableDef*> schemaTables();

QByteArray dumpSchema();

} // namespace SchemaDump
