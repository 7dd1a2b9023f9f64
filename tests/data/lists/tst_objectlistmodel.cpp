/*
 * Qt Test suite for ObjectListModel<T>, a list model of QObject rows, and for the RowIndex and
 * PointerCounts helpers behind its bookkeeping. Each test slot builds a model and drives it
 * through setItems, append, remove, clear and the items' trigger signals. A SignalRecorder
 * captures what the model emits, and formatLog turns that into text that is compared with an
 * expected list. Ownership tests use QPointer to see deletions and call flushDeferredDeletes to
 * run the deletions the model has posted. A message handler that collects QAbstractItemModelTester
 * reports is installed only for the duration of the last test.
 */
#include "data/lists/objectlistmodel.h"

#include "support/signalrecorder.h"

#include "support/deferreddelete.h"

#include <QAbstractItemModelTester>
#include <QEventLoop>
#include <QMap>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace ListFixtures {

// Item used as the row type: a key readable as a property with a notify signal, plus the signals
// changed and touched, which tests register as trigger signals and emit by hand.
class Item : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key NOTIFY keyChanged)

public:
    // A parentless item is adopted by the model when it is listed (the ownership tests expect its
    // parent to become the model); one given a parent stays with that parent.
    explicit Item(const QString &key = QString(), QObject *parent = nullptr)
        : QObject(parent)
        , m_key(key)
    {
    }
    const QString &key() const { return m_key; }
    // Changing the key does not tell the model, so the key index keeps the old key until the next
    // setItems, as keyIndex and keyIndexRewrittenInPlaceMatchesAFreshOne expect.
    void setKey(const QString &key)
    {
        // An unchanged key returns early, so keyChanged is emitted only for a real change.
        if (key == m_key)
            return;
        m_key = key;
        emit keyChanged();
    }

signals:
    void keyChanged();
    // Nothing inside Item emits changed or touched; the tests emit them directly, as if the item
    // had changed.
    void changed();
    void touched();

private:
    QString m_key;
};

// A common base that declares the trigger signal and a virtual key getter, as data objects do.
class BaseRecord : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // Virtual, so a key getter taken as &BaseRecord::getGuid still reaches the DerivedRecord
    // override; keyIndexFollowsVirtualGetter expects "g1" to be found and "base" not to be.
    virtual const QString &getGuid() const { return m_baseGuid; }

signals:
    // Declared on the base so triggerFromBaseClassSignal can register a base-class signal with a
    // model whose rows are DerivedRecord.
    void changed();

private:
    QString m_baseGuid = QStringLiteral("base");
};

class DerivedRecord : public BaseRecord
{
    Q_OBJECT

public:
    explicit DerivedRecord(const QString &guid, QObject *parent = nullptr)
        : BaseRecord(parent)
        , m_guid(guid)
    {
    }
    const QString &getGuid() const override { return m_guid; }

private:
    QString m_guid;
};

// Not an Item, but with a signal of the same shape.
class Stranger : public QObject
{
    Q_OBJECT

signals:
    // Connected straight to onTriggerActivated; the model is expected to ignore a sender that
    // holds no row.
    void changed();
};

} // namespace ListFixtures

using ListFixtures::Item;
using ItemModel = ObjectListModel<Item>;

namespace {

// Renders one recorded signal argument: a QModelIndex as "(row,column)", or "root" when invalid; a
// QVector<int> role list as "[r,r]"; anything else through QVariant::toString. For example, a
// dataChanged for row 1 with one role gives "dataChanged((1,0),(1,0),[0])".
QString formatArgument(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QModelIndex>()) {
        const QModelIndex idx = value.value<QModelIndex>();
        return idx.isValid() ? QStringLiteral("(%1,%2)").arg(idx.row()).arg(idx.column()) : QStringLiteral("root");
    }
    if (value.userType() == qMetaTypeId<QVector<int>>()) {
        QStringList roles;
        for (int role : value.value<QVector<int>>())
            roles << QString::number(role);
        return QLatin1Char('[') + roles.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return value.toString();
}

// The recorder's log as "name" or "name(arg,arg,...)".
QStringList formatLog(const SignalRecorder &recorder)
{
    QStringList log;
    // names() and arguments() are parallel lists, so entry i of each describes the same emission.
    for (int i = 0; i < recorder.names().size(); ++i) {
        const QVariantList &arguments = recorder.arguments().at(i);
        QString entry = recorder.names().at(i);
        // A signal without arguments, such as changed or lengthChanged, is logged by its bare
        // name.
        if (!arguments.isEmpty()) {
            QStringList parts;
            for (const QVariant &argument : arguments)
                parts << formatArgument(argument);
            entry += QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        log << entry;
    }
    return log;
}

// Every value of the key index names an item that is still listed.
bool indexNamesOnlyListedItems(const ItemModel &model)
{
    // Only compares pointers and never dereferences them, so a stale entry left pointing at a
    // deleted item makes this return false instead of crashing.
    for (Item *item : model.keyIndex()) {
        if (!model.items().contains(item))
            return false;
    }
    return true;
}

// Recognises the tester's report that the display role returned a variant that cannot be converted
// to a QString. It is used both to keep that report out of the normal output and to count it.
bool isTheDisplayRoleReport(const QString &report)
{
    return report.contains(QLatin1String("|qt.modeltest|")) && report.contains(QLatin1String("variant.canConvert<QString>()"));
}

// Shared by collectReports and modelTesterReportsOnlyTheDisplayRole: the reports gathered, and the
// handler that was active before ours, which is restored afterwards.
QStringList reportsSeen;
QtMessageHandler previousHandler = nullptr;

void collectReports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The "type|category|message" layout lets isTheDisplayRoleReport find the category as
    // "|qt.modeltest|".
    const QString report = QStringLiteral("%1|%2|%3").arg(type).arg(QString::fromLatin1(context.category), message);
    reportsSeen << report;
    // Every report is recorded, but the expected display-role report is not passed on, so only
    // other messages reach the usual output.
    if (previousHandler && !isTheDisplayRoleReport(report))
        previousHandler(type, context, message);
}

} // namespace

// Slots are grouped by subject: signal order, read access and meta-object, ownership, key index,
// triggers, reuse of rows, deferred release, the helper tables, and the model tester.
class TestObjectListModel : public QObject
{
    Q_OBJECT

private slots:
    // Each slot ending in _data fills the table for the slot of the same name, and QtTest runs
    // that slot once per row, with QFETCH reading the row's columns.
    void signalSequences_data();
    void signalSequences();
    void changedArrivesWithTheNewState();

    void readAccess();
    void dataRoles_data();
    void dataRoles();
    void oneMetaObjectForEveryItemType();

    void ownership_data();
    void ownership();
    void destroyingTheModelDeletesOwnedItemsOnly();

    void keyIndex_data();
    void keyIndex();
    void keyIndexFollowsVirtualGetter();

    void triggers_data();
    void triggers();
    void triggerFromBaseClassSignal();
    void listenerChangingTheListDuringAnAnnouncement_data();
    void listenerChangingTheListDuringAnAnnouncement();
    void triggerIgnoresStrangersAndDirectCalls();

    void ownedItemPassedBackToSetItemsSurvives();
    void ownedItemAppendedAgainAfterRemovalSurvives();
    void ownedRowsHandedBackKeepTheirConnections_data();
    void ownedRowsHandedBackKeepTheirConnections();
    void keyIndexRewrittenInPlaceMatchesAFreshOne();
    void setItemsOfItsOwnListKeepsEveryRow();
    void itemListedTwiceRemovedOnceSurvives();
    void findNeverAnswersADeletedItem_data();
    void findNeverAnswersADeletedItem();

    void releasedRowsAreDeletedOnceUnlessListedAgain_data();
    void releasedRowsAreDeletedOnceUnlessListedAgain();
    void releasedRowsGoWhenDeleteLaterWould_data();
    void releasedRowsGoWhenDeleteLaterWould();
    void destroyingTheModelDeletesReleasedRows();
    void releasedRowTakenByAnotherOwnerIsLeftToIt();
    void releaseScopeGathersSeveralOperations();

    void pointerTableMatchesAHash();
    void rowIndexMatchesAWalk();
    void rowIndexWalkEndsWhenTheIndexChanges_data();
    void rowIndexWalkEndsWhenTheIndexChanges();

    void modelTesterReportsOnlyTheDisplayRole();
};

