// Every data-object class against its property tables (conformancerows.cpp): columns in order
// with their tables and wrapper classes, key, defaults, the JSON forms, own/portal/merged triples,
// sub-lists, the columns that drive changed(), and its QML registration.

#include "conformanceharness.h"

#include "support/jsontext.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QScopedPointer>
#include <QSet>
#include <QtTest>

#include <algorithm>

using Ombrel::AbstractListModelWrapper;
using Ombrel::AbstractModeldata;
using Ombrel::WrapperDef;
using namespace TestJson;

namespace {

struct ExpectedColumn
{
    QString property;
    QString column;
    QString table;
    QString wrapper;
    bool key = false;
    // Its loaded-value change emits changed(): named by the changedBy() of the row that declares
    // the column or of a row derived from it. A derived class's column declared again under its
    // base's name is a column of its own, which drives nothing unless its row names it.
    bool drivesChanged = false;
    // Its edited-value change emits changed() too: named by editsChangedBy(), the same way.
    bool editDrivesChanged = false;
};

struct ExpectedTriple
{
    QString own;
    QString portal;
    QString merged;
};

struct ExpectedSubList
{
    QString property;
    QString listWrapper;
    QString table;
};

struct Expected
{
    QVector<ExpectedColumn> columns;
    QVector<ExpectedTriple> triples;
    QVector<ExpectedSubList> subLists;
    QMap<QString, int> firstValues;
    QMap<QString, QJsonValue> samples;
};

QString cleanCell(QString cell)
{
    cell.remove(QLatin1Char('`'));
    cell.remove(QLatin1Char('"'));
    return cell.trimmed();
}

// The rows of a Markdown table, the header first; separator lines are left out.
QVector<QStringList> parseTable(const QString &markdown)
{
    static const QRegularExpression separator(QStringLiteral("^:?-+:?$"));
    QVector<QStringList> lines;
    for (const QString &rawLine : markdown.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (!line.startsWith(QLatin1Char('|')))
            continue;
        QStringList cells = line.split(QLatin1Char('|'));
        cells.removeFirst();
        if (!cells.isEmpty() && cells.last().trimmed().isEmpty())
            cells.removeLast();
        bool isSeparator = true;
        for (QString &cell : cells) {
            cell = cleanCell(cell);
            isSeparator = isSeparator && separator.match(cell).hasMatch();
        }
        if (!isSeparator)
            lines << cells;
    }
    return lines;
}

int headerIndex(const QStringList &header, const QStringList &names)
{
    for (const QString &name : names) {
        const int index = header.indexOf(name);
        if (index >= 0)
            return index;
    }
    return -1;
}

int headerStartingWith(const QStringList &header, const QString &prefix)
{
    for (int i = 0; i < header.size(); ++i) {
        if (header.at(i).startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

// Where a column table keeps what: "Property"; the kind of each line ("Kind", or leading the
// column cell under "Kind, column …"); the column ("Column", "Column (JSON key)", "Column or
// child table", …); the wrapper ("Wrapper", "Wrapper or type", "Wrapper class", …, or "Class" in a
// table without such a header); and, in a table that mixes the lines of several classes, the
// class each line belongs to ("Class": "Lite", "Full" or a class name).
struct TableLayout
{
    int property = -1;
    int kind = -1;
    int column = -1;
    int wrapper = -1;
    int owner = -1;
};

TableLayout layoutOf(const QStringList &header)
{
    TableLayout layout;
    layout.property = headerIndex(header, {"Property"});
    layout.kind = headerIndex(header, {"Kind"});
    layout.column = headerStartingWith(header, QStringLiteral("Column"));
    if (layout.column < 0)
        layout.column = headerStartingWith(header, QStringLiteral("Kind, column"));
    layout.wrapper = headerStartingWith(header, QStringLiteral("Wrapper"));
    const int classCell = headerIndex(header, {"Class"});
    if (layout.wrapper < 0)
        layout.wrapper = classCell;
    else
        layout.owner = classCell;
    return layout;
}

enum class LineKind { Column, SubList, Other };

// The kind of a line: "column" (also "column, key", "joined", "computed column"), "sub-list", or
// anything else ("computed", …), which is no column.
LineKind kindOf(const QString &text)
{
    const QString kind = text.trimmed().toLower();
    if (kind.startsWith(QLatin1String("sub-list")))
        return LineKind::SubList;
    if (kind.startsWith(QLatin1String("column")) || kind.startsWith(QLatin1String("joined"))
        || kind.startsWith(QLatin1String("computed column")))
        return LineKind::Column;
    return LineKind::Other;
}

// A column cell may lead with its line's kind ("column `x`", "computed, …", "sub-list, child
// table `t`", "joined: `c` of `t`"): the kind word is taken off and returned.
QString takeLeadingKind(QString *cell)
{
    static const QRegularExpression leading(QStringLiteral("^(column|computed|sub-list|joined)\\b[,:\\s]*"));
    const QRegularExpressionMatch match = leading.match(*cell);
    if (!match.hasMatch())
        return QString();
    cell->remove(0, match.capturedLength());
    return match.captured(1);
}

// The child table of a sub-list cell: "t", or "… child table `t` …".
QString childTableOf(const QString &cell)
{
    static const QRegularExpression named(QStringLiteral("child table (\\w+)"));
    const QRegularExpressionMatch match = named.match(cell);
    return match.hasMatch() ? match.captured(1) : cell.section(QLatin1Char(' '), 0, 0);
}

// A class name cell: its first word, without a pointer mark.
QString classNameOf(const QString &cell)
{
    QString name = cell.section(QLatin1Char(' '), 0, 0);
    name.remove(QLatin1Char(','));
    name.remove(QLatin1Char(';'));
    name.remove(QLatin1Char('*'));
    return name;
}

// A column cell: "col", "col (key)", "col (key of `table`)", "col of `table`", "col of the table
// `table`", "col of the `table` table", "col (column of table `table`)", "col (table `table`)" or
// "col (`table`)"; any other text after the column's name is commentary.
ExpectedColumn columnOf(const QString &property, QString cell, const QString &wrapper, const QString &table)
{
    static const QRegularExpression form(QStringLiteral(
        "^(\\S+)\\s*(?:\\((key)(?: of (?:the table )?(\\S+))?\\)|of the (\\S+) table\\b|of (?:the table )?(\\S+)"
        "|\\((?:column of (?:the )?table |table )?(\\w+)\\))?"));
    ExpectedColumn column;
    column.property = property;
    column.wrapper = classNameOf(wrapper);
    column.table = table;
    const QRegularExpressionMatch match = form.match(cell.trimmed());
    if (!match.hasMatch()) {
        column.column = cell.trimmed();
        return column;
    }
    column.column = match.captured(1);
    column.key = !match.captured(2).isEmpty();
    for (int group : {3, 4, 5, 6}) {
        if (!match.captured(group).isEmpty())
            column.table = match.captured(group);
    }
    return column;
}

// Whether a line of a table that mixes classes belongs to the row: its class cell is the row's
// name or ends it ("Lite" for ProductModeldataLite).
bool belongsTo(const QString &rowName, const QString &classCell)
{
    return !classCell.isEmpty() && rowName.endsWith(classCell);
}

const Conformance::Row *findRow(const QString &name)
{
    for (const Conformance::Row &row : Conformance::rows()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

// The expectations of a row, its base rows' first.
bool expectationsOf(const Conformance::Row &row, Expected *expected, QString *error)
{
    if (row.base != QLatin1String("AbstractModeldata")) {
        const Conformance::Row *base = findRow(row.base);
        if (!base) {
            *error = QStringLiteral("no row for the base %1").arg(row.base);
            return false;
        }
        if (!expectationsOf(*base, expected, error))
            return false;
    }
    for (const QString &markdown : row.propertyTables) {
        const QVector<QStringList> lines = parseTable(markdown);
        if (lines.isEmpty())
            continue;
        const QStringList &header = lines.first();
        const int merged = headerIndex(header, {"Merged property"});
        const int triple = headerIndex(header, {"Triple"});
        if (merged >= 0 || triple >= 0) {
            // Either each property of the triple named, or the triple's name alone ("x" for x,
            // xAlt and xMerged).
            const int own = headerIndex(header, {"Own property"});
            const int ownColumn = headerIndex(header, {"Own column"});
            const int portal = headerIndex(header, {"Portal property"});
            const int portalColumn = headerIndex(header, {"Portal column"});
            const int wrapper = headerIndex(header, {"Wrapper"});
            for (int i = 1; i < lines.size(); ++i) {
                const QStringList &cells = lines.at(i);
                const QString ownName = triple >= 0 ? cells.value(triple) : cells.value(own);
                const QString portalName = triple >= 0 ? ownName + QLatin1String("Alt") : cells.value(portal);
                const QString mergedName = triple >= 0 ? ownName + QLatin1String("Merged") : cells.value(merged);
                expected->columns << columnOf(ownName, cells.value(ownColumn), cells.value(wrapper), row.ownTable);
                expected->columns << columnOf(portalName, cells.value(portalColumn), cells.value(wrapper), row.portal);
                expected->triples << ExpectedTriple{ownName, portalName, mergedName};
            }
        } else {
            const TableLayout layout = layoutOf(header);
            // A table of computed values ("Property", "Type", "Initial value", …) declares no column.
            if (layout.property >= 0 && layout.column < 0 && layout.wrapper < 0 && header.contains(QLatin1String("Type")))
                continue;
            if (layout.property < 0 || layout.column < 0 || layout.wrapper < 0) {
                *error = QStringLiteral("%1: a property table needs Property, Column and Wrapper").arg(row.name);
                return false;
            }
            for (int i = 1; i < lines.size(); ++i) {
                const QStringList &cells = lines.at(i);
                if (layout.owner >= 0 && !belongsTo(row.name, cells.value(layout.owner)))
                    continue;
                QString columnCell = cells.value(layout.column);
                const QString leadingKind = takeLeadingKind(&columnCell);
                // Without a kind, a column cell "none" (or a dash) marks a computed value.
                const bool noColumn = columnCell == QLatin1String("none") || columnCell == QStringLiteral("–")
                                      || columnCell == QLatin1String("-");
                const QString kindText = layout.kind >= 0 ? cells.value(layout.kind)
                                         : !leadingKind.isEmpty() ? leadingKind
                                         : noColumn               ? QStringLiteral("computed")
                                                                  : QStringLiteral("column");
                const LineKind kind = kindOf(kindText);
                if (kind == LineKind::SubList) {
                    expected->subLists << ExpectedSubList{cells.value(layout.property), classNameOf(cells.value(layout.wrapper)),
                                                          childTableOf(columnCell)};
                } else if (kind == LineKind::Column) {
                    ExpectedColumn column = columnOf(cells.value(layout.property), columnCell, cells.value(layout.wrapper), row.ownTable);
                    column.key = column.key || kindText.contains(QLatin1String(", key"));
                    expected->columns << column;
                }
            }
        }
    }
    // A table's first column is its key: a root class whose tables mark no key has it first.
    if (row.base == QLatin1String("AbstractModeldata") && !expected->columns.isEmpty()) {
        const bool marked = std::any_of(expected->columns.cbegin(), expected->columns.cend(),
                                        [](const ExpectedColumn &column) { return column.key; });
        if (!marked)
            expected->columns.first().key = true;
    }
    const QVector<QStringList> subLines = parseTable(row.subListTable);
    if (!subLines.isEmpty()) {
        const QStringList &header = subLines.first();
        const int property = headerIndex(header, {"Property"});
        const int wrapper = headerIndex(header, {"List-wrapper class", "Typed list wrapper", "Property type"});
        const int table = headerIndex(header, {"Child table (JSON key)", "Child table"});
        for (int i = 1; i < subLines.size(); ++i) {
            const QStringList &cells = subLines.at(i);
            expected->subLists << ExpectedSubList{cells.value(property), classNameOf(cells.value(wrapper)),
                                                  childTableOf(cells.value(table))};
        }
    }
    // Each driver is the last column of that name known so far: the row's own, or a base's.
    const auto markDrivers = [&](const QStringList &properties, bool ExpectedColumn::*drives, const char *list) {
        for (const QString &property : properties) {
            auto column = std::find_if(expected->columns.rbegin(), expected->columns.rend(),
                                       [&property](const ExpectedColumn &candidate) { return candidate.property == property; });
            if (column == expected->columns.rend()) {
                *error = QStringLiteral("%1: %2 names %3, which is no column").arg(row.name, QLatin1String(list), property);
                return false;
            }
            (*column).*drives = true;
        }
        return true;
    };
    if (!markDrivers(row.changedByProperties, &ExpectedColumn::drivesChanged, "changedBy")
        || !markDrivers(row.editsChangedByProperties, &ExpectedColumn::editDrivesChanged, "editsChangedBy"))
        return false;
    for (auto it = row.firstValues.cbegin(); it != row.firstValues.cend(); ++it)
        expected->firstValues.insert(it.key(), it.value());
    for (auto it = row.samples.cbegin(); it != row.samples.cend(); ++it)
        expected->samples.insert(it.key(), it.value());
    return true;
}

QString shortName(const char *className)
{
    const QString name = QString::fromLatin1(className);
    const int separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

struct ActualColumn
{
    QString property;
    WrapperDef *wrapper;
};

// The column properties of the object as its meta-object lists them.
QVector<ActualColumn> actualColumns(AbstractModeldata *object)
{
    QVector<ActualColumn> columns;
    const QMetaObject *meta = object->metaObject();
    for (int i = AbstractModeldata::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (name.endsWith(QLatin1String("Merged")))
            continue;
        if (WrapperDef *wrapper = property.read(object).value<WrapperDef *>())
            columns << ActualColumn{name, wrapper};
    }
    return columns;
}

WrapperDef *wrapperNamed(AbstractModeldata *object, const QString &property)
{
    return object->property(property.toLatin1().constData()).value<WrapperDef *>();
}

// A JSON value that loads as something else than the column's default, found by trying: plain
// JSON values first, then the JSON form the wrapper itself writes for a few edited values (an
// enumeration's keys are known to the wrapper only).
QJsonValue nonDefaultValue(WrapperDef *wrapper, const QJsonValue &sample = QJsonValue(QJsonValue::Undefined))
{
    QJsonArray candidates;
    if (!sample.isUndefined())
        candidates.append(sample);
    for (const QJsonValue &value : {QJsonValue(QStringLiteral("conformance")), QJsonValue(7), QJsonValue(true),
                                    QJsonValue(QStringLiteral("2021-02-03 04:05:06")), QJsonValue(QStringLiteral("2021-02-03")),
                                    QJsonValue(QStringLiteral("04:05")), QJsonValue(QStringLiteral("3 D")),
                                    QJsonValue(QJsonArray{1}), QJsonValue(QJsonObject{{"a", 1}})})
        candidates.append(value);
    for (const QVariant &edit : {QVariant(1), QVariant(0), QVariant(2), QVariant(QStringLiteral("conformance"))}) {
        if (wrapper->setProperty("newValue", edit))
            candidates.append(wrapper->toJson());
        wrapper->clear();
    }
    for (const QJsonValue &candidate : qAsConst(candidates)) {
        wrapper->update(QJsonObject{{wrapper->fieldName(), candidate}});
        const bool found = !wrapper->isDefault();
        wrapper->clear();
        if (found)
            return candidate;
    }
    return QJsonValue(QJsonValue::Undefined);
}

} // namespace

class TestModeldataConformance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void columns_data() { rowsData(); }
    void columns();
    void key_data() { rowsData(); }
    void key();
    void defaults_data() { rowsData(); }
    void defaults();
    void freshJson_data() { rowsData(); }
    void freshJson();
    void fullJsonKeys_data() { rowsData(); }
    void fullJsonKeys();
    void roundTrip_data() { rowsData(); }
    void roundTrip();
    void triples_data() { rowsData(); }
    void triples();
    void subLists_data() { rowsData(); }
    void subLists();
    void changedDrivers_data() { rowsData(); }
    void changedDrivers();
    void creationAnswerKeepsWhatWasSent_data() { rowsData(); }
    void creationAnswerKeepsWhatWasSent();
    void qmlRegistration_data() { rowsData(); }
    void qmlRegistration();

private:
    void rowsData();
    // The fetched row's class and expectations; fails the test on an unreadable row.
    bool fetch(QScopedPointer<AbstractModeldata> *object, Expected *expected);
};

void TestModeldataConformance::initTestCase()
{
    QVERIFY(!Conformance::rows().isEmpty());
    QSet<QString> names;
    for (const Conformance::Row &row : Conformance::rows()) {
        QVERIFY2(!names.contains(row.name), qPrintable(row.name));
        names.insert(row.name);
        QCOMPARE(shortName(row.meta->className()), row.name);
    }
}

void TestModeldataConformance::rowsData()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < Conformance::rows().size(); ++i)
        QTest::newRow(qPrintable(Conformance::rows().at(i).name)) << i;
}

bool TestModeldataConformance::fetch(QScopedPointer<AbstractModeldata> *object, Expected *expected)
{
    QFETCH(int, row);
    const Conformance::Row &conformanceRow = Conformance::rows().at(row);
    QString error;
    if (!expectationsOf(conformanceRow, expected, &error)) {
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
        return false;
    }
    object->reset(conformanceRow.make());
    return true;
}

void TestModeldataConformance::columns()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    const QVector<ActualColumn> actual = actualColumns(object.data());
    QStringList actualNames;
    QStringList expectedNames;
    for (const ActualColumn &column : actual)
        actualNames << column.property;
    for (const ExpectedColumn &column : qAsConst(expected.columns))
        expectedNames << column.property;
    QCOMPARE(actualNames, expectedNames);
    QList<WrapperDef *> walked;
    for (int i = 0; i < actual.size(); ++i) {
        const ExpectedColumn &want = expected.columns.at(i);
        WrapperDef *wrapper = actual.at(i).wrapper;
        walked << wrapper;
        QVERIFY2(wrapper->field(), qPrintable(want.property));
        QCOMPARE(wrapper->field()->name(), want.column);
        QCOMPARE(wrapper->fieldName(), want.column);
        // Every key column is marked, joined keys of other tables included: the change form writes
        // them all.
        QVERIFY2((wrapper->fieldFlag() == DataFlag::PR_KEY) == want.key, qPrintable(want.property));
        QVERIFY2(wrapper->field()->table(), qPrintable(want.property));
        QCOMPARE(wrapper->field()->table()->name(), want.table);
        QCOMPARE(shortName(wrapper->metaObject()->className()), want.wrapper);
        QCOMPARE(wrapper->parent(), object.data());
        const QMetaProperty property = object->metaObject()->property(object->metaObject()->indexOfProperty(qPrintable(want.property)));
        QVERIFY(!property.isWritable());
    }
    QCOMPARE(object->wrappersList(), walked);
}

void TestModeldataConformance::key()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    // Every key column is flagged, joined keys of other tables included; the object's key is the
    // last key column of the row's own table (a derived class keyed on a column of its own
    // overrides its base's key).
    QFETCH(int, row);
    const QString &ownTable = Conformance::rows().at(row).ownTable;
    QStringList keys;
    for (const ExpectedColumn &column : qAsConst(expected.columns)) {
        if (column.key) {
            QCOMPARE(wrapperNamed(object.data(), column.property)->fieldFlag(), DataFlag::PR_KEY);
            if (column.table == ownTable)
                keys << column.property;
        }
    }
    QVERIFY2(!keys.isEmpty(), qPrintable(ownTable));
    WrapperDef *key = wrapperNamed(object.data(), keys.last());
    QVERIFY(key);
    QCOMPARE(object->getGuid(), QString());
    object->setGuid(QStringLiteral("conformance-key"));
    QCOMPARE(object->getGuid(), QStringLiteral("conformance-key"));
    QCOMPARE(key->property("newValue").toString(), QStringLiteral("conformance-key"));
    QVERIFY(key->isDefault());
    object->updateFromJson(QJsonObject{{key->fieldName(), QStringLiteral("loaded-key")}});
    QCOMPARE(object->getGuid(), QStringLiteral("loaded-key"));
}

void TestModeldataConformance::defaults()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    for (WrapperDef *wrapper : object->wrappersList()) {
        QVERIFY2(wrapper->isDefault(), qPrintable(wrapper->fieldName()));
        QVERIFY2(!wrapper->hasChanged(), qPrintable(wrapper->fieldName()));
    }
    for (auto it = expected.firstValues.cbegin(); it != expected.firstValues.cend(); ++it) {
        WrapperDef *wrapper = wrapperNamed(object.data(), it.key());
        QVERIFY2(wrapper, qPrintable(it.key()));
        QCOMPARE(wrapper->property("oldValue").toInt(), it.value());
        QCOMPARE(wrapper->property("newValue").toInt(), it.value());
    }
    QVERIFY(!object->del());
    QVERIFY(!object->sel());
    for (AbstractListModelWrapper *subList : object->subWrappersList())
        QCOMPARE(subList->model()->length(), 0);
}

