#include "core/svgdrawing.h"

#include <QList>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ombrel {

namespace {

// The renderer's rasterizer splits a shape into bands of rows as soon as its cells fill its pool,
// a few hundred of them: a shape of fewer edges is walked again in proportionally fewer bands.
constexpr double crowdedEdges = 128;
// Measured on these machines against the time a row crossed by an edge costs (about 2 µs at
// worst, a crowded shape's): a pixel along a thin stroke costs about 1/64 of it, a row walked
// again in a band about 1/128, a pixel painted about 1/1024.
constexpr double pixelsPerRow = 64;
constexpr double bandWalksPerRow = 128;
constexpr double paintedPerRow = 1024;
// Qt's control points of a quarter ellipse.
constexpr double kappa = 0.5522847498;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Numbers as SVG writes them in path data, points and transforms, separated by spaces and at most
// one comma.
class Numbers
{
public:
    explicit Numbers(const QByteArray &text)
        : m_at(text.constData())
        , m_end(text.constData() + text.size())
    {
    }

    void skipSpaces()
    {
        while (m_at < m_end && isSvgSpace(*m_at))
            ++m_at;
    }

    void skipSeparator()
    {
        skipSpaces();
        if (m_at < m_end && *m_at == ',') {
            ++m_at;
            skipSpaces();
        }
    }

    bool atEnd()
    {
        skipSpaces();
        return m_at == m_end;
    }

    char peek() const { return m_at < m_end ? *m_at : 0; }
    char take() { return m_at < m_end ? *m_at++ : 0; }

    // Whether a number starts here (after spaces).
    bool atNumber()
    {
        skipSpaces();
        const char c = peek();
        return isDigit(c) || c == '-' || c == '+' || c == '.';
    }

    // [+-] digits [. digits] [e [+-] digits], at least one digit, finite; false otherwise.
    bool number(double *value)
    {
        skipSpaces();
        const char *start = m_at;
        const char *at = m_at;
        if (at < m_end && (*at == '+' || *at == '-'))
            ++at;
        const char *digits = at;
        while (at < m_end && isDigit(*at))
            ++at;
        bool any = at > digits;
        if (at < m_end && *at == '.') {
            const char *fraction = ++at;
            while (at < m_end && isDigit(*at))
                ++at;
            any = any || at > fraction;
        }
        if (!any)
            return false;
        if (at < m_end && (*at == 'e' || *at == 'E')) {
            const char *exponent = at + 1;
            if (exponent < m_end && (*exponent == '+' || *exponent == '-'))
                ++exponent;
            if (exponent < m_end && isDigit(*exponent)) {
                at = exponent;
                while (at < m_end && isDigit(*at))
                    ++at;
            }
        }
        bool ok = false;
        *value = QByteArray(start, int(at - start)).toDouble(&ok);
        m_at = at;
        return ok && std::isfinite(*value);
    }

    // A number, then the separator after it.
    bool next(double *value)
    {
        if (!number(value))
            return false;
        skipSeparator();
        return true;
    }

    // An arc's flag: a lone 0 or 1, as SVG writes it (possibly with no separator after it).
    bool flag()
    {
        skipSpaces();
        const char c = take();
        skipSeparator();
        return c == '0' || c == '1';
    }

private:
    const char *m_at;
    const char *const m_end;
};

} // namespace

SvgDrawing::Matrix SvgDrawing::Matrix::then(const Matrix &inner) const
{
    Matrix m;
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.e = a * inner.e + c * inner.f + e;
    m.f = b * inner.e + d * inner.f + f;
    return m;
}

double SvgDrawing::Matrix::largestStretch() const
{
    // The largest singular value of the linear part.
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    return std::sqrt((sum + std::sqrt(std::max(0.0, sum * sum - 4 * det * det))) / 2);
}

