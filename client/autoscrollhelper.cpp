/*
 * Keeps both watched items behind guarded pointers and raises autoCenterRequired when the focused
 * item changes or when the container's height changes, moving that height connection whenever the
 * container is replaced.
 */
#include "client/autoscrollhelper.h"

namespace Ombrel {

AutoScrollHelper::AutoScrollHelper(QObject *parent)
    : QObject(parent)
{
}

void AutoScrollHelper::setActiveFocusItem(QQuickItem *item)
{
    if (m_activeFocusItem.data() == item)
        return;
    m_activeFocusItem = item;
    emit activeFocusItemChanged();
    emit autoCenterRequired();
}

void AutoScrollHelper::setScrollableAncestorItem(QQuickItem *item)
{
    if (m_scrollableAncestorItem.data() == item)
        return;
    // The old container's connection goes first, so a replaced container's height no longer asks
    // for centring.
    if (m_scrollableAncestorItem)
        disconnect(m_scrollableAncestorItem.data(), &QQuickItem::heightChanged, this, &AutoScrollHelper::autoCenterRequired);
    m_scrollableAncestorItem = item;
    if (item)
        connect(item, &QQuickItem::heightChanged, this, &AutoScrollHelper::autoCenterRequired);
    emit scrollableAncestorItemChanged();
}

} // namespace Ombrel
