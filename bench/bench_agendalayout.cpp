// Cost of one day-agenda layout pass (the pure computation AgendaContainer runs in its polish
// phase) at 100 to 10,000 events, for a realistic day (short events spread over the day) and for
// the worst shape (every event overlapping every other, one group of n columns). The floor is a
// stable sort of the same events by begin, the least any pass must do.

#include "benchtiming.h"
#include "planning/agendalayout.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

namespace AgendaLayout = Ombrel::AgendaLayout;

namespace {

QVector<AgendaLayout::Event> spreadDay(int count)
{
    QRandomGenerator random(42);
    QVector<AgendaLayout::Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int begin = 6 * 60 + random.bounded(14 * 60);
        const int length = 15 + random.bounded(105);
        events.append({QTime(0, 0).addSecs(begin * 60), QTime(0, 0).addSecs(qMin(begin + length, 23 * 60 + 59) * 60)});
    }
    return events;
}

QVector<AgendaLayout::Event> oneGroup(int count)
{
    QVector<AgendaLayout::Event> events;
    events.reserve(count);
    for (int i = 0; i < count; ++i)
        events.append({QTime(8, 0).addSecs(i % 600), QTime(20, 0).addSecs(-(i % 600))});
    return events;
}

} // namespace

class BenchAgendaLayout : public QObject
{
    Q_OBJECT

private slots:
    void pass_data();
    void pass();
};

void BenchAgendaLayout::pass_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("events");
    for (const char *shape : {"spread", "one group"}) {
        for (int count : {100, 1000, 10000})
            QTest::addRow("%s %d", shape, count) << QString::fromLatin1(shape) << count;
    }
}

void BenchAgendaLayout::pass()
{
    QFETCH(QString, shape);
    QFETCH(int, events);
    const QVector<AgendaLayout::Event> input = shape == QLatin1String("spread") ? spreadDay(events) : oneGroup(events);
    const int rounds = events >= 10000 ? 3 : 20;
    int placed = 0;
    const qint64 passNs = BenchTiming::bestWallNs(rounds, [&] {
        placed = AgendaLayout::compute(input, QTime(6, 0), QTime(0, 0), 1200, 1800).size();
    });
    const qint64 floorNs = BenchTiming::bestWallNs(rounds, [&] {
        QVector<AgendaLayout::Event> sorted = input;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const AgendaLayout::Event &a, const AgendaLayout::Event &b) { return a.begin < b.begin; });
    });
    QCOMPARE(placed, events);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] layout pass, %1, %2 events: %3 us; floor (stable sort) %4 us; ratio %5")
                             .arg(shape)
                             .arg(events)
                             .arg(passNs / 1000.0, 0, 'f', 1)
                             .arg(floorNs / 1000.0, 0, 'f', 1)
                             .arg(double(passNs) / qMax<qint64>(floorNs, 1), 0, 'f', 1);
}

QTEST_GUILESS_MAIN(BenchAgendaLayout)
#include "bench_agendalayout.moc"
