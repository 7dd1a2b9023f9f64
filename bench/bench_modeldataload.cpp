// Loading a list of data objects from one JSON array: 10,000 rows of a 40-column object, from the
// bytes to a filled list model, next to the floor measured in the same run: QJsonDocument parsing
// of the same bytes plus reading every value once. Also the parts of the load (parsing, building
// the objects, loading them) and the peak memory per row.
//
// Then 10,000 reservation rows, each of which re-evaluates its sign state on every tick of the
// global clock: their load beside the same kind of floor, and one tick that moves no state beside
// a tick fanning out to 10,000 receivers that do nothing. Then 10,000 sitter contracts, each of
// which re-evaluates its sign state and its state on every tick: one tick that moves neither.

#include "benchtiming.h"
#include "core/globalclock.h"
#include "data/fields/fields.h"
#include "data/objects/establishment/resamodeldata.h"
#include "data/objects/services/contractmodeldata.h"
#include "data/lists/listwrapper.h"
#include "data/lists/modeldatamacros.h"
#include "data/schema/tabledef.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QtTest>

#include <algorithm>
#include <malloc.h>
#include <time.h>
#include <functional>

namespace BenchModeldata {

using Ombrel::BooleanField;
using Ombrel::DateField;
using Ombrel::DateTimeField;
using Ombrel::DecimalField;
using Ombrel::GuidField;
using Ombrel::IntegerField;
using Ombrel::PriceField;
using Ombrel::StringField;

#define BENCH_COLUMN(Type, name, flag) Type name{QStringLiteral(#name), DataFlag::flag, QString(), QString(), this};

class WideTable : public Ombrel::TableDef
{
    Q_OBJECT
public:
    explicit WideTable(QObject *parent)
        : TableDef(QStringLiteral("wide_rows"), QStringLiteral("Lignes larges"), false, parent)
    {
    }
    BENCH_COLUMN(GuidField, w_guid, PR_KEY)
    BENCH_COLUMN(GuidField, w_owner, MANDTY)
    BENCH_COLUMN(StringField, w_s01, NORMAL)
    BENCH_COLUMN(StringField, w_s02, NORMAL)
    BENCH_COLUMN(StringField, w_s03, NORMAL)
    BENCH_COLUMN(StringField, w_s04, NORMAL)
    BENCH_COLUMN(StringField, w_s05, NORMAL)
    BENCH_COLUMN(StringField, w_s06, NORMAL)
    BENCH_COLUMN(StringField, w_s07, NORMAL)
    BENCH_COLUMN(StringField, w_s08, NORMAL)
    BENCH_COLUMN(StringField, w_s09, NORMAL)
    BENCH_COLUMN(StringField, w_s10, NORMAL)
    BENCH_COLUMN(StringField, w_s11, NORMAL)
    BENCH_COLUMN(StringField, w_s12, NORMAL)
    BENCH_COLUMN(StringField, w_s13, NORMAL)
    BENCH_COLUMN(StringField, w_s14, NORMAL)
    BENCH_COLUMN(IntegerField, w_i01, NORMAL)
    BENCH_COLUMN(IntegerField, w_i02, NORMAL)
    BENCH_COLUMN(IntegerField, w_i03, NORMAL)
    BENCH_COLUMN(IntegerField, w_i04, NORMAL)
    BENCH_COLUMN(IntegerField, w_i05, NORMAL)
    BENCH_COLUMN(IntegerField, w_i06, NORMAL)
    BENCH_COLUMN(IntegerField, w_i07, NORMAL)
    BENCH_COLUMN(IntegerField, w_i08, NORMAL)
    BENCH_COLUMN(DecimalField, w_d01, NORMAL)
    BENCH_COLUMN(DecimalField, w_d02, NORMAL)
    BENCH_COLUMN(DecimalField, w_d03, NORMAL)
    BENCH_COLUMN(PriceField, w_p01, NORMAL)
    BENCH_COLUMN(PriceField, w_p02, NORMAL)
    BENCH_COLUMN(PriceField, w_p03, NORMAL)
    BENCH_COLUMN(BooleanField, w_b01, NORMAL)
    BENCH_COLUMN(BooleanField, w_b02, NORMAL)
    BENCH_COLUMN(BooleanField, w_b03, NORMAL)
    BENCH_COLUMN(BooleanField, w_b04, NORMAL)
    BENCH_COLUMN(DateField, w_date1, NORMAL)
    BENCH_COLUMN(DateField, w_date2, NORMAL)
    BENCH_COLUMN(DateField, w_date3, NORMAL)
    BENCH_COLUMN(DateTimeField, w_dt1, NORMAL)
    BENCH_COLUMN(DateTimeField, w_dt2, NORMAL)
    BENCH_COLUMN(DateTimeField, w_dt3, NORMAL)
};

class BenchSchema : public QObject
{
    Q_OBJECT
public:
    static BenchSchema *instance()
    {
        static BenchSchema schema;
        return &schema;
    }
    WideTable wide{this};
};

inline BenchSchema *ombrelSchema()
{
    return BenchSchema::instance();
}

// A data object as the library declares them: one line per column, in table order.
class WideModeldata : public Ombrel::AbstractModeldata
{
    Q_OBJECT
    OMBREL_MODELDATA(WideModeldata, Ombrel::AbstractModeldata)
    OMBREL_MODELDATA_KEY(guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, guid, wide, w_guid)
    OMBREL_MODELDATA_COLUMN(Ombrel::GuidWrapper, owner, wide, w_owner)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s01, wide, w_s01)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s02, wide, w_s02)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s03, wide, w_s03)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s04, wide, w_s04)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s05, wide, w_s05)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s06, wide, w_s06)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s07, wide, w_s07)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s08, wide, w_s08)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s09, wide, w_s09)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s10, wide, w_s10)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s11, wide, w_s11)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s12, wide, w_s12)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s13, wide, w_s13)
    OMBREL_MODELDATA_COLUMN(Ombrel::StringWrapper, s14, wide, w_s14)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i01, wide, w_i01)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i02, wide, w_i02)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i03, wide, w_i03)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i04, wide, w_i04)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i05, wide, w_i05)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i06, wide, w_i06)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i07, wide, w_i07)
    OMBREL_MODELDATA_COLUMN(Ombrel::IntegerWrapper, i08, wide, w_i08)
    OMBREL_MODELDATA_COLUMN(Ombrel::DecimalWrapper, d01, wide, w_d01)
    OMBREL_MODELDATA_COLUMN(Ombrel::DecimalWrapper, d02, wide, w_d02)
    OMBREL_MODELDATA_COLUMN(Ombrel::DecimalWrapper, d03, wide, w_d03)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, p01, wide, w_p01)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, p02, wide, w_p02)
    OMBREL_MODELDATA_COLUMN(Ombrel::PriceWrapper, p03, wide, w_p03)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b01, wide, w_b01)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b02, wide, w_b02)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b03, wide, w_b03)
    OMBREL_MODELDATA_COLUMN(Ombrel::BooleanWrapper, b04, wide, w_b04)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, date1, wide, w_date1)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, date2, wide, w_date2)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateWrapper, date3, wide, w_date3)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateTimeWrapper, dt1, wide, w_dt1)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateTimeWrapper, dt2, wide, w_dt2)
    OMBREL_MODELDATA_COLUMN(Ombrel::DateTimeWrapper, dt3, wide, w_dt3)
    OMBREL_MODELDATA_CHANGED_BY(&s01, &s02, &i01)
};