// Starting states: "empty"; "owned" = a, b adopted by the model; "foreign" = a, b kept by a holder.
// Operations on a, b (listed) and c, d (new, parentless).
void TestObjectListModel::signalSequences_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("length");

    // Nothing registers with the model before its constructor connects Qt's notifications to
    // `changed`, so every listener sees `changed` just before its own handler of the
    // notification runs: `changed` is emitted from within that notification.
    const QStringList reset = {"modelAboutToBeReset", "changed", "modelReset", "lengthChanged"};
    // An empty expected list means the operation must emit nothing at all.
    const QStringList none;

    // Clearing an empty model emits nothing, whereas setItems with an empty list on an empty model
    // still goes through a full reset (next rows).
    QTest::newRow("clear empty") << "empty" << "clear" << none << 0;
    QTest::newRow("clear owned") << "owned" << "clear" << reset << 0;
    QTest::newRow("clear foreign") << "foreign" << "clear" << reset << 0;
    QTest::newRow("setItems empty->empty") << "empty" << "setItems none" << reset << 0;
    QTest::newRow("setItems owned->empty") << "owned" << "setItems none" << reset << 0;
    QTest::newRow("setItems empty->c,d") << "empty" << "setItems c d" << reset << 2;
    // Null entries are dropped, so "c null d" lists two rows.
    QTest::newRow("setItems owned->c,null,d") << "owned" << "setItems c null d" << reset << 2;
    QTest::newRow("setItems foreign->b,a") << "foreign" << "setItems b a" << reset << 2;
    QTest::newRow("setItems null only") << "owned" << "setItems null" << reset << 0;
    QTest::newRow("append empty")
        << "empty" << "append c"
        << QStringList{"rowsAboutToBeInserted(root,0,0)", "changed", "rowsInserted(root,0,0)", "lengthChanged"} << 1;
    QTest::newRow("append owned")
        << "owned" << "append c"
        << QStringList{"rowsAboutToBeInserted(root,2,2)", "changed", "rowsInserted(root,2,2)", "lengthChanged"} << 3;
    // The same item may be listed again; it gets a new row at the end (row 2 after a and b).
    QTest::newRow("append listed again")
        << "owned" << "append a"
        << QStringList{"rowsAboutToBeInserted(root,2,2)", "changed", "rowsInserted(root,2,2)", "lengthChanged"} << 3;
    // A null append, like a null or unlisted remove below, leaves the model silent and unchanged.
    QTest::newRow("append null") << "owned" << "append null" << none << 2;
    QTest::newRow("remove first")
        << "owned" << "remove a"
        << QStringList{"rowsAboutToBeRemoved(root,0,0)", "changed", "rowsRemoved(root,0,0)", "lengthChanged"} << 1;
    QTest::newRow("remove last foreign")
        << "foreign" << "remove b"
        << QStringList{"rowsAboutToBeRemoved(root,1,1)", "changed", "rowsRemoved(root,1,1)", "lengthChanged"} << 1;
    QTest::newRow("remove unlisted") << "owned" << "remove c" << none << 2;
    QTest::newRow("remove null") << "owned" << "remove null" << none << 2;
    QTest::newRow("remove on empty") << "empty" << "remove c" << none << 0;
    // A listed item's trigger gives changed, then dataChanged over that item's row with one role.
    QTest::newRow("trigger first") << "owned" << "trigger a" << QStringList{"changed", "dataChanged((0,0),(0,0),[0])"} << 2;
    QTest::newRow("trigger second") << "foreign" << "trigger b" << QStringList{"changed", "dataChanged((1,0),(1,0),[0])"} << 2;
    // c's trigger is connected to the slot by hand but c holds no row, so nothing is announced.
    QTest::newRow("trigger unlisted") << "owned" << "trigger c" << none << 2;
    // onTriggerActivated called without a sending item announces nothing.
    QTest::newRow("direct slot call") << "owned" << "call slot" << none << 2;
}

void TestObjectListModel::signalSequences()
{
    QFETCH(QString, start);
    QFETCH(QString, operation);
    QFETCH(QStringList, expected);
    QFETCH(int, length);

    QObject holder;
    // The key getter enables find() and keyIndex(); addTriggerSignal makes each listed item's
    // changed signal reach the model.
    ItemModel model(nullptr, &Item::key);
    model.addTriggerSignal(&Item::changed);
    // In the "foreign" start a and b belong to holder, so the model must not adopt them.
    QObject *const itemParent = start == QLatin1String("foreign") ? &holder : nullptr;
    QPointer<Item> a = new Item(QStringLiteral("a"), itemParent);
    QPointer<Item> b = new Item(QStringLiteral("b"), itemParent);
    // Items that the model does not adopt stay with the test.
    QPointer<Item> c = new Item(QStringLiteral("c"));
    QPointer<Item> d = new Item(QStringLiteral("d"));
    // Connected beforehand, so that an unlisted item's trigger has a connection to ignore.
    QObject::connect(c.data(), &Item::changed, &model, &ObjectListModelBase::onTriggerActivated);
    // The model is filled before the recorder starts watching, so the setup's own signals stay out
    // of the log.
    if (start != QLatin1String("empty"))
        model.setItems({a, b});

    SignalRecorder recorder;
    recorder.watch(&model);

    const QStringList words = operation.split(QLatin1Char(' '));
    // Any word other than a, b, c or d, "null" included, gives nullptr, which is how null entries
    // reach the model.
    const auto pick = [&](const QString &name) -> Item * {
        if (name == QLatin1String("a")) return a;
        if (name == QLatin1String("b")) return b;
        if (name == QLatin1String("c")) return c;
        if (name == QLatin1String("d")) return d;
        return nullptr;
    };
    if (words.first() == QLatin1String("clear")) {
        model.clear();
    } else if (words.first() == QLatin1String("setItems")) {
        QVector<Item *> items;
        for (int i = 1; i < words.size(); ++i) {
            // "none" adds no entry, so "setItems none" passes an empty vector.
            if (words.at(i) != QLatin1String("none"))
                items << pick(words.at(i));
        }
        model.setItems(items);
    } else if (words.first() == QLatin1String("append")) {
        model.append(pick(words.at(1)));
    } else if (words.first() == QLatin1String("remove")) {
        model.remove(pick(words.at(1)));
    } else if (words.first() == QLatin1String("trigger")) {
        emit pick(words.at(1))->changed();
    } else if (operation == QLatin1String("call slot")) {
        model.onTriggerActivated();
    }

    QCOMPARE(formatLog(recorder), expected);
    QCOMPARE(model.length(), length);
    QCOMPARE(model.rowCount(), length);
    // Invariants checked after every operation: no null row is kept, and the key index names only
    // listed items.
    QVERIFY(!model.items().contains(nullptr));
    QVERIFY(indexNamesOnlyListedItems(model));

    // Runs the deletions the model posted, so a listed item wrongly released would be gone before
    // its key is read below.
    flushDeferredDeletes();
    for (Item *item : model.items())
        QVERIFY(item->key().size() == 1); // every listed item is alive
    // Frees the items still alive without a parent; those with a parent belong to the model or to
    // holder and go with them.
    for (Item *unowned : {a.data(), b.data(), c.data(), d.data()}) {
        if (unowned && !unowned->parent())
            delete unowned;
    }
}

// Checks that length() already gives the new count when changed fires, and when Qt's reset, insert
// and remove notifications arrive, and that changed comes before lengthChanged in each operation.
void TestObjectListModel::changedArrivesWithTheNewState()
{
    ItemModel model;
    QVector<int> lengthsAtChanged;
    QVector<int> lengthsAtNotification;
    QStringList order;
    connect(&model, &ObjectListModelBase::changed, this, [&] {
        lengthsAtChanged << model.length();
        order << "changed";
    });
    connect(&model, &ObjectListModelBase::lengthChanged, this, [&] { order << "lengthChanged"; });
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { lengthsAtNotification << model.length(); });
    connect(&model, &QAbstractItemModel::rowsInserted, this, [&] { lengthsAtNotification << model.length(); });
    connect(&model, &QAbstractItemModel::rowsRemoved, this, [&] { lengthsAtNotification << model.length(); });

    auto *a = new Item(QStringLiteral("a"));
    auto *b = new Item(QStringLiteral("b"));
    model.setItems({a});
    model.append(b);
    model.remove(a);
    model.clear();
    // setItems({a}) gives 1, append(b) gives 2, remove(a) gives 1 and clear() gives 0; the same
    // counts are seen at the Qt notifications.
    QCOMPARE(lengthsAtChanged, (QVector<int>{1, 2, 1, 0}));
    QCOMPARE(lengthsAtNotification, (QVector<int>{1, 2, 1, 0}));
    QCOMPARE(order, (QStringList{"changed", "lengthChanged", "changed", "lengthChanged", "changed", "lengthChanged",
                                 "changed", "lengthChanged"}));
}