// The segments of one shape, measured where they are drawn.
class SvgDrawing::Shape
{
public:
    void start(const Matrix &toDrawn, double strokeReach)
    {
        m_toDrawn = toDrawn;
        m_reach = strokeReach;
    }

    QPointF current() const { return m_current; }

    void moveTo(const QPointF &point)
    {
        m_current = m_subpath = point;
        m_joined = false;
    }

    // A segment from the current point through `control` (0 to 2 points) to `end`.
    void segmentTo(const QPointF &end, std::initializer_list<QPointF> control = {})
    {
        const QPointF start = drawn(m_current);
        QPointF previous = start;
        include(previous);
        double rows = 0;
        double across = 0;
        QPointF leaving, arriving;
        const auto walk = [&](const QPointF &user) {
            const QPointF point = drawn(user);
            // A Bézier curve goes up and down no more than its control polygon does.
            rows += std::abs(point.y() - previous.y());
            across += std::abs(point.x() - previous.x());
            include(point);
            if (point != previous) {
                if (leaving.isNull())
                    leaving = point - previous;
                arriving = point - previous;
            }
            previous = point;
        };
        for (const QPointF &point : control)
            walk(point);
        walk(end);
        add(rows, across, m_joined ? turn(m_heading, leaving) : 0);
        m_heading = arriving;
        m_joined = true;
        m_current = end;
    }

    // An arc of an ellipse whose largest radius is `radius`: within its diameter of the start,
    // going up and down at most twice its height.
    void arcTo(const QPointF &end, double radius)
    {
        const QPointF from = drawn(m_current);
        const double reach = 2 * radius * m_toDrawn.largestStretch();
        include(from - QPointF(reach, reach));
        include(from + QPointF(reach, reach));
        include(drawn(end));
        add(2 * reach, 2 * reach, m_joined ? M_PI : 0);
        m_heading = QPointF(); // turned any way
        m_joined = true;
        m_current = end;
    }

    void closeSubpath()
    {
        if (m_current != m_subpath)
            segmentTo(m_subpath);
        // The join back to the first segment, taken as a turn back.
        if (m_joined)
            add(0, 0, M_PI);
        m_current = m_subpath;
        m_joined = false;
    }

    // Its work, painted within `canvas`.
    double work(const QRectF &canvas) const
    {
        if (m_segments == 0)
            return 0;
        // A stroke is filled as an outline of two edges a segment.
        const double edges = double(m_segments) * (m_reach > 0 ? 2 : 1);
        const double crowding = std::min(edges, crowdedEdges) / crowdedEdges;
        const QRectF box = QRectF(QPointF(m_left, m_top), QPointF(m_right, m_bottom)).adjusted(-m_reach, -m_reach, m_reach, m_reach);
        const QRectF painted = box.intersected(canvas);
        const double area = painted.isEmpty() ? 0 : painted.width() * painted.height();
        return m_rows + m_length / pixelsPerRow + m_band * crowding / bandWalksPerRow + area / paintedPerRow;
    }

private:
    QPointF drawn(const QPointF &user) const
    {
        const Matrix &m = m_toDrawn;
        return QPointF(m.a * user.x() + m.c * user.y() + m.e, m.b * user.x() + m.d * user.y() + m.f);
    }

    void include(const QPointF &point)
    {
        m_left = std::min(m_left, point.x());
        m_right = std::max(m_right, point.x());
        m_top = std::min(m_top, point.y());
        m_bottom = std::max(m_bottom, point.y());
    }

    // How far a stroke turns from `from` to `to`, 0 to pi; a direction unknown turns back.
    static double turn(const QPointF &from, const QPointF &to)
    {
        const double lengths = std::hypot(from.x(), from.y()) * std::hypot(to.x(), to.y());
        if (lengths == 0)
            return M_PI;
        return std::acos(std::max(-1.0, std::min(1.0, QPointF::dotProduct(from, to) / lengths)));
    }

