/*
 * Lays out column and row containers along one axis and sizes a stack container from its children.
 * Column and row each pass their spacing, their direction and an Axis value to layOut. layOut goes
 * over the children twice. The first pass adds up implicit sizes to publish the container's
 * implicit size and to find how long one stretch unit is. The second pass sizes each child along
 * the axis, places it forward or backward and puts it at 0 across. Each child's forced size and
 * stretch come from the attached object that attachedOf returns.
 */
#include "qml/layouts/linearcontainers.h"

#include "qml/layouts/containerattached.h"

namespace OmbrelLinearLayout {

using Ombrel::LayoutMath::ceilToInt;
using Ombrel::LayoutMath::floorToInt;

// One axis of a linear container: the column works along y, the row along x. Everything else of
// the two passes is the same, so it is written once here.
struct Axis
{
    // True for the column (y, height) and false for the row (x, width); every accessor below picks
    // its side from it.
    bool vertical;

    qreal implicitAlong(const QQuickItem *item) const { return vertical ? item->implicitHeight() : item->implicitWidth(); }
    qreal implicitAcross(const QQuickItem *item) const { return vertical ? item->implicitWidth() : item->implicitHeight(); }
    qreal sizeAlong(const QQuickItem *item) const { return vertical ? item->height() : item->width(); }
    // A child with no attached object reads as forced 0 and stretch 0, so it is sized by its
    // implicit size.
    int forced(const QQuickContainerAttachedObject *attached) const
    {
        return attached ? (vertical ? attached->forcedHeight() : attached->forcedWidth()) : 0;
    }
    int stretch(const QQuickContainerAttachedObject *attached) const
    {
        return attached ? (vertical ? attached->verticalStretch() : attached->horizontalStretch()) : 0;
    }
    void setSizeAlong(QQuickItem *item, qreal size) const { vertical ? item->setHeight(size) : item->setWidth(size); }
    void setPosAlong(QQuickItem *item, qreal pos) const { vertical ? item->setY(pos) : item->setX(pos); }
    void setPosAcross(QQuickItem *item, qreal pos) const { vertical ? item->setX(pos) : item->setY(pos); }
    void setImplicit(QQuickItem *container, qreal along, qreal across) const
    {
        // The column publishes its height first, the row its width first: listeners see the
        // main axis settle before the cross axis.
        if (vertical) {
            container->setImplicitHeight(along);
            container->setImplicitWidth(across);
        } else {
            container->setImplicitWidth(along);
            container->setImplicitHeight(across);
        }
    }
};

// `forwardDirection` is TOP_TO_BOTTOM / LEFT_TO_RIGHT (0), `backwardDirection` the reverse (1);
// any other value leaves positions along the axis as they are.
enum { forwardDirection = 0, backwardDirection = 1 };

void layOut(QQuickAbstractContainerBase *container, const QVector<QQuickItem *> &children,
            const Axis &axis, int spacing, int direction,
            const QQuickContainerAttachedObject *(*attachedOf)(const QQuickItem *))
{
    int maxAcross = 0;
    int fixedSum = 0;
    int fixedUnits = 0;
    int stretchImplicit = 0;
    int stretchUnits = 0;
    for (const QQuickItem *child : children) {
        const QQuickContainerAttachedObject *attached = attachedOf(child);
        // The comparison uses the raw qreal but the maximum is stored rounded up: implicit sizes
        // 20.2 and then 20.5 both leave 21.
        if (axis.implicitAcross(child) > maxAcross)
            maxAcross = ceilToInt(axis.implicitAcross(child));
        const int forced = axis.forced(attached);
        const int stretch = axis.stretch(attached);
        const qreal implicitAlong = axis.implicitAlong(child);
        // Forced children and children with stretch below 1 go into fixedSum, one unit each;
        // stretched children add their factor to stretchUnits and their implicit size only to the
        // implicit total.
        if (forced >= 1) {
            fixedSum += forced;
            fixedUnits += 1;
        } else if (stretch < 1) {
            if (implicitAlong > 0)
                fixedSum += ceilToInt(implicitAlong);
            fixedUnits += 1;
        } else {
            if (implicitAlong > 0)
                stretchImplicit += ceilToInt(implicitAlong);
            stretchUnits += stretch;
        }
    }

    // A child of stretch k spans k units, so it also spans the k - 1 gaps between them.
    const int units = fixedUnits + stretchUnits;
    // Example: a forced child, a plain child and stretches 1 and 2 make 5 units, so with spacing
    // 10 the total is 40. That is the three real gaps plus the one inside the stretch-2 child.
    const int spacingTotal = units >= 2 ? (units - 1) * spacing : 0;
    axis.setImplicit(container, stretchImplicit + fixedSum + spacingTotal, maxAcross);

    // This is read after the implicit size is set. A container with no explicit size has its size
    // follow its implicit size in Qt, so it already shares out the new value.
    const int available = ceilToInt(axis.sizeAlong(container));
    // Continuing the example in a 300 px column with forced 50 and implicit 40: (300 − 90 − 40) /
    // 3 = 56.67, floored to 56. The children get 50, 40, 56 and 2·56 + 10 = 122, and with the gaps
    // they end at 298.
    const int unit = stretchUnits > 0
            ? floorToInt(double(available - fixedSum - spacingTotal) / double(stretchUnits))
            : 0;

    // Backward placement starts at the far edge, floored, and walks toward 0.
    int pos = direction == backwardDirection ? floorToInt(axis.sizeAlong(container)) : 0;
    for (QQuickItem *child : children) {
        const QQuickContainerAttachedObject *attached = attachedOf(child);
        const int forced = axis.forced(attached);
        const int stretch = axis.stretch(attached);
        if (forced >= 1)
            axis.setSizeAlong(child, forced);
        else if (stretch >= 1)
            axis.setSizeAlong(child, stretch * unit + (stretch - 1) * spacing);
        else
            axis.setSizeAlong(child, ceilToInt(axis.implicitAlong(child)));

        // The size is read back from the child after it is set and rounded up, so placement
        // follows the size the child ended up with.
        const int extent = ceilToInt(axis.sizeAlong(child));
        if (direction == forwardDirection) {
            axis.setPosAlong(child, pos);
            pos += extent + spacing;
        } else if (direction == backwardDirection) {
            const int start = pos - extent;
            axis.setPosAlong(child, start);
            pos = start - spacing;
        }
        // Across the axis only the position is set; the child's size across is left as it is.
        axis.setPosAcross(child, 0);
    }
}

} // namespace OmbrelLinearLayout