void TestObjectListModel::readAccess()
{
    ItemModel model;
    // at() answers null for any row outside the list, negative rows and an empty model included.
    QCOMPARE(model.at(0), nullptr);
    QCOMPARE(model.at(-1), nullptr);
    auto *a = new Item(QStringLiteral("a"));
    auto *b = new Item(QStringLiteral("b"));
    model.setItems({a, b});

    QCOMPARE(model.rowCount(QModelIndex()), 2);
    // A valid parent has no children: the model is a flat list.
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    // length is readable through the meta-object, as QML reads it.
    QCOMPARE(model.property("length").toInt(), 2);
    QCOMPARE(model.at(0), a);
    QCOMPARE(model.at(1), b);
    QCOMPARE(model.at(2), nullptr);
    QCOMPARE(model.at(-1), nullptr);

    const QHash<int, QByteArray> roles = model.roleNames();
    // A single role, Qt::UserRole (256), named "modelData".
    QCOMPARE(roles.size(), 1);
    QCOMPARE(roles.value(256), QByteArray("modelData"));

    // Without a key getter nothing is ever found, not even under the empty key.
    QCOMPARE(model.find(QString()), nullptr);
    QCOMPARE(model.find(QStringLiteral("a")), nullptr);
    QVERIFY(model.keyIndex().isEmpty());
}

void TestObjectListModel::dataRoles_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("expectedRow"); // -1: null

    // expectedRow -1 means the returned variant holds a null Item pointer rather than being
    // invalid.
    QTest::newRow("modelData row 0") << 0 << 0 << 256 << 0;
    QTest::newRow("modelData row 1") << 1 << 0 << 256 << 1;
    // The column is ignored: (1,1) answers row 1's item.
    QTest::newRow("column is not looked at") << 1 << 1 << 256 << 1;
    // Roles other than 256, and rows out of range, still answer a variant typed Item*, but holding
    // null.
    QTest::newRow("display role") << 0 << 0 << int(Qt::DisplayRole) << -1;
    QTest::newRow("edit role") << 0 << 0 << int(Qt::EditRole) << -1;
    QTest::newRow("user role + 1") << 0 << 0 << 257 << -1;
    QTest::newRow("row -1") << -1 << 0 << 256 << -1;
    QTest::newRow("row == length") << 2 << 0 << 256 << -1;
}

void TestObjectListModel::dataRoles()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(int, expectedRow);

    // index() refuses rows and columns out of range; data() must cope with any index it is given.
    struct ProbeModel : ItemModel {
        QModelIndex rawIndex(int r, int c) const { return createIndex(r, c); }
    };
    // createIndex is protected, so the probe subclass builds indexes that index() would refuse to
    // make.
    ProbeModel model;
    auto *a = new Item(QStringLiteral("a"));
    auto *b = new Item(QStringLiteral("b"));
    model.setItems({a, b});

    const QVariant value = model.data(model.rawIndex(row, column), role);
    // data() never answers an invalid QVariant here; this typed null for the display role is what
    // the model tester reports in the last test.
    QVERIFY(value.isValid());
    QCOMPARE(value.userType(), qMetaTypeId<Item *>());
    Item *expected = expectedRow < 0 ? nullptr : model.items().at(expectedRow);
    QCOMPARE(value.value<Item *>(), expected);
}

void TestObjectListModel::oneMetaObjectForEveryItemType()
{
    ItemModel items;
    ObjectListModel<ListFixtures::DerivedRecord> records;
    // Every instantiation of the template reports ObjectListModelBase's meta-object, so
    // qobject_cast and QML see one class whatever the row type.
    QCOMPARE(items.metaObject()->className(), "ObjectListModelBase");
    QCOMPARE(records.metaObject(), &ObjectListModelBase::staticMetaObject);
    QObject *asObject = &records;
    QVERIFY(qobject_cast<ObjectListModelBase *>(asObject));

    const QMetaObject *meta = &ObjectListModelBase::staticMetaObject;
    QStringList members;
    // Starting at methodOffset skips QAbstractItemModel's inherited methods and lists only the
    // base's own signals, slots and invokables in declaration order.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        members << QString::fromLatin1(meta->method(i).methodSignature());
    QCOMPARE(members, (QStringList{"lengthChanged()", "changed()", "onTriggerActivated()", "at(int)", "find(QString)", "clear()"}));
    // Parameter names are part of the meta-object, so QML callers see at(idx) and find(uid).
    QCOMPARE(meta->method(meta->methodOffset() + 3).parameterNames().value(0), QByteArray("idx"));
    QCOMPARE(meta->method(meta->methodOffset() + 4).parameterNames().value(0), QByteArray("uid"));
    QCOMPARE(meta->propertyCount() - meta->propertyOffset(), 1);
    const QMetaProperty length = meta->property(meta->propertyOffset());
    QCOMPARE(length.name(), "length");
    QCOMPARE(length.typeName(), "int");
    QVERIFY(!length.isWritable());
    QVERIFY(!length.isConstant());
    QVERIFY(!length.isFinal());
    // The notify signal is the first own method, which the member list shows is lengthChanged().
    QCOMPARE(length.notifySignalIndex(), meta->methodOffset());

    // The row pointer type is named after the item's class, namespace included.
    auto *item = new Item;
    items.append(item);
    const QVariant value = items.data(items.index(0, 0), 256);
    // The row pointer's metatype name carries the namespace, "ListFixtures::Item*".
    QCOMPARE(QMetaType::typeName(value.userType()), "ListFixtures::Item*");
}

void TestObjectListModel::ownership_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("foreign");
    QTest::addColumn<bool>("deletedAfterFlush");

    // Rows: an owned item released by remove, clear or setItems is deleted once deferred deletions
    // run; a foreign item is left alone; a still-listed item survives in both cases.
    QTest::newRow("owned, removed") << "remove" << false << true;
    QTest::newRow("owned, cleared") << "clear" << false << true;
    QTest::newRow("owned, replaced") << "setItems" << false << true;
    QTest::newRow("foreign, removed") << "remove" << true << false;
    QTest::newRow("foreign, cleared") << "clear" << true << false;
    QTest::newRow("foreign, replaced") << "setItems" << true << false;
    QTest::newRow("owned, listed (append)") << "append" << false << false;
    QTest::newRow("foreign, listed (append)") << "append" << true << false;
}

void TestObjectListModel::ownership()
{
    QFETCH(QString, operation);
    QFETCH(bool, foreign);
    QFETCH(bool, deletedAfterFlush);

    QObject holder;
    ItemModel model;
    model.addTriggerSignal(&Item::changed);
    QPointer<Item> item = new Item(QStringLiteral("x"), foreign ? &holder : nullptr);
    if (operation == QLatin1String("append"))
        model.append(item);
    else
        model.setItems({item});
    // Listing reparents a parentless item to the model; an item that has a parent keeps it.
    QCOMPARE(item->parent(), foreign ? &holder : static_cast<QObject *>(&model));

    if (operation == QLatin1String("remove"))
        model.remove(item);
    else if (operation == QLatin1String("clear"))
        model.clear();
    else if (operation == QLatin1String("setItems"))
        model.setItems({new Item(QStringLiteral("y"))});

    // Never during the call: a released item stays usable until the event loop runs.
    QVERIFY(item);
    QCOMPARE(item->parent(), foreign ? &holder : static_cast<QObject *>(&model));
    flushDeferredDeletes();
    QCOMPARE(item.isNull(), deletedAfterFlush);

    // For append the item is still listed, so its trigger would be announced; only released items
    // are probed.
    if (item && operation != QLatin1String("append")) {
        // Still connected, but no row holds it: its triggers produce nothing.
        SignalRecorder recorder;
        recorder.watch(&model);
        emit item->changed();
        QVERIFY(recorder.names().isEmpty());
    }
}

// When the model is destroyed, owned rows go with it, including one only waiting for deferred
// deletion, while a foreign row survives with its holder.
void TestObjectListModel::destroyingTheModelDeletesOwnedItemsOnly()
{
    QObject holder;
    QPointer<Item> listedOwned = new Item(QStringLiteral("a"));
    QPointer<Item> scheduled = new Item(QStringLiteral("b"));
    QPointer<Item> foreign = new Item(QStringLiteral("c"), &holder);
    {
        ItemModel model;
        model.addTriggerSignal(&Item::changed);
        model.setItems({listedOwned, scheduled, foreign});
        model.remove(scheduled);
        // remove() posts the deletion and does not delete at once.
        QVERIFY(scheduled);
    }
    QVERIFY(listedOwned.isNull());
    QVERIFY(scheduled.isNull());
    QVERIFY(foreign);
    QCOMPARE(foreign->parent(), &holder);
    emit foreign->changed(); // its connection died with the model
    // The deletion posted by remove finds nothing left to delete.
    flushDeferredDeletes();
}

