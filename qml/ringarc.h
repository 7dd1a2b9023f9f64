#pragma once

#include "qml/qmlpropertymacros.h"

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>

// One sector of a ring in a solid colour; the pie chart stacks one per part over a grey
// background ring. Radii are pixels from the item's centre; angles are degrees from 3 o'clock,
// growing clockwise on screen. A sector never wraps past 360: 350 to 10 is written 350 to 370.
class RingArc : public QQuickPaintedItem
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(QColor, background, Qt::magenta)
    OMBREL_RW_PROPERTY(double, radiusIn, 0.0)
    OMBREL_RW_PROPERTY(double, radiusOut, 1.0)
    OMBREL_RW_PROPERTY(double, angleBegin, 0.0)
    OMBREL_RW_PROPERTY(double, angleEnd, 360.0)

public:
    explicit RingArc(QQuickItem *parent = nullptr);

    Q_INVOKABLE bool containsPoint(QPointF pos) const;

    void paint(QPainter *painter) override;
    void componentComplete() override;

private:
    void requestRepaint();
};