OMBREL_MODELDATA_DEFINITION(WideModeldata)

class WideModeldataListWrapper : public Ombrel::ListModelWrapper<WideModeldata>
{
    Q_OBJECT
    OMBREL_LIST_WRAPPER(WideModeldataListWrapper, WideModeldata)
};

class WideSublist : public WideModeldataListWrapper
{
public:
    WideSublist()
        : WideModeldataListWrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return &ombrelSchema()->wide; }
    Ombrel::TableDef *table() override { return &ombrelSchema()->wide; }
};

// The reservation rows of a list, as a sub-list over the library's schema carries them.
class ResaRows : public Ombrel::ResaModeldataLiteListWrapper
{
public:
    ResaRows()
        : ResaModeldataLiteListWrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return &Ombrel::ombrelSchema()->reservations; }
    Ombrel::TableDef *table() override { return &Ombrel::ombrelSchema()->reservations; }
};

// The sitter contract rows of a list, likewise.
class ContractRows : public Ombrel::ContractModeldataLiteListWrapper
{
public:
    ContractRows()
        : ContractModeldataLiteListWrapper(nullptr)
    {
    }
    const Ombrel::TableDef *table() const override { return &Ombrel::ombrelSchema()->contracts; }
    Ombrel::TableDef *table() override { return &Ombrel::ombrelSchema()->contracts; }
};