    // Every segment costs a row at least, and the stroke's width across and along it; its join
    // with the segment before it rows of its own, up to the stroke's width again where it turns
    // back (a round join is an arc of that sweep).
    void add(double rows, double across, double turned)
    {
        const double crossed = rows + m_reach * (1 + turned / (M_PI / 2)) + 1;
        const double length = across + crossed;
        m_rows += crossed;
        m_length += length;
        m_band += crossed * length;
        ++m_segments;
    }

    Matrix m_toDrawn;
    double m_reach = 0;
    QPointF m_current, m_subpath;
    QPointF m_heading; // the last segment's direction where it ends; null when unknown
    bool m_joined = false; // whether a segment of the subpath comes before
    double m_rows = 0, m_length = 0, m_band = 0;
    qint64 m_segments = 0;
    double m_left = std::numeric_limits<double>::infinity();
    double m_top = std::numeric_limits<double>::infinity();
    double m_right = -std::numeric_limits<double>::infinity();
    double m_bottom = -std::numeric_limits<double>::infinity();
};

namespace {

// An arc's largest radius as the renderer draws it: radii too small to join its ends are grown
// until they do.
double arcRadius(const QPointF &from, const QPointF &to, double rx, double ry, double rotation)
{
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0)
        return 0;
    const double angle = rotation * M_PI / 180;
    const double hx = (from.x() - to.x()) / 2;
    const double hy = (from.y() - to.y()) / 2;
    const double x = std::cos(angle) * hx + std::sin(angle) * hy;
    const double y = -std::sin(angle) * hx + std::cos(angle) * hy;
    const double grown = (x * x) / (rx * rx) + (y * y) / (ry * ry);
    const double factor = grown > 1 ? std::sqrt(grown) : 1;
    return std::max(rx, ry) * factor;
}

QPointF reflected(const QPointF &control, const QPointF &about)
{
    return 2 * about - control;
}

// Path data, as SVG writes it; false when it does not read to its end.
template<typename Shape>
bool readPath(const QByteArray &data, Shape *shape)
{
    Numbers numbers(data);
    char command = 0;
    QPointF lastControl; // of the last curve, for a smooth one after it
    char lastCurve = 0;  // 'C' or 'Q' when the last segment was one
    while (!numbers.atEnd()) {
        if (!numbers.atNumber()) {
            command = numbers.take();
        } else if (command == 0 || command == 'z' || command == 'Z') {
            return false;
        }
        const bool relative = command >= 'a' && command <= 'z';
        const QPointF origin = relative ? shape->current() : QPointF();
        const auto point = [&](QPointF *p) {
            double x = 0, y = 0;
            if (!numbers.next(&x) || !numbers.next(&y))
                return false;
            *p = origin + QPointF(x, y);
            return true;
        };
        char curve = 0;
        QPointF control, control2, end;
        switch (command) {
        case 'M':
        case 'm':
            if (!point(&end))
                return false;
            shape->moveTo(end);
            command = relative ? 'l' : 'L'; // pairs after it are lines
            break;
        case 'L':
        case 'l':
            if (!point(&end))
                return false;
            shape->segmentTo(end);
            break;
        case 'H':
        case 'h': {
            double x = 0;
            if (!numbers.next(&x))
                return false;
            shape->segmentTo(QPointF(origin.x() + x, shape->current().y()));
            break;
        }
        case 'V':
        case 'v': {
            double y = 0;
            if (!numbers.next(&y))
                return false;
            shape->segmentTo(QPointF(shape->current().x(), origin.y() + y));
            break;
        }
        case 'C':
        case 'c':
            if (!point(&control) || !point(&control2) || !point(&end))
                return false;
            shape->segmentTo(end, {control, control2});
            curve = 'C';
            lastControl = control2;
            break;
        case 'S':
        case 's':
            control = lastCurve == 'C' ? reflected(lastControl, shape->current()) : shape->current();
            if (!point(&control2) || !point(&end))
                return false;
            shape->segmentTo(end, {control, control2});
            curve = 'C';
            lastControl = control2;
            break;
        case 'Q':
        case 'q':
            if (!point(&control) || !point(&end))
                return false;
            shape->segmentTo(end, {control});
            curve = 'Q';
            lastControl = control;
            break;
        case 'T':
        case 't':
            control = lastCurve == 'Q' ? reflected(lastControl, shape->current()) : shape->current();
            if (!point(&end))
                return false;
            shape->segmentTo(end, {control});
            curve = 'Q';
            lastControl = control;
            break;
        case 'A':
        case 'a': {
            double rx = 0, ry = 0, rotation = 0;
            if (!numbers.next(&rx) || !numbers.next(&ry) || !numbers.next(&rotation) || !numbers.flag() || !numbers.flag()
                || !point(&end)) {
                return false;
            }
            const double radius = arcRadius(shape->current(), end, rx, ry, rotation);
            if (radius > 0)
                shape->arcTo(end, radius);
            else
                shape->segmentTo(end);
            break;
        }
        case 'Z':
        case 'z':
            shape->closeSubpath();
            numbers.skipSeparator();
            break;
        default:
            return false;
        }
        lastCurve = curve;
    }
    return true;
}

