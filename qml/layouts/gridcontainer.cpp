/*
 * Lays the grid out in one pass. It gathers the children that take part, derives the free
 * dimension from the flow and the cell count, and sets the implicit size from the largest child.
 * It then gives every child one equal cell and places it by its index. Each layout property
 * schedules this pass through polish.
 */
#include "qml/layouts/gridcontainer.h"

#include "qml/layouts/layoutdirections.h"

#include <cmath>

QQuickGridContainer::QQuickGridContainer(QQuickItem *parent)
    : QQuickAbstractContainerBase(parent)
{
}

void QQuickGridContainer::connectLayoutProperties()
{
    connect(this, &QQuickGridContainer::colsChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::rowsChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::capacityChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::verticalSpacingChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::horizontalSpacingChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::verticalDirectionChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::horizontalDirectionChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::flowDirectionChanged, this, &QQuickItem::polish);
    connect(this, &QQuickGridContainer::fillEmptyChanged, this, &QQuickItem::polish);
}

void QQuickGridContainer::layoutItems()
{
    using Ombrel::LayoutMath::ceilToInt;

    // Without `fillEmpty` an invisible child keeps its cell, so the others do not move.
    const QVector<QQuickItem *> children = layoutChildren(!fillEmpty());
    // The implicit size uses the largest implicit width and height, rounded up, over all gathered
    // children.
    int maxWidth = 0;
    int maxHeight = 0;
    for (const QQuickItem *child : children) {
        maxWidth = qMax(maxWidth, ceilToInt(child->implicitWidth()));
        maxHeight = qMax(maxHeight, ceilToInt(child->implicitHeight()));
    }
    // A capacity below 1 means the cell count follows the children. For example, 5 children with
    // capacity -1 give 5 cells, and a horizontal flow with cols 2 then sets rows to ceil(5 / 2) =
    // 3.
    const int cells = capacity() >= 1 ? capacity() : children.size();

    // Storing a derived value notifies, which schedules one more pass; that pass derives the
    // same value and settles.
    if (flowDirection() == FlowDirections::VERTICAL && rows() > 0)
        set_cols(cells >= 1 ? ceilToInt(double(cells) / double(rows())) : 0);
    else if (flowDirection() == FlowDirections::HORIZONTAL && cols() > 0)
        set_rows(cells >= 1 ? ceilToInt(double(cells) / double(cols())) : 0);

    // With cols 2, horizontalSpacing 4 and a widest child of 30.2, the width rounds up to 31, so
    // the implicit width is 31 * 2 + 4 = 66.
    setImplicitWidth(maxWidth * cols() + (cols() - 1) * horizontalSpacing());
    setImplicitHeight(maxHeight * rows() + (rows() - 1) * verticalSpacing());

    if (rows() > 0 && cols() > 0) {
        // A width of 100 with 2 columns and spacing 4 gives cells (100 - 4) / 2 = 48 wide.
        const qreal cellWidth = (width() - (cols() - 1) * horizontalSpacing()) / cols();
        const qreal cellHeight = (height() - (rows() - 1) * verticalSpacing()) / rows();
        for (int index = 0; index < children.size(); ++index) {
            QQuickItem *child = children.at(index);
            // These fallbacks hold only for a flowDirection outside both enum values.
            int column = index % cols();
            int row = index % rows();
            // With 3 columns in horizontal flow, index 4 goes to column 1, row 1. With 2 rows in
            // vertical flow, index 4 goes to column 2, row 0.
            if (flowDirection() == FlowDirections::HORIZONTAL) {
                column = index % cols();
                row = index / cols();
            } else if (flowDirection() == FlowDirections::VERTICAL) {
                column = index / rows();
                row = index % rows();
            }
            child->setWidth(cellWidth);
            child->setHeight(cellHeight);
            // Right to left mirrors the position. With width 100, cells 48 wide and spacing 4,
            // column 1 sits at 100 - 52 - 48 = 0. A value outside both enum values leaves x
            // untouched, and the same holds for y below.
            if (horizontalDirection() == HorizontalDirections::LEFT_TO_RIGHT)
                child->setX((horizontalSpacing() + cellWidth) * column);
            else if (horizontalDirection() == HorizontalDirections::RIGHT_TO_LEFT)
                child->setX(width() - column * (horizontalSpacing() + cellWidth) - cellWidth);
            if (verticalDirection() == VerticalDirections::TOP_TO_BOTTOM)
                child->setY((verticalSpacing() + cellHeight) * row);
            else if (verticalDirection() == VerticalDirections::BOTTOM_TO_TOP)
                child->setY(height() - row * (verticalSpacing() + cellHeight) - cellHeight);
        }
    }
    // The count covers every gathered child. This includes invisible ones kept when fillEmpty is
    // off, and children left unplaced when rows or cols is zero.
    storeLayoutItemsCount(children.size());
}