// Script over one keyed model. Steps: "+x" append item x (created with key x on first use),
// "set x y" setItems, "-x" remove, "x=k" change x's key to k. Then find(key) is checked.
void TestObjectListModel::keyIndex_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the found item's name, or "" for null

    QTest::newRow("found") << QStringList{"+a", "+b"} << "a" << "a";
    QTest::newRow("unknown key") << QStringList{"+a"} << "z" << "";
    QTest::newRow("case-sensitive") << QStringList{"+a"} << "A" << "";
    QTest::newRow("not trimmed") << QStringList{"+a"} << " a" << "";
    QTest::newRow("empty index answers null") << QStringList{} << "" << "";
    // "e1=" creates e1 with an empty key; two items with the empty key leave the later one found.
    QTest::newRow("empty keys: last one wins") << QStringList{"+e1=", "+e2="} << "" << "e2";
    QTest::newRow("same key by append: later wins") << QStringList{"+a", "+b=a"} << "a" << "b";
    QTest::newRow("same key by setItems: later wins") << QStringList{"set a b=a"} << "a" << "b";
    // setKey while listed does not reach the index: the new key is unknown and the old key still
    // finds the item.
    QTest::newRow("key changed: new key unknown") << QStringList{"+a", "a=n"} << "n" << "";
    QTest::newRow("key changed: old key still finds") << QStringList{"+a", "a=n"} << "a" << "a";
    // b took the key "a" as the later row; removing a drops the "a" entry, so nothing is found
    // although b is still listed.
    QTest::newRow("remove one of two sharing a key") << QStringList{"+a", "+b=a", "-a"} << "a" << "";
    QTest::newRow("remove drops its key only") << QStringList{"+a", "+b", "-a"} << "b" << "b";
    QTest::newRow("setItems rebuilds the index") << QStringList{"+a", "set b"} << "a" << "";
    QTest::newRow("clear empties the index") << QStringList{"+a", "clear"} << "a" << "";
    QTest::newRow("removed after key change: old key") << QStringList{"+a", "a=n", "-a"} << "a" << "";
    QTest::newRow("removed after key change: new key") << QStringList{"+a", "a=n", "-a"} << "n" << "";
    // One of the two listings remains, so the item is still found under the key it had when
    // listed.
    QTest::newRow("listed twice, key changed, removed once") << QStringList{"+a", "+a", "a=n", "-a"} << "a" << "a";
    QTest::newRow("listed twice, removed twice") << QStringList{"+a", "a=n", "+a", "a=m", "-a", "a=n", "-a"} << "a" << "";
}

void TestObjectListModel::keyIndex()
{
    QFETCH(QStringList, script);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    ItemModel model(nullptr, &Item::key);
    QHash<QString, QPointer<Item>> byName;
    // "x" or "x=k": the item named x, created with key k (default: its name) on first use.
    const auto item = [&](const QString &word) {
        const QString name = word.section(QLatin1Char('='), 0, 0);
        if (!byName.contains(name)) {
            // section(..., 1) takes everything after the first '=', so "e1=" gives an empty key.
            const QString initialKey = word.contains(QLatin1Char('=')) ? word.section(QLatin1Char('='), 1) : name;
            auto *created = new Item(initialKey);
            created->setObjectName(name);
            byName.insert(name, created);
        }
        return byName.value(name).data();
    };
    for (const QString &step : script) {
        if (step == QLatin1String("clear")) {
            model.clear();
        } else if (step.startsWith(QLatin1String("set "))) {
            QVector<Item *> items;
            for (const QString &word : step.mid(4).split(QLatin1Char(' ')))
                items << item(word);
            model.setItems(items);
        } else if (step.startsWith(QLatin1Char('+'))) {
            model.append(item(step.mid(1)));
        } else if (step.startsWith(QLatin1Char('-'))) {
            model.remove(item(step.mid(1)));
        } else {
            // An "x=k" step: setKey on the named item, which is created with key k first if this
            // is its first use.
            item(step.section(QLatin1Char('='), 0, 0))->setKey(step.section(QLatin1Char('='), 1));
        }
        // The failing step's text is printed, so a broken invariant is tied to the step that
        // caused it.
        QVERIFY2(indexNamesOnlyListedItems(model), qPrintable(step));
    }
    // Deferred deletions run before find(), so an index entry left behind for a deleted item would
    // be caught.
    flushDeferredDeletes();

    QObject *found = model.find(key);
    // Compared by object name, which keeps the item's script name even after its key has changed.
    QCOMPARE(found ? found->objectName() : QString(), expected);
}

void TestObjectListModel::keyIndexFollowsVirtualGetter()
{
    using ListFixtures::BaseRecord;
    using ListFixtures::DerivedRecord;
    // The key getter is a pointer to a base-class member; calling it on each row dispatches
    // virtually to DerivedRecord::getGuid.
    ObjectListModel<DerivedRecord> model(nullptr, &BaseRecord::getGuid);
    auto *one = new DerivedRecord(QStringLiteral("g1"));
    model.append(one);
    QCOMPARE(model.find(QStringLiteral("g1")), one);
    QCOMPARE(model.find(QStringLiteral("base")), nullptr);
}

void TestObjectListModel::triggers_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("expected");

    // One listing and one connection: changed, then dataChanged over watched's row 1.
    QTest::newRow("listed once") << "once" << QStringList{"changed", "dataChanged((1,0),(1,0),[0])"};
    // Each entry connected the item once; each connection re-announces every row holding it, as
    // one change from the first to the last, so that a sorted proxy places them together.
    QTest::newRow("listed twice: every row, at each connection")
        << "twice" << QStringList{"changed", "dataChanged((1,0),(2,0),[0])", "changed", "dataChanged((1,0),(2,0),[0])"};
    QTest::newRow("listed twice, apart: the rows between them too")
        << "apart" << QStringList{"changed", "dataChanged((1,0),(3,0),[0])", "changed", "dataChanged((1,0),(3,0),[0])"};
    // Foreign items given to setItems again are connected once more, so watched, now at row 0,
    // announces twice.
    QTest::newRow("re-ordered foreign items: one more connection")
        << "reordered" << QStringList{"changed", "dataChanged((0,0),(0,0),[0])", "changed", "dataChanged((0,0),(0,0),[0])"};
    // A foreign item that has been replaced or removed keeps its connection but holds no row, so
    // its trigger produces nothing.
    QTest::newRow("replaced foreign item") << "replaced" << QStringList{};
    QTest::newRow("removed foreign item") << "removed" << QStringList{};
    // A second registered trigger signal is announced like the first.
    QTest::newRow("second trigger signal") << "touched" << QStringList{"changed", "dataChanged((1,0),(1,0),[0])"};
    // Without addTriggerSignal no item is connected, so triggers produce nothing.
    QTest::newRow("no trigger signals") << "untriggered" << QStringList{};
}

void TestObjectListModel::triggers()
{
    QFETCH(QString, setup);
    QFETCH(QStringList, expected);

    QObject holder;
    ItemModel model;
    if (setup != QLatin1String("untriggered")) {
        model.addTriggerSignal(&Item::changed);
        model.addTriggerSignal(&Item::touched);
    }
    // Items belong to holder, so each listing connects them (as the "twice" and "reordered" rows
    // show) and nothing is deleted when they leave.
    auto *first = new Item(QStringLiteral("first"), &holder);
    auto *watched = new Item(QStringLiteral("watched"), &holder);
    model.setItems({first, watched});
    if (setup == QLatin1String("twice")) {
        model.append(watched);
    } else if (setup == QLatin1String("apart")) {
        model.append(new Item(QStringLiteral("between"), &holder));
        model.append(watched);
    }
    else if (setup == QLatin1String("reordered"))
        model.setItems({watched, first});
    else if (setup == QLatin1String("replaced"))
        model.setItems({first});
    else if (setup == QLatin1String("removed"))
        model.remove(watched);

    SignalRecorder recorder;
    recorder.watch(&model);
    if (setup == QLatin1String("touched"))
        emit watched->touched();
    else
        emit watched->changed();
    QCOMPARE(formatLog(recorder), expected);
}

void TestObjectListModel::triggerFromBaseClassSignal()
{
    using ListFixtures::BaseRecord;
    using ListFixtures::DerivedRecord;
    ObjectListModel<DerivedRecord> model(nullptr, &BaseRecord::getGuid);
    // A signal declared on BaseRecord is accepted as a trigger for a model of DerivedRecord rows.
    model.addTriggerSignal(&BaseRecord::changed);
    auto *record = new DerivedRecord(QStringLiteral("g"));
    model.setItems({record});
    SignalRecorder recorder;
    recorder.watch(&model);
    emit record->changed();
    QCOMPARE(formatLog(recorder), (QStringList{"changed", "dataChanged((0,0),(0,0),[0])"}));
}

