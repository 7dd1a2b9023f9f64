#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>

namespace Ombrel {

// Tells a screen when to scroll so that the focused item is centred in its scrollable container:
// when the focus moves and whenever the container changes height. The scrolling is QML's.
class AutoScrollHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *activeFocusItem READ activeFocusItem WRITE setActiveFocusItem NOTIFY activeFocusItemChanged FINAL)
    Q_PROPERTY(QQuickItem *scrollableAncestorItem READ scrollableAncestorItem WRITE setScrollableAncestorItem NOTIFY scrollableAncestorItemChanged FINAL)

public:
    explicit AutoScrollHelper(QObject *parent = nullptr);

    QQuickItem *activeFocusItem() const { return m_activeFocusItem; }
    QQuickItem *scrollableAncestorItem() const { return m_scrollableAncestorItem; }

Q_SIGNALS:
    void autoCenterRequired();
    void activeFocusItemChanged();
    void scrollableAncestorItemChanged();

public Q_SLOTS:
    void setActiveFocusItem(QQuickItem *item);
    void setScrollableAncestorItem(QQuickItem *item);

private:
    QPointer<QQuickItem> m_activeFocusItem;
    QPointer<QQuickItem> m_scrollableAncestorItem;
};

} // namespace Ombrel