void TestModeldataConformance::freshJson()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    QJsonObject json;
    for (const ExpectedColumn &column : qAsConst(expected.columns)) {
        if (column.key)
            json.insert(column.column, QString());
    }
    for (const ExpectedSubList &subList : qAsConst(expected.subLists))
        json.insert(subList.table, QJsonArray());
    QCOMPARE(compact(object->toJson()), compact(json));
}

void TestModeldataConformance::fullJsonKeys()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    QSet<QString> keys;
    for (const ExpectedColumn &column : qAsConst(expected.columns)) {
        // A value written as undefined (an enumeration at its first value) leaves no member.
        if (!wrapperNamed(object.data(), column.property)->toJson().isUndefined())
            keys.insert(column.column);
    }
    for (const ExpectedSubList &subList : qAsConst(expected.subLists))
        keys.insert(subList.table);
    const QStringList actual = object->toJson(true).keys();
    QCOMPARE(QSet<QString>(actual.cbegin(), actual.cend()), keys);
}

void TestModeldataConformance::roundTrip()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    QFETCH(int, row);
    QScopedPointer<AbstractModeldata> scratch(Conformance::rows().at(row).make());
    QJsonObject input;
    for (const ActualColumn &column : actualColumns(scratch.data())) {
        const QJsonValue value = nonDefaultValue(column.wrapper, expected.samples.value(column.property, QJsonValue(QJsonValue::Undefined)));
        QVERIFY2(!value.isUndefined(), qPrintable(column.property));
        input.insert(column.wrapper->fieldName(), value);
    }
    object->updateFromJson(input, true);
    for (WrapperDef *wrapper : object->wrappersList())
        QVERIFY2(!wrapper->isDefault(), qPrintable(wrapper->fieldName()));
    const QJsonObject saved = object->toJson(true);
    QScopedPointer<AbstractModeldata> copy(Conformance::rows().at(row).make());
    copy->updateFromJson(saved, true);
    QCOMPARE(copy->toJson(true), saved);
    QCOMPARE(copy->getGuid(), object->getGuid());
    // Nothing edited: the change form is the key and the sub-lists.
    QJsonObject changeForm;
    for (const ExpectedColumn &column : qAsConst(expected.columns)) {
        if (column.key)
            changeForm.insert(column.column, saved.value(column.column));
    }
    for (const ExpectedSubList &subList : qAsConst(expected.subLists))
        changeForm.insert(subList.table, QJsonArray());
    QCOMPARE(compact(copy->toJson()), compact(changeForm));
}