// The floor of a tick: a receiver whose slot does nothing worth measuring.
class TickReceiver : public QObject
{
    Q_OBJECT
public:
    int ticks = 0;
public Q_SLOTS:
    void onTick() { ++ticks; }
};

} // namespace BenchModeldata

using namespace BenchModeldata;

namespace {

const int rowCount = 10000;
const int repeats = 7;

QString guidText(int i)
{
    return QStringLiteral("%1-0000-4000-8000-%2").arg(i, 8, 16, QLatin1Char('0')).arg(i * 7, 12, 10, QLatin1Char('0'));
}

QByteArray makeRows()
{
    QJsonArray rows;
    const QDate day(2021, 1, 1);
    const QDateTime moment(day, QTime(8, 0), Qt::UTC);
    for (int i = 0; i < rowCount; ++i) {
        QJsonObject row;
        row.insert(QStringLiteral("w_guid"), guidText(i));
        row.insert(QStringLiteral("w_owner"), guidText(i / 3));
        for (int s = 1; s <= 14; ++s)
            row.insert(QStringLiteral("w_s%1").arg(s, 2, 10, QLatin1Char('0')), QStringLiteral("valeur %1 de la ligne %2").arg(s).arg(i));
        for (int n = 1; n <= 8; ++n)
            row.insert(QStringLiteral("w_i%1").arg(n, 2, 10, QLatin1Char('0')), i * n);
        for (int n = 1; n <= 3; ++n) {
            row.insert(QStringLiteral("w_d%1").arg(n, 2, 10, QLatin1Char('0')), i * 0.25 + n);
            row.insert(QStringLiteral("w_p%1").arg(n, 2, 10, QLatin1Char('0')), i * 1.5 + n);
        }
        for (int n = 1; n <= 4; ++n)
            row.insert(QStringLiteral("w_b%1").arg(n, 2, 10, QLatin1Char('0')), (i + n) % 2 == 0);
        for (int n = 1; n <= 3; ++n) {
            row.insert(QStringLiteral("w_date%1").arg(n), day.addDays(i % 365 + n).toString(QStringLiteral("yyyy-MM-dd")));
            row.insert(QStringLiteral("w_dt%1").arg(n),
                       moment.addSecs(qint64(i) * 3607 + n).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        }
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// Deletes the rows a load replaced. Their memory stays with the allocator, as it would in the
// program: handing it back to the system after every run made each timed load fault its pages in
// again (a 10,000-row load measured five times slower). Only the peak-memory case trims.
void flushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArrayList lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Resets the process's peak resident size to its current size (Linux 4.0 and later).
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double sink = 0;

void readEveryValue(const QJsonArray &rows)
{
    for (const QJsonValue &element : rows) {
        const QJsonObject row = element.toObject();
        for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
            const QJsonValue value = it.value();
            switch (value.type()) {
            case QJsonValue::String:
                sink += value.toString().size();
                break;
            case QJsonValue::Double:
                sink += value.toDouble();
                break;
            case QJsonValue::Bool:
                sink += value.toBool() ? 1 : 0;
                break;
            default:
                break;
            }
        }
    }
}

void report(const char *what, qint64 ns, qint64 floorNs)
{
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1: %2 ms CPU for %3 rows (%4 us per row); floor %5 ms; ratio %6")
                             .arg(QLatin1String(what))
                             .arg(double(ns) / 1e6, 0, 'f', 1)
                             .arg(rowCount)
                             .arg(double(ns) / 1e3 / rowCount, 0, 'f', 2)
                             .arg(double(floorNs) / 1e6, 0, 'f', 1)
                             .arg(floorNs > 0 ? QString::number(double(ns) / double(floorNs), 'f', 2) : QStringLiteral("n/a"));
}

} // namespace

class BenchModeldataLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void peakMemoryPerRow();
    void loadAgainstFloor();
    void loadMeasuredByQtTest();
    void resaRowsAndOneTick();

private:
    void load(WideSublist &list) const
    {
        list.readJson(QJsonObject{{QStringLiteral("wide_rows"), QJsonDocument::fromJson(m_bytes).array()}});
    }

    QByteArray m_bytes;
};

void BenchModeldataLoad::initTestCase()
{
    m_bytes = makeRows();
    // Build the schema and the class's walk once, as a running program has.
    WideModeldata warm;
    warm.updateFromJson(QJsonDocument::fromJson(m_bytes).array().first().toObject());
    qInfo().noquote() << QStringLiteral(">>> [BENCH] %1 rows of %2 columns, %3 bytes of JSON")
                             .arg(rowCount)
                             .arg(warm.wrappersList().size())
                             .arg(m_bytes.size());
}

void BenchModeldataLoad::loadAgainstFloor()
{
    const qint64 floorNs = BenchTiming::bestOf(repeats, [this] {
        return BenchTiming::threadElapsedNs([this] { readEveryValue(QJsonDocument::fromJson(m_bytes).array()); });
    });
    const qint64 parseNs = BenchTiming::bestOf(repeats, [this] { return BenchTiming::threadElapsedNs([this] { sink += QJsonDocument::fromJson(m_bytes).array().size(); }); });

    WideSublist list;
    const qint64 loadNs = BenchTiming::bestOf(repeats, [&] {
        const qint64 ns = BenchTiming::threadElapsedNs([&] { load(list); });
        flushDeferredDeletes();
        return ns;
    });
    QCOMPARE(list.model()->length(), rowCount);
    QCOMPARE(list.items().items().last()->getGuid(), guidText(rowCount - 1));

    // The parts: building empty objects, and loading parsed rows into objects.
    const QJsonArray parsed = QJsonDocument::fromJson(m_bytes).array();
    const qint64 constructNs = BenchTiming::bestOf(repeats, [] {
        QVector<WideModeldata *> built;
        built.reserve(rowCount);
        const qint64 ns = BenchTiming::threadElapsedNs([&] {
            for (int i = 0; i < rowCount; ++i)
                built.append(new WideModeldata(nullptr));
        });
        qDeleteAll(built);
        return ns;
    });
    const qint64 walkNs = BenchTiming::bestOf(repeats, [&parsed] {
        QVector<WideModeldata *> built;
        built.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i)
            built.append(new WideModeldata(nullptr));
        const qint64 ns = BenchTiming::threadElapsedNs([&] {
            for (int i = 0; i < rowCount; ++i)
                built.at(i)->updateFromJson(parsed.at(i).toObject(), false);
        });
        qDeleteAll(built);
        return ns;
    });
    const qint64 saveNs = BenchTiming::bestOf(repeats, [&list] {
        return BenchTiming::threadElapsedNs([&list] {
            QJsonObject json;
            list.writeJson(json, true);
            sink += json.size();
        });
    });

