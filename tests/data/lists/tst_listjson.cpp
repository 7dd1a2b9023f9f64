/*
 * Tests the pair of list JSON helpers on a small Row fixture: listFromJsonArray rebuilds an
 * ObjectListModel<Row> from a JSON array, and listToJsonArray writes it back in full or change
 * form. Row parses and writes its own columns, and it loads its sub-list through the same helper,
 * so nested arrays go through the same code at each depth. Each load and each reset of a row's
 * sub-list is written to the shared journal. That lets a test compare the order in which nested
 * rows are built with the signals of the outer model. init() empties the journal before each test.
 * Rows replaced by a rebuild are deleted through the event loop, so tests flush deferred deletes
 * to see them go.
 */
#include "data/lists/listjson.h"

#include "support/signalrecorder.h"

#include "support/jsontext.h"
#include "support/deferreddelete.h"

#include <QJsonDocument>
#include <QPointer>
#include <QtTest>

namespace JsonFixtures {

// What happened, in order, across every row and list of a test.
QStringList journal;

// A small row with the shape of a data object: a primary key, one editable column with its
// loaded and edited values, the deletion mark and one sub-list of rows of its own kind.
class Row : public QObject
{
    Q_OBJECT

public:
    // The sub-list is built with this row as its QObject parent and getGuid as its key function,
    // so nested rows can be found by guid like outer ones.
    explicit Row(QObject *parent = nullptr)
        : QObject(parent)
        , m_children(this, &Row::getGuid)
    {
        // A child row's changed() is the signal that tells this row's sub-list that the child's
        // data changed.
        m_children.addTriggerSignal(&Row::changed);
        // The reset is logged under this row's guid. updateFromJson sets the guid before it
        // reloads the children, so the log names the row being loaded and not the previous one.
        connect(&m_children, &QAbstractItemModel::modelReset, this,
                [this] { journal << QStringLiteral("children of %1 reset").arg(m_guid); });
    }

    const QString &getGuid() const { return m_guid; }
    const QString &name() const { return m_name; }
    void editName(const QString &name)
    {
        m_name = name;
        emit changed();
    }
    bool isMarkedForDeletion() const { return m_del; }
    ObjectListModel<Row> &children() { return m_children; }

    // With full set, each column is read even when it is absent, and an absent column becomes an
    // empty string. In change form, only the columns that are present are touched. The deletion
    // mark and the children are read on every call, whatever the form: an absent DELETE gives
    // false, and a missing or non-array "children" gives an empty array, which empties the
    // sub-list.
    void updateFromJson(const QJsonObject &json, bool full)
    {
        if (full || json.contains(QLatin1String("guid")))
            m_guid = json.value(QLatin1String("guid")).toString();
        if (full || json.contains(QLatin1String("name")))
            m_loadedName = m_name = json.value(QLatin1String("name")).toString();
        m_del = json.value(QLatin1String("DELETE")).toBool();
        Ombrel::listFromJsonArray(json.value(QLatin1String("children")).toArray(), &m_children);
        // This is logged after the children are loaded, so the journal always shows a sub-list's
        // reset before its owner's "loaded" entry.
        journal << QStringLiteral("loaded %1").arg(m_guid);
        emit changed();
    }

    // The guid and the children array are always written. The name is written in full form or once
    // it differs from the loaded value. DELETE is written only as true and is never written as
    // false.
    QJsonObject toJson(bool full) const
    {
        QJsonObject json{{QStringLiteral("guid"), m_guid}};
        if (full || m_name != m_loadedName)
            json.insert(QStringLiteral("name"), m_name);
        json.insert(QStringLiteral("children"), Ombrel::listToJsonArray(m_children, full));
        if (m_del)
            json.insert(QStringLiteral("DELETE"), true);
        return json;
    }

signals:
    void changed();

private:
    QString m_guid;
    QString m_loadedName;
    QString m_name;
    bool m_del = false;
    ObjectListModel<Row> m_children;
};

// An item without a first-load operation of its own is built and loaded in change form.
static_assert(!Ombrel::LoadsNewRows<Row>::value, "Row has no loadNewRow");

} // namespace JsonFixtures

using JsonFixtures::Row;
using RowModel = ObjectListModel<Row>;
using namespace TestJson;

namespace {

// The signals that SignalRecorder sees when a model is rebuilt by one reset. Tests compare against
// it to check that a rebuild never turns into row-by-row inserts or removals.
const QStringList oneReset = {"modelAboutToBeReset", "changed", "modelReset", "lengthChanged"};

} // namespace

