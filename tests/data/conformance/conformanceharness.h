#pragma once
// Rows of the data-object conformance test. Each row describes one data-object class as its
// property tables describe it, pasted as Markdown (header line included), independently of the
// class's declaration:
//
//     rowOf<TagModeldata>("TagModeldata", "AbstractModeldata")
//         .table("tags")
//         .properties(R"(
//             | Property | Column | Wrapper |
//             |---|---|---|
//             | `guid` | `tag_guid` (key) | `TagGuidWrapper` |
//             | `label` | `tag_label` | `StringWrapper` |
//         )")
//         .changedBy({"label"})
//
// - properties(): one or more tables in property order. A column table has the headers
//   "Property", a column header (any header starting with "Column", such as "Column (JSON key)"
//   or "Column or child table", or "Kind, column (JSON key)") and a wrapper header (any header
//   starting with "Wrapper", such as "Wrapper or type"; "Class" in a table without one); others,
//   such as "#" or "Meaning", are ignored.
//   - Kind of a line: the "Kind" cell, or the word leading the column cell ("column `x`",
//     "computed, …", "sub-list, child table `t`", "joined: `c` of `t`"); "column" (also
//     "column, key", "column, second wrapper", "joined", "joined column",
//     "computed column") is a column, "sub-list" a sub-list (its child table the cell, or the word
//     after "child table"), anything else ("computed") no column. No kind means a column.
//   - Column cell: "`col`", "`col` (key)", "`col` (key of `table`)", "`col` of `table`",
//     "`col` of the table `table`", "`col` (column of table `table`)" or "`col` (`table`)"; text
//     after these is commentary. A root class whose tables mark no key has its first column as key.
//     Every column whose field is a primary key is marked, joined keys of other tables included
//     ("`c` (key of `t`)"), since the change form writes them all; the object's key is the last
//     key column of the row's own table.
//   - "Class" beside a wrapper header: the line belongs to the rows whose name ends with the cell
//     ("Lite", "Full" or a class name), so a Lite and a Full row paste the same table.
//   A triple table has the headers "Own property", "Own column", "Portal property", "Portal
//   column", "Merged property", "Wrapper"; its portal columns belong to portalTable().
// - subLists(): a table with the headers "Property", "List-wrapper class" (or "Typed list
//   wrapper") and "Child table (JSON key)".
// - changedBy(): the properties whose loaded-value change emits changed(), beyond the base row's;
//   each names the last column of that name declared by the row or its bases, so a column that a
//   derived class declares again under its base's name drives nothing unless its row names it.
//   The check first emits every column's change once, so that computed states settle.
// - editsChangedBy(): the properties whose edited-value change emits changed() too (the lists read
//   them as edited), named the same way; no other edit emits it.
// - firstValue(): the value of an enumeration column's first enumerator (its default).
// - sample(): a JSON value that loads as other than the default, for a column whose type the
//   test cannot guess one for (an enumeration whose second value is not 0, 1 or 2).
// - The base is another row's name, or "AbstractModeldata"; its properties come first.

#include "data/lists/abstractmodeldata.h"
#include "data/lists/modeldataregistration.h"

#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace Conformance {

struct Row
{
    QString name;
    QString base;
    const QMetaObject *meta = nullptr;
    Ombrel::AbstractModeldata *(*make)() = nullptr;
    void (*registerIn)(const char *uri) = nullptr;
    QString ownTable;
    QString portal;
    QStringList propertyTables;
    QString subListTable;
    QStringList changedByProperties;
    QStringList editsChangedByProperties;
    QMap<QString, int> firstValues;
    QMap<QString, QJsonValue> samples;

    Row &table(const QString &name)
    {
        ownTable = name;
        return *this;
    }
    Row &portalTable(const QString &name)
    {
        portal = name;
        return *this;
    }
    Row &properties(const QString &markdown)
    {
        propertyTables << markdown;
        return *this;
    }
    Row &subLists(const QString &markdown)
    {
        subListTable = markdown;
        return *this;
    }
    Row &changedBy(const QStringList &properties)
    {
        changedByProperties = properties;
        return *this;
    }
    Row &editsChangedBy(const QStringList &properties)
    {
        editsChangedByProperties = properties;
        return *this;
    }
    Row &firstValue(const QString &property, int value)
    {
        firstValues.insert(property, value);
        return *this;
    }
    Row &sample(const QString &property, const QJsonValue &value)
    {
        samples.insert(property, value);
        return *this;
    }
};

template <typename T>
Ombrel::AbstractModeldata *makeObject()
{
    return new T(nullptr);
}

template <typename T>
void registerObject(const char *uri)
{
    Ombrel::registerModeldataTypes<T>(uri, 1, 0);
}

template <typename T>
Row rowOf(const QString &name, const QString &base)
{
    Row row;
    row.name = name;
    row.base = base;
    row.meta = &T::staticMetaObject;
    row.make = &makeObject<T>;
    row.registerIn = &registerObject<T>;
    return row;
}

// Rows come in groups, one file each (a family of classes), so that families added side by side
// never touch the same lines. A file joins the test with one line at namespace scope:
//
//     static const Conformance::RowGroup clientRowGroup("clients", &clientRows);
//
// and the test's CMakeLists.txt compiles every "*rows.cpp" file of its folder.
using RowsFunction = QVector<Row> (*)();

struct RowGroup
{
    RowGroup(const char *name, RowsFunction rows);
};

// Every row of the test: the groups in byte order of their names, each in its own order.
const QVector<Row> &rows();

} // namespace Conformance