QQuickColumnContainer::QQuickColumnContainer(QQuickItem *parent)
    : QQuickAbstractContainerBase(parent)
{
}

void QQuickColumnContainer::connectLayoutProperties()
{
    // A change of spacing or direction only schedules a polish; nothing is laid out at once.
    connect(this, &QQuickColumnContainer::verticalSpacingChanged, this, &QQuickItem::polish);
    connect(this, &QQuickColumnContainer::verticalDirectionChanged, this, &QQuickItem::polish);
}

void QQuickColumnContainer::layoutItems()
{
    const QVector<QQuickItem *> children = layoutChildren();
    OmbrelLinearLayout::layOut(this, children, OmbrelLinearLayout::Axis{true}, verticalSpacing(),
                               verticalDirection(), &QQuickAbstractContainerBase::attachedOf);
    storeLayoutItemsCount(children.size());
}

QQuickRowContainer::QQuickRowContainer(QQuickItem *parent)
    : QQuickAbstractContainerBase(parent)
{
}

void QQuickRowContainer::connectLayoutProperties()
{
    connect(this, &QQuickRowContainer::horizontalSpacingChanged, this, &QQuickItem::polish);
    connect(this, &QQuickRowContainer::horizontalDirectionChanged, this, &QQuickItem::polish);
}

void QQuickRowContainer::layoutItems()
{
    const QVector<QQuickItem *> children = layoutChildren();
    OmbrelLinearLayout::layOut(this, children, OmbrelLinearLayout::Axis{false}, horizontalSpacing(),
                               horizontalDirection(), &QQuickAbstractContainerBase::attachedOf);
    storeLayoutItemsCount(children.size());
}

QQuickStackContainer::QQuickStackContainer(QQuickItem *parent)
    : QQuickAbstractContainerBase(parent)
{
}

void QQuickStackContainer::connectLayoutProperties()
{
}

void QQuickStackContainer::layoutItems()
{
    using Ombrel::LayoutMath::ceilToInt;
    const QVector<QQuickItem *> children = layoutChildren();
    int maxWidth = 0;
    int maxHeight = 0;
    for (const QQuickItem *child : children) {
        // Each maximum is compared on the raw value and stored rounded up, the same way as in
        // layOut.
        if (child->implicitWidth() > maxWidth)
            maxWidth = ceilToInt(child->implicitWidth());
        if (child->implicitHeight() > maxHeight)
            maxHeight = ceilToInt(child->implicitHeight());
    }
    setImplicitWidth(maxWidth);
    setImplicitHeight(maxHeight);
    storeLayoutItemsCount(children.size());
}
