/*
 * Keeps the AgendaItem children of an AgendaContainer placed. The container connects to each
 * AgendaItem child when it is added and drops those connections when the child leaves. Any change
 * of a child's visibility or times asks for a polish, and so does any change of the container's
 * size, visibility or time bounds. updatePolish then passes the times of the visible children to
 * AgendaLayout::compute and applies the returned geometry to them.
 */
#include "planning/agendaitems.h"

#include "planning/agendalayout.h"

namespace Ombrel {

AgendaItem::AgendaItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

AgendaContainer::AgendaContainer(QQuickItem *parent)
    : QQuickItem(parent)
{
}

AgendaContainer::~AgendaContainer()
{
    // The children outlive this part of the container: none of their signals may reach it now.
    const auto watched = m_watched;
    for (QQuickItem *item : watched)
        disconnect(item, nullptr, this, nullptr);
}

void AgendaContainer::relayout()
{
    polish();
}

void AgendaContainer::watch(AgendaItem *item)
{
    m_watched.insert(item);
    // polish only marks the item, so several signals in one frame still give one pass.
    connect(item, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    connect(item, &AgendaItem::timeBeginChanged, this, &QQuickItem::polish);
    connect(item, &AgendaItem::timeEndChanged, this, &QQuickItem::polish);
}

void AgendaContainer::unwatch(QQuickItem *item)
{
    m_watched.remove(item);
    disconnect(item, nullptr, this, nullptr);
}

void AgendaContainer::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemChildAddedChange) {
        // Children that are not AgendaItems are neither watched nor laid out.
        if (auto *item = qobject_cast<AgendaItem *>(value.item)) {
            watch(item);
            polish();
        }
    } else if (change == ItemChildRemovedChange) {
        // A child that was never watched causes no layout pass.
        if (m_watched.contains(value.item)) {
            unwatch(value.item);
            polish();
        }
    }
}

void AgendaContainer::classBegin()
{
    QQuickItem::classBegin();
}

void AgendaContainer::componentComplete()
{
    QQuickItem::componentComplete();
    // These connections exist only from this point on, so the polish below covers every value set
    // during creation.
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::polish);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::polish);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
    connect(this, &AgendaContainer::minTimeChanged, this, &QQuickItem::polish);
    connect(this, &AgendaContainer::maxTimeChanged, this, &QQuickItem::polish);
    polish();
}

void AgendaContainer::updatePolish()
{
    QQuickItem::updatePolish();
    // Hidden, the children keep their geometry; showing the container asks for the pass again.
    if (!isVisible())
        return;
    QVector<AgendaItem *> items;
    QVector<AgendaLayout::Event> events;
    const auto children = childItems();
    for (QQuickItem *child : children) {
        auto *item = qobject_cast<AgendaItem *>(child);
        // Hidden children are left out of the layout and keep their last geometry.
        if (!item || !item->isVisible())
            continue;
        items.append(item);
        // events and items are filled together, so the same index names the same child in both.
        events.append({item->timeBeginValue(), item->timeEndValue()});
    }
    // A child with a null time gets no placement, and it also keeps its last geometry.
    const QVector<AgendaLayout::Placement> placements =
        AgendaLayout::compute(events, minTimeValue(), maxTimeValue(), width(), height());
    for (const AgendaLayout::Placement &placement : placements) {
        // placement.event is an index into events, and therefore also into items.
        AgendaItem *item = items.at(placement.event);
        item->setX(placement.geometry.x);
        item->setY(placement.geometry.y);
        item->setWidth(placement.geometry.width);
        item->setHeight(placement.geometry.height);
    }
}

} // namespace Ombrel