// "x,y x,y …": a polyline's points (an odd last number is dropped, as the renderer drops it).
template<typename Shape>
bool readPoints(const QByteArray &data, Shape *shape, bool closed)
{
    Numbers numbers(data);
    bool first = true;
    while (!numbers.atEnd()) {
        double x = 0, y = 0;
        if (!numbers.next(&x))
            return false;
        if (numbers.atEnd())
            break;
        if (!numbers.next(&y))
            return false;
        if (first)
            shape->moveTo(QPointF(x, y));
        else
            shape->segmentTo(QPointF(x, y));
        first = false;
    }
    if (closed && !first)
        shape->closeSubpath();
    return true;
}

// An ellipse as the renderer draws it: four cubic curves.
template<typename Shape>
void ellipse(Shape *shape, double cx, double cy, double rx, double ry)
{
    const double kx = kappa * rx;
    const double ky = kappa * ry;
    shape->moveTo(QPointF(cx + rx, cy));
    shape->segmentTo(QPointF(cx, cy + ry), {QPointF(cx + rx, cy + ky), QPointF(cx + kx, cy + ry)});
    shape->segmentTo(QPointF(cx - rx, cy), {QPointF(cx - kx, cy + ry), QPointF(cx - rx, cy + ky)});
    shape->segmentTo(QPointF(cx, cy - ry), {QPointF(cx - rx, cy - ky), QPointF(cx - kx, cy - ry)});
    shape->segmentTo(QPointF(cx + rx, cy), {QPointF(cx + kx, cy - ry), QPointF(cx + rx, cy - ky)});
}

QByteArray attribute(const SvgDrawing::Attributes &attributes, const char *name)
{
    for (const auto &pair : attributes) {
        if (pair.first == name)
            return pair.second;
    }
    return QByteArray();
}

} // namespace

SvgDrawing::SvgDrawing(const QRectF &userSpace, const QSizeF &drawn)
    : m_drawn(QPointF(), drawn)
    , m_percent(std::max(userSpace.width(), userSpace.height()) / 100)
{
    State root;
    root.toDrawn.a = drawn.width() / userSpace.width();
    root.toDrawn.d = drawn.height() / userSpace.height();
    root.toDrawn.e = -userSpace.x() * root.toDrawn.a;
    root.toDrawn.f = -userSpace.y() * root.toDrawn.d;
    m_states.push_back(root);
}

