#include "planning/statsdataset.h"

#include <QDebug>

#include <algorithm>

namespace Ombrel {
namespace StatsModels {
namespace {

// A value cell as a chart reads it: a number (anything else 0), never below 0.
double chartValue(const QJsonArray &row, int cell)
{
    return std::max(0.0, row.at(cell).toDouble(0));
}

} // namespace

// One array per data row: its values over the largest value of the data rows, or zeros when
// nothing is above 0. The header names the series, so a series named by a year scales nothing.
QJsonArray bars(const QJsonArray &table)
{
    double scale = 0;
    for (int r = 1; r < table.size(); ++r) {
        const QJsonArray cells = table.at(r).toArray();
        for (int cell = 1; cell < cells.size(); ++cell)
            scale = std::max(scale, chartValue(cells, cell));
    }
    QJsonArray result;
    for (int r = 1; r < table.size(); ++r) {
        const QJsonArray cells = table.at(r).toArray();
        QJsonArray heights;
        for (int cell = 1; cell < cells.size(); ++cell)
            heights.append(scale > 0 ? chartValue(cells, cell) / scale : 0.0);
        result.append(heights);
    }
    return result;
}

// One array per series (header cells from 1), one [start, end] angle pair in degrees per data row.
// Only the first two series have totals, so later series get zero-width pairs, as does a series
// whose total is not above 0. A table beyond PieTableCellCeiling gives no series at all: the
// ceiling bounds the pairs of every series, later ones included.
QJsonArray pies(const QJsonArray &table)
{
    const int series = std::max(0, table.at(0).toArray().size() - 1);
    // rows × series is what the slices cost; checked before anything is walked.
    if (qint64(table.size()) * series > PieTableCellCeiling) {
        qWarning().noquote() << QStringLiteral(">>> [ERROR] Pie chart table refused: %1 rows of %2 series exceed %3 cells")
                                    .arg(table.size())
                                    .arg(series)
                                    .arg(PieTableCellCeiling);
        return {};
    }
    constexpr int SeriesWithTotals = 2;
    double totals[SeriesWithTotals] = {0, 0};
    for (int r = 1; r < table.size(); ++r) {
        const QJsonArray cells = table.at(r).toArray();
        for (int s = 0; s < SeriesWithTotals; ++s)
            totals[s] += chartValue(cells, s + 1);
    }
    QJsonArray result;
    for (int s = 0; s < series; ++s) {
        const double total = s < SeriesWithTotals ? totals[s] : 0;
        QJsonArray slices;
        double angle = 0;
        for (int r = 1; r < table.size(); ++r) {
            const double width = total > 0 ? chartValue(table.at(r).toArray(), s + 1) / total * 360 : 0;
            slices.append(QJsonArray{angle, angle + width});
            angle += width;
        }
        result.append(slices);
    }
    return result;
}

// "Total" and the plain sums of the first two value columns over the data rows.
QJsonArray sums(const QJsonArray &table)
{
    double first = 0;
    double second = 0;
    for (int r = 1; r < table.size(); ++r) {
        const QJsonArray cells = table.at(r).toArray();
        if (cells.at(1).isDouble())
            first += cells.at(1).toDouble();
        if (cells.at(2).isDouble())
            second += cells.at(2).toDouble();
    }
    return QJsonArray{QStringLiteral("Total"), first, second};
}

} // namespace StatsModels

StatsDataset::StatsDataset(GraphType::Type graphType, bool totalize, QObject *parent)
    : QObject(parent)
    , m_graphType(graphType)
    , m_totalize(totalize)
{
    if (m_totalize)
        connect(this, &StatsDataset::csvModelChanged, this, &StatsDataset::doRecomputeSums);
    if (m_graphType == GraphType::BARS)
        connect(this, &StatsDataset::csvModelChanged, this, &StatsDataset::doRecomputeBars);
    else if (m_graphType == GraphType::PIES)
        connect(this, &StatsDataset::csvModelChanged, this, &StatsDataset::doRecomputePies);
}

bool StatsDataset::set_csvModel(const QJsonArray &csvModel)
{
    if (m_csvModel == csvModel)
        return false;
    m_csvModel = csvModel;
    Q_EMIT csvModelChanged(m_csvModel);
    return true;
}

void StatsDataset::doRecomputeBars()
{
    const QJsonArray result = StatsModels::bars(m_csvModel);
    if (result == m_barsModel)
        return;
    m_barsModel = result;
    Q_EMIT barsModelChanged(m_barsModel);
}

void StatsDataset::doRecomputePies()
{
    const QJsonArray result = StatsModels::pies(m_csvModel);
    if (result == m_piesModel)
        return;
    m_piesModel = result;
    Q_EMIT piesModelChanged(m_piesModel);
}

void StatsDataset::doRecomputeSums()
{
    const QJsonArray result = StatsModels::sums(m_csvModel);
    if (result == m_sumsModel)
        return;
    m_sumsModel = result;
    Q_EMIT sumsModelChanged(m_sumsModel);
}

StatFilter::StatFilter(QObject *parent)
    : QObject(parent)
{
}

bool StatFilter::set_value(const QString &value)
{
    if (m_value == value)
        return false;
    m_value = value;
    Q_EMIT valueChanged(m_value);
    return true;
}

} // namespace Ombrel