class TestListJson : public QObject
{
    Q_OBJECT

private slots:
    // The journal is a global shared by every test, so it is emptied here to keep one test's
    // entries out of the next one.
    void init() { JsonFixtures::journal.clear(); }

    void rebuild_data();
    void rebuild();
    void rebuildReplacesEveryItem();
    void rowsAreCompleteBeforeTheModelIsTouched();
    void keptItemsSurviveARebuild();

    void write_data();
    void write();
    void writeLeavesTheModelAlone();
    void roundTrip();
};

void TestListJson::rebuild_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("guids");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("findKey");
    QTest::addColumn<int>("foundRow"); // -1: null

    QTest::newRow("empty") << QByteArray("[]") << QStringList{} << QStringList{} << "" << -1;
    QTest::newRow("in array order")
        << QByteArray(R"([{"guid":"b","name":"Rex"},{"guid":"a","name":"Fifi"}])") << QStringList{"b", "a"}
        << QStringList{"Rex", "Fifi"} << "a" << 1;
    // Every element that is not an object loads as an empty object in change form, which gives six
    // rows with empty guid and name. All six share the empty key, and the index points at the last
    // one, row 5.
    QTest::newRow("not objects give default rows")
        << QByteArray(R"([1,"text",null,{},[],true])") << QStringList{"", "", "", "", "", ""}
        << QStringList{"", "", "", "", "", ""} << "" << 5;
    // When two rows have the same key, the index keeps the later row: find("k") gives row 1.
    QTest::newRow("same key: the later is found")
        << QByteArray(R"([{"guid":"k","name":"first"},{"guid":"k","name":"second"}])") << QStringList{"k", "k"}
        << QStringList{"first", "second"} << "k" << 1;
    // The two rows that have no guid share the empty key, and the index keeps the later one, row
    // 1. Row "g" gets its own entry.
    QTest::newRow("no key column: one shared empty key")
        << QByteArray(R"([{"name":"x"},{"name":"y"},{"guid":"g"}])") << QStringList{"", "", "g"}
        << QStringList{"x", "y", ""} << "" << 1;
    // A row with only a guid and the mark keeps an empty name and reads isMarkedForDeletion() as
    // true.
    QTest::newRow("deletion mark") << QByteArray(R"([{"guid":"d","DELETE":true}])") << QStringList{"d"}
                                   << QStringList{""} << "d" << 0;
}

void TestListJson::rebuild()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, guids);
    QFETCH(QStringList, names);
    QFETCH(QString, findKey);
    QFETCH(int, foundRow);

    // A model without a QObject parent, keyed by guid. It forwards each row's changed().
    RowModel model(nullptr, &Row::getGuid);
    model.addTriggerSignal(&Row::changed);
    // An unparented row is put in the model before the rebuild. The test expects the rebuild to
    // schedule its deletion instead of deleting it at once.
    QPointer<Row> old = new Row;
    model.setItems({old});

    SignalRecorder recorder;
    recorder.watch(&model);
    Ombrel::listFromJsonArray(QJsonDocument::fromJson(json).array(), &model);

    QCOMPARE(recorder.names(), oneReset);
    QStringList actualGuids;
    QStringList actualNames;
    for (Row *row : model.items()) {
        actualGuids << row->getGuid();
        actualNames << row->name();
        // Each rebuilt row is parented to the model, and none of them has children, because no
        // element here has a "children" array.
        QCOMPARE(row->parent(), &model);
        QCOMPARE(row->children().length(), 0);
    }
    QCOMPARE(actualGuids, guids);
    QCOMPARE(actualNames, names);
    // A foundRow of -1 means find must return nullptr. Any other value names the row that find
    // must return.
    QCOMPARE(model.find(findKey), foundRow < 0 ? nullptr : model.at(foundRow));
    if (QTest::currentDataTag() == QByteArray("deletion mark"))
        QVERIFY(model.items().first()->isMarkedForDeletion());

    QVERIFY(old); // the replaced row lives until the event loop runs
    flushDeferredDeletes();
    QVERIFY(old.isNull());
}

