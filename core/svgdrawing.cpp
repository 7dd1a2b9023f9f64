#include "core/svgdrawing.h"

#include <QPointF>
#include <QRectF>
#include <QtMath>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Ombrel {

namespace {

// The renderer's rasterizer splits a path into bands of rows as soon as its cells fill its pool,
// a few hundred of them: a path of fewer edges is walked again in proportionally fewer bands.
constexpr double crowdedEdges = 128;
// Measured on these machines against the time a row crossed by an edge costs (about 2 µs at
// worst, a crowded path's): a pixel along a thin stroke costs about 1/64 of it, a row walked
// again in a band about 1/128, a pixel painted about 1/1024.
constexpr double pixelsPerRow = 64;
constexpr double bandWalksPerRow = 128;
constexpr double paintedPerRow = 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The lines of one path, measured where they are drawn.
class Shape
{
public:
    Shape(const QSizeF &scale, double strokeReach)
        : m_scale(scale)
        , m_reach(strokeReach)
    {
    }

    void moveTo(const QPointF &point)
    {
        m_current = drawn(point);
        m_joined = false;
    }

    void lineTo(const QPointF &point)
    {
        const QPointF end = drawn(point);
        include(m_current);
        include(end);
        const QPointF heading = end - m_current;
        // Every line costs a row at least, and the stroke's width across and along it; its join
        // with the line before it rows of its own, up to the stroke's width again where it turns
        // back (a round join is an arc of that sweep).
        const double turned = m_joined ? turn(m_heading, heading) : 0;
        const double crossed = std::abs(heading.y()) + m_reach * (1 + turned / (M_PI / 2)) + 1;
        const double length = std::abs(heading.x()) + crossed;
        m_rows += crossed;
        m_length += length;
        m_band += crossed * length;
        ++m_lines;
        m_heading = heading;
        m_joined = true;
        m_current = end;
    }

    // Its work, painted within `canvas`.
    double work(const QRectF &canvas) const
    {
        if (m_lines == 0)
            return 0;
        // A stroke is filled as an outline of two edges a line.
        const double edges = double(m_lines) * (m_reach > 0 ? 2 : 1);
        const double crowding = std::min(edges, crowdedEdges) / crowdedEdges;
        const QRectF box = QRectF(QPointF(m_left, m_top), QPointF(m_right, m_bottom)).adjusted(-m_reach, -m_reach, m_reach, m_reach);
        const QRectF painted = box.intersected(canvas);
        const double area = painted.isEmpty() ? 0 : painted.width() * painted.height();
        return m_rows + m_length / pixelsPerRow + m_band * crowding / bandWalksPerRow + area / paintedPerRow;
    }

private:
    QPointF drawn(const QPointF &user) const { return QPointF(user.x() * m_scale.width(), user.y() * m_scale.height()); }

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

    const QSizeF m_scale;
    const double m_reach;
    QPointF m_current;
    QPointF m_heading; // the last line's direction; null when it has none
    bool m_joined = false; // whether a line of the subpath comes before
    double m_rows = 0, m_length = 0, m_band = 0;
    qint64 m_lines = 0;
    double m_left = std::numeric_limits<double>::infinity();
    double m_top = std::numeric_limits<double>::infinity();
    double m_right = -std::numeric_limits<double>::infinity();
    double m_bottom = -std::numeric_limits<double>::infinity();
};

} // namespace

bool readPlainNumber(const char *&at, const char *end, double *value)
{
    const char *digits = at;
    while (digits < end && isDigit(*digits))
        ++digits;
    if (digits == at)
        return false;
    if (digits < end && *digits == '.') {
        const char *fraction = digits + 1;
        while (fraction < end && isDigit(*fraction))
            ++fraction;
        if (fraction == digits + 1)
            return false;
        digits = fraction;
    }
    if (digits - at > maxPlainNumber)
        return false;
    // Correctly rounded and in no locale, as Qt's reader converts it; nothing allocated.
    const std::from_chars_result read = std::from_chars(at, digits, *value);
    if (read.ec != std::errc() || read.ptr != digits)
        return false;
    at = digits;
    return true;
}

bool isPlainNumber(std::string_view text, double *value)
{
    const char *at = text.data();
    const char *end = at + text.size();
    return readPlainNumber(at, end, value) && at == end;
}

SvgDrawing::SvgDrawing(const QSizeF &userSpace, const QSizeF &drawn)
    : m_scale(drawn.width() / userSpace.width(), drawn.height() / userSpace.height())
    , m_drawn(drawn)
{
}

bool SvgDrawing::addPath(std::string_view data, double strokeWidth)
{
    // A stroke reaches half its width on each side, a miter join up to its limit (4, the width
    // twice); a stroke the drawing shrinks is drawn a pixel wide at least.
    const double stretch = std::max({m_scale.width(), m_scale.height(), 1.0});
    Shape shape(m_scale, strokeWidth > 0 ? std::max(1.0, strokeWidth * stretch) : 0);
    const char *at = data.data();
    const char *const end = at + data.size();
    bool first = true;
    while (at < end) {
        if (!first) {
            if (*at != ' ')
                return false;
            while (at < end && *at == ' ')
                ++at;
        }
        const char command = at < end ? *at++ : 0;
        if (command != 'M' && (command != 'L' || first))
            return false;
        double x = 0, y = 0;
        if (!readPlainNumber(at, end, &x) || at == end || *at++ != ',' || !readPlainNumber(at, end, &y))
            return false;
        if (command == 'M')
            shape.moveTo(QPointF(x, y));
        else
            shape.lineTo(QPointF(x, y));
        first = false;
    }
    if (first)
        return false;
    // Coordinates far out overflow what a double holds: such a path costs without end.
    const double work = shape.work(QRectF(QPointF(), m_drawn));
    m_work += std::isfinite(work) ? work : std::numeric_limits<double>::infinity();
    return true;
}

} // namespace Ombrel
