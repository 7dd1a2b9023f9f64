/*
 * Sizes a table's columns and rows from the cells placed in them, then places and aligns each
 * cell. A polish pass measures each visible child whose cell object has valid indexes into both
 * lists. It then sums the divisions by kind, publishes the table's implicit size, shares out the
 * width and height among the divisions and aligns each measured child inside its column and row.
 * The divisions expose their computed sizes and positions as read-only properties. Changes to the
 * table's size, visibility or spacing, to a division's fixed size or stretch factor, and to a
 * watched child's visibility, implicit size or cell properties each schedule a new polish.
 */
#include "qml/layouts/tablecontainer.h"

#include "qml/layouts/attachedlookup.h"

#include <cmath>

namespace OmbrelTableLayout {

using Ombrel::LayoutMath::ceilToInt;
using Ombrel::LayoutMath::floorToInt;
using Divisions = QQuickTableContainer::Divisions;

// Totals over one list of divisions: autoSum adds the optimal sizes of content-sized divisions,
// fixedSum those of fixed ones and stretchSum those of stretched ones. stretchTotal adds the
// stretch factors, and count counts the divisions not yet destroyed.
struct Sums
{
    int autoSum = 0;
    int fixedSum = 0;
    int stretchSum = 0;
    int stretchTotal = 0;
    int count = 0;
};

QQmlTableDivision *divisionAt(const Divisions &divisions, int index)
{
    // A negative or too-large index, or a division destroyed elsewhere, gives null, which every
    // caller treats as no division.
    return index >= 0 && index < divisions.size() ? divisions.at(index).data() : nullptr;
}

// Publishes each division's measured and optimal size and adds them up by kind.
Sums sizeDivisions(const Divisions &divisions)
{
    Sums sums;
    for (const QPointer<QQmlTableDivision> &division : divisions) {
        if (!division)
            continue;
        ++sums.count;
        // measuredSize is a plain field with no signal; this is where it becomes the observable
        // implicitSize. Each update_ call emits only when the value changes.
        division->update_implicitSize(division->measuredSize);
        if (division->isFixed()) {
            division->update_optimalSize(division->fixedSize());
            sums.fixedSum += division->optimalSize();
        } else {
            division->update_optimalSize(division->implicitSize());
            if (division->isStretched()) {
                sums.stretchSum += division->optimalSize();
                sums.stretchTotal += division->stretchFactor();
            } else {
                sums.autoSum += division->optimalSize();
            }
        }
    }
    return sums;
}

// How much the stretched length must grow, at the least, so that every stretched division still
// gets its optimal size once the length is shared in proportion to the factors.
double stretchRatio(const Divisions &divisions, const Sums &sums)
{
    // Starting at 1 means the stretched part never shrinks below the sum of the stretched optimal
    // sizes.
    double ratio = 1.0;
    for (const QPointer<QQmlTableDivision> &division : divisions) {
        if (!division || !division->isStretched() || division->optimalSize() <= 0)
            continue;
        // Here stretchSum >= optimalSize > 0 and stretchTotal >= the factor >= 1, so the exact
        // share is positive; it stands in for a whole share that rounds down to nothing.
        const double exactShare = double(division->stretchFactor()) * sums.stretchSum / sums.stretchTotal;
        // Example: factors 1 and 3 with optimal sizes 60 and 30 give stretchSum 90 and
        // stretchTotal 4. The shares are 22.5 and 67.5, floored to 22 and 67, so the ratio is
        // max(1, 60/22, 30/67) ≈ 2.73. The stretched part grows to about 245, and at that width
        // the first division later gets floor(245 / 4) = 61, which is at least 60.
        const double share = std::floor(exactShare) >= 1.0 ? std::floor(exactShare) : exactShare;
        ratio = qMax(ratio, division->optimalSize() / share);
    }
    return ratio;
}

void placeDivisions(const Divisions &divisions, const Sums &sums, qreal length, int spacing)
{
    // Example: length 400, fixed 100, auto 80, four divisions and spacing 10 leave 190 free. Two
    // stretched divisions of factor 1 then get floor(95) = 95 each, and the positions run 0–100,
    // 110–190, 200–295 and 305–400.
    const double free = double(length) - sums.fixedSum - sums.autoSum - double(sums.count - 1) * spacing;
    int pos = 0;
    for (const QPointer<QQmlTableDivision> &division : divisions) {
        if (!division)
            continue;
        if (division->isStretched() && sums.stretchTotal > 0)
            division->update_actualSize(floorToInt(division->stretchFactor() * free / sums.stretchTotal));
        else
            division->update_actualSize(division->optimalSize());
        // An empty first division puts no gap in front of the next one.
        if (pos > 0)
            pos += spacing;
        division->update_beginPos(pos);
        pos += division->actualSize();
        division->update_endPos(pos);
    }
}

} // namespace OmbrelTableLayout

QQmlTableDivision::QQmlTableDivision(QObject *parent)
    : QObject(parent)
{
}

