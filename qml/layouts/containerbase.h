#pragma once

#include "qml/layouts/attachedlookup.h"
#include <QQuickItem>
#include <QVector>

class QQuickContainerAttachedObject;

// Common ground of the row, column, stack and grid containers: when a layout pass runs (only
// through polish(), so any burst of changes costs one pass per frame) and how many children the
// last pass laid out.
class QQuickAbstractContainerBase : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int layoutItemsCount READ layoutItemsCount NOTIFY layoutItemsCountChanged)

public:
    explicit QQuickAbstractContainerBase(QQuickItem *parent = nullptr);
    ~QQuickAbstractContainerBase() override;

    int layoutItemsCount() const { return m_layoutItemsCount; }

    Q_INVOKABLE void doLayout();

    // The child's `Container` settings, or null when QML never made any for it.
    static const QQuickContainerAttachedObject *attachedOf(const QQuickItem *child);

Q_SIGNALS:
    void layoutItemsCountChanged(int layoutItemsCount);
    void layoutDone();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void classBegin() override;
    void componentComplete() override;
    void updatePolish() override;

    virtual void connectLayoutProperties() = 0;
    virtual void layoutItems() = 0;

    // The children a pass works on, in child order: repeaters and ignored children never take
    // part; invisible ones only when `keepInvisible` is set.
    QVector<QQuickItem *> layoutChildren(bool keepInvisible = false) const;
    void storeLayoutItemsCount(int count);

private:
    template <typename Layout>
    friend void Ombrel::followChildChange(Layout *, QQuickItem::ItemChange, const QQuickItem::ItemChangeData &);
    void watchChild(QQuickItem *child);
    void unwatchChild(QQuickItem *child);

    int m_layoutItemsCount = 0;
};