void TestListJson::rebuildReplacesEveryItem()
{
    RowModel model(nullptr, &Row::getGuid);
    const QJsonArray array = parseArray(R"([{"guid":"a"},{"guid":"b"}])");
    Ombrel::listFromJsonArray(array, &model);
    // QPointer is used so the test can see the first rows being deleted once deferred deletes run.
    const QVector<QPointer<Row>> first = {model.items().at(0), model.items().at(1)};

    SignalRecorder recorder;
    recorder.watch(&model);
    // The same keys are loaded again, and the test still expects one whole reset.
    Ombrel::listFromJsonArray(array, &model);
    QCOMPARE(recorder.names(), oneReset);
    // Rows that come back with the same key are new objects, never the old ones reused.
    for (Row *row : model.items())
        QVERIFY(!first.contains(row));
    QCOMPARE(model.find(QStringLiteral("a")), model.at(0));
    flushDeferredDeletes();
    QVERIFY(first.at(0).isNull());
    QVERIFY(first.at(1).isNull());

    recorder.clear();
    // An empty array still resets the model once, even though the model then holds no rows.
    Ombrel::listFromJsonArray(QJsonArray(), &model);
    QCOMPARE(recorder.names(), oneReset);
    QCOMPARE(model.length(), 0);

    recorder.clear();
    Ombrel::listFromJsonArray(QJsonArray(), &model);
    QCOMPARE(recorder.names(), oneReset); // also empty on empty
}

// Every item is built and loaded, its own sub-lists included, before the outer model says
// anything; what an item emits while it loads reaches no model.
void TestListJson::rowsAreCompleteBeforeTheModelIsTouched()
{
    RowModel model(nullptr, &Row::getGuid);
    model.addTriggerSignal(&Row::changed);
    connect(&model, &QAbstractItemModel::modelAboutToBeReset, this, [] { JsonFixtures::journal << "outer about to reset"; });
    connect(&model, &QAbstractItemModel::modelReset, this, [] { JsonFixtures::journal << "outer reset"; });
    connect(&model, &QAbstractItemModel::dataChanged, this, [] { JsonFixtures::journal << "outer dataChanged"; });

    // p2's "children" is an object, not an array. It loads as an empty sub-list, and its reset is
    // still logged.
    const QJsonArray array = parseArray(R"([
        {"guid":"p1","children":[{"guid":"c1","children":[{"guid":"g1"}]},{"guid":"c2"}]},
        {"guid":"p2","children":{"not":"an array"}}
    ])");
    Ombrel::listFromJsonArray(array, &model);

    // The expected order is depth first, with each sub-list reset before its owner's "loaded"
    // entry. The outer model's two reset signals come only at the end. No "outer dataChanged"
    // appears, although each Row emits changed() while it loads.
    QCOMPARE(JsonFixtures::journal,
             (QStringList{"children of g1 reset", "loaded g1", "children of c1 reset", "loaded c1",
                          "children of c2 reset", "loaded c2", "children of p1 reset", "loaded p1",
                          "children of p2 reset", "loaded p2", "outer about to reset", "outer reset"}));
    QCOMPARE(model.length(), 2);
    Row *p1 = model.items().at(0);
    QCOMPARE(p1->children().length(), 2);
    Row *c1 = p1->children().items().at(0);
    // A nested row is parented to the sub-list model of its owning row.
    QCOMPARE(c1->parent(), &p1->children());
    QCOMPARE(c1->children().length(), 1);
    QCOMPARE(model.items().at(1)->children().length(), 0);

    // Once listed, an item's trigger does reach its model.
    JsonFixtures::journal.clear();
    p1->editName(QStringLiteral("Rex"));
    QCOMPARE(JsonFixtures::journal, QStringList{"outer dataChanged"});
}

// Items that another object owns are only taken out of the list by a rebuild.
void TestListJson::keptItemsSurviveARebuild()
{
    QObject holder;
    // A model built with no key function and no trigger signal is enough here: the test only
    // checks that the rebuild spares a row with a foreign owner.
    RowModel model;
    // The row's parent is holder. The test expects the rebuild to take the row out of the list
    // without deleting it or reparenting it.
    QPointer<Row> kept = new Row(&holder);
    model.setItems({kept});
    Ombrel::listFromJsonArray(parseArray(R"([{"guid":"n"}])"), &model);
    flushDeferredDeletes();
    QVERIFY(kept);
    QCOMPARE(kept->parent(), &holder);
}

