#include "qml/drawablearea.h"

#include "core/svgdocument.h"

#include <QCursor>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <limits>

namespace Ombrel {

namespace {

// Screen and export smooth differently: the export is coarser, the file being small.
constexpr qreal drawableScreenThreshold = 2.5;
constexpr qreal drawableSvgThreshold = 6.5;
constexpr qreal drawableSvgStrokeWidth = 6.5;
constexpr qreal drawableSvgSize = 1000;
constexpr qreal drawableSvgMargin = 6;

const QPen &drawableNormalPen()
{
    static const QPen pen(QBrush(Qt::black, Qt::SolidPattern), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

const QPen &drawableInvertedPen()
{
    static const QPen pen(QBrush(Qt::white, Qt::SolidPattern), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return pen;
}

const QBrush &drawableEmptyBrush()
{
    static const QBrush brush(Qt::NoBrush);
    return brush;
}

// QPainterPath drops a line to the point it already stands on, but a click without movement
// must keep its line-to (it is the dot of an "i"), and the smoothing counts elements: the
// element is added at another point and moved back.
void drawableLineTo(QPainterPath &path, const QPointF &point)
{
    const int before = path.elementCount();
    path.lineTo(point);
    if (path.elementCount() == before && before > 0) {
        path.lineTo(point + QPointF(1, 1));
        path.setElementPositionAt(path.elementCount() - 1, point.x(), point.y());
    }
}

QString drawableSvgNumber(qreal value)
{
    return QString::number(value, 'g', 6);
}

QPointF drawablePointAt(const QPainterPath &path, int i)
{
    const QPainterPath::Element element = path.elementAt(i);
    return QPointF(element.x, element.y);
}

// One smoothing pass (`DrawableArea::smoothPath`). A coarser smoothing is held against the
// drawing, so each element of `path` may carry the last point drawn that it stands for
// (`drawnUpTo`; each element itself without one), and `merged` then gets the same for the result.
QPainterPath drawableSmoothedOnce(const QPainterPath &path, qreal threshold, const QVector<int> *drawnUpTo, QVector<int> *merged)
{
    QPainterPath result;
    const int count = path.elementCount();
    const auto standsFor = [drawnUpTo, merged](int last) {
        if (merged)
            merged->append(drawnUpTo ? drawnUpTo->at(last) : last);
    };
    int i = 0;
    while (i < count) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo()) {
            result.moveTo(element.x, element.y);
            standsFor(i);
            ++i;
            continue;
        }
        if (i + 1 < count) {
            const QPainterPath::Element next = path.elementAt(i + 1);
            if (next.isLineTo() && std::hypot(next.x - element.x, next.y - element.y) <= threshold) {
                drawableLineTo(result, QPointF((element.x + next.x) / 2, (element.y + next.y) / 2));
                standsFor(i + 1);
                i += 2;
                continue;
            }
        }
        drawableLineTo(result, QPointF(element.x, element.y));
        standsFor(i);
        ++i;
    }
    return result;
}

QPainterPath drawableSmoothedToStability(const QPainterPath &path, qreal threshold, QVector<int> *drawnUpTo)
{
    QPainterPath current = path;
    QVector<int> standing;
    for (;;) {
        QVector<int> merged;
        QPainterPath next = drawableSmoothedOnce(current, threshold, drawnUpTo && !standing.isEmpty() ? &standing : nullptr,
                                                 drawnUpTo ? &merged : nullptr);
        if (next.elementCount() >= current.elementCount()) {
            if (drawnUpTo) {
                if (standing.isEmpty()) {
                    // Nothing merged: each element stands for itself.
                    standing.resize(current.elementCount());
                    for (int i = 0; i < standing.size(); ++i)
                        standing[i] = i;
                }
                *drawnUpTo = standing;
            }
            return current;
        }
        current = next;
        standing = merged;
    }
}

qreal drawableDistanceToSegment(const QPointF &point, const QPointF &from, const QPointF &to)
{
    const QPointF along = to - from;
    const qreal squared = QPointF::dotProduct(along, along);
    const qreal t = squared > 0 ? qBound<qreal>(0, QPointF::dotProduct(point - from, along) / squared, 1) : 0;
    return QLineF(point, from + t * along).length();
}

// Whether `smoothed` still draws `drawn`, each of its elements standing for the points drawn up to
// `drawnUpTo` since the element before: every point drawn lies within `tolerance` of the smoothed
// line where its own element stands (the segments on either side of it), every element within it
// of the line through its points, and every stroke ends within it of where it was drawn to (a
// stroke's start is never merged). Each point is held against its own place on the line only, so
// a loop smoothed away is not taken as kept because another stroke crosses where it was; and each
// point is looked at once or twice, whatever the drawing's size.
bool drawableKeepsShape(const QPainterPath &drawn, const QPainterPath &smoothed, const QVector<int> &drawnUpTo, qreal tolerance)
{
    const int count = smoothed.elementCount();
    if (count == 0 || drawnUpTo.size() != count || drawnUpTo.last() != drawn.elementCount() - 1)
        return false;
    int first = 0;
    for (int k = 0; k < count; ++k) {
        const QPointF at = drawablePointAt(smoothed, k);
        const bool fromPrevious = k > 0 && smoothed.elementAt(k).isLineTo();
        const bool toNext = k + 1 < count && smoothed.elementAt(k + 1).isLineTo();
        const int last = drawnUpTo.at(k);
        if (last < first)
            return false;
        qreal toItsPoints = std::numeric_limits<qreal>::max();
        for (int i = first; i <= last; ++i) {
            const QPointF point = drawablePointAt(drawn, i);
            qreal distance = QLineF(point, at).length();
            if (fromPrevious)
                distance = qMin(distance, drawableDistanceToSegment(point, drawablePointAt(smoothed, k - 1), at));
            if (toNext)
                distance = qMin(distance, drawableDistanceToSegment(point, at, drawablePointAt(smoothed, k + 1)));
            if (distance > tolerance)
                return false;
            toItsPoints = qMin(toItsPoints, i < last ? drawableDistanceToSegment(at, point, drawablePointAt(drawn, i + 1)) : QLineF(at, point).length());
        }
        if (toItsPoints > tolerance)
            return false;
        if (!toNext && QLineF(at, drawablePointAt(drawn, last)).length() > tolerance)
            return false;
        first = last + 1;
    }
    return true;
}

} // namespace

DrawableArea::DrawableArea(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setFlag(QQuickItem::ItemHasContents, true);
    setCursor(Qt::PointingHandCursor);
    setAcceptedMouseButtons(Qt::LeftButton);
    connect(this, &DrawableArea::invertedChanged, this, &DrawableArea::repaint);
}

void DrawableArea::clear()
{
    m_drawing = false;
    m_path = QPainterPath();
    repaint();
}

void DrawableArea::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(drawableEmptyBrush());
    painter->setPen(m_inverted ? drawableInvertedPen() : drawableNormalPen());
    if (m_drawing)
        painter->drawPath(m_path);
    else
        painter->drawPath(smoothPathToStability(m_path, drawableScreenThreshold));
}

QString DrawableArea::toSvg() const
{
    const int count = m_path.elementCount();
    if (count == 0 || (count == 1 && m_path.elementAt(0).isMoveTo()))
        return QString();

    // A dense drawing may ask more of a view drawing it large than the picture rule allows, and
    // its upload would be refused. Its strokes are then written as paths of their own, which the
    // renderer fills apart, so that many strokes do not crowd one outline; and while that is not
    // enough, it is smoothed again, coarser each time, as long as the smoothing keeps the drawing's
    // shape: within a stroke's width, at the export's scale, of every point drawn and of each
    // stroke's end. Smoothing coarser than that would upload another drawing than the one signed
    // (sixty loops came out as one line of three points). A drawing that does not pass while it
    // keeps its shape is written as it always was, and its upload is refused with a log line.
    const QRectF bounds = m_path.boundingRect();
    const qreal diagonal = std::hypot(bounds.width(), bounds.height());
    const qreal tolerance = drawableSvgStrokeWidth * (qMax(bounds.width(), bounds.height()) + 2 * drawableSvgMargin) / drawableSvgSize;
    QString first;
    for (qreal threshold = drawableSvgThreshold; threshold <= 2 * diagonal || first.isNull(); threshold *= 2) {
        // The export's own smoothing is the pad's way of writing any drawing: only a coarser one
        // is held against what was drawn.
        QVector<int> drawnUpTo;
        const QPainterPath smoothed = drawableSmoothedToStability(m_path, threshold, first.isNull() ? nullptr : &drawnUpTo);
        if (!first.isNull() && !drawableKeepsShape(m_path, smoothed, drawnUpTo, tolerance))
            break;
        const QPainterPath normalized = normalizePath(smoothed, drawableSvgSize);
        for (const bool strokeApart : {false, true}) {
            const QString svg = svgOf(normalized, strokeApart);
            if (SvgDocument::read(svg.toUtf8()).fault.isEmpty())
                return svg;
            if (first.isNull())
                first = svg;
        }
    }
    return first;
}

QString DrawableArea::svgOf(const QPainterPath &path, bool strokeApart)
{
    static const QString pathElement =
        QStringLiteral("<path stroke=\"black\" stroke-width=\"%1\" fill=\"none\" d=\"%2\" />").arg(drawableSvgNumber(drawableSvgStrokeWidth));
    QStringList paths;
    QStringList commands;
    commands.reserve(path.elementCount());
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (strokeApart && element.isMoveTo() && !commands.isEmpty()) {
            paths.append(pathElement.arg(commands.join(QLatin1Char(' '))));
            commands.clear();
        }
        commands.append(QStringLiteral("%1%2,%3")
                            .arg(element.isMoveTo() ? QLatin1Char('M') : QLatin1Char('L'))
                            .arg(drawableSvgNumber(element.x), drawableSvgNumber(element.y)));
    }
    paths.append(pathElement.arg(commands.join(QLatin1Char(' '))));

