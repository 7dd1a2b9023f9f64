#include "core/svgdocument.h"

#include "core/svgdrawing.h"

#include <QSet>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace Ombrel {

namespace {

// What the signature pad and the component library's icons are drawn with.
bool isSuiteElement(const QByteArray &name)
{
    static const QSet<QByteArray> elements = {
        "svg",     "g",        "defs",    "title",          "desc",           "path", "rect", "circle",
        "ellipse", "line",     "polyline", "polygon",       "linearGradient", "radialGradient", "stop",
    };
    return elements.contains(name);
}

bool isNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// An element's id as a reference may name it: an XML name without a prefix.
bool isId(const QByteArray &text)
{
    if (text.isEmpty() || !isNameStart(text.at(0)) || text.contains(':'))
        return false;
    return std::all_of(text.cbegin(), text.cend(), isNameChar);
}

QString quoted(const QByteArray &text)
{
    constexpr int shown = 64;
    const QString value = QString::fromUtf8(text.left(shown));
    return QLatin1Char('"') + value + QLatin1String(text.size() > shown ? "...\"" : "\"");
}

// A positive length in pixels: a number, without a unit or with "px".
bool pixelLength(QByteArray text, double *length)
{
    text = text.trimmed();
    if (text.endsWith("px"))
        text.chop(2);
    bool ok = false;
    *length = text.toDouble(&ok);
    return ok && std::isfinite(*length) && *length > 0;
}

// "min-x min-y width height", separated by spaces or commas.
bool viewBoxOf(const QByteArray &text, QRectF *box)
{
    QByteArray spaced = text;
    spaced.replace(',', ' ');
    const QList<QByteArray> numbers = spaced.simplified().split(' ');
    if (numbers.size() != 4)
        return false;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers.at(i).toDouble(&ok);
        if (!ok || !std::isfinite(values[i]))
            return false;
    }
    *box = QRectF(values[0], values[1], values[2], values[3]);
    return values[2] > 0 && values[3] > 0;
}

// The root element's size in pixels: its `width` and `height`, or else its viewBox's; false with
// `fault` when it tells none.
bool rootSize(const QByteArray &width, const QByteArray &height, const QByteArray &viewBox, QSizeF *size, QString *fault)
{
    double w = 0;
    double h = 0;
    QRectF box;
    if (!width.isNull() && !height.isNull()) {
        if (!pixelLength(width, &w) || !pixelLength(height, &h)) {
            *fault = QStringLiteral("a size of %1 x %2").arg(quoted(width), quoted(height));
            return false;
        }
    } else if (viewBox.isNull() || !viewBoxOf(viewBox, &box)) {
        *fault = QStringLiteral("no size its root element vouches for");
        return false;
    } else {
        w = box.width();
        h = box.height();
    }
    *size = QSizeF(w, h);
    return true;
}

int side(double length)
{
    const double rounded = std::ceil(length);
    return rounded >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(rounded);
}

// The text walked once, markup by markup; the first fault ends the walk.
class SvgWalk
{
public:
    explicit SvgWalk(const QByteArray &bytes)
        : m_bytes(bytes)
        , m_text(bytes.constData())
        , m_end(bytes.size())
    {
    }

    QString fault;
    QByteArray width, height, viewBox; // of the root element; null when absent
    QSizeF drawn;                      // the largest it is drawn at; empty without a size

    double work() const { return m_drawing ? m_drawing->work() : 0; }

    bool walk()
    {
        if (m_text[0] == '<' && m_text[1] == '?' && !declaration())
            return false;
        while (fault.isEmpty()) {
            m_at = m_bytes.indexOf('<', int(m_at));
            if (m_at < 0)
                break;
            if (startsWith("<!--"))
                comment();
            else if (startsWith("<!") || startsWith("<?"))
                fault = QStringLiteral("a document type, entity, character data section or processing instruction");
            else if (startsWith("</"))
                endTag();
            else
                startTag();
        }
        if (fault.isEmpty() && (m_depth > 0 || !m_rootSeen))
            fault = m_rootSeen ? QStringLiteral("cut before its root element ends") : QStringLiteral("no svg element");
        return fault.isEmpty();
    }

private:
    bool startsWith(const char *prefix) const
    {
        const qsizetype length = qsizetype(std::strlen(prefix));
        return m_end - m_at >= length && std::memcmp(m_text + m_at, prefix, size_t(length)) == 0;
    }