void TestListJson::write_data()
{
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QString>("edit"); // "row/name": edits row's name after loading
    QTest::addColumn<bool>("full");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QByteArray("[]") << "" << true << QByteArray("[]");
    // In full form, rows are written in list order, and duplicate keys are kept. Object keys come
    // out in alphabetical order in the expected text.
    QTest::newRow("full form, row order")
        << QByteArray(R"([{"guid":"b","name":"B"},{"guid":"a","name":"A"},{"guid":"a","name":"A2"}])") << "" << true
        << QByteArray(R"([{"children":[],"guid":"b","name":"B"},{"children":[],"guid":"a","name":"A"},{"children":[],"guid":"a","name":"A2"}])");
    // The edit "1/Bea" renames row 1, so in change form only row 1 carries a name. Row 0 is
    // written as its guid and its empty children.
    QTest::newRow("change form keeps unchanged rows")
        << QByteArray(R"([{"guid":"a","name":"A"},{"guid":"b","name":"B"}])") << "1/Bea" << false
        << QByteArray(R"([{"children":[],"guid":"a"},{"children":[],"guid":"b","name":"Bea"}])");
    // The deletion mark is written in change form too.
    QTest::newRow("deletion mark written")
        << QByteArray(R"([{"guid":"a","DELETE":true}])") << "" << false
        << QByteArray(R"([{"DELETE":true,"children":[],"guid":"a"}])");
    QTest::newRow("nested, full")
        << QByteArray(R"([{"guid":"p","name":"P","children":[{"guid":"c","name":"C"}]}])") << "" << true
        << QByteArray(R"([{"children":[{"children":[],"guid":"c","name":"C"}],"guid":"p","name":"P"}])");
    // In change form, nested rows are still written with their guid and children, but without
    // unedited names.
    QTest::newRow("nested, change form")
        << QByteArray(R"([{"guid":"p","name":"P","children":[{"guid":"c","name":"C"}]}])") << "" << false
        << QByteArray(R"([{"children":[{"children":[],"guid":"c"}],"guid":"p"}])");
}

void TestListJson::write()
{
    QFETCH(QByteArray, loaded);
    QFETCH(QString, edit);
    QFETCH(bool, full);
    QFETCH(QByteArray, expected);

    RowModel model(nullptr, &Row::getGuid);
    Ombrel::listFromJsonArray(QJsonDocument::fromJson(loaded).array(), &model);
    if (!edit.isEmpty())
        model.items().at(edit.section(QLatin1Char('/'), 0, 0).toInt())->editName(edit.section(QLatin1Char('/'), 1));

    QCOMPARE(compact(Ombrel::listToJsonArray(model, full)), QString::fromUtf8(expected));
}

void TestListJson::writeLeavesTheModelAlone()
{
    RowModel model(nullptr, &Row::getGuid);
    model.addTriggerSignal(&Row::changed);
    // One row is loaded in change form, then appended twice, so the model lists the same object at
    // two positions.
    auto *row = new Row;
    row->updateFromJson(parseArray(R"([{"guid":"twice","name":"T"}])").first().toObject(), false);
    model.append(row);
    model.append(row);
    const QVector<Row *> before = model.items();
    const QHash<QString, Row *> indexBefore = model.keyIndex();

    SignalRecorder recorder;
    recorder.watch(&model);
    // Writing must emit no signal and must leave both the item vector and the key index as they
    // were.
    const QJsonArray array = Ombrel::listToJsonArray(model, true);
    QCOMPARE(array.size(), 2);
    QCOMPARE(array.at(0), array.at(1)); // one item listed twice: two equal elements
    QVERIFY(recorder.names().isEmpty());
    QCOMPARE(model.items(), before);
    QCOMPARE(model.keyIndex(), indexBefore);
}

void TestListJson::roundTrip()
{
    // The input mixes nesting three levels deep, a deletion mark on the grandchild, an empty name
    // and an explicit empty children array.
    const QJsonArray source = parseArray(R"([
        {"guid":"p","name":"P","children":[{"guid":"c","name":"C","children":[{"guid":"g","name":"G","DELETE":true}]}]},
        {"guid":"q","name":"","children":[]}
    ])");
    RowModel model(nullptr, &Row::getGuid);
    Ombrel::listFromJsonArray(source, &model);
    const QJsonArray written = Ombrel::listToJsonArray(model, true);
    RowModel copy(nullptr, &Row::getGuid);
    Ombrel::listFromJsonArray(written, &copy);
    // A full write, a reload and a second full write must give the same array as the first write.
    QCOMPARE(Ombrel::listToJsonArray(copy, true), written);
    QCOMPARE(written.size(), 2);
    // The grandchild keeps its DELETE mark through the round trip and gains an empty children
    // array, which every row writes.
    QCOMPARE(written.at(0).toObject().value("children").toArray().at(0).toObject().value("children").toArray().at(0),
             QJsonValue(QJsonObject{{"guid", "g"}, {"name", "G"}, {"children", QJsonArray()}, {"DELETE", true}}));
}

// These tests use no GUI, so a core application is enough.
QTEST_GUILESS_MAIN(TestListJson)
#include "tst_listjson.moc"