bool SvgDrawing::lengthOf(const QByteArray &text, double *value)
{
    // Qt reads some units as plain numbers and others at their size: each counts at the larger.
    static const struct
    {
        const char *unit;
        double pixels;
    } units[] = {{"px", 1}, {"pt", 1.25}, {"pc", 15}, {"mm", 3.543307}, {"cm", 35.43307}, {"in", 90}, {"em", 16}, {"ex", 16}};
    QByteArray number = text.trimmed();
    double factor = 1;
    if (number.endsWith('%')) {
        number.chop(1);
        factor = std::max(1.0, m_percent);
    } else {
        for (const auto &unit : units) {
            if (number.endsWith(unit.unit)) {
                number.chop(2);
                factor = unit.pixels;
                break;
            }
        }
    }
    Numbers numbers(number);
    if (!numbers.number(value) || !numbers.atEnd()) {
        fault = QStringLiteral("a length of \"%1\"").arg(QString::fromUtf8(text.left(64)));
        return false;
    }
    *value = std::abs(*value) * factor;
    return true;
}

bool SvgDrawing::length(const Attributes &attributes, const char *name, double *value)
{
    const QByteArray text = attribute(attributes, name);
    *value = 0;
    return text.isNull() || lengthOf(text, value);
}

// A property the children take up: the stroke, its width and miter limit, a dash pattern.
bool SvgDrawing::readPresentation(const QByteArray &key, const QByteArray &value, State *state)
{
    const QByteArray text = value.trimmed();
    if (text == "inherit")
        return true;
    if (key == "stroke") {
        state->stroked = text != "none";
    } else if (key == "stroke-width") {
        return lengthOf(text, &state->strokeWidth);
    } else if (key == "stroke-miterlimit") {
        Numbers numbers(text);
        if (!numbers.number(&state->miterLimit) || !numbers.atEnd()) {
            fault = QStringLiteral("a miter limit of \"%1\"").arg(QString::fromUtf8(text.left(64)));
            return false;
        }
    } else if (key == "stroke-dasharray" && text != "none") {
        // Dashes multiply the segments a stroke is drawn with; the suite draws none.
        fault = QStringLiteral("a dashed stroke");
        return false;
    }
    return true;
}

bool SvgDrawing::readShape(const QByteArray &element, const Attributes &attributes, Shape *shape)
{
    if (element == "path") {
        if (!readPath(attribute(attributes, "d"), shape)) {
            fault = QStringLiteral("path data it does not read");
            return false;
        }
        return true;
    }
    if (element == "polyline" || element == "polygon") {
        if (!readPoints(attribute(attributes, "points"), shape, element == "polygon")) {
            fault = QStringLiteral("points it does not read");
            return false;
        }
        return true;
    }
    double x = 0, y = 0, width = 0, height = 0;
    if (element == "rect") {
        if (!length(attributes, "x", &x) || !length(attributes, "y", &y) || !length(attributes, "width", &width)
            || !length(attributes, "height", &height)) {
            return false;
        }
        shape->moveTo(QPointF(x, y));
        shape->segmentTo(QPointF(x + width, y));
        shape->segmentTo(QPointF(x + width, y + height));
        shape->segmentTo(QPointF(x, y + height));
        shape->closeSubpath();
    } else if (element == "circle" || element == "ellipse") {
        const bool circle = element == "circle";
        if (!length(attributes, "cx", &x) || !length(attributes, "cy", &y) || !length(attributes, circle ? "r" : "rx", &width)
            || !length(attributes, circle ? "r" : "ry", &height)) {
            return false;
        }
        ellipse(shape, x, y, width, height);
    } else if (element == "line") {
        double x2 = 0, y2 = 0;
        if (!length(attributes, "x1", &x) || !length(attributes, "y1", &y) || !length(attributes, "x2", &x2)
            || !length(attributes, "y2", &y2)) {
            return false;
        }
        shape->moveTo(QPointF(x, y));
        shape->segmentTo(QPointF(x2, y2));
    }
    return true;
}