// An item listed three times ("x" at rows 1, 3 and 4 of "a x b x x") announces its rows once per
// entry; a listener changes the list when it hears the second announcement (walking the item's
// rows one announcement at a time, that was amid the walk of its later rows). The last
// announcement gives the rows the item then holds, and nothing reads what the change freed.
void TestObjectListModel::listenerChangingTheListDuringAnAnnouncement_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QString>("rows");

    // With x appended at row 5 during the walk, the third announcement covers rows 1 to 5.
    QTest::newRow("lists the item once more") << "append" << QStringList{"(1,4)", "(1,4)", "(1,5)"}
                                              << "a x b x x x";
    // Removing x's first row leaves x at rows 2 and 3, which the third announcement reports.
    QTest::newRow("drops its first row") << "remove" << QStringList{"(1,4)", "(1,4)", "(2,3)"} << "a b x x";
    // Once x holds no row, the remaining connection announces nothing.
    QTest::newRow("empties the list") << "clear" << QStringList{"(1,4)", "(1,4)"} << "";
    QTest::newRow("lists other items") << "set" << QStringList{"(1,4)", "(1,4)"} << "b a";
    // x alone at row 0: the third announcement reports (0,0).
    QTest::newRow("lists the item alone") << "set x" << QStringList{"(1,4)", "(1,4)", "(0,0)"} << "x";
}

void TestObjectListModel::listenerChangingTheListDuringAnAnnouncement()
{
    QFETCH(QString, change);
    QFETCH(QStringList, announced);
    QFETCH(QString, rows);

    QObject holder;
    ItemModel model;
    model.addTriggerSignal(&Item::changed);
    auto *a = new Item(QStringLiteral("a"), &holder);
    auto *b = new Item(QStringLiteral("b"), &holder);
    auto *x = new Item(QStringLiteral("x"), &holder);
    // Each append connects holder's x again, so x has three connections and announces three times.
    for (Item *item : {a, x, b, x, x})
        model.append(item);
    QStringList seen;
    connect(&model, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &top, const QModelIndex &bottom) {
        seen << QStringLiteral("(%1,%2)").arg(top.row()).arg(bottom.row());
        // Only the second announcement changes the list, so the first shows the untouched rows 1
        // to 4.
        if (seen.size() != 2)
            return;
        if (change == QLatin1String("append"))
            model.append(x);
        else if (change == QLatin1String("remove"))
            model.remove(x);
        else if (change == QLatin1String("clear"))
            model.clear();
        else if (change == QLatin1String("set"))
            model.setItems({b, a});
        else
            model.setItems({x});
    });
    emit x->changed();
    QCOMPARE(seen, announced);
    QStringList keys;
    for (Item *item : model.items())
        keys << item->key();
    QCOMPARE(keys.join(QLatin1Char(' ')), rows);
}

void TestObjectListModel::triggerIgnoresStrangersAndDirectCalls()
{
    ItemModel model;
    model.addTriggerSignal(&Item::changed);
    model.append(new Item(QStringLiteral("a")));
    ListFixtures::Stranger stranger;
    connect(&stranger, &ListFixtures::Stranger::changed, &model, &ObjectListModelBase::onTriggerActivated);
    SignalRecorder recorder;
    recorder.watch(&model);
    emit stranger.changed();
    // onTriggerActivated is a slot in the meta-object, so invokeMethod finds it; called without a
    // sender it must announce nothing.
    QVERIFY(QMetaObject::invokeMethod(&model, "onTriggerActivated"));
    QVERIFY(recorder.names().isEmpty());
}

// Replaying a list's own owned items (a re-ordering) must not release them.
void TestObjectListModel::ownedItemPassedBackToSetItemsSurvives()
{
    ItemModel model(nullptr, &Item::key);
    model.addTriggerSignal(&Item::changed);
    QPointer<Item> a = new Item(QStringLiteral("a"));
    QPointer<Item> b = new Item(QStringLiteral("b"));
    QPointer<Item> c = new Item(QStringLiteral("c"));
    model.setItems({a, b, c});
    // The null entry is dropped, b is left out and released, a and c are handed back, and d is new
    // and adopted.
    model.setItems({c, nullptr, a, new Item(QStringLiteral("d"))});
    flushDeferredDeletes();

    QVERIFY(a);
    QVERIFY(b.isNull()); // dropped, so released
    QVERIFY(c);
    QCOMPARE(model.length(), 3);
    QStringList keys;
    for (Item *item : model.items())
        keys << item->key(); // reads every listed item: a use after free if one was deleted
    QCOMPARE(keys, (QStringList{"c", "a", "d"}));
    // The key index is rebuilt from the new list, so the handed-back a is still found.
    QCOMPARE(model.find(QStringLiteral("a")), a.data());
    QCOMPARE(a->parent(), &model);
}

void TestObjectListModel::ownedItemAppendedAgainAfterRemovalSurvives()
{
    ItemModel model;
    QPointer<Item> a = new Item(QStringLiteral("a"));
    model.append(a);
    model.remove(a); // deletion now pending
    // Listing the item again before the event loop runs withdraws the pending deletion.
    model.append(a);
    flushDeferredDeletes();
    QVERIFY(a);
    QCOMPARE(model.at(0), a.data());
    QCOMPARE(a->key(), QStringLiteral("a"));

    // The same through setItems.
    model.remove(a);
    // setItems withdraws a pending deletion in the same way.
    model.setItems({a});
    flushDeferredDeletes();
    QVERIFY(a);
    QCOMPARE(model.at(0), a.data());
}

// Owned rows handed back to setItems (a re-sort, a reload reusing its objects) keep the
// connections of their first entry instead of gaining one more set per re-sort; new items, even
// one listed twice, are connected at each insertion.
void TestObjectListModel::ownedRowsHandedBackKeepTheirConnections_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("expected");

    const QStringList onceAtRow0{"changed", "dataChanged((0,0),(0,0),[0])"};
    QTest::newRow("re-sorted once") << "resort" << onceAtRow0;
    QTest::newRow("re-sorted three times") << "resort3" << onceAtRow0;
    QTest::newRow("removed, then handed back before the loop") << "removed" << onceAtRow0;
    QTest::newRow("new item listed twice by one setItems")
        << "fresh twice" << QStringList{"changed", "dataChanged((0,0),(1,0),[0])", "changed", "dataChanged((0,0),(1,0),[0])"};
}

void TestObjectListModel::ownedRowsHandedBackKeepTheirConnections()
{
    QFETCH(QString, script);
    QFETCH(QStringList, expected);

    ItemModel model(nullptr, &Item::key);
    model.addTriggerSignal(&Item::changed);
    auto *a = new Item(QStringLiteral("a"));
    auto *b = new Item(QStringLiteral("b"));
    if (script == QLatin1String("fresh twice")) {
        // An item listed twice by one setItems is connected at each entry: two announcements, each
        // covering rows 0 to 1.
        model.setItems({a, a, b});
    } else {
        model.setItems({b, a});
        if (script == QLatin1String("resort")) {
            model.setItems({a, b});
        } else if (script == QLatin1String("resort3")) {
            model.setItems({a, b});
            model.setItems({b, a});
            model.setItems({a, b});
        } else if (script == QLatin1String("removed")) {
            model.remove(a);
            // remove() marks an owned item as waiting for deletion; handing it back to setItems
            // clears the mark.
            QVERIFY(model.isPendingDeletion(a));
            model.setItems({a, b});
            QVERIFY(!model.isPendingDeletion(a));
        }
    }
    flushDeferredDeletes();

    SignalRecorder recorder;
    recorder.watch(&model);
    emit a->changed();
    QCOMPARE(formatLog(recorder), expected);
}

// A re-sort rewrites the index where it stands: the result is the index a fresh build gives,
// keys changed while listed, shared keys and dropped rows included.
void TestObjectListModel::keyIndexRewrittenInPlaceMatchesAFreshOne()
{
    ItemModel model(nullptr, &Item::key);
    QPointer<Item> a = new Item(QStringLiteral("a"));
    QPointer<Item> b = new Item(QStringLiteral("b"));
    QPointer<Item> c = new Item(QStringLiteral("c"));
    auto *d = new Item(QStringLiteral("d"));
    model.setItems({a, b, c, d});
    a->setKey(QStringLiteral("a2")); // the index keeps "a" until the next setItems
    c->setKey(QStringLiteral("d"));  // shares d's key: the later row wins
    // b is dropped; c (key "d") at row 0 and d at row 2 share a key, so the later row, d, keeps
    // it; a is indexed under its current key a2.
    model.setItems({c, a, d});
    using Index = QHash<QString, Item *>;
    QCOMPARE(model.keyIndex(), (Index{{"a2", a.data()}, {"d", d}}));
    QCOMPARE(model.find(QStringLiteral("a")), nullptr);
    QCOMPARE(model.find(QStringLiteral("b")), nullptr);
    flushDeferredDeletes();
    QVERIFY(b.isNull());

    // The counts behind the index were rewritten too: removing a row drops what names it.
    model.remove(a);
    flushDeferredDeletes();
    QVERIFY(a.isNull());
    QCOMPARE(model.keyIndex(), (Index{{"d", d}}));
    // Removing c drops key "d" although the entry names d, which stays listed.
    model.remove(c); // drops the entries under its key, whichever row they name
    QCOMPARE(model.keyIndex(), Index());
}

