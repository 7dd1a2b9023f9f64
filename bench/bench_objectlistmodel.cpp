// Costs of the object list model at 1,000 and 100,000 rows, configured as a data object's
// sub-list (keyed by guid, one trigger signal, items adopted). Each figure comes with a floor
// measured in the same run on the same data, and the ratio to it. Times are the thread's CPU time.

#include "benchtiming.h"
#include "data/lists/objectlistmodel.h"

#include <QtTest>

#include <cmath>
#include <ctime>
#include <functional>
#include <limits>

namespace BenchFixtures {

class Record : public QObject
{
    Q_OBJECT

public:
    explicit Record(const QString &guid, QObject *parent = nullptr)
        : QObject(parent)
        , m_guid(guid)
    {
    }
    const QString &getGuid() const { return m_guid; }

signals:
    void changed();

private:
    QString m_guid;
};

} // namespace BenchFixtures

using BenchFixtures::Record;
using RecordModel = ObjectListModel<Record>;

namespace {

const int probeCount = 1000;

using BenchTiming::threadElapsedNs;

void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString guidOf(int i)
{
    return QStringLiteral("00000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

QVector<Record *> makeRecords(int count, int firstId = 0)
{
    QVector<Record *> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i)
        records << new Record(guidOf(firstId + i));
    return records;
}

void configure(RecordModel &model)
{
    model.addTriggerSignal(&Record::changed);
}

void report(const char *what, int rows, qint64 ns, int calls, const char *floorName, qint64 floorNs)
{
    const double perCall = calls > 0 ? double(ns) / calls : 0.0;
    const double perFloor = calls > 0 ? double(floorNs) / calls : 0.0;
    const QString ratio = floorNs > 0 ? QString::number(double(ns) / double(floorNs), 'f', 2) : QStringLiteral("n/a");
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1, %2 rows: %3 ms CPU, %4 ns per call; floor (%5) %6 ns per call; ratio %7")
                             .arg(QLatin1String(what))
                             .arg(rows)
                             .arg(double(ns) / 1e6, 0, 'f', 2)
                             .arg(perCall, 0, 'f', 1)
                             .arg(QLatin1String(floorName))
                             .arg(perFloor, 0, 'f', 1)
                             .arg(ratio);
}

// Growth of a figure from the previous size measured to this one, brought to one doubling of n:
// about 2 for linear work, 4 for quadratic.
void reportGrowth(const char *what, int fromRows, qint64 fromNs, int toRows, qint64 toNs)
{
    if (fromRows <= 0 || fromNs <= 0 || toRows <= fromRows)
        return;
    const double doublings = std::log2(double(toRows) / double(fromRows));
    const double perDoubling = std::pow(double(toNs) / double(fromNs), 1.0 / doublings);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1, %2 -> %3 rows: x%4 per doubling of n")
                             .arg(QLatin1String(what))
                             .arg(fromRows)
                             .arg(toRows)
                             .arg(perDoubling, 0, 'f', 2);
}

// The per-row Qt work of replacing n adopted rows by n new ones, without a model: each new row
// gets one trigger connection and a parent, then the old rows are deleted. Making the rows is not
// timed, as in the model's figure.
qint64 connectAdoptAndDeleteNs(int count)
{
    QObject holder;
    const QVector<Record *> old = makeRecords(count);
    for (Record *record : old) {
        QObject::connect(record, &Record::changed, &holder, [record] { Q_UNUSED(record) });
        record->setParent(&holder);
    }
    const QVector<Record *> fresh = makeRecords(count, count);
    return threadElapsedNs([&] {
        for (Record *record : fresh) {
            QObject::connect(record, &Record::changed, &holder, [record] { Q_UNUSED(record) });
            record->setParent(&holder);
        }
        for (Record *record : old)
            delete record;
    });
}

// Rows spread over the whole list, in a scrambled order.
QVector<int> probeRows(int rows)
{
    QVector<int> picked;
    const int count = qMin(probeCount, rows);
    for (int i = 0; i < count; ++i)
        picked << int((qint64(i) * 7919) % count) * (rows / count);
    return picked;
}

} // namespace

class BenchObjectListModel : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();

    void setItems_data() { rows_data(); }
    void setItems();
    void setItemsReordered_data();
    void setItemsReordered();
    void appendEach_data() { rows_data(); }
    void appendEach();
    void findByKey_data() { rows_data(); }
    void findByKey();
    void removeOne_data() { rows_data(); }
    void removeOne();
    void trigger_data() { rows_data(); }
    void trigger();
};

void BenchObjectListModel::rows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("1000") << 1000;
    QTest::newRow("100000") << 100000;
}

void BenchObjectListModel::setItems()
{
    QFETCH(int, rows);
    RecordModel model(nullptr, &Record::getGuid);
    configure(model);

    QVector<Record *> first;
    const qint64 createNs = threadElapsedNs([&] { first = makeRecords(rows); });
    qint64 fillNs = 0;
    QBENCHMARK_ONCE {
        fillNs = threadElapsedNs([&] { model.setItems(first); });
    }
    report("setItems into an empty list", rows, fillNs, rows, "creating the items", createNs);

    const QVector<Record *> second = makeRecords(rows, rows);
    const qint64 replaceNs = threadElapsedNs([&] { model.setItems(second); });
    report("setItems replacing owned rows", rows, replaceNs, rows, "creating the items", createNs);
    const qint64 flushNs = threadElapsedNs(flushDeferredDeletes);
    report("deleting the replaced rows at the event loop", rows, flushNs, rows, "creating the items", createNs);
    report("setItems replacing owned rows, deletion included", rows, replaceNs + flushNs, rows, "creating the items",
           createNs);
    // The same per-row Qt work done by hand, no model: one trigger connection and a parent for each
    // new row, and the old rows deleted. Shows how much of the figure above no bookkeeping can remove.
    const qint64 byHandNs = connectAdoptAndDeleteNs(rows);
    report("setItems replacing owned rows, deletion included", rows, replaceNs + flushNs, rows,
           "the same connections, adoptions and deletions by hand", byHandNs);
    QCOMPARE(model.length(), rows);
}

