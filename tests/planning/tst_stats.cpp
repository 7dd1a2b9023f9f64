// Statistics: the bar, pie and total models of a table as pure computations, the dataset that
// derives them when its table changes, and the filter text holder.

#include "planning/statsdataset.h"

#include "support/jsontext.h"
#include "support/signalrecorder.h"

#include <algorithm>

#include <QtTest>

using namespace Ombrel;
using TestJson::compact;
using TestJson::parseArray;

// Qt Test runs each private slot below as one test function; a slot with a _data companion runs
// once for each row that companion adds.
class TestStats : public QObject
{
    Q_OBJECT

private slots:
    void models_data();
    void models();
    void datasetFollowsItsTable_data();
    void datasetFollowsItsTable();
    void sameTableEmitsOnce();
    void pieSlicesOnlyForSeriesWithTotals();
    void pieTablesBeyondTheCeilingAreRefused_data();
    void pieTablesBeyondTheCeilingAreRefused();
    void filterValue();
};

void TestStats::models_data()
{
    // Each row gives a table as JSON text and the compact JSON expected from the bars, pies and
    // sums computations.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QString>("pies");
    QTest::addColumn<QString>("sums");
    // Bars divide each value by the largest value in the table: 2/4 = 0.5 and 4/4 = 1. A pie slice
    // is a [start, end] angle pair: of the total 6, a takes 2/6 × 360 = 120 degrees and b the
    // rest. The sums row carries two figures, and with one series the second stays 0.
    QTest::newRow("two rows") << R"([["label","count"],["a",2],["b",4]])" << "[[0.5],[1]]"
                              << "[[[0,120],[120,360]]]" << R"(["Total",6,0])";
    // The negative value draws as a 0 bar and a zero-width slice, and b takes the whole circle,
    // yet the total still adds -2 + 4 = 2.
    QTest::newRow("negative") << R"([["label","count"],["a",-2],["b",4]])" << "[[0],[1]]" << "[[[0,0],[0,360]]]"
                              << R"(["Total",2,0])";
    // All-zero series give zero bars and zero-width slices rather than a division by zero.
    QTest::newRow("zeros") << R"([["label","count"],["a",0],["b",0]])" << "[[0],[0]]" << "[[[0,0],[0,0]]]"
                           << R"(["Total",0,0])";
    // Bars scale by the maximum of the whole table, 5, not per series: 1/5 = 0.2 and 3/5 = 0.6.
    // Only the first two series get slices and figures in the sums row; z, which sums to 10, gets
    // zero-width pairs and no figure.
    QTest::newRow("four-cell header")
        << R"([["label","x","y","z"],["a",1,3,5],["b",1,1,5]])" << "[[0.2,0.6,1],[0.2,0.2,1]]"
        << "[[[0,180],[180,360]],[[0,270],[270,360]],[[0,0],[0,0]]]" << R"(["Total",2,4])";
    // Swapping b's first two values moves x to 1 and 3, so a's x slice is 1/4 of 360 = 90 degrees.
    QTest::newRow("third series, rows of other values")
        << R"([["L","s1","s2","s3"],["a",1,3,5],["b",3,1,5]])" << "[[0.2,0.6,1],[0.6,0.2,1]]"
        << "[[[0,90],[90,360]],[[0,270],[270,360]],[[0,0],[0,0]]]" << R"(["Total",4,4])";
    // A number written as text ("7") counts as 0 in the bars, the pies and the total.
    QTest::newRow("texts count as zero") << R"([["label","count"],["a","7"],["b",2]])" << "[[0],[1]]"
                                         << "[[[0,0],[0,360]]]" << R"(["Total",2,0])";
    // Row a is shorter than the header: it gets only an x bar and a zero-width y slice, and the y
    // total is b's 4 alone.
    QTest::newRow("short row") << R"([["label","x","y"],["a",2],["b",2,4]])" << "[[0.5],[0.5,1]]"
                               << "[[[0,180],[180,360]],[[0,0],[0,360]]]" << R"(["Total",4,4])";
    // Series named by year: the header's numbers are names, not figures.
    QTest::newRow("numeric header")
        << R"([["Mois",2023,2024],["janv.",10.5,3],["févr.",8,9]])" << "[[1,0.2857142857142857],[0.7619047619047619,0.8571428571428571]]"
        << "[[[0,204.32432432432432],[204.32432432432432,360]],[[0,90],[90,360]]]" << R"(["Total",18.5,12])";
    // Both header forms give the same models. The largest value is 10.5, so 3 scales to 3/10.5 ≈
    // 0.2857. The 2023 slice of janv. is 10.5/18.5 × 360 ≈ 204.32 degrees, and the 2024 slice is
    // 3/12 × 360 = 90.
    QTest::newRow("text header, as before")
        << R"([["Mois","2023","2024"],["janv.",10.5,3],["févr.",8,9]])" << "[[1,0.2857142857142857],[0.7619047619047619,0.8571428571428571]]"
        << "[[[0,204.32432432432432],[204.32432432432432,360]],[[0,90],[90,360]]]" << R"(["Total",18.5,12])";
    // An empty table, or a header without rows, yields empty bars and pies but still a sums row of
    // zeros.
    QTest::newRow("empty table") << "[]" << "[]" << "[]" << R"(["Total",0,0])";
    QTest::newRow("header only") << R"([["label"]])" << "[]" << "[]" << R"(["Total",0,0])";
}

