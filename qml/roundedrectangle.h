#pragma once

#include "qml/qmlpropertymacros.h"
#include "qml/roundedrectanglematerials.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVector>
#include <QtNumeric>

// Appends one rounded corner of radius r around (cx, cy) to both outlines, from startDeg to
// endDeg inclusive; the inner curve is inset by bx horizontally and by by vertically.
void appendCornerArc(double r, double cx, double cy, double bx, double by, double startDeg, double endDeg,
                     QVector<QPointF> &outer, QVector<QPointF> &inner);

// A rectangle with a radius per corner and a border width per side. The ring between the outer
// outline and the one inset by the borders goes to `foreground`, the area inside to
// `background`; both are QML-declared materials that the item does not own. NaN means unset:
// a side or corner without a valid value of its own takes `border` or `radius`.
class QQuickRoundedRectangleItem : public QQuickItem
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(double, border, qSNaN())
    OMBREL_RW_PROPERTY(double, topBorder, qSNaN())
    OMBREL_RW_PROPERTY(double, leftBorder, qSNaN())
    OMBREL_RW_PROPERTY(double, rightBorder, qSNaN())
    OMBREL_RW_PROPERTY(double, bottomBorder, qSNaN())
    OMBREL_RW_PROPERTY(double, radius, qSNaN())
    OMBREL_RW_PROPERTY(double, topLeftRadius, qSNaN())
    OMBREL_RW_PROPERTY(double, topRightRadius, qSNaN())
    OMBREL_RW_PROPERTY(double, bottomLeftRadius, qSNaN())
    OMBREL_RW_PROPERTY(double, bottomRightRadius, qSNaN())
    Q_PROPERTY(QQmlAbstractMaterial *background READ background WRITE set_background NOTIFY backgroundChanged)
    Q_PROPERTY(QQmlAbstractMaterial *foreground READ foreground WRITE set_foreground NOTIFY foregroundChanged)

public:
    explicit QQuickRoundedRectangleItem(QQuickItem *parent = nullptr);

    QQmlAbstractMaterial *background() const { return m_background; }
    QQmlAbstractMaterial *foreground() const { return m_foreground; }

    void classBegin() override;
    void componentComplete() override;

public Q_SLOTS:
    bool set_background(QQmlAbstractMaterial *background);
    bool set_foreground(QQmlAbstractMaterial *foreground);

Q_SIGNALS:
    void backgroundChanged(QQmlAbstractMaterial *background);
    void foregroundChanged(QQmlAbstractMaterial *foreground);

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    bool replaceMaterial(QPointer<QQmlAbstractMaterial> &slot, QQmlAbstractMaterial *material);

    // A material may be destroyed by QML before the item.
    QPointer<QQmlAbstractMaterial> m_background;
    QPointer<QQmlAbstractMaterial> m_foreground;
};