void TestModeldataConformance::triples()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    const QMetaObject *meta = object->metaObject();
    int mergedCount = 0;
    for (int i = AbstractModeldata::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        if (QByteArray(meta->property(i).name()).endsWith("Merged"))
            ++mergedCount;
    }
    QCOMPARE(mergedCount, expected.triples.size());
    for (const ExpectedTriple &triple : qAsConst(expected.triples)) {
        // Each triple from a fresh row: a class that declares a triple again over its base's
        // lists it twice, and both entries reach the derived class's members.
        object->clear();
        const int index = meta->indexOfProperty(qPrintable(triple.merged));
        QVERIFY2(index >= 0, qPrintable(triple.merged));
        const QMetaProperty merged = meta->property(index);
        QVERIFY(merged.isFinal());
        QVERIFY(!merged.isWritable());
        QCOMPARE(QString::fromLatin1(merged.notifySignal().name()), triple.merged + QLatin1String("Changed"));
        WrapperDef *own = wrapperNamed(object.data(), triple.own);
        WrapperDef *portal = wrapperNamed(object.data(), triple.portal);
        QVERIFY(own && portal && own != portal);
        QCOMPARE(merged.read(object.data()).value<WrapperDef *>(), portal);

        const QJsonValue portalValue = nonDefaultValue(portal, expected.samples.value(triple.portal, QJsonValue(QJsonValue::Undefined)));
        const QJsonValue ownValue = nonDefaultValue(own, expected.samples.value(triple.own, QJsonValue(QJsonValue::Undefined)));
        QSignalSpy spy(object.data(), merged.notifySignal());
        portal->update(QJsonObject{{portal->fieldName(), portalValue}});
        QCOMPARE(spy.count(), 1);
        QCOMPARE(merged.read(object.data()).value<WrapperDef *>(), portal);
        own->update(QJsonObject{{own->fieldName(), ownValue}});
        QCOMPARE(spy.count(), 2);
        QCOMPARE(merged.read(object.data()).value<WrapperDef *>(), own);
        own->setProperty("newValue", portal->property("newValue"));
        QCOMPARE(spy.count(), 2);
    }
}