    report("floor: QJsonDocument::fromJson + reading every value once", floorNs, floorNs);
    report("load: bytes to a filled list model (readJson)", loadNs, floorNs);
    report("  of which parsing alone", parseNs, floorNs);
    report("  of which building empty objects", constructNs, floorNs);
    report("  of which loading parsed rows into built objects (the property walk)", walkNs, floorNs);
    report("save: writeJson of the loaded list, full form", saveNs, floorNs);
}

// Peak: the resident size reached during the load over the size before it, with freed memory
// handed back to the system first so that the load cannot hide in it. Kept: the heap bytes in use
// after the load over those before it.
void BenchModeldataLoad::peakMemoryPerRow()
{
    flushDeferredDeletes();
    malloc_trim(0);
    const size_t heapBefore = mallinfo2().uordblks;
    const qint64 before = statusKilobytes("VmRSS:");
    if (!resetPeak())
        QSKIP("cannot reset the peak resident size here");
    WideSublist list;
    load(list);
    const qint64 peak = statusKilobytes("VmHWM:");
    const size_t heapAfter = mallinfo2().uordblks;
    QCOMPARE(list.model()->length(), rowCount);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] memory: peak %1 bytes per row during the load, %2 bytes per row kept "
                                        "after it (JSON text %3 bytes per row)")
                             .arg((peak - before) * 1024 / rowCount)
                             .arg(qint64(heapAfter - heapBefore) / rowCount)
                             .arg(m_bytes.size() / rowCount);
}