// Handing a model its own list (model.setItems(model.items())) is read whole before the model
// lets go of its rows: nothing is dropped, released, deleted or connected twice.
void TestObjectListModel::setItemsOfItsOwnListKeepsEveryRow()
{
    QObject holder;
    ItemModel model(nullptr, &Item::key);
    model.addTriggerSignal(&Item::changed);
    QPointer<Item> a = new Item(QStringLiteral("a"));
    QPointer<Item> foreign = new Item(QStringLiteral("f"), &holder);
    QPointer<Item> c = new Item(QStringLiteral("c"));
    model.setItems({a, foreign, c});

    SignalRecorder recorder;
    recorder.watch(&model);
    // One reset and one lengthChanged, nothing left pending, the same rows in the same order.
    model.setItems(model.items());
    QCOMPARE(recorder.names().count(QStringLiteral("modelReset")), 1);
    QCOMPARE(recorder.names().count(QStringLiteral("lengthChanged")), 1);
    QCOMPARE(model.items(), (QVector<Item *>{a, foreign, c}));
    QCOMPARE(model.pendingDeletionCount(), 0);
    flushDeferredDeletes();

    QVERIFY(a);
    QVERIFY(c);
    QVERIFY(foreign);
    QCOMPARE(a->parent(), &model);
    QCOMPARE(foreign->parent(), &holder);
    using Index = QHash<QString, Item *>;
    QCOMPARE(model.keyIndex(), (Index{{"a", a.data()}, {"f", foreign.data()}, {"c", c.data()}}));

    recorder.clear();
    emit c->changed();
    // c is at row 2 and announces once, so handing the list back did not connect it a second time.
    QCOMPARE(formatLog(recorder), (QStringList{"changed", "dataChanged((2,0),(2,0),[0])"}));
}

void TestObjectListModel::itemListedTwiceRemovedOnceSurvives()
{
    ItemModel model(nullptr, &Item::key);
    model.addTriggerSignal(&Item::changed);
    QPointer<Item> a = new Item(QStringLiteral("a"));
    auto *b = new Item(QStringLiteral("b"));
    model.append(a);
    model.append(b);
    model.append(a);
    // remove() takes a's first row (row 0), leaving b then a.
    model.remove(a);
    flushDeferredDeletes();
    QVERIFY(a);
    QCOMPARE(model.length(), 2);
    QCOMPARE(model.at(1), a.data());
    QCOMPARE(a->key(), QStringLiteral("a"));

    SignalRecorder recorder;
    recorder.watch(&model);
    emit a->changed(); // two connections, both report its (now only) row
    QCOMPARE(formatLog(recorder), (QStringList{"changed", "dataChanged((1,0),(1,0),[0])", "changed", "dataChanged((1,0),(1,0),[0])"}));

    // The second remove drops a's last row, so a is released and deleted at the next flush.
    model.remove(a);
    flushDeferredDeletes();
    QVERIFY(a.isNull());
    QCOMPARE(model.length(), 1);
}

void TestObjectListModel::findNeverAnswersADeletedItem_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("remove") << "remove";
    QTest::newRow("clear") << "clear";
    QTest::newRow("setItems") << "setItems";
}

void TestObjectListModel::findNeverAnswersADeletedItem()
{
    QFETCH(QString, leave);

    ItemModel model(nullptr, &Item::key);
    QPointer<Item> moved = new Item(QStringLiteral("old"));
    auto *other = new Item(QStringLiteral("other"));
    model.setItems({moved, other});
    // The key changes while listed, so the index still answers "old" with this item.
    moved->setKey(QStringLiteral("new"));
    QCOMPARE(model.find(QStringLiteral("old")), moved.data());

    if (leave == QLatin1String("remove"))
        model.remove(moved);
    else if (leave == QLatin1String("clear"))
        model.clear();
    else
        model.setItems({other});
    // Once the item has left and been deleted, neither its old key nor its new one may answer it.
    flushDeferredDeletes();

    QVERIFY(moved.isNull());
    QCOMPARE(model.find(QStringLiteral("old")), nullptr);
    QCOMPARE(model.find(QStringLiteral("new")), nullptr);
    for (Item *item : model.keyIndex())
        QVERIFY(!item->key().isEmpty()); // touches every indexed item
}

// Script over one model whose items it adopts: "set x y" setItems, "+x" append, "-x" remove,
// "clear". `pending`: the rows waiting for the event loop once the script is done.
void TestObjectListModel::releasedRowsAreDeletedOnceUnlessListedAgain_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<int>("pending");

    // Counts of pending rows follow from the script: "set a b c d" then "set d b" leaves a and c
    // waiting, 2.
    QTest::newRow("every row handed back") << QStringList{"set a b c d", "set d c b a"} << 0;
    QTest::newRow("half the rows handed back") << QStringList{"set a b c d", "set d b"} << 2;
    QTest::newRow("handed back among new rows") << QStringList{"set a b", "set e b f"} << 1;
    QTest::newRow("handed back, then removed") << QStringList{"set a b c d", "set d c b a", "-c"} << 1;
    QTest::newRow("handed back, then cleared") << QStringList{"set a b", "set b a", "clear"} << 2;
    QTest::newRow("removed, appended, removed") << QStringList{"set a b", "-a", "+a", "-a"} << 1;
    // set a b, then set c releases a and b; "set a c" hands a back, so only b waits: 1.
    QTest::newRow("replaced, then handed back") << QStringList{"set a b", "set c", "set a c"} << 1;
    QTest::newRow("handed back twice in one list") << QStringList{"set a b", "set a a"} << 1;
    // a listed twice counts once: a and b wait, 2.
    QTest::newRow("listed twice, replaced") << QStringList{"set a a b", "set c"} << 2;
    QTest::newRow("listed twice, removed once") << QStringList{"+a", "+a", "-a"} << 0;
    QTest::newRow("listed twice, removed twice") << QStringList{"+a", "+a", "-a", "-a"} << 1;
    QTest::newRow("cleared, then handed back") << QStringList{"set a b", "clear", "set b"} << 1;
    // "-a" releases a, "set c" releases b, "+a" takes a back, "clear" releases c and a again: a, b
    // and c wait, 3.
    QTest::newRow("released by several operations") << QStringList{"set a b", "-a", "set c", "+a", "clear"} << 3;
    // Released, handed back, then released again: after the final "set b", only a waits, counted
    // once.
    QTest::newRow("released again after coming back")
        << QStringList{"set a b", "clear", "set a b", "clear", "set b"} << 1;
}

void TestObjectListModel::releasedRowsAreDeletedOnceUnlessListedAgain()
{
    QFETCH(QStringList, script);
    QFETCH(int, pending);

    ItemModel model(nullptr, &Item::key);
    model.addTriggerSignal(&Item::changed);
    QMap<QString, QPointer<Item>> byName;
    const auto item = [&](const QString &name) {
        if (!byName.contains(name))
            byName.insert(name, new Item(name));
        return byName.value(name).data();
    };
    for (const QString &step : script) {
        if (step == QLatin1String("clear")) {
            model.clear();
        } else if (step.startsWith(QLatin1String("set "))) {
            QVector<Item *> items;
            for (const QString &word : step.mid(4).split(QLatin1Char(' ')))
                items << item(word);
            model.setItems(items);
        } else if (step.startsWith(QLatin1Char('+'))) {
            model.append(item(step.mid(1)));
        } else {
            model.remove(item(step.mid(1)));
        }
        // After each step no listed row may still wait for deletion.
        for (Item *listed : model.items())
            QVERIFY2(!model.isPendingDeletion(listed), qPrintable(step));
    }
    // Released rows must all be alive until the event loop runs.
    for (auto it = byName.cbegin(); it != byName.cend(); ++it)
        QVERIFY2(it.value(), qPrintable(it.key() + QLatin1String(" deleted before the event loop")));
    QCOMPARE(model.pendingDeletionCount(), pending);

    flushDeferredDeletes();
    // Running deferred deletions empties the model's record of waiting rows.
    QCOMPARE(model.pendingDeletionCount(), 0);
    int deleted = 0;
    for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
        if (!it.value()) {
            ++deleted;
            continue;
        }
        // Any item still alive must be listed and owned by the model: a released row that survived
        // would be a leak.
        QVERIFY2(model.items().contains(it.value()), qPrintable(it.key() + QLatin1String(" left but lives on")));
        QCOMPARE(it.value()->parent(), &model);
    }
    // As many items were deleted as were waiting, each of them once.
    QCOMPARE(deleted, pending);
    for (Item *listed : model.items())
        QVERIFY(byName.value(listed->key())); // reads every listed item: a use after free if one was deleted
    QVERIFY(indexNamesOnlyListedItems(model));
    flushDeferredDeletes();
    QCOMPARE(model.length(), model.items().size());
}