QQmlTableAttachedObject::QQmlTableAttachedObject(QObject *parent)
    : QObject(parent)
{
}

QQmlTableAttachedObject *QQmlTableAttachedObject::qmlAttachedProperties(QObject *object)
{
    // The attached object is parented to the item it is attached to; updatePolish relies on this
    // to get the item back from the cell.
    return new QQmlTableAttachedObject(object);
}

QQuickTableContainer::QQuickTableContainer(QQuickItem *parent)
    : QQuickItem(parent)
{
    m_rows.reserve(10);
    m_cols.reserve(10);
}

QQuickTableContainer::~QQuickTableContainer()
{
    // Each child item's signals to the table are cut, along with those of its cell object.
    const auto children = childItems();
    for (QQuickItem *child : children)
        unwatchChild(child);
}

QQmlListProperty<QQmlTableDivision> QQuickTableContainer::rows()
{
    // Both lists share one set of static accessors. data points at the vector and object at the
    // table, and the accessors cast them back.
    return QQmlListProperty<QQmlTableDivision>(this, &m_rows, &appendDivision, &countDivisions,
                                               &divisionAt, &clearDivisions);
}

QQmlListProperty<QQmlTableDivision> QQuickTableContainer::cols()
{
    return QQmlListProperty<QQmlTableDivision>(this, &m_cols, &appendDivision, &countDivisions,
                                               &divisionAt, &clearDivisions);
}

void QQuickTableContainer::appendDivision(QQmlListProperty<QQmlTableDivision> *list, QQmlTableDivision *division)
{
    static_cast<Divisions *>(list->data)->append(division);
    auto *table = static_cast<QQuickTableContainer *>(list->object);
    // Before completion the divisions are watched all at once; one added later (rows made from
    // a component) must count at once too.
    if (table->isComponentComplete()) {
        table->watchDivision(division);
        table->polish();
    }
}

int QQuickTableContainer::countDivisions(QQmlListProperty<QQmlTableDivision> *list)
{
    return static_cast<Divisions *>(list->data)->size();
}

QQmlTableDivision *QQuickTableContainer::divisionAt(QQmlListProperty<QQmlTableDivision> *list, int index)
{
    return OmbrelTableLayout::divisionAt(*static_cast<Divisions *>(list->data), index);
}

void QQuickTableContainer::clearDivisions(QQmlListProperty<QQmlTableDivision> *list)
{
    auto *divisions = static_cast<Divisions *>(list->data);
    auto *table = static_cast<QQuickTableContainer *>(list->object);
    // Each division's connections to the table are cut before the list drops it, so a division
    // still alive elsewhere no longer schedules polishes.
    for (const QPointer<QQmlTableDivision> &division : qAsConst(*divisions)) {
        if (division)
            disconnect(division, nullptr, table, nullptr);
    }
    divisions->clear();
    if (table->isComponentComplete())
        table->polish();
}

void QQuickTableContainer::watchDivision(QQmlTableDivision *division)
{
    if (!division)
        return;
    // Only the two QML-settable inputs are watched, since the read-only properties are written by
    // the table itself. Qt::UniqueConnection keeps a division that appears twice, or in both
    // lists, from being connected twice.
    connect(division, &QQmlTableDivision::fixedSizeChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
    connect(division, &QQmlTableDivision::stretchFactorChanged, this, &QQuickItem::polish, Qt::UniqueConnection);
}

void QQuickTableContainer::watchChild(QQuickItem *child)
{
    // Any change that can alter the child's measured size, or which cell it sits in and how,
    // schedules a new polish.
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    if (const auto *cell = Ombrel::findLayoutAttached<QQmlTableAttachedObject>(child)) {
        connect(cell, &QQmlTableAttachedObject::rowChanged, this, &QQuickItem::polish);
        connect(cell, &QQmlTableAttachedObject::colChanged, this, &QQuickItem::polish);
        connect(cell, &QQmlTableAttachedObject::rowPosChanged, this, &QQuickItem::polish);
        connect(cell, &QQmlTableAttachedObject::colPosChanged, this, &QQuickItem::polish);
    }
}

void QQuickTableContainer::unwatchChild(QQuickItem *child)
{
    // All signals from the child to the table are disconnected, not only those connected in
    // watchChild.
    disconnect(child, nullptr, this, nullptr);
    if (const auto *cell = Ombrel::findLayoutAttached<QQmlTableAttachedObject>(child))
        disconnect(cell, nullptr, this, nullptr);
}

void QQuickTableContainer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // Every item change also goes to followChildChange, which is declared a friend so it can reach
    // watchChild and unwatchChild.
    Ombrel::followChildChange(this, change, value);
}

void QQuickTableContainer::classBegin()
{
    QQuickItem::classBegin();
}

