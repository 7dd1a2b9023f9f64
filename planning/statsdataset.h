#pragma once
// A table of figures for the statistics screens, in a CSV-like JSON form (a header row, then one
// row per label with its values), and the models the charts draw from it: normalised bar heights,
// pie slice angles and a total row. StatFilter holds one filter text of those screens.

#include "planning/planningenums.h"

#include <QJsonArray>
#include <QObject>

namespace Ombrel {

namespace StatsModels {

// A pie chart's table is refused beyond this many cells, counted as rows times value series: real
// statistics hold a few thousand, and a table sent by mistake or on purpose must not cost the GUI
// thread seconds and gigabytes.
constexpr qint64 PieTableCellCeiling = 1000000;

// Pure computations over a table; each is documented at its definition. Only data rows (rows 1
// and up) count in the totals and the bar scale.
QJsonArray bars(const QJsonArray &table);
QJsonArray pies(const QJsonArray &table);
QJsonArray sums(const QJsonArray &table);

} // namespace StatsModels

class StatsDataset : public QObject
{
    Q_OBJECT
    Q_PROPERTY(GraphType::Type graphType READ graphType CONSTANT FINAL)
    Q_PROPERTY(bool totalize READ totalize CONSTANT FINAL)
    Q_PROPERTY(QJsonArray csvModel READ csvModel WRITE set_csvModel NOTIFY csvModelChanged FINAL)
    Q_PROPERTY(QJsonArray barsModel READ barsModel NOTIFY barsModelChanged FINAL)
    Q_PROPERTY(QJsonArray piesModel READ piesModel NOTIFY piesModelChanged FINAL)
    Q_PROPERTY(QJsonArray sumsModel READ sumsModel NOTIFY sumsModelChanged FINAL)

public:
    StatsDataset(GraphType::Type graphType, bool totalize, QObject *parent = nullptr);

    GraphType::Type graphType() const { return m_graphType; }
    bool totalize() const { return m_totalize; }
    const QJsonArray &csvModel() const { return m_csvModel; }
    const QJsonArray &barsModel() const { return m_barsModel; }
    const QJsonArray &piesModel() const { return m_piesModel; }
    const QJsonArray &sumsModel() const { return m_sumsModel; }

public Q_SLOTS:
    // Stores the table; the derived models follow it only when it differs.
    bool set_csvModel(const QJsonArray &csvModel);

Q_SIGNALS:
    void csvModelChanged(QJsonArray csvModel);
    void barsModelChanged(QJsonArray barsModel);
    void piesModelChanged(QJsonArray piesModel);
    void sumsModelChanged(QJsonArray sumsModel);

protected Q_SLOTS:
    void doRecomputeBars();
    void doRecomputePies();
    void doRecomputeSums();

private:
    const GraphType::Type m_graphType;
    const bool m_totalize;
    QJsonArray m_csvModel;
    QJsonArray m_barsModel;
    QJsonArray m_piesModel;
    QJsonArray m_sumsModel;
};

class StatFilter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE set_value NOTIFY valueChanged FINAL)

public:
    explicit StatFilter(QObject *parent = nullptr);

    const QString &value() const { return m_value; }
    Q_INVOKABLE void clear() { set_value(QString()); }

public Q_SLOTS:
    bool set_value(const QString &value);

Q_SIGNALS:
    void valueChanged(QString value);

private:
    QString m_value;
};

} // namespace Ombrel