// The rows wait for exactly what a deleteLater() made at the same moment waits for: nested event
// loops, processEvents and explicit sendPostedEvents calls keep Qt's rules.
void TestObjectListModel::releasedRowsGoWhenDeleteLaterWould_data()
{
    QTest::addColumn<QString>("loop");
    QTest::addColumn<QString>("release");
    QTest::addColumn<bool>("deleted"); // by the end of `loop`

    // The expected results match the reference object that deleteLater posts right after the
    // release; both are checked together below.
    QTest::newRow("sendPostedEvents, setItems") << "sendPostedEvents" << "setItems" << true;
    QTest::newRow("sendPostedEvents, remove") << "sendPostedEvents" << "remove" << true;
    QTest::newRow("flushDeferredDeletes, clear") << "flushDeferredDeletes" << "clear" << true;
    QTest::newRow("processEvents, setItems") << "processEvents" << "setItems" << false;
    QTest::newRow("nested loop, setItems") << "nested loop" << "setItems" << true;
    QTest::newRow("nested loop, remove") << "nested loop" << "remove" << true;
    QTest::newRow("nested loop, clear") << "nested loop" << "clear" << true;
    QTest::newRow("loop inside a handler, setItems") << "loop inside a handler" << "setItems" << false;
    QTest::newRow("loop inside a handler, remove") << "loop inside a handler" << "remove" << false;
    QTest::newRow("back to the loop, setItems") << "back to the loop" << "setItems" << true;
}

void TestObjectListModel::releasedRowsGoWhenDeleteLaterWould()
{
    QFETCH(QString, loop);
    QFETCH(QString, release);
    QFETCH(bool, deleted);

    ItemModel model;
    QPointer<Item> row = new Item(QStringLiteral("row"));
    QPointer<Item> kept = new Item(QStringLiteral("kept"));
    model.setItems({row, kept});
    QPointer<QObject> reference;
    const auto releaseRow = [&] {
        if (release == QLatin1String("setItems"))
            model.setItems({kept});
        else if (release == QLatin1String("remove"))
            model.remove(row);
        else
            model.clear();
        // Created right after the release, so its deferred deletion is posted at the same loop
        // level as the model's.
        reference = new QObject;
        reference->deleteLater();
    };
    const auto runNestedLoop = [] {
        QEventLoop nested;
        // A zero-time timer quits the nested loop once it has started handling events.
        QTimer::singleShot(0, &nested, &QEventLoop::quit);
        nested.exec();
    };

    if (loop == QLatin1String("sendPostedEvents")) {
        releaseRow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else if (loop == QLatin1String("flushDeferredDeletes")) {
        releaseRow();
        flushDeferredDeletes();
    } else if (loop == QLatin1String("processEvents")) {
        releaseRow();
        QCoreApplication::processEvents();
    } else if (loop == QLatin1String("nested loop")) {
        releaseRow();
        runNestedLoop();
    } else {
        // Released from a handler of a running loop; either a loop nested in that handler runs,
        // or control goes back to the running loop.
        QEventLoop running;
        QTimer::singleShot(0, &running, [&] {
            releaseRow();
            if (loop == QLatin1String("loop inside a handler")) {
                runNestedLoop();
                running.quit();
            } else {
                // Queues the quit, so the running loop handles its pending events before it
                // returns.
                QTimer::singleShot(0, &running, &QEventLoop::quit);
            }
        });
        running.exec();
    }

    // The row is deleted exactly when the reference object is.
    QCOMPARE(row.isNull(), reference.isNull());
    QCOMPARE(row.isNull(), deleted);
    // kept is never released except by clear.
    QVERIFY(release == QLatin1String("clear") || kept);
    flushDeferredDeletes();
    QVERIFY(row.isNull());
    QVERIFY(reference.isNull());
}

void TestObjectListModel::destroyingTheModelDeletesReleasedRows()
{
    QPointer<Item> replaced = new Item(QStringLiteral("replaced"));
    QPointer<Item> removed = new Item(QStringLiteral("removed"));
    QPointer<Item> gathered = new Item(QStringLiteral("gathered"));
    QPointer<Item> listed = new Item(QStringLiteral("listed"));
    QObject holder;
    QPointer<Item> foreign = new Item(QStringLiteral("foreign"), &holder);
    {
        ItemModel model;
        model.addTriggerSignal(&Item::changed);
        model.setItems({replaced, removed, gathered});
        model.setItems({removed, gathered, listed, foreign}); // replaced waits
        model.remove(removed);                                // in a batch of its own
        // The scope holds back the deletions of the releases made while it lasts; it ends before
        // the model does, as it was declared after it.
        ItemModel::ReleaseScope together(&model);
        model.remove(gathered);                               // posted as the scope ends
        model.remove(foreign);
        // replaced, removed and gathered wait; foreign is not owned, so it is not counted.
        QCOMPARE(model.pendingDeletionCount(), 3);
        QVERIFY(replaced && removed && gathered);
    }
    // At once, with the model, not at the event loop.
    QVERIFY(replaced.isNull());
    QVERIFY(removed.isNull());
    QVERIFY(gathered.isNull());
    // The still-listed owned row is a child of the model and goes with it.
    QVERIFY(listed.isNull());
    QVERIFY(foreign);
    QCOMPARE(foreign->parent(), &holder);

    // Deferred deletions left behind by the model find nothing to do.
    flushDeferredDeletes();
    QEventLoop nested;
    QTimer::singleShot(0, &nested, &QEventLoop::quit);
    nested.exec();
    QVERIFY(foreign);

    // The same with the scope outliving the model.
    QPointer<Item> lastOne = new Item(QStringLiteral("last"));
    auto *model = new ItemModel;
    model->append(lastOne);
    {
        ItemModel::ReleaseScope together(model);
        model->remove(lastOne);
        delete model;
        QVERIFY(lastOne.isNull());
    }
    flushDeferredDeletes();
}

// A released row that its owner deletes, or that another parent adopts, before the event loop:
// the model does not delete it again, nor take it from its new parent.
void TestObjectListModel::releasedRowTakenByAnotherOwnerIsLeftToIt()
{
    ItemModel model(nullptr, &Item::key);
    QObject keeper;
    QPointer<Item> deletedByOwner = new Item(QStringLiteral("deleted"));
    QPointer<Item> adopted = new Item(QStringLiteral("adopted"));
    QPointer<Item> released = new Item(QStringLiteral("released"));
    model.setItems({deletedByOwner, adopted, released});
    model.clear();
    QCOMPARE(model.pendingDeletionCount(), 3);

    // Deleting a waiting row, or giving it another parent, takes it off the model's waiting list,
    // leaving only released.
    delete deletedByOwner.data();
    adopted->setParent(&keeper);
    QCOMPARE(model.pendingDeletionCount(), 1);
    QVERIFY(model.isPendingDeletion(released));

    flushDeferredDeletes();
    QVERIFY(released.isNull());
    QVERIFY(adopted);
    QCOMPARE(adopted->parent(), &keeper);
    QCOMPARE(adopted->key(), QStringLiteral("adopted"));
}

void TestObjectListModel::releaseScopeGathersSeveralOperations()
{
    ItemModel model;
    QPointer<Item> a = new Item(QStringLiteral("a"));
    QPointer<Item> b = new Item(QStringLiteral("b"));
    QPointer<Item> c = new Item(QStringLiteral("c"));
    model.setItems({a, b, c});
    {
        ItemModel::ReleaseScope together(&model);
        model.remove(a);
        model.remove(b);
        {
            // The nested scope ends while the outer one is still open, so c's deletion is not
            // scheduled yet, as the check below shows.
            ItemModel::ReleaseScope nested(&model);
            model.remove(c);
        }
        model.append(b); // back before the deletion is even scheduled
        // Nothing is scheduled while the scope lasts: the rows wait, which is always safe.
        flushDeferredDeletes();
        QVERIFY(a && b && c);
        // a and c wait; b has been taken back and no longer counts.
        QCOMPARE(model.pendingDeletionCount(), 2);
    }
    // After the outer scope ends the rows are still alive; they go at the next flush.
    QVERIFY(a && c);
    flushDeferredDeletes();
    QVERIFY(a.isNull());
    QVERIFY(c.isNull());
    QVERIFY(b);
    QCOMPARE(model.items(), (QVector<Item *>{b}));
}

// The rows the index gives for each item are the rows a walk of the list finds, through appends,
// removals of first rows, items listed several times and rebuilds, as the model drives it.
void TestObjectListModel::rowIndexMatchesAWalk()
{
    // A static array gives twelve distinct addresses that serve as items; their contents are never
    // read.
    static char items[12];
    Ombrel::RowIndex index;
    QVector<const char *> list;
    const auto agree = [&] {
        for (const char &item : items) {
            QVector<int> walked;
            for (int row = 0; row < list.size(); ++row) {
                if (list.at(row) == &item)
                    walked << row;
            }
            QVector<int> indexed;
            index.forEachRow(&item, [&indexed](int row) { indexed << row; });
            if (indexed != walked || index.contains(&item) != !walked.isEmpty())
                return false;
        }
        return true;
    };
    // A fixed seed makes the random operations the same on every run, so a failing step number can
    // be reproduced.
    quint32 seed = 12345;
    const auto next = [&seed](int bound) {
        seed = seed * 1664525u + 1013904223u;
        // Takes bits above the lowest eight of the updated seed before reducing it to the bound.
        return int((seed >> 8) % quint32(bound));
    };
    for (int step = 0; step < 20000; ++step) {
        const char *item = items + next(int(sizeof items));
        // Out of 100: append 50, take first row 47, rebuild 2, clear 1.
        const int operation = next(100);
        if (operation < 50) {
            list.append(item);
            index.append(item);
        } else if (operation < 97) {
            const int walked = list.indexOf(item);
            // takeFirst must give the item's first row, or -1 when it is not listed, just as
            // indexOf does.
            QCOMPARE(index.takeFirst(item), walked);
            if (walked >= 0)
                list.remove(walked);
        } else if (operation < 99) {
            index.rebuild(list);
        } else {
            list.clear();
            index.clear();
        }
        // Rebuilds whenever the index asks to, as the model does.
        if (index.wantsRebuild())
            index.rebuild(list);
        // The failing step number is printed.
        QVERIFY2(agree(), qPrintable(QString::number(step)));
    }
}

// A walk of an item's rows whose visitor changes the index (as a listener of the list may) stops
// there: the rows not visited yet may have moved or gone.
void TestObjectListModel::rowIndexWalkEndsWhenTheIndexChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QVector<int>>("visited");

    // x sits at rows 1, 3 and 4; without changes every row is visited.
    QTest::newRow("nothing changes") << "" << QVector<int>{1, 3, 4};
    QTest::newRow("the item listed once more") << "append" << QVector<int>{1};
    QTest::newRow("its first row freed") << "take" << QVector<int>{1};
    // The visitor returns untouched at row 1 and frees another item's row at row 3, so the walk
    // stops after that row.
    QTest::newRow("another item's row freed, at the second row") << "take other later" << QVector<int>{1, 3};
    QTest::newRow("emptied") << "clear" << QVector<int>{1};
    QTest::newRow("built again") << "rebuild" << QVector<int>{1};
}

