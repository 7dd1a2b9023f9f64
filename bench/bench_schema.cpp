// Cost of the schema: building the singleton (against a floor of as many bare QObjects in the same
// parent tree, measured in the same run) and the property walks behind `tables` and `fields`.

#include "benchtiming.h"
#include "data/schema/databasedef.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>
#include <vector>

class BenchSchema : public QObject
{
    Q_OBJECT

private slots:
    void firstInstance();
    void buildSchema();
    void floorBareObjects();
    void walkTables();
    void walkHotelColumns();
    void cleanupTestCase();

private:
    qint64 m_schemaNs = 0;
    qint64 m_floorNs = 0;
    int m_objects = 0;
};

void BenchSchema::firstInstance()
{
    QElapsedTimer timer;
    timer.start();
    Ombrel::DatabaseDef *schema = Ombrel::DatabaseDef::instance();
    const qint64 ns = timer.nsecsElapsed();
    QVERIFY(schema);
    qInfo(">>> [BENCH] first DatabaseDef::instance(): %.3f ms", ns / 1e6);
}

void BenchSchema::buildSchema()
{
    QBENCHMARK {
        auto schema = std::make_unique<Ombrel::DatabaseDef>();
    }
    m_schemaNs = BenchTiming::bestWallNs(20, [] { auto schema = std::make_unique<Ombrel::DatabaseDef>(); });
    m_objects = 1;
    for (Ombrel::TableDef *table : Ombrel::DatabaseDef::instance()->tables())
        m_objects += 1 + table->fields().size();
}

void BenchSchema::floorBareObjects()
{
    // The same number of objects, each a child of its table, the tables children of one root.
    const QList<Ombrel::TableDef *> tables = Ombrel::DatabaseDef::instance()->tables();
    std::vector<int> columnCounts;
    for (Ombrel::TableDef *table : tables)
        columnCounts.push_back(table->fields().size());
    const auto build = [&columnCounts] {
        QObject root;
        for (int count : columnCounts) {
            auto *table = new QObject(&root);
            for (int i = 0; i < count; ++i)
                new QObject(table);
        }
    };
    QBENCHMARK {
        build();
    }
    m_floorNs = BenchTiming::bestWallNs(20, build);
}

void BenchSchema::walkTables()
{
    Ombrel::DatabaseDef *schema = Ombrel::DatabaseDef::instance();
    int count = 0;
    QBENCHMARK {
        count = schema->tables().size();
    }
    QCOMPARE(count, 94);
}

void BenchSchema::walkHotelColumns()
{
    Ombrel::DatabaseDef *schema = Ombrel::DatabaseDef::instance();
    int count = 0;
    QBENCHMARK {
        count = schema->hotels.fields().size();
    }
    QCOMPARE(count, 148);
}

void BenchSchema::cleanupTestCase()
{
    if (m_schemaNs > 0 && m_floorNs > 0)
        qInfo(">>> [BENCH] schema build %.3f ms for %d objects; bare QObject floor %.3f ms; ratio %.2f", m_schemaNs / 1e6,
              m_objects, m_floorNs / 1e6, double(m_schemaNs) / double(m_floorNs));
}

QTEST_GUILESS_MAIN(BenchSchema)
#include "bench_schema.moc"