void TestModeldataConformance::subLists()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    const QList<AbstractListModelWrapper *> actual = object->subWrappersList();
    QCOMPARE(actual.size(), expected.subLists.size());
    for (int i = 0; i < actual.size(); ++i) {
        const ExpectedSubList &want = expected.subLists.at(i);
        const QMetaObject *meta = object->metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(qPrintable(want.property)));
        QVERIFY2(property.isValid(), qPrintable(want.property));
        QVERIFY(property.isConstant());
        QVERIFY(!property.isWritable());
        QCOMPARE(shortName(property.typeName()), want.listWrapper + QLatin1Char('*'));
        AbstractListModelWrapper *subList = actual.at(i);
        QCOMPARE(property.read(object.data()).value<QObject *>(), subList);
        QCOMPARE(shortName(subList->metaObject()->className()), want.listWrapper);
        QCOMPARE(subList->table()->name(), want.table);
        QCOMPARE(static_cast<const AbstractListModelWrapper *>(subList)->table(), subList->table());
        QCOMPARE(subList->parent(), nullptr);
        QVERIFY(subList->model());
        QVERIFY(!subList->fields().isEmpty());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestModeldataConformance::changedDrivers()
{
    QScopedPointer<AbstractModeldata> object;
    Expected expected;
    if (!fetch(&object, &expected))
        return;
    const QVector<ActualColumn> columns = actualColumns(object.data());
    QCOMPARE(columns.size(), expected.columns.size());
    // Every column once first, so that the computed values settle: a fresh object's first
    // recompute moves a state (a reservation's key moves its sign state from unknown), which
    // would blame whichever column happens to come first.
    for (const ActualColumn &column : columns)
        Q_EMIT column.wrapper->oldValueChanged();
    QSignalSpy changed(object.data(), &AbstractModeldata::changed);
    // Columns by place: a class may declare a column again under its base's name.
    QStringList driving;
    QStringList expectedDriving;
    for (int i = 0; i < columns.size(); ++i) {
        const ActualColumn &column = columns.at(i);
        const QString place = QStringLiteral("%1 (#%2)").arg(column.property).arg(i);
        changed.clear();
        Q_EMIT column.wrapper->newValueChanged();
        QVERIFY2(changed.isEmpty() != expected.columns.at(i).editDrivesChanged, qPrintable(column.property));
        changed.clear();
        Q_EMIT column.wrapper->oldValueChanged();
        if (!changed.isEmpty())
            driving << place;
        if (expected.columns.at(i).drivesChanged)
            expectedDriving << place;
    }
    QCOMPARE(driving, expectedDriving);
}