    void skipSpaces()
    {
        while (m_at < m_end && isSvgSpace(m_text[m_at]))
            ++m_at;
    }

    QByteArray name()
    {
        const qsizetype start = m_at;
        if (m_at < m_end && isNameStart(m_text[m_at])) {
            while (m_at < m_end && isNameChar(m_text[m_at]))
                ++m_at;
        }
        return QByteArray(m_text + start, int(m_at - start));
    }

    // name = "value" (or 'value'); false, with the fault, when the markup is not that.
    bool attribute(QByteArray *attributeName, QByteArray *value)
    {
        *attributeName = name();
        skipSpaces();
        if (attributeName->isEmpty() || m_at >= m_end || m_text[m_at] != '=') {
            fault = QStringLiteral("a broken tag");
            return false;
        }
        ++m_at;
        skipSpaces();
        const char quote = m_at < m_end ? m_text[m_at] : 0;
        const qsizetype close = quote == '"' || quote == '\'' ? m_bytes.indexOf(quote, int(m_at + 1)) : -1;
        if (close < 0) {
            fault = QStringLiteral("a broken tag");
            return false;
        }
        *value = m_bytes.mid(int(m_at + 1), int(close - m_at - 1));
        m_at = close + 1;
        return true;
    }

    bool declaration()
    {
        m_at = 2;
        if (name() != "xml") {
            fault = QStringLiteral("a processing instruction");
            return false;
        }
        for (;;) {
            skipSpaces();
            if (startsWith("?>")) {
                m_at += 2;
                return true;
            }
            QByteArray key, value;
            if (!attribute(&key, &value))
                return false;
            if (key == "encoding" && value.toLower() != "utf-8") {
                fault = QStringLiteral("an encoding of %1").arg(quoted(value));
                return false;
            }
        }
    }

    void comment()
    {
        const qsizetype close = m_bytes.indexOf("-->", int(m_at + 4));
        if (close < 0)
            fault = QStringLiteral("a comment cut");
        else
            m_at = close + 3;
    }

    void endTag()
    {
        m_at += 2;
        name();
        skipSpaces();
        if (m_at >= m_end || m_text[m_at] != '>' || m_depth == 0) {
            fault = QStringLiteral("a broken tag");
            return;
        }
        ++m_at;
        --m_depth;
        if (m_drawing)
            m_drawing->close();
    }

    void startTag()
    {
        ++m_at;
        const QByteArray element = name();
        if (m_rootSeen && m_depth == 0) {
            fault = QStringLiteral("an element after its root element");
            return;
        }
        if (!m_rootSeen ? element != "svg" : (element == "svg" || !isSuiteElement(element))) {
            fault = QStringLiteral("a <%1> element").arg(QString::fromUtf8(element.left(64)));
            return;
        }
        if (element == "linearGradient" || element == "radialGradient") {
            m_stops = 0;
        } else if (element == "stop" && ++m_stops > SvgDocument::maxStops) {
            fault = QStringLiteral("a gradient of more than %1 stops").arg(SvgDocument::maxStops);
            return;
        }
        QByteArray id;
        m_attributes.clear();
        for (;;) {
            const bool spaced = m_at < m_end && isSvgSpace(m_text[m_at]);
            skipSpaces();
            if (startsWith("/>") || startsWith(">")) {
                const bool empty = startsWith("/>");
                m_at += empty ? 2 : 1;
                if (!id.isEmpty())
                    m_ids.insert(id);
                if (!m_rootSeen) {
                    m_rootSeen = true;
                    startDrawing();
                }
                if (!empty && ++m_depth > SvgDocument::maxDepth)
                    fault = QStringLiteral("elements nested more than %1 deep").arg(SvgDocument::maxDepth);
                else
                    draw(element, empty);
                return;
            }
            QByteArray key, value;
            if (!spaced || !attribute(&key, &value)) {
                if (fault.isEmpty())
                    fault = QStringLiteral("a broken tag");
                return;
            }
            if (!acceptable(key, value))
                return;
            if (m_attributes.size() == SvgDocument::maxAttributes) {
                fault = QStringLiteral("an element of more than %1 attributes").arg(SvgDocument::maxAttributes);
                return;
            }
            m_attributes.append({key, value});
            if (key == "id")
                id = value;
            if (!m_rootSeen) {
                if (key == "width")
                    width = value;
                else if (key == "height")
                    height = value;
                else if (key == "viewBox")
                    viewBox = value;
            }
        }
    }

