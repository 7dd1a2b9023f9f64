#include "qml/roundedrectangle.h"

#include <QSGGeometry>
#include <QSGNode>

#include <algorithm>
#include <cmath>

namespace {

// Past this many points a corner's chords lie far below a pixel from the true arc (at radius
// 10^6 about 0.02 px), so bigger radii only cost memory; the cap also keeps the count an int.
constexpr double roundedCornerMaxPoints = 4096;
// Below half a pixel a corner has a single point, and the step angle would be 0 / 0.
constexpr double roundedCornerMinRadius = 0.5;

// A side or corner value counts when it is a finite number of 0 or more; negative values and
// NaN mean unset, and an infinite one would leave no finite vertex.
double roundedResolve(double own, double shared)
{
    if (std::isfinite(own) && own >= 0)
        return own;
    if (std::isfinite(shared) && shared >= 0)
        return shared;
    return 0;
}

QSGGeometry *roundedPointGeometry(int vertexCount, unsigned int drawingMode)
{
    auto *geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), vertexCount, 0,
                                     QSGGeometry::UnsignedShortType);
    geometry->setDrawingMode(drawingMode);
    return geometry;
}

} // namespace

void appendCornerArc(double r, double cx, double cy, double bx, double by, double startDeg, double endDeg,
                     QVector<QPointF> &outer, QVector<QPointF> &inner)
{
    // qRound(r + 1) for the positive radii it is given, computed in double so that no NaN or
    // huge value goes through an integer conversion.
    const double count = std::floor(r + 1.5);
    if (!(count >= 2)) {
        // A single point: the corner's start direction, never the 0 / 0 step.
        const double angle = startDeg * 0.017453292519943295;
        outer.append(QPointF(cx + r * std::cos(angle), cy + r * std::sin(angle)));
        inner.append(QPointF(cx + (r - bx) * std::cos(angle), cy + (r - by) * std::sin(angle)));
        return;
    }
    const int n = int(std::min(count, roundedCornerMaxPoints));
    for (int i = 0; i < n; ++i) {
        const double angle = (startDeg + (endDeg - startDeg) * i / (n - 1)) * 0.017453292519943295;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        outer.append(QPointF(cx + r * c, cy + r * s));
        inner.append(QPointF(cx + (r - bx) * c, cy + (r - by) * s));
    }
}

QQuickRoundedRectangleItem::QQuickRoundedRectangleItem(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
}

void QQuickRoundedRectangleItem::classBegin()
{
}

void QQuickRoundedRectangleItem::componentComplete()
{
    QQuickItem::componentComplete();
    using Self = QQuickRoundedRectangleItem;
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::update);
    for (auto signal : {&Self::borderChanged, &Self::topBorderChanged, &Self::leftBorderChanged,
                        &Self::rightBorderChanged, &Self::bottomBorderChanged, &Self::radiusChanged,
                        &Self::topLeftRadiusChanged, &Self::topRightRadiusChanged,
                        &Self::bottomLeftRadiusChanged, &Self::bottomRightRadiusChanged})
        connect(this, signal, this, &QQuickItem::update);
    connect(this, &Self::backgroundChanged, this, &QQuickItem::update);
    connect(this, &Self::foregroundChanged, this, &QQuickItem::update);
    if (m_background)
        connect(m_background, &QQmlAbstractMaterial::updated, this, &QQuickItem::update);
    if (m_foreground)
        connect(m_foreground, &QQmlAbstractMaterial::updated, this, &QQuickItem::update);
    update();
}

bool QQuickRoundedRectangleItem::set_background(QQmlAbstractMaterial *background)
{
    if (!replaceMaterial(m_background, background))
        return false;
    Q_EMIT backgroundChanged(background);
    return true;
}

bool QQuickRoundedRectangleItem::set_foreground(QQmlAbstractMaterial *foreground)
{
    if (!replaceMaterial(m_foreground, foreground))
        return false;
    Q_EMIT foregroundChanged(foreground);
    return true;
}

bool QQuickRoundedRectangleItem::replaceMaterial(QPointer<QQmlAbstractMaterial> &slot, QQmlAbstractMaterial *material)
{
    if (slot == material)
        return false;
    // After completion a new material is followed too, or its later changes would never show;
    // before it, componentComplete connects whatever is there.
    if (isComponentComplete()) {
        if (slot)
            disconnect(slot, &QQmlAbstractMaterial::updated, this, &QQuickItem::update);
        if (material)
            connect(material, &QQmlAbstractMaterial::updated, this, &QQuickItem::update);
    }
    slot = material;
    return true;
}

QSGNode *QQuickRoundedRectangleItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data)
{
    Q_UNUSED(data)
    delete oldNode;

    const double L = roundedResolve(m_leftBorder, m_border);
    const double T = roundedResolve(m_topBorder, m_border);
    const double R = roundedResolve(m_rightBorder, m_border);
    const double B = roundedResolve(m_bottomBorder, m_border);
    const double w = width();
    const double h = height();

    struct Corner
    {
        double radius, cx, cy, bx, by, startDeg, endDeg;
        QPointF outerPoint, innerPoint;
    };
    const double tl = roundedResolve(m_topLeftRadius, m_radius);
    const double tr = roundedResolve(m_topRightRadius, m_radius);
    const double br = roundedResolve(m_bottomRightRadius, m_radius);
    const double bl = roundedResolve(m_bottomLeftRadius, m_radius);
    const Corner corners[] = {
        {tl, tl, tl, L, T, 180, 270, {0, 0}, {L, T}},
        {tr, w - tr, tr, R, T, 270, 360, {w, 0}, {w - R, T}},
        {br, w - br, h - br, R, B, 0, 90, {w, h}, {w - R, h - B}},
        {bl, bl, h - bl, L, B, 90, 180, {0, h}, {L, h - B}},
    };

    QVector<QPointF> outer;
    QVector<QPointF> inner;
    for (const Corner &corner : corners) {
        if (corner.radius >= roundedCornerMinRadius) {
            appendCornerArc(corner.radius, corner.cx, corner.cy, corner.bx, corner.by, corner.startDeg, corner.endDeg,
                            outer, inner);
        } else {
            outer.append(corner.outerPoint);
            inner.append(corner.innerPoint);
        }
    }
    const int N = outer.size();

    auto *root = new QSGNode;

    if (m_foreground && (w > 0 || h > 0 || L > 0 || T > 0 || R > 0 || B > 0)) {
        QSGGeometry *ring = roundedPointGeometry(2 * N + 2, QSGGeometry::DrawTriangleStrip);
        QSGGeometry::Point2D *vertices = ring->vertexDataAsPoint2D();
        for (int i = 0; i <= N; ++i) {
            const int k = i % N;
            vertices[2 * i].set(float(outer[k].x()), float(outer[k].y()));
            vertices[2 * i + 1].set(float(inner[k].x()), float(inner[k].y()));
        }
        root->appendChildNode(m_foreground->createNode(ring, QRectF(0, 0, w, h)));
    }

    if (m_background && (w > 0 || h > 0)) {
        QSGGeometry *fill = roundedPointGeometry(N, QSGGeometry::DrawTriangleFan);
        QSGGeometry::Point2D *vertices = fill->vertexDataAsPoint2D();
        for (int i = 0; i < N; ++i)
            vertices[i].set(float(inner[i].x()), float(inner[i].y()));
        root->appendChildNode(m_background->createNode(fill, QRectF(L, T, (w - R) - L, (h - B) - T)));
    }

    return root;
}