namespace {

// "matrix(a b c d e f) translate(x [y]) scale(x [y]) rotate(a [cx cy]) skewX(a) skewY(a)"; false
// when it does not read.
template<typename Matrix>
bool readTransform(const QByteArray &text, Matrix *result)
{
    Numbers numbers(text);
    *result = Matrix();
    while (!numbers.atEnd()) {
        QByteArray name;
        while (!numbers.atEnd() && numbers.peek() != '(')
            name += numbers.take();
        if (numbers.take() != '(')
            return false;
        QVector<double> values;
        double value = 0;
        while (numbers.atNumber()) {
            if (!numbers.next(&value))
                return false;
            values.append(value);
        }
        if (numbers.take() != ')')
            return false;
        numbers.skipSeparator();
        name = name.trimmed();
        const int count = values.size();
        Matrix step;
        if (name == "matrix" && count == 6) {
            step.a = values[0], step.b = values[1], step.c = values[2], step.d = values[3], step.e = values[4], step.f = values[5];
        } else if (name == "translate" && (count == 1 || count == 2)) {
            step.e = values[0];
            step.f = count == 2 ? values[1] : 0;
        } else if (name == "scale" && (count == 1 || count == 2)) {
            step.a = values[0];
            step.d = count == 2 ? values[1] : values[0];
        } else if (name == "rotate" && (count == 1 || count == 3)) {
            const double angle = values[0] * M_PI / 180;
            const double cx = count == 3 ? values[1] : 0;
            const double cy = count == 3 ? values[2] : 0;
            step.a = std::cos(angle), step.b = std::sin(angle), step.c = -std::sin(angle), step.d = std::cos(angle);
            step.e = cx - step.a * cx - step.c * cy;
            step.f = cy - step.b * cx - step.d * cy;
        } else if (name == "skewX" && count == 1) {
            step.c = std::tan(values[0] * M_PI / 180);
        } else if (name == "skewY" && count == 1) {
            step.b = std::tan(values[0] * M_PI / 180);
        } else {
            return false;
        }
        *result = result->then(step);
    }
    return std::isfinite(result->a) && std::isfinite(result->b) && std::isfinite(result->c) && std::isfinite(result->d)
        && std::isfinite(result->e) && std::isfinite(result->f);
}

} // namespace

bool SvgDrawing::open(const QByteArray &element, const Attributes &attributes)
{
    State state = m_states.back();
    for (const auto &pair : attributes) {
        if (pair.first == "transform") {
            Matrix transform;
            if (!readTransform(pair.second, &transform)) {
                fault = QStringLiteral("a transform of \"%1\"").arg(QString::fromUtf8(pair.second.left(64)));
                return false;
            }
            state.toDrawn = state.toDrawn.then(transform);
        } else if (!readPresentation(pair.first, pair.second, &state)) {
            return false;
        }
    }
    // A style's properties come after the attributes, and win over them.
    for (const QByteArray &declaration : attribute(attributes, "style").split(';')) {
        const int colon = declaration.indexOf(':');
        if (colon >= 0 && !readPresentation(declaration.left(colon).trimmed(), declaration.mid(colon + 1), &state))
            return false;
    }
    m_states.push_back(state);
    Shape shape;
    // A stroke reaches half its width on each side, a miter join as far as its limit allows; a
    // stroke the transform shrinks is drawn a pixel wide at least.
    const double stretch = std::max(state.toDrawn.largestStretch(), 1.0);
    const double reach = state.stroked ? state.strokeWidth * stretch * std::max(1.0, std::abs(state.miterLimit) / 4) : 0;
    shape.start(state.toDrawn, reach);
    if (!readShape(element, attributes, &shape))
        return false;
    // Coordinates far out overflow what a double holds: such a shape costs without end.
    const double work = shape.work(m_drawn);
    m_work += std::isfinite(work) ? work : std::numeric_limits<double>::infinity();
    return true;
}

void SvgDrawing::close()
{
    if (m_states.size() > 1)
        m_states.pop_back();
}

} // namespace Ombrel