void BenchObjectListModel::setItemsReordered_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("1000") << 1000;
    QTest::newRow("10000") << 10000;
    QTest::newRow("20000") << 20000;
    QTest::newRow("100000") << 100000;
}

// A re-sort or a reload that reuses its objects: the same owned rows handed back in another
// order. Best of three rounds for the work and its floor, each round on a fresh model. Run once,
// outside QBENCHMARK, so that the growth is taken between consecutive sizes.
void BenchObjectListModel::setItemsReordered()
{
    QFETCH(int, rows);
    static int previousRows = 0;
    static qint64 previousNs = 0;

    qint64 createNs = std::numeric_limits<qint64>::max();
    qint64 reorderNs = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3; ++round) {
        QVector<Record *> records;
        createNs = qMin(createNs, threadElapsedNs([&] { records = makeRecords(rows); }));
        RecordModel model(nullptr, &Record::getGuid);
        configure(model);
        model.setItems(records);
        const QVector<Record *> reversed(records.crbegin(), records.crend());
        reorderNs = qMin(reorderNs, threadElapsedNs([&] { model.setItems(reversed); }));
        flushDeferredDeletes();
        QCOMPARE(model.length(), rows);
        QCOMPARE(model.items().first(), records.last());
    }
    report("setItems of the same owned rows reversed", rows, reorderNs, rows, "creating the items", createNs);
    reportGrowth("setItems of the same owned rows reversed", previousRows, previousNs, rows, reorderNs);
    previousRows = rows;
    previousNs = reorderNs;
}

void BenchObjectListModel::appendEach()
{
    QFETCH(int, rows);
    RecordModel model(nullptr, &Record::getGuid);
    configure(model);
    const QVector<Record *> records = makeRecords(rows);

    RecordModel reference(nullptr, &Record::getGuid);
    configure(reference);
    const QVector<Record *> referenceRecords = makeRecords(rows, rows);
    const qint64 setItemsNs = threadElapsedNs([&] { reference.setItems(referenceRecords); });

    qint64 appendNs = 0;
    QBENCHMARK_ONCE {
        appendNs = threadElapsedNs([&] {
            for (Record *record : records)
                model.append(record);
        });
    }
    report("append one by one", rows, appendNs, rows, "setItems of as many", setItemsNs);
    QCOMPARE(model.length(), rows);
}

void BenchObjectListModel::findByKey()
{
    QFETCH(int, rows);
    RecordModel model(nullptr, &Record::getGuid);
    configure(model);
    model.setItems(makeRecords(rows));

    QStringList keys;
    QHash<QString, Record *> plainIndex;
    for (Record *record : model.items())
        plainIndex.insert(record->getGuid(), record);
    for (int row : probeRows(rows))
        keys << guidOf(row);

    QObject *last = nullptr;
    const qint64 floorNs = threadElapsedNs([&] {
        for (int round = 0; round < 100; ++round) {
            for (const QString &key : qAsConst(keys))
                last = plainIndex.value(key);
        }
    });
    qint64 findNs = 0;
    QBENCHMARK_ONCE {
        findNs = threadElapsedNs([&] {
            for (int round = 0; round < 100; ++round) {
                for (const QString &key : qAsConst(keys))
                    last = model.find(key);
            }
        });
    }
    QVERIFY(last);
    report("find by key", rows, findNs, 100 * keys.size(), "QHash lookup of the same keys", floorNs);
}

void BenchObjectListModel::removeOne()
{
    QFETCH(int, rows);
    RecordModel model(nullptr, &Record::getGuid);
    configure(model);
    model.setItems(makeRecords(rows));
    QVector<Record *> plain = model.items();

    QVector<Record *> victims;
    for (int row : probeRows(rows))
        victims << model.items().at(row);

    const qint64 floorNs = threadElapsedNs([&] {
        for (Record *victim : qAsConst(victims))
            plain.removeAt(plain.indexOf(victim));
    });
    qint64 removeNs = 0;
    QBENCHMARK_ONCE {
        removeNs = threadElapsedNs([&] {
            for (Record *victim : qAsConst(victims))
                model.remove(victim);
        });
    }
    report("remove one row", rows, removeNs, victims.size(), "QVector indexOf + removeAt", floorNs);
    QCOMPARE(model.length(), rows - victims.size());
    flushDeferredDeletes();
}

void BenchObjectListModel::trigger()
{
    QFETCH(int, rows);
    RecordModel model(nullptr, &Record::getGuid);
    configure(model);
    model.setItems(makeRecords(rows));
    QVector<Record *> fired;
    for (int row : probeRows(rows))
        fired << model.items().at(row);

    volatile int rowSink = 0;
    const qint64 floorNs = threadElapsedNs([&] {
        for (Record *record : qAsConst(fired))
            rowSink = rowSink + model.items().indexOf(record);
    });
    qint64 triggerNs = 0;
    QBENCHMARK_ONCE {
        triggerNs = threadElapsedNs([&] {
            for (Record *record : qAsConst(fired))
                emit record->changed();
        });
    }
    report("trigger to dataChanged", rows, triggerNs, fired.size(), "QVector indexOf", floorNs);
}

QTEST_GUILESS_MAIN(BenchObjectListModel)
#include "bench_objectlistmodel.moc"
