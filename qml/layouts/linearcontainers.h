#pragma once

#include "qml/layouts/containerbase.h"
#include "qml/layouts/layoutproperty.h"

// Stacks its children top to bottom (or bottom to top); stretched children share the height left
// by the others in whole units.
class QQuickColumnContainer : public QQuickAbstractContainerBase
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, verticalSpacing, 0)
    OMBREL_RW_PROPERTY(int, verticalDirection, 0)
    Q_PROPERTY(int spacing READ verticalSpacing WRITE set_verticalSpacing NOTIFY verticalSpacingChanged)

public:
    explicit QQuickColumnContainer(QQuickItem *parent = nullptr);

protected:
    void connectLayoutProperties() override;
    void layoutItems() override;
};

// The column turned on its side: children side by side, stretched ones sharing the free width.
class QQuickRowContainer : public QQuickAbstractContainerBase
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, horizontalSpacing, 0)
    OMBREL_RW_PROPERTY(int, horizontalDirection, 0)
    Q_PROPERTY(int spacing READ horizontalSpacing WRITE set_horizontalSpacing NOTIFY horizontalSpacingChanged)

public:
    explicit QQuickRowContainer(QQuickItem *parent = nullptr);

protected:
    void connectLayoutProperties() override;
    void layoutItems() override;
};

// Leaves its children where their own anchors and bindings put them and only takes the largest
// implicit width and height among them as its own.
class QQuickStackContainer : public QQuickAbstractContainerBase
{
    Q_OBJECT

public:
    explicit QQuickStackContainer(QQuickItem *parent = nullptr);

protected:
    void connectLayoutProperties() override;
    void layoutItems() override;
};