// A column typed into a new record, sent as its creation and answered with the key only: the
// server holds the typed value. Another column edited afterwards is the next save's only change;
// the created column is never sent again, least of all as a default, whichever copy of it (a class
// may declare a column twice) was typed into, and "Annuler" shows what was created.
void TestModeldataConformance::creationAnswerKeepsWhatWasSent()
{
    QScopedPointer<AbstractModeldata> probe;
    Expected expected;
    if (!fetch(&probe, &expected))
        return;
    QFETCH(int, row);
    const Conformance::Row &conformanceRow = Conformance::rows().at(row);
    QString keyColumn;
    for (const ExpectedColumn &column : qAsConst(expected.columns)) {
        if (column.key && column.table == conformanceRow.ownTable)
            keyColumn = column.column;
    }
    QVERIFY(!keyColumn.isEmpty());

    // The edited value of the column at `index` once `json` loads into a fresh wrapper of it, as
    // QML would write it into the box.
    const auto typedValue = [&conformanceRow](int index, const QJsonValue &json) {
        QScopedPointer<AbstractModeldata> scratch(conformanceRow.make());
        WrapperDef *wrapper = actualColumns(scratch.data()).at(index).wrapper;
        wrapper->update(QJsonObject{{wrapper->fieldName(), json}});
        return wrapper->property("newValue");
    };

    const QVector<ActualColumn> probeColumns = actualColumns(probe.data());
    for (int typed = 0; typed < probeColumns.size(); ++typed) {
        if (probeColumns.at(typed).wrapper->fieldFlag() == DataFlag::PR_KEY)
            continue;
        const QString property = QStringLiteral("%1 (#%2)").arg(probeColumns.at(typed).property).arg(typed);
        const QString name = probeColumns.at(typed).wrapper->fieldName();
        QScopedPointer<AbstractModeldata> form(conformanceRow.make());
        const QVector<ActualColumn> columns = actualColumns(form.data());
        const QJsonValue sample = nonDefaultValue(columns.at(typed).wrapper,
                                                  expected.samples.value(columns.at(typed).property, QJsonValue(QJsonValue::Undefined)));
        QVERIFY2(!sample.isUndefined(), qPrintable(property));
        QVERIFY2(columns.at(typed).wrapper->setProperty("newValue", typedValue(typed, sample)), qPrintable(property));
        const QJsonValue sent = form->toJson().value(name);
        QVERIFY2(!sent.isUndefined(), qPrintable(property));

        const int ticket = form->markCreation();
        QVERIFY2(ticket > 0, qPrintable(property));
        QVERIFY2(form->applyCreationReply(QJsonObject{{keyColumn, QStringLiteral("created-1")}}, ticket), qPrintable(property));
        QCOMPARE(form->getGuid(), QStringLiteral("created-1"));

        // The first other column that the save could carry.
        for (int other = 0; other < columns.size(); ++other) {
            WrapperDef *wrapper = columns.at(other).wrapper;
            if (wrapper->fieldFlag() == DataFlag::PR_KEY || wrapper->fieldName() == name)
                continue;
            const QJsonValue otherSample = nonDefaultValue(wrapper, expected.samples.value(columns.at(other).property,
                                                                                           QJsonValue(QJsonValue::Undefined)));
            QVERIFY2(wrapper->setProperty("newValue", typedValue(other, otherSample)), qPrintable(columns.at(other).property));
            QVERIFY2(form->toJson().contains(wrapper->fieldName()), qPrintable(columns.at(other).property));
            break;
        }
        const QJsonObject save = form->toJson();
        QVERIFY2(!save.contains(name), qPrintable(QStringLiteral("%1 sends %2 after its creation sent %3")
                                                      .arg(property, compact(QJsonObject{{name, save.value(name)}}),
                                                           compact(QJsonObject{{name, sent}}))));
        form->reset();
        for (const ActualColumn &column : columns) {
            if (column.wrapper->fieldName() == name)
                QVERIFY2(column.wrapper->toJson() == sent, qPrintable(property + QStringLiteral(" after reset: ") + column.property));
        }
    }
}

void TestModeldataConformance::qmlRegistration()
{
    QFETCH(int, row);
    const Conformance::Row &conformanceRow = Conformance::rows().at(row);
    const char *uri = "Conformance.Types";
    conformanceRow.registerIn(uri);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQml 2.15\nimport Conformance.Types 1.0\n%1 {}\n").arg(conformanceRow.name).toUtf8(),
                      QUrl());
    QVERIFY(component.isError());
    QVERIFY2(component.errorString().contains(QLatin1String("Model data  !")), qPrintable(component.errorString()));
}

QTEST_MAIN(TestModeldataConformance)
#include "tst_modeldataconformance.moc"
