/*
 * Turns the rounded rectangle's geometries into scene-graph nodes. The flat colour material fills
 * the geometry with one colour. The gradient materials lay a strip of coloured quads across the
 * given bounds, one pair of vertices per stop, and clip that strip to the geometry. The vertical
 * and horizontal subclasses decide only where each stop's two vertices lie, and the shared
 * createNode builds the rest. Each material reports its own property changes through updated(), so
 * a change produces a new node rather than editing the one already drawn.
 */
#include "qml/roundedrectanglematerials.h"

#include <QSGFlatColorMaterial>
#include <QSGNode>
#include <QSGVertexColorMaterial>
#include <QVariantMap>
#include <QVector>

namespace {

// One usable entry of gradientStops: its place along the gradient and its colour.
struct GradientMaterialStop
{
    double position;
    QColor color;
};

// Entries without a number "position", or whose "color" is neither a colour nor a text, are
// skipped.
QVector<GradientMaterialStop> gradientMaterialStops(const QVariantList &entries)
{
    QVector<GradientMaterialStop> stops;
    // Skipped entries leave reserved capacity unused, so the result can be shorter than the list.
    stops.reserve(entries.size());
    for (const QVariant &entry : entries) {
        const QVariantMap map = entry.toMap();
        const QVariant position = map.value(QStringLiteral("position"));
        if (!position.canConvert<double>())
            continue;
        const QVariant colorValue = map.value(QStringLiteral("color"));
        QColor color;
        if (colorValue.canConvert<QColor>()) {
            color = colorValue.value<QColor>();
        } else if (colorValue.canConvert<QString>()) {
            color.setNamedColor(colorValue.toString());
        } else {
            continue;
        }
        stops.append({position.toDouble(), color});
    }
    return stops;
}

// Every returned node owns its geometry and material and is deleted with its parent, so deleting
// the rectangle's root node frees the whole tree.
constexpr QSGNode::Flags roundedMaterialNodeFlags = QSGNode::OwnsGeometry | QSGNode::OwnsMaterial | QSGNode::OwnedByParent;

} // namespace

QQmlAbstractMaterial::QQmlAbstractMaterial(QObject *parent)
    : QObject(parent)
{
}

QQmlFlatColorMaterial::QQmlFlatColorMaterial(QObject *parent)
    : QQmlAbstractMaterial(parent)
{
    // Forwarded as updated(), which the rectangle follows to schedule a rebuild.
    connect(this, &QQmlFlatColorMaterial::colorChanged, this, &QQmlAbstractMaterial::updated);
}

QSGNode *QQmlFlatColorMaterial::createNode(QSGGeometry *geometry, const QRectF &bounds)
{
    // A flat fill covers whatever geometry it is handed, so the bounds play no part.
    Q_UNUSED(bounds)
    auto *node = new QSGGeometryNode;
    auto *material = new QSGFlatColorMaterial;
    // The colour is copied here; a later change reaches the screen only through updated() and a
    // new node.
    material->setColor(m_color);
    node->setGeometry(geometry);
    node->setMaterial(material);
    node->setFlags(roundedMaterialNodeFlags);
    return node;
}

QQmlAbstractGradientMaterial::QQmlAbstractGradientMaterial(QObject *parent)
    : QQmlAbstractMaterial(parent)
{
    // Any change to the stop list is reported as updated(), just as a colour change is for the
    // flat material.
    connect(this, &QQmlAbstractGradientMaterial::gradientStopsChanged, this, &QQmlAbstractMaterial::updated);
}

QSGNode *QQmlAbstractGradientMaterial::createNode(QSGGeometry *geometry, const QRectF &bounds)
{
    // The clip node limits the stop strip to the shape it is given, so the quads can span the
    // whole bounds.
    auto *clip = new QSGClipNode;
    auto *node = new QSGGeometryNode;

    const QVector<GradientMaterialStop> stops = gradientMaterialStops(m_gradientStops);
    // Each stop adds a start vertex on one edge of the bounds and an end vertex on the opposite
    // edge. As a triangle strip, each pair of neighbouring stops forms a quad whose colours blend
    // between them. Vertical, bounds (10, 10, 100, 50), stops 0 and 1: (10,10), (110,10), (10,60),
    // (110,60).
    auto *strip = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), 2 * stops.size(), 0,
                                  QSGGeometry::UnsignedShortType);
    strip->setDrawingMode(QSGGeometry::DrawTriangleStrip);
    QSGGeometry::ColoredPoint2D *vertices = strip->vertexDataAsColoredPoint2D();
    for (int k = 0; k < stops.size(); ++k) {
        const GradientMaterialStop &stop = stops.at(k);
        placeStartVertex(&vertices[2 * k], stop.position, bounds);
        placeEndVertex(&vertices[2 * k + 1], stop.position, bounds);
        // Both vertices of a stop share its colour, so the colour varies only along the gradient's
        // direction.
        for (QSGGeometry::ColoredPoint2D *vertex : {&vertices[2 * k], &vertices[2 * k + 1]}) {
            vertex->r = uchar(stop.color.red());
            vertex->g = uchar(stop.color.green());
            vertex->b = uchar(stop.color.blue());
            vertex->a = uchar(stop.color.alpha());
        }
    }
    node->setGeometry(strip);
    node->setMaterial(new QSGVertexColorMaterial);
    node->setFlags(roundedMaterialNodeFlags);

    clip->appendChildNode(node);
    // The clip node takes over the shape's geometry, which the createNode contract hands over, and
    // deletes it through OwnsGeometry.
    clip->setGeometry(geometry);
    clip->setFlags(roundedMaterialNodeFlags);
    return clip;
}

QQmlVerticalGradientMaterial::QQmlVerticalGradientMaterial(QObject *parent)
    : QQmlAbstractGradientMaterial(parent)
{
}

void QQmlVerticalGradientMaterial::placeStartVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds)
{
    vertex->x = float(bounds.x());
    // Position 0 lies on the top edge and 1 on the bottom: bounds y 10, height 40, position 0.25
    // gives y 20. Values outside 0..1 fall outside the bounds and are clipped.
    vertex->y = float(bounds.y() + position * bounds.height());
}

void QQmlVerticalGradientMaterial::placeEndVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds)
{
    vertex->x = float(bounds.x() + bounds.width());
    vertex->y = float(bounds.y() + position * bounds.height());
}

QQmlHorizontalGradientMaterial::QQmlHorizontalGradientMaterial(QObject *parent)
    : QQmlAbstractGradientMaterial(parent)
{
}

void QQmlHorizontalGradientMaterial::placeStartVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds)
{
    // Position 0 lies on the left edge and 1 on the right; the start vertex sits on the top edge
    // and the end vertex on the bottom.
    vertex->x = float(bounds.x() + position * bounds.width());
    vertex->y = float(bounds.y());
}

void QQmlHorizontalGradientMaterial::placeEndVertex(QSGGeometry::ColoredPoint2D *vertex, double position, const QRectF &bounds)
{
    vertex->x = float(bounds.x() + position * bounds.width());
    vertex->y = float(bounds.y() + bounds.height());
}
