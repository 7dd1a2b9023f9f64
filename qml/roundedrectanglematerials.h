#pragma once

#include "qml/qmlpropertymacros.h"

#include <QColor>
#include <QObject>
#include <QRectF>
#include <QSGGeometry>
#include <QVariantList>

class QSGNode;

// The rounded rectangle hands each geometry it builds to one of these, declared in QML, and
// gets back the node that draws it. Both kinds draw with the scene graph's stock materials.
class QQmlAbstractMaterial : public QObject
{
    Q_OBJECT

public:
    explicit QQmlAbstractMaterial(QObject *parent = nullptr);

    // Takes over the geometry; the caller takes over the node.
    virtual QSGNode *createNode(QSGGeometry *geometry, const QRectF &bounds) = 0;

Q_SIGNALS:
    // Whatever the material draws has changed.
    void updated();
};

class QQmlFlatColorMaterial : public QQmlAbstractMaterial
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(QColor, color)

public:
    explicit QQmlFlatColorMaterial(QObject *parent = nullptr);

    QSGNode *createNode(QSGGeometry *geometry, const QRectF &bounds) override;
};

// Stops are maps { position: 0..1, color: colour or colour name }, used in list order, neither
// sorted nor clamped: the strip of coloured quads runs from the first stop to the last and the
// shape clips it.
class QQmlAbstractGradientMaterial : public QQmlAbstractMaterial
{
    Q_OBJECT
    OMBREL_RW_PROPERTY(QVariantList, gradientStops)

public:
    explicit QQmlAbstractGradientMaterial(QObject *parent = nullptr);

    QSGNode *createNode(QSGGeometry *geometry, const QRectF &bounds) override;

    virtual void placeStartVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds) = 0;
    virtual void placeEndVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds) = 0;
};

// From the top (0) to the bottom (1), across the full width.
class QQmlVerticalGradientMaterial : public QQmlAbstractGradientMaterial
{
    Q_OBJECT

public:
    explicit QQmlVerticalGradientMaterial(QObject *parent = nullptr);

    void placeStartVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds) override;
    void placeEndVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds) override;
};

// From the left (0) to the right (1), across the full height.
class QQmlHorizontalGradientMaterial : public QQmlAbstractGradientMaterial
{
    Q_OBJECT

public:
    explicit QQmlHorizontalGradientMaterial(QObject *parent = nullptr);

    void placeStartVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds) override;
    void placeEndVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds) override;
};