    static const QString document = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
        "<svg width=\"%1\" height=\"%2\" xmlns=\"http://www.w3.org/2000/svg\" xmlns:svg=\"http://www.w3.org/2000/svg\">"
        "%3"
        "</svg>");
    return document.arg(drawableSvgNumber(drawableSvgSize), drawableSvgNumber(drawableSvgSize), paths.join(QString()));
}

QPainterPath DrawableArea::smoothPath(const QPainterPath &path, qreal threshold)
{
    return drawableSmoothedOnce(path, threshold, nullptr, nullptr);
}

QPainterPath DrawableArea::smoothPathToStability(const QPainterPath &path, qreal threshold)
{
    return drawableSmoothedToStability(path, threshold, nullptr);
}

QPainterPath DrawableArea::normalizePath(const QPainterPath &path, qreal size)
{
    // Whole pixels, outward; right and bottom name the last pixel column and row covered. All in
    // double: the values are whole numbers, and nothing goes through an integer conversion.
    const QRectF bounds = path.boundingRect();
    qreal left = std::floor(bounds.left()) - drawableSvgMargin;
    qreal top = std::floor(bounds.top()) - drawableSvgMargin;
    qreal right = std::ceil(bounds.right()) - 1 + drawableSvgMargin;
    qreal bottom = std::ceil(bounds.bottom()) - 1 + drawableSvgMargin;

    const qreal width = right - left;
    const qreal height = bottom - top;
    if (width < height) {
        const qreal half = std::ceil((height - width) / 2);
        left -= half;
        right += half;
    } else if (height < width) {
        const qreal half = std::ceil((width - height) / 2);
        top -= half;
        bottom += half;
    }

    const qreal scaleX = size / (right - left);
    const qreal scaleY = size / (bottom - top);
    QPainterPath result;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        const qreal x = (element.x - left) * scaleX;
        const qreal y = (element.y - top) * scaleY;
        if (element.isMoveTo())
            result.moveTo(x, y);
        else
            drawableLineTo(result, QPointF(x, y));
    }
    return result;
}

void DrawableArea::mousePressEvent(QMouseEvent *event)
{
    m_drawing = true;
    m_path.moveTo(event->localPos());
    repaint();
}

void DrawableArea::mouseMoveEvent(QMouseEvent *event)
{
    m_drawing = true;
    drawableLineTo(m_path, event->localPos());
    repaint();
}

void DrawableArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_drawing = false;
    drawableLineTo(m_path, event->localPos());
    repaint();
}

void DrawableArea::repaint()
{
    update();
}

} // namespace Ombrel