void TestStats::models()
{
    QFETCH(QString, table);
    QFETCH(QString, bars);
    QFETCH(QString, pies);
    QFETCH(QString, sums);
    // parseArray takes a C string, hence the UTF-8 conversion. All three models are computed from
    // the same parsed table and compared as compact JSON text.
    const QJsonArray csv = parseArray(table.toUtf8().constData());
    QCOMPARE(compact(StatsModels::bars(csv)), bars);
    QCOMPARE(compact(StatsModels::pies(csv)), pies);
    QCOMPARE(compact(StatsModels::sums(csv)), sums);
}

void TestStats::datasetFollowsItsTable_data()
{
    // Each row chooses a graph type and whether to total, and lists in order the signals the
    // recorder must see.
    QTest::addColumn<int>("graphType");
    QTest::addColumn<bool>("totalize");
    // The dataset's own recomputations are connected before any watcher, so they run (and emit)
    // inside the table's notification, the total first.
    QTest::addColumn<QStringList>("emitted");
    // With totals, the sums change is signalled before the bars change, and the table's own signal
    // comes last.
    QTest::newRow("bars with total") << int(GraphType::BARS) << true
                                     << QStringList{"sumsModelChanged", "barsModelChanged", "csvModelChanged"};
    QTest::newRow("pies") << int(GraphType::PIES) << false << QStringList{"piesModelChanged", "csvModelChanged"};
    // A list derives no chart, only the total.
    QTest::newRow("list with total") << int(GraphType::LIST) << true
                                     << QStringList{"sumsModelChanged", "csvModelChanged"};
    // An unknown type derives nothing, so only the table's change is seen.
    QTest::newRow("unknown") << int(GraphType::UNKNOWN) << false << QStringList{"csvModelChanged"};
}

void TestStats::datasetFollowsItsTable()
{
    QFETCH(int, graphType);
    QFETCH(bool, totalize);
    QFETCH(QStringList, emitted);
    // The data column stores the type as an int, hence the cast back.
    StatsDataset dataset(GraphType::Type(graphType), totalize);
    SignalRecorder recorder;
    recorder.watch(&dataset);
    // Writing through the property system also checks that csvModel is a writable property;
    // setProperty returns false otherwise.
    QVERIFY(dataset.setProperty("csvModel", parseArray(R"([["label","count"],["a",2],["b",4]])")));
    QCOMPARE(recorder.names(), emitted);
    // Models of the other graph types stay empty arrays instead of being computed.
    QCOMPARE(compact(dataset.barsModel()), QString(graphType == GraphType::BARS ? "[[0.5],[1]]" : "[]"));
    QCOMPARE(compact(dataset.piesModel()), QString(graphType == GraphType::PIES ? "[[[0,120],[120,360]]]" : "[]"));
    // A sums row exists only when totals were asked for.
    QCOMPARE(compact(dataset.sumsModel()), QString(totalize ? R"(["Total",6,0])" : "[]"));
    QCOMPARE(dataset.graphType(), GraphType::Type(graphType));
}

void TestStats::sameTableEmitsOnce()
{
    StatsDataset dataset(GraphType::BARS, true);
    SignalRecorder recorder;
    recorder.watch(&dataset);
    const QJsonArray table = parseArray(R"([["label","count"],["a",2],["b",4]])");
    QVERIFY(dataset.set_csvModel(table));
    // An equal table is refused: the setter returns false and emits nothing.
    QVERIFY(!dataset.set_csvModel(table));
    QCOMPARE(recorder.names().count("csvModelChanged"), 1);
    // A new table with the same derived models emits only the table.
    recorder.clear();
    // The labels differ but the numbers match, so bars and sums come out equal and their signals
    // stay silent.
    QVERIFY(dataset.set_csvModel(parseArray(R"([["name","count"],["c",2],["d",4]])")));
    QCOMPARE(recorder.names(), QStringList{"csvModelChanged"});
}