    // The root element read: its shapes are measured at the largest size it is drawn, its own
    // or covering the largest view, its viewBox (or else its size) filling it. Without a size
    // nothing is measured: the walk's end refuses the text.
    void startDrawing()
    {
        QSizeF size;
        QString noSize;
        if (!rootSize(width, height, viewBox, &size, &noSize))
            return;
        const double cover = std::max(1.0, SvgDocument::largestView / std::min(size.width(), size.height()));
        drawn = size * cover;
        QRectF userSpace(QPointF(), size);
        QRectF box;
        if (!viewBox.isNull() && viewBoxOf(viewBox, &box))
            userSpace = box;
        m_drawing = std::make_unique<SvgDrawing>(userSpace, drawn);
    }

    void draw(const QByteArray &element, bool empty)
    {
        if (!m_drawing)
            return;
        if (!m_drawing->open(element, m_attributes)) {
            fault = m_drawing->fault;
            return;
        }
        if (empty)
            m_drawing->close();
        if (m_drawing->work() > SvgDocument::maxWork) {
            // Shown up to what an integer holds: a shape far out costs without end.
            const double shown = std::min(m_drawing->work(), 1e18);
            fault = QStringLiteral("drawing work of %1 rows at %2 x %3, over %4")
                        .arg(qint64(shown))
                        .arg(side(drawn.width()))
                        .arg(side(drawn.height()))
                        .arg(qint64(SvgDocument::maxWork));
        }
    }

    // Whether a value refers only to elements of the document, and only through names it reads as
    // they are written (no character reference spelling one out).
    bool acceptable(const QByteArray &key, const QByteArray &value)
    {
        if (value.contains('&')) {
            fault = QStringLiteral("a character reference in %1").arg(QString::fromUtf8(key));
            return false;
        }
        if (key == "href" || key.endsWith(":href")) {
            // Named before: gradients that name each other in a ring would be resolved for ever.
            if (!value.startsWith('#') || !m_ids.contains(value.mid(1))) {
                fault = QStringLiteral("a reference to %1").arg(quoted(value));
                return false;
            }
        }
        const QByteArray lower = value.toLower();
        for (int at = lower.indexOf("url("); at >= 0; at = lower.indexOf("url(", at + 4)) {
            const int close = lower.indexOf(')', at);
            QByteArray target = close < 0 ? QByteArray() : value.mid(at + 4, close - at - 4).trimmed();
            if (target.size() >= 2 && (target.startsWith('"') || target.startsWith('\'')) && target.endsWith(target.at(0)))
                target = target.mid(1, target.size() - 2).trimmed();
            if (!target.startsWith('#') || !isId(target.mid(1))) {
                fault = QStringLiteral("a reference to %1").arg(quoted(value.mid(at)));
                return false;
            }
        }
        return true;
    }

    const QByteArray &m_bytes;
    const char *const m_text;
    const qsizetype m_end;
    qsizetype m_at = 0;
    int m_depth = 0;
    bool m_rootSeen = false;
    QSet<QByteArray> m_ids;
    SvgDrawing::Attributes m_attributes; // of the element being read
    int m_stops = 0;                     // of the gradient read last
    std::unique_ptr<SvgDrawing> m_drawing;
};

} // namespace

bool SvgDocument::looksLikeSvg(const QByteArray &bytes)
{
    return bytes.startsWith("<?xml") || bytes.startsWith("<svg");
}

SvgDocument SvgDocument::read(const QByteArray &bytes)
{
    SvgDocument svg;
    if (!looksLikeSvg(bytes)) {
        svg.fault = QStringLiteral("no SVG text");
        return svg;
    }
    if (bytes.size() > maxBytes) {
        svg.fault = QStringLiteral("an SVG of %1 bytes, over %2").arg(bytes.size()).arg(maxBytes);
        return svg;
    }
    if (bytes.contains('\0')) {
        svg.fault = QStringLiteral("not plain text");
        return svg;
    }
    SvgWalk walk(bytes);
    if (!walk.walk()) {
        svg.fault = walk.fault;
        return svg;
    }
    QSizeF size;
    if (!rootSize(walk.width, walk.height, walk.viewBox, &size, &svg.fault))
        return svg;
    svg.size = QSize(side(size.width()), side(size.height()));
    svg.drawn = QSize(side(walk.drawn.width()), side(walk.drawn.height()));
    svg.work = walk.work();
    return svg;
}

} // namespace Ombrel
