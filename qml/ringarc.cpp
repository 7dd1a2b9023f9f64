#include "qml/ringarc.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cmath>

namespace {

// Halves go up, as the pie chart's animated angles expect; kept in double so that no
// non-finite or huge value ever goes through an integer conversion.
double ringArcRoundedDegrees(double degrees)
{
    return std::floor(degrees + 0.5);
}

} // namespace

RingArc::RingArc(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
}

bool RingArc::containsPoint(QPointF pos) const
{
    const double dx = pos.x() - width() / 2.0;
    const double dy = pos.y() - height() / 2.0;
    const double distance = std::sqrt(dx * dx + dy * dy);
    double angle = qRadiansToDegrees(std::atan2(dy, dx));
    while (angle < 0.0)
        angle += 360.0;
    while (angle > 360.0)
        angle -= 360.0;
    const double rounded = ringArcRoundedDegrees(angle);

    // Every comparison is written so that a NaN property makes the point fall outside.
    if (!(m_angleEnd > m_angleBegin))
        return false;
    if (!(m_radiusIn <= distance && distance <= m_radiusOut))
        return false;
    if (!(rounded >= ringArcRoundedDegrees(m_angleBegin)))
        return false;
    return rounded <= ringArcRoundedDegrees(m_angleEnd);
}

void RingArc::paint(QPainter *painter)
{
    const double begin = ringArcRoundedDegrees(m_angleBegin);
    const double end = ringArcRoundedDegrees(m_angleEnd);
    const double ro = m_radiusOut;
    const double ri = m_radiusIn;
    if (!std::isfinite(ro) || !std::isfinite(ri))
        return;
    // Written so that a NaN angle paints nothing.
    if (!(begin < end))
        return;

    const QPointF c(width() / 2.0, height() / 2.0);

    QPainterPath outer;
    outer.addEllipse(QRectF(QPointF(c.x() - ro + 1, c.y() - ro + 1), QPointF(c.x() + ro - 1, c.y() + ro - 1)));
    QPainterPath inner;
    inner.addEllipse(QRectF(c - QPointF(ri, ri), c + QPointF(ri, ri)));
    QPainterPath shape = outer.subtracted(inner);

    // The far edge at twice the outer radius keeps the polygon's chords outside the ring: the
    // curved edges come from the circles, the straight ones run along the radii. A sector of a
    // full turn or more (an infinite angle included) is the whole ring, with no walk at all.
    if (end - begin < 360.0) {
        const int steps = int(end - begin);
        QPainterPath wedge;
        wedge.moveTo(c);
        for (int i = 0; i <= steps; ++i) {
            const double radians = qDegreesToRadians(begin + i);
            wedge.lineTo(c + 2 * ro * QPointF(std::cos(radians), std::sin(radians)));
        }
        wedge.closeSubpath();
        shape = shape.intersected(wedge);
    }

    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_background, Qt::SolidPattern));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPath(shape);
}

void RingArc::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    connect(this, &QQuickItem::widthChanged, this, &RingArc::requestRepaint);
    connect(this, &QQuickItem::heightChanged, this, &RingArc::requestRepaint);
    connect(this, &RingArc::backgroundChanged, this, &RingArc::requestRepaint);
    connect(this, &RingArc::radiusInChanged, this, &RingArc::requestRepaint);
    connect(this, &RingArc::radiusOutChanged, this, &RingArc::requestRepaint);
    connect(this, &RingArc::angleBeginChanged, this, &RingArc::requestRepaint);
    connect(this, &RingArc::angleEndChanged, this, &RingArc::requestRepaint);
    requestRepaint();
}

void RingArc::requestRepaint()
{
    update();
}