// Qt Test's own figure for the same load (wall-clock time, one pass).
void BenchModeldataLoad::loadMeasuredByQtTest()
{
    WideSublist list;
    QBENCHMARK_ONCE {
        load(list);
    }
    QCOMPARE(list.model()->length(), rowCount);
    flushDeferredDeletes();
}

namespace {

const QDate benchToday(2026, 3, 14);
QDateTime benchNow(benchToday, QTime(12, 0, 0));

QDateTime benchTime()
{
    return benchNow;
}

// Reservations of a year around today: past and coming stays, created, invited, signed,
// cancelled, each with its owner's name and last bill.
QByteArray makeResaRows()
{
    QJsonArray rows;
    for (int i = 0; i < rowCount; ++i) {
        const QDate begin = benchToday.addDays(i % 365 - 100);
        QJsonObject row{{"resa_guid", guidText(i)},
                        {"resa_number", i + 1},
                        {"resa_start", begin.toString(QStringLiteral("yyyy-MM-dd"))},
                        {"resa_end", begin.addDays(i % 9).toString(QStringLiteral("yyyy-MM-dd"))},
                        {"resa_start_time", "08:30"},
                        {"resa_end_time", "18:00"},
                        {"resa_parent", guidText(i / 3)},
                        {"parentinfo_firstname", QStringLiteral("Prénom %1").arg(i)},
                        {"parentinfo_lastname", QStringLiteral("Nom %1").arg(i / 3)},
                        {"resa_create", "2026-01-10 09:30:00"},
                        {"resa_total", 100.0 + i},
                        {"resa_remain", double(i % 50)},
                        {"resa_currency", "EUR"},
                        {"resa_notes", QStringLiteral("note de la réservation %1").arg(i)},
                        {"bill_guid", guidText(i + rowCount)},
                        {"bill_date", "2026-01-11"},
                        {"bill_number", i + 1},
                        {"hotel_guid", guidText(0)}};
        if (i % 4 >= 1)
            row.insert(QStringLiteral("resa_invited"), QStringLiteral("2026-01-12 10:00:00"));
        if (i % 4 >= 2)
            row.insert(QStringLiteral("resa_signed"), QStringLiteral("2026-01-13 11:00:00"));
        if (i % 20 == 0)
            row.insert(QStringLiteral("resa_canceled"), QStringLiteral("2026-01-14 12:00:00"));
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// Sitter contracts around today: requested, validated, invited, signed, cancelled, recurring or
// closed, with a last visit in the past or to come, or none.
QByteArray makeContractRows()
{
    QJsonArray rows;
    for (int i = 0; i < rowCount; ++i) {
        QJsonObject row{{"contract_guid", guidText(i)},
                        {"contract_number", i + 1},
                        {"contract_parent", guidText(i / 3)},
                        {"parentinfo_lastname", QStringLiteral("Nom %1").arg(i / 3)},
                        {"contract_reccuring", i % 7 == 0},
                        {"contract_requested", "2026-01-10 09:30:00"},
                        {"contract_total_price", 100.0 + i},
                        {"bill_guid", guidText(i + rowCount)},
                        {"bill_date", "2026-01-11"},
                        {"bill_number", i + 1}};
        if (i % 11 != 0)
            row.insert(QStringLiteral("contract_last_inter_date"), benchToday.addDays(i % 120 - 40).toString(QStringLiteral("yyyy-MM-dd")));
        if (i % 5 >= 1)
            row.insert(QStringLiteral("contract_validated"), QStringLiteral("2026-01-11 10:00:00"));
        if (i % 5 >= 2)
            row.insert(QStringLiteral("contract_invited"), QStringLiteral("2026-01-12 10:00:00"));
        if (i % 5 >= 3)
            row.insert(QStringLiteral("contract_signed"), QStringLiteral("2026-01-13 11:00:00"));
        if (i % 14 == 0)
            row.insert(QStringLiteral("contract_finished"), QStringLiteral("2026-02-01 12:00:00"));
        if (i % 20 == 3)
            row.insert(QStringLiteral("contract_canceled"), QStringLiteral("2026-01-14 12:00:00"));
        rows.append(row);
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Compact);
}

// One tick of the clock at the next second of the same day: every receiver runs, no state moves.
qint64 oneTick()
{
    benchNow = benchNow.addSecs(1);
    return BenchTiming::threadElapsedNs([] { Ombrel::GlobalClock::instance()->tick(); });
}

} // namespace

void BenchModeldataLoad::resaRowsAndOneTick()
{
    Ombrel::GlobalClock *clock = Ombrel::GlobalClock::instance();
    clock->setTimeSource(&benchTime);
    clock->tick();
    const QByteArray bytes = makeResaRows();

    const qint64 loadFloorNs = BenchTiming::bestOf(repeats, [&bytes] {
        return BenchTiming::threadElapsedNs([&bytes] { readEveryValue(QJsonDocument::fromJson(bytes).array()); });
    });
    ResaRows list;
    const qint64 loadNs = BenchTiming::bestOf(repeats, [&] {
        const qint64 ns = BenchTiming::threadElapsedNs([&] {
            list.readJson(QJsonObject{{QStringLiteral("reservations"), QJsonDocument::fromJson(bytes).array()}});
        });
        flushDeferredDeletes();
        return ns;
    });
    QCOMPARE(list.model()->length(), rowCount);
    // The part of it that builds empty reservations (each connects itself to the clock).
    const qint64 constructNs = BenchTiming::bestOf(repeats, [] {
        QVector<Ombrel::ResaModeldataLite *> built;
        built.reserve(rowCount);
        const qint64 ns = BenchTiming::threadElapsedNs([&] {
            for (int i = 0; i < rowCount; ++i)
                built.append(new Ombrel::ResaModeldataLite(nullptr));
        });
        qDeleteAll(built);
        return ns;
    });

    // The part that loads parsed rows into built reservations (the walk and the recomputes).
    const QJsonArray parsed = QJsonDocument::fromJson(bytes).array();
    const qint64 walkNs = BenchTiming::bestOf(repeats, [&parsed] {
        QVector<Ombrel::ResaModeldataLite *> built;
        built.reserve(rowCount);
        for (int i = 0; i < rowCount; ++i)
            built.append(new Ombrel::ResaModeldataLite(nullptr));
        const qint64 ns = BenchTiming::threadElapsedNs([&] {
            for (int i = 0; i < rowCount; ++i)
                built.at(i)->updateFromJson(parsed.at(i).toObject(), false);
        });
        qDeleteAll(built);
        return ns;
    });

    // The floor: the same clock, 10,000 receivers, no reservation left.
    QVector<int> before;
    int changes = 0;
    for (Ombrel::ResaModeldataLite *resa : list.items().items()) {
        before.append(int(resa->signState()));
        QObject::connect(resa, &Ombrel::ResaModeldataLite::signStateChanged, [&changes] { ++changes; });
    }
    const qint64 tickNs = BenchTiming::bestOf(repeats, &oneTick);
    QCOMPARE(changes, 0);
    QVector<int> after;
    for (Ombrel::ResaModeldataLite *resa : list.items().items())
        after.append(int(resa->signState()));
    QCOMPARE(after, before);
    QVERIFY(before.contains(int(SignatureState::UNSIGNABLE)));
    QVERIFY(before.contains(int(SignatureState::SIGNED)));
    QVERIFY(before.contains(int(SignatureState::SIGNING)));
    list.clearAll();
    flushDeferredDeletes();

    // Sitter contracts: both states on every tick, the sign state first.
    ContractRows contracts;
    contracts.readJson(QJsonObject{{QStringLiteral("contracts"), QJsonDocument::fromJson(makeContractRows()).array()}});
    QCOMPARE(contracts.model()->length(), rowCount);
    QSet<int> contractStates;
    int contractChanges = 0;
    for (Ombrel::ContractModeldataLite *contract : contracts.items().items()) {
        contractStates.insert(int(contract->state()) * 10 + int(contract->signState()));
        QObject::connect(contract, &Ombrel::AbstractModeldata::changed, [&contractChanges] { ++contractChanges; });
    }
    const qint64 contractTickNs = BenchTiming::bestOf(repeats, &oneTick);
    QCOMPARE(contractChanges, 0);
    QVERIFY(contractStates.size() >= 6);
    contracts.clearAll();
    flushDeferredDeletes();

    QVector<TickReceiver *> receivers;
    for (int i = 0; i < rowCount; ++i) {
        receivers.append(new TickReceiver);
        QObject::connect(clock, &Ombrel::GlobalClock::nowChanged, receivers.last(), &TickReceiver::onTick);
    }
    const qint64 tickFloorNs = BenchTiming::bestOf(repeats, &oneTick);
    QCOMPARE(receivers.first()->ticks, repeats);
    qDeleteAll(receivers);
    clock->setTimeSource(nullptr);
    clock->tick();

    report("floor: QJsonDocument::fromJson + reading every value once, reservations", loadFloorNs, loadFloorNs);
    report("load: reservation bytes to a filled list model (readJson)", loadNs, loadFloorNs);
    report("  of which building empty reservations", constructNs, loadFloorNs);
    report("  of which loading parsed rows into built reservations", walkNs, loadFloorNs);
    // A tick is far below a millisecond: in microseconds.
    qInfo().noquote() << QStringLiteral(">>> [BENCH] floor: one tick fanning out to %1 receivers that do nothing: %2 us CPU")
                             .arg(rowCount)
                             .arg(double(tickFloorNs) / 1e3, 0, 'f', 1);
    qInfo().noquote() << QStringLiteral(">>> [BENCH] tick: one tick re-evaluating %1 reservations' sign states, none "
                                        "moving: %2 us CPU; floor %3 us; ratio %4")
                             .arg(rowCount)
                             .arg(double(tickNs) / 1e3, 0, 'f', 1)
                             .arg(double(tickFloorNs) / 1e3, 0, 'f', 1)
                             .arg(tickFloorNs > 0 ? QString::number(double(tickNs) / double(tickFloorNs), 'f', 2)
                                                  : QStringLiteral("n/a"));
    qInfo().noquote() << QStringLiteral(">>> [BENCH] tick: one tick re-evaluating %1 sitter contracts' sign states and "
                                        "states, none moving: %2 us CPU; floor %3 us; ratio %4")
                             .arg(rowCount)
                             .arg(double(contractTickNs) / 1e3, 0, 'f', 1)
                             .arg(double(tickFloorNs) / 1e3, 0, 'f', 1)
                             .arg(tickFloorNs > 0 ? QString::number(double(contractTickNs) / double(tickFloorNs), 'f', 2)
                                                  : QStringLiteral("n/a"));
}

QTEST_GUILESS_MAIN(BenchModeldataLoad)
#include "bench_modeldataload.moc"
