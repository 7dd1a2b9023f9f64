/*
 * Runs the layout passes that the containers share. Adding or removing a child arrives through
 * itemChange, which connects or disconnects that child's visibility, implicit size and Container
 * settings to polish(). Every change only schedules a polish, and updatePolish then runs the
 * subclass's layoutItems once and emits layoutDone. componentComplete connects the container's own
 * size, visibility and the subclass's layout properties, so those changes schedule passes only
 * after the component is complete. Subclasses report how many children they placed through
 * storeLayoutItemsCount.
 */
#include "qml/layouts/containerbase.h"

#include "qml/layouts/attachedlookup.h"
#include "qml/layouts/containerattached.h"

QQuickAbstractContainerBase::QQuickAbstractContainerBase(QQuickItem *parent)
    : QQuickItem(parent)
{
}

QQuickAbstractContainerBase::~QQuickAbstractContainerBase()
{
    // The children outlive this part of the object; none of their signals may reach it now.
    const auto children = childItems();
    for (QQuickItem *child : children)
        unwatchChild(child);
}

void QQuickAbstractContainerBase::doLayout()
{
    polish();
}

const QQuickContainerAttachedObject *QQuickAbstractContainerBase::attachedOf(const QQuickItem *child)
{
    return Ombrel::findLayoutAttached<QQuickContainerAttachedObject>(child);
}

void QQuickAbstractContainerBase::watchChild(QQuickItem *child)
{
    // Each of these signals can change the result of a pass. Repeated polish requests before the
    // next frame still lead to a single updatePolish.
    connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
    connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
    // Settings are looked up without being created, so they are connected only if QML has already
    // made them when the child is added.
    if (const QQuickContainerAttachedObject *attached = attachedOf(child)) {
        connect(attached, &QQuickContainerAttachedObject::ignoredChanged, this, &QQuickItem::polish);
        connect(attached, &QQuickContainerAttachedObject::forcedWidthChanged, this, &QQuickItem::polish);
        connect(attached, &QQuickContainerAttachedObject::forcedHeightChanged, this, &QQuickItem::polish);
        connect(attached, &QQuickContainerAttachedObject::verticalStretchChanged, this, &QQuickItem::polish);
        connect(attached, &QQuickContainerAttachedObject::horizontalStretchChanged, this, &QQuickItem::polish);
    }
}

void QQuickAbstractContainerBase::unwatchChild(QQuickItem *child)
{
    // A null signal and a null slot drop every connection from the child to this container, which
    // covers all three made in watchChild.
    disconnect(child, nullptr, this, nullptr);
    if (const QQuickContainerAttachedObject *attached = attachedOf(child))
        disconnect(attached, nullptr, this, nullptr);
}

void QQuickAbstractContainerBase::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    // The base class handles the change first. Only an added or removed child then leads to
    // watching, releasing and a new pass.
    Ombrel::followChildChange(this, change, value);
}

void QQuickAbstractContainerBase::classBegin()
{
    QQuickItem::classBegin();
}

void QQuickAbstractContainerBase::componentComplete()
{
    QQuickItem::componentComplete();
    // These size and visibility connections exist only from here on, so changes made during
    // construction do not schedule passes through them.
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::polish);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    connectLayoutProperties();
    // This is the first pass, run once the subclass's own properties are connected.
    polish();
}

void QQuickAbstractContainerBase::updatePolish()
{
    // Hidden children keep their geometry; becoming visible schedules the pass that was skipped.
    if (!isVisible())
        return;
    QQuickItem::updatePolish();
    layoutItems();
    emit layoutDone();
}

QVector<QQuickItem *> QQuickAbstractContainerBase::layoutChildren(bool keepInvisible) const
{
    const QList<QQuickItem *> children = childItems();
    QVector<QQuickItem *> result;
    result.reserve(children.size());
    for (QQuickItem *child : children) {
        // A repeater's delegates are our own children and take part like any other child.
        if (child->inherits("QQuickRepeater"))
            continue;
        // A child without settings counts as not ignored.
        const QQuickContainerAttachedObject *attached = attachedOf(child);
        if (attached && attached->ignored())
            continue;
        if (!keepInvisible && !child->isVisible())
            continue;
        result.append(child);
    }
    return result;
}

void QQuickAbstractContainerBase::storeLayoutItemsCount(int count)
{
    // An equal count emits nothing, so repeated passes over the same children send no
    // notifications.
    if (m_layoutItemsCount == count)
        return;
    m_layoutItemsCount = count;
    emit layoutItemsCountChanged(m_layoutItemsCount);
}