namespace {

// A header of `series` value series over `rows` rows in all (header included), each data row
// [label, 1, 1, ...] as wide as its header.
QJsonArray wideTable(int series, int rows)
{
    // The header's series names are the numbers 0, 1, ...; every data row holds the label "x"
    // followed by a 1 per series.
    QJsonArray header{QStringLiteral("label")};
    QJsonArray row{QStringLiteral("x")};
    for (int s = 0; s < series; ++s) {
        header.append(s);
        row.append(1);
    }
    QJsonArray table{header};
    // `rows` counts the header, so the table gets rows - 1 copies of the data row.
    for (int r = 1; r < rows; ++r)
        table.append(row);
    return table;
}

} // namespace

void TestStats::pieSlicesOnlyForSeriesWithTotals()
{
    // 500 series of 1000 rows: slices for the two series with totals, zero-width pairs after.
    const QJsonArray pies = StatsModels::pies(wideTable(500, 1000));
    // There is one entry per series even though only two are drawn, and each entry holds one pair
    // per data row (999).
    QCOMPARE(pies.size(), 500);
    QCOMPARE(pies.at(0).toArray().size(), 999);
    QCOMPARE(pies.at(1).toArray().size(), 999);
    // 999 rows of value 1 give each slice 360/999 ≈ 0.3604 degrees.
    QCOMPARE(compact(pies.at(1).toArray().first().toArray()), QStringLiteral("[0,0.36036036036036034]"));
    const QJsonArray zeroWidth{0.0, 0.0};
    for (int s = 2; s < pies.size(); ++s) {
        const QJsonArray pairs = pies.at(s).toArray();
        QCOMPARE(pairs.size(), 999);
        // On failure the message names the series index.
        QVERIFY2(std::all_of(pairs.begin(), pairs.end(), [&](const QJsonValue &pair) { return pair.toArray() == zeroWidth; }),
                 qPrintable(QString::number(s)));
    }
}

void TestStats::pieTablesBeyondTheCeilingAreRefused_data()
{
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("refused");
    // 1000 series by 1000 rows reaches the 1000000-cell ceiling exactly and is accepted; one more
    // row takes it past the ceiling.
    QTest::newRow("at the ceiling") << 1000 << 1000 << false;
    QTest::newRow("one row beyond") << 1000 << 1001 << true;
    QTest::newRow("3000 series of 3000 rows") << 3000 << 3000 << true;
}

void TestStats::pieTablesBeyondTheCeilingAreRefused()
{
    QFETCH(int, series);
    QFETCH(int, rows);
    QFETCH(bool, refused);
    // Pins the ceiling so the rows below stay on their side of it.
    QCOMPARE(StatsModels::PieTableCellCeiling, qint64(1000000));
    StatsDataset dataset(GraphType::PIES, true);
    if (refused) {
        // ignoreMessage fails the test unless this exact warning is printed, and keeps the warning
        // out of the log.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral(">>> [ERROR] Pie chart table refused: %1 rows of %2 series exceed 1000000 cells")
                                            .arg(rows)
                                            .arg(series)));
    }
    // The table itself is accepted and stored even when its pies are refused.
    QVERIFY(dataset.set_csvModel(wideTable(series, rows)));
    // A refused table leaves the pie model empty; an accepted one has an entry per series.
    QCOMPARE(dataset.piesModel().size(), refused ? 0 : series);
    // The total row does not depend on the pies.
    QCOMPARE(compact(dataset.sumsModel()), QStringLiteral(R"(["Total",%1,%1])").arg(rows - 1));
}

void TestStats::filterValue()
{
    StatFilter filter;
    SignalRecorder recorder;
    recorder.watch(&filter);
    // A new value is taken and signalled; repeating the same value returns false and emits
    // nothing.
    QVERIFY(filter.set_value(QStringLiteral("dogs")));
    QVERIFY(!filter.set_value(QStringLiteral("dogs")));
    // Only the first clear changes the value, so two valueChanged signals are recorded in all: one
    // for "dogs" and one for the clear.
    filter.clear();
    filter.clear();
    QCOMPARE(filter.value(), QString());
    QCOMPARE(recorder.names(), (QStringList{"valueChanged", "valueChanged"}));
    // The first recorded signal carried the new value as its argument.
    QCOMPARE(recorder.arguments().first().value(0).toString(), QStringLiteral("dogs"));
}

QTEST_MAIN(TestStats)
#include "tst_stats.moc"