void QQuickTableContainer::componentComplete()
{
    QQuickItem::componentComplete();
    // The table's own size, visibility and spacing are connected only here, after completion, and
    // the single polish below covers the first layout.
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::polish);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    connect(this, &QQuickTableContainer::rowSpacingChanged, this, &QQuickItem::polish);
    connect(this, &QQuickTableContainer::colSpacingChanged, this, &QQuickItem::polish);
    for (const QPointer<QQmlTableDivision> &division : qAsConst(m_rows))
        watchDivision(division);
    for (const QPointer<QQmlTableDivision> &division : qAsConst(m_cols))
        watchDivision(division);
    polish();
}

void QQuickTableContainer::updatePolish()
{
    using namespace OmbrelTableLayout;

    QQuickItem::updatePolish();
    // Measurements restart from 0 on each pass, so a cell that has left a division no longer
    // widens it.
    for (const QPointer<QQmlTableDivision> &division : qAsConst(m_cols)) {
        if (division)
            division->measuredSize = 0;
    }
    for (const QPointer<QQmlTableDivision> &division : qAsConst(m_rows)) {
        if (division)
            division->measuredSize = 0;
    }

    const QList<QQuickItem *> children = childItems();
    QVector<QQmlTableAttachedObject *> cells;
    cells.reserve(children.size());
    for (QQuickItem *child : children) {
        // Hidden children, and children whose cell names no existing column or row, are neither
        // measured nor placed; their geometry stays as it was.
        if (!child->isVisible())
            continue;
        QQmlTableAttachedObject *cell = Ombrel::findLayoutAttached<QQmlTableAttachedObject>(child);
        if (!cell)
            continue;
        QQmlTableDivision *col = OmbrelTableLayout::divisionAt(m_cols, cell->col());
        QQmlTableDivision *row = OmbrelTableLayout::divisionAt(m_rows, cell->row());
        if (!col || !row)
            continue;
        // A division is as wide or tall as its largest cell along that side, rounded up.
        col->measuredSize = qMax(col->measuredSize, ceilToInt(child->implicitWidth()));
        row->measuredSize = qMax(row->measuredSize, ceilToInt(child->implicitHeight()));
        cells.append(cell);
    }
    // With nothing to measure the divisions keep their last sizes rather than collapse.
    if (cells.isEmpty() || m_cols.isEmpty() || m_rows.isEmpty())
        return;

    const Sums colSums = sizeDivisions(m_cols);
    const Sums rowSums = sizeDivisions(m_rows);

    const double ratio = stretchRatio(m_cols, colSums);
    // Only columns scale the stretched part by the ratio; rows add their stretched optimal sizes
    // as they are.
    setImplicitWidth(colSums.stretchSum * ratio + colSums.autoSum + colSums.fixedSum
                     + (colSums.count - 1) * colSpacing());
    setImplicitHeight(rowSums.autoSum + rowSums.fixedSum + rowSums.stretchSum
                      + (rowSums.count - 1) * rowSpacing());

    // The space shared out is width() and height(), read after the implicit size is set.
    placeDivisions(m_cols, colSums, width(), colSpacing());
    placeDivisions(m_rows, rowSums, height(), rowSpacing());

    for (const QQmlTableAttachedObject *cell : qAsConst(cells)) {
        auto *item = qobject_cast<QQuickItem *>(cell->parent());
        if (!item)
            continue;
        const QQmlTableDivision *col = OmbrelTableLayout::divisionAt(m_cols, cell->col());
        const QQmlTableDivision *row = OmbrelTableLayout::divisionAt(m_rows, cell->row());
        if (!col || !row)
            continue;
        // A colPos outside the four known values leaves the item's x and width untouched.
        switch (cell->colPos()) {
        case QQmlTableCellPosH::LEFT:
            item->setWidth(item->implicitWidth());
            item->setX(col->beginPos());
            break;
        case QQmlTableCellPosH::RIGHT:
            item->setWidth(item->implicitWidth());
            // The item keeps its implicit width and its right edge lines up with the column's end.
            item->setX(col->endPos() - item->width());
            break;
        case QQmlTableCellPosH::H_FILL:
            item->setWidth(col->actualSize());
            item->setX(col->beginPos());
            break;
        case QQmlTableCellPosH::H_CENTER:
            item->setWidth(item->implicitWidth());
            // Example: a 100 px column beginning at 110 and a 40 px item give x = 30 + 110 = 140.
            item->setX((col->actualSize() - item->width()) * 0.5 + col->beginPos());
            break;
        default:
            break;
        }
        switch (cell->rowPos()) {
        case QQmlTableCellPosV::TOP:
            item->setHeight(item->implicitHeight());
            item->setY(row->beginPos());
            break;
        case QQmlTableCellPosV::BOTTOM:
            item->setHeight(item->implicitHeight());
            item->setY(row->endPos() - item->height());
            break;
        case QQmlTableCellPosV::V_FILL:
            item->setHeight(row->actualSize());
            item->setY(row->beginPos());
            break;
        case QQmlTableCellPosV::V_CENTER:
            item->setHeight(item->implicitHeight());
            item->setY((row->actualSize() - item->height()) * 0.5 + row->beginPos());
            break;
        // A rowPos outside the four known values leaves the item's y and height untouched.
        default:
            break;
        }
    }
}
