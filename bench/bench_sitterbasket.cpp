// The sitter basket's closing days over one year: Monday to Saturday with daySlots, Sunday closed,
// 20 exceptional periods of one to two weeks, read from the basket's reference lists as the
// debounce timer runs it. The floor, measured in the same run, fills a QMap<QDate, bool> over the
// same days (the year, then each period's days). Reports both per run and their ratio.
// Then the same year with one more exceptional row, closed from 0001-01-01 to 9999-12-31 (a range
// typed wrong): its cost must follow the booking period, not the range.

#include "baskets/sitterbaskethelper.h"
#include "benchtiming.h"
#include "data/lists/listjson.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QtDebug>

#include <algorithm>

using namespace Ombrel;

namespace {

template <typename Wrapper>
class FreeList : public Wrapper
{
public:
    FreeList()
        : Wrapper(nullptr)
    {
    }
    const TableDef *table() const override { return nullptr; }
    TableDef *table() override { return nullptr; }
    void add(const QJsonObject &row) { this->items().append(createFromJson<typename Wrapper::Item>(row, nullptr)); }
};

const QDate yearBegin(2025, 1, 1);
const QDate yearEnd(2025, 12, 31);

struct Range
{
    QDate first;
    QDate last;
    bool open;
};

QVector<Range> ranges()
{
    QVector<Range> list;
    for (int i = 0; i < 20; ++i) {
        const QDate first = yearBegin.addDays(i * 18 + 3);
        list.append({first, first.addDays(6 + (i % 8)), i % 3 != 0});
    }
    return list;
}

// Quiet while timing: the computation logs one line per run.
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

double floorRunNs(int runs)
{
    const QVector<Range> periods = ranges();
    QElapsedTimer timer;
    qint64 total = 0;
    int kept = 0;
    for (int run = 0; run < runs; ++run) {
        timer.start();
        QMap<QDate, bool> days;
        for (QDate day = yearBegin; day <= yearEnd; day = day.addDays(1))
            days.insert(day, day.dayOfWeek() != 7);
        for (const Range &range : periods) {
            for (QDate day = range.first; day <= range.last; day = day.addDays(1))
                days.insert(day, range.open);
        }
        total += timer.nsecsElapsed();
        kept += days.size();
    }
    return kept > 0 ? double(total) / runs : 0.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FreeList<ParentInfoModeldataLiteListWrapper> parentInfos;
    FreeList<PetInfoModeldataLiteListWrapper> petInfos;
    FreeList<VisitCategoryModeldataLiteListWrapper> visitCategories;
    FreeList<VisitServiceModeldataLiteListWrapper> visitServices;
    FreeList<VisitOptionModeldataLiteListWrapper> visitOptions;
    FreeList<ServiceModeldataLiteListWrapper> services;
    FreeList<ServiceScheduleModeldataLiteListWrapper> schedules;
    FreeList<ServiceExtraScheduleModeldataLiteListWrapper> extraSchedules;
    const QJsonArray daySlots{QJsonArray{"09:00", "10:00", "Matin"}, QJsonArray{"17:00", "18:00", "Soir"}};
    const QStringList weekdays{"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};
    for (int day = 0; day < 7; ++day)
        schedules.add({{"servsched_weekday", weekdays.at(day)}, {"servsched_timespans", day < 6 ? daySlots : QJsonArray()}});
    for (const Range &range : ranges())
        extraSchedules.add({{"servextrasched_first_day", range.first.toString(Qt::ISODate)},
                            {"servextrasched_last_day", range.last.toString(Qt::ISODate)},
                            {"servextrasched_timespans", range.open ? daySlots : QJsonArray()}});

    SitterBasketHelper helper(&parentInfos, &petInfos, &visitCategories, &visitServices, &visitOptions, &services,
                              &schedules, &extraSchedules);
    helper.set_limitDateBegin(yearBegin.toString(Qt::ISODate));
    helper.set_limitDateEnd(yearEnd.toString(Qt::ISODate));

    // The line the basket itself logs, once.
    helper.computeClosingDays();
    const int closed = helper.closingDays().size();

    const int runs = 2000;
    const QtMessageHandler previous = qInstallMessageHandler(quiet);
    floorRunNs(runs / 10);
    QElapsedTimer timer;
    timer.start();
    for (int run = 0; run < runs; ++run) {
        // Alternate the end so that every run stores and signals a new result.
        helper.set_limitDateEnd((run % 2 ? yearEnd : yearEnd.addDays(-1)).toString(Qt::ISODate));
        helper.computeClosingDays();
    }
    const double basketNs = double(timer.nsecsElapsed()) / runs;
    const double floorNs = floorRunNs(runs);

    // One closed range over every date there is.
    extraSchedules.add({{"servextrasched_first_day", "0001-01-01"},
                        {"servextrasched_last_day", "9999-12-31"},
                        {"servextrasched_timespans", QJsonArray()}});
    // This thread's CPU time, the best of three runs: one run of the unbounded walk took seconds,
    // which the machine's load would blur in wall-clock time.
    int wideRun = 0;
    const double wideNs = double(BenchTiming::bestOf(3, [&] {
        return BenchTiming::threadElapsedNs([&] {
            helper.set_limitDateEnd((++wideRun % 2 ? yearEnd : yearEnd.addDays(-1)).toString(Qt::ISODate));
            helper.computeClosingDays();
        });
    }));
    const int wideClosed = helper.closingDays().size();
    qInstallMessageHandler(previous);

    qInfo().noquote() << QStringLiteral(">>> [BENCH] sitter closing days over one year (%1 closed dates, 20 periods): "
                                        "%2 us per run; floor QMap<QDate, bool> over the same days: %3 us; ratio %4")
                             .arg(closed)
                             .arg(basketNs / 1000.0, 0, 'f', 1)
                             .arg(floorNs / 1000.0, 0, 'f', 1)
                             .arg(floorNs > 0 ? basketNs / floorNs : 0.0, 0, 'f', 2);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] sitter closing days with a closed range 0001-01-01..9999-12-31 "
                                        "(%1 closed dates): %2 us CPU per run (best of 3)")
                             .arg(wideClosed)
                             .arg(wideNs / 1000.0, 0, 'f', 1);
    return 0;
}