void TestObjectListModel::rowIndexWalkEndsWhenTheIndexChanges()
{
    QFETCH(QString, change);
    QFETCH(QVector<int>, visited);

    static char items[3];
    const char *x = items;
    const char *other = items + 1;
    // x is listed at rows 1, 3 and 4; other and the third address fill the remaining rows.
    const QVector<const char *> list{other, x, items + 2, x, x};
    Ombrel::RowIndex index;
    index.rebuild(list);
    QVector<int> seen;
    index.forEachRow(x, [&](int row) {
        seen << row;
        if (change.endsWith(QLatin1String("later")) && seen.size() < 2)
            return;
        if (change.startsWith(QLatin1String("append")))
            index.append(x);
        else if (change == QLatin1String("take"))
            index.takeFirst(x);
        else if (change.startsWith(QLatin1String("take other")))
            index.takeFirst(other);
        else if (change == QLatin1String("clear"))
            index.clear();
        else if (change == QLatin1String("rebuild"))
            index.rebuild(list);
    });
    QCOMPARE(seen, visited);
}

// The flat table behind the model's bookkeeping, against a QHash: neighbouring addresses (long
// probe runs), growth, removals that shift entries back, and emptying that keeps or frees room.
void TestObjectListModel::pointerTableMatchesAHash()
{
    // Consecutive addresses make neighbouring keys, which the table's comment says gives long
    // probe runs.
    static char addresses[5000];
    Ombrel::PointerCounts table;
    QHash<const void *, int> reference;
    const auto agree = [&] {
        if (table.size() != reference.size())
            return false;
        for (int i = 0; i < int(sizeof addresses); ++i) {
            const void *key = addresses + i;
            if (table.contains(key) != reference.contains(key) || table.value(key) != reference.value(key))
                return false;
        }
        return true;
    };
    for (int i = 0; i < 3000; ++i) {
        // Like QHash, operator[] inserts a zero value for a missing key, so each key ends at 1.
        ++table[addresses + i];
        ++reference[addresses + i];
    }
    // Every third key gets 5 more, ending at 6.
    for (int i = 0; i < 3000; i += 3) {
        table[addresses + i] += 5;
        reference[addresses + i] += 5;
    }
    QVERIFY(agree());
    for (int i = 0; i < 3000; ++i) {
        // 7919 shares no factor with 3000, so i * 7919 mod 3000 visits every value below 3000
        // once, in a scrambled order; the even ones are removed.
        const int scrambled = int((qint64(i) * 7919) % 3000);
        if (scrambled % 2 == 0) {
            table.remove(addresses + scrambled);
            reference.remove(addresses + scrambled);
        }
    }
    // Removing a key that is not present leaves the table unchanged.
    table.remove(addresses + 4999); // absent
    QVERIFY(agree());
    // find() gives a pointer to the stored value, which can be written through, or null for a
    // missing key such as the removed even address 2.
    QVERIFY(table.find(addresses + 1));
    *table.find(addresses + 1) = 42;
    reference[addresses + 1] = 42;
    QCOMPARE(table.find(addresses + 2), nullptr);
    QVERIFY(agree());

    // After clear(100) the table must be empty and still agree with the hash.
    table.clear(100);
    reference.clear();
    QVERIFY(table.isEmpty());
    QVERIFY(agree());
    table.reserve(4000);
    // Inserted from the highest address down, after reserve, and checked again against the hash.
    for (int i = 4999; i >= 1000; --i) {
        table[addresses + i] = i;
        reference[addresses + i] = i;
    }
    QVERIFY(agree());
    table.clear();
    reference.clear();
    QVERIFY(agree());
    // The emptied table accepts new entries.
    ++table[addresses];
    QCOMPARE(table.value(addresses), 1);
}

// The tester's checks run after every change. The one report that cannot be avoided: the
// display role answers a valid QVariant holding an item pointer (null), which is not text.
void TestObjectListModel::modelTesterReportsOnlyTheDisplayRole()
{
    reportsSeen.clear();
    // The previous handler is kept, so reports other than the expected one still reach it, and it
    // is restored after the model is gone.
    previousHandler = qInstallMessageHandler(collectReports);
    {
        ItemModel model(nullptr, &Item::key);
        model.addTriggerSignal(&Item::changed);
        // Warning mode turns failed checks into messages, which collectReports captures, rather
        // than stopping the test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);

        QObject holder;
        auto *kept = new Item(QStringLiteral("kept"), &holder);
        QVector<Item *> batch;
        // Five new items with keys "0" to "4", adopted when the model lists them.
        for (int i = 0; i < 5; ++i)
            batch << new Item(QString::number(i));
        model.setItems(batch);
        model.append(kept);
        model.append(new Item(QStringLiteral("x")));
        // The foreign item kept is listed twice, so removals and triggers below deal with an item
        // holding two rows.
        model.append(kept);
        emit kept->changed();
        model.remove(batch.at(2));
        model.remove(kept);
        model.remove(model.items().last());
        model.remove(model.items().first());
        flushDeferredDeletes();
        // A null entry is dropped, leaving kept as the only row.
        model.setItems({kept, nullptr});
        emit kept->changed();
        model.clear();
        // A second clear on an empty model, and setItems with an empty list, are also checked by
        // the tester.
        model.clear();
        model.setItems({});
        model.append(new Item(QStringLiteral("y")));
        // at() answers a QObject pointer, so it is cast back to Item* for remove().
        model.remove(qobject_cast<Item *>(model.at(0)));
        flushDeferredDeletes();
    }
    // Restored inside the test, so later output uses the usual handler.
    qInstallMessageHandler(previousHandler);

    int expectedReports = 0;
    for (const QString &report : qAsConst(reportsSeen)) {
        if (isTheDisplayRoleReport(report))
            ++expectedReports;
        else
            QFAIL(qPrintable(QStringLiteral("unexpected report: ") + report));
    }
    // At least one display-role report shows the tester did call data() on the rows.
    QVERIFY2(expectedReports > 0, "the tester did not run its data checks");
}

// Runs the tests with a QCoreApplication, which supplies the event loop for deferred deletion; the
// moc include below is needed because Q_OBJECT classes are declared in this file.
QTEST_GUILESS_MAIN(TestObjectListModel)
#include "tst_objectlistmodel.moc"
