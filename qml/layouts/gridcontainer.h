#pragma once

#include "qml/layouts/containerbase.h"
#include "qml/layouts/layoutproperty.h"

// Equal cells sharing the container's size. The flow decides which dimension is given and which
// one follows from the number of children (or from `capacity`, when a fixed grid is wanted).
class QQuickGridContainer : public QQuickAbstractContainerBase
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(int, cols, 1)
    OMBREL_RW_PROPERTY(int, rows, 1)
    OMBREL_RW_PROPERTY(int, capacity, -1)
    OMBREL_RW_PROPERTY(int, verticalSpacing, 0)
    OMBREL_RW_PROPERTY(int, horizontalSpacing, 0)
    OMBREL_RW_PROPERTY(int, verticalDirection, 0)
    OMBREL_RW_PROPERTY(int, horizontalDirection, 0)
    OMBREL_RW_PROPERTY(int, flowDirection, 1)
    OMBREL_RW_PROPERTY(bool, fillEmpty, true)
    Q_PROPERTY(int colSpacing READ horizontalSpacing WRITE set_horizontalSpacing NOTIFY horizontalSpacingChanged)
    Q_PROPERTY(int rowSpacing READ verticalSpacing WRITE set_verticalSpacing NOTIFY verticalSpacingChanged)

public:
    explicit QQuickGridContainer(QQuickItem *parent = nullptr);

protected:
    void connectLayoutProperties() override;
    void layoutItems() override;
};
